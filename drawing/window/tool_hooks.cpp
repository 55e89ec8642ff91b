// The drawing window's hooks to the tool palette (see tool_hooks.h).
#include "drawing/window/tool_hooks.h"

#include "drawing/window/drawing_tools.h"
#include "ui/windows/window_state.h"

namespace {
DrawingToolHooks gHooks{};
}

void SetDrawingToolHooks(const DrawingToolHooks* hooks) { gHooks = hooks ? *hooks : DrawingToolHooks{}; }
const DrawingToolHooks& DrawingTools() { return gHooks; }

void ToolUsedOnce(WindowRef window) {
  if (gHooks.isToolLocked && gHooks.isToolLocked()) return;
  if (gHooks.setToolPalette) gHooks.setToolPalette(window, kToolArrow);
  else if (WStateData* s = WindowStatePtr(window)) s->tool = kToolArrow;
}
