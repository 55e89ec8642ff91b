// The bus name, object path and interface name the session service goes by,
// made from a bundle identifier.
#pragma once

#include <string>

namespace dbus {

struct ServiceNames {
  std::string busName;    // the identifier itself: "com.example.app"
  std::string objectPath; // "/com/example/app"
  std::string interface;  // "com.example.app"
};

// False when the identifier cannot name a service on the bus: it must be a
// valid well-known bus name, and every element must start with a letter or
// an underscore once hyphens (which paths and interface names do not allow)
// become underscores.
bool ServiceNamesFor(const std::string& bundleIdentifier, ServiceNames* out);

}  // namespace dbus
