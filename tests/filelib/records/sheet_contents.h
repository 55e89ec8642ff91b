// The Mac memory contents of an outliner and a sorter sheet, as the
// application keeps them: the outliner's text list and outline data, the
// sorter's slide list and transitions. The sheet record tests and the
// whole-document tests build their notebooks from these.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "filelib/records/doc/slide_records.h"
#include "filelib/records/outline_records.h"
#include "filelib/streams/memory_streams.h"
#include "tests/support/fixtures.h"

namespace sheetfix {

using namespace QPIO;

using fixtures::Bytes;
using fixtures::Put;

// What write puts into a new Mac memory stream.
template <class F>
Bytes MacMemWritten(F write) {
  QPHandleStream s(TranslationParams(kLittleEndian, kFloatDouble, kPacking2, kOutputStream),
                   VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory));
  s.SetLength(0);
  write(s);
  const uint8_t* p = reinterpret_cast<const uint8_t*>(*s.GetDataHandle());
  return Bytes(p, p + s.GetLength());
}

// A Mac memory packed text of "Intro!": a ruler, one format run and one
// line record.
inline Bytes PackedText() {
  Bytes b(128, 0);
  b[0] = 3;
  Put(b, 2, int32_t(900));   // height
  Put(b, 6, int32_t(22));    // ruler
  Put(b, 10, int32_t(24));   // format runs
  Put(b, 14, int32_t(14));   // lines
  Put(b, 22, int32_t(6));    // characters
  Put(b, 96, int32_t(6));    // text length
  Put(b, 110, int16_t(1));   // format count
  Put(b, 128 + 4, int32_t(5632));  // ruler left indent
  b.resize(150, 0);
  Put(b, 154, int16_t(3));   // font
  Put(b, 156, int16_t(12));  // size
  b.resize(174, 0);
  Put(b, 182, int32_t(900));  // line height
  b.resize(188, 0);
  const char* text = "Intro!";
  b.insert(b.end(), text, text + 6);
  return b;
}

// An outliner's text list: a sorted-id list holding one packed text.
inline Bytes TextList() {
  const Bytes item = PackedText();
  Bytes b;
  Put(b, 0, int32_t(16 + 6 + item.size()));  // end offset
  b.push_back(1);  // sorted ids
  b.push_back(0);
  Put(b, 6, uint16_t(0));
  Put(b, 8, uint16_t(1));  // one item
  Put(b, 10, int16_t(1));
  Put(b, 12, int32_t(0));
  Put(b, 16, int16_t(1));   // its id
  Put(b, 18, int32_t(22));  // and offset
  b.insert(b.end(), item.begin(), item.end());
  return b;
}

// The outline of that text: one item at level 1.
inline Bytes OutlineData() {
  return MacMemWritten([](QPStream& s) {
    TranslationData td;
    OutlineDataClass::OutlineBaseData base;
    base.indentStep = 5632;
    base.rightEdge = 400 * 256;
    base.nextItemID = 2;
    base.itemCount = 1;
    s.BeginStructIO(4);
    OutlineDataClass().WriteBaseData(base, s, td);
    s.EndStructIO();
    s.BeginArrayIO(4);
    OutlineItemV2Class::data item;
    item.itemID = 1;
    item.level = 1;
    item.top = 256;
    item.height = 18 * 256;
    s << item;
    s.EndArrayIO();
  });
}

// A sorter's slide list: slides 1 and 2, named "1" and "2", showing
// sheets 11 and 12.
inline Bytes SlideList() {
  return MacMemWritten([](QPStream& s) {
    TranslationData td;
    SorterDataClass::SorterBaseData base;
    base.slideCount = 2;
    base.nextSlideId = 3;
    base.listView.rowHeight = 18 * 256;
    SorterDataClass().WriteBaseData(base, s, td);
    s.BeginArrayIO(4);
    for (int16_t id : {1, 2}) {
      SlideDataClass::data slide;
      slide.name[0] = 1;
      slide.name[1] = uint8_t('0' + id);
      slide.location.sheetId = int16_t(10 + id);
      slide.slideId = id;
      s << slide;
    }
    s.EndArrayIO();
  });
}

// A sorter's transitions, one "Dis" transition of each number.
inline Bytes Transitions(const std::vector<int16_t>& numbers) {
  return MacMemWritten([&](QPStream& s) {
    s.BeginStructIO(4);
    s << int16_t(0) << int16_t(numbers.size());
    s.BeginArrayIO(4);
    for (int16_t n : numbers) {
      TransitionDataClass::data t;
      t.name[0] = 3;
      std::memcpy(t.name + 1, "Dis", 3);
      t.number = n;
      s << t;
    }
    s.EndArrayIO();
    s.EndStructIO();
  });
}

}  // namespace sheetfix
