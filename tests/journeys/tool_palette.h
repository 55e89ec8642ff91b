// Places in the drawing Tools palette's client area that the journeys use:
// the rectangle tool's button and the fills control's foreground swatch; the
// colour pop-up opens with its top left at the swatch's top right, and its
// red (item 11) lies at (67, 53) in it.
#pragma once

#include "tests/journeys/journey.h"

namespace journey::palette {

constexpr Point kRectangleTool{68, 150};
constexpr Point kFillSwatch{20, 308};
constexpr Point kRedInPopUp{57 + 67, 303 + 53};

}  // namespace journey::palette
