// The document records described in the layout language
// (filelib/translate/record_layout.h): the graphic attributes of a drawing
// element with their shadow, and the link location. The chart records nest
// them and look them up through their own catalogue, which takes this table.
#pragma once

#include "filelib/translate/record_layout.h"

namespace QPIO {

RecordSpecTable DocumentRecordSpecs();

// The description of one of these classes ("GraphicElementClass");
// kErrNeverCalled for any other name.
const RecordDesc& DocumentRecordLayout(const char* className);

}  // namespace QPIO
