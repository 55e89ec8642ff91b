// The pen and dash dialogs: the pen width shown in points and stored in
// 1/256 point, the dash byte read into the items and built back from them,
// the dash menu's item count, and the dash dialog as it looks.
#include "tests/drawing/tools/tools_fixture.h"

#include "drawing/tools/pen_dash_dialogs.h"
#include "drawkit/dashes.h"
#include "foundation/handles.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"

namespace {

using toolsfixture::ToolsPage;

// Tests the pen and dash dialogs in two ways: by filling and reading the items of a dialog opened
// with GetADialog, and by running PenDialog and DashDialog whole. The whole runs are modal, so
// their keystrokes are queued before the call. Dialogs opened by hand must also be closed by hand,
// and the dash menu has to be installed before such a dash dialog is opened.
int32_t ItemValue(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  // User items and items without a control keep their value in the item record; the others keep it
  // in the control.
  return it->control && it->type != kItemUser ? ctl::GetControlValue(it->control) : it->value;
}

void PressReturn() {
  ev::PostKeyDown(36, '\r', 0);
  ev::PostKeyUp(36, '\r', 0);
}

TEST_F(ToolsPage, ThePenDialogShowsPointsAndStoresQuarterPoints) {
  WindowRef dialog = 0;
  ASSERT_EQ(GetADialog(kPenDialog, &dialog), 1);
  DialogItemListH items = DialogItemsOf(dialog);
  SetPenCounter(items, 64);
  double points = 0;
  GetCounterValue(items, 4, &points);
  EXPECT_DOUBLE_EQ(points, 0.25);
  CloseADialog(dialog);

  // A negative width opens as 1 point; OK keeps it.
  int16_t width = -3;
  PressReturn();
  EXPECT_TRUE(PenDialog(&width));
  EXPECT_EQ(width, 256);
  // Typed 1.5 stores 384.
  ev::PostUnicodeText("\x7f", 0);
  width = 64;
  ev::FlushEventQueue();
  // Four backspaces clear the 0.25 that a width of 64 shows; 1.5 * 256 = 384.
  for (const char* key : {"\b", "\b", "\b", "\b", "1", ".", "5"}) ev::PostUnicodeText(key, 0);
  PressReturn();
  EXPECT_TRUE(PenDialog(&width));
  EXPECT_EQ(width, 384);
  // Escape cancels and keeps the width.
  ev::PostKeyDown(53, 27, 0);
  ev::PostKeyUp(53, 27, 0);
  EXPECT_FALSE(PenDialog(&width));
  EXPECT_EQ(width, 384);
}

TEST_F(ToolsPage, TheDashDialogReadsAndBuildsTheDashByte) {
  InstallDashMenu();
  WindowRef dialog = 0;
  ASSERT_EQ(GetADialog(kDashDialog, &dialog), 1);
  DialogItemListH items = DialogItemsOf(dialog);
  // The low four bits, 3, show as menu item 4 because item 1 is solid. The set bits 0x10 and 0x40
  // show as the two checked items, 4 and 6.
  SetDashes(items, 0x53, 512);
  EXPECT_EQ(ItemValue(items, 3), 4);
  EXPECT_EQ(ItemValue(items, 4), 1);
  EXPECT_EQ(ItemValue(items, 5), 0);
  EXPECT_EQ(ItemValue(items, 6), 1);
  EXPECT_EQ(ItemValue(items, 7), 0);
  int16_t dash = 0;
  GetDashes(items, &dash);
  EXPECT_EQ(dash, 0x53);
  SetItemValue(items, 3, 1);  // solid, whatever the rest shows
  GetDashes(items, &dash);
  EXPECT_EQ(dash, 0);
  CloseADialog(dialog);

  dash = 0x53;
  PressReturn();
  EXPECT_TRUE(DashDialog(&dash, 100));
  EXPECT_EQ(dash, 0x53);
  EXPECT_EQ(menus::GetMenuHandle(kDashMenuId), 0u) << "the dash menu goes with the dialog";
}

TEST_F(ToolsPage, TheDashMenuShowsSolidAndAtMostFifteenStyles) {
  Handle kept = dashData;
  const struct { int16_t styles, items; } kTables[] = {{9, 10}, {20, 16}, {0, 1}};
  for (const auto& t : kTables) {
    // The table is a two-byte count followed by 7 bytes for each style. The global is swapped for
    // each case and the kept handle put back after the loop, so later tests find their own styles.
    dashData = NewZeroHandle(2 + 7 * t.styles);
    int16_t count = t.styles;
    std::memcpy(*dashData, &count, 2);
    // Solid adds one item to the styles: 9 give 10, while 20 are cut to 15 and give 16.
    EXPECT_EQ(DashMenuItemCount(), t.items) << t.styles;
    mem::DisposeHandle(dashData);
  }
  dashData = kept;
}

TEST_F(ToolsPage, TheDashDialogLooksAsItsReference) {
  InstallDashMenu();
  WindowRef dialog = 0;
  ASSERT_EQ(GetADialog(kDashDialog, &dialog), 1);
  DialogItemListH items = DialogItemsOf(dialog);
  SetDashes(items, 0x13, 768);
  ShowADialog(dialog);
  gfx::Port port = win::GetWindowPort(dialog);
  cairo_t* cr = gfx::GetPortCairo(port);
  // The port is painted white first so that the comparison does not depend on what it held before.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  ctl::DrawControls(dialog);
  toolsfixture::ExpectLooksAsReference(gfx::GetPortSurface(port), "dash_dialog");
  CloseADialog(dialog);
  menus::DeleteMenu(kDashMenuId);

  ASSERT_EQ(GetADialog(kPenDialog, &dialog), 1);
  SetPenCounter(DialogItemsOf(dialog), 384);
  ShowADialog(dialog);
  // The port belongs to the window, so it is fetched again for the second dialog.
  port = win::GetWindowPort(dialog);
  cr = gfx::GetPortCairo(port);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  ctl::DrawControls(dialog);
  toolsfixture::ExpectLooksAsReference(gfx::GetPortSurface(port), "pen_dialog");
  CloseADialog(dialog);
}

}  // namespace
