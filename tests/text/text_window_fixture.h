// The drawing window of the element tests (300 x 200 pixels at 1:1, so
// pixels are points) with the text engine started, a window state record
// whose active rectangle is the whole window, and the update area over it.
#pragma once

#include "tests/drawing/elements/element_fixture.h"
#include "text/styled_text.h"
#include "ui/windows/window_state.h"

struct TextWindowTest : elemfix::ElementTest {
  static constexpr int32_t kPt = 256;
  Handle state;

  void SetUp() override {
    ElementTest::SetUp();
    TXInit();
    MakeUtilityTX();
    state = mem::NewClearHandle(int32_t(sizeof(WStateData)));
    win::SetWRefCon(window, state.ref);
    WindowStatePtr(window)->activeRect = Rect{0, 0, 200, 300};
    SetLRect(&LUpdateRect, 0, 0, 200 * kPt, 300 * kPt);
  }
  void TearDown() override {
    win::SetWRefCon(window, 0);
    mem::DisposeHandle(state);
    TXShutdown();
    LUpdateRect = LargeEmptyRect;
    ElementTest::TearDown();
  }
};
