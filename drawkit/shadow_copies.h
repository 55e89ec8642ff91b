// Shadows by drawing twice: the shadow calls make a recoloured, offset copy
// of an element and run the element's own draw procedure on it, before the
// element (drop and soft shadows, line shadows) or after it (the inner line).
// The copy's shadow kind is changed, so the nested draw makes no second
// shadow.
//
// The draw parameter is the element record itself (form 1), or an element
// message block whose element is pointed at the copy for the call (form 0).
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

typedef int16_t (*ElementDrawProc)(WindowRef window, intptr_t parameter);

// Shadow kinds (ShadowRec::kind).
enum : uint8_t {
  kShadowNone = 0, kShadowOffset = 1, kShadowInnerLine = 2, kShadowSoft = 3, kShadowCopy = 255,
};

void ShadowCall(WindowRef window, intptr_t parameter, ElementDrawProc draw, int16_t form);
void LShadowCall(WindowRef window, intptr_t parameter, ElementDrawProc draw, int16_t form);
void LFillCall(WindowRef window, intptr_t parameter, ElementDrawProc draw, int16_t form);
// The shadow of a text or label: the copy in the text shadow's colour,
// moved by its offsets, with no shadow of its own.
void TextShadowCall(WindowRef window, intptr_t parameter, ElementDrawProc draw, int16_t form);
