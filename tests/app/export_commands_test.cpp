// File > Export on a chart page as a user reaches it, headless: the rows
// enabled only with a selection, Export > PDF… of a three-series chart
// whose PDF holds its three legend entries, and Other Format… writing the
// chart as a TIFF at 300 dpi when the export resolution says so; the name's
// extension chooses the still-image format.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/export_commands.h"
#include "drawing/window/draw_update.h"
#include "platform/graphics/image_files.h"
#include "prefs/prefs_file.h"
#include "tests/app/chart_road_fixture.h"
#include "tests/support/command_output.h"

namespace {

using filetest::Command;
using roadtest::NewChartRoad;

const MenuCommand kExportRows[] = {FourCC("EPCT"), FourCC("EPDF"), FourCC("EEPS"), FourCC("EOTR")};

class ExportCommands : public NewChartRoad {
 protected:
  void TearDown() override {
    if (currentPrefs) (*currentPrefs)->exportChoice = savedChoice_;
    NewChartRoad::TearDown();
  }
  uint8_t savedChoice_ = currentPrefs ? (*currentPrefs)->exportChoice : 0;
};

TEST_F(ExportCommands, AChartPageExportsAsPdfAndAsATiffAt300Dpi) {
  TypeTheData();
  SelectTheBlock();
  MakeTheColumnChart();
  // The new chart is selected on its page; with nothing selected there is
  // nothing to export.
  for (MenuCommand c : kExportRows) EXPECT_TRUE(Enabled(c)) << c;
  EXPECT_FALSE(Enabled(FourCC("ETXT")));
  Handle t = WindowElementTable(Window());
  UnHiliteAll(Window(), t);
  for (MenuCommand c : kExportRows) EXPECT_FALSE(Enabled(c)) << c << ": nothing selected";
  for (int16_t n = TableHeader(t)->first; n >= 0; n = ElementAt(t, n)->next)
    if (ElementAt(t, n)->kind == kKindChart) ElementAt(t, n)->flags |= kElemSelected;   // as a click selects it
  for (MenuCommand c : kExportRows) EXPECT_TRUE(Enabled(c)) << c;

  const std::string pdf = home_ + "/Chart.pdf";
  ChooseInDialog(pdf);
  ASSERT_EQ(Command(FourCC("EPDF")), ev::kNoErr);
  const std::string text = commandoutput::Of("pdftotext -layout '" + pdf + "' - 2>/dev/null");
  for (const char* series : {"North", "South", "East"}) EXPECT_NE(text.find(series), std::string::npos) << series << text;

  ASSERT_NE(currentPrefs, nullptr);
  (*currentPrefs)->exportChoice = 4;   // 300 dpi
  const std::string tiff = home_ + "/Chart.tif";
  ChooseInDialog(tiff);
  ASSERT_EQ(Command(FourCC("EOTR")), ev::kNoErr);
  int w = 0, h = 0;
  double dpi = 0;
  char format[16] = {0};
  std::sscanf(commandoutput::Of("identify -units PixelsPerInch -format '%m %w %h %x' '" + tiff + "'").c_str(),
              "%15s %d %d %lf", format, &w, &h, &dpi);
  EXPECT_STREQ(format, "TIFF");
  EXPECT_NEAR(dpi, 300, 0.5);
  // The PDF's page in points, at 300/72 as pixels.
  double pw = 0, ph = 0;
  const std::string info = commandoutput::Of("pdfinfo '" + pdf + "'");
  const size_t at = info.find("Page size:");
  ASSERT_NE(at, std::string::npos);
  std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &pw, &ph);
  EXPECT_NEAR(w, pw * 300 / 72, 6);
  EXPECT_NEAR(h, ph * 300 / 72, 6);
  filetest::answers = {2};   // Don't Save
  CloseTheNotebook();
}

TEST(ExportNames, TheExtensionChoosesTheStillImageFormat) {
  struct Case {
    const char* name;
    OSType type;
  } cases[] = {{"a.png", gfx::kImagePNG},  {"a.TIF", gfx::kImageTIFF}, {"a.tiff", gfx::kImageTIFF},
               {"a.jpg", gfx::kImageJPEG}, {"a.jpeg", gfx::kImageJPEG}, {"a.bmp", gfx::kImageBMP},
               {"a.psd", gfx::kImagePhotoshop}, {"a.qti", gfx::kImageQuickTime}, {"a.pict", gfx::kImagePICT},
               {"a.pdf", 0}, {"a.eps", 0}, {"noextension", 0}, {"/dir.png/file", 0}};
  for (const Case& c : cases) EXPECT_EQ(ImageTypeOfName(c.name), c.type) << c.name;
}

}  // namespace
