// Value labels of data points: one label element per point of every series
// (and sub-series: the low, high and third value of high-low and range
// charts), whose text says the point's values as the chart's symbol-labels
// record asks and which hangs off the point above, below, left, right or
// centred on it.
//
// The data symbols themselves are fast-symbol elements, built by
// BuildSymbols (data_symbols.h).
#pragma once

#include <cstdint>
#include <string>

#include "chart/axes/value_label_placement.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/data_access.h"
#include "chart/axes/polar_points.h"

extern int16_t formatIDTable[3];

struct SymbolBuildState {
  int16_t series = 0, category = 0;
  bool seriesReady = false, pointReady = false;
  uint8_t symbol[38] = {};            // the point's symbol record; i16 at 8 the symbol, -1 none
  DataAccessRec readers[3] = {};      // data types 0x1000, 0x1300, 0x1600
  tCell cells[3] = {};
  Axis axis1{}, axis3{}, axis5{};
  Axis valueAxes[3] = {};             // the axes the readers map with
  int16_t labelElement = -1;
  int16_t switched = 0;
  LargePoint position{};
  double x = 0, y = 0;
  ShowValues chartRecord{};           // the chart's symbol-labels record
  ShowValues pointRecord{};           // the point's own record (-45)
  int16_t valueEdge = 0;
  int16_t subSeries = 0, subSeriesCount = 1;
  // The intensity scatter kinds: the sub-series' fast-symbol element (-1
  // none) and whether the next point is the sub-series' first.
  int16_t fastSymbol = -1;
  bool firstPoint = true;
  // The polar kind: points are (radius, angle) pairs on the polar mapping.
  PolarMapping polar;
  // The spider kind: each category's spoke maps its values.
  SpiderMapping spider;
};

int16_t BuildValues(int16_t switched);
// Runs the pass once for every segment of the broken axes 1 and 3, the value
// axes following their segment; restores the clip-at-breaks flag after a
// pass without error. 0 or the first error above 0.
int16_t RunSymbolSegments(SymbolBuildState* state, int16_t (*pass)(SymbolBuildState*));
// 0, or 1 when there is nothing to build, or an error above 1.
int16_t InitSymbols(SymbolBuildState* s);
void InitSubSeries(SymbolBuildState* s);
// Maps a symbol location to a value edge and the placement of value labels.
void SetShowValueEdge(ShowValues* record, int16_t* edge);
int16_t BuildBrokenValues(SymbolBuildState* s);
int16_t InitSymbolSeries(SymbolBuildState* s);
int16_t InitSymbolCat(SymbolBuildState* s);
// The intensity scatter kinds (75, 76): the point's symbol takes the colour
// of the ramp step its third value falls in on axis 5, kept as the point's
// own format. 0, -1 without the fast-symbol element, or an error above 0
// (the list store's when axis 5 has no tick list).
int16_t CalcSymbolIntensity(SymbolBuildState* s);
bool NeedSubType(int16_t dataType, const SymbolBuildState* s);
void SetUserCenter(SymbolBuildState* s);
bool ClipSymbol(const SymbolBuildState* s);
// 1 when the point is clipped; else its position goes into the label element's origin.
// Under depth, the points of the line, step and quality-control kinds stand
// on their series' slab, by the offsets the kinds' depth table gives.
int16_t CalcSymbolRect(SymbolBuildState* s);
typedef void (*SeriesDepthProc)(int16_t series, int32_t* h, int32_t* v);
void SetSeriesDepthProc(SeriesDepthProc proc);  // null: no offsets
bool SeriesDepthProcInstalled();
int16_t DoSymbolShowValue(SymbolBuildState* s);
