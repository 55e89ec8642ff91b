// The chart records' layouts: every fixed chart record and the document
// records the chart records nest, described once in the tables of
// record_descriptions.h and the document records, looked up by class name.
#pragma once

#include <cstdint>

#include "filelib/translate/record_layout.h"

namespace QPIO {

// The description of a chart record class ("AxisClass"); aborts the
// translation with kErrNeverCalled for a name that is not described.
const RecordDesc& RecordLayout(const char* className);
// One record of that class from src to dst.
void TranslateRecord(const char* className, QPStream& src, QPStream& dst, TranslationData& td);
// The stored size of a default record of that class in like's form.
int32_t StoredRecordSize(const char* className, const QPStream& like);

}  // namespace QPIO
