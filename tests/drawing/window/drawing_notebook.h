// The notebook's entries of the drawing window (its classes, the split
// window's tests, a drawing's first display and its table's disposal), as
// the program installs them with the others (InstallNotebookServices, in the
// application above the programs that test this layer).
#pragma once

#include "document/notebook_services.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/split_window.h"
#include "drawkit/table_edit.h"

inline void AddDrawingNotebookEntries(NotebookServices& s) {
  s.drawWindClass = DrawWindClass;
  s.splitWindClass = SplitWindClass;
  s.installNewDrawWindow = notebook_entry::InstallForNotebook;
  s.isDrawWindow = IsDrawWindow;
  s.isDataWindow = DataWindowThroughSplit;
}
