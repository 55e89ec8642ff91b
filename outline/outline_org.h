// Organization charts and the outline: an organization chart shows one
// organization family (a level-1 organization item and the bullets below
// it) of its page's title family. Its gather's range record (sub-item 4096)
// names the page and the family's ordinal among the page's organization
// families. Here: converting a clicked organization placeholder into a chart
// with a fresh default family, rebuilding a page's organization charts when
// the outline changed, naming a copied page in its charts, and the default
// texts of items whose text the user never touched.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

struct LoopRec;
struct OutlineItemRec;

// Organization charts and placeholders met during a page walk, and the
// ordinal of the placeholder being converted (-1 none).
extern int16_t orgMasterCount;
extern int16_t OrgInsert;

// The sub-item of the chart's gather item (list item minus the chart ID);
// null when the chart ID is 0, the list is missing or either look-up finds
// nothing. Valid until the list next moves.
uint8_t* GetRangeListPtr(int16_t chartID, Handle list, int16_t subItemID);

// Element procedure of the page walk: counts organization charts (kind 31)
// and organization placeholders into orgMasterCount; the element
// ProtoChartToUse names sets OrgInsert to the count so far. Answers the count.
int16_t CountOrgChartsAndProtos(WindowRef window, LoopRec* loop);

// Turns the organization placeholder ProtoChartToUse names into an
// organization chart over its bounds, its outline family replaced by three
// default items. The generator's answer, or 0 when the page's title family
// or the placeholder is missing.
int16_t ConvertOrgProto(WindowRef window);

// Inserts the default items of an organization family after the index: with
// a level list of count values, item i at level (value i - value 0 + 1);
// without one three items, the root at level 1 and two boxes at level 2.
// Texts are item 5 of 'STR#' 8005 followed by " 1", " 2" and so on.
void asdf(const int16_t* levels, int16_t count, int16_t after);

// Gives a new organization chart of the window's page its family and names
// that family in the chart's gather. The family goes after the page's
// OrgInsert-th organization family when an organization placeholder of the
// page is being filled; with none (and placeholderOnly 0) at the end of the
// page's title family, as its last organization family. 0 when the page has
// no title family, or no such family with placeholderOnly set; else what
// InsertDefaultOrg answers.
int16_t InsertDefaultOrgText(WindowRef window, int16_t chartID, int16_t placeholderOnly, Handle text = nullptr);

// Inserts the family after the outline index: with text (tab-indented lines,
// as CopyTextPage gives a family) an item a line, each at the depth its tabs
// give below the first (at most one below the item before it); without, the
// default boxes of the chart's level list (format item 215), or the three of
// a new chart when it keeps none. 1 inserted, 0 when the chart is missing.
int16_t InsertDefaultOrg(WindowRef window, int16_t after, int16_t chartID, Handle text = nullptr);

// Marks the chart's gather changed and names in its range record the
// window's page, the outline as its source and OrgInsert as the family's
// ordinal; either sub-item is made when missing. Nothing without the gather.
void MakeDefaultOrgGather(WindowRef window, int16_t chartID);

// Inserts one item with the text, flags and icon into the current outline
// at the index (clamped to the item count) and cleans the outline; 1 made.
int16_t SetNewOutlinerText(int16_t index, int16_t level, uint32_t flags, uint8_t icon, const char* text,
                           int32_t length);

// Rebuilds the organization chart of the loop's element from the outline,
// or converts the placeholder it is, with the given ordinal. Element flag
// 0x4000000 stays set when it fails; 1 done.
int16_t UpdateOneOrgChart(WindowRef window, LoopRec* loop, int16_t ordinal);

// Names the page in the range record of every organization chart among the
// table's elements, so that a copied page's charts show the copy's own
// family. Answers how many were named.
int16_t SetOrgChartsPage(Handle table, int16_t pageID);

// Replaces the item's text by its type's default text while the text still
// holds the untouched-default marker (item 13 of 'STR#' 8005).
void SetDefaultOutlineText(Handle outline, OutlineItemRec* item, int16_t index);

// Rebuilding the page's organization charts after a change of the outline,
// installed as the chart layer's view-in step.
void InstallOrgOutline();
