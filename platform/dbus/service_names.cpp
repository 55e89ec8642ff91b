// Service names from a bundle identifier; see service_names.h.
#include "platform/dbus/service_names.h"

#include <gio/gio.h>

namespace dbus {

// Derives the interface name and path in one pass over the identifier, and writes to out only once
// both are valid.
bool ServiceNamesFor(const std::string& bundleIdentifier, ServiceNames* out) {
  const char* id = bundleIdentifier.c_str();
  if (!out || !g_dbus_is_name(id) || g_dbus_is_unique_name(id)) return false;
  std::string interface = bundleIdentifier;
  std::string path = "/";
  // "org.my-app" gives "org.my_app" and "/org/my_app"; the bus name keeps its hyphen.
  for (char& c : interface) {
    if (c == '-') c = '_';
    path += c == '.' ? '/' : c;
  }
  if (!g_dbus_is_interface_name(interface.c_str()) || !g_variant_is_object_path(path.c_str()))
    return false;
  out->busName = bundleIdentifier;
  out->objectPath = path;
  out->interface = interface;
  return true;
}

}  // namespace dbus
