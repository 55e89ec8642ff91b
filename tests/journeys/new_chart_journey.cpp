// New Chart from a user's seat: a table of 3 series and 4 categories typed
// in and selected, the New Chart dialog opened from the toolbar, a chart
// made by a double click on a kind and by a click and OK, every kind of the
// gallery seen with its own picture, the advisor's suggestions, and a kind
// picked by its typed name while another kind's help shows.
#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

// Places in the data window's toolbar, and in the New Chart dialog's client
// area (the dialog's own layout).
constexpr Point kPlotButton{313, 62};
constexpr Point kAdvisorTab{311, 22};
// A drawing page's Plot button.
constexpr Point kPagePlotButton{274, 45};
// The gallery's "All kinds" choice.
constexpr Point kAllKinds{400, 133};
constexpr Point kGalleryTrackRight{350, 246};
constexpr Point kOK{510, 394};
constexpr Point kGalleryAt{32, 56};
constexpr int kGalleryWidth = 340, kGalleryHeight = 198;
// The middle of an icon cell of the gallery's first page.
Point IconCell(int row, int column) { return {32 + 85 * column + 42, 56 + 61 * row + 30}; }
constexpr int kColumnRow = 0, kColumnColumn = 0;  // where the Column kind stands
constexpr int kCakeRow = 2, kCakeColumn = 1;      // and the Cake kind
// The help of a kind of the gallery, by its window's title.
constexpr const char kHelpTag[] = ".*: double-click to make this chart\\.";

class NewChartJourney : public Journey {
 protected:
  // Types the table into A1:C4 and selects it by dragging over it.
  void TypeAndSelectTheTable() {
    for (int row = 1; row <= 4; ++row)
      for (int column = 1; column <= 3; ++column) {
        ASSERT_EQ(ClickCell(column, row), 0);
        ASSERT_EQ(Type(std::to_string(row * column + row)), 0);
        ASSERT_EQ(Key("Return"), 0);
      }
    ASSERT_EQ(SelectCells(1, 1, 3, 4), 0);
  }
  // Opens New Chart from the toolbar; the dialog's id.
  std::string OpenNewChart() {
    if (Click(window_, kPlotButton) != 0) return "";
    std::string dialog = WaitForWindow("New Chart");
    if (!dialog.empty()) Focus(dialog);
    return dialog;
  }
  // Starts the program, types and selects the table and opens New Chart;
  // the dialog's id, empty when a step failed.
  std::string NewChartOverTheTable() {
    if (!Start()) return "";
    TypeAndSelectTheTable();
    return HasFatalFailure() ? "" : OpenNewChart();
  }
  bool GalleryLooksLike(const std::string& name, const std::string& dialog) {
    return LooksLike(name, dialog, kGalleryAt, kGalleryWidth, kGalleryHeight);
  }
  // The help tag's window as it shows.
  bool HelpLooksLike(const std::string& name, const std::string& help) {
    Point at;
    int width = 0, height = 0;
    if (!Placed(help, &at, &width, &height)) return false;
    EXPECT_LT(height, 40) << "a tall tag for one line of text";
    return LooksLikeFrom(name, at, {0, 0}, width, height);
  }
  // The chart on the page that New Chart made and put in front.
  bool ChartLooksLike(const std::string& name) { return LooksLike(name, window_, {60, 200}, 620, 400); }
};

TEST_F(NewChartJourney, ADoubleClickOnColumnMakesTheChart) {
  const std::string dialog = NewChartOverTheTable();
  ASSERT_FALSE(dialog.empty());
  EXPECT_TRUE(GalleryLooksLike("new_chart_gallery.png", dialog));

  ASSERT_EQ(Click(dialog, IconCell(kColumnRow, kColumnColumn), 2), 0);
  EXPECT_TRUE(WaitUntilGone("New Chart"));
  EXPECT_TRUE(ChartLooksLike("new_chart_column.png"));
}

TEST_F(NewChartJourney, AClickAndOKMakesTheChartAndTheGalleryKeepsItsPictures) {
  const std::string dialog = NewChartOverTheTable();
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(Click(dialog, IconCell(kColumnRow, kColumnColumn)), 0);
  EXPECT_TRUE(GalleryLooksLike("new_chart_gallery_picked.png", dialog));
  ASSERT_EQ(Click(dialog, kOK), 0);
  EXPECT_TRUE(WaitUntilGone("New Chart"));
  EXPECT_TRUE(ChartLooksLike("new_chart_column.png"));
}

TEST_F(NewChartJourney, EveryKindShowsItsPictureAndTheAdvisorSuggests) {
  const std::string dialog = NewChartOverTheTable();
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(Click(dialog, kAllKinds), 0);
  // Page by page to the last kinds: every page shows pictures of its own.
  for (int page = 0; page < 20; ++page) ASSERT_EQ(Click(dialog, kGalleryTrackRight), 0);
  EXPECT_TRUE(GalleryLooksLike("new_chart_gallery_last_page.png", dialog));

  ASSERT_EQ(Click(dialog, kAdvisorTab), 0);
  // The suggestions, the first one shown beside them.
  EXPECT_TRUE(LooksLike("new_chart_advisor.png", dialog, {32, 56}, 220, 300));
  ASSERT_EQ(Key("Return"), 0);  // OK takes the first suggestion
  EXPECT_TRUE(WaitUntilGone("New Chart"));
  EXPECT_TRUE(ChartLooksLike("new_chart_advised.png"));
}

// From a drawing page there is no data selection for the advisor: its tab
// is dimmed, and a click on it leaves the gallery in front.
TEST_F(NewChartJourney, FromADrawingPageTheAdvisorTabIsDisabled) {
  ASSERT_TRUE(Start());
  ASSERT_FALSE(NewDrawingPage().empty());
  Focus(window_);
  ASSERT_EQ(Click(window_, kPagePlotButton), 0);
  const std::string dialog = WaitForWindow("New Chart");
  ASSERT_FALSE(dialog.empty());
  Focus(dialog);
  ASSERT_EQ(Click(dialog, kAdvisorTab), 0);
  EXPECT_TRUE(LooksLike("new_chart_advisor_disabled.png", dialog, {0, 0}, 540, 300));
  ASSERT_EQ(Key("Escape"), 0);
  EXPECT_TRUE(WaitUntilGone("New Chart"));
}

TEST_F(NewChartJourney, ANameTypedWhileAKindsHelpShowsMakesThatKind) {
  const std::string dialog = NewChartOverTheTable();
  ASSERT_FALSE(dialog.empty());
  // The button held on a kind other than the one to be typed until its
  // help shows, then let go with the pointer left there.
  const Point o = Origin(dialog), cell = IconCell(kCakeRow, kCakeColumn);
  const std::string x = std::to_string(o.x + cell.x), y = std::to_string(o.y + cell.y);
  ASSERT_EQ(X({"xdotool", "mousemove", x, y, "mousedown", "1"}), 0);
  const std::string help = WaitForWindow(kHelpTag, 10);
  ASSERT_FALSE(help.empty()) << "the kind's help showed";
  EXPECT_TRUE(HelpLooksLike("new_chart_kind_help.png", help)) << "one line";
  ASSERT_EQ(X({"xdotool", "mouseup", "1"}), 0);
  ASSERT_EQ(Type("Column"), 0);
  EXPECT_TRUE(WaitUntilGone(kHelpTag)) << "the help goes with the typing";
  EXPECT_TRUE(GalleryLooksLike("new_chart_gallery_typed.png", dialog));
  ASSERT_EQ(Key("Return"), 0);
  EXPECT_TRUE(WaitUntilGone("New Chart"));
  EXPECT_TRUE(ChartLooksLike("new_chart_column.png")) << "the typed kind, with no help over it";
}

}  // namespace
