// Panel dialogs: entering, leaving, saving and switching panels, the
// selector, OK and Cancel, and what a switch leaves behind.
#include <utility>
#include <vector>

#include "tests/ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/text_items.h"

namespace {

// (panel item list number, message) in the order the procedure got them.
std::vector<std::pair<int16_t, int16_t>> panelLog;
int16_t saveAnswer = 1;
int16_t revertAnswer = 1;

int16_t LoggingPanels(WindowRef w, int16_t message, PanelEntry* entry) {
  panelLog.push_back({entry->dialogNumber, message});
  if (message == kPanelSave) return saveAnswer;
  if (message == kPanelRevert) return revertAnswer;
  int16_t answer = DefPanelProc(w, message, entry);
  if (message == kPanelEnter && answer && entry->dialogNumber == 1100) {
    // The counters' ranges; their values stay as the fields show them.
    DialogItemListH panel(entry->items);
    double maximum = 20, minimum = 1, step = 1;
    for (int16_t item : {2, 5}) {
      SetCounterRange(panel, item, &maximum, &minimum);
      SetCounterInc(panel, item, &step, 0);
    }
  }
  return answer;
}

struct Panels : Dialogs {
  WindowRef w = 0;
  DialogItemListH list;
  void SetUp() override {
    Dialogs::SetUp();
    panelLog.clear();
    saveAnswer = revertAnswer = 1;
  }
  void OpenPreferences(std::vector<int16_t> panels = {1100, 1101}, int16_t first = 0) {
    ASSERT_EQ(GetAPanelDialog(1595, PanelTable(panels, LoggingPanels), first, 0, &w), 1);
    list = DialogItemsOf(w);
  }
  // The selector chooses panel index, as a click on its tab does.
  int16_t Choose(int16_t index) {
    ItemOf(list, 3)->value = int16_t(index + 1);
    WindowClickParams click{};
    click.window = w;
    return DefClickItemProc(list, 3, &click);
  }
  bool PaneShown(int16_t number) {
    ControlRef pane = 0;
    ctl::GetControlByID(w, {FourCC("1594"), number}, &pane);
    return pane && ctl::IsControlVisible(pane);
  }
  std::string FieldText(DialogItemListH panel, int16_t item) { return ctl::GetEditText(ItemOf(panel, item)->control); }
};

typedef std::vector<std::pair<int16_t, int16_t>> Log;

TEST_F(Panels, OpeningEntersTheFirstPanelAndShowingFocusesItsFirstField) {
  OpenPreferences({1100, 1101}, 1);
  EXPECT_EQ(panelLog, (Log{{1101, kPanelEnter}}));
  EXPECT_EQ((*list)->currentPanel, 1);
  EXPECT_EQ(mainDialogData, list);
  DialogItemListH panel = GetCurrentPanelData(w);
  ASSERT_TRUE(panel);
  EXPECT_EQ((*panel)->running, 1);  // the active flag of a panel
  EXPECT_EQ(ctl::GetKeyboardFocus(w), 0u);
  EXPECT_TRUE(PaneShown(1101));
  EXPECT_FALSE(PaneShown(1100));
  ShowADialog(w);
  EXPECT_EQ(ctl::GetKeyboardFocus(w), ItemOf(panel, 7)->control);
  CloseAPanelDialog(w);
  EXPECT_FALSE(mainDialogData);
}

TEST_F(Panels, SwitchingAndBackReadsFreshListsAndKeepsWhatWasTyped) {
  OpenPreferences();
  DialogItemListH first = GetCurrentPanelData(w);
  ctl::SetEditText(ItemOf(first, 2)->control, "7");
  panelLog.clear();
  EXPECT_EQ(Choose(1), 2);
  EXPECT_EQ(panelLog, (Log{{1100, kPanelSave}, {1100, kPanelExit}, {1101, kPanelEnter}}));
  EXPECT_FALSE(IsValidHdl(first));  // the left panel's list went with the switch
  EXPECT_TRUE(PaneShown(1101));
  EXPECT_FALSE(PaneShown(1100));
  DialogItemListH second = GetCurrentPanelData(w);
  EXPECT_EQ(ctl::GetKeyboardFocus(w), ItemOf(second, 7)->control);  // a switch focuses the new panel
  ctl::SetEditText(ItemOf(second, 7)->control, "0.5");
  Choose(0);
  DialogItemListH again = GetCurrentPanelData(w);
  ASSERT_TRUE(again);
  EXPECT_EQ((*again)->dialogNumber, 1100);
  double v = 0;
  EXPECT_EQ(GetCounterValue(again, 2, &v), 1);
  EXPECT_EQ(v, 7);
  Choose(1);
  EXPECT_EQ(FieldText(GetCurrentPanelData(w), 7), "0.5");
  panelLog.clear();
  EXPECT_EQ(Choose(1), 2);  // the current panel again: no messages
  EXPECT_TRUE(panelLog.empty());
  CloseAPanelDialog(w);
}

TEST_F(Panels, SwitchingLeavesNoListsOrHandlersBehind) {
  OpenPreferences();
  Choose(1);
  Choose(0);
  size_t settled = mem::BytesInUse();
  for (int i = 0; i < 6; ++i) {
    Choose(1);
    Choose(0);
  }
  EXPECT_EQ(mem::BytesInUse(), settled);
  // Typing into the re-read panel reaches its list once.
  DialogItemListH panel = GetCurrentPanelData(w);
  ShowADialog(w);
  static int ups;
  ups = 0;
  ItemOf(panel, 2)->keyUpProc = procs::RefOf(+[](DialogItemListH, int16_t) { ++ups; });
  SelectTextItem(panel, 2, false);
  ev::PostKeyDown(0, '5', 0);
  ev::PostKeyUp(0, '5', 0);
  ev::RunUntilIdle();
  EXPECT_EQ(ups, 1);
  CloseAPanelDialog(w);
}

TEST_F(Panels, APanelThatWillNotLetGoKeepsTheDialogAndTheSelector) {
  OpenPreferences();
  saveAnswer = 0;
  EXPECT_EQ(Choose(1), 1);
  EXPECT_EQ((*list)->currentPanel, 0);
  EXPECT_TRUE(PaneShown(1100));
  // OK with a failing save: the default button's click does not end it.
  ShowADialog(w);
  (*list)->running = 1;
  ClickControl(w, ItemOf(list, 1)->control);
  ev::RunUntilIdle();
  EXPECT_EQ((*list)->running, 1);
  EXPECT_EQ((*list)->currentPanel, 0);
  saveAnswer = 1;
  ClickControl(w, ItemOf(list, 1)->control);
  ev::RunUntilIdle();
  EXPECT_EQ((*list)->running, 0);
  EXPECT_EQ((*list)->resultItem, 1);
  EXPECT_EQ((*list)->currentPanel, kNoPanel);
  EXPECT_EQ(CloseAPanelDialog(w), 1);
}

TEST_F(Panels, CancelRevertsAndLeavesWithoutACounterAlert) {
  OpenPreferences();
  ShowADialog(w);
  DialogItemListH panel = GetCurrentPanelData(w);
  ASSERT_EQ(ctl::GetKeyboardFocus(w), ItemOf(panel, 2)->control);
  ctl::SetEditText(ItemOf(panel, 2)->control, "12x");  // not a number
  revertAnswer = 0;                                      // not looked at
  panelLog.clear();
  ev::ResetBeepCount();
  ClickControl(w, ItemOf(list, 2)->control);
  RunDialog(w);
  EXPECT_EQ((*list)->resultItem, 2);
  EXPECT_EQ(panelLog, (Log{{1100, kPanelRevert}, {1100, kPanelExit}}));
  EXPECT_EQ(ev::BeepCount(), 0u);
  EXPECT_EQ(CloseAPanelDialog(w), 2);
}

TEST_F(Panels, NoCurrentPanelNeverReachesTheProcedureOrTheTable) {
  OpenPreferences({1100, 4321});  // the second panel's item list is missing
  Choose(1);
  EXPECT_EQ((*list)->currentPanel, kNoPanel);  // its enter failed
  EXPECT_FALSE(GetCurrentPanelData(w));
  for (uint8_t current : {kNoPanelYet, kNoPanel}) {
    (*list)->currentPanel = current;
    panelLog.clear();
    EXPECT_EQ(SavePanel(w), 1);
    EXPECT_EQ(RevertPanel(w), 1);
    EXPECT_EQ(ExitPanel(w), 1);
    EXPECT_TRUE(panelLog.empty()) << int(current);
  }
  EXPECT_EQ(EnterPanel(w, 2), 0);  // beyond the table
  EXPECT_EQ(EnterPanel(w, -1), 0);
  EXPECT_TRUE(panelLog.empty());
  EXPECT_EQ(PanelOK(w), 1);  // nothing entered: OK still ends the dialog
  EXPECT_EQ((*list)->resultItem, 1);
  CloseAPanelDialog(w);
}

TEST_F(Panels, TheToolkitsOwnEndingsAndMenu) {
  OpenPreferences();
  SetPanelMenu(1);
  EXPECT_EQ(ItemOf(list, 3)->value, 2);
  EXPECT_EQ(ctl::GetControlValue(ItemOf(list, 3)->control), 2);
  SetPaneltem(1, false);
  EXPECT_FALSE(ctl::IsControlActive(ItemOf(list, 1)->control));
  SetPaneltem(1, true);
  panelLog.clear();
  EXPECT_EQ(PanelCancel(w), 1);
  EXPECT_EQ(panelLog, (Log{{1100, kPanelRevert}, {1100, kPanelExit}}));
  EXPECT_EQ((*list)->resultItem, 2);
  EXPECT_EQ(EnterPanel(w, 1), 1);
  (*list)->running = 1;
  EXPECT_EQ(KillPanel(), 1);
  EXPECT_EQ((*list)->running, 0);
  CloseAPanelDialog(w);
}

}  // namespace
