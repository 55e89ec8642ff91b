// Bullet pages: the bullet items of a library organization or bullet chart
// (kinds 31 and 37) become outline items of a text sheet when the chart is
// appended to a notebook. Each bullet item gets an empty outline item at its
// level; the chart's item map (format item 300) is dropped, so that the
// chart's texts are matched to the new items afresh.
#pragma once

#include <cstdint>

#include "outline/outline_data.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

constexpr int16_t kBulletOptionsItem = 137;   // 50 bytes; bullet count at byte 48
constexpr int16_t kBulletLevelsItem = 215;    // signed 16-bit levels, 1 the top
constexpr int16_t kBulletItemMapItem = 300;   // 6-byte entries: item, outline ID, element

// Adds one outline item per bullet item of the chart (its format list made
// current) to the current text sheet, or to a new text sheet made current
// when the current sheet is not one. 0 when the items were added; 1 when the
// chart has no bullet items or no level list; an error of reading the
// bullet options otherwise.
int16_t BuildBulletTextPage(int16_t chartId);
// Every item's top is the previous item's top plus its height; the outline's
// total height ends at the last item. With a sheet ID of 0 or more that
// sheet's outline is used, else the given one.
void UpdateItemStarts(int16_t sheetId, Handle outline);

// One entry of a chart's item map (format item 300): which outline item a
// bullet item's text element stands for. The element's position counts the
// elements of its table in table order, from 0.
#pragma pack(push, 2)
struct BulletItemEntry {
  uint16_t item;        // the bullet item's number
  uint16_t outlineID;   // the outline item's ID
  uint16_t element;     // the text element's position
};
#pragma pack(pop)
static_assert(sizeof(BulletItemEntry) == 6, "BulletItemEntry is 6 bytes");

// The outline item ID, or the bullet item number, of the entry of the map
// for the element position; -1 when the map has none.
int16_t GetIDNum(Handle map, int16_t element);
int16_t GetItemNum(Handle map, int16_t element);
// The item of the sheet's outline with the ID (its index in *index when
// given); null when there is none.
OutlineItemRec* GetItemPtr(int16_t sheetId, int16_t itemID, int16_t* index = nullptr);
// From the element start, the next (direction 1) or previous (-1) element
// of the table of the kind, in table order; a rectangle (kind 5) must also
// stand at the start element's top. Its number, or -1 at either end.
int16_t GetNextElementOfType(Handle table, int16_t start, int16_t direction, int16_t kind);
// Shifts the outline branch of the current sheet's item that the text
// element at the position stands for (by the chart's item map) by levels;
// *changed tells whether the item's level changed. 1, or 0 without an item.
int16_t ShiftTXLevel(int16_t levels, int16_t element, bool* changed);
// Every changed text element (kind 34, flag 0x4000000) of the table that
// the chart's item map names gives its text and format runs to its item of
// the sheet's outline, which is laid out again at the text's height plus 2
// points; the mark is cleared. The items' tops are recomputed. The number
// of items copied.
int16_t CopyElemTxToSheetTx(WindowRef window, int16_t sheetId, Handle table);
// Moves the editing from the text element at selection to the next
// (direction 1) or previous (-1) text element of the window's table: the
// old one is unhighlighted and the rectangle after it unmarked (and its
// highlight taken off unless the text changed), the new one opened for
// editing and the rectangle after it marked and highlighted. The new text
// element's number, or -1 when there is none that way.
int16_t ChangeTXSelection(WindowRef window, int16_t selection, int16_t direction);
// For the text element at the position: with a count below 1 its item's
// outline branch is deleted; otherwise a new empty item follows the item
// at the level the chart's level list gives the next bullet item, the
// outline is laid out again and the next text element opened. *changed is
// set when the outline changed. 1, or 0 without an item.
int16_t MakeNewBulletItem(WindowRef window, int16_t count, int16_t element, bool* changed);
