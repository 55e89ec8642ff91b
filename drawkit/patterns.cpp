// Patterns, fills and lines. See patterns.h.
#include "drawkit/patterns.h"

#include <cstring>

#include "drawkit/color_management.h"
#include "drawkit/color_mode.h"
#include "drawkit/colors.h"
#include "platform/graphics/color_space.h"
#include "platform/graphics/port.h"
#include "platform/resources/resources.h"
#include "drawkit/table_update.h"

// Turns the pattern and colour indices of elements into drawing state, for Quartz when a context
// is passed and for QuickDraw when it is null. InitPatterns has to fill the shared PatternList
// first; until then lookups give an empty pattern. SetFillPat and SetLinePat choose between
// shaded, solid and patterned drawing: shaded cases end in SetFractRGBFill, plain QuickDraw ones
// in SetPatAndColor. A result of 0 from these means there is nothing to draw.
Handle PatternList = nullptr;
GraphicElement ShadedSymbolRec = {};

namespace {

// Copies patterns first..first+count-1 of 'PAT#' id into the list from
// entry `to`, with grey steps from 1 when `grey`.
void CopyPatterns(int16_t id, int first, int count, int to, bool grey) {
  // This raw pointer is held across the resource calls in the loop, so the caller must have locked
  // the list.
  uint8_t* list = reinterpret_cast<uint8_t*>(*PatternList);
  for (int k = 0; k < count; ++k) {
    Pattern pat;
    // A missing pattern ends the copy; the entries after it stay zero from the cleared handle.
    if (!res::GetIndexedPattern(id, int16_t(first + k), &pat)) break;
    std::memcpy(list + (to + k) * kPatternEntrySize, pat.pat, 8);
    if (grey) list[(to + k) * kPatternEntrySize + 8] = uint8_t(k + 1);
  }
}

const uint8_t* Entry(int16_t index) {
  // Indices count from 1: index 33 starts at byte 320. A list that is absent, disposed or too
  // short gives null instead of a read past its end.
  if (index < 1 || index > kPatternCount || !PatternList || !mem::IsHandle(PatternList) ||
      mem::GetSize(PatternList) < kPatternCount * kPatternEntrySize)
    return nullptr;
  return reinterpret_cast<const uint8_t*>(*PatternList) + (index - 1) * kPatternEntrySize;
}

void ColorComponents(const AColor& c, float out[5]) {
  if (DrawingInCMYK()) {
    out[0] = c.cyan / 10000.0f, out[1] = c.magenta / 10000.0f, out[2] = c.yellow / 10000.0f;
    out[3] = c.black / 10000.0f;
  } else {
    out[0] = c.red / 10000.0f, out[1] = c.green / 10000.0f, out[2] = c.blue / 10000.0f, out[3] = 1;
  }
  out[4] = 1;
}

RGBColor ToRGB(const AColor& c) {
  // Clamps to 0..10000 before scaling, so the product fits 32 bits: 5000 becomes 32767.
  auto w = [](int16_t v) { return uint16_t(v <= 0 ? 0 : v >= 10000 ? 65535 : (int32_t(v) * 65535) / 10000); };
  return {w(c.red), w(c.green), w(c.blue)};
}

void SetQuartz(gfx::CGContextRef context, const float c[5], bool fill) {
  // The space is set before the components, because setting a space resets the colour to that
  // space's initial value.
  gfx::CGColorSpaceRef space = GetQPInternalColorSpace();
  const CGFloat comps[5] = {c[0], c[1], c[2], c[3], c[4]};
  if (fill) {
    gfx::CGContextSetFillColorSpace(context, space);
    gfx::CGContextSetFillColor(context, comps);
  } else {
    gfx::CGContextSetStrokeColorSpace(context, space);
    gfx::CGContextSetStrokeColor(context, comps);
  }
}

AColor ListColor(int16_t index) {
  AColor c;
  GetAColor(index, &c);
  return c;
}

}  // namespace

void InitPatterns() {
  if (PatternList) mem::DisposeHandle(PatternList);
  PatternList = mem::NewClearHandle(kPatternCount * kPatternEntrySize);
  if (!PatternList) return;
  mem::Lock(PatternList);
  CopyPatterns(130, 1, 32, 0, false);
  // Starts at the second pattern of the resource and fills indices 33 to 64 with grey steps 1 to
  // 32. Indices 65 to 128 keep their zeros.
  CopyPatterns(129, 2, 32, 32, true);
  mem::Unlock(PatternList);
}

void GetMyPat(int16_t index, Pattern* out) {
  const uint8_t* e = Entry(index);
  if (e) std::memcpy(out->pat, e, 8);
  else std::memset(out->pat, 0, 8);
}

bool SetMyPat(int16_t index) {
  Pattern p;
  GetMyPat(index, &p);
  gfx::PenPat(p);
  return index >= 2;
}

int16_t PatIsGray(int16_t index) {
  if (index < 33 || index > 64) return 0;
  const uint8_t* e = Entry(index);
  // The step runs backwards here: index 33 holds step 1 and gives 32, index 64 holds step 32 and
  // gives 1.
  return e ? int16_t(33 - e[8]) : 0;
}

void ColorToPattern(const RGBColor& first, const RGBColor& second, const uint8_t mask[8]) {
  Pattern a, b, out;
  GetMyPat(RGBtoNTSCGray(first), &a);
  GetMyPat(RGBtoNTSCGray(second), &b);
  // A set mask bit takes the first colour's pattern, a clear one the second's: bytes 0xFF and 0x00
  // under mask 0xF0 give 0xF0.
  for (int i = 0; i < 8; ++i) out.pat[i] = uint8_t((a.pat[i] & mask[i]) | (b.pat[i] & ~mask[i]));
  gfx::PenPat(out);
}

int16_t SetPatAndColor(int16_t pattern, int16_t foreIndex, int16_t backIndex, gfx::CGContextRef context) {
  if (pattern < 0) pattern = 3;
  // Leaves before any colour is touched, so the port or context keeps its earlier state.
  if (pattern == 1) return 0;
  SetForeColor(foreIndex, 1, 1, context);
  SetBackColor(backIndex, 1, 1, context);
  if (context) {
    SetCGPattern(context, uint8_t(backIndex), pattern, 0);
  } else {
    SetMyPat(pattern);
  }
  // Runs last so that the shaded fill overrides the colours just set. Without a context, bit 0 of
  // the record's fillFlags makes SetFillPat end in SetFractRGBFill rather than call back here.
  if (ReplaceBlackColor == kShadedSymbols) SetFillPat(&ShadedSymbolRec, context);
  return 1;
}

int16_t SetFillPat(const GraphicElement* g, gfx::CGContextRef context) {
  if (g->fillPattern == 1) return 0;
  if (g->fillFlags & 1) {
    SetFractRGBFill(g, context);
    return 1;
  }
  if (context) {
    if (ReplaceBlackColor == kShadedSymbols) {
      SetFractRGBFill(&ShadedSymbolRec, context);
    } else if (g->fillPattern == 2) {
      SetForeColor(g->fillBackColor, 1, 1, context);
      SetBackColor(g->fillBackColor, 1, 1, context);
    } else {
      SetForeColor(g->fillForeColor, 1, 1, context);
      int16_t fill = g->fillForeColor;
      // Only colour index 1 is replaced, and only in the value for SetBackColor; a negative
      // ReplaceBlackColor leaves it alone.
      if (ReplaceBlackColor >= 0 && fill == 1) fill = ReplaceBlackColor;
      SetBackColor(fill, 1, 1, context);
    }
    return 1;
  }
  return SetPatAndColor(g->fillPattern, g->fillForeColor, g->fillBackColor, context);
}

int16_t SetLinePat(const ElementRec* element, bool hilite, gfx::CGContextRef context) {
  const GraphicElement* g = &element->attr.graphic;
  // Tested before the line pattern, so a hilited element reports a line even when its pattern is
  // 1. The port's pen mode stays at patOr afterwards.
  if (hilite) {
    gfx::PenMode(gfx::patOr);
    Pattern black;
    std::memset(black.pat, 0xFF, 8);
    gfx::PenPat(black);
    ColorNormal(context);
    return 1;
  }
  if (context) {
    if (g->linePattern == 1 || g->penWidth == 0) return 0;
    if (ReplaceBlackColor == kShadedSymbols) {
      SetFractRGBFill(&ShadedSymbolRec, context);
    } else if (g->linePattern == 2) {
      SetForeColor(g->lineBackColor, 1, 1, context);
      SetBackColor(g->lineForeColor, 1, 1, context);
    } else {
      SetForeColor(g->lineForeColor, 1, 1, context);
      SetBackColor(g->lineBackColor, 1, 1, context);
    }
    return 1;
  }
  return SetPatAndColor(g->linePattern, g->lineForeColor, g->lineBackColor, context);
}

void SetFractRGBFill(const GraphicElement* g, gfx::CGContextRef context) {
  AColor start = ListColor(g->fillForeColor), end = ListColor(g->fillBackColor);
  // At least one step, since the mix below divides by it. With blendSteps 5 and shadeNumber 3, k
  // is 2 of 4 steps, halfway between the two colours.
  int32_t steps = g->blendSteps - 1;
  if (steps < 1) steps = 1;
  int32_t k = g->shadeNumber - 1;
  if (k < 0) k = 0;
  AColor fore, back;
  int16_t pattern = 3;
  if (PixelDepth <= 4) {
    // A grey-ramp pattern: the end colour where its bits are set.
    fore = end, back = start;
    // The first shade is all background (start colour), the last all foreground (end colour). In
    // between, k = 2 of 4 steps gives pattern 33 + 64 / 4 = 49.
    pattern = k <= 0 ? 2 : k >= steps ? 3 : int16_t(33 + (32 * k) / steps);
  } else {
    AColor shade = start;
    // Walks seven int16_t fields in a row from red, so AColor must keep them adjacent and in the
    // same order.
    const int16_t* s = &start.red;
    const int16_t* e = &end.red;
    int16_t* out = &shade.red;
    for (int i = 0; i < 7; ++i) {
      float increment = float(e[i] - s[i]) / float(steps);
      out[i] = int16_t(s[i] + int32_t(increment * float(k)));
    }
    shade.marker = 0;
    fore = back = shade;
  }
  if (context) {
    float c[5];
    ColorComponents(fore, c);
    SetQuartz(context, c, false);
    ColorComponents(back, c);
    SetQuartz(context, c, true);
  } else {
    // QuickDraw draws the shade in its own colours (black on white would lose it).
    gfx::RGBForeColor(ToRGB(fore));
    gfx::RGBBackColor(ToRGB(back));
  }
  SetMyPat(pattern);
}

void SetHiliteFill(gfx::CGContextRef context) {
  if (context) {
    gfx::CGContextSetRGBFillColor(context, 0, 0, 0, 1);
    gfx::CGContextSetRGBStrokeColor(context, 0, 0, 0, 1);
    return;
  }
  gfx::PenMode(gfx::patOr);
  Pattern black;
  std::memset(black.pat, 0xFF, 8);
  gfx::PenPat(black);
  ColorNormal(nullptr);
}

uint8_t GetFillBits(const GraphicElement* g, bool hilite) {
  int b = g->blend & 0x7F, p = g->fillPattern;
  if (hilite) return (p == 1 && b == 0) ? kFillNothing : kFillHilite;
  uint8_t bits = p == 1 ? kFillNothing : kFillPattern;
  if (b != 0) {
    // Blend 60 on pattern 3 gives kFillPattern and kFillPicture together; blend 20 gives
    // kFillBlend alone, and on pattern 1 it stays kFillNothing.
    if (b >= 50) bits |= kFillPicture;
    else if (bits == kFillPattern) bits = kFillBlend;
  }
  return bits;
}
