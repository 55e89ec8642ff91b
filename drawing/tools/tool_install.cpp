// Start-up of the drawing tools (see tool_install.h).
#include "drawing/tools/tool_install.h"
#include "drawing/tools/attribute_dialog.h"

#include "document/notebook_services.h"
#include "drawing/tools/palette_controls.h"
#include "drawing/tools/tool_settings.h"
#include "drawing/window/split_window.h"
#include "drawing/window/tool_hooks.h"
#include "platform/windows/windows.h"
#include "sheet/sheet_services.h"
#include "ui/windows/window_services.h"

namespace {

// A new selection in the palette's window redraws the palette's attributes.
void RedrawPaletteForSelection(WindowRef window) {
  CToolPalette* p = CToolPalette::stGlobalToolPalette;
  if (p && p->paletteWindow && p->currentWindow == window)
    win::InvalWindowRect(p->paletteWindow, gfx::GetPortBounds(win::GetWindowPort(p->paletteWindow)));
}

// The help tag of the attribute control under the point of the palette.
bool PaletteTag(WindowRef window, Point local, Rect* hot, int16_t* index) {
  CToolPalette* p = CToolPalette::stGlobalToolPalette;
  if (!p || !window || window != p->paletteWindow) return false;
  for (ControlRef c : {p->fillsControl, p->linesControl, p->lineWidthControl, p->transparencyControl}) {
    if (!c || !gfx::PtInRect(local, ctl::GetControlBounds(c))) continue;
    *index = HelpItemForControl(c, local, hot);
    return *index != 0;
  }
  return false;
}

}  // namespace

void InstallDrawingTools(const ToolPaletteMenus& menus) {
  SetToolPaletteMenus(menus);
  DrawingToolHooks hooks{};
  hooks.updatePaletteFor = UpdatePaletteFor;
  hooks.selectionChanged = RedrawPaletteForSelection;
  hooks.showToolPalette = ShowToolPaletteIfOpen;
  hooks.setToolPalette = SetToolPalette;
  hooks.hideToolPalette = HideToolPalette;
  hooks.isToolLocked = IsToolLocked;
  hooks.doDropper = DoDropper;
  hooks.doBlend = DoBlend;
  hooks.doShadows = DoShadows;
  hooks.dropperGraphicSetup = DropperGraphicSetup;
  hooks.dropperTextSetup = DropperTextSetup;
  hooks.handleAttribPopup = HandleAttribPopup;
  SetDrawingToolHooks(&hooks);
  WindowKitServices kit = WindowKit();
  kit.hideToolPalette = HideToolPalette;
  kit.toolPaletteTag = PaletteTag;
  SetWindowKitServices(&kit);
  CreateNewToolPalette();
}

namespace sheet_entry {

// A document window switched to a drawing: the palette follows that
// drawing and its tool.
void ShowToolPalette(bool show) {
  if (!show) {
    HideToolPalette();
    return;
  }
  WindowRef window = GetCurrentDocumentWindow();
  if (window && IsDrawWindow(window)) ResetToolPalette(window);
  ShowToolPaletteIfOpen();
}

}  // namespace sheet_entry
