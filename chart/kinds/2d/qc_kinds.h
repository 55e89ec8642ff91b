// The quality-control kinds: 56 the variable chart (an X-bar and a range or
// deviation chart shown together), 57 X-bar, 58 range or deviation, 59
// proportion and 60 defects. Kinds 57 to 60 draw their derived statistic
// and its centre and limit lines as a line chart and label the lines beside
// the plot frame; the statistic is drawn over the lines.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "drawkit/element_table.h"

#pragma pack(push, 2)
// Format item -317, per value axis and line (key 0: the axis's base record).
struct QCLimitLabel {
  TextElement text;  // in the base record: number format at 6, format extra at 20
  int16_t reserved;
  int32_t vertical;    // offset from the computed place, large coordinates
  int32_t horizontal;
  uint8_t reserved2[64];
};
#pragma pack(pop)
static_assert(sizeof(QCLimitLabel) == 104, "QCLimitLabel is 104 bytes");

constexpr int16_t kQCLimitLabelItem = -317;
constexpr int16_t kQCLimitLabelPart = -317;

int16_t BuildQCAttributeChart();
int16_t BuildQCVariableChart();
int16_t FormatQCAttributeChart();
int16_t FormatQCVariableChart();
int16_t DefaultQCAttributeParts(FormatRequest* request);
int16_t DefaultQCVariableParts(FormatRequest* request);
int16_t DefaultQCXBarParts(FormatRequest* request);
int16_t DefaultQCRSParts(FormatRequest* request);
int16_t DefaultQCPParts(FormatRequest* request);
int16_t DefaultQCUCParts(FormatRequest* request);

// The labels of the shown lines above zero, beside the plot frame (above
// it with the axes switched); 0 or an error.
int16_t BuildQCLabels(int16_t axesSwitched);
// Moves every element of the part (by absolute id) and series to the end of
// theEHH, keeping their order.
void MoveSeriesToLast(int16_t partId, int16_t series);
// Places a label element on the line's value beside the plot frame.
void MoveTextRect(double value, const Axis* axis, const QCLimitLabel* label, int16_t axesSwitched, ElementRec* element);
int16_t SetQCCategoryLabelThinning(int16_t axesSwitched);
