// What the menu tests share: a scripted mouse, a port for drawing a menu as
// it is shown, the loose compare of a rendered PNG with its reference, and a
// resource file holding a small colour list and pattern list.
#pragma once

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <cstdio>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/graphics/port.h"
#include "platform/menus/menu_defs.h"
#include "platform/menus/menu_tracking.h"
#include "platform/resources/resource_format.h"
#include "platform/resources/resources.h"
#include "tests/foundation/resource_fixture.h"
#include "tests/support/reference_images.h"

namespace menutest {

// The mouse: each call gives the next point; the button is down until the last.
inline std::vector<Point> path;
inline size_t step = 0;
inline bool ScriptedMouse(Point* where) {
  if (path.empty()) return false;
  *where = path[std::min(step, path.size() - 1)];
  ++step;
  return step < path.size();
}
inline void Script(std::vector<Point> points) {
  path = std::move(points);
  step = 0;
  menus::SetMouseSource(ScriptedMouse);
}
inline Point At(int h, int v) { return Point{int16_t(v), int16_t(h)}; }

// Draws the menu at rect into a new port of its own (origin at the rect's
// top-left), with item 1 starting at virtualTop; the caller disposes the port.
inline gfx::Port DrawMenu(MenuRef menu, const Rect& rect, int32_t virtualTop) {
  gfx::Port port = gfx::NewPort(rect.right - rect.left, rect.bottom - rect.top);
  gfx::SetPortOrigin(port, rect.left, rect.top);
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(port);
  menus::MenuDrawData d{};
  d.trackingData.menu = menu;
  d.trackingData.virtualMenuTop = virtualTop;
  d.trackingData.virtualMenuBottom = virtualTop + menus::GetMenuHeight(menu);
  d.context = port;
  Rect r = rect;
  menus::CallMenuDefinition(menu, menus::kMenuDrawMsg, &r, Point{0, 0}, reinterpret_cast<int16_t*>(&d));
  gfx::SetPort(saved);
  return port;
}

using refimages::PixelAt;

// Writes the surface as name.png in the build tree and expects at most 1 %
// of its pixels to differ clearly from the reference beside the test
// (rewritten with QP_UPDATE_REFERENCES=1).
inline void ExpectLooksLikeReference(cairo_surface_t* shot, const std::string& name) {
  std::string out = std::string(QP_BUILD_DIR) + "/" + name + ".png";
  std::string ref = std::string(QP_TEST_DATA) + "/" + name + ".png";
  EXPECT_LE(refimages::CompareWithReference(shot, ref, out, 64).farFraction, 0.01)
      << "rendered " << out << " differs from " << ref;
}

// Copies a port's pixels into shot at (x, y).
inline void Paste(cairo_surface_t* shot, gfx::Port port, int x, int y) {
  cairo_t* cr = cairo_create(shot);
  cairo_set_source_surface(cr, gfx::GetPortSurface(port), x, y);
  cairo_paint(cr);
  cairo_destroy(cr);
}

// A colour list of 20 colours (entry i: red 500 * i, green 10000 - 500 * i,
// blue 0 for even, 10000 for odd i) and 32 patterns (pattern i: rows of
// i's bits).
inline std::string ColorList(int count) {
  std::string d;
  auto put = [&d](int v) {
    d += char((v >> 8) & 0xFF);
    d += char(v & 0xFF);
  };
  put(count);
  for (int i = 0; i < count; ++i) {
    put(500 * i);
    put(10000 - 500 * i);
    put(i % 2 ? 10000 : 0);
    for (int k = 0; k < 5; ++k) put(0);
  }
  return d;
}
inline std::string PatternList(int count) {
  std::string d;
  d += char(0);
  d += char(count);
  for (int i = 0; i < count; ++i)
    for (int row = 0; row < 8; ++row) d += char(row % 2 ? i * 7 : ~(i * 5));
  return d;
}

// The colour list and the patterns as a resource file, open while it lives.
class SwatchResources : public fixture::ResourceFile {
 public:
  SwatchResources()
      : fixture::ResourceFile("swatches_" + std::to_string(::getpid()) + ".rsrc",
                              {{res::FourCC("COLL"), 1003, "", ColorList(20)},
                               {res::FourCC("PAT#"), 130, "", PatternList(32)}}) {}
};

}  // namespace menutest
