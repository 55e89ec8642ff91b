// Value label, legend and exception records. The value labels' two layouts
// and the exception arrays are walked in counted_records.cpp and
// format_adapters.cpp.
#include "filelib/charts/record_descriptions.h"

namespace QPIO {

namespace {

const RecordSpec kSpecs[] = {
    // Current layout; Windows order stores one more int8 (row 12) where the
    // Mac forms pad before row 7.
    {"ShowValuesClass", "4", "@TextElementClass i16 i32 i8 i8 i8 i32 i32 i32 i32 i16",
     "#1 #4 #5 #6 i8 #3 #7 #8 #9 #10 #2 #11"},
    // The old layout: rows 1 to 10 in every form; only ever read.
    {"ShowValuesClassV3", "4", "@TextElementClass i16 i32 i8 i8 i8 i32 i32 i32 i32", ""},
    {"LabelInfoClass", "4", "i32 i16 i16 @LargePointClass @LargePointClass s16,0,8,0,-1[win]", ""},
    {"LegendLabelClass", "4", "@TextElementClass i32 i16 @LargePointClass", ""},
    {"LegendInfoClass", "8", "f f i32 i32 @LargeRectClass", ""},
    {"tLegendInfoClass", "4",
     "@LargePointClass @LargePointClass @LargeRectClass i32 i32 i16 i32 i16 i16 i16 i16 i32 i32", ""},
    {"AutoMoveInfoClass", "4", "@LargeRectClass @LabelRecClass i32 i32 i32", ""},
    {"TargetFrameClass", "2", "@GraphicElementClass", ""},
    {"byValueFormatClass", "8", "@GraphicElementClass i32 i16 f f", ""},
    {"tXFormatClass", "4", "i32 @GraphicElementClass i32 @LargePointClass", ""},
    {"tXShortFormatClass", "4", "i32 @GraphicElementClass", ""},
};

}  // namespace

RecordSpecTable LabelRecordSpecs() { return {kSpecs, sizeof kSpecs / sizeof kSpecs[0]}; }

}  // namespace QPIO
