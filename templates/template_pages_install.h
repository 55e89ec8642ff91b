// Start-up of templates and backgrounds: the master and placeholder classes,
// the background and template view classes, the drawing of layers behind
// pages, the template tool palette and the applicator, and the services the
// lower layers reach them through.
#pragma once

#include "drawing/window/pictograph_commands.h"
#include "drawing/window/page_drops.h"
#include "sheet/sheet_services.h"

// The classes, hooks and services; made once.
void InstallTemplatePages();
// The start-up steps that make the two palettes; 0 (a palette that cannot
// be made stays null).
int MakeTemplateToolPalette();
int MakeTemplateApplicator();
// Shut-down: the two palettes and the applicator's record go; the state
// of the palettes is as before start-up.
void DisposeTemplatePalettes();

// Entries of the ElementDrawServices this file defines: whether the window's
// front sheet is a background sheet, and its page size (large units).
namespace element_draw_entry {
bool ShowsBackgroundSheet(WindowRef window);
void PageSize(WindowRef window, int32_t* height, int32_t* width);
}  // namespace element_draw_entry

// Entries of the OutlineServices this file defines.
namespace outline_entry {
// A new page takes the layout of the page before it, with the layout's new
// items when asked; non-zero when applied.
int16_t CopyLayoutToNewPage(Handle notebook, int16_t pageId, int16_t layoutId, bool copyNewItems);
}  // namespace outline_entry

// Entries of the DataSheetServices this file defines.
namespace sheet_entry {
bool ApplicatorHiddenByUser();

}  // namespace sheet_entry

// Entries of the PageDropServices this file defines.
namespace page_drop_entry {
// A graphic placeholder of the page, or an element a master's graphic made,
// is the one selected (the drawing window alone knows only placeholders).
bool TemplateGraphicSelected(WindowRef window);
}  // namespace page_drop_entry

// Entries of the PictoCommandServices this file defines.
namespace picto_command_entry {
void CopyPictoToBulletMaster(WindowRef window, ElementRec* master, Handle table);
}  // namespace picto_command_entry
