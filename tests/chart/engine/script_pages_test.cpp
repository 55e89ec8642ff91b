// Column and bar charts built by their kinds' chart scripts (not by their
// build procedures), and a column chart whose value axis holds dates, drawn
// through the element classes to PNG and PDF and compared loosely with
// references beside this test.
#include <cairo-pdf.h>

#include <string>
#include <vector>

#include "chart/axes/axis_records.h"
#include "chart/axes/date_axes.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/gather.h"
#include "foundation/cellgrid.h"
#include "foundation/cellpack.h"
#include "foundation/liststore.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/2d/box_builder.h"
#include "chart/kinds/2d/error_bar_settings.h"
#include "chart/fitting/script_builders.h"
#include "drawkit/element_table.h"
#include "tests/chart/kind_entries.h"
#include "tests/chart/kinds/2d/chart_pages.h"
#include "tests/support/pdf_pages.h"
#include "tests/support/reference_images.h"

namespace {

int gProcedureBuilds = 0;
constexpr int16_t kCountedKinds[] = {1, 2, 3, 62};
BuildChartProc gOwnBuild[63] = {};
int16_t CountedBuild() {
  gProcedureBuilds++;
  BuildChartProc own = KindIndex(theChartType) < 63 ? gOwnBuild[KindIndex(theChartType)] : nullptr;
  return own ? own() : int16_t(kChartBadKind);
}

// The notebook with its cells open to the test.
struct ScriptNotebook : ChartNotebook {
  // A date cell, as a date fill or a typed date leaves it.
  void SetDate(int16_t row, int16_t column, double seconds) {
    tCell c{};
    c.flags = kCellValue | kCellDate;
    c.number.value = seconds;
    ASSERT_EQ(CellSet(Cells(), &c, row, column), 0);
  }
  // The chart of the kind gathered again with category labels in column 0:
  // a category axis without labels fails the tick-label step of a script.
  // The chart page's sheet: series names in row 1, category names in column
  // 1 (here March to August), numbers from row and column 2, all gathered.
  int16_t PrepareWithLabels(ChartKind kind, uint32_t flags) {
    if (int16_t err = Prepare(kind, flags, 0, 6, 3)) return err;
    static const char* const kMonths[6] = {"Mar", "Apr", "May", "Jun", "Jul", "Aug"};
    for (int16_t c = 0; c < 6; c++) SetText(int16_t(c + 2), 1, kMonths[c]);
    return 0;
  }
};

class ScriptPages : public ::testing::Test {
 protected:
  void SetUp() override {
    page.SetUp();
    notebook.SetUp();
    InstallChartScripts();
    InstallScriptBuilders();
    gProcedureBuilds = 0;
    for (int16_t kind : kCountedKinds) {
      ChartKindEntry entry = KindEntryOf(ChartKind(kind));
      gOwnBuild[kind] = entry.build;
      entry.build = CountedBuild;
      SetChartKindEntry(ChartKind(kind), &entry);
    }
  }
  void TearDown() override {
    ScriptSteps() = ScriptBuilders{};
    if (table) DisposeElemTable(table);
    notebook.TearDown();
    page.TearDown();
  }
  size_t Count(int16_t part) {
    size_t n = 0;
    const ElementTableHeader* t = TableHeader(table);
    for (int16_t e = t->first; e >= 0; e = ElementAt(table, e)->next) n += ElementAt(table, e)->partId == part;
    return n;
  }
  void RenderAndCompare(const std::string& name) {
    cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageWidth, kPageHeight);
    page.Render(png, table);
    std::string out = std::string(QP_BUILD_DIR) + "/" + name + ".png";
    std::string ref = std::string(QP_TEST_DATA) + "/" + name + ".png";
    EXPECT_LT(refimages::CompareWithReference(png, ref, out, 64).farFraction, 0.01) << out << " against " << ref;
    cairo_surface_destroy(png);
    std::string path = std::string(QP_BUILD_DIR) + "/" + name + ".pdf";
    cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), kPageWidth, kPageHeight);
    page.Render(pdf, table);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
    cairo_surface_t* read = pdfpages::ReadFirstPage(path, kPageWidth, kPageHeight);
    ASSERT_NE(read, nullptr);
    cairo_surface_t* want = cairo_image_surface_create_from_png(ref.c_str());
    EXPECT_LT(refimages::Compare(read, want, 96).farFraction, 0.03) << path << " against " << ref;
    cairo_surface_destroy(want);
    cairo_surface_destroy(read);
  }
  ChartPage page;
  ScriptNotebook notebook;
  Handle table = nullptr;
};

TEST_F(ScriptPages, AColumnChartByItsScript) {
  ASSERT_EQ(notebook.PrepareWithLabels(kColumnKind, 0), 0);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_EQ(gProcedureBuilds, 0);
  EXPECT_EQ(Count(kBoxPart), 18u);
  EXPECT_GT(Count(-2), 0u);  // axis lines
  Handle stored = GetFormatHandle(kScriptContainer, 2, 0, 0, 0);
  EXPECT_NE(stored, nullptr);
  if (stored) mem::DisposeHandle(stored);
  RenderAndCompare("column_by_script");
}

TEST_F(ScriptPages, ABarChartWithDepthByItsScript) {
  ASSERT_EQ(notebook.PrepareWithLabels(kBarKind, 0x800), 0);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_EQ(gProcedureBuilds, 0);
  EXPECT_EQ(Count(kBoxPart), 18u);
  RenderAndCompare("bar_by_script");
}

TEST_F(ScriptPages, AFailingStepFallsBackToTheBuildProcedure) {
  // Without the box builder, and without category labels for the tick labels.
  ScriptSteps().buildBoxes = nullptr;
  ASSERT_EQ(notebook.PrepareWithLabels(kColumnKind, 0), 0);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_EQ(gProcedureBuilds, 1);
  EXPECT_EQ(Count(kBoxPart), 18u);  // built once, by the procedure
  ScriptSteps().buildBoxes = BuildBoxes;
  DisposeElemTable(table);
  table = nullptr;
  ASSERT_EQ(notebook.Build(kColumnKind, 0, &table), 0);
  EXPECT_EQ(gProcedureBuilds, 1);  // with its builder back, the script builds
  EXPECT_EQ(Count(kBoxPart), 18u);
}

TEST_F(ScriptPages, AColumnChartOfDates) {
  ASSERT_EQ(notebook.PrepareWithLabels(kColumnKind, 0), 0);
  // Finishing dates of three series over six categories, March to August 2001.
  for (int16_t s = 0; s < 3; s++)
    for (int16_t c = 0; c < 6; c++) {
      LongDateRec r{};
      r.year = 2001, r.month = int16_t(3 + c), r.day = int16_t(1 + 9 * s);
      double v = 0;
      DateRecToDouble(&r, &v);
      notebook.SetDate(int16_t(c + 2), int16_t(s + 2), v);
    }
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  Axis value{};
  GetFormat(-2, 1, 0, &value, sizeof value);
  EXPECT_NE(value.options & kAxisDateTime, 0u);  // taken from the cells
  EXPECT_EQ(value.majorUnit, kUnitMonth);
  EXPECT_EQ(value.minorUnit, kUnitWeek);
  EXPECT_EQ(Count(kBoxPart), 18u);
  // Monthly ticks are labelled with dates alone, without a time of day.
  uint8_t label[40] = {};
  ASSERT_EQ(GetFormat(-44, 1, 0, label, sizeof label), 0);
  int16_t code;
  std::memcpy(&code, label + 6, 2);
  EXPECT_EQ(uint16_t(code), 0x8100);
  RenderAndCompare("column_of_dates");
}

// A line chart's script builds its symbols and, switched on, its error
// bars; moved on top of the data, the grids are built after the lines and
// symbols and so drawn over them.
TEST_F(ScriptPages, ALineChartWithSymbolsAndErrorBarsAndGridsOnTop) {
  constexpr uint32_t kErrorBarsShown = 0x40;
  constexpr ChartKind kLine = kLineKind;
  constexpr int16_t kGridsStep = 2, kErrorBarsStep = 23;
  constexpr int16_t kGridPart = -3, kSymbolPart = -21, kErrorBarPart = -103;
  ASSERT_EQ(notebook.PrepareWithLabels(kLine, kErrorBarsShown), 0);
  ErrorBarInfo2 bars{};
  GetFormat(kAxisErrorItem, 1, 0, &bars, sizeof bars);
  bars.both.kind = kErrorConstant;
  bars.both.constant.set(1);
  SetFormat(kAxisErrorItem, 1, 0, &bars, sizeof bars);
  ASSERT_EQ(SynchScriptItems(kErrorBarsShown, kErrorBarsShown, kErrorBarsStep, StoredChartKind(kLine), 0), 0);
  ASSERT_EQ(SetScriptItemOnTopOfData(nullptr, StoredChartKind(kLine), 0, kGridsStep), 0);
  ASSERT_EQ(ScriptItemOnTopOfData(nullptr, StoredChartKind(kLine), 0, kGridsStep), 1);

  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_EQ(gProcedureBuilds, 0);
  EXPECT_EQ(Count(kSymbolPart), 3u);
  EXPECT_EQ(Count(kErrorBarPart), 18u);  // one a point
  ASSERT_GT(Count(kGridPart), 0u);
  // Every grid line comes after every symbol and error bar in drawing order.
  int16_t lastData = -1, firstGrid = -1, at = 0;
  const ElementTableHeader* t = TableHeader(table);
  for (int16_t e = t->first; e >= 0; e = ElementAt(table, e)->next, ++at) {
    const int16_t part = ElementAt(table, e)->partId;
    if (part == kSymbolPart || part == kErrorBarPart) lastData = at;
    if (part == kGridPart && firstGrid < 0) firstGrid = at;
  }
  EXPECT_GT(firstGrid, lastData);
  RenderAndCompare("line_by_script_grids_on_top");
}

// The X-Y column kind has no build procedure of its own: its script builds it.
TEST_F(ScriptPages, AnXYColumnChartByItsScript) {
  ASSERT_EQ(notebook.Prepare(kXYColumnKind, 0, 0, 6, 2), 0);
  for (int16_t c = 1; c <= 6; c++) notebook.SetNumber(int16_t(c + 1), 2, c * 1.5);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_EQ(gProcedureBuilds, 0);
  EXPECT_EQ(Count(kBoxPart), 5u);  // one column between each two neighbouring points
  RenderAndCompare("xy_column_by_script");
}

}  // namespace
