// The receive handler of every document window: it checks that the window
// accepted the drag, finds the target (a data sheet, a drawing view, a
// library window; in a split window the pane under the mouse) and carries
// out the drop. Text dropped on a data sheet is pasted at the cell under
// the mouse (moved there when it was dragged within its sheet), a dropped
// data file is imported there; drops on drawing views are page_drops.h's.
// A picture, movie or file that waits for the program to come forward is
// pending_paste.h's.
#pragma once

#include <cstdint>
#include <string>

#include "drawkit/element_table.h"
#include "drawing/window/file_kinds.h"
#include "drawing/window/pending_paste.h"
#include "platform/drag/drag.h"

constexpr int32_t kMaxDroppedText = 1000000;

OSErr MyReceiveDropHandler(WindowRef window, void* refCon, drag::DragRef drag);
// Both drag handlers of a document or library window (the tracking
// handler is drop_tracking.h's), installed once and removed.
void InstallDragWindowHandlers(WindowRef window);
void RemoveDragWindowHandlers(WindowRef window);

int16_t DataViewDropText(WindowRef window, const std::string& utf8, Point drop, bool move,
                         const int16_t source[4]);
Handle ConvertDragTextToCells(const std::string& utf8);
