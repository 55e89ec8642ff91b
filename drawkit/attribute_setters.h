// Masked attribute changes of one record. Every change of a drawing
// attribute (a colour from a pop-up, a font, a shadow) travels as a 32-bit
// mask with a source record holding the new values; bit 0x40000000 says
// whether it is a text change (the source is a TextElement) or a graphic
// change (a GraphicElement). These setters apply one change to one record;
// the element classes call them when they answer the attribute messages
// (57 graphic, 27 text).
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

constexpr uint32_t kTextChangeBit = 0x40000000;

// Applies a graphic change; nothing when the text bit is set. Choosing a fill
// or line colour for a record without fill or line gives it pattern 3.
void SetGraphicInfo(GraphicElement* target, const GraphicElement* source, uint32_t mask);
// Applies a text change; nothing without the text bit. Style bits toggle in
// the target where the source has them, bit 0x8 steps the size by the
// source's size (3 to 127 points), and a condense or extend change clears the
// other bit in the source too. The font descriptor is not used.
void SetTextInfo(TextElement* target, TextElement* source, uint32_t fontDescriptor, uint32_t mask);
// Copies the text fields the mask selects, style bits as they stand in the
// source (plain last, so it wins); bit 0x8 is ignored. For stored attribute
// records (chart formats) rather than live elements.
void CopyTextInfo(TextElement* target, const TextElement* source, uint32_t mask);
// 1 when the 30 bytes at a differ from those at b, or c from d; else 0.
constexpr int kAttributeRecordSize = 30;
int16_t CheckInfo(const uint8_t* a, const uint8_t* b, const uint8_t* c, const uint8_t* d);
