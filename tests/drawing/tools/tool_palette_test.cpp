// The tool palette: buttons and tools map both ways, the palette mirrors the
// tool of its current window and writes the tool a click chooses, double
// clicks lock the tool, the close box closes it, its saved place is used only
// when it lies on the screen, and the queries never create it.
#include "tests/drawing/tools/tools_fixture.h"

#include "platform/events/events.h"
#include "platform/windows/screens.h"

namespace {

using toolsfixture::ToolsPage;

TEST(ToolButtons, MapToolsToButtonsAndBack) {
  const struct { int16_t tool, button; } kButtons[] = {{0, 1}, {7, 8}, {5, 8}, {45, 12}, {44, 12}, {8, 0}, {10, 0}, {47, 14}};
  for (const auto& c : kButtons) EXPECT_EQ(GetToolButtonID(c.tool), c.button) << c.tool;
  const struct { int16_t button, tool; } kTools[] = {{1, 0}, {2, 34}, {8, 5}, {12, 44}, {14, 47}, {15, 0}, {0, 0}};
  for (const auto& c : kTools) EXPECT_EQ(GetToolFromButtonID(c.button), c.tool) << c.button;
}

TEST(ToolPaletteQueries, AnswerNothingBeforeThePaletteExistsWithoutMakingIt) {
  ASSERT_EQ(CToolPalette::stGlobalToolPalette, nullptr);
  EXPECT_FALSE(IsToolPaletteVisible());
  EXPECT_FALSE(ToolPaletteIsOpen());
  EXPECT_EQ(ToolPaletteWindow(), 0u);
  EXPECT_EQ(CToolPalette::stGlobalToolPalette, nullptr);
}

TEST_F(ToolsPage, MirrorsTheWindowsToolAndKeepsTheOtherButtonsChoice) {
  ASSERT_TRUE(palette() && palette()->paletteWindow);
  EXPECT_TRUE(On(1)) << "the arrow is on at first";
  SetToolPalette(window, 7);
  EXPECT_TRUE(On(8));
  EXPECT_EQ(palette()->rectTool, 2);
  SetToolPalette(window, 5);
  SetToolPalette(window, 45);
  EXPECT_TRUE(On(12));
  EXPECT_EQ(LitButtons(), 1);
  EXPECT_EQ(palette()->dropperTool, 2);
  EXPECT_EQ(palette()->rectTool, 1) << "the rectangle choice stays";
  EXPECT_EQ(page()->tool, 45);
  // A tool without a button lights nothing and is stored; a negative one
  // lights nothing and stores nothing.
  SetToolPalette(window, 10);
  EXPECT_EQ(LitButtons(), 0);
  EXPECT_EQ(page()->tool, 10);
  SetToolPalette(window, -1);
  EXPECT_EQ(LitButtons(), 0);
  EXPECT_EQ(page()->tool, 10);
  EXPECT_EQ(palette()->currentWindow, window);
}

TEST_F(ToolsPage, AClickChoosesTheToolADoubleClickLocksItAndASingleOneUnlocks) {
  UpdatePaletteFor(window);
  ShowToolPalette();
  ClickPalette(Centre(Button(10)));  // the oval
  EXPECT_EQ(page()->tool, 4);
  EXPECT_TRUE(On(10));
  EXPECT_EQ(LitButtons(), 1);
  EXPECT_FALSE(IsToolLocked());
  ClickPalette(Centre(Button(3)));
  ClickPalette(Centre(Button(3)));  // a double click on the line
  EXPECT_EQ(page()->tool, 3);
  EXPECT_TRUE(IsToolLocked());
  clk::Delay(120);
  ClickPalette(Centre(Button(1)));
  EXPECT_FALSE(IsToolLocked());
  EXPECT_EQ(page()->tool, 0);
  LockTool();
  ResetToolPalette(window);
  EXPECT_FALSE(IsToolLocked());
}

TEST_F(ToolsPage, TheCloseBoxClosesThePaletteAndItsWindowStays) {
  OpenToolPalette();
  ASSERT_TRUE(IsToolPaletteVisible());
  ev::EventRef close = nullptr;
  ASSERT_EQ(ev::CreateEvent(ev::kClassWindow, ev::kWindowClose, 0, &close), ev::kNoErr);
  WindowRef w = palette()->paletteWindow;
  ev::SetEventParameter(close, ev::kParamDirectObject, ev::kTypeWindowRef, sizeof w, &w);
  ev::SendEventToTarget(close, win::GetWindowEventTarget(w));
  ev::ReleaseEvent(close);
  EXPECT_FALSE(ToolPaletteIsOpen());
  EXPECT_FALSE(IsToolPaletteVisible());
  EXPECT_TRUE(win::IsValidWindow(w));
  // A drawing window that becomes active leaves it hidden.
  ShowToolPaletteIfOpen();
  EXPECT_FALSE(IsToolPaletteVisible());
  ToolItemDo(0);
  EXPECT_TRUE(IsToolPaletteVisible());
  EXPECT_TRUE(ToolPaletteIsOpen());
}

TEST_F(ToolsPage, APlacePartlyOffTheScreenReopensAtTheTopLeftOneTitleBarDown) {
  Rect area{};
  QPGetAvailableWindowPositioningBounds(0, palette()->paletteWindow, &area);
  Rect title{};
  win::GetWindowBounds(palette()->paletteWindow, win::kTitleBarRgn, &title);
  const struct { int16_t top, left; bool kept; } kPlaces[] = {
      {int16_t(area.top + 100), int16_t(area.left + 200), true},
      {int16_t(area.bottom - 20), int16_t(area.right - 30), false},
  };
  for (const auto& place : kPlaces) {
    DisposeToolPaletteForTests();
    (*currentPrefs)->toolTop = place.top;
    (*currentPrefs)->toolLeft = place.left;
    CreateNewToolPalette();
    Rect s{};
    win::GetWindowBounds(palette()->paletteWindow, win::kStructureRgn, &s);
    if (place.kept) {
      EXPECT_EQ(s.top, place.top);
      EXPECT_EQ(s.left, place.left);
    } else {
      EXPECT_EQ(s.top, area.top + (title.bottom - title.top));
      EXPECT_EQ(s.left, area.left);
    }
  }
}

}  // namespace
