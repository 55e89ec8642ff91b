// Attribute changes of a drawing window's selection (see attribute_changes.h).
#include "drawing/window/attribute_changes.h"

#include "drawkit/attrib_change.h"
#include "document/notebook_services.h"
#include "drawkit/attribute_setters.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "drawkit/selection_edits.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/tool_hooks.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "ui/windows/undo.h"
#include "sheet/cell_entry.h"

namespace {

// Applies one masked attribute change to a table by sending every eligible element the same
// message record. The graphic and text entry points differ only in the message number, which also
// picks the tool hook called before each send. The window-level commands save undo first, then try
// the selection; an answer of 0 means no element was reached, and the change goes to the window's
// defaults instead. One record serves the whole loop, so an alteration to its text reaches later
// elements and finally the caller's change.
uint16_t ChangeTable(WindowRef window, Handle table, AttribChangeRec* change, uint16_t selectedOnly,
                     int16_t message) {
  if (!change) return 0;
  LoopRec loop;
  if (!StartLoop(window, table, &loop, true, kElemLocked)) return 0;
  AttributeMessageRecord r{};
  r.window = window;
  r.redraw = change->fromCommand;
  r.mask = change->changeMask;
  r.graphic = change->graphic;
  r.text = change->text;
  uint16_t changed = 0;
  do {
    ElementRec* e = loop.block.element;
    // In a do-while loop, continue jumps to the condition, so NextInLoop still advances past an
    // unselected element.
    if (selectedOnly && !(e->flags & kElemSelected)) continue;
    // Set for an element that is reached, whether or not its values end up different.
    changed = 1;
    r.element = e;
    if (message == kMsgSetAllGraphics) CallDrawingTool(&DrawingToolHooks::dropperGraphicSetup, window, e, &r.graphic);
    if (message == kMsgSetAttrib) CallDrawingTool(&DrawingToolHooks::dropperTextSetup, window, e, &r.text);
    SendElementMessage(e, message, window, intptr_t(&r));
  } while (NextInLoop(&loop));
  EndLoop(&loop);
  // A text change may clear style bits of its source (condense against extend).
  change->text = r.text;
  return changed;
}

OtherDrawData* InfoOf(WindowRef window) {
  // Answers null for a missing or undersized block; callers then skip changing the defaults.
  Handle h = WindowOtherInfo(window);
  return h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<OtherDrawData*>(*h) : nullptr;
}

void MarkChanged() {
  SetDirty(1);
}

}  // namespace

uint16_t ChangeGraphicInfo(WindowRef window, Handle table, AttribChangeRec* change, uint16_t selectedOnly) {
  return ChangeTable(window, table, change, selectedOnly, kMsgSetAllGraphics);
}

uint16_t ChangeTextInfo(WindowRef window, Handle table, AttribChangeRec* change, uint16_t selectedOnly) {
  return ChangeTable(window, table, change, selectedOnly, kMsgSetAttrib);
}

void SetAllGraphics(WindowRef window, AttribChangeRec* change) {
  if (!change) return;
  // Must come before the change, so the undo step holds the old attributes.
  SaveDrawUndo(window, kUndoAttributes);
  if (!ChangeGraphicInfo(window, WindowElementTable(window), change, 1)) {
    CommitUndo(window);
    if (OtherDrawData* info = InfoOf(window)) SetGraphicInfo(&info->currentGraphic, &change->graphic, change->changeMask);
  }
  MarkChanged();
}

void SetAllText(WindowRef window, AttribChangeRec* change) {
  if (!change) return;
  SaveDrawUndo(window, kUndoAttributes);
  if (!ChangeTextInfo(window, WindowElementTable(window), change, 1)) {
    CommitUndo(window);
    if (OtherDrawData* info = InfoOf(window)) {
      // The setter works on a copy, so whatever it does to its source does not reach the caller's
      // change.
      TextElement text = change->text;
      SetTextInfo(&info->currentText, &text, change->fontDescriptor, change->changeMask);
    }
  }
  MarkChanged();
}
