// Menu masks, keyboard tests, redraw interruption, placement, clip and pen
// state, the rectangle button, resources of one file and the busy cursor.
#include "foundation/uitools.h"

#include <utility>

#include "platform/clock/clock.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"

bool IsCommandPeriod = false;

namespace {

constexpr uint32_t kCommandPeriodTicks = 15;  // the key map is read at most this often
constexpr uint32_t kInterruptTicks = 15;      // InterruptUpdate tests at most this often
constexpr uint32_t kSecondActionTicks = 120;  // how long to wait for the user to act again
constexpr uint16_t kUserActionMask = ev::kMouseDownMask | ev::kKeyDownMask | ev::kAutoKeyMask;
constexpr int16_t kScrollBarStrip = 15;
constexpr int16_t kMaxCenteredTop = 80;

bool gKeysRead = false;
uint32_t gKeysReadAt = 0;
bool gInterruptTested = false;
uint32_t gInterruptTestedAt = 0;
WindowToolProc gWindowTool = nullptr;

gfx::Port gSavePort = nullptr;
GDHandle gSaveGD = 0;
GDHandle gCurrentDevice = 0;

bool KeyDown(const ev::KeyMap keys, uint16_t code) { return (keys[code >> 3] >> (code & 7)) & 1; }

bool MaskBit(uint32_t mask, uint16_t item) { return item >= 1 && item <= 32 && (mask >> (item - 1)) & 1; }

// Queued events of the user-action mask, counted without taking any.
uint32_t CountUserActions() {
  uint32_t n = 0;
  for (uint32_t i = 0; ev::EventRef e = ev::GetQueuedEvent(i); i++) {
    ev::EventRecord r;
    if (ev::ToEventRecord(e, &r) && ((1u << r.what) & kUserActionMask)) n++;
  }
  return n;
}

// Waits up to ticks for a user action beyond the ones already queued,
// letting the event source deliver input meanwhile.
bool WaitForAnotherAction(uint32_t ticks) {
  static const ev::EventTypeSpec kNothing = {ev::Code("qpwt"), 0};  // no event has this class
  uint32_t before = CountUserActions(), start = ev::TickCount();
  for (uint32_t step = 0; step < ticks && ev::TickCount() - start < ticks; step++) {
    ev::EventRef none = nullptr;
    ev::ReceiveNextEvent(1, &kNothing, 1.0 / 60, false, &none);
    if (CountUserActions() > before) return true;
  }
  return false;
}

}  // namespace

// --- menus -------------------------------------------------------------------------------------

void SetEnable(MenuRef menu, uint32_t mask) {
  if (!menus::IsValidMenu(menu)) return;
  for (uint16_t i = 1, n = menus::CountMenuItems(menu); i <= n; i++) {
    if (MaskBit(mask, i))
      menus::EnableMenuItem(menu, i);
    else
      menus::DisableMenuItem(menu, i);
  }
}

void SetCheck(MenuRef menu, uint32_t mask, uint8_t mark) {
  if (!menus::IsValidMenu(menu)) return;
  for (uint16_t i = 1, n = menus::CountMenuItems(menu); i <= n; i++)
    menus::SetItemMark(menu, i, MaskBit(mask, i) ? mark : 0);
}

void SetItemCheck(MenuRef menu, int16_t item, uint8_t mark) {
  if (!menus::IsValidMenu(menu)) return;
  for (uint16_t i = 1, n = menus::CountMenuItems(menu); i <= n; i++)
    menus::SetItemMark(menu, i, int16_t(i) == item ? mark : 0);
}

void DrawIfDisabled(const Rect& rect) {
  gfx::PenPat(gfx::kGrayPat);
  gfx::PenMode(gfx::patBic);
  Rect r = rect;
  gfx::InsetRect(&r, 1, 1);
  gfx::PaintRect(r);
  gfx::PenNormal();
}

// --- keyboard ------------------------------------------------------------------------------------

bool ShiftKey() { return ev::GetCurrentKeyModifiers() & ev::kShiftKey; }
bool OptKey() { return ev::GetCurrentKeyModifiers() & ev::kOptionKey; }
bool CommandKey() { return ev::GetCurrentKeyModifiers() & ev::kCmdKey; }

uint16_t GetModKeys() {
  static const struct {
    uint16_t code, bit;
  } kModifiers[] = {{ev::kKeyCodeCommand, ev::kCmdKey},       {ev::kKeyCodeShift, ev::kShiftKey},
                    {ev::kKeyCodeCapsLock, ev::kAlphaLock},   {ev::kKeyCodeOption, ev::kOptionKey},
                    {ev::kKeyCodeControl, ev::kControlKey}};
  ev::KeyMap keys;
  ev::GetKeys(keys);
  uint16_t bits = 0;
  for (const auto& m : kModifiers)
    if (KeyDown(keys, m.code)) bits |= m.bit;
  return bits;
}

bool CommandPeriod() {
  uint32_t now = ev::TickCount();
  if (!gKeysRead || now - gKeysReadAt >= kCommandPeriodTicks) {
    ev::KeyMap keys;
    ev::GetKeys(keys);
    IsCommandPeriod = KeyDown(keys, ev::kKeyCodeCommand) && KeyDown(keys, ev::kKeyCodePeriod);
    gKeysRead = true;
    gKeysReadAt = now;
  }
  return IsCommandPeriod;
}

void SetWindowToolProc(WindowToolProc proc) { gWindowTool = proc; }
bool WindowToolProcInstalled() { return gWindowTool != nullptr; }

bool BreakRedrawCycle(const ev::EventRecord& event, WindowRef window) {
  WindowRef hit = 0;
  if (win::FindWindow(event.where, &hit) == win::kInMenuBar) return true;
  if (gWindowTool && gWindowTool(window) != 0) return true;
  Rect bounds;
  if (win::GetWindowBounds(window, win::kStructureRgn, &bounds) != kNoErr) return true;
  bounds.right = int16_t(bounds.right - kScrollBarStrip);
  bounds.bottom = int16_t(bounds.bottom - kScrollBarStrip);
  if (!gfx::PtInRect(event.where, bounds)) return true;
  return win::FindWindow(event.where, &hit) != win::kInDesk && hit != window;
}

// The original test took every pending key and click from the queue when
// none of them was a break; here they stay queued for the program to handle,
// and only an action that comes after them counts as the second one.
bool InterruptUpdate(WindowRef window) {
  if (!window || IsCommandPeriod) return false;
  uint32_t now = ev::TickCount();
  if (gInterruptTested && now - gInterruptTestedAt < kInterruptTicks) return false;
  gInterruptTested = true;
  gInterruptTestedAt = now;
  ev::EventRecord event;
  if (!ev::EventAvail(kUserActionMask, &event)) return false;
  if (event.what == ev::kMouseDownEvt && BreakRedrawCycle(event, window)) return true;
  if (event.what == ev::kKeyDownEvt && (event.modifiers & ev::kCmdKey)) return true;
  bool again = WaitForAnotherAction(kSecondActionTicks);
  gInterruptTestedAt = ev::TickCount();
  return again;
}

// --- geometry and placement ---------------------------------------------------------------------

bool Intersect(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

int16_t NormalRect(Rect* rect) {
  if (rect->top > rect->bottom) std::swap(rect->top, rect->bottom);
  if (rect->left > rect->right) std::swap(rect->left, rect->right);
  return 1;
}

int16_t PinToRect(Point* point, const Rect& rect) {
  if (point->v < rect.top) point->v = rect.top;
  if (point->v > rect.bottom) point->v = rect.bottom;
  if (point->h < rect.left) point->h = rect.left;
  if (point->h > rect.right) point->h = rect.right;
  return 1;
}

void SetRectEmpty(Rect* rect) { *rect = Rect{0, 0, 0, 0}; }
void SetEmptyPt(Point* point) { *point = Point{0, 0}; }

void CenterOnMainScreen(Rect* rect, bool vertical) {
  Rect area;
  QPGetAvailableWindowPositioningBounds(win::GetMainScreen(), 0, &area);
  int width = rect->right - rect->left, height = rect->bottom - rect->top;
  int left = area.left + ((area.right - area.left) - width) / 2, top = rect->top;
  if (vertical) {
    int menuBar = win::GetMBarHeight();
    top = menuBar + ((area.bottom - area.top) - menuBar - height) / 2;
    if (top > kMaxCenteredTop) top = kMaxCenteredTop;
  }
  *rect = Rect{int16_t(top), int16_t(left), int16_t(top + height), int16_t(left + width)};
}

void PositionWindow(WindowRef window, Point wanted, Point fallback) {
  Rect structure;
  if (win::GetWindowBounds(window, win::kStructureRgn, &structure) != kNoErr) return;
  int width = structure.right - structure.left, height = structure.bottom - structure.top;
  Rect placed{wanted.v, wanted.h, int16_t(wanted.v + height), int16_t(wanted.h + width)};
  Rect area, common;
  QPGetAvailableWindowPositioningBounds(GetDeviceForRect(placed), window, &area);
  bool fits = gfx::SectRect(placed, area, &common) && gfx::EqualRect(common, placed);
  Point to = fits ? wanted : fallback;
  win::SetWindowBounds(window, win::kStructureRgn,
                       Rect{to.v, to.h, int16_t(to.v + height), int16_t(to.h + width)});
  win::ConstrainWindowToScreen(window);
}

int16_t GetMenuBoundsRect(Point point, Rect* outRect) {
  GDHandle screen = win::GetScreenForPoint(point);
  if (!screen) screen = win::GetMainScreen();
  *outRect = win::GetScreenBounds(screen);
  if (screen != win::GetMainScreen()) return 0;
  outRect->top = int16_t(outRect->top + win::GetMBarHeight());
  return 1;
}

int16_t getNumDeviceColors(Point point) {
  win::ScreenInfo info;
  GDHandle screen = win::GetScreenForPoint(point);
  return screen && win::GetScreenInfo(screen, &info) ? info.depth : 0;
}

// --- clip and drawing state ------------------------------------------------------------------------

void SaveClip(RgnHandle* outRgn) {
  *outRgn = gfx::NewRgn();
  gfx::GetClip(*outRgn);
}

void RestoreClip(RgnHandle rgn) {
  gfx::SetClip(rgn);
  gfx::DisposeRgn(rgn);
}

bool SectClip(Rect* rect) {
  const gfx::OwnedRgn clip = gfx::NewOwnedRgn();
  gfx::GetClip(clip.Get());
  return gfx::SectRect(*rect, gfx::GetRegionBounds(clip.Get()), rect);
}

void FlushQDState() {
  gfx::PenState state;
  gfx::GetPenState(&state);
  gfx::PenSize(0, 0);
  gfx::SetPenState(state);
}

void CleanupAfterPictoOrBlend() {
  RGBColor fore;
  gfx::GetForeColor(&fore);
  fore.red = fore.red > 65534 - 10000 ? 10000 : uint16_t(fore.red + 10000);
  gfx::RGBForeColor(fore);
  FlushQDState();
}

void SetDevice(gfx::Port world, GDHandle device) {
  gSavePort = gfx::GetPort();
  gSaveGD = gCurrentDevice;
  gfx::SetPort(world);
  gCurrentDevice = device;
}

void RestoreDevice() {
  gfx::SetPort(gSavePort);
  gCurrentDevice = gSaveGD;
}

GDHandle GetCurrentDevice() { return gCurrentDevice ? gCurrentDevice : win::GetMainScreen(); }

void WaitToDraw() { clk::Delay(1); }

int16_t RectButton(Point startPoint, const Rect& rect, RectButtonProc callback, intptr_t parameter) {
  if (!gfx::PtInRect(startPoint, rect)) return 0;
  bool inverted = false, inside = true;
  uint32_t firstCall = 0, lastCall = 0;
  if (callback) {
    callback(parameter);
    firstCall = lastCall = ev::TickCount();
  }
  for (bool held = true; held; held = ev::StillDown()) {
    Point mouse;
    win::GetMouse(&mouse);
    inside = gfx::PtInRect(mouse, rect);
    if (inside != inverted) {
      gfx::InvertRect(rect);
      inverted = inside;
    }
    uint32_t now = ev::TickCount();
    if (callback && inside && now - firstCall >= kKeyRepeatDelay && now - lastCall >= kKeyRepeatInterval) {
      callback(parameter);
      lastCall = now;
    }
  }
  if (inverted) gfx::InvertRect(rect);
  gfx::PenNormal();
  return callback || inside ? 2 : 1;
}

// --- resources of one file ---------------------------------------------------------------------------

Handle ReadInResource(ResType type, ResFileRef resFile, int16_t id) {
  ResFileRef saved = res::CurrentFile();
  res::UseFile(resFile);
  Handle h = res::LastError() == kNoErr ? res::Get1(type, id) : nullptr;
  res::UseFile(saved);
  return h;
}

void DisposeAResource(ResType type, ResFileRef resFile, int16_t id) {
  Handle h = ReadInResource(type, resFile, id);
  if (!h) return;
  res::Remove(h);
  mem::DisposeHandle(h);
}

// --- busy cursor ----------------------------------------------------------------------------------------

namespace {
bool aWatchInstalled = false;
}

void InitWatch() { ev::SetThemeCursor(ev::kThemeArrowCursor); }
void Show_Watch() {}
void SetWatch() {}
bool Stop_Watch(int32_t themeCursor) {
  ev::SetThemeCursor(themeCursor);
  return aWatchInstalled;
}
bool IsWatchInstalled() { return aWatchInstalled; }
