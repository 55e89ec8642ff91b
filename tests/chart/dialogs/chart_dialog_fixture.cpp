#include "tests/chart/dialogs/chart_dialog_fixture.h"

#include <cstring>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/objects/chart_element.h"
#include "foundation/messages.h"
#include "platform/clock/clock.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/events/timers.h"
#include "platform/graphics/port.h"
#include "platform/menus/menu_events.h"
#include "platform/nib/nib.h"
#include "tests/support/reference_images.h"
#include "tests/support/window_images.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/text_items.h"
#include "ui/windows/window_events.h"

namespace chartdialogs {

namespace {

struct Script {
  std::vector<Step> steps;
  size_t next = 0;
};

void RunStep(EventLoopTimerRef, void* data) {
  auto* script = static_cast<Script*>(data);
  if (clk::IsFake()) clk::AdvanceFake(0.01);  // the next step falls due
  WindowRef modal = win::GetModalWindow();
  if (!modal || script->next >= script->steps.size()) return;
  DialogItemListH items = DialogItemsOf(modal);
  if (!items || !(*items)->running) return;
  script->steps[script->next++](items);
}

}  // namespace

void ChartDialogs::SetUp() {
  ChartOnPage::SetUp();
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
  SetChartDialogLookups(nullptr);
}

void ChartDialogs::TearDown() {
  ShowNoWindows = false;
  ClearDialogCorners();
  SetChartDialogLookups(nullptr);
  gl_theWindow = 0;
  gl_is3D = 0;
  for (int16_t id : {72, 90}) {
    MenuRef m = menus::GetMenuHandle(id);
    if (m) {
      menus::DeleteMenu(id);
      menus::DisposeMenu(m);
    }
  }
  ChartOnPage::TearDown();
  nib::SetLayoutFile("");
}

int16_t ChartDialogs::SelectedChart(int16_t kind) {
  FillSheet(3, 6);
  EXPECT_EQ(MakeChart(kind), 1);
  int16_t n = -1;
  EXPECT_TRUE(ChartElement(chartId, &n));
  SelectChart(window, PageTable(), n);
  EXPECT_EQ(Info()->selectedChartId, chartId);
  EXPECT_EQ(SetFormatGlobals(chartId), 0);
  return chartId;
}

void ChartDialogs::Answer(const std::vector<Step>& steps, const std::function<void()>& run) {
  Script script{steps};
  EventLoopTimerRef timer = 0;
  ev::InstallEventLoopTimer(0, 0.001, RunStep, &script, &timer);
  run();
  ev::RemoveEventLoopTimer(timer);
  ev::FlushEventQueue();
  EXPECT_EQ(script.next, steps.size()) << "the dialog ended before its script";
}

Step ChartDialogs::Type(int16_t item, const std::string& text) {
  return [item, text](DialogItemListH items) {
    unsigned char p[128];
    p[0] = uint8_t(text.size());
    std::memcpy(p + 1, text.data(), text.size());
    SelectTextItem(items, item, true);
    // The item's key filter hears the typing, as the kit lets it.
    if (DialogItem* it = ItemOf(items, item); it && it->keyDownProc && !text.empty())
      if (auto filter = reinterpret_cast<ItemKeyFilterProc>(procs::Lookup(it->keyDownProc)))
        filter(items, item, text[0]);
    SetNewText(items, item, p);
    SaveTextItem(items, item);
    (*items)->changed = 1;
  };
}

Step ChartDialogs::Click(int16_t item) {
  return [item](DialogItemListH items) {
    DialogItem* it = ItemOf(items, item);
    ASSERT_TRUE(it && it->control);
    winimages::ClickControl((*items)->window, it->control);
  };
}

Step ChartDialogs::PressReturn() {
  return [](DialogItemListH) {
    ev::PostKeyDown(36, '\r', 0);
    ev::PostKeyUp(36, '\r', 0);
  };
}

Step ChartDialogs::PressEscape() {
  return [](DialogItemListH) {
    ev::PostKeyDown(53, 27, 0);
    ev::PostKeyUp(53, 27, 0);
  };
}

Axis ChartDialogs::ReadAxis(int16_t axis) {
  Axis a{};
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
  QPSendMessage(DialogWindClass, kMsgDraw, dialog, 0);
  cairo_surface_flush(s);
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/" + name + ".png",
                                                            std::string(QP_BUILD_DIR) + "/" + name + ".png", 64);
  EXPECT_LT(d.farFraction, 0.01) << name;
}

}  // namespace chartdialogs
