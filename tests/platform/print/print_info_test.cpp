// The print record: opening on defaults or on a stored format, the classic
// print record's conversion, page formats in handles and the paper record,
// the print-to-file name with a text put in, and the PDF of a printer
// session without a printer written in one step.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/print/print_info.h"

namespace {

TEST(PrintRecord, OpenPrinterMakesDefaultsOrKeepsTheStoredFormat) {
  QPPrintInfo cleared;
  ASSERT_EQ(OpenPrinter(&cleared), 0);
  EXPECT_TRUE(cleared.session);
  EXPECT_EQ(cleared.format.paperWidth, prt::DefaultPageFormat().paperWidth);
  ClosePrinter(&cleared);
  EXPECT_FALSE(cleared.session);

  QPPrintInfo stored;
  stored.format = prt::PageFormat{842, 595, 20, 20, 822, 575};
  stored.hasFormat = true;
  ASSERT_EQ(OpenPrinter(&stored), 0);
  EXPECT_EQ(stored.format.paperWidth, 842);
  EXPECT_EQ(stored.format.right, 822);
  ClosePrinter(&stored);
  EXPECT_EQ(stored.format.paperWidth, 842);   // the caller's to keep

  // A format with no printable area fails and is left as it was given.
  QPPrintInfo bad;
  bad.format = prt::PageFormat{612, 792, 300, 18, 200, 774};
  bad.hasFormat = true;
  EXPECT_NE(OpenPrinter(&bad), 0);
  EXPECT_FALSE(bad.session);
  EXPECT_EQ(bad.format.left, 300);
}

// The default resolution needs the session's printer; a usable format
// stays as it is. No printer takes the program's pages as PostScript.
TEST(PrintRecord, TheDefaultResolutionNeedsAnOpenSession) {
  QPPrintInfo info;
  EXPECT_EQ(ForceDefaultRes(&info), 0) << "no session";
  ASSERT_EQ(OpenPrinter(&info), 0);
  const prt::PageFormat before = info.format;
  EXPECT_EQ(ForceDefaultRes(&info), 1);
  EXPECT_EQ(info.format.right, before.right);
  EXPECT_EQ(PrinterError, 0);
  EXPECT_FALSE(IsAPostScriptDevice(&info));
  ClosePrinter(&info);
}

TEST(PrintRecord, AClassicRecordConvertsItsPaperAndTakesLastPage9999AsAll) {
  uint8_t classic[120] = {};
  auto put = [&](int offset, int16_t v) { std::memcpy(classic + offset, &v, 2); };
  put(4, 144), put(6, 144);                             // 144 dots an inch
  put(8, 0), put(10, 0), put(12, 1512), put(14, 1152);  // the page: 10.5 x 8 inches
  put(16, -36), put(18, -36), put(20, 1548), put(22, 1188);  // the paper: 11 x 8.5 inches
  put(64, 9999);
  Handle old = mem::HandleFromBytes(classic, sizeof classic);
  QPPrintInfo info;
  ASSERT_TRUE(SetPrintInfoWithTHPrint(&info, old));
  int16_t last;
  std::memcpy(&last, *old + 64, 2);
  EXPECT_EQ(last, -1);
  EXPECT_DOUBLE_EQ(info.format.paperWidth, 612);
  EXPECT_DOUBLE_EQ(info.format.paperHeight, 792);
  EXPECT_DOUBLE_EQ(info.format.left, 18);
  EXPECT_DOUBLE_EQ(info.format.top, 18);
  EXPECT_DOUBLE_EQ(info.format.right, 594);
  EXPECT_DOUBLE_EQ(info.format.bottom, 774);
  EXPECT_EQ(info.settings.last, 9999);
  mem::DisposeHandle(old);

  // Not one: too short, or no resolution.
  Handle shortOne = mem::NewClearHandle(60), blank = mem::NewClearHandle(120);
  EXPECT_FALSE(SetPrintInfoWithTHPrint(&info, shortOne));
  EXPECT_FALSE(SetPrintInfoWithTHPrint(&info, blank));
  mem::DisposeHandle(shortOne);
  mem::DisposeHandle(blank);
}

TEST(PrintRecord, PageFormatsTravelInHandlesAndAsThePaperRecord) {
  const prt::PageFormat a4{842, 595, 18, 18, 824, 577};
  Handle h = NewPageFormatHandle(a4);
  prt::PageFormat back;
  ASSERT_TRUE(PageFormatOfHandle(h, &back));
  EXPECT_EQ(back.paperWidth, 842);
  EXPECT_EQ(back.bottom, 577);
  Rect page{1, 2, 3, 4};
  PageFromPrintInfo(nullptr, &page);
  EXPECT_EQ(page.bottom, 3);   // no format: unchanged
  PageFromPrintInfo(&back, &page);
  EXPECT_EQ(page.bottom, 559);
  EXPECT_EQ(page.right, 806);
  mem::DisposeHandle(h);
  // Anything else is not a format.
  Handle other = mem::NewClearHandle(int32_t(sizeof(FlatPageFormat)));
  EXPECT_FALSE(PageFormatOfHandle(other, &back));
  mem::DisposeHandle(other);

  WindowsPageFormat w = WindowsPageFormatOf(a4);
  uint8_t bytes[20];
  std::memcpy(bytes, &w, sizeof bytes);
  int16_t height, width;
  std::memcpy(&height, bytes, 2);
  std::memcpy(&width, bytes + 2, 2);
  EXPECT_EQ(height, 595);
  EXPECT_EQ(width, 842);
  EXPECT_EQ(bytes[16], 1);
}

TEST(PrintRecord, ThePrintToFileNameTakesTheTextBeforeTheFileNamesExtension) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"/home/ann/Report.pdf", "/home/ann/Report Slides.pdf"},
      {"/home/ann/v1.2/Report", "/home/ann/v1.2/Report Slides"},   // the folder's dot is not the name's
      {"Report", "Report Slides"},
      {"/home/ann/.hidden", "/home/ann/.hidden Slides"},
      {"/a/b.c.pdf", "/a/b.c Slides.pdf"},
  };
  for (const Case& c : cases) EXPECT_EQ(CopyAppendedPrintDest(c.path, " Slides"), c.expected) << c.path;
}

TEST(PrintRecord, PstrcmpComparesBytesThenLengths) {
  const uint8_t abc[] = "\x03" "abc", abd[] = "\x03" "abd", ab[] = "\x02" "ab", Abc[] = "\x03" "Abc";
  EXPECT_EQ(pstrcmp(abc, abc), 0);
  EXPECT_EQ(pstrcmp(abc, abd), -1);
  EXPECT_EQ(pstrcmp(abd, abc), 1);
  EXPECT_EQ(pstrcmp(ab, abc), -1);
  EXPECT_EQ(pstrcmp(Abc, abc), -1);   // no case folding
}

TEST(PrintRecord, APrinterSessionWithoutAPrinterReplacesItsFileOnlyWhenWritten) {
  char pattern[] = "/tmp/qp_printinfo_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern, pdf = folder + "/out.pdf";
  std::ofstream(pdf) << "old";
  QPPrintInfo info;
  info.settings.outputPath = pdf;
  ASSERT_EQ(OpenPrinter(&info), 0);
  ASSERT_EQ(POpenDocument(&info), 0);
  ASSERT_EQ(POpenPage(&info), 0);
  ASSERT_EQ(PClosePage(&info), 0);
  EXPECT_EQ(PCloseDocument(&info), 0);
  ClosePrinter(&info);
  std::ifstream in(pdf, std::ios::binary);
  std::string head(5, '\0');
  in.read(&head[0], 5);
  EXPECT_EQ(head, "%PDF-");
  struct stat st{};
  EXPECT_NE(stat((pdf + ".partial").c_str(), &st), 0);

  // Into a folder that cannot be written: an error, nothing left behind.
  QPPrintInfo denied;
  denied.settings.outputPath = folder + "/missing/out.pdf";
  ASSERT_EQ(OpenPrinter(&denied), 0);
  POpenDocument(&denied);
  POpenPage(&denied);
  PClosePage(&denied);
  EXPECT_NE(PCloseDocument(&denied), 0);
  ClosePrinter(&denied);
  EXPECT_NE(stat((folder + "/missing").c_str(), &st), 0);
  (void)std::system(("rm -rf '" + folder + "'").c_str());
}

}  // namespace
