// Tool attributes given to a chart: a fill, line, colour, shadow or text
// change made while a chart is selected goes to the pieces the click model
// selected (all pieces when the chart is selected as a whole), is stored in
// the chart's format list so that the next rebuild keeps it (as a per-piece
// exception while ExceptionFlag is set), and the chart is then rebuilt or
// only redrawn. The chart element's attribute messages (27 and 57) end here.
#pragma once

#include <cstdint>

#include "drawkit/element_messages.h"

// Mask bits of an attribute change that this code tests by name.
enum : uint32_t {
  kAttrFillPattern = 0x1,
  kAttrLinePattern = 0x2,
  kAttrFillFore = 0x4,
  kAttrTextSize = 0x8,
  kAttrFillBack = 0x10,
  kAttrTextColour = 0x400,
  kAttrShadow = 0x800,
  kAttrBlend = 0x200000,
  kAttrForceRebuild = 0x400000,
  kAttrForceRedraw = 0x800000,
  kAttrMirrorPattern = 0x1000000,
  kAttrMirrorFore = 0x2000000,
  kAttrMirrorBack = 0x10000000,
  kAttrNeverRebuild = 0x20000000,
  kAttrTextChange = 0x40000000,
};

// Applies the change to the chart's pieces; answers 1.
int16_t ChangeChartTable(WindowRef window, ElementRec* chart, AttributeMessageRecord* change, bool isText);
// Stores one piece's change in the chart's format list.
void SetChartFormat(WindowRef window, ElementRec* piece, AttributeMessageRecord* change, int16_t chartId,
                    int16_t kind, int16_t markDirty);
// Stores a text change of a text piece (kind 34); answers 1.
int16_t FormatChartTX(int16_t chartId, ElementRec* textPiece, AttributeMessageRecord* change, int16_t exception,
                      int16_t markDirty);
// Paints the series pieces a legend entry stands for with the entry's graphic.
void FormatFromLegend(WindowRef window, Handle parts, const ElementRec* entry, int16_t kind);
// Gives the chart's frames the change's shadow; each piece redraws itself.
void SetChartShadow(WindowRef window, ElementRec* chart, AttributeMessageRecord* change);
// The part of the series graphic that a legend entry part (either sign)
// stands for on a chart of the kind; 0 when the pair has none.
int16_t LegendToChartID(int16_t kind, int16_t legendPart);
// The same for a legend entry of the series on the chart (made current):
// through the overlay's kind for a series of the overlay; 0 when the
// overlay record cannot be read.
int16_t LegendIDToChartID(int16_t chartId, int16_t legendPart, int16_t series);
// Whether a part id (either sign) is a legend entry of a series.
bool IsLegendEntryPart(int16_t partId);
