// The selection summary of a drawing window and the bounds of element
// tables widened for what their elements draw beyond their bounds.
//
// After every change of the selection GetSelectedInfo walks the window's
// table and keeps in its other-info record how many elements are selected,
// which one when one is, whether the selection may be rotated, and one
// graphic and one text record holding each attribute's common value, or a
// mixed mark (255, -1 ...) where the selected elements differ.
//
// Labels carry their text attributes in their attribute slot and are
// summarised from it; text elements, masters and placeholders by the first
// format run of their packed text (read through the text engine's scan,
// installed at start-up) and by their box attributes.
//
// The other-info record's fields: singleSelected is the first selected
// element (-1 none), selectionState1 the no-rotation flag, selectionDetail
// the kind of the only selected element.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

int16_t GetSelectedInfo(WindowRef window);
// Reads the text attributes of a packed text's first format run; false
// when the block holds none.
typedef bool (*PackedFormatsProc)(Handle packed, TextElement* out);
void SetPackedFormatsProc(PackedFormatsProc proc);
int16_t ScanATable(WindowRef window, Handle table, bool selectedOnly, GraphicElement* graphic, TextElement* text,
                   int16_t* firstOut, bool memberMode, uint8_t* noRotation, int16_t* kindOut);
void CompareGraphics(GraphicElement* summary, const GraphicElement* element);
void DSCompareText(TextElement* summary, const TextElement* element);
void GraphicsFromText(GraphicElement* summary, const TextElement* text);
int16_t SubsSelected(Handle table);
// After charts were rebuilt: every edition publisher whose bounds overlap
// the window's changed area (its pending invalid rectangle) gets the
// edition-scan message from its class; member tables of groups are
// searched, those of charts are not.
void SetPubsAfterChartCalc(WindowRef window, Handle table);

// Widening rules (offsets in whole points, signed).
void ExpandForShadow(LargeRect* r, int32_t h, int32_t v);
void ExpandForQuartzShadow(LargeRect* r, int32_t h, int32_t v, int32_t pattern);
void ExpandForPen(LargeRect* r, int32_t penWidth);
// The drawn bounds of the element: shadows, then its pen.
void ExpandBound(LargeRect* out, const ElementRec* element, const LargeRect* bounds);
// -1 nothing found, 0 one element, 1 several: the union of the bounds,
// each widened for its shadow, and the first element found.
int16_t TableLRectWithShadows(WindowRef window, Handle table, LargeRect* out, bool selectedOnly, int16_t* first);
// The same for the drawn bounds, with member tables.
int16_t ObjectsBound(WindowRef window, Handle table, LargeRect* out, bool selectedOnly);
