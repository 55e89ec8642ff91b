// The outline data record: telling its version by size, converting old
// outlines on their first fetch, finding or making the outliner, item tops
// and the outline-changed flag.
#include <gtest/gtest.h>

#include <cstring>

#include "document/notebook.h"
#include "foundation/handles.h"
#include "outline/outline_data.h"
#include "outline_builder.h"
#include "tests/document/notebook_fixture.h"
#include "tests/support/fixtures.h"

namespace {

// Checks how an outline record is recognised, converted, found and kept up to date. Some tests use
// loose handles of a chosen size; others use the outliner sheet of a notebook, whose data holds
// the texts and whose extra holds the outline. GetOutlineHandleV2 links the two forms: it replaces
// an old outline in the sheet with a converted one. Several tests point the global gOut at a
// handle of their own and delete it themselves, so SetUp and TearDown both reset it.
class OutlineData : public ::testing::Test {
 protected:
  void SetUp() override {
    gOut = nullptr;
    NotebookServices services = fixture::BaseServices();
    services.initOutline = notebook_entry::InitOutlineOfNewSheet;
    SetNotebookServices(&services);
    doc = new fixture::DocumentWindow(&services);
  }
  void TearDown() override {
    delete doc;
    gOut = nullptr;
    // Lifts a memory limit set by a test, so that it cannot reach the next one.
    mem::SetBudget(SIZE_MAX);
  }
  int16_t OutlinerIndex() { return GetOutlinerIndex(doc->notebook); }
  SheetRec* Outliner() { return doc->sheet(OutlinerIndex()); }

  fixture::DocumentWindow* doc = nullptr;
};

// An outline handle of the size given whose header holds the count.
Handle OutlineOfSize(int32_t size, int16_t count) {
  Handle h = NewZeroHandle(size);
  // A block shorter than the header, like the 20-byte case, gets no count, since the write might
  // run past its end.
  if (size >= kOutlineHeaderSize) std::memcpy(*h + offsetof(OutlineDataRec, itemCount), &count, sizeof count);
  return h;
}

// The bytes after the header are held against the count. With a count of 3, 36 bytes are too few
// for 3 * 22 = 66, so the items are 12 bytes long: version 1. With a count of 5 and 31 bytes, even
// 12-byte items do not fit, and the count becomes 31 / 12 = 2.
TEST_F(OutlineData, VersionIsToldBySize) {
  struct Case {
    int32_t size;
    int16_t count, version, countAfter;
  } cases[] = {
      {26, 0, 2, 0},                 // an empty outline is of version 2
      {26 + 2 * 22, 2, 2, 2},
      {26 + 3 * 12, 3, 1, 3},
      {26 + 3 * 12 + 5, 3, 1, 3},    // between the two layouts: version 1
      {26 + 22 + 4, 1, 2, 1},        // bytes beyond 22-byte items: version 2, cut
      {26 + 5, 0, 2, 0},
      {26 + 2 * 12 + 7, 5, 1, 2},    // too short for its count: cut to what fits
      {26 + 2 * 12, -1, 1, 2},       // a count below 0 is cut the same way
      {20, 0, 0, 0},                 // shorter than the header: no outline
  };
  for (const Case& c : cases) {
    Handle h = OutlineOfSize(c.size, c.count);
    // The call also repairs the record, so the count and the size are checked after it.
    EXPECT_EQ(GetOutlineHandleVersion(h), c.version) << c.size << " " << c.count;
    if (c.version) {
      EXPECT_EQ(int16_t(OutlineHeader(h)->itemCount), c.countAfter) << c.size;
    }
    // A version-2 block is cut to its exact length: 26 + 22 + 4 = 52 bytes become 48.
    if (c.version == 2) { EXPECT_EQ(mem::GetSize(h), 26 + 22 * c.countAfter) << c.size; }
    DeleteHandle(h);
  }
  EXPECT_EQ(GetOutlineHandleVersion(nullptr), 0);
  EXPECT_EQ(GetOutlineHandleVersion(fixtures::StaleHandle()), 0);
}

TEST_F(OutlineData, AnOldOutlineIsConvertedOnItsFirstFetch) {
  Handle old = OutlineOfSize(26 + 2 * 12, 2);
  uint8_t* p = reinterpret_cast<uint8_t*>(*old);
  // An old item holds just ID, level, flags, top and height. The level of -2 shows that the sign
  // survives, and the second top equals the first height, 0x1200.
  const OutlineItemV1 items[2] = {{7, 0, 0x11, 0, 0x1200}, {9, -2, 0x41, 0x1200, 0x0E00}};
  std::memcpy(p + 26, items, sizeof items);
  DeleteHandle(Outliner()->extra);
  Outliner()->extra = old;

  Handle outline = GetOutlineHandleV2(doc->notebook, OutlinerIndex());
  ASSERT_TRUE(outline);
  EXPECT_EQ(Outliner()->extra, outline);
  // Conversion makes a new handle and disposes of the old one, so a handle taken from the sheet
  // before the first fetch must not be used after it.
  EXPECT_FALSE(IsValidHdl(old));
  EXPECT_EQ(mem::GetSize(outline), 26 + 2 * 22);
  EXPECT_EQ(GetOutlineHandleVersion(outline), 2);
  EXPECT_EQ(uint32_t(OutlineHeader(outline)->textList), Outliner()->data.ref());
  for (int16_t i = 0; i < 2; ++i) {
    OutlineItemRec item = *OutlineItemAt(outline, i);
    EXPECT_EQ(item.itemID, items[i].itemID);
    EXPECT_EQ(item.level, items[i].level);
    EXPECT_EQ(uint32_t(item.flags), uint32_t(items[i].flags));
    EXPECT_EQ(int32_t(item.top), int32_t(items[i].top));
    EXPECT_EQ(int32_t(item.height), int32_t(items[i].height));
    // The fields that the old layout lacks start at 0.
    EXPECT_EQ(item.icon, 0);
    EXPECT_EQ(item.pageID, 0);
    EXPECT_EQ(uint32_t(item.pageWindowRecord), 0u);
  }
  // The second fetch finds version 2 and changes nothing.
  EXPECT_EQ(GetOutlineHandleV2(doc->notebook, OutlinerIndex()), outline);
}

TEST_F(OutlineData, AnOldOutlineStaysWhenMemoryRunsOut) {
  Handle old = OutlineOfSize(26 + 100 * 12, 100);
  DeleteHandle(Outliner()->extra);
  Outliner()->extra = old;
  // The converted outline needs 26 + 100 * 22 = 2226 bytes, far more than the 100 left.
  mem::SetBudget(mem::BytesInUse() + 100);
  EXPECT_FALSE(GetOutlineHandleV2(doc->notebook, OutlinerIndex()));
  mem::SetBudget(SIZE_MAX);
  // A failed conversion leaves the sheet with its old outline, same handle and same size, so a
  // later fetch can try again.
  EXPECT_EQ(Outliner()->extra, old);
  EXPECT_EQ(mem::GetSize(old), 26 + 100 * 12);
}

TEST_F(OutlineData, OnlyOutlineSheetsHaveAnOutline) {
  EXPECT_FALSE(GetOutlineHandleV2(doc->notebook, -1));
  EXPECT_FALSE(GetOutlineHandleV2(doc->notebook, 0));  // the data sheet
  EXPECT_FALSE(GetOutlineHandleV2(doc->notebook, doc->nb()->sheetCount));
  // Both outputs start as a stale handle, so the checks below prove that a failed lookup clears
  // them and does not just leave them alone.
  Handle list = fixtures::StaleHandle();
  Handle outline = list;
  EXPECT_EQ(SheetIDToOutlineData(doc->notebook, 999, &list, &outline), 0);
  EXPECT_FALSE(list);
  EXPECT_FALSE(outline);
  ASSERT_EQ(SheetIDToOutlineData(doc->notebook, Outliner()->id, &list, &outline), 1);
  EXPECT_EQ(list, Handle(Outliner()->data));
  EXPECT_EQ(outline, Handle(Outliner()->extra));
}

TEST_F(OutlineData, TheOutlinerIsFoundOrMade) {
  int16_t count = doc->nb()->sheetCount;
  EXPECT_EQ(GetAnOutliner(doc->window, doc->notebook), OutlinerIndex());
  EXPECT_EQ(doc->nb()->sheetCount, count);
  // Finding the outliner also sets gOut, which much of the outline code works on without being
  // handed it.
  EXPECT_EQ(gOut, Handle(Outliner()->extra));

  // A notebook whose outliner is gone gets a new one, with an empty outline.
  Outliner()->flags = kSheetData;
  // The outliner is marked twice, by its sheet's flags and by the notebook's outlinerId. Both
  // marks are removed so that it counts as gone.
  doc->nb()->outlinerId = 0;
  int16_t index = GetAnOutliner(doc->window, doc->notebook);
  // The new sheet is appended, so its index is the old sheet count.
  ASSERT_EQ(index, count);
  SheetRec* made = doc->sheet(index);
  EXPECT_TRUE(made->flags & kSheetOutliner);
  EXPECT_EQ(doc->nb()->outlinerId, made->id);
  ASSERT_EQ(gOut, Handle(made->extra));
  OutlineDataRec header = *OutlineHeader(gOut);
  // Edges are in 256ths of a point: 0x1600 is 22 points and 0x19000 is 400.
  EXPECT_EQ(int32_t(header.leftEdge), 0x1600);
  EXPECT_EQ(int32_t(header.rightEdge), 0x19000);
  EXPECT_EQ(header.editIndex, -1);
  EXPECT_EQ(header.nextItemID, 1);
  EXPECT_EQ(header.itemCount, 0);
  EXPECT_EQ(uint32_t(header.textList), made->data.ref());
}

TEST_F(OutlineData, TopsAddUpTheHeightsOfShownItems) {
  Handle outline = outline_test::MakeOutline(
      {{1, 0, 0, 0, 10}, {2, 1, kOutlineHidden, 0, 20}, {3, 1, 0, 0, 30}});
  FixupOutlineStarts(outline);
  EXPECT_EQ(int32_t(OutlineItemAt(outline, 0)->top), 0);
  EXPECT_EQ(int32_t(OutlineItemAt(outline, 1)->top), 10);
  // The hidden item has a top but adds no height, so the item after it starts at 10 too, and the
  // total is 10 + 30 = 40.
  EXPECT_EQ(int32_t(OutlineItemAt(outline, 2)->top), 10);
  EXPECT_EQ(int32_t(OutlineHeader(outline)->totalHeight), 40);
  gOut = outline;
  EXPECT_EQ(GetOutlineItemIndex(3), 2);
  EXPECT_EQ(GetOutlineItemIndex(4), -1);
  EXPECT_EQ(GetAnIndex(OutlineItemAt(outline, 0), kOutlineItemSize, 0, 1), -1);
  EXPECT_EQ(OutlineItemAt(outline, 3), nullptr);
  DeleteHandle(outline);
}

TEST_F(OutlineData, LeafFlagsMarkTheItemsWithoutChildren) {
  gOut = outline_test::MakeOutline({{1, 0, 0x1 | 0x6}, {2, 1, 0x2}, {3, 1, 0}, {4, 0, 0x4}});
  InitOutlineLeafFlags(gOut);
  // Item 1 starts with the leaf bit set but is followed by a deeper item, so the bit must be
  // cleared as well as set elsewhere. The last item has nothing after it and is a leaf.
  const uint32_t leaf[] = {0, 1, 1, 1};
  for (int16_t i = 0; i < 4; ++i) EXPECT_EQ(OutlineItemAt(gOut, i)->flags & kOutlineLeaf, leaf[i]) << i;
  InitFlags(gOut);
  for (int16_t i = 0; i < 4; ++i) EXPECT_EQ(OutlineItemAt(gOut, i)->flags & 0x6u, 0u) << i;
  DeleteHandle(gOut);
  gOut = outline_test::MakeOutline({{1, 3, 0}});
  InitOutlineLeafFlags(gOut);
  EXPECT_EQ(OutlineItemAt(gOut, 0)->flags & kOutlineLeaf, 1u);
  DeleteHandle(gOut);
}

// The type flags win over the stored icon, and among them kOutlineSixth beats kOutlineNotes, while
// kOutlineNotes and kOutlineOrgChart beat kOutlineChartText. Bullets and titles keep the stored
// icon.
TEST_F(OutlineData, TheShownIconFollowsTheType) {
  struct Case {
    uint32_t flags;
    uint8_t stored, shown;
  } cases[] = {{kOutlineNotes | kOutlineChartText, 2, 5}, {kOutlineSixth | kOutlineNotes, 1, 6},
               {kOutlineOrgChart | kOutlineChartText, 1, 4}, {kOutlineChartText, 0, 7},
               {kOutlineBullet, 3, 3}, {kOutlineTitle, 9, 9}};
  for (const Case& c : cases) EXPECT_EQ(GetIconIndex(c.flags, c.stored), c.shown) << c.flags;
}

TEST_F(OutlineData, TheChangedFlagIsTheOutlinersByte1162) {
  EXPECT_EQ(GetOutlinerDirty(), 0);
  SetOutlinerDirty(1);
  // Reading the raw byte catches a shift in the record's layout, which the setter and getter would
  // hide by agreeing with each other.
  EXPECT_EQ(reinterpret_cast<uint8_t*>(Outliner())[1162], 1);
  EXPECT_EQ(GetOutlinerDirty(), 1);
}

TEST_F(OutlineData, LockingTheOutlinerRestoresItsState) {
  gOut = Outliner()->extra;
  int8_t before = mem::GetState(gOut);
  int8_t saved = LockOutliner();
  EXPECT_EQ(saved, before);
  EXPECT_NE(mem::GetState(gOut), before);
  // The saved state is put back, not a plain unlock, so an outline that was locked before
  // LockOutliner would stay locked.
  UnlockOutliner(saved);
  EXPECT_EQ(mem::GetState(gOut), before);
}

}  // namespace
