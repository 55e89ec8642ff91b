// Masked attribute changes of one record (see attribute_setters.h). Both
// records are fixed 30-byte layouts; the changes are named by byte position.
#include "drawkit/attribute_setters.h"

#include <cstring>

namespace {

// A fill or line pattern below this is raised to it when a colour or blend is set, so that the new
// colour shows; 3 and above are kept.
constexpr uint8_t kPatternSolid = 3;

// Graphic positions.
enum : int {
  // Byte offsets into the record. Some fields run on to the next position: the pen width takes 2
  // bytes, the arrow heads 4 and the shadow 8 (16 to 23).
  kGFillPattern = 0, kGLinePattern = 1, kGFillFore = 2, kGLineFore = 3, kGFillBack = 4, kGLineBack = 5,
  kGPenWidth = 6, kGBlend = 8, kGDash = 9, kGArrowHeads = 10, kGBlendCentre = 14, kGBlendSteps = 15,
  kGShadow = 16, kGFlags = 24, kGPictograph = 25, kGByte26 = 26, kGTransparency = 27,
};
constexpr uint8_t kGPictographFill = 0x20;

// Text positions.
enum : int {
  // The shadow change copies bytes 16 to 23, so it covers the four bytes at 20 that mask bit
  // 0x100000 copies on its own. The font takes 2 bytes.
  kTFont = 0, kTSize = 2, kTStyle = 3, kTAlign = 4, kTColor = 5, kTWord6 = 6, kTBoxFore = 14,
  kTBoxPattern = 15, kTShadow = 16, kTLong20 = 20, kTFlags = 24, kTBoxBack = 25, kTPictograph = 26,
  kTTransparency = 29,
};
enum : uint8_t {
  kBold = 0x1, kItalic = 0x2, kUnderline = 0x4, kOutline = 0x8, kShadowStyle = 0x10, kCondense = 0x20,
  kExtend = 0x40,
};
// The two masks share no bit and together fill the byte, so either half can be replaced without
// touching the other.
constexpr uint8_t kHorizontalAlign = 0x87, kVerticalAlign = 0x78;

void Copy(uint8_t* to, const uint8_t* from, int at, int length) { std::memcpy(to + at, from + at, length); }

// Toggles a style bit of the target when the source has it.
void Toggle(uint8_t* to, const uint8_t* from, uint8_t bit) {
  // A clear source bit leaves the target alone, and applying the same source twice brings the old
  // style back.
  if (from[kTStyle] & bit) to[kTStyle] ^= bit;
}

}  // namespace

// The mask bits mean other things in a text change (0x1000 is italic there), hence the early
// return on the text bit. The steps work on a byte copy in a fixed order, later ones overriding
// earlier ones, and the whole record is written back at the end.
void SetGraphicInfo(GraphicElement* target, const GraphicElement* source, uint32_t mask) {
  if (!target || !source || (mask & kTextChangeBit)) return;
  uint8_t t[sizeof(GraphicElement)], s[sizeof(GraphicElement)];
  std::memcpy(t, target, sizeof t);
  std::memcpy(s, source, sizeof s);
  if (mask & 0x1000) {
    t[kGBlend] = s[kGBlend], t[kGBlendSteps] = s[kGBlendSteps], t[kGPictograph] = s[kGPictograph];
    // Only the pictograph bit is taken over; the other flags in this byte stay the target's.
    t[kGFlags] = uint8_t((t[kGFlags] & ~kGPictographFill) | (s[kGFlags] & kGPictographFill));
  }
  if (mask & 0x200000) {
    t[kGBlend] = s[kGBlend], t[kGBlendCentre] = s[kGBlendCentre], t[kGBlendSteps] = s[kGBlendSteps];
    if (t[kGFillPattern] < kPatternSolid) t[kGFillPattern] = kPatternSolid;
  }
  if (mask & 0x400000) t[kGDash] = s[kGDash];
  if (mask & 0x800) Copy(t, s, kGShadow, 8);
  if (mask & 0x4) {
    if (t[kGFillPattern] < kPatternSolid) t[kGFillPattern] = kPatternSolid;
    t[kGFillFore] = s[kGFillFore];
  }
  // Runs after the colour and blend steps so that an explicit pattern wins: with mask 0x5, target
  // pattern 1 and source pattern 0, the colour step raises it to 3 and this line sets 0. The line
  // pattern below follows its colour for the same reason.
  if (mask & 0x1) t[kGFillPattern] = s[kGFillPattern];
  if (mask & 0x8) {
    if (t[kGLinePattern] < kPatternSolid) t[kGLinePattern] = kPatternSolid;
    t[kGLineFore] = s[kGLineFore];
  }
  if (mask & 0x2) t[kGLinePattern] = s[kGLinePattern];
  if (mask & 0x10) t[kGFillBack] = s[kGFillBack];
  if (mask & 0x20) t[kGLineBack] = s[kGLineBack];
  if (mask & 0x40) Copy(t, s, kGPenWidth, 2);
  if (mask & 0x800000) t[kGByte26] = s[kGByte26];
  if (mask & 0x2000) Copy(t, s, kGArrowHeads, 4);
  if (mask & 0x4000) t[kGTransparency] = s[kGTransparency];
  std::memcpy(target, t, sizeof t);
}

namespace {
// The text steps both setters share: all attributes (0x400000), then font,
// size and colour.
void CopyWholeAndFont(uint8_t* t, const uint8_t* s, uint32_t mask) {
  // Positions 6 to 15 and 24 to 29 are not part of this bit; they change only through their own
  // bits.
  if (mask & 0x400000) {
    Copy(t, s, kTFont, 2);
    t[kTSize] = s[kTSize], t[kTColor] = s[kTColor], t[kTStyle] = s[kTStyle], t[kTAlign] = s[kTAlign];
    Copy(t, s, kTShadow, 8);
  }
  if (mask & 0x100) Copy(t, s, kTFont, 2);
  if (mask & 0x200) t[kTSize] = s[kTSize];
  if (mask & 0x400) t[kTColor] = s[kTColor];
}
// The further field at 6 and 20, the background fill, the alignment merge
// and the text shadow.
void CopyBoxAlignmentShadow(uint8_t* t, const uint8_t* s, uint32_t mask) {
  if (mask & 0x100000) {
    Copy(t, s, kTWord6, 2);
    Copy(t, s, kTLong20, 4);
  }
  if (mask & 0x1000000) t[kTBoxPattern] = s[kTBoxPattern];
  if (mask & 0x2000000) t[kTBoxFore] = s[kTBoxFore];
  if (mask & 0x10000000) t[kTBoxBack] = s[kTBoxBack];
  // Horizontal and vertical parts merge separately, and a part that is zero in the source keeps
  // the target's: target 0x11 with source 0x02 gives 0x12. Only a source of 0 as a whole resets
  // both.
  if (mask & 0x80000) {
    uint8_t a = s[kTAlign];
    if (a == 0) t[kTAlign] = 0;
    if (a & kHorizontalAlign) t[kTAlign] = uint8_t((t[kTAlign] & ~kHorizontalAlign) | (a & kHorizontalAlign));
    if (a & kVerticalAlign) t[kTAlign] = uint8_t((t[kTAlign] & ~kVerticalAlign) | (a & kVerticalAlign));
  }
  if (mask & 0x800000) Copy(t, s, kTShadow, 8);
}
void CopyPictograph(uint8_t* t, const uint8_t* s) {
  Copy(t, s, kTPictograph, 3);
  // Bits 0x4 and 0x8 of the flags go with the three pictograph bytes; the rest of the flags, 0x2
  // among them, stay.
  t[kTFlags] = uint8_t((t[kTFlags] & ~0xC) | (s[kTFlags] & 0xC));
}
}  // namespace

// The source is not const because a condense or extend change edits its style byte too, and the
// copy is written back at the end. A caller that uses one source for several records passes on the
// edited style.
void SetTextInfo(TextElement* target, TextElement* source, uint32_t, uint32_t mask) {
  if (!target || !source || !(mask & kTextChangeBit)) return;
  uint8_t t[sizeof(TextElement)], s[sizeof(TextElement)];
  std::memcpy(t, target, sizeof t);
  std::memcpy(s, source, sizeof s);
  CopyWholeAndFont(t, s, mask);
  if (mask & 0x1) {
    t[kTStyle] = s[kTStyle];
  } else {
    // Plain comes before the toggles, so other style bits in the same mask still land: mask
    // 0x40800 with a bold source leaves just bold. CopyTextInfo does it the other way round.
    if (mask & 0x40000) t[kTStyle] = 0;
    if (mask & 0x800) Toggle(t, s, kBold);
    if (mask & 0x1000) Toggle(t, s, kItalic);
    if (mask & 0x2000) Toggle(t, s, kUnderline);
    if (mask & 0x4000) Toggle(t, s, kOutline);
    // Condense and extend exclude each other; when the mask names both, condense is the one
    // carried out.
    if (mask & 0x10000) {
      Toggle(t, s, kCondense);
      t[kTStyle] &= uint8_t(~kExtend);
      s[kTStyle] &= uint8_t(~kExtend);
    } else if (mask & 0x20000) {
      Toggle(t, s, kExtend);
      t[kTStyle] &= uint8_t(~kCondense);
      s[kTStyle] &= uint8_t(~kCondense);
    }
  }
  if (mask & 0x8000) Toggle(t, s, kShadowStyle);
  CopyBoxAlignmentShadow(t, s, mask);
  if ((mask & 0x20) && (s[kTFlags] & 0x2)) t[kTFlags] ^= 0x2;
  if (mask & 0x200000) CopyPictograph(t, s);
  if (mask & 0x8) {
    // Both sizes are read as signed bytes so that the source can step down: 12 with a source of
    // 0xFF gives 11, and 4 with 0xFE gives 2, held at 3. This follows the size copies, so the step
    // applies to a size just set.
    int size = int(int8_t(t[kTSize])) + int(int8_t(s[kTSize]));
    t[kTSize] = uint8_t(size < 3 ? 3 : size > 127 ? 127 : size);
  }
  if (mask & 0x20000000) t[kTTransparency] = s[kTTransparency];
  std::memcpy(target, t, sizeof t);
  std::memcpy(source, s, sizeof s);
}

namespace {
// Bit of the target's style byte replaced by the source's.
void CopyBit(uint8_t* t, const uint8_t* s, uint8_t bit) {
  // Unlike Toggle this also clears the bit when the source lacks it, so repeating the copy changes
  // nothing.
  t[kTStyle] = uint8_t((t[kTStyle] & ~bit) | (s[kTStyle] & bit));
}
}  // namespace

// Here the source stays untouched, which lets stored records be passed as const.
void CopyTextInfo(TextElement* target, const TextElement* source, uint32_t mask) {
  if (!target || !source || !(mask & kTextChangeBit)) return;
  uint8_t t[sizeof(TextElement)], s[sizeof(TextElement)];
  std::memcpy(t, target, sizeof t);
  std::memcpy(s, source, sizeof s);
  CopyWholeAndFont(t, s, mask);
  if (mask & 0x1) {
    t[kTStyle] = s[kTStyle];
  } else {
    if (mask & 0x800) CopyBit(t, s, kBold);
    if (mask & 0x1000) CopyBit(t, s, kItalic);
    if (mask & 0x2000) CopyBit(t, s, kUnderline);
    if (mask & 0x4000) CopyBit(t, s, kOutline);
    if (mask & 0x8000) CopyBit(t, s, kShadowStyle);
    if (mask & 0x10000) {
      t[kTStyle] &= uint8_t(~(kCondense | kExtend));
      CopyBit(t, s, kCondense);
    }
    // When the mask names both, this step clears the condense bit just copied, so extend wins
    // here, whereas SetTextInfo favours condense.
    if (mask & 0x20000) {
      t[kTStyle] &= uint8_t(~(kCondense | kExtend));
      CopyBit(t, s, kExtend);
    }
    if (mask & 0x40000) t[kTStyle] = 0;  // plain wins over the other style bits
  }
  CopyBoxAlignmentShadow(t, s, mask);
  if (mask & 0x20) t[kTFlags] = uint8_t((t[kTFlags] & ~0x2) | (s[kTFlags] & 0x2));
  if (mask & 0x200000) CopyPictograph(t, s);
  // Either bit selects the transparency here; SetTextInfo answers only to 0x20000000.
  if (mask & (0x4 | 0x20000000)) t[kTTransparency] = s[kTTransparency];
  std::memcpy(target, t, sizeof t);
}

// Compares raw bytes, so 30 bytes must be readable at a and b, and at c and d as well when the
// first pair matches.
int16_t CheckInfo(const uint8_t* a, const uint8_t* b, const uint8_t* c, const uint8_t* d) {
  return std::memcmp(a, b, kAttributeRecordSize) != 0 || std::memcmp(c, d, kAttributeRecordSize) != 0 ? 1 : 0;
}
