// Outline families: an item together with the run of following items that
// are deeper than it. A title item's family is everything that belongs to
// its page; inside it, level-1 items start the page's groups (bullet runs,
// organization-chart families, notes, chart text). These look-ups work on
// the current outline gOut and answer item indexes.
//
// Level-1 groups of a title family, walked in order: a level-1 bullet item
// continues the current group when that is a bullet group and the item does
// not carry kOutlineNewGroup; any other level-1 item with a type in 0x3C0
// starts a new group, numbered from 1. Deeper items belong to the group of
// the level-1 item before them.
#pragma once

#include <cstdint>

// Moves stop back to the last of the items after start that are deeper than
// the item at start (to start when the next one is not deeper); nothing
// changes when start + 1 is beyond stop.
void GetFamily(int16_t* start, int16_t* stop);

// Modes of GetFamilyRange.
enum : int16_t {
  kFamilyOfTitle = 0,      // the title family, remembered for the two below
  kFamilyOfOrgChart = 256, // the n-th level-1 organization or title item's family
  kFamilyOfChartText = 512,// the n-th chart-text item alone
};
// A range of items, 1, or 0 when there is none. Mode 0 finds the title item
// by page ID (the first item whose page is that ID), or with page ID 0 the
// nearest level-0 item at or before the index passed in start; the modes 256
// and 512 search inside the family the last mode-0 call found.
int16_t GetFamilyRange(int16_t pageID, int16_t mode, int16_t n, int16_t* start, int16_t* stop);

// The title family (group 0) or its level-1 group g of the page (page ID
// 0: the title item at or before start), with the type bits (0x3F0) of the
// range's first item; 1, or 0 when there is no such title or group.
int16_t GetAbsItemInfo(int16_t pageID, int16_t group, uint32_t* type, int16_t* start, int16_t* stop);

// The range of the item at the index: a title item's title family; with
// the Command key down, a level-1 item's group; otherwise the item and the
// deeper items after it (a notes or chart-text item alone). The page ID
// and group are written for the first two cases, the type bits always.
int16_t GetItemInfo(int16_t index, int16_t* pageID, uint32_t* type, int16_t* group, int16_t* start, int16_t* stop);
// GetItemInfo's range and answer alone.
int16_t GetOutlinerRange(int16_t index, int16_t* start, int16_t* stop);

// Brings the pages in step with the outline and sorts the current
// notebook's drawing table into outline order.
void SortOutlines();
// Sorts the drawing table and the slide list into the order of the outline
// items with a page.
void SortSlides();
int16_t DoCompare(int16_t a, int16_t b);
int16_t DrawingOrderCompare(int16_t i, int16_t j);
void DrawingOrderSwap(int16_t i, int16_t j);
int16_t SSCompare(int16_t i, int16_t j);
void SSSwap(int16_t i, int16_t j);
