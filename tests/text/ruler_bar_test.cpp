// The ruler bar of styled text in the drawing window of the element tests
// (1:1, so pixels are points): the spacing tools, dragged indents and tabs,
// the bullet text strip and the look of the bar.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/events/input.h"
#include "tests/text/text_window_fixture.h"
#include "tests/support/reference_images.h"
#include "drawing/window/quartz_bracket.h"
#include "text/format_runs.h"
#include "ui/windows/quartz_glue.h"
#include "text/ruler_bar.h"
#include "ui/windows/window_state.h"

namespace {

// Ruler and frame distances count 256 to the point, while Rect and Point hold whole pixels. Values
// are multiplied by kPt on the way into a ruler or frame and divided by it on the way out.
constexpr int32_t kPt = TextWindowTest::kPt;
const Rect kTools{10, 10, 27, 290};
const Rect kRuler{27, 10, 52, 290};
// The frame's left edge is at 20 points, so a tab stored as 100 is drawn and clicked at pixel 120.
const LargeRect kFrame{0, 20 * kPt, 100 * kPt, 280 * kPt};

// Tests build a loose ruler handle, queue a complete mouse drag with Press, call the click routine
// and then read the ruler back. The handle from Ruler belongs to the test, which must dispose of
// it.
struct RulerBarTest : TextWindowTest {
  // A ruler with tab stops at these points from the frame's left.
  static Handle Ruler(std::vector<int> tabs, int32_t left = 0, int32_t first = 0) {
    // One block holds the header and, straight after it, the tab array. tabCount has to agree with
    // the size allocated here, because Tabs trusts it when reading back.
    Handle h = mem::NewClearHandle(kRuleHeaderSize + int32_t(tabs.size() * sizeof(TabRecord)));
    RuleRecord* r = reinterpret_cast<RuleRecord*>(*h);
    r->leftIndent = left;
    r->firstIndent = first;
    r->tabCount = int16_t(tabs.size());
    for (size_t i = 0; i < tabs.size(); i++) {
      TabRecord t{uint32_t(tabs[i] * kPt), 0, 0};
      std::memcpy(*h + kRuleHeaderSize + i * sizeof(TabRecord), &t, sizeof t);
    }
    return h;
  }
  static const RuleRecord& Rule(Handle h) { return *reinterpret_cast<RuleRecord*>(*h); }
  static std::vector<int> Tabs(Handle h) {
    std::vector<int> out;
    for (int i = 0; i < Rule(h).tabCount; i++) {
      TabRecord t;
      std::memcpy(&t, *h + kRuleHeaderSize + i * sizeof(TabRecord), sizeof t);
      // The division drops any part of a point, so a stop at 148.5 points would read back as 148.
      out.push_back(int(t.position / kPt));
    }
    return out;
  }
  // A press at a local point, dragged to another and released there; the
  // press is taken, as the window's click handling takes it.
  Point Press(Point at, Point to) {
    // Everything is queued before the click routine runs, because its tracking then finds the move
    // and the release already waiting. Clearing first keeps a release left over from an earlier
    // Press from ending this drag at once.
    ev::FlushEventQueue();   // the last release
    ev::ResetInputState();
    ev::PostMouseDown(win::LocalToGlobal(window, at), 0);
    ev::PostMouseMoved(win::LocalToGlobal(window, to), 0);
    ev::PostMouseUp(win::LocalToGlobal(window, to), 0);
    ev::EventRecord down;
    // The press is removed from the queue here, so only the move and the release remain for the
    // tracking.
    EXPECT_TRUE(ev::GetNextEvent(ev::kMouseDownMask, &down));
    return at;
  }
  static Point Centre(const Rect& r) { return Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)}; }
  Point Marker(int32_t h) { return Point{int16_t(kRuler.top + 15), int16_t(h / kPt)}; }
};

TEST_F(RulerBarTest, TheSpacingToolsStepByWholePointsAndNeverBelowZero) {
  Handle ruler = Ruler({});
  reinterpret_cast<RuleRecord*>(*ruler)->minLineHeight = 128;   // half a point
  Point down = Centre(MakeToolRect(kTools, 8));
  Press(down, down);
  // The answer identifies the tool even when the value stays put: 152 for tool 8, 182 for tool 9.
  EXPECT_EQ(ClickLineParaBoxes(window, kTools, ruler), 152);
  EXPECT_EQ(Rule(ruler).minLineHeight, 128) << "below one point the down tool leaves it";
  Point up = Centre(MakeToolRect(kTools, 9));
  Press(up, up);
  EXPECT_EQ(ClickLineParaBoxes(window, kTools, ruler), 182);
  // A step adds a whole point and keeps the fraction: 128 + 256 = 384, or 1.5 points.
  EXPECT_EQ(Rule(ruler).minLineHeight, 384);
  Point after = Centre(MakeToolRect(kTools, 11));
  Press(after, after);
  ClickLineParaBoxes(window, kTools, ruler);
  EXPECT_EQ(Rule(ruler).spaceAfter, 256);
  // Released outside: no answer.
  Press(up, Point{int16_t(up.v + 40), up.h});
  EXPECT_EQ(ClickLineParaBoxes(window, kTools, ruler), 0);
  mem::DisposeHandle(ruler);
  uint16_t flags = 0x0801;
  SetAlignFromTool(112, &flags);
  // Only the alignment bits may change. The other bits, 0x0801, must survive both calls, and 80
  // takes the right alignment off again.
  EXPECT_EQ(flags, 0x0801 | kTxAlignRight);
  SetAlignFromTool(80, &flags);
  EXPECT_EQ(flags, 0x0801);
}

TEST_F(RulerBarTest, ATabStopsTwoPointsShortOfItsNeighboursAndGoesWhenDraggedOff) {
  Handle ruler = Ruler({50, 100, 150});
  Point tab = Marker(kFrame.left + 100 * kPt);
  Press(tab, Point{tab.v, int16_t(tab.h + 150)});
  EXPECT_TRUE(ClickToolControls(window, tab, kRuler, ruler, kFrame));
  // The drag asks for 100 + 150 = 250 points, but the neighbour at 150 stops the tab at 148.
  EXPECT_EQ(Tabs(ruler), (std::vector<int>{50, 148, 150}));
  // The first drag rewrote the ruler, so the marker must now be picked up at 148. Going 200 to the
  // left, it stops at 50 + 2 = 52.
  Point moved = Marker(kFrame.left + 148 * kPt);
  Press(moved, Point{moved.v, int16_t(moved.h - 200)});
  ClickToolControls(window, moved, kRuler, ruler, kFrame);
  EXPECT_EQ(Tabs(ruler), (std::vector<int>{50, 52, 150}));
  Point last = Marker(kFrame.left + 150 * kPt);
  Press(last, Point{int16_t(last.v + 12), last.h});
  EXPECT_TRUE(ClickToolControls(window, last, kRuler, ruler, kFrame));
  EXPECT_EQ(Tabs(ruler), (std::vector<int>{50, 52})) << "dragged 8 points or more off the row";
  mem::DisposeHandle(ruler);
}

TEST_F(RulerBarTest, MovingTheLeftIndentKeepsTheFirstLineInPlace) {
  Handle ruler = Ruler({}, 0, 20 * kPt);
  Point left = Marker(kFrame.left);
  left.v = int16_t(kRuler.top + 13);   // the upper part of its box
  Press(left, Point{left.v, int16_t(left.h + 30)});
  EXPECT_TRUE(ClickToolControls(window, left, kRuler, ruler, kFrame));
  EXPECT_EQ(Rule(ruler).leftIndent, 30 * kPt);
  // firstIndent is relative to leftIndent, so it has to absorb the move: left goes from 0 to 30
  // points and first from 20 to -10, and the first line still starts at 20.
  EXPECT_EQ(Rule(ruler).leftIndent + Rule(ruler).firstIndent, 20 * kPt);
  mem::DisposeHandle(ruler);
}

TEST_F(RulerBarTest, ANewTabIsDraggedOutOfItsTool) {
  int32_t position = 0;
  Point tool = Centre(MakeToolRect(kTools, 2));
  Press(tool, Point{int16_t(kRuler.top + 13), 120});
  EXPECT_EQ(ClickTabBoxes(window, tool, kTools, &position), 2);
  // The place where the tool was grabbed is taken off the release point: pressed 9 pixels into the
  // tool and released at 120, the tab lands at 120 - (9 - 4) = 115 points. This is measured in the
  // window, not from the frame's left.
  EXPECT_EQ(position, (120 - (tool.h - MakeToolRect(kTools, 2).left - 4)) * kPt);
  Press(tool, Point{int16_t(kTools.top + 60), 120});
  EXPECT_EQ(ClickTabBoxes(window, tool, kTools, &position), -1) << "dragged off the row";
  EXPECT_EQ(ClickTabBoxes(window, Point{0, 0}, kTools, &position), -1);
}

TEST_F(RulerBarTest, TheBarLooksAsItShould) {
  TxRect rects = {kFrame, kFrame};
  Handle ruler = Ruler({60, 140}, 10 * kPt, 20 * kPt);
  // The record gets its own copy of the ruler. The changes below go to that copy, and both the
  // record and the loose handle are disposed of at the end.
  TxHandle tx = TXNew(window, &rects, nullptr, reinterpret_cast<RuleRecord*>(*ruler));
  TXNewTab(tx, 1, 200 * kPt);
  (*tx)->flags |= kTxAlignCentre;
  reinterpret_cast<RuleRecord*>(*Handle((*tx)->ruler))->minLineHeight = 14 * kPt + 128;
  DrawRulerTools(window, kTools, tx);
  // The grid's ticks are drawn through the window's Quartz record, as in
  // the drawing window's own update.
  bool quartzBefore = IsQuartzAvailable();
  // The grid needs this order: set up, mark Quartz available, prepare the window, draw, then
  // finish with the value that preparing returned. The availability flag outlives the test, so its
  // old value is put back.
  initQuartzCFMDrawing();
  SetQuartzAvailable(true);
  bool prepared = PrepareForQuartzDrawing(window);
  EXPECT_TRUE(prepared);
  DrawRulerGrid(window, kRuler, 1, kFrame.left, true);
  DoneWithQuartzDrawing(window, prepared);
  SetQuartzAvailable(quartzBefore);
  DrawRuleControls(window, kRuler, Handle((*tx)->ruler), kFrame);
  // The centre alignment tool is highlighted, left is not.
  Rect centre = MakeToolRect(kTools, 5), left = MakeToolRect(kTools, 4);
  // The mask drops the top byte so that only the colour is compared; white means no highlight.
  EXPECT_NE(Pixel(centre.left + 1, centre.top + 9) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(Pixel(left.left + 9, left.top + 1) & 0xFFFFFF, 0xFFFFFFu);
  // This surface is just a view into the window's pixels, so it is painted into an image of its
  // own for the comparison.
  cairo_surface_t* bar = cairo_surface_create_for_rectangle(Surface(), 0, 0, 300, 60);
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 300, 60);
  cairo_t* cr = cairo_create(copy);
  cairo_set_source_surface(cr, bar, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  refimages::Difference d = refimages::CompareWithReference(copy, std::string(QP_TEST_DATA) + "/ruler_bar.png",
                                                            std::string(QP_BUILD_DIR) + "/ruler_bar.png", 64);
  // A small share of strongly differing pixels is allowed, so the match need not be exact.
  EXPECT_LT(d.farFraction, 0.02);
  cairo_surface_destroy(copy);
  cairo_surface_destroy(bar);

  // Bullet text: the spacing strip, no alignment highlight, no markers.
  gfx::EraseRect(Rect{0, 0, 60, 300});
  (*tx)->flags |= kTxBullet;
  DrawRulerTools(window, kTools, tx);
  // The centre flag is still set, so it is the bullet flag that takes the highlight away.
  EXPECT_EQ(Pixel(centre.left + 1, centre.top + 9) & 0xFFFFFF, 0xFFFFFFu);
  // Box is given as left, top, right, bottom, unlike Rect, which starts with the top. With no ink
  // in the box the width comes out as zero or less.
  refimages::Box tabTools = refimages::InkBounds(Surface(), 0xFFFFFF, refimages::Box{10, 10, 80, 26});
  EXPECT_LE(tabTools.right - tabTools.left, 0) << "no new-tab tools";
  refimages::Box spacing = refimages::InkBounds(Surface(), 0xFFFFFF, refimages::Box{160, 10, 200, 26});
  EXPECT_GT(spacing.right - spacing.left, 0);
  gfx::EraseRect(Rect{27, 0, 60, 300});
  // The ruler passed in still has its tabs and indents, yet the row must stay blank.
  DrawRuleLevels(window, kRuler, Handle((*tx)->ruler), kFrame);
  refimages::Box levels = refimages::InkBounds(Surface(), 0xFFFFFF, refimages::Box{0, 27, 300, 60});
  EXPECT_LE(levels.right - levels.left, 0);
  (*tx)->flags = uint16_t((*tx)->flags & ~kTxBullet);
  TXDispose(tx);
  mem::DisposeHandle(ruler);
}

}  // namespace
