// Whether drawing is in RGB or CMYK, the internal colour space of Quartz
// drawing, and the two colour conversions the colour layer uses.
//
// Colour management (profiles, matching through Little CMS, the preference
// bit) is still to come. Until then drawing is in RGB unless a caller (tests)
// switches CMYK on, the internal space is the platform's RGB or device CMYK
// space, and both conversions answer kColorMatchingMissing with the input
// copied into the output, as a failed conversion does.
#pragma once

#include <cstdint>

#include "drawing/color_records.h"
#include "platform/graphics/color_space.h"

constexpr int16_t kColorMatchingMissing = -4200;

bool DrawingInCMYK();
void SetDrawingInCMYK(bool on);
// The internal colour space of the current mode; made once, never released.
gfx::CGColorSpaceRef GetQPInternalColorSpace();

int16_t MatchedCMYKColorFromCMRGBColor(const CMColor* rgb, CMColor* cmyk);
int16_t MatchedRGBColorFromCMCMYKColor(const CMColor* cmyk, CMColor* rgb);
