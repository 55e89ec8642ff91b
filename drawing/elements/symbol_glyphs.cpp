// Symbol characters and their caches. See symbol_glyphs.h.
#include "drawing/elements/symbol_glyphs.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "drawkit/fonts.h"
#include "foundation/unitext.h"
#include "platform/encoding/encoding.h"
#include "platform/text/fonts.h"
#include "platform/text/owned_text.h"

namespace {

// What a laid-out character depends on, shared by the size store and the glyph cache. Colour is
// left out, so a change of colour alone reuses the layout.
struct Key {
  int16_t family = -32768;
  uint8_t size = 0, style = 0, code = 0;
  bool operator==(const Key& o) const {
    return family == o.family && size == o.size && style == o.style && code == o.code;
  }
  // Must compare the same four fields as ==. If one were left out, the map would take two
  // different characters for one and answer the wrong size.
  bool operator<(const Key& o) const {
    return std::tie(family, size, style, code) < std::tie(o.family, o.size, o.style, o.code);
  }
};

// Sizes of the symbols measured so far: a chart's series alternate their
// symbols point by point, so one kept size would be measured again each time.
// Kept to a bound; a full store starts again.
struct Size {
  int32_t width = 0, height = 0;
};
constexpr size_t kKeptSizes = 256;
std::map<Key, Size> gSizes;

// A single entry that owns its layout, style and glyphs until DropGlyph. While colored is false,
// color means nothing, so a new layout takes its first colour even when that is black.
struct GlyphCache {
  Key key;
  bool valid = false;
  SymbolGlyph glyph = {0, 0, 0, 0, false, {}};
  bool colored = false;
  txt::RGBColor16 color = {0, 0, 0};
};
GlyphCache gGlyph;

// How a symbol byte of the family is read: through an encoding, or as
// ASCII (a special-case font without a table of its own).
enum class Reading { kNone, kAscii, kEncoding };

Reading FamilyEncoding(int16_t family, enc::Encoding* e) {
  std::string name;
  // The name becomes a Pascal string, whose length byte holds at most 255.
  if (!txt::GetFamilyName(family, &name) || name.size() > 255) return Reading::kNone;
  uint8_t pname[256];
  pname[0] = uint8_t(name.size());
  name.copy(reinterpret_cast<char*>(pname + 1), name.size());
  TextEncoding encoding = kTextEncodingMacRoman;
  CheckForSpecialCaseFonts(pname, &encoding);
  *e = enc::Encoding::kMacRoman;
  if (encoding != kSpecialCaseEncoding) return Reading::kEncoding;
  if (name == "Symbol") *e = enc::Encoding::kMacSymbol;
  else if (name == "Zapf Dingbats") *e = enc::Encoding::kMacDingbats;
  else return Reading::kAscii;
  return Reading::kEncoding;
}

// Answers 0 on failure; otherwise the caller owns the style. Measuring ignores the black, and
// SetSymbolGlyphColor replaces it before a coloured draw.
txt::StyleRef MakeStyle(const Key& k) {
  txt::StyleRef style = 0;
  const txt::RGBColor16 black = {0, 0, 0};
  if (MakeSimpleATSUIStyle(k.family, k.size, k.style, &black, &style) != 0) return 0;
  return style;
}

void DropGlyph() {
  txt::ReleaseLineGlyphs(&gGlyph.glyph.glyphs);
  if (gGlyph.glyph.layout) txt::DisposeLayout(gGlyph.glyph.layout);
  if (gGlyph.glyph.style) txt::DisposeStyle(gGlyph.glyph.style);
  gGlyph = GlyphCache{};
}

}  // namespace

bool SymbolCharacter(int16_t family, uint8_t code, char16_t* out) {
  enc::Encoding e;
  Reading reading = FamilyEncoding(family, &e);
  if (reading == Reading::kNone) return false;
  if (reading == Reading::kAscii) {
    if (code >= 0x80) return false;
    *out = char16_t(code);
    return true;
  }
  std::string utf16;
  char byte = char(code);
  // Exactly one UTF-16 unit is accepted, low byte first: B1 03 gives 0x03B1. The uint8_t casts
  // keep a signed char such as B1 from filling the high byte with ones.
  if (!enc::Convert(&byte, 1, e, enc::Encoding::kUTF16LE, &utf16) || utf16.size() != 2) return false;
  *out = char16_t(uint8_t(utf16[0]) | uint8_t(utf16[1]) << 8);
  return true;
}

bool MeasureSymbolCharacter(int16_t family, uint8_t size, uint8_t style, uint8_t code, int32_t* width,
                            int32_t* height) {
  Key k{family, size, style, code};
  auto found = gSizes.find(k);
  if (found == gSizes.end()) {
    char16_t c;
    // c is set only when SymbolCharacter succeeds; otherwise the style is 0 and the size is zero.
    // Failures are not stored, so they are tried again on the next call.
    txt::OwnedStyle owned(SymbolCharacter(family, code, &c) ? MakeStyle(k) : 0);
    txt::StyleRef s = owned.Get();
    if (!s) {
      *width = *height = 0;
      return false;
    }
    double w = 0, ascent = 0, descent = 0;
    GetTextSizeMetrics(&c, 1, s, &w, &ascent, &descent);
    if (gSizes.size() >= kKeptSizes) gSizes.clear();
    // Fractions are cut after ascent and descent are added: 9.6 + 2.7 = 12.3 gives 12 points, 3072
    // units, where cutting each first would give 11.
    found = gSizes.emplace(k, Size{int32_t(w) * 256, int32_t(ascent + descent) * 256}).first;
  }
  *width = found->second.width;
  *height = found->second.height;
  return true;
}

// The pointer leads into the single cache entry, so a call for another character disposes of what
// it shows, even if that call fails. Callers must finish with one symbol before asking for the
// next.
const SymbolGlyph* GetSymbolGlyph(int16_t family, uint8_t size, uint8_t style, uint8_t code) {
  Key k{family, size, style, code};
  if (gGlyph.valid && gGlyph.key == k) return &gGlyph.glyph;
  DropGlyph();
  char16_t c;
  if (!SymbolCharacter(family, code, &c)) return nullptr;
  txt::OwnedStyle ownedStyle(MakeStyle(k));
  txt::StyleRef s = ownedStyle.Get();
  if (!s) return nullptr;
  uint16_t unit = uint16_t(c);
  txt::OwnedLayout ownedLayout(txt::NewLayout(&unit, 0, 1, 1, s));
  txt::LayoutRef layout = ownedLayout.Get();
  // A sign the stand-in font lacks comes from a font that has it.
  if (layout) txt::SetFontFallback(layout, true);
  txt::TextRect ink = {0, 0, 0, 0};
  if (!layout || txt::MeasureTextImage(layout, 0, 1, 0, 0, &ink) != txt::kTextNoErr) return nullptr;
  gGlyph.key = k;
  gGlyph.valid = true;
  // Release passes both handles to the cache, so DropGlyph now disposes of them. An ink top of -10
  // and bottom of 2 give centreV -4 x 256 = -1024, above the baseline.
  gGlyph.glyph = SymbolGlyph{ownedLayout.Release(), ownedStyle.Release(),
                             int32_t((ink.top + ink.bottom) / 2 * 256),
                             int32_t((ink.left + ink.right) / 2 * 256), false, {}};
  gGlyph.glyph.plain = txt::GetLineGlyphs(layout, 0, 1, &gGlyph.glyph.glyphs);
  return &gGlyph.glyph;
}

// Acts on the glyph last fetched, so GetSymbolGlyph comes first; with an empty cache nothing
// happens.
void SetSymbolGlyphColor(const txt::RGBColor16& color) {
  if (!gGlyph.valid) return;
  if (gGlyph.colored && gGlyph.color.red == color.red && gGlyph.color.green == color.green &&
      gGlyph.color.blue == color.blue)
    return;
  txt::SetStyleColor(gGlyph.glyph.style, color);
  // The layout keeps a snapshot of the style, so without setting it again the character would stay
  // in its former colour.
  txt::SetRunStyle(gGlyph.glyph.layout, gGlyph.glyph.style, 0, 1);
  gGlyph.colored = true;
  gGlyph.color = color;
}
