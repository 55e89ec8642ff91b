// The pattern list and the fill and line set-up of elements: a graphic's
// pattern and colour indices turned into the QuickDraw pen pattern and colours
// or the Quartz stroke and fill colours, fractional (shaded) fills, and the
// class of fill an element needs.
//
// Pattern indices: 1 no fill or line, 2 all background, 3 all foreground (and
// any negative index), 4 to 32 further patterns ('PAT#' 130), 33 to 64 a grey
// ramp from light to dark ('PAT#' 129), 0 and 65 to 128 empty. Whether a call
// draws through Quartz is whether it is given a context.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/quartz.h"

constexpr int16_t kPatternCount = 128;
constexpr int32_t kPatternEntrySize = 10;   // 8 pattern bytes, grey step, 0
extern Handle PatternList;
// The fill that replaces fills and lines while shaded symbols are drawn
// (ReplaceBlackColor == kShadedSymbols).
extern GraphicElement ShadedSymbolRec;

void InitPatterns();
void GetMyPat(int16_t index, Pattern* out);
bool SetMyPat(int16_t index);
int16_t PatIsGray(int16_t index);
void ColorToPattern(const RGBColor& first, const RGBColor& second, const uint8_t mask[8]);

int16_t SetPatAndColor(int16_t pattern, int16_t foreIndex, int16_t backIndex, gfx::CGContextRef context);
int16_t SetFillPat(const GraphicElement* graphic, gfx::CGContextRef context);
int16_t SetLinePat(const ElementRec* element, bool hilite, gfx::CGContextRef context);
void SetFractRGBFill(const GraphicElement* graphic, gfx::CGContextRef context);
void SetHiliteFill(gfx::CGContextRef context);

// Fill classes.
enum : uint8_t {
  kFillNothing = 1, kFillHilite = 2, kFillPattern = 4, kFillBlend = 8, kFillPicture = 0x10,
};
uint8_t GetFillBits(const GraphicElement* graphic, bool hilite);
