// Screen devices, the window positioning area and window titles.
#include "foundation/screenutils.h"

#include <string>

#include "platform/encoding/encoding.h"
#include "platform/memory/memory.h"

namespace {

ToolPaletteSourceProc gToolPaletteSource = nullptr;

// Saved left positions within this distance of the screen's edge mean the
// palette is docked there.
constexpr int16_t kDockedSlack = 5;
// The palette's width when its structure bounds cannot be read.
constexpr int16_t kPaletteWidth = 98;

}  // namespace

GDHandle GetDeviceForPoint(Point global) { return win::GetScreenForPoint(global); }

GDHandle GetDeviceForRect(const Rect& rect) { return GetDeviceForPoint(Point{rect.top, rect.left}); }

GDHandle GetDeviceForWindow(WindowRef window) {
  Rect structure;
  if (win::GetWindowBounds(window, win::kStructureRgn, &structure) != kNoErr) return 0;
  return GetDeviceForRect(structure);
}

void SetToolPaletteSource(ToolPaletteSourceProc proc) { gToolPaletteSource = proc; }

void QPGetAvailableWindowPositioningBounds(GDHandle device, WindowRef window, Rect* bounds) {
  if (!device && window) device = GetDeviceForWindow(window);
  if (!device) device = win::GetMainScreen();
  *bounds = win::GetAvailableWindowPositioningBounds(device);
  if (device != win::GetMainScreen() || !gToolPaletteSource) return;
  int16_t savedLeft = 0;
  WindowRef palette = gToolPaletteSource(&savedLeft);
  if (!palette || palette == window || savedLeft < -kDockedSlack || savedLeft > kDockedSlack) return;
  Rect structure;
  if (win::GetWindowBounds(palette, win::kStructureRgn, &structure) == kNoErr)
    bounds->left = int16_t(structure.right + 1);
  else
    bounds->left = int16_t(savedLeft + kPaletteWidth);
}

void QPGetAvailableWindowPositioningBoundsForRect(const Rect& rect, Rect* bounds) {
  QPGetAvailableWindowPositioningBounds(GetDeviceForRect(rect), 0, bounds);
}

void QPIntlSetWTitle(WindowRef window, ConstStringPtr title) {
  std::string bytes(reinterpret_cast<const char*>(title + 1), title[0]), utf8;
  if (enc::Convert(bytes.data(), bytes.size(), enc::Encoding::kUTF8, enc::Encoding::kUTF8, &utf8) ||
      enc::ToUTF8(bytes, enc::Encoding::kMacRoman, &utf8))
    win::SetWindowTitle(window, utf8);
}

Rect GetMaxZoomRectForDevice(GDHandle device) {
  if (!device) device = win::GetMainScreen();
  Rect area = win::GetAvailableWindowPositioningBounds(device);
  if (!gfx::EmptyRect(area)) return area;
  Rect main = win::GetScreenBounds(win::GetMainScreen());
  main.top = int16_t(main.top + win::GetMBarHeight());
  return main;
}

Rect GetMaxZoomRectForRect(const Rect& rect) {
  GDHandle device = GetDeviceForRect(rect);
  return device ? GetMaxZoomRectForDevice(device) : Rect{0, 0, 0, 0};
}

Rect GetMaxZoomRectForWindow(WindowRef window) {
  GDHandle device = window ? GetDeviceForWindow(window) : 0;
  return device ? GetMaxZoomRectForDevice(device) : Rect{0, 0, 0, 0};
}
