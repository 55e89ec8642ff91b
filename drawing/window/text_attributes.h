// The current text attributes of a drawing window, for the font panel and
// the text menus: message 56 works them out from the selection, message 28
// hands them to the menu checks.
//
// The attributes of the text runs inside a text element belong to the text
// engine; until it is part of the program a selected text element gives the
// attributes of its box, from the selection summary.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

struct AttribChangeRec;

extern TextElement textStuff;

// Message 27: the text change applied to the selection (or the window's
// default text), then the selection summary brought up to date. 1.
int32_t SetTextAttribProc(WindowRef window, AttribChangeRec* record);
// Message 56: textStuff from the selection summary. The font panel, a modal
// dialog, reads the selection's font when it opens. 1.
int32_t CalcTextProc(WindowRef window);
// Message 28: textStuff into the record's text attributes. 1.
int32_t GetAttribProc(WindowRef window, AttribChangeRec* record);
