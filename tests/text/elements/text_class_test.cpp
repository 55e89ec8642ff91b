// The text element class: creation by the text tool, growing a box to its
// text, rotation and sizing, drawing, editing in the rich-text editor and
// attribute changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawkit/large_coords.h"
#include "drawkit/shadow_copies.h"
#include "platform/graphics/picture.h"
#include "ui/windows/quartz_glue.h"
#include "drawkit/update_area.h"
#include "tests/support/reference_images.h"
#include "ui/windows/undo.h"
#include "tests/text/elements/text_element_fixture.h"
#include "text/elements/text_class.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/text_attributes.h"
#include "text/packed_text.h"
#include "text/elements/text_element_parts.h"
#include "text/format_runs.h"
#include "drawing/fonttable/font_table.h"
#include "platform/scrap/scrap.h"
#include "prefs/prefs_file.h"
#include "text/text_layout.h"
#include "text/text_defaults.h"

namespace {

using textelfix::kPt;
using textelfix::TextElementTest;

// Drives the text element class through its messages and checks the element record, its packed
// text and the pixels drawn. The fixture's helpers create, edit, rotate and read elements; where
// the editor opens, its typing and its closing command are queued first, because the call returns
// once the editor is closed. Drawn adds a cleared window surface and counts pixels that are not
// white. Several tests replace globals such as the zoom, the preferences, the memory budget or the
// Quartz switch, and put them back so that later tests start from the usual state.
struct CreationCase {
  int top, left, bottom, right;   // the tracked rectangle, points
  int width, height;              // the box made, points (height 0: one line)
};

TEST_F(TextElementTest, CreationMakesBoxesOfTheClickedOrDraggedSize) {
  // A drag counts in a direction from 10 points up. The second case is 5 points wide, so the width
  // becomes 300 while the dragged height of 100 stays. The third is 5 points high, so the width of
  // 200 stays and the height is that of one line.
  const CreationCase cases[] = {
      {40, 30, 40, 30, 375, 60},     // a click without drag
      {40, 30, 140, 35, 300, 100},   // narrower than 10 points
      {40, 30, 45, 230, 200, 0},     // lower than 10 points: one line
      {40, 30, 90, 130, 100, 50},
  };
  for (const CreationCase& c : cases) {
    int16_t n = Create(c.top, c.left, c.bottom, c.right, false);
    ASSERT_GE(n, 0);
    const ElementRec* e = Element(n);
    EXPECT_EQ(e->kind, kKindText);
    EXPECT_EQ(e->classProc, procs::RefOf(TXClass));
    EXPECT_EQ(e->bounds.top, c.top * kPt);
    EXPECT_EQ(e->bounds.left, c.left * kPt);
    EXPECT_EQ(e->bounds.right - e->bounds.left, c.width * kPt) << c.right;
    if (c.height) {
      EXPECT_EQ(e->bounds.bottom - e->bounds.top, c.height * kPt);
    } else {
      // The height of a line depends on the font, so a lower limit is checked here and not an
      // exact value.
      EXPECT_GE(e->bounds.bottom - e->bounds.top, 18 * kPt);
    }
    EXPECT_TRUE(EqualLargeRect(&e->bounds, &e->defining));
    EXPECT_EQ(e->attr.graphic.fillPattern, 1);
    EXPECT_EQ(e->attr.graphic.linePattern, 1);
    EXPECT_TRUE(IsValidPackedTXHandle(e->data));
  }
}

TEST_F(TextElementTest, ANewElementEditsAtOnceAndKeepsWhatWasTyped) {
  // The typing and the OK wait in the queue until Create opens the editor; without the OK the
  // editor would not close.
  ev::PostUnicodeText("Hello", 0);
  PostCommand(ev::Code("ok  "));
  int16_t n = Create(40, 30, 40, 30, true);
  ASSERT_GE(n, 0);
  EXPECT_EQ(TextOf(n), "Hello") << "typing replaced the selected whole";
  EXPECT_EQ(Element(n)->bounds.right - Element(n)->bounds.left, 375 * kPt) << "the editor keeps the box's size";
  EXPECT_EQ(Element(n)->bounds.bottom - Element(n)->bounds.top, 60 * kPt);
  EXPECT_FALSE(Element(n)->flags & kElemBeingEdited);
  EXPECT_EQ(reinterpret_cast<OtherDrawData*>(*info)->selectedChart, -1) << "no element is being edited";
  TxHandle tx = TXUnpack(window, Element(n)->data);
  ASSERT_TRUE(tx);
  EXPECT_TRUE((*tx)->flags & kTxRichText);
  EXPECT_EQ((*tx)->rects.dest.left, 0) << "the text lies relative to the box";
  TXDispose(tx);
}

TEST_F(TextElementTest, ANewElementLeftEmptyIsRemoved) {
  PostCommand(ev::Code("not!"));
  int16_t n = Create(40, 30, 40, 30, true);
  // Create still answers an element number after Cancel, so the number alone does not show that
  // the element exists; the count of the table does.
  ASSERT_GE(n, 0);
  EXPECT_EQ(CountTable(table, false), 0) << "Cancel of a new element leaves no empty box behind";
  ev::PostUnicodeText("kept", 0);
  PostCommand(ev::Code("ok  "));
  n = Create(40, 30, 40, 30, true);
  EXPECT_EQ(CountTable(table, false), 1);
}

TEST_F(TextElementTest, CancelLeavesThePackedTextAndCommitsTheStep) {
  int16_t n = AddText("Before", 20, 20, 60, 220);
  Handle before = Element(n)->data;
  int32_t size = mem::GetSize(before);
  PostCommand(ev::Code("not!"));
  // Edit answers 1 after Cancel as well, so the unchanged text and size, not the answer, show that
  // nothing was stored.
  EXPECT_EQ(Edit(n), 1);
  EXPECT_EQ(TextOf(n), "Before ") << "the plain text is kept as it was";
  EXPECT_EQ(mem::GetSize(Element(n)->data), size);
  EXPECT_EQ(CountTable(table, false), 1);
  EXPECT_FALSE(WindowStatePtr(window)->undoRecord) << "Cancel leaves no step to undo";

  // OK leaves the edit's step pending; a later Cancel commits it.
  PostCommand(ev::Code("ok  "));
  ASSERT_EQ(Edit(n), 1);
  EXPECT_TRUE(WindowStatePtr(window)->undoRecord) << "an edit confirmed can be undone";
  PostCommand(ev::Code("not!"));
  ASSERT_EQ(Edit(n), 1);
  EXPECT_FALSE(WindowStatePtr(window)->undoRecord);
}

TEST_F(TextElementTest, ANewElementTypesInThePreferencesFontAndAPastedOneInNone) {
  Handle prefs = mem::NewClearHandle(int32_t(sizeof(PrefsRecord)));
  ASSERT_TRUE(prefs);
  HandleTo<PrefsRecord> saved = currentPrefs;
  // The global points at a zeroed record of the test's own while the elements are made. It is put
  // back before the next ASSERT, so a failed check cannot leave it pointing at the disposed
  // handle.
  currentPrefs = HandleTo<PrefsRecord>(prefs);
  TextElement& font = (*currentPrefs)->objectText;
  font = DefaultTextAttributes();
  font.font = DefaultFontNumber;
  // 21 points with bold is set apart from the defaults, so finding both in the typed element shows
  // that they came from the preferences.
  font.size = 21;
  font.style = 1;

  ev::PostUnicodeText("Typed", 0);
  PostCommand(ev::Code("ok  "));
  int16_t typed = Create(40, 30, 40, 30, true);
  int16_t paste = CreateByPaste(u"Pasted", 120, 30);
  currentPrefs = saved;
  mem::DisposeHandle(prefs);

  ASSERT_GE(typed, 0);
  ASSERT_GE(paste, 0);
  EXPECT_EQ(TextOf(typed), "Typed");
  TextElement got = AttributesOf(typed);
  EXPECT_EQ(got.size, 21) << "typed in the preferences' size";
  EXPECT_TRUE(got.style & 1) << "and style";
  EXPECT_EQ(TextOf(paste), "Pasted");
  got = AttributesOf(paste);
  EXPECT_NE(got.size, 21) << "the clipboard's text brings its own font";
}

TEST_F(TextElementTest, RichTextIsNeverConvertedTwice) {
  int16_t n = AddText("Twice", 20, 20, 60, 220);
  PostCommand(ev::Code("ok  "));
  ASSERT_EQ(Edit(n), 1);
  std::string first = TextOf(n);
  // The first OK turns the plain text into RTF, closing space included. If the second edit took
  // that RTF for plain text, its control words would show up in the text.
  EXPECT_EQ(first, "Twice ") << "the plain text's closing space goes with it";
  PostCommand(ev::Code("ok  "));
  ASSERT_EQ(Edit(n), 1);
  EXPECT_EQ(TextOf(n), first) << "RTF read as RTF, not wrapped again";
}

TEST_F(TextElementTest, AdjustingTheHeightGrowsAlwaysButShrinksOnlyWhenAsked) {
  int16_t n = AddText("one line", 20, 20, 120, 220);
  TxHandle open = ExtractTX(window, Element(n), true);
  ASSERT_TRUE(open);
  // Storing the reference in data2 makes this the element's open text, which EAdjustTXObjectHeight
  // measures and keeps in step with the box.
  Element(n)->data2 = open.ref;
  int32_t text = CalcTotalHeight(open);
  EAdjustTXObjectHeight(window, Element(n), false);
  EXPECT_EQ(Element(n)->bounds.bottom, 120 * kPt) << "a box taller than its text stays";
  EAdjustTXObjectHeight(window, Element(n), true);
  // The last argument allows shrinking: the box of 100 points comes down to the height of its text
  // plus 2 points.
  EXPECT_EQ(Element(n)->bounds.bottom - Element(n)->bounds.top, text + 2 * kPt);
  EXPECT_EQ((*open)->rects.dest.bottom, Element(n)->bounds.bottom) << "the open text follows";
  // The reference is cleared before the text is disposed of, so the element does not point at a
  // text that is gone.
  Element(n)->data2 = 0;
  TXDispose(open);
}

TEST_F(TextElementTest, QuarterTurnsComeBackAndAFreeAngleTurnsAboutTheCentre) {
  int16_t n = AddText("Turn", 40, 40, 60, 140);   // 100 x 20 points
  LargeRect first = Element(n)->bounds;
  for (int i = 0; i < 4; i++) ASSERT_EQ(Rotate(n, kRotateRight), 1);
  // Four turns to the right add up to 360 degrees, which must read as angle 0 with the first box
  // restored exactly, without rounding left over from the turns.
  EXPECT_EQ(Rotation(n).angle, 0);
  EXPECT_TRUE(EqualLargeRect(&Element(n)->bounds, &first));

  int16_t m = AddText("Free", 40, 40, 60, 140);
  ASSERT_EQ(Rotate(m, kRotateFree + 45), 1);
  TxRotationInfo r = Rotation(m);
  EXPECT_EQ(r.angle, 45);

  const LargeRect& b = Element(m)->bounds;
  // At 45 degrees the box around a 100 by 20 rectangle is (100 + 20) / sqrt 2 = 84.85 points on
  // both sides.
  double side = 120.0 / std::sqrt(2.0);   // (100 + 20) / sqrt 2
  EXPECT_NEAR((b.right - b.left) / 256.0, side, 0.1);
  EXPECT_NEAR((b.bottom - b.top) / 256.0, side, 0.1);
  // Left plus right over 512 is the middle in points. The box from 40 to 140 across and 40 to 60
  // down has its centre at 90 and 50, and the turn must leave it there.
  EXPECT_NEAR((b.left + b.right) / 512.0, 90, 0.05);
  EXPECT_NEAR((b.top + b.bottom) / 512.0, 50, 0.05);
  EXPECT_TRUE(Element(m)->flags & kElemRotated);
  EXPECT_EQ(TextAngle(Element(m)), 45);
  EXPECT_EQ(Send(m, kMsgCanFlip, 0), 0) << "a text element cannot be flipped";
}

TEST_F(TextElementTest, ARotationWithoutARecordChangesNothing) {
  int16_t n = AddText("x", 40, 40, 60, 140);
  Handle packed = Element(n)->data;
  Element(n)->data = mem::NewHandle(10);   // no packed text to hold a record
  LargeRect before = Element(n)->bounds;
  uint32_t flags = Element(n)->flags;
  // The message still answers 1; what shows the refusal is that bounds and flags are as they were.
  EXPECT_EQ(Rotate(n, kRotateFree + 30), 1);
  EXPECT_TRUE(EqualLargeRect(&Element(n)->bounds, &before));
  EXPECT_EQ(Element(n)->flags, flags);
  // The real packed text goes back into the element, so whatever cleans up the table finds valid
  // data.
  mem::DisposeHandle(Element(n)->data);
  Element(n)->data = packed;
}

TEST(ClosestCorner, AnswersTheNearestWithinFourPointsTheFirstOnATie) {
  // Points are given as v, then h, in 256ths, so the reach of four points is 1024. {0, 1024} lies
  // exactly at the limit and counts, {-1025, 0} is one unit past it. {2000, 2040} is 560 and 520
  // units off the third corner, about 764 in all, so the answer is 2.
  const LargePoint corners[4] = {{0, 0}, {0, 2560}, {2560, 2560}, {2560, 0}};   // a 10-point square
  struct Case {
    LargePoint point;
    int16_t want;
  } cases[] = {
      {{100, 100}, 0}, {{0, 1024}, 0}, {{2000, 2040}, 2}, {{1280, 1280}, -1}, {{-1025, 0}, -1}, {{2560, 1600}, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(ClosestCorner(c.point, corners, 4), c.want) << c.point.v << "," << c.point.h;
  // Both points are 512 units away, so the order of the array decides.
  const LargePoint equal[2] = {{0, 512}, {0, -512}};
  EXPECT_EQ(ClosestCorner(LargePoint{0, 0}, equal, 2), 0);
}

TEST_F(TextElementTest, AResizeKeepsEightPointsAndMovesTheText) {
  int16_t n = AddText("size", 40, 40, 80, 140);
  TrackerRec t;
  NewTrackerObject(&t);
  // The tracked rectangle is 2 points high and 3 wide, below the minimum of 8, so both sides are
  // raised.
  SetLRect(&t.feedback.defining, 40 * kPt, 40 * kPt, 42 * kPt, 43 * kPt);
  TrackerMessageRecord r = {&t, table, n, LargePoint{0, 0}};
  ASSERT_EQ(Send(n, kMsgResize, intptr_t(&r)), 1);
  EXPECT_EQ(Element(n)->bounds.right - Element(n)->bounds.left, 8 * kPt);
  EXPECT_EQ(Element(n)->bounds.bottom - Element(n)->bounds.top, 8 * kPt);
  TxHandle tx = ExtractTX(window, Element(n), false);
  ASSERT_TRUE(tx);
  EXPECT_EQ((*tx)->rects.dest.right, 8 * kPt) << "the text's box took the new width";
  TXDispose(tx);
}

TEST_F(TextElementTest, SizingARotatedBoxByACornerTurnsTheMouseBack) {
  int16_t n = AddText("corner", 40, 40, 60, 140);
  ASSERT_EQ(Rotate(n, kRotateFree + 90), 1);
  TxRotationInfo r = Rotation(n);
  TrackerRec t;
  NewTrackerObject(&t);
  // The sizing starts at corner 2 as the rotation record gives it, that is, at its turned place on
  // the page.
  TrackerMessageRecord setup = {&t, table, n, r.corners[2]};
  // The button is held down while the setup message runs and released straight after it, so the
  // state does not reach later tests.
  ev::SetMouseState(Point{0, 0}, true);
  ASSERT_EQ(Send(n, kMsgSizeSetup, intptr_t(&setup)), 1);
  ev::SetMouseState(Point{0, 0}, false);
  TxRotationInfo tracked;
  // From the setup on, the tracker's feedback holds a packed text of its own with the rotation
  // record, and the sizing works on that copy.
  ASSERT_TRUE(ReadPackedRotation(t.feedback.data, &tracked));
  EXPECT_EQ(tracked.handleCorner, 2);
  EXPECT_TRUE(tracked.flags & kRotSizing);
  // Pull the turned bottom-right corner 10 points further down the page:
  // unturned, the box grows 10 points to the right.
  t.currentPoint = r.corners[2];
  t.currentPoint.v += 10 * kPt;
  ASSERT_EQ(SendClassMessage(t.feedback.classProc, kMsgSize, window, intptr_t(&t)), 1);
  ASSERT_TRUE(ReadPackedRotation(t.feedback.data, &tracked));
  // At 90 degrees the box's width runs down the page, so the 10 points added to v lengthen it from
  // 100 to 110 while the angle stays.
  EXPECT_NEAR((tracked.unrotated.right - tracked.unrotated.left) / 256.0, 110, 0.05);
  EXPECT_EQ(tracked.angle, 90);
  // The setup left this handle with the tracker, and the test disposes of it.
  DeleteHandle(t.feedback.data);
}

// The text's part of the undo of a rotation and of a resize: the saved
// rotation record and flags are exchanged with the current ones, so the
// same call undoes and redoes.
TEST_F(TextElementTest, UndoOfARotationTurnsBackAndRedoTurnsAgain) {
  int16_t n = AddText("turn", 40, 40, 60, 140);
  const LargeRect square = Element(n)->bounds;
  Handle rotation = SaveTXRotation(Element(n));
  EXPECT_FALSE(rotation) << "an unturned text has no record to keep";
  uint32_t flags = Element(n)->flags;
  ASSERT_EQ(Rotate(n, kRotateFree + 30), 1);
  const LargeRect turned = Element(n)->bounds;
  // After this call rotation holds the 30 degree record that was taken out of the element and
  // flags its turned state. That is what lets the next call, given the turned bounds, do the redo.
  ResizeBackTXClass(window, table, n, &square, &rotation, &flags);
  EXPECT_FALSE(IsFreeRotated(Element(n)));
  ASSERT_TRUE(rotation);
  ResizeBackTXClass(window, table, n, &turned, &rotation, &flags);
  EXPECT_TRUE(IsFreeRotated(Element(n)));
  EXPECT_EQ(Rotation(n).angle, 30);
  // The exchange handed the record back to the element, so there is nothing left here to dispose
  // of.
  EXPECT_FALSE(rotation);
}

TEST_F(TextElementTest, UndoOfAResizeOfATurnedTextPutsBackItsBox) {
  int16_t n = AddText("turned box", 40, 40, 60, 140);
  ASSERT_EQ(Rotate(n, kRotateFree + 30), 1);
  const TxRotationInfo before = Rotation(n);
  const LargeRect bounds = Element(n)->bounds;
  Handle rotation = SaveTXRotation(Element(n));
  ASSERT_TRUE(rotation);
  uint32_t flags = Element(n)->flags;
  TrackerRec t;
  NewTrackerObject(&t);
  t.previousRect = bounds;
  // The new rectangle keeps the top left corner and halves both sides, so the group resize has to
  // scale the unturned box in the record too.
  t.rect = LargeRect{bounds.top, bounds.left, bounds.top + (bounds.bottom - bounds.top) / 2,
                     bounds.left + (bounds.right - bounds.left) / 2};
  TrackerMessageRecord r = {&t, table, n, LargePoint{0, 0}};
  ASSERT_EQ(Send(n, kMsgGroupResize, intptr_t(&r)), 1);
  // This makes sure the resize did change the record; otherwise the checks after the undo would
  // pass without anything having been undone.
  ASSERT_NE(Rotation(n).unrotated.right, before.unrotated.right);
  ResizeBackTXClass(window, table, n, &bounds, &rotation, &flags);
  const TxRotationInfo after = Rotation(n);
  EXPECT_EQ(after.angle, 30);
  EXPECT_EQ(after.unrotated.left, before.unrotated.left);
  EXPECT_EQ(after.unrotated.right, before.unrotated.right);
  EXPECT_EQ(after.unrotated.bottom, before.unrotated.bottom);
  TxHandle tx = ExtractTX(window, Element(n), false);
  ASSERT_TRUE(tx);
  EXPECT_EQ((*tx)->rects.dest.right - (*tx)->rects.dest.left, before.unrotated.right - before.unrotated.left)
      << "the text is laid out in its old box";
  TXDispose(tx);
  DeleteHandle(rotation);
}

// The selection summary reads a text's attributes from the first format
// run of its packed text; two texts of different sizes mix.
TEST_F(TextElementTest, TheSelectionSummaryReadsTheTextsFirstRun) {
  // A failed ASSERT returns from the test at once, and the destructor resets the global callback
  // in that case too.
  struct Restore {
    ~Restore() { SetPackedFormatsProc(nullptr); }
  } restore;
  SetPackedFormatsProc(TXScanPackedFormats);
  int16_t n = AddText("summary", 40, 40, 60, 140);
  TextElement first{};
  ASSERT_TRUE(TXScanPackedFormats(Element(n)->data, &first));
  // The summary is taken over selected elements, so the flag has to be set before the scan.
  Element(n)->flags |= kElemSelected;
  GraphicElement graphic{};
  TextElement text{};
  int16_t firstOut = -1, kind = 0;
  uint8_t noRotation = 0;
  EXPECT_EQ(ScanATable(window, table, true, &graphic, &text, &firstOut, false, &noRotation, &kind), 1);
  EXPECT_EQ(text.font, first.font);
  EXPECT_EQ(text.size, first.size);
  EXPECT_EQ(text.style, first.style);
  EXPECT_GT(text.size, 0);
}

// A text made bold and 18 points in its RTF keeps plain runs of the
// default size in its packed text: the summary and the window's current
// text attributes read the RTF's first character, for the Text menu's
// marks and the font panel.
TEST_F(TextElementTest, ARichTextGivesTheAttributesOfItsRTF) {
  struct Restore {
    ~Restore() {
      SetPackedFormatsProc(nullptr);
      SetRichTextAttributesProc(nullptr);
      SetElementTextAttributesProc(nullptr);
      textStuff = {};
    }
  } restore;
  ev::PostUnicodeText("Bold words", 0);
  PostCommand(ev::Code("ok  "));
  int16_t n = Create(20, 20, 20, 20, true);
  ASSERT_GE(n, 0);
  AttributeMessageRecord r{};
  r.window = window;
  r.element = Element(n);
  r.mask = kAttrEverything;
  r.text = DefaultTextAttributes();
  r.text.size = 18;
  r.text.style = 1;
  ASSERT_EQ(Send(n, kMsgSetAttrib, intptr_t(&r)), 1);
  // Style bit 0 is bold. The change is confirmed in the RTF first, so that a style of 0 from the
  // scan below is the packed runs speaking and not a change that failed.
  ASSERT_EQ(AttributesOf(n).style & 1, 1) << "the RTF is bold";

  TextElement scanned{};
  ASSERT_TRUE(TXScanPackedFormats(Element(n)->data, &scanned));
  EXPECT_EQ(scanned.style, 0) << "without the rich-text reader only the packed runs speak";
  SetRichTextAttributesProc(ReadRTFTextAttributes);
  ASSERT_TRUE(TXScanPackedFormats(Element(n)->data, &scanned));
  EXPECT_EQ(scanned.style & 1, 1);
  EXPECT_EQ(scanned.size, 18);

  SetPackedFormatsProc(TXScanPackedFormats);
  SetElementTextAttributesProc(TXElementTextAttributes);
  Element(n)->flags |= kElemSelected;
  OtherDrawData* other = reinterpret_cast<OtherDrawData*>(*info);
  // With one element selected, CalcTextProc asks for the text attributes of that element by its
  // number.
  other->oneSelected = 1;
  other->singleSelected = n;
  // The result is cleared first, so the bold and the 18 points must come from this call.
  textStuff = {};
  ASSERT_EQ(CalcTextProc(window), 1);
  EXPECT_EQ(textStuff.style & 1, 1);
  EXPECT_EQ(textStuff.size, 18);
  EXPECT_EQ(textStuff.font, AttributesOf(n).font);
  EXPECT_EQ(OpenTextOf(Element(n)), TxHandle()) << "the reading leaves no text open";

  // Several selected: the summary's text, here one rich text and one plain.
  int16_t m = AddText("plain", 100, 20, 130, 220);
  Element(m)->flags |= kElemSelected;
  other->oneSelected = 0;
  other->severalSelected = 1;
  // Neither text has the size 9 here; it stands in the window's stored selection text alone, so
  // finding it shows that this is the source when several are selected.
  other->selectionText.size = 9;
  ASSERT_EQ(CalcTextProc(window), 1);
  EXPECT_EQ(textStuff.size, 9);
}

TEST_F(TextElementTest, AMoveCarriesTheRotationRecord) {
  int16_t n = AddText("move", 40, 40, 60, 140);
  ASSERT_EQ(Rotate(n, kRotateFree + 30), 1);
  LargeRect before = Element(n)->bounds;
  TrackerRec t;
  NewTrackerObject(&t);
  // The move is the difference of the two points, 5 points down and 10 to the right.
  t.previousPoint = {0, 0};
  t.currentPoint = {5 * kPt, 10 * kPt};
  TrackerMessageRecord r = {&t, table, n, LargePoint{0, 0}};
  ASSERT_EQ(Send(n, kMsgOffset, intptr_t(&r)), 1);
  TxRotationInfo after = Rotation(n);
  EXPECT_EQ(after.angle, 30);
  EXPECT_NEAR(Element(n)->bounds.left - before.left, 10 * kPt, 2);
  EXPECT_NEAR(Element(n)->bounds.top - before.top, 5 * kPt, 2);
  // The unturned box moves with the bounds, its left edge from 40 to 50 points. If the record
  // stayed behind, the next reading of it would put the text back at the old place.
  EXPECT_NEAR(after.unrotated.left, 50 * kPt, 2);
}

TEST_F(TextElementTest, EditingARotatedElementOpensItUnturnedAndTurnsItBack) {
  int16_t n = AddText("Thirty", 40, 40, 80, 240);
  ASSERT_EQ(Rotate(n, kRotateFree + 30), 1);
  ev::PostUnicodeText("Longer text now", 0);
  PostCommand(ev::Code("ok  "));
  ASSERT_EQ(Edit(n), 1);
  TxRotationInfo r = Rotation(n);
  EXPECT_EQ(r.angle, 30);
  // The parked flag must be gone once the editor has closed and the turn is back in force.
  EXPECT_FALSE(r.flags & kRotParked);
  LargePoint centre = {r.unrotated.top + (r.unrotated.bottom - r.unrotated.top) / 2,
                       r.unrotated.left + (r.unrotated.right - r.unrotated.left) / 2};
  EXPECT_EQ(r.centre.v, centre.v);
  EXPECT_EQ(r.centre.h, centre.h) << "turned about the centre of its new box";
  EXPECT_EQ(r.unrotated.top, 40 * kPt) << "the edited box keeps its top-left";
  EXPECT_TRUE(EqualLargeRect(&Element(n)->bounds, &r.bounds));
  EXPECT_TRUE(IsFreeRotated(Element(n)));

  // A text typed in the editor (rich text already), turned, opened and
  // confirmed unchanged: the turn and the middle of the box stay.
  ev::PostUnicodeText("Typed", 0);
  PostCommand(ev::Code("ok  "));
  int16_t t = Create(20, 20, 20, 20, true);
  ASSERT_GE(t, 0);
  ASSERT_EQ(Rotate(t, kRotateFree + 30), 1);
  const TxRotationInfo turned = Rotation(t);
  PostCommand(ev::Code("ok  "));
  ASSERT_EQ(Edit(t), 1);
  EXPECT_TRUE(IsFreeRotated(Element(t)));
  const TxRotationInfo again = Rotation(t);
  EXPECT_EQ(again.angle, 30);
  // A point of difference is allowed, as the box passes through the editor and the turn is worked
  // out again.
  EXPECT_NEAR(again.centre.v, turned.centre.v, kPt);
  EXPECT_NEAR(again.centre.h, turned.centre.h, kPt);
  EXPECT_TRUE(EqualLargeRect(&Element(t)->bounds, &again.bounds));

  int16_t q = AddText("Quarter", 100, 40, 120, 140);
  // The quarter turn is set through the flags alone, with no record in the packed text, and the
  // edit has to carry these bits through unchanged.
  Element(q)->flags |= kElemRotated | kElemQuarterTurnOnly | kElemTurn90;
  PostCommand(ev::Code("ok  "));
  ASSERT_EQ(Edit(q), 1);
  EXPECT_EQ(Element(q)->flags & kElemRotationBits, kElemRotated | kElemQuarterTurnOnly | kElemTurn90);
  TxRotationInfo none;
  EXPECT_FALSE(ReadPackedRotation(Element(q)->data, &none)) << "a quarter turn keeps no record";
}

TEST_F(TextElementTest, ARefusedAttributeChangeLeavesNoOpenText) {
  int16_t n = AddText("attr", 20, 20, 60, 220);
  Handle packed = Element(n)->data;
  ASSERT_EQ(SetTextSize(n, 24), 1);
  // A successful change replaces the packed handle, so comparing handles tells a change from a
  // refusal; the loop below relies on this.
  EXPECT_NE(Element(n)->data, packed) << "the attributes were applied";
  EXPECT_EQ(Element(n)->data2, 0u);
  EXPECT_EQ(AttributesOf(n).size, 24);

  // Memory too short to make the rich text refuses the change: the packed
  // text stays, and the text unpacked for it is gone again.
  int16_t m = AddText(std::string(3000, 'x').c_str(), 80, 20, 120, 220);
  packed = Element(m)->data;
  const size_t budget = mem::GetBudget();
  int refused = 0;
  // Each round allows 64 bytes more than are in use, so the change fails at one allocation after
  // another until there is enough for it to succeed.
  for (size_t extra = 0; extra < 65536 && Element(m)->data == packed; extra += 64) {
    size_t handles = mem::LiveHandles();
    mem::SetBudget(mem::BytesInUse() + extra);
    int16_t answer = SetTextSize(m, 24);
    // The full budget is back before the checks, so neither they nor the next round run short of
    // memory.
    mem::SetBudget(budget);
    // A refusal for lack of memory answers 1 as well; the 0 at the end of the test belongs to a
    // message without an element.
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(Element(m)->data2, 0u) << extra;
    if (Element(m)->data != packed) break;
    refused++;
    EXPECT_EQ(mem::LiveHandles(), handles) << "nothing left behind at " << extra;
  }
  // At least one round must have been refused, or the loop would have tested nothing.
  EXPECT_GT(refused, 0);
  EXPECT_NE(Element(m)->data, packed) << "with the memory, the change is made";

  // A change of nothing (no element) answers 0.
  AttributeMessageRecord r{};
  r.window = window;
  EXPECT_EQ(TXClass(kMsgSetAttrib, intptr_t(window), intptr_t(&r)), 0);
}

// --- drawing ---------------------------------------------------------------------------

struct Drawn : TextElementTest {
  cairo_surface_t* Surface() { return gfx::GetPortSurface(win::GetWindowPort(window)); }
  void Clear() {
    gfx::SetPort(win::GetWindowPort(window));
    gfx::EraseRect(Rect{0, 0, 200, 300});
  }
  // Counts the pixels that are not white; bottom and right are outside the area, so 20 to 60
  // covers 40 rows.
  int Ink(int top, int left, int bottom, int right) {
    int count = 0;
    for (int y = top; y < bottom; y++)
      for (int x = left; x < right; x++) count += refimages::PixelAt(Surface(), x, y) != 0xFFFFFF;
    return count;
  }
  // The surface is wiped first, so the ink counted afterwards belongs to this one drawing.
  int16_t Draw(int16_t n) {
    Clear();
    return Send(n, kMsgElementDraw, intptr_t(Element(n)));
  }
};

TEST_F(Drawn, RichTextDrawsFromItsCachedPDF) {
  int16_t n = AddText("Drawn", 20, 20, 60, 220);
  // The edit turns the plain text into rich text, which is the kind drawn through the cached PDF.
  PostCommand(ev::Code("ok  "));
  ASSERT_EQ(Edit(n), 1);
  ASSERT_EQ(Draw(n), 1);
  EXPECT_GT(Ink(20, 20, 60, 220), 40) << "the text's ink shows in its box";
  EXPECT_EQ(Ink(70, 0, 200, 300), 0);
  EXPECT_TRUE(Element(n)->flags & kElemPDFValid);
  EXPECT_TRUE(CachedPDF(Element(n)));
  refimages::Difference d = refimages::CompareWithReference(
      Surface(), std::string(QP_TEST_DATA) + "/text_element_drawn.png", std::string(QP_BUILD_DIR) + "/text_element_drawn.png", 64);
  EXPECT_LT(d.farFraction, 0.02);
}

// Undo of a change to a rich text draws the text as it was, not the drawing
// cached from the changed text.
TEST_F(Drawn, UndoOfATextChangeDrawsTheTextAsItWas) {
  int16_t n = AddText("Before", 20, 20, 60, 220);
  PostCommand(ev::Code("ok  "));
  ASSERT_EQ(Edit(n), 1);  // a rich text now, as the editor leaves it
  CommitUndo(window);
  ASSERT_EQ(Draw(n), 1);
  // The pixels are copied to an image of their own, since the later drawings paint over the
  // window's surface. Its 300 by 200 matches the area that Clear wipes.
  cairo_surface_t* before = cairo_surface_create_similar_image(Surface(), CAIRO_FORMAT_RGB24, 300, 200);
  cairo_t* cr = cairo_create(before);
  cairo_set_source_surface(cr, Surface(), 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);

  Element(n)->flags |= kElemSelected;
  // The undo step has to be saved before the change, while the element still holds the old text,
  // and the element has to be selected by then.
  SaveDrawUndo(window, kUndoAttributes);
  ASSERT_EQ(SetTextSize(n, 30), 1);
  ASSERT_EQ(Draw(n), 1);
  ASSERT_TRUE(CachedPDF(Element(n))) << "the changed text is drawn from its cache";
  // If the change did not show, the comparison after the undo would succeed without proving
  // anything.
  EXPECT_GT(refimages::Compare(before, Surface(), 64).farFraction, 0.001) << "the change shows";

  ASSERT_TRUE(WindowStatePtr(window)->undoRecord);
  DoDrawUndo(Handle(WindowStatePtr(window)->undoRecord));
  ASSERT_EQ(Draw(n), 1);
  const refimages::Difference d = refimages::Compare(before, Surface(), 64);
  EXPECT_EQ(d.farFraction, 0.0) << "after Undo the page shows the old text";
  cairo_surface_destroy(before);
}

TEST_F(Drawn, WhatIsNotDrawn) {
  int16_t n = AddText("Hidden", 20, 20, 60, 220);
  Element(n)->flags |= kElemBeingEdited;
  ASSERT_EQ(Draw(n), 1);
  EXPECT_EQ(Ink(0, 0, 200, 300), 0) << "an element in the editor draws nothing";
  Element(n)->flags &= ~kElemBeingEdited;

  Element(n)->kind = 110;
  // The placeholder kind is skipped while an export is under way, which this global signals; it
  // goes back to 0 right after the drawing.
  MakingPicture = 0xFFFF;
  ASSERT_EQ(Draw(n), 1);
  MakingPicture = 0;
  EXPECT_EQ(Ink(0, 0, 200, 300), 0) << "a placeholder is left out of an exported page";
  Element(n)->kind = kKindText;
  ASSERT_EQ(Draw(n), 1);
  EXPECT_GT(Ink(20, 20, 60, 220), 40);
}

// The offsets of a short picture comment of a kind in a picture's opcodes
// (version 2 opcodes stand at even offsets).
std::vector<size_t> ShortComments(gfx::PicHandle pic, int kind) {
  std::vector<size_t> at;
  const uint8_t* b = reinterpret_cast<const uint8_t*>(*Handle(pic));
  const size_t size = size_t(mem::GetSize(Handle(pic)));
  // The scan starts at 10, behind the picture's size word and its frame rectangle. Values are
  // stored high byte first: opcode 00 A0, then the kind, so comment 152 reads 00 A0 00 98.
  for (size_t i = 10; i + 4 <= size; i += 2)
    if (b[i] == 0x00 && b[i + 1] == 0xA0 && (b[i + 2] << 8 | b[i + 3]) == kind) at.push_back(i);
  return at;
}

// Drawn through QuickDraw into a picture being made, a text element's text
// is marked as a string: picture comment 152 before it and 153 after.
TEST_F(Drawn, InAPictureTheTextIsMarkedAsAString) {
  int16_t n = AddText("Marked", 20, 20, 60, 220);
  // With Quartz switched off the text takes the QuickDraw path. The destructor switches it on
  // again even when an ASSERT leaves the test early.
  struct QuickDrawOnly {
    QuickDrawOnly() { SetQuartzAvailable(false); }
    ~QuickDrawOnly() { SetQuartzAvailable(true); }
  } quickDraw;
  const Rect frame{0, 0, 200, 300};
  // The same drawing is recorded twice, with the global set and then clear, so the marks are shown
  // to depend on MakingPicture and not on an open picture.
  for (const uint16_t making : {uint16_t(1), uint16_t(0)}) {
    gfx::SetPort(win::GetWindowPort(window));
    gfx::PicHandle pic = gfx::OpenPicture(frame);
    ASSERT_TRUE(pic);
    MakingPicture = making;
    EXPECT_EQ(Draw(n), 1);
    MakingPicture = 0;
    gfx::ClosePicture();
    const std::vector<size_t> begin = ShortComments(pic, 152), end = ShortComments(pic, 153);
    gfx::KillPicture(pic);
    if (making) {
      ASSERT_EQ(begin.size(), 1u) << "the string begins";
      ASSERT_EQ(end.size(), 1u) << "and ends";
      EXPECT_LT(begin[0], end[0]);
    } else {
      EXPECT_TRUE(begin.empty() && end.empty()) << "drawn outside a picture being made, nothing is marked";
    }
  }
}

TEST_F(Drawn, ATrackingImageStrokesItsBoxInDarkBlueOnly) {
  int16_t n = AddText("Tracked", 20, 20, 60, 220);
  Element(n)->flags |= kElemTracking;
  ASSERT_EQ(Draw(n), 1);
  int blue = 0, other = 0;
  for (int y = 0; y < 200; y++)
    for (int x = 0; x < 300; x++) {
      uint32_t p = refimages::PixelAt(Surface(), x, y);
      // White pixels are skipped. A blue that is blended with white raises red and green equally
      // and stays well ahead of both, so it passes the test below; anything else counts as other.
      if (p == 0xFFFFFF) continue;
      int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
      (r == g && b > r + 40 ? blue : other)++;   // a blue, anti-aliased against white
    }
  // The outline of a 200 by 40 box is 480 pixels long, so 300 leaves room for faint ones.
  EXPECT_GT(blue, 300) << "the frame of a 200 x 40 box";
  EXPECT_EQ(Ink(30, 30, 50, 210), 0) << "no text inside";
  EXPECT_LT(other, blue / 4);
}

TEST_F(Drawn, WithoutQuartzAFreelyRotatedElementShowsItsBoxOnly) {
  int16_t n = AddText("Rotated text", 60, 60, 100, 240);
  ASSERT_EQ(Rotate(n, kRotateFree + 30), 1);
  Element(n)->attr.graphic.linePattern = 3;
  Element(n)->attr.graphic.lineForeColor = elemfix::kBlack;
  Element(n)->attr.graphic.penWidth = 256;
  // The switch is off for this one drawing and goes back on before the counts.
  SetQuartzAvailable(false);
  ASSERT_EQ(Draw(n), 1);
  SetQuartzAvailable(true);
  EXPECT_GT(Ink(0, 0, 200, 300), 100) << "the turned outline";
  // The box's centre is at 80 down and 150 across, and a turn leaves it there, so text drawn in
  // the box would put ink in this area.
  EXPECT_EQ(Ink(72, 130, 88, 170), 0) << "no text in the middle";
}

TEST_F(Drawn, AnUnreadableTextLeavesTheWindowAsItWas) {
  int16_t n = AddText("x", 20, 20, 60, 220);
  Handle packed = Element(n)->data;
  Element(n)->data = mem::NewHandle(200);   // not a packed text
  std::memset(*Element(n)->data, 0x7F, 200);
  Element(n)->flags |= kElemPDFValid;       // a stored flag with no PDF behind it
  Element(n)->second = Handle();
  // The false flag must not hide the unreadable text: the drawing answers 0, clears StaticTXIsOK
  // and closes the context it opened.
  EXPECT_EQ(Draw(n), 0);
  EXPECT_EQ(StaticTXIsOK, 0);
  EXPECT_EQ(WindowQuartzRecord(window), nullptr) << "no context left open";
  EXPECT_FALSE(CachedPDF(Element(n)));
  mem::DisposeHandle(Element(n)->data);
  // The real text and flag are put back, so the element is sound again when the fixture cleans up.
  Element(n)->data = packed;
  Element(n)->flags &= ~kElemPDFValid;
}

// At a quarter, a soft shadow of one point each way is one pixel right and
// one down (no blur): the ink grows by a pixel on those sides only.
TEST_F(Drawn, ASoftShadowOfOnePointFallsOnePixelAwayAtAQuarter) {
  int16_t n = AddText("SHADE", 40, 40, 160, 1000);
  ASSERT_EQ(SetTextSize(n, 48), 1);
  // At a quarter the box from 40 to 1000 points runs from pixel 10 to 250 and so fits on the 300
  // pixel surface.
  view.zoomNumerator = 1;
  view.zoomDenominator = 4;
  ASSERT_EQ(Draw(n), 1);
  refimages::Box plain = refimages::InkBounds(Surface(), 0xFFFFFF);
  ShadowRec& shadow = Element(n)->attr.graphic.shadow;
  shadow.kind = kShadowSoft;
  shadow.offsetH = shadow.offsetV = 1;
  shadow.pattern = 100;
  ASSERT_EQ(Draw(n), 1);
  refimages::Box shadowed = refimages::InkBounds(Surface(), 0xFFFFFF);
  // The zoom is restored before the ASSERT below, which could otherwise leave the test with the
  // quarter still set.
  view.zoomNumerator = view.zoomDenominator = 1;
  ASSERT_GT(plain.right - plain.left, 20) << "the text's ink at a quarter";
  EXPECT_EQ(shadowed.left, plain.left);
  EXPECT_EQ(shadowed.top, plain.top);
  EXPECT_EQ(shadowed.right, plain.right + 1);
  EXPECT_EQ(shadowed.bottom, plain.bottom + 1);
}

TEST_F(Drawn, AStoredValidFlagWithoutAPDFRendersAfresh) {
  int16_t n = AddText("Fresh", 20, 20, 60, 220);
  PostCommand(ev::Code("ok  "));
  ASSERT_EQ(Edit(n), 1);
  // The handle is neither null nor disposed, so the drawing has to look at its contents to see
  // that it is no PDF.
  Handle stranger = mem::NewHandle(16);   // a live handle that is no PDF
  Element(n)->second = stranger;
  Element(n)->flags |= kElemPDFValid;
  ASSERT_EQ(Draw(n), 1);
  EXPECT_GT(Ink(20, 20, 60, 220), 40);
  EXPECT_NE(Element(n)->second, stranger);
  EXPECT_TRUE(CachedPDF(Element(n)));
  // The test still owns this handle: the drawing replaces it in second, and the dispose here shows
  // that it must not free it.
  mem::DisposeHandle(stranger);
}

}  // namespace

namespace {

TEST_F(Drawn, ATurnedElementDrawsItsTextTurned) {
  int16_t n = AddText("Turned text here", 80, 60, 100, 240);
  PostCommand(ev::Code("ok  "));
  ASSERT_EQ(Edit(n), 1);
  ASSERT_EQ(Rotate(n, kRotateFree + 90), 1);
  ASSERT_EQ(Draw(n), 1);
  refimages::Box ink = refimages::InkBounds(Surface(), 0xFFFFFF);
  // Turned by 90 degrees, the long line of text runs down the page, so its ink must be more than
  // twice as high as it is wide.
  EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left)) << "upright lines of a text turned a quarter";
  for (int16_t angle : {30, 300}) {
    ASSERT_EQ(Rotate(n, int16_t(kRotateFree + angle)), 1);
    ASSERT_EQ(Draw(n), 1);
    EXPECT_GT(Ink(0, 0, 200, 300), 40) << angle;
  }
}

}  // namespace

namespace {

// The arrow tool's click finds a text element by drawing it into the hit
// port, wherever the window's own context is.
TEST_F(Drawn, AClickInsideTheBoxHitsTheElement) {
  // The hit port is where HitElement draws the element, so it has to exist before the first hit
  // test.
  CreateHitPort();
  int16_t n = AddText("Hit me", 80, 60, 100, 240);
  ElementMessageBlock b{};
  b.window = window;
  b.table = table;
  b.element = Element(n);
  b.elementNumber = n;
  b.classProc = Element(n)->classProc;
  // The point is v, then h: 90 down and 200 across lies inside the box of 80 to 100 by 60 to 240,
  // and 150 down lies below it.
  b.point = {90 * kPt, 200 * kPt};
  EXPECT_TRUE(HitElement(window, &b));
  b.point = {150 * kPt, 200 * kPt};
  EXPECT_FALSE(HitElement(window, &b));
}

}  // namespace

namespace {

TEST_F(TextElementTest, AZoomedPageKeepsTheBoxThroughAnEdit) {
  view.zoomNumerator = 4;
  view.zoomDenominator = 3;
  int16_t n = AddText("Zoomed", 20, 20, 80, 395);
  PostCommand(ev::Code("ok  "));
  ASSERT_EQ(Edit(n), 1);
  // At four thirds the box of 375 by 60 points covers 500 by 80 pixels; coming back to points may
  // cost up to one point.
  EXPECT_NEAR(Element(n)->bounds.right - Element(n)->bounds.left, 375 * kPt, kPt);
  EXPECT_NEAR(Element(n)->bounds.bottom - Element(n)->bounds.top, 60 * kPt, kPt);
  view.zoomNumerator = view.zoomDenominator = 1;
}

}  // namespace

namespace {

// RenderTableOn gets the address of this variable and PageContext hands its value out as the
// window's context, so the elements draw onto the test's own page.
gfx::CGContextRef gPage = nullptr;
gfx::CGContextRef PageContext(WindowRef) { return gPage; }

// The window's update draws every element into its own context.
TEST_F(TextElementTest, AnUpdateDrawsTurnedTextIntoTheWindowsContext) {
  // The services are registered by address, so the record is static and the registration is taken
  // back at the end of the test.
  static const WindowDrawingServices services = {nullptr, PageContext, nullptr};
  SetWindowDrawingServices(&services);
  view.zoomNumerator = 3;
  view.zoomDenominator = 2;
  int16_t n = AddText("Turned in an update", 40, 30, 70, 160);
  PostCommand(ev::Code("ok  "));
  ASSERT_EQ(Edit(n), 1);
  ASSERT_EQ(Rotate(n, kRotateFree + 30), 1);
  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 300, 200);
  elemfix::RenderTableOn(window, table, page, 300, 200, &gPage);
  refimages::Box ink = refimages::InkBounds(page, 0xFFFFFF);
  EXPECT_GT(ink.right - ink.left, 50);
  EXPECT_GT(ink.bottom - ink.top, 30) << "a line of text turned 30 degrees";
  cairo_surface_destroy(page);
  SetWindowDrawingServices(nullptr);
  view.zoomNumerator = view.zoomDenominator = 1;
}

}  // namespace

namespace {

// CreateByPaste puts the given text on the clipboard and makes an element from it in one step; the
// text must arrive without the closing space that plain texts carry.
TEST_F(TextElementTest, CreateAndPasteOpensTheEditorWithTheClipboard) {
  int16_t n = CreateByPaste(u"From the clipboard", 40, 30);
  ASSERT_GE(n, 0);
  EXPECT_EQ(TextOf(n), "From the clipboard");
}

}  // namespace

namespace {

TEST_F(TextElementTest, SetFontRenumbersPlainRunsAndLeavesRichTextAlone) {
  int16_t n = AddText("fonts", 20, 20, 60, 220);
  TxHandle tx = TXUnpack(window, Element(n)->data);
  ASSERT_TRUE(tx);
  int16_t stored = TXFormats(**tx)[0].font;
  TXDispose(tx);
  FontTableEntry entry{};
  entry.name[0] = 4;
  std::memcpy(entry.name + 1, "Test", 4);
  // The entry maps the number stored in the text to a local one. Seven higher is sure to differ,
  // so the renumbering can be seen in the first run.
  entry.stored = stored;
  entry.local = int16_t(stored + 7);
  textFontHandle = mem::HandleFromBytes(&entry, sizeof entry);
  ElementMessageBlock block{};
  block.element = Element(n);
  // The answer 1 reports that runs were renumbered. The text is unpacked again afterwards, because
  // the earlier copy was disposed of and would not show the change.
  EXPECT_EQ(Send(n, kMsgSetFont, intptr_t(&block)), 1);
  tx = TXUnpack(window, Element(n)->data);
  EXPECT_EQ(TXFormats(**tx)[0].font, stored + 7);
  TXDispose(tx);

  PostCommand(ev::Code("ok  "));
  ASSERT_EQ(Edit(n), 1);
  block.element = Element(n);
  EXPECT_EQ(Send(n, kMsgSetFont, intptr_t(&block)), 0) << "rich text names its fonts";
  mem::DisposeHandle(textFontHandle);
  // The global is emptied after the dispose, so no later lookup follows a handle that is gone.
  textFontHandle = Handle();
}

}  // namespace
