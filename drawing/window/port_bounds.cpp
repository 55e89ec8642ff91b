// The bounds of a window's port.
#include "drawing/window/port_bounds.h"

#include "platform/graphics/port.h"

Rect PortBoundsOf(WindowRef window) { return gfx::GetPortBounds(win::GetWindowPort(window)); }
