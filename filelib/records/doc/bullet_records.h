// Bullets of a bulleted text: the ruler block of a text whose styled-text
// record has flag 0x0800.
//
// Such a ruler block holds the head of a plain ruler (no tab stops follow),
// then the bullet data: five bullet levels, a table of up to five bullet
// pictures, one bullet record per paragraph, and the pictures themselves,
// each a packed drawing element table. The packed-text translation hands
// the ruler block of a bulleted text to BulletRuleRecordClass; the chart
// element translator uses LevelInfoClass for format item 300.
//
// Several records have two field orders: Mac order in Mac memory and the
// old Mac file, Windows order in Windows memory, the Windows 5.0 file and
// the common file.
#pragma once

#include <cstdint>

#include "filelib/records/basic_values.h"
#include "filelib/translate/translator.h"

namespace QPIO {

class QPStream;

// Called once when a bullet picture table cannot be followed (its first
// slot does not start the picture area): the pictures then stay as they
// are. The program may tell the user; the library makes no sound. Null
// (the default) does nothing.
typedef void (*BulletWarningProc)();
void SetBulletWarningProc(BulletWarningProc proc);
bool BulletWarningProcInstalled();

class BulletStyleClass : public FixedDataTranslator {
 public:
  enum : int16_t { kPictureBullet = -2, kNewBullet = -1 };
  struct data {
    int16_t character = 0;  // the bullet character, or the picture slot of a picture bullet
    int16_t kind = 0;       // kPictureBullet marks a picture bullet
    uint8_t byte4 = 0;
    uint8_t byte5 = 0;
    int16_t word6 = 0;
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  static void ReadData(data& d, QPStream& source, TranslationData& context);
  static void WriteData(const data& d, QPStream& destination, TranslationData& context);
};
QPStream& operator<<(QPStream& s, const BulletStyleClass::data& d);
QPStream& operator>>(QPStream& s, BulletStyleClass::data& d);

// One bullet level (also chart format item 300).
class LevelInfoClass : public FixedDataTranslator {
 public:
  struct data {
    int32_t indents[3] = {0, 0, 0};  // 1/256 point
    BulletStyleClass::data style;
    TextElementClass::data text;
    int16_t words[3] = {0, 0, 0};
    int16_t macWord = 0;                // Mac order only
    int16_t winWords[3] = {0, 0, 0};    // Windows order only
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  static void ReadData(data& d, QPStream& source, TranslationData& context);
  static void WriteData(const data& d, QPStream& destination, TranslationData& context);
};
QPStream& operator<<(QPStream& s, const LevelInfoClass::data& d);
QPStream& operator>>(QPStream& s, LevelInfoClass::data& d);

// The bullet picture table: where each of the five slots lies in the
// picture area behind the bullet records, and how long it is.
class PictoOffsetsClass : public FixedDataTranslator {
 public:
  enum { kSlots = 5 };
  struct data {
    int32_t total = 0;
    int32_t offsets[kSlots] = {0, 0, 0, 0, 0};
    int32_t sizes[kSlots] = {0, 0, 0, 0, 0};  // 0: empty slot
    int32_t extra[2] = {0, 0};                // the second only in Mac order
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  static void ReadData(data& d, QPStream& source, TranslationData& context);
  static void WriteData(const data& d, QPStream& destination, TranslationData& context);
};
QPStream& operator<<(QPStream& s, const PictoOffsetsClass::data& d);
QPStream& operator>>(QPStream& s, PictoOffsetsClass::data& d);

// One bullet: the level of its paragraph and its style.
class ABulletClass : public FixedDataTranslator {
 public:
  struct data {
    int16_t level = 0;  // 0 to 4
    BulletStyleClass::data style;
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  static void ReadData(data& d, QPStream& source, TranslationData& context);
  static void WriteData(const data& d, QPStream& destination, TranslationData& context);
};
QPStream& operator<<(QPStream& s, const ABulletClass::data& d);
QPStream& operator>>(QPStream& s, ABulletClass::data& d);

// The bullet data: the head, one bullet per paragraph, the pictures.
class ABulletDataClass : public VarDataTranslator {
 public:
  enum { kLevels = 5 };
  struct BulletBase : BaseData {
    uint8_t count = 0;  // bullet records behind the head
    uint8_t byte1 = 0;
    LevelInfoClass::data levels[kLevels];
    PictoOffsetsClass::data pictures;
    uint16_t word = 0;
    int16_t words[7] = {0, 0, 0, 0, 0, 0, 0};  // the Windows order keeps the first two
  };
  // The bullet data of at most `available` source bytes; a bullet count
  // that cannot fit in them throws kErrBadStoredSize.
  void Translate(QPStream& source, QPStream& destination, int32_t available, TranslationData& context);
  // The same, bounded by what is left of the source.
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  void ReadBaseData(BaseData& base, QPStream& source, TranslationData& context) override;
  void WriteBaseData(BaseData& base, QPStream& destination, TranslationData& context) override;
};

// The ruler block of a bulleted text.
class BulletRuleRecordClass : public FixedDataTranslator {
 public:
  struct data {
    int32_t firstIndent = 0;
    int32_t leftIndent = 0;
    int32_t rightIndent = 0;
    int32_t paragraphSpacing = 0;
    int32_t minLineHeight = 0;
    int16_t tabCount = 0;  // no tab stops follow
  };
  // The ruler block of `available` source bytes (at most).
  void Translate(QPStream& source, QPStream& destination, int32_t available, TranslationData& context);
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  static void ReadData(data& d, QPStream& source, TranslationData& context);
  static void WriteData(const data& d, QPStream& destination, TranslationData& context);
};
QPStream& operator<<(QPStream& s, const BulletRuleRecordClass::data& d);
QPStream& operator>>(QPStream& s, BulletRuleRecordClass::data& d);

}  // namespace QPIO
