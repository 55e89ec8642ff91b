// A script's chart and a chart made with New Chart from the same cells of
// the same notebook are filled with the same colours: a script's run takes
// the defaults a new chart takes in the program.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/script_run.h"
#include "app/scripting_suite.h"
#include "drawing/elements/pdf_class.h"
#include "sheet/data_window.h"
#include "tests/app/chart_road_fixture.h"
#include "tests/app/pdf_pixels.h"
#include "tests/app/script_values.h"

namespace {

using roadtest::NewChartRoad;

// The colours that fill at least `least` pixels of the PDF's first page
// drawn at 72 dpi on white, as 0xRRGGBB.
std::set<uint32_t> FillColours(const std::string& pdf, int least) {
  std::map<uint32_t, int> counts;
  for (uint32_t p : pdftest::PagePixels(pdf)) counts[p]++;
  std::set<uint32_t> colours;
  for (const auto& [colour, n] : counts)
    if (n >= least && colour != 0xFFFFFF) colours.insert(colour);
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
