// Window records: what a document keeps of its windows.
//
// Every window keeps its window state record as a handle in its refCon. A
// document does not store that record whole: for the document window and
// for each drawing window it stores a window block (WindowBlockClass), the
// parts that must survive a save: the window's bounds on screen, its view
// scale, its custom page, ruler and print header and footer settings.
// V4WindDataClass reads the window state record; the two adapters fill a
// window block from the live document window or from a drawing's window
// state handle. The draw-array section (draw_blocks.h) writes the blocks
// they build and reads stored blocks back with WindowBlockClass.
//
// MacWindowBlock and MacWindowState are the two records as they lie in
// memory (two-byte packing, the host's byte order), for the code that
// opens windows from the blocks and keeps the window state.
#pragma once

#include <cstddef>
#include <cstdint>

#include "filelib/records/basic_values.h"
#include "filelib/streams/pdfloat.h"
#include "filelib/streams/stream.h"
#include "filelib/translate/list_entries.h"
#include "filelib/translate/translator.h"
#include "platform/memory/memory.h"

namespace QPIO {

constexpr uint32_t kViewScaleOneToOne = 0x10001;  // numerator high, denominator low

// Custom page settings of a window.
class CustomPageClass : public FixedDataTranslator {
 public:
  struct data {
    int8_t byte0 = 0;
    uint8_t byte1 = 0;
    PdFloat float1 = PdFloatFromDouble(0);
    PdFloat float2 = PdFloatFromDouble(0);
  };
  void Translate(QPStream& src, QPStream& dst, TranslationData& td) override;
};
QPStream& operator>>(QPStream& s, CustomPageClass::data& d);
QPStream& operator<<(QPStream& s, const CustomPageClass::data& d);

// The ruler guides of a drawing window.
class RulerGuideClass : public FixedDataTranslator {
 public:
  struct data {
    int16_t word = 0;
    Point points[4] = {};
  };
  void Translate(QPStream& src, QPStream& dst, TranslationData& td) override;
};
QPStream& operator>>(QPStream& s, RulerGuideClass::data& d);
QPStream& operator<<(QPStream& s, const RulerGuideClass::data& d);

// The print header and footer settings of a window. The last two bytes
// stand in this order in the Mac forms; the other forms keep them reversed
// in a nested structure.
class UserSignatureClass : public FixedDataTranslator {
 public:
  struct data {
    int16_t words[3] = {0, 0, 0};
    uint8_t bytes[4] = {0, 0, 0, 0};
    uint32_t flags = 0;
    TextElementClass::data text;
    uint8_t lastByte = 0;
    char lastChar = 0;
  };
  void Translate(QPStream& src, QPStream& dst, TranslationData& td) override;
};
QPStream& operator>>(QPStream& s, UserSignatureClass::data& d);
QPStream& operator<<(QPStream& s, const UserSignatureClass::data& d);

// The window block of one window.
class WindowBlockClass : public FixedDataTranslator {
 public:
  struct data {
    int32_t stateWord = 0;  // the window state's second field
    CustomPageClass::data customPage;
    Point point = {};
    RulerRecClass::data ruler;
    LargePointClass::data largePoint;
    Rect bounds = {};  // the window's structure bounds, global coordinates
    uint32_t viewScale = kViewScaleOneToOne;
    UserSignatureClass::data signature;
  };
  WindowBlockClass() = default;
  void Translate(QPStream& src, QPStream& dst, TranslationData& td) override;
};
// The view scale's two halves are swapped in a Windows 5.0 file, both when
// read and when written.
QPStream& operator>>(QPStream& s, WindowBlockClass::data& d);
QPStream& operator<<(QPStream& s, const WindowBlockClass::data& d);

// The window state record as the file library reads it from a window's
// refCon. Its class procedure cannot travel: it is read as 0 and written as
// 0 or 1 (whether there was one).
class V4WindDataClass : public FixedDataTranslator {
 public:
  struct data {
    int32_t classProc = 0;
    uint32_t stateWord = 0;
    Rect rect3 = {}, rect4 = {};
    Point point5 = {}, point6 = {};
    LargePointClass::data large7, large8, large9;
    Point point10 = {}, point11 = {};
    int32_t viewScale = 0;
    uint32_t long13 = 0, long14 = 0, long15 = 0;
    int16_t word16 = 0, word17 = 0, word18 = 0;
    uint32_t long19 = 0, long20 = 0, long21 = 0;
    RulerRecClass::data ruler;
    CustomPageClass::data customPage;
    int16_t word24 = 0;
    uint32_t long25 = 0;
    FSSpec file = {};
    int32_t long27 = 0;
    int16_t word28 = 0;
    LargeRectClass::data largeRect29;
    Point point30 = {};
    int16_t word31 = 0;
    LargeRectClass::data largeRect32, largeRect33;
    int16_t word34 = 0, word35 = 0;
    ASheetTokenClass::data token;  // the sheet or drawing the window shows
    UserSignatureClass::data signature;
    int32_t long38 = 0, long39 = 0;
    uint32_t long40 = 0, long41 = 0;
    int16_t word42 = 0, word43 = 0;
    Rect rect44 = {};
    RulerGuideClass::data guides;
    NoSaveHandle<ZeroAlways> unsaved = {0};
    uint32_t long47 = 0, long48 = 0;
  };
  void Translate(QPStream& src, QPStream& dst, TranslationData& td) override;
};
QPStream& operator>>(QPStream& s, V4WindDataClass::data& d);
QPStream& operator<<(QPStream& s, const V4WindDataClass::data& d);

// The document window's block. Its view scale is always one to one.
class WinRefToWinBlockAdapter {
 public:
  static void Adapt(uint32_t window, WindowBlockClass::data* block);
};

// A drawing window's block, from the drawing's window state handle; only
// the bounds come from the window. A state of 0 gives a one-to-one scale.
class WinDataToWinBlockAdapter {
 public:
  static void Adapt(Handle windowState, uint32_t window, WindowBlockClass::data* block);
};

#pragma pack(push, 2)
// A window block in memory.
struct MacWindowBlock {
  int32_t stateWord;
  uint8_t customPage[22];
  int16_t point[2];
  uint8_t ruler[30];
  int32_t largePoint[2];
  int16_t bounds[4];  // top, left, bottom, right
  uint32_t viewScale;
  uint8_t signature[46];
};

// The window state record in memory, as far as the file library reads it.
struct MacWindowState {
  uint32_t classProc;
  uint32_t stateWord;
  int16_t rects[2][4];
  int16_t points[2][2];
  int32_t largePoints[3][2];
  int16_t point10[2];
  int16_t point11[2];
  int32_t viewScale;
  uint8_t kept68[30];
  uint8_t ruler[30];
  uint8_t customPage[22];
  uint8_t kept150[144];
  uint8_t signature[46];
  uint8_t kept340[28];
  uint8_t guides[18];
  uint32_t unsaved;
  uint32_t kept390[2];
};
#pragma pack(pop)
static_assert(sizeof(MacWindowBlock) == 126, "a window block is 126 bytes in memory");
static_assert(offsetof(MacWindowBlock, ruler) == 30 && offsetof(MacWindowBlock, bounds) == 68 &&
                  offsetof(MacWindowBlock, viewScale) == 76 && offsetof(MacWindowBlock, signature) == 80,
              "MacWindowBlock field offsets");
static_assert(sizeof(MacWindowState) == 398, "the window state is read over 398 bytes");
static_assert(offsetof(MacWindowState, viewScale) == 64 && offsetof(MacWindowState, ruler) == 98 &&
                  offsetof(MacWindowState, customPage) == 128 && offsetof(MacWindowState, signature) == 294 &&
                  offsetof(MacWindowState, guides) == 368 && offsetof(MacWindowState, unsaved) == 386,
              "MacWindowState field offsets");

}  // namespace QPIO
