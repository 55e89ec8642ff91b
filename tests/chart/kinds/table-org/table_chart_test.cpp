// The table chart built from a notebook through the chart engine: its
// defaults, the read cache, its shape and orientation, the upgrade of old
// row and column items, cell texts and sizes, backs and borders, format
// inheritance when the data grows, and the picture.
#include <cmath>
#include <cstring>

#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/new_chart_format.h"
#include "chart/kinds/table-org/install_table_kinds.h"
#include "chart/kinds/table-org/table_borders.h"
#include "chart/kinds/table-org/table_formats.h"
#include "chart/kinds/table-org/table_map.h"
#include "chart/objects/chart_element.h"
#include "drawing/elements/tool_to_class.h"
#include "foundation/liststore.h"
#include "tests/chart/kinds/2d/chart_pages.h"
#include "text/elements/text_class.h"
#include "text/packed_text.h"
#include "text/styled_text.h"
#include "ui/windows/quartz_glue.h"
#include "ui/windows/window_state.h"
#include "platform/windows/windows.h"
#include "drawkit/update_area.h"

namespace {

constexpr int32_t kPt = 256;

class TableChartTest : public ChartPagesTest {
 protected:
  Handle state;
  void SetUp() override {
    ChartPagesTest::SetUp();
    TXInit();
    MakeUtilityTX();
    InstallTextElementClasses();
    InstallTableChartKinds();
    // Texts draw through the page's Quartz context.
    initQuartzCFMDrawing();
    SetQuartzAvailable(true);
    // Texts find the page's Quartz record through the window's state.
    state = mem::NewClearHandle(int32_t(sizeof(WStateData)));
    win::SetWRefCon(page.window, state.ref);
    // The whole page is to be drawn.
    LUpdateRect = LargeRect{0, 0, 1 << 20, 1 << 20};
  }
  void TearDown() override {
    LinkForTableChart = 0;
    doCaching = 1;
    DisposeTablePatch();
    RemoveTableChartKinds();
    SetQuartzAvailable(false);
    LUpdateRect = LargeEmptyRect;
    win::SetWRefCon(page.window, 0);
    mem::DisposeHandle(state);
    ChartPagesTest::TearDown();
    SetKindClass(kKindText, 0);
    SetKindClass(49, 0);
    TXShutdown();
  }
  // A table of series x categories from the notebook's sheet (series names
  // across the top, month names down the side); `before` changes its
  // formats before the first build.
  int16_t Make(int16_t series, int16_t categories, void (*before)() = nullptr) {
    if (int16_t err = notebook.Prepare(kTable2Kind, 0, 0, categories, series)) return err;
    if (before) before();
    return notebook.BuildTable(&table);
  }
  int16_t Rebuild() {
    if (table) DisposeElemTable(table);
    table = nullptr;
    return notebook.BuildTable(&table);
  }
  static Table2Options Options() {
    Table2Options o{};
    GetFormat(kTableOptions, 0, 0, &o, sizeof o);
    return o;
  }
  static void SetOptions(uint16_t setFlags, uint16_t clearFlags, uint16_t setFlags2, uint16_t clearFlags2) {
    Table2Options o = Options();
    o.flags = uint16_t((o.flags | setFlags) & ~clearFlags);
    o.flags2 = uint16_t((o.flags2 | setFlags2) & ~clearFlags2);
    SetFormat(kTableOptions, 0, 0, &o, sizeof o);
  }
  static Table2Size Size(int16_t id, int16_t series) {
    Table2Size s{};
    GetFormat(id, series, 0, &s, sizeof s);
    return s;
  }
  static TextElement TextFormat(int16_t id, int16_t series, int16_t category) {
    TextElement t{};
    GetFormat(id, series, category, &t, sizeof t);
    return t;
  }
  // Chart 2 of a kind over the same selection, for the table to link to;
  // chart 1 is current again afterwards.
  static void MakeLinkedChart(ChartKind kind) {
    ASSERT_EQ(AddChartItem(0, 2), 0);
    Handle charts = GetChartList();
    ChartRec rec{};
    GetListItem(charts, 0, 2, &rec, sizeof rec);
    ASSERT_EQ(InitChFormat(kind, &rec), 0);
    SetListItem(charts, 0, 2, &rec, sizeof rec);
    ASSERT_EQ(SelectToGather(2, kind, 0), 0);
    GetListItem(charts, 0, 2, &rec, sizeof rec);
    MakeDefPlotFrame(0, ChartKind(kind), &rec.plotFrame);
    SetListItem(charts, 0, 2, &rec, sizeof rec);
    theChartID = -1;
    ASSERT_EQ(SetFormatGlobals(1), 0);
    LinkForTableChart = 2;
  }
  const ElementRec* Cell(int16_t part, int16_t series, int16_t category) {
    for (const ElementRec* e : Part(part))
      if (e->seriesId == series && e->category == category) return e;
    return nullptr;
  }
};

TEST_F(TableChartTest, DefaultsAreThoseOfATable) {
  ASSERT_EQ(notebook.Prepare(kTable2Kind, 0, 0, 4, 3), 0);
  Table2Options o = Options();
  EXPECT_EQ(o.flags, 0x40E7);
  EXPECT_EQ(o.flags2, 0x0010);
  for (int16_t id : {kTableRow, kTableColumn, kTableLabelRow, kTableLabelColumn, kTableOldRow, kTableOldColumn}) {
    const Table2Size s = Size(id, id < 0 ? 1 : 0);
    EXPECT_EQ(s.size, 0) << id;
    EXPECT_EQ(s.gutterBefore, 1536) << id;
    EXPECT_EQ(s.gutterAfter, 1536) << id;
  }
  General g{};
  GetFormat(1, 0, 0, &g, sizeof g);
  EXPECT_EQ(g.kind, 40);
  EXPECT_EQ(g.flags & 0x2008u, 0x2008u);
  // The back and the frame are read at series 1.
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  ASSERT_EQ(Part(kTableBack).size(), 1u);
  EXPECT_EQ(Part(kTableBack)[0]->seriesId, 1);
  ASSERT_EQ(Part(kTableFrame).size(), 1u);
  EXPECT_EQ(Part(kTableFrame)[0]->seriesId, 1);
  EXPECT_EQ(Part(kTableFrame)[0]->attr.graphic.fillPattern, 1);
  // The matrix single kind shares the defaults and is never built.
  EXPECT_EQ(BuildMatrixSingleChart(), 4000);
  EXPECT_EQ(BuildFunctions(kMatrixSingleKind), &BuildMatrixSingleChart);
}

TEST_F(TableChartTest, TheCacheAnswersTheFirstReadUntilTheBuildEnds) {
  ASSERT_EQ(notebook.Prepare(kTable2Kind, 0, 0, 4, 3), 0);
  ASSERT_EQ(AllocateTablePatch(5, 4, false), 0);
  Table2Size s{};
  EXPECT_EQ(GetTableFormat(kTableRow, 1, 0, &s, sizeof s), -1);
  const Table2Size tall{9000, 1536, 1536, 0};
  SetFormat(kTableRow, 1, 0, &tall, sizeof tall);  // behind the cache's back
  EXPECT_EQ(GetTableFormat(kTableRow, 1, 0, &s, sizeof s), -1);
  EXPECT_EQ(s.size, 0);
  // A store through the cache is seen at once.
  const Table2Size wide{7000, 1536, 1536, 0};
  EXPECT_LE(SetTableFormat(kTableRow, 1, 0, &wide, sizeof wide), 0);
  EXPECT_EQ(GetTableFormat(kTableRow, 1, 0, &s, sizeof s), 0);
  EXPECT_EQ(s.size, 7000);
  // With caching off every read and write reaches the format list.
  doCaching = 0;
  SetFormat(kTableRow, 1, 0, &tall, sizeof tall);
  EXPECT_EQ(GetTableFormat(kTableRow, 1, 0, &s, sizeof s), 0);
  EXPECT_EQ(s.size, 9000);
  EXPECT_LE(SetTableFormat(kTableRow, 2, 0, &wide, sizeof wide), 0);
  EXPECT_EQ(Size(kTableRow, 2).size, 7000);
}

TEST_F(TableChartTest, TheShapeFollowsTheLabelsAndTheTransposeOption) {
  struct Case {
    uint16_t clearFlags, setFlags2;
    int16_t rows, columns;
    bool corner;
  } const kCases[] = {
      {0, 0, 5, 4, true},                       // categories down the rows
      {0, kTable2Transpose, 4, 5, true},        // across the columns
      {kTableSeriesLabels, 0, 4, 4, false},     // no label row: no corner
      {kTableCategoryLabels, 0, 5, 3, false},   // no label column
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.rows * 10 + c.columns);
    static Case current;
    current = c;
    ASSERT_EQ(Make(3, 4, [] { SetOptions(0, current.clearFlags, current.setFlags2, 0); }), 0);
    const Table2Options o = Options();
    EXPECT_EQ(o.rows, c.rows);
    EXPECT_EQ(o.columns, c.columns);
    EXPECT_EQ(Part(kTableCornerText).size(), c.corner ? 1u : 0u);
    EXPECT_EQ(Part(kTableValueText).size(), 12u);
    EXPECT_EQ(Part(kTableValueBack).size(), 12u);
    // Whether a label row or column was missing is kept in flags2.
    EXPECT_EQ((o.flags2 & kTable2NoLabelRow) != 0, c.clearFlags == (c.setFlags2 ? kTableCategoryLabels : kTableSeriesLabels));
    DisposeElemTable(table);
    table = nullptr;
    notebook.TearDown();
    notebook.SetUp();
  }
}

TEST_F(TableChartTest, CellsMapToTheirLabelsAndValues) {
  ASSERT_EQ(Make(3, 4), 0);
  // Series 2's name heads the third column, March the fourth row; the cell
  // where they meet shows series 2, category 3.
  const ElementRec* name = Cell(kTableSeriesText, 2, 0);
  const ElementRec* month = Cell(kTableCategoryText, 3, 0);
  const ElementRec* value = Cell(kTableValueText, -2, 3);
  ASSERT_TRUE(name && month && value);
  EXPECT_NEAR(value->bounds.left, name->bounds.left, 1);
  // Centred in the same row, whatever their heights.
  EXPECT_NEAR(value->bounds.top + value->bounds.bottom, month->bounds.top + month->bounds.bottom, 2 * kPt);
  EXPECT_GT(value->bounds.left, month->bounds.right);
  EXPECT_GT(value->bounds.top, name->bounds.bottom);
}

TEST_F(TableChartTest, ReversedColumnsKeepTheLabelColumnFirst) {
  ASSERT_EQ(Make(3, 4, [] { SetOptions(0, 0, kTable2ReverseColumns, 0); }), 0);
  const ElementRec* label = Cell(kTableCategoryText, 1, 0);
  const ElementRec* first = Cell(kTableValueText, -1, 1);
  const ElementRec* last = Cell(kTableValueText, -3, 1);
  ASSERT_TRUE(label && first && last);
  EXPECT_LT(label->bounds.right, last->bounds.left);
  EXPECT_LT(last->bounds.right, first->bounds.left);
}

TEST_F(TableChartTest, TheUpgradeMovesOldColumnsAndRows) {
  ASSERT_EQ(notebook.Prepare(kTable2Kind, 0, 0, 4, 3), 0);
  Table2Options o = Options();
  o.columns = 3;
  o.rows = 2;
  o.flags2 = 0;  // label row and column
  SetFormat(kTableOptions, 0, 0, &o, sizeof o);
  for (int16_t i = 1; i <= 3; i++) {
    const Table2Size s{i * 1000, 1536, 1536, 0};
    SetFormat(kTableOldColumn, i, 0, &s, sizeof s);
    SetFormat(kTableOldRow, i, 0, &s, sizeof s);
  }
  ASSERT_EQ(UpdateOldTableFormats(), 0);
  EXPECT_EQ(Size(kTableLabelColumn, 0).size, 1000);
  EXPECT_EQ(Size(kTableColumn, 1).size, 2000);
  EXPECT_EQ(Size(kTableColumn, 2).size, 3000);
  EXPECT_EQ(Size(kTableLabelRow, 0).size, 1000);
  EXPECT_EQ(Size(kTableRow, 1).size, 2000);
  // With flags2 0x0001 the old columns keep their numbers.
  o.flags2 = kTable2NoLabelRow;
  SetFormat(kTableOptions, 0, 0, &o, sizeof o);
  ASSERT_EQ(UpdateOldTableFormats(), 0);
  EXPECT_EQ(Size(kTableColumn, 1).size, 1000);
  EXPECT_EQ(Size(kTableColumn, 3).size, 3000);
}

TEST_F(TableChartTest, ALongCellTextWrapsAtTenLineHeights) {
  ASSERT_EQ(notebook.Prepare(kTable2Kind, 0, 0, 4, 3), 0);
  notebook.SetText(2, 1, "A category name far longer than any column of this table should ever be");
  ASSERT_EQ(SelectToGather(1, kTable2Kind, 0), 0);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  const ElementRec* longName = Cell(kTableCategoryText, 1, 0);
  const ElementRec* shortName = Cell(kTableCategoryText, 2, 0);
  ASSERT_TRUE(longName && shortName);
  const int32_t lineHeight = shortName->defining.bottom - shortName->defining.top;
  EXPECT_LE(longName->defining.right - longName->defining.left, 10 * lineHeight + kPt);
  EXPECT_GE(longName->defining.bottom - longName->defining.top, 2 * lineHeight - kPt);
  // The label column is as wide as its widest text and its gutters.
  EXPECT_LE(Size(kTableLabelColumn, 0).size, 10 * lineHeight + 3072 + 2 * kPt);
}

TEST_F(TableChartTest, ANumberTakesTheCellsFormatWhenItsOwnWasNeverStored) {
  ASSERT_EQ(notebook.Prepare(kTable2Kind, 0, 0, 4, 3), 0);
  // Two decimals, fixed (kind 1), stored with the cell.
  tCell cell{};
  ASSERT_EQ(CellGet(notebook.Cells(), &cell, 2, 2), 0);
  cell.number.formatCode = int16_t(0x0102);
  cell.flags |= kCellFormat;
  ASSERT_EQ(CellSet(notebook.Cells(), &cell, 2, 2), 0);
  // A date cell with a plain code shows as a date; one with a date code of
  // its own keeps it.
  ASSERT_EQ(CellGet(notebook.Cells(), &cell, 3, 2), 0);
  cell.number.formatCode = 0;
  cell.flags |= kCellDate | kCellFormat;
  ASSERT_EQ(CellSet(notebook.Cells(), &cell, 3, 2), 0);
  ASSERT_EQ(CellGet(notebook.Cells(), &cell, 4, 2), 0);
  cell.number.formatCode = int16_t(0x8300);
  cell.flags |= kCellDate | kCellFormat;
  ASSERT_EQ(CellSet(notebook.Cells(), &cell, 4, 2), 0);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_EQ(uint16_t(TextFormat(kTableValueText, -1, 1).further), 0x0102);
  EXPECT_EQ(uint16_t(TextFormat(kTableValueText, -1, 3).further), 0x8300);
  const ElementRec* date = Cell(kTableValueText, -1, 2);
  ASSERT_NE(date, nullptr);
  TxHandle tx = TXUnpack(0, date->data);
  ASSERT_TRUE(tx);
  const std::string shown(reinterpret_cast<const char*>(*Handle((*tx)->text)), size_t((*tx)->length));
  TXDispose(tx);
  EXPECT_NE(shown.find('/'), std::string::npos) << shown;
}

// A cell's UTF-8 text reaches its text object in the encoding the object
// draws (MacRoman), its line break as the object's line end; a character
// MacRoman has no form for shows as '?'.
TEST_F(TableChartTest, CellTextsAreDrawnAsTheSheetHoldsThem) {
  ASSERT_EQ(notebook.Prepare(kTable2Kind, 0, 0, 4, 3), 0);
  notebook.SetText(2, 1, "Caf\xC3\xA9 cr\xC3\xA8me");
  notebook.SetText(3, 1, "two\nlines \xE2\x82\xAC \xE6\x97\xA5");
  ASSERT_EQ(SelectToGather(1, kTable2Kind, 0), 0);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  const std::pair<int16_t, const char*> expected[] = {{1, "Caf\x8E cr\x8Fme"}, {2, "two\rlines \xDB ?"}};
  for (const auto& [series, bytes] : expected) {
    const ElementRec* e = Cell(kTableCategoryText, series, 0);
    ASSERT_NE(e, nullptr) << series;
    TxHandle tx = TXUnpack(0, e->data);
    ASSERT_TRUE(tx);
    const std::string held(reinterpret_cast<const char*>(*Handle((*tx)->text)), size_t((*tx)->length));
    TXDispose(tx);
    EXPECT_EQ(held.substr(0, std::strlen(bytes)), bytes) << series;
  }
}

TEST_F(TableChartTest, BordersFollowTheColumnsRowsAndTheirOptions) {
  // One column: no vertical lines at all.
  ASSERT_EQ(Make(1, 4, [] { SetOptions(0, kTableCategoryLabels, 0, 0); }), 0);
  EXPECT_EQ(Options().columns, 1);
  EXPECT_TRUE(Part(kTableVerticalLine).empty());
  EXPECT_EQ(Part(kTableHorizontalLine).size(), 4u);
  DisposeElemTable(table);
  table = nullptr;
  notebook.TearDown();
  notebook.SetUp();
  // The label row kept free of vertical lines: they start below it.
  ASSERT_EQ(Make(3, 4, [] { SetOptions(kTableLabelRowFree, kTableAutosize, 0, 0); }), 0);
  const std::vector<const ElementRec*> lines = Part(kTableVerticalLine);
  ASSERT_EQ(lines.size(), 3u);
  const ElementRec* back = Part(kTableBack)[0];
  const int32_t firstRow = Size(kTableLabelRow, 0).size;
  for (const ElementRec* l : lines) {
    EXPECT_EQ(l->bounds.top, back->bounds.top + firstRow);
    EXPECT_EQ(l->bounds.bottom, back->bounds.bottom);
  }
  // Lines lie on the cell edges.
  const ElementRec* cellBack = Cell(kTableValueBack, -1, 1);
  ASSERT_NE(cellBack, nullptr);
  EXPECT_EQ(lines[0]->bounds.left, cellBack->bounds.left);
}

TEST_F(TableChartTest, BaselineCellsLineUpAcrossFontsAndTallTextsStartAtTheTop) {
  ASSERT_EQ(Make(3, 4, [] {
              // The first category's row on baselines, its name in 24 points.
              for (int16_t s = 1; s <= 3; s++) {
                TextElement t = TextFormat(kTableValueText, int16_t(-s), 1);
                t.alignment = uint8_t(64 | 1);
                SetFormat(kTableValueText, int16_t(-s), 1, &t, sizeof t);
              }
              TextElement t = TextFormat(kTableCategoryText, 1, 0);
              t.alignment = uint8_t(64 | 1);
              t.size = 24;
              SetFormat(kTableCategoryText, 1, 0, &t, sizeof t);
            }),
            0);
  const ElementRec* big = Cell(kTableCategoryText, 1, 0);
  const ElementRec* small = Cell(kTableValueText, -1, 1);
  ASSERT_TRUE(big && small);
  EXPECT_NEAR(big->bounds.top + FirstLineAscent(big->data), small->bounds.top + FirstLineAscent(small->data), 1);

  // A bottom-aligned text in a row too low for it starts at the inner top.
  TextElement t = TextFormat(kTableValueText, -2, 2);
  t.alignment = uint8_t(32 | 1);
  t.size = 30;
  SetFormat(kTableValueText, -2, 2, &t, sizeof t);
  const Table2Size low{8 * kPt, 1536, 1536, 0};
  SetFormat(kTableRow, 2, 0, &low, sizeof low);
  SetOptions(0, kTableAutosize | kTableNew, 0, 0);
  ASSERT_EQ(Rebuild(), 0);
  const ElementRec* tall = Cell(kTableValueText, -2, 2);
  const ElementRec* back = Cell(kTableValueBack, -2, 2);
  ASSERT_TRUE(tall && back);
  EXPECT_EQ(tall->bounds.top, back->bounds.top + 1536);
}

TEST_F(TableChartTest, AGrownTableGivesItsNewRowTheLastRowsFormats) {
  ASSERT_EQ(Make(3, 4), 0);
  // The last row in red; one more category typed into the sheet.
  for (int16_t s = 1; s <= 3; s++) {
    TextElement t = TextFormat(kTableValueText, int16_t(-s), 4);
    t.color = 5;
    SetFormat(kTableValueText, int16_t(-s), 4, &t, sizeof t);
  }
  TextElement label = TextFormat(kTableCategoryText, 4, 0);
  label.style = 1;
  SetFormat(kTableCategoryText, 4, 0, &label, sizeof label);
  notebook.SetText(6, 1, "May");
  for (int16_t s = 0; s < 3; s++) notebook.SetNumber(6, int16_t(s + 2), 4 + s);
  notebook.Select({1, 1, 6, 4});
  ASSERT_EQ(SelectToGather(1, kTable2Kind, 0), 0);
  ASSERT_EQ(Rebuild(), 0);
  EXPECT_EQ(Options().rows, 6);
  for (int16_t s = 1; s <= 3; s++) EXPECT_EQ(TextFormat(kTableValueText, int16_t(-s), 5).color, 5) << s;
  EXPECT_EQ(TextFormat(kTableCategoryText, 5, 0).style, 1);
  // A cell that was formatted keeps its own.
  EXPECT_NE(TextFormat(kTableValueText, -1, 3).color, 5);
}

TEST_F(TableChartTest, NewTablesAndTransposedOnesReadOnlyTheirOwnFormats) {
  struct Case {
    uint16_t flags, flags2;
  } const kCases[] = {{kTableNew, 0}, {0, kTable2OrientationChanged}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.flags | c.flags2);
    ASSERT_EQ(Make(3, 4), 0);
    TextElement t = TextFormat(kTableValueText, -1, 4);
    t.color = 5;
    SetFormat(kTableValueText, -1, 4, &t, sizeof t);
    notebook.SetText(6, 1, "May");
    for (int16_t s = 0; s < 3; s++) notebook.SetNumber(6, int16_t(s + 2), 4 + s);
    notebook.Select({1, 1, 6, 4});
    ASSERT_EQ(SelectToGather(1, kTable2Kind, 0), 0);
    SetOptions(c.flags, 0, c.flags2, 0);
    ASSERT_EQ(Rebuild(), 0);
    EXPECT_NE(TextFormat(kTableValueText, -1, 5).color, 5);
    EXPECT_EQ(Options().flags2 & kTable2OrientationChanged, 0);
    DisposeElemTable(table);
    table = nullptr;
    notebook.TearDown();
    notebook.SetUp();
  }
}

TEST_F(TableChartTest, ARebuildOfAnUnchangedTableLeavesItsFormatsAlone) {
  ASSERT_EQ(Make(3, 4), 0);
  const Table2Options first = Options();
  ASSERT_EQ(Rebuild(), 0);
  const Table2Options second = Options();
  EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0);
  EXPECT_EQ(first.flags & (kTableNew | kTableAutosize), 0);
}

TEST_F(TableChartTest, TableWithNoCellBuildsNothing) {
  ASSERT_EQ(notebook.Prepare(kTable2Kind, 0, 0, 4, 3), 0);
  theNumSeries = 0;
  EXPECT_EQ(BuildFunctions(kTable2Kind)(), 0);
}


TEST_F(TableChartTest, ALinkedTableFollowsItsChartsOrientation) {
  struct Case {
    ChartKind kind;
    int16_t rows, columns;
    bool firstCategoryLast;  // the categories run backwards
  } const kCases[] = {{kBarKind, 5, 3, true}, {kColumnKind, 3, 5, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(StoredChartKind(c.kind));
    ASSERT_EQ(notebook.Prepare(kTable2Kind, 0, 0, 4, 3), 0);
    MakeLinkedChart(c.kind);
    ASSERT_EQ(notebook.BuildTable(&table), 0);
    EXPECT_EQ(Options().rows, c.rows);
    EXPECT_EQ(Options().columns, c.columns);
    // A linked table shows no category labels unless they are forced.
    EXPECT_TRUE(Part(kTableCategoryText).empty());
    const ElementRec* first = Cell(kTableValueText, -1, 1);
    const ElementRec* last = Cell(kTableValueText, -1, 4);
    ASSERT_TRUE(first && last);
    if (c.kind == kBarKind) {
      EXPECT_GT(first->bounds.top, last->bounds.bottom);
    } else {
      EXPECT_LT(first->bounds.right, last->bounds.left);
      // Each data column is the linked plot frame's width over its categories.
      ChartRec linked{};
      GetListItem(GetChartList(), 0, 2, &linked, sizeof linked);
      EXPECT_EQ(Size(kTableColumn, 1).size, (linked.plotFrame.right - linked.plotFrame.left) / 4);
      EXPECT_EQ(Size(kTableColumn, 1).linkedSize, Size(kTableColumn, 1).size);
    }
    LinkForTableChart = 0;
    DisposeElemTable(table);
    table = nullptr;
    notebook.TearDown();
    notebook.SetUp();
  }
}

TEST_F(TableChartTest, WithReversedRowsTheNewRowComesFirstWithTheLastRowsFormats) {
  ASSERT_EQ(Make(3, 4, [] { SetOptions(0, 0, kTable2ReverseRows, 0); }), 0);
  for (int16_t s = 1; s <= 3; s++) {
    TextElement t = TextFormat(kTableValueText, int16_t(-s), 4);
    t.color = 5;
    SetFormat(kTableValueText, int16_t(-s), 4, &t, sizeof t);
  }
  notebook.SetText(6, 1, "May");
  for (int16_t s = 0; s < 3; s++) notebook.SetNumber(6, int16_t(s + 2), 4 + s);
  notebook.Select({1, 1, 6, 4});
  ASSERT_EQ(SelectToGather(1, kTable2Kind, 0), 0);
  ASSERT_EQ(Rebuild(), 0);
  // May stands right below the label row, above April.
  const ElementRec* may = Cell(kTableValueText, -1, 5);
  const ElementRec* april = Cell(kTableValueText, -1, 4);
  const ElementRec* name = Cell(kTableSeriesText, 1, 0);
  ASSERT_TRUE(may && april && name);
  EXPECT_GT(may->bounds.top, name->bounds.bottom);
  EXPECT_LT(may->bounds.bottom, april->bounds.top);
  for (int16_t s = 1; s <= 3; s++) EXPECT_EQ(TextFormat(kTableValueText, int16_t(-s), 5).color, 5) << s;
}

}  // namespace
