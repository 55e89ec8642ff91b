// The sample menu bar from its layout, chosen from by posted command keys
// and a posted drag through the bar, its choices and status updates
// arriving as events on the application target.
#include <gtest/gtest.h>

#include <vector>

#include "platform/clock/clock.h"
#include "platform/events/input.h"
#include "platform/menus/menu_events.h"
#include "platform/menus/menu_layouts.h"

using namespace menus;

namespace {

std::vector<ev::Command> gProcessed;
std::vector<MenuCommand> gUpdated;
std::vector<bool> gOpened;
MenuCommand gRefused = 0;  // the status handler disables this command

OSStatus AppEvents(ev::EventHandlerCallRef, ev::EventRef e, void*) {
  if (ev::GetEventClass(e) == ev::kClassMenu) {
    uint8_t first = 0;
    ev::GetEventParameter(e, kParamMenuFirstOpen, ev::kTypeBoolean, nullptr, 1, nullptr, &first);
    gOpened.push_back(first != 0);
    return ev::kEventNotHandledErr;
  }
  ev::Command c{};
  ev::GetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof c, nullptr, &c);
  if (ev::GetEventKind(e) == ev::kCommandProcess) {
    gProcessed.push_back(c);
    return ev::kNoErr;
  }
  gUpdated.push_back(c.commandID);
  if (c.commandID == gRefused) DisableMenuItem(c.menuRef, c.menuItem);
  return ev::kNoErr;
}

class SampleMenuBar : public ::testing::Test {
 protected:
  void SetUp() override {
    clk::SetFakeTime(3000000000.0, 100);
    ev::FlushEventQueue();
    ev::ResetInputState();
    gProcessed.clear();
    gUpdated.clear();
    gOpened.clear();
    gRefused = 0;
    SetMenuHooks(EventMenuHooks());
    nib::SetLayoutFile("");
    nib::NibRef ref = 0;
    ASSERT_EQ(nib::Open("sample", &ref), kNoErr);
    Handle bar = nullptr;
    ASSERT_EQ(CreateMenuBarFromNib(ref, "Sample MenuBar", &bar), kNoErr);
    nib::Close(ref);
    ASSERT_TRUE(SetMenuBar(bar));
    mem::DisposeHandle(bar);
    InstallMenuEventHandlers();
    static const ev::EventTypeSpec kTypes[] = {{ev::kClassCommand, ev::kCommandProcess},
                                               {ev::kClassCommand, ev::kCommandUpdateStatus},
                                               {ev::kClassMenu, kMenuOpening}};
    ev::InstallEventHandler(ev::GetApplicationTarget(), AppEvents, 3, kTypes, nullptr, &handler);
  }
  void TearDown() override {
    ev::RemoveEventHandler(handler);
    SetMenuHooks(MenuHooks());
    SetMouseSource(nullptr);
    ResetMenus();
    ev::FlushEventQueue();
    ev::ResetInputState();
    clk::UseRealTime();
  }
  std::vector<MenuCommand> Processed() {
    std::vector<MenuCommand> out;
    for (const ev::Command& c : gProcessed) out.push_back(c.commandID);
    return out;
  }
  EventHandlerRef handler = 0;
};

constexpr MenuCommand C(const char (&s)[5]) { return ev::Code(s); }

TEST_F(SampleMenuBar, TheLayoutGivesTheBarItsMenusKeysMarksAndSubmenu) {
  ASSERT_EQ(CountMenuBarMenus(), 2);
  MenuRef file = GetMenuBarMenu(1), edit = GetMenuBarMenu(2);
  EXPECT_EQ(GetMenuTitle(file), "File");
  EXPECT_EQ(GetMenuID(edit), 129);
  EXPECT_EQ(GetItemCommandKey(file, 5), 'S');
  EXPECT_EQ(GetMenuItemModifiers(file, 5), kMenuShiftModifier);
  EXPECT_TRUE(IsSeparator(file, 4));
  EXPECT_FALSE(IsMenuItemEnabled(edit, 1));
  EXPECT_EQ(GetItemMark(edit, 6), kCheckMark);
  MenuRef recent = GetMenuItemHierarchicalMenu(file, 3);
  ASSERT_TRUE(recent);
  EXPECT_EQ(GetMenuID(recent), 130);
  MenuRef menu = 0;
  MenuItemIndex item = 0;
  ASSERT_TRUE(GetIndMenuItemWithCommandID(0, C("ORCM"), 1, &menu, &item));
  EXPECT_EQ(menu, recent);
}

TEST_F(SampleMenuBar, CommandKeysSendTheirItemsCommandUnlessDisabled) {
  struct Case {
    char key;
    uint32_t modifiers;
    MenuCommand command;  // 0: nothing chosen
  } cases[] = {
      {'n', ev::kCmdKey, C("new ")},
      {'S', ev::kCmdKey | ev::kShiftKey, C("svas")},
      {'g', ev::kCmdKey | ev::kOptionKey, C("GRID")},
      {'z', ev::kCmdKey, 0},  // Undo is disabled
      {'n', 0, 0},            // no Command key
      {'w', ev::kCmdKey, 0},  // refused by the status handler below
  };
  gRefused = C("clos");
  for (const Case& c : cases) {
    gProcessed.clear();
    ev::PostKeyDown(0, c.key, c.modifiers);
    ev::RunUntilIdle();
    if (c.command) {
      ASSERT_EQ(gProcessed.size(), 1u) << c.key;
      EXPECT_EQ(gProcessed[0].commandID, c.command);
      EXPECT_EQ(gProcessed[0].attributes & kCommandFromMenu, kCommandFromMenu);
    } else {
      EXPECT_TRUE(gProcessed.empty()) << c.key;
    }
  }
  // The status of a matched item was asked before it was chosen.
  EXPECT_NE(std::find(gUpdated.begin(), gUpdated.end(), C("clos")), gUpdated.end());
}

TEST_F(SampleMenuBar, APostedDragThroughTheBarChoosesAnItem) {
  Rect title = GetMenuTitleRect(1);
  Point press = gfx::MakePoint((title.left + title.right) / 2, (title.top + title.bottom) / 2);
  Point onNew = gfx::MakePoint(title.left + 20, title.bottom + 10);
  ev::PostMouseDown(press, 0);
  ev::PostMouseMoved(onNew, 0);
  ev::PostMouseUp(onNew, 0);
  ev::RunUntilIdle();
  EXPECT_EQ(Processed(), std::vector<MenuCommand>{C("new ")});
  ASSERT_FALSE(gOpened.empty());
  EXPECT_TRUE(gOpened[0]);
  EXPECT_NE(std::find(gUpdated.begin(), gUpdated.end(), C("svas")), gUpdated.end());

  // Released outside every menu: nothing is chosen.
  gProcessed.clear();
  ev::PostMouseDown(press, 0);
  ev::PostMouseMoved(gfx::MakePoint(600, 500), 0);
  ev::PostMouseUp(gfx::MakePoint(600, 500), 0);
  ev::RunUntilIdle();
  EXPECT_TRUE(gProcessed.empty());
}

// A click on a title leaves its menu open, as on the desktop: the next
// click chooses, opens another menu, or closes them.
TEST_F(SampleMenuBar, AClickOnATitleLeavesItsMenuOpenForTheNextClick) {
  Rect file = GetMenuTitleRect(1), edit = GetMenuTitleRect(2);
  auto centre = [](Rect r) { return gfx::MakePoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); };
  Point onNew = gfx::MakePoint(file.left + 20, file.bottom + 10);
  Point onCopy = gfx::MakePoint(edit.left + 20, edit.bottom + 19 + 10 + 19 + 10);  // Undo, separator, Cut
  Point onSeparator = gfx::MakePoint(file.left + 20, file.bottom + 3 * 19 + 5);
  Point away = gfx::MakePoint(600, 500);
  struct Step {
    char what;  // c click, m move, k Escape
    Point where;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::vector<MenuCommand> chosen;
  } cases[] = {
      {"click, move and click an item", {{'c', centre(file)}, {'m', onNew}, {'c', onNew}}, {C("new ")}},
      {"click on another title, then its item", {{'c', centre(file)}, {'c', centre(edit)}, {'c', onCopy}}, {C("copy")}},
      {"a separator keeps it open", {{'c', centre(file)}, {'c', onSeparator}, {'c', onNew}}, {C("new ")}},
      {"a click outside closes it", {{'c', centre(file)}, {'c', away}, {'c', onNew}}, {}},
      {"a click on its title closes it", {{'c', centre(file)}, {'c', centre(file)}}, {}},
      {"Escape closes it", {{'c', centre(file)}, {'k', onNew}, {'c', onNew}}, {}},
  };
  for (const auto& c : cases) {
    gProcessed.clear();
    for (const Step& s : c.steps) {
      if (s.what == 'c') {
        ev::PostMouseDown(s.where, 0);
        ev::PostMouseUp(s.where, 0);
      } else if (s.what == 'm') {
        ev::PostMouseMoved(s.where, 0);
      } else {
        ev::PostKeyDown(53, 27, 0);
      }
    }
    ev::RunUntilIdle();
    EXPECT_EQ(Processed(), c.chosen) << c.name;
    EXPECT_FALSE(GetShownMenu(0, nullptr, nullptr, nullptr)) << c.name;
  }
  // Pressed, dragged and released on an item chooses it as before.
  gProcessed.clear();
  ev::PostMouseDown(centre(file), 0);
  ev::PostMouseMoved(onNew, 0);
  ev::PostMouseUp(onNew, 0);
  ev::RunUntilIdle();
  EXPECT_EQ(Processed(), std::vector<MenuCommand>{C("new ")});
}

}  // namespace
