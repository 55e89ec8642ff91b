// The handout setup dialog over a started program's slide list: the items
// it opens with, the groups its check boxes enable, the layout picker, OK
// and Cancel, and the heading's length.
#include <gtest/gtest.h>

#include <cstring>

#include "presentation/handout_dialog.h"
#include "presentation/slide_list.h"
#include "sorter_fixture.h"
#include "tests/support/reference_images.h"
#include "tests/support/window_images.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"
#include "document/notebook_services.h"
#include "ui/windows/doc_list.h"

namespace {

// Opens the dialog over a notebook of two slides and works its items directly, without going
// through the event loop. The dialog edits the global handOutInfo, and the slide list's header
// holds the stored values; the tests compare the two.
class HandoutDialog : public sortertest::SorterView {
 protected:
  void SetUp() override {
    SorterView::SetUp();
    Open(2);
    ASSERT_TRUE(GetADialog(kHandoutDialog, &dialog_));
    items_ = DialogItemsOf(dialog_);
    // The items are filled from the stored values before the dialog is shown.
    HandoutDlgSetup(items_);
    ShowADialog(dialog_);
  }
  void TearDown() override {
    // The dialog goes before the notebook under it. The check is needed because TearDown also runs
    // when SetUp stopped at a failed assertion, with dialog_ still 0.
    if (dialog_) CloseADialog(dialog_);
    SorterView::TearDown();
  }
  int32_t Value(int16_t item) const { return ItemOf(items_, item)->value; }
  bool Enabled(int16_t item) const { return !(ItemOf(items_, item)->flags & kItemDisabled); }
  // A click on a check box or radio button: its control has changed its
  // value when the item's procedure runs.
  void Toggle(int16_t item, int32_t value) {
    SetItemValue(items_, item, int16_t(value));
    // The item holds a reference to its procedure, not a pointer to it, so it has to be looked up
    // before the call.
    auto proc = reinterpret_cast<ItemClickProc>(procs::Lookup(ItemOf(items_, item)->clickProc));
    ASSERT_TRUE(proc);
    WindowClickParams click{};
    proc(items_, item, &click);
  }
  void PickLayout(int16_t layout) {
    Rect r;
    // The picker's top left corner is the origin of the cells, and the click lands 3 pixels inside
    // the wanted one.
    GetLayRect(Point{ItemOf(items_, kHoPicker)->rect.top, ItemOf(items_, kHoPicker)->rect.left}, layout, &r);
    WindowClickParams click{};
    click.where = Point{int16_t(r.top + 3), int16_t(r.left + 3)};
    HOSpclClick(items_, kHoPicker, &click);
  }
  WindowRef dialog_ = 0;
  DialogItemListH items_;
};

TEST_F(HandoutDialog, TheDefaultsOpenWithTheirBoxesAndLayoutEightChosen) {
  for (int16_t on : {kHoNumber, kHoBeside, kHoPrintHeading, kHoFrame, kHoStyle1}) EXPECT_EQ(Value(on), 1) << on;
  for (int16_t off : {kHoUnder, kHoDate, kHoNotes, kHoStyle2, kHoStyle3}) EXPECT_EQ(Value(off), 0) << off;
  EXPECT_EQ(handOutInfo.layout, 8);
  // 43 is 32 + 8 + 2 + 1; the 8 is the page numbering, as the next test shows by switching it off.
  EXPECT_EQ(SetHandoutFlags(items_), 43);
  // Layout 8: the second row's third cell, 23 by 33 at a 41-pixel pitch.
  Rect r;
  GetLayRect(Point{0, 0}, 8, &r);
  EXPECT_EQ(r.left, 82);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.right - r.left, 23);
  EXPECT_EQ(r.bottom - r.top, 33);
  // Row 50 lies in 40..73 and column 90 in 82..105, so the point hits cell 8. Row 36 is above that
  // cell's top, and 0 means no layout was hit.
  EXPECT_EQ(InWhichLayout(Point{0, 0}, Point{50, 90}), 8);
  EXPECT_EQ(InWhichLayout(Point{0, 0}, Point{36, 90}), 0) << "between the rows";
  cairo_surface_t* shot = winimages::RenderControls(dialog_);
  const std::string name = "handout_dialog.png";
  // A small share of differing pixels, below one in a hundred, is accepted, so the picture need
  // not match exactly.
  EXPECT_LT(refimages::CompareWithReference(shot, std::string(QP_TEST_DATA) + "/" + name,
                                            std::string(QP_BUILD_DIR) + "/" + name, 64)
                .farFraction,
            0.01);
}

TEST_F(HandoutDialog, NumberingOffDisablesItsPlacesAndKeepsThem) {
  Toggle(kHoNumber, 0);
  EXPECT_FALSE(Enabled(kHoUnder));
  EXPECT_FALSE(Enabled(kHoBeside));
  // Disabling leaves the value alone, so the chosen place is there again when numbering comes
  // back.
  EXPECT_EQ(Value(kHoBeside), 1);
  EXPECT_EQ(SetHandoutFlags(items_), 43 - 8) << "the place still counts";
  Toggle(kHoNumber, 1);
  EXPECT_TRUE(Enabled(kHoBeside));
  // The two places act as a radio group: turning one on clears the other, and the three styles
  // below do the same.
  Toggle(kHoUnder, 1);
  EXPECT_EQ(Value(kHoBeside), 0);
  Toggle(kHoPrintHeading, 0);
  EXPECT_FALSE(Enabled(kHoDate));
  Toggle(kHoStyle3, 1);
  EXPECT_EQ(Value(kHoStyle1), 0);
  EXPECT_EQ(Value(kHoStyle2), 0);
}

TEST_F(HandoutDialog, CancelLeavesTheListAndOKStoresAShortenedHeading) {
  // A copy, not a reference, so that the comparison after Cancel can notice a change in the list's
  // own record.
  const HandoutInfo stored = SorterHeader(SorterListOf(GetCurrentNoteBook()))->handout;
  PickLayout(2);
  EXPECT_EQ(handOutInfo.layout, 2);
  PickLayout(2);   // the chosen one again: still chosen
  EXPECT_EQ(handOutInfo.layout, 2);
  handOutInfo.styles[1].size = 30;   // as the text style dialog would
  // Item 2 is Cancel: the changed layout and text size exist only in handOutInfo and are dropped.
  HandoutDlgDone(items_, 2);
  EXPECT_EQ(std::memcmp(&SorterHeader(SorterListOf(GetCurrentNoteBook()))->handout, &stored, sizeof stored), 0);
  HandoutDlgSetup(items_);
  EXPECT_EQ(handOutInfo.layout, 8) << "the next opening shows the stored values";

  const std::string longer = "Quarterly results for the northern region";   // 41 characters
  uint8_t text[64];
  // The text is a Pascal string: the length byte 41 comes first and the characters follow from
  // index 1, without a closing zero.
  text[0] = uint8_t(longer.size());
  std::memcpy(text + 1, longer.data(), longer.size());
  SetNewText(items_, kHoHeading, text);
  PickLayout(3);
  HandoutDlgDone(items_, kHoOK);
  const HandoutInfo& now = SorterHeader(SorterListOf(GetCurrentNoteBook()))->handout;
  EXPECT_EQ(now.layout, 3);
  // The length is asserted first, since the next line reads 31 characters. Of the 41 typed,
  // "Quarterly results for the north" remains.
  ASSERT_EQ(now.heading[0], kHandoutHeadingMax);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(now.heading + 1), 31), longer.substr(0, 31));
}

}  // namespace
