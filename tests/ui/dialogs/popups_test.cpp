// Pop-up items: the menus of string-list pop-ups, the colour pop-up's
// sample and the graphic pop-up's menu.
#include <string>

#include "drawkit/colors.h"
#include "drawkit/patterns.h"
#include "platform/menus/menu_tracking.h"
#include "tests/support/reference_images.h"
#include "tests/ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/units_popup.h"
#include "tests/support/loaded_patterns.h"

namespace {

// The dialog 9100: 2 a pop-up of a missing list, 3 of three strings, 4 a
// colour pop-up, 5 a graphic pop-up of menu 9101, 6 a units pop-up and 7
// its counter.
struct Popups : Dialogs {
  WindowRef w = 0;
  DialogItemListH list;
  void SetUp() override {
    Dialogs::SetUp();
    w = Open(9100);
    list = DialogItemsOf(w);
  }
  void TearDown() override {
    CloseADialog(w);
    SetGraphicPopupHooks(nullptr);
    menus::SetMouseSource(nullptr);
    Dialogs::TearDown();
  }
};

TEST_F(Popups, AStringListPopupHoldsItsListAsUTF8) {
  ControlRef c = ItemOf(list, 3)->control;
  MenuRef menu = ctl::GetControlMenu(c);
  ASSERT_NE(menu, 0u);
  EXPECT_EQ(ctl::GetControlMaximum(c), 3);
  ASSERT_EQ(menus::CountMenuItems(menu), 3);
  EXPECT_EQ(menus::GetMenuItemText(menu, 1), "Plain");
  EXPECT_EQ(menus::GetMenuItemText(menu, 2), "Caf\xC3\xA9");
  EXPECT_EQ(ItemOf(list, 3)->value, 1);
  FillStringPopup(list, 3, c);  // filled again: the list once, not twice
  EXPECT_EQ(menus::CountMenuItems(menu), 3);
  MenuRef none = ctl::GetControlMenu(ItemOf(list, 2)->control);
  EXPECT_EQ(none ? menus::CountMenuItems(none) : 0, 0);  // a missing list leaves it empty
}

TEST_F(Popups, APanelsStringListPopupIsFilledEachTimeItIsEntered) {
  CloseADialog(w);
  Handle table = res::Get(FourCC("PNEL"), 1000);
  res::Detach(table);
  ASSERT_EQ(GetAPanelDialog(1595, table, 2, 0, &w), 1);  // export and import
  for (int round = 0; round < 2; ++round) {
    DialogItemListH panel = GetCurrentPanelData(w);
    ASSERT_TRUE(panel);
    MenuRef menu = ctl::GetControlMenu(ItemOf(panel, 5)->control);
    ASSERT_NE(menu, 0u) << round;
    EXPECT_EQ(menus::CountMenuItems(menu), 7) << round;
    EXPECT_EQ(menus::GetMenuItemText(menu, 7), "1200 dpi") << round;
    ExitPanel(w);
    EnterPanel(w, 2);
  }
  CloseAPanelDialog(w);
  w = Open(9100);  // for TearDown
  list = DialogItemsOf(w);
}

TEST_F(Popups, AColourPopupDrawsItsLineOrNothingForNoPattern) {
  testpatterns::LoadedPatterns patterns;
  patterns.Load();
  InitTheColors();
  ShowADialog(w);
  Rect box = ItemOf(list, 4)->rect;
  const struct { uint8_t pattern; bool ink; } cases[] = {{3, true}, {1, false}};
  for (const auto& c : cases) {
    ItemOf(list, 4)->dataBytes[2] = c.pattern;
    cairo_surface_t* s = Render(w);
    // Inside the menu box, left of its arrow.
    refimages::Box inner{box.left + 6, box.top + 4, box.right - 24, box.bottom - 4};
    refimages::Box ink = refimages::InkBounds(s, refimages::PixelAt(s, inner.left, inner.top), inner);
    if (!c.ink) {
      // Pattern 1 shows the no-value text ('STR#' 4000 item 11), not a line.
      EXPECT_GT(ink.bottom - ink.top, 3) << "pattern 1 draws no line sample";
      EXPECT_LT(ink.right - ink.left, (box.right - box.left) / 2);
      continue;
    }
    EXPECT_EQ(ink.bottom - ink.top, 3);  // pen width 3: a line 3 pixels thick
    EXPECT_GT(ink.right - ink.left, (box.right - box.left) / 2);
    EXPECT_EQ(refimages::PixelAt(s, (ink.left + ink.right) / 2, ink.top + 1) & 0xFFFFFF, 0u);  // black
  }
}

std::vector<int16_t> prepared;
void Prepare(int16_t title, int16_t colour, int16_t pattern) { prepared = {title, colour, pattern}; }
MenuRef fallback = 0;
MenuRef GraphicsMenu(int16_t number) { return number == 9101 ? fallback : 0; }
// The mouse pressed a little below the item to choose, moved onto it and
// released there (a release without a move leaves a pop-up open).
Point chooseAt;
int mouseReads = 0;
bool MouseAt(Point* where) {
  *where = chooseAt;
  if (mouseReads++ == 0) {
    where->v = int16_t(where->v + 6);
    return true;
  }
  return false;
}

TEST_F(Popups, AGraphicPopupPopsItsMenuAndTakesTheChoice) {
  ShowADialog(w);
  fallback = menus::NewMenu(9101, "");
  for (const char* t : {"One", "Two", "Three"}) menus::AppendMenuItem(fallback, t);
  GraphicPopupHooks hooks{Prepare, GraphicsMenu};
  EXPECT_EQ(GenericPopupClick(list, 5, nullptr), 0);  // no menu of that number yet
  SetGraphicPopupHooks(&hooks);
  SetItemValue(list, 5, 2);
  // The mouse ends where the pop-up puts the current item: it is chosen.
  Rect box = GetPopupRect(ItemOf(list, 5));
  chooseAt = win::LocalToGlobal(w, Point{int16_t(box.top + 8), int16_t(box.left + 10)});
  mouseReads = 0;
  menus::SetMouseSource(MouseAt);
  PopupHValue = 0;
  EXPECT_EQ(GenericPopupClick(list, 5, nullptr), 1);
  EXPECT_EQ(prepared, (std::vector<int16_t>{0, 2, 2}));
  EXPECT_EQ(ItemOf(list, 5)->value, 2);
  EXPECT_EQ(PopupHValue, 9101);
  SetItemFlagEX(list, 5, kItemDisabled, 2);
  EXPECT_EQ(GenericPopupClick(list, 5, nullptr), 0);  // disabled: not taken
  menus::DisposeMenu(fallback);
}

// Lengths in the new unit, limited to 0 .. 10 inches.
void ToUnit(int16_t unit, double length, double* value, double* maximum, double* minimum, double* increment) {
  LengthToCounterValue(unit, length, value);
  LengthToCounterValue(unit, 10 * 18432.0, maximum);
  *minimum = 0;
  LengthToCounterValue(unit, 1536, increment);  // six points
}

TEST_F(Popups, AUnitsPopupShowsItsCountersLengthInTheChosenUnit) {
  MenuRef units = menus::NewMenu(0, "");
  for (const char* u : {"in", "cm", "pt", "pica", "cicero"}) menus::AppendMenuItem(units, u);
  InitUnits(list, 6, units, 1, procs::RefOf(ToUnit));  // inches
  double value = 1.23456, maximum = 10, minimum = 0, increment = 1;
  InitUnitsCounter(list, &value, &maximum, &minimum, &increment, 7);
  EXPECT_EQ(ctl::GetEditText(ItemOf(list, 7)->control), "1.2346");  // rounded
  const struct { int16_t menuItem; const char* shown; int32_t length; } steps[] = {
      {3, "88.8912", 22756}, {4, "7.4076", 22756}, {1, "1.2346", 22756}};  // no drift
  for (const auto& step : steps) {
    ItemOf(list, 6)->value = step.menuItem;  // as a choice in the control's menu leaves it
    EXPECT_EQ(UnitsClick(list, 6, nullptr), 1);
    EXPECT_EQ(GetOldUnits(6), step.menuItem - 1);
    EXPECT_EQ(ctl::GetEditText(ItemOf(list, 7)->control), step.shown) << step.menuItem;
    EXPECT_EQ(UnitCounterValueToLength(list, 7, int16_t(step.menuItem - 1)), step.length) << step.menuItem;
  }
  ctl::SetEditText(ItemOf(list, 7)->control, "2.5");
  EXPECT_EQ(UnitCounterValueToLength(list, 7, 3), 7680);  // 2.5 picas
  menus::DisposeMenu(units);
}

}  // namespace
