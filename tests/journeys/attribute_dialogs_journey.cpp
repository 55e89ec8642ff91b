// The Draw menu's attribute dialogs on a rectangle: Gradient Fill… gives
// the red rectangle its proposed blend and one Undo takes it back; Shadow…
// gives it a drop shadow once its "No shadow" box is cleared, and one Undo
// takes that back; Object Attributes… shows the rectangle's attributes;
// saved and opened again, the page keeps the shadow.
#include "tests/journeys/journey.h"
#include "tests/journeys/tool_palette.h"

namespace {

using journey::Journey;
using journey::Point;

using namespace journey::palette;  // the rectangle tool, the fills swatch and its red
constexpr Point kDragFrom{260, 260}, kDragTo{420, 360};
constexpr Point kArea{240, 240};
constexpr int kAreaWidth = 220, kAreaHeight = 160;
// The Draw menu's title in a drawing window's menu bar, and its items
// Gradient Fill… and Shadow… (counted from 0).
constexpr int kDrawTitleX = 388;
// The data window's Chart button, which shows its drawing pages.
constexpr Point kDrawingButton{90, 45};
constexpr int kObjectAttributes = 0, kGradientFill = 1, kShadow = 3;
// The shadow dialog's "No shadow" box, in its client area.
constexpr Point kNoShadowBox{23, 28};

struct AttributeDialogsJourney : Journey {
  // Chooses an item of the drawing window's Draw menu as ChooseFromMenu does.
  int ChooseFromDraw(int item) {
    Point o = Origin(window_);
    return X({"xdotool", "mousemove", std::to_string(o.x + kDrawTitleX), std::to_string(o.y + journey::kMenuBarY),
              "mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kDrawTitleX + 10),
              std::to_string(o.y + journey::MenuItemY(item)), "sleep", "0.2", "mouseup", "1"});
  }
};

TEST_F(AttributeDialogsJourney, TheFillAndShadowDialogsChangeTheRectangle) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  const std::string page = WaitForWindow("\\*Notebook 1:Drawing");
  ASSERT_FALSE(page.empty());
  const std::string palette = WaitForWindow("Tools");
  ASSERT_FALSE(palette.empty());
  ASSERT_EQ(Click(palette, kRectangleTool), 0);
  ASSERT_EQ(Drag(window_, kDragFrom, kDragTo), 0);
  ASSERT_EQ(Drag(palette, kFillSwatch, kRedInPopUp), 0);
  EXPECT_TRUE(LooksLike("attribute_dialogs_red.png", window_, kArea, kAreaWidth, kAreaHeight));

  Focus(window_);
  ASSERT_EQ(ChooseFromDraw(kGradientFill), 0);
  std::string dialog = WaitForWindow("Gradient Fill");
  ASSERT_FALSE(dialog.empty()) << "Draw > Gradient Fill… opens its dialog";
  EXPECT_TRUE(LooksLike("attribute_dialogs_fill_dialog.png", dialog, {0, 0}, 416, 256));
  Focus(dialog);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Gradient Fill"));
  EXPECT_TRUE(LooksLike("attribute_dialogs_blend.png", window_, kArea, kAreaWidth, kAreaHeight));
  Focus(window_);
  ASSERT_EQ(Key("ctrl+z"), 0);
  EXPECT_TRUE(LooksLike("attribute_dialogs_red.png", window_, kArea, kAreaWidth, kAreaHeight))
      << "one Undo gives back the plain rectangle";

  ASSERT_EQ(ChooseFromDraw(kShadow), 0);
  dialog = WaitForWindow("Shadow");
  ASSERT_FALSE(dialog.empty()) << "Draw > Shadow… opens its dialog";
  ASSERT_EQ(Click(dialog, kNoShadowBox), 0);
  EXPECT_TRUE(LooksLike("attribute_dialogs_shadow_dialog.png", dialog, {0, 0}, 440, 284));
  Focus(dialog);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Shadow"));
  EXPECT_TRUE(LooksLike("attribute_dialogs_shadow.png", window_, kArea, kAreaWidth, kAreaHeight));
  Focus(window_);
  ASSERT_EQ(Key("ctrl+z"), 0);
  EXPECT_TRUE(LooksLike("attribute_dialogs_red.png", window_, kArea, kAreaWidth, kAreaHeight))
      << "one Undo takes the shadow back";

  // Object Attributes… shows the rectangle's attributes; Cancel leaves it.
  ASSERT_EQ(ChooseFromDraw(kObjectAttributes), 0);
  dialog = WaitForWindow("Object Attributes");
  ASSERT_FALSE(dialog.empty()) << "Draw > Object Attributes… opens its dialog";
  EXPECT_TRUE(LooksLike("attribute_dialogs_attributes.png", dialog, {0, 0}, 412, 324));
  Focus(dialog);
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("Object Attributes"));
  EXPECT_TRUE(LooksLike("attribute_dialogs_red.png", window_, kArea, kAreaWidth, kAreaHeight));

  // Shadowed again, saved, and opened again: the page keeps the shadow.
  Focus(window_);
  ASSERT_EQ(Key("ctrl+z"), 0);  // Redo
  EXPECT_TRUE(LooksLike("attribute_dialogs_shadow.png", window_, kArea, kAreaWidth, kAreaHeight));
  const std::string path = home_ + "/shadow.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  ASSERT_TRUE(Start({path}, "shadow.qp7.*"));
  // The button bar takes clicks once the opened window has settled.
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  ASSERT_EQ(Click(window_, kDrawingButton), 0);
  EXPECT_TRUE(LooksLike("attribute_dialogs_reopened.png", window_, kArea, kAreaWidth, kAreaHeight));
}

}  // namespace
