// A chart on a page with the element classes installed, so that drags of
// handles and boundaries track with their rubber lines, and a drag posted
// as the mouse events a user's press, move and release would make.
#pragma once

#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "drawing/elements/tool_to_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/table_edit.h"
#include "platform/events/input.h"
#include "platform/windows/windows.h"
#include "tests/chart/objects/chart_page_fixture.h"

namespace chartpage {

struct ChartWithTools : ChartOnPage {
  void SetUp() override {
    ChartOnPage::SetUp();
    InstallElementClasses();
  }
  void TearDown() override {
    SetCreationServices(nullptr);
    ChartOnPage::TearDown();
  }
  // The fixture's column chart, made the current chart.
  void MakeCurrentColumnChart() {
    FillSheet();
    ASSERT_EQ(MakeChart(), 1);
    theChartID = -1;
    ASSERT_EQ(SetFormatGlobals(chartId), 0);
  }
  // Presses at one large point and lets go at another.
  void Drag(LargePoint from, LargePoint to) {
    Point a, b;
    LargeToLocal(window, from, &a);
    LargeToLocal(window, to, &b);
    a = win::LocalToGlobal(window, a), b = win::LocalToGlobal(window, b);
    // A release that ended an earlier press without being taken goes.
    ev::FlushEvents(ev::kEveryEvent);
    ev::SetMouseState(a, true);
    if (a.v != b.v || a.h != b.h) ev::PostMouseMoved(b, 0);
    ev::PostMouseUp(b, 0);
  }
};

}  // namespace chartpage
