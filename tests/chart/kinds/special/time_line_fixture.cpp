/*
 * Turns lists of events into a data sheet, makes a time-line chart from it, and builds, reads back
 * and draws the chart's part table. Make runs PrepareEvents, then the caller's callback, then
 * BuildTable, so format items changed in the callback are in place before the build. PrepareEvents
 * has to come first: it creates chart 1 and selects it with SetFormatGlobals, and the option
 * helpers name no chart themselves. The fixture owns the table, which Rebuild and TearDown
 * dispose.
 */
#include "tests/chart/kinds/special/time_line_fixture.h"

#include <cairo-pdf.h>

#include <cmath>
#include <cstring>

#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/engine/new_chart_format.h"
#include "chart/kinds/special/install_special_kinds.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"
#include "tests/support/pdf_pages.h"
#include "tests/support/reference_images.h"

// Series s takes columns 2s + 1 and 2s + 2, with headings in row 1 and events from row 2. Five
// events in one series give a 9 by 4 sheet and the selection {1, 1, 6, 2}, which leaves the spare
// rows and columns out.
int16_t TimeLineNotebook::PrepareEvents(const std::vector<std::vector<Event>>& events) {
  size_t rows = 0;
  for (const auto& s : events) rows = std::max(rows, s.size());
  const int16_t series = int16_t(events.size());
  AddDataSheet(int16_t(rows + 4), int16_t(2 * series + 2));
  for (int16_t s = 0; s < series; s++) {
    const int16_t column = int16_t(2 * s + 1);
    SetText(1, column, "Event");
    SetText(1, int16_t(column + 1), (std::string("Line ") + char('A' + s)).c_str());
    for (size_t r = 0; r < events[size_t(s)].size(); r++) {
      const Event& e = events[size_t(s)][r];
      if (!e.text.empty()) SetText(int16_t(r + 2), column, e.text.c_str());
      // NaN marks the missing date, so a date of 0 is still written. A skipped cell stays blank
      // and later events keep their own rows.
      if (!std::isnan(e.date)) SetNumber(int16_t(r + 2), int16_t(column + 1), e.date);
    }
  }
  Select({1, 1, int16_t(rows + 1), int16_t(2 * series)});
  if (AddChartItem(0, 1)) return kChartNoChartList;
  Handle charts = GetChartList();
  ChartRec rec{};
  GetListItem(charts, 0, 1, &rec, sizeof rec);
  if (int16_t err = InitChFormat(kTimeLineKind, &rec)) return err;
  SetListItem(charts, 0, 1, &rec, sizeof rec);
  theChartID = -1;
  if (int16_t err = SetFormatGlobals(1)) return err;
  if (SelectToGather(1, kTimeLineKind, 0)) return kChartBadKind;
  // Read afresh: writing back the copy from before the gather would undo anything stored in the
  // list item since.
  GetListItem(charts, 0, 1, &rec, sizeof rec);
  MakeDefPlotFrame(0, kTimeLineKind, &rec.plotFrame);
  SetListItem(charts, 0, 1, &rec, sizeof rec);
  return 0;
}

void TimeLineTest::SetUp() {
  page.SetUp();
  notebook.SetUp();
  InstallSpecialChartKinds();
}

void TimeLineTest::TearDown() {
  if (table) DisposeElemTable(table);
  RemoveSpecialChartKinds();
  notebook.TearDown();
  page.TearDown();
}

int16_t TimeLineTest::Make(const std::vector<std::vector<Event>>& events, const std::function<void()>& before) {
  if (int16_t err = notebook.PrepareEvents(events)) return err;
  if (before) before();
  return notebook.BuildTable(&table);
}

int16_t TimeLineTest::Rebuild() {
  if (table) DisposeElemTable(table);
  // Cleared before the build, so a failed build leaves TearDown no disposed handle to free again.
  table = nullptr;
  return notebook.BuildTable(&table);
}

std::vector<const ElementRec*> TimeLineTest::Part(int16_t part) {
  std::vector<const ElementRec*> out;
  const ElementTableHeader* t = TableHeader(table);
  for (int16_t n = t->first; n >= 0; n = ElementAt(table, n)->next)
    if (ElementAt(table, n)->partId == part) out.push_back(ElementAt(table, n));
  return out;
}

std::vector<LargePoint> TimeLineTest::Points(const ElementRec* e) {
  // data2 is a byte offset into the second block, where a 16-bit count comes before 8-byte points:
  // 3 points take 26 bytes. memcpy copes with an offset that isn't aligned.
  const uint8_t* list = reinterpret_cast<const uint8_t*>(*e->second) + e->data2;
  uint16_t count;
  std::memcpy(&count, list, 2);
  std::vector<LargePoint> points(count);
  std::memcpy(points.data(), list + 2, 8 * size_t(count));
  return points;
}

TimeLineOptions TimeLineTest::Options() {
  TimeLineOptions o{};
  GetFormat(kTimeLineOptionsItem, 0, 0, &o, sizeof o);
  return o;
}

void TimeLineTest::SetOptions(const TimeLineOptions& o) { SetFormat(kTimeLineOptionsItem, 0, 0, &o, sizeof o); }

void TimeLineTest::SetGeneralFlags(uint32_t set, uint32_t clear) {
  General g{};
  GetFormat(1, 0, 0, &g, sizeof g);
  // Clearing comes last, so a bit given in both masks ends up clear: set 6 with clear 2 adds just
  // 4.
  g.flags = (g.flags | set) & ~clear;
  SetFormat(1, 0, 0, &g, sizeof g);
  theGeneral = g;
}

void TimeLineTest::RenderAndCompare(const std::string& name) {
  cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageWidth, kPageHeight);
  page.Render(png, table);
  const std::string out = std::string(QP_BUILD_DIR) + "/" + name + ".png";
  const std::string ref = std::string(QP_TEST_DATA) + "/" + name + ".png";
  EXPECT_LT(refimages::CompareWithReference(png, ref, out, 64).farFraction, 0.01) << out << " against " << ref;
  cairo_surface_destroy(png);
  const std::string pdfPath = std::string(QP_BUILD_DIR) + "/" + name + ".pdf";
  cairo_surface_t* pdf = cairo_pdf_surface_create(pdfPath.c_str(), kPageWidth, kPageHeight);
  page.Render(pdf, table);
  // Finishing writes out the rest of the PDF, so the status covers it and the file is complete
  // when read back.
  cairo_surface_finish(pdf);
  EXPECT_EQ(cairo_surface_status(pdf), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(pdf);
  // The PDF's page read back looks like the same picture.
  cairo_surface_t* read = pdfpages::ReadFirstPage(pdfPath, kPageWidth, kPageHeight);
  ASSERT_NE(read, nullptr);
  cairo_surface_t* want = cairo_image_surface_create_from_png(ref.c_str());
  EXPECT_LT(refimages::Compare(read, want, 96).farFraction, 0.03) << pdfPath << " against " << ref;
  cairo_surface_destroy(want);
  cairo_surface_destroy(read);
}

std::vector<std::vector<Event>> FiveEvents() {
  return {{{"Founded", 1.0}, {"First sale", 3.0}, {"Moved", 5.0}, {"Merged", 7.0}, {"Sold", 9.0}}};
}
