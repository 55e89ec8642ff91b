// The current text attributes of a drawing window, for the font panel and
// the text menus: message 56 works them out from the selection, message 28
// hands them to the menu checks.
//
// One selected text, bullet text or master element gives the attributes at
// its own text's selection, read by the text engine through the procedure
// start-up installs; any other selection gives the selection summary's.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

struct AttribChangeRec;

extern TextElement textStuff;

// Message 27: the text change applied to the selection (or the window's
// default text), then the selection summary brought up to date. 1.
int32_t SetTextAttribProc(WindowRef window, AttribChangeRec* record);
// Message 56: textStuff from the one selected text element's text, else
// from the selection summary. The font panel, a modal dialog, reads the
// selection's font (message 28) when it opens. 1.
int32_t CalcTextProc(WindowRef window);
// The attributes at the selection of an element's text (its open text, or
// one unpacked for the reading); false when it has no text.
typedef bool (*ElementTextAttributesProc)(WindowRef window, const ElementRec* element, TextElement* out);
void SetElementTextAttributesProc(ElementTextAttributesProc proc);
bool ElementTextAttributesProcInstalled();
// Message 28: textStuff into the record's text attributes. 1.
int32_t GetAttribProc(WindowRef window, AttribChangeRec* record);
