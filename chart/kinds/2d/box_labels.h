// The value labels of boxes and the summation labels of categories: a label
// element hung off the value end of the box (or the top of a category's
// stack), saying the box's value, its build-up step or its span as the
// chart's bar-label options ask. A label the options suppress (beyond the
// first axis segment, or on a box cut at an axis limit) gives its element
// back.
#pragma once

#include <cstdint>

struct BoxBuildRec;
struct ShowValues;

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

// The wrap width of the box's value label (large units; 0 no wrapping): a
// label across an upright box wraps at the box's width less 4 points (its
// series spacing added outside the box), any other at the box's length.
int32_t SetWrapWidth(const BoxBuildRec* rec, const ShowValues& options);
// The width of the first box of a category, and the length of the box
// along its value axis less 4 points (0 when no longer), in large units.
int32_t GetBoxWidth(const BoxBuildRec* rec);
int32_t GetBoxLength(const BoxBuildRec* rec);
