// Printing a data sheet in pages across and down, the printed page itself,
// and live data placed into a sheet.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "data_window_fixture.h"
#include "prefs/prefs_file.h"
#include "sheet/live_data.h"
#include "sheet/sheet_printing.h"
#include "sheet/sheet_services.h"
#include "foundation/unitext.h"
#include "platform/graphics/quickdraw.h"
#include "foundation/handles.h"
#include "platform/graphics/surface.h"
#include "tests/support/reference_images.h"

namespace {

// Gives the printing tests a data window of 600 by 400 and a way to set even column widths. The
// size message follows SizeWindow so that the window's own handler sees the new size before a test
// starts.
struct SheetPrinting : sheetfixture::DataWindow {
  void SetUp() override {
    DataWindow::SetUp();
    win::SizeWindow(window, 600, 400, false);
    SendWindowMessage(window, kMsgSizeStructure, 0);
  }
  void Widths(int32_t points) {
    // Edges are running totals in 1/256 point, and 256 columns need 257 of them. With 80 points,
    // edge 3 is 3 * 80 * 256 = 61440.
    for (int i = 0; i <= 256; ++i) sheet()->columnEdges[i] = i * points * 256;
  }
};

TEST_F(SheetPrinting, ColumnsArePagedAcrossByTheirWidths) {
  Widths(80);
  CellRect cells{0, 0, 10, 19};
  int16_t breaks[kPageBreakEntries];
  // Six columns of 80 points take 480 of the 500 across and a seventh would reach 560, so the
  // pages start at columns 0, 6, 12 and 18. The entry after the last page is one past the last
  // column, 20.
  EXPECT_EQ(SetHPageBreaks(window, &cells, Rect{0, 0, 700, 500}, 0, breaks, kPageBreakEntries), 4);
  EXPECT_EQ(breaks[1], 6);
  EXPECT_EQ(breaks[2], 12);
  EXPECT_EQ(breaks[4], 20);
  // A column wider than the page stands alone on its page.
  sheet()->columnEdges[3] = sheet()->columnEdges[2] + 600 * 256;
  // Column 2 is now 600 points wide, so the edges after it are rebuilt from edge 3 to keep the
  // others at 80.
  for (int i = 4; i <= 256; ++i) sheet()->columnEdges[i] = sheet()->columnEdges[3] + (i - 3) * 80 * 256;
  int16_t pages = SetHPageBreaks(window, &cells, Rect{0, 0, 700, 500}, 0, breaks, kPageBreakEntries);
  // Columns 0 and 1 fill the first page because column 2 can't join them; it takes the second page
  // by itself, and column 3 starts the third.
  EXPECT_EQ(breaks[1], 2);
  EXPECT_EQ(breaks[2], 3);
  EXPECT_GT(pages, 3);
}

TEST_F(SheetPrinting, RowsPerPageLeaveRoomForTheLabels) {
  CellRect cells{0, 0, 99, 3};
  int16_t plain = 0, labelled = 0;
  // The call returns the number of pages down and writes the rows that fit on one page through the
  // last argument.
  int16_t down = SetVPageBreaks(window, &cells, Rect{0, 0, 700, 500}, 0, &plain);
  SetVPageBreaks(window, &cells, Rect{0, 0, 700, 500}, kPrintLabels, &labelled);
  // Row height is in 1/256 point too, and a row that fits in part is not counted: at 16 points,
  // 179200 / 4096 gives 43.
  EXPECT_EQ(plain, 700 * 256 / sheet()->rowHeight);
  EXPECT_LT(labelled, plain);
  // Rounds up, so a part page counts: 100 rows at 43 a page make (100 + 42) / 43 = 3 pages.
  EXPECT_EQ(down, (100 + plain - 1) / plain);
}

TEST_F(SheetPrinting, APrintedSheetLooksAsItsReference) {
  Widths(80);
  const char* words[] = {"Region", "North", "South", "East", "West"};
  for (int16_t r = 0; r < 5; ++r)
    for (int16_t c = 0; c < 9; ++c) Put(r, c, c == 0 ? words[r] : words[(r + c) % 5]);
  // The process id in the name keeps test processes running side by side from writing to the same
  // file.
  std::string pdf = std::string(QP_BUILD_DIR) + "/sheet_print_" + std::to_string(getpid()) + ".pdf";
  prt::PageFormat format = prt::DefaultPageFormat();
  format.right = format.left + 500;  // 500 points wide: 6 columns a page
  QPPrintInfo job{0, prt::OpenSession(pdf, format), format, {}, {}};
  ASSERT_TRUE(job.session);
  // The range reaches far past the two pages expected, so it doesn't cut the job short.
  prt::SetPageRange(job.session, 1, 9999);
  // The job travels as the message's integer argument, so it has to outlive the call; the window's
  // answer of 1 is the success the test looks for.
  EXPECT_EQ(SendWindowMessage(window, kMsgPrint, reinterpret_cast<intptr_t>(&job)), 1);
  EXPECT_EQ(prt::PagesPrinted(job.session), 2);  // 9 columns: two pages across
  // The session is closed before pdftoppm opens the file, and its page count is read while it is
  // still open.
  prt::CloseSession(job.session);
  EXPECT_EQ(IAmPrinting, 0);

  std::string png = std::string(QP_BUILD_DIR) + "/sheet_print_" + std::to_string(getpid());
  // At 72 dots an inch one pixel is one point, so the limits below can be given in page points.
  // With -singlefile the image is named without a page number, and pdftoppm adds the .png itself.
  std::string command = "pdftoppm -png -r 72 -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  cairo_surface_t* page = gfx::ReadSurfacePNG((png + ".png").c_str());
  ASSERT_TRUE(page);
  refimages::Difference d = refimages::CompareWithReference(page, std::string(QP_TEST_DATA) + "/sheet_print.png",
                                                            std::string(QP_BUILD_DIR) + "/sheet_print.png", 64);
  EXPECT_LT(d.farFraction, 0.01);
  // Ink lies inside the adjusted page, from its top-left margin.
  refimages::Box ink = refimages::InkBounds(page, 0xFFFFFF, {0, 0, 612, 792});
  EXPECT_GE(ink.left, 18);
  EXPECT_GE(ink.top, 18);
  // The page is 500 points wide from a margin of 18; one more point is allowed at the right edge.
  EXPECT_LE(ink.right, 18 + 501);
  cairo_surface_destroy(page);
  std::remove(pdf.c_str());
  std::remove((png + ".png").c_str());
}

// The header takes its height off the top of every page: the sheet is
// drawn below it, and the header is drawn once a page over the whole page,
// the first page marked first and each with the sheet's name.
struct HeaderCall {
  Rect page;
  int32_t number;
  bool first;
  std::string name;
};
// The drawing hook is a lambda without captures and can't reach the test's locals, so it leaves
// its calls here.
std::vector<HeaderCall> gHeaders;

TEST_F(SheetPrinting, APageWithAHeaderDrawsTheSheetBelowIt) {
  Widths(80);
  for (int16_t r = 0; r < 5; ++r)
    for (int16_t c = 0; c < 9; ++c) Put(r, c, "x");
  gHeaders.clear();
  DataSheetServices services = DataSheet();
  services.showHeaderFooter = [](WindowRef) { return true; };
  services.headerFooterHeight = [](WindowRef) -> int16_t { return 40; };
  services.headerFooterLocation = [](WindowRef) -> int16_t { return 1; };
  services.drawUserSignature = [](WindowRef, const Rect* page, int16_t field, int32_t number, bool first,
                                  const uint8_t* name) {
    EXPECT_EQ(field, kSheetSignatureField);
    // The rectangle and the name are copied, since the test looks at them after printing has
    // ended. The name is a Pascal string, its length in the first byte, and a null one is kept as
    // empty.
    gHeaders.push_back({*page, number, first, name ? std::string(reinterpret_cast<const char*>(name + 1), name[0]) : ""});
    // The bar fills 20 of the 40 points reserved, leaving a blank band that separates the header's
    // ink from the sheet's.
    gfx::PaintRect(Rect{page->top, page->left, int16_t(page->top + 20), page->right});  // the header's ink
  };
  SetDataSheetServices(&services);
  std::string pdf = std::string(QP_BUILD_DIR) + "/sheet_header_" + std::to_string(getpid()) + ".pdf";
  prt::PageFormat format = prt::DefaultPageFormat();
  format.right = format.left + 500;
  QPPrintInfo job{0, prt::OpenSession(pdf, format), format, {}, {}};
  ASSERT_TRUE(job.session);
  prt::SetPageRange(job.session, 1, 9999);
  EXPECT_EQ(SendWindowMessage(window, kMsgPrint, reinterpret_cast<intptr_t>(&job)), 1);
  prt::CloseSession(job.session);
  // The header hooks are taken out again before the checks below, so a failed ASSERT there can't
  // leave them to the next test.
  services.showHeaderFooter = nullptr;
  services.headerFooterHeight = nullptr;
  services.headerFooterLocation = nullptr;
  services.drawUserSignature = nullptr;
  SetDataSheetServices(&services);

  // Nine columns at six a page make two pages, with one header call each.
  ASSERT_EQ(gHeaders.size(), 2u);
  EXPECT_TRUE(gHeaders[0].first);
  EXPECT_FALSE(gHeaders[1].first);
  EXPECT_EQ(gHeaders[1].number, 2);
  EXPECT_EQ(gHeaders[0].name, std::string(reinterpret_cast<const char*>(sheet()->name + 1), sheet()->name[0]));
  const Rect adjusted = prt::AdjustedPageRect(format);
  EXPECT_EQ(gHeaders[0].page.top, adjusted.top);

  std::string png = std::string(QP_BUILD_DIR) + "/sheet_header_" + std::to_string(getpid());
  std::string command = "pdftoppm -png -r 72 -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  cairo_surface_t* page = gfx::ReadSurfacePNG((png + ".png").c_str());
  ASSERT_TRUE(page);
  // The header's bar fills the top 20 points; the grid starts 40 points down.
  refimages::Box header = refimages::InkBounds(page, 0xFFFFFF, {0, 0, 612, 18 + 30});
  // The box searched ends at 48, ten points above the place where the grid may start, so the ink
  // found is the header's.
  EXPECT_LE(header.top, 18 + 1);
  // The search starts at 43, below the bar's end at 38, so the header can't be taken for the grid.
  // The grid is due at 58, with one point of leeway.
  refimages::Box sheetInk = refimages::InkBounds(page, 0xFFFFFF, {0, 18 + 25, 612, 792});
  EXPECT_GE(sheetInk.top, 18 + 40 - 1);
  cairo_surface_destroy(page);
  std::remove(pdf.c_str());
  std::remove((png + ".png").c_str());
}

// Live cells of two texts, with row 0 and column 0 empty: both are dropped.
Handle LiveCells() {
  Handle cells = CellNewHandle();
  // The size is given as the last row and column, so this grid is 3 by 3. The caller owns the
  // handle and deletes it.
  CellSetSize(cells, 2, 2);
  tCell cell{};
  cell.flags = kCellText;
  std::strcpy(cell.text, "v");
  CellSet(cells, &cell, 1, 1);
  CellSet(cells, &cell, 2, 2);
  return cells;
}

// Preferences whose import placement is `mode`, held for one test; the ones
// before come back after it.
struct PlacementPrefs {
  explicit PlacementPrefs(int16_t mode) : saved(currentPrefs) {
    // The block is cleared, so the preferences other than the import placement read as zero during
    // the test.
    held = mem::NewClearHandle(int32_t(sizeof(PrefsRecord)));
    currentPrefs = HandleTo<PrefsRecord>(held);
    if (held) (*currentPrefs)->importLocation = mode;
  }
  ~PlacementPrefs() {
    // The old preferences go back before the block is freed, so currentPrefs never refers to freed
    // memory.
    currentPrefs = saved;
    if (held) mem::DisposeHandle(held);
  }
  HandleTo<PrefsRecord> saved;
  Handle held = nullptr;
};

// The charts are told of the columns the live cells land in.
std::vector<std::pair<int16_t, int16_t>> gToldColumns;
int16_t RecordTold(int16_t, int16_t first, int16_t last) {
  gToldColumns.push_back({first, last});
  return 0;
}

TEST_F(SheetPrinting, LiveDataTellsTheColumnsItLandsIn) {
  gToldColumns.clear();
  DataSheetServices services = DataSheet();
  services.newDirt = RecordTold;
  SetDataSheetServices(&services);
  Handle cells = LiveCells();
  sheet()->selTop = 5, sheet()->selLeft = 4;
  PlacementPrefs prefs(2);  // at the selection
  EXPECT_EQ(ReplaceCellData(sheet()->id, cells, 1), 0);
  // With the empty row and column dropped, the text from 1, 1 lands on the selection at row 5,
  // column 4, and the one from 2, 2 at row 6, column 5. The columns told are therefore 4 to 5.
  EXPECT_EQ(Cell(6, 5).flags, kCellText);
  ASSERT_EQ(gToldColumns.size(), 1u);
  EXPECT_EQ(gToldColumns[0], std::make_pair(int16_t(4), int16_t(5)));
  // ReplaceCellData doesn't take the cells over; the test still has to delete them.
  DeleteHandle(cells);
  gToldColumns.clear();
}

TEST_F(SheetPrinting, LiveDataInModeThreeLandsAtRowOneColumnOne) {
  Handle cells = LiveCells();
  PlacementPrefs prefs(3);
  EXPECT_EQ(ReplaceCellData(sheet()->id, cells, 1), 0);
  // Dropping row 0 and column 0 and then placing at 1, 1 cancel out, so both texts end where they
  // were in the source.
  EXPECT_EQ(Cell(1, 1).flags, kCellText);
  EXPECT_EQ(Cell(2, 2).flags, kCellText);
  int32_t size = CellGetSize(sheet()->data);
  EXPECT_EQ(CellSizeRows(size), 2);  // one less for the empty row 0
  EXPECT_EQ(sheet()->selBottom, 2);
  // No sheet has this id, so the call reports kLiveNoCells although the cells themselves are good.
  EXPECT_EQ(ReplaceCellData(int16_t(sheet()->id + 100), cells, 1), kLiveNoCells);
  DeleteHandle(cells);
}

TEST(LiveDataMemory, TheWorksheetNameIsKeptAndCleared) {
  // A Pascal string with its length, 6, in front. The hex escape ends at the S; a name beginning
  // with a digit or a letter from A to F would be read as part of it.
  const unsigned char name[] = "\x06Sheet1";
  SetXL5Info(1, name);
  int16_t flag = 0;
  char text[32];
  GetXL5Info(&flag, text);
  // The name goes in with a length byte and comes back as a zero-terminated string.
  EXPECT_EQ(flag, 1);
  EXPECT_STREQ(text, "Sheet1");
  // A null name is accepted and clears the stored text.
  SetXL5Info(0, nullptr);
  GetXL5Info(&flag, text);
  EXPECT_STREQ(text, "");
}

}  // namespace
