// The stacking order, locking and text numbering, the memory a table holds,
// the text shadow copy, and the align command with its dialog.
#include <gtest/gtest.h>

#include <vector>

#include "drawkit/selection_edits.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/table_edit.h"
#include "drawing/window/arrangement.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/shadow_fill.h"
#include "drawing/window/window_commands.h"
#include "drawing_page_fixture.h"
#include "foundation/handles.h"
#include "platform/events/input.h"

namespace {

constexpr int32_t kPt = 256;

// Each test starts with four rectangles, 5 by 5, whose tops are 0, 10, 20 and 30. The pile holds
// their element numbers in the order they were added, which is bottom to top.
struct Arrangement : drawfixture::DrawingPage {
  std::vector<int16_t> pile;
  void SetUp() override {
    drawfixture::DrawingPage::SetUp();
    for (int k = 0; k < 4; ++k) pile.push_back(AddRect(10 * k, 0, 10 * k + 5, 5));
  }
  // Sets flags without clearing others, so a test that selects more than once must unselect first.
  void Select(std::initializer_list<int16_t> elements) {
    for (int16_t n : elements) Element(n)->flags |= kElemSelected;
    GetSelectedInfo(window);
  }
};

// The expected piles read from bottom to top. Sending b and d to the back gives b, d, a, c: the
// moved ones keep their order among themselves, and so do those left behind.
TEST_F(Arrangement, ThePileCommandsKeepTheOrderOfTheSelection) {
  const int16_t a = pile[0], b = pile[1], c = pile[2], d = pile[3];
  struct Case {
    const char* name;
    std::initializer_list<int16_t> selected;
    void (*move)(WindowRef);
    std::vector<int16_t> expected;
  };
  // With a and c one step forward, a passes b and c passes d, giving b, a, d, c. An element
  // already at the end it is sent towards stays there.
  const Case cases[] = {
      {"to back", {b, d}, [](WindowRef w) { MoveInPile(w, 0); }, {b, d, a, c}},
      {"bottom to back", {a}, [](WindowRef w) { MoveInPile(w, 0); }, {a, b, c, d}},
      {"to front", {a, c}, [](WindowRef w) { MoveInPile(w, 1); }, {b, d, a, c}},
      {"one forward", {a, c}, [](WindowRef w) { Shuffle(w, true); }, {b, a, d, c}},
      {"one back", {b, d}, [](WindowRef w) { Shuffle(w, false); }, {b, a, d, c}},
      // Moved one after the other: the upper one steps back over the lower.
      {"neighbours forward", {a, b}, [](WindowRef w) { Shuffle(w, true); }, {a, b, c, d}},
      {"top forward", {d}, [](WindowRef w) { Shuffle(w, true); }, {a, b, c, d}},
  };
  for (const Case& k : cases) {
    // Back to a, b, c, d with nothing selected.
    for (int16_t n : pile) RemoveElement(table(), n);
    // The elements were only unlinked above: their records and numbers remain, so the same numbers
    // can be put back. The last element is read anew for each insertion, which rebuilds the order
    // a, b, c, d.
    Handle t = table();
    for (int16_t n : pile) InsertAfter(&t, n, TableHeader(t)->last);
    // The previous case's selection has to go first, because Select only adds to it.
    UnHiliteAll(window, table());
    Select(k.selected);
    k.move(window);
    EXPECT_EQ(TablePile(table()), k.expected) << k.name;
  }
  Handle indexes = GetIndexes(window, table(), kElemSelected, false);
  ASSERT_TRUE(indexes);
  // The handle holds one int16_t for each element found, so 2 bytes mean one element. The caller
  // disposes of the handle.
  EXPECT_EQ(mem::GetSize(indexes), 2);   // only d of the last case, top to bottom
  DeleteHandle(indexes);
}

// The seriesId counts the texts of both kinds together, and category counts within one kind. The
// bullet text is thus 2 and 1, and the second plain text 3 and 2, both negated because it is
// locked.
TEST_F(Arrangement, LockedTextCarriesNegativeNumbersUntilUnlocked) {
  Element(pile[0])->kind = kKindText;
  Element(pile[1])->kind = 49;   // bullet text
  Element(pile[2])->kind = kKindText;
  Element(pile[2])->flags |= kElemLocked;
  NumberDrawingElements(window, table());
  EXPECT_EQ(Element(pile[0])->seriesId, 1);
  EXPECT_EQ(Element(pile[0])->category, 1);
  EXPECT_EQ(Element(pile[1])->seriesId, 2);
  EXPECT_EQ(Element(pile[1])->category, 1);
  EXPECT_EQ(Element(pile[2])->seriesId, -3);
  EXPECT_EQ(Element(pile[2])->category, -2);
  EXPECT_EQ(Element(pile[3])->category, 0);   // a rectangle is not numbered
  Select({pile[2]});
  ASSERT_TRUE(CheckForLocks(window));
  // Unlocking turns -3 and -2 into 3 and 2; the test does not call the numbering again itself.
  SetLock(window, false);
  EXPECT_FALSE(CheckForLocks(window));
  EXPECT_EQ(Element(pile[2])->seriesId, 3);
  EXPECT_EQ(Element(pile[2])->category, 2);
}

// A rectangle drawn out on the page numbers the page's texts again.
TEST_F(Arrangement, AnElementDrawnOutNumbersThePagesTextsAgain) {
  // A copy, not the pointer, since the current services are about to be replaced and the old ones
  // must be restored afterwards.
  const CreationServices saved = *GetCreationServices();
  CreationServices creation = saved;
  creation.numberElements = NumberDrawingElements;
  SetCreationServices(&creation);
  Element(pile[0])->kind = kKindText;
  Element(pile[2])->kind = kKindText;
  page()->viewScale = kScale100;
  // The tool decides what a drag on the page creates, so this must be set before the events are
  // handled.
  page()->tool = kKindRect;
  const Point a = Local(200, 100), b = Local(250, 200);
  ev::PostMouseDown(win::LocalToGlobal(window, a), 0);
  ev::PostMouseMoved(win::LocalToGlobal(window, b), 0);
  ev::PostMouseUp(win::LocalToGlobal(window, b), 0);
  ev::RunUntilIdle();
  SetCreationServices(&saved);
  EXPECT_EQ(CountTable(table(), false), 5);
  // The test never numbers the texts itself, so 1 and 2 can only come from the service called when
  // the new rectangle was created.
  EXPECT_EQ(Element(pile[0])->category, 1);
  EXPECT_EQ(Element(pile[2])->category, 2);
}

TEST_F(Arrangement, TableMemoryCountsDataAndNestedTables) {
  int32_t bare = 0;
  ASSERT_EQ(GetTableMemory(window, table(), &bare), 1);
  EXPECT_EQ(bare, mem::GetSize(table()));
  Element(pile[0])->data = NewZeroHandle(100);
  Handle nested;
  ASSERT_EQ(MakeNewElemTable(&nested), 1);
  // MakeNewElement takes the address of the handle and may change it, so the code goes on with n
  // and leaves nested alone.
  Handle n = nested;
  MakeNewElement(window, &n, kKindRect, Element(pile[0])->classProc);
  ElementAt(n, 0)->data = NewZeroHandle(40);
  Element(pile[1])->data = n;
  // Marks the data as a table, so that the count goes into it and finds the 40 bytes its element
  // holds. The total is both tables' own sizes plus 100 and 40.
  Element(pile[1])->flags |= kElemDataIsTable;
  int32_t total = 0;
  GetTableMemory(window, table(), &total);
  EXPECT_EQ(total, mem::GetSize(table()) + 100 + mem::GetSize(n) + 40);
  int32_t none = 0;
  EXPECT_EQ(GetTableMemory(window, Handle(), &none), 0);
}

// The callback is a plain function with no place for a test's own data, so it leaves a copy of the
// element here; a copy, because the record it is given may not outlast the call.
ElementRec gDrawn;
int16_t Capture(WindowRef, intptr_t parameter) {
  gDrawn = *reinterpret_cast<const ElementRec*>(parameter);
  return 1;
}

TEST_F(Arrangement, ATextShadowIsTheTextInItsShadowColourMovedByItsOffsets) {
  // Works on a copy of the element, so the page's own record is not touched by the changes below.
  ElementRec text = *Element(pile[0]);
  text.flags |= kElemText;
  text.attr.text.color = 1;
  text.attr.text.shadow = TextShadowRec{7, -3, 4, 1, 0};
  // Capture stands where a drawing function would. It receives the shadow's version of the
  // element: colour 7, moved by -3 * 256 = -768 across and 4 * 256 = 1024 down, with its own
  // shadow kind set to 0.
  TextShadowCall(window, intptr_t(&text), Capture, 1);
  EXPECT_EQ(gDrawn.attr.text.color, 7);
  EXPECT_EQ(gDrawn.attr.text.shadow.kind, 0);
  EXPECT_EQ(gDrawn.bounds.left - text.bounds.left, -3 * kPt);
  EXPECT_EQ(gDrawn.defining.top - text.defining.top, 4 * kPt);
  EXPECT_EQ(text.attr.text.color, 1);   // the element itself is untouched
}

int16_t gFlags = 0;
// Takes the dialog's place: it hands back the flags the test has set, and returns false when there
// are none, which the command treats as cancelled.
bool AlignDialog(WindowRef, int16_t* flags) {
  *flags = gFlags;
  return gFlags != 0;
}

TEST_F(Arrangement, TheAlignCommandTakesItsFlagsFromTheDialog) {
  // Moves the second rectangle to 30 to 40, changing bounds and defining together so that the two
  // agree. Its right edge is now the farthest, so a right alignment brings the first from 5 to 40.
  Element(pile[1])->bounds.left = Element(pile[1])->defining.left = 30 * kPt;
  Element(pile[1])->bounds.right = Element(pile[1])->defining.right = 40 * kPt;
  Select({pile[0], pile[1]});
  SetAlignDialogProc(AlignDialog);
  gFlags = 0;   // cancelled
  AlignItemDo(0);
  EXPECT_EQ(Element(pile[0])->bounds.right, 5 * kPt);
  gFlags = kAlignRight;
  AlignItemDo(0);
  EXPECT_EQ(Element(pile[0])->bounds.right, 40 * kPt);
  EXPECT_EQ(Element(pile[1])->bounds.right, 40 * kPt);
  // The procedure is shared by the whole program, so it is taken out again before other tests run.
  SetAlignDialogProc(nullptr);
}

}  // namespace
