// A script's chart and a chart made with New Chart from the same cells of
// the same notebook are filled with the same colours: a script's run takes
// the defaults a new chart takes in the program.
#include <gtest/gtest.h>

#include <cairo.h>
#include <gio/gio.h>
#include <poppler.h>

#include <map>
#include <set>
#include <string>

#include "app/script_run.h"
#include "app/scripting_suite.h"
#include "drawing/elements/pdf_class.h"
#include "sheet/data_window.h"
#include "tests/app/chart_road_fixture.h"
#include "tests/app/script_values.h"

namespace {

using roadtest::NewChartRoad;

// The colours that fill at least `least` pixels of the PDF's first page
// drawn at 72 dpi on white, as 0xRRGGBB.
std::set<uint32_t> FillColours(const std::string& pdf, int least) {
  std::set<uint32_t> colours;
  GBytes* b = g_bytes_new(pdf.data(), pdf.size());
  PopplerDocument* doc = poppler_document_new_from_bytes(b, nullptr, nullptr);
  g_bytes_unref(b);
  PopplerPage* page = doc ? poppler_document_get_page(doc, 0) : nullptr;
  if (!page) {
    if (doc) g_object_unref(doc);
    return colours;
  }
  double w = 0, h = 0;
  poppler_page_get_size(page, &w, &h);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(w), int(h));
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  poppler_page_render(page, cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  std::map<uint32_t, int> counts;
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < int(h); ++y)
    for (int x = 0; x < int(w); ++x) counts[*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF]++;
  for (const auto& [colour, n] : counts)
    if (n >= least && colour != 0xFFFFFF) colours.insert(colour);
  cairo_surface_destroy(s);
  g_object_unref(page);
  g_object_unref(doc);
  return colours;
}

class ScriptChartColours : public NewChartRoad {
 protected:
  void SetUp() override {
    NewChartRoad::SetUp();
    ResetScriptSettings();
  }
  void TearDown() override {
    ResetScriptSettings();
    NewChartRoad::TearDown();
  }
};

TEST_F(ScriptChartColours, AScriptsColumnChartHasTheColoursOfNewChart) {
  TypeTheData();
  SelectTheBlock();
  // The script names no data: the front notebook's selection is plotted.
  dbus::ScriptAnswer a;
  HandleScriptCall("SetOutputTo", {{"----", scripttest::Str("PDF ")}}, &a);
  ASSERT_EQ(a.error, dbus::ScriptAnswer::kNoError);
  HandleScriptCall("PlotChart", {{"----", scripttest::Str("Column")}}, &a);
  ASSERT_EQ(a.error, dbus::ScriptAnswer::kNoError) << a.message;
  const std::set<uint32_t> scripted = FillColours(std::string(a.bytes.begin(), a.bytes.end()), 150);

  MakeTheColumnChart();
  Handle pdf = MakePDFData(Window(), false);
  ASSERT_NE(pdf, nullptr);
  const std::set<uint32_t> made = FillColours(std::string(*pdf, size_t(mem::GetSize(pdf))), 150);
  mem::DisposeHandle(pdf);
  // Three series, each of a colour that is not a grey, and the axes' black.
  int coloured = 0;
  for (uint32_t c : made)
    if (((c >> 16) & 0xFF) != (c & 0xFF) || ((c >> 8) & 0xFF) != (c & 0xFF)) coloured++;
  EXPECT_GE(coloured, 3);
  EXPECT_EQ(scripted, made);
  SetDirty(0);
  DataWindClass(kMsgClose, intptr_t(Window()), 0);
}

}  // namespace
