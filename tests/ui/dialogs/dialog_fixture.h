// A clean window kit with the dialog kit's flippers, no remembered corners
// and no open dialogs, and the clicks and panel tables the dialog tests use.
// Resources and layouts come from the tests' file: the program's own and
// the test panel dialog 9000 (panels 9001 and 9002).
#pragma once

#include <cairo.h>

#include <vector>

#include "foundation/handles.h"
#include "foundation/messages.h"
#include "platform/events/input.h"
#include "platform/menus/menu_events.h"
#include "platform/nib/nib.h"
#include "tests/support/window_images.h"
#include "tests/ui/windows/window_kit_fixture.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/panels.h"
#include "tests/support/dialog_flippers.h"

struct Dialogs : kit::Fixture {
  void SetUp() override {
    kit::Fixture::SetUp();
    res::Close(resources);
    resources = res::OpenApplicationResources(QP_TEST_RSRC);
    ASSERT_NE(resources, 0);
    nib::SetLayoutFile(QP_TEST_RSRC);
    InstallDialogFlippers();
    menus::InstallMenuEventHandlers();  // pop-up buttons show and track their menus
    ClearDialogCorners();
    numDialogsOpen = 0;
    gSavedDataCnt = 0;
    inOurDialog = false;
    ShowNoWindows = true;
  }
  void TearDown() override {
    ClearDialogCorners();
    ShowNoWindows = false;
    kit::Fixture::TearDown();
    nib::SetLayoutFile("");
  }
  static WindowRef Open(int16_t number) {
    WindowRef w = 0;
    EXPECT_EQ(GetADialog(number, &w), 1);
    return w;
  }
  // A panel table of the given panels' item lists with the procedure.
  static Handle PanelTable(std::vector<int16_t> numbers, PanelProc proc) {
    Handle table = NewZeroHandle(int32_t(sizeof(PanelTableHeader) + sizeof(PanelEntry) * numbers.size()));
    auto* header = reinterpret_cast<PanelTableHeader*>(*table);
    header->count = int16_t(numbers.size());
    header->panelProc = proc ? procs::RefOf(proc) : 0;
    auto* entries = reinterpret_cast<PanelEntry*>(*table + sizeof(PanelTableHeader));
    for (size_t i = 0; i < numbers.size(); ++i) entries[i].dialogNumber = numbers[i];
    return table;
  }
  // Draws the dialog's controls on white; the window's surface.
  static cairo_surface_t* Render(WindowRef w) { return winimages::RenderControls(w); }
  // A click at the centre of a control, in global coordinates.
  static void ClickControl(WindowRef w, ControlRef c) { winimages::ClickControl(w, c); }
};
