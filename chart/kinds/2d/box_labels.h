// The value labels of boxes and the summation labels of categories: a label
// element hung off the value end of the box (or the top of a category's
// stack), saying the box's value, its build-up step or its span as the
// chart's bar-label options ask. A label the options suppress (beyond the
// first axis segment, or on a box cut at an axis limit) gives its element
// back.
#pragma once

#include <cstdint>

struct BoxBuildRec;

// Fills the label element rec->element for the box just computed; the
// summation flag is 1 for a summation label. 0 or an error; when the label
// is suppressed its element is removed and rec->element becomes -1.
int16_t SetBoxLabelElement(BoxBuildRec* rec, int16_t summation);
// Makes the summation label of the current category (or, for kind 68, of
// the current series): series number past the chart's series, placement
// outside. 0, 4022 when no element can be had, or an error.
int16_t SetSummationLabel(BoxBuildRec* rec);
// Reads the label format -45 of (series, category) into rec->labelFormat,
// clearing and storing its offsets when the options ask for a reset.
int16_t GetBoxLabelFormat(BoxBuildRec* rec, int16_t series);
