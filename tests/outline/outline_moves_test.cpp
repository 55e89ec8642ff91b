// Moving outline families and re-levelling branches under the level rules.
#include <gtest/gtest.h>

#include <vector>

#include "notebook_outline.h"
#include "outline/outline_moves.h"
#include "outline_builder.h"

namespace {

using outline_test::MakeOutline;

constexpr uint32_t T = kOutlineTitle, B = kOutlineBullet, N = kOutlineNotes, C = kOutlineChartText;

class OutlineMoves : public ::testing::Test {
 protected:
  void TearDown() override {
    DeleteHandle(gOut);
    gOut = nullptr;
  }
  std::vector<int> IDs() {
    std::vector<int> out;
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) out.push_back(OutlineItemAt(gOut, i)->itemID);
    return out;
  }
  int Level(int16_t i) { return OutlineItemAt(gOut, i)->level; }
};

TEST_F(OutlineMoves, AFamilyMovesWholeUnderTheRules) {
  gOut = MakeOutline({{1, 0, T, 5}, {2, 1, B}, {3, 0, T, 6}, {4, 1, B}, {5, 2, B}});
  EXPECT_EQ(MoveFamily(0, 2, 0, 1), 0);  // before the first family only at level 0
  EXPECT_EQ(MoveFamily(0, 0, 1, 0), 0);  // into itself
  EXPECT_EQ(IDs(), (std::vector<int>{1, 2, 3, 4, 5}));
  ASSERT_EQ(MoveFamily(0, 2, 0, 0), 1);
  EXPECT_EQ(IDs(), (std::vector<int>{3, 4, 5, 1, 2}));
  EXPECT_EQ(Level(0), 0);
  EXPECT_EQ(Level(2), 2);
  EXPECT_EQ(int32_t(OutlineItemAt(gOut, 3)->top), 3 * 0x1000);
  ASSERT_EQ(MoveFamily(0, 0, 4, 0), 1);  // moving down: the family ends at the index
  EXPECT_EQ(IDs(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(OutlineMoves, NotesTakeOnlyNotes) {
  gOut = MakeOutline({{1, 0, T, 5}, {2, 1, B}, {3, 1, N}, {4, 1, N}});
  EXPECT_EQ(MoveFamily(0, 1, 3, 1), 0);  // a bullet family onto a notes item
  ASSERT_EQ(MoveFamily(0, 2, 3, 1), 1);  // notes onto notes
  EXPECT_EQ(IDs(), (std::vector<int>{1, 2, 4, 3}));
}

TEST_F(OutlineMoves, IndentsFollowTheLevelRules) {
  struct Case {
    const char* what;
    int16_t index, change, result, levelAfter;
  } cases[] = {
      {"the first item", 0, 1, 0, 0},
      {"deeper than its predecessor", 2, 1, 0, 2},
      {"at level 5", 8, 1, 0, 5},
      {"an outdent of a title", 9, -1, 0, 0},
      {"clamped to one below its predecessor", 3, 3, 1, 3},
  };
  for (const Case& c : cases) {
    gOut = MakeOutline({{1, 0, T, 5}, {2, 1, B}, {3, 2, B}, {4, 1, B}, {5, 2, B}, {6, 3, B}, {7, 4, B}, {8, 5, B},
                        {9, 5, B}, {10, 0, T, 6}});
    EXPECT_EQ(ShiftBranch(0, gOut, c.index, c.change, c.index), c.result) << c.what;
    EXPECT_EQ(Level(c.index), c.levelAfter) << c.what;
    DeleteHandle(gOut);
  }
  gOut = nullptr;
}

TEST_F(OutlineMoves, TitlesAndChartTextKeepTheirPlaces) {
  const uint32_t savedBullet = B << 12;
  gOut = MakeOutline({{1, 0, T, 5}, {2, 0, T, 6}, {3, 0, T | savedBullet}, {4, 1, C}});
  EXPECT_EQ(ShiftBranch(0, gOut, 1, 1, 1), 0);  // a title with a page stays a title
  EXPECT_EQ(Level(1), 0);
  // A title without a page becomes what it was before; its chart text
  // stays at level 1 while the branch moves.
  ASSERT_EQ(ShiftBranch(0, gOut, 2, 1, 3), 1);
  const OutlineItemRec* item = OutlineItemAt(gOut, 2);
  EXPECT_EQ(Level(2), 1);
  EXPECT_EQ(item->flags & kOutlineTypeMask, B);
  EXPECT_EQ(item->flags & 0x3F0000u, B << 12);
  EXPECT_EQ(Level(3), 1);
  EXPECT_EQ(ShiftBranch(0, gOut, 3, 1, 3), 0);  // chart text goes no deeper than 1
}

// With texts: the row follows the text's new layout.
class OutlineRelevel : public outline_test::NotebookOutline {};

TEST_F(OutlineRelevel, AnIndentedTextWrapsAndItsRowGrows) {
  std::string words;
  for (int i = 0; i < 12; ++i) words += "several words ";
  Build({{"Title", 0, T, 0}, {"Short", 1, B}, {"Long", 1, B}});
  // The long text fills nearly the whole width at level 1.
  NewItemRequest request;
  OutlineHeader(gOut)->rightEdge = 0x1600 * 2 + 0x100 * 360;
  SetNewItem(&request, doc->sheet(outliner), -1, 0, 1);
  request.text = words.c_str();
  request.length = uint32_t(words.size());
  ASSERT_EQ(InsertNewOutlineItem(doc->window, &request), 1);
  InitOutlineLeafFlags(gOut);
  FixupOutlineStarts(gOut);
  int32_t before = OutlineItemAt(gOut, 3)->height;
  int32_t grown = AdjustTxLevel(0, gOut, 3, int16_t(OutlineItemAt(gOut, 3)->itemID), 3);
  EXPECT_GT(grown, 0);
  EXPECT_EQ(OutlineItemAt(gOut, 3)->height, before + grown);
  int32_t shortBefore = OutlineItemAt(gOut, 1)->height;
  EXPECT_EQ(AdjustTxLevel(0, gOut, 1, int16_t(OutlineItemAt(gOut, 1)->itemID), 1), 0);
  EXPECT_EQ(OutlineItemAt(gOut, 1)->height, shortBefore);
  TxHandle tx = GetTxItem(doc->window, int16_t(OutlineItemAt(gOut, 1)->itemID), TextList());
  ASSERT_TRUE(tx);
  EXPECT_EQ((*tx)->rects.dest.left, OutlineHeader(gOut)->leftEdge + 2 * kOutlineLevelStep + 0x100);
  TXDispose(tx);
}

TEST_F(OutlineRelevel, ABulletsPageIsNeverDeletedByALevelChange) {
  Page(0, 4, "Still here");
  Build({{"Title", 0, T, 0}, {"a", 1, B}, {"with a page", 1, B, 4}, {"b", 1, B}, {"with a lost page", 1, B, 9}});
  ASSERT_EQ(ShiftBranch(0, gOut, 2, 1, 2), 1);
  EXPECT_TRUE(IDtoPDrawHandle(doc->notebook, 4, nullptr));
  EXPECT_EQ(OutlineItemAt(gOut, 2)->pageID, 4);  // its page may still be waiting for its window
  ASSERT_EQ(ShiftBranch(0, gOut, 4, 1, 4), 1);
  EXPECT_EQ(OutlineItemAt(gOut, 4)->pageID, 0);  // an ID that names no drawing goes
}

}  // namespace
