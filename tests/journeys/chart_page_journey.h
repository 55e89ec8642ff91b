// Journeys on a chart's page: the trees typed into the data sheet and
// selected (Oak, Elm and Ash of North and South), then New Chart with the
// gallery's Column chart, made at once or with its frame still to drag.
#pragma once

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tests/journeys/journey.h"

namespace journey {

// The data window's toolbar buttons.
constexpr Point kDataButton{34, 45};
constexpr Point kChartButton{90, 45};
constexpr Point kUpdateButton{258, 45};
// The New Chart dialog's Column chart, the gallery's first picture (top
// left), and its "Make it at once" box.
constexpr Point kColumnInGallery{74, 86};
constexpr Point kMakeItAtOnce{400, 227};
// The chart as New Chart places it, Elm's South bar in it, and the part of
// the page around it that the checks look at.
constexpr Point kChartArea{66, 200};
constexpr int kChartWidth = 680, kChartHeight = 410;
constexpr Point kElmSouth{348, 400};
constexpr Point kPageArea{30, 100};
constexpr int kPageWidth = 760, kPageHeight = 600;
// The append window's Accept button, its first, in its client area.
constexpr Point kAppendAcceptButton{40, 108};
// Items of the File menu, counted from 0; a separator stands above them.
constexpr int kOpenLibrary = 7, kNewLibrary = 8;
// The library item name dialog's "Keep its charts with their data".
constexpr Point kWithTheirData{30, 107};

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ChartPageJourney : public Journey {
 protected:
  // With atOnce off, "Make it at once" is cleared before OK.
  // The append window's Accept button clicked; true once the window
  // (untitled: the desktop names it after the program) is gone.
  bool AcceptInAppendWindow(const std::string& append) {
    if (Click(append, kAppendAcceptButton) != 0) return false;
    return xtest::WaitFor(
        [&] {
          const std::vector<std::string> now = VisibleAll("quillplot");
          return std::find(now.begin(), now.end(), append) == now.end();
        },
        20);
  }
  // The drawing window's Chart > Append Data (its last item, below four
  // separators), chosen with the mouse.
  int ChooseAppendData() {
    constexpr int kChartMenuX = 336, kAppendDataItem = 17, kChartMenuSeparators = 4;
    const Point o = Origin(window_);
    return X({"xdotool", "mousemove", std::to_string(o.x + kChartMenuX), std::to_string(o.y + kMenuBarY),
              "mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kChartMenuX + 10),
              std::to_string(o.y + MenuItemY(kAppendDataItem, kChartMenuSeparators)), "sleep", "0.2", "mouseup",
              "1"});
  }
  // The trees typed into the data sheet and selected.
  void TypeTheTrees() {
    TypeCell(2, 1, "North");
    TypeCell(3, 1, "South");
    const char* const kTrees[] = {"Oak", "Elm", "Ash"};
    const char* const kValues[3][2] = {{"4", "6"}, {"5", "8"}, {"3", "5"}};
    for (int r = 0; r < 3; ++r) {
      TypeCell(1, r + 2, kTrees[r]);
      for (int s = 0; s < 2; ++s) TypeCell(s + 2, r + 2, kValues[r][s]);
    }
    ASSERT_EQ(SelectCells(1, 1, 3, 4), 0);
  }
  // New Chart (ctrl+M) with the gallery's Column kind picked, for the cells
  // selected; the notebook's window in front again.
  void ColumnChartOfTheSelection(bool atOnce = true) {
    ASSERT_EQ(Key("ctrl+m"), 0);
    const std::string dialog = WaitForWindow("New Chart");
    ASSERT_FALSE(dialog.empty());
    ASSERT_EQ(Click(dialog, kColumnInGallery), 0);
    if (!atOnce) { ASSERT_EQ(Click(dialog, kMakeItAtOnce), 0); }
    ASSERT_EQ(Key("Return"), 0);
    ASSERT_TRUE(WaitUntilGone("New Chart"));
    Focus(window_);
  }
  void NewColumnChart(bool atOnce) {
    TypeTheTrees();
    ColumnChartOfTheSelection(atOnce);
    if (atOnce) { EXPECT_TRUE(LooksLike("charts_column_chart.png", window_, kChartArea, kChartWidth, kChartHeight)); }
  }

  // The chart made by NewColumnChart, clicked on its Elm South bar, dragged
  // onto the top of a library's window; answers the name dialog that opens.
  std::string DragTheChartOnto(const std::string& shelf) {
    Focus(window_);
    EXPECT_EQ(Click(window_, kElmSouth), 0);
    EXPECT_EQ(X({"xdotool", "sleep", "1"}), 0);
    const Point o = Origin(shelf), page = Origin(window_);
    EXPECT_EQ(Drag(window_, kElmSouth, Point{o.x + 46 - page.x, o.y + 40 - page.y}), 0);
    return WaitForWindow("New Library Item");
  }

  // File > New Library... makes the library file; the chart made by
  // NewColumnChart, selected, is dragged onto its window and kept there as
  // "Trees" with its data. Answers the library's window.
  std::string StoreTheChartInANewLibrary(const std::string& library) {
    const std::string name = library.substr(library.rfind('/') + 1);
    EXPECT_EQ(ChooseFromMenu(window_, "File", kNewLibrary, 1), 0);
    EXPECT_TRUE(AnswerFileDialog("Name the new library", library));
    const std::string shelf = WaitForWindow(name);
    if (shelf.empty()) return shelf;
    const std::string dialog = DragTheChartOnto(shelf);
    if (dialog.empty()) return "";
    EXPECT_EQ(Type("Trees"), 0);
    EXPECT_EQ(Click(dialog, kWithTheirData), 0);
    EXPECT_EQ(Key("Return"), 0);
    EXPECT_TRUE(WaitUntilGone("New Library Item"));
    const bool written = xtest::WaitFor([&] { return ReadAll(library).find("Trees") != std::string::npos; }, 10);
    EXPECT_TRUE(written) << "the item is written to the library file";
    return written ? shelf : "";
  }

  // The menu under the title of window_'s menu bar opened, its picture
  // compared with the reference, and closed.
  bool MenuLooksLike(const std::string& title, const std::string& name) {
    const Point o = Origin(window_);
    if (!OpenMenuTitle(o, MenuTitleX(title), title)) return false;
    const std::string menu = Visible(title + " menu");
    int width = 0, height = 0;
    const bool looks = !menu.empty() && Size(menu, &width, &height) &&
                       LooksLikeFrom(name, Origin(menu), Point{0, 0}, width, height);
    Key("Escape");
    WaitUntilGone(title + " menu");
    return looks;
  }

  // View > Drawing Pages of window_ held open: whether its submenu, the
  // pages of the notebook it works on, looks like the reference.
  bool DrawingPagesLookLike(const std::string& name) {
    constexpr int kViewTitleX = 235, kDrawingPagesItem = 1, kSubmenuX = kViewTitleX + 200;
    const Point o = Origin(window_);
    if (!OpenMenuTitle(o, kViewTitleX, "View")) return false;
    const int y = o.y + MenuItemY(kDrawingPagesItem);
    std::vector<std::string> moves = {"xdotool", "mousemove", std::to_string(o.x + kViewTitleX + 10),
                                      std::to_string(y), "sleep", "0.3"};
    for (int x = kViewTitleX + 20; x <= kSubmenuX; x += 10)
      moves.insert(moves.end(), {"mousemove", std::to_string(o.x + x), std::to_string(y), "sleep", "0.02"});
    X(moves);
    const std::string submenu = WaitForWindow("Drawing Pages menu", 8);
    int width = 0, height = 0;
    const bool looks = !submenu.empty() && Size(submenu, &width, &height) &&
                       LooksLikeFrom(name, Origin(submenu), Point{0, 0}, width, height);
    Key(std::vector<std::string>{"Escape", "Escape"});
    WaitUntilGone("View menu");
    return looks;
  }

  // Back on the data sheet, North's Oak becomes 9 (from 4); Update, and the
  // chart's page shows again.
  void ChangeNorthOakAndShowThePage() {
    ASSERT_TRUE(ShowView(kDataButton, ":Data"));
    TypeCell(2, 2, "9");
    ASSERT_EQ(Click(window_, kUpdateButton), 0);
    ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  }
};

}  // namespace journey
