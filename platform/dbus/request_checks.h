// What every call to the session service must pass before the program sees it.
#pragma once

#include <gio/gio.h>
#include <sys/types.h>

namespace dbus {

// Asks the bus which Unix user the connection named sender belongs to, and
// answers whether that is uid. Fails closed: no answer from the bus, an
// unknown sender or a null one is not uid.
bool CallerIsUser(GDBusConnection* bus, const char* sender, uid_t uid);

// A path the service passes on: absolute and valid UTF-8.
bool AcceptablePath(const char* path);

}  // namespace dbus
