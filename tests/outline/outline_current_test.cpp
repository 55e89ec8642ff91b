// The current outline item: making it current, storing its text back, and
// keeping it in view; the rows of the visible items.
#include <gtest/gtest.h>

#include <string>

#include "notebook_outline.h"
#include "outline/outline_current.h"
#include "outline_builder.h"
#include "text/text_selection.h"
#include "ui/windows/window_state.h"

namespace {

// Makes outline items current one at a time and checks what that leaves in the header, in the item
// flags and in the stored texts. SelectOutlineItem sets editIndex, editTX and the item's
// kOutlineEditing flag; DeSelectOutlineItem writes the text back to the sheet's list and clears
// all three. The tests share the global gOut, which the fixture fills, so items must be built
// before one is selected. Later tests look at scrolling to the caret and at finding the rows that
// meet an area.
constexpr uint32_t T = kOutlineTitle, B = kOutlineBullet;

class OutlineCurrent : public outline_test::NotebookOutline {};

TEST_F(OutlineCurrent, SelectingClampsAndStoringKeepsTheOrigin) {
  Build({{"first", 0, T}, {"second", 1, B}, {"third", 1, B}});
  const OutlineDataRec* header = OutlineHeader(gOut);
  struct Case {
    int16_t asked, current;
  } cases[] = {{-5, 0}, {99, 2}, {1, 1}};
  // Three items give the indices 0 to 2, so -5 is raised to 0, 99 is lowered to 2 and 1 is taken
  // as it is.
  for (const Case& c : cases) {
    ASSERT_EQ(SelectOutlineItem(gOut, c.asked, false), 1) << c.asked;
    header = OutlineHeader(gOut);
    EXPECT_EQ(header->editIndex, c.current);
    EXPECT_TRUE(OutlineItemAt(gOut, c.current)->flags & kOutlineEditing);
    TxHandle tx(Handle(header->editTX));
    // The editing text lives at its row.
    EXPECT_EQ((*tx)->rects.dest.top, OutlineItemAt(gOut, c.current)->top + 0x100);
    DeSelectOutlineItem();
    header = OutlineHeader(gOut);
    EXPECT_EQ(header->editIndex, -1);
    EXPECT_EQ(+header->editTX, 0u);
    EXPECT_FALSE(OutlineItemAt(gOut, c.current)->flags & kOutlineEditing);
    // The stored text is looked up by item ID, not by index, and the handle that comes back is
    // disposed of here.
    TxHandle stored = GetTxItem(doc->window, int16_t(OutlineItemAt(gOut, c.current)->itemID), TextList());
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)->rects.dest.top, 0);  // stored texts keep vertical origin 0
    EXPECT_EQ((*stored)->rects.view.top, 0);
    TXDispose(stored);
  }
  DeSelectOutlineItem();  // nothing current: nothing happens
  EXPECT_EQ(OutlineHeader(gOut)->editIndex, -1);
  EXPECT_EQ(TextAt(1), "second");
}

TEST_F(OutlineCurrent, AnItemWhoseTextCannotBeStoredStaysCurrent) {
  Build({{"first", 0, T}, {"second", 1, B}});
  ASSERT_EQ(SelectOutlineItem(gOut, 1, false), 1);
  // Only the header's reference is cleared. The list itself stays in the sheet's data, so putting
  // the reference back lets the second deselect succeed.
  uint32_t list = OutlineHeader(gOut)->textList;
  OutlineHeader(gOut)->textList = 0;  // storing fails
  Answer({});
  DeSelectOutlineItem();
  EXPECT_EQ(asked.size(), 1u);  // the user is told
  EXPECT_EQ(OutlineHeader(gOut)->editIndex, 1);
  EXPECT_NE(+OutlineHeader(gOut)->editTX, 0u);  // nothing typed is lost
  OutlineHeader(gOut)->textList = list;
  DeSelectOutlineItem();
  EXPECT_EQ(OutlineHeader(gOut)->editIndex, -1);
  EXPECT_EQ(TextAt(1), "second");
}

TEST_F(OutlineCurrent, AnEmptyOutlineHasNoCurrentItem) {
  EXPECT_EQ(SelectOutlineItem(gOut, 0, true), 0);
  EXPECT_EQ(OutlineHeader(gOut)->editIndex, -1);
  // 26 bytes is the bare header: the refused selection added no item. Saving with nothing current
  // then counts as success.
  EXPECT_EQ(mem::GetSize(gOut), 26);
  EXPECT_EQ(SaveOutlineItem(), 1);
}

TEST_F(OutlineCurrent, ATallTextScrollsToItsCaretLine) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "words that wrap ";
  Build({{"Title", 0, T}, {text.c_str(), 1, B}});
  WindowRef window = 0;
  ASSERT_EQ(win::CreateNewWindow(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{40, 40, 240, 340},
                                 &window), 0);
  Handle state = NewZeroHandle(sizeof(WStateData));
  win::SetWRefCon(window, state.ref);
  WStateData* s = WindowStatePtr(window);
  s->contentRect = Rect{0, 0, 60, 300};
  s->activeRect = Rect{10, 0, 60, 300};
  ASSERT_EQ(SelectOutlineItem(gOut, 1, false), 1);
  TxHandle tx(Handle(OutlineHeader(gOut)->editTX));
  ASSERT_GT((*tx)->lineCount, 5);
  // The caret on the third line.
  (*tx)->selStart = (*tx)->selEnd = TXLines(**tx)[2].start;
  TXCalcCaret(tx);
  Rect caret, whole;
  const LargeRect caretRect = (*tx)->caretRect, view = (*tx)->rects.view;
  LargeRectToRect(window, &caretRect, &caret);
  LargeRectToRect(window, &view, &whole);
  // The active area is 50 points high, from 10 to 60. A text taller than that cannot be shown
  // whole, so the scroll has to go by the caret.
  ASSERT_GT(whole.bottom - whole.top, 50);
  (*tx)->caretShown = 1;
  EXPECT_EQ(CheckForScroll(window, tx, 0), 1);
  EXPECT_EQ((*tx)->caretShown, 0) << "the caret is hidden before the scroll";
  // The origin counts 256ths of a point. A caret bottom at 90 would give (90 - 60 + 1) * 256 =
  // 7936, which is less than scrolling to the end of the text would give.
  EXPECT_EQ(WindowStatePtr(window)->originV, (caret.bottom - 60 + 1) * 256);
  EXPECT_LT(WindowStatePtr(window)->originV, (whole.bottom - 60 + 1) * 256);
  DeSelectOutlineItem();
  win::SetWRefCon(window, 0);
  DeleteHandle(state);
  win::DisposeWindow(window);
}

TEST_F(OutlineCurrent, VisibleRowsAndTheTotalHeight) {
  DeleteHandle(gOut);
  gOut = outline_test::MakeOutline({{1, 0, T, 0, 10}, {2, 1, B, 0, 20}, {3, 1, B, 0, 30}, {4, 0, T, 0, 40}});
  int16_t first = -1, last = -1;
  // The tops are 0, 10, 30 and 60, so the area from 15 to 45 cuts item 1 (10 to 30) and item 2 (30
  // to 60).
  LargeRect area{15, 0, 45, 100};
  GetUpdateItems(gOut, &area, &first, &last);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);
  area = LargeRect{500, 0, 600, 100};
  GetUpdateItems(gOut, &area, &first, &last);
  EXPECT_EQ(first, -1);
  // Everything hidden but the first: only the first item meets the area.
  for (int16_t i = 1; i < 4; ++i) OutlineItemAt(gOut, i)->flags |= kOutlineHidden;
  area = LargeRect{0, 0, 100, 100};
  GetUpdateItems(gOut, &area, &first, &last);
  EXPECT_EQ(first, 0);
  // Hidden items do not end the range, so last still runs to index 3.
  EXPECT_EQ(last, 3);
  SetOutlineTotalHeight(0, gOut);
  // Only the shown item counts: 10, not the 100 of all four heights.
  EXPECT_EQ(OutlineHeader(gOut)->totalHeight, 10);
  InvalOutlineItems(0, 0, 3);  // no window: nothing to do
  LargeRect box{};
  GetSymbolBox(1, &box);
  EXPECT_EQ(box.right, kOutlineLevelStep * 2);
  EXPECT_EQ(box.left, kOutlineLevelStep);
  DeleteHandle(gOut);
  gOut = nullptr;
  // The sheet's extra still names the outline deleted at the start of this test, so it is cleared
  // before TearDown deletes the document.
  doc->sheet(outliner)->extra = nullptr;
}

}  // namespace
