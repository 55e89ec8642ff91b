// Radio groups and the items their buttons and check boxes enable.
#include "tests/ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/radio_groups.h"

namespace {

// Checks that a radio group keeps its item values, its controls and the caller's table in step,
// and that choices enable or disable dependent items. SetUp opens the panel the tests act on. The
// table is indexed by item number minus one: 2 marks the button that is on, 1 one that is off, 0
// an item outside any group, and -1 ends it. Tests change the group by click, by position or by
// slot, then read it back through Buttons, Entries and Enabled.
struct RadioGroups : Dialogs {
  WindowRef w = 0;
  DialogItemListH list;  // the drawing panel: radio buttons 2 to 4, check box 5
  int16_t table[8] = {0, 1, 2, 1, 0, 0, 0, -1};
  void SetUp() override {
    Dialogs::SetUp();
    ASSERT_EQ(GetAPanelDialog(9000, PanelTable({9002}, nullptr), 0, 0, &w), 1);
    list = GetCurrentPanelData(w);
    ASSERT_TRUE(list);
  }
  void TearDown() override {
    CloseAPanelDialog(w);
    // Both outlive the test, so the next one must not find this group or these rows.
    radioData = nullptr;
    for (auto& slot : interactions) slot = nullptr;
    Dialogs::TearDown();
  }
  std::vector<int> Buttons() {
    std::vector<int> v;
    for (int16_t i = 2; i <= 4; ++i) {
      // The control and the item's stored value must agree, or the dialog would show one choice
      // and report another.
      EXPECT_EQ(ctl::GetControlValue(ItemOf(list, i)->control), int32_t(ItemOf(list, i)->value)) << i;
      v.push_back(int32_t(ItemOf(list, i)->value));
    }
    return v;
  }
  std::vector<int> Entries() { return {table[1], table[2], table[3]}; }
  bool Enabled(int16_t item) {
    bool on = !(ItemOf(list, item)->flags & kItemDisabled);
    EXPECT_EQ(ctl::IsControlActive(ItemOf(list, item)->control), on) << item;
    return on;
  }
};

TEST_F(RadioGroups, KeepExactlyOneButtonOn) {
  EXPECT_EQ(InitRadioButtons(list, table), 3);
  EXPECT_EQ(Buttons(), (std::vector<int>{0, 1, 0}));
  ShowADialog(w);
  (*list)->resultItem = 0;
  ClickControl(w, ItemOf(list, 4)->control);
  ev::RunUntilIdle();
  EXPECT_EQ(Buttons(), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(Entries(), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ((*list)->resultItem, 4);
  EXPECT_EQ((*mainDialogData)->running, 0);  // the dialog was not ended (it never ran)
  // Without click parameters the call takes nothing, so item 4 stays on.
  EXPECT_EQ(RadioButtonClick(list, 3, nullptr), 0);
  EXPECT_EQ(Buttons(), (std::vector<int>{0, 0, 1}));
  // Clicking the button that is on leaves it on.
  WindowClickParams click{};
  EXPECT_EQ(RadioButtonClick(list, 4, &click), 1);
  EXPECT_EQ(Buttons(), (std::vector<int>{0, 0, 1}));
}

TEST_F(RadioGroups, SetAndReadByPosition) {
  InitRadioButtons(list, table);
  // Positions count from 1 and the group is named by its first item: position 3 from item 2 is
  // item 4.
  SetRadioButton(3, 2);
  EXPECT_EQ(Buttons(), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(Entries(), (std::vector<int>{1, 1, 2}));
  int16_t position = 0;
  ReadRadioButton(&position, 2);
  EXPECT_EQ(position, 3);
  SetRadioButton(4, 2);  // beyond the group: nothing changes
  SetRadioButton(0, 2);
  EXPECT_EQ(Buttons(), (std::vector<int>{0, 0, 1}));
  // 9 is no position in a group of three, so finding it again proves nothing was written.
  position = 9;
  ReadRadioButton(&position, 1);  // item 1 starts no group
  EXPECT_EQ(position, 9);
}

TEST_F(RadioGroups, DependentItemsFollowTheChoice) {
  // A row starts with the item that is chosen, then lists its dependents, and ends with 0.
  // Choosing 3 enables 5 and disables 7 from the other row. Item 6, listed as -6, ends disabled in
  // each case.
  static const int16_t inches[] = {2, 7, 0}, centimetres[] = {3, 5, -6, 0}, points[] = {4, 0};
  static const int16_t* const rows[] = {inches, centimetres, points, nullptr};
  static const int16_t snap[] = {5, 7, -6, 0};
  static const int16_t* const boxRows[] = {snap, nullptr};
  InitRadioButtonInteractions(rows, 0);
  InitRadioButtonInteractions(boxRows, 1);
  InitRadioButtonInteractions(rows, 10);  // refused
  const struct { int16_t selected; bool five, six, seven; } cases[] = {
      {2, false, false, true}, {3, true, false, false}, {4, false, false, false}};
  // Nothing is reset between cases, so each choice must also undo the one before.
  for (const auto& c : cases) {
    EnableRadioButtionItems(list, c.selected, 0);
    EXPECT_EQ(Enabled(5), c.five) << c.selected;
    EXPECT_EQ(Enabled(6), c.six) << c.selected;
    EXPECT_EQ(Enabled(7), c.seven) << c.selected;
  }
  EnableRadioButtionItems(list, 2, 10);  // no such slot: nothing changes
  EXPECT_FALSE(Enabled(7));
  for (int16_t on : {1, 0}) {
    // Item 5 was left disabled by the last case, yet its value still decides item 7.
    SetItemValue(list, 5, on);
    EnableRadioButtionItems2(list, 5, 1);
    EXPECT_EQ(Enabled(7), on == 1);
    EXPECT_FALSE(Enabled(6));
  }
}

}  // namespace
