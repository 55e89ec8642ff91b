// The outline of a notebook: its data record (a 26-byte header and the item
// records behind it), the two stored item layouts, finding an outline from
// its notebook, the current outline gOut and the outline-changed flag (the
// store of item texts is outline_texts.h).
//
// An outline belongs to a sheet: the notebook's outliner sheet (flag 0x20)
// or a text sheet (flag 0x2). The sheet's extra handle is the outline data
// and its list handle the text list, a list store whose item n holds the
// packed text of the outline item whose ID is n. The outline record itself
// never holds text.
//
// Older documents store 12-byte items; an outline is judged by its size
// whenever it is fetched through GetOutlineHandleV2 and converted to the
// 22-byte layout then, so every operation above this file sees version 2.
// Positions and heights are 24.8 fixed-point points.
#pragma once

#include <cstdint>

#include "ui/windows/doc_list.h"
#include "document/notebook_records.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

#pragma pack(push, 2)

// The outline header (26 bytes), in machine byte order.
struct OutlineDataRec {
  int32_t leftEdge;        // left edge of level-0 text; new outlines 0x1600 (22.0)
  int32_t rightEdge;       // right edge of every item's text; new outlines 0x19000 (400.0)
  int32_t totalHeight;     // heights of the items that are not hidden
  int16_t editIndex;       // the item being edited, -1 none
  uint32_t editTX;         // its text record, 0 none
  uint32_t textList;       // the sheet's list handle, refreshed on every fetch
  int16_t nextItemID;      // the ID the next new item gets, from 1
  int16_t itemCount;       // item records that follow
};
static_assert(sizeof(OutlineDataRec) == 26, "the outline header is 26 bytes");

// An outline item, the current layout (22 bytes).
struct OutlineItemRec {
  uint16_t itemID;         // the key of its text in the text list; never 0
  int8_t level;            // 0 the title level
  uint8_t icon;
  uint32_t flags;          // kItem... below
  int32_t top;             // over the items before it that are not hidden
  int32_t height;          // the laid-out text's height + 2.0
  uint16_t pageID;         // title items: the drawing ID of the page
  uint32_t pageWindowRecord;  // title items: the page's window record, 0 none
};
static_assert(sizeof(OutlineItemRec) == 22, "an outline item is 22 bytes");
static_assert(offsetof(OutlineItemRec, flags) == 4 && offsetof(OutlineItemRec, pageID) == 16 &&
                  offsetof(OutlineItemRec, pageWindowRecord) == 18,
              "OutlineItemRec field offsets");

// An outline item of older documents (12 bytes).
struct OutlineItemV1 {
  uint16_t itemID;
  int8_t level;
  uint8_t flags;           // the low eight flag bits
  int32_t top;
  int32_t height;
};
static_assert(sizeof(OutlineItemV1) == 12, "an old outline item is 12 bytes");

#pragma pack(pop)

constexpr int32_t kOutlineHeaderSize = 26;
constexpr int32_t kOutlineItemSize = 22;
constexpr int32_t kOutlineItemV1Size = 12;
constexpr int32_t kOutlineLevelStep = 0x1600;   // 22.0 points per level
constexpr int32_t kOutlineRightEdge = 0x19000;  // 400.0 points

// Item flags.
enum : uint32_t {
  kOutlineLeaf = 0x1,
  kOutlineSelected = 0x2,
  kOutlineEditing = 0x4,
  kOutlineHidden = 0x8,
  kOutlineTitle = 0x10,
  kOutlineSixth = 0x20,
  kOutlineBullet = 0x40,
  kOutlineNotes = 0x80,
  kOutlineOrgChart = 0x100,
  kOutlineChartText = 0x200,
  kOutlineDefaultText = 0x400,
  kOutlinePageToDelete = 0x800,
  kOutlineNewGroup = 0x2000,
  kOutlineTypeMask = 0x3F0,
  kOutlineGroupTypes = 0x3C0,  // the types that start a level-1 group
};

// The current outline, gOut, is kept with the open-document list
// (ui/windows/doc_list.h): the outline data of the current notebook's
// outliner, cleared when its window closes.

// The header and items of an outline, or null when the handle is not an
// outline of version 2 or the index lies outside its items. Valid until the
// handle next moves.
OutlineDataRec* OutlineHeader(Handle outline);
OutlineItemRec* OutlineItemAt(Handle outline, int16_t index);
// The item count, 0 for no outline.
int16_t OutlineItemCount(Handle outline);

// Gives the sheet's outline an empty header; 1, or 0 when the sheet is not
// in the notebook.
int16_t InitOutline(Handle notebook, const SheetRec* sheet);
// The list handle and the version-2 outline of the sheet with the ID; 1, or
// 0 with both cleared.
int16_t SheetIDToOutlineData(Handle notebook, int16_t sheetId, Handle* textList, Handle* outline);
// The version-2 outline of the sheet at the index, converted and stored back
// when it was of version 1, its text list refreshed; 0 for a negative index,
// a sheet that carries no outline, or an old outline that could not be
// converted.
Handle GetOutlineHandleV2(Handle notebook, int16_t sheetIndex);
// 2 or 1 by the handle's size; 0 for a null handle or one shorter than its
// header. A handle of 26 + 22 x count bytes or more is of version 2 (bytes
// beyond its last item are cut off); one of 26 + 12 x count bytes up to
// that is of version 1; a handle too short for its count gets the count cut
// to the 12-byte items that fit and is of version 1.
int16_t GetOutlineHandleVersion(Handle outline);
// A new version-2 outline made from a version-1 one, which is disposed of;
// null (the old handle untouched) when memory runs out.
Handle ConvertOutlineDataHandleV1toV2(Handle outline);
Handle CurrentOutlineHandleV2();
// The index of the notebook's outliner sheet, added on behalf of the window
// when it has none; makes its outline current. -1 when no outline results.
int16_t GetAnOutliner(WindowRef window, Handle notebook);

int8_t LockOutliner();
void UnlockOutliner(int8_t state);

// Index of the first item of gOut with the ID; -1 none.
int16_t GetOutlineItemIndex(int16_t itemID);
// Index of the first of count records, recordSize bytes apart, whose first
// 16-bit word is the key; -1 none.
int16_t GetAnIndex(const void* records, int32_t recordSize, int16_t count, int16_t key);
// Item tops as running sums of the heights of the items that are not hidden;
// the total into the header.
void FixupOutlineStarts(Handle outline);

// The icon an item shows: its type's for the types with an icon of their
// own (0x20 6, 0x80 5, 0x100 4, 0x200 7, tested in that order), else the
// stored one.
uint8_t GetIconIndex(uint32_t flags, uint8_t storedIcon);
// Sets kOutlineLeaf exactly on the items without children: the last item
// and every item whose next item is not deeper.
void InitOutlineLeafFlags(Handle outline);
// Clears the selected and editing bits of every item.
void InitFlags(Handle outline);

// The outline-changed flag of the current notebook's outliner sheet.
void SetOutlinerDirty(uint8_t value);
uint8_t GetOutlinerDirty();

// Entries of the NotebookServices this file defines.
namespace notebook_entry {
// A new outliner or text sheet gets its empty outline header.
void InitOutlineOfNewSheet(WindowRef window, Handle notebook, int16_t sheetId);
void GetAnOutliner(WindowRef window, Handle notebook);
}  // namespace notebook_entry
