// Placeholder charts: drawn as a frame crossed by its diagonals, filled
// black by QuickDraw with flag 0x4000, hit anywhere in the box; a chart
// filling a layout placeholder disposes of its prompt.
#include <gtest/gtest.h>

#include "chart/engine/chart_creation.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_general.h"
#include "chart/objects/placeholder_element.h"
#include "drawkit/large_coords.h"
#include "drawkit/table_edit.h"
#include "foundation/handles.h"
#include "platform/graphics/port.h"
#include "tests/chart/objects/chart_page_fixture.h"
#include "tests/support/reference_images.h"
#include "ui/windows/quartz_glue.h"

namespace {

using chartpage::ChartOnPage;

constexpr uint32_t kWhite = 0xFFFFFF;

struct Placeholder : ChartOnPage {
  void SetUp() override {
    ChartOnPage::SetUp();
    FillSheet();
    ASSERT_EQ(MakeChart(), 1);
    ElementRec* e = ChartElement(chartId, &n);
    General g{};
    ASSERT_TRUE(ReadGeneral(chartId, &g));
    SetChartType(e, g.flags, kMsgCreateChart);
    e->flags &= ~kElemSelected;
  }
  void TearDown() override {
    SetQuartzAvailable(true);
    ChartOnPage::TearDown();
  }
  Rect Box() {
    Rect r;
    LargeRectToRect(window, &ChartElement(chartId)->bounds, &r);
    return r;
  }
  uint32_t Pixel(int h, int v) { return refimages::PixelAt(gfx::GetPortSurface(win::GetWindowPort(window)), h, v); }
  int16_t n = -1;
};

TEST_F(Placeholder, DrawsItsFrameCrossedByBothDiagonals) {
  const ElementRec* e = ChartElement(chartId);
  EXPECT_EQ(e->kind, kKindUnchart);
  EXPECT_EQ(e->classProc, procs::RefOf(UnChartClass));
  ExpectPageLike("placeholder_chart");
  const Rect r = Box();
  const int midH = (r.left + r.right) / 2, midV = (r.top + r.bottom) / 2;
  EXPECT_NE(Pixel(midH, midV), kWhite);                     // where the diagonals cross
  EXPECT_NE(Pixel(midH, r.top), kWhite);                    // the frame
  EXPECT_EQ(Pixel(midH, (r.top + midV) / 2), kWhite);       // above the crossing
  EXPECT_EQ(Pixel((r.left + midH) / 2, midV), kWhite);      // left of it
}

TEST_F(Placeholder, QuickDrawFillsItBlackWithTheFlag) {
  ChartElement(chartId)->flags |= kPlaceholderBlack;
  const Rect r = Box();
  const int midH = (r.left + r.right) / 2, midV = (r.top + r.bottom) / 2;
  SetQuartzAvailable(false);
  Draw();
  EXPECT_EQ(Pixel(midH, (r.top + midV) / 2), 0u);
  ChartElement(chartId)->flags &= ~kPlaceholderBlack;
  Draw();
  EXPECT_EQ(Pixel(midH, (r.top + midV) / 2), kWhite);
  EXPECT_NE(Pixel(midH, midV), kWhite);
}

TEST_F(Placeholder, IsHitAnywhereInItsBox) {
  const ElementRec* e = ChartElement(chartId);
  // Anywhere in its box, also between the diagonals, but not outside it.
  const int32_t midV = (e->bounds.top + e->bounds.bottom) / 2, midH = (e->bounds.left + e->bounds.right) / 2;
  uint8_t click[kClickBlockSize] = {};
  EXPECT_EQ(ClickATable(window, PageTable(), midV, midH, click), n);
  EXPECT_EQ(ClickATable(window, PageTable(), (e->bounds.top + midV) / 2, midH, click), n);
  EXPECT_EQ(ClickATable(window, PageTable(), e->bounds.top - 2560, midH, click), -1);
  EXPECT_EQ(UnChartClass(kMsgDuplicate, intptr_t(window), 0), 1);
}

// A chart made into a selected layout placeholder takes its element: the
// prompt the placeholder held is disposed of, the chart's parts take its
// place.
TEST_F(Placeholder, AChartFillingALayoutPlaceholderDisposesOfItsPrompt) {
  Handle table = PageTable();
  const int16_t p = NewElement(window, &table);
  ASSERT_GE(p, 0);
  ElementRec* e = ElementAt(table, p);
  e->kind = 123;
  e->bounds = e->defining = LargeRect{100 * 256, 100 * 256, 200 * 256, 300 * 256};
  const Handle prompt = mem::NewHandle(12);
  e->data = prompt;
  Handle parts = nullptr;
  ASSERT_EQ(MakeNewChartElementTable(&parts, 1), 0);
  ChartMakeRec r{window, parts, nullptr, nullptr, -1, chartId};
  ProtoChartToUse = p;
  const int32_t made = ChartClass(kMsgCreateChart, intptr_t(window), intptr_t(&r));
  ProtoChartToUse = -1;
  EXPECT_EQ(made, p + 1);
  EXPECT_FALSE(IsValidHdl(prompt)) << "the prompt is disposed of";
  EXPECT_EQ(ElementAt(PageTable(), p)->data, parts);
  EXPECT_TRUE(ElementAt(PageTable(), p)->flags & kChartFromPlaceholder);
}

}  // namespace
