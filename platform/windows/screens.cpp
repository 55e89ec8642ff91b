// The screen list of the headless window server.
#include "platform/windows/screens.h"

#include <cstddef>
#include <vector>

namespace win {

namespace {

std::vector<ScreenInfo>& List() {
  // Rect lists top, left, bottom, right, so this screen is 900 high and 1440 wide.
  static std::vector<ScreenInfo> list{ScreenInfo{Rect{0, 0, 900, 1440}, Rect{kMenuBarHeight, 0, 900, 1440}, 32}};
  return list;
}

// The right and bottom edges are outside, so screens that only share an edge never both claim a
// point: on the default screen h 1439 is in and 1440 is not.
bool Contains(const Rect& r, Point p) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

int64_t OverlapArea(const Rect& a, const Rect& b) {
  int64_t top = a.top > b.top ? a.top : b.top, bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
  int64_t left = a.left > b.left ? a.left : b.left, right = a.right < b.right ? a.right : b.right;
  // Both spans must be positive before they are multiplied, since two negative ones, from
  // rectangles apart in both directions, would give a positive area.
  return (bottom > top && right > left) ? (bottom - top) * (right - left) : 0;
}

}  // namespace

void SetScreens(const ScreenInfo* screens, int count) {
  // Refusing an empty list keeps at least one screen in place, which the fixed 1 of GetMainScreen
  // relies on.
  if (!screens || count < 1) return;
  List().assign(screens, screens + count);
}

void ResetScreens() {
  List().assign(1, ScreenInfo{Rect{0, 0, 900, 1440}, Rect{kMenuBarHeight, 0, 900, 1440}, 32});
}

int CountScreens() { return int(List().size()); }
ScreenRef GetMainScreen() { return 1; }

bool GetScreenInfo(ScreenRef screen, ScreenInfo* out) {
  if (screen < 1 || screen > CountScreens() || !out) return false;
  *out = List()[std::size_t(screen - 1)];
  return true;
}

Rect GetScreenBounds(ScreenRef screen) {
  ScreenInfo info;
  return GetScreenInfo(screen, &info) ? info.bounds : Rect{0, 0, 0, 0};
}

Rect GetAvailableWindowPositioningBounds(ScreenRef screen) {
  ScreenInfo info;
  if (!GetScreenInfo(screen ? screen : GetMainScreen(), &info)) return Rect{0, 0, 0, 0};
  return info.available;
}

int16_t GetMBarHeight() { return kMenuBarHeight; }

ScreenRef GetScreenForPoint(Point global) {
  for (int i = 0; i < CountScreens(); ++i)
    if (Contains(List()[std::size_t(i)].bounds, global)) return i + 1;
  return 0;
}

ScreenRef GetScreenForRect(const Rect& global) {
  ScreenRef best = GetMainScreen();
  int64_t bestArea = 0;
  for (int i = 0; i < CountScreens(); ++i) {
    int64_t a = OverlapArea(List()[std::size_t(i)].bounds, global);
    // Only a strictly larger area wins, so a tie stays with the lower-numbered screen and no
    // overlap leaves the main one. Areas of 3000 and 7000 on two screens pick the second.
    if (a > bestArea) {
      bestArea = a;
      best = i + 1;
    }
  }
  return best;
}

}  // namespace win
