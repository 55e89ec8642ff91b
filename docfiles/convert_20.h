// Converting a notebook of version 2.0 as its window is made from the file.
//
// Version-2.0 notebooks had no outline of pages: a presentation was a set of
// drawing pages, and bulleted text lived in bullet charts (chart kind 37).
// The conversion gives such a notebook the structure of the later versions:
// an outline with a title item per drawing page, bullet charts turned into
// bullet text elements whose text comes from their page's outline groups,
// outline item texts indented by level, the text sheets that held the old
// bullet data deleted, and the outliner's text attributes sent to the
// document window. The data window runs it once, for a file whose stored
// format version is 32 or lower (the data sheet's services name it).
#pragma once

#include <cstdint>

#include "document/notebook_records.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"
#include "sheet/sheet_services.h"

struct LoopRec;

// The page being converted: text families met on it so far, and its ID.
extern int16_t FamilyNum;
extern int16_t CurrentWindowID;

// The attribute record of message 27 (78 bytes) made from the outliner
// sheet: the value 0x40400300 at 10, the sheet's font at 44, its style at 47
// and its text colour at 49, the rest zero.
constexpr int32_t kConvertAttributesSize = 78;
void MakeConvertAttributes(const SheetRec* outliner, uint8_t attributes[kConvertAttributesSize]);

// Converts the notebook shown in the window; always 1. The window's
// reference constant and its front sheet are left as they were.
int16_t Convert20to30(WindowRef window, Handle notebook);
// Converts one page (a copy of its drawing record): its title item, then
// its bullet charts; answers index + 1.
int16_t Process20Page(WindowRef window, Handle notebook, DrawingRec drawing, int16_t index);
// The element loop's step over one element of the page: counts text
// families and turns a bullet chart into bullet text; always 1.
int16_t DeleteBulletCharts(WindowRef window, LoopRec* loop);
// Raises the outline's base indent to 22 points and moves the left edges of
// every item's text to base + level x 22 points. The outline of the
// outliner sheet at the index becomes *outline (nothing more when it has
// none).
void FixupOutlineIndents(Handle notebook, int16_t outliner, Handle* outline, Handle textList);
// Gives the element the bullet text of outline items first to last of gOut;
// 1 when it got the text, else 0.
int16_t SetTemplateText2t3(WindowRef window, Handle table, int16_t element, int16_t first, int16_t last);
// The tab-indented lines (level - 1 tabs, the text, a return) of the items
// of gOut from first to last, stopping before an item that starts a new
// page (0x400, reported in *newPage); null when no item was taken.
Handle GetOutlinerText(int16_t first, int16_t last, uint8_t* newPage);

// Entries of the DataSheetServices this file defines.
namespace sheet_entry {
void Convert20to30(Handle notebook);

}  // namespace sheet_entry
