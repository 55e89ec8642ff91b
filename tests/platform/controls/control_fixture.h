// A window's worth of controls for the tests: a port standing in for the
// window's content, a root control, and a scripted mouse that tracking
// follows on the fake clock.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/clock/clock.h"
#include "platform/controls/controls.h"

namespace ctltest {

constexpr OSType Sig(const char (&s)[5]) { return FourCC(s); }

// The scripted mouse: the button stays down until releaseAt (uptime
// seconds); the position moves through the steps, one per poll.
struct ScriptedMouse {
  double releaseAt = 0;
  std::vector<Point> path;
  size_t next = 0;
  Point last = {0, 0};
};
inline ScriptedMouse& Mouse() {
  static ScriptedMouse m;
  return m;
}
inline bool ScriptStillDown() { return clk::UptimeSeconds() < Mouse().releaseAt; }
inline Point ScriptMouse(WindowRef) {
  ScriptedMouse& m = Mouse();
  if (m.next < m.path.size()) m.last = m.path[m.next++];
  return m.last;
}

class ControlsTest : public ::testing::Test {
 protected:
  static constexpr WindowRef kWindow = 7;
  void SetUp() override {
    clk::SetFakeTime(3000000000.0, 100.0);
    port = gfx::NewPort(360, 240);
    ASSERT_EQ(ctl::CreateRootControl(kWindow, port, &root), ctl::kNoErr);
    ctl::SetTrackingInput({&ScriptStillDown, &ScriptMouse});
    Mouse() = ScriptedMouse();
  }
  void TearDown() override {
    ctl::DisposeWindowControls(kWindow);
    gfx::DisposePort(port);
    clk::UseRealTime();
  }
  ControlRef Make(ctl::ControlKind kind, Rect bounds, int32_t id, const char* title = "",
                  int32_t value = 0, int32_t min = 0, int32_t max = 0, uint32_t flags = 0,
                  ControlRef container = 0) {
    ctl::ControlLayout l;
    l.kind = kind;
    l.bounds = bounds;
    l.id = {Sig("test"), id};
    l.title = title;
    l.value = value;
    l.minimum = min;
    l.maximum = max;
    l.flags = flags;
    ControlRef c = 0;
    EXPECT_EQ(ctl::CreateControl(kWindow, l, &c, container), ctl::kNoErr);
    return c;
  }
  // A control made inside a container, as a layout's embedded control is.
  ControlRef MakeIn(ControlRef container, ctl::ControlKind kind, Rect bounds, int32_t id,
                    const char* title = "") {
    return Make(kind, bounds, id, title, 0, 0, 0, 0, container);
  }
  // A press at p held for `seconds`, moving along `path` (the press point
  // when empty), then released.
  int16_t Click(ControlRef c, Point p, double seconds = 0, std::vector<Point> path = {}) {
    Mouse().releaseAt = clk::UptimeSeconds() + seconds;
    Mouse().path = path.empty() ? std::vector<Point>{p} : path;
    Mouse().next = 0;
    Mouse().last = p;
    return ctl::HandleControlClick(c, p, 0, 0);
  }
  gfx::Port port;
  ControlRef root = 0;
};

inline Rect R(int left, int top, int right, int bottom) {
  Rect r;
  r.top = int16_t(top);
  r.left = int16_t(left);
  r.bottom = int16_t(bottom);
  r.right = int16_t(right);
  return r;
}
inline Point P(int h, int v) { return Point{int16_t(v), int16_t(h)}; }

}  // namespace ctltest
