// Where windows may be placed, and window titles from the program's UTF-8
// strings.
//
// The area where windows may be placed is a screen's available area (no menu
// bar, no dock). On the main screen it also keeps clear of the tool palette
// when the palette is docked at the left edge: its saved left position lies
// between -5 and 5. The drawing tools, which own the palette, tell where it
// is through SetToolPaletteSource.
#pragma once

#include <cstdint>

#include "foundation/strings.h"
#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"

typedef ScreenRef GDHandle;  // a screen device

GDHandle GetDeviceForPoint(Point global);    // the first screen holding the point; 0 when none
GDHandle GetDeviceForRect(const Rect& rect); // the screen of the top-left corner
GDHandle GetDeviceForWindow(WindowRef window);

// The tool palette window (0 when it is not open) and its saved left
// position from the preferences.
typedef WindowRef (*ToolPaletteSourceProc)(int16_t* savedLeft);
void SetToolPaletteSource(ToolPaletteSourceProc proc);

// The area of device (the window's screen when 0, the main screen without
// either) where window may be placed.
void QPGetAvailableWindowPositioningBounds(GDHandle device, WindowRef window, Rect* bounds);
// The same for the screen of the rectangle's top-left corner, with no window.
void QPGetAvailableWindowPositioningBoundsForRect(const Rect& rect, Rect* bounds);

// Sets a window's title from a UTF-8 length-prefixed string; bytes that are
// not UTF-8 are shown as a classic (MacRoman) title.
void QPIntlSetWTitle(WindowRef window, ConstStringPtr title);

// The largest zoom rectangle of a screen: its available positioning bounds
// (the main screen's for 0).
Rect GetMaxZoomRectForDevice(GDHandle device);
// The zoom rectangle of the screen of the rectangle's top-left corner, or of
// the window's; an empty rectangle when no screen holds it or no window.
Rect GetMaxZoomRectForRect(const Rect& rect);
Rect GetMaxZoomRectForWindow(WindowRef window);
