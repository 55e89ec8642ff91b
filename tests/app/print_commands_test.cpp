// Page Setup… and Print… from a user's seat, the dialogs answered from the
// headless queue: a chart page and the data sheet printed to PDF files
// whose text a reader finds, the options read back into printOptions, the
// job name that tells the options pane the kind of window, a cancelled
// dialog that changes nothing, a landscape page set-up the notebook keeps,
// and the print request that writes the drawing pages as <name>.pdf in the
// current folder, from the program's own headless run too.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/print_commands.h"
#include "docfiles/required_events.h"
#include "drawing/window/print_drawing.h"
#include "foundation/fillhandle.h"
#include "io/output_devices.h"
#include "platform/files/file_records.h"
#include "platform/print/print_dialog.h"
#include "presentation/slide_list.h"
#include "presentation/sorter_class.h"
#include "sheet/sheet_printing.h"
#include "tests/support/command_output.h"
#include "tests/support/reference_images.h"
#include "tests/app/chart_road_fixture.h"
#include "tests/app/program_process.h"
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
  // The first page of the PDF as poppler renders it at 144 dpi, also left
  // in the build folder as <name>.png to look at.
  static cairo_surface_t* PageImage(const std::string& pdf, const std::string& name) {
    const std::string png = std::string(QP_BUILD_DIR) + "/" + name;
    if (std::system(("pdftoppm -r 144 -png -singlefile '" + pdf + "' '" + png + "'").c_str()) != 0) return nullptr;
    cairo_surface_t* image = cairo_image_surface_create_from_png((png + ".png").c_str());
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) return image;
    cairo_surface_destroy(image);
    return nullptr;
  }
  // The lines a page has that the plain page lacks: horizontal and vertical
  // runs of new ink over at least a third of the page's inked width or height.
  static std::pair<int, int> GridLines(cairo_surface_t* page, cairo_surface_t* plain) {
    const int w = cairo_image_surface_get_width(page), h = cairo_image_surface_get_height(page);
    if (w != cairo_image_surface_get_width(plain) || h != cairo_image_surface_get_height(plain)) return {-1, -1};
    const refimages::Box ink = refimages::InkBounds(page, 0xFFFFFF);
    auto added = [&](int x, int y) {
      return refimages::ChannelDistance(refimages::PixelAt(page, x, y), 0xFFFFFF) > 40 &&
             refimages::ChannelDistance(refimages::PixelAt(plain, x, y), 0xFFFFFF) <= 40;
    };
    auto count = [](const std::vector<int>& run, int length) {
      int lines = 0;
      bool inLine = false;
      for (int n : run) {
        const bool line = n * 3 >= length;
        if (line && !inLine) ++lines;
        inLine = line;
      }
      return lines;
    };
    std::vector<int> rows(size_t(h), 0), columns(size_t(w), 0);
    for (int y = ink.top; y < ink.bottom; ++y)
      for (int x = ink.left; x < ink.right; ++x)
        if (added(x, y)) ++rows[size_t(y)], ++columns[size_t(x)];
    return {count(rows, ink.right - ink.left), count(columns, ink.bottom - ink.top)};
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

TEST_F(PrintCommands, TheSheetPrintsTheGridLinesAndLabelsTheTabTicks) {
  TypeTheData();
  Type(0, 2, "Girth");   // the header row and column hold text too
  Type(4, 0, "Young");
  ASSERT_TRUE(IsDataWindow(Window()));
  for (bool labels : {false, true}) {
    cairo_surface_t* without = nullptr;   // the page without grid lines, to tell the lines from the rest
    for (bool lines : {false, true}) {
      const std::string name = std::string("print_sheet") + (lines ? "_lines" : "") + (labels ? "_labels" : "");
      SCOPED_TRACE(name);
      // The options start the other way, so that what prints is what the tab said.
      printOptions = uint16_t((lines ? 0 : kPrintGridFrame) | (labels ? 0 : kPrintLabels));
      const std::string pdf = folder_ + "/" + name + ".pdf";
      QueuePrint(pdf, {{kPrintGridLinesKey, lines}, {kPrintGridLabelsKey, labels}});
      ASSERT_EQ(Command(FourCC("prnt")), ev::kNoErr);
      EXPECT_EQ((printOptions & kPrintGridFrame) != 0, lines);
      EXPECT_EQ((printOptions & kPrintLabels) != 0, labels);
      const std::string text = PdfText(pdf);
      // The header row and column are printed whole, beside the labels.
      for (const char* word : {"Girth", "Young", "Oak", "8.8"}) EXPECT_NE(text.find(word), std::string::npos) << word;
      EXPECT_EQ(text.find("Title") != std::string::npos, labels) << text;
      cairo_surface_t* page = PageImage(pdf, name);
      ASSERT_TRUE(page);
      if (!lines) {
        without = page;
        continue;
      }
      // A line under each of the 8 rows and beside each of the 5 columns.
      const std::pair<int, int> added = GridLines(page, without);
      EXPECT_GE(added.first, 8);
      EXPECT_GE(added.second, 5);
      cairo_surface_destroy(page);
    }
    if (without) cairo_surface_destroy(without);
  }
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

// A slide view's job name has no prefix; its page setup offers the handout
// settings, which no other view's does, and an accepted print keeps the
// handout flag in the slide list's print choices.
TEST_F(PrintCommands, ASlideViewsPageSetupLeadsToTheHandoutAndItsPrintKeepsTheFlag) {
  prt::PushHeadlessReply(prt::DialogReply{});   // Cancel
  Command(FourCC("page"));   // cancelled
  EXPECT_EQ(prt::LastHeadlessButton(), "") << "the data sheet's page setup is the desktop's alone";
  TypeTheData();
  SelectTheBlock();
  MakeTheColumnChart();
  ASSERT_EQ(Command(FourCC("GOLS")), ev::kNoErr);
  ASSERT_TRUE(IsSorterWindow(Window()));
  EXPECT_EQ(PrintJobName(Window(), "Q1: Sales"), "Q1- Sales");
  prt::PushHeadlessReply(prt::DialogReply{});
  Command(FourCC("page"));   // cancelled
  EXPECT_EQ(prt::LastHeadlessButton(), "Handout\u2026");
  SorterDataRec* list = SorterHeader(SorterListOf(GetCurrentNoteBook()));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->printChoices, 2) << "a new slide list's";
  QueuePrint(folder_ + "/slides.pdf", {});
  Command(FourCC("prnt"));
  list = SorterHeader(SorterListOf(GetCurrentNoteBook()));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->printChoices, 1);
  std::remove((folder_ + "/slides.pdf").c_str());
  handOutFlags = 0;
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

// The print request prints drawing pages only: a notebook of one data
// sheet prints nothing and says so, and its options stay as they were.
TEST_F(PrintCommands, ThePrintRequestOfANotebookWithoutADrawingPagePrintsNothing) {
  TypeTheData();
  const std::string path = folder_ + "/Trees.qp7";
  SaveAs(path);
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  ASSERT_EQ(chdir(folder_.c_str()), 0);
  printOptions = kPrintGridFrame;
  const int16_t printed = PrintFinderDocument(true);
  EXPECT_EQ(chdir(before), 0);
  EXPECT_EQ(printed, kNothingToPrint);
  EXPECT_EQ(printOptions, kPrintGridFrame);
  struct stat st{};
  EXPECT_NE(stat((folder_ + "/Trees.pdf").c_str(), &st), 0);
  EXPECT_TRUE(IsDataWindow(Window())) << "the data sheet stays in front";
}

// quillplot --headless --print of a notebook with three chart pages, its
// data sheet in front: the program brings the first page forward, writes
// the three pages as <name>.pdf in its folder, and exits 0; a notebook with
// no drawing page writes nothing, says why and exits 1. Neither waits.
TEST_F(PrintCommands, TheHeadlessPrintRunWritesEveryDrawingPageAndExits) {
  TypeTheData();
  for (int chart = 0; chart < 3; ++chart) {
    if (chart > 0) ShowTheDataSheet();
    SelectTheBlock();
    MakeTheColumnChart();
  }
  ShowTheDataSheet();
  const std::string path = folder_ + "/Groves.qp7";
  SaveAs(path);
  Command(FourCC("clos"));
  const std::string home = folder_ + "/home";
  ASSERT_EQ(mkdir(home.c_str(), 0700), 0);

  programtest::Process run;
  ASSERT_TRUE(run.Start({"--headless", "--print", path}, home, folder_));
  ASSERT_TRUE(run.Wait(120)) << "the print run did not end\n" << run.stderrText;
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_NE(run.stderrText.find("printed '" + path + "'"), std::string::npos) << run.stderrText;
  const std::string pdf = folder_ + "/Groves.pdf";
  ASSERT_EQ(PdfPages(pdf), 3) << run.stderrText;
  // Each page shows its chart: the column chart's legend and its bars.
  const std::string text = PdfText(pdf);
  size_t pages = 0;
  for (size_t at = text.find("North"); at != std::string::npos; at = text.find("North", at + 1)) ++pages;
  EXPECT_EQ(pages, 3u) << text;
  for (int page = 1; page <= 3; ++page) {
    const std::string png = folder_ + "/page" + std::to_string(page);
    ASSERT_EQ(std::system(("pdftoppm -r 36 -png -singlefile -f " + std::to_string(page) + " -l " +
                           std::to_string(page) + " '" + pdf + "' '" + png + "'").c_str()), 0);
    cairo_surface_t* image = cairo_image_surface_create_from_png((png + ".png").c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    const refimages::Box ink = refimages::InkBounds(image, 0xFFFFFF);
    EXPECT_GT(ink.right - ink.left, cairo_image_surface_get_width(image) / 3) << page;
    EXPECT_GT(ink.bottom - ink.top, cairo_image_surface_get_height(image) / 4) << page;
    cairo_surface_destroy(image);
  }

  // The data sheet alone.
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  Type(1, 1, "Oak");
  const std::string bare = folder_ + "/Bare.qp7";
  SaveAs(bare);
  programtest::Process none;
  ASSERT_TRUE(none.Start({"--headless", "--print", bare}, home, folder_));
  ASSERT_TRUE(none.Wait(120)) << "the print run did not end\n" << none.stderrText;
  EXPECT_EQ(none.status, 1) << none.stderrText;
  EXPECT_NE(none.stderrText.find("\u201CBare.qp7\u201D could not be printed: it has no drawing page, so nothing was printed."),
            std::string::npos) << none.stderrText;
  struct stat st{};
  EXPECT_NE(stat((folder_ + "/Bare.pdf").c_str(), &st), 0);
}

// The base device's own buffers and scan: made at the start, trimmed at
// the close, the data buffer
// written whole to the job's file by SaveDoc, the font list collected by
// ScanDoc, and all of it freed at the end.
TEST_F(PrintCommands, TheBaseDeviceWritesItsDataBufferToTheFileAndCollectsTheFonts) {
  char pattern[] = "/tmp/qp_output_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern, path = folder + "/job.out";
  FileRec file{};
  files::MakeSpec(0, 0, path, &file.spec);  // not there yet
  file.quiet = 1;
  TypeTheData();
  SelectTheBlock();
  MakeTheColumnChart();  // a chart page, its texts the fonts
  WindowRef window = Window();
  OutputRec out{};
  ASSERT_EQ(OutputClass(kOutputStartDocument, window, &out), 1);
  out.fileRec = &file;  // as a file device gives it
  EXPECT_EQ(out.fontScanScope, -1);
  ASSERT_TRUE(GetFillHandleHandle(&out.dataBuffer));
  ASSERT_TRUE(GetFillHandleHandle(&out.extraBuffer));
  const std::string bytes = "%!PS the job's data";
  ASSERT_EQ(FillHandle(&out.dataBuffer, bytes.data(), int32_t(bytes.size())), 0);
  EXPECT_EQ(OutputClass(kOutputScanDocument, window, &out), 1);
  EXPECT_TRUE(out.fontList && mem::GetSize(out.fontList) > 0) << "the chart's labels have a font";
  EXPECT_EQ(OutputClass(kOutputCloseDocument, window, &out), 1);
  EXPECT_EQ(mem::GetSize(GetFillHandleHandle(&out.dataBuffer)), int32_t(bytes.size())) << "trimmed";
  EXPECT_EQ(OutputClass(kOutputSaveDocument, window, &out), 1);
  EXPECT_EQ(out.error, 0);
  std::string written;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[256];
    size_t n = std::fread(buffer, 1, sizeof buffer, f);
    written.assign(buffer, n);
    std::fclose(f);
  }
  EXPECT_EQ(written, bytes);
  EXPECT_EQ(OutputClass(kOutputDisposeDocument, window, &out), 1);
  EXPECT_FALSE(GetFillHandleHandle(&out.dataBuffer));
  EXPECT_FALSE(out.fontList);

  // A file that cannot be made: SaveDoc answers 0 with the file error.
  FileRec nowhere{};
  files::MakeSpec(0, 0, folder + "/missing/job.out", &nowhere.spec);
  nowhere.quiet = 1;
  OutputRec failing{};
  ASSERT_EQ(OutputClass(kOutputStartDocument, window, &failing), 1);
  failing.fileRec = &nowhere;
  EXPECT_EQ(OutputClass(kOutputSaveDocument, window, &failing), 0);
  EXPECT_NE(failing.error, 0);
  OutputClass(kOutputDisposeDocument, window, &failing);
  (void)std::system(("rm -rf '" + folder + "'").c_str());
}

}  // namespace
