// Two notebooks open, each with a chart of its own kind: the one whose
// window is brought forward by a click is the one the menus work on. View >
// Drawing Pages lists its own pages and Chart Options opens its own chart's
// options.
#include "tests/journeys/chart_page_journey.h"

namespace {

using journey::ChartPageJourney;
using journey::Point;

// An empty place of a page, above its chart, and the page's title bar.
constexpr Point kEmptyPage{200, 140};
// The windows side by side: their size and the second's left edge on the
// screen; the line chart's Oak point in the second. A drawing page's window
// is held as wide as its menu bar (541), wider than asked: the second stands
// where that width still fits on the screen, so that it stays there whether
// the program widens it before or after it is moved (a window that grows
// past the screen's edge is put back inside by the window manager).
constexpr int kSideWidth = 500, kSideHeight = 700, kSecondX = 480;
constexpr Point kLineOak{216, 332};

class FrontNotebook : public ChartPageJourney {
 protected:
  // A line chart of the trees typed into the data sheet of the window.
  void NewLineChart() {
    TypeCell(2, 1, "North");
    TypeCell(1, 2, "Oak");
    TypeCell(2, 2, "4");
    TypeCell(1, 3, "Elm");
    TypeCell(2, 3, "6");
    ASSERT_EQ(SelectCells(1, 1, 2, 3), 0);
    ASSERT_EQ(Key("ctrl+m"), 0);
    PickKindNamed("Line");
  }
  // The two windows made narrower and set side by side, as a user drags
  // their edges and title bars. Each is brought forward and moved by its
  // title bar, which keeps the title bar on the screen: a window moved by
  // its client area's place to the screen's top (xdotool's windowmove)
  // left its title bar above the screen, so that a click meant for the
  // title bar landed on the menu bar's top edge and opened a menu, and the
  // next click, on a menu's title, only closed that one.
  void SideBySide(const std::string& first, const std::string& second) {
    for (const auto& [id, x] : {std::pair{first, 0}, std::pair{second, kSecondX}}) {
      ASSERT_EQ(X({"xdotool", "windowsize", "--sync", id, std::to_string(kSideWidth), std::to_string(kSideHeight)}),
                0);
      WaitUntilPlaced(id);
      // In front first: the new notebook opened over the other, whose title
      // bar it may cover.
      ASSERT_EQ(Focus(id), 0);
      const Point grip = TitleBarPlace(id);
      ASSERT_EQ(DragOnScreen(grip, Point{grip.x + x - Origin(id).x, kTitleBarAbove}), 0);
      WaitUntilPlaced(id);
      const Point o = Origin(id);
      EXPECT_NEAR(o.x, x, 3) << "the window was dragged by its title bar to the left edge or beside the other";
      EXPECT_GE(o.y, kTitleBarAbove) << "the window's title bar is on the screen";
    }
  }
  // On the window's title bar, above its menu bar's left end, in the
  // screen's coordinates.
  static constexpr int kTitleBarAbove = 10;
  Point TitleBarPlace(const std::string& id) {
    const Point o = Origin(id);
    return Point{o.x + 120, o.y - kTitleBarAbove};
  }
  // A click on the window's title bar.
  int ClickTitleBar(const std::string& id) {
    const Point at = TitleBarPlace(id);
    return X({"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"});
  }
  // Chart Options (Control-Y) over the chart clicked at the point: the
  // dialog that opens is of this title.
  bool ChartOptionsAre(Point chart, const std::string& title) {
    if (Click(window_, chart) != 0 || Key("ctrl+y") != 0) return false;
    const std::string dialog = WaitForWindow(title, 10);
    if (dialog.empty()) return false;
    Focus(dialog);
    Key("Escape");
    return WaitUntilGone(title);
  }
  // Each brought forward in turn, by a click on its page, on its title bar
  // and by the window manager: View > Drawing Pages lists its own pages and
  // Chart Options opens its own chart's options (the first's column chart
  // on its second page, the second's line chart).
  void EachBroughtForwardInTurn(const std::string& first, const std::string& second) {
    for (int turn = 0; turn < 3; ++turn) {
      SCOPED_TRACE(turn);
      window_ = first;
      if (turn == 0) { ASSERT_EQ(Click(first, kEmptyPage), 0); }
      if (turn == 1) { ASSERT_EQ(ClickTitleBar(first), 0); }
      if (turn == 2) { ASSERT_EQ(Focus(first), 0); }
      EXPECT_TRUE(DrawingPagesLookLike("front_notebook_first_pages.png")) << "the first notebook's two pages";
      EXPECT_TRUE(ChartOptionsAre(journey::kElmSouth, "Bar and Column Options"));

      window_ = second;
      if (turn == 0) { ASSERT_EQ(Click(second, kEmptyPage), 0); }
      if (turn == 1) { ASSERT_EQ(ClickTitleBar(second), 0); }
      if (turn == 2) { ASSERT_EQ(Focus(second), 0); }
      EXPECT_TRUE(DrawingPagesLookLike("front_notebook_second_pages.png")) << "the second notebook's one page";
      EXPECT_TRUE(ChartOptionsAre(kLineOak, "Line Options"));
    }
  }
  // The first notebook: an empty page, then the column chart on a second page.
  void FirstNotebook() {
    ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
    ASSERT_FALSE(WaitForWindow("Tools").empty());
    ASSERT_TRUE(ShowView(journey::kDataButton, ":Data"));
    NewColumnChart(true);
  }
};

TEST_F(FrontNotebook, TheWindowBroughtForwardBringsItsNotebook) {
  ASSERT_TRUE(Start());
  const std::string first = window_;
  FirstNotebook();

  // The second notebook, with a line chart; both windows made narrower and
  // set side by side, as a user drags their edges and title bars.
  ASSERT_EQ(Key("ctrl+n"), 0);
  const std::string second = WaitForWindow("Notebook 2:Data");
  ASSERT_FALSE(second.empty());
  WaitUntilPlaced(second);
  window_ = second;
  NewLineChart();
  SideBySide(first, second);
  EachBroughtForwardInTurn(first, second);
}

// The second notebook opened by another program over the session bus, as a
// file manager opens a notebook in the program already running: each window
// brought forward brings its own notebook, as after File > New.
TEST_F(FrontNotebook, ANotebookOpenedOverTheBusLeavesTheOtherToBeBroughtForward) {
  if (!xtest::OnPath("dbus-send")) GTEST_SKIP() << "dbus-send is not installed";
  // The line chart's notebook, kept in a file by an earlier run.
  ASSERT_TRUE(Start());
  NewLineChart();
  const std::string trees = home_ + "/trees.qp7";
  ASSERT_TRUE(SaveAsAndQuit(trees));

  ASSERT_TRUE(Start());
  const std::string first = window_;
  FirstNotebook();
  std::string said;
  const std::vector<std::string> open = {"dbus-send", "--session", "--print-reply", "--reply-timeout=30000",
                                         "--dest=com.hollowmere.quillplot", "/com/hollowmere/quillplot",
                                         "com.hollowmere.quillplot.Open", "array:string:" + trees};
  ASSERT_TRUE(xtest::WaitFor([&] { return display_->Run(open, &said, 40) == 0; }, 20)) << said;
  // It opens on its data sheet; its page is a click away.
  const std::string second = WaitForWindow("trees.qp7:Data");
  ASSERT_FALSE(second.empty());
  WaitUntilPlaced(second);
  window_ = second;
  ASSERT_TRUE(ShowView(journey::kChartButton, ":Drawing"));
  SideBySide(first, second);
  EachBroughtForwardInTurn(first, second);
}

// The same from the data sheets: a click on a cell of the first notebook's
// sheet brings its notebook with its page; the second's has none.
TEST_F(FrontNotebook, AClickOnADataSheetBringsItsNotebook) {
  ASSERT_TRUE(Start());
  const std::string first = window_;
  ASSERT_FALSE(NewDrawingPage().empty());
  ASSERT_TRUE(ShowView(journey::kDataButton, ":Data"));
  ASSERT_EQ(Key("ctrl+n"), 0);
  const std::string second = WaitForWindow("Notebook 2:Data");
  ASSERT_FALSE(second.empty());
  WaitUntilPlaced(second);
  SideBySide(first, second);
  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn);
    window_ = first;
    ASSERT_EQ(ClickCell(1, 2), 0);
    EXPECT_TRUE(DrawingPagesLookLike("front_notebook_sheet_first_pages.png")) << "the first notebook's page";
    window_ = second;
    ASSERT_EQ(ClickCell(1, 2), 0);
    EXPECT_TRUE(DrawingPagesLookLike("front_notebook_sheet_second_pages.png")) << "no page in the second";
  }
}

}  // namespace
