/*
 * Builds a headless notebook with the chart engine wired in, and gives tests the means to fill its
 * sheet, make charts and inspect them. SetUp installs the services, FillSheet writes and selects
 * data, and MakeChart plots that selection and leaves the new id in chartId. PlotFrame and
 * LegendFrame read by that id, while the element lookups take an id and walk the window's current
 * page table, so they find a chart only while its page is in front. TearDown unhooks what SetUp
 * put into program-wide state, so that the next test starts afresh.
 */
#include "tests/chart/objects/chart_page_fixture.h"

#include <cmath>
#include <cstring>

#include "chart/engine/build_state.h"
#include "chart/engine/current_chart.h"
#include "chart/objects/install_chart_element.h"
#include "prefs/prefs_file.h"
#include "chart/axes/install_steps.h"
#include "chart/axes/legends.h"
#include "chart/engine/build_pipeline.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/kinds/2d/install_kinds.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_placement.h"
#include "chart/objects/click_history.h"
#include "chart/objects/plot_frame_resize.h"
#include "chart/objects/value_label.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "drawkit/hit_test.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/chart_window_services.h"
#include "drawing/window/draw_window.h"
#include "foundation/liststore.h"
#include "platform/graphics/port.h"
#include "tests/chart/kinds/2d/kind_build_steps.h"
#include "tests/support/reference_images.h"
#include "tests/drawing/window/drawing_notebook.h"

namespace chartpage {

void ChartOnPage::SetUp() {
  sheetfixture::DataWindow::SetUp();
  InstallDrawingWindow();
  // The current table is copied, extended and set again, so the entries the base fixture relies on
  // are kept.
  NotebookServices entries = NotebookServicesNow();
  AddDrawingNotebookEntries(entries);
  SetNotebookServices(&entries);
  InstallChartPrefsServices();
  ForgetDefaultTables();
  ASSERT_TRUE(InitPrefs(true));
  // The pages show the plain defaults: black text and lines, a white legend.
  (*currentPrefs)->flags &= ~uint32_t(kPrefsSpecialColours);
  InitChartGlobals();
  InstallAxisBuildSteps();
  InstallTwoDimensionalKinds();
  BuildSteps() = KindBuildSteps();
  InstallChartElement();
  // The chart objects' side of chart creation, as the program installs it.
  ChartCreationServices create{};
  // Members not assigned here stay empty from the braces, plotPanelDialog among them; a test that
  // needs one adds it to a copy of the installed table.
  create.availableHeight = ChartAvailableHeight;
  create.viewOrigin = chart_creation_entry::ViewOrigin;
  create.makeChartElementTable = chart_creation_entry::MakeTableForEngine;
  create.createMultiChart = chart_creation_entry::CreateWrapper;
  create.installTheChart = InstallTheChart;
  create.resetLabelCounter = chart_creation_entry::ResetLabels;
  create.frontWindow = chart_creation_entry::DocumentWindowOf;
  create.frontIsDrawing = chart_creation_entry::FrontIsDrawing;
  create.chooseAppendData = chart_creation_entry::ChooseAppendData;
  create.makeChartPage = chart_creation_entry::MakeChartPage;
  SetChartCreationServices(&create);
  NoteBookRec* nb = NoteBookPtr(notebook());
  // Page sizes are stored in 1/256 units, so a width of 860 is held as 220160.
  nb->pageSize.pageWidth = 860 * 256;
  nb->pageSize.pageHeight = 792 * 256;
  SetDocWindowSize(true);
  if (!nb->chartList) nb->chartList = InitChList();
  if (!nb->gatherList) nb->gatherList = NewListHandle(kListSorted);
  ForgetCurrentChart();
  ClearClicks();
}

void ChartOnPage::TearDown() {
  // A mouse move over a chart makes the floating value label's window; its
  // reference would name whatever window the next test makes under it.
  DisposeFloater();
  // GoogleTest runs TearDown even after a fatal failure in SetUp, so the window is tested first.
  // Its controls go before the base fixture takes down the notebook.
  if (window) ctl::DisposeWindowControls(window);
  RemoveTwoDimensionalKinds();
  BuildSteps() = ChartBuildSteps{};
  SetChartCreationServices(nullptr);
  SetChartShowServices(nullptr);
  SetChartWindowServices(nullptr);
  SetHitTestServices(nullptr);
  ForgetCurrentChart();
  sheetfixture::DataWindow::TearDown();
  ForgetDefaultTables();
  ForgetPrefs();
}

// Only the cell is written. A test that wants charts to follow the change reports it itself with
// NewDirt and then updates. A failed ASSERT leaves this method alone, and the caller runs on.
void ChartOnPage::SetValue(int16_t row, int16_t column, double value) {
  Handle cells = sheet()->data;
  CellExpandSize(cells, row, column);
  tCell c{};
  c.flags = kCellValue;
  c.number.value = value;
  ASSERT_EQ(CellSet(cells, &c, row, column), 0);
}

void ChartOnPage::FillSheet(int16_t series, int16_t categories) {
  static const char* const kRegions[] = {"North", "South", "East", "West"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int16_t s = 0; s < series; s++) Put(1, int16_t(s + 2), kRegions[s % 4]);
  for (int16_t c = 0; c < categories; c++) Put(int16_t(c + 2), 1, kMonths[c % 12]);
  // The values are a fixed function of series and category, so pictures can be compared between
  // runs. They lie between 0 and 10 with one decimal: the first series starts at 3.0, and its
  // second value is 3 + 3 * sin(0.9), rounded to 5.3.
  for (int16_t s = 0; s < series; s++)
    for (int16_t c = 0; c < categories; c++)
      SetValue(int16_t(c + 2), int16_t(s + 2), std::round(10 * (3 + 2 * (s % 3) + 3 * std::sin(0.9 * c + s))) / 10);
  // The block takes in the name row and the month column: 3 series by 6 categories select rows 1
  // to 7 and columns 1 to 4.
  SelectBlock(1, 1, int16_t(categories + 1), int16_t(series + 1));
}

void ChartOnPage::SelectBlock(int16_t top, int16_t left, int16_t bottom, int16_t right) {
  SheetRec* s = sheet();
  s->selTop = top, s->selLeft = left, s->selBottom = bottom, s->selRight = right;
  s->currentRow = top, s->currentColumn = left;
}

// chartId is overwritten whatever NewChart answers, so check the result before using it. A test
// with two charts must save the first id before the second call.
int16_t ChartOnPage::MakeChart(ChartKind kind) {
  std::memset(&NewChartToPlot, 0, sizeof NewChartToPlot);
  NewChartToPlot.bytes[2] = 1;
  NewChartToPlot.bytes[3] = uint8_t(kind);
  int16_t made = NewChart(0);
  chartId = justMadeChartID;
  return made;
}

// Follows the element links from the table's first entry until a negative number. In the page's
// table seriesId holds the chart id. When nothing matches, the result is null and number keeps its
// old value.
ElementRec* ChartOnPage::ChartElement(int16_t id, int16_t* number) const {
  Handle t = PageTable();
  const ElementTableHeader* h = TableHeader(t);
  for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next)
    if (IsItAChart(ElementAt(t, n)->kind) && ElementAt(t, n)->seriesId == id) {
      if (number) *number = n;
      return ElementAt(t, n);
    }
  return nullptr;
}

Handle ChartOnPage::Parts(int16_t id) const {
  ElementRec* e = ChartElement(id);
  return e ? e->data : Handle();
}

// The numbers come in link order and index this chart's current part table only; a rebuild
// replaces that table, so ask again afterwards. In the part table seriesId is the series, unlike
// in the page's table.
std::vector<int16_t> ChartOnPage::Pieces(int16_t id, int16_t part, int16_t series) const {
  std::vector<int16_t> out;
  Handle parts = Parts(id);
  const ElementTableHeader* h = TableHeader(parts);
  for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(parts, n)->next) {
    const ElementRec* p = ElementAt(parts, n);
    if (p->partId == part && (series == 0 || p->seriesId == series)) out.push_back(n);
  }
  return out;
}

std::vector<int16_t> ChartOnPage::Selected(int16_t id) const {
  std::vector<int16_t> out;
  Handle parts = Parts(id);
  const ElementTableHeader* h = TableHeader(parts);
  for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(parts, n)->next)
    if (ElementAt(parts, n)->flags & kElemSelected) out.push_back(n);
  return out;
}

LargeRect ChartOnPage::PlotFrame() const {
  LargeRect r{};
  GetAPlotFrame(chartId, &r);
  return r;
}

LargeRect ChartOnPage::LegendFrame() const {
  // Though const, this changes the engine's global state: the format globals are pointed at
  // chartId and not put back.
  theChartID = -1;
  SetFormatGlobals(chartId);
  LargeRect r{};
  GetOneLegendFrame(&r, 1);
  return r;
}

std::vector<unsigned char> ChartOnPage::Picture() {
  Draw();
  cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(window));
  // Cairo requires a flush before the pixels are read directly. The size uses the stride, so any
  // padding at the row ends is copied too, and a surface without image data gives an empty vector.
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const size_t bytes = size_t(cairo_image_surface_get_stride(s)) * size_t(cairo_image_surface_get_height(s));
  return data ? std::vector<unsigned char>(data, data + bytes) : std::vector<unsigned char>();
}

void ChartOnPage::ExpectPageLike(const std::string& name) {
  Draw();
  cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(window));
  // The reference picture is read from the test data directory, and the second path lies in the
  // build directory. Under one percent of the pixels may count as far off, and a mismatch lets the
  // test go on.
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/" + name + ".png",
                                                            std::string(QP_BUILD_DIR) + "/" + name + ".png", 64);
  EXPECT_LT(d.farFraction, 0.01) << name;
}

}  // namespace chartpage
