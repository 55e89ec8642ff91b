// Pie labels: the value, percent or name of each slice of the pie,
// stacked-pie and multi-pie charts, placed in the slice, centred on it,
// outside the rim or as value-label elements; the hole of a donut pie and
// the pie's sum label. The working record is shared with the stacked pie's
// series labels (stacked_series_labels.h).
#pragma once

#include <cstdint>

#include "chart/axes/value_label_placement.h"
#include "chart/engine/data_access.h"
#include "chart/kinds/round/pie_slices.h"

struct PieLabelState {
  int16_t series, category;
  int16_t seriesHasData, labelThisCategory;
  DataAccessRec reader;
  tCell categoryValue;
  long double seriesSum;  // may pass the largest double
  double startAngle, endAngle, middleAngle;  // radians, 0 up, clockwise
  int16_t region;
  int32_t halfHeight, halfWidth;
  int32_t centreV, centreH;
  int32_t anchorV, anchorH;
  int32_t offsetV, offsetH;
  int32_t labelHeight, labelWidth;
  int16_t labelElement, lineElement;
  ShowValues settings;       // item 77
  ShowValues labelFormat;    // item -70 by category
  char labelText[513];
  uint16_t valueEdge;
  PieOptions options;
  uint8_t seriesLabelFormat[40];  // item -69
  uint8_t leaderFormat[32];       // item -22
  int16_t ringCount;
};

// The flag of the label settings that asks for stored offsets to be reset.
constexpr uint32_t kPieLabelResetOffsets = 0x4;
enum : int8_t { kPieNoLabels = 1, kPieLabelCentred = 2, kPieLabelOutside = 3, kPieValueLabels = 20 };

int16_t BuildPieLabels(PieBuildState* state);
int16_t InitPieLabels(PieLabelState* label, PieBuildState* state);
int16_t InitPieLabelSeries(PieLabelState* label);
int16_t InitPieLabelCat(PieLabelState* label);
int16_t DoPieLabel(PieLabelState* label);
void DoOffCircle(PieLabelState* label);
void DoRegionCase(PieLabelState* label);
void SetPieValueEdge(PieLabelState* label);
void MakePiePositionRect(PieLabelState* label, LargeRect* out);
uint8_t MakeLabelsOn(const PieLabelState* label);

int16_t BuildDonutHole(PieBuildState* state);
int16_t BuildSumLabel(PieBuildState* state);
void ApplydHdV(PieLabelState* label);

// Half width and height and the centre of the plot frame.
void SetPieLabelFrame(PieLabelState* label);
// A new label element (kind 17, or 78 for value labels) of the text in the
// text attributes, measured; 0 or an error. Shared with the series labels.
int16_t NewPieLabelElement(const TextElement& text, const char* labelText, bool valueLabel, int16_t* element,
                           int32_t* width, int32_t* height);
