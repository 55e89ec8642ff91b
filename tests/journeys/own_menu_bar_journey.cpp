// Each window's menu bar is its own: with a drawing page in front in a
// second notebook, the first notebook's data sheet behind it keeps its own
// menus in its bar (Data, not the page's Page, Chart and Draw); a press on
// that bar brings its window to the front with its own menus.
#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

constexpr Point kBar{0, 0};
constexpr int kBarWidth = 560, kBarHeight = 22;

TEST_F(Journey, AWindowBehindKeepsItsOwnMenuBar) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(LooksLike("own_menu_bar_sheet.png", window_, kBar, kBarWidth, kBarHeight));
  ASSERT_EQ(Key("ctrl+n"), 0);
  const std::string second = WaitForWindow("Notebook 2:Data");
  ASSERT_FALSE(second.empty());
  Focus(second);
  ASSERT_EQ(ChooseFromMenu(second, "View", 3), 0);  // a new drawing page
  ASSERT_FALSE(WaitForWindow("Tools").empty());
  // Moved aside, as a user moves it, so that both bars show.
  ASSERT_EQ(X({"xdotool", "windowmove", "--sync", second, "300", "330"}), 0);
  WaitUntilPlaced(second);
  EXPECT_TRUE(LooksLike("own_menu_bar_page.png", second, kBar, kBarWidth, kBarHeight))
      << "the page in front has the page's menus";
  EXPECT_TRUE(LooksLike("own_menu_bar_sheet.png", window_, kBar, kBarWidth, kBarHeight))
      << "the sheet behind keeps the sheet's menus";

  // A click on the bar behind brings its window to the front (where the
  // window manager raises it at once, the click opens its Data menu, which
  // Escape closes).
  ASSERT_EQ(Click(window_, Point{journey::MenuTitleX("Data"), journey::kMenuBarY}), 0);
  EXPECT_TRUE(xtest::WaitFor([&] { return FocusedTitle() == TitleOf(window_); }, 10)) << FocusedTitle();
  ASSERT_EQ(Key("Escape"), 0);
  EXPECT_TRUE(LooksLike("own_menu_bar_sheet_front.png", window_, kBar, kBarWidth, kBarHeight))
      << "the sheet in front has the sheet's menus";
}

}  // namespace
