// The optimised palette of a drawing window.
//
// On indexed-colour displays a blend needs its in-between colours in the
// window's palette. OptimizeColors builds a 256-entry colour table: a fixed
// part (the leading colours of the notebook's colour table and the entries of
// 'clut' 1005), then, for every distinct pair of blend colours the page uses
// (its elements, its background and layout, the open fill dialog), a ramp of
// colours between the two, all within a budget of 220 entries.
//
// Windows here draw in true colour and keep no palette, so with out null the
// table is built and dropped; with out the caller receives a copy.
//
// Every count is bounded by the table's 256 entries: a short notebook table
// gives fewer fixed colours, a large 'clut' 1005 is cut at the room left, and
// pictograph tables are read through the stored-table reader's checks.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

constexpr int16_t kMaxBlendPairs = 16;
constexpr int16_t kFixedColours = 106;
constexpr int16_t kPaletteBudget = 220;
constexpr int16_t kWorkTableEntries = 256;
constexpr int16_t kSystemTableId = 1005;

// One call's state, cleared at its start.
struct OptimizeState {
  uint8_t pairs[kMaxBlendPairs][2];   // fore and back colour indices
  uint8_t weights[kMaxBlendPairs];    // requested ramp lengths
  int16_t pairCount;
  Handle workTable;                   // ColorTable with 256 entries
  int16_t entryCount;
  WindowRef window;
  int16_t fixedCount;                 // 106, or 0 while printing
  int16_t fullWeights;                // non-zero keeps every weight whole
};

// The window's table built; with out non-null *out receives a new handle
// holding a copy (the caller frees it). 0.
int16_t OptimizeColors(WindowRef window, int16_t fullWeights, Handle* out);

// Gathering blend pairs.
void AddFill(OptimizeState* state, const GraphicElement* graphic, int16_t whole);
void TablesColors(OptimizeState* state, Handle table);
void ScanPictographs(OptimizeState* state, int16_t chartId);

// Building the table from what was gathered.
void BuildPalette(OptimizeState* state, Handle* out);
void MakeRamp(OptimizeState* state, int16_t pair, int16_t steps);

// Installs the palette service the lower layers call.
void InstallPaletteOptimizer();
