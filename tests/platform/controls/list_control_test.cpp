// The list control: items, scrolling into view, selection by clicks with
// the owner told, double-clicks, the scroll bar, and the cells drawn.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/controls/list_control.h"
#include "tests/platform/controls/control_fixture.h"

namespace {

using ctltest::P;
using ctltest::R;

std::vector<std::pair<uint32_t, uint32_t>> gNotes;   // item, message
std::vector<std::pair<uint32_t, uint32_t>> gDrawn;   // item, state
void Note(ControlRef, uint32_t item, uint32_t message) { gNotes.push_back({item, message}); }
std::string Text(ControlRef, uint32_t item, OSType) { return "Item " + std::to_string(item); }
void Draw(ControlRef, uint32_t item, OSType property, uint32_t state, const Rect& cell) {
  EXPECT_EQ(property, FourCC("swat"));
  EXPECT_EQ(cell.right - cell.left, 40);
  gDrawn.push_back({item, state});
}

class ListControl : public ctltest::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    gNotes.clear();
    gDrawn.clear();
    ASSERT_EQ(ctl::CreateListControl(kWindow, R(10, 10, 210, 112), {FourCC("list"), 1},
                                     {{FourCC("swat"), 40, true}, {FourCC("name"), 0, false}}, 20, 0, &list),
              ctl::kNoErr);
    ctl::SetListCallbacks(list, {Text, Draw, Note});
  }
  // The middle of the row of the item shown at that place from the top.
  Point Row(int shown) { return P(100, 11 + 20 * shown + 10); }
  ControlRef list = 0;
};

TEST_F(ListControl, ItemsScrollIntoViewWithoutChangingTheSelection) {
  ControlRef found = 0;
  ASSERT_EQ(ctl::GetControlByID(kWindow, {FourCC("list"), 1}, &found), ctl::kNoErr);
  EXPECT_EQ(found, list);
  ctl::AddListItems(list, 50);
  EXPECT_EQ(ctl::CountListItems(list), 50u);
  EXPECT_EQ(ctl::GetListVisibleRows(list), 5u);   // 100 pixels of 20-pixel rows
  ctl::RevealListItem(list, 40);
  EXPECT_EQ(ctl::GetListTopItem(list), 36u);
  EXPECT_EQ(ctl::GetListItemRect(list, 40).top, 11 + 4 * 20);
  EXPECT_EQ(ctl::GetListItemRect(list, 35).bottom, 0);   // above the view
  ctl::RevealListItem(list, 2);
  EXPECT_EQ(ctl::GetListTopItem(list), 2u);
  ctl::RevealListItem(list, 99);   // not an item: nothing moves
  EXPECT_EQ(ctl::GetListTopItem(list), 2u);
  EXPECT_EQ(ctl::GetListSelection(list), 0u);
  EXPECT_TRUE(gNotes.empty());
  // The scroll bar's down arrow moves the view a row.
  ControlRef bar = ctl::GetSubControls(list).front();
  Rect b = ctl::GetControlBounds(bar);
  Click(bar, P(b.left + 7, b.bottom - 5));
  EXPECT_EQ(ctl::GetListTopItem(list), 3u);
  // Removing the items clears everything without a word to the owner.
  ctl::SetListSelection(list, 4);
  gNotes.clear();
  ctl::RemoveAllListItems(list);
  EXPECT_EQ(ctl::GetListSelection(list), 0u);
  EXPECT_TRUE(gNotes.empty());
}

TEST_F(ListControl, ClicksSelectDoubleClickAndDeselect) {
  ctl::AddListItems(list, 3);
  Click(list, Row(1));   // item 2
  Click(list, Row(2));   // item 3
  clk::AdvanceFake(2.0);
  Click(list, Row(2));   // too late for a double-click: stays selected
  Click(list, Row(2));   // a double-click
  Click(list, Row(4));   // below the items
  using N = std::pair<uint32_t, uint32_t>;
  EXPECT_EQ(gNotes, (std::vector<N>{{2, ctl::kListItemSelected},
                                    {2, ctl::kListItemDeselected},
                                    {3, ctl::kListItemSelected},
                                    {3, ctl::kListItemDoubleClicked},
                                    {3, ctl::kListItemDeselected}}));
  EXPECT_EQ(ctl::GetListSelection(list), 0u);
}

TEST_F(ListControl, CellsAreDrawnByTheOwnerWithTheSelectedState) {
  ctl::AddListItems(list, 7);
  ctl::SetListSelection(list, 2);
  gDrawn.clear();
  ctl::DrawOneControl(list);
  using D = std::pair<uint32_t, uint32_t>;
  EXPECT_EQ(gDrawn, (std::vector<D>{{1, 0}, {2, ctl::kListItemStateSelected}, {3, 0}, {4, 0}, {5, 0}}));
}

}  // namespace
