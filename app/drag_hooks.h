// The application's side of drag and drop: every notebook window takes
// drags; the arrow tool drags the selection of a page, so that a drop moves
// it within its page or copies it, live charts and all, onto another; cells
// and objects dragged to the trash are cut; and files dropped from the
// desktop's file manager reach the window under the drop.
//
// Dropped files: notebooks open as documents, as the open-documents request
// opens them. Every other file is a drop of its own kind on the window
// under the drop point, whose receive handler imports it (data files into
// the sheet at the cell under the mouse; pictures, EPS and PDF files onto a
// drawing page). Files that no window takes are opened as documents, which
// tells the user of each one that cannot be.
#pragma once

#include "drawing/window/page_drops.h"
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/geometry.h"
#include "sheet/sheet_services.h"

void InstallDragHooks();
int16_t DropFilesOnWindow(const std::vector<std::string>& paths, Point where);

// Entries of the DataSheetServices this file defines.
namespace sheet_entry {
void AttachDragHandlers(WindowRef window, bool install);

}  // namespace sheet_entry

// Entries of the PageDropServices this file defines.
namespace page_drop_entry {
void CopyFromWindToWind(WindowRef source, WindowRef destination, LargePoint topLeft);
void PasteTextIntoPage(WindowRef window, const std::string& text, const std::string& styles, Point local);
}  // namespace page_drop_entry
