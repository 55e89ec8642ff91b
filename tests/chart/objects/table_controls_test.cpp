// The border controls of a table chart, on a hand-made table of three rows
// (a title row of 20 points, two of 16) and two columns (60 and 80 points)
// stored in the chart's format as table charts store them: the record of
// edges, row and column boundaries dragged, selections by the bands, the
// corner and the cells, cell attribute changes and scaling on resize.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/objects/chart_clicks.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/table_controls.h"
#include "drawkit/element_loop.h"
#include "drawkit/large_coords.h"
#include "drawkit/poly_builder.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/selection_summary.h"
#include "platform/graphics/port.h"
#include "tests/chart/objects/chart_tools_fixture.h"
#include "tests/support/reference_images.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"

namespace {

using chartpage::ChartWithTools;

constexpr int32_t P = 256;
constexpr int32_t kTop = 100 * P, kLeft = 100 * P;
constexpr int16_t kCellBack = -74, kCellText = -75;

struct Table : ChartWithTools {
  void SetUp() override {
    ChartWithTools::SetUp();
    MakeCurrentColumnChart();
    StoreOptions(3, 2, 0);
    StoreSize(306, 0, 20 * P);
    StoreSize(-304, 1, 16 * P);
    StoreSize(-304, 2, 16 * P);
    StoreSize(307, 0, 60 * P);
    StoreSize(-305, 1, 80 * P);
    MakeParts();
    SelectChart(window, PageTable(), n);
    record = TableSelection(window);
    ASSERT_NE(record, nullptr);
  }
  void TearDown() override {
    ExceptionFlag = 0;
    ChartWithTools::TearDown();
  }
  void StoreOptions(int16_t rows, int16_t columns, int16_t flags) {
    TableOptions o{};
    o.rows = rows, o.columns = columns, o.flags = flags;
    ASSERT_LE(SetFormat(kTableOptionsItem, 0, 0, &o, sizeof o), 0);
  }
  void StoreSize(int16_t item, int16_t series, int32_t size) {
    TableSize s{};
    s.size = size, s.value1 = 11, s.value2 = 22;
    ASSERT_LE(SetFormat(item, series, 0, &s, sizeof s), 0);
  }
  int32_t Size(int16_t item, int16_t series) {
    theChartID = -1;
    SetFormatGlobals(chartId);
    TableSize s{};
    EXPECT_EQ(GetFormat(item, series, 0, &s, sizeof s), 0);
    return s.size;
  }
  // The chart becomes a table chart of a cell box (-11), a back (-73) and
  // frame (-81), a rectangle and a text per cell and the rules between rows
  // (-78) and columns (-79).
  void MakeParts() {
    ElementRec* e = ChartElement(chartId, &n);
    Handle parts = Handle();
    ASSERT_EQ(MakeNewChartElementTable(&parts, 1), 0);
    if (Handle polys = EndPolyList()) TableHeader(parts)->polyList = polys;
    const int32_t rows[4] = {0, 20 * P, 36 * P, 52 * P}, columns[3] = {0, 60 * P, 140 * P};
    const LargeRect whole{kTop, kLeft, kTop + rows[3], kLeft + columns[2]};
    for (int16_t part : {int16_t(-11), int16_t(-73), int16_t(-81)}) Add(parts, kKindRect, part, whole);
    for (int r = 0; r < 3; r++)
      for (int c = 0; c < 2; c++) {
        const LargeRect cell{kTop + rows[r], kLeft + columns[c], kTop + rows[r + 1], kLeft + columns[c + 1]};
        Add(parts, kKindRect, kCellBack, cell);
        LargeRect text = cell;
        InsetLRect(&text, 4 * P, 4 * P);
        Add(parts, kKindText, kCellText, text);
      }
    for (int r = 1; r < 3; r++) Add(parts, kKindLine, -78, LargeRect{kTop + rows[r], kLeft, kTop + rows[r], whole.right});
    Add(parts, kKindLine, -79, LargeRect{kTop, kLeft + columns[1], whole.bottom, kLeft + columns[1]});
    e = ChartElement(chartId, &n);
    DisposeElemTable(e->data);
    e->data = parts;
    e->category = 40;
    e->bounds = e->defining = whole;
  }
  void Add(Handle& parts, int16_t kind, int16_t part, const LargeRect& r) {
    const int16_t m = NewElement(window, &parts);
    ElementRec* p = ElementAt(parts, m);
    p->kind = kind, p->partId = part, p->bounds = p->defining = r;
    if (kind != kKindText) {
      TextElement text;
      InitDefaults(&p->attr.graphic, &text);
      p->attr.graphic.fillPattern = 1;  // outlines only
      p->classProc = ToolToClass(kind);
    }
  }
  TableClickRec Head() {
    TableClickRec h{};
    std::memcpy(&h, *record, sizeof h);
    return h;
  }
  void SetSelection(int16_t kind, TableCell first, TableCell last) {
    TableClickRec h = Head();
    h.selectionKind = kind;
    h.firstRow = first.row, h.firstColumn = first.column, h.lastRow = last.row, h.lastColumn = last.column;
    std::memcpy(*record, &h, sizeof h);
  }
  // The large point of a local pixel offset from a large point.
  LargePoint Near(LargePoint at, int dv, int dh) {
    Point p;
    LargeToLocal(window, at, &p);
    p.v = int16_t(p.v + dv), p.h = int16_t(p.h + dh);
    LargePoint out;
    LocalToLarge(window, p, &out);
    return out;
  }
  int16_t Press(LargePoint at, LargePoint to) {
    Drag(at, to);
    ElementMessageBlock b{};
    b.window = window, b.table = PageTable(), b.element = ChartElement(chartId), b.elementNumber = n;
    b.point = at;
    return ChartClass(kMsgTableBorderClick, intptr_t(window), intptr_t(&b));
  }
  std::vector<int16_t> SelectedParts(int16_t part) {
    std::vector<int16_t> out;
    for (int16_t p : Pieces(chartId, part))
      if (ElementAt(Parts(chartId), p)->flags & kElemSelected) out.push_back(p);
    return out;
  }
  int16_t n = -1;
  Handle record;
};

TEST_F(Table, ShowingTheControlsRecordsTheEdgesAndSelectsTheWholeTable) {
  const TableClickRec h = Head();
  EXPECT_EQ(h.rows, 3);
  EXPECT_EQ(h.columns, 2);
  EXPECT_EQ(h.selectionKind, 4);
  EXPECT_EQ(h.word22, 1);
  EXPECT_EQ(uint32_t(h.columnTable), 30u + 14u * 3u);
  EXPECT_EQ(mem::GetSize(record), 30 + 14 * 5);
  const int32_t rowEdges[] = {20 * P, 36 * P, 52 * P}, columnEdges[] = {60 * P, 140 * P};
  for (int r = 0; r < 3; r++) {
    TableEdge e;
    std::memcpy(&e, *record + 30 + 14 * r, sizeof e);
    EXPECT_EQ(e.edge, rowEdges[r]) << r;
    EXPECT_EQ(e.value2, 22);
  }
  for (int c = 0; c < 2; c++) {
    TableEdge e;
    std::memcpy(&e, *record + h.columnTable + 14 * c, sizeof e);
    EXPECT_EQ(e.edge, columnEdges[c]) << c;
  }
  // Without a title row the rows are items -304 from series 1, and the
  // record's title flags are the options' exchanged.
  theChartID = -1;
  SetFormatGlobals(chartId);
  StoreOptions(2, 2, 0x1);
  ASSERT_EQ(FillClickHandle(window, record, false), 1);
  TableEdge first;
  std::memcpy(&first, *record + 30, sizeof first);
  EXPECT_EQ(first.edge, 16 * P);
  EXPECT_EQ(Head().titleFlags, 0x2);
}

TEST_F(Table, SelectingAnotherChartDropsTheControls) {
  const int16_t table = chartId;
  ASSERT_EQ(MakeChart(), 1);  // selects the new chart
  EXPECT_EQ(TableSelection(window), nullptr);
  int16_t m = -1;
  ChartElement(table, &m);
  SelectChart(window, PageTable(), m);
  EXPECT_NE(TableSelection(window), nullptr);
  chartId = table;
}

// Any loss of the selection forgets the selected chart, its piece and its
// table controls, so no command goes on working on a chart not selected.
TEST_F(Table, ClearingTheSelectionForgetsTheChartAndDropsItsControls) {
  ASSERT_EQ(GetSelectedChart(window), chartId);
  UnHiliteAll(window, PageTable());
  EXPECT_EQ(TableSelection(window), nullptr);
  EXPECT_EQ(GetSelectedChart(window), -1);
  const OtherDrawData* d = Info();
  EXPECT_EQ(d->selectedChart, -1);
  EXPECT_EQ(d->selectedPart, -1);
  EXPECT_EQ(d->subChartTable, Handle());
  // Selecting it again as a table chart shows its controls again.
  SelectChart(window, PageTable(), n);
  SelectTableChart(window, PageTable(), n);
  EXPECT_NE(TableSelection(window), nullptr);
  ClearSelectedChart(window);
  EXPECT_EQ(TableSelection(window), nullptr);
  EXPECT_EQ(GetSelectedChart(window), -1);
  EXPECT_EQ(GetSelectedChart(0), -1);
}

TEST_F(Table, ARowBoundaryDraggedPastItsTopLeavesFourPoints) {
  const Handle parts = Parts(chartId);
  // The marker at the second row's bottom edge, dragged 30 points up.
  const LargePoint marker = Near(LargePoint{kTop + 36 * P, kLeft}, 1, -8);
  EXPECT_EQ(Press(marker, LargePoint{marker.v - 30 * P, marker.h}), 1);
  EXPECT_EQ(Size(-304, 1), kMinimumTableSize);
  EXPECT_EQ(Size(306, 0), 20 * P);
  EXPECT_NE(Parts(chartId), parts);  // rebuilt
}

TEST_F(Table, AColumnBoundaryDragWidensTheColumn) {
  const LargePoint marker = Near(LargePoint{kTop, kLeft + 60 * P}, -8, 1);
  EXPECT_EQ(Press(marker, LargePoint{marker.v, marker.h + 25 * P}), 1);
  EXPECT_NEAR(Size(307, 0), 85 * P, P);
  EXPECT_EQ(Size(-305, 1), 80 * P);
}

// The window's own click: the band takes it before any hit test, and the
// drag of a marker is one step to undo; a press that moves nothing leaves
// no step behind.
TEST_F(Table, AWindowClickOnAColumnMarkerWidensItAndUndoNarrowsItAgain) {
  const LargePoint marker = Near(LargePoint{kTop, kLeft + 60 * P}, -8, 1);
  auto click = [&](LargePoint to) {
    Drag(marker, to);
    WindowClickParams c{};
    Point local;
    LargeToLocal(window, marker, &local);
    c.where.v = local.v, c.where.h = local.h;
    c.clickCount = 1;
    return ClickOn(window, &c);
  };
  EXPECT_EQ(click(marker), 1);
  EXPECT_FALSE(WindowStatePtr(window)->undoRecord);
  EXPECT_EQ(Size(307, 0), 60 * P);
  EXPECT_EQ(click(LargePoint{marker.v, marker.h + 25 * P}), 1);
  EXPECT_NEAR(Size(307, 0), 85 * P, P);
  EXPECT_EQ(DoUndo(window), 1);
  EXPECT_EQ(Size(307, 0), 60 * P);
}

// A click on the selected table's cells goes to its cell selection.
TEST_F(Table, AChartClickInTheCellsSelectsTheCellUnderIt) {
  const LargePoint cell{kTop + 44 * P, kLeft + 100 * P};
  Drag(cell, cell);
  WindowClickParams c{};
  c.clickCount = 1;
  EXPECT_EQ(ClickChart(window, PageTable(), cell.v, cell.h, &c), 1);
  const TableClickRec h = Head();
  EXPECT_EQ(h.selectionKind, 3);
  EXPECT_EQ(h.firstRow, 2);
  EXPECT_EQ(h.lastRow, 2);
  EXPECT_EQ(h.firstColumn, 1);
  EXPECT_EQ(h.lastColumn, 1);
}

TEST_F(Table, ARowWhoseSizeIsNotStoredKeepsIt) {
  theChartID = -1;
  SetFormatGlobals(chartId);
  ClearFormatItem(-304, 2, 0);
  EXPECT_EQ(SaveRowHeight(record, 10 * P, 2), 0);
  TableSize s{};
  EXPECT_GT(GetFormat(-304, 2, 0, &s, sizeof s), 0);
  EXPECT_EQ(SaveRowHeight(record, 10 * P, 1), 1);
  EXPECT_EQ(Size(-304, 1), 26 * P);
}

TEST_F(Table, TheBandsSelectColumnsAndRowsAndTheCellsABlock) {
  // Pressed above the first column and dragged along the band to the second.
  const LargePoint above = Near(LargePoint{kTop, kLeft + 30 * P}, -6, 0);
  EXPECT_EQ(Press(above, LargePoint{above.v, kLeft + 100 * P}), 1);
  TableClickRec h = Head();
  EXPECT_EQ(h.selectionKind, 1);
  EXPECT_EQ(h.firstColumn, 0);
  EXPECT_EQ(h.lastColumn, 1);
  EXPECT_EQ(h.firstRow, 0);
  EXPECT_EQ(h.lastRow, 2);
  // Left of the third row: that whole row.
  const LargePoint left = Near(LargePoint{kTop + 44 * P, kLeft}, 0, -6);
  EXPECT_EQ(Press(left, left), 1);
  h = Head();
  EXPECT_EQ(h.selectionKind, 2);
  EXPECT_EQ(h.firstRow, 2);
  EXPECT_EQ(h.lastRow, 2);
  EXPECT_EQ(h.lastColumn, 1);
  // In the cells, from the second row's right cell up to the first's left.
  const LargePoint from{kTop + 30 * P, kLeft + 100 * P}, to{kTop + 10 * P, kLeft + 10 * P};
  Drag(from, to);
  EXPECT_EQ(ClickTableChart(window, from.v, from.h, nullptr), 1);
  h = Head();
  EXPECT_EQ(h.selectionKind, 3);
  EXPECT_EQ(h.firstRow, 0);
  EXPECT_EQ(h.firstColumn, 0);
  EXPECT_EQ(h.lastRow, 1);
  EXPECT_EQ(h.lastColumn, 1);
}

TEST_F(Table, TheCornerTogglesTheWholeTable) {
  const LargePoint corner = Near(LargePoint{kTop, kLeft}, -8, -8);
  EXPECT_EQ(Press(corner, corner), 1);
  EXPECT_EQ(Head().selectionKind, 0);
  EXPECT_EQ(Press(corner, corner), 1);
  EXPECT_EQ(Head().selectionKind, 4);
}

TEST_F(Table, ARefillAfterTheTableLostARowEndsTheSelectionOnTheLastRow) {
  SetSelection(3, TableCell{1, 0}, TableCell{2, 1});
  theChartID = -1;
  SetFormatGlobals(chartId);
  StoreOptions(2, 2, 0);
  ASSERT_EQ(TableBorderInval(window, 0), 1);
  EXPECT_EQ(Head().rows, 2);
  EXPECT_EQ(Head().firstRow, 1);
  EXPECT_EQ(Head().lastRow, 1);
  EXPECT_EQ(Head().selectionKind, 3);
}

TEST_F(Table, ACellChangeReachesThePiecesOfTheSelectedCells) {
  Handle parts = Parts(chartId);
  // No cell selection: the table as a whole.
  SetSelection(0, TableCell{0, 0}, TableCell{0, 0});
  ASSERT_EQ(ChangeTableChart(window, ChartElement(chartId), nullptr, false), 1);
  EXPECT_EQ(SelectedParts(-11).size() + SelectedParts(-73).size() + SelectedParts(-81).size(), 3u);
  EXPECT_TRUE(SelectedParts(kCellBack).empty());
  for (int16_t p : Selected(chartId)) ElementAt(parts, p)->flags &= ~kElemSelected;
  // The second row whole: its two cell rectangles and the rule at its top,
  // not its texts (a graphic change) nor the other rows.
  SetSelection(2, TableCell{1, 0}, TableCell{1, 1});
  ASSERT_EQ(ChangeTableChart(window, ChartElement(chartId), nullptr, false), 1);
  const std::vector<int16_t> cells = SelectedParts(kCellBack);
  ASSERT_EQ(cells.size(), 2u);
  for (int16_t p : cells) EXPECT_EQ(ElementAt(parts, p)->bounds.top, kTop + 20 * P);
  EXPECT_TRUE(SelectedParts(kCellText).empty());
  EXPECT_TRUE(SelectedParts(-11).empty());
  EXPECT_EQ(SelectedParts(-78).size(), 1u);
  EXPECT_TRUE(SelectedParts(-79).empty());
  // A change itself stores per-piece exceptions and lets the pieces go.
  AttributeMessageRecord change{};
  change.window = window;
  change.element = ChartElement(chartId);
  ASSERT_EQ(ChartClass(kMsgSetAllGraphics, intptr_t(window), intptr_t(&change)), 1);
  EXPECT_EQ(ExceptionFlag, 1);
  EXPECT_TRUE(Selected(chartId).empty());
}

// The selection summary of a table chart with selected cells describes
// those cells only: the title row's texts are 18 points, the others 9.
TEST_F(Table, TheSelectionSummaryDescribesOnlyTheSelectedCells) {
  Handle parts = Parts(chartId);
  for (int16_t p : Pieces(chartId, kCellText)) {
    ElementRec* text = ElementAt(parts, p);
    text->flags |= kElemText;
    text->attr.text.size = text->bounds.top < kTop + 20 * P ? 18 : 9;
  }
  struct Case {
    int16_t kind;
    TableCell first, last;
    uint8_t size;
  };
  for (const Case& c : {Case{2, {1, 0}, {2, 1}, 9}, Case{3, {0, 1}, {0, 1}, 18}, Case{4, {0, 0}, {2, 1}, 12}}) {
    SetSelection(c.kind, c.first, c.last);
    GetSelectedInfo(window);
    const OtherDrawData* d = SelectionSummary(window);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->selectionText.size, c.size) << "selection kind " << c.kind;   // 12 marks mixed sizes
    EXPECT_TRUE(Selected(chartId).empty()) << "the pieces are let go after the scan";
  }
}

TEST_F(Table, AResizeScalesEveryRowAndColumnOrNone) {
  theChartID = -1;
  SetFormatGlobals(chartId);
  const LargeRect old{kTop, kLeft, kTop + 52 * P, kLeft + 140 * P};
  LargeRect taller = old;
  taller.bottom = old.top + 2 * (old.bottom - old.top);
  ASSERT_EQ(MapTableSizes(&old, &taller), 1);
  EXPECT_EQ(Size(306, 0), 40 * P);
  EXPECT_EQ(Size(-304, 2), 32 * P);
  EXPECT_EQ(Size(307, 0), 60 * P);
  EXPECT_EQ(Size(-305, 1), 80 * P);
  // A column served from defaults used to stop the scaling half done, the
  // rows scaled and the columns not; now nothing is scaled.
  theChartID = -1;
  SetFormatGlobals(chartId);
  ClearFormatItem(-305, 1, 0);
  EXPECT_EQ(MapTableSizes(&old, &taller), 0);
  EXPECT_EQ(Size(306, 0), 40 * P);
  EXPECT_EQ(Size(-304, 2), 32 * P);
}

TEST_F(Table, TheBandMarkersAndSelectionAreDrawnAroundTheChart) {
  SetSelection(3, TableCell{1, 0}, TableCell{2, 0});
  ExpectPageLike("table_controls");
  cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(window));
  Point top;
  LargeToLocal(window, LargePoint{kTop, kLeft + 100 * P}, &top);
  EXPECT_NE(refimages::PixelAt(s, top.h, top.v - 8), 0xFFFFFFu);  // the grey band
  EXPECT_EQ(refimages::PixelAt(s, top.h, top.v - 30), 0xFFFFFFu);  // outside it
}

}  // namespace
