// A drawing page with the drawing tools installed, headless: the page of
// the drawing window fixture, the shell's graphics pop-up menus made here,
// the tool hooks and the one palette made fresh for each test and disposed
// of after it.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "drawing/tools/palette_controls.h"
#include "drawing/tools/tool_install.h"
#include "drawing/tools/tool_palette.h"
#include "drawing/tools/tool_settings.h"
#include "drawing/window/tool_hooks.h"
#include "drawkit/dashes.h"
#include "drawkit/patterns.h"
#include "foundation/handles.h"
#include "foundation/screenutils.h"
#include "platform/events/events.h"
#include "platform/events/input.h"
#include "platform/menus/menu_events.h"
#include "platform/menus/menus.h"
#include "prefs/prefs_file.h"
#include "tests/drawing/window/drawing_page_fixture.h"
#include "tests/support/reference_images.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/menus/graphics_menus.h"
#include "ui/menus/graphics_popups.h"
#include "ui/windows/window_services.h"
#include "tests/support/dialog_flippers.h"
#include "tests/support/loaded_patterns.h"

namespace toolsfixture {

// SetUp and TearDown mirror each other: the menus are made before the tools are installed with
// their addresses, and go only after the palette, the hooks and the menu pointers are gone.
struct ToolsPage : drawfixture::DrawingPage {
  MenuRef rectMenu = 0, eyeMenu = 0, colorMenu = 0, patternMenu = 0, lineMenu = 0;
  Handle prefs = nullptr;
  testpatterns::LoadedPatterns patterns;

  void SetUp() override {
    drawfixture::DrawingPage::SetUp();
    // Preferences that already exist are used as they are. The prefs field is set only when this
    // fixture made the record, and TearDown goes by it to decide whether to dispose of it.
    if (!currentPrefs) {
      prefs = NewZeroHandle(int32_t(sizeof(PrefsRecord)));
      currentPrefs = HandleTo<PrefsRecord>(prefs);
    }
    rectMenu = Menu(105, ToolRectDraw, ToolRectCalc, ToolEnable, ToolRectHilite, ToolRect);
    eyeMenu = Menu(106, ToolEyeDraw, ToolEyeCalc, ToolEnable, ToolEyeHilite, ToolRect);
    colorMenu = Menu(57, ColorDraw, ColorCalc, ColorEnable, ColorHilite, ColorRect);
    patternMenu = Menu(58, PatternDraw, PatternCalc, PatternEnable, PatternHilite, PatternRect);
    lineMenu = Menu(56, LineDraw, LineCalc, LineEnable, LineHilite, LineRect);
    patterns.Load();  // as the program's start-up loads them
    // The dash table outlives the test, so only the first test that finds none loads it.
    if (!dashData) LoadDashTable();
    InstallDialogFlippers();
    menus::InstallMenuEventHandlers();
    ResetToolDataForTests();
    // The tools receive the addresses of this fixture's menu fields, not the menus themselves, so
    // the fields must be filled by now and the pointers withdrawn before the fixture goes.
    InstallDrawingTools(ToolPaletteMenus{&rectMenu, &eyeMenu, &colorMenu, &patternMenu, &lineMenu});
  }

  void TearDown() override {
    DisposeToolPaletteForTests();
    SetDrawingToolHooks(nullptr);
    // The services are read, changed and written back, so that just the two palette entries are
    // cleared and the rest stay as the page fixture set them. The data sheet services below are
    // handled the same way.
    WindowKitServices kit = WindowKit();
    kit.hideToolPalette = nullptr;
    kit.toolPaletteTag = nullptr;
    SetWindowKitServices(&kit);
    DataSheetServices sheet = DataSheet();
    sheet.showToolPalette = nullptr;
    SetDataSheetServices(&sheet);
    // Replaces the pointers into this fixture with empty ones before the menus they lead to are
    // disposed of.
    SetToolPaletteMenus(ToolPaletteMenus{});
    for (MenuRef m : {rectMenu, eyeMenu, colorMenu, patternMenu, lineMenu}) menus::DisposeMenu(m);
    if (prefs) {
      // The global is cleared before its handle is disposed of, so it never points at freed memory
      // and the next SetUp makes a new record.
      currentPrefs = nullptr;
      mem::DisposeHandle(prefs);
    }
    drawfixture::DrawingPage::TearDown();
  }

  // Each callback has a type parameter of its own because the draw, calc, enable, hilite and rect
  // functions need not share a signature.
  template <typename D, typename C, typename E, typename H, typename R>
  static MenuRef Menu(int16_t id, D draw, C calc, E enable, H hilite, R rect) {
    MenuRef m = menus::NewMenu(id, "");
    MakeGraphicsMenu(m, draw, calc, enable, hilite, rect);
    return m;
  }

  CToolPalette* palette() const { return CToolPalette::stGlobalToolPalette; }
  // Button numbers start at 1 and the array at 0, so button 8 is toolButtons[7]. The number must
  // be at least 1 and the palette must exist.
  ControlRef Button(int16_t id) const { return palette()->toolButtons[id - 1]; }
  bool On(int16_t id) const { return ctl::GetControlValue(Button(id)) != 0; }
  // Counts the buttons that are on among 1 to 14. Tests use it beside On to show that no second
  // button stayed lit.
  int LitButtons() const {
    int n = 0;
    for (int16_t i = 1; i <= 14; ++i) n += On(i);
    return n;
  }

  // A press and release on the palette's point (its content coordinates).
  void ClickPalette(Point local) {
    // The events carry global coordinates, and the queue is run until idle so that the click has
    // taken effect when this returns. Two calls in quick succession on one button act as a double
    // click.
    Point g = win::LocalToGlobal(palette()->paletteWindow, local);
    ev::PostMouseDown(g, 0);
    ev::PostMouseUp(g, 0);
    ev::RunUntilIdle();
  }
  Point Centre(ControlRef c) const {
    Rect b = ctl::GetControlBounds(c);
    return Point{int16_t((b.top + b.bottom) / 2), int16_t((b.left + b.right) / 2)};
  }

  // The palette drawn into its port, on white.
  cairo_surface_t* DrawPalette() {
    // The port is painted white first, so that what an earlier drawing left in it can't show in
    // the comparison.
    gfx::Port port = win::GetWindowPort(palette()->paletteWindow);
    cairo_t* cr = gfx::GetPortCairo(port);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    ctl::DrawControls(palette()->paletteWindow);
    return gfx::GetPortSurface(port);
  }
};

inline void ExpectLooksAsReference(cairo_surface_t* s, const std::string& name) {
  // The name comes without its extension: the reference is read from the test data directory, and
  // the second path, in the build directory, has the same file name.
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/" + name + ".png",
                                                            std::string(QP_BUILD_DIR) + "/" + name + ".png", 64);
  EXPECT_LT(d.farFraction, 0.01) << name;
}

}  // namespace toolsfixture
