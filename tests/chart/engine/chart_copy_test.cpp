// Duplicated charts get records of their own; rebuilt charts reuse the parts
// of their previous build.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart/engine/chart_copy.h"
#include "chart/engine/chart_info.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/gather.h"
#include "chart_fixture.h"
#include "document/notebook.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"

namespace {

class ChartCopy : public OneChartTest {
 protected:
  void TearDown() override {
    // Frees whichever of the two tables a test made, and nulls the globals so that nothing later
    // uses a disposed handle.
    for (Handle* t : {&TheOldChart, &theEHH}) {
      if (*t) DisposeElemTable(*t);
      *t = nullptr;
    }
    OneChartTest::TearDown();
  }
  // A chart part table with its label text list.
  static Handle PartTable() {
    // The caller owns the table. The tests assign it to TheOldChart or theEHH, and TearDown
    // disposes of both.
    Handle t = nullptr;
    EXPECT_EQ(MakeNewElemTable(&t), 1);
    TableHeader(t)->labelTextList = NewListHandle(kListSorted);
    TableHeader(t)->chartPartTable = 1;
    return t;
  }
  static int16_t AddPart(Handle* t, int16_t kind, int16_t part) {
    int16_t n = NewElement(0, t);
    ElementAt(*t, n)->kind = kind;
    ElementAt(*t, n)->partId = part;
    return n;
  }
};

TEST_F(ChartCopy, ADuplicateGetsItsOwnRecords) {
  AddDataSheet(5, 5);
  NoteBookPtr(notebook)->chartInfoList = NewListHandle(kListSorted);
  Handle gathers = GetGatherList();
  // Asking with -1 lets the list hand out the number, which is 1 for the first gather item and so
  // matches chart 1.
  ASSERT_EQ(NewGatherItem(gathers, -1), 1);
  const uint8_t range[14] = {1, 0, 1};
  ASSERT_EQ(SetListItem(gathers, GatherOffsetOf(gathers, 1), 0x1001, range, sizeof range), 0);
  ASSERT_EQ(CollectChartData(1, 0, nullptr, nullptr), 0);

  int16_t id = MakeDuplicateChart(0, nullptr, 0, 1);
  ASSERT_EQ(id, 2);  // chart 1 is taken though the notebook never handed it out
  ChartRec a{}, b{};
  ASSERT_EQ(GetListItem(GetChartList(), 0, 1, &a, sizeof a), 0);
  ASSERT_EQ(GetListItem(GetChartList(), 0, 2, &b, sizeof b), 0);
  // The handles must differ while the bytes agree. With a shared list, formatting one chart would
  // change the other.
  ASSERT_NE(b.formatList, a.formatList);
  ASSERT_EQ(mem::GetSize(b.formatList), mem::GetSize(a.formatList));
  EXPECT_EQ(std::memcmp(*Handle(b.formatList), *Handle(a.formatList), size_t(mem::GetSize(a.formatList))), 0);
  EXPECT_EQ(GetItemSize(gathers, GatherOffsetOf(gathers, 2), 0x1001), int32_t(sizeof range));
  ChartDataRec rec{};
  // Chart data are looked up under the negative chart number, so -2 is the duplicate. A non-zero
  // answer means found, and element -1 means it has no element yet.
  ASSERT_NE(GetChartData(-2, &rec), 0);
  EXPECT_EQ(int32_t(rec.element), -1);
  EXPECT_EQ(rec.sheetId, 1);
  EXPECT_EQ(rec.kind, StoredChartKind(kTestKind));
  // The duplicate's format list is separate from the original's, so the test frees it here.
  mem::DisposeHandle(b.formatList);
}

TEST_F(ChartCopy, ARebuildCopiesTheListedPartsOfTheOldBuild) {
  EXPECT_EQ(SetupForChartCopying(), 0);
  theEHH = PartTable();
  // Part lists end with a 0, so 0 cannot be a part id in them.
  const int16_t none[] = {-22, 0};
  TheOldChart = PartTable();
  EXPECT_EQ(CopyList(none), 0);  // an old chart without elements
  EXPECT_EQ(TableHeader(theEHH)->used, 0);

  AddPart(&TheOldChart, kKindRect, -5);
  int16_t label = AddPart(&TheOldChart, kKindLabel, -43);
  ElementAt(TheOldChart, label)->attr.text.labelTextId = 7;
  const char text[] = "Sales";
  // The size includes the terminating zero, which lets the copy be read back as a C string.
  ASSERT_EQ(SetListItem(TableHeader(TheOldChart)->labelTextList, 0, 7, text, sizeof text), 0);
  AddPart(&TheOldChart, kKindRect, -22);
  rowCounter = 0;
  // Part -5 is not listed and stays behind. The list names -22 first, although the label -43 comes
  // first in the old table.
  const int16_t wanted[] = {-22, -43, 0};
  EXPECT_EQ(CopyList(wanted), 0);
  const ElementTableHeader* t = TableHeader(theEHH);
  ASSERT_EQ(t->used, 2);
  const ElementRec* first = ElementAt(theEHH, t->first);
  EXPECT_EQ(first->partId, -43);  // the old order, not the list's
  // The text had id 7 in the old table. The copy gets the first id of the new table's own text
  // list, and the element must point to that one.
  EXPECT_EQ(first->attr.text.labelTextId, 1);
  char copied[sizeof text] = {};
  ASSERT_EQ(GetListItem(TableHeader(theEHH)->labelTextList, 0, 1, copied, sizeof copied), 0);
  EXPECT_EQ(std::string(copied), "Sales");
  EXPECT_EQ(ElementAt(theEHH, first->next)->partId, -22);
}

}  // namespace
