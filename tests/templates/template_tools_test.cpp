// The template tool palette: its cells drawn from their picture, the chosen
// master's cell pressed, the master tools' cursor, and the palette kept
// hidden once its close box hid it.
#include "template_fixture.h"

#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "prefs/prefs_file.h"
#include "sheet/sheet_popups.h"
#include "templates/backgrounds.h"
#include "templates/template_apply.h"
#include "templates/template_tools.h"
#include "templates/template_view.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_storage.h"

namespace templatetest {
namespace {

using TemplateTools = Notebook;

TEST_F(TemplateTools, TheChosenMastersCellIsShownPressed) {
  ASSERT_TRUE(TemplateToolWindow);
  ASSERT_TRUE(ChooseNewSheet(5));  // a template view shows the palette
  const Rect cells[kTemplateToolCells] = {{0, 0, 20, 21}, {0, 23, 20, 44}, {0, 46, 20, 67}, {0, 69, 20, 90},
                                          {0, 92, 20, 117}};
  for (int16_t n = 0; n < kTemplateToolCells; ++n) {
    Rect r;
    ASSERT_TRUE(ToolBoundN(n, &r));
    EXPECT_TRUE(gfx::EqualRect(r, cells[n])) << n;
  }
  // The bullet master is shown by the text cell, the organisation chart
  // master by the graphic cell.
  const struct {
    int16_t tool, cell;
  } chosen[] = {{kMasterTitle, 0}, {kMasterBullet, 1}, {kMasterChart, 2}, {kMasterOrgChart, 3}, {kMasterGraphic, 3}};
  for (const auto& c : chosen) {
    SendWindowMessage(TemplateToolWindow, kMsgSetTool, c.tool);
    EXPECT_EQ(CellOfTool(int16_t(SendWindowMessage(TemplateToolWindow, kMsgGetTool, 0))), c.cell) << c.tool;
  }
  SendWindowMessage(TemplateToolWindow, kMsgSetTool, kMasterBullet);
  LookAt(TemplateToolWindow, "template_tools_text_chosen.png");
  // A master tool has the palette's own cursor; no master tool, none.
  EXPECT_EQ(SendWindowMessage(TemplateToolWindow, kMsgSetCursor, 0), 1);
  SendWindowMessage(TemplateToolWindow, kMsgSetTool, 0);
  EXPECT_EQ(SendWindowMessage(TemplateToolWindow, kMsgSetCursor, 0), 0);
}

// A click on the layout with a master tool makes the master, the page goes
// back to the arrow, and the palette shows no master tool chosen any more.
TEST_F(TemplateTools, AMasterMadeWithItsToolLeavesThePaletteWithNoToolChosen) {
  ASSERT_TRUE(TemplateToolWindow);
  ASSERT_TRUE(ChooseNewSheet(5));
  WindowRef doc = GetCurrentDocumentWindow();
  ASSERT_TRUE(doc);
  SendWindowMessage(TemplateToolWindow, kMsgSetTool, kMasterTitle);
  WindowStatePtr(doc)->tool = kMasterTitle;
  const Rect c = WindowStatePtr(doc)->contentRect;
  const Point at = win::LocalToGlobal(doc, Point{int16_t(c.top + 80), int16_t(c.left + 80)});
  ev::PostMouseDown(at, 0);
  ev::PostMouseUp(at, 0);
  ev::RunUntilIdle();
  EXPECT_EQ(WindowStatePtr(doc)->tool, 0);
  EXPECT_EQ(SendWindowMessage(TemplateToolWindow, kMsgGetTool, 0), 0);
}

// Moved, the palette's place is kept in the preferences, and the next
// palette made opens there.
TEST_F(TemplateTools, APaletteMovedIsRememberedAndTheNextOneOpensThere) {
  ASSERT_TRUE(TemplateToolWindow && currentPrefs);
  const WindowRef first = TemplateToolWindow;
  const int16_t keptTop = (*currentPrefs)->templToolTop, keptLeft = (*currentPrefs)->templToolLeft;
  Rect before, moved;
  ASSERT_EQ(win::GetWindowBounds(first, win::kStructureRgn, &before), 0);
  win::MoveWindow(first, int16_t(before.left + 40), int16_t(before.top + 30), false);
  EXPECT_EQ(SendWindowMessage(first, kMsgDrag, 0), 1);
  ASSERT_EQ(win::GetWindowBounds(first, win::kStructureRgn, &moved), 0);
  EXPECT_EQ((*currentPrefs)->templToolTop, moved.top);
  EXPECT_EQ((*currentPrefs)->templToolLeft, moved.left);

  ASSERT_EQ(TemplateToolClass(kMsgNew, 0, 0), 1);
  const WindowRef second = TemplateToolWindow;
  Rect opened;
  ASSERT_EQ(win::GetWindowBounds(second, win::kStructureRgn, &opened), 0);
  EXPECT_EQ(opened.top, moved.top);
  EXPECT_EQ(opened.left, moved.left);
  if (!DisposeOfAWindow(second)) {
    ctl::DisposeWindowControls(second);
    win::DisposeWindow(second);
  }
  TemplateToolWindow = first;
  win::MoveWindow(first, before.left, before.top, false);
  (*currentPrefs)->templToolTop = keptTop;
  (*currentPrefs)->templToolLeft = keptLeft;
}

TEST_F(TemplateTools, ClosedByItsBoxItStaysHidden) {
  ASSERT_TRUE(TemplateToolWindow);
  ASSERT_TRUE(ChooseNewSheet(5));  // a template view shows the palette
  EXPECT_TRUE(TemplateToolsVisible());
  SendWindowMessage(TemplateToolWindow, kMsgClose, 0);
  EXPECT_FALSE(TemplateToolsVisible());
  ShowTemplateTools();
  EXPECT_FALSE(TemplateToolsVisible()) << "not shown again while the user keeps it hidden";
  HiddenTempTool = false;
}

// The edit-background cell starts editing only when the button comes up in
// it: pressed there and released outside, nothing happens.
// A click on a master cell chooses its tool; with Option held, the text
// cell chooses the bullet text master and the graphic cell the
// organisation chart master, each shown in the cell clicked (the layout
// draws with the master chosen, not the one its cell shows).
TEST_F(TemplateTools, OptionOnTheTextAndGraphicCellsChoosesTheBulletAndOrganisationMasters) {
  ASSERT_TRUE(TemplateToolWindow);
  ASSERT_TRUE(ChooseNewSheet(5));
  const struct {
    int16_t cell;
    uint16_t modifiers;
    int16_t tool;
  } cases[] = {{1, 0, kMasterText},          {1, ev::kOptionKey, kMasterBullet},    {3, 0, kMasterGraphic},
               {3, ev::kOptionKey, kMasterOrgChart}, {0, ev::kOptionKey, kMasterTitle}, {2, ev::kOptionKey, kMasterChart}};
  for (const auto& c : cases) {
    Rect r;
    ASSERT_TRUE(ToolBoundN(c.cell, &r));
    WindowRef w = TemplateToolWindow;
    WindowClickParams click{};
    click.where = win::LocalToGlobal(w, Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)});
    click.clickCount = 1;
    click.modifiers = c.modifiers;
    click.window = w;
    SendWindowMessage(w, kMsgClick, reinterpret_cast<intptr_t>(&click));
    EXPECT_EQ(WindowStatePtr(GetCurrentDocumentWindow())->tool, c.tool)
        << "the layout draws with it: cell " << c.cell << " modifiers " << c.modifiers;
    EXPECT_EQ(CellOfTool(int16_t(SendWindowMessage(w, kMsgGetTool, 0))), c.cell) << "shown in its cell";
  }
}

TEST_F(TemplateTools, TheBackgroundCellReleasedOutsideItDoesNothing) {
  ASSERT_TRUE(TemplateToolWindow);
  ASSERT_TRUE(ChooseNewSheet(5));
  const int16_t shown = ShownDrawingID(window);
  Rect cell;
  ASSERT_TRUE(ToolBoundN(kTemplateToolCells - 1, &cell));
  const Point inside{int16_t((cell.top + cell.bottom) / 2), int16_t((cell.left + cell.right) / 2)};
  auto pressAndRelease = [&](Point releaseAt) {
    WindowRef w = TemplateToolWindow;
    const Point a = win::LocalToGlobal(w, inside), b = win::LocalToGlobal(w, releaseAt);
    ev::SetMouseState(a, true);
    ev::PostMouseMoved(Point{int16_t((a.v + b.v) / 2), int16_t((a.h + b.h) / 2)}, 0);
    ev::PostMouseMoved(b, 0);
    ev::PostMouseUp(b, 0);
    WindowClickParams click{};
    click.where = a;
    click.clickCount = 1;
    click.window = w;
    SendWindowMessage(w, kMsgClick, reinterpret_cast<intptr_t>(&click));
    ev::FlushEvents(ev::kEveryEvent);
    ev::ResetInputState();
  };
  pressAndRelease(Point{int16_t(cell.bottom + 60), int16_t(cell.left - 80)});
  EXPECT_EQ(EditingBackground, 0);
  EXPECT_EQ(ShownDrawingID(window), shown);
  EXPECT_TRUE(shelltest::alertsShown.empty());
  // Released in the cell: the template's background is shown for editing.
  pressAndRelease(inside);
  EXPECT_NE(EditingBackground, 0);
  EXPECT_NE(ShownDrawingID(window), shown);
  EXPECT_EQ(ShownDrawingID(window), BackgroundID);
  CheckBackgroundLink(-1, 0, true);
  EXPECT_EQ(EditingBackground, 0);
}

}  // namespace
}  // namespace templatetest
