// A notebook with one drawing page, headless, set up for the New Chart
// dialog: the dialog kit's flippers and pop-up menus, fresh preferences
// with the gallery's defaults, no catalogue, and a way to act inside the
// running dialog: the steps given to Answer run from a timer once the modal
// loop is going, with the dialog's main and panel item lists.
#pragma once

#include <functional>

#include "prefs/prefs_file.h"
#include "chart/objects/advisor_scoring.h"
#include "chart/objects/new_chart_dialog.h"
#include "chart/objects/plot_panel.h"
#include "chart/objects/template_collection.h"
#include "foundation/resource_flippers.h"
#include "platform/events/timers.h"
#include "platform/menus/menu_events.h"
#include "tests/drawing/window/drawing_page_fixture.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/panels.h"
#include "tests/support/dialog_flippers.h"

namespace galleryfixture {

// The gallery's table made afresh in the catalogue's order, as the gallery
// makes it before its sort: its number of entries, 0 when none was made.
inline int16_t GalleryInCatalogueOrder() { return PrepareGalleryTable() ? numOfChartTypes : 0; }

// Keys that end the dialog as its buttons would.
inline void PressReturn() {
  ev::PostKeyDown(36, '\r', 0);
  ev::PostKeyUp(36, '\r', 0);
}
inline void PressEscape() {
  ev::PostKeyDown(53, 27, 0);
  ev::PostKeyUp(53, 27, 0);
}

struct Gallery : drawfixture::DrawingPage {
  using Step = std::function<void(WindowRef dialog, DialogItemListH main, DialogItemListH panel)>;
  Step step;
  bool stepRan = false;

  void SetUp() override {
    drawfixture::DrawingPage::SetUp();
    InstallDialogFlippers();
    res::InstallFlipper(res::kResourceDomain, FourCC("HEXA"), FlipHEXA, nullptr);  // as start-up does
    menus::InstallMenuEventHandlers();
    ClearDialogCorners();
    numDialogsOpen = 0;
    inOurDialog = false;
    InstallPlotInfoPrefs();
    InitPrefs(true);
    TakePlotInfo((*currentPrefs)->plotInfo);
    TossAllTemplates();
    ChartProtoSheetID = kNoChartProto;
    noTrashPlotWindow = 0;
    ProtoChartToUse = 65535;
    SetPlotPanelServices(nullptr);
    SetTemplateLibraryServices(nullptr);
  }
  void TearDown() override {
    SetPlotPanelServices(nullptr);
    SetTemplateLibraryServices(nullptr);
    TossAllTemplates();
    ForgetPrefs();
    ev::FlushEventQueue();  // the key-up after the key that ended the dialog
    drawfixture::DrawingPage::TearDown();
  }

  // Shows the notebook's first data sheet in the window.
  void ShowDataSheet() { ASSERT_EQ(DisplaySheet(window, NoteBookPtr(notebook())->currentSheetId, 0), 1); }

  static void RunStep(EventLoopTimerRef, void* data) {
    auto* self = static_cast<Gallery*>(data);
    WindowRef dialog = win::GetModalWindow();
    self->stepRan = true;
    if (!dialog) return;
    self->step(dialog, DialogItemsOf(dialog), GetCurrentPanelData(dialog));
  }
  // Runs New Chart with the steps as the user's answers; PlotPanelDialog's result.
  int16_t NewChart(Step answer, TemplateDesc* request, uint16_t* options) {
    step = std::move(answer);
    EventLoopTimerRef timer = 0;
    ev::InstallEventLoopTimer(0, 0, RunStep, this, &timer);
    int16_t result = PlotPanelDialog(0x4348544E /* 'CHTN' */, request, 0, 0, options);
    ev::RemoveEventLoopTimer(timer);
    return result;
  }
};

}  // namespace galleryfixture
