// The print header and footer over the started program: the block a new
// notebook gets, the flags read and written back, the line a page shows and
// where it stands, the dialog from File > Header and Footer… (its items, the
// place picker, OK storing for the document from any of its windows), and a
// data sheet printed to PDF with the line found by a PDF reader where it was
// put and the page compared with a reference picture.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "app/print_commands.h"
#include "document/drawing_table.h"
#include "formula/format_value.h"
#include "sheet/cell_entry.h"
#include "io/header_footer_dialog.h"
#include "io/print_header.h"
#include "platform/clock/clock.h"
#include "platform/print/print_dialog.h"
#include "tests/app/chart_road_fixture.h"
#include "tests/support/command_output.h"
#include "tests/support/reference_images.h"
#include "tests/support/window_images.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/windows/window_services.h"

namespace {

using filetest::Command;

// 17 December 2026, 23:40:00 local, in seconds since 1904.
constexpr double kFixedNow = 3880395600.0;

// Fixture for these tests. It gives each test a fresh notebook from NewChartRoad, a temporary
// folder for PDFs and no queued print replies. Its helpers then work the way the tests need: store
// settings through the dialog, read them back from the window's print header block, print to a
// file, and search the words of that file.
class HeaderFooter : public roadtest::NewChartRoad {
 protected:
  void SetUp() override {
    NewChartRoad::SetUp();
    prt::ClearHeadlessReplies();
    // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
    // array and not a string literal.
    char pattern[] = "/tmp/qp_header_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // The real clock and an empty reply queue are restored first, since both are shared by the
    // whole test program and a test may have changed either one.
    clk::UseRealTime();
    prt::ClearHeadlessReplies();
    // The answer is queued before the close command because the tests leave the notebook changed
    // and closing asks about it. With nothing queued, the question would have no reply here.
    filetest::answers = {2};  // Don't Save
    if (GetCurrentDocumentWindow()) Command(FourCC("clos"));
    NewChartRoad::TearDown();
    (void)std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  // Looks the block up again on each call and gives a pointer into it, or null when the window has
  // no block. Tests call it afresh after a store instead of keeping the pointer.
  static PrintHeaderRec* Header() {
    Handle h = WindowPrintHeader(Window());
    return h ? reinterpret_cast<PrintHeaderRec*>(*h) : nullptr;
  }
  // The title is a length byte followed by that many bytes, with no terminating zero to rely on,
  // so the string is built from both.
  static std::string Title() {
    const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
    return std::string(reinterpret_cast<const char*>(nb->title + 1), nb->title[0]);
  }
  // Composes the line without a window or printer, always at kFixedNow. The name is copied into 64
  // bytes behind a length byte, so it must be at most 63 bytes long. The result is also
  // length-prefixed, which limits it to 255 bytes.
  static std::string Line(const UserSignature& s, int32_t page, const std::string& name) {
    uint8_t pageName[64];
    pageName[0] = uint8_t(name.size());
    std::memcpy(pageName + 1, name.data(), name.size());
    uint8_t out[256];
    ComposeUserSignature(s, kFixedNow, page, pageName, out);
    return std::string(reinterpret_cast<const char*>(out + 1), out[0]);
  }
  // Gathers what the document now holds. The show flag is asked for separately and set after the
  // block has been copied.
  static UserSignature Stored() {
    UserSignature s{};
    CopyPrintHeaderInfoToUserSignature(WindowPrintHeader(Window()), &s);
    s.show = ShouldShowHeaderFooter(Window());
    return s;
  }
  // The dialog's steps as a user takes them: opened on the front window,
  // the box turned on, a place clicked (row and column from 0), OK.
  static void ConfirmDialog(int16_t row, int16_t column, void (*more)(DialogItemListH) = nullptr) {
    WindowRef dialog = 0;
    ASSERT_TRUE(GetADialog(kHeaderFooterDialog, &dialog));
    DialogItemListH items = DialogItemsOf(dialog);
    InitUserSignatureDialog(items, Window());
    SetItemValue(items, kHfShow, 1);
    // The picker is a grid of three rows and three columns, and the click lands two units inside
    // the chosen cell. Places count from 1 along the rows, so row 0, column 2 is place 3 and row
    // 2, column 2 is place 9.
    const Rect r = ItemOf(items, kHfPlace)->rect;
    WindowClickParams click{};
    click.where.h = int16_t(r.left + (r.right - r.left) * column / 3 + 2);
    click.where.v = int16_t(r.top + (r.bottom - r.top) * row / 3 + 2);
    SignaturePlaceClick(items, kHfPlace, &click);
    // The extra changes come after the place click and before the items are read, so they are
    // stored together with the chosen place.
    if (more) more(items);
    ReadUserSignatureData(items, Window());
    EndUserSignatureDialog(true);
    CloseADialog(dialog);
  }
  // The reply is queued before the print command, which takes it in place of a user's answer. One
  // reply serves one print, so each call queues its own.
  void PrintTheSheet(const std::string& pdf, std::map<std::string, bool> options = {}) {
    prt::DialogReply reply;
    reply.accepted = true;
    reply.settings.outputPath = pdf;
    reply.settings.options = std::move(options);
    prt::PushHeadlessReply(reply);
    ASSERT_EQ(Command(FourCC("prnt")), ev::kNoErr);
  }
  // The words a PDF reader finds on page 1, each with its box in points.
  struct Word {
    std::string text;
    double xMin, yMin, xMax, yMax;
  };
  // Runs pdftotext for a single page and picks the page size and word boxes out of its markup.
  // Vertical positions grow downward from the top of the page. If the tool gives no output, the
  // list is empty and width and height keep the caller's values. The text stays as written in the
  // markup, with any escapes left in.
  static std::vector<Word> Words(const std::string& pdf, double* width, double* height, int page = 1) {
    const std::string n = std::to_string(page);
    const std::string html = commandoutput::Of("pdftotext -bbox -f " + n + " -l " + n + " '" + pdf + "' - 2>/dev/null");
    std::vector<Word> words;
    size_t at = html.find("<page width=\"");
    if (at != std::string::npos) std::sscanf(html.c_str() + at, "<page width=\"%lf\" height=\"%lf\"", width, height);
    while ((at = html.find("<word xMin=\"", at)) != std::string::npos) {
      Word w;
      std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &w.xMin, &w.yMin,
                  &w.xMax, &w.yMax);
      const size_t open = html.find('>', at) + 1, close = html.find("</word>", open);
      w.text = html.substr(open, close - open);
      words.push_back(w);
      // The search goes on from the closing tag, so each word is read once. When no further word
      // is found, the position becomes npos and the loop ends.
      at = close;
    }
    return words;
  }
  // The index of the line's first word (the page number before the page's
  // name), -1 when absent.
  static int LineAt(const std::vector<Word>& words, const std::string& firstWord, const std::string& number = "1") {
    for (size_t i = 0; i + 1 < words.size(); ++i)
      if (words[i].text == number && words[i + 1].text.rfind(firstWord, 0) == 0) return int(i);
    return -1;
  }
  // Names with spaces are split into several words in the PDF, so only the part before the first
  // space is searched for. A name without a space is returned whole.
  static std::string FirstWord(const uint8_t* name) {
    const std::string s(reinterpret_cast<const char*>(name + 1), name[0]);
    return s.substr(0, s.find(' '));
  }
  std::string folder_;
};

TEST_F(HeaderFooter, ANewNotebookHasTheDefaultBlockAndTheLineOff) {
  const PrintHeaderRec* h = Header();
  ASSERT_TRUE(h);
  EXPECT_EQ(h->flags, 0x180141u);
  EXPECT_EQ(h->cell.flags, 64);
  EXPECT_EQ(h->cell.alignment, 36);
  // The cast compares the code as 16 unsigned bits; 0xEE00 has its top bit set and would be
  // negative in a signed field.
  EXPECT_EQ(uint16_t(h->cell.number.formatCode), 0xEE00);
  EXPECT_NEAR(h->cell.number.value, clk::Now1904(), 120);
  EXPECT_EQ(h->text.size, 12);
  EXPECT_EQ(h->text.alignment, 2) << "right, the column of place 9";
  EXPECT_FALSE(ShouldShowHeaderFooter(Window()));
  // While the line is off, the place reads as -1 and the height as 0, even though the block
  // already holds place 9. Turning it on reveals the stored place without choosing one.
  EXPECT_EQ(GetHeaderFooterLocation(Window()), -1);
  EXPECT_EQ(GetHeaderFooterHeight(Window()), 0);
  SetShouldShowHeaderFooter(Window(), true);
  EXPECT_EQ(GetHeaderFooterLocation(Window()), 9);
  EXPECT_EQ(GetHeaderFooterHeight(Window()), 17);
  // Window 0 is a valid question here: the line counts as not shown and has no place.
  EXPECT_FALSE(ShouldShowHeaderFooter(0));
  EXPECT_EQ(GetHeaderFooterLocation(0), -1);
}

TEST_F(HeaderFooter, TheFlagsAreWrittenBackGroupByGroup) {
  UserSignature s = Stored();
  struct Case {
    int16_t location, dateSource;
    uint8_t name, number, after, first;
    uint32_t flags;
  };
  // The first two cases differ only in the place: 0x180141 for 9 and 0x100141 for 5, so place 9
  // adds 0x80000 and place 5 adds nothing. The cases run one after another on the same block, so
  // bits left from the case before would show up in the comparison.
  const Case cases[] = {
      {9, 0, 1, 1, 0, 1, 0x180141}, {5, 0, 1, 1, 0, 1, 0x100141}, {1, 1, 0, 0, 1, 0, 0x401430},
      {3, 2, 1, 0, 0, 0, 0x204110}, {7, 3, 0, 1, 1, 1, 0x820461},
  };
  for (const Case& c : cases) {
    s.location = c.location;
    s.dateSource = c.dateSource;
    s.showFileName = c.name;
    s.showPageNumber = c.number;
    s.numberAfter = c.after;
    s.onFirstPage = c.first;
    CopyUserSignatureToPrintHeader(&s, WindowPrintHeader(Window()));
    EXPECT_EQ(Header()->flags, c.flags) << c.location;
    UserSignature back{};
    // 42 is no real place. It shows whether the copy wrote the field at all, which it must not do
    // for place 5.
    back.location = 42;
    CopyPrintHeaderInfoToUserSignature(WindowPrintHeader(Window()), &back);
    EXPECT_EQ(back.location, c.location == 5 ? 42 : c.location) << "no bits for 5: the field keeps its value";
    EXPECT_EQ(back.dateSource, c.dateSource);
    EXPECT_EQ(back.showFileName, c.name);
    EXPECT_EQ(back.showPageNumber, c.number);
    EXPECT_EQ(back.numberAfter, c.after);
    EXPECT_EQ(back.onFirstPage, c.first);
  }
  // The line is turned on so that the -1 below comes from place 5 having no bits, not from the
  // line being hidden.
  SetShouldShowHeaderFooter(Window(), true);
  s.location = 5;
  const int8_t state = mem::GetState(WindowPrintHeader(Window()));
  CopyUserSignatureToPrintHeader(&s, WindowPrintHeader(Window()));
  EXPECT_EQ(GetHeaderFooterLocation(Window()), -1);
  EXPECT_EQ(mem::GetState(WindowPrintHeader(Window())), state) << "the block's lock state is as it was";
}

TEST_F(HeaderFooter, TheLineJoinsNumberNameTitleAndDateAndIsCutAtACharacter) {
  UserSignature s = Stored();
  char date[256];
  FormatValue(kFixedNow, 0xEE00, date);
  ASSERT_GT(std::strlen(date), 4u);
  // Three spaces separate the number, the name with its title, and the date; a colon joins the
  // page name to the title.
  EXPECT_EQ(Line(s, 1, "Page 1"), "1   Page 1:" + Title() + "   " + date);
  s.dateFormat = 0x8000;  // no date or time style
  s.numberAfter = 1;
  // The six spaces are two separators of three around an empty date: one after the title and one
  // before the number.
  EXPECT_EQ(Line(s, 2, "Page"), "Page:" + Title() + "      2");
  s.showFileName = 0;
  // Turning the file name off drops the page name, the title and the separator that followed them,
  // so just the number's own three spaces remain.
  EXPECT_EQ(Line(s, 12, ""), "   12");
  s.showFileName = 1;
  s.showPageNumber = 0;
  EXPECT_EQ(Line(s, 3, ""), Title() + "   ") << "no page name: the title alone";
  // A page name of 63 two-byte characters and a long title: cut to 255 bytes, never inside a character.
  std::string name;
  // 31 copies of a two-byte character make 62 bytes, which fits the 63 that Line can pass.
  for (int i = 0; i < 31; ++i) name += "\xC3\xA9";
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  const std::string longTitle(250, 't');
  nb->title[0] = uint8_t(longTitle.size());
  std::memcpy(nb->title + 1, longTitle.data(), longTitle.size());
  const std::string cut = Line(s, 1, name);
  EXPECT_LE(cut.size(), 255u);
  // The name, the colon and the title need 62 + 1 + 250 = 313 bytes, so the cut falls inside the
  // title and the name must come through whole.
  EXPECT_EQ(cut.substr(0, name.size() + 1), name + ":");
  s.showPageNumber = 1;
  s.numberAfter = 0;
  s.showFileName = 1;
  const std::string before = Line(s, 1234, name);
  // The number and its spaces take 7 bytes, the name and colon 63, which leaves 185 for the title.
  // Its characters are one byte each, so the cut can fill all 255.
  EXPECT_EQ(before.size(), 255u);
  EXPECT_EQ(before.substr(0, 7), "1234   ");
  EXPECT_NE(static_cast<unsigned char>(before[254]) & 0xC0, 0xC0) << "the last byte does not begin a character";
}

TEST_F(HeaderFooter, TheBandsAndTheStartFollowThePlace) {
  const Rect page{40, 30, 800, 600};
  struct Case {
    int16_t location, top;
  };
  // With a page from 40 to 800 and a band 17 high, the top row starts 5 below the top edge, at 45.
  // The middle row starts at 40 + 760 / 2 - 17 / 2, which is 412 in whole numbers. The bottom row
  // ends on the page's edge and starts at 783.
  for (const Case& c : {Case{1, 45}, Case{3, 45}, Case{4, 40 + 380 - 8}, Case{6, 412}, Case{9, 800 - 17}}) {
    int16_t top = 0, bottom = 0;
    SignatureBand(page, c.location, 17, &top, &bottom);
    EXPECT_EQ(top, c.top) << c.location;
    EXPECT_EQ(bottom, c.top + 17) << c.location;
  }
  EXPECT_EQ(SignatureStart(page, 0, 200), 30);
  EXPECT_EQ(SignatureStart(page, 1, 200), 30 + 285 - 100);
  EXPECT_EQ(SignatureStart(page, 2, 200), 600 - 200 - 20) << "a tenth of its width before the edge";
}

TEST_F(HeaderFooter, TheDialogOpensOnTheDocumentAndOKStoresWhatWasChosen) {
  WindowRef dialog = 0;
  ASSERT_TRUE(GetADialog(kHeaderFooterDialog, &dialog));
  DialogItemListH items = DialogItemsOf(dialog);
  InitUserSignatureDialog(items, Window());
  ShowADialog(dialog);
  EXPECT_EQ(+ItemOf(items, kHfShow)->value, 0);
  EXPECT_TRUE(ItemOf(items, kHfPlace)->flags & kItemDisabled) << "the settings wait for the box";
  EXPECT_EQ(ItemOf(items, kHfFileName)->value, 1);
  EXPECT_EQ(+ItemOf(items, kHfPageNumber)->value, 1);
  EXPECT_EQ(ItemOf(items, kHfNumberBefore)->value, 1);
  EXPECT_EQ(+ItemOf(items, kHfPrintDate)->value, 1);
  EXPECT_EQ(+ItemOf(items, kHfFirstPage)->value, 1);
  // 0xEE: date style 14 (item 15), time style 0x60 (item 7).
  EXPECT_EQ(ctl::GetControlValue(ItemOf(items, kHfDateStyle)->control), 15);
  EXPECT_EQ(ctl::GetControlValue(ItemOf(items, kHfTimeStyle)->control), 7);
  SetItemValue(items, kHfShow, 1);
  // Setting the value does not stand in for a click here: the box's click procedure is looked up
  // and run by hand, and after it the place picker is no longer disabled.
  auto show = reinterpret_cast<ItemClickProc>(procs::Lookup(ItemOf(items, kHfShow)->clickProc));
  WindowClickParams none{};
  show(items, kHfShow, &none);
  EXPECT_FALSE(ItemOf(items, kHfPlace)->flags & kItemDisabled);
  cairo_surface_t* shot = winimages::RenderControls(dialog);
  EXPECT_LT(refimages::CompareWithReference(shot, std::string(QP_TEST_DATA) + "/header_footer_dialog.png",
                                            std::string(QP_BUILD_DIR) + "/header_footer_dialog.png", 64)
                .farFraction,
            0.01);

  // The place picker: the top right is place 3, right-justified; the centre
  // after it does nothing (OK below stores place 3).
  const Rect r = ItemOf(items, kHfPlace)->rect;
  WindowClickParams click{};
  click.where.h = int16_t(r.right - 2);
  click.where.v = int16_t(r.top + 2);
  SignaturePlaceClick(items, kHfPlace, &click);
  click.where.h = int16_t((r.left + r.right) / 2);
  click.where.v = int16_t((r.top + r.bottom) / 2);
  SignaturePlaceClick(items, kHfPlace, &click);
  SetItemValue(items, kHfDateStyle, 1);   // no date
  SetItemValue(items, kHfTimeStyle, 5);   // the fourth time style, 0x30
  // Before and after are two items with a value each, so one is cleared and the other set, as a
  // user's choice would leave them.
  SetItemValue(items, kHfNumberBefore, 0);
  SetItemValue(items, kHfNumberAfter, 1);
  SetItemValue(items, kHfFirstPage, 0);
  ReadUserSignatureData(items, Window());
  EndUserSignatureDialog(true);
  CloseADialog(dialog);

  const UserSignature s = Stored();
  EXPECT_TRUE(s.show);
  EXPECT_EQ(s.location, 3);
  EXPECT_EQ(s.textAttributes.alignment, 2);
  // The high byte joins 0x80, time style 0x30 and date style 0, giving 0xB0. The code shown on
  // opening is built the same way: 0x80, 0x60 and 14 give 0xEE.
  EXPECT_EQ(s.dateFormat, 0xB000);
  EXPECT_EQ(s.numberAfter, 1);
  EXPECT_EQ(s.onFirstPage, 0);
  EXPECT_NEAR(double(s.date), clk::Now1904(), 5) << "OK stores the moment";
  EXPECT_TRUE(CheckIfDirty());
  // Opened again, it shows what was stored; put back at 9 for the next test.
  ConfirmDialog(2, 2);
  EXPECT_EQ(Stored().location, 9);
}

// The dialog run over the slide sorter, a window of the document that is
// neither its data nor its drawing window: OK stores for the document.
TEST_F(HeaderFooter, OKOverTheSlideSorterStoresForTheDocument) {
  TypeTheData();  // charted on a page, so the sorter has a slide
  SelectTheBlock();
  MakeTheColumnChart();
  ASSERT_EQ(Command(FourCC("GOLS")), ev::kNoErr);
  ASSERT_TRUE(IsSorterWindow(Window()));
  ASSERT_FALSE(IsDataWindow(Window()) || IsDrawingWindow(Window()));
  EXPECT_TRUE(Enabled(FourCC("HDRF")));
  // Typing and charting have already changed the document. The mark is cleared so that the check
  // at the end can only be met by what the dialog stores.
  SetDirty(0);
  ConfirmDialog(0, 2);
  const UserSignature s = Stored();
  EXPECT_TRUE(s.show);
  EXPECT_EQ(s.location, 3);
  EXPECT_EQ(s.textAttributes.alignment, 2);
  EXPECT_TRUE(CheckIfDirty());
}

TEST_F(HeaderFooter, TheCommandRunsTheDialogAndCancelChangesNothing) {
  const uint32_t flags = Header()->flags;
  // The timer callback must be a plain function pointer, so its lambda cannot capture anything; a
  // static string can be reached without a capture. It is cleared because it outlives a single run
  // of the test.
  static std::string seen;
  seen.clear();
  EventLoopTimerRef timer = 0;
  // The command does not return until the dialog closes, so the timer is installed beforehand and
  // fires while the dialog is running. It notes the title and posts Escape. If no modal window is
  // up, nothing is noted and the title check fails.
  ev::InstallEventLoopTimer(0, 0, [](EventLoopTimerRef, void*) {
        if (WindowRef modal = win::GetModalWindow()) {
          seen = win::GetWindowTitle(modal);
          ev::PostKeyDown(53, 27, 0);  // Escape
          ev::PostKeyUp(53, 27, 0);
        }
      }, nullptr, &timer);
  EXPECT_EQ(Command(FourCC("HDRF")), ev::kNoErr);
  ev::RemoveEventLoopTimer(timer);
  // Key events the dialog did not use are dropped so that they do not reach whatever runs next.
  ev::FlushEventQueue();
  EXPECT_EQ(seen, "Header and Footer");
  EXPECT_EQ(Header()->flags, flags);
  EXPECT_FALSE(ShouldShowHeaderFooter(Window()));
}

TEST_F(HeaderFooter, APrintedSheetCarriesTheLineWhereItWasPutAndSkipsTheFirstPageWhenAsked) {
  TypeTheData();
  // The clock is fixed before the dialog is confirmed, because OK stores the moment and the
  // printed line carries a date. A moving date would make the page differ from its reference
  // picture.
  clk::SetFakeTime(kFixedNow, 100);
  ConfirmDialog(0, 2);   // top right
  const std::string pdf = folder_ + "/sheet.pdf";
  PrintTheSheet(pdf);
  double width = 0, height = 0;
  const std::vector<Word> words = Words(pdf, &width, &height);
  ASSERT_GT(width, 0);
  const SheetRec* sheet = SheetAtIndex(GetCurrentNoteBook(), 0);
  const std::string name(reinterpret_cast<const char*>(sheet->name + 1), sheet->name[0]);
  const std::string firstWord = name.substr(0, name.find(' '));
  const int at = LineAt(words, firstWord);
  ASSERT_GE(at, 0) << commandoutput::Of("pdftotext -layout '" + pdf + "' - 2>/dev/null");
  EXPECT_LT(words[at].yMax, height / 10) << "in the top band";
  EXPECT_GT(words[at].xMin, width / 3) << "at the right";
  double right = 0;
  // Follows the line from its number through the words that start above its bottom edge, and stops
  // at the first one lower down. The largest right edge is where the whole line ends, which shows
  // that it is right-justified.
  for (size_t j = size_t(at); j < words.size() && words[j].yMin < words[at].yMax; ++j)
    right = std::max(right, words[j].xMax);
  EXPECT_GT(right, width * 0.7);
  EXPECT_LT(right, width - 30) << "a tenth of its width before the page's printable edge";
  for (const char* tree : {"Oak", "Bay"}) {
    bool seen = false;
    for (const Word& w : words)
      if (w.text == tree) {
        seen = true;
        EXPECT_GT(w.yMin, words[at].yMax) << "the sheet starts below the band";
      }
    EXPECT_TRUE(seen) << tree;
  }

  // The page as a picture, against its reference.
  const std::string png = folder_ + "/page";
  // With -singlefile, pdftoppm adds only .png to the given name and no page number, so the name is
  // passed without an extension. At 72 dots per inch one pixel is one point.
  ASSERT_EQ(std::system(("pdftoppm -png -r 72 -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'").c_str()), 0);
  cairo_surface_t* page = cairo_image_surface_create_from_png((png + ".png").c_str());
  ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
  EXPECT_LT(refimages::CompareWithReference(page, std::string(QP_TEST_DATA) + "/header_footer_page.png",
                                            std::string(QP_BUILD_DIR) + "/header_footer_page.png", 64)
                .farFraction,
            0.01);
  cairo_surface_destroy(page);

  // Off the first page: the first printed page has no line.
  ConfirmDialog(0, 2, [](DialogItemListH items) { SetItemValue(items, kHfFirstPage, 0); });
  const std::string second = folder_ + "/again.pdf";
  PrintTheSheet(second);
  EXPECT_LT(LineAt(Words(second, &width, &height), firstWord), 0);
}

TEST_F(HeaderFooter, AChartPageCarriesItsNameAtTheBottomLeftAndALaterSheetPageItsNumber) {
  TypeTheData();
  SelectTheBlock();
  MakeTheColumnChart();
  ConfirmDialog(2, 0);   // bottom left
  const std::string chart = folder_ + "/chart.pdf";
  // This option limits the print to the page in the window, the chart, so page 1 of the PDF is the
  // chart page and not the sheet.
  PrintTheSheet(chart, {{kPrintOnlyCurrentKey, true}});
  DrawingRec* d = nullptr;
  ASSERT_TRUE(IDtoPDrawHandle(GetCurrentNoteBook(), WindowStatePtr(Window())->sheetID, &d) && d);
  double width = 0, height = 0;
  std::vector<Word> words = Words(chart, &width, &height);
  // On a chart page the name in the line is the drawing's, where a sheet page has the sheet's.
  int at = LineAt(words, FirstWord(d->name));
  ASSERT_GE(at, 0) << commandoutput::Of("pdftotext -layout '" + chart + "' - 2>/dev/null");
  EXPECT_GT(words[at].yMin, height * 0.85) << "in the bottom band";
  EXPECT_LT(words[at].xMax, width / 3) << "at the left";

  // The sheet, long enough for a second page, without the line on the first.
  const SheetRec* sheet = SheetAtIndex(GetCurrentNoteBook(), 0);
  ASSERT_EQ(DisplaySheet(Window(), sheet->id, 0), 1);
  ASSERT_TRUE(IsDataWindow(Window()));
  // One entry in row 150 is enough to stretch the sheet onto a second page.
  Type(150, 1, "Far");
  ConfirmDialog(0, 1, [](DialogItemListH items) { SetItemValue(items, kHfFirstPage, 0); });   // top centre
  const std::string pdf = folder_ + "/long.pdf";
  PrintTheSheet(pdf);
  // The sheet is looked up again after the typing and printing instead of trusting the pointer
  // taken before them.
  sheet = SheetAtIndex(GetCurrentNoteBook(), 0);
  const std::string name = FirstWord(sheet->name);
  EXPECT_LT(LineAt(Words(pdf, &width, &height, 1), name, "1"), 0) << "not on the first page";
  words = Words(pdf, &width, &height, 2);
  // The number is 2 although the first page carries no line: a page without the line still counts.
  at = LineAt(words, name, "2");
  ASSERT_GE(at, 0) << commandoutput::Of("pdftotext -layout -f 2 -l 2 '" + pdf + "' - 2>/dev/null");
  EXPECT_LT(words[at].yMax, height / 10);
  // A centred line starts left of the middle but well in from the left edge, so its first word is
  // expected between a sixth and a half of the width.
  EXPECT_GT(words[at].xMin, width / 6) << "centred";
  EXPECT_LT(words[at].xMin, width / 2);
}

}  // namespace
