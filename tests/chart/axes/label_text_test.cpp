#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "chart/axes/label_drawing.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/label_layout.h"
#include "chart/engine/chart_state.h"
#include "drawing/elements/symbol_class.h"
#include "drawkit/element_messages.h"
#include "drawkit/hit_test.h"
#include "foundation/liststore.h"
#include "platform/graphics/port.h"
#include "platform/text/port_text.h"
#include "tests/chart/axes/label_fixture.h"
#include "ui/windows/root_window.h"
#include "platform/memory/owned_handle.h"

namespace {

using elemfix::kPt;

// Turns label n about its bottom-left corner by a quarter turn (reading
// upward) or by 45 degrees, as the rotation of chart text stores it.
void Turn(ElementRec* e, int degrees) {
  LargeRect r = e->defining;
  int32_t w = r.right - r.left, h = r.bottom - r.top;
  LargePoint bl{r.bottom, r.left};
  double c = degrees == 90 ? 0 : 0.70710678, s = degrees == 90 ? 1 : 0.70710678;
  // Screen v grows downward, so turning counter-clockwise subtracts from v.
  auto at = [&](double x, double y) {  // x along the text, y up from the bottom edge
    return LargePoint{int32_t(bl.v - (x * s + y * c)), int32_t(bl.h + x * c - y * s)};
  };
  LargePoint tl = at(0, h), tr = at(w, h), br = at(w, 0);
  e->defining = LargeRect{tl.v, tl.h, tr.v, tr.h};
  e->origin = bl;
  e->bounds = LargeRect{std::min({tl.v, tr.v, bl.v, br.v}), std::min({tl.h, tr.h, bl.h, br.h}),
                        std::max({tl.v, tr.v, bl.v, br.v}), std::max({tl.h, tr.h, bl.h, br.h})};
  e->flags |= kElemLabelRotated;
}

// Rows of the port holding ink of the colour (within a tolerance) in a column band.
std::vector<int> InkedRows(cairo_surface_t* s, int left, int right) {
  std::vector<int> rows;
  for (int y = 0; y < 200; ++y)
    for (int x = left; x < right; ++x)
      if (refimages::PixelAt(s, x, y) != 0xFFFFFF) {
        rows.push_back(y);
        break;
      }
  return rows;
}

TEST_F(LabelTest, AddedLabelIsMeasuredSizedAndStored) {
  int16_t a = AddLabel("Sales 2024");
  int16_t b = AddLabel("Q|+2");
  LabelRecord r = Record(a);
  EXPECT_EQ(r.lineCount, 1);
  EXPECT_EQ(r.textBytes, 10);
  EXPECT_EQ(r.height, r.ascent + r.descent);
  // Liberation Sans 12: ascent 0.905 and descent 0.212 of the size.
  EXPECT_NEAR(r.ascent, 10.86 * kPt, kPt / 2);
  EXPECT_NEAR(r.descent, 2.54 * kPt, kPt / 2);
  EXPECT_GT(r.width, 50 * kPt);
  EXPECT_LT(r.width, 70 * kPt);
  const ElementRec* e = Element(a);
  LargeRect bounds = e->bounds;
  EXPECT_EQ(bounds.bottom, r.height);
  EXPECT_EQ(bounds.right, r.width);
  EXPECT_EQ(int32_t(e->data2), r.descent);
  EXPECT_TRUE(e->flags & kElemLabelSetUp);
  EXPECT_EQ(LabelOwnerTable(e), table);
  EXPECT_EQ(int16_t(Element(a)->attr.text.labelTextId), 1);
  EXPECT_EQ(int16_t(Element(b)->attr.text.labelTextId), 2);
  EXPECT_EQ(RecordText(b), "Q|+2");
}

TEST_F(LabelTest, ATextChangeSetsTheChosenAttributesAndKeepsTheLabelsSize) {
  int16_t a = AddLabel("Sales 2024", 12);
  LargeRect before = Element(a)->bounds;
  int16_t id = Element(a)->attr.text.labelTextId;
  AttributeMessageRecord r{};
  r.window = window;
  r.element = Element(a);
  r.mask = 0x40000000 | 0x400 | 0x800;  // colour and bold
  r.text.color = 5;
  r.text.style = 0x1;
  r.text.size = 40;  // not in the mask
  EXPECT_EQ(SendElementMessage(Element(a), kMsgSetAttrib, window, intptr_t(&r)), 1);
  EXPECT_EQ(Element(a)->attr.text.color, 5);
  EXPECT_EQ(Element(a)->attr.text.style, 0x1);
  EXPECT_EQ(Element(a)->attr.text.size, 12);
  EXPECT_EQ(Element(a)->attr.text.labelTextId, id);
  LargeRect after = Element(a)->bounds;
  EXPECT_TRUE(EqualLargeRect(&after, &before));
}

TEST_F(LabelTest, TextOfCodesOnlyIsOneEmptyLineOfTheSize) {
  LabelRecord r = Record(AddLabel("|+|-", 12));
  EXPECT_EQ(r.textBytes, 0);
  EXPECT_EQ(r.lineCount, 1);
  EXPECT_EQ(r.width, 0);
  EXPECT_EQ(r.height, 2 * 256 * 12);
}

TEST_F(LabelTest, ReturnsAndWrappingCountLines) {
  LabelRecord three = Record(AddLabel("a|rb|rc"));
  EXPECT_EQ(three.lineCount, 3);
  EXPECT_EQ(three.height, 3 * (three.ascent + three.descent));

  LabelRecord word = Record(AddLabel("extraordinary"));
  int16_t n = AddLabel("an extraordinary day", 12, 0, 0, 80);
  LabelRecord wrapped = Record(n);
  EXPECT_EQ(wrapped.lineCount, 3);
  EXPECT_LE(wrapped.width, 80 * kPt);
  EXPECT_GE(wrapped.width, word.width);
  // Narrower than the longest word: the label is as wide as that word.
  ASSERT_EQ(RewrapLabel(table, n, 20 * kPt), 0);
  EXPECT_EQ(Record(n).width, word.width);
  LargeRect bounds = Element(n)->bounds;
  EXPECT_EQ(bounds.right, word.width);
  // Width 0: the natural width on one line.
  LabelRecord natural = Record(AddLabel("an extraordinary day"));
  ASSERT_EQ(RewrapLabel(table, n, 0), 0);
  EXPECT_EQ(Record(n).width, natural.width);
  EXPECT_EQ(Record(n).lineCount, 1);
}

TEST_F(LabelTest, RewrapKeepsAllOfALongText) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "word" + std::to_string(i) + " ";
  int16_t n = AddLabel(text, 9, 0, 0, 200);
  ASSERT_GT(text.size(), 255u);
  ASSERT_EQ(RewrapLabel(table, n, 100 * kPt), 0);
  EXPECT_EQ(RecordText(n), text);
  EXPECT_EQ(Record(n).textBytes, int16_t(text.size()));
}

TEST_F(LabelTest, TextThatIsNotUTF8GivesAnEmptyRecord) {
  int16_t n = AddLabel("bad \xff\xfe bytes");
  LabelRecord r = Record(n);
  EXPECT_EQ(r.width, 0);
  EXPECT_EQ(r.height, 0);
  EXPECT_EQ(r.lineCount, 0);
  LargeRect bounds = Element(n)->bounds;
  EXPECT_EQ(bounds.bottom, 0);
  // Drawing it paints nothing and does not fail.
  Draw(n);
  EXPECT_EQ(refimages::InkBounds(Surface(), 0xFFFFFF).right, 0);
}

TEST_F(LabelTest, ADamagedByteCountDrawsOnlyWhatTheRecordHolds) {
  int16_t n = AddLabel("Short", 12, 20, 20);
  Handle list = TableHeader(table)->labelTextList;
  int16_t id = Element(n)->attr.text.labelTextId;
  std::vector<char> item(size_t(GetItemSize(list, 0, id)));
  ASSERT_EQ(GetListItem(list, 0, id, item.data(), int32_t(item.size())), 0);
  LabelRecord r;
  std::memcpy(&r, item.data(), sizeof r);
  r.textBytes = 30000;
  std::memcpy(item.data(), &r, sizeof r);
  ASSERT_EQ(SetListItem(list, 0, id, item.data(), int32_t(item.size())), 0);
  Draw(n);
  EXPECT_GT(refimages::InkBounds(Surface(), 0xFFFFFF).right, 0);
}

TEST_F(LabelTest, LinesStandFromTheBottomUpOneAscentAndDescentApart) {
  int16_t n = AddLabel("H|rH|rH", 20, 20, 20);
  LabelRecord r = Record(n);
  Draw(n);
  std::vector<int> rows = InkedRows(Surface(), 0, 300);
  ASSERT_FALSE(rows.empty());
  // The bottom of each H is its baseline: the last one descent above the
  // label's bottom, each line ascent + descent above the next.
  double bottom = 20 + r.height / 256.0;
  double a = r.ascent / 256.0, d = r.descent / 256.0;
  std::vector<int> baselines;
  for (size_t i = 0; i < rows.size(); ++i)
    if (i + 1 == rows.size() || rows[i + 1] != rows[i] + 1) baselines.push_back(rows[i] + 1);
  ASSERT_EQ(baselines.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(baselines[size_t(2 - k)], bottom - d - k * (a + d), 1.0) << k;
}

TEST_F(LabelTest, SuperscriptIsSmallerAndRaisedByHalfTheAscent) {
  gConfigScriptSize = 50;
  int16_t n = AddLabel("H|+H", 24, 20, 20);
  Draw(n);
  gConfigScriptSize = 100;
  refimages::Box all = refimages::InkBounds(Surface(), 0xFFFFFF);
  int gap = all.left;
  while (gap < all.right && !refimages::InkBounds(Surface(), 0xFFFFFF, {gap, 0, gap + 1, 200}).right == 0) ++gap;
  refimages::Box base = refimages::InkBounds(Surface(), 0xFFFFFF, {0, 0, gap, 200});
  refimages::Box raised = refimages::InkBounds(Surface(), 0xFFFFFF, {gap, 0, 300, 200});
  double ascent = Record(n).ascent / 256.0;
  EXPECT_NEAR(raised.bottom - raised.top, (base.bottom - base.top) / 2.0, 1.5);
  EXPECT_NEAR(base.bottom - raised.bottom, ascent / 2, 1.5);
}

// Word starts: each run of non-blanks is marked at its first byte, blanks
// and the other bytes are left alone.
TEST(FindWords, MarksTheFirstByteOfEveryWord) {
  struct Case {
    const char* text;
    std::vector<int> starts;
  } cases[] = {{"ab cd", {0, 3}}, {"a b c", {0, 2, 4}}, {"  lead  two", {2, 8}}, {"one", {0}}, {"   ", {}}, {"", {}}};
  for (const Case& c : cases) {
    const int16_t length = int16_t(std::strlen(c.text));
    std::vector<uint8_t> shifts(size_t(length) + 1, kShiftSuper);
    EXPECT_EQ(FindWords(c.text, length, shifts.data()), 1);
    std::vector<int> marked;
    for (int i = 0; i < length; ++i) {
      if (shifts[size_t(i)] & kShiftWordStart) marked.push_back(i);
      EXPECT_EQ(shifts[size_t(i)] & ~kShiftWordStart, kShiftSuper) << "other bits stay";
    }
    EXPECT_EQ(marked, c.starts) << '"' << c.text << '"';
  }
}

// Byte text is measured in the port's font, raised and lowered characters
// at the size percentage of their width; large units.
TEST_F(LabelTest, CalcWidthScalesRaisedAndLoweredCharactersOnly) {
  gfx::SetPort(win::GetWindowPort(window));
  gfx::TextFont(txt::FindFamilyByName("Helvetica"));
  gfx::TextSize(20);
  const char text[] = "HHHH";
  const int32_t whole = int32_t(txt::TextWidth(text, 0, 4)) * 256;
  ASSERT_GT(whole, 0);
  const uint8_t plain[4] = {0, 0, 0, 0}, raised[4] = {0, 0, kShiftSuper, kShiftSub | kShiftBreakBefore};
  EXPECT_EQ(CalcWidth(text, 4, 50, plain), whole);
  EXPECT_EQ(CalcWidth(text, 4, 50, nullptr), whole);
  EXPECT_NEAR(CalcWidth(text, 4, 50, raised), whole * 3 / 4, 256);
  EXPECT_EQ(CalcWidth(text, 0, 50, plain), 0);
  EXPECT_EQ(Recalcing, 0) << "the measuring flag is put back";
}

// A prepared label walked run by run: runs of one shift code, the break
// before a character after the run reported, the record's byte count the
// end; then the baseline and the alignment offset.
TEST_F(LabelTest, RunsBaselinesAndAlignmentOfAPreparedLabel) {
  const int16_t n = AddLabel("ab|+cd|=ef", 20, 20, 20);
  Handle list = TableHeader(table)->labelTextList;
  const int16_t id = Element(n)->attr.text.labelTextId;
  std::vector<char> item(size_t(GetItemSize(list, 0, id)));
  ASSERT_EQ(GetListItem(list, 0, id, item.data(), int32_t(item.size())), 0);
  const LabelRecord* record = reinterpret_cast<const LabelRecord*>(item.data());
  LabelDrawState state;
  SetupLabel(&state, record, int32_t(item.size()));
  ASSERT_EQ(state.text, "abcdef");
  ASSERT_GE(state.shifts.size(), 5u);
  state.shifts[4] |= kShiftBreakBefore;  // as a label stripped without returns marks it
  struct Run {
    int start, shift, length;
    bool breakAfter;
    int more;
  };
  std::vector<Run> runs;
  for (int guard = 0; guard < 10; ++guard) {
    const int more = NextRun(&state);
    runs.push_back({state.runStart, state.runShift, state.runLength, state.breakAfterRun, more});
    if (!more) break;
  }
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].start, 0);
  EXPECT_EQ(runs[0].shift, 0);
  EXPECT_EQ(runs[0].length, 2);
  EXPECT_FALSE(runs[0].breakAfter);
  EXPECT_EQ(runs[1].start, 2);
  EXPECT_EQ(runs[1].shift, kShiftSuper);
  EXPECT_EQ(runs[1].length, 2);
  EXPECT_TRUE(runs[1].breakAfter) << "the line break falls after the run";
  EXPECT_EQ(runs[2].start, 4);
  EXPECT_EQ(runs[2].shift, 0);
  EXPECT_EQ(runs[2].length, state.textBytes - 4) << "the last plain run runs to the byte count";
  EXPECT_EQ(runs[2].more, 0);

  gfx::SetPort(win::GetWindowPort(window));
  gfx::TextFont(txt::FindFamilyByName("Helvetica"));
  gfx::TextSize(20);
  txt::QDFontInfo info{};
  txt::GetFontInfo(&info);
  const int32_t a = info.ascent * 256, d = info.descent * 256, shift = a * DefaultScriptSizePercent() / 200;
  state.nextRunStart = 0;
  EXPECT_EQ(CalcBaseLine(&state), 1);
  EXPECT_NEAR(state.firstBaseline, a + shift + info.leading * 256, 1);
  EXPECT_NEAR(state.lineAdvance, a + d + shift, 1) << "raised, none lowered";
  state.nextRunStart = 4;  // only plain text is left
  CalcBaseLine(&state);
  EXPECT_EQ(state.firstBaseline, a + info.leading * 256);
  EXPECT_EQ(state.lineAdvance, a + d);
  const uint32_t saved = newBaselineCalc;
  newBaselineCalc = kElemNewBaseline;
  CalcBaseLine(&state);
  newBaselineCalc = saved;
  EXPECT_NEAR(state.lineAdvance, a + d + shift, 1) << "the new baseline always makes room";

  state.text = "Hi  ";
  state.shifts.assign(4, 0);
  state.textBytes = 4;
  state.width = 100 * 256;
  const int32_t hi = CalcWidth("Hi", 2, 100, nullptr);
  for (auto [alignment, offset] : std::vector<std::pair<int16_t, int32_t>>{
           {4, 100 * 256 - hi}, {2, (100 * 256 - hi) / 2}, {1, 0}, {0, 0}}) {
    state.alignment = alignment;
    EXPECT_EQ(CalcAlignOffset(state), offset) << alignment;
  }
  state.width = 256;  // narrower than the text
  state.alignment = 4;
  EXPECT_EQ(CalcAlignOffset(state), 0);
}

TEST_F(LabelTest, QuarterTurnGivesExchangedTermsAndTurnedPolygon) {
  // A label of whole points, 60 x 14, turned to read upward.
  int16_t n = AddLabel("Revenue", 12, 150, 40);
  ElementRec* turned = Element(n);
  turned->defining = LargeRect{150 * kPt, 40 * kPt, (150 + 14) * kPt, (40 + 60) * kPt};
  Turn(turned, 90);
  LabelRotateState r;
  SetupRotate(Element(n), &r, Handle());
  r.width = 60 * kPt;
  r.height = 14 * kPt;
  ASSERT_TRUE(GetRotatedTransform(&r));
  EXPECT_EQ(r.a, 0);
  EXPECT_EQ(std::abs(r.b), 256);
  EXPECT_EQ(std::abs(r.c), 256);
  EXPECT_EQ(r.d, 0);
  GetRotatedPoly(&r);
  const ElementRec* e = Element(n);
  LargePoint bl = e->origin;
  EXPECT_EQ(r.poly[0].v, bl.v);  // bottom-left, top-left, top-right, bottom-right
  EXPECT_EQ(r.poly[1].h, e->defining.left);
  EXPECT_EQ(r.poly[2].v, e->defining.bottom);
  EXPECT_EQ(r.poly[3].h, r.poly[2].h + bl.h - r.poly[1].h);
  // Drawn, its ink stands in a column left of the turned box's right edge.
  Draw(n);
  refimages::Box ink = refimages::InkBounds(Surface(), 0xFFFFFF);
  EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
  LargeRect b = e->bounds;
  EXPECT_GE(ink.left, b.left / kPt - 1);
  EXPECT_LE(ink.right, b.right / kPt + 1);
}

TEST_F(LabelTest, DegenerateOrTinyLabelPaintsItsBoxButNoText) {
  int16_t n = AddLabel("Boxed", 12, 50, 50);
  ElementRec* e = Element(n);
  e->attr.text.boxPattern = 0;
  e->attr.text.boxForeColor = elemfix::kYellow;
  // Top-left and top-right corners in one place: determinant 0.
  LargeRect d = e->defining;
  e->defining = LargeRect{d.top, d.left, d.top, d.left};
  e->origin = LargePoint{d.bottom, d.left};
  e->flags |= kElemLabelRotated;
  Draw(n);
  // The box is a line with no area, and no text is drawn.
  refimages::Box ink = refimages::InkBounds(Surface(), 0xFFFFFF);
  bool black = false;
  for (int y = ink.top; y < ink.bottom; ++y)
    for (int x = ink.left; x < ink.right; ++x) black |= Pixel(x, y) == 0x000000;
  EXPECT_FALSE(black);

  LabelRotateState tiny{};
  tiny.width = 200;  // under a point
  tiny.height = 3000;
  EXPECT_FALSE(GetRotatedTransform(&tiny));
  EXPECT_EQ(tiny.a, 0);
}

TEST_F(LabelTest, HiddenLabelsShowOnlyToHitTesting) {
  int16_t n = AddLabel("Hidden", 12, 40, 40);
  ElementRec* e = Element(n);
  e->attr.text.attributes = 0x02;
  e->attr.text.transparency = 150;
  Draw(n);
  EXPECT_EQ(refimages::InkBounds(Surface(), 0xFFFFFF).right, 0);
  e = Element(n);
  EXPECT_EQ(e->attr.text.transparency, 150);  // reset only when drawn; not drawn here
  e->attr.text.attributes = 0;
  Draw(n);
  EXPECT_EQ(Element(n)->attr.text.transparency, 0);
  Erase();
  e = Element(n);
  e->attr.text.attributes = 0x02;
  e->flags |= kElemHitDraw;
  Draw(n);
  // The whole box black.
  LargeRect b = e->bounds;
  EXPECT_EQ(Pixel(b.left / kPt + 2, b.top / kPt + 2), 0x000000u);
  EXPECT_EQ(Pixel(b.right / kPt - 2, b.bottom / kPt - 2), 0x000000u);
}

TEST_F(LabelTest, UnrotatedBoundPolygonRunsFromTopRightAndCloses) {
  int16_t n = AddLabel("Poly", 12, 10, 20);
  std::vector<Point> p = GetBoundPoly(window, Element(n));
  ASSERT_EQ(p.size(), 5u);
  LargeRect b = Element(n)->bounds;
  Rect r;
  LargeRectToRect(window, &b, &r);
  EXPECT_EQ(p[0].h, r.right);
  EXPECT_EQ(p[0].v, r.top);
  EXPECT_EQ(p[1].v, r.bottom);
  EXPECT_EQ(p[2].h, r.left);
  EXPECT_EQ(p[3].v, r.top);
  EXPECT_EQ(p[4].h, p[0].h);
  EXPECT_EQ(p[4].v, p[0].v);
}

TEST_F(LabelTest, HighlightHandlesStandAtTheMiddleOfBothSides) {
  int16_t n = AddLabel("Handles", 12, 80, 100);
  LargeRect b = Element(n)->bounds;
  int v = (b.top + b.bottom) / 2 / kPt;
  ElementMessageBlock block = Block(n);
  gfx::SetPort(win::GetWindowPort(window));
  ASSERT_EQ(LabelClass(kMsgHilite, intptr_t(window), intptr_t(&block)), 1);
  // Handles 3 pixels outside the left and right sides, nothing at the top middle.
  EXPECT_TRUE(Inked(b.left / kPt - 3, v));
  EXPECT_TRUE(Inked(b.right / kPt + 3, v));
  EXPECT_FALSE(Inked((b.left + b.right) / 2 / kPt, b.top / kPt - 3));
}

TEST_F(LabelTest, ZoomDoublesTheTextAboutItsBottomLeftCorner) {
  int16_t n = AddLabel("Zoom", 12, 20, 20);
  Draw(n);
  refimages::Box one = refimages::InkBounds(Surface(), 0xFFFFFF);
  Erase();
  view.zoomNumerator = 2;
  view.zoomDenominator = 1;
  Draw(n);
  refimages::Box two = refimages::InkBounds(Surface(), 0xFFFFFF);
  EXPECT_NEAR(two.right - two.left, 2 * (one.right - one.left), 2);
  EXPECT_NEAR(two.bottom - two.top, 2 * (one.bottom - one.top), 2);
  LargeRect b = Element(n)->bounds;
  EXPECT_NEAR(two.left, 2 * b.left / kPt, 3);
}

TEST_F(LabelTest, LabelsAtThreeAnglesWithBoxShadowAndAlpha) {
  // Flat in a yellow box; reading upward with a soft shadow (which draws no
  // box); at 45 degrees in blue at half opacity over a yellow box.
  int16_t flat = AddLabel("Flat label", 14, 20, 20);
  int16_t up = AddLabel("Up ninety", 14, 120, 250);
  int16_t slant = AddLabel("At 45|+o", 14, 160, 110);
  for (int16_t n : {flat, slant}) {
    Element(n)->attr.text.boxPattern = 0;
    Element(n)->attr.text.boxForeColor = elemfix::kYellow;
  }
  TextShadowRec& shadow = Element(up)->attr.text.shadow;
  shadow.kind = 3;
  shadow.offsetH = 3;
  shadow.offsetV = 3;
  Element(slant)->attr.text.transparency = 50;
  Element(slant)->attr.text.color = elemfix::kBlue;
  Turn(Element(up), 90);
  Turn(Element(slant), 45);
  for (int16_t n : {flat, up, slant}) Draw(n);
  // The flat label's box is yellow right inside its corner.
  LargeRect b = Element(flat)->bounds;
  EXPECT_EQ(Pixel(b.left / kPt + 1, b.top / kPt + 1), refimages::ColourOf(1, 0.9, 0));
  // Half-opaque blue text over half-opaque yellow: no pure blue or black pixel.
  LargeRect sb = Element(slant)->bounds;
  bool opaque = false;
  for (int y = sb.top / kPt; y < sb.bottom / kPt; ++y)
    for (int x = sb.left / kPt; x < sb.right / kPt; ++x) opaque |= Pixel(x, y) == 0x0000FF || Pixel(x, y) == 0;
  EXPECT_FALSE(opaque);
  std::string out = std::string(QP_BUILD_DIR) + "/labels_three_angles.png";
  std::string ref = std::string(QP_TEST_DATA) + "/labels_three_angles.png";
  EXPECT_LT(refimages::CompareWithReference(Surface(), ref, out, 64).farFraction, 0.01) << out;
}

// A drop shadow (kind 1) is the label drawn once more first, moved by the
// shadow offsets and in the shadow colour, under the label itself.
TEST_F(LabelTest, ADropShadowIsTheLabelMovedByItsOffsetsInItsColour) {
  int16_t n = AddLabel("Shadowed", 18, 40, 40);
  TextShadowRec& shadow = Element(n)->attr.text.shadow;
  shadow.kind = 1;
  shadow.offsetH = 6;
  shadow.offsetV = 4;
  shadow.color = elemfix::kRed;
  Draw(n);
  const uint32_t red = refimages::ColourOf(1, 0, 0);
  refimages::Box text{}, copy{};
  bool anyText = false, anyCopy = false;
  cairo_surface_t* s = Surface();
  const int width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t p = Pixel(x, y);
      refimages::Box* box = p == 0 ? &text : p == red ? &copy : nullptr;
      bool* any = p == 0 ? &anyText : &anyCopy;
      if (!box) continue;
      if (!*any) *box = refimages::Box{x, y, x + 1, y + 1};
      box->left = std::min(box->left, x), box->top = std::min(box->top, y);
      box->right = std::max(box->right, x + 1), box->bottom = std::max(box->bottom, y + 1);
      *any = true;
    }
  ASSERT_TRUE(anyText && anyCopy) << "black text and its red shadow";
  EXPECT_NEAR(copy.left - text.left, 6, 1) << text << " " << copy;
  EXPECT_NEAR(copy.bottom - text.bottom, 4, 1) << text << " " << copy;
  EXPECT_EQ(Element(n)->attr.text.shadow.kind, 1) << "the label keeps its shadow";
}

TEST_F(LabelTest, MeasuringATextGivesTheHeightOfOneLine) {
  TextElement info = Element(AddLabel("x"))->attr.text;
  int32_t w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  int16_t descent = CalcTextSize("Ab", info, &w1, &h1);
  CalcTextSize("Ab|rAb", info, &w2, &h2);
  EXPECT_EQ(h2, h1);
  EXPECT_EQ(w2, w1);
  EXPECT_GE(descent, 2);
  int32_t keep = 77;
  CalcTextSize("\xc3(", info, &keep, &keep);
  CalcTextSize("\xff", info, &keep, &keep);
  EXPECT_EQ(keep, 77);  // not UTF-8: left as it was
}

TEST_F(LabelTest, ValueLabelElementsTakeNoClickAndDrawNothing) {
  int16_t n = AddLabel("hover", 12, 40, 40);
  ElementRec* e = Element(n);
  e->kind = kKindValueLabel;
  e->classProc = ValueLabelClassRef();
  ElementMessageBlock b = Block(n);
  EXPECT_EQ(ValueLabelClass(kMsgClick, intptr_t(window), intptr_t(&b)), 0);
  EXPECT_EQ(ValueLabelClass(kMsgElementDraw, intptr_t(window), intptr_t(e)), 1);
  EXPECT_EQ(refimages::InkBounds(Surface(), 0xFFFFFF).right, 0);
}

TEST_F(LabelTest, CharacterSymbolsGiveTheCentreOfTheirInk) {
  Handle keep = theEHH;
  theEHH = table;
  int16_t n = AddLabel("", 24);
  ElementRec* e = Element(n);
  e->kind = kKindSymbolLabel;
  e->attr.text.labelTextId = 'H';
  LargePoint centre{-1, -1};
  EXPECT_EQ(GetSymbolOffset(n, &centre), 0);
  // An H of 24 points: its middle lies about half its cap height up from its baseline.
  EXPECT_GT(centre.h, 3 * kPt);
  EXPECT_LT(centre.h, 15 * kPt);
  EXPECT_GT(centre.v, 5 * kPt);
  const mem::OwnedHandle record(GetLabelRecord(Element(n)));
  ASSERT_EQ(mem::GetSize(record.Get()), 22);
  LabelRecord r;
  std::memcpy(&r, *record.Get(), sizeof r);
  EXPECT_EQ(r.textBytes, 1);
  EXPECT_EQ(r.lineCount, 1);
  EXPECT_EQ(r.ascent + r.descent, r.height);
  Element(n)->attr.text.labelTextId = ' ';
  LargePoint unchanged{-1, -1};
  EXPECT_EQ(GetSymbolOffset(n, &unchanged), 1);
  EXPECT_EQ(unchanged.v, -1);
  theEHH = keep;
}

}  // namespace
