// Whole charts of the two-dimensional kinds: a notebook whose data sheet
// holds 3 series of 6 categories, a chart of a kind made from a selection of
// it, built through the chart engine into a part table of its own with the
// series formats set, and a page that draws part tables through the element
// classes with a palette of greys and three series colours.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drawkit/element_table.h"
#include "platform/memory/memory.h"
#include "tests/chart/axes/frame_chart_page.h"
#include "tests/chart/engine/chart_fixture.h"

// The palette indices of the series: fill and a darker line.
constexpr uint8_t kSeriesFill[3] = {7, 8, 9};
constexpr uint8_t kSeriesLine[3] = {10, 11, 12};
// The series fills, 0xRRGGBB.
constexpr uint32_t kSeriesRGB[3] = {0xE65A46, 0x4BAF5A, 0x4678D2};

struct ChartNotebook : ChartTest {
  void TestBody() override {}
  void SetUp() override;
  void TearDown() override;
  // The data sheet of series x categories and chart 1 of the kind (General
  // flags and line options added) gathered from it, built into *table; 0 or
  // the build's error.
  int16_t Build(ChartKind kind, uint32_t flags, Handle* table, uint32_t lineOptions = 0, int16_t categories = 6,
                int16_t series = 3);
  // The sheet and the chart without the build, and the build of the chart
  // made so into a new part table.
  int16_t Prepare(ChartKind kind, uint32_t flags, uint32_t lineOptions, int16_t categories, int16_t series);
  int16_t BuildTable(Handle* table);
  // New charts take the special colours, as the preferences ask by default;
  // the pages show the plain defaults.
  bool specialColours = false;
  // A sheet cell rewritten between Prepare and BuildTable.
  using ChartTest::SetNumber;
  using ChartTest::SetText;
  // The sheet's cells and a new selection, for charts whose data grows.
  using ChartTest::Cells;
  using ChartTest::Select;
};

struct ChartPage : FramePage {
  void SetUp() override;
};

// A line chart of series x points in a chart notebook of its own, built
// into its part table (the benchmarks' charts). The notebook's services are
// the process's, so one such chart lives at a time: asking for another size
// tears the last one down before the next is set up. A chart of more points
// than half a part table's elements has its category labels at an automatic
// interval, one label element per category being more than the table holds.
struct LineChartCase {
  ChartPage page;
  ChartNotebook notebook;
  Handle table = nullptr;
  int16_t points = 0, series = 0;
};
// The chart of that size, made now unless it is the current one; null when
// its build failed.
LineChartCase* CurrentLineChart(int16_t points, int16_t series);
// The error of the last chart made: 0, or the failed step's.
int16_t LineChartError();
// The current chart torn down, if there is one.
void DropLineChart();
// The points of every series line of a part table, in drawing order.
std::vector<std::vector<LargePoint>> SeriesLinePoints(Handle table);

// A chart of a kind built from the notebook, drawn on the page and compared
// with the reference PNG of a name beside the tests.
class ChartPagesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The table's elements of a part in drawing order.
  std::vector<const ElementRec*> Part(int16_t part);
  // Renders to PNG and compares with the reference; the caller destroys it.
  cairo_surface_t* RenderAndCompare(const std::string& name);
  // Renders to PDF, reads its first page back and compares it more loosely.
  void PdfMatchesReference(const std::string& name);
  ChartPage page;
  ChartNotebook notebook;
  Handle table = nullptr;
};
