// The drawing window's hooks to the tool palette (see tool_hooks.h).
#include "drawing/window/tool_hooks.h"

#include "drawing/window/drawing_tools.h"
#include "foundation/entry_call_if.h"
#include "ui/windows/window_state.h"

namespace {
DrawingToolHooks gHooks{};
}

void SetDrawingToolHooks(const DrawingToolHooks* hooks) { gHooks = hooks ? *hooks : DrawingToolHooks{}; }
const DrawingToolHooks& DrawingTools() { return gHooks; }

void SelectArrowTool(WindowRef window) {
  // Without the palette the window's own tool turns back to the arrow.
  if (CallEntryIf(gHooks, &DrawingToolHooks::setToolPalette, window, kToolArrow)) return;
  if (WStateData* s = WindowStatePtr(window)) s->tool = kToolArrow;
}

void ToolUsedOnce(WindowRef window) {
  if (CallDrawingTool(&DrawingToolHooks::isToolLocked)) return;
  SelectArrowTool(window);
}
