/*
 * Turns a test's columns of numbers into one built chart and gives access to the parts made from
 * it. SetUp installs the build steps, scripts and special kinds on top of the page fixture, and
 * TearDown takes the last two away again before the base class closes. Make fills the sheet and
 * builds into `table`; Rebuild replaces that table from the same notebook, so format changes made
 * in between take effect.
 */
#include "tests/chart/kinds/special/glyph_fixture.h"

#include <cmath>
#include <cstring>

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/fitting/script_builders.h"
#include "chart/kinds/round/build_steps_install.h"
#include "chart/kinds/special/install_special_kinds.h"
#include "foundation/liststore.h"

void GlyphChartTest::SetUp() {
  ChartPagesTest::SetUp();
  InstallChartBuildSteps();
  InstallScriptBuilders();
  InstallSpecialChartKinds();
}

void GlyphChartTest::TearDown() {
  RemoveSpecialChartKinds();
  ScriptSteps() = ScriptBuilders{};
  ChartPagesTest::TearDown();
}

int16_t GlyphChartTest::Make(ChartKind kind, const std::vector<std::vector<double>>& columns, uint32_t flags,
                             const std::function<void()>& before) {
  const int16_t categories = int16_t(columns.empty() ? 0 : columns[0].size());
  if (int16_t err = notebook.Prepare(kind, flags, 0, categories, int16_t(columns.size()))) return err;
  for (size_t c = 0; c < columns.size(); c++)
    for (size_t k = 0; k < columns[c].size(); k++) {
      // The first number, k = 0 and c = 0, goes to row 2, column 2; row 1 and column 1 stay as
      // Prepare left them.
      if (std::isnan(columns[c][k]))
        notebook.SetText(int16_t(k + 2), int16_t(c + 2), "");
      else
        notebook.SetNumber(int16_t(k + 2), int16_t(c + 2), columns[c][k]);
    }
  // Arrows and whiskers in the series' line colours, a point wide.
  for (int16_t series = 1; series <= int16_t(columns.size()); series++) {
    GraphicElement g{};
    GetFormat(-272, series, 0, &g, sizeof g);
    g.linePattern = 3;
    g.fillPattern = 3;
    g.lineForeColor = g.fillForeColor = kSeriesLine[(series - 1) % 3];
    g.penWidth = 256;
    SetFormat(-272, series, 0, &g, sizeof g);
    GetFormat(-273, series, 0, &g, sizeof g);
    g.linePattern = 3;
    g.lineForeColor = kSeriesLine[(series - 1) % 3];
    g.penWidth = 256;
    SetFormat(-273, series, 0, &g, sizeof g);
  }
  // Runs after the series formats above, so a test's own settings win over them.
  if (before) before();
  return notebook.BuildTable(&table);
}

int16_t GlyphChartTest::Rebuild() {
  if (table) DisposeElemTable(table);
  table = nullptr;
  return notebook.BuildTable(&table);
}

std::vector<LargePoint> GlyphChartTest::Points(const ElementRec* e) {
  // At byte data2 stands a 16-bit count, then that many 8-byte points. They start two bytes in, so
  // they are copied out rather than read in place.
  const uint8_t* list = reinterpret_cast<const uint8_t*>(*e->second) + e->data2;
  uint16_t count;
  std::memcpy(&count, list, 2);
  std::vector<LargePoint> points(count);
  std::memcpy(points.data(), list + 2, 8 * size_t(count));
  return points;
}

void GlyphChartTest::SetGeneralFlags(uint32_t set, uint32_t clear) {
  General g{};
  GetFormat(1, 0, 0, &g, sizeof g);
  // A bit given in both masks ends up clear.
  g.flags = (g.flags | set) & ~clear;
  SetFormat(1, 0, 0, &g, sizeof g);
  theGeneral = g;
}

LargeRect GlyphChartTest::PlotFrame() {
  ChartRec rec{};
  GetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
  return rec.plotFrame;
}

void GlyphChartTest::RenderBoth(const std::string& name) {
  cairo_surface_destroy(RenderAndCompare(name));
  PdfMatchesReference(name);
}
