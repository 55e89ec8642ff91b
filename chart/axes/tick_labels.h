// Tick labels: the texts beside the ticks of a two-dimensional chart's axes
// (formatted values on value axes, the sheet's category labels on category
// axes, series names on series axes), built from the axis's tick list as
// label elements and placed outside the plot frame on the axis's label side,
// clear of its tick marks, moved with the axis offset, the depth and the
// user's drag. Also the series name of a series.
#pragma once

#include <cstdint>
#include <string>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_records.h"

enum : int16_t {
  kCategoryLabelItem = -43,
  kValueLabelItem = -44,
  kSeriesLabelItem = -69,
  kLabelInfoItem = -98,
};
constexpr int16_t kNoTickLabels = 6;   // the tick-label rotation of an axis without labels
constexpr int16_t kSeriesWordList = 4021;

// The labels of one axis, segment by segment (a chart script's step).
// horizontalValues: 1 when the chart's values run horizontally (bar kinds).
int16_t BuildOneAxisTickLabels(int16_t horizontalValues, int16_t axis);
// The labels of axes 1 to 4 in one pass, without segments.
int16_t BuildTickLabels(int16_t horizontalValues);

bool IsLabelOmega(const Axis* axis, const LabelInfo* info, const Axis* partner, int16_t axisNumber, double crossing);
bool isHorizontalValue(int16_t horizontalValues, int16_t axis);
void LRectLabelDepth(LargePoint* offset, const Axis* axis, int16_t axisNumber, const Axis* partner,
                     const Depth* depth, const LabelInfo* info, double crossing);
// Places label element n beside the tick of entry.
void MoveTextRect(const TickListEntry* entry, const Axis* axis, const Axis* partner, const TickLabel* record,
                  int16_t element, int16_t axisNumber, int16_t horizontalValues, const Depth* depth,
                  const LabelInfo* info, double crossing);
void AddAxisOffsetToLabel(const Axis* axis, ElementRec* element, int32_t hShift, int32_t vShift);
// Copies the text attributes into the element, keeping its label id.
void SetTickLabelTextInfo(ElementRec* element, const TextElement* text, uint8_t justification);
// The number format of new value labels: the first category cell's format.
void FormatAlaData(uint16_t* format, const Axis* axis, int16_t axisNumber);

// The name of series s: its cell, or the series word and the number.
int16_t GetDataLabel(int16_t series, std::string* text);
void BuildSeriesString(int16_t series, std::string* text);
