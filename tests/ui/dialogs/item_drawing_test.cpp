// Items that no control draws: how the dialog window draws them, against a
// reference picture, and the clicks of toggles and gathers.
#include <cstring>

#include "platform/graphics/quickdraw.h"
#include "tests/support/reference_images.h"
#include "tests/ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/item_drawing.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/user_items.h"
#include "ui/windows/window_state.h"

namespace {

// Item numbers in dialog 9300, which must agree with its resource. Numbers 1 and 6 are not used by
// name here.
enum : int16_t {
  kTitledBorder = 2, kPicture = 3, kIcon = 4, kSmallIcon = 5, kToggle = 7, kGather = 8, kUserItem = 9,
  kStatic = 10, kStringText = 11, kButton = 12,
};

int gPaneDraws = 0;
// Paints the area 8 pixels inside the given rectangle, in a colour whose parts are 0.2, 0.4 and
// 0.8 of full, which the pixel check looks for. Black is put back so that later drawing in the
// port does not come out blue.
void PaintUserItem(DialogItemListH list, int16_t item, const Rect* update) {
  ++gPaneDraws;
  Rect r = *update;
  gfx::InsetRect(&r, 8, 8);
  gfx::RGBForeColor(RGBColor{0x3333, 0x6666, 0xCCCC});
  gfx::PaintRect(r);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  EXPECT_EQ(item, kUserItem);
  EXPECT_TRUE(ItemOf(list, item));
}

// The sheet is an index from 0, so 1 is the second sheet and a gather reads "Data 2: column C".
bool SheetTwoColumnC(int16_t* column, int16_t* sheet) {
  *column = 3;
  *sheet = 1;
  return true;
}
std::string Letters(int16_t column) { return std::string(1, char('A' + column - 1)); }

// Opens dialog 9300 and fills in what the tests need beyond its resource: the toggle's texts, the
// user item's draw procedure and a fixed selection for gathers. Tests then call click and draw
// routines directly and check item values, or call Draw and examine pixels.
struct DrawnItems : Dialogs {
  WindowRef w = 0;
  DialogItemListH list;
  void SetUp() override {
    Dialogs::SetUp();
    // Static because its address is handed over and must stay valid after SetUp returns.
    static const GatherServices kGather{SheetTwoColumnC, Letters};
    SetGatherServices(&kGather);
    w = Open(9300);
    ASSERT_TRUE(w);
    list = DialogItemsOf(w);
    const char texts[] = "Up\0Down\0Level";
    DialogItem* toggle = ItemOf(list, kToggle);
    // The texts are parted by zero bytes, so the length comes from sizeof: 2 + 1 + 4 + 1 + 5 = 13
    // without the final terminator. A strlen would stop after "Up" and give 2.
    toggle->text[0] = sizeof texts - 1;
    std::memcpy(toggle->text + 1, texts, sizeof texts - 1);
    ItemOf(list, kUserItem)->drawProc = procs::RefOf(PaintUserItem);
    gPaneDraws = 0;
  }
  void TearDown() override {
    // The window closes while the gather services are still set, as its items may use them until
    // then.
    CloseADialog(w);
    SetGatherServices(nullptr);
    Dialogs::TearDown();
  }
  // Renders the window, then sends it a draw message with its port current, because the items
  // without controls are drawn by the window itself. The flush makes the pixels ready to be read
  // from the surface.
  cairo_surface_t* Draw() {
    cairo_surface_t* s = Render(w);
    gfx::SetPort(win::GetWindowPort(w));
    SendWindowMessage(w, kMsgDraw, 0);
    cairo_surface_flush(s);
    return s;
  }
  WindowClickParams ClickOn(int16_t item) {
    WindowClickParams click{};
    Rect r = ItemOf(list, item)->rect;
    click.where = Point{int16_t(r.top + 4), int16_t(r.left + 4)};
    click.window = w;
    return click;
  }
};

TEST_F(DrawnItems, ItemsWithoutControlsGetTheirProceduresAndDrawInTheWindow) {
  // The user item is left out: it is the one that has a control, checked below.
  for (int16_t item : {kTitledBorder, kPicture, kIcon, kSmallIcon, kToggle, kGather, kStatic, kStringText, kButton}) {
    EXPECT_FALSE(ItemOf(list, item)->control) << item;
    EXPECT_TRUE(bool(ItemOf(list, item)->drawProc)) << item;
  }
  EXPECT_TRUE(bool(ItemOf(list, kToggle)->clickProc));
  EXPECT_TRUE(bool(ItemOf(list, kGather)->clickProc));
  ASSERT_TRUE(ItemOf(list, kUserItem)->control);
  SetItemValue(list, kToggle, 1);
  WindowClickParams click = ClickOn(kGather);
  // Clicked before drawing so that the picture shows the gather with a column named in it.
  EXPECT_EQ(GatherClick(list, kGather, &click), 0);
  ShowADialog(w);
  cairo_surface_t* s = Draw();
  EXPECT_GE(gPaneDraws, 1) << "the user item's pane draws through its draw procedure";
  // Hand-checked spots: the pane's paint, the separator's line, the titled
  // border's left edge and the default button's ring.
  auto at = [&](int h, int v) { return refimages::PixelAt(s, h, v); };
  // The mask drops the top byte, which is not part of the colour.
  EXPECT_EQ(at(266, 60) & 0xFFFFFF, refimages::ColourOf(0.2, 0.4, 0.8) & 0xFFFFFF);
  // Looks at the lowest byte, blue, alone; under 0x80 counts as dark, which allows for softened
  // edges.
  EXPECT_LT(at(100, 121) & 0xFF, 0x80u);
  EXPECT_LT(at(12, 80) & 0xFF, 0x80u);
  EXPECT_LT(at(266, 206) & 0xFF, 0x80u);
  EXPECT_EQ(at(180, 60) & 0xFFFFFF, 0xFFFFFFu) << "between the border and the pane's paint";
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/drawn_items.png",
                                                            std::string(QP_BUILD_DIR) + "/drawn_items.png", 64);
  EXPECT_LT(d.farFraction, 0.01);
}

// The user-item routines draw by item number over the dialog: an empty
// pop-up box 16 high from the item's bottom, grown by one and shadowed; a
// box with its numbered text and a filled arrow; a picture scaled into an
// item and framed; and one at its own size clipped to its item.
TEST_F(DrawnItems, UserItemRoutinesDrawPopUpBoxesAndPictures) {
  ShowADialog(w);
  cairo_surface_t* s = Draw();
  gfx::SetPort(win::GetWindowPort(w));
  // Clears what the dialog drew in these two items, so that the ink found later comes from the
  // calls below.
  for (int16_t item : {kPicture, kIcon}) gfx::EraseRect(ItemOf(list, item)->rect);
  // Of the item's height the lowest 16 pixels are kept, 168 to 184, and growing by one on each
  // side gives 167 to 185 and 15 to 171.
  DrawEmptyPopUpUserItem(w, -kStatic);   // [166 16 184 170]: the box is (167, 15)-(185, 171)
  // The literal is split because C is a hex digit: "\x06Choice" would read it as part of the
  // escape. The first byte is the length, 6.
  const uint8_t choice[] = "\x06" "Choice";
  DrawPopUpUserItem(w, ItemOf(list, kGather)->rect, choice, 3);   // [128 132 150 348]
  DrawDialogPICT(w, kPicture, gfx::PicHandle(), 1000, true);      // [36 24 68 56]
  DrawClippedDialogPICT(w, kIcon, gfx::PicHandle(), 1000, false);  // [36 70 68 102]
  DrawEmptyPopUpUserItem(w, 99);   // no such item: nothing
  cairo_surface_flush(s);
  auto dark = [&](int h, int v) { return (refimages::PixelAt(s, h, v) & 0xFF) < 0x80; };
  EXPECT_TRUE(dark(100, 167)) << "the box's top";
  EXPECT_TRUE(dark(100, 184)) << "its bottom";
  EXPECT_TRUE(dark(100, 185)) << "its shadow below";
  EXPECT_TRUE(dark(171, 176)) << "its shadow at the right";
  EXPECT_FALSE(dark(60, 176)) << "erased inside";
  EXPECT_FALSE(dark(100, 165)) << "above the 16 pixels kept";
  EXPECT_TRUE(dark(340, 140)) << "the arrow's triangle";
  EXPECT_TRUE(dark(331, 142)) << "the arrow part's edge";
  // Stays inside the box's frame and ends before the arrow part's edge at 331, so that only the
  // text's ink is measured.
  const refimages::Box text = refimages::InkBounds(s, 0xFFFFFF, {134, 134, 330, 150});
  EXPECT_GT(text.right - text.left, 30) << "the numbered text";
  EXPECT_LT(text.left, 145);
  EXPECT_TRUE(dark(24, 50)) << "the scaled picture's frame";
  // Looks 6 pixels beyond the item on every side, so that a picture spilling past its clip would
  // widen the bounds.
  const refimages::Box clipped = refimages::InkBounds(s, 0xFFFFFF, {64, 30, 108, 74});
  EXPECT_GT(clipped.right, clipped.left) << "the clipped picture shows";
  EXPECT_GE(clipped.left, 70);
  EXPECT_LE(clipped.right, 102);
  EXPECT_GE(clipped.top, 36);
  EXPECT_LE(clipped.bottom, 68);
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/user_items.png",
                                                            std::string(QP_BUILD_DIR) + "/user_items.png", 64);
  EXPECT_LT(d.farFraction, 0.01);
}

TEST_F(DrawnItems, AToggleStepsThroughItsTextsAndAGatherTakesTheSelectedColumn) {
  // A toggle with short value 3 cycles 0, 1, 2, 0; hidden or disabled it stays.
  std::string text;
  // The toggle starts at 0 and has three texts, so four clicks go to 1, 2, back to 0 and to 1,
  // which is "Down".
  for (int32_t want : {1, 2, 0, 1}) {
    WindowClickParams click = ClickOn(kToggle);
    EXPECT_EQ(ToggleClick(list, kToggle, &click), 0);
    EXPECT_EQ(ItemOf(list, kToggle)->value, want);
  }
  ASSERT_TRUE(GetNthText(ItemOf(list, kToggle), &text));
  EXPECT_EQ(text, "Down");
  // Set directly, since clicks cannot take the value past 2. It also serves below as a mark that a
  // disabled toggle leaves alone.
  ItemOf(list, kToggle)->value = 3;
  EXPECT_FALSE(GetNthText(ItemOf(list, kToggle), &text)) << "past the last text";
  ItemOf(list, kToggle)->flags |= kItemDisabled;
  WindowClickParams click = ClickOn(kToggle);
  ToggleClick(list, kToggle, &click);
  EXPECT_EQ(ItemOf(list, kToggle)->value, 3);

  // A gather names the column selected in the front data sheet.
  click = ClickOn(kGather);
  EXPECT_EQ(GatherClick(list, kGather, &click), 0);
  // The column is in the high word and the sheet, counted from 1, in the low word: column 3 of the
  // sheet with index 1 gives 3 and 2.
  EXPECT_EQ(+ItemOf(list, kGather)->value, (3 << 16) | 2);
  // Drawing also writes the item's text, which is read back below with its length in the first
  // byte.
  DrawGatherItem(list, kGather, nullptr);
  const uint8_t* shown = ItemOf(list, kGather)->text;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(shown + 1), shown[0]), "Data 2: column C");
}

TEST_F(DrawnItems, RangeTextsNameCellsRowsOrAColumn) {
  // Rows count from 0 and columns from 1, so rows 4 to 9 and columns 1 to 3 read A5:C10. Rows 0 to
  // 31999 stand for a whole column, and columns 0 to 255 for a whole row, named by the range's
  // first row.
  const struct {
    CellRange range;
    const char* text;
  } cases[] = {
      {{0, 0, 0, 2, 31999, 2}, "Data 1: column B"},
      {{1, 0, 4, 1, 9, 3}, "Data 2: [A5:C10]"},
      {{0, 0, 4, 0, 9, 255}, "Data 1: row 5"},
      {{0, 1, 4, 1, 9, 3}, "Data 1: column A"},  // flag bit 1 always names the column
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertRangeToText(c.range), c.text) << c.text;
}

}  // namespace
