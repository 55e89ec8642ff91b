// The chart-template descriptor: one entry of the template catalogue, the
// request of a new chart, and the item descriptor that template libraries
// store for each of their items (symbol sets as well as charts). Libraries
// keep it as it is, so its 302 bytes are read by offset; the 16-bit fields
// are native order in memory.
#pragma once

#include <cstdint>
#include <cstring>

struct TemplateDesc {
  uint8_t bytes[302];

  uint8_t sourceFlags() const { return bytes[0]; }  // the library's item flags
  uint8_t menuClass() const { return bytes[1]; }    // symbol sets: the library's number
  uint8_t type() const { return bytes[2]; }         // origin
  uint8_t kind() const { return bytes[3]; }         // chart kind; 0 none
  uint16_t itemNumber() const { return Word(36); }  // the item's ID in its library
  uint16_t libraryFile() const { return Word(38); }
  // The item's index in its library file, handed to the library as the
  // platform byte of its records.
  uint8_t itemIndex() const { return bytes[40]; }
  uint8_t libraryReference() const { return bytes[41]; }  // given to the native conversions
  const uint8_t* name() const { return bytes + 42; }      // length-prefixed UTF-8
  uint8_t* name() { return bytes + 42; }

  void setItemNumber(uint16_t number) { std::memcpy(bytes + 36, &number, 2); }
  void setLibraryFile(uint16_t file) { std::memcpy(bytes + 38, &file, 2); }

 private:
  uint16_t Word(int at) const {
    uint16_t v;
    std::memcpy(&v, bytes + at, 2);
    return v;
  }
};
static_assert(sizeof(TemplateDesc) == 302, "TemplateDesc is 302 bytes");
