// Mac sheet records: the application's sheet record (name, id, flags,
// column edges, row height, the grid handle, scroll position, font, current
// cell, selection and a second handle) in every representation.
//
// MacDataSheet carries the two handle slots as plain 32-bit values; it is
// the Mac half of the common file's sheet array. MSheetDataClass carries
// them as handle links whose content depends on the sheet's kind: the cell
// grid, a page's text list or a sorter's transitions, and the outline or
// slide data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "filelib/records/basic_values.h"
#include "filelib/records/mixed_handle.h"
#include "filelib/text/string_fields.h"
#include "filelib/translate/translator.h"

namespace QPIO {

// Sheet kinds in the record's flags.
enum : uint32_t {
  kSheetDrawingPage = 2,  // a text sheet: a text list and an outline, as the outliner has
  kSheetSorter = 16,
  kSheetOutliner = 32,
  kSheetData = 64,
};

constexpr int32_t kSheetColumnEdges = 257;
constexpr int32_t kDefaultColumnEdgeStep = 20480;  // 80 points in 1/256 point

// The sheet record as it lies in Mac memory (two-byte packing).
#pragma pack(push, 2)
struct SheetRec {
  uint8_t name[64];
  int16_t id;
  uint32_t flags;
  int32_t columnEdges[kSheetColumnEdges];
  int32_t rowHeight;
  uint32_t grid;
  int32_t scrollV, scrollH;
  int16_t font;
  uint8_t size;
  uint8_t style;
  int8_t byte1118;
  uint8_t colour;
  int16_t settings[4];
  int16_t word1128;
  int16_t currentV, currentH;
  int16_t selection[4];
  uint32_t second;
  int16_t further[4];
  int16_t words1154[2];
  uint32_t notSaved;
  int8_t bytes1162[2];
  int16_t word1164;
};
#pragma pack(pop)
static_assert(sizeof(SheetRec) == 1166, "sheet record size");
static_assert(offsetof(SheetRec, columnEdges) == 70 && offsetof(SheetRec, rowHeight) == 1098 &&
                  offsetof(SheetRec, grid) == 1102 && offsetof(SheetRec, font) == 1114 &&
                  offsetof(SheetRec, settings) == 1120 && offsetof(SheetRec, currentV) == 1130 &&
                  offsetof(SheetRec, selection) == 1134 && offsetof(SheetRec, second) == 1142 &&
                  offsetof(SheetRec, further) == 1146 && offsetof(SheetRec, notSaved) == 1158 &&
                  offsetof(SheetRec, word1164) == 1164,
              "sheet record offsets");

// The fields of a sheet record other than its two handle slots. Points and
// rectangles keep 32-bit coordinates; the Mac forms store them in 16 bits.
struct SheetFields {
  SheetFields();
  StringArrayClass name;
  int16_t id = 0;
  uint32_t flags = 0;
  int32_t columnEdges[kSheetColumnEdges];
  int32_t rowHeight = 0;
  LargePointClass::data scroll;
  int16_t font = 0;
  uint8_t size = 0;
  uint8_t style = 0;
  int8_t byte1118 = 0;
  uint8_t colour = 0;
  int16_t settings[4] = {0, 0, 0, 0};
  int16_t word1128 = 0;
  LargePointClass::data currentCell;
  LargeRectClass::data selection;
  LargeRectClass::data further;
  int16_t words1154[2] = {0, 0};
  int8_t bytes1162[2] = {0, 0};
  int16_t word1164 = 0;
};

// The name's stored form on a stream: the common-file string, or a
// length-prefixed string of the representation's fixed size (128 bytes of
// 16-bit characters in Windows memory, 64 in Mac memory and Windows 5.0
// files, 32 in old Mac files).
void SetSheetNameInput(StringArrayClass& name, const VPRInfo& vpr);
void SetSheetNameOutput(StringArrayClass& name, const VPRInfo& vpr);

struct MacDataSheet : SheetFields {
  uint32_t grid = 0;
  uint32_t second = 0;
};
// The caller sets the name's forms first. Column edges are kept in Mac
// memory, old Mac files and the common file; read from a Windows form,
// edge i is i x 20480.
QPStream& operator<<(QPStream& s, const MacDataSheet& d);
QPStream& operator>>(QPStream& s, MacDataSheet& d);

class MSheetDataClass : public FixedDataTranslator {
 public:
  // Grid handle: a sorter's transitions (block 23), a page's or outliner's
  // text list (block 2), a data sheet's cell grid (block 2).
  struct ListDataFunctor {
    void TranslateHandle(uint32_t& flags, const BlockInfo& block, QPStream& source, QPStream& destination,
                         TranslationData& context, int16_t& blockType);
  };
  // Second handle: outline data of a page or outliner (block 19), a
  // sorter's slide data (block 24); a data sheet keeps nothing (block -2).
  struct RectHandleFunctor {
    void TranslateHandle(uint32_t& flags, const BlockInfo& block, QPStream& source, QPStream& destination,
                         TranslationData& context, int16_t& blockType);
  };

  struct data : SheetFields {
    MixedHandle<uint32_t, ListDataFunctor> grid;
    MixedHandle<uint32_t, RectHandleFunctor> second;
  };

  // Keeps a sheet's two links between the record and its handles.
  struct privateHandleData {
    uint32_t flags = 0;
    MixedHandle<uint32_t, ListDataFunctor> grid;
    MixedHandle<uint32_t, RectHandleFunctor> second;
  };

  void Translate(std::shared_ptr<privateHandleData>& handles, QPStream& source, QPStream& destination,
                 TranslationData& context);
  void TranslateHandles(std::shared_ptr<privateHandleData>& handles, QPStream& source, QPStream& destination,
                        TranslationData& context);
  // The record alone.
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;

  void ReadData(data& d, QPStream& source);
  void WriteData(data& d, QPStream& destination);
};
// Column edges are kept in Mac memory and old Mac files only.
QPStream& operator<<(QPStream& s, const MSheetDataClass::data& d);
QPStream& operator>>(QPStream& s, MSheetDataClass::data& d);

}  // namespace QPIO
