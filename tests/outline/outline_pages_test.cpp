// The outline and the pages kept in step: pages for title items, the
// outline order of the drawing table, linking at open, the repair of item
// IDs, text list compaction and the cleaning of levels and types.
#include <gtest/gtest.h>

#include "document/notebook.h"
#include "document/sheet_tokens.h"
#include "drawkit/element_table.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "notebook_outline.h"
#include "outline/outline_families.h"
#include "outline/slide_titles.h"

namespace {

constexpr uint32_t T = kOutlineTitle, B = kOutlineBullet, N = kOutlineNotes, C = kOutlineChartText;

class OutlinePages : public outline_test::NotebookOutline {
 protected:
  std::vector<int> DrawingIDs() {
    std::vector<int> out;
    for (int16_t i = 0; i < doc->nb()->drawingCount; ++i) out.push_back(DrawingAtIndex(doc->notebook, i)->id);
    return out;
  }
};

TEST_F(OutlinePages, OnlyTitlesWithoutAPageGetOneAndPagesFollowTheOutline) {
  Page(kDrawingBackground, 2, "Back");
  Page(0, 4, "Four");
  Page(0, 5, "Five");
  Page(0, 6, "Loose");
  doc->nb()->defaultBackgroundId = 2;
  doc->nb()->lastDrawingId = 6;
  Build({{"Five", 0, T, 5}, {"New", 0, T, 0}, {"Gone", 0, T, 99}, {"Four", 0, T, 4}});
  int16_t drawings = doc->nb()->drawingCount;
  ASSERT_EQ(UpdateDrawingList(doc->notebook), 1);
  EXPECT_EQ(doc->nb()->drawingCount, drawings + 1);  // for the title without a page
  int16_t made = int16_t(OutlineItemAt(gOut, 1)->pageID);
  EXPECT_GT(made, 6);
  EXPECT_EQ(OutlineItemAt(gOut, 2)->pageID, 99);  // a deleted page's ID is kept
  DrawingRec* d = nullptr;
  IDtoPDrawHandle(doc->notebook, 2, &d);
  EXPECT_EQ(d->orderKey, -5001);
  IDtoPDrawHandle(doc->notebook, 6, &d);
  EXPECT_EQ(d->orderKey, -5000 + 3);
  IDtoPDrawHandle(doc->notebook, 4, &d);
  EXPECT_EQ(d->orderKey, 4);

  SortOutlines();
  EXPECT_EQ(DrawingIDs(), (std::vector<int>{2, 6, 5, made, 4}));
  EXPECT_EQ(IDtoPDrawHandle(doc->notebook, 4, nullptr), 5);  // the index tables follow
}

TEST_F(OutlinePages, OpeningLinksPagesAndConvertsUnclaimedOnes) {
  static std::vector<int> converted;
  converted.clear();
  OutlineServices services{};
  services.convertOldPage = [](WindowRef, Handle, DrawingRec drawing, int16_t index) -> int16_t {
    converted.push_back(drawing.id);
    return int16_t(index + 1);
  };
  SetOutlineServices(&services);
  Page(0, 4, "Four");
  Page(kDrawingTemplate, 5, "Layout");
  Page(0, 6, "Old");
  Build({{"Four", 0, B, 4}});
  ASSERT_EQ(FixupOutliner(doc->window, doc->notebook), 1);
  EXPECT_EQ(converted, (std::vector<int>{6}));
  const OutlineItemRec* item = OutlineItemAt(gOut, 0);
  EXPECT_EQ(item->flags & T, T);
  EXPECT_EQ(uint32_t(item->pageWindowRecord), uint32_t(doc->window));
  EXPECT_EQ(GetOutlinerDirty(), 1);
}

TEST_F(OutlinePages, SharedAndBadIDsTakeTheTextsNoItemUses) {
  Build({{"one", 0, T}, {"two", 0, T}, {"three", 0, T}, {"four", 0, T}});
  // Item 2 lost its ID to item 1's; item 3's is not positive.
  OutlineItemAt(gOut, 1)->itemID = OutlineItemAt(gOut, 0)->itemID;
  OutlineItemAt(gOut, 3)->itemID = 0xFFFF;
  Answer({});
  ASSERT_EQ(FixSquashSparseListBug(doc->notebook, outliner), 1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"one", "two", "three", "four"}));
  // A sound outline is left alone without a word.
  ASSERT_EQ(FixSquashSparseListBug(doc->notebook, outliner), 1);
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(OutlinePages, ASparseTextListIsCompacted) {
  struct Case {
    int16_t entries, lastID;
    bool compacted;
  } cases[] = {{101, 303, false}, {101, 304, true}, {100, 9999, false}, {3, 10000, true}};
  for (const Case& c : cases) {
    Handle list = TextList();
    for (int16_t id = 1; id <= GetLastID(list, 0); ++id) ClearListItem(list, 0, id);
    for (int16_t k = 0; k < c.entries - 1; ++k) SetListItem(list, 0, int16_t(k + 1), "t", 1);
    SetListItem(list, 0, c.lastID, "t", 1);
    CheckForSquashSparseList(gOut);
    EXPECT_EQ(GetLastID(list, 0), c.compacted ? c.entries : c.lastID) << c.entries << " " << c.lastID;
  }
}

TEST_F(OutlinePages, LevelsAndTypesAreCleaned) {
  Build({{"Page", 0, T}, {"stray", 0, 0}, {"chart text", 3, C}, {"note", 1, N}, {"bullet", 1, B}, {"deeper", 2, B}});
  CleanOutlineLevels(0, gOut);
  EXPECT_EQ(OutlineItemAt(gOut, 2)->level, 1);  // chart text at level 1 at most
  CleanOutlineFlags(0, gOut, 1);
  const OutlineItemRec* stray = OutlineItemAt(gOut, 1);
  EXPECT_EQ(stray->flags & kOutlineTypeMask, T);  // a level-0 item is a title
  EXPECT_EQ(stray->icon, 8);                       // whose page is not built yet
  // The notes item ends its family.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Page", "stray", ".chart text", ".bullet", "..deeper", ".note"}));
}

TEST_F(OutlinePages, SlidesAndPagesFollowTheOutlineOrder) {
  Page(0, 5, "Five");
  Page(0, 4, "Four");
  Build({{"Four", 0, T, 4}, {"Five", 0, T, 5}});
  // A slide list of two slides, the second item's first.
  SheetRec* sorter = SheetToPtr(doc->notebook, GetSorterID(doc->notebook));
  ASSERT_NE(sorter, nullptr);
  Handle slides = NewZeroHandle(kSlideListHeaderSize + 2 * kSlideRecordSize);
  int16_t two = 2;
  std::memcpy(*slides + 258, &two, sizeof two);
  DeleteHandle(sorter->extra);
  sorter->extra = slides;
  *SlideTitleID(slides, 0) = OutlineItemAt(gOut, 1)->itemID;
  *SlideTitleID(slides, 1) = OutlineItemAt(gOut, 0)->itemID;
  SortSlides();
  EXPECT_EQ(DrawingIDs(), (std::vector<int>{4, 5}));
  EXPECT_EQ(*SlideTitleID(slides, 0), OutlineItemAt(gOut, 0)->itemID);
  EXPECT_EQ(*SlideOrderKey(slides, 1), 2);
  // Repaired IDs reach the slides: the k-th title's ID is the k-th slide's.
  OutlineItemAt(gOut, 1)->itemID = OutlineItemAt(gOut, 0)->itemID;
  *SlideTitleID(slides, 1) = 0;
  ASSERT_EQ(FixSquashSparseListBug(doc->notebook, outliner), 1);
  EXPECT_EQ(*SlideTitleID(slides, 1), OutlineItemAt(gOut, 1)->itemID);
  EXPECT_NE(OutlineItemAt(gOut, 1)->itemID, OutlineItemAt(gOut, 0)->itemID);
}

TEST_F(OutlinePages, ATitlesIconTellsWhatItsPageHolds) {
  struct Case {
    int16_t id;
    int16_t elementKind;  // 0 none
    uint16_t pageKind;
    uint8_t icon;
  } cases[] = {{4, 10, 0, 9}, {5, 34, 0, 10}, {6, 0, 0, 8}, {7, 10, kDrawingNeedsWindow, 8}};
  for (const Case& c : cases) {
    Page(0, c.id, "page");
    DrawingRec* d = nullptr;
    IDtoPDrawHandle(doc->notebook, c.id, &d);
    d->kind = c.pageKind;
    if (c.elementKind) {
      Handle table = d->table;
      ASSERT_GE(MakeNewElement(doc->window, &table, c.elementKind, ProcRef{}), 0);
      IDtoPDrawHandle(doc->notebook, c.id, &d);
      d->table = table;
    }
  }
  Build({{"four", 0, T, 4}, {"five", 0, T, 5}, {"six", 0, T, 6}, {"seven", 0, T, 7}, {"gone", 0, T, 99}});
  const uint8_t icons[] = {9, 10, 8, 8, 8};
  for (int16_t i = 0; i < 5; ++i) {
    SetItemFlags(0, i, 8, T);
    EXPECT_EQ(OutlineItemAt(gOut, i)->icon, icons[i]) << i;
  }
}

}  // namespace
