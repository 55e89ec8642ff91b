/*
 * Supplies the setup, chart making, format access and dialog helpers that the chart dialog tests
 * build on. Setup swaps in the test resources and resets the dialog globals, which outlive a
 * single test; teardown undoes this before the base fixture takes the page down. A chart has to be
 * made, selected and made current, in that order, before its format records are read or a dialog
 * is opened on it. Item procedures are then looked up and called directly.
 */
#include "tests/chart/dialogs/chart_dialog_fixture.h"

#include <cstring>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/objects/chart_element.h"
#include "foundation/messages.h"
#include "platform/clock/clock.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/events/timers.h"
#include "platform/graphics/port.h"
#include "platform/menus/menu_events.h"
#include "platform/memory/procs.h"
#include "platform/nib/nib.h"
#include "tests/support/reference_images.h"
#include "tests/support/window_images.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/text_items.h"
#include "ui/windows/window_events.h"

namespace chartdialogs {


void ChartDialogs::SetUp() {
  ChartOnPage::SetUp();
  // The base setup has already opened a resource file; it is closed here before the member that
  // refers to it is overwritten.
  res::Close(resources);
  resources = res::OpenApplicationResources(QP_TEST_RSRC);
  ASSERT_NE(resources, 0);
  nib::SetLayoutFile(QP_TEST_RSRC);
  InstallDialogFlippers();
  menus::InstallMenuEventHandlers();
  ClearDialogCorners();
  gSavedDataCnt = 0;
  numDialogsOpen = 0;
  ShowNoWindows = true;
  gl_currentLevel = 0;
  gl_theWindow = 0;
  gl_transferItem = 0;
  gl_transferDestination = 1;
}

void ChartDialogs::TearDown() {
  ShowNoWindows = false;
  ClearDialogCorners();
  gl_theWindow = 0;
  gl_is3D = 0;
  // Menus that dialogs may have left behind would still be found by the next test. Each is taken
  // out of the menu list before it is disposed of, and ids with no menu are skipped.
  for (int16_t id : {72, 90, 98, 236, 237}) {
    MenuRef m = menus::GetMenuHandle(id);
    if (m) {
      menus::DeleteMenu(id);
      menus::DisposeMenu(m);
    }
  }
  ChartOnPage::TearDown();
  nib::SetLayoutFile("");
}

// Failures are recorded without stopping, so the id is returned even when a step went wrong.
int16_t ChartDialogs::SelectedChart(ChartKind kind) {
  FillSheet(3, 6);
  EXPECT_EQ(MakeChart(kind), 1);
  int16_t n = -1;
  EXPECT_TRUE(ChartElement(chartId, &n));
  SelectChart(window, PageTable(), n);
  EXPECT_EQ(Info()->selectedChartId, chartId);
  EXPECT_EQ(SetFormatGlobals(chartId), 0);
  return chartId;
}

// Stops at the first step that fails and leaves it to the caller to assert on the answer.
bool ChartDialogs::MakeSelectedChart(ChartKind kind, int16_t series, int16_t categories) {
  FillSheet(series, categories);
  if (MakeChart(kind) != 1) return false;
  int16_t n = -1;
  if (!ChartElement(chartId, &n)) return false;
  SelectChart(window, PageTable(), n);
  return SetFormatGlobals(chartId) == 0;
}

Axis ChartDialogs::ReadAxis(int16_t axis) {
  Axis a{};
  // Zero and negative answers both pass; only a positive one counts as a failure.
  EXPECT_LE(GetFormat(-2, axis, 0, &a, sizeof a), 0);
  return a;
}

void ChartDialogs::WriteAxis(int16_t axis, const Axis& a) { EXPECT_LE(SetFormat(-2, axis, 0, &a, sizeof a), 0); }

std::vector<uint8_t> ChartDialogs::FormatBytes() {
  std::vector<uint8_t> bytes(size_t(mem::GetSize(theFormatList)));
  std::memcpy(bytes.data(), *theFormatList, bytes.size());
  return bytes;
}

WindowRef ChartDialogs::Open(int16_t number, DialogItemListH* items) {
  WindowRef w = 0;
  EXPECT_EQ(GetADialog(number, &w), 1);
  *items = DialogItemsOf(w);
  return w;
}

void ChartDialogs::ExpectDialogLike(WindowRef dialog, const std::string& name) {
  ShowADialog(dialog);
  gfx::SetPort(win::GetWindowPort(dialog));
  cairo_surface_t* s = winimages::RenderControls(dialog);
  // The controls are already on the surface; this message has the dialog draw its own items over
  // them, and the flush completes the drawing before the pixels are compared.
  QPSendMessage(DialogWindClass, kMsgDraw, dialog, 0);
  cairo_surface_flush(s);
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/" + name + ".png",
                                                            std::string(QP_BUILD_DIR) + "/" + name + ".png", 64);
  // Less than one percent of the picture may differ strongly.
  EXPECT_LT(d.farFraction, 0.01) << name;
}

void ChartDialogs::ClickItem(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  // A failed ASSERT returns from this helper only, so the calling test goes on with the failure
  // recorded.
  ASSERT_NE(it, nullptr);
  // The item stores a reference to its procedure that must go through procs::Lookup before it can
  // be called.
  auto click = reinterpret_cast<ItemClickProc>(procs::Lookup(it->clickProc));
  ASSERT_NE(click, nullptr);
  WindowClickParams params{};
  params.window = (*items)->window;
  click(items, item, &params);
}

void ChartDialogs::KeyUpItem(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  ASSERT_NE(it, nullptr);
  auto up = reinterpret_cast<ItemKeyUpProc>(procs::Lookup(it->keyUpProc));
  ASSERT_NE(up, nullptr);
  up(items, item);
}

}  // namespace chartdialogs
