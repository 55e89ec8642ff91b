// The layouts of the graphic attributes, their shadow, the link location and
// the header of a label record.
#include "filelib/records/doc/document_layouts.h"

namespace QPIO {

namespace {

const RecordSpec kSpecs[] = {
    // The graphic attributes: Mac order keeps the Point inside the single
    // bytes and a zero word at the end of the memory image; Windows order
    // moves the Point behind the bytes, adds a zero uint32 and the shadow last.
    {"GraphicElementClass", "2/4",
     "u8 u8 u8 u8 u8 u8 i16 u8 u8 pt u8 u8 @ShadowRecClass u8 u8 u8 u8 r16=0[mm]",
     "#1-9 #11 #12 #14-17 #10 r32=0 #13"},
    {"ShadowRecClass", "2 mf1", "u8 u8 u8 i8 i8 u8 r16=CCCC[!mf]", ""},
    {"LinkLocationClass", "4", "i16 pt b32", ""},
    // The header of a label record of an element's label list: widest line,
    // height, ascent, descent, text length, line count, and a uint32 the
    // Windows forms keep.
    {"AnyListLabelRecHead", "4", "i32 i32 i32 i32 i16 i16 u32[win]", ""},
};

}  // namespace

RecordSpecTable DocumentRecordSpecs() { return {kSpecs, sizeof kSpecs / sizeof kSpecs[0]}; }

const RecordDesc& DocumentRecordLayout(const char* className) {
  static const RecordLayouts layouts({DocumentRecordSpecs()});
  return layouts.Find(className);
}

}  // namespace QPIO
