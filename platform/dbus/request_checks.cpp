// Caller and argument checks of the session service; see request_checks.h.
#include "platform/dbus/request_checks.h"

#include <sys/stat.h>

#include <cerrno>

namespace dbus {

bool CallerIsUser(GDBusConnection* bus, const char* sender, uid_t uid) {
  if (!bus || !sender || !g_dbus_is_name(sender)) return false;
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "GetConnectionUnixUser", g_variant_new("(s)", sender), G_VARIANT_TYPE("(u)"),
      G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
  if (!reply) {
    g_error_free(error);
    return false;
  }
  guint32 caller = 0;
  g_variant_get(reply, "(u)", &caller);
  g_variant_unref(reply);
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
