// Axis titles of two-dimensional charts: one label element per axis whose
// title record holds a text, placed beyond the axis's tick marks and tick
// labels with the value-label placement, reading upward beside a vertical
// axis unless its label info turns it otherwise.
#pragma once

#include <cstdint>
#include <string>

#include "chart/axes/axis_records.h"
#include "chart/axes/value_label_placement.h"
#include "chart/engine/chart_records.h"
#include "foundation/cellpack.h"

#pragma pack(push, 2)
// Format item -42 by axis (items 120 and 121 use it too).
struct AxisTitles {
  TextElement text;       // justification at 4 is the title's alignment
  int16_t words30[4];
  char title[128];        // 38: zero-terminated, at most 127 characters
  LargePoint offset;      // 166: the user's drag
  LargePoint offset2;     // 174
};
#pragma pack(pop)
static_assert(sizeof(AxisTitles) == 182, "AxisTitles is 182 bytes");

constexpr int16_t kAxisTitleItem = -42;

int16_t BuildTitles();
int16_t BuildOneAxisTitle(int16_t axis, int16_t unused);
int16_t CreateTitleOnAxis(int16_t tickLabelPart, const Axis* axis, int16_t axisNumber, const LabelInfo* info);
int16_t CreateTitleElement(int16_t axis, const AxisTitles* title, int16_t* element);
void SetTitleValueEdge(int16_t* edge, const Axis* axis, int16_t axisNumber, const LabelInfo* info);
void SetTitleRefRect(int16_t tickLabelPart, int16_t axis, LargeRect* out);
void SetTitleBarLabels(const ElementRec* element, ShowValues* out, const LabelInfo* info, int16_t axis);
bool IsTitleOmega(const Axis* axis, const LabelInfo* info);
// Moves an element's origin, defining rectangle and bounds by offset.
void MoveText(ElementRec* element, LargePoint offset);

// The axis that title number 0 (categories), 1 (values) or 2 (third axis)
// stands on in a two-dimensional chart, from the General and Axis records
// of the current chart.
int16_t Get2DAxisIndex(int16_t titleNumber);
// The title text of a title number; 1 when there is one.
int16_t Get2DLabel(int16_t titleNumber, std::string* text);
// Copies the text of the current chart's title cells (the gather's title-cell
// records: a sheet cell, or a text of their own) into the title records of
// a two-dimensional chart; a record whose sheet is gone is removed. 0; 1
// when a title record cannot be read or stored; or the list store's error.
int16_t SetAxisTitles();
// Writes an edited title back where it came from: the sheet cell of the
// axis's title-cell record, or the record's own text. 0 when the axis has
// no record, else 1 when written (or the record of a sheet that is gone
// removed) and 0 when not.
int16_t SetCellAxisTitles(int16_t axis, const char* text);

#pragma pack(push, 2)
// A title-cell record of the chart's gather (sub-items 0x6001 to 0x6003).
struct TitleCell {
  uint16_t reserved;
  int16_t sheet;
  uint16_t count;
  int16_t titleKind;  // 1-4 a sheet cell, 5 and above the carried text
  int16_t top, left, bottom, right;
  char carried[128];
};
#pragma pack(pop)
static_assert(sizeof(TitleCell) == 144, "a title-cell record is 144 bytes");
// Writes a title's text where its title-cell record (title 0 to 2 of the
// gather at the offset) says: into the record's own text, stored again, or
// into its sheet cell as text; a record whose sheet is gone is removed.
// 1 when written or removed, 0 when not. Also for the chart's own title
// updating, which holds the record already.
int16_t SetAxisLabel(TitleCell* record, const char* text, int32_t gatherOffset, int16_t titleNumber);
// Makes chart chartId current and writes each of its titles that came from
// a title cell (the chart's own text, edited on the chart) back there; the
// number of titles written. Kind 31 has no titles.
int16_t UpdateAxisLabels(int16_t chartId);
// The text of the title cell of an axis (its sheet cell, or the record's
// own text); 0 when the axis has no title-cell record.
int16_t GetCellAxisTitle(int16_t axis, std::string* text);
// 1 when the current chart's gather holds any title-cell record.
int16_t AreChartLabelsSet();
// Removes the title-cell records and clears the titles of axes 1 to 6.
void ClearTitleInfo();
// The title number of an axis: 3 gives 0, 1 gives 1, 5 gives 2, others 0.
int16_t SeriesIDToIndex(int16_t axis);

// Stores the text of a cell as the title of a two-dimensional axis; 0, or 1
// on a format-list error.
int16_t SetFormatTextOn2DAxis(int16_t item, int16_t axis, const tCell* cell);
void Clear2DTitleInfo();

// Three-dimensional titles live in one record per box face of an axis
// (items -301 X, -302 Y, -303 Z, series the face). The title and tick-label
// items and the four faces of an axis (faces[0] is 0).
void Set3DIndexes(int16_t axis, int16_t* titleItem, int16_t* labelItem, int16_t faces[5]);
// The axis of title number 0, 1 or 2 on the current chart.
int16_t Get3DAxisIndex(int16_t titleNumber);
// Stores the cell's text on the axis's four faces; a face first titled
// here that is the third or fourth of its axis starts hidden (titles 0 and
// 1). 0, or 1 on a format-list error.
int16_t SetFormatTextOn3DAxis(int16_t titleNumber, const tCell* cell);
// The first non-empty title of a face whose labels are shown; 1 when some
// face counts (the text may then be empty), else 0.
int16_t Get3DLabel(int16_t titleNumber, std::string* text);
void Clear3DTitleInfo();
