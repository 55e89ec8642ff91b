// Slide show records: the two handles a sorter sheet owns, its slide list
// (a header and one record per slide) and its transition list (a short
// header and one record per transition), with the fixed records they nest.
//
// The sheet translations of the notebook carry a sorter's slide list with
// SorterDataClass (with the block's stored size) and its transition list
// with TransitionInfoClass. Picture and sound handles are never saved: they
// travel as four zero bytes and come back as no handle.
#pragma once

#include <cstdint>

#include "filelib/records/basic_values.h"
#include "filelib/streams/system_records.h"
#include "filelib/translate/list_entries.h"
#include "filelib/translate/translator.h"

namespace QPIO {

// One text style of the handout settings.
class HOTxInfoClass : public FixedDataTranslator {
 public:
  struct data {
    int16_t font = 0;
    int8_t size = 0;
    int8_t style = 0;
    int8_t bytes4[2] = {0, 0};
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  static void ReadData(data& d, QPStream& source);
  static void WriteData(const data& d, QPStream& destination);
};
QPStream& operator<<(QPStream& s, const HOTxInfoClass::data& d);
QPStream& operator>>(QPStream& s, HOTxInfoClass::data& d);

class HandoutDataClass : public FixedDataTranslator {
 public:
  struct data {
    int8_t bytes0[2] = {0, 0};
    uint8_t settings[34] = {};
    HOTxInfoClass::data styles[3];
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  static void ReadData(data& d, QPStream& source);
  static void WriteData(const data& d, QPStream& destination);
};
QPStream& operator<<(QPStream& s, const HandoutDataClass::data& d);
QPStream& operator>>(QPStream& s, HandoutDataClass::data& d);

// The sorter's list view settings.
class ListViewDataClass : public FixedDataTranslator {
 public:
  struct data {
    int16_t font = 0;
    int8_t size = 0;
    int8_t style = 0;
    int8_t byte4 = 0;
    int16_t ascent = 0;
    int16_t descent = 0;
    int16_t widest = 0;
    int16_t leading = 0;
    int16_t word14 = 0;
    int32_t rowHeight = 0;  // 24.8 fixed
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  static void ReadData(data& d, QPStream& source);
  static void WriteData(const data& d, QPStream& destination);
};
QPStream& operator<<(QPStream& s, const ListViewDataClass::data& d);
QPStream& operator>>(QPStream& s, ListViewDataClass::data& d);

// Where a slide's page is.
class LocationDataClass : public FixedDataTranslator {
 public:
  struct data {
    int16_t sheetId = 0;
    int32_t long2 = 0;
    Point point = {0, 0};
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  static void ReadData(data& d, QPStream& source);
  static void WriteData(const data& d, QPStream& destination);
};
QPStream& operator<<(QPStream& s, const LocationDataClass::data& d);
QPStream& operator>>(QPStream& s, LocationDataClass::data& d);

// One slide of the slide list.
class SlideDataClass : public FixedDataTranslator {
 public:
  enum : int16_t { kSlideSelected = 4 };
  struct data {
    int16_t flags = 0;
    uint8_t name[33] = {};  // length byte, then the characters
    LocationDataClass::data location;
    int16_t word46 = 0;
    int16_t selectionOrder = 0;
    LargeRectClass::data frame;
    Rect rect = {0, 0, 0, 0};
    NoSaveHandle<ZeroAlways> thumbnail{0};
    NoSaveHandle<ZeroAlways> showPicture{0};
    int16_t slideId = 0;
    int8_t level = 0;
    int8_t byte85 = 0;
    int16_t words86[2] = {0, 0};
  };
  SlideDataClass() = default;
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  static void ReadData(data& d, QPStream& source);
  static void WriteData(const data& d, QPStream& destination);
};
QPStream& operator<<(QPStream& s, const SlideDataClass::data& d);
QPStream& operator>>(QPStream& s, SlideDataClass::data& d);

// The slide list of a sorter sheet: the header, then as many slides as it
// counts.
class SorterDataClass : public VarDataTranslator {
 public:
  struct SorterBaseData : BaseData {
    uint16_t word0 = 0;
    uint8_t bytes2[256] = {};
    int16_t slideCount = 0;
    Point view = {0, 0};
    int16_t currentSlide = 0;
    ListViewDataClass::data listView;
    HandoutDataClass::data handout;
    LargeRectClass::data rect;
    int16_t words356[2] = {0, 0};
    int16_t nextSlideId = 0;
    int16_t word362 = 0;
    int16_t words364[5] = {0, 0, 0, 0, 0};
  };

  SorterDataClass() = default;
  // One slide list whose stored form in the source takes size bytes. The
  // source ends at the end of those bytes, also when the translation fails.
  // A slide count that cannot fit, or slides that read beyond size, throw
  // kErrBadStoredSize.
  void Translate(QPStream& source, QPStream& destination, int32_t size, TranslationData& context);
  // A slide list is translated only with its size: kErrNeverCalled.
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  void ReadBaseData(BaseData& base, QPStream& source, TranslationData& context) override;
  void WriteBaseData(BaseData& base, QPStream& destination, TranslationData& context) override;
  static int32_t HeaderSize(const QPStream& like);
};

// The sound of a transition.
class SoundListItemClass : public FixedDataTranslator {
 public:
  struct data {
    int16_t word0 = 0;
    NoSaveHandle<ZeroAlways> sound{0};
    uint8_t name[33] = {};
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  static void ReadData(data& d, QPStream& source);
  static void WriteData(const data& d, QPStream& destination);
};
QPStream& operator<<(QPStream& s, const SoundListItemClass::data& d);
QPStream& operator>>(QPStream& s, SoundListItemClass::data& d);

// One transition. Translate renumbers: within one list the first
// transition numbered 1 keeps 1, every later one numbered 1 takes the
// counter's value, and the counter goes up.
class TransitionDataClass : public FixedDataTranslator {
 public:
  struct data {
    uint8_t name[33] = {};
    int16_t words34[4] = {0, 0, 0, 0};
    SoundListItemClass::data sound;
    int16_t number = 0;
    int16_t word84 = 0;
    int16_t words86[7] = {0, 0, 0, 0, 0, 0, 0};
  };
  TransitionDataClass() = default;
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  static void ReadData(data& d, QPStream& source);
  static void WriteData(const data& d, QPStream& destination);

  bool sawFirstOne = false;  // a transition numbered 1 has kept its number
  int16_t nextNumber = 2;    // the number the next repeated 1 takes
};
QPStream& operator<<(QPStream& s, const TransitionDataClass::data& d);
QPStream& operator>>(QPStream& s, TransitionDataClass::data& d);

// The transition list of a sorter sheet: a word, the transition count and
// the transitions. A count that the source cannot hold throws
// kErrBadStoredSize.
class TransitionInfoClass : public VarDataTranslator {
 public:
  struct TransitionBaseData : BaseData {
    int16_t word0 = 0;
    int16_t count = 0;
  };

  TransitionInfoClass() = default;
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  void ReadBaseData(BaseData& base, QPStream& source, TranslationData& context) override;
  void WriteBaseData(BaseData& base, QPStream& destination, TranslationData& context) override;
};

}  // namespace QPIO
