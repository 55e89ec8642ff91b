// Drawing styled text into the drawing window of the element tests (300 x
// 200 pixels at 1:1, so pixels are points): visible lines, alignment,
// justification, shadows, bullets, drawing while laying out, and the page of
// every kind drawn through the port's text and through Quartz.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "drawing/window/quartz_bracket.h"
#include "platform/graphics/region.h"
#include "platform/text/port_text.h"
#include "tests/drawing/elements/element_fixture.h"
#include "text/bullet_ruler.h"
#include "text/bullet_text.h"
#include "text/format_runs.h"
#include "text/packed_text.h"
#include "text/text_drawing.h"
#include "text/text_insert.h"
#include "text/text_layout.h"
#include "ui/windows/quartz_glue.h"
#include "ui/windows/window_state.h"

namespace {

using refimages::Box;
using refimages::InkBounds;

// Text coordinates count 256 to a point, so a point value is multiplied by kPt going in and
// divided by it before it is compared with pixels: 300 points are 76800.
constexpr int32_t kPt = 256;
constexpr uint32_t kWhiteRGB = 0xFFFFFF;

// Make lays a text out without drawing it, so a test can still change its runs or the update area.
// Draw then puts it on the window's surface, and Ink measures which pixels it touched. The window,
// the surface and LUpdateRect are shared by the texts of one test, so each text needs its own
// strip of rows.
struct TextDrawingTest : elemfix::ElementTest {
  Handle state;

  void SetUp() override {
    ElementTest::SetUp();
    TXInit();
    MakeUtilityTX();
    // A state record, so that the window can hold a Quartz record.
    state = mem::NewClearHandle(int32_t(sizeof(WStateData)));
    // The window points at the record from here until TearDown, so the handle must live as long.
    win::SetWRefCon(window, state.ref);
    initQuartzCFMDrawing();
    SetQuartzAvailable(true);
  }
  void TearDown() override {
    // The window lets go of the record before the handle is disposed; in the other order it would
    // point at freed memory.
    win::SetWRefCon(window, 0);
    mem::DisposeHandle(state);
    TXShutdown();
    // LUpdateRect is a global. Left filled, it would keep the next test's Draw from setting the
    // whole window.
    LUpdateRect = LargeEmptyRect;
    ElementTest::TearDown();
  }

  // A TX of the window in a destination of points, drawn by its owner's
  // set-up (the update area is the whole window unless the test says).
  TxHandle Make(const std::string& text, int top, int left, int bottom, int right, uint16_t flags = 0,
                const RuleRecord* ruler = nullptr) {
    TxRect rects = {{top * kPt, left * kPt, bottom * kPt, right * kPt}, {top * kPt, left * kPt, bottom * kPt, right * kPt}};
    TxHandle tx = TXNew(window, &rects, nullptr, ruler);
    (*tx)->flags |= uint16_t(flags | kTxDrawingSetUp | kTxNoDrawOnLayout);
    // TXSet lays the text out, so the flags must be in place first: the alignment counts in this
    // layout, and nothing is drawn yet.
    EXPECT_EQ(TXSet(tx, text.data(), int32_t(text.size())), 1);
    return tx;
  }
  void Draw(TxHandle tx, const LargeRect* area = nullptr) {
    // Only an empty update area is replaced, so one set by the test stays. The area set here also
    // stays, for later draws in the same test.
    if (LUpdateRect.bottom <= LUpdateRect.top) SetLRect(&LUpdateRect, 0, 0, 200 * kPt, 300 * kPt);
    gfx::SetPort(win::GetWindowPort(window));
    TXDraw(tx, area);
  }
  // Takes top and bottom first, because most checks look at a strip of rows, and reorders them for
  // Box. With no ink the right edge is 0, which the tests use as the sign of emptiness.
  Box Ink(int top = 0, int bottom = 200, int left = 0, int right = 300) {
    return InkBounds(Surface(), kWhiteRGB, Box{left, top, right, bottom});
  }
  // Measures with the current port's font, which it changes. The result is in 256ths of a point,
  // so callers divide by kPt.
  static int32_t Width(const std::string& s, int16_t size = 12, uint8_t style = 0) {
    gfx::TextFont(DefaultFmt.font);
    gfx::TextSize(size);
    gfx::TextFace(style);
    return txt::TextWidth(s.data(), 0, int16_t(s.size())) * kPt;
  }
  // Returns a copy, which does not follow later layouts; call it again after each change.
  static TxRecord Record(TxHandle tx) { return **tx; }
  static FmtRecord Run(int32_t start, int16_t size, uint8_t style) {
    FmtRecord run = DefaultFmt;
    run.start = start;
    run.size = size;
    run.style = style;
    return run;
  }
  // Replaces all the runs but does not lay out again, so a caller whose widths change must call
  // TXRewrap. The starts rise from 0, and the last run is the closing one, at the text's length
  // with its closing space.
  static void SetRuns(TxHandle tx, const std::vector<FmtRecord>& runs) {
    Handle formats((*tx)->formats);
    // Resizing can move the block, so the handle is dereferenced only afterwards.
    mem::SetSize(formats, int32_t(runs.size() * sizeof(FmtRecord)));
    std::memcpy(*formats, runs.data(), runs.size() * sizeof(FmtRecord));
    (*tx)->formatCount = int16_t(runs.size());
  }
  // A line index equal to lineCount is allowed and gives the bottom of the last line.
  static int LineTop(TxHandle tx, int line) {
    LargeRect r;
    TXLineBound(**tx, int16_t(line), &r);
    return r.top / kPt;
  }
};

TEST_F(TextDrawingTest, AnEmptyTextDrawsNothingAndLeavesTheClip) {
  TxRect rects = {{0, 0, 100 * kPt, 300 * kPt}, {0, 0, 100 * kPt, 300 * kPt}};
  TxHandle tx = TXNew(window, &rects, nullptr, nullptr);
  gfx::SetPort(win::GetWindowPort(window));
  // A small clip of its own makes any change that the drawing leaves behind show in the
  // comparison.
  gfx::ClipRect(Rect{10, 10, 50, 50});
  RgnHandle before = gfx::NewRgn(), after = gfx::NewRgn();
  gfx::GetClip(before);
  Draw(tx);
  gfx::GetClip(after);
  EXPECT_TRUE(gfx::EqualRgn(before, after));
  EXPECT_EQ(Ink().right, 0);
  gfx::ClipRect(Rect{-32000, -32000, 32000, 32000});
  gfx::DisposeRgn(before);
  gfx::DisposeRgn(after);
  TXDispose(tx);
}

TEST_F(TextDrawingTest, OnlyTheLinesMeetingTheAreaAndTheUpdateAreaAreDrawn) {
  TxHandle tx = Make("first\rsecond\rthird\rfourth", 0, 0, 200, 300);
  // Each return starts a new line, and lines count from 0.
  int second = LineTop(tx, 1), third = LineTop(tx, 2), fourth = LineTop(tx, 3);
  // The update area holds the second and third lines; the area asked for
  // starts at the third.
  SetLRect(&LUpdateRect, second * kPt, 0, fourth * kPt, 300 * kPt);
  // The two areas share only the rows from the third line's top to the fourth's, so ink outside
  // them means that one of the areas was ignored.
  LargeRect area = {third * kPt, 0, 200 * kPt, 300 * kPt};
  Draw(tx, &area);
  Box ink = Ink();
  EXPECT_GE(ink.top, third) << ink;
  EXPECT_LE(ink.bottom, fourth) << ink;
  EXPECT_GT(ink.right, 0) << "the third line is drawn";
  TXDispose(tx);
}

TEST_F(TextDrawingTest, AlignedLinesStartWhereTheirAlignmentPutsThem) {
  // Centred: a line of visible width v starts at (300 - v) / 2.
  TxHandle centred = Make("centre", 0, 0, 40, 300, kTxAlignCentre);
  Draw(centred);
  // With v = 36, for example, the line would run from 132 to 168. The tolerance of 2 allows for
  // the space beside the outer letters and for rounding.
  int v = Width("centre") / kPt;
  EXPECT_NEAR(Ink(0, 40).left, (300 - v) / 2, 2);
  EXPECT_NEAR(Ink(0, 40).right, (300 - v) / 2 + v, 2);
  TXDispose(centred);

  // Right-aligned: the trailing spaces are not drawn and do not move it.
  TxHandle right = Make("flush   ", 50, 0, 90, 300, kTxAlignRight);
  Draw(right);
  // The centred text is still on the surface, so the ink is measured from row 50 down.
  EXPECT_NEAR(Ink(50, 90).right, 300, 2);
  EXPECT_NEAR(Ink(50, 90).left, 300 - Width("flush") / kPt, 2);
  TXDispose(right);
}

TEST_F(TextDrawingTest, AJustifiedParagraphsLinesButTheLastEndAtTheRightEdge) {
  std::string text = "the quick brown fox jumps over the lazy dog and runs far away into the hills";
  TxHandle tx = Make(text, 0, 20, 200, 220, kTxAlignFull);
  // Three lines give at least two that must be stretched, besides the last.
  ASSERT_GE(Record(tx).lineCount, 3);
  Draw(tx);
  int lines = Record(tx).lineCount;
  for (int i = 0; i < lines; i++) {
    // The strip stops one row short of the next line, to keep that line's ink out.
    Box ink = Ink(LineTop(tx, i), LineTop(tx, i + 1) - 1);
    EXPECT_NEAR(ink.left, 20, 2) << "line " << i;
    if (i + 1 < lines) EXPECT_NEAR(ink.right, 220, 2) << "line " << i;
    else EXPECT_LT(ink.right, 210) << "the last line keeps its width";
  }
  TXDispose(tx);
}

TEST_F(TextDrawingTest, AShadowDrawsTheTextTwiceFirstMovedInItsColour) {
  TxHandle tx = Make("Shadow", 20, 20, 60, 280);
  FmtRecord* runs = TXFormats(**tx);
  // The second run is the closing one; both get the same shadow, moved 2 points right and 2 down.
  for (int i = 0; i < 2; i++) runs[i].shadow = TextShadowRec{elemfix::kGreen, 2, 2, 1, 0};
  Draw(tx);
  // The green that shows is the shadow's edge below and right of the black.
  Box all = Ink(0, 200), black = {300, 200, 0, 0}, green = {300, 200, 0, 0};
  cairo_surface_t* s = Surface();
  for (int y = all.top; y < all.bottom; y++)
    for (int x = all.left; x < all.right; x++) {
      uint32_t p = refimages::PixelAt(s, x, y);
      Box* b = refimages::ChannelDistance(p, 0x000000) < 60 ? &black
               : refimages::ChannelDistance(p, refimages::ColourOf(0, 0.7, 0)) < 60 ? &green
                                                                                     : nullptr;
      // Smoothed edge pixels that are near neither colour are left out, so they cannot widen
      // either box.
      if (!b) continue;
      b->left = std::min(b->left, x), b->top = std::min(b->top, y);
      b->right = std::max(b->right, x + 1), b->bottom = std::max(b->bottom, y + 1);
    }
  EXPECT_NEAR(green.right, black.right + 2, 1) << green << " " << black;
  EXPECT_NEAR(green.bottom, black.bottom + 2, 1) << green << " " << black;
  EXPECT_NEAR(green.left, black.left + 2, 1) << green << " " << black;
  TXDispose(tx);
}

TEST_F(TextDrawingTest, ABulletIsDrawnOnlyOnAParagraphsFirstLine) {
  TxRect rects = {{0, 0, 200 * kPt, 160 * kPt}, {0, 0, 200 * kPt, 160 * kPt}};
  TxHandle tx = TXNew(window, &rects, nullptr, nullptr);
  (*tx)->flags |= kTxDrawingSetUp | kTxNoDrawOnLayout;
  // At 160 points the first paragraph wraps, which gives lines that must have no bullet; the
  // return starts a second paragraph that must have one.
  const char text[] = "one two three four five six seven eight nine\rten";
  ASSERT_EQ(SetBulletContents(tx, text, int32_t(std::strlen(text))), 1);
  ASSERT_GE(Record(tx).lineCount, 3);
  Draw(tx);
  // The bullet column: 9 points from the left, about 12 points wide.
  int lines = Record(tx).lineCount;
  for (int i = 0; i < lines; i++) {
    Box ink = Ink(LineTop(tx, i), LineTop(tx, i + 1), 0, 16);
    bool first = i == 0 || TXLines(**tx)[i].paragraph != TXLines(**tx)[i - 1].paragraph;
    EXPECT_EQ(ink.right > 0, first) << "line " << i << " " << ink;
  }
  TXDispose(tx);
}

TEST_F(TextDrawingTest, LayingOutWhileDrawingRedrawsTheEditAndClearsWhatMoved) {
  TxHandle tx = Make("aaa bbb ccc\rddd\reee", 0, 0, 200, 90);
  (*tx)->flags = uint16_t((*tx)->flags & ~(kTxDrawingSetUp | kTxNoDrawOnLayout));
  // This test does not go through Draw, so it sets the update area and the port itself.
  SetLRect(&LUpdateRect, 0, 0, 200 * kPt, 300 * kPt);
  gfx::SetPort(win::GetWindowPort(window));
  TXRewrap(tx, nullptr);
  Box drawn = Ink();
  EXPECT_GT(drawn.right, 0) << "a rewrap draws as it lays out";
  int bottom = LineTop(tx, Record(tx).lineCount);
  EXPECT_NEAR(drawn.bottom, bottom, 6);

  // Only the bounds are returned, so the region can be disposed of here.
  auto updateBounds = [&]() {
    RgnHandle r = gfx::NewRgn();
    win::GetWindowRegion(window, win::kUpdateRgn, r);
    Rect b = gfx::GetRegionBounds(r);
    gfx::DisposeRgn(r);
    return b;
  };
  // The update region is emptied first, so whatever is found later comes from the insertions.
  win::ValidWindowRect(window, Rect{-1000, -1000, 1000, 1000});
  (*tx)->flags = uint16_t((*tx)->flags & ~kTxEraseOnLayout);
  // One character within a line: no line below moves, nothing is invalidated.
  (*tx)->selStart = (*tx)->selEnd = 11;
  // Offset 11 is the end of "aaa bbb ccc", before its return. The insertion changes the text only;
  // TXPartialCalc then lays it out, given the number of bytes added.
  ASSERT_EQ(TXInsert(tx, "x", 1), 1);
  TXPartialCalc(tx, 0, 1);
  EXPECT_TRUE(gfx::EmptyRect(updateBounds()));
  // A character that wraps the line: the lines below moved, the layout is
  // whole and what lies below the last line is invalidated.
  (*tx)->selStart = (*tx)->selEnd = 12;
  ASSERT_EQ(TXInsert(tx, " wwwwwwwwwww", 12), 1);
  // Still three lines: the wrap appears only once TXPartialCalc has run.
  ASSERT_EQ(Record(tx).lineCount, 3);
  TXPartialCalc(tx, 0, 12);
  ASSERT_GT(Record(tx).lineCount, 3);
  Rect inval = updateBounds();
  EXPECT_FALSE(gfx::EmptyRect(inval));
  TXDispose(tx);
}

TEST_F(TextDrawingTest, ARewrapWithAnAreaErasesItAndScrollingInvalidatesWhatItUncovers) {
  gfx::SetPort(win::GetWindowPort(window));
  // The painted band lies below the text's own rows, 0 to 40, so only the erasing of the area can
  // clear it.
  gfx::PaintRect(Rect{100, 0, 140, 300});
  TxHandle tx = Make("text", 0, 0, 40, 300);
  (*tx)->flags = uint16_t((*tx)->flags | kTxEraseOnLayout);
  LargeRect area = {100 * kPt, 0, 140 * kPt, 300 * kPt};
  TXRewrap(tx, &area);
  EXPECT_EQ(Ink(100, 140).right, 0) << "the area is erased";
  TXDispose(tx);

  gfx::PaintRect(Rect{60, 0, 80, 300});
  win::ValidWindowRect(window, Rect{-1000, -1000, 1000, 1000});
  Rect band = {50, 0, 150, 300};
  // Moving up by 20 takes rows 60 to 80 to 40 to 60, of which the band from row 50 keeps 50 to 60.
  // The bottom 20 rows, 130 to 150, are uncovered.
  Rect uncovered = DoScrollWindow(window, &band, -20);
  EXPECT_EQ(uncovered.top, 130);
  EXPECT_EQ(uncovered.bottom, 150);
  EXPECT_TRUE(Inked(10, 55)) << "the painted band moved up 20 pixels, within the rectangle";
  EXPECT_FALSE(Inked(10, 75));
}

TEST_F(TextDrawingTest, MakingARunCurrentSetsTheQuartzRecordsTextStyle) {
  TxHandle tx = Make("styled", 0, 0, 40, 300);
  FmtRecord* runs = TXFormats(**tx);
  runs[0].size = 18, runs[0].style = 1 | 4, runs[0].color = elemfix::kRed;
  // The text style belongs to the window's Quartz record, so the record must exist before
  // TXSetFormat fills the style.
  ASSERT_TRUE(PrepareForQuartzDrawing(window));
  TXWork* work = TXNewWork();
  // The work holds its own copy of the record, taken after the run was changed.
  work->rec = **tx;
  TXSetFormat(work, 0);
  txt::StyleRef* style = WindowQuartzTextStyle(window);
  ASSERT_TRUE(style && *style);
  double size = 0;
  uint8_t face = 0;
  txt::RGBColor16 colour = {0, 0, 0};
  EXPECT_EQ(txt::GetStyleSize(*style, &size), txt::kTextNoErr);
  EXPECT_EQ(size, 18);
  txt::GetStyleFace(*style, &face);
  EXPECT_EQ(face & (1 | 4), 1 | 4);
  EXPECT_EQ(txt::GetStyleColor(*style, &colour), txt::kTextNoErr);
  // Channels have 16 bits, so above 60000 of 65535 is nearly full red.
  EXPECT_GT(colour.red, 60000);
  EXPECT_LT(colour.green, 5000);
  TXDisposeWork(work);
  DoneWithQuartzDrawing(window, true);
  EXPECT_EQ(WindowQuartzTextStyle(window), nullptr) << "the style ends with its record";
  TXDispose(tx);
}

// The page of every kind: tab stops of the four kinds, a justified
// paragraph with raised and lowered characters and a shadowed run, and bullet
// text of three levels.
struct TextPage {
  // The three texts fill separate rows, 4 to 40, 44 to 110 and 114 to 198, so each can be measured
  // alone. FreePage disposes of them.
  TxHandle tabs, justified, bullets;
};

TextPage MakePage(TextDrawingTest& t) {
  TextPage page;
  // The stops lie directly behind the head in one object, because Make receives only a pointer to
  // the head. The head's last value, 4, matches the number of stops.
  struct {
    RuleRecord head;
    TabRecord stops[4];
  } ruler = {{0, 0, 0, 0, 16 * kPt, 4},
             {{40 * kPt, 0, 0}, {120 * kPt, 1, 0}, {210 * kPt, 2, 0}, {250 * kPt, 3, 0}}};
  page.tabs = t.Make("\tLeft\tCentre\tRight\t12.5\r\tTabs\tof\tfour\t3.25", 4, 10, 40, 290, 0, &ruler.head);

  std::string para = "Justified text set as one paragraph with H2O lowered and x2 raised, and a shadowed run "
                     "that goes on over several lines to the last one.";
  page.justified = t.Make(para, 44, 10, 110, 290, kTxAlignFull);
  // The added 1 skips the letter before the digit, so each of these runs starts on the 2 of "H2O"
  // or "x2".
  size_t h2o = para.find("H2O") + 1, x2 = para.find("x2") + 1, shade = para.find("shadowed");
  FmtRecord base = TextDrawingTest::Run(0, 12, 0);
  FmtRecord sub = base, sup = base, shadow = base;
  // A negative baseline lowers the character and a positive one raises it, here by 3 and 5 points.
  sub.start = int32_t(h2o), sub.size = 9, sub.baseline = -3 * kPt, sub.script = 2;
  FmtRecord after1 = base;
  after1.start = int32_t(h2o + 1);
  sup.start = int32_t(x2), sup.size = 9, sup.baseline = 5 * kPt, sup.script = 1;
  FmtRecord after2 = base;
  after2.start = int32_t(x2 + 1);
  shadow.start = int32_t(shade), shadow.style = 1, shadow.color = elemfix::kBlue;
  shadow.shadow = TextShadowRec{elemfix::kGrey, 2, 2, 1, 0};
  FmtRecord after3 = base;
  // "shadowed run" has 12 characters, so plain text resumes right after it.
  after3.start = int32_t(shade + 12);
  FmtRecord closing = base;
  // The text gets a closing space, so the closing run starts one past the string's own length.
  closing.start = int32_t(para.size() + 1);
  TextDrawingTest::SetRuns(page.justified, {base, sub, after1, sup, after2, shadow, after3, closing});
  // The 9-point and bold runs changed the widths, so the line breaks and the justification must be
  // worked out again.
  TXRewrap(page.justified, nullptr);

  TxRect rects = {{114 * kPt, 10 * kPt, 198 * kPt, 290 * kPt}, {114 * kPt, 10 * kPt, 198 * kPt, 290 * kPt}};
  page.bullets = TXNew(t.window, &rects, nullptr, nullptr);
  (*page.bullets)->flags |= kTxDrawingSetUp | kTxNoDrawOnLayout;
  // The tabs before a paragraph give its level: none for the first, one for the second, two for
  // the third.
  const char outline[] = "Bullet text of three levels\r\tthe second level, wrapped over two lines of the text box\r"
                         "\t\tthe third\rback at the first";
  EXPECT_EQ(SetBulletContents(page.bullets, outline, int32_t(std::strlen(outline))), 1);
  return page;
}

void DrawPage(TextDrawingTest& t, const TextPage& page) {
  for (TxHandle tx : {page.tabs, page.justified, page.bullets}) t.Draw(tx);
}

void FreePage(const TextPage& page) {
  for (TxHandle tx : {page.tabs, page.justified, page.bullets}) TXDispose(tx);
}

// What the page's ink must be, by hand: within the destinations, the tab
// line's left stop at 10 + 40, the justified lines out to the right edge.
void CheckPageInk(TextDrawingTest& t, const TextPage& page) {
  Box tabs = t.Ink(4, 40);
  EXPECT_NEAR(tabs.left, 50, 2) << tabs;
  EXPECT_LE(tabs.right, 291) << tabs;
  // The right stop: "Right" ends at 10 + 210.
  Box right = t.Ink(4, 4 + TXLines(**page.tabs)[0].height / kPt, 180, 232);
  EXPECT_NEAR(right.right, 220, 2) << right;
  Box justified = t.Ink(44, 44 + TextDrawingTest::LineTop(page.justified, 1) - 44);
  EXPECT_NEAR(justified.left, 10, 2) << justified;
  EXPECT_NEAR(justified.right, 290, 3) << justified;
  Box bullets = t.Ink(114, 198);
  // The column is about 12 points wide around 10 + 9 = 19, so its ink starts near 13.
  EXPECT_NEAR(bullets.left, 10 + 9 - 6, 3) << "the first bullet centred 9 points in: " << bullets;
  EXPECT_LE(bullets.bottom, 198);
}

TEST_F(TextDrawingTest, ThePageOfEveryKindThroughThePortsText) {
  TextPage page = MakePage(*this);
  DrawPage(*this, page);
  // The positions are checked by hand first, so they hold whatever the reference picture shows.
  CheckPageInk(*this, page);
  refimages::Difference d = refimages::CompareWithReference(
      Surface(), std::string(QP_TEST_DATA) + "/text_page_quickdraw.png", std::string(QP_BUILD_DIR) + "/text_page_quickdraw.png", 64);
  EXPECT_LT(d.farFraction, 0.02);
  FreePage(page);
}

TEST_F(TextDrawingTest, ThePageOfEveryKindThroughQuartz) {
  TextPage page = MakePage(*this);
  ASSERT_TRUE(PrepareForQuartzDrawing(window));
  DrawPage(*this, page);
  // The Quartz drawing is ended before any pixel is read.
  DoneWithQuartzDrawing(window, true);
  CheckPageInk(*this, page);
  refimages::Difference d = refimages::CompareWithReference(
      Surface(), std::string(QP_TEST_DATA) + "/text_page_quartz.png", std::string(QP_BUILD_DIR) + "/text_page_quartz.png", 64);
  EXPECT_LT(d.farFraction, 0.02);
  FreePage(page);
}

}  // namespace
