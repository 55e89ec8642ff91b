// The bounds of a window's port, as the split window, the rulers and the
// page drops measure the window.
#pragma once

#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"

// The window's port rectangle in its own (local) coordinates.
Rect PortBoundsOf(WindowRef window);
