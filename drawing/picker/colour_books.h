// Colour books: the binary swatch files (extension "acb", or "qpc" for the
// program's own) read into a list of named colours, first of which is always
// "Registration" in black.
//
// A book file is big-endian: a signature and version, a book number, the
// title, a prefix and a postfix put around every colour name, a description,
// the colour count, two words the reader does not use, the colour space
// (0 RGB, 2 CMYK, 7 Lab), then the records: a name, a 6-byte catalogue code
// and 3 (RGB, Lab) or 4 (CMYK) component bytes. Strings are a 32-bit count
// of UTF-16 units and the units.
//
// Files are untrusted: every count and string length is checked against what
// is left of the file. A damaged header reads as no book; a damaged record
// ends the list there.
//
// Any other extension is read as a PostScript file's palette section: after
// "%AI5_BeginPalette" and the next "Pb", up to "%AI5_EndPalette", cells of
// numbers, a parenthesised name and a colour operator ("0.5 g", "0 0 0 1
// (Black) 0 x", "1 0 0 (Red) 0 1 Xx"), each ended by "Pc" and its kin. A
// cell's name is its own; a colour without one is named by its values;
// a cell without a colour adds nothing. The file's size has the books' cap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SwatchColour {
  enum Model : uint8_t { kNone, kRGB, kCMYK, kGray, kLab };
  Model model = kNone;
  float c[4] = {0, 0, 0, 0};   // RGB and CMYK 0..1, gray the white level, Lab L 0..100 and a, b
};

struct SwatchEntry {
  std::string name;   // UTF-8
  SwatchColour colour;
};
typedef std::vector<SwatchEntry> SwatchList;

constexpr size_t kMaxBookFileSize = 16 * 1024 * 1024;

// False when the file is missing or cannot be read, when a colour book
// ("acb" or "qpc", compared exactly) has a damaged header, or when another
// file has no palette section.
bool SpotPickerReadColoursFromFile(const std::string& path, SwatchList* out);
bool SpotPickerReadColoursFromACBFile(const std::string& path, SwatchList* out);
// The same from the bytes of a file.
bool ReadColourBook(const std::vector<uint8_t>& bytes, SwatchList* out);
bool ReadPostScriptPalette(const std::string& text, SwatchList* out);

// A swatch colour as device RGB and device CMYK components 0..1; false
// when it has no colour.
bool SwatchToDeviceRGB(const SwatchColour& colour, float rgb[3]);
bool SwatchToDeviceCMYK(const SwatchColour& colour, float cmyk[4]);
