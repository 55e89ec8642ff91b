// Typing into styled text and moving its caret: deleting the selection,
// backspace, one typed key (the two keys of a Japanese double-byte character
// included) and the navigation keys, with the format runs and, in bullet
// text, the paragraph entries kept in step. Every edit that TXKey makes ends
// with a partial layout from the edited line.
#pragma once

#include <cstdint>

#include "text/styled_text.h"

// Set while a key is being typed.
extern int16_t doingKeyStroke;

// Deletes the selected bytes; the selection collapses to its start. The
// text is not laid out again.
void TXDeleteText(TxHandle tx);
// Deletes the byte before the caret; 1, or 0 at 0 or in an empty text.
int16_t TXBackspace(TxHandle tx);
// Inserts one byte at the caret and moves past it; TXInsert's answer.
int16_t TXAddKey(TxHandle tx, char c);
// Types one key: 0 while a double-byte lead byte waits for its second key.
int16_t TXKey(TxHandle tx, char c);
// Moves the caret by characters and lines (the column kept).
void TXMoveSelect(TxHandle tx, int32_t characters, int32_t lines);
// Moves or, with extend, extends the selection by a navigation key (28
// left, 29 right, 30 up, 31 down, 1 home, 4 end, 11 page up, 12 page
// down); 0 for any other key.
int16_t TXNavigation(TxHandle tx, char key, bool extend);
// Whether a byte starts a Shift-JIS double-byte character.
bool IsLeadByte(uint8_t c);

// Forgets a waiting lead byte (tests, a text closed mid-character).
void TXForgetLeadByte();
