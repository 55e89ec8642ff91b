// Finding the charts among a drawing's elements, as adding a drawing to a
// library or copying it to another document needs: how many there are, the
// first fifteen by element number and table, and whether a group holds one
// (which neither allows).
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

constexpr int16_t kMaxScannedCharts = 15;

// Cleared by the caller before the scan.
struct ChartScanRecord {
  uint16_t scanned;                        // every element looked at, groups' members too
  int16_t kept;                            // entries filled below, at most 15
  int16_t element[kMaxScannedCharts];      // element number of each chart found
  Handle table[kMaxScannedCharts];         // the table holding it
};

// The chart elements (kinds 10, 18 and 50) of the table, only the selected
// ones at the top level when selectedOnly is set; -1 when a group among
// them holds a chart. top: the table is the drawing's own, not a group's.
int16_t ScanForCharts(WindowRef window, Handle table, bool top, ChartScanRecord* record, bool selectedOnly);
