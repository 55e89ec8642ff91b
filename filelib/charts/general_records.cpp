// General, data, dirt and default records: general options, the data
// record, the dirt record, revision, overlay, process data with its
// document id, multiple charts, chart script entries, the link list's link
// and the head of an image. Counted records are walked in counted_records.cpp.
#include "filelib/charts/record_descriptions.h"

namespace QPIO {

namespace {

const RecordSpec kSpecs[] = {
    {"GeneralClass", "8", "i16 i32 @LegendInfoClass @LargePointClass", ""},
    {"DataClass", "8", "f f f f f f r32=CCCCCCCC[win]", ""},
    {"DirtyClass", "4", "u32 u32 u32 u32 u32 u32*11", ""},
    {"RevisionClass", "2", "i16", ""},
    {"OverlayInfoClass", "4", "u32 i16 i16", ""},
    {"ProcessDataFormatClass", "4", "i16 i16 @DocIDClass u32", ""},
    {"DocIDClass", "1", "b8", ""},
    {"MultipleChartClass", "2", "i16", ""},
    {"ScriptEntryClass", "4", "i32 i32 i32 i32 i32", ""},
    {"LinkClassAdapter::tLink", "4", "u16 rect i32 b256 b256 i32 i16 b11", ""},
    {"ImageHeadClass", "8", "rect i16 i16 i16 i16 f f i32 i32 i32 i32*20", ""},
};

}  // namespace

RecordSpecTable GeneralRecordSpecs() { return {kSpecs, sizeof kSpecs / sizeof kSpecs[0]}; }

}  // namespace QPIO
