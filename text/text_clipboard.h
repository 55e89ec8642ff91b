// The edit commands of styled text through the system clipboard, and the
// in-place replacement of a misspelt word.
//
// Copying puts the selected bytes on the clipboard as 'TEXT' (and as Unicode
// text for other programs), the selection's format runs as 'FRMT' (the
// program's own: a zero word, a run count, 24-byte runs counted from the
// first copied byte) and the same runs as a TextEdit style scrap 'styl'
// (a count, 20-byte elements of start, line height, ascent, font, style,
// size and colour) so other programs keep the styles. Pasting takes 'FRMT'
// or, from another program, 'styl'; either is checked before use, else the
// text is pasted alone.
#pragma once

#include <cstdint>
#include <string>

#include "platform/encoding/encoding.h"
#include "platform/memory/memory.h"
#include "text/styled_text.h"

constexpr uint32_t kFrmtFlavor = 0x46524D54;   // 'FRMT'
constexpr uint32_t kStylFlavor = 0x7374796C;   // 'styl'

enum : int16_t {
  kTxCut = 0,
  kTxCopy = 1,
  kTxPaste = 2,
  kTxClear = 3,
  kTxNoEdit = 4,
  kTxPasteWithFormats = 5,
};

void TXEdit(TxHandle tx, int16_t command);
// The selected bytes into handle, or onto the clipboard when it is null.
void TXCopyText(TxHandle tx, Handle handle);
// The selection's runs: 'FRMT' onto the clipboard (handle null) and 'styl'
// onto the clipboard or into handle.
void TXCopyFormats(TxHandle tx, Handle handle);
// 'FRMT' block to style scrap and back: 0, or -1 when a handle cannot grow
// (or, from style scrap, the block is not a sound one).
int16_t ConvertQPStylToTEStyl(Handle frmt, Handle styl);
int16_t ConvertTEStylToQPStyl(Handle styl, Handle frmt);
void TXPaste(TxHandle tx, bool withFormats);
// Inserts the clipboard's runs for length bytes pasted at offset.
void TXPasteFmts(TxHandle tx, int32_t offset, int32_t length);
void TXClear(TxHandle tx);
// Replaces the word from start to end by length bytes of text (difference
// is the new length less the old), keeping the runs.
void TXSpellPaste(TxHandle tx, const char* text, int32_t length, int32_t start, int32_t end, int32_t difference);

// UTF-8 as bytes of the encoding; a character it lacks becomes '?'.
std::string FromUTF8Lenient(const std::string& utf8, enc::Encoding to);
