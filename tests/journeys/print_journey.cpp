// Printing to a file from a user's seat: Control-P brings up the desktop's
// Print dialog with the program's own tab, the user picks "Print to File"
// and presses Print, and the file in the home folder holds the sheet's or
// the chart page's text as a PDF reader finds it; the tab shows the
// sheet's options. Headless, --print writes the
// notebook's pages as <name>.pdf in the current folder.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "tests/journeys/print_to_file.h"
#include "tests/journeys/read_back.h"

namespace {

using namespace journey;

using PrintJourney = PrintToFileJourney;

TEST_F(PrintJourney, TheDataSheetPrintsToAFileThroughThePrintDialog) {
  ASSERT_TRUE(Start());
  TypeCell(1, 1, "Sales");
  TypeCell(1, 2, "Oak");
  TypeCell(2, 2, "42");
  const std::string pdf = PrintToFile();
  const std::string text = PdfText(pdf);
  for (const char* word : {"Sales", "Oak", "42", "Title"}) EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
}

TEST_F(PrintJourney, ThePrintDialogsOwnTabHoldsTheSheetsOptions) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Key("ctrl+p"), 0);
  const std::string dialog = WaitForWindow("Print");
  ASSERT_FALSE(dialog.empty());
  Focus(dialog);
  ASSERT_EQ(Click(dialog, kOptionsTab), 0);
  EXPECT_TRUE(LooksLike("print_options_tab.png", dialog, {0, 0}, 420, 140));
  ASSERT_EQ(Key("Escape"), 0);
  EXPECT_TRUE(WaitUntilGone("Print"));
}

TEST_F(PrintJourney, AChartPagePrintsToAFileWithItsLegend) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  const std::string text = PdfText(PrintToFile());
  for (const char* word : {"North", "South", "Oak", "Ash"}) EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
}

TEST_F(PrintJourney, HeadlessPrintWritesTheNotebooksPdfInTheCurrentFolder) {
  // A notebook saved on the desktop, printed by a headless run.
  ASSERT_TRUE(Start());
  TypeCell(1, 1, "Harvest");
  const std::string path = home_ + "/Harvest.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 1, 1);
  ASSERT_TRUE(saved.read);
  ASSERT_EQ(saved.cells[1][1], "Harvest");
  EXPECT_EQ(PrintSavedHeadless(path), home_ + "/Harvest.pdf");
  const std::string text = PdfText(home_ + "/Harvest.pdf");
  EXPECT_NE(text.find("Harvest"), std::string::npos) << text;
  // Ghostscript renders it.
  EXPECT_EQ(std::system(("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + home_ + "/Harvest.pdf' >/dev/null 2>&1").c_str()), 0);
}

}  // namespace
