// Element tables: a drawing's elements as stored, translated between the
// memory image and the files.
//
// An element table is one block: a 20-byte header and its array of 128-byte
// element records, chained by element number. Behind the table come, in a
// file, its spare block (polygon points that elements keep at an offset in
// it), its label list, and then element by element in chain order the
// element's data block (typed by drawing type, or a nested element table)
// and the nested table of its second slot.
//
// An element's class procedure is a procedure of this process: it is never
// taken from a file. It is written to files as 0 and, read from a file,
// rebound by drawing type through the binder the drawing layer installs.
#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "filelib/records/basic_values.h"
#include "filelib/records/doc/graphic_element.h"
#include "filelib/records/mixed_handle.h"
#include "filelib/streams/stream.h"
#include "filelib/translate/handle_links.h"
#include "filelib/translate/link_value.h"
#include "filelib/translate/translator.h"
#include "platform/memory/procs.h"

namespace QPIO {

// Element flags the translation looks at.
enum : uint32_t {
  kElemFlagDataIsTable = 0x10,
  kElemFlagTextAttributes = 0x20,
  kElemFlagRefToOwnTable = 0x400,  // a chart label: its text record names the table holding it
  kElemFlagSpareData = 0x2000,
  kElemFlagSecondIsTable = 0x2000000,
  kElemFlagSecondIsValue = 0x80000000u,
};

// Drawing types with a typed data block or spare data.
enum EDrawingType : uint16_t {
  kDrawBezier = 2,
  kDrawArc = 6,
  kDrawPolyline = 8,
  kDrawPolygon = 9,
  kDrawChart = 10,
  kDrawImage = 15,
  kDrawGroup = 16,
  kDrawChart3D = 18,
  kDrawQuartzPolyline = 24,
  kDrawQuartzPolygon = 25,
  kDrawQuartzBezier = 26,
  kDrawText = 34,
  kDrawQuartzMultiPoly = 35,
  kDrawMovie = 43,
  kDrawMultiPoly = 48,
  kDrawBulletText = 49,
  kDrawMultiChart = 50,
  kDrawFastSymbols = 53,
};

// Block types of an element table's links.
enum : int16_t { kBlockElementData = 10, kBlockSpare = 12, kBlockLabelList = 15 };

// The class procedure of an element of the given drawing type, or 0.
typedef ProcRef (*ElementClassBinder)(uint16_t drawingType);
// Installed by the drawing layer; null leaves elements read from files
// without a class procedure.
void SetElementClassBinder(ElementClassBinder binder);

// One element's place in the spare block: its drawing type and the spare
// offset field of the destination record, rewritten once its data lands.
class OffsetInSpareInfo {
 public:
  OffsetInSpareInfo(uint16_t type, const LinkValue<int32_t>& offset) : type_(type), offset_(offset) {}
  uint16_t GetDrawingType() const { return type_; }
  int32_t GetOffsetValue() const { return offset_.GetValue(); }
  void SetOffsetValue(int32_t v) const { offset_.WriteNewValue(v); }
  bool operator>(const OffsetInSpareInfo& o) const { return offset_ > o.offset_; }

 private:
  uint16_t type_;
  LinkValue<int32_t> offset_;
};

// Smallest offset first.
typedef std::priority_queue<OffsetInSpareInfo, std::vector<OffsetInSpareInfo>, std::greater<OffsetInSpareInfo>>
    SpareQueue;

// The content of the spare block: the elements' polygons at their offsets,
// everything between and after them copied byte for byte.
class SpareDataFunctor {
 public:
  void TranslateHandle(SpareQueue& queue, const BlockInfo& block, QPStream& source, QPStream& destination,
                       TranslationData& context, int16_t& blockType);
  static void TranslateSpareData(uint16_t drawingType, QPStream& source, QPStream& destination,
                                 TranslationData& context);
};

// One label record of an element's label list, the item's stored size
// given: its header reshaped for the destination (one point more width from
// a file older than version 6 into Mac memory, a uint32 more in the Windows
// forms), its text in 16-bit units for Windows memory and in bytes
// elsewhere, the text length rewritten, and the record padded to even.
void TranslateAnyListLabelRec(QPStream& src, QPStream& dst, int32_t size, TranslationData& td);

// A label-list entry: one label record.
class ElementLabelRecClass {
 public:
  const char* GetName() const { return "LabelRec"; }
  void Translate(QPStream& source, QPStream& destination, int32_t size, TranslationData& context);
};

class ElementHeadClass;

class ElementTypeClass : public DataTranslator {
 public:
  // What the element-data link is translated with.
  struct HTypeData {
    uint32_t drawingType = 0;
    bool dataIsTable = false;
  };

  class DrawDataFunctor {
   public:
    void TranslateHandle(HTypeData& type, const BlockInfo& block, QPStream& source, QPStream& destination,
                         TranslationData& context, int16_t& blockType);
  };

  struct data {
    uint16_t drawingType = 0;
    uint16_t word2 = 0;  // the rotation word
    uint32_t long4 = 0;
    uint32_t classProc = 0;
    uint32_t flags = 0;
    LargeRectClass::data bounds;
    LargeRectClass::data defining;
    LargePointClass::data origin;
    TextElementClass::data text;        // with kElemFlagTextAttributes
    GraphicElementClass::data graphic;  // otherwise
    ChartInfoClass::data chartInfo;
    MixedHandle<HTypeData, DrawDataFunctor> elementData;
    LinkValue<int32_t> spareOffset;
    LinkHandle<ElementHeadClass> nestedTable;  // with kElemFlagSecondIsTable
    int32_t secondValue = 0;                   // with kElemFlagSecondIsValue
    HandleLink spareSlot;                      // otherwise: never translated
    int16_t next = -1;
    int16_t previous = -1;
    uint32_t v7Word = 0;
    int32_t v7Rect[4] = {0, 0, 0, 0};  // left, top, right, bottom
  };

  // What the table keeps of one record for its second phase.
  class ElementHandleInfo {
   public:
    int16_t GetNextIndex() const { return next; }
    uint16_t GetDrawingType() const { return uint16_t(drawingType); }
    const LinkValue<int32_t>& GetOffsetInSpare() const { return spareOffset; }
    uint32_t GetFlags() const { return flags; }
    MixedHandle<HTypeData, DrawDataFunctor>& GetElementDataHandle() { return elementData; }

    uint32_t flags = 0;
    uint32_t drawingType = 0;
    LinkValue<int32_t> spareOffset;
    MixedHandle<HTypeData, DrawDataFunctor> elementData;
    LinkHandle<ElementHeadClass> nestedTable;
    int16_t next = -1;
  };

  void Translate(ElementHandleInfo& info, QPStream& source, QPStream& destination, TranslationData& context);
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;

  static void ReadData(data* record, uint32_t& flags, QPStream& source, TranslationData& context);
  static void WriteData(const data& record, uint32_t flags, QPStream& destination, TranslationData& context);
  static void TranslateDrawData(uint16_t drawingType, const BlockInfo& block, QPStream& source,
                                QPStream& destination, TranslationData& context);
};

class ElementHeadClass : public VarDataTranslator {
 public:
  struct HeadData : BaseData {
    AdaptedListHandle<SimpleAdapter<ElementLabelRecClass, SizeTranslateAPI>> labels;
    int8_t byteOrder = 0;
    int8_t byte5 = 0;
    int16_t first = -1;
    int16_t last = -1;
    int16_t freeHead = -1;
    MixedHandle<SpareQueue, SpareDataFunctor> spare;
    int16_t allocated = 0;
    int16_t used = 0;
  };

  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  void ReadBaseData(BaseData& base, QPStream& source, TranslationData& context) override;
  void WriteBaseData(BaseData& base, QPStream& destination, TranslationData& context) override;
  const char* GetName() const { return "ElementHead"; }

 private:
  static void ClearUnreachedSlots(const std::vector<ElementTypeClass::ElementHandleInfo>& info,
                                  const std::vector<int32_t>& chain, QPStream& destination);
};

// An element table stored inline in packed data behind a 32-bit length,
// in the byte order its own header flag names.
class PackedElementHeadClass : public DataTranslator {
 public:
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
};

}  // namespace QPIO
