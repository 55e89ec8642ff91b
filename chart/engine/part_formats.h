// Changes made on a chart's drawn parts that go back into its format items:
// a text or graphic attribute applied to a part, a label dragged by the user,
// and the few questions the part builders ask of the current chart's items.
#pragma once

#include <cstdint>

struct ElementRec;

// Applies an attribute change made on a part element (its part id, series,
// category and attribute block) to the part's item; with the per-point flag
// the change becomes an exception of that point. 0 or an error (4018 for a
// part without an attribute record).
int16_t ModFormat(int16_t chartId, const ElementRec* element, uint32_t mask, int16_t perPoint, int16_t withDirt);
// Clears the per-point flag when there is no point to hold the change.
void NotReallyX(int16_t* perPoint, int16_t partId, int16_t category, int16_t series, int16_t pass);
// A legend entry of a fitted curve (second byte 1) takes the curve's line.
void FixLegendForCurve(int16_t series, uint8_t* text);
int16_t IsSquareGrids();
// Adds a drag (large coordinates) to the label offset of the element's item.
void DragTextItem(const ElementRec* element, int32_t horizontal, int32_t vertical, int16_t perPoint);
