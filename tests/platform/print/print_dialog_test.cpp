// The page set-up and print dialogs answered headless from their queue, and
// printer sessions: their recorded pages go to the printer backend, or to a
// PDF without one, and a job whose page cannot be begun prints nothing.
#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics/port.h"
#include "platform/print/print_dialog.h"
#include "tests/support/reference_images.h"

namespace {

// An accepted reply with the default format and settings, so that a test fills in only what it is
// about.
prt::DialogReply Accepted() {
  prt::DialogReply reply;
  reply.accepted = true;
  return reply;
}

class PrintDialogs : public ::testing::Test {
 protected:
  // The reply queue and the printer backend belong to the whole process, so what a test leaves
  // there would answer the next one.
  void TearDown() override {
    prt::ClearHeadlessReplies();
    prt::SetPrinterBackend(nullptr);
  }
};

TEST_F(PrintDialogs, AnEmptyQueueCancelsAndLeavesEverythingAsItWas) {
  prt::PageFormat format = prt::DefaultPageFormat();
  // The left margin and the copies are changed from their defaults first, so that a cancel which
  // reset them would be noticed as well as one that took values from a reply.
  format.left = 40;
  prt::PrintSettings settings;
  settings.copies = 3;
  EXPECT_FALSE(prt::RunPageSetupDialog("Page Setup", &format));
  EXPECT_FALSE(prt::RunPrintDialog("Print Sales", &settings, &format));
  EXPECT_EQ(prt::LastHeadlessTitle(), "Print Sales");
  EXPECT_EQ(format.left, 40);
  EXPECT_EQ(settings.copies, 3);
  prt::PushHeadlessReply(prt::DialogReply{});  // a reply not accepted is a cancel too
  EXPECT_FALSE(prt::RunPrintDialog("Print", &settings, &format));
  EXPECT_EQ(settings.copies, 3);
}

TEST_F(PrintDialogs, RepliesAreTakenInOrderAndSettledToWhatASessionCanUse) {
  prt::DialogReply landscape = Accepted();
  landscape.format.paperWidth = 792, landscape.format.paperHeight = 612;
  landscape.format.left = 36, landscape.format.top = 36, landscape.format.right = 756, landscape.format.bottom = 576;
  prt::DialogReply odd = Accepted();
  // None of these numbers can be printed as it stands: page 0, a last page of -4, and no copies.
  odd.settings.first = 0, odd.settings.last = -4, odd.settings.copies = 0;
  odd.settings.printer = "Office";
  prt::DialogReply twoToFive = Accepted();
  twoToFive.settings.first = 2, twoToFive.settings.last = 5, twoToFive.settings.copies = 2;
  // The queue is shared by both kinds of dialog: the first reply answers the page set-up and the
  // other two the print dialogs, in the order they are pushed.
  prt::PushHeadlessReply(landscape);
  prt::PushHeadlessReply(odd);
  prt::PushHeadlessReply(twoToFive);

  prt::PageFormat format = prt::DefaultPageFormat();
  ASSERT_TRUE(prt::RunPageSetupDialog("Page Setup", &format));
  EXPECT_EQ(format.paperWidth, 792);
  EXPECT_EQ(format.right, 756);
  prt::PrintSettings settings;
  ASSERT_TRUE(prt::RunPrintDialog("Print", &settings, &format));
  // First and copies are raised from 0 to 1, and last from -4 to 1, so the range is never empty or
  // reversed.
  EXPECT_EQ(settings.first, 1);
  EXPECT_EQ(settings.last, 1);
  EXPECT_EQ(settings.copies, 1);
  EXPECT_EQ(settings.printer, "Office");
  EXPECT_EQ(format.paperWidth, 792);  // the print dialog's reply keeps the paper
  // The same settings are passed again, so this reply must replace the values the one before it
  // left.
  ASSERT_TRUE(prt::RunPrintDialog("Print", &settings, &format));
  EXPECT_EQ(settings.first, 2);
  EXPECT_EQ(settings.last, 5);
  EXPECT_EQ(settings.copies, 2);
}

TEST_F(PrintDialogs, PageSetupRefusesMarginsOutsideThePaper) {
  struct Case {
    const char* what;
    double paperWidth, left, right;
  } cases[] = {
      {"right edge past the paper", 612, 18, 700},
      {"left past right", 612, 300, 200},
      {"negative margin", 612, -5, 594},
      {"no paper", 0, 0, 0},
  };
  // Each case changes only the paper width and the side margins of a default reply. In the first,
  // for example, the right edge at 700 lies past the paper's 612.
  for (const Case& c : cases) {
    prt::DialogReply reply = Accepted();
    reply.format.paperWidth = c.paperWidth, reply.format.left = c.left, reply.format.right = c.right;
    prt::PushHeadlessReply(reply);
    prt::PageFormat format = prt::DefaultPageFormat();
    EXPECT_FALSE(prt::RunPageSetupDialog("Page Setup", &format)) << c.what;
    // An accepted reply that cannot be used is answered like a cancel: the caller's format keeps
    // its default right edge of 594.
    EXPECT_EQ(format.right, 594) << c.what;
  }
}

// Two pages, each with a filled square whose grey tells the page.
void PrintTwoPages(prt::Session* s) {
  ASSERT_EQ(prt::OpenDocument(s), prt::kNoErr);
  for (int page = 0; page < 2; ++page) {
    ASSERT_EQ(prt::OpenPage(s), prt::kNoErr);
    // The port is asked for again on each page, after OpenPage, since a session without an open
    // page may have none to draw on.
    cairo_t* cr = gfx::GetPortCairo(prt::PagePort(s));
    cairo_set_source_rgb(cr, page ? 0.6 : 0.2, page ? 0.6 : 0.2, page ? 0.6 : 0.2);
    cairo_rectangle(cr, 0, 0, 100, 100);
    cairo_fill(cr);
    ASSERT_EQ(prt::ClosePage(s), prt::kNoErr);
  }
}

// What the backend below was handed, kept in globals because it is a plain function without a data
// pointer. Whoever reads the images destroys them and empties the list.
std::vector<cairo_surface_t*> gHanded;
prt::PrintSettings gHandedSettings;

// Stands in for the printer. It draws the recorded pages into images of its own, so they can still
// be read after the session and its surfaces have been closed.
int16_t KeepPages(const std::vector<cairo_surface_t*>& pages, const prt::PageFormat& format,
                  const prt::PrintSettings& settings) {
  for (cairo_surface_t* page : pages) {
    // Each page drawn where the printer would: at the margins of its paper.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(format.paperWidth), int(format.paperHeight));
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // The recording starts at the corner of the printable area, so it is moved by the margins to
    // its place on the paper.
    cairo_set_source_surface(cr, page, format.left, format.top);
    cairo_paint(cr);
    cairo_destroy(cr);
    gHanded.push_back(image);
  }
  gHandedSettings = settings;
  return prt::kNoErr;
}

TEST_F(PrintDialogs, APrinterSessionHandsItsRecordedPagesToThePrinter) {
  prt::SetPrinterBackend(KeepPages);
  prt::PrintSettings settings;
  settings.copies = 2, settings.printer = "Office", settings.first = 3, settings.last = 4;
  prt::PageFormat format = prt::DefaultPageFormat();
  format.left = 50, format.top = 60;
  prt::Session* s = prt::OpenPrinterSession(format, settings);
  ASSERT_TRUE(s);
  int32_t first = 0, last = 0;
  // The session hands back the range from its settings. PrintTwoPages does not look at it and
  // always draws two pages.
  prt::GetPageRange(s, &first, &last);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(last, 4);
  PrintTwoPages(s);
  EXPECT_TRUE(gHanded.empty());  // nothing goes before the document closes
  EXPECT_EQ(prt::CloseDocument(s), prt::kNoErr);
  EXPECT_EQ(prt::PagesPrinted(s), 2);
  prt::CloseSession(s);
  ASSERT_EQ(gHanded.size(), 2u);
  EXPECT_EQ(gHandedSettings.copies, 2);
  EXPECT_EQ(gHandedSettings.printer, "Office");
  // With margins of 50 and 60, the square of 100 covers x from 50 to 149 and y from 60 to 159. So
  // x 49 is still paper, (149, 159) is the last grey pixel, and (151, 161) is paper again. The two
  // greys show that the pages came in order.
  EXPECT_EQ(refimages::PixelAt(gHanded[0], 49, 100), refimages::ColourOf(1, 1, 1));
  EXPECT_EQ(refimages::PixelAt(gHanded[0], 52, 62), refimages::ColourOf(0.2, 0.2, 0.2));
  EXPECT_EQ(refimages::PixelAt(gHanded[1], 149, 159), refimages::ColourOf(0.6, 0.6, 0.6));
  EXPECT_EQ(refimages::PixelAt(gHanded[1], 151, 161), refimages::ColourOf(1, 1, 1));
  for (cairo_surface_t* image : gHanded) cairo_surface_destroy(image);
  gHanded.clear();
}

TEST_F(PrintDialogs, WithoutAPrinterTheJobGoesToItsOutputFileOrFails) {
  prt::PrintSettings settings;
  prt::Session* lost = prt::OpenPrinterSession(prt::DefaultPageFormat(), settings);
  ASSERT_TRUE(lost);
  // The pages are opened and drawn without complaint; that the job has nowhere to go is reported
  // when the document closes.
  PrintTwoPages(lost);
  EXPECT_EQ(prt::CloseDocument(lost), prt::kPrintError);  // no printer and no file: not a success
  prt::CloseSession(lost);

  settings.outputPath = ::testing::TempDir() + "printer_session_" + std::to_string(getpid()) + ".pdf";
  prt::Session* s = prt::OpenPrinterSession(prt::DefaultPageFormat(), settings);
  PrintTwoPages(s);
  EXPECT_EQ(prt::CloseDocument(s), prt::kNoErr);
  prt::CloseSession(s);
  FILE* f = std::fopen(settings.outputPath.c_str(), "rb");
  ASSERT_TRUE(f);
  // The buffer takes up to 65536 bytes and is then cut to what was read, so the search does not
  // run into filler.
  std::string pdf(1 << 16, '\0');
  pdf.resize(std::fread(&pdf[0], 1, pdf.size(), f));
  std::fclose(f);
  EXPECT_EQ(pdf.compare(0, 4, "%PDF"), 0);
  // The page tree of a PDF gives its number of pages as /Count, so this shows that both pages are
  // in one file.
  EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
  std::remove(settings.outputPath.c_str());
}

TEST_F(PrintDialogs, AJobWhosePageHasNoRoomToDrawFailsAndPrintsNothing) {
  // A printable area of half a point: the page has no port to draw on.
  prt::PageFormat narrow = prt::DefaultPageFormat();
  // Only the right edge moves, to half a point from the left one. The paper itself stays ordinary,
  // and the session can still be opened.
  narrow.right = narrow.left + 0.5;
  const std::string pdf = ::testing::TempDir() + "no_context_" + std::to_string(getpid()) + ".pdf";
  {
    // The output file exists beforehand with known contents, so a job that emptied or replaced it
    // would be noticed.
    FILE* f = std::fopen(pdf.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fputs("old", f);
    std::fclose(f);
  }
  // The failed job is tried with a printer alone, with an output file alone, and with both.
  struct Case {
    bool backend;
    std::string output;
  } cases[] = {{true, ""}, {false, pdf}, {true, pdf}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.backend ? "printer" : "no printer") + (c.output.empty() ? "" : ", to a file"));
    prt::SetPrinterBackend(c.backend ? KeepPages : nullptr);
    prt::PrintSettings settings;
    settings.outputPath = c.output;
    prt::Session* s = prt::OpenPrinterSession(narrow, settings);
    ASSERT_TRUE(s);
    ASSERT_EQ(prt::OpenDocument(s), prt::kNoErr);
    // The error stays with the session: after the page fails, SessionError still gives it and
    // CloseDocument returns it. ClosePage is not called, because no page was opened.
    EXPECT_EQ(prt::OpenPage(s), prt::kPrintError);
    EXPECT_EQ(prt::PagePort(s), nullptr);
    EXPECT_EQ(prt::SessionError(s), prt::kPrintError);
    EXPECT_EQ(prt::CloseDocument(s), prt::kPrintError);   // not a success
    EXPECT_EQ(prt::PagesPrinted(s), 0);
    prt::CloseSession(s);
    EXPECT_TRUE(gHanded.empty());   // the printer was handed nothing
    FILE* f = std::fopen(pdf.c_str(), "rb");
    ASSERT_TRUE(f);
    char kept[8] = {0};
    // At most 7 of the 8 zeroed bytes are filled, so the text always ends in a nul for the
    // comparison below. A count of 3 also shows that nothing was added after "old".
    EXPECT_EQ(std::fread(kept, 1, sizeof kept - 1, f), 3u);
    std::fclose(f);
    EXPECT_STREQ(kept, "old");   // the file there stays as it was
    struct stat st{};
    EXPECT_NE(stat((pdf + ".partial").c_str(), &st), 0);   // and nothing is left beside it
  }
  std::remove(pdf.c_str());
}

}  // namespace
