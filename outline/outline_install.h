// Makes the outline reachable from the rest of the program: opened
// notebooks get their outline linked and repaired, new pages and charts
// their title items, the page menus the outline order, and the chart
// advisor reads text sheet outlines.
#pragma once

#include "sheet/sheet_services.h"

void InstallOutliner();
// The organization chart reads its tree from the outline.
void InstallOrgChartOutline();

// Entries of the ChartCreationServices this file defines.
namespace chart_creation_entry {
// The title item of a page that goes again at once (a chart page whose
// chart was not made) leaves the notebook's outline with its branch.
void DropTitleOf(Handle notebook, int16_t pageId);
}  // namespace chart_creation_entry

// Entries of the DocListServices this file defines: the current outline
// follows the current document.
namespace doc_list_entry {
Handle OutlineOf(Handle notebook);   // the outliner sheet's outline data, 0 none
}  // namespace doc_list_entry

// Entries of the DataSheetServices this file defines.
namespace sheet_entry {
bool OutlineIsEmpty();
void NewOutline(WindowRef window);

}  // namespace sheet_entry
