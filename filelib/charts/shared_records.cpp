// Shared attribute records: the label record, the four thin wrappers around
// the graphic attributes (whose layout the document records describe), and
// the small document records the chart records nest (text attributes, large
// points and rectangles).
#include "filelib/charts/record_descriptions.h"

namespace QPIO {

namespace {

const RecordSpec kSpecs[] = {
    {"LabelRecClass", "4", "i32 i32 i32 i32 i16 i16 u32[win]", ""},
    {"AreaClass", "2", "@GraphicElementClass i16", ""},
    {"BoxClass", "2", "@GraphicElementClass i16", ""},
    {"LineClass", "2", "@GraphicElementClass i16", ""},
    {"SymbolClass", "4", "@TextElementClass i16 i16 i16 i16", ""},

    // Text attributes (30 bytes in Mac memory, 32 in the Windows forms, the
    // size of the graphic attributes in every form); Windows order moves
    // bytes 14 and 15 before the int32 of bytes 10-13, drops byte 29 and adds
    // a uint8 and a uint16.
    {"TextElementClass", "4",
     "i16 i8 u8 u8 u8 i16 i16 i32 u8 u8 @TextShadowRecClass u8 u8 u8 u8 u8 u8[mac]",
     "#1-7 #9 #10 #8 #11 #12-16 u8 u16"},
    {"TextShadowRecClass", "4 mf1", "u8 i8 i8 u8 u32[!mf]", ""},
    {"LargePointClass", "4", "i32 i32", ""},
    {"LargeRectClass", "4", "i32 i32 i32 i32", ""},
};

}  // namespace

RecordSpecTable SharedRecordSpecs() { return {kSpecs, sizeof kSpecs / sizeof kSpecs[0]}; }

}  // namespace QPIO
