// Icons of the application bundle: 32 x 32 PNG images read by name once and
// kept for the run (the tool palette's buttons and the tool pop-up menus).
#pragma once

#include "platform/graphics/drawing_types.h"
#include "platform/graphics/geometry.h"

// The icon of that name ("rectangle_tool" is rectangle_tool.png); null when
// the bundle has no such file.
gfx::Surface* GetIconRefByName(const char* name);
// Draws the icon 32 x 32, centred in r of the current port; nothing when
// there is no such icon.
void DrawIconCentred(const char* name, const Rect& r);
