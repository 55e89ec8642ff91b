// Drawing records: the notebook's drawing table (one drawing record per
// drawing page, background and layout) and a drawing window's other-info
// record, with the small handle classes the draw-array section uses.
//
// NewDrawingsClass translates one drawing record and hands the drawing's
// links back to its caller in a NewDrawingsHandleData: the element list,
// the other-info record, the window state handle and the window. Neither
// the window nor the window state handle travels in a file: a file holds 0
// for the window and 0xFFFFFFFF for the state; a drawing read from a file
// is given the document window of the translation.
//
// LinkHandle<OtherDrawDataClass> carries the other-info record as a linked
// block; a record that cannot be read is dropped (the drawing gets none)
// and the source is left at the end of its block. DummyHandle reads past or
// writes a block whose body is not kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "filelib/records/basic_values.h"
#include "filelib/records/doc/element_records.h"
#include "filelib/records/doc/graphic_element.h"
#include "filelib/streams/stream.h"
#include "filelib/text/string_fields.h"
#include "filelib/translate/handle_links.h"
#include "filelib/translate/link_value.h"
#include "filelib/translate/list_entries.h"
#include "filelib/translate/translator.h"

namespace QPIO {

// A handle slot that keeps only whether a handle was there: 0, or
// 0xAAAAAAAA, written without byte swapping.
struct ZeroIfZero {
  static uint32_t DoZero(uint32_t h) { return h ? 0xAAAAAAAAu : 0; }
};
QPStream& operator<<(QPStream& s, const NoSaveHandle<ZeroIfZero>& h);
QPStream& operator>>(QPStream& s, NoSaveHandle<ZeroIfZero>& h);

// A drawing window's other-info record: selection and current attributes
// and state words. Mac forms: 160 bytes in memory; the Windows forms put
// the word of offset 134 first, drop the two last bytes and add a word, a
// slot and four 32-bit values.
class OtherDrawDataClass : public FixedDataTranslator {
 public:
  struct data {
    int16_t words[5] = {0, 0, 0, 0, 0};
    int8_t bytes[4] = {0, 0, 0, 0};
    GraphicElementClass::data selectionGraphic;
    TextElementClass::data selectionText;
    GraphicElementClass::data currentGraphic;
    TextElementClass::data currentText;
    uint16_t word134 = 0;
    NoSaveHandle<ZeroAlways> unsaved[3] = {{0}, {0}, {0}};
    int16_t word148 = 0;
    uint16_t word150 = 0;
    NoSaveHandle<ZeroIfZero> marked = {0};
    int16_t word156 = 0;
    uint8_t lastBytes[2] = {0, 0};  // Mac forms only
    int16_t winWord = 0;            // Windows forms only, from here on
    NoSaveHandle<ZeroAlways> winUnsaved = {0};
    int32_t winLong = 0;
    int32_t winLongs[3] = {0, 0, 0};
  };
  OtherDrawDataClass() = default;
  void Translate(QPStream& src, QPStream& dst, TranslationData& td) override;
};
QPStream& operator>>(QPStream& s, OtherDrawDataClass::data& d);
QPStream& operator<<(QPStream& s, const OtherDrawDataClass::data& d);

// The other-info link. A record that fails to translate is dropped: the
// handle becomes null, both blocks are closed, and a file source stands at
// the end of the record's block. A null handle read from a file consumes an
// empty block of the link's type and leaves anything else in place.
template <>
class LinkHandle<OtherDrawDataClass> : public HandleLink {
 public:
  void TranslateHandle(QPStream& src, QPStream& dst, TranslationData& td, int16_t blockType);
};

// What the caller of NewDrawingsClass::Translate keeps of one drawing.
struct NewDrawingsHandleData {
  LinkHandle<ElementHeadClass> elements;
  LinkHandle<OtherDrawDataClass> otherInfo;
  LinkValue<Handle> windowState;
  uint32_t window = 0;
  bool notKept = false;  // the drawing was not written to the destination
};

// Drawing flags that mark drawings a Windows file of version 6 or later
// keeps for itself.
enum : uint16_t { kDrawingWindowsOnly1 = 0x400, kDrawingWindowsOnly2 = 0x800 };

class NewDrawingsClass : public FixedDataTranslator {
 public:
  struct data {
    data() = default;
    int16_t flags = 0;
    uint32_t window = 0;
    Rect rect = {};
    LinkHandle<ElementHeadClass> elements;
    LinkHandle<OtherDrawDataClass> otherInfo;
    mutable StringArrayClass name;
    NoSaveHandle<ZeroAlways> unsaved = {0};
    int16_t word90 = 0;
    int16_t id = 0;
    Point point = {};
    LinkValue<Handle> windowState;
    int8_t bytes[6] = {0, 0, 0, 0, 0, 0};
    uint32_t winValue = 0;  // Windows forms and the common file only
  };
  NewDrawingsClass() = default;
  // One record, its links untranslated.
  void Translate(QPStream& src, QPStream& dst, TranslationData& td) override;
  // One record; a new NewDrawingsHandleData for it goes into `out`. Of a
  // Windows file of version 5 or later read into Mac memory, the blank
  // background and layout (or at version 6 and later the drawings flagged
  // 0x400 or 0x800) are marked not kept and not written.
  void Translate(std::shared_ptr<NewDrawingsHandleData>& out, QPStream& src, QPStream& dst, TranslationData& td);
};
// The name's parameters are set by the caller (SetNameInput / SetNameOutput).
QPStream& operator>>(QPStream& s, NewDrawingsClass::data& d);
QPStream& operator<<(QPStream& s, const NewDrawingsClass::data& d);
void SetDrawingNameInput(StringArrayClass& name, const VPRInfo& v);
void SetDrawingNameOutput(StringArrayClass& name, const VPRInfo& v);

// The policies of DummyHandle: whether the stream holds blocks at all.
struct ReadIfFile {
  static bool DoRead(QPStream& s) { return s.IsFileBased(); }
};
struct WriteIfFile {
  static bool DoWrite(QPStream& s) { return s.IsFileBased(); }
};

// A block whose body is not kept: the read side moves past `length` bytes
// of it, the write side writes `length` pad bytes.
void SkipOrPadBlock(bool read, bool write, LinkInfo& readLink, LinkInfo& writeLink, QPStream& src, QPStream& dst,
                    TranslationData& td, int16_t blockType, int32_t length);

template <class ReadPolicy, class WritePolicy>
class DummyHandle {
 public:
  void TranslateHandle(QPStream& src, QPStream& dst, TranslationData& td, int16_t blockType, int32_t length) {
    SkipOrPadBlock(ReadPolicy::DoRead(src), WritePolicy::DoWrite(dst), readLink_, writeLink_, src, dst, td,
                   blockType, length);
  }

 private:
  LinkInfo readLink_;
  LinkInfo writeLink_;
  Handle handle_ = Handle(nullptr);
};

#pragma pack(push, 2)
// A drawing record in memory (the drawing table holds one per drawing).
struct MacDrawingRec {
  int16_t flags;
  uint32_t window;
  int16_t rect[4];
  uint32_t elements;
  uint32_t otherInfo;
  uint8_t name[64];
  uint32_t unsaved;
  int16_t word90;
  int16_t id;
  int16_t point[2];
  uint32_t windowState;
  int8_t bytes[6];
};
#pragma pack(pop)
static_assert(sizeof(MacDrawingRec) == 108, "a drawing record is 108 bytes in memory");
static_assert(offsetof(MacDrawingRec, elements) == 14 && offsetof(MacDrawingRec, otherInfo) == 18 &&
                  offsetof(MacDrawingRec, name) == 22 && offsetof(MacDrawingRec, id) == 92 &&
                  offsetof(MacDrawingRec, windowState) == 98,
              "MacDrawingRec field offsets");

}  // namespace QPIO
