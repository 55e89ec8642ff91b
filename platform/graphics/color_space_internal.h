// What the contexts of quartz.cpp ask of the colour spaces. Internal.
#pragma once

#include "platform/graphics/color_space.h"

namespace gfx {

// Fills info for components of space: model, components, colorant name and
// the RGBA that Cairo draws. A stale space resolves as RGB black.
void ResolveColor(CGColorSpaceRef space, const CGFloat* components, CGColorInfo* info);
// The info of a colour; false when stale.
bool ColorInfoOf(CGColorRef color, CGColorInfo* info);

}  // namespace gfx
