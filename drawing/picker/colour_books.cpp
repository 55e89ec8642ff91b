// Reading colour books. See colour_books.h.
#include "drawing/picker/colour_books.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "foundation/unitext.h"
#include "platform/color/color_profiles.h"
#include "platform/encoding/encoding.h"

namespace {

constexpr uint32_t kMaxStringUnits = 1024;

// A cursor over the file's bytes; every read checks what is left.
struct Reader {
  // The reader only refers to the bytes, so the vector must outlive it and keep its size. The
  // position never passes the end, because each move follows a check; that keeps the unsigned
  // subtraction in Left from wrapping.
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
  size_t Left() const { return bytes.size() - at; }
  bool Skip(size_t n) {
    if (n > Left()) return false;
    at += n;
    return true;
  }
  bool U16(uint16_t* v) {
    if (Left() < 2) return false;
    *v = uint16_t(bytes[at] << 8 | bytes[at + 1]);
    at += 2;
    return true;
  }
  bool U32(uint32_t* v) {
    if (Left() < 4) return false;
    *v = uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    at += 4;
    return true;
  }
  // A string: its count, then that many UTF-16 units, of which the first
  // 1024 are kept.
  bool String(std::string* out) {
    uint32_t count;
    // Comparing the count with half of what is left avoids doubling it first, which could wrap in
    // 32 bits.
    if (!U32(&count) || count > Left() / 2) return false;
    const size_t kept = std::min(count, kMaxStringUnits);
    std::string utf8;
    if (!enc::Convert(reinterpret_cast<const char*>(&bytes[at]), kept * 2, enc::Encoding::kUTF16BE,
                      enc::Encoding::kUTF8, &utf8))
      utf8.clear();
    // The cursor passes the whole string, not just the kept part, so the next field is read from
    // the right place. Text that cannot be converted becomes an empty string and reading goes on.
    at += size_t(count) * 2;
    // "$$$/path/key=Text" stands for the text after the first "=".
    size_t eq = utf8.find('=');
    if (utf8.compare(0, 3, "$$$") == 0 && eq != std::string::npos) utf8 = utf8.substr(eq + 1);
    if (out) *out = utf8;
    return true;
  }
};

std::string Extension(const std::string& path) {
  // A dot before the last slash belongs to a folder: "/a.b/book" has no extension. The answer is
  // without the dot.
  size_t slash = path.find_last_of('/'), dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return path.substr(dot + 1);
}

bool ReadFile(const std::string& path, std::vector<uint8_t>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  // The size is tested before the buffer is made, so an oversized file costs no memory. An empty
  // file succeeds with no bytes, and both readers then refuse it.
  if (size < 0 || size_t(size) > kMaxBookFileSize) return false;
  in.seekg(0);
  out->resize(size_t(size));
  return size == 0 || bool(in.read(reinterpret_cast<char*>(out->data()), size));
}

// The palette's cells: numbers, a parenthesised name and operators.
struct PaletteScanner {
  // Only the text between the two positions is scanned, and the string is referred to rather than
  // copied. A zero byte counts as a blank, since strchr also finds the terminator of its list.
  const std::string& text;
  size_t at;
  size_t end;

  void SkipBlanks() {
    while (at < end && std::strchr(" \t\r\n\f", text[at])) ++at;
  }
  // The next token: a name (its text in *name), a number (in *number) or
  // an operator (in *word); false at the palette's end.
  enum Kind { kName, kNumber, kWord };
  bool Next(Kind* kind, std::string* word, double* number) {
    SkipBlanks();
    if (at >= end) return false;
    if (text[at] == '(') {
      size_t close = text.find(')', at + 1);
      // A name without a closing parenthesis runs to the palette's end instead of failing.
      if (close == std::string::npos || close > end) close = end;
      *word = text.substr(at + 1, close - at - 1);
      at = std::min(close + 1, end);
      *kind = kName;
      return true;
    }
    size_t from = at;
    while (at < end && !std::strchr(" \t\r\n\f(", text[at])) ++at;
    *word = text.substr(from, at - from);
    // A word is a number only when strtod uses all of it and it starts like one. The second test
    // keeps words such as "inf" and "nan", which strtod accepts, among the operators.
    char* stop = nullptr;
    *number = std::strtod(word->c_str(), &stop);
    *kind = !word->empty() && stop && *stop == 0 && std::strchr("+-.0123456789", (*word)[0]) ? kNumber : kWord;
    return true;
  }
};

float Unit(double v) { return float(std::clamp(v, 0.0, 1.0)); }

// A name for a colour the palette gave none: its model and values.
std::string ValuesName(const SwatchColour& c) {
  // Only the grey, RGB and CMYK models come here, the ones the palette reader sets; a grey of 0.5
  // is named "Gray 0.5".
  char text[96];
  if (c.model == SwatchColour::kGray) std::snprintf(text, sizeof text, "Gray %g", c.c[0]);
  else if (c.model == SwatchColour::kRGB) std::snprintf(text, sizeof text, "RGB %g %g %g", c.c[0], c.c[1], c.c[2]);
  else std::snprintf(text, sizeof text, "CMYK %g %g %g %g", c.c[0], c.c[1], c.c[2], c.c[3]);
  return text;
}

// A name as the file spells it: UTF-8 as it stands, else Mac Roman.
std::string PaletteName(const std::string& bytes) {
  // An empty conversion of non-empty bytes is taken as a sign that they are not UTF-8. When Mac
  // Roman fails too the name is empty, and the swatch is named by its values.
  if (bytes.empty() || !UTF8ToUnicode(bytes).empty()) return bytes;
  std::string utf8;
  if (enc::Convert(bytes.data(), bytes.size(), enc::Encoding::kMacRoman, enc::Encoding::kUTF8, &utf8)) return utf8;
  return std::string();
}

}  // namespace

bool ReadPostScriptPalette(const std::string& text, SwatchList* out) {
  static const char kBegin[] = "%AI5_BeginPalette", kEnd[] = "%AI5_EndPalette";
  size_t at = text.find(kBegin);
  if (at == std::string::npos) return false;
  at = text.find("Pb", at + sizeof kBegin - 1);
  if (at == std::string::npos) return false;
  size_t end = text.find(kEnd, at + 2);
  // A palette without its end marker is read to the end of the text, where the first unknown word
  // still stops it.
  if (end == std::string::npos) end = text.size();
  out->clear();
  out->reserve(200);
  SwatchEntry registration;
  registration.name = "Registration";
  registration.colour.model = SwatchColour::kGray;
  out->push_back(registration);
  PaletteScanner scan{text, at + 2, end};
  constexpr int kMostSteps = 20;
  for (;;) {
    scan.SkipBlanks();
    if (scan.at >= end) break;
    // One cell: its own numbers, name and colour.
    std::vector<double> n;
    std::string name;
    SwatchColour colour;
    // Operands are counted from the back, since numbers pile up within a cell and an operator uses
    // only the last of them. Set clears the colour first, so a later colour operator in the same
    // cell replaces the earlier one.
    auto From = [&](size_t back) { return n.size() - back; };
    auto Set = [&](SwatchColour::Model model, size_t first, int count) {
      colour = SwatchColour{};
      colour.model = model;
      for (int k = 0; k < count; ++k) colour.c[k] = Unit(n[first + size_t(k)]);
    };
    // A colour operator does not end the cell, so a name may follow it. A cell ends at a closing
    // operator, at a colour operator short of numbers, or after 20 tokens; what follows then
    // counts as a new cell without the old name or numbers.
    for (int step = 0; step < kMostSteps; ++step) {
      PaletteScanner::Kind kind;
      std::string word;
      double number = 0;
      if (!scan.Next(&kind, &word, &number)) break;
      if (kind == PaletteScanner::kNumber) {
        n.push_back(number);
        continue;
      }
      if (kind == PaletteScanner::kName) {
        name = PaletteName(word);
        continue;
      }
      bool ends = false;
      if (word == "g") {
        if (n.size() >= 1) Set(SwatchColour::kGray, From(1), 1); else ends = true;
      } else if (word == "k") {
        if (n.size() >= 4) Set(SwatchColour::kCMYK, From(4), 4); else ends = true;
      } else if (word == "Xk") {
        if (n.size() >= 6) Set(SwatchColour::kCMYK, From(6), 4); else ends = true;
      } else if (word == "Xa") {
        if (n.size() >= 3) Set(SwatchColour::kRGB, From(3), 3); else ends = true;
      } else if (word == "Xx") {
        // The last number selects the model. In "0.1 0.2 0.3 (Sky) 0 1 Xx" five numbers end in 1,
        // so the first three are red, green and blue. With six numbers ending in 0, the first four
        // are CMYK.
        if (n.size() >= 5 && n.back() == 1) Set(SwatchColour::kRGB, From(5), 3);
        else if (n.size() >= 6 && n.back() == 0) Set(SwatchColour::kCMYK, From(6), 4);
        else ends = true;
      } else if (word == "x") {
        if (n.size() >= 5) Set(SwatchColour::kCMYK, From(5), 4); else ends = true;
      } else if (word == "Xs" || word == "Pc" || word == "Pn" || word == "Bb" || word == "Bg") {
        ends = true;
      } else {
        // Moving to the end stops the outer loop as well, but a colour already read in this cell
        // is still added below.
        scan.at = end;   // not a palette cell: the palette ends here
        ends = true;
      }
      if (ends) break;
    }
    // Cells that set no colour, such as empty ones, add nothing.
    if (colour.model != SwatchColour::kNone)
      out->push_back(SwatchEntry{name.empty() ? ValuesName(colour) : name, colour});
  }
  return true;
}

bool ReadColourBook(const std::vector<uint8_t>& bytes, SwatchList* out) {
  Reader r{bytes};
  std::string prefix, postfix;
  uint16_t count, pageSize, pageOffset, space;
  if (!r.Skip(8) || !r.String(nullptr) || !r.String(&prefix) || !r.String(&postfix) || !r.String(nullptr) ||
      !r.U16(&count) || !r.U16(&pageSize) || !r.U16(&pageOffset) || !r.U16(&space))
    return false;
  out->clear();
  // The smallest record is 13 bytes: a 4-byte string count, 6 skipped bytes and 3 components. A
  // file that claims 60000 colours with 1300 bytes left therefore reserves room for 101 entries
  // only.
  out->reserve(1 + std::min<size_t>(count, r.Left() / 13));
  SwatchEntry registration;
  registration.name = "Registration";
  registration.colour.model = SwatchColour::kGray;
  out->push_back(registration);
  // A book in another colour space still succeeds, with the registration entry alone.
  if (space != 0 && space != 2 && space != 7) return true;
  const size_t components = space == 2 ? 4 : 3;
  for (uint16_t i = 0; i < count; ++i) {
    std::string name;
    // A record that is cut short ends the reading; the colours before it are kept and the answer
    // is still true.
    if (!r.String(&name) || !r.Skip(6) || r.Left() < components) break;
    const uint8_t* b = &bytes[r.at];
    r.at += components;
    SwatchColour c;
    if (space == 0) {
      c.model = SwatchColour::kRGB;
      for (int k = 0; k < 3; ++k) c.c[k] = b[k] / 255.0f;
    } else if (space == 2) {
      c.model = SwatchColour::kCMYK;   // the file keeps 255 for no ink
      // The inks are stored inverted: a byte of 255 gives 0 and 51 gives 0.8.
      for (int k = 0; k < 4; ++k) c.c[k] = 1.0f - b[k] / 255.0f;
    } else {
      c.model = SwatchColour::kLab;
      // Lightness is scaled from 0..255 to 0..100, and the other two are moved down by 128, so a
      // byte of 128 is neutral.
      c.c[0] = b[0] * 100.0f / 255.0f, c.c[1] = float(b[1]) - 128, c.c[2] = float(b[2]) - 128;
    }
    // The test looks at the bare name, because with the book's prefix and postfix added a blank
    // record would no longer be empty. Its bytes have already been passed, so the next record is
    // still read in step.
    if (name.empty()) continue;   // blank records of a book are left out
    out->push_back(SwatchEntry{prefix + name + postfix, c});
  }
  return true;
}

bool SpotPickerReadColoursFromACBFile(const std::string& path, SwatchList* out) {
  std::vector<uint8_t> bytes;
  return ReadFile(path, &bytes) && ReadColourBook(bytes, out);
}

bool SpotPickerReadColoursFromFile(const std::string& path, SwatchList* out) {
  const std::string ext = Extension(path);
  // The extension alone chooses the reader; a file with any ending other than these two is read as
  // palette text.
  if (ext == "acb" || ext == "qpc") return SpotPickerReadColoursFromACBFile(path, out);
  std::vector<uint8_t> bytes;
  return ReadFile(path, &bytes) && ReadPostScriptPalette(std::string(bytes.begin(), bytes.end()), out);
}

bool SwatchToDeviceRGB(const SwatchColour& colour, float rgb[3]) {
  const float* c = colour.c;
  switch (colour.model) {
    case SwatchColour::kRGB: std::copy(c, c + 3, rgb); return true;
    case SwatchColour::kCMYK:
      // Each ink dims its own component and black dims all three: cyan 0.2 with black 0.5 gives
      // red 0.8 * 0.5 = 0.4.
      for (int i = 0; i < 3; ++i) rgb[i] = (1 - c[i]) * (1 - c[3]);
      return true;
    case SwatchColour::kGray: rgb[0] = rgb[1] = rgb[2] = c[0]; return true;
    case SwatchColour::kLab: {
      double out[3];
      cms::LabToSRGB(c[0], c[1], c[2], out);
      for (int i = 0; i < 3; ++i) rgb[i] = float(out[i]);
      return true;
    }
    // A swatch without a colour answers false and leaves rgb unset, so the caller must test the
    // answer.
    default: return false;
  }
}

bool SwatchToDeviceCMYK(const SwatchColour& colour, float cmyk[4]) {
  if (colour.model == SwatchColour::kCMYK) {
    std::copy(colour.c, colour.c + 4, cmyk);
    return true;
  }
  if (colour.model == SwatchColour::kGray) {
    // Grey is printed with black ink only; grey 0.25 gives black 0.75.
    cmyk[0] = cmyk[1] = cmyk[2] = 0, cmyk[3] = 1 - colour.c[0];
    return true;
  }
  float rgb[3];
  if (!SwatchToDeviceRGB(colour, rgb)) return false;
  // Device conversion: the black ink takes what the three share.
  const float k = 1 - std::max({rgb[0], rgb[1], rgb[2]});
  // For RGB 0.5, 0.25, 0 black is 0.5, and the inks are 0, 0.25 / 0.5 = 0.5 and 0.5 / 0.5 = 1.
  // Pure black has k = 1, where the division would be by zero, so its other inks are set to 0.
  for (int i = 0; i < 3; ++i) cmyk[i] = k >= 1 ? 0 : (1 - rgb[i] - k) / (1 - k);
  cmyk[3] = k;
  return true;
}
