// Reading colour books. See colour_books.h.
#include "drawing/picker/colour_books.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/color/color_profiles.h"
#include "platform/encoding/encoding.h"

namespace {

constexpr uint32_t kMaxStringUnits = 1024;

// A cursor over the file's bytes; every read checks what is left.
struct Reader {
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
    if (!U32(&count) || count > Left() / 2) return false;
    const size_t kept = std::min(count, kMaxStringUnits);
    std::string utf8;
    if (!enc::Convert(reinterpret_cast<const char*>(&bytes[at]), kept * 2, enc::Encoding::kUTF16BE,
                      enc::Encoding::kUTF8, &utf8))
      utf8.clear();
    at += size_t(count) * 2;
    // "$$$/path/key=Text" stands for the text after the first "=".
    size_t eq = utf8.find('=');
    if (utf8.compare(0, 3, "$$$") == 0 && eq != std::string::npos) utf8 = utf8.substr(eq + 1);
    if (out) *out = utf8;
    return true;
  }
};

std::string Extension(const std::string& path) {
  size_t slash = path.find_last_of('/'), dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return path.substr(dot + 1);
}

bool ReadFile(const std::string& path, std::vector<uint8_t>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0 || size_t(size) > kMaxBookFileSize) return false;
  in.seekg(0);
  out->resize(size_t(size));
  return size == 0 || bool(in.read(reinterpret_cast<char*>(out->data()), size));
}

}  // namespace

bool ReadColourBook(const std::vector<uint8_t>& bytes, SwatchList* out) {
  Reader r{bytes};
  std::string prefix, postfix;
  uint16_t count, pageSize, pageOffset, space;
  if (!r.Skip(8) || !r.String(nullptr) || !r.String(&prefix) || !r.String(&postfix) || !r.String(nullptr) ||
      !r.U16(&count) || !r.U16(&pageSize) || !r.U16(&pageOffset) || !r.U16(&space))
    return false;
  out->clear();
  out->reserve(1 + std::min<size_t>(count, r.Left() / 13));
  SwatchEntry registration;
  registration.name = "Registration";
  registration.colour.model = SwatchColour::kGray;
  out->push_back(registration);
  if (space != 0 && space != 2 && space != 7) return true;
  const size_t components = space == 2 ? 4 : 3;
  for (uint16_t i = 0; i < count; ++i) {
    std::string name;
    if (!r.String(&name) || !r.Skip(6) || r.Left() < components) break;
    const uint8_t* b = &bytes[r.at];
    r.at += components;
    SwatchColour c;
    if (space == 0) {
      c.model = SwatchColour::kRGB;
      for (int k = 0; k < 3; ++k) c.c[k] = b[k] / 255.0f;
    } else if (space == 2) {
      c.model = SwatchColour::kCMYK;   // the file keeps 255 for no ink
      for (int k = 0; k < 4; ++k) c.c[k] = 1.0f - b[k] / 255.0f;
    } else {
      c.model = SwatchColour::kLab;
      c.c[0] = b[0] * 100.0f / 255.0f, c.c[1] = float(b[1]) - 128, c.c[2] = float(b[2]) - 128;
    }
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
  if (ext != "acb" && ext != "qpc") return false;
  return SpotPickerReadColoursFromACBFile(path, out);
}

bool SwatchToDeviceRGB(const SwatchColour& colour, float rgb[3]) {
  const float* c = colour.c;
  switch (colour.model) {
    case SwatchColour::kRGB: std::copy(c, c + 3, rgb); return true;
    case SwatchColour::kCMYK:
      for (int i = 0; i < 3; ++i) rgb[i] = (1 - c[i]) * (1 - c[3]);
      return true;
    case SwatchColour::kGray: rgb[0] = rgb[1] = rgb[2] = c[0]; return true;
    case SwatchColour::kLab: {
      double out[3];
      cms::LabToSRGB(c[0], c[1], c[2], out);
      for (int i = 0; i < 3; ++i) rgb[i] = float(out[i]);
      return true;
    }
    default: return false;
  }
}

bool SwatchToDeviceCMYK(const SwatchColour& colour, float cmyk[4]) {
  if (colour.model == SwatchColour::kCMYK) {
    std::copy(colour.c, colour.c + 4, cmyk);
    return true;
  }
  if (colour.model == SwatchColour::kGray) {
    cmyk[0] = cmyk[1] = cmyk[2] = 0, cmyk[3] = 1 - colour.c[0];
    return true;
  }
  float rgb[3];
  if (!SwatchToDeviceRGB(colour, rgb)) return false;
  // Device conversion: the black ink takes what the three share.
  const float k = 1 - std::max({rgb[0], rgb[1], rgb[2]});
  for (int i = 0; i < 3; ++i) cmyk[i] = k >= 1 ? 0 : (1 - rgb[i] - k) / (1 - k);
  cmyk[3] = k;
  return true;
}
