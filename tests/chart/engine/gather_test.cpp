// Gathers made from contiguous and discontiguous sheet selections.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "chart/engine/data_changes.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/gather.h"
#include "chart/engine/slick.h"
#include "document/notebook.h"
#include "foundation/liststore.h"
#include "platform/memory/memory.h"
#include "chart_fixture.h"

namespace {

// The bounds of a Range without its sheet or flags, in the order top, left, bottom, right, with
// both ends included: {1, 2, 5, 2} is rows 1 to 5 of column 2. The plain aggregate lets a test
// write the expected blocks as a braced list.
struct Block {
  int16_t top, left, bottom, right;
  bool operator==(const Block& o) const {
    return top == o.top && left == o.left && bottom == o.bottom && right == o.right;
  }
};
// Found by argument-dependent lookup, so a failed comparison prints (1,2)-(5,2) instead of raw
// bytes. For that it has to stay in the namespace of Block.
std::ostream& operator<<(std::ostream& os, const Block& b) {
  return os << "(" << b.top << "," << b.left << ")-(" << b.bottom << "," << b.right << ")";
}

// Each test fills a sheet, selects cells, has a gather made for chart 1 and reads the result back
// through Blocks and Head. Both readers fetch the list and the offset of the gather again on every
// call, so they show the state after the latest change and keep no stale offset.
class Gather : public OneChartTest {
 protected:
  // The blocks stored under a sub-item of chart 1's gather; empty when missing.
  std::vector<Block> Blocks(int16_t id) {
    // A sub-item is a 16-bit count followed by ranges of 12 bytes, so one block takes 14 bytes and
    // two take 26.
    Handle list = GetGatherList();
    int32_t off = GatherOffsetOf(list, 1);
    std::vector<Block> out;
    // Offset 0 means the chart has no gather, size 0 that the gather lacks this sub-item. Both end
    // as an empty vector, so a test that expects no blocks should also check that the gather was
    // made.
    int32_t size = off ? GetItemSize(list, off, id) : 0;
    if (!size) return out;
    std::vector<uint8_t> b(static_cast<size_t>(size));
    EXPECT_EQ(GetListItem(list, off, id, b.data(), size), 0);
    int16_t n;
    std::memcpy(&n, b.data(), 2);
    // The count has to explain the whole size, which catches a range appended without raising the
    // count, or the reverse.
    EXPECT_EQ(size, 2 + 12 * n);
    for (int16_t i = 0; i < n; i++) {
      Range r;
      std::memcpy(&r, b.data() + 2 + 12 * i, sizeof r);
      // Block drops the sheet, so it is checked here for every range. A gather on another sheet,
      // such as the text range with sheet -1, can't be read through this helper.
      EXPECT_EQ(r.sheet, 1);
      out.push_back(Block{r.top, r.left, r.bottom, r.right});
    }
    return out;
  }
  RangeHead Head() {
    // Zeroed first, so a failed read is reported by the expectation and then returns zeros rather
    // than stray values.
    RangeHead h{};
    Handle list = GetGatherList();
    EXPECT_EQ(GetListItem(list, GatherOffsetOf(list, 1), kGatherHeader, &h, sizeof h), 0);
    return h;
  }
  // Names in row 0, categories in column 0, numbers in rows 1 to 5 of columns 1 to 3.
  void LabelledTable(bool columns = true) {
    // The sheet is larger than the table it holds. Each number tells its cell: row 2, column 3
    // holds 23. Passing false makes the series run along the rows.
    AddDataSheet(20, 10, columns);
    SetText(0, 0, "corner");
    for (int16_t c = 1; c <= 3; c++) SetText(0, c, "name");
    for (int16_t r = 1; r <= 5; r++) {
      SetText(r, 0, "cat");
      for (int16_t c = 1; c <= 3; c++) SetNumber(r, c, r * 10 + c);
    }
  }
};

TEST_F(Gather, ColumnsModeTakesNamesFromTheTopRowAndCategoriesFromTheLeft) {
  LabelledTable();
  // Six rows by four columns fall into four parts: the corner cell, the rest of row 0, the rest of
  // column 0, and the numbers, which give one series per column.
  Select({0, 0, 5, 3});
  ASSERT_EQ(SelectToGather(1, kTestKind, 0), 0);
  EXPECT_EQ(Blocks(kGatherCorner), (std::vector<Block>{{0, 0, 0, 0}}));
  EXPECT_EQ(Blocks(kGatherNames), (std::vector<Block>{{0, 1, 0, 3}}));
  EXPECT_EQ(Blocks(kGatherCategories), (std::vector<Block>{{1, 0, 5, 0}}));
  // The sub-item of a series is 0x1000 plus its number, counted from 1: series 2 is 0x1002 and
  // covers {1, 2, 5, 2}.
  for (int16_t s = 1; s <= 3; s++) EXPECT_EQ(Blocks(int16_t(0x1000 + s)), (std::vector<Block>{{1, s, 5, s}}));
  EXPECT_TRUE(Blocks(0x1004).empty());
  RangeHead h = Head();
  EXPECT_EQ(h.seriesCount, 3);
  EXPECT_EQ(h.gatherFlags, kGatherMade | kGatherColumns);
  EXPECT_EQ(h.rectCount, 1);
  EXPECT_EQ(h.state, 0);
  // A fresh gather has state 0; marking the chart dirty has to reach the stored header, not just a
  // copy in memory.
  EXPECT_EQ(SetChartDirty(1), 1);
  EXPECT_EQ(Head().state, 1);
}

TEST_F(Gather, RowsModeSwapsNamesAndCategories) {
  LabelledTable(false);
  // The same cells as in columns mode, but now each of the five rows is a series: series 5 is row
  // 5, columns 1 to 3, and the names come from column 0.
  Select({0, 0, 5, 3});
  ASSERT_EQ(SelectToGather(1, kTestKind, 0), 0);
  EXPECT_EQ(Blocks(kGatherCategories), (std::vector<Block>{{0, 1, 0, 3}}));
  EXPECT_EQ(Blocks(kGatherNames), (std::vector<Block>{{1, 0, 5, 0}}));
  EXPECT_EQ(Head().seriesCount, 5);
  EXPECT_EQ(Blocks(0x1005), (std::vector<Block>{{5, 1, 5, 3}}));
}

TEST_F(Gather, NumbersAloneMakeNoLabels) {
  LabelledTable();
  // The selection starts at the first number, so the texts in row 0 and column 0 lie outside it
  // and must not be picked up as labels.
  Select({1, 1, 5, 3});
  ASSERT_EQ(SelectToGather(1, kTestKind, 0), 0);
  EXPECT_TRUE(Blocks(kGatherNames).empty());
  EXPECT_TRUE(Blocks(kGatherCategories).empty());
  EXPECT_EQ(Head().seriesCount, 3);
}

TEST_F(Gather, ValueKindsSplitTheColumns) {
  // The flags decide how many columns make up a series. With 0x80, five columns give the pairs 1-2
  // and 3-4. With 0x20000, four columns give one X column and three series. With 0x80 and 0x100
  // together, six columns give two groups of three.
  struct Case {
    uint32_t flags;
    int16_t columns, series;
    std::vector<int16_t> ids;  // the sub-items of series 1
  } cases[] = {
      {0x80, 5, 2, {0x1001, 0x1301}},            // pairs; the fifth column ignored
      {0x20000, 4, 3, {0x1001, 0x1301}},         // one shared X column
      {0x80 | 0x100, 6, 2, {0x1001, 0x1301, 0x1601}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    AddDataSheet(10, 10);
    for (int16_t r = 1; r <= 3; r++)
      for (int16_t col = 1; col <= c.columns; col++) SetNumber(r, col, col);
    Select({1, 1, 3, c.columns});
    theGeneral.flags = c.flags;
    ASSERT_EQ(SelectToGather(1, kTestKind, 0), 0);
    EXPECT_EQ(Head().seriesCount, c.series);
    for (int16_t id : c.ids) EXPECT_FALSE(Blocks(id).empty()) << std::hex << id;
    if (c.flags == 0x20000) {
      // Each series repeats the X block under its own 0x1000 number and keeps its values under
      // 0x1300: series 2 pairs {1, 1, 3, 1} with {1, 3, 3, 3}.
      for (int16_t s = 1; s <= 3; s++) {
        EXPECT_EQ(Blocks(int16_t(0x1000 + s)), (std::vector<Block>{{1, 1, 3, 1}}));
        EXPECT_EQ(Blocks(int16_t(0x1300 + s)), (std::vector<Block>{{1, int16_t(s + 1), 3, int16_t(s + 1)}}));
      }
    }
  }
}

TEST_F(Gather, RefusedSelections) {
  AddDataSheet(10, 10);
  // Column 0 is filled before it is selected, so the first refusal comes from where the selection
  // lies and not from empty cells.
  for (int16_t r = 0; r <= 5; r++) SetNumber(r, 0, r);
  SetNumber(1, 1, 4);
  Select({0, 0, 5, 0});  // wholly in column 0
  EXPECT_EQ(SelectToGather(1, kTestKind, 0), kGatherBadSelection);
  // This cell also lies beyond the used cells, yet the answer differs from that for the block at
  // {8, 8, 9, 9}: a lone empty cell has its own code.
  Select({7, 7, 7, 7});  // one empty cell
  EXPECT_EQ(SelectToGather(1, kTestKind, 0), kGatherEmptyCell);
  Select({1, 1, 1, 1});  // one full cell: one series of that cell
  EXPECT_EQ(SelectToGather(1, kTestKind, 0), 0);
  EXPECT_EQ(Blocks(0x1001), (std::vector<Block>{{1, 1, 1, 1}}));
  // The cell that was just accepted for kTestKind is refused for kBoxKind, so the outcome depends
  // on the kind as well as on the cells.
  Select({1, 1, 1, 1});
  EXPECT_EQ(SelectToGather(1, kBoxKind, 0), kGatherBadSelection);  // a box chart needs two series
  Select({8, 8, 9, 9});  // beyond the used cells
  EXPECT_EQ(SelectToGather(1, kTestKind, 0), kGatherNoCells);
}

TEST_F(Gather, MoreThan255SeriesAreRefused) {
  // The sheet runs by rows, so 256 selected rows ask for 256 series. Series 256 would take the
  // number 0x1000 + 256 = 0x1100. The second selection, one row shorter, pins the limit from the
  // other side.
  AddDataSheet(300, 3, false);
  for (int16_t r = 1; r <= 256; r++) SetNumber(r, 1, r);
  Select({1, 1, 256, 1});
  EXPECT_EQ(SelectToGather(1, kTestKind, 0), kGatherBadSelection);
  EXPECT_TRUE(Blocks(0x1100).empty());  // nothing collides with the next value kind
  Select({1, 1, 255, 1});
  EXPECT_EQ(SelectToGather(1, kTestKind, 0), 0);
  EXPECT_EQ(Head().seriesCount, 255);
}

TEST_F(Gather, DiscontiguousBlocksOfOneColumnContinueASeries) {
  AddDataSheet(20, 10);
  for (int16_t r = 2; r <= 10; r++)
    for (int16_t c = 2; c <= 5; c++) SetNumber(r, c, r + c);
  // Rows 8 to 10 lie in the column of the first rectangle and so extend series 1. The last
  // rectangle is two columns wide and opens series 2 and 3. The three series and the three
  // rectangles match only by chance, since rectCount counts selected rectangles.
  Select({2, 2, 5, 2}, {{8, 2, 10, 2}, {2, 4, 5, 5}});
  ASSERT_EQ(SelectToGather(1, kTestKind, 0), 0);
  EXPECT_EQ(Blocks(0x1001), (std::vector<Block>{{2, 2, 5, 2}, {8, 2, 10, 2}}));
  EXPECT_EQ(Blocks(0x1002), (std::vector<Block>{{2, 4, 5, 4}}));
  EXPECT_EQ(Blocks(0x1003), (std::vector<Block>{{2, 5, 5, 5}}));
  RangeHead h = Head();
  EXPECT_EQ(h.seriesCount, 3);
  EXPECT_EQ(h.rectCount, 3);
}

TEST_F(Gather, DiscontiguousColumnsWithNames) {
  AddDataSheet(20, 10);
  SetText(1, 2, "B");
  SetText(1, 4, "D");
  for (int16_t r = 2; r <= 5; r++) {
    SetNumber(r, 2, r);
    SetNumber(r, 4, r);
  }
  Select({1, 2, 5, 2}, {{1, 4, 5, 4}});
  ASSERT_EQ(SelectToGather(1, kTestKind, 0), 0);
  // Each rectangle brings its own top cell, so the names are two blocks. A single {1, 2, 1, 4}
  // would take in column 3, which was not selected.
  EXPECT_EQ(Blocks(kGatherNames), (std::vector<Block>{{1, 2, 1, 2}, {1, 4, 1, 4}}));
  EXPECT_EQ(Blocks(0x1001), (std::vector<Block>{{2, 2, 5, 2}}));
  EXPECT_EQ(Blocks(0x1002), (std::vector<Block>{{2, 4, 5, 4}}));
  EXPECT_EQ(Head().seriesCount, 2);
}

TEST_F(Gather, StripCellDropsASingleCellBlock) {
  // Two zero bytes are a block list with count 0; each FillRange adds a range of 12 bytes, here a
  // single cell and then rows 3 to 6 of column 2.
  Handle h = mem::NewClearHandle(2);
  FillRange(&h, 1, 2, 1, 2);
  FillRange(&h, 3, 2, 6, 2);
  // Cells are packed as row in the high 16 bits and column in the low ones. Index 0 gives row 3,
  // the cell after the very first one, which is the one StripCell takes off.
  EXPECT_EQ(GetCellN(reinterpret_cast<uint8_t*>(*h), 0), (3u << 16) | 2u);
  EXPECT_EQ(StripCell(h), (1u << 16) | 2u);
  // The first block had one cell, so taking it removes the whole range: 26 bytes become 14. The
  // next call only shortens the remaining block, whose top goes from 3 to 4.
  EXPECT_EQ(mem::GetSize(h), 14);
  EXPECT_EQ(StripCell(h), (3u << 16) | 2u);
  Range r;
  std::memcpy(&r, *h + 2, sizeof r);
  EXPECT_EQ(r.top, 4);
  mem::DisposeHandle(h);
}

TEST_F(Gather, CopiesKeepOrDropTitleCells) {
  LabelledTable();
  Select({0, 0, 5, 3});
  ASSERT_EQ(SelectToGather(1, kTestKind, 0), 0);
  Handle list = GetGatherList();
  uint8_t title[144] = {};
  ASSERT_EQ(SetListItem(list, GatherOffsetOf(list, 1), 0x6001, title, sizeof title), 0);
  // Items in the gather list are keyed by the negated chart number, so -2 and -3 prepare
  // destinations for charts 2 and 3.
  ASSERT_EQ(NewGatherItem(list, -2), 1);
  ASSERT_EQ(NewGatherItem(list, -3), 1);
  EXPECT_EQ(CopyGather(1, 2), 1);
  EXPECT_EQ(CopyMultiGather(1, 3), 1);
  // CopyGather carries the 144-byte title item along and CopyMultiGather leaves it out, while
  // series 3 still arrives with its count and one range, 14 bytes. Offsets are looked up for each
  // check, as they are only valid for the list as it then stands.
  EXPECT_EQ(GetItemSize(list, GatherOffsetOf(list, 2), 0x6001), 144);
  EXPECT_EQ(GetItemSize(list, GatherOffsetOf(list, 3), 0x6001), 0);
  EXPECT_EQ(GetItemSize(list, GatherOffsetOf(list, 3), 0x1003), 14);
  EXPECT_EQ(CopyGather(1, 9), 0);  // the destination must exist
}

TEST_F(Gather, PendingTitleCellsMoveIntoTheGather) {
  LabelledTable();
  Select({0, 0, 5, 3});
  // Six bytes of header, then three entries of 138 bytes: a 2-byte kind, an 8-byte rectangle and
  // 128 bytes of data. Only the second entry is filled, and the others keep kind 0.
  Handle pending = mem::NewClearHandle(6 + 3 * 138);
  uint8_t* entry = reinterpret_cast<uint8_t*>(*pending) + 6 + 138;  // the second title button
  const int16_t kind = 3, rect[4] = {0, 1, 0, 2};
  std::memcpy(entry, &kind, 2);
  std::memcpy(entry + 2, rect, 8);
  for (int i = 0; i < 128; i++) entry[10 + i] = uint8_t(i);
  SheetAtIndex(notebook, 0)->optional = pending;
  ASSERT_EQ(SelectToGather(1, kTestKind, 0), 0);
  Handle list = GetGatherList();
  int32_t off = GatherOffsetOf(list, 1);
  // The entry's position picks the sub-item: the empty first entry makes no 0x6001, the second
  // becomes 0x6002.
  EXPECT_EQ(GetItemSize(list, off, 0x6001), 0);
  uint8_t title[144];
  ASSERT_EQ(GetItemSize(list, off, 0x6002), 144);
  ASSERT_EQ(GetListItem(list, off, 0x6002, title, sizeof title), 0);
  // The stored item opens with eight 16-bit values, among them the kind 3 and, as the last four,
  // the rectangle. The 128 data bytes follow from byte 16, so the last one is at 143.
  const int16_t head[8] = {0, 1, 1, 3, 0, 1, 0, 2};
  EXPECT_EQ(std::memcmp(title, head, sizeof head), 0);
  EXPECT_EQ(title[16 + 127], 127);
  // The title moved rather than being copied: the sheet must let go of the pending handle once the
  // gather holds its contents.
  EXPECT_EQ(SheetAtIndex(notebook, 0)->optional, nullptr);
}

TEST_F(Gather, ATextSheetGathersAnOrganizationChart) {
  AddDataSheet(5, 5);
  // The gather of a text sheet is made without any Select call; the sheet flag and the outliner id
  // are enough.
  SheetAtIndex(notebook, 0)->flags = kSheetText;
  NoteBookPtr(notebook)->outlinerId = 1;
  ASSERT_EQ(SelectToGather(1, kOrgKind, 0), 0);
  EXPECT_EQ(Head().gatherFlags & kGatherText, kGatherText);
  EXPECT_EQ(Head().rectCount, 1);
  ASSERT_EQ(MakeTextGather(1, kOrgKind, 3), 0);
  Handle list = GetGatherList();
  Range r{};
  ASSERT_EQ(GetItemSize(list, GatherOffsetOf(list, 1), kGatherX), 14);
  // The offset of a sub-item counts from its gather and the gather's offset from the start of the
  // list, so both are added, plus 2 to step over the count.
  std::memcpy(&r, *list + GatherOffsetOf(list, 1) + GetItemOffset(list, GatherOffsetOf(list, 1), kGatherX) + 2, sizeof r);
  EXPECT_EQ(r.flags, kRangeText);
  EXPECT_EQ(r.top, 3);
  EXPECT_EQ(r.sheet, -1);  // no document window shows a drawing
}

TEST_F(Gather, AStubHasAHeaderAndNoRanges) {
  AddDataSheet(5, 5);
  // Success is 1 here, whereas SelectToGather answers 0.
  ASSERT_EQ(MakeGatherStub(1, kTestKind), 1);
  Handle list = GetGatherList();
  EXPECT_EQ(GetFirstRangePtr(list, GatherOffsetOf(list, 1)), 0);
  EXPECT_NE(GetItemOffset(list, GatherOffsetOf(list, 1), kGatherHeader), 0);
  EXPECT_EQ(Head().seriesCount, 0);
  EXPECT_EQ(Head().sheet, 1);
  EXPECT_EQ(NoteBookPtr(notebook)->currentSheetId, 1);
}

}  // namespace

// Memory running short at any step of a gather either refuses it as a
// failed store, leaving no handle behind and the pending title cells in
// place, or makes it whole: every budget that answers "built" holds the same
// gather an unbounded one does. Discontiguous selections (with names, with
// a shared X column, with categories, with a wider block and with a series
// continued by a second block), contiguous ones (a plain block, labels and
// series, a single column, a shared X column, a title cell) and a text sheet.
TEST_F(Gather, AGatherShortOfMemoryLeavesNothingBehind) {
  // The last three numbers are expected counts: of series, and of blocks, not cells, for names and
  // categories. The selection {1, 1, 9, 4} gives three series, one block of names and one of
  // categories.
  struct Case {
    const char* what;
    uint32_t flags;
    int16_t rects[3][4];  // the selection, then its further rectangles
    int rectCount;
    int16_t series, names, categories;
    bool title = false;  // a pending title cell
    bool text = false;   // the sheet is a text sheet
  } cases[] = {
      {"series of their own", 0, {{1, 2, 9, 2}, {1, 4, 9, 4}, {1, 6, 9, 6}}, 3, 3, 3, 0},
      {"one shared X column", 0x20000, {{1, 2, 9, 2}, {1, 4, 9, 4}, {1, 6, 9, 6}}, 3, 2, 3, 0},
      {"categories and a wider block", 0, {{1, 1, 9, 1}, {1, 3, 9, 5}}, 2, 3, 3, 1},
      {"a series in two blocks", 0, {{1, 2, 4, 2}, {5, 2, 9, 2}, {1, 4, 9, 4}}, 3, 2, 2, 0},
      {"a plain block", 0, {{2, 2, 9, 4}}, 1, 3, 0, 0},
      {"labels and series", 0, {{1, 1, 9, 4}}, 1, 3, 1, 1},
      {"a single column", 0, {{2, 2, 9, 2}}, 1, 1, 0, 0},
      {"a block with a shared X column", 0x20000, {{2, 2, 9, 4}}, 1, 2, 0, 0},
      {"labels, series and a title cell", 0, {{1, 1, 9, 4}}, 1, 3, 1, 1, true},
      {"a text sheet", 0, {{1, 1, 9, 4}}, 1, 0, 0, 0, false, true},
  };
  // The title cell of the second title button, pending on the sheet.
  auto pendTitle = [this] {
    SheetRec* sheet = SheetAtIndex(notebook, 0);
    // A refused gather keeps its pending cells, so there is nothing to add. Replacing them would
    // lose the handle and upset the count of live handles.
    if (sheet->optional) return;
    Handle pending = mem::NewClearHandle(6 + 3 * 138);
    ASSERT_NE(pending, nullptr);
    const int16_t entry[5] = {3, 1, 1, 1, 3};  // the title kind, then the cell rectangle
    std::memcpy(*pending + 6 + 138, entry, sizeof entry);
    SheetAtIndex(notebook, 0)->optional = pending;
  };
  auto gatherBytes = [] {
    // Copies out the whole item of chart 1, because the list itself is disposed and rebuilt before
    // the comparison.
    Handle list = GetGatherList();
    const int32_t off = GetItemOffset(list, 0, -1), size = GetItemSize(list, 0, -1);
    return off ? std::vector<uint8_t>(*list + off, *list + off + size) : std::vector<uint8_t>();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddDataSheet(20, 10);
    // All cases share one sheet layout: names in row 1, categories in column 1, numbers in rows 2
    // to 9. Only the selection and the flags vary.
    for (int16_t col = 2; col <= 6; col++) SetText(1, col, "name");
    for (int16_t r = 2; r <= 9; r++) {
      SetText(r, 1, "cat");
      for (int16_t col = 2; col <= 6; col++) SetNumber(r, col, r * col);
    }
    auto rect = [&c](int i) { return std::array<int16_t, 4>{c.rects[i][0], c.rects[i][1], c.rects[i][2], c.rects[i][3]}; };
    if (c.rectCount == 1)
      Select(c.rects[0]);
    else if (c.rectCount == 2)
      Select(c.rects[0], {rect(1)});
    else
      Select(c.rects[0], {rect(1), rect(2)});
    if (c.text) {
      SheetAtIndex(notebook, 0)->flags = kSheetText;
      NoteBookPtr(notebook)->outlinerId = 1;
    }
    theGeneral.flags = c.flags;
    if (c.title) pendTitle();
    // Built once without a limit, to serve as the reference for every later attempt.
    ASSERT_EQ(SelectToGather(1, kTestKind, 0), kGatherBuilt);
    if (c.title) {
      EXPECT_EQ(GetItemSize(GetGatherList(), GatherOffsetOf(GetGatherList(), 1), 0x6002), 144);
    }
    EXPECT_EQ(Head().seriesCount, c.series);
    EXPECT_EQ(Blocks(kGatherNames).size(), size_t(c.names));
    EXPECT_EQ(Blocks(kGatherCategories).size(), size_t(c.categories));
    const std::vector<uint8_t> whole = gatherBytes();
    const size_t budget = mem::GetBudget();
    int storesRefused = 0;
    bool made = false;
    // The spare room grows by 16 bytes a round, starting from none, until a gather is built, so
    // the failure moves through the steps one after another. The upper bound ends the loop if none
    // ever succeeds.
    for (size_t extra = 0; extra < 65536 && !made; extra += 16) {
      if (c.title) pendTitle();
      const Handle pending = SheetAtIndex(notebook, 0)->optional;
      // Counted before the list is replaced: one handle goes and one comes, so the number still
      // holds afterwards.
      const size_t handles = mem::LiveHandles();
      // A fresh gather list: the room the last gather took is no spare room for this one.
      mem::DisposeHandle(GetGatherList());
      NoteBookPtr(notebook)->gatherList = NewListHandle(kListSorted);
      ASSERT_NE(GetGatherList(), nullptr);
      // Set as the last step before the call and lifted right after it, so that only the gather
      // runs short and the checks can allocate freely.
      mem::SetBudget(mem::BytesInUse() + extra);
      const int16_t answer = SelectToGather(1, kTestKind, 0);
      mem::SetBudget(budget);
      made = answer == kGatherBuilt;
      if (made) {
        EXPECT_EQ(gatherBytes(), whole) << "built short at " << extra;
      } else {
        // A failed store, or no room for the gather item at all.
        EXPECT_TRUE(answer == kGatherNoCells || answer == kGatherNoItem) << answer << " at " << extra;
        // Adds 1 for a failed store only, not for a missing item. The sweep must meet at least
        // one, or it would never have tested the clean-up of a half-built gather.
        storesRefused += answer == kGatherNoCells;
        EXPECT_EQ(mem::LiveHandles(), handles) << "nothing left behind at " << extra;
        // Compares the handle itself, so a disposed and rebuilt copy would not pass. In cases
        // without a title both sides are null.
        EXPECT_EQ(SheetAtIndex(notebook, 0)->optional, pending) << "the title cells kept at " << extra;
      }
    }
    EXPECT_GT(storesRefused, 0);
    ASSERT_TRUE(made);
    // Nothing a refused gather left stands in the way of a whole one.
    if (c.title) pendTitle();
    ASSERT_EQ(SelectToGather(1, kTestKind, 0), kGatherBuilt);
    EXPECT_EQ(gatherBytes(), whole);
  }
}
