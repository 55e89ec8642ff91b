// Items that no control draws: how the dialog window draws them, against a
// reference picture, and the clicks of toggles and gathers.
#include <cstring>

#include "platform/graphics/quickdraw.h"
#include "tests/support/reference_images.h"
#include "tests/ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/item_drawing.h"
#include "ui/dialogs/item_state.h"
#include "ui/windows/window_state.h"

namespace {

enum : int16_t {
  kTitledBorder = 2, kPicture = 3, kIcon = 4, kSmallIcon = 5, kToggle = 7, kGather = 8, kUserItem = 9,
  kStatic = 10, kStringText = 11, kButton = 12,
};

int gPaneDraws = 0;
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

bool SheetTwoColumnC(int16_t* column, int16_t* sheet) {
  *column = 3;
  *sheet = 1;
  return true;
}
std::string Letters(int16_t column) { return std::string(1, char('A' + column - 1)); }

struct DrawnItems : Dialogs {
  WindowRef w = 0;
  DialogItemListH list;
  void SetUp() override {
    Dialogs::SetUp();
    static const GatherServices kGather{SheetTwoColumnC, Letters};
    SetGatherServices(&kGather);
    w = Open(9300);
    ASSERT_TRUE(w);
    list = DialogItemsOf(w);
    const char texts[] = "Up\0Down\0Level";
    DialogItem* toggle = ItemOf(list, kToggle);
    toggle->text[0] = sizeof texts - 1;
    std::memcpy(toggle->text + 1, texts, sizeof texts - 1);
    ItemOf(list, kUserItem)->drawProc = procs::RefOf(PaintUserItem);
    gPaneDraws = 0;
  }
  void TearDown() override {
    CloseADialog(w);
    SetGatherServices(nullptr);
    Dialogs::TearDown();
  }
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
  for (int16_t item : {kTitledBorder, kPicture, kIcon, kSmallIcon, kToggle, kGather, kStatic, kStringText, kButton}) {
    EXPECT_FALSE(ItemOf(list, item)->control) << item;
    EXPECT_TRUE(bool(ItemOf(list, item)->drawProc)) << item;
  }
  EXPECT_TRUE(bool(ItemOf(list, kToggle)->clickProc));
  EXPECT_TRUE(bool(ItemOf(list, kGather)->clickProc));
  ASSERT_TRUE(ItemOf(list, kUserItem)->control);
  SetItemValue(list, kToggle, 1);
  WindowClickParams click = ClickOn(kGather);
  EXPECT_EQ(GatherClick(list, kGather, &click), 0);
  ShowADialog(w);
  cairo_surface_t* s = Draw();
  EXPECT_GE(gPaneDraws, 1) << "the user item's pane draws through its draw procedure";
  // Hand-checked spots: the pane's paint, the separator's line, the titled
  // border's left edge and the default button's ring.
  auto at = [&](int h, int v) { return refimages::PixelAt(s, h, v); };
  EXPECT_EQ(at(266, 60) & 0xFFFFFF, refimages::ColourOf(0.2, 0.4, 0.8) & 0xFFFFFF);
  EXPECT_LT(at(100, 121) & 0xFF, 0x80u);
  EXPECT_LT(at(12, 80) & 0xFF, 0x80u);
  EXPECT_LT(at(266, 206) & 0xFF, 0x80u);
  EXPECT_EQ(at(180, 60) & 0xFFFFFF, 0xFFFFFFu) << "between the border and the pane's paint";
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/drawn_items.png",
                                                            std::string(QP_BUILD_DIR) + "/drawn_items.png", 64);
  EXPECT_LT(d.farFraction, 0.01);
}

TEST_F(DrawnItems, AToggleStepsThroughItsTextsAndAGatherTakesTheSelectedColumn) {
  // A toggle with short value 3 cycles 0, 1, 2, 0; hidden or disabled it stays.
  std::string text;
  for (int32_t want : {1, 2, 0, 1}) {
    WindowClickParams click = ClickOn(kToggle);
    EXPECT_EQ(ToggleClick(list, kToggle, &click), 0);
    EXPECT_EQ(ItemOf(list, kToggle)->value, want);
  }
  ASSERT_TRUE(GetNthText(ItemOf(list, kToggle), &text));
  EXPECT_EQ(text, "Down");
  ItemOf(list, kToggle)->value = 3;
  EXPECT_FALSE(GetNthText(ItemOf(list, kToggle), &text)) << "past the last text";
  ItemOf(list, kToggle)->flags |= kItemDisabled;
  WindowClickParams click = ClickOn(kToggle);
  ToggleClick(list, kToggle, &click);
  EXPECT_EQ(ItemOf(list, kToggle)->value, 3);

  // A gather names the column selected in the front data sheet.
  click = ClickOn(kGather);
  EXPECT_EQ(GatherClick(list, kGather, &click), 0);
  EXPECT_EQ(+ItemOf(list, kGather)->value, (3 << 16) | 2);
  DrawGatherItem(list, kGather, nullptr);
  const uint8_t* shown = ItemOf(list, kGather)->text;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(shown + 1), shown[0]), "Data 2: column C");
}

TEST_F(DrawnItems, RangeTextsNameCellsRowsOrAColumn) {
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
