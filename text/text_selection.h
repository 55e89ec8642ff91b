// The selection of styled text: offsets and positions, the caret, the
// inverted selection region and mouse tracking.
//
// The selection is the record's selStart and selEnd (equal for a caret). It
// is shown by inverting a region made of the selected part of each visible
// line; a caret is a bar one pixel wide at the left edge of its character,
// blinked by TXIdle from the owner's idle time. Ends never fall inside a
// double-byte character. TXClick tracks a press: a click places the caret,
// a drag extends the selection, Shift extends it from its far end and a
// double-click selects words.
#pragma once

#include <cstdint>

#include "platform/events/input.h"
#include "text/styled_text.h"

// What TXCharToScreen and TXScreenToChar answer: the character's box (large
// coordinates), its line and an offset (within the line for TXCharToScreen,
// in the text for TXScreenToChar).
struct TxCharBox {
  int32_t top, left, bottom, right;
  int32_t line;
  int32_t offset;
};

// What TXClick is handed of the press: its modifiers (Shift 0x0200), the
// window it came from (may be null) and its click count (2 a double-click).
struct TxClickInfo {
  uint16_t modifiers;
  WindowRef window;
  int16_t clickCount;
};

// The line holding offset (a negative offset counts as 0).
int16_t TXWhichLine(const TxRecord& rec, int32_t offset);
// The first line whose bottom is at or below v; the last line below them all.
int16_t TXPointToLine(const TxRecord& rec, int32_t v);
void TXCharToScreen(TXWork* work, int32_t offset, TxCharBox* box);
void TXScreenToChar(TXWork* work, int32_t v, int32_t h, TxCharBox* box);
// The visible lines in the window's active rectangle; 0 when none.
int16_t TXCalcVis(TXWork* work);
// Builds work->selectionRgn (window-local pixels) over the visible lines.
void TXMakeSelRgn(TXWork* work);
// Asks the window's class for its colours (message 109) before inverting.
void SetColorForInvert(const TxRecord& rec, int32_t start, int32_t end);
// Inverts the selection of the record in the working area.
void TXCaret(TXWork* work, int16_t recalcing);
void TXCalcCaret(TxHandle tx);
void TXDrawBar(TxHandle tx);
void TXIdle(TxHandle tx);
int16_t TXMoveCaret(TxHandle tx, int32_t offset);
void TXSetSelect(TxHandle tx, int32_t start, int32_t end);
void TXFindWord(TXWork* work, int32_t offset, int32_t* start, int32_t* end);
bool IsWordBreakChar(char c);
int16_t TXClick(TxHandle tx, int32_t v, int32_t h, const TxClickInfo* click);

// The byte type at offset of a text in a script (Japanese: Shift-JIS):
// 0 single, -1 first, 1 last byte of a double-byte character.
int16_t TXByteType(const TxRecord& rec, int32_t offset, int16_t script);
// The script of the font of the run that holds the byte before offset.
int16_t TxGetScriptCodeForInsertion(TxHandle tx, int32_t offset);
int16_t TXScriptBefore(const TxRecord& rec, int32_t offset);

// What a window class is sent when the user clicked in one of its texts.
constexpr int16_t kMsgTextClicked = 56;
constexpr int16_t kMsgOutlineColours = 109;
