// The drawing colour mode and the conversions awaiting colour management. See
// color_mode.h.
#include "drawing/color_mode.h"

namespace {
// Holds one flag, off at start, that GetQPInternalColorSpace consults on each call; the two
// conversions ignore it and answer kColorMatchingMissing either way.
bool gDrawingInCMYK = false;
}

bool DrawingInCMYK() { return gDrawingInCMYK; }
void SetDrawingInCMYK(bool on) { gDrawingInCMYK = on; }

gfx::CGColorSpaceRef GetQPInternalColorSpace() {
  return gDrawingInCMYK ? gfx::CGColorSpaceCreateDeviceCMYK() : gfx::CGColorSpaceCreateInternalRGB();
}

int16_t MatchedCMYKColorFromCMRGBColor(const CMColor* rgb, CMColor* cmyk) {
  // With either pointer null nothing is copied, yet the answer is the same.
  if (rgb && cmyk) *cmyk = *rgb;
  return kColorMatchingMissing;
}

int16_t MatchedRGBColorFromCMCMYKColor(const CMColor* cmyk, CMColor* rgb) {
  if (cmyk && rgb) *rgb = *cmyk;
  return kColorMatchingMissing;
}
