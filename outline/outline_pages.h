// The outline and the notebook's drawing pages kept in step: each page has
// one title item and the order of the title items is the order of the
// pages and slides. Pages and title items are linked as a notebook's window
// is made, title items without a page get one, the page table is ordered by
// the outline, item levels and types are cleaned after every change, and
// damaged item IDs and a sparse text list are repaired.
#pragma once

#include <cstdint>

#include "document/notebook_records.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

struct OutlineItemRec;

// What the outline needs of higher layers, installed at start-up; each may
// be null.
struct OutlineServices {
  // Converts a page of a version-2.0 notebook (a copy of its record at the
  // index) into outline items; answers the index to go on at.
  int16_t (*convertOldPage)(WindowRef window, Handle notebook, DrawingRec drawing, int16_t index);
  // Applies the layout page to the page, with the layout's new items when
  // asked; non-zero when applied. Null: new pages keep an empty layout.
  int16_t (*copyTemplateTo)(Handle notebook, int16_t pageId, int16_t layoutId, bool copyNewItems);
};
void SetOutlineServices(const OutlineServices* services);  // copied; null removes them
const OutlineServices& OutlineServicesNow();

// Gives every title item a page (only those with page ID 0 get a new one)
// and every drawing its order key: -5000 + table index for drawings no
// title claims, -5001 for the default background, i + 1 for the page of
// title item i. 0 without a current outline.
int16_t UpdateDrawingList(Handle notebook);
// The first item of the page becomes a title item with the window record.
int16_t UpdateOutliner(int16_t pageID, uint32_t windowRecord);
// Makes sure the notebook has an outliner, repairs its item IDs, converts
// the pages no title item claims and links every page to its title item;
// 1, or 0 when there is no outliner.
int16_t FixupOutliner(WindowRef window, Handle notebook);
// Repairs item IDs that are not positive or that another item has too
// (after alert 8006): such items take the texts no item uses. 1.
int16_t FixSquashSparseListBug(Handle notebook, int16_t outlinerIndex);
// The first i from start below count with positions[i] > 0 and marks[i]
// 0; marks it with i + 1. -1 none.
int16_t GetNextUnusedID(const int16_t* positions, int16_t* marks, int16_t start, int16_t count);
// Compacts the text list's IDs when it became sparse (more than 100
// entries and a last ID above three times the count, or a last ID above
// 9999).
void CheckForSquashSparseList(Handle outline);
// Compacts the text list's IDs to 1..count whatever its state, renumbering
// the items and slides; the next new ID becomes count + 1. 1, or 0 when the
// list could not be compacted.
int16_t SquashItemIDs(Handle outline);

// The level rules over all items.
void CleanOutlineLevels(WindowRef window, Handle outline);
// Types and icons over the title family that holds the item.
void CleanOutlineFlags(WindowRef window, Handle outline, int16_t index);
// Moves the notes items of the item's title family to its end.
void CleanNoteFlags(int16_t index);
// Sets the item's type and icon (8: the page icon it earns).
void SetItemFlags(WindowRef window, int16_t index, uint8_t icon, uint32_t type);
// An organization family member deeper than the base level becomes a
// bullet with its level's bullet icon: 1; else 0.
int16_t CleanOrgFlags(WindowRef window, int16_t index, int16_t baseLevel, int16_t mode);
// 8 (no page, not built or empty), 9 (holds a chart) or 10 for a title.
uint8_t GetSlideIconIndex(WindowRef window, const OutlineItemRec* item);
void InvalOutlineIcon(WindowRef window, int16_t index);
// Moves the moved item's family next to the target's title family; 1.
int16_t MoveOutlinerItems(int16_t movedID, int16_t targetID);
// The page's title, length-prefixed, at most size bytes with the length;
// 1 when the page exists.
int16_t GetOutlinerPTitle(uint8_t* buffer, int16_t size, int16_t pageID);
int16_t SetOutlinerPTitle(const uint8_t* title, int16_t size, int16_t pageID);
// Scrolls the current document window's outline to the page's title item.
void SetOutlinerToPage(int16_t pageID);
// Deletes the chart-text item of the page's title family that stands for
// the given text element of its table (counted among its text elements);
// 1.
int16_t DeleteChartTextItemFromOutliner(int16_t pageID, Handle table, int16_t element);
