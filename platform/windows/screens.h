// Screens: the rectangles of the monitors in global coordinates, each with
// the area where windows may be placed.
//
// The first screen is the main screen; it holds the menu bar at its top. The
// headless server starts with one 1440 x 900 screen whose available area is
// the screen less the 22-pixel menu bar. Tests set their own screens; the
// display backend reports the real monitors the same way.
#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"

typedef int32_t ScreenRef;  // 1 the main screen, 2 the next ...; 0 none

namespace win {

struct ScreenInfo {
  Rect bounds;     // global
  Rect available;  // global: no menu bar, no dock
  int16_t depth;   // bits a pixel
};

constexpr int16_t kMenuBarHeight = 22;

// Replaces the screens (count >= 1; the first is the main screen).
void SetScreens(const ScreenInfo* screens, int count);
void ResetScreens();  // the one default screen
int CountScreens();
ScreenRef GetMainScreen();
bool GetScreenInfo(ScreenRef screen, ScreenInfo* out);
Rect GetScreenBounds(ScreenRef screen);      // empty for an unknown screen
// The available area of a screen (of the main screen for 0).
Rect GetAvailableWindowPositioningBounds(ScreenRef screen);
int16_t GetMBarHeight();                     // the menu bar's height on the main screen
// The first screen whose bounds hold the point; 0 when none.
ScreenRef GetScreenForPoint(Point global);
// The screen sharing the largest area with the rectangle; the main screen when none does.
ScreenRef GetScreenForRect(const Rect& global);

}  // namespace win
