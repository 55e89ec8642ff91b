// What the drawing window asks of the tool palette and the special tools,
// which stand above it: the palette follows the window that becomes active
// and is hidden when it goes, a tool used once returns to the arrow unless
// it is locked, a double click with the eyedropper, bucket, blend or shadow
// tool runs that tool, and each element of a bucket pour is prepared before
// it gets the change. Installed at start-up; every field may be null (then
// no palette follows and the tools only select).
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"

struct DrawingToolHooks {
  void (*updatePaletteFor)(WindowRef window);
  // The window's selection summary changed: the palette redraws when it
  // shows that window.
  void (*selectionChanged)(WindowRef window);
  void (*showToolPalette)();  // only while the user keeps it open
  void (*setToolPalette)(WindowRef window, int16_t tool);
  void (*hideToolPalette)();
  bool (*isToolLocked)();
  void (*doDropper)(WindowRef window, WindowClickParams* click, int16_t pickUp);
  void (*doBlend)(WindowRef window, WindowClickParams* click);
  void (*doShadows)(WindowRef window, WindowClickParams* click);
  // Before element gets a graphic (text) change from the bucket.
  void (*dropperGraphicSetup)(WindowRef window, ElementRec* element, GraphicElement* graphic);
  void (*dropperTextSetup)(WindowRef window, ElementRec* element, TextElement* text);
  // The contextual attribute menu at the global point (a Control-click).
  void (*handleAttribPopup)(WindowRef window, Point globalWhere);
};
void SetDrawingToolHooks(const DrawingToolHooks* hooks);  // copied; null removes them
const DrawingToolHooks& DrawingTools();
// Calls a tool hook installed: a missing hook does nothing and answers 0,
// false or null.
template <class Answer, class... Params>
auto CallDrawingTool(Answer (*DrawingToolHooks::*hook)(Params...), EntryArg<Params>... args) {
  return CallEntry(DrawingTools(), hook, std::forward<Params>(args)...);
}

// After a tool made an element or acted once: back to the arrow (through
// the palette when there is one) unless the tool is locked.
void ToolUsedOnce(WindowRef window);
// The arrow tool, through the palette when there is one, whether or not the
// tool is locked.
void SelectArrowTool(WindowRef window);
