// Basic value records: small records that larger records embed as fields
// (document colours and the colour list, large points and rectangles, sheet
// tokens, chart-part identities, named scalar arrays, the ruler record, the
// text attributes of drawing elements with their shadow, the control block
// of a growable buffer, the page format of a notebook).
//
// Each has a nested `data` mirroring the application's record and a pair of
// stream operators; the write operator returns at once when the destination
// takes no output. Layouts switch between the Mac order (Mac memory, old Mac
// file) and the Windows order (Windows 5.0 file, common file, Windows memory)
// on the streams' VPRInfo only.
#pragma once

#include <cstdint>

#include "filelib/streams/pdfloat.h"
#include "filelib/translate/translator.h"
#include "platform/memory/memory.h"

namespace QPIO {

class QPStream;
class VPRInfo;

// Windows 5.0 file, common file or Windows memory.
bool IsWindowsLayout(const VPRInfo& vpr);

class AColorClass : public FixedDataTranslator {
 public:
  struct data {
    uint16_t words[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // RGB 0-2, CMYK 3-6, marker 7
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
};
QPStream& operator<<(QPStream& s, const AColorClass::data& d);
QPStream& operator>>(QPStream& s, AColorClass::data& d);  // a Windows 5.0 file's marker reads as 0

class AColorListClass : public VarDataTranslator {
 public:
  struct ColorBaseData : BaseData {
    int16_t count = 0;
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  void ReadBaseData(BaseData& base, QPStream& source, TranslationData& context) override;
  void WriteBaseData(BaseData& base, QPStream& destination, TranslationData& context) override;
};

class ASheetTokenClass : public FixedDataTranslator {
 public:
  struct data {
    int16_t halves[2] = {0, 0};  // memory order: the id half, then the kind half
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
};
QPStream& operator<<(QPStream& s, const ASheetTokenClass::data& d);
QPStream& operator>>(QPStream& s, ASheetTokenClass::data& d);

class ChartInfoClass : public FixedDataTranslator {
 public:
  struct data {
    int16_t partID = 0;
    int16_t seriesID = 0;
    int16_t category = 0;
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
};
QPStream& operator<<(QPStream& s, const ChartInfoClass::data& d);
QPStream& operator>>(QPStream& s, ChartInfoClass::data& d);

class LargePointClass : public FixedDataTranslator {
 public:
  struct data {
    int32_t v = 0;  // 24.8 fixed point
    int32_t h = 0;
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  static int32_t GetSizeForAlignment(EStructAlignment) { return 8; }
};
QPStream& operator<<(QPStream& s, const LargePointClass::data& d);
QPStream& operator>>(QPStream& s, LargePointClass::data& d);

class LargeRectClass : public FixedDataTranslator {
 public:
  struct data {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  static int32_t GetSizeForAlignment(EStructAlignment) { return 16; }
};
QPStream& operator<<(QPStream& s, const LargeRectClass::data& d);
QPStream& operator>>(QPStream& s, LargeRectClass::data& d);

// Named arrays of plain values: no structure of their own.
class ByteClass : public DataTranslator {
 public:
  ByteClass(int32_t byteSize, const char* /*name*/) : byteSize_(byteSize) {}
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  const char* GetName() const { return "byte"; }

 private:
  int32_t byteSize_;
};

class ShortClass : public DataTranslator {
 public:
  ShortClass(int32_t byteSize, const char* /*name*/) : byteSize_(byteSize) {}
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  const char* GetName() const { return "short"; }

 private:
  int32_t byteSize_;
};

class LongClass : public DataTranslator {
 public:
  LongClass(int32_t byteSize, const char* /*name*/) : byteSize_(byteSize) {}
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  const char* GetName() const { return "long"; }

 private:
  int32_t byteSize_;
};

class RulerRecClass : public FixedDataTranslator {
 public:
  struct data {
    uint8_t byte1 = 0;
    uint8_t byte2 = 0;
    LargePointClass::data point;
    PdFloat float1 = PdFloatFromDouble(0);
    PdFloat float2 = PdFloatFromDouble(0);
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
};
QPStream& operator<<(QPStream& s, const RulerRecClass::data& d);
QPStream& operator>>(QPStream& s, RulerRecClass::data& d);

class TextShadowRecClass : public FixedDataTranslator {
 public:
  struct data {
    uint8_t color = 0;
    int8_t hOffset = 0;
    int8_t vOffset = 0;
    uint8_t shadowOn = 0;
    uint32_t word = 0;  // not in the old Mac file
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
};
QPStream& operator<<(QPStream& s, const TextShadowRecClass::data& d);
QPStream& operator>>(QPStream& s, TextShadowRecClass::data& d);

class TextElementClass : public FixedDataTranslator {
 public:
  struct data {
    int16_t font = 0;
    int8_t size = 12;
    uint8_t style = 0;
    uint8_t byte4 = 0;
    uint8_t color = 0;
    int16_t word6 = 0;
    int16_t word8 = 0;
    int32_t long10 = 0;
    uint8_t byte14 = 0;
    uint8_t byte15 = 0;
    TextShadowRecClass::data shadow;
    uint8_t bytes24[5] = {0, 0, 0, 0, 0};
    uint8_t byte29 = 0;     // Mac layout only
    uint8_t winByte = 0;    // Windows layout only
    uint16_t winWord = 0;   // Windows layout only
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
};
QPStream& operator<<(QPStream& s, const TextElementClass::data& d);
QPStream& operator>>(QPStream& s, TextElementClass::data& d);

class tFillHandleControlClass : public FixedDataTranslator {
 public:
  struct data {
    uint32_t buffer = 0;  // a handle, never saved
    int32_t fillEnd = 0;
    int32_t allocated = 0;
    int32_t blocking = 0;
    int32_t frontOffset = 0;
    int32_t recordCount = 0;
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
};
QPStream& operator<<(QPStream& s, const tFillHandleControlClass::data& d);
QPStream& operator>>(QPStream& s, tFillHandleControlClass::data& d);

class PageFormatRecordClass {
 public:
  struct data {
    int16_t words[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // height, width, left, top, right, bottom, 0, 0
    bool landscape = false;
    int16_t last = 0;
  };
};
QPStream& operator<<(QPStream& s, const PageFormatRecordClass::data& d);
QPStream& operator>>(QPStream& s, PageFormatRecordClass::data& d);  // a negative last word reads as 0

}  // namespace QPIO
