/*
 * Builds a small notebook for each test and fills it on request with charts, cells, selections and
 * drawings. The engine reaches the notebook through the CurrentNotebook service, so SetUp installs
 * that before a test runs and TearDown removes it. A data sheet has to be added before cells are
 * set or a selection is made, since those helpers write to sheet 0. Gather joins these steps and
 * then runs the engine's data set-up in its fixed order, and GatherAndPassOne carries on from
 * there.
 */
#include "chart/engine/current_chart.h"
#include "chart/engine/new_chart_format.h"
#include "chart_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "prefs/prefs_file.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/gather.h"
#include "chart/engine/overlay.h"
#include "chart/engine/slick.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "foundation/cellgrid.h"
#include "foundation/liststore.h"
#include "platform/resources/resources.h"

namespace {

Handle gNotebook;
Handle CurrentNotebook() { return gNotebook; }
ResFileRef gResources;

// Stores a General and the axes 1 and 3 in the current format list. The flags come from
// theGeneral, so those set beforehand are kept. Only a positive answer from SetFormat counts as an
// error. Axis 1 is an automatic value axis, and axis 3 has no options.
int16_t FormatTestKind() {
  General g{};
  g.kind = StoredChartKind(kTestKind);
  g.flags = theGeneral.flags;
  g.legendH.set(1.25);
  g.legendV.set(0.25);
  int16_t err = SetFormat(1, 0, 0, &g, sizeof g);
  if (err > 0) return err;
  for (int16_t n : {1, 3}) {
    Axis a{};
    a.present = 1;
    a.axisId = n;
    a.options = n == 1 ? kAxisValue | kAxisAutoMin | kAxisAutoMax | kAxisAutoMajor | kAxisAutoMinor : 0;
    err = SetFormat(-2, n, 0, &a, sizeof a);
    if (err > 0) return err;
  }
  return 0;
}

// The test kind's own defaults: a cleared General of its kind and cleared
// axes; the rest generic.
int16_t TestKindDefaults(FormatRequest* r) {
  if (r->id == 1) {
    General g{};
    g.kind = StoredChartKind(kTestKind);
    // Copies no more than the caller's buffer holds, so a request for only the start of the record
    // is served too.
    std::memcpy(r->buffer, &g, r->size < sizeof g ? r->size : sizeof g);
    return 0;
  }
  if (r->id == -2) {
    Axis a{};
    a.axisId = r->series;
    std::memcpy(r->buffer, &a, r->size < sizeof a ? r->size : sizeof a);
    return 0;
  }
  return DefaultPart(r);
}

const ChartKindEntry kTestEntry{FormatTestKind, TestKindDefaults, nullptr, nullptr};

}  // namespace

void ChartTest::SetUp() {
  gResources = res::OpenApplicationResources();
  InstallChartPrefsServices();
  ForgetDefaultTables();
  ASSERT_TRUE(InitPrefs(true));
  InitChartGlobals();
  notebook = mem::NewClearHandle(kNoteBookHeaderSize);
  NoteBookRec* nb = NoteBookPtr(notebook);
  nb->chartList = InitChList();
  nb->gatherList = NewListHandle(kListSorted);
  gNotebook = notebook;
  NotebookServices services{};
  services.currentNotebook = CurrentNotebook;
  SetNotebookServices(&services);
  SetChartKindEntry(ChartKind(kTestKind), &kTestEntry);
  ForgetCurrentChart();
}

namespace {
// Clears both handles after disposing of them, so a second call, as from TearDown after
// AddDataSheet, does not dispose of them twice. Without a sheet it does nothing.
void DisposeSheet(Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb || nb->sheetCount == 0) return;
  SheetRec* sheet = SheetAtIndex(notebook, 0);
  for (Handle h : {Handle(sheet->data), Handle(sheet->extra)})
    if (h) mem::DisposeHandle(h);
  sheet->data = sheet->extra = nullptr;
}
}  // namespace

void ChartTest::TearDown() {
  CleanXSort();
  CleanStackedMax();
  SetPassOneProc(nullptr);
  DisposeSheet(notebook);
  SetChartKindEntry(ChartKind(kTestKind), nullptr);
  SetNotebookServices(nullptr);
  gNotebook = nullptr;
  ForgetCurrentChart();
  ForgetDefaultTables();
  ForgetPrefs();
  SetPrefsChartServices(nullptr);
  if (gResources) res::Close(gResources);
}

// The record is read out, given its format list and written back, because InitChFormat fills only
// the local copy. Setting theChartID to -1 first means that id is not taken for the chart already
// current.
void ChartTest::MakeChart(int16_t id) {
  ASSERT_EQ(AddChartItem(0, id), 0);
  Handle charts = GetChartList();
  ChartRec rec{};
  ASSERT_EQ(GetListItem(charts, 0, id, &rec, sizeof rec), 0);
  ASSERT_EQ(InitChFormat(kTestKind, &rec), 0);
  ASSERT_EQ(SetListItem(charts, 0, id, &rec, sizeof rec), 0);
  theChartID = -1;
  ASSERT_EQ(SetFormatGlobals(id), 0);
}

void ChartTest::AddDataSheet(int16_t rows, int16_t columns, bool seriesInColumns) {
  DisposeSheet(notebook);
  // The sheet record follows the header in the notebook's own block. Resizing can move that block,
  // so pointers into it are fetched only afterwards, and the added bytes are cleared.
  ASSERT_EQ(mem::SetSize(notebook, kNoteBookHeaderSize + kSheetRecSize), kNoErr);
  std::memset(*notebook + kNoteBookHeaderSize, 0, kSheetRecSize);
  NoteBookRec* nb = NoteBookPtr(notebook);
  nb->sheetCount = nb->sheetCountKept = 1;
  nb->currentSheetId = 1;
  nb->currentSheetIndex = 0;
  Handle cells = NewListHandle(kListSorted);
  ASSERT_EQ(CellInit(cells), 0);
  // CellSetSize takes the last row and column rather than counts: 10 by 5 passes 9 and 4. Position
  // 0 counts too, so values from row 1 on have one row fewer than asked for.
  ASSERT_EQ(CellSetSize(cells, int16_t(rows - 1), int16_t(columns - 1)), 0);
  SheetRec* sheet = SheetAtIndex(notebook, 0);
  sheet->id = 1;
  sheet->flags = seriesInColumns ? uint32_t(kSheetData) : 0u;
  sheet->data = cells;
}

Handle ChartTest::Cells() { return SheetAtIndex(notebook, 0)->data; }

void ChartTest::SetNumber(int16_t row, int16_t column, double value) {
  tCell c{};
  c.flags = kCellValue;
  c.number.value = value;
  ASSERT_EQ(CellSet(Cells(), &c, row, column), 0);
}

void ChartTest::SetText(int16_t row, int16_t column, const char* text) {
  tCell c{};
  c.flags = kCellText;
  // Longer text is cut. The cleared cell supplies the closing zero that strncpy leaves out when
  // the text fills the space.
  std::strncpy(c.text, text, sizeof c.text - 1);
  ASSERT_EQ(CellSet(Cells(), &c, row, column), 0);
}

void ChartTest::Select(const int16_t (&r)[4], std::initializer_list<std::array<int16_t, 4>> extra) {
  SheetRec* sheet = SheetAtIndex(notebook, 0);
  sheet->selTop = r[0];
  sheet->selLeft = r[1];
  sheet->selBottom = r[2];
  sheet->selRight = r[3];
  Handle old = sheet->extra;
  if (old) mem::DisposeHandle(old);
  // Each further rectangle takes 8 bytes, four int16_t values. With none, the handle is empty but
  // still made.
  Handle h = mem::NewClearHandle(int32_t(8 * extra.size()));
  int i = 0;
  for (const auto& e : extra) std::memcpy(*h + 8 * i++, e.data(), 8);
  // The sheet is looked up again because the pointer above was taken before the allocation.
  SheetAtIndex(notebook, 0)->extra = h;
}

void ChartTest::Gather(const std::vector<std::vector<double>>& values, uint32_t flags, ChartKind kind,
                       int16_t columns) {
  size_t longest = 0;
  for (const std::vector<double>& series : values) longest = std::max(longest, series.size());
  // Values start at row 1, so a series of 50 needs 51 rows. Shorter ones still get 40.
  AddDataSheet(int16_t(std::max<size_t>(40, longest + 1)), columns);
  int16_t rows = 0;
  for (size_t s = 0; s < values.size(); s++) {
    // Value c of series s goes to row c + 1, column s + 1, so columns must be greater than the
    // number of series.
    for (size_t c = 0; c < values[s].size(); c++)
      if (!std::isnan(values[s][c])) SetNumber(int16_t(c + 1), int16_t(s + 1), values[s][c]);
    rows = std::max(rows, int16_t(values[s].size()));
  }
  Select({1, 1, rows, int16_t(values.size())});
  theGeneral.flags = flags;
  theGeneral.kind = StoredChartKind(kind);
  theChartType = kind;
  ASSERT_EQ(SelectToGather(1, kind, 0), 0);
  ASSERT_EQ(InitSlick(1, 1), 0);
  ASSERT_EQ(SetGatherOffset(), 0);
  ASSERT_EQ(SetChart(), 0);
  ASSERT_EQ(SetDataTypeList(kind, 0), 0);
  ASSERT_EQ(SetNumSeries(), 0);
  InitOverlayTemp();
  ASSERT_EQ(SetNumCategories(), 0);
}

void ChartTest::GatherAndPassOne(const std::vector<std::vector<double>>& values, uint32_t flags, ChartKind kind) {
  Gather(values, flags, kind, 20);
  // A failed ASSERT in Gather returns from Gather alone, so pass one would otherwise run on
  // half-made data.
  if (HasFatalFailure()) return;
  ASSERT_EQ(DoPass1(), 0);
  ASSERT_EQ(InitXSort(), 0);
}

void ChartTest::AddDrawingRec(int16_t id, uint32_t window, Handle table) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb->drawings) nb->drawings = mem::NewClearHandle(0);
  int16_t index = nb->drawingCount;
  ASSERT_EQ(mem::SetSize(nb->drawings, (index + 1) * kDrawingRecSize), kNoErr);
  // Fetched again after the resize. The index is kept as one byte under the drawing's id, which
  // must lie inside that table.
  nb = NoteBookPtr(notebook);
  nb->drawingCount++;
  nb->drawingIndex[id] = uint8_t(index);
  DrawingRec d{};
  d.id = id;
  d.window = window;
  d.table = table;
  std::memcpy(*Handle(nb->drawings) + index * kDrawingRecSize, &d, sizeof d);
}
