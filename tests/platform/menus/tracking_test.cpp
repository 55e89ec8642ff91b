// Choosing from menus: command keys of the bar, tracking a scripted drag
// through the bar, pop-ups and submenus, and a custom definition's messages.
#include <gtest/gtest.h>

#include <vector>

#include "platform/menus/menu_tracking.h"

using namespace menus;

namespace {

constexpr MenuCommand Cmd(const char (&s)[5]) { return FourCC(s); }
constexpr uint32_t kCmd = 0x100, kShift = 0x200;

// A scripted drag: each poll answers the next point, the last with the button up.
std::vector<Point> gPath;
size_t gAt = 0;
bool Scripted(Point* where) {
  if (gPath.empty()) return false;
  *where = gPath[std::min(gAt, gPath.size() - 1)];
  return ++gAt < gPath.size();
}
void Drag(std::vector<Point> path) {
  gPath = std::move(path);
  gAt = 0;
}
Point At(int h, int v) { return gfx::MakePoint(h, v); }

// Status updates disable 'save' whenever it is asked about.
std::vector<MenuCommand> gUpdated;
void RefuseSave(MenuRef menu, MenuItemIndex item, MenuCommand command) {
  gUpdated.push_back(command);
  if (command == Cmd("save")) DisableMenuItem(menu, item);
}

class TrackingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMouseSource(Scripted);
    file_ = NewMenu(129, "File");
    AppendMenuItem(file_, "New", Cmd("new "));
    SetItemCommandKey(file_, 1, 'N');
    AppendMenuItem(file_, "Save", Cmd("save"));
    SetItemCommandKey(file_, 2, 'S');
    AppendMenuItem(file_, "Save As\u2026", Cmd("svas"));
    SetItemCommandKey(file_, 3, 'S');
    SetMenuItemModifiers(file_, 3, kMenuShiftModifier);
    AppendSeparator(file_);
    AppendMenuItem(file_, "Export");
    export_ = NewMenu(200, "Export");
    AppendMenuItem(export_, "PDF", Cmd("EPDF"));
    SetItemCommandKey(export_, 1, 'E');
    AppendMenuItem(export_, "Picture", Cmd("EPCT"));
    SetMenuItemHierarchicalMenu(file_, 5, export_);
    edit_ = NewMenu(130, "Edit");
    AppendMenuItem(edit_, "Undo", Cmd("undo"));
    SetItemCommandKey(edit_, 1, 'z');
    InsertMenu(file_, 0);
    InsertMenu(edit_, 0);
    InsertMenu(export_, kInsertHierarchicalMenu);
  }
  void TearDown() override {
    SetMenuHooks(MenuHooks());
    SetMouseSource(nullptr);
    SetMenuScreenShift(Point{0, 0});
    gUpdated.clear();
    ResetMenus();
  }
  MenuRef file_, export_, edit_;
};

TEST_F(TrackingTest, CommandKeysSelectTheItemWithThatKeyAndModifiers) {
  struct Case {
    char key;
    uint32_t modifiers;
    MenuID menu;
    MenuItemIndex item;
  };
  const Case cases[] = {
      {'n', kCmd, 129, 1},          {'S', kCmd, 129, 2}, {'s', kCmd | kShift, 129, 3},
      {'Z', kCmd, 130, 1},          {'E', kCmd, 200, 1},  // in a submenu
      {'n', 0, 0, 0},               {'n', kCmd | 0x800, 0, 0}, {'q', kCmd, 0, 0},
  };
  for (const Case& k : cases) {
    int32_t choice = MenuKey(k.key, k.modifiers);
    EXPECT_EQ(ChoiceMenuID(choice), k.menu) << k.key << " " << k.modifiers;
    EXPECT_EQ(ChoiceItem(choice), k.item) << k.key << " " << k.modifiers;
  }
  MenuRef m;
  MenuItemIndex i;
  ASSERT_TRUE(MenuOfChoice(MenuKey('E', kCmd), &m, &i));
  EXPECT_EQ(m, export_);
  EXPECT_EQ(GetMenuItemCommandID(m, i), Cmd("EPDF"));
}

TEST_F(TrackingTest, DisabledItemOrMenuCannotBeChosen) {
  DisableMenuItem(file_, 1);
  EXPECT_EQ(MenuKey('N', kCmd), 0);
  EnableMenuItem(file_, 1);
  DisableMenuItem(edit_, 0);
  EXPECT_EQ(MenuKey('Z', kCmd), 0);

  // The status update runs before the key is matched, and may refuse it.
  MenuHooks hooks;
  hooks.updateStatus = RefuseSave;
  SetMenuHooks(hooks);
  EXPECT_EQ(MenuKey('S', kCmd), 0);
  EXPECT_EQ(gUpdated, std::vector<MenuCommand>{Cmd("save")});

  // By the mouse: the press on the title, the drag to Save, the release there.
  Rect title = GetMenuTitleRect(1);
  Point press = At(title.left + 5, title.top + 5);
  EnableMenuItem(file_, 2);
  Drag({press, At(title.left + 20, title.bottom + 19 + 5)});
  EXPECT_EQ(MenuSelect(press), 0);
}

TEST_F(TrackingTest, DragThroughTheBarAndIntoASubmenu) {
  Rect fileTitle = GetMenuTitleRect(1), editTitle = GetMenuTitleRect(2);
  ASSERT_LT(fileTitle.right, editTitle.right);
  Point press = At(fileTitle.left + 5, fileTitle.top + 5);
  int row = fileTitle.bottom;  // rows of 19 pixels, the separator 10
  // To Edit's title and its first item: Undo.
  Drag({press, At(editTitle.left + 5, editTitle.top + 5), At(editTitle.left + 10, row + 9)});
  EXPECT_EQ(MenuSelect(press), (130 << 16) | 1);

  // Back in File: Export (row 5, after the separator) opens its submenu to
  // the right; moving right into it and down to its second item.
  int exportV = row + 3 * 19 + 10 + 9;
  int subLeft = fileTitle.left + GetMenuWidth(file_) - 2;
  Drag({press, At(fileTitle.left + 10, exportV), At(subLeft + 10, exportV),
        At(subLeft + 10, exportV + 19)});
  EXPECT_EQ(MenuSelect(press), (200 << 16) | 2);

  // Released outside every menu, or on the hierarchical item itself: nothing.
  Drag({press, At(fileTitle.left + 10, exportV), At(600, 600)});
  EXPECT_EQ(MenuSelect(press), 0);
  Drag({press, At(fileTitle.left + 10, exportV)});
  EXPECT_EQ(MenuSelect(press), 0);
  EXPECT_EQ(MenuSelect(At(900, 5)), 0);  // no title there
}

// Where the bar stands on the screen (a window's own copy of it, far to the
// right) does not change a menu's size, and every menu opens wholly on the
// screen: File below its title, moved left where it would pass the right
// edge, and Export to File's right where there is room, else to its left.
std::vector<Rect> gShownAtEnd;
bool ScriptedNotingShown(Point* where) {
  const bool down = Scripted(where);
  gShownAtEnd.clear();
  Rect r;
  for (uint16_t i = 0; GetShownMenu(i, nullptr, &r, nullptr); ++i) gShownAtEnd.push_back(r);
  return down;
}

TEST_F(TrackingTest, MenusOpenWhollyOnTheScreenWhereverTheBarStands) {
  SetMouseSource(ScriptedNotingShown);
  CalcMenuSize(file_);
  CalcMenuSize(export_);
  const int fileWidth = GetMenuWidth(file_), exportWidth = GetMenuWidth(export_);
  const Rect screen = GetMenuScreenBounds(), title = GetMenuTitleRect(1);
  const int screenWidth = screen.right - screen.left;
  struct Case {
    const char* name;
    int shift;              // the bar's left edge on the screen
    bool fileMoved, exportLeft;
  };
  const Case cases[] = {
      {"the bar at the screen's left", 0, false, false},
      {"Export would pass the right edge", screenWidth - title.left - fileWidth - exportWidth / 2, false, true},
      {"File would pass the right edge", screenWidth - title.left - fileWidth / 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetMenuScreenShift(Point{0, int16_t(c.shift)});
    const Rect visible = GetMenuVisibleBounds();
    EXPECT_EQ(visible.right - visible.left, screenWidth);
    // Pressed on File, dragged to Export (row 5, after the separator), held
    // there (the menus shown are noted at each poll) and released there: no
    // choice, and both menus shown at the end.
    const Point press = At(title.left + 5, title.top + 5);
    const Rect file = GetMenuTitleRect(1);
    const int exportV = file.bottom + 3 * 19 + 10 + 9;
    const int fileLeft = c.fileMoved ? visible.right - fileWidth : file.left;
    Drag({press, At(fileLeft + 10, exportV), At(fileLeft + 10, exportV)});
    EXPECT_EQ(MenuSelect(press), 0);
    ASSERT_EQ(gShownAtEnd.size(), 2u);
    const Rect& shownFile = gShownAtEnd[0];
    const Rect& shownExport = gShownAtEnd[1];
    EXPECT_EQ(shownFile.left, fileLeft);
    EXPECT_EQ(shownFile.right - shownFile.left, fileWidth);
    EXPECT_EQ(shownExport.right - shownExport.left, exportWidth);
    for (const Rect& r : gShownAtEnd) {
      EXPECT_GE(r.left, visible.left);
      EXPECT_LE(r.right, visible.right);
    }
    if (c.exportLeft) {
      EXPECT_EQ(shownExport.right, shownFile.left + 2);
    } else {
      EXPECT_EQ(shownExport.left, shownFile.right - 2);
    }
  }
}

// A click on a pop-up (pressed and released in place) leaves it open: the
// next press on an item chooses it at release; a press outside closes it
// with no choice.
std::vector<std::pair<NextInput, Point>> gInputs;
size_t gInputAt = 0;
NextInput ScriptedInput(Point* where, char* key) {
  if (gInputAt >= gInputs.size()) return kNextInputNone;
  auto [kind, at] = gInputs[gInputAt++];
  *where = at;
  *key = 0;
  if (kind == kNextInputPress) Drag({at});  // released where pressed
  return kind;
}

TEST_F(TrackingTest, AClickedPopUpStaysOpenForTheNextPress) {
  MenuRef pop = NewMenu(61, "");
  for (const char* t : {"One", "Two", "Three"}) AppendMenuItem(pop, t);
  SetNextInputSource(ScriptedInput);
  const Point two = At(300, 200 - 19);
  gInputs = {{kNextInputMove, two}, {kNextInputPress, two}};
  gInputAt = 0;
  Drag({At(300, 200)});
  EXPECT_EQ(PopUpMenuSelect(pop, 200 - 9, 290, 3), (61 << 16) | 2);
  EXPECT_EQ(gInputAt, 2u);

  gInputs = {{kNextInputPress, At(700, 500)}};
  gInputAt = 0;
  Drag({At(300, 200)});
  EXPECT_EQ(PopUpMenuSelect(pop, 200 - 9, 290, 3), 0);

  // Pressed, moved to another item and released there: chosen at once; so
  // is the item pressed on when the mouse went away and came back.
  gInputs.clear();
  Drag({At(300, 200), two});
  EXPECT_EQ(PopUpMenuSelect(pop, 200 - 9, 290, 3), (61 << 16) | 2);
  Drag({At(300, 200), two, At(300, 200)});
  EXPECT_EQ(PopUpMenuSelect(pop, 200 - 9, 290, 3), (61 << 16) | 3);
  SetNextInputSource(nullptr);
  DisposeMenu(pop);
}

// Keys typed while a click keeps the menus open: each call answers the
// next key; then no more input.
std::string gKeys;
size_t gKeyAt = 0;
NextInput ScriptedKeys(Point* where, char* key) {
  if (gKeyAt >= gKeys.size()) return kNextInputNone;
  *where = At(0, 0);
  *key = gKeys[gKeyAt++];
  return kNextInputKey;
}
constexpr char kLeft = 28, kRight = 29, kUp = 30, kDown = 31, kReturn = 13, kEnter = 3, kEsc = 27;

// A click on File leaves its menu open (New, Save disabled, Save As…, a
// separator, Export ▸ PDF, Picture; then Edit: Undo); the arrow keys move
// through the items that can be chosen, into and out of the submenu and on
// to the next menu, and Return or Enter chooses.
TEST_F(TrackingTest, TheArrowKeysMoveThroughAClickedMenuAndReturnChooses) {
  DisableMenuItem(file_, 2);
  SetNextInputSource(ScriptedKeys);
  const Rect title = GetMenuTitleRect(1);
  const Point press = At(title.left + 5, title.top + 5);
  const struct {
    std::string keys;
    MenuID menu;
    MenuItemIndex item;
  } cases[] = {
      {{kDown, kReturn}, 129, 1},
      {{kDown, kDown, kReturn}, 129, 3},                      // Save, disabled, passed over
      {{kDown, kDown, kDown, kDown, kDown, kEnter}, 0, 0},  // at Export, the end: Enter opens its submenu
      {{kDown, kDown, kDown, kRight, kReturn}, 200, 1},       // into Export, at PDF
      {{kDown, kDown, kDown, kRight, kDown, kReturn}, 200, 2},
      {{kDown, kDown, kDown, kRight, kLeft, kUp, kReturn}, 129, 3},  // out again, up to Save As
      {{kUp, kUp, kUp, kReturn}, 129, 1},  // from nothing, up: Export, Save As, New
      {{kRight, kDown, kReturn}, 130, 1},                            // no submenu: on to Edit
      {{kLeft, kDown, kReturn}, 130, 1},                             // back from File: the last menu
      {{kDown, kEsc, kReturn}, 0, 0},
      {{kDown}, 0, 0},  // no more input
  };
  for (const auto& c : cases) {
    gKeys = c.keys;
    gKeyAt = 0;
    Drag({press});  // a click on the title
    const int32_t choice = MenuSelect(press);
    EXPECT_EQ(ChoiceMenuID(choice), c.menu) << testing::PrintToString(c.keys);
    EXPECT_EQ(ChoiceItem(choice), c.item) << testing::PrintToString(c.keys);
    EXPECT_FALSE(GetShownMenu(0, nullptr, nullptr, nullptr)) << "the menus are closed";
  }
  // A clicked pop-up takes the keys too; Left and Right stay in it.
  MenuRef pop = NewMenu(62, "");
  for (const char* t : {"One", "Two", "Three"}) AppendMenuItem(pop, t);
  gKeys = {kUp, kUp, kRight, kReturn};
  gKeyAt = 0;
  Drag({At(300, 200)});
  EXPECT_EQ(PopUpMenuSelect(pop, 200 - 9, 290, 3), (62 << 16) | 1) << "from Three, up twice";
  SetNextInputSource(nullptr);
  DisposeMenu(pop);
}

TEST_F(TrackingTest, StandardPopUpPutsTheChosenItemAtThePointAndStaysOnScreen) {
  MenuRef pop = NewMenu(60, "");
  for (const char* t : {"One", "Two", "Three"}) AppendMenuItem(pop, t);
  // The menu opens with the current item under the mouse: clicked there, and
  // pressed there again, that item is chosen.
  SetNextInputSource(ScriptedInput);
  gInputs = {{kNextInputPress, At(300, 200)}};
  gInputAt = 0;
  Drag({At(300, 200)});
  EXPECT_EQ(PopUpMenuSelect(pop, 200 - 9, 290, 3), (60 << 16) | 3);
  SetNextInputSource(nullptr);

  int16_t which = 2;
  Rect r = GetMenuScreenBounds();
  CalcMenuSize(pop);
  CallMenuDefinition(pop, kMenuPopUpMsg, &r, Point{290, 10}, &which);
  EXPECT_EQ(r.top, GetMBarHeight());  // would start above the screen
  EXPECT_EQ(r.bottom - r.top, 3 * 19);
  r = GetMenuScreenBounds();
  CallMenuDefinition(pop, kMenuPopUpMsg, &r, Point{1020, 760}, &which);
  EXPECT_LE(r.right, GetMenuScreenBounds().right);
  EXPECT_LE(r.bottom, GetMenuScreenBounds().bottom);
}

// A custom definition of a grid of 2 x 2 swatches, 30 pixels each, which
// records the messages it gets.
struct GridLog {
  std::vector<int16_t> messages;
  int drawnItems = 0;
  MenuTrackingData seenWhileDrawing{};
  bool portWasCurrent = false;
};
GridLog gLog;
Rect gMenuRect;

Rect Swatch(const Rect& menuRect, int item) {
  int col = (item - 1) % 2, row = (item - 1) / 2;
  return Rect{int16_t(menuRect.top + 30 * row), int16_t(menuRect.left + 30 * col),
              int16_t(menuRect.top + 30 * row + 30), int16_t(menuRect.left + 30 * col + 30)};
}

void GridDef(int16_t message, MenuRef menu, Rect* menuRect, Point hitPt, int16_t* whichItem) {
  gLog.messages.push_back(message);
  switch (message) {
    case kMenuSizeMsg:
      SetMenuItemCount(menu, 4);
      SetMenuWidth(menu, 60);
      SetMenuHeight(menu, 60);
      break;
    case kMenuPopUpMsg:  // top-left at the point, whatever the item
      *menuRect = Rect{hitPt.h, hitPt.v, int16_t(hitPt.h + 60), int16_t(hitPt.v + 60)};
      *whichItem = hitPt.h;
      break;
    case kMenuDrawMsg: {
      auto* d = reinterpret_cast<MenuDrawData*>(whichItem);
      gLog.seenWhileDrawing = d->trackingData;
      gLog.portWasCurrent = d->context && gfx::GetPort().ref == d->context.ref;
      gMenuRect = *menuRect;
      for (int i = 1; i <= 4; ++i) {
        DrawThemeMenuItem(*menuRect, Swatch(*menuRect, i), d->trackingData.virtualMenuTop,
                          d->trackingData.virtualMenuBottom, kThemeMenuActive, 0, nullptr, 0);
        ++gLog.drawnItems;
      }
      break;
    }
    case kMenuFindItemMsg: {
      auto* d = reinterpret_cast<MenuFindData*>(whichItem);
      d->trackingData.itemSelected = d->trackingData.itemUnderMouse = 0;
      for (int i = 1; i <= 4; ++i) {
        if (!gfx::PtInRect(hitPt, Swatch(*menuRect, i))) continue;
        d->trackingData.itemUnderMouse = MenuItemIndex(i);
        d->trackingData.itemRect = Swatch(*menuRect, i);
        if (i != 4) d->trackingData.itemSelected = MenuItemIndex(i);  // swatch 4 is refused
      }
      break;
    }
    case kMenuThemeSavvyMsg:
      *whichItem = kThemeSavvyMenuResponse;
      break;
    default:
      break;
  }
}

std::vector<MenuItemIndex> gTargets;
void Targeted(MenuRef, MenuItemIndex item) { gTargets.push_back(item); }

TEST_F(TrackingTest, CustomDefinitionIsSizedDrawnAndAnswersTheChoice) {
  gLog = GridLog();
  MenuRef grid = NewMenu(57, "");
  SetMenuDefinition(grid, GridDef);
  EXPECT_EQ(gLog.messages, std::vector<int16_t>{kMenuInitMsg});
  CalcMenuSize(grid);
  EXPECT_EQ(CountMenuItems(grid), 4);
  EXPECT_EQ(GetMenuWidth(grid), 60);

  MenuHooks hooks;
  hooks.targeted = Targeted;
  SetMenuHooks(hooks);
  gTargets.clear();
  // Pop up at (100, 50); move over swatch 2, then 4 (refused), release on 3.
  Drag({At(100 + 40, 50 + 10), At(100 + 40, 50 + 40), At(100 + 10, 50 + 40)});
  int32_t choice = PopUpMenuSelect(grid, 50, 100, 1);
  EXPECT_EQ(choice, (57 << 16) | 3);
  EXPECT_EQ(gMenuRect.top, 50);
  EXPECT_EQ(gMenuRect.left, 100);
  EXPECT_EQ(gLog.drawnItems, 4);
  EXPECT_TRUE(gLog.portWasCurrent);
  EXPECT_EQ(gLog.seenWhileDrawing.virtualMenuTop, 50);
  EXPECT_EQ(gTargets, (std::vector<MenuItemIndex>{2, 4, 3}));
  std::vector<int16_t> sequence(gLog.messages.begin() + 1, gLog.messages.end());
  ASSERT_GE(sequence.size(), 4u);
  EXPECT_EQ(sequence[0], kMenuSizeMsg);
  EXPECT_EQ(sequence[1], kMenuPopUpMsg);
  EXPECT_EQ(sequence[2], kMenuDrawMsg);
  EXPECT_EQ(sequence[3], kMenuFindItemMsg);
  EXPECT_FALSE(GetMenuTrackingData(grid, nullptr));  // hidden again

  // Released on the refused swatch: no choice.
  Drag({At(100 + 40, 50 + 40)});
  EXPECT_EQ(PopUpMenuSelect(grid, 50, 100, 1), 0);

  gLog.messages.clear();
  DisposeMenu(grid);
  EXPECT_EQ(gLog.messages, std::vector<int16_t>{kMenuDisposeMsg});
}

}  // namespace
