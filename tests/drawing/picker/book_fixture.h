// Colour book files made byte by byte for the tests: a header and records
// in the books' big-endian form, damaged at will.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace bookfix {

struct Book {
  std::vector<uint8_t> bytes;
  void U16(unsigned v) { bytes.push_back(uint8_t(v >> 8)), bytes.push_back(uint8_t(v)); }
  void U32(uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) bytes.push_back(uint8_t(v >> s));
  }
  // An ASCII string, or a count that claims more than follows.
  void String(const std::string& s, uint32_t claimed = 0) {
    U32(claimed ? claimed : uint32_t(s.size()));
    for (char c : s) U16(uint8_t(c));
  }
  Book& Header(uint16_t count, uint16_t space, const std::string& prefix = "", const std::string& postfix = "") {
    for (char c : std::string("8BCB")) bytes.push_back(uint8_t(c));
    U16(1), U16(3000);
    String("A Book"), String(prefix), String(postfix), String("");
    U16(count), U16(8), U16(0), U16(space);
    return *this;
  }
  Book& Record(const std::string& name, std::vector<uint8_t> components) {
    String(name);
    for (int i = 0; i < 6; ++i) bytes.push_back(' ');
    bytes.insert(bytes.end(), components.begin(), components.end());
    return *this;
  }
  void Write(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
};

}  // namespace bookfix
