// The fast-symbol element (kind 53, FSymbolClass): every data-point symbol
// of one series and symbol set in one element. Its data handle holds, after
// a 4-byte header of flags, one 16-byte member per point: the point's
// identity (part id, series, category), its anchor and its highlight bit.
// How a symbol looks is read from the chart's formats when it is drawn, and
// each member is drawn, hit and highlighted as a chart symbol element of its
// own (a temporary record sent to NSymbolClass).
//
// The data is native in memory and big-endian in older files; the file
// layer turns it with SwapFastSymbolData. Sizes come from the handle: the
// member count is (size - 4) / 16, and a missing or short handle holds none.
#pragma once

#include <cstdint>

#include "drawing/elements/symbol_class.h"
#include "foundation/fillhandle.h"

#pragma pack(push, 2)
struct FastSymbolMember {
  uint16_t flags;      // bit 0 highlighted
  int16_t partId;      // the point's symbol format
  int16_t series;
  int16_t category;
  int32_t anchorV;
  int32_t anchorH;
};
#pragma pack(pop)
static_assert(sizeof(FastSymbolMember) == 16, "a fast-symbol member is 16 bytes");

constexpr int16_t kKindFastSymbol = 53;
constexpr int32_t kFastSymbolHeader = 4;
// Header flags.
enum : uint32_t {
  kFastShadowed = 1,       // hit boxes grow by 15 points
  kFastOwnFormats = 2,     // drawing reads each point's own format
};
constexpr uint32_t kElemOneMember = 0x4;   // only the member numbered in data2 is selected

int32_t FSymbolClass(int32_t message, intptr_t object, intptr_t parameter);

int32_t GetNumberOfFastSymbols(Handle data);
// Turns the header and every whole member between the two byte orders.
void SwapFastSymbolData(Handle data);
// The common symbol size of the element's members (large units), scaled
// while a pictograph is drawn, and in window pixels.
void CalcSymbolBounds(WindowRef window, const ElementRec* element, int32_t* width, int32_t* height,
                      Point* pixels);

// --- building: one element per series and symbol set ---------------------------
// What the chart's symbol builder keeps between the three calls.
struct FastSymbolBuild {
  WindowRef window;
  Handle* table;
  int16_t element;           // the element being filled, -1 none
  tFillHandleControl fill;
  SymbolRecord seriesSymbol; // the series' record, against which points are compared
};
// Places the builder's current point: stores its anchor in the origin of
// element n; answers 1 when the point lies outside the plotted range.
typedef int16_t (*PlaceSymbolProc)(void* builder, int16_t n);
// Makes the element (kind 53) and its buffer for a chart of so many
// categories; 0, or 4022 with nothing left behind.
int16_t InitFastSymbol(FastSymbolBuild* build, WindowRef window, Handle* table, int16_t categories,
                       const SymbolRecord& seriesSymbol, int16_t partId, int16_t series, int16_t* elementNumber);
// Adds one point with its own symbol record; a point the placer puts
// outside the plot is skipped. 0, or the buffer's error.
int16_t DoFastSymbol(FastSymbolBuild* build, const SymbolRecord& point, int16_t category, PlaceSymbolProc place,
                     void* builder);
// Gives the element its data and bounds, or removes it when it has no member.
int16_t CleanupFastSymbol(FastSymbolBuild* build);
