// Text flows: UTF-16 text in one font, size and colour, wrapped into lines at
// a width, for multi-line text fields. A flow answers its lines, the caret
// rectangle at an offset and the offset nearest a point, and draws itself
// with a selection. Offsets count UTF-16 units; an offset inside a surrogate
// pair counts as the pair's start. A carriage return or line feed ends a
// line. Units are points, y growing downward from the flow's top.
#pragma once

#include "platform/text/text_layout.h"

#include <cstdint>

namespace txt {

struct TextFlow;

struct FlowLine {
  int32_t start, end;       // UTF-16 range of the line, its break included
  double top, baseline, bottom;
};

TextFlow* NewTextFlow(int16_t family, double size, double width);
void DisposeTextFlow(TextFlow* flow);
void SetTextFlowText(TextFlow* flow, const char16_t* text, int32_t length);
void SetTextFlowFont(TextFlow* flow, int16_t family, double size);
void SetTextFlowWidth(TextFlow* flow, double width);

int32_t TextFlowLineCount(TextFlow* flow);
FlowLine TextFlowLine(TextFlow* flow, int32_t index);  // all 0 outside the lines
// The offset whose caret lies nearest the point.
int32_t TextFlowOffsetAt(TextFlow* flow, double x, double y);
// The caret at an offset: a zero-width rectangle from the line's top to bottom.
TextRect TextFlowCaret(TextFlow* flow, int32_t offset);

// Draws the flow with its top-left at (x, y) in the colour: the selection
// [selStart, selEnd) on a highlight, or the caret at selStart when the
// selection is empty and caret is set.
void DrawTextFlow(TextFlow* flow, cairo_t* cr, double x, double y, const RGBColor16& colour, int32_t selStart,
                  int32_t selEnd, bool caret);

// The same on the current port, in its local coordinates and clip.
void DrawTextFlowInPort(TextFlow* flow, double x, double y, const RGBColor16& colour, int32_t selStart,
                        int32_t selEnd, bool caret);

}  // namespace txt
