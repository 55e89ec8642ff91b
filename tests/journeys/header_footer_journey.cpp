// The print header and footer from a user's seat: on a chart page, File >
// Header and Footer…,
// the line switched on and put at the top right of the page, OK; the
// notebook saved, then printed by a headless run from the saved file, so
// the line a PDF reader finds in the top band at the right was kept by the
// file.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "tests/journeys/print_to_file.h"
#include "tests/journeys/read_back.h"

namespace {

using namespace journey;

constexpr int kHeaderFooterItem = 11, kHeaderFooterSeparators = 3;
// Places in the dialog's content: its check box, the top right of the page
// sketch, OK.
constexpr Point kShowBox{24, 21};
constexpr Point kTopRight{98, 70};
constexpr Point kOK{409, 320};

using HeaderFooterJourney = PrintToFileJourney;

TEST_F(HeaderFooterJourney, TheLineSetInTheDialogIsPrintedAtTheTopRightAfterSavingAndReopening) {
  ASSERT_TRUE(Start());
  TypeCell(1, 1, "Harvest");
  // A chart page, which the print run prints.
  NewColumnChart(true);
  ASSERT_EQ(ChooseFromMenu(window_, "File", kHeaderFooterItem, kHeaderFooterSeparators), 0);
  const std::string dialog = WaitForWindow("Header and Footer");
  ASSERT_FALSE(dialog.empty());
  Focus(dialog);
  ASSERT_EQ(Click(dialog, kShowBox), 0);
  ASSERT_EQ(Click(dialog, kTopRight), 0);
  xtest::WaitFor([] { return false; }, 0.5);
  // The preview below shows the time of the run: left out of the compare.
  EXPECT_TRUE(LooksLike("header_footer_dialog_top_right.png", dialog, {0, 0}, 460, 266));
  ASSERT_EQ(Click(dialog, kOK), 0);
  ASSERT_TRUE(WaitUntilGone("Header and Footer"));

  const std::string path = home_ + "/Harvest.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  const std::string pdf = PrintSavedHeadless(path);
  ASSERT_FALSE(pdf.empty());
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Harvest"), std::string::npos) << text;

  // The line: "1", three spaces, the page's name, ":", the title, the date.
  const std::string boxes = CommandOutput("pdftotext -bbox -f 1 -l 1 '" + pdf + "' - 2>/dev/null");
  double width = 0, height = 0;
  size_t at = boxes.find("<page width=\"");
  ASSERT_NE(at, std::string::npos) << boxes;
  std::sscanf(boxes.c_str() + at, "<page width=\"%lf\" height=\"%lf\"", &width, &height);
  bool found = false;
  for (at = boxes.find(">1</word>"); at != std::string::npos; at = boxes.find(">1</word>", at + 1)) {
    const size_t open = boxes.rfind("<word xMin=\"", at);
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::sscanf(boxes.c_str() + open, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &xMin, &yMin,
                &xMax, &yMax);
    const size_t next = boxes.find('>', boxes.find("<word", at)) + 1;
    if (boxes.compare(next, 4, "Page") != 0) continue;
    found = true;
    EXPECT_LT(yMax, height / 10) << "in the top band";
    EXPECT_GT(xMin, width / 3) << "at the right";
  }
  EXPECT_TRUE(found) << CommandOutput("pdftotext -layout '" + pdf + "' - 2>/dev/null");
}

}  // namespace
