// The column chart (kind 2) and the bar chart (kind 1): their build
// procedures, the format items a new chart of either gets, and the defaults
// they answer for a missing General or Axis record. Columns rise from the
// horizontal category axis; bars run from the vertical one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "chart/engine/chart_records.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/2d/box_builder.h"

// The build of the column family (horizontal 0) or the bar family (1); the
// stacked kinds build no error bars.
int16_t BuildBoxKind(int16_t horizontal, bool errorBars);
int16_t BuildColumnChart();
int16_t BuildBarChart();
int16_t FormatColumnChart();
int16_t FormatBarChart();
int16_t DefaultColumnParts(FormatRequest* request);
int16_t DefaultBarParts(FormatRequest* request);
// Spacing -100 for stacked charts, else 0; gap 100.
void GetBarPlacementDefaults(BarPlacement* record, int16_t stacked);

// How a kind's default axis record differs from the column kind's.
struct AxisDefaultStyle {
  bool valueRunsEastWest;  // the value axis is the east-west one (bars)
  uint32_t categoryFlags;
  bool writesEnd;          // the real at 120: the maximum
  bool categoryGetsId;     // the axis id also on the category axis
  bool specialColour;      // General flag 0x1000000 gives line colour 112
  bool clearsUserCrossing; // axes 2 and 4 lose flag 0x40
};
// Fills the request's Axis record (item 2 of axis n) in that style.
void KindAxisDefault(FormatRequest* request, const AxisDefaultStyle& style);
// A General record of the kind with the flags and the legend defaults.
void KindGeneralDefault(FormatRequest* request, ChartKind kind, uint32_t flags);
// Another kind's defaults, with the General record (item 1) given the kind
// and the flags added.
int16_t RetypedDefaults(FormatRequest* request, DefaultPartsProc base, ChartKind kind, uint32_t flags);
// Copies the record into the request's buffer, cut to its size.
void AnswerRecord(FormatRequest* request, const void* record, size_t size);

// One (item, key, category, size) entry of a kind's format list.
struct FormatEntry {
  int16_t id, key, category;
  int32_t size;
};
// InitPartFormat over the entries; the first error, else 0.
int16_t InitFormatEntries(const FormatEntry* entries, int count);
