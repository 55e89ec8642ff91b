// Rotation of tick labels: after an axis's labels are built, the labels of a
// horizontal axis turn to reading upward when two neighbours overlap, and
// the labels of any axis turn as its label info asks. A label is turned by
// placing it again as the value label of a strip that reaches from the plot
// frame to the label. Also the wrap width of a tick label.
#pragma once

#include <cstdint>

#include "chart/axes/axis_records.h"
#include "chart/axes/value_label_placement.h"
#include "chart/engine/chart_records.h"

// The tick-label parts the rotation walks, by index.
extern const int16_t itemIDs[6];

// The axis's label info; a missing record reads as sides 0x0C with
// automatic rotations. 0 or the format list's error.
int16_t ReadLabelInfo(int16_t axis, LabelInfo* info);

// Both passes over itemIDs[first..last]; 0 or the first error.
int16_t RotateLabels(int16_t first, int16_t last);
int16_t AutoRotateAxisLabels(int16_t first, int16_t last);
int16_t ManualRotateAxisLabels(int16_t first, int16_t last);
int16_t RotateLabelsOnAxis(int16_t partId, const Axis* axis, int16_t axisNumber, const LabelInfo* info,
                           const Axis* partner, double crossing);
void SetRefRect(const ElementRec* element, LargeRect* out, int16_t axisNumber, const Axis* axis,
                const LabelInfo* info, const Axis* partner, double crossing, int16_t partId);
void SetValueEdge(int16_t* edge, const Axis* axis, int16_t axisNumber, const LabelInfo* info, int16_t partId,
                  const Axis* partner, double crossing);
void SetBarLabels(const ElementRec* element, ShowValues* out, int16_t rotation);

// The wrap width of a tick label: the axis's room for one label, for
// rotations that run the text along the axis; always 0.
int16_t WrapMaybe(const Axis* axis, int16_t axisNumber, int16_t rotation, ElementRec* element);
