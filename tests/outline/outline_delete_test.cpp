// Deleting outline items and branches, with the pages of title items.
#include <gtest/gtest.h>

#include "document/notebook.h"
#include "document/sheet_tokens.h"
#include "foundation/liststore.h"
#include "notebook_outline.h"
#include "outline/outline_delete.h"

namespace {

// Deletes outline items in three ways: a run of records, one branch, and all selected branches
// together with the drawings their titles name. DeleteOutlineItems removes records and their
// texts, DeleteBranch works out where a branch ends, and MultipleDeleteBranch asks about the pages
// before it removes anything. Deleting shifts the indices of later items, so results are mostly
// compared by text.
constexpr uint32_t T = kOutlineTitle, B = kOutlineBullet, S = kOutlineSelected;

class OutlineDelete : public outline_test::NotebookOutline {
 protected:
  int16_t Drawings() { return doc->nb()->drawingCount; }
};

TEST_F(OutlineDelete, RecordsAndTextsGoTogether) {
  Build({{"A", 0, T}, {"B", 1, B}, {"C", 0, T}});
  // The ID is taken first, because after the deletion index 1 is another item.
  int16_t idB = int16_t(OutlineItemAt(gOut, 1)->itemID);
  EXPECT_EQ(DeleteOutlineItems(gOut, 1, 1), 1);
  EXPECT_EQ(mem::GetSize(gOut), 26 + 2 * 22);
  EXPECT_EQ(GetItemSize(TextList(), 0, idB), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"A", "C"}));
  // The two numbers are the first and last index, both included. The 0 is no failure here: both
  // remaining records are gone and only the 26-byte header is left.
  EXPECT_EQ(DeleteOutlineItems(gOut, 0, 1), 0);
  EXPECT_EQ(mem::GetSize(gOut), 26);
}

TEST_F(OutlineDelete, ABranchIsTheItemAndWhatIsDeeper) {
  Build({{"A", 0, T}, {"a1", 1, B}, {"a2", 2, B}, {"B", 0, T}, {"b1", 1, B}});
  // The branch at index 1 takes a1 and a2 and stops at B, whose level is not deeper than a1's.
  // That moves b1 to index 2.
  ASSERT_EQ(DeleteBranch(0, gOut, 1, false), 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"A", "B", ".b1"}));
  ASSERT_EQ(DeleteBranch(0, gOut, 2, false), 1);  // the last item alone
  EXPECT_EQ(Texts(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(int32_t(OutlineItemAt(gOut, 1)->top), int32_t(OutlineItemAt(gOut, 0)->height));
  EXPECT_EQ(OutlineHeader(gOut)->editIndex, -1);
}

TEST_F(OutlineDelete, SelectedBranchesGoWithTheirPagesAfterAsking) {
  Page(0, 4, "Alpha");
  Page(0, 5, "Beta");
  Build({{"Alpha", 0, T | S, 4}, {"a1", 1, B | S}, {"Beta", 0, T | S, 5}, {"b1", 1, B}, {"Gamma", 0, T}});
  Answer({1, 1});
  ASSERT_EQ(MultipleDeleteBranch(0, true, 0, kTokenDrawing), 1);
  // Two pages bring two questions. The selected a1 has no page and goes with Alpha's branch.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NE(asked[1].find("Beta"), std::string::npos) << asked[1];
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Gamma"}));
  EXPECT_FALSE(IDtoPDrawHandle(doc->notebook, 4, nullptr));
  EXPECT_FALSE(IDtoPDrawHandle(doc->notebook, 5, nullptr));
}

TEST_F(OutlineDelete, NoToAnyPageKeepsEverything) {
  Page(0, 4, "Alpha");
  Page(0, 5, "Beta");
  Build({{"Alpha", 0, T | S, 4}, {"Beta", 0, T | S, 5}});
  int16_t drawings = Drawings();
  Answer({1, 2});
  // Refusal gives -1, apart from the 0 of a failure. Alpha's page stays although its own question
  // was answered yes.
  EXPECT_EQ(MultipleDeleteBranch(0, true, 0, kTokenDrawing), -1);
  EXPECT_EQ(Drawings(), drawings);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Alpha", "Beta"}));
  // The mark for deletion must not outlast a refusal.
  EXPECT_EQ(OutlineItemAt(gOut, 0)->flags & kOutlinePageToDelete, 0u);
}

TEST_F(OutlineDelete, AFailedPageDeletionLeavesNoItemOfAMissingPage) {
  // Two titles name one page: the second deletion finds it gone.
  Page(0, 4, "Alpha");
  Build({{"Alpha", 0, T | S, 4}, {"a1", 1, B}, {"Again", 0, T | S, 4}, {"Kept", 0, T}});
  // The result reports the failed second deletion, yet both titles are removed, since page 4 no
  // longer exists for either.
  EXPECT_EQ(MultipleDeleteBranch(0, true, 0, kTokenDrawing), 0);
  EXPECT_FALSE(IDtoPDrawHandle(doc->notebook, 4, nullptr));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Kept"}));
}

TEST_F(OutlineDelete, WithoutConfirmingTwoItemsMustBeSelected) {
  Build({{"A", 0, T}, {"b", 1, B | S}, {"c", 1, B}});
  EXPECT_EQ(MultipleDeleteBranch(0, false, 0, kTokenDrawing), 0);
  EXPECT_EQ(OutlineItemCount(gOut), 3);
  OutlineItemAt(gOut, 1)->flags &= ~S;
  OutlineItemAt(gOut, 0)->flags |= kOutlineDefaultText | kOutlineEditing;
  // The item is made current by hand, without an editing text, so the index is reset at the end of
  // the test.
  OutlineHeader(gOut)->editIndex = 0;
  // Nothing selected and the current item still showing its default text.
  EXPECT_EQ(MultipleDeleteBranch(0, true, 0, kTokenDrawing), 0);
  OutlineItemAt(gOut, 0)->flags &= ~kOutlineDefaultText;
  // With nothing selected, the current item is the one deleted, once it no longer shows its
  // default text.
  EXPECT_EQ(MultipleDeleteBranch(0, true, 0, kTokenDrawing), 1);
  OutlineHeader(gOut)->editIndex = -1;
}

TEST_F(OutlineDelete, TheOutlinerKeepsOneItem) {
  Page(0, 4, "Alpha");
  Build({{"Alpha", 0, T | S, 4}});
  SetFrontSheet(doc->window, doc->notebook, ASheetToken{OutlinerId(), kTokenOutliner});
  ASSERT_EQ(MultipleDeleteBranch(0, true, 0, kTokenDrawing), 1);
  ASSERT_EQ(OutlineItemCount(gOut), 1);
  const OutlineItemRec* item = OutlineItemAt(gOut, 0);
  EXPECT_EQ(item->flags & kOutlineTitle, kOutlineTitle);
  // The only item was deleted, so this one is new and has a drawing of its own.
  EXPECT_NE(item->pageID, 4);
  EXPECT_TRUE(IDtoPDrawHandle(doc->notebook, int16_t(item->pageID), nullptr));
}

}  // namespace
