// The colour editor's colour arithmetic (see colour_conversions.h).
#include "drawing/tools/colour_conversions.h"

#include <algorithm>
#include <cstring>

#include "drawkit/color_management.h"
#include "platform/graphics/port.h"

// Turns colours from one scale and colour space into another and keeps the panel's three working
// arrays in agreement while doing so. The filling functions write an entry's RGB and ink words
// together with a marker, and ColorsToCMColor later uses that marker to choose which stored form
// to read back. The screen functions scale an entry's words and match them through one of two
// cached worlds, which WorldFor rebuilds when the display ID changes. Both worlds are built with
// the single ourDeviceSpace profile, and CleanupColorConversions drops all of this cached state.
AColor pAColor[kPanelColours];
ExtendedColorValue pExtendedColorData[kPanelColours];
ExtendedPantoneColor pExtendedPantoneColorData[kPanelColours];
uint8_t CurColor = 0;
int16_t EditCMYK = 0;

namespace {

// 6.5535 in 16.16 fixed point, its last digits dropped.
constexpr int64_t kPercentToShortFixed = 0x68DAF;

cms::WorldRef ourColorConversionWorld;
cms::WorldRef ourCMYKToMonitorColorConversionWorld;
cms::ProfileRef ourDeviceSpace;
cms::ProfileRef oursRGBSpace;
// The display each world was built for. GetCurrentDeviceAVID never gives 0, so 0 marks a world
// that has not been built.
uint32_t ourRGBWorldDeviceID = 0;
uint32_t ourCMYKWorldDeviceID = 0;
uint32_t displayIDForTesting = 0;

// The display profile afresh: either world's rebuild closes and reopens it.
bool ReopenDeviceSpace() {
  if (ourDeviceSpace) cms::CloseProfile(ourDeviceSpace);
  ourDeviceSpace = cms::ProfileRef{};
  return GetProfileForCurrentDisplay(&ourDeviceSpace) == cms::kCMNoErr && ourDeviceSpace;
}

// Returns the cached world while the display ID stays the same; otherwise disposes it and builds
// from source() to the display. World and ID are cleared before the attempt, so a failure returns
// an empty world and the next call tries again.
cms::WorldRef WorldFor(cms::WorldRef* world, uint32_t* builtFor, cms::ProfileRef (*source)()) {
  uint32_t id = GetCurrentDeviceAVID();
  if (*world && id == *builtFor) return *world;
  if (*world) cms::DisposeColorWorld(*world);
  *world = cms::WorldRef{};
  *builtFor = 0;
  cms::ProfileRef from = source();
  if (!from || !ReopenDeviceSpace()) return cms::WorldRef{};
  if (cms::NewColorWorld(from, ourDeviceSpace, world) != cms::kCMNoErr) {
    *world = cms::WorldRef{};
    return *world;
  }
  *builtFor = id;
  return *world;
}

// Fetched on first use and then kept; while it is still empty, each call asks again.
cms::ProfileRef InternalSpace() {
  if (!oursRGBSpace) GetQPInternalSpaceProfile(&oursRGBSpace);
  return oursRGBSpace;
}
// The drawing core opens the default CMYK profile once and keeps it.
cms::ProfileRef CMYKSpace() {
  cms::ProfileRef cmyk;
  return GetDefaultCMYKProfile(&cmyk) == cms::kCMNoErr ? cmyk : cms::ProfileRef{};
}

void SetCMYKWords(AColor* e, const CMColor& c) {
  e->cyan = RoundToColorWord(c.w[0]);
  e->magenta = RoundToColorWord(c.w[1]);
  e->yellow = RoundToColorWord(c.w[2]);
  e->black = RoundToColorWord(c.w[3]);
}
void SetRGBWords(AColor* e, uint16_t r, uint16_t g, uint16_t b) {
  e->red = RoundToColorWord(r);
  e->green = RoundToColorWord(g);
  e->blue = RoundToColorWord(b);
}
void PureBlackInk(AColor* e) {
  e->cyan = e->magenta = e->yellow = 0;
  e->black = 10000;
}

CMColor ScaledRGB(const AColor& e) { return CMColor{{ScaleToShort(e.red), ScaleToShort(e.green), ScaleToShort(e.blue), 0}}; }
CMColor ScaledCMYK(const AColor& e) {
  return CMColor{{ScaleToShort(e.cyan), ScaleToShort(e.magenta), ScaleToShort(e.yellow), ScaleToShort(e.black)}};
}

bool InPanel(int index) { return index >= 0 && index < kPanelColours; }

}  // namespace

// Truncates to hundredths of a percent, then rounds to the nearest ten: 1000 / 6.5535 gives 152,
// which becomes 150.
int16_t RoundToColorWord(uint16_t x) {
  int32_t t = int32_t(x / ShortToPercent);
  return int16_t(((t + 5) / 10) * 10);
}

// Multiplies in 64 bits, as the product for 10000 is already past a signed 32-bit integer, and
// adds half before the shift. 10000 gives 65535 and 5000 gives 32767, which RoundToColorWord turns
// back into 5000. Words above 10000 stop at 65535 instead of wrapping in the cast.
uint16_t ScaleToShort(int16_t w) {
  if (w <= 0) return 0;
  int64_t product = int64_t(w) * kPercentToShortFixed;
  int64_t rounded = (product + 0x8000) >> 16;
  return uint16_t(std::min<int64_t>(rounded, 65535));
}

double ColorToPercent(int16_t word) { return word / 100.0; }

void RGB_to_HSL(double red, double green, double blue, double* hue, double* saturation, double* lightness) {
  // Through 16-bit words, as the colour words are kept.
  double r = uint16_t(std::clamp(red, 0.0, 1.0) * 65535) / 65535.0;
  double g = uint16_t(std::clamp(green, 0.0, 1.0) * 65535) / 65535.0;
  double b = uint16_t(std::clamp(blue, 0.0, 1.0) * 65535) / 65535.0;
  double hi = std::max({r, g, b}), lo = std::min({r, g, b});
  double l = (hi + lo) / 2, h = 0, s = 0;
  double d = hi - lo;
  // A grey has no spread, so hue and saturation stay 0 and nothing is divided by zero.
  if (d > 0) {
    s = l <= 0.5 ? d / (hi + lo) : d / (2 - hi - lo);
    if (hi == r) h = (g - b) / d;
    else if (hi == g) h = 2 + (b - r) / d;
    else h = 4 + (r - g) / d;
    h /= 6;
    // Reds that lean to blue come out negative: red 1, green 0, blue 0.5 gives about -0.083, which
    // wraps to 0.917.
    if (h < 0) h += 1;
  }
  *hue = h;
  *saturation = s;
  *lightness = l;
}

void RGBColorToData(const uint16_t rgb[3], AColor* entry) {
  AColor e{};
  SetRGBWords(&e, rgb[0], rgb[1], rgb[2]);
  CMColor in{{rgb[0], rgb[1], rgb[2], 0}}, cmyk{};
  if (MatchedCMYKColorFromCMRGBColor(&in, &cmyk) == 0) SetCMYKWords(&e, cmyk);
  // Must follow the matching, whose mix of inks it replaces. If matching failed, any other colour
  // keeps the zero inks of the fresh entry.
  if (rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0) PureBlackInk(&e);
  e.marker = kPlainColor;
  *entry = e;
}

void CMColorToData(int index, const CMColor& colour, bool isCMYK) {
  if (!InPanel(index)) return;
  // The slot keeps the picked words in full, while the entry gets words rounded to a tenth of a
  // percent.
  std::memcpy(pExtendedColorData[index].w, colour.w, sizeof colour.w);
  AColor& e = pAColor[index];
  if (isCMYK) {
    e.marker = kExtendedCMYKColor;
    SetCMYKWords(&e, colour);
    CMColor rgb{};
    if (MatchedRGBColorFromCMCMYKColor(&colour, &rgb) == 0) SetRGBWords(&e, rgb.w[0], rgb.w[1], rgb.w[2]);
    else e.red = e.green = e.blue = 0;
  } else {
    e.marker = kExtendedRGBColor;
    SetRGBWords(&e, colour.w[0], colour.w[1], colour.w[2]);
    CMColor cmyk{};
    // The entry is changed in place, so a failed match has to clear the inks of the colour that
    // was there before.
    if (MatchedCMYKColorFromCMRGBColor(&colour, &cmyk) == 0) SetCMYKWords(&e, cmyk);
    else e.cyan = e.magenta = e.yellow = e.black = 0;
  }
}

void PantoneColorToData(const ExtendedPantoneColor& spot, AColor* entry) {
  const PantoneColor& c = spot.color;
  if (InPanel(CurColor)) {
    pExtendedPantoneColorData[CurColor] = spot;
    // The slot gets the spot colour's RGB, which ColorsToCMColor returns for a spot entry when not
    // working in CMYK.
    pExtendedColorData[CurColor] = ExtendedColorValue{{c.red, c.green, c.blue, 0}};
  }
  AColor e{};
  e.marker = kSpotColor;
  SetRGBWords(&e, c.red, c.green, c.blue);
  SetCMYKWords(&e, CMColor{{c.cyan, c.magenta, c.yellow, c.black}});
  if (c.red == 0 && c.green == 0 && c.blue == 0) PureBlackInk(&e);
  *entry = e;
}

void ColorsToCMColor(int index, CMColor* colour, bool* isCMYK) {
  if (!InPanel(index)) {
    *colour = CMColor{};
    *isCMYK = EditCMYK != 0;
    return;
  }
  const AColor& e = pAColor[index];
  CMColor x{};
  std::memcpy(x.w, pExtendedColorData[index].w, sizeof x.w);
  if (EditCMYK) {
    *isCMYK = true;
    if (e.marker == kExtendedCMYKColor) {
      *colour = x;
    } else if (e.marker == kSpotColor) {
      const PantoneColor& s = pExtendedPantoneColorData[index].color;
      *colour = CMColor{{s.cyan, s.magenta, s.yellow, s.black}};
    } else {
      // An extended RGB entry starts from its full 16-bit words; other entries have just their
      // rounded words to scale up.
      CMColor rgb = e.marker == kExtendedRGBColor ? x : ScaledRGB(e);
      *colour = rgb;
      MatchedCMYKColorFromCMRGBColor(&rgb, colour);
    }
    return;
  }
  *isCMYK = false;
  if (e.marker == kSpotColor || e.marker == kExtendedRGBColor) {
    *colour = x;
  } else if (e.marker == kExtendedCMYKColor) {
    *colour = x;
    MatchedRGBColorFromCMCMYKColor(&x, colour);
  } else {
    *colour = ScaledRGB(e);
  }
}

// Entry numbers start at 2, so swatch 0 is asked for as 2 and swatch 15 as 17; anything outside
// gives black.
RGBColor PaletteColor(int n) {
  int i = n - 2;
  if (!InPanel(i)) return RGBColor{0, 0, 0};
  cms::Color c{{ScaleToShort(pAColor[i].red), ScaleToShort(pAColor[i].green), ScaleToShort(pAColor[i].blue), 0}};
  cms::Color matched = c;
  cms::WorldRef world = GetMyColorConversionWorld();
  // Matching works in place, so after a failure the unmatched colour is put back and shown as it
  // is.
  if (!world || cms::MatchColors(world, &matched, 1) != cms::kCMNoErr) matched = c;
  return RGBColor{matched.w[0], matched.w[1], matched.w[2]};
}

RGBColor PaletteColorFromCMYK(int n) {
  int i = n - 2;
  if (!InPanel(i)) return RGBColor{0, 0, 0};
  CMColor cmyk = ScaledCMYK(pAColor[i]);
  cms::Color c{{cmyk.w[0], cmyk.w[1], cmyk.w[2], cmyk.w[3]}};
  cms::WorldRef world = GetMyCMYKToMonitorColorConversionWorld();
  // Without a usable CMYK world the swatch falls back to the entry's RGB words.
  if (!world || cms::MatchColors(world, &c, 1) != cms::kCMNoErr) return PaletteColor(n);
  return RGBColor{c.w[0], c.w[1], c.w[2]};
}

void SetPaletteColor(int n) { gfx::RGBForeColor(PaletteColor(n)); }
void SetPaletteColorFromCMYK(int n) { gfx::RGBForeColor(PaletteColorFromCMYK(n)); }

uint32_t GetCurrentDeviceAVID() { return displayIDForTesting ? displayIDForTesting : 1; }

cms::WorldRef GetMyColorConversionWorld() {
  return WorldFor(&ourColorConversionWorld, &ourRGBWorldDeviceID, InternalSpace);
}
cms::WorldRef GetMyCMYKToMonitorColorConversionWorld() {
  return WorldFor(&ourCMYKToMonitorColorConversionWorld, &ourCMYKWorldDeviceID, CMYKSpace);
}

// Each reference is emptied once released, so a second call releases nothing and the next request
// for a world builds it again.
void CleanupColorConversions() {
  if (ourDeviceSpace) cms::CloseProfile(ourDeviceSpace);
  ourDeviceSpace = cms::ProfileRef{};
  oursRGBSpace = cms::ProfileRef{};   // the drawing core's
  if (ourColorConversionWorld) cms::DisposeColorWorld(ourColorConversionWorld);
  if (ourCMYKToMonitorColorConversionWorld) cms::DisposeColorWorld(ourCMYKToMonitorColorConversionWorld);
  ourColorConversionWorld = cms::WorldRef{};
  ourCMYKToMonitorColorConversionWorld = cms::WorldRef{};
  ourRGBWorldDeviceID = ourCMYKWorldDeviceID = 0;
}

void SetDisplayIDForTesting(uint32_t id) { displayIDForTesting = id; }
