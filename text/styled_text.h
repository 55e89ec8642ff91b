// The styled-text record (a "TX") and its life cycle.
//
// Every piece of styled text the program keeps while it is edited or drawn is
// one TxRecord reached through a handle: text elements, bullet text, outline
// items, table and organization chart cells, placeholders and chart text. The
// record holds handles to its characters, its line records, its format runs,
// its ruler and, for rotated text, a rotation record. Stored, it is packed
// into one block (packed_text.h); the record is copied byte for byte into that
// block, so its layout and the layouts of its companion records are fixed.
//
// Engine operations take a working area (TXNewWork), copy the record into it,
// work on the copy and copy it back (TXDisposeWork returns the area). One
// shared area serves the outermost operation; nested ones get their own.
//
// A set text always ends with one closing space that is not the user's text
// (an empty text has length 1), keeps at least two format runs (the last, the
// closing run, starts at the text length) and lines + 1 line records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"
#include "foundation/fillhandle.h"
#include "platform/graphics/region.h"
#include "platform/memory/memory.h"
#include "ui/windows/root_window.h"  // Recalcing

#pragma pack(push, 2)

// One line (14 bytes).
struct LnRecord {
  int32_t start;       // offset of the line's first character
  int32_t ascent;      // largest ascent of its characters
  int32_t height;      // spacing included; the heights add up to the text's height
  uint8_t zero;        // always 0
  uint8_t paragraph;   // bullet text: index into the bullet ruler's paragraph entries
};
static_assert(sizeof(LnRecord) == 14, "LnRecord is 14 bytes");

// One format run (24 bytes).
struct FmtRecord {
  int32_t start;          // offset of the run's first character
  int16_t font;           // font family number
  int16_t size;           // points
  uint8_t style;          // QuickDraw style bits
  uint8_t script;         // 1 superscript, 2 subscript; other bits carried
  int16_t color;          // index into the document colour list
  int16_t baseline;       // large units; positive raises the text
  int16_t further;        // carried unchanged
  TextShadowRec shadow;   // colour, offsets in points, on, further word
};
static_assert(sizeof(FmtRecord) == 24, "FmtRecord is 24 bytes");
static_assert(offsetof(FmtRecord, color) == 10 && offsetof(FmtRecord, shadow) == 16,
              "FmtRecord field offsets");

// A tab stop (6 bytes).
struct TabRecord {
  uint32_t position;   // from the left edge, large units
  uint8_t kind;        // 0 left, 1 centre, 2 right, 3 decimal
  uint8_t further;     // carried unchanged
};
static_assert(sizeof(TabRecord) == 6, "TabRecord is 6 bytes");

// The ruler's header (22 bytes); tabCount TabRecords follow it.
struct RuleRecord {
  int32_t firstIndent;     // added to the left indent on a paragraph's first line
  int32_t leftIndent;
  int32_t rightIndent;
  int32_t spaceAfter;      // added to the height of a line that ends with a return
  int32_t minLineHeight;
  int16_t tabCount;
};
static_assert(sizeof(RuleRecord) == 22, "RuleRecord is 22 bytes");

// The view and destination rectangles (32 bytes).
struct TxRect {
  LargeRect view;          // its left and right bound the erasing of lines
  LargeRect dest;          // lines stack from its top; its width is the wrap width
};
static_assert(sizeof(TxRect) == 32, "TxRect is 32 bytes");

// The styled-text record (102 bytes). Handles sit at 2-byte boundaries and
// are kept as uint32_t: read them with Handle(rec.text).
struct TxRecord {
  uint32_t window;         // the window the text belongs to; not meaningful stored
  uint16_t flags;          // kTx... below
  int16_t firstRecalcLine; // first line to lay out again; -1 every line
  TxRect rects;
  int32_t selStart;
  int32_t selEnd;          // equal to selStart for a caret
  uint8_t caretShown;      // toggled by every blink
  uint8_t caretPlaced;     // caretRect is valid
  uint32_t lastBlink;      // tick count
  LargeRect caretRect;
  int32_t length;          // bytes, the closing space included
  uint32_t text;
  int16_t lineCount;
  uint32_t lines;          // lineCount + 1 LnRecords
  int16_t formatCount;     // the closing run included
  uint32_t formats;        // FmtRecords
  uint32_t ruler;          // RuleRecord, or a bullet ruler (bullet_ruler.h)
  uint32_t spare;          // never filled; freed on disposal when not null
  uint32_t rotation;       // TxRotationInfo, null when the text is not rotated
};
static_assert(sizeof(TxRecord) == 102, "TxRecord is 102 bytes");
static_assert(offsetof(TxRecord, rects) == 8 && offsetof(TxRecord, selStart) == 40 &&
                  offsetof(TxRecord, caretRect) == 54 && offsetof(TxRecord, length) == 70 &&
                  offsetof(TxRecord, text) == 74 && offsetof(TxRecord, lineCount) == 78 &&
                  offsetof(TxRecord, lines) == 80 && offsetof(TxRecord, formatCount) == 84 &&
                  offsetof(TxRecord, formats) == 86 && offsetof(TxRecord, ruler) == 90 &&
                  offsetof(TxRecord, spare) == 94 && offsetof(TxRecord, rotation) == 98,
              "TxRecord field offsets");

#pragma pack(pop)

typedef HandleTo<TxRecord> TxHandle;

// Flags of a TxRecord.
enum : uint16_t {
  kTxPendingFormat = 0x0002,   // the closing run holds the format for the next typed text
  kTxEditing = 0x0004,         // drawn with its selection
  kTxEraseOnLayout = 0x0008,   // a re-layout erases what it leaves instead of invalidating
  kTxDrawingSetUp = 0x0010,    // the caller has set up drawing
  kTxNoDrawOnLayout = 0x0020,  // a re-layout draws nothing
  kTxAlignMask = 0x00C0,       // 0 left, 0x40 centre, 0x80 right, 0xC0 justified
  kTxAlignCentre = 0x0040,
  kTxAlignRight = 0x0080,
  kTxAlignFull = 0x00C0,
  kTxColourOne = 0x0100,       // draw in colour 1 of the document colour list
  kTxKeepClip = 0x0200,        // do not save or change the clip while drawing
  kTxShadowOnly = 0x0400,      // draw only the shadow of the first piece of the first line
  kTxBullet = 0x0800,          // the ruler is a bullet ruler
  kTxRichText = 0x4000,        // the text handle holds RTF
};

constexpr int32_t kMaxTextLength = 32767;
constexpr int32_t kRuleHeaderSize = 22;

// The working area of one engine operation (memory only).
struct TXWork {
  int32_t ascent;              // of the current format
  int32_t height;              // ascent + descent + leading of the current format
  int32_t lineAscent;          // of the line being measured
  int32_t lineHeight;
  int32_t indent;              // current left indent
  int32_t visibleWidth;        // up to the last character not a return, tab or space
  int16_t lineChars;
  int16_t alignChars;          // trailing returns, tabs and spaces left out
  int32_t scale;               // 16.16 fixed point, 1.0
  TxRecord rec;                // the copy worked on
  LnRecord line;               // the line being built
  FmtRecord format;            // the current format run
  int16_t formatIndex;         // -1 when none is current
  int32_t lineStart;
  LargeRect lineRect;
  char* textPtr;               // the locked text while laying out or drawing
  LargeRect updateRect;
  int16_t firstVisible;
  int16_t lastVisible;
  int16_t drawWhileLaying;
  int32_t justifyExtra;        // extra width per space of a justified line, 16.16
  int16_t savedFirstLine;
  int32_t lengthChange;        // of the last edit
  int16_t stepBack;            // a partial re-layout starts one line earlier
  int32_t widestLine;
  tFillHandleControl metrics;  // the character metrics of the line being measured
  tFillHandleControl lineFill; // the line records being built
  RgnHandle selectionRgn;
  RgnHandle hiliteRgn;
};

// Globals of the engine.
extern TXWork* GlobalWorkPtr;
extern bool GlobalWorkInUse;
extern TxHandle StaticTX;
extern bool StaticTXInUse;
extern uint8_t StaticTXIsOK;   // callers set it around a short unpack and dispose
extern Handle OffLine;
extern FmtRecord DefaultFmt;
extern RuleRecord DefaultRuler;
extern int16_t NumParaDiff;

// Start-up: the offscreen state block and the shared working area.
void TXInit();
// Releases what TXInit and the utility record hold (tests and shut-down).
void TXShutdown();

// A working area: the shared one when it is free, else a new one (null when
// memory is short). Its current format index is -1.
TXWork* TXNewWork();
void TXDisposeWork(TXWork* work);

// A new TX for a window: its rectangles copied from rects, the format (null:
// DefaultFmt) in both runs, a copy of the ruler (null: DefaultRuler). Text
// length 0, flags kTxEraseOnLayout. Null when memory is short.
TxHandle TXNew(uint32_t window, const TxRect* rects, const FmtRecord* format, const RuleRecord* ruler);
// Frees the TX and its handles; StaticTX is only marked free. Tolerates null
// and stale handles.
void TXDispose(TxHandle tx);
// Makes StaticTX, the utility record that a short unpack reuses.
void MakeUtilityTX();

// The format runs and line records of a TX's record (null when the handle
// is empty); valid until the handle is resized.
FmtRecord* TXFormats(const TxRecord& rec);
LnRecord* TXLines(const TxRecord& rec);
