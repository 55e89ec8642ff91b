// Pop-up items: the menus of string-list pop-ups, the colour pop-up's
// sample and the graphic pop-up's menu.
#include <string>

#include "drawing/colors.h"
#include "drawing/patterns.h"
#include "platform/menus/menu_tracking.h"
#include "tests/support/reference_images.h"
#include "tests/ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"

namespace {

// The dialog 9100: 2 a pop-up of a missing list, 3 of three strings, 4 a
// colour pop-up, 5 a graphic pop-up of menu 9101.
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
  InitPatterns();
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
      EXPECT_LE(ink.right, ink.left) << "pattern 1 draws no sample";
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
Point chooseAt;
bool MouseAt(Point* where) {
  *where = chooseAt;
  return false;  // released there
}

TEST_F(Popups, AGraphicPopupPopsItsMenuAndTakesTheChoice) {
  ShowADialog(w);
  fallback = menus::NewMenu(9101, "");
  for (const char* t : {"One", "Two", "Three"}) menus::AppendMenuItem(fallback, t);
  GraphicPopupHooks hooks{Prepare, GraphicsMenu};
  EXPECT_EQ(GenericPopupClick(list, 5, nullptr), 0);  // no menu of that number yet
  SetGraphicPopupHooks(&hooks);
  SetItemValue(list, 5, 2);
  // The mouse stays where the pop-up puts the current item: it is chosen.
  Rect box = GetPopupRect(ItemOf(list, 5));
  chooseAt = win::LocalToGlobal(w, Point{int16_t(box.top + 8), int16_t(box.left + 10)});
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

}  // namespace
