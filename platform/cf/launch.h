// Opening documents and web addresses in the desktop's default application.
//
// The address goes to GIO as one argument; no shell or command line is
// built from it. Only file:// and http(s):// addresses are opened.
#pragma once

#include <cstdint>
#include <string>

namespace cf {

// 0 when the desktop took the address; -50 for an address of another scheme,
// -43 for a file that does not exist, -10814 when no application opens it.
int32_t OpenURL(const std::string& url);
// The file:// address of an absolute path, its characters escaped.
std::string FileURL(const std::string& path);

// Tests: every address goes to opener instead of the desktop (null: the
// desktop again).
using URLOpener = int32_t (*)(const std::string& url);
void SetURLOpenerForTesting(URLOpener opener);

}  // namespace cf
