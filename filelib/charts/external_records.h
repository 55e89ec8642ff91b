// Records that the document records describe and the chart records nest:
// the exchange cell and the fill handle control. A layout row "@tCellClass"
// reads and writes such a record through the document record's own
// operators; its image is kept as that record's data.
#pragma once

#include "filelib/translate/record_layout.h"

namespace QPIO {

ExternalRecordTable ChartExternalRecords();

}  // namespace QPIO
