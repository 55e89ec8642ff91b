// The bullet text element (kind 49): a text element whose text is bullet
// text, each paragraph at one of five levels. Tab and Shift-Tab in its open
// text move the paragraph of the caret (and the deeper ones after it) a level
// in or out; creation gives the new element a bullet ruler of the defaults.
#pragma once

#include <cstdint>

#include "text/styled_text.h"

int32_t TXBulletClass(int32_t message, intptr_t object, intptr_t parameter);

// Moves the paragraph of the selection start one level in (Tab) or out
// (outwards, Shift-Tab), carrying the deeper paragraphs that follow it. At
// level 4 inwards or level 0 outwards nothing changes; a paragraph may not go
// more than one level below the one before it (a beep, no change). Lays the
// text out again; the format runs are not changed.
void ShiftBullets(TxHandle tx, bool outwards);
// Gives a TX the bullet ruler of a new bullet element: 392 bytes of the
// defaults, no tabs, the left indent of level 0. False when memory is short.
bool MakeNewBulletRuler(TxHandle tx);
