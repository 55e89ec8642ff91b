// What every call to the session service must pass before the program sees it.
#pragma once

#include <gio/gio.h>
#include <sys/types.h>

namespace dbus {

// Asks the bus which Unix user the connection named sender belongs to, and
// answers whether that is uid. Fails closed: no answer from the bus, an
// unknown sender or a null one is not uid. The last unique name's user is
// kept, so a client's later calls need no question of the bus.
bool CallerIsUser(GDBusConnection* bus, const char* sender, uid_t uid);

// A path of the right form: absolute and valid UTF-8.
bool AcceptablePath(const char* path);

// Whether a call may hand the path on as a document: of the right form and
// naming an existing regular file (followed through links). When it may
// not, *error is what the caller is answered: G_DBUS_ERROR_INVALID_ARGS for
// a path of the wrong form or one that names a folder or another non-file,
// G_DBUS_ERROR_FILE_NOT_FOUND for one that names nothing.
bool DocumentPathProblem(const char* path, GDBusError* error);

// The most paths one call may name; a longer list is refused whole with
// G_DBUS_ERROR_LIMITS_EXCEEDED before any path is looked at.
constexpr size_t kMostPathsPerCall = 256;

}  // namespace dbus
