// Drags inside a selected chart: tick labels moved together or alone after
// an exception click, and legends moved in place or resized with a rebuild;
// pie labels, the multi-pie target frame and the bubble size legend storing
// their new place or size in the chart's format; the turned tick labels of a 3-D chart taking clicks anywhere on them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "chart/axes/label_drawing.h"
#include "chart/axes/legends.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/objects/chart_clicks.h"
#include "chart/objects/chart_drags.h"
#include "chart/objects/chart_element.h"
#include "chart/kinds/3d/install_kinds.h"
#include "chart/axes/value_label_placement.h"
#include "chart/kinds/round/bubble_kind.h"
#include "chart/kinds/round/install_round_kinds.h"
#include "chart/kinds/round/multi_pie.h"
#include "drawing/elements/tool_to_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/table_edit.h"
#include "platform/events/input.h"
#include "platform/windows/windows.h"
#include "ui/windows/window_state.h"
#include "tests/chart/objects/chart_page_fixture.h"

namespace {

using chartpage::ChartOnPage;

constexpr int32_t P = 256;
constexpr int16_t kCategoryLabels = -43, kCategoryAxis = 3;

struct ChartDrags : ChartOnPage {
  void SetUp() override {
    ChartOnPage::SetUp();
    FillSheet();
    ASSERT_EQ(MakeChart(), 1);
    WindowStatePtr(window)->rulers.guideFlags = 0;  // no grid: the drag follows the mouse
  }
  void TearDown() override {
    Quiet();
    ChartOnPage::TearDown();
  }
  static LargePoint Middle(const LargeRect& r) { return LargePoint{(r.top + r.bottom) / 2, (r.left + r.right) / 2}; }
  Point Global(LargePoint p) {
    Point local;
    LargeToLocal(window, p, &local);
    return win::LocalToGlobal(window, local);
  }
  // No mouse events left over from a drag before.
  static void Quiet() {
    ev::FlushEventQueue();
    ev::ResetInputState();
  }
  // A click that ends before the drag wait.
  void Click(LargePoint at) {
    Quiet();
    WindowClickParams click{};
    click.clickCount = 1;
    ClickChart(window, PageTable(), at.v, at.h, &click);
  }
  // Presses at a point, moves by (dv, dh) points and lets go; the press
  // reaches the chart as a click.
  void Drag(LargePoint from, int32_t dv, int32_t dh) {
    Quiet();
    ev::SetMouseState(Global(from), true);
    ev::PostMouseMoved(Global(LargePoint{from.v + dv * P, from.h + dh * P}), 0);
    ev::PostMouseUp(Global(LargePoint{from.v + dv * P, from.h + dh * P}), 0);
    WindowClickParams click{};
    click.clickCount = 1;
    ClickChart(window, PageTable(), from.v, from.h, &click);
  }
  LargeRect Bounds(int16_t n) { return ElementAt(Parts(chartId), n)->bounds; }
  // The drag offsets of the category labels' format item.
  std::pair<int32_t, int32_t> LabelOffsets() {
    theChartID = -1;
    SetFormatGlobals(chartId);
    uint8_t record[40] = {};
    EXPECT_LE(GetFormat(kCategoryLabels, kCategoryAxis, 0, record, sizeof record), 0);
    int32_t v, h;
    std::memcpy(&v, record + 32, 4);
    std::memcpy(&h, record + 36, 4);
    return {v, h};
  }
  bool HasUndo() { return WindowStatePtr(window)->undoRecord != nullptr; }
};

TEST_F(ChartDrags, DraggingATickLabelMovesEveryLabelOfItsAxisInPlace) {
  const std::vector<int16_t> labels = Pieces(chartId, kCategoryLabels);
  ASSERT_EQ(labels.size(), 6u);
  std::vector<LargeRect> before;
  for (int16_t n : labels) before.push_back(Bounds(n));
  const std::pair<int32_t, int32_t> offsets = LabelOffsets();
  Handle parts = Parts(chartId);
  Click(Middle(before[2]));
  ASSERT_EQ(Selected(chartId), labels);
  Drag(Middle(before[2]), 12, -20);
  EXPECT_EQ(Parts(chartId), parts);  // moved in place, not rebuilt
  for (size_t i = 0; i < labels.size(); i++) {
    EXPECT_NEAR((Bounds(labels[i]).top - before[i].top) / double(P), 12, 1.5) << i;
    EXPECT_NEAR((Bounds(labels[i]).left - before[i].left) / double(P), -20, 1.5) << i;
  }
  const std::pair<int32_t, int32_t> now = LabelOffsets();
  EXPECT_EQ(now.first - offsets.first, Bounds(labels[0]).top - before[0].top);
  EXPECT_EQ(now.second - offsets.second, Bounds(labels[0]).left - before[0].left);
  EXPECT_TRUE(HasUndo());
  EXPECT_TRUE(ev::GetCursorState().fromResource);
  EXPECT_EQ(ev::GetCursorState().number, 1002);
  // The chart's rectangle holds the moved labels.
  const LargeRect chart = ChartElement(chartId)->bounds;
  EXPECT_LE(chart.left, Bounds(labels[0]).left);
  EXPECT_GE(chart.bottom, Bounds(labels[0]).bottom);
  // The next build puts them where they were dropped.
  ASSERT_EQ(ChartClass(kMsgShowChart, intptr_t(window), chartId), 1);
  EXPECT_EQ(Bounds(Pieces(chartId, kCategoryLabels)[4]).top, Bounds(labels[4]).top);
}

TEST_F(ChartDrags, AfterAnExceptionClickOnlyThePressedLabelMovesAndItsOffsetIsItsOwn) {
  const std::vector<int16_t> labels = Pieces(chartId, kCategoryLabels);
  const LargeRect pressed = Bounds(labels[1]), other = Bounds(labels[3]);
  const std::pair<int32_t, int32_t> offsets = LabelOffsets();
  Click(Middle(pressed));
  Click(Middle(pressed));
  ASSERT_EQ(ExceptionFlag, 1);
  ASSERT_EQ(Selected(chartId), std::vector<int16_t>{labels[1]});
  Drag(Middle(pressed), 0, 30);
  EXPECT_NEAR((Bounds(labels[1]).left - pressed.left) / double(P), 30, 1.5);
  EXPECT_EQ(Bounds(labels[3]).left, other.left);
  EXPECT_EQ(LabelOffsets(), offsets);
  theChartID = -1;
  SetFormatGlobals(chartId);
  uint32_t flags = 0;
  GetXFlags(&flags, kCategoryLabels, kCategoryAxis, ElementAt(Parts(chartId), labels[1])->category);
  EXPECT_TRUE(flags & kXHasOffset);
}

TEST_F(ChartDrags, AValueLabelDragRebuildsTheChart) {
  const std::vector<int16_t> labels = Pieces(chartId, kCategoryLabels);
  for (int16_t n : labels) ElementAt(Parts(chartId), n)->partId = -45;
  const LargeRect pressed = Bounds(labels[0]);
  Handle parts = Parts(chartId);
  Click(Middle(pressed));
  ASSERT_TRUE(ElementAt(parts, labels[0])->flags & kElemSelected);
  Drag(Middle(pressed), 10, 10);
  EXPECT_NE(Parts(chartId), parts);
  EXPECT_TRUE(HasUndo());
}

TEST_F(ChartDrags, AReleaseBeforeTheWaitIsAClickAndLeavesNoUndo) {
  const int16_t label = Pieces(chartId, kCategoryLabels)[0];
  const LargeRect before = Bounds(label);
  // The chart's own making may be the pending undo step; a click adds none.
  const auto undoBefore = WindowStatePtr(window)->undoRecord;
  Click(Middle(before));
  Click(Middle(before));  // the label alone: a press on it was offered as a drag
  EXPECT_EQ(Bounds(label).left, before.left);
  EXPECT_EQ(WindowStatePtr(window)->undoRecord, undoBefore);
}

TEST_F(ChartDrags, MovingALegendMovesItInPlaceAndResizingItRebuilds) {
  const int16_t frame = Pieces(chartId, kLegendFramePart)[0];
  const LargeRect legend = Bounds(frame), stored = LegendFrame();
  const int16_t entry = Pieces(chartId, -38, 2)[0];
  const LargeRect entryBefore = Bounds(entry);
  Handle parts = Parts(chartId);
  // Pressed inside the frame, away from its handles.
  const LargePoint inside{legend.top + 4 * P, (legend.left + legend.right) / 2};
  ev::SetMouseState(Global(inside), true);
  ev::PostMouseMoved(Global(LargePoint{inside.v + 40 * P, inside.h - 24 * P}), 0);
  ev::PostMouseUp(Global(LargePoint{inside.v + 40 * P, inside.h - 24 * P}), 0);
  ASSERT_EQ(ModifyLegend(window, PageTable(), parts, frame, inside.v, inside.h, kLegendFramePart, 2), 1);
  EXPECT_EQ(Parts(chartId), parts);
  const int32_t dv = Bounds(frame).top - legend.top, dh = Bounds(frame).left - legend.left;
  EXPECT_NEAR(dv / double(P), 40, 1.5);
  EXPECT_NEAR(dh / double(P), -24, 1.5);
  EXPECT_EQ(Bounds(entry).top - entryBefore.top, dv);
  EXPECT_EQ(LegendFrame().top - stored.top, dv);
  EXPECT_GE(ChartElement(chartId)->bounds.bottom, Bounds(frame).bottom);
  EXPECT_TRUE(HasUndo());

  // The bottom-right handle resizes it, and the chart is built again.
  const LargeRect moved = Bounds(frame);
  const LargePoint corner{moved.bottom, moved.right};
  Quiet();
  ev::SetMouseState(Global(corner), true);
  ev::PostMouseMoved(Global(LargePoint{corner.v + 30 * P, corner.h + 50 * P}), 0);
  ev::PostMouseUp(Global(LargePoint{corner.v + 30 * P, corner.h + 50 * P}), 0);
  ASSERT_EQ(ModifyLegend(window, PageTable(), parts, frame, corner.v, corner.h, kLegendFramePart, 2), 1);
  EXPECT_NE(Parts(chartId), parts);
  const LargeRect resized = LegendFrame();
  EXPECT_NEAR((resized.bottom - resized.top - (moved.bottom - moved.top)) / double(P), 30, 1.5);
  EXPECT_NEAR((resized.right - resized.left - (moved.right - moved.left)) / double(P), 50, 1.5);

  // A press that does not move changes nothing.
  Quiet();
  const int16_t now = Pieces(chartId, kLegendFramePart)[0];
  EXPECT_EQ(ModifyLegend(window, PageTable(), Parts(chartId), now, inside.v, inside.h, kLegendFramePart, 2), 0);
}

}  // namespace

namespace {

// A pie, multi-pie or bubble chart on the page: the drags store through the
// round kinds, so each test reads back what they stored in the chart's format.
struct RoundDrags : ChartDrags {
  void SetUp() override {
    ChartOnPage::SetUp();
    InstallRoundChartKinds();
    InstallElementClasses();  // the line class draws the rubber line
    FillSheet();
    WindowStatePtr(window)->rulers.guideFlags = 0;
  }
  void TearDown() override {
    RemoveRoundChartKinds();
    SetCreationServices(nullptr);
    ChartDrags::TearDown();
  }
  // Presses at a point and moves by (dv, dh) points before letting go.
  void Press(LargePoint from, int32_t dv, int32_t dh) {
    Quiet();
    const LargePoint to{from.v + dv * P, from.h + dh * P};
    ev::SetMouseState(Global(from), true);
    ev::PostMouseMoved(Global(to), 0);
    ev::PostMouseUp(Global(to), 0);
  }
  // A format record of the chart as stored now.
  template <class Record>
  Record Stored(int16_t id, int16_t series = 0, int16_t category = 0) {
    theChartID = -1;
    SetFormatGlobals(chartId);
    Record r{};
    EXPECT_LE(GetFormat(id, series, category, &r, sizeof r), 0) << id;
    return r;
  }
  const ElementRec* Piece(int16_t n) { return ElementAt(Parts(chartId), n); }
};

TEST_F(RoundDrags, APieLabelMovesInPlaceAndItsMoveIsStored) {
  ASSERT_EQ(MakeChart(kPieKind), 1);
  const std::vector<int16_t> labels = Pieces(chartId, -kPieLabelPart);
  ASSERT_FALSE(labels.empty());
  const int16_t label = labels[0];
  const ElementRec pressed = *Piece(label);
  const ShowValues before = Stored<ShowValues>(pressed.partId, pressed.seriesId, pressed.category);
  const LargeRect bounds = Bounds(label);
  Handle parts = Parts(chartId);
  Press(Middle(bounds), 16, -12);
  ASSERT_EQ(DragPieLabel(window, parts, label, Middle(bounds).v, Middle(bounds).h, StoredChartKind(kPieKind)), 1);
  EXPECT_EQ(Parts(chartId), parts);
  const ShowValues after = Stored<ShowValues>(pressed.partId, pressed.seriesId, pressed.category);
  const int32_t dv = after.vOffset - before.vOffset, dh = after.hOffset - before.hOffset;
  EXPECT_NEAR(dv / double(P), 16, 1.5);
  EXPECT_NEAR(dh / double(P), -12, 1.5);
  // Stored in the labels' format, not as the pressed label's exception.
  uint32_t flags = 0;
  GetXFlags(&flags, pressed.partId, pressed.seriesId, pressed.category);
  EXPECT_FALSE(flags & kXHasOffset);
  EXPECT_EQ(Bounds(label).top - bounds.top, dv);
  EXPECT_EQ(Bounds(label).left - bounds.left, dh);
  EXPECT_TRUE(HasUndo());
  // Not moved: the click goes on as a click.
  Quiet();
  EXPECT_EQ(DragPieLabel(window, parts, label, Middle(bounds).v, Middle(bounds).h, StoredChartKind(kPieKind)), 0);
  const ShowValues still = Stored<ShowValues>(pressed.partId, pressed.seriesId, pressed.category);
  EXPECT_EQ(still.vOffset, after.vOffset);
  EXPECT_EQ(still.hOffset, after.hOffset);
}

TEST_F(RoundDrags, TheMultiPieFrameResizesOnlyFromAHandleAndRebuilds) {
  ASSERT_EQ(MakeChart(kMultiPieKind), 1);
  const std::vector<int16_t> frames = Pieces(chartId, -kMultiPieTargetPart);
  ASSERT_FALSE(frames.empty());
  const int16_t frame = frames[0];
  const LargeRect d = Piece(frame)->defining;
  const MultiPieOptions before = Stored<MultiPieOptions>(kMultiPieOptionsItem);
  ASSERT_TRUE(before.flags & kMultiPieAutoFrames);
  Handle parts = Parts(chartId);
  Press(Middle(d), 20, 20);
  EXPECT_EQ(ModifyMultiPie(window, parts, frame, Middle(d).v, Middle(d).h), 0);
  EXPECT_EQ(Stored<MultiPieOptions>(kMultiPieOptionsItem).pieWidth, before.pieWidth);
  EXPECT_EQ(Stored<MultiPieOptions>(kMultiPieOptionsItem).flags, before.flags);
  Press(LargePoint{d.bottom, d.right}, 20, 30);
  ASSERT_EQ(ModifyMultiPie(window, parts, frame, d.bottom, d.right), 1);
  const MultiPieOptions after = Stored<MultiPieOptions>(kMultiPieOptionsItem);
  EXPECT_NEAR((after.pieHeight - (d.bottom - d.top)) / double(P), 20, 1.5);
  EXPECT_NEAR((after.pieWidth - (d.right - d.left)) / double(P), 30, 1.5);
  EXPECT_FALSE(after.flags & kMultiPieAutoFrames);
  EXPECT_NE(Parts(chartId), parts);
}

TEST_F(RoundDrags, TheSizeLegendsAxisLineKeepsItsDirectionAndItsBubbleStaysSquare) {
  ASSERT_EQ(MakeChart(kBubbleKind), 1);
  // The size legend's horizontal axis line.
  int16_t line = -1;
  for (int16_t n : Pieces(chartId, -2, kSizeAxis))
    if (Piece(n)->defining.top == Piece(n)->defining.bottom) line = n;
  ASSERT_GE(line, 0);
  const LargeRect d = Piece(line)->defining;
  Press(LargePoint{d.bottom, d.right}, 15, 40);
  ASSERT_EQ(ModifyBigBubble(window, Parts(chartId), line, d.bottom, d.right), 1);
  BubbleOptions o = Stored<BubbleOptions>(kBubbleOptionsItem);
  EXPECT_EQ(+o.axisLine.top, d.top);
  EXPECT_EQ(+o.axisLine.left, d.left);
  EXPECT_EQ(+o.axisLine.bottom, d.top);  // still horizontal
  EXPECT_NEAR((o.axisLine.right - d.right) / double(P), 40, 1.5);
  EXPECT_EQ(+o.largestSize, o.axisLine.right - o.axisLine.left);

  // With samples, the largest one resizes the bubbles and stays square.
  o.flags |= kBubbleLegendSamples;
  ASSERT_EQ(SetFormat(kBubbleOptionsItem, 0, 0, &o, sizeof o), 0);
  ASSERT_EQ(ChartClass(kMsgShowChart, intptr_t(window), chartId), 1);
  const int16_t biggest = GetBigBubSeries();
  int16_t bubble = -1;
  for (int16_t n : Pieces(chartId, -kSampleBubblePart))
    if (Piece(n)->seriesId == biggest) bubble = n;
  ASSERT_GE(bubble, 0);
  const LargeRect b = Piece(bubble)->defining;
  Press(LargePoint{b.bottom, b.right}, 10, 50);
  ASSERT_EQ(ModifyBigBubble(window, Parts(chartId), bubble, b.bottom, b.right), 1);
  const BubbleOptions resized = Stored<BubbleOptions>(kBubbleOptionsItem);
  EXPECT_GT(resized.largestSize, b.right - b.left);
  EXPECT_EQ(resized.axisLine.right - resized.axisLine.left, resized.largestSize);
  // The rebuilt largest sample is the stored size every way.
  for (int16_t n : Pieces(chartId, -kSampleBubblePart))
    if (Piece(n)->seriesId == GetBigBubSeries()) {
      EXPECT_NEAR(Piece(n)->defining.right - Piece(n)->defining.left, resized.largestSize, 1);
      EXPECT_NEAR(Piece(n)->defining.bottom - Piece(n)->defining.top, resized.largestSize, 1);
    }
}

}  // namespace

namespace {

// A 3-D column chart, whose tick labels stand turned in the box's planes.
struct ThreeDDrags : ChartDrags {
  void SetUp() override {
    ChartOnPage::SetUp();
    InstallThreeDimensionalKinds();
    FillSheet();
    ASSERT_EQ(MakeChart(k3DColumnKind), 1);
    WindowStatePtr(window)->rulers.guideFlags = 0;
  }
};

}  // namespace

TEST_F(ThreeDDrags, AClickAnywhereOnATurnedTickLabelHitsItAndSelectsIt) {
  const std::vector<int16_t> labels = Pieces(chartId, -269);
  ASSERT_FALSE(labels.empty());
  Handle parts = Parts(chartId);
  for (int16_t n : labels) {
    ElementRec* e = ElementAt(parts, n);
    // In a colour of their own the glyphs are not the hit's black.
    e->attr.text.color = 3;
    const std::vector<Point> p = GetBoundPoly(window, e);
    ASSERT_GE(p.size(), 4u);
    // Points inside the turned box, glyphs and the gaps between them.
    for (double a = 0.25; a <= 0.75; a += 0.125)
      for (double b = 0.25; b <= 0.75; b += 0.125) {
        const double h = p[0].h + a * (p[1].h - p[0].h) + b * (p[3].h - p[0].h);
        const double v = p[0].v + a * (p[1].v - p[0].v) + b * (p[3].v - p[0].v);
        LargePoint at;
        LocalToLarge(window, Point{int16_t(std::lround(v)), int16_t(std::lround(h))}, &at);
        uint8_t block[kClickBlockSize] = {};
        EXPECT_EQ(ClickATable(window, parts, at.v, at.h, block), n) << "label " << n << " at " << a << ", " << b;
      }
  }
  // The chart selected, a click selects the axis's labels, the next one the label alone.
  const LargePoint mid = Middle(Bounds(labels[1]));
  Click(mid);
  EXPECT_EQ(Selected(chartId).size(), labels.size());
  Click(mid);
  EXPECT_EQ(Selected(chartId), std::vector<int16_t>{labels[1]});
}

