// Panel dialogs: entering, leaving, saving and switching panels, the
// selector, OK and Cancel, and what a switch leaves behind.
#include <utility>
#include <vector>

#include "tests/support/reference_images.h"
#include "tests/ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/text_items.h"

namespace {

// (panel item list number, message) in the order the procedure got them.
std::vector<std::pair<int16_t, int16_t>> panelLog;
// What LoggingPanels answers to a save and to a revert; 0 stands for a panel that refuses. Both
// outlive a single test, so SetUp puts them back to 1.
int16_t saveAnswer = 1;
int16_t revertAnswer = 1;

// Records each message before acting on it, so a refused one shows up in the log too. Save and
// revert are answered from the two variables without reaching DefPanelProc, while entering and
// leaving get its normal handling.
int16_t LoggingPanels(WindowRef w, int16_t message, PanelEntry* entry) {
  panelLog.push_back({entry->dialogNumber, message});
  if (message == kPanelSave) return saveAnswer;
  if (message == kPanelRevert) return revertAnswer;
  int16_t answer = DefPanelProc(w, message, entry);
  // The ranges can be set only after DefPanelProc has entered the panel, because that is when
  // entry->items holds its list. A failed enter is passed on untouched.
  if (message == kPanelEnter && answer && entry->dialogNumber == 9001) {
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
  // The first argument lists the panels' item list numbers, and first is an index into that list
  // counted from 0.
  void OpenPreferences(std::vector<int16_t> panels = {9001, 9002}, int16_t first = 0) {
    ASSERT_EQ(GetAPanelDialog(9000, PanelTable(panels, LoggingPanels), first, 0, &w), 1);
    list = DialogItemsOf(w);
  }
  // The selector chooses panel index, as a click on its tab does.
  int16_t Choose(int16_t index) {
    // The selector's value counts from 1 while panels count from 0, so panel 1 is value 2.
    ItemOf(list, 3)->value = int16_t(index + 1);
    WindowClickParams click{};
    click.window = w;
    return DefClickItemProc(list, 3, &click);
  }
  bool PaneShown(int16_t number) {
    ControlRef pane = 0;
    // A panel's pane is found by the host dialog's signature and the panel's own number. If there
    // is no such control, pane stays 0 and the answer is false.
    ctl::GetControlByID(w, {FourCC("9000"), number}, &pane);
    return pane && ctl::IsControlVisible(pane);
  }
  std::string FieldText(DialogItemListH panel, int16_t item) { return ctl::GetEditText(ItemOf(panel, item)->control); }
};

typedef std::vector<std::pair<int16_t, int16_t>> Log;

TEST_F(Panels, ThePreferencesPanelListOpensTheDialogAndBindsEveryPanel) {
  Handle table = res::Get(FourCC("PNEL"), 1000);
  ASSERT_TRUE(table);
  // Detaching takes the table away from the resource file, so the dialog can own it and dispose of
  // it on closing, as the last line of the test checks.
  res::Detach(table);
  auto* header = reinterpret_cast<PanelTableHeader*>(*table);
  ASSERT_EQ(header->count, 6);
  auto* entries = reinterpret_cast<PanelEntry*>(*table + sizeof(PanelTableHeader));
  const int16_t numbers[] = {1100, 1101, 1102, 1103, 1104, 1106};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(entries[i].dialogNumber, numbers[i]) << i;
  // The logging procedure has to be in the table before the dialog opens, or the first enter
  // message would be missed.
  header->panelProc = procs::RefOf(LoggingPanels);
  ASSERT_EQ(GetAPanelDialog(1595, table, 1, 0, &w), 1);
  list = DialogItemsOf(w);
  EXPECT_EQ(panelLog, (Log{{1101, kPanelEnter}}));
  for (int16_t index = 0; index < 6; ++index) {
    Choose(index);
    DialogItemListH panel = GetCurrentPanelData(w);
    ASSERT_TRUE(panel) << numbers[index];
    EXPECT_EQ((*panel)->dialogNumber, numbers[index]);
    for (int16_t i = 1; i <= (*panel)->itemCount; ++i) {
      if (ItemOf(panel, i)->type == kItemReserved) continue;  // a number the panel does not use
      ControlRef c = ItemOf(panel, i)->control;
      EXPECT_NE(uint32_t(c), 0u) << numbers[index] << " item " << i;
      // Controls are signed with their panel's number, so item 2 of one panel is not mistaken for
      // item 2 of another.
      EXPECT_EQ(ctl::GetControlID(c).signature, ProcIDToSignature(numbers[index]));
    }
    if (numbers[index] == 1101) {  // a hidden check box stays hidden
      EXPECT_FALSE(ctl::IsControlVisible(ItemOf(panel, 9)->control));
    }
    ControlRef pane = 0;
    // The panes are signed 1594, not the 1595 the dialog was opened with.
    ctl::GetControlByID(w, {FourCC("1594"), numbers[index]}, &pane);
    EXPECT_TRUE(pane && ctl::IsControlVisible(pane)) << numbers[index];
  }
  CloseAPanelDialog(w);
  EXPECT_FALSE(IsValidHdl(table));  // the table went with the dialog
}

TEST(FlipPNEL, ConvertsTheCountedFieldsAndRefusesShortData) {
  // A 22-byte header and one 62-byte entry in big-endian order, where the bytes 0, 1 make a count
  // of 1. In the same way 0x04, 0x4C is 1100 and 0xFF, 0xFE is -2.
  unsigned char data[22 + 62] = {0, 1};
  data[14] = 0x12;                           // the first 32-bit value
  data[22 + 32] = 0x04, data[22 + 33] = 0x4C;  // item list 1100
  data[22 + 46] = 0xFF, data[22 + 47] = 0xFE;  // owner value -2
  // One byte short of the entry the count promises. The call must refuse without changing the
  // data, since the next call converts the same buffer.
  EXPECT_EQ(FlipPNEL(res::kResourceDomain, FourCC("PNEL"), 1, data, 22 + 61, false, nullptr), res::kFlipperSizeErr);
  ASSERT_EQ(FlipPNEL(res::kResourceDomain, FourCC("PNEL"), 1, data, sizeof data, false, nullptr), kNoErr);
  const auto* header = reinterpret_cast<const PanelTableHeader*>(data);
  const auto* entry = reinterpret_cast<const PanelEntry*>(data + 22);
  EXPECT_EQ(header->count, 1);
  EXPECT_EQ(int32_t(header->values[0]), 0x12000000);
  EXPECT_EQ(entry->dialogNumber, 1100);
  EXPECT_EQ(entry->owner[0], -2);
  // The flag set to true converts back to big-endian order. The zero after the -2 shows that the
  // sign did not spill into the neighbouring field.
  ASSERT_EQ(FlipPNEL(res::kResourceDomain, FourCC("PNEL"), 1, data, sizeof data, true, nullptr), kNoErr);
  EXPECT_EQ(data[1], 1);
  EXPECT_EQ(data[22 + 46], 0xFF);
  EXPECT_EQ(data[22 + 47], 0xFE);
  EXPECT_EQ(data[22 + 48], 0);
}

TEST_F(Panels, OpeningEntersTheFirstPanelAndShowingFocusesItsFirstField) {
  OpenPreferences({9001, 9002}, 1);
  EXPECT_EQ(panelLog, (Log{{9002, kPanelEnter}}));
  EXPECT_EQ((*list)->currentPanel, 1);
  EXPECT_EQ(mainDialogData, list);
  DialogItemListH panel = GetCurrentPanelData(w);
  ASSERT_TRUE(panel);
  EXPECT_EQ((*panel)->running, 1);  // the active flag of a panel
  // Opening enters the panel but leaves the focus alone; the first field gets it when the dialog
  // is shown.
  EXPECT_EQ(ctl::GetKeyboardFocus(w), 0u);
  EXPECT_TRUE(PaneShown(9002));
  EXPECT_FALSE(PaneShown(9001));
  EXPECT_EQ(ctl::GetControlValue(ItemOf(list, 3)->control), 2);  // the tab of the panel shown
  ShowADialog(w);
  EXPECT_EQ(ctl::GetKeyboardFocus(w), ItemOf(panel, 7)->control);
  CloseAPanelDialog(w);
  EXPECT_FALSE(mainDialogData);
}

// The item list of a panel is disposed of when the panel is left and read again on return, while
// its controls stay in the window. Typed text therefore survives in the fields, and a list handle
// kept across a switch is no longer valid.
TEST_F(Panels, SwitchingAndBackReadsFreshListsAndKeepsWhatWasTyped) {
  OpenPreferences();
  DialogItemListH first = GetCurrentPanelData(w);
  ctl::SetEditText(ItemOf(first, 2)->control, "7");
  panelLog.clear();
  EXPECT_EQ(Choose(1), 2);
  // The old panel is saved and left before the new one is entered, so a refusal can stop the
  // switch while the old panel is still whole.
  EXPECT_EQ(panelLog, (Log{{9001, kPanelSave}, {9001, kPanelExit}, {9002, kPanelEnter}}));
  EXPECT_FALSE(IsValidHdl(first));  // the left panel's list went with the switch
  EXPECT_TRUE(PaneShown(9002));
  EXPECT_FALSE(PaneShown(9001));
  DialogItemListH second = GetCurrentPanelData(w);
  EXPECT_EQ(ctl::GetKeyboardFocus(w), ItemOf(second, 7)->control);  // a switch focuses the new panel
  ctl::SetEditText(ItemOf(second, 7)->control, "0.5");
  Choose(0);
  DialogItemListH again = GetCurrentPanelData(w);
  ASSERT_TRUE(again);
  EXPECT_EQ((*again)->dialogNumber, 9001);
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
  // Measured after one full round trip, so that memory taken once on a first visit does not look
  // like a leak. Six more trips must then come back to exactly the same figure.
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
  // The plus sign turns the lambda into a plain function pointer. That works only without
  // captures, which is why the counter is static.
  ItemOf(panel, 2)->keyUpProc = procs::RefOf(+[](DialogItemListH, int16_t) { ++ups; });
  SelectTextItem(panel, 2, false);
  ev::PostKeyDown(0, '5', 0);
  ev::PostKeyUp(0, '5', 0);
  ev::RunUntilIdle();
  // A key handler left over from an earlier visit to the panel would raise the count above 1.
  EXPECT_EQ(ups, 1);
  CloseAPanelDialog(w);
}

TEST_F(Panels, APanelThatWillNotLetGoKeepsTheDialogAndTheSelector) {
  OpenPreferences();
  saveAnswer = 0;
  // The refused save stops the switch. The selector goes back to value 1, the tab of the panel
  // that is still shown.
  EXPECT_EQ(Choose(1), 1);
  EXPECT_EQ((*list)->currentPanel, 0);
  EXPECT_TRUE(PaneShown(9001));
  // OK with a failing save: the default button's click does not end it.
  ShowADialog(w);
  (*list)->running = 1;
  ClickControl(w, ItemOf(list, 1)->control);
  ev::RunUntilIdle();
  // The running flag was set by hand because no dialog loop is active here. It stays at 1 as long
  // as the save fails and drops to 0 once OK gets through.
  EXPECT_EQ((*list)->running, 1);
  EXPECT_EQ((*list)->currentPanel, 0);
  saveAnswer = 1;
  ClickControl(w, ItemOf(list, 1)->control);
  ev::RunUntilIdle();
  EXPECT_EQ((*list)->running, 0);
  EXPECT_EQ((*list)->resultItem, 1);
  // OK leaves the panel as well as saving it, so no panel is current by the time the dialog
  // closes.
  EXPECT_EQ((*list)->currentPanel, kNoPanel);
  EXPECT_EQ(CloseAPanelDialog(w), 1);
}

TEST_F(Panels, CancelRevertsAndLeavesWithoutACounterAlert) {
  OpenPreferences();
  ShowADialog(w);
  DialogItemListH panel = GetCurrentPanelData(w);
  ASSERT_EQ(ctl::GetKeyboardFocus(w), uint32_t(ItemOf(panel, 2)->control));
  // Text that a counter would reject. Cancel has to leave without checking it, so no beep may be
  // heard.
  ctl::SetEditText(ItemOf(panel, 2)->control, "12x");  // not a number
  revertAnswer = 0;                                      // not looked at
  panelLog.clear();
  ev::ResetBeepCount();
  ClickControl(w, ItemOf(list, 2)->control);
  RunDialog(w);
  EXPECT_EQ((*list)->resultItem, 2);
  // No save is sent, and the exit follows even though the revert was answered with 0.
  EXPECT_EQ(panelLog, (Log{{9001, kPanelRevert}, {9001, kPanelExit}}));
  EXPECT_EQ(ev::BeepCount(), 0u);
  EXPECT_EQ(CloseAPanelDialog(w), 2);
}

TEST_F(Panels, NoCurrentPanelNeverReachesTheProcedureOrTheTable) {
  OpenPreferences({9001, 4321});  // the second panel's item list is missing
  // The first panel is left before the second one fails to open, so the dialog ends up with no
  // current panel.
  Choose(1);
  EXPECT_EQ((*list)->currentPanel, kNoPanel);  // its enter failed
  EXPECT_FALSE(GetCurrentPanelData(w));
  // Both markers for "no panel" must be caught before they are used as an index. Saving, reverting
  // and leaving then succeed without calling the procedure, so the dialog can still be ended.
  for (uint8_t current : {kNoPanelYet, kNoPanel}) {
    (*list)->currentPanel = current;
    panelLog.clear();
    EXPECT_EQ(SavePanel(w), 1);
    EXPECT_EQ(RevertPanel(w), 1);
    EXPECT_EQ(ExitPanel(w), 1);
    EXPECT_TRUE(panelLog.empty()) << int(current);
  }
  // The table has two entries, so index 2 is the first one past its end.
  EXPECT_EQ(EnterPanel(w, 2), 0);  // beyond the table
  EXPECT_EQ(EnterPanel(w, -1), 0);
  EXPECT_TRUE(panelLog.empty());
  EXPECT_EQ(PanelOK(w), 1);  // nothing entered: OK still ends the dialog
  EXPECT_EQ((*list)->resultItem, 1);
  CloseAPanelDialog(w);
}

TEST_F(Panels, TheToolkitsOwnEndingsAndMenu) {
  OpenPreferences();
  // Sets the selector to the second tab without switching panels: the log below still shows 9001
  // being reverted and left.
  SetPanelMenu(1);
  EXPECT_EQ(ItemOf(list, 3)->value, 2);
  EXPECT_EQ(ctl::GetControlValue(ItemOf(list, 3)->control), 2);
  SetPaneltem(1, false);
  EXPECT_FALSE(ctl::IsControlActive(ItemOf(list, 1)->control));
  SetPaneltem(1, true);
  panelLog.clear();
  EXPECT_EQ(PanelCancel(w), 1);
  EXPECT_EQ(panelLog, (Log{{9001, kPanelRevert}, {9001, kPanelExit}}));
  EXPECT_EQ((*list)->resultItem, 2);
  // Cancel left no panel current, so one is entered again to give KillPanel something to end.
  EXPECT_EQ(EnterPanel(w, 1), 1);
  (*list)->running = 1;
  EXPECT_EQ(KillPanel(), 1);
  EXPECT_EQ((*list)->running, 0);
  CloseAPanelDialog(w);
}

}  // namespace
