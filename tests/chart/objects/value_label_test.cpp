// The floating value label: a chart label turned into an attributed string
// with its raised and lowered runs, and the small window that shows it.
#include <gtest/gtest.h>

#include "chart/axes/label_elements.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/value_label.h"
#include "drawkit/large_coords.h"
#include "drawing/window/draw_window.h"
#include "foundation/dispatch.h"
#include "ui/windows/window_state.h"
#include "foundation/unitext.h"
#include "platform/controls/controls.h"
#include "platform/memory/fourcc.h"
#include "platform/windows/windows.h"
#include "tests/chart/objects/chart_page_fixture.h"
#include "tests/support/reference_images.h"
#include "tests/support/window_images.h"

namespace {

// The floating value label's window as the window list has it: the
// floating window holding the label's pane ('Test' 1 of its layout).
WindowRef FloaterOnScreen(ControlRef* pane = nullptr) {
  for (WindowRef w = win::GetNextWindow(0); w; w = win::GetNextWindow(w)) {
    ControlRef found = 0;
    // The pane is written only when both tests hold, so a caller's variable keeps its value if no
    // floater is found.
    if (win::GetWindowClass(w) == win::kFloatingWindowClass &&
        ctl::GetControlByID(w, ctl::ControlID{FourCC("Test"), 1}, &found) == ctl::kNoErr) {
      if (pane) *pane = found;
      return w;
    }
  }
  return 0;
}

using chartpage::ChartOnPage;

struct ValueLabel : ChartOnPage {
  void SetUp() override {
    ChartOnPage::SetUp();
    FillSheet();
    ASSERT_EQ(MakeChart(), 1);
    // The first piece of kind -43 serves as the label in every test, so the chart must have at
    // least one.
    label = Pieces(chartId, -43)[0];
  }
  // The label piece with a new text (inline codes allowed).
  const ElementRec* Label(const char* text) {
    // The text goes into the same piece at each call, so a test must finish with one label before
    // it asks for the next. The element is looked up after the change, not before.
    EXPECT_EQ(AddChartLabel(Parts(chartId), text, label, 0), 0);
    return ElementAt(Parts(chartId), label);
  }
  int16_t label = -1;
};

TEST_F(ValueLabel, RaisedAndLoweredRunsBecomeSuperscriptsWithoutTheirCodes) {
  // The codes |+ and |- open a raised or lowered run and |= ends it. Run positions count in the
  // text without codes: in "m2 and H2O" the two digits stand at 1 and 8.
  AttributedLabelRef s = LabelToAttributedString(Label("m|+2|= and H|-2|=O"));
  ASSERT_TRUE(s);
  EXPECT_EQ(UnicodeToUTF8(s->text), "m2 and H2O");
  EXPECT_EQ(s->size, 11);
  EXPECT_EQ(s->fontFamily, 0);
  ASSERT_EQ(s->runs.size(), 2u);
  EXPECT_EQ(s->runs[0].start, 1);
  EXPECT_EQ(s->runs[0].length, 1);
  EXPECT_EQ(s->runs[0].superscript, 1);
  EXPECT_EQ(s->runs[1].start, 8);
  EXPECT_EQ(s->runs[1].length, 1);
  EXPECT_EQ(s->runs[1].superscript, -1);
  // A run reaching the end is closed there.
  AttributedLabelRef end = LabelToAttributedString(Label("x|+10"));
  ASSERT_TRUE(end);
  ASSERT_EQ(end->runs.size(), 1u);
  EXPECT_EQ(end->runs[0].start, 1);
  // Without its code the text is "x10", so the run covers both digits from position 1.
  EXPECT_EQ(end->runs[0].length, 2);
  EXPECT_FALSE(LabelToAttributedString(Label("")));
}

TEST_F(ValueLabel, ValueLabelsAnswerTheirStringToMessage136) {
  const ElementRec* e = Label("42|+3");
  LabelStringRequest request{e, nullptr};
  // The request carries the element in and the string out. The class answers 1 when it has filled
  // the string and 0 when the label has no text.
  EXPECT_EQ(ValueLabelClass(kMsgGetLabelAsAttributedString, intptr_t(window), intptr_t(&request)), 1);
  ASSERT_TRUE(request.string);
  EXPECT_EQ(UnicodeToUTF8(request.string->text), "423");
  LabelStringRequest none{Label(""), nullptr};
  EXPECT_EQ(ValueLabelClass(kMsgGetLabelAsAttributedString, intptr_t(window), intptr_t(&none)), 0);
}

TEST_F(ValueLabel, TheFloaterFitsItsStringFollowsThePointAndHidesWithoutOne) {
  AttributedLabelRef s = LabelToAttributedString(Label("Sales 12.5 m|+2"));
  ASSERT_TRUE(s);
  // The point is vertical first, so 120 becomes the top and 300 the left edge of the window's
  // structure, not of its content.
  UpdateFloatingLabel(s, Point{120, 300});
  ControlRef pane = 0;
  WindowRef w = FloaterOnScreen(&pane);
  ASSERT_NE(w, 0u);
  EXPECT_TRUE(win::IsWindowVisible(w));
  double width = 0, height = 0;
  MeasureAttributedLabel(*s, &width, &height);
  Rect content{};
  ASSERT_EQ(win::GetWindowBounds(w, win::kContentRgn, &content), 0);
  // The sizes are cut to whole units. A text 60.4 wide gives a content width of 65 and a pane 62
  // wide from 2 to 64, leaving one unit at the right.
  EXPECT_EQ(content.right - content.left, int(width + 5));
  EXPECT_EQ(content.bottom - content.top, int(height + 4));
  Rect structure{};
  win::GetWindowBounds(w, win::kStructureRgn, &structure);
  EXPECT_EQ(structure.left, 300);
  EXPECT_EQ(structure.top, 120);
  const Rect frame = ctl::GetControlBounds(pane);
  EXPECT_EQ(frame.left, 2);
  EXPECT_EQ(frame.right - frame.left, int(width + 2));

  cairo_surface_t* image = winimages::RenderControls(w);
  // The text's ink starts at the view's left edge and stays inside the window.
  refimages::Box ink = refimages::InkBounds(image, 0xFFFFFF, {0, 0, content.right - content.left,
                                                              content.bottom - content.top});
  EXPECT_GE(ink.left, 2);
  EXPECT_LE(ink.left, 4);
  EXPECT_LE(ink.right, content.right - content.left);
  // A minimum height keeps a blank or nearly blank picture from passing the edge checks alone.
  EXPECT_GT(ink.bottom - ink.top, 8);
  const std::string name = "value_label.png";
  refimages::Difference d = refimages::CompareWithReference(image, std::string(QP_TEST_DATA) + "/" + name,
                                                            std::string(QP_BUILD_DIR) + "/" + name, 64);
  EXPECT_LT(d.farFraction, 0.01);

  // A longer string widens the window.
  UpdateFloatingLabel(LabelToAttributedString(Label("Sales 12.5 million in the north")), Point{120, 300});
  Rect wider{};
  win::GetWindowBounds(w, win::kContentRgn, &wider);
  EXPECT_GT(wider.right - wider.left, content.right - content.left);

  // No string: hidden, and the view keeps the one it had, as it draws.
  const refimages::Box kept = refimages::InkBounds(winimages::RenderControls(w), 0xFFFFFF);
  UpdateFloatingLabel(nullptr, Point{0, 0});
  EXPECT_FALSE(win::IsWindowVisible(w));
  const refimages::Box still = refimages::InkBounds(winimages::RenderControls(w), 0xFFFFFF);
  // Without this check two blank pictures would satisfy the four comparisons that follow.
  EXPECT_GT(kept.right, kept.left);
  EXPECT_EQ(still.left, kept.left);
  EXPECT_EQ(still.right, kept.right);
  EXPECT_EQ(still.top, kept.top);
  EXPECT_EQ(still.bottom, kept.bottom);
}

// A value label of the kind that is not drawn, naming the first bar.
struct ValueUnderMouse : ValueLabel {
  void SetUp() override {
    ValueLabel::SetUp();
    Handle parts = Parts(chartId);
    bar = Pieces(chartId, -11)[0];
    floating = MakeNewElement(window, &parts, kKindValueLabel, ValueLabelClassRef());
    ASSERT_GE(floating, 0);
    ElementRec* e = ElementAt(parts, floating);
    // The new element borrows the text attributes of the chart's own label and is flagged as text
    // before its string is set.
    e->attr.text = ElementAt(parts, label)->attr.text;
    e->flags |= kElemText;
    ASSERT_EQ(AddChartLabel(parts, "12.5", floating, 0), 0);
    // Fetched again because AddChartLabel has worked on the same table, so the earlier pointer is
    // not relied on.
    e = ElementAt(parts, floating);
    // This link ties the value to the first bar, and the lookup under the pointer depends on it.
    e->partId = bar;
  }
  // The local point of the middle of a piece.
  Point Middle(int16_t piece) const {
    // Bounds are in the drawing's large coordinates, so the centre is computed there and converted
    // to the window's local point last.
    const ElementRec* e = ElementAt(Parts(chartId), piece);
    Point p;
    LargeToLocal(window, LargePoint{(e->bounds.top + e->bounds.bottom) / 2, (e->bounds.left + e->bounds.right) / 2},
                 &p);
    return p;
  }
  std::string TextAt(Point local) const {
    AttributedLabelRef s = GetValueText(window, local);
    // A missing string becomes "(none)", so tests can compare text without checking for null.
    return s ? UnicodeToUTF8(s->text) : std::string("(none)");
  }
  int16_t bar = -1, floating = -1;
};

TEST_F(ValueUnderMouse, TheLabelOfTheBarUnderThePointerIsFoundAndNothingBesideTheChart) {
  EXPECT_EQ(TextAt(Middle(bar)), "12.5");
  // The label names only the first bar, so the second has no value to show.
  EXPECT_EQ(TextAt(Middle(Pieces(chartId, -11)[1])), "(none)") << "another bar";
  Point away;
  LargeToLocal(window, LargePoint{760 * 256, 600 * 256}, &away);
  EXPECT_EQ(TextAt(away), "(none)");
  // Naming no element, the label is found inside its own bounds.
  ElementRec* e = ElementAt(Parts(chartId), floating);
  // With the link gone, only the label's own box can match.
  e->partId = -1;
  LargeRect b = ElementAt(Parts(chartId), bar)->bounds;
  // Shifts the box so that its corner meets the bar's corner, keeping its size. The horizontal
  // distance comes first here, unlike in a point.
  OffsetLRect(&e->bounds, b.left - e->bounds.left, b.top - e->bounds.top);
  EXPECT_EQ(TextAt(Middle(floating)), "12.5");
}

TEST_F(ValueUnderMouse, TheArrowToolsMouseShowsTheFloaterBesideThePointer) {
  WindowStatePtr(window)->tool = 0;
  Point local = Middle(bar);
  // The mouse message takes a global point, while Middle answers a local one.
  Point global = win::LocalToGlobal(window, local);
  ASSERT_EQ(DrawWindClass(kMsgMouseMoved, intptr_t(window), intptr_t(&global)), 1);
  WindowRef w = FloaterOnScreen();
  ASSERT_NE(w, 0u);
  EXPECT_TRUE(win::IsWindowVisible(w));
  Rect structure{};
  win::GetWindowBounds(w, win::kStructureRgn, &structure);
  // The floater stands 16 to the right of the pointer and 16 below it, so a pointer at 200 across
  // puts its left edge at 216.
  EXPECT_EQ(structure.left, global.h + 16);
  EXPECT_EQ(structure.top, global.v + 16);
  Point off = win::LocalToGlobal(window, Middle(Pieces(chartId, -11)[1]));
  // Moving on to a bar without a label hides the floater, and the window found earlier can still
  // be asked about.
  DrawWindClass(kMsgMouseMoved, intptr_t(window), intptr_t(&off));
  EXPECT_FALSE(win::IsWindowVisible(w));
}

}  // namespace
