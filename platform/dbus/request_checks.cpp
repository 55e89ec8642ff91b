// Caller and argument checks of the session service; see request_checks.h.
#include "platform/dbus/request_checks.h"

#include <sys/stat.h>

#include <cerrno>
#include <mutex>
#include <string>

namespace dbus {

namespace {

// The user of the last caller the bus named. A unique name (":1.N") is never
// given to a second connection of the same bus, and a connection's user
// never changes, so the bus is asked once for a run of calls from one
// client; the bus is known by its server's identifier.
struct KnownCaller {
  std::string bus, sender;
  guint32 uid = 0;
};
std::mutex gKnownLock;
KnownCaller gKnown;

bool KnownUser(const std::string& bus, const char* sender, guint32* uid) {
  std::lock_guard<std::mutex> hold(gKnownLock);
  if (bus.empty() || gKnown.bus != bus || gKnown.sender != sender) return false;
  *uid = gKnown.uid;
  return true;
}

}  // namespace

bool CallerIsUser(GDBusConnection* bus, const char* sender, uid_t uid) {
  if (!bus || !sender || !g_dbus_is_name(sender)) return false;
  const gchar* guid = g_dbus_connection_get_guid(bus);
  const std::string busId = guid ? guid : "";
  guint32 caller = 0;
  if (KnownUser(busId, sender, &caller)) return caller == guint32(uid);
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "GetConnectionUnixUser", g_variant_new("(s)", sender), G_VARIANT_TYPE("(u)"),
      G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
  if (!reply) {
    g_error_free(error);
    return false;
  }
  g_variant_get(reply, "(u)", &caller);
  g_variant_unref(reply);
  if (sender[0] == ':' && !busId.empty()) {
    std::lock_guard<std::mutex> hold(gKnownLock);
    gKnown = KnownCaller{busId, sender, caller};
  }
  return caller == guint32(uid);
}

bool AcceptablePath(const char* path) {
  return path && path[0] == '/' && g_utf8_validate(path, -1, nullptr);
}

bool DocumentPathProblem(const char* path, GDBusError* error) {
  *error = G_DBUS_ERROR_INVALID_ARGS;
  if (!AcceptablePath(path)) return true;
  struct stat st {};
  if (stat(path, &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) *error = G_DBUS_ERROR_FILE_NOT_FOUND;
    return true;
  }
  return !S_ISREG(st.st_mode);
}

}  // namespace dbus
