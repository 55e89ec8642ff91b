// Tests of the frame chart: a notebook whose chart 1 is built into a part
// table of its own, disposed with the frame kind at the end; and the drawing
// page, set up and torn down around one rendering.
#pragma once

#include "drawkit/element_table.h"
#include "tests/chart/axes/frame_chart.h"
#include "tests/chart/axes/frame_chart_page.h"
#include "tests/chart/engine/chart_fixture.h"

class FrameChartTest : public ChartTest {
 protected:
  void TearDown() override {
    if (table) DisposeElemTable(table);
    RemoveFrameKind();
    ChartTest::TearDown();
  }
  Handle table = nullptr;
};

struct ScopedFramePage {
  ScopedFramePage() { page.SetUp(); }
  ~ScopedFramePage() { page.TearDown(); }
  FramePage page;
};
