// The outline's services to the sheet, chart and notebook layers (see
// outline_install.h).
#include "outline/outline_install.h"

#include "chart/kinds/table-org/org_tree.h"
#include "chart/objects/advisor_data.h"
#include "chart/engine/chart_creation.h"
#include "chart/objects/plot_panel.h"
#include "outline/outline_delete.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawing/window/draw_window.h"
#include "chart/objects/chart_updating.h"
#include "outline/bullet_pages.h"
#include "outline/outline_current.h"
#include "outline/outline_data.h"
#include "outline/outline_families.h"
#include "outline/outline_items.h"
#include "outline/outline_org.h"
#include "outline/outline_pages.h"
#include "sheet/sheet_services.h"
#include "ui/windows/doc_list.h"

namespace {

// Connects the outline with the sheet, chart and notebook code by filling service tables and
// defining entries that those layers call. InstallOutliner hands out the title and text sheet
// functions and ends by setting up the organization chart side. Work on titles goes through gOut,
// the current outline, so AppendTitleOf first makes the notebook's outline current; the text sheet
// readers and DropTitleOf look their outline up by notebook and sheet instead.
void AppendTitleOf(Handle notebook, WindowRef window, int16_t pageId) {
  // The page's own notebook's outline, whichever document was current.
  if (GetAnOutliner(window, notebook) < 0) return;
  AppendNewOutlineItem(notebook, window, gOut, NoteBookPtr(notebook)->outlinerId, pageId);
}

// An outline without items gets a first page with its title item.
void NewOutline(WindowRef window) {
  // All three conditions are tested from left to right, so no page is made when there is no
  // notebook or no current outline to hold its title.
  Handle notebook = GetCurrentNoteBook();
  if (!NoteBookPtr(notebook) || !gOut || !MakeNewDrawingWindow(notebook, false, 0)) return;
  // lastDrawingId is read only after the page was made, so that it names the new page.
  AppendTitleOf(notebook, window, int16_t(NoteBookPtr(notebook)->lastDrawingId));
}

}  // namespace

namespace chart_creation_entry {

void DropTitleOf(Handle notebook, int16_t pageId) {
  Handle outline = GetOutlineHandleV2(notebook, GetOutlinerIndex(notebook));
  for (int16_t i = 0; i < OutlineItemCount(outline); ++i) {
    const OutlineItemRec* item = OutlineItemAt(outline, i);
    if (!(item->flags & kOutlineTitle) || item->pageID != uint16_t(pageId)) continue;
    // The branch ends before the first item that is not deeper than the title: with levels 0, 1,
    // 2, 0 and the title at index 0, last becomes 2 and three items go.
    int16_t last = i;
    while (last + 1 < OutlineItemCount(outline) && OutlineItemAt(outline, int16_t(last + 1))->level > item->level)
      ++last;
    DeleteOutlineItems(outline, i, last);
    InitOutlineLeafFlags(outline);
    FixupOutlineStarts(outline);
    return;
  }
}

}  // namespace chart_creation_entry

namespace {

int16_t TextSheetItemCount(Handle notebook, int16_t sheetIndex) {
  return OutlineItemCount(GetOutlineHandleV2(notebook, sheetIndex));
}

// An index without an item gives false for both results, so the caller gets defined values either
// way.
void TextSheetItem(Handle notebook, int16_t sheetIndex, int16_t n, bool* topLevel, bool* selected) {
  const OutlineItemRec* item = OutlineItemAt(GetOutlineHandleV2(notebook, sheetIndex), n);
  *topLevel = item && item->level == 0;
  *selected = item && (item->flags & kOutlineSelected);
}

}  // namespace

void InstallOutliner() {
  // Appended library charts bring their bullet items to a text sheet.

  PlotPanelServices panel{};
  panel.appendOutlineItem = AppendTitleOf;
  SetPlotPanelServices(&panel);

  AdvisorOutlineServices advisor{};
  advisor.itemCount = TextSheetItemCount;
  advisor.item = TextSheetItem;
  SetAdvisorOutlineServices(&advisor);

  // A page's organization charts are rebuilt from a changed outline.
  InstallOrgOutline();
}

void InstallOrgChartOutline() {
  // Static, so the table outlives this call and a pointer kept to it stays valid.
  static OrgOutlineServices orgOutline{};
  orgOutline.getFamilyRange = GetFamilyRange;
  orgOutline.sheetIDToOutlineData = SheetIDToOutlineData;
  SetOrgOutlineServices(&orgOutline);
}

namespace doc_list_entry {

Handle OutlineOf(Handle notebook) { return GetOutlineHandleV2(notebook, GetOutlinerIndex(notebook)); }

}  // namespace doc_list_entry

namespace sheet_entry {

bool OutlineIsEmpty() { return OutlineItemCount(gOut) == 0; }
// The leading :: reaches the function at the top of the file; without it this entry would call
// itself without end.
void NewOutline(WindowRef window) { ::NewOutline(window); }

}  // namespace sheet_entry
