// The record descriptions of the chart records, one table per group of
// record classes, in the layout language of filelib/translate/record_layout.h;
// chart_layouts.cpp gathers them.
#pragma once

#include "filelib/translate/record_layout.h"

namespace QPIO {

RecordSpecTable SharedRecordSpecs();
RecordSpecTable AxisRecordSpecs();
RecordSpecTable GeneralRecordSpecs();
RecordSpecTable LabelRecordSpecs();
RecordSpecTable Kind2dRecordSpecs();
RecordSpecTable Records3dSpecs();
RecordSpecTable ContourRecordSpecs();
RecordSpecTable OrgRecordSpecs();
RecordSpecTable RoundRecordSpecs();
RecordSpecTable TableRecordSpecs();
RecordSpecTable CurveFitRecordSpecs();

}  // namespace QPIO
