// Page Setup… and Print… from a user's seat, the dialogs answered from the
// headless queue: a chart page and the data sheet printed to PDF files
// whose text a reader finds, the options read back into printOptions, the
// job name that tells the options pane the kind of window, a cancelled
// dialog that changes nothing, a landscape page set-up the notebook keeps,
// and the print request that writes <name>.pdf in the current folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/print_commands.h"
#include "drawing/window/print_drawing.h"
#include "platform/print/print_dialog.h"
#include "sheet/sheet_printing.h"
#include "tests/support/command_output.h"
#include "tests/app/chart_road_fixture.h"
#include "ui/windows/window_services.h"

namespace {

using filetest::Command;

class PrintCommands : public roadtest::NewChartRoad {
 protected:
  void SetUp() override {
    NewChartRoad::SetUp();
    prt::ClearHeadlessReplies();
    savedOptions_ = printOptions;
    char pattern[] = "/tmp/qp_print_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    prt::ClearHeadlessReplies();
    printOptions = savedOptions_;
    filetest::answers = {2};  // Don't Save
    if (GetCurrentDocumentWindow()) Command(FourCC("clos"));
    NewChartRoad::TearDown();
    (void)std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  // The text a PDF reader finds in the file ("" when none).
  static std::string PdfText(const std::string& pdf) {
    return commandoutput::Of("pdftotext -layout '" + pdf + "' - 2>/dev/null");
  }
  static int PdfPages(const std::string& pdf) {
    std::string command = "pdfinfo '" + pdf + "' 2>/dev/null | sed -n 's/^Pages: *//p'";
    int pages = 0;
    if (FILE* p = popen(command.c_str(), "r")) {
      if (std::fscanf(p, "%d", &pages) != 1) pages = 0;
      pclose(p);
    }
    return pages;
  }
  static void QueuePrint(const std::string& pdf, std::map<std::string, bool> options) {
    prt::DialogReply reply;
    reply.accepted = true;
    reply.settings.outputPath = pdf;
    reply.settings.options = std::move(options);
    prt::PushHeadlessReply(reply);
  }
  void ShowTheDataSheet() {
    ASheetToken front{};
    GetFrontSheet(Window(), &front);
    const SheetRec* sheet = SheetAtIndex(GetCurrentNoteBook(), 0);
    ASSERT_TRUE(sheet);
    ASSERT_EQ(DisplaySheet(Window(), sheet->id, 0), 1);
    ASSERT_TRUE(IsDataWindow(Window()));
  }

  std::string folder_;
  uint16_t savedOptions_ = 0;
};

TEST_F(PrintCommands, AChartPageAndTheDataSheetPrintToPdfsAReaderFindsTheirTextIn) {
  TypeTheData();
  SelectTheBlock();
  MakeTheColumnChart();
  ASSERT_TRUE(Enabled(FourCC("prnt")));
  ASSERT_TRUE(Enabled(FourCC("page")));

  // The chart page: its legend's three series are in the PDF.
  const std::string page = folder_ + "/page.pdf";
  QueuePrint(page, {{kPrintOnlyCurrentKey, true}});
  EXPECT_EQ(Command(FourCC("prnt")), ev::kNoErr);
  EXPECT_TRUE(printOptions & kPrintCurrentDrawingOnly);
  const std::string pageText = PdfText(page);
  for (const char* series : {"North", "South", "East"}) EXPECT_NE(pageText.find(series), std::string::npos) << series;
  EXPECT_EQ(PdfPages(page), 1);

  // The data sheet, with grid lines and without labels.
  ShowTheDataSheet();
  printOptions |= kPrintLabels;
  const std::string sheet = folder_ + "/sheet.pdf";
  QueuePrint(sheet, {{kPrintGridLinesKey, true}});
  EXPECT_EQ(Command(FourCC("prnt")), ev::kNoErr);
  EXPECT_TRUE(printOptions & kPrintGridFrame);
  EXPECT_FALSE(printOptions & kPrintLabels);   // a key missing from the reply reads as off
  const std::string sheetText = PdfText(sheet);
  for (const char* word : {"Oak", "Bay", "8.8"}) EXPECT_NE(sheetText.find(word), std::string::npos) << word;
}

TEST_F(PrintCommands, CancellingThePrintDialogPrintsNothingAndKeepsTheOptions) {
  printOptions = uint16_t(kPrintLabels | kPrintGridFrame);
  prt::PushHeadlessReply(prt::DialogReply{});   // Cancel
  Command(FourCC("prnt"));
  EXPECT_EQ(std::system(("test -z \"$(ls -A '" + folder_ + "')\"").c_str()), 0);
  EXPECT_EQ(printOptions, uint16_t(kPrintLabels | kPrintGridFrame));
}

TEST_F(PrintCommands, TheJobNameHasTheContextPrefixAndNoColons) {
  EXPECT_EQ(PrintJobName(Window(), "Q1: Sales"), std::string(kDataContextPrefix) + "Q1- Sales");
  TypeTheData();
  SelectTheBlock();
  MakeTheColumnChart();
  EXPECT_EQ(PrintJobName(Window(), "Q1: Sales"), "hollowmere.DrawingContext::Q1- Sales");
}

TEST_F(PrintCommands, ALandscapeA4PageSetupIsKeptByTheNotebookAndSizesItsPages) {
  TypeTheData();
  SelectTheBlock();
  MakeTheColumnChart();
  prt::DialogReply reply;
  reply.accepted = true;
  reply.format = prt::PageFormat{842, 595, 18, 18, 824, 577};
  prt::PushHeadlessReply(reply);
  EXPECT_EQ(Command(FourCC("page")), ev::kNoErr);
  const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  WindowsPageFormat paper;
  std::memcpy(&paper, nb->drawPaperName, sizeof paper);
  EXPECT_EQ(paper.paperHeight, 595);
  EXPECT_EQ(paper.paperWidth, 842);
  EXPECT_EQ(paper.left, 18);
  EXPECT_EQ(paper.right, 824);
  EXPECT_EQ(paper.landscape, 1);
  prt::PageFormat kept;
  ASSERT_TRUE(PageFormatOfHandle(Handle(nb->drawPageFormat), &kept));
  EXPECT_EQ(kept.paperWidth, 842);
  const WStateData* s = WindowStatePtr(Window());
  EXPECT_EQ(s->pageWidth, ((824 - 18) * 256) & ~1023);
  EXPECT_EQ(s->pageHeight, ((577 - 18) * 256) & ~1023);

  // The page prints on that paper.
  const std::string pdf = folder_ + "/wide.pdf";
  QueuePrint(pdf, {{kPrintOnlyCurrentKey, true}});
  EXPECT_EQ(Command(FourCC("prnt")), ev::kNoErr);
  std::string command = "pdfinfo '" + pdf + "' 2>/dev/null | grep -c '842 x 595'";
  EXPECT_EQ(std::system((command + " >/dev/null").c_str()), 0);
}

TEST_F(PrintCommands, TheHeadlessPrintRequestWritesTheDocumentsPdfInTheCurrentFolder) {
  TypeTheData();
  const std::string path = folder_ + "/Trees.qp7";
  SaveAs(path);
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  ASSERT_EQ(chdir(folder_.c_str()), 0);
  printOptions = kPrintGridFrame;
  const int16_t printed = PrintFinderDocument(true);
  EXPECT_EQ(chdir(before), 0);
  EXPECT_EQ(printed, 0);
  EXPECT_EQ(printOptions, kPrintGridFrame);   // no dialog: the options stay
  const std::string text = PdfText(folder_ + "/Trees.pdf");
  EXPECT_NE(text.find("Oak"), std::string::npos) << text;
  struct stat st{};
  EXPECT_NE(stat((folder_ + "/Trees.pdf.partial").c_str(), &st), 0);
}

}  // namespace
