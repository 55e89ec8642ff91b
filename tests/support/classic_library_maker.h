// A library as the old platform kept it, for the tests and journeys that open
// one: a classic resource fork (classic_fork_maker.h) holding the index
// 'LNDX' 128 and two items, listed in this order:
//   "Disc", id 301: written by a big-endian host; a picture only.
//   "Box",  id 300: written by a little-endian host; a picture and a drawing
//           (an outlined rectangle 60 by 40 points).
// Both pictures are filled rectangles of one colour, made by hand as picture
// version 2 opcodes. The fork comes bare or in an AppleDouble companion file
// whose Finder information says 'LBR6'.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/memory/fourcc.h"
#include "templates/item_conversion.h"
#include "tests/support/classic_fork_maker.h"
#include "tests/support/rectangle_drawing.h"

namespace classicfork {

constexpr int16_t kDiscID = 301, kBoxID = 300;

// A 298-byte descriptor in the writer's byte order.
inline std::string LibraryDesc(int16_t id, bool bigEndian, uint8_t flags, const std::string& name) {
  std::string d(298, '\0');
  d[0] = char(flags);
  d[2] = 5;  // a drawing item
  const uint16_t v = uint16_t(id);
  d[36] = char(bigEndian ? v >> 8 : v & 0xFF);
  d[37] = char(bigEndian ? v & 0xFF : v >> 8);
  d[40] = bigEndian ? 0 : 1;
  d[41] = 38;
  d[42] = char(name.size());
  std::memcpy(&d[43], name.data(), name.size());
  return d;
}

// A version-2 picture of a 60 by 40 frame painted in one colour.
inline std::string FilledPicture(uint16_t red, uint16_t green, uint16_t blue) {
  std::string p;
  be::Writer w(&p);
  const int16_t frame[4] = {0, 0, 40, 60};
  auto rect = [&] {
    for (int16_t v : frame) w.I16(v);
  };
  w.U16(0);
  rect();
  w.U16(0x0011);
  w.U16(0x02FF);
  w.U16(0x0C00);
  w.U16(0xFFFE);
  w.U16(0);
  w.U32(72u << 16);
  w.U32(72u << 16);
  rect();
  w.U32(0);
  w.U16(0x001A);  // the foreground colour
  w.U16(red);
  w.U16(green);
  w.U16(blue);
  w.U16(0x0031);  // paint the rectangle
  rect();
  w.U16(0x00FF);
  PutU16(&p, 0, uint16_t(p.size()));
  return p;
}

// The rectangle's drawing in the item form the library keeps; empty when it
// cannot be made.
inline std::string BoxDrawing() {
  Handle stored = rectangledrawing::StoredRectangle();
  Handle part = stored ? MakeALibraryObjectHandle(stored, 38) : Handle(nullptr);
  if (!part) return std::string();
  std::string bytes(*part, size_t(mem::GetSize(part)));
  mem::DisposeHandle(part);
  return bytes;
}

// The library's fork; empty when the drawing cannot be made.
inline std::string MakeClassicLibrary() {
  const std::string drawing = BoxDrawing();
  if (drawing.empty()) return std::string();
  std::string index;
  be::Writer w(&index);
  w.I16(kDiscID);
  w.I16(kBoxID);
  return MakeFork({{FourCC("LNDX"), 128, index, ""},
                   {FourCC("DESC"), kDiscID, LibraryDesc(kDiscID, true, 0x01, "Disc"), ""},
                   {FourCC("PICT"), kDiscID, FilledPicture(0xC000, 0x2000, 0x2000), ""},
                   {FourCC("DESC"), kBoxID, LibraryDesc(kBoxID, false, 0x01 | 0x04, "Box"), ""},
                   {FourCC("PICT"), kBoxID, FilledPicture(0x2000, 0x4000, 0xC000), ""},
                   {FourCC("OBJT"), kBoxID, drawing, ""}});
}

inline std::string InCompanionFile(const std::string& fork) {
  return Wrap(fork, kAppleDouble, FourCC("LBR6"), FourCC("QPM7"));
}

}  // namespace classicfork
