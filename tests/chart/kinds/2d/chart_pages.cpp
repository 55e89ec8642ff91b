/*
 * Makes whole charts for the page tests and the benchmarks by way of the real chart engine. A
 * notebook first prepares a data sheet, a chart record and its formats, then builds that chart
 * into a part table, so a caller can change data or formats between the two steps. The page
 * supplies the palette that the series formats index into. For line charts one notebook, page and
 * table are kept in a file-level pointer and reused while the requested size stays the same;
 * another size tears them down first. Built series lines can be read back from the table as
 * points.
 */
#include "tests/chart/kinds/2d/chart_pages.h"

#include <cmath>
#include <cstring>
#include <string>

#include "chart/engine/build_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/new_chart_format.h"
#include "prefs/prefs_file.h"
#include "tests/chart/kinds/2d/kind_build_steps.h"
#include "chart/axes/axis_records.h"
#include "chart/axes/install_steps.h"
#include "chart/engine/build_pipeline.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/kinds/2d/install_kinds.h"
#include "chart/kinds/2d/line_builder.h"
#include "drawkit/colors.h"
#include "drawkit/element_table.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"

namespace {

GraphicElement Graphic(uint8_t fillColour, uint8_t lineColour, int16_t pen) {
  GraphicElement g{};
  g.fillPattern = 3;
  g.fillForeColor = fillColour;
  g.fillBackColor = fillColour;
  g.linePattern = 3;
  g.lineForeColor = lineColour;
  g.penWidth = pen;
  return g;
}

// The graphic goes at the start of a zeroed 32-byte record, so whatever follows it is stored as
// zero. GraphicElement must not outgrow those 32 bytes.
void StoreGraphic(int16_t id, int16_t series, const GraphicElement& g) {
  uint8_t record[32] = {};
  std::memcpy(record, &g, sizeof g);
  SetFormat(id, series, 0, record, sizeof record);
}

}  // namespace

void ChartNotebook::SetUp() {
  ChartTest::SetUp();
  InstallTwoDimensionalKinds();
  InstallAxisBuildSteps();
  BuildSteps() = KindBuildSteps();
  // With each growth moving its block, a pointer kept across a growth goes stale every time rather
  // than now and then, so tests catch it.
  mem::SetMoveOnEveryGrowth(true);
}

// The move setting, the installed kinds and the build steps belong to the process, not to this
// object, and would carry over into the next test if left in place.
void ChartNotebook::TearDown() {
  mem::SetMoveOnEveryGrowth(false);
  RemoveTwoDimensionalKinds();
  BuildSteps() = ChartBuildSteps{};
  ChartTest::TearDown();
}

// When Prepare fails, *table is left as it was.
int16_t ChartNotebook::Build(ChartKind kind, uint32_t flags, Handle* table, uint32_t lineOptions, int16_t categories,
                             int16_t series) {
  if (int16_t err = Prepare(kind, flags, lineOptions, categories, series)) return err;
  return BuildTable(table);
}

int16_t ChartNotebook::Prepare(ChartKind kind, uint32_t flags, uint32_t lineOptions, int16_t categories,
                               int16_t series) {
  // Series names in the first row and category names in the first column,
  // selected with the numbers as a user would.
  AddDataSheet(int16_t(categories + 4), int16_t(series + 3));
  static const char* const kRegions[] = {"North", "South", "East", "West"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int16_t s = 0; s < series; s++) SetText(1, int16_t(s + 2), kRegions[s % 4]);
  for (int16_t c = 0; c < categories; c++) SetText(int16_t(c + 2), 1, kMonths[c % 12]);
  // The base of 3, 5 or 7 plus a wave of at most 3 either way keeps all values between 0 and 10.
  // Series 0 starts at 3, series 1 at 5 + 3 * sin(1), about 7.5.
  for (int16_t s = 0; s < series; s++)
    for (int16_t c = 0; c < categories; c++)
      SetNumber(int16_t(c + 2), int16_t(s + 2), 3 + 2 * (s % 3) + 3 * std::sin(0.9 * c + s));
  // The selection includes the name row and column: 6 categories and 3 series give rows 1 to 7 and
  // columns 1 to 4.
  Select({1, 1, int16_t(categories + 1), int16_t(series + 1)});
  // Without the special colours the chart shows the plain defaults: black
  // text and lines, a white legend.
  PrefsRecord* prefs = currentPrefs ? *currentPrefs : nullptr;
  const uint32_t keptPrefs = prefs ? uint32_t(prefs->flags) : 0;
  // The preference is switched off only while the chart gets its default formats, and put back
  // below for whoever uses the preferences next.
  if (prefs && !specialColours) prefs->flags = keptPrefs & ~uint32_t(kPrefsSpecialColours);
  EXPECT_EQ(AddChartItem(0, 1), 0);
  Handle charts = GetChartList();
  ChartRec rec{};
  GetListItem(charts, 0, 1, &rec, sizeof rec);
  EXPECT_EQ(InitChFormat(kind, &rec), 0);
  // The list hands out a copy, so what InitChFormat filled in counts only once it is written back.
  SetListItem(charts, 0, 1, &rec, sizeof rec);
  theChartID = -1;
  EXPECT_EQ(SetFormatGlobals(1), 0);
  if (prefs) prefs->flags = keptPrefs;
  General g{};
  GetFormat(1, 0, 0, &g, sizeof g);
  g.flags |= flags;
  SetFormat(1, 0, 0, &g, sizeof g);
  // The globals were loaded before the flags were added, so theGeneral is brought into line with
  // the stored format by hand.
  theGeneral = g;
  Depth depth{-2560, 2560};  // 10 points up and right
  SetFormat(kDepthItem, 0, 0, &depth, sizeof depth);
  for (int16_t s = 1; s <= series; s++) {
    // Colours repeat after three series: series 4 looks like series 1.
    const uint8_t fill = kSeriesFill[(s - 1) % 3], line = kSeriesLine[(s - 1) % 3];
    for (int16_t id : {-11, -24}) StoreGraphic(id, s, Graphic(fill, line, 128));
    for (int16_t id : {-12, -14, -25, -26, -27}) StoreGraphic(id, s, Graphic(line, line, 64));
    StoreGraphic(-22, s, Graphic(fill, line, 512));
    // The data symbols in the series' line colour.
    uint8_t symbol[38] = {};
    // The default symbol is read first so that only its colour byte changes.
    GetFormat(-21, s, 0, symbol, sizeof symbol);
    symbol[5] = line;
    SetFormat(-21, s, 0, symbol, sizeof symbol);
  }
  // A pale blue back, a grey floor and side wall, grey grid lines.
  StoreGraphic(kBackPlaneItem, 5, Graphic(4, 1, 256));
  StoreGraphic(kBackPlaneItem, 1, Graphic(5, 1, 128));
  StoreGraphic(kBackPlaneItem, 3, Graphic(3, 1, 128));
  for (int16_t axis : {1, 3}) {
    GridTick grid{Graphic(0, 6, 128), 0x8, int16_t(axis == 1 ? 1 : 0)};
    SetFormat(-3, axis, 0, &grid, sizeof grid);
  }
  SetFormat(297, 0, 0, &lineOptions, sizeof lineOptions);
  if (SelectToGather(1, kind, 0)) return kChartBadKind;
  // The record is read afresh, because writing back the earlier copy would undo any change made to
  // the list item since.
  GetListItem(charts, 0, 1, &rec, sizeof rec);
  MakeDefPlotFrame(0, ChartKind(kind), &rec.plotFrame);
  SetListItem(charts, 0, 1, &rec, sizeof rec);
  return 0;
}

// Needs a successful Prepare, as it builds chart 1 of the list. If the build fails, the new table
// stays in *table and is the caller's to dispose of.
int16_t ChartNotebook::BuildTable(Handle* table) {
  ChartRec rec{};
  GetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
  if (MakeNewElemTable(table) != 1) return kChartNoMemory;
  TableHeader(*table)->chartPartTable = 1;
  TableHeader(*table)->polyList = StartPolyList();
  int16_t err = MakeNewChart(1, 0, &rec, table);
  // The polygon list is closed whether or not the build succeeded, and the header gets the handle
  // that closing returns.
  TableHeader(*table)->polyList = EndPolyList();
  return err;
}

void ChartPage::SetUp() {
  FramePage::SetUp();
  // The page's greys and pale blue (indices 0 to 6), then the series fills
  // and their darker lines.
  std::vector<AColor> extra;
  // Full shades come first, then the same colours at 60 percent, giving indices 7 to 9 and 10 to
  // 12 as kSeriesFill and kSeriesLine expect. A component of 0xE6 (230) becomes 230 * 10000 / 255
  // = 9019, or 5411 in the darker shade.
  for (int shade : {10000, 6000})
    for (uint32_t rgb : kSeriesRGB) {
      auto c = [rgb, shade](int shift) { return int16_t(((rgb >> shift) & 0xFF) * shade / 255); };
      extra.push_back({c(16), c(8), c(0), 0, 0, 0, 0, 0});
    }
  // A notebook's list always runs to index 121, the entries it lacks taken
  // from the default list: the chart defaults' special colours (106 to 121)
  // are read from there.
  Handle list = elemfix::gColors.colorList;
  const int16_t count = reinterpret_cast<AColorList*>(*list)->count;
  ASSERT_EQ(count, 7);
  Handle defaults = LoadDefaultColorList();
  ASSERT_NE(defaults, nullptr);
  const int16_t full = reinterpret_cast<AColorList*>(*defaults)->count;
  ASSERT_EQ(full, 122);
  ASSERT_EQ(mem::SetSize(list, int32_t(2 + 16 * full)), kNoErr);
  // Taken only after the resize, which may have moved the list.
  AColorList* l = reinterpret_cast<AColorList*>(*list);
  std::memcpy(l->colors + count, extra.data(), 16 * extra.size());
  const size_t own = count + extra.size();
  // Entries 13 to 121 keep the index they have in the default list.
  std::memcpy(l->colors + own, reinterpret_cast<AColorList*>(*defaults)->colors + own, 16 * (full - own));
  l->count = full;
  mem::DisposeHandle(defaults);
  mem::DisposeHandle(elemfix::gColors.colorTable);
  // The colour table is derived from the list, so it is remade to include the added entries.
  elemfix::gColors.colorTable = ColorListToColorTable(list);
}

namespace {
constexpr uint32_t kAutoLabelInterval = 0x800000;
LineChartCase* gLineChart = nullptr;
// Kept apart from the chart so that the cause can still be read after a failed chart has been
// deleted.
int16_t gLineChartError = 0;
}  // namespace

int16_t LineChartError() { return gLineChartError; }

// The table goes first, while the notebook's services still stand, then notebook and page in the
// reverse of their set-up. A second call does nothing.
void DropLineChart() {
  if (!gLineChart) return;
  if (gLineChart->table) DisposeElemTable(gLineChart->table);
  gLineChart->notebook.TearDown();
  gLineChart->page.TearDown();
  delete gLineChart;
  gLineChart = nullptr;
}

// A chart of the same size comes back as it is, with any change a caller made to it. Asking for
// another size deletes the old one, so pointers from earlier calls must not be used afterwards.
LineChartCase* CurrentLineChart(int16_t points, int16_t series) {
  if (gLineChart && gLineChart->points == points && gLineChart->series == series) return gLineChart;
  DropLineChart();
  gLineChart = new LineChartCase();
  gLineChart->points = points;
  gLineChart->series = series;
  gLineChart->page.SetUp();
  gLineChart->notebook.SetUp();
  mem::SetMoveOnEveryGrowth(false);  // the tests' check, not for timing
  gLineChartError = gLineChart->notebook.Prepare(kLineKind, 0, 0, points, series);
  // Every category label is an element of the part table, which holds at
  // most kMaxElements: a longer category axis has its labels at an automatic
  // interval, as its user would set in Ticks and Grids.
  if (!gLineChartError && points > kMaxElements / 2) {
    Axis a{};
    GetFormat(kAxisItem, 3, 0, &a, sizeof a);
    // Set between the two steps: Prepare creates the axis format and BuildTable reads it.
    a.options |= kAutoLabelInterval;
    SetFormat(kAxisItem, 3, 0, &a, sizeof a);
  }
  if (!gLineChartError) gLineChartError = gLineChart->notebook.BuildTable(&gLineChart->table);
  if (gLineChartError) {
    DropLineChart();
    return nullptr;
  }
  return gLineChart;
}

std::vector<std::vector<LargePoint>> SeriesLinePoints(Handle table) {
  std::vector<std::vector<LargePoint>> lines;
  const ElementTableHeader* t = TableHeader(table);
  // Follows the next links, not the slot numbers, until a negative index ends the chain; this
  // gives the drawing order.
  for (int16_t n = t->first; n >= 0; n = ElementAt(table, n)->next) {
    const ElementRec* e = ElementAt(table, n);
    if (e->partId != kSeriesLinePart) continue;
    uint16_t count;
    // At data2 in the element's second block lies a 2-byte count, then 8 bytes for each point, so
    // 3 points take 26 bytes. Copying avoids any need for alignment.
    std::memcpy(&count, *Handle(e->second) + e->data2, 2);
    std::vector<LargePoint> points(count);
    std::memcpy(points.data(), *Handle(e->second) + e->data2 + 2, 8 * size_t(count));
    lines.push_back(points);
  }
  return lines;
}
