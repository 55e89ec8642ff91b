// Text typed through the desktop's input method as a user without a key for
// each character types it: a character beyond ASCII is entered by its code
// (Control-Shift-U, its hexadecimal digits, space) and the input method
// commits it; an ASCII character is its own key.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace journey {

// The xdotool key names of each character of the UTF-8 text, one list a
// character.
inline std::vector<std::vector<std::string>> InputMethodKeys(const std::string& utf8) {
  std::vector<std::vector<std::string>> characters;
  for (size_t at = 0; at < utf8.size();) {
    const unsigned char lead = uint8_t(utf8[at]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    uint32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (size_t i = 1; i < length && at + i < utf8.size(); ++i) code = code << 6 | (uint8_t(utf8[at + i]) & 0x3F);
    at += length;
    std::vector<std::string> keys;
    if (code == ' ') {
      keys.push_back("space");
    } else if (code < 0x80) {
      keys.push_back(std::string(1, char(code)));
    } else {
      keys.push_back("ctrl+shift+u");
      char hex[16];
      std::snprintf(hex, sizeof hex, "%x", unsigned(code));
      for (const char* d = hex; *d; ++d) keys.push_back(std::string(1, *d));
      keys.push_back("space");
    }
    characters.push_back(keys);
  }
  return characters;
}

}  // namespace journey
