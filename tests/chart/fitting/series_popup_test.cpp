// The series pop-up: one entry per series, and on a chart with an overlay
// the separator at the overlay's first series.
#include <gtest/gtest.h>

#include "chart/axes/tick_labels.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/fitting/series_popup.h"
#include "platform/menus/menus.h"
#include "tests/chart/fitting/fitting_fixture.h"

namespace {

// Builds a line chart in the fixture's notebook, has SetUpBaseOverlayMenuLine set
// gl_baseOverlayDivision from the stored overlay settings, and only then fills a menu with
// AddCurveFitMenuItems, whose entries are compared with the data labels of the series. The
// division is a global and outlives a test, so TearDown puts it back to 0 and disposes of the menu
// before the base fixture is torn down.
class SeriesPopup : public Fitting {
 protected:
  void TearDown() override {
    if (menu) menus::DisposeMenu(menu);
    gl_baseOverlayDivision = 0;
    Fitting::TearDown();
  }
  MenuRef menu = 0;
};

std::string Label(int16_t series) {
  std::string text;
  GetDataLabel(series, &text);
  return " " + text;
}

TEST_F(SeriesPopup, AnOverlayFromSeriesFourOfSixGivesSevenEntriesWithTheSeparatorFourth) {
  ASSERT_EQ(notebook.Build(kLineKind, 0, &table, 0, 6, 6), 0);
  OverlayInfo info{};
  GetFormat(kOverlayInfoItem, 0, 0, &info, sizeof info);
  info.kind = 3;
  info.firstSeries = 4;
  SetFormat(kOverlayInfoItem, 0, 0, &info, sizeof info);
  ASSERT_EQ(SetUpBaseOverlayMenuLine(), 1);
  EXPECT_EQ(gl_baseOverlayDivision, 4);
  menu = menus::NewMenu(950, "");
  AddCurveFitMenuItems(menu);
  ASSERT_EQ(menus::CountMenuItems(menu), 7);
  for (int16_t e = 1; e <= 3; e++) EXPECT_EQ(menus::GetMenuItemText(menu, e), Label(e));
  EXPECT_EQ(menus::GetMenuItemText(menu, 4), " -");
  // The separator takes up position 4, so an entry after it is one ahead of its series: entry 5 is
  // series 4 and entry 7 is series 6.
  for (int16_t e = 5; e <= 7; e++) EXPECT_EQ(menus::GetMenuItemText(menu, e), Label(int16_t(e - 1)));
  EXPECT_EQ(SeriesOfCurveFitEntry(5), 4);
  EXPECT_EQ(SeriesOfCurveFitEntry(3), 3);
  EXPECT_EQ(EnableErrorBarsMenuItem(menu, 4), 0);
  // Entry 8 is past the seven entries and gives 0 like the separator.
  EXPECT_EQ(EnableErrorBarsMenuItem(menu, 8), 0);
  EXPECT_EQ(EnableErrorBarsMenuItem(menu, 2), 1);  // a line chart has error bars
}

TEST_F(SeriesPopup, WithoutAnOverlayEverySeriesIsAnEntry) {
  ASSERT_EQ(notebook.Build(kLineKind, 0, &table, 0, 6, 3), 0);
  ASSERT_EQ(SetUpBaseOverlayMenuLine(), 1);
  EXPECT_EQ(gl_baseOverlayDivision, 0);
  menu = menus::NewMenu(950, "");
  AddCurveFitMenuItems(menu);
  ASSERT_EQ(menus::CountMenuItems(menu), 3);
  EXPECT_EQ(menus::GetMenuItemText(menu, 2), Label(2));
  uint8_t text[256];
  GetCurveFitMenuString(menu, 0, -2, text);
  // The result is a Pascal string, its length in text[0] and its characters from text + 1, without
  // the leading space of a menu entry.
  EXPECT_EQ(" " + std::string(reinterpret_cast<char*>(text + 1), text[0]), Label(2));
}

}  // namespace
