// The custom menu definition (rows drawn by the owner, scrolling) and the
// graphics menu definition with the colour, pattern and line pop-ups.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include "ui/menus/custom_menus.h"
#include "ui/menus/graphics_menus.h"
#include "ui/menus/graphics_popups.h"
#include "menu_fixture.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/menus/menus.h"

namespace {

using menutest::At;

int16_t gRows = 12, gRowHeight = 20;
void RowsSize(MenuRef, int16_t* count, int16_t* width, int16_t* height) {
  *count = gRows;
  *width = 120;
  *height = gRowHeight;
}
void OtherSize(MenuRef, int16_t* count, int16_t* width, int16_t* height) {
  *count = 2;
  *width = 50;
  *height = 10;
}
// Row i: a bar whose length grows with i, in the theme's text colour.
void RowsDraw(MenuRef, const Rect* r, int16_t item, intptr_t) {
  gfx::PaintRect(Rect{int16_t(r->top + 6), int16_t(r->left + 8), int16_t(r->bottom - 6),
                      int16_t(r->left + 8 + 6 * item)});
}
int16_t EveryOtherEnabled(MenuRef, int16_t item) { return item % 5 != 0; }

class MenuDefinitions : public ::testing::Test {
 protected:
  void SetUp() override {
    clk::SetFakeTime(3000000000.0, 100);
    menus::ResetMenus();
    menus::SetMenuScreenBounds(Rect{0, 0, 400, 600});
    gRows = 12;
    gRowHeight = 20;
    CurrentColor = CurrentPattern = 0;
  }
  void TearDown() override {
    menus::ResetMenus();
    menus::SetMouseSource(nullptr);
    menus::SetMenuScreenBounds(Rect{0, 0, 768, 1024});
  }
};

TEST_F(MenuDefinitions, SizingMakesTheMenuHoldTheOwnersRows) {
  MenuRef m = menus::NewMenu(300, "");
  for (int i = 0; i < 3; ++i) menus::AppendMenuItem(m, "x");
  MakeScrollableMenu(m, RowsDraw, RowsSize, EveryOtherEnabled);
  EXPECT_EQ(menus::CountMenuItems(m), 12);
  EXPECT_EQ(menus::GetMenuHeight(m), 240);
  EXPECT_EQ(menus::GetMenuWidth(m), 120);
  // On a small screen the height stops short of it.
  gRows = 40;
  menus::InvalidateMenuSize(m);
  menus::CalcMenuSize(m);
  EXPECT_EQ(menus::CountMenuItems(m), 40);
  EXPECT_LE(menus::GetMenuHeight(m), 400 - menus::GetMBarHeight() - 10);

  // A second registration of the same menu keeps the first record.
  MenuTypeHandle first = Find_MyMenu(m);
  MenuTypeHandle again = MakeScrollableMenu(m, RowsDraw, OtherSize, EveryOtherEnabled);
  EXPECT_EQ(again, first);
  EXPECT_EQ(procs::Get<void(MenuRef, int16_t*, int16_t*, int16_t*)>((*first)->size), &RowsSize);
  int registered = 0;
  for (MenuTypeHandle r = gHeadOfLinkList_MenuType; r; r = MenuTypeHandle((*r)->next)) ++registered;
  EXPECT_EQ(registered, 1);
  menus::DisposeMenu(m);  // the dispose message frees the record
  EXPECT_FALSE(gHeadOfLinkList_MenuType);
}

TEST_F(MenuDefinitions, APopUpLowOnTheScreenMovesByWholeItemsKeepingTheChosenItemAtTheMouse) {
  gRows = 40;
  MenuRef m = menus::NewMenu(301, "");
  MakeScrollableMenu(m, RowsDraw, RowsSize, EveryOtherEnabled);
  Rect r = menus::GetMenuScreenBounds();
  int16_t which = 30;
  menus::CallMenuDefinition(m, menus::kMenuPopUpMsg, &r, Point{100, 350}, &which);  // left 100, top 350
  EXPECT_EQ(which, 350 - 29 * 20);  // item 30 stays at the mouse
  EXPECT_GE(r.top, 0);
  EXPECT_LE(r.bottom, 400);
  EXPECT_EQ((r.top - which) % 20, 0);
  EXPECT_EQ((r.bottom - r.top) % 20, 0);
  EXPECT_EQ(r.left, 100);
}

// A pop-up that would stick out past the screen's right edge moves left and
// keeps its width, whether it starts near the edge or beyond it.
TEST_F(MenuDefinitions, APopUpNearTheRightEdgeMovesLeftWhole) {
  MenuRef m = menus::NewMenu(303, "");
  MakeScrollableMenu(m, RowsDraw, RowsSize, EveryOtherEnabled);
  const int16_t width = menus::GetMenuWidth(m);
  for (int16_t left : {int16_t(100), int16_t(550), int16_t(599), int16_t(700)}) {
    SCOPED_TRACE(left);
    Rect r = menus::GetMenuScreenBounds();
    int16_t which = 1;
    menus::CallMenuDefinition(m, menus::kMenuPopUpMsg, &r, Point{left, 100}, &which);  // left, top 100
    EXPECT_LE(r.left, r.right);
    EXPECT_EQ(r.right - r.left, width);
    EXPECT_EQ(r.left, std::min<int16_t>(left, int16_t(600 - width)));
  }
}

// Resting on the lower half of the bottom arrow scrolls one item a tick; the
// upper half one item every ten ticks. The choice follows the scrolled rows.
TEST_F(MenuDefinitions, AMenuTallerThanTheScreenScrollsWithItsArrows) {
  gRows = 40;
  MenuRef m = menus::NewMenu(302, "");
  MakeScrollableMenu(m, RowsDraw, RowsSize, EveryOtherEnabled);
  int bottom = 30 + menus::GetMenuHeight(m) / 20 * 20;  // cut to whole rows when shown
  uint32_t start = clk::Ticks();
  std::vector<Point> path(6, At(150, bottom - 3));  // lower half of the bottom strip
  path.push_back(At(150, bottom - 30));             // then up onto the rows
  menutest::Script(path);
  int32_t choice = menus::PopUpMenuSelect(m, 30, 100, 1);
  uint32_t fastTicks = clk::Ticks() - start;
  // Six points in the strip moved the rows up six items, one tick each.
  EXPECT_EQ(fastTicks, 6u);
  int visibleRows = (bottom - 30) / 20;
  EXPECT_EQ(menus::ChoiceItem(choice), visibleRows - 2 + 1 + 6);

  start = clk::Ticks();
  menutest::Script({At(150, bottom - 17), At(150, bottom - 17), At(150, 100)});
  menus::PopUpMenuSelect(m, 30, 100, 1);
  EXPECT_EQ(clk::Ticks() - start, 20u);  // two slow steps of ten ticks
}

TEST_F(MenuDefinitions, RowsAndScrollArrowsLookAsTheReferenceShows) {
  MenuRef m = menus::NewMenu(303, "");
  MakeScrollableMenu(m, RowsDraw, RowsSize, EveryOtherEnabled);
  Rect rect{0, 0, 160, 120};  // eight rows shown of twelve, scrolled by two
  gfx::Port port = menutest::DrawMenu(m, rect, -40);
  cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 120, 160);
  menutest::Paste(shot, port, 0, 0);
  // Row 4 lies at 20..40 (virtual top -40): its bar ends at x = 8 + 24.
  EXPECT_EQ(menutest::PixelAt(shot, 20, 30) & 0xFFFFFF, menutest::PixelAt(shot, 10, 30) & 0xFFFFFF);
  EXPECT_NE(menutest::PixelAt(shot, 20, 30), menutest::PixelAt(shot, 60, 30));
  menutest::ExpectLooksLikeReference(shot, "scrolling_menu");
  cairo_surface_destroy(shot);
  gfx::DisposePort(port);
}

struct Swatches : MenuDefinitions {
  menutest::SwatchResources resources;
  MenuRef colors = 0, patterns = 0, lines = 0;
  void SetUp() override {
    MenuDefinitions::SetUp();
    colors = menus::NewMenu(57, "");
    MakeGraphicsMenu(colors, ColorDraw, ColorCalc, ColorEnable, ColorHilite, ColorRect);
    patterns = menus::NewMenu(58, "");
    MakeGraphicsMenu(patterns, PatternDraw, PatternCalc, PatternEnable, PatternHilite, PatternRect);
    lines = menus::NewMenu(56, "");
    MakeGraphicsMenu(lines, LineDraw, LineCalc, LineEnable, LineHilite, LineRect);
  }
};

TEST_F(Swatches, EachPopUpTakesItsItemCountAndSize) {
  EXPECT_EQ(menus::CountMenuItems(colors), 136);
  EXPECT_EQ(menus::GetMenuWidth(colors), 176);
  EXPECT_EQ(menus::GetMenuHeight(colors), 274);
  EXPECT_EQ(menus::CountMenuItems(patterns), 66);
  EXPECT_EQ(menus::GetMenuWidth(patterns), 412);
  EXPECT_EQ(menus::GetMenuHeight(patterns), 88);
  EXPECT_EQ(menus::CountMenuItems(lines), 9);
  EXPECT_EQ(menus::GetMenuWidth(lines), 180);
  EXPECT_EQ(menus::GetMenuHeight(lines), 40);
}

TEST_F(Swatches, ThePopUpAnswersTheCellUnderTheMouseAndStaysOnTheScreen) {
  // Released over the centre of item 18 (row 3, column 11) of a menu popped up at (50, 40).
  menutest::Script({At(200, 200), At(40 + 4 + 11 * 14 + 7, 50 + 4 + 3 * 14 + 7)});
  int32_t choice = menus::PopUpMenuSelect(colors, 50, 40, 1);
  EXPECT_EQ(menus::ChoiceMenuID(choice), 57);
  EXPECT_EQ(menus::ChoiceItem(choice), 18);

  // Near the bottom right corner it moves up and left, wholly visible.
  Rect r = menus::GetMenuScreenBounds();
  int16_t which = 5;
  menus::CallMenuDefinition(colors, menus::kMenuPopUpMsg, &r, Point{580, 390}, &which);
  EXPECT_EQ(r.right, 600);
  EXPECT_EQ(r.bottom, 400);
  EXPECT_EQ(r.bottom - r.top, menus::GetMenuHeight(colors));
  EXPECT_EQ(which, r.top);

  // A release on a label chooses nothing.
  menutest::Script({At(40 + 4 + 7, 50 + 4 + 2 * 14 + 7)});
  EXPECT_EQ(menus::PopUpMenuSelect(colors, 50, 40, 1), 0);
}

// The swatches are drawn with the colours matched to the display, as the
// palette controls and the slides draw theirs; the matching ends with the
// drawing.
int gMatchedDraws = 0, gDraws = 0;
void CountingColorDraw(MenuRef menu, const Rect* r, int16_t item, intptr_t data) {
  ++gDraws;
  if (gfx::IsColorMatching()) ++gMatchedDraws;
  ColorDraw(menu, r, item, data);
}

TEST_F(Swatches, TheSwatchesAreDrawnMatchedToTheDisplay) {
  MenuRef counted = menus::NewMenu(59, "");
  MakeGraphicsMenu(counted, CountingColorDraw, ColorCalc, ColorEnable, ColorHilite, ColorRect);
  gMatchedDraws = gDraws = 0;
  const Rect rect{0, 0, int16_t(menus::GetMenuHeight(counted)), int16_t(menus::GetMenuWidth(counted))};
  gfx::Port port = menutest::DrawMenu(counted, rect, 0);
  EXPECT_GT(gDraws, 100);
  EXPECT_EQ(gMatchedDraws, gDraws);
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(port);
  EXPECT_FALSE(gfx::IsColorMatching()) << "the matching ends with the drawing";
  gfx::SetPort(saved);
  gfx::DisposePort(port);
  menus::DisposeMenu(counted);
}

TEST_F(Swatches, DisposingTheMenuForgetsItsRecord) {
  menus::DisposeMenu(colors);
  EXPECT_FALSE(Find_MyMenu(colors));
  menutest::Script({At(10 + 50 + 22 + 11, 10 + 11)});
  EXPECT_EQ(menus::ChoiceItem(menus::PopUpMenuSelect(patterns, 10, 10, 1)), 2);
}

}  // namespace
