// Help tags of the document window's button strip and the template tool
// palette, and floating windows.
#include <cstring>

#include "foundation/handles.h"
#include "tests/ui/windows/window_kit_fixture.h"
#include "ui/windows/float_window.h"
#include "ui/windows/help_tags.h"

namespace {

// Puts the mouse over a button strip or a tool palette and reads the tag that comes up. The
// services hand the strip, the palette and the tool bounds to the tag code, MoveTo feeds it mouse
// moves in global coordinates, and ShownAfterDelay pushes the fake clock past the delay. A tag is
// thus first pending, then shown, and a test has to advance the clock to get from one to the
// other.
struct HelpTags : kit::Fixture {
  // Static, because the service procedures are lambdas without captures and cannot reach the
  // fixture object.
  static inline WindowRef document = 0, palette = 0;
  static inline Handle strip = nullptr;

  void SetUp() override {
    kit::Fixture::SetUp();
    document = NewTestWindow();
    Show(document, R(100, 100, 400, 500));
    // Three buttons along the bottom: the view button, one only for sheets
    // and drawings, one not for the outliner.
    StripButton buttons[3] = {{10400, R(270, 0, 285, 20), 11, 0, {}},
                              {kSheetOrDrawingButton, R(270, 20, 285, 40), 16, 0, {}},
                              {kNotOutlinerButton, R(270, 40, 285, 60), 17, 0, {}}};
    // A strip is a 2-byte count with the button records right behind it. The records start at
    // offset 2, where they may be misaligned, so they are copied in as bytes.
    strip = NewZeroHandle(2 + sizeof buttons);
    int16_t count = 3;
    std::memcpy(*strip, &count, 2);
    std::memcpy(*strip + 2, buttons, sizeof buttons);
    NotebookServices ns = NotebookServicesNow();
    ns.currentDocumentWindow = [] { return document; };
    SetNotebookServices(&ns);
    WindowKitServices services{};
    services.buttonStrip = [] { return strip; };
    services.templateToolPalette = [] { return palette; };
    // Tool n is a row 20 pixels high and 30 wide, its top at n * 20 in the palette.
    services.templateToolBounds = [](int16_t tool, Rect* out) {
      *out = R(tool * 20, 0, tool * 20 + 20, 30);
      return true;
    };
    SetWindowKitServices(&services);
  }
  void TearDown() override {
    DeleteHandle(strip);
    // Static members outlast the test, so a palette left here would still be offered to the next
    // one.
    palette = 0;
    kit::Fixture::TearDown();
  }
  // Takes the horizontal position first, while Point has the vertical one first. Running until
  // idle delivers the move before the test goes on.
  static void MoveTo(int h, int v) {
    ev::PostMouseMoved(Point{int16_t(v), int16_t(h)}, 0);
    ev::RunUntilIdle();
  }
  // Fails the test when no tag is up, and then gives back an empty one.
  static win::HelpTagContent ShownAfterDelay() {
    clk::AdvanceFake(win::kHelpTagDelay);
    win::HelpTagContent tag{};
    EXPECT_TRUE(win::HMGetDisplayedTag(&tag));
    return tag;
  }
};

}  // namespace

TEST_F(HelpTags, ATagAppearsAfterItsDelayAndGoesOnAMove) {
  MoveTo(110, 375);  // the first button, in global coordinates
  EXPECT_FALSE(win::HMGetDisplayedTag(nullptr));  // not yet
  clk::AdvanceFake(win::kHelpTagDelay / 2);
  MoveTo(112, 376);  // still on it: the wait goes on
  win::HelpTagContent tag = ShownAfterDelay();
  EXPECT_EQ(tag.stringList, kHelpTagStrings);
  // The index is the number stored in the button's record; the text comes from the string list
  // under it.
  EXPECT_EQ(tag.index, 11);
  EXPECT_EQ(tag.text, "Shows the data sheet");
  // The button's local rectangle 270, 0, 285, 20 moved by the window's corner at 100, 100.
  EXPECT_TRUE(gfx::EqualRect(tag.hotRect, R(370, 100, 385, 120)));
  MoveTo(300, 200);  // off the button
  EXPECT_FALSE(win::HMTagPending());
  MoveTo(110, 375);
  MoveTo(900, 800);  // over the desk, no window: the tag goes too
  EXPECT_FALSE(win::HMTagPending());
}

TEST_F(HelpTags, ATypedKeyTakesTheTagAway) {
  MoveTo(110, 375);
  ShownAfterDelay();
  ev::PostKeyDown(0, 'a', 0);
  ev::RunUntilIdle();
  EXPECT_FALSE(win::HMTagPending()) << "shown";
  MoveTo(112, 376);  // asked for again by a move on the button
  EXPECT_TRUE(win::HMTagPending());
  ev::PostKeyUp(0, 'a', 0);
  ev::RunUntilIdle();
  EXPECT_TRUE(win::HMTagPending()) << "a key let go is no typing";
  // The tag is still waiting for its delay here, so typing has to cancel a pending tag as well as
  // hide a shown one.
  ev::PostKeyDown(0, 'b', 0);
  ev::RunUntilIdle();
  EXPECT_FALSE(win::HMTagPending()) << "pending";
}

TEST_F(HelpTags, ButtonRulesFollowWhatTheWindowShows) {
  MoveTo(130, 375);  // the sheet-or-drawing button over a plain window: no tag
  EXPECT_FALSE(win::HMTagPending());
  NotebookServices ns = NotebookServicesNow();
  // The window's own class is named as the outliner's, so the same window now passes for an
  // outliner.
  ns.outlinerClass = kit::TestClass;
  SetNotebookServices(&ns);
  MoveTo(150, 375);  // the not-outliner button over the outliner
  EXPECT_FALSE(win::HMTagPending());
  ns.outlinerClass = nullptr;
  // Now the same window passes for a data sheet, and both restricted buttons have a tag.
  ns.dataWindClass = kit::TestClass;
  SetNotebookServices(&ns);
  MoveTo(150, 376);
  EXPECT_EQ(ShownAfterDelay().index, 17);
  MoveTo(130, 375);
  EXPECT_EQ(ShownAfterDelay().index, 16);
}

TEST_F(HelpTags, TemplateToolsShowTheirOwnItems) {
  palette = NewTestWindow(kKindFloating);
  Show(palette, R(600, 600, 720, 640));
  // The items have gaps at 87 and 89, so they cannot be reckoned from the tool's number by adding
  // a constant.
  const int16_t expected[5] = {85, 86, 88, 90, 91};
  for (int16_t tool = 0; tool < 5; ++tool) {
    // Five pixels into each row: tool 4 is tried at 685, which is 85 in the palette and lies
    // between 80 and 100.
    MoveTo(610, 600 + tool * 20 + 5);
    EXPECT_EQ(ShownAfterDelay().index, expected[tool]) << tool;
  }
}

TEST_F(HelpTags, ADamagedStripCountStopsAtItsData) {
  // The count claims 3000 buttons where the handle holds three. The first button has to be found
  // all the same, with the search bounded by the handle's size.
  int16_t count = 3000;
  std::memcpy(*strip, &count, 2);
  MoveTo(110, 375);
  EXPECT_EQ(ShownAfterDelay().index, 11);
}

// --- floating windows --------------------------------------------------------

using FloatingWindows = kit::Fixture;

TEST_F(FloatingWindows, NewFlagsChangeTheBoxes) {
  kit::base = FloatWindClass;
  NewWindowParams p{};
  p.kind = kKindFloating;
  p.flags = kNewFloatNoClose | kNewFloatFullZoom;
  p.topInset = 30;
  // Sent straight to the class with window 0, since no window exists yet; the new one comes back
  // in p.window.
  ASSERT_EQ(kit::TestClass(kMsgNew, 0, reinterpret_cast<intptr_t>(&p)), 1);
  uint32_t attributes = win::GetWindowAttributes(p.window);
  EXPECT_EQ(attributes & win::kAttrCloseBox, 0u);
  EXPECT_EQ(attributes & win::kAttrFullZoom, uint32_t(win::kAttrFullZoom));
  // The inset of 30 asked for above is not kept for this window.
  EXPECT_EQ(WindowStatePtr(p.window)->topInset, 0);
}

TEST_F(FloatingWindows, AClickBringsAPaletteForwardAndGoesOnToItsClass) {
  kit::base = FloatWindClass;
  WindowRef first = NewTestWindow(kKindFloating), second = NewTestWindow(kKindFloating);
  Show(first, R(100, 100, 200, 200));
  Show(second, R(120, 120, 220, 220));
  // The palette shown last is in front, so the click below goes to the one behind.
  EXPECT_EQ(win::GetFrontWindowOfClass(win::kFloatingWindowClass, true), second);
  WindowClickParams click{};
  click.where = Point{105, 105};
  EXPECT_EQ(SendWindowMessage(first, kMsgClick, reinterpret_cast<intptr_t>(&click)), 0);
  EXPECT_EQ(win::GetFrontWindowOfClass(win::kFloatingWindowClass, true), first);
}

TEST_F(FloatingWindows, OnlyWebAddressesAreOpened) {
  static std::string opened;
  // No string, an empty string and a good address with no launcher set each have their own error.
  EXPECT_EQ(DisplayPageInDefaultBrowser(nullptr), -108);
  EXPECT_EQ(DisplayPageInDefaultBrowser(""), -50);
  EXPECT_EQ(DisplayPageInDefaultBrowser("https://example.org/"), -43);  // nothing to open it with
  SetURLLauncher([](const std::string& url) -> OSErr {
    opened = url;
    return 0;
  });
  EXPECT_EQ(DisplayPageInDefaultBrowser("file:///etc/passwd"), -50);
  // Still empty, so the refused address never reached the launcher, though one was set.
  EXPECT_EQ(opened, "");
  EXPECT_EQ(DisplayPageInDefaultBrowser("https://example.org/help"), 0);
  EXPECT_EQ(opened, "https://example.org/help");
  SetURLLauncher(nullptr);
}
