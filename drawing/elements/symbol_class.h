// The chart symbol element (kind 31, NSymbolClass): one symbol of a chart
// (a legend symbol, a mean symbol, a ternary or table data point, and every
// member of a fast-symbol element), either a character of a symbol font or
// a pictograph (a built-in shape, a picture of the chart's pictograph list
// or a picture held by the element). The element's text attributes hold the
// 30-byte symbol record; its anchor (origin) is the data point and its
// bounds the symbol box about it.
//
// Also the symbol label of three-dimensional charts (kind 11, SymbolClass):
// a label that takes only colour and shadow changes, drawn as its symbol
// character in the middle of its box.
//
// A character symbol draws through the window's Quartz context while the
// window updates, else through a context begun on the current port, so
// symbols also reach printed and exported pages. The transparency byte is
// read through a clamped copy; the stored record is never changed by a draw.
#pragma once

#include <cstddef>
#include <cstdint>

#include "drawkit/element_messages.h"
#include "foundation/chart_kinds.h"

#pragma pack(push, 1)
// The symbol record: the TextElement of a symbol element (30 bytes).
struct SymbolRecord {
  int16_t font;            // local family number of the symbol font
  int8_t size;             // points
  uint8_t style;           // QuickDraw style bits
  uint8_t byte4;
  uint8_t color;           // colour index
  uint8_t bytes6[2];
  uint16_t symbol;         // low byte: the character or built-in shape; 65535 none
  uint8_t bytes10[4];
  uint8_t rampStep;        // intensity scatter kinds: the colour-ramp step
  uint8_t shadowDrawing;   // 1 while a shadowed character is drawn
  uint8_t shadowColor;
  int8_t shadowRight;      // points
  int8_t shadowDown;       // points
  uint8_t shadowKind;      // 0 none, 1 offset copy, 3 soft shadow
  uint8_t bytes20[4];
  uint8_t flags;           // kSymbol... below
  uint8_t rampColor;       // intensity scatter kinds: the second colour
  uint8_t pictNumber;      // the chart pictograph (kSymbolChartPicture)
  uint8_t pictOption;
  uint8_t pictKind;
  uint8_t transparency;    // percent; intensity scatter kinds: the ramp's steps
};
#pragma pack(pop)
static_assert(sizeof(SymbolRecord) == 30, "the symbol record is 30 bytes");

enum : uint8_t {
  kSymbolToggle2 = 2,
  kSymbolPicture = 4,          // drawn as a pictograph
  kSymbolChartPicture = 8,     // the chart pictograph numbered pictNumber
  kSymbolOwnPicture = 16,      // the element table in the element's second handle
  kSymbolBoxAsIs = 32,         // no squaring, no margin
};

constexpr int16_t kKindSymbolLabel = 11;
constexpr int16_t kKindChartSymbol = 31;

SymbolRecord SymbolOf(const ElementRec* element);
void SetSymbolOf(ElementRec* element, const SymbolRecord& symbol);

// What the chart subsystems provide; each may be null until installed.
struct ChartSymbolServices {
  ProcRef labelClass;            // the label class that SymbolClass builds on
  ChartKind (*chartKind)();      // the kind of the chart being drawn; kNoChartKind none
  // A chart format item of the current chart (the first length bytes):
  // 0 read, -1 a default filled in, a positive error otherwise.
  int16_t (*getFormat)(int16_t item, int16_t series, int16_t category, void* buffer, int16_t length);
};
void SetChartSymbolServices(const ChartSymbolServices* services);   // null removes them
const ChartSymbolServices& ChartSymbols();

int32_t NSymbolClass(int32_t message, intptr_t object, intptr_t parameter);
int32_t SymbolClass(int32_t message, intptr_t object, intptr_t parameter);

// A run of symbols drawn one after another (the members of a fast-symbol
// element): between the begin and the end, the plain character symbols that
// NSymbolClass draws (opaque, unshadowed, not a picture, not an intensity
// scatter's) into the window's context, or into one context begun on the
// port for them while it records no picture, are gathered and shown together
// (platform/text/glyph_runs.h) before anything else is drawn and at the end, looking as
// if each had been drawn on its own. What the members look up in common is
// looked up once per run.
void BeginSymbolRun();
void EndSymbolRun();
// Draws symbols of the record at the anchors, in their order, into the open
// run, as NSymbolClass draws an element like e (its flags, the record,
// origin and bounds about each anchor) at each: the record's checks, its
// glyph and colour taken once, the window's view read once a stretch.
// Answers how many of the first were drawn so; the others are for their
// own draws, in their places (all of them when the record draws no plain
// character: a hit drawing, a recorded picture, a shadow, a transparency).
size_t DrawSymbolsInRun(WindowRef window, const ElementRec* e, const SymbolRecord& symbol,
                        const LargePoint* anchors, size_t count);

// The symbol's size in large units: a picture symbol is a square of its
// size, a character symbol the whole points of its character's width and
// height.
void CalcSymbolSize(const ElementRec* element, int32_t* width, int32_t* height);
// Bounds of element n: its size about its anchor, halves truncated.
void SetSymbolBounds(Handle table, int16_t n);
// The two handles of a symbol box: at its vertical middle, 3 pixels left
// and right of it.
void DrawSymbolHandles(WindowRef window, const LargeRect* box, bool erase);
// Draws a picture symbol through the pictograph drawing.
void DrawPictoSym(WindowRef window, ElementRec* element);
// A picture symbol drawn outside any drawing (a dialog's preview): the
// element table's picture, proportional and centred, in the local square
// of the window's port, its black in the colour index. The symbol is a
// temporary element holding the table as its own picture; the table stays
// the caller's. The window needs a state record (dialogs have one); its
// view must show local pixels 1:1.
void DrawPicSymbol(WindowRef window, const Rect& square, Handle table, int16_t size, int16_t colour);
// Draws a character symbol in the symbol's colour with its transparency
// and soft shadow, its glyph centred on the anchor.
void DrawSymbol(WindowRef window, uint8_t code, int32_t anchorV, int32_t anchorH, const SymbolRecord* symbol);
