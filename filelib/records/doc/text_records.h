// Packed styled text: the head, the styled-text record and the blocks its
// handles reach in memory (ruler, format runs, line records, rotation, the
// characters), laid one after the other in a block of known size.
//
// TxPackedRecordClass re-measures every block in the destination and writes
// the new sizes over the head's slots. The ruler block of a bulleted text
// holds its bullets (bullet_records.h). A stored size too small to hold a
// packed text, or block sizes that do not fit in it, are copied byte for
// byte rather than refused. Text elements of drawings, outline entries and
// list items of drawing pages and outliners reach it with their block size.
#pragma once

#include <cstdint>

#include "filelib/records/basic_values.h"
#include "filelib/streams/pdfloat.h"
#include "filelib/translate/link_value.h"
#include "filelib/translate/list_entries.h"
#include "filelib/translate/translator.h"

namespace QPIO {

class QPStream;

// Stored sizes below this hold no interpretable packed text.
constexpr uint32_t kMinPackedTextSize = 162;

class TxRectClass : public FixedDataTranslator {
 public:
  struct data {
    LargeRectClass::data bounds;
    LargeRectClass::data layout;
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
};
QPStream& operator<<(QPStream& s, const TxRectClass::data& d);
QPStream& operator>>(QPStream& s, TxRectClass::data& d);

class SelRecordClass : public FixedDataTranslator {
 public:
  struct data {
    int32_t selStart = 0;
    int32_t selEnd = 0;
    int8_t caretShown = 0;
    int8_t caretComputed = 0;
    int32_t lastBlink = 0;
    LargeRectClass::data caret;
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
};
QPStream& operator<<(QPStream& s, const SelRecordClass::data& d);
QPStream& operator>>(QPStream& s, SelRecordClass::data& d);

// The styled-text record; the rotation handle is present from version 3.
class TxRecordClass : public DataTranslator {
 public:
  struct data {
    NoSaveHandle<ZeroAlways> window{0};
    uint16_t flags = 0;
    int16_t word6 = 0;
    TxRectClass::data rects;
    SelRecordClass::data selection;
    int32_t textLength = 0;
    NoSaveHandle<ZeroAlways> text{0};
    int16_t lineCount = 0;
    NoSaveHandle<ZeroAlways> lines{0};
    int16_t formatCount = 0;
    NoSaveHandle<ZeroAlways> formats{0};
    NoSaveHandle<ZeroAlways> ruler{0};
    NoSaveHandle<ZeroAlways> optional{0};
    NoSaveHandle<ZeroAlways> rotation{0};
  };
  enum : uint16_t { kFlagBulleted = 0x0800 };
  void Translate(QPStream& source, QPStream& destination, uint8_t version, TranslationData& context);
  // A styled-text record is translated only with its version byte.
  void Translate(QPStream&, QPStream&, TranslationData&) override {}
  static void ReadData(data& d, QPStream& source, uint8_t version, TranslationData& context);
  static void WriteData(const data& d, QPStream& destination, uint8_t version, TranslationData& context);
};

class FmtRecordClass : public FixedDataTranslator {
 public:
  struct data {
    int32_t offset = 0;
    int16_t font = 0;
    int16_t size = 0;
    uint8_t style = 0;
    uint8_t byte9 = 0;
    int16_t words[3] = {0, 0, 0};
    TextShadowRecClass::data shadow;
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
};
QPStream& operator<<(QPStream& s, const FmtRecordClass::data& d);
QPStream& operator>>(QPStream& s, FmtRecordClass::data& d);  // clears style bit 0x40

class LnRecordClass : public FixedDataTranslator {
 public:
  struct data {
    int32_t offset = 0;
    int32_t long4 = 0;
    int32_t height = 0;
    uint8_t byte12 = 0;
    uint8_t paragraph = 0;
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
};
QPStream& operator<<(QPStream& s, const LnRecordClass::data& d);
QPStream& operator>>(QPStream& s, LnRecordClass::data& d);

class TabRecordClass : public FixedDataTranslator {
 public:
  struct data {
    int32_t position = 0;
    uint8_t kind = 0;
    uint8_t byte5 = 0;
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
};
QPStream& operator<<(QPStream& s, const TabRecordClass::data& d);
QPStream& operator>>(QPStream& s, TabRecordClass::data& d);

// A text ruler: indents, spacing, minimum line height and its tab stops.
class RuleRecordClass : public VarDataTranslator {
 public:
  struct RuleBase : BaseData {
    int32_t firstIndent = 0;
    int32_t leftIndent = 0;
    int32_t rightIndent = 0;
    int32_t paragraphSpacing = 0;
    int32_t minLineHeight = 0;
    int16_t tabCount = 0;
  };
  // A ruler of at most `available` source bytes; a tab count that cannot
  // fit in them throws kErrBadStoredSize.
  void Translate(QPStream& source, QPStream& destination, int32_t available, TranslationData& context);
  // The same, bounded by what is left of the source.
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  void ReadBaseData(BaseData& base, QPStream& source, TranslationData& context) override;
  void WriteBaseData(BaseData& base, QPStream& destination, TranslationData& context) override;
};

class TxRotationInfoClass : public FixedDataTranslator {
 public:
  struct data {
    LargeRectClass::data unrotated;
    int16_t angle = 0;
    int16_t word18 = 0;
    uint32_t long20 = 0;
    PdFloat sine = PdFloatFromDouble(0);
    PdFloat cosine = PdFloatFromDouble(0);
    LargeRectClass::data rotatedBounds;
    LargePointClass::data corners[5];  // top-left, top-right, bottom-right, bottom-left, centre
    int32_t width = 0;
    int32_t height = 0;
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
};
QPStream& operator<<(QPStream& s, const TxRotationInfoClass::data& d);
QPStream& operator>>(QPStream& s, TxRotationInfoClass::data& d);

class TxPackedRecordClass : public VarDataTranslator {
 public:
  struct PackedBase : BaseData {
    uint8_t version = 3;
    uint8_t flags = 0;
    int32_t height = 0;
    LinkValue<int32_t> rulerSize;
    LinkValue<int32_t> formatSize;
    LinkValue<int32_t> lineSize;
    LinkValue<int32_t> rotationSize;
    int32_t textSize = 0;
    TxRecordClass::data record;
  };
  const char* GetName() const { return "TxPackedRecord"; }
  // One packed text of size stored bytes; a packed text that stands
  // elsewhere than its size says throws kErrStreamPosition.
  void Translate(QPStream& source, QPStream& destination, int32_t size, TranslationData& context);
  // A packed text is translated only with its stored size: kErrNeverCalled.
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  void ReadBaseData(BaseData& base, QPStream& source, TranslationData& context) override;
  void WriteBaseData(BaseData& base, QPStream& destination, TranslationData& context) override;

 private:
  void TranslatePacked(QPStream& source, QPStream& destination, int32_t size, TranslationData& context);
};

}  // namespace QPIO
