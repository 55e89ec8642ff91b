// Rich-text attributes read as a text-attribute record and changed under a
// mask, as pure functions over the rich text the RTF reads as.
#include "text/rtf/rtf_attributes.h"

#include "drawkit/color_mode.h"
#include "drawkit/colors.h"
#include "platform/text/fonts.h"
#include "text/rtf/rtf.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using txt::RichAttrs;
using txt::RichColor;
using txt::RichText;

namespace {

// Any other alignment, natural included, becomes 0, which RecordToAlignment turns back into
// natural, so the two functions undo each other.
uint8_t AlignmentToRecord(uint8_t a) {
  switch (a) {
    case txt::kRichLeft: return 1;
    case txt::kRichRight: return 4;
    case txt::kRichCenter: return 2;
    case txt::kRichJustified: return 128;
    default: return 0;
  }
}

// A byte other than 1, 2, 4 or 128, such as the 0 of a cleared record, gives natural alignment.
uint8_t RecordToAlignment(uint8_t a) {
  switch (a) {
    case 1: return txt::kRichLeft;
    case 2: return txt::kRichCenter;
    case 4: return txt::kRichRight;
    case 128: return txt::kRichJustified;
    default: return txt::kRichNatural;
  }
}

// An unknown font name answers 0 instead of kInvalidFamily; GetRTFTextAttributes tests for that 0
// to choose its fallback font.
int16_t FamilyOf(const RichAttrs& a) {
  int16_t f = txt::RichFontFamily(a.fontName, nullptr);
  return f == txt::kInvalidFamily ? int16_t(0) : f;
}

template <class F>
void All(RichText* rt, F change) {
  const int32_t n = int32_t(rt->text.size());
  // An empty text has no character range to change, so its runs are changed directly; text typed
  // later can then still find the new attributes there.
  if (n == 0) {
    for (auto& r : rt->runs) change(r.attrs);
    return;
  }
  txt::ChangeRichAttrs(rt, 0, n, change);
}

// Applies the font to the whole text, keeping each run's other attributes.
void SetFont(RichText* rt, const RichAttrs& font) {
  // Only the font fields are copied. Obliqueness is not among them, so callers that slant the text
  // for a missing italic face set it in a separate pass.
  All(rt, [&](RichAttrs& a) {
    a.fontName = font.fontName;
    a.size = font.size;
    a.bold = font.bold;
    a.italic = font.italic;
    a.condensed = font.condensed;
    a.expanded = font.expanded;
    a.weightSteps = font.weightSteps;
  });
}

// Underline, expansion, bold, italic and scripts removed.
void ClearStyles(RichAttrs& a) {
  // Obliqueness is left alone here; callers that need it cleared or replaced do so themselves.
  a.underline = 0;
  a.expansion.reset();
  a.bold = false;
  a.weightSteps = 0;
  a.italic = false;
  a.superscript = 0;
}

// Synthetic bold and italic: asked for, and not in the converted font.
void Synthetic(const RichAttrs& font, bool wantBold, bool wantItalic, bool* bold, bool* italic) {
  // The traits are read after ConvertFontTrait has had its turn, so a style the family really has
  // is not imitated a second time by extra weight or slant.
  const uint8_t traits = txt::RichFontTraits(font);
  *bold = wantBold && !(traits & txt::kStyleBold);
  *italic = wantItalic && !(traits & txt::kStyleItalic);
}

}  // namespace

// The block stays locked while ReadRTF works through a raw pointer into it, and is unlocked
// whether or not the bytes parse.
bool ReadRTFHandle(Handle rtf, RichText* out) {
  if (!rtf || !mem::IsHandle(rtf)) return false;
  mem::Lock(rtf);
  bool ok = ReadRTF(reinterpret_cast<const char*>(*rtf), size_t(mem::GetSize(rtf)), out);
  mem::Unlock(rtf);
  return ok;
}

// The handle ends up one byte longer than the RTF, for a closing zero, which the reader takes as
// the end of the document. When the handle cannot be resized, nothing is written.
bool StoreRTFHandle(const RichText& rt, Handle rtf) {
  const std::string bytes = WriteRTF(rt);
  if (bytes.empty() || !rtf) return false;
  if (mem::SetSize(rtf, int32_t(bytes.size() + 1)) != 0) return false;
  std::memcpy(*rtf, bytes.data(), bytes.size());
  reinterpret_cast<char*>(*rtf)[bytes.size()] = 0;
  return true;
}

RichColor DocumentColor(int16_t index) {
  const bool cmyk = DrawingInCMYK();
  float c[5] = {1, 1, 1, 1, 1};
  uint8_t spot = 0;
  char name[256] = {0};
  GetColorData(index, cmyk, c, &spot, name);
  RichColor out;
  out.cmyk = cmyk;
  std::copy(c, c + (cmyk ? 4 : 3), out.c);
  return out;
}

// Exact comparison of the first n components; a NaN on either side counts as different.
bool EqualColors(const float* a, const float* b, int n) {
  for (int i = 0; i < n; i++)
    if (!(a[i] == b[i])) return false;
  return true;
}

// Each component may differ by about 0.15 on its own: 0.50 matches 0.64 but not 0.66. The negated
// test also rejects NaN.
bool ColorWithinTolerance(const float* a, const float* b, int n) {
  for (int i = 0; i < n; i++) {
    double x = a[i], y = b[i];
    if (!(x >= y - 0.15 && y + 0.15 >= x)) return false;
  }
  return true;
}

// The colour is first brought into the current drawing mode, since DocumentColor answers in that
// mode, and then looked up among indices 0 to 121. Index 1 is the answer when nothing is close
// enough.
int ColorToIndex(const RichColor& colour) {
  const bool cmyk = DrawingInCMYK();
  const int n = cmyk ? 4 : 3;
  float mine[4] = {0, 0, 0, 0};
  if (cmyk == colour.cmyk) {
    std::copy(colour.c, colour.c + 4, mine);
  } else if (!cmyk) {
    colour.ToRGB(mine);
  } else {
    // Black is taken out first and the rest scaled by what remains: RGB 0.2, 0.4, 0.8 gives k =
    // 0.2 and then 0.75, 0.5, 0 for the other three. Pure black has k = 1, where the division
    // would be by zero, so those three become 0.
    float k = 1 - std::max({colour.c[0], colour.c[1], colour.c[2]});
    for (int i = 0; i < 3; i++) mine[i] = k < 1 ? (1 - colour.c[i] - k) / (1 - k) : 0;
    mine[3] = k;
  }
  // All indices are tried for an exact match before any tolerance is allowed, so a near colour at
  // a low index cannot hide the exact one further on. In the second pass the first index within
  // tolerance wins, not the closest.
  for (int pass = 0; pass < 2; pass++)
    for (int16_t i = 0; i <= 121; i++) {
      RichColor doc = DocumentColor(i);
      if (pass == 0 ? EqualColors(mine, doc.c, n) : ColorWithinTolerance(mine, doc.c, n)) return i;
    }
  return 1;
}

// Works on a copy and writes *a only on success, so a font that is unknown or not installed leaves
// the caller's attributes untouched. The record's style bits are not applied here; callers add
// them afterwards with ConvertFontTrait.
bool MakeRecordFont(const TextElement* record, const RTFFontDescriptor* descriptor, RichAttrs* a) {
  RichAttrs font = *a;
  // The size comes from the record even when a descriptor names the font.
  font.size = record->size;
  font.bold = font.italic = font.condensed = font.expanded = false;
  font.weightSteps = 0;
  if (descriptor) {
    if (txt::RichFontFamily(descriptor->fontName, nullptr) == txt::kInvalidFamily) return false;
    font.fontName = descriptor->fontName;
    font.bold = descriptor->bold;
    font.italic = descriptor->italic;
    font.weightSteps = descriptor->weightSteps;
  } else {
    std::string name;
    if (!txt::GetFamilyName(record->font, &name) || !txt::IsFamilyInstalled(record->font)) return false;
    font.fontName = name;
  }
  *a = font;
  return true;
}

// Condense and extend are plain flags and always succeed. Bold and italic are switched on only
// when the family has a face for them; otherwise the flag stays off and the result is false, which
// Synthetic later sees as a missing trait.
bool ConvertFontTrait(RichAttrs* a, uint8_t trait, bool on) {
  switch (trait) {
    case txt::kStyleCondense: a->condensed = on; return true;
    case txt::kStyleExtend: a->expanded = on; return true;
    default: break;
  }
  bool& flag = trait == txt::kStyleBold ? a->bold : a->italic;
  if (!on) {
    bool changed = flag;
    flag = false;
    return changed;
  }
  uint8_t face = 0;
  int16_t family = txt::RichFontFamily(a->fontName, &face);
  if (flag || (face & trait)) return false;   // already has it
  // The wanted face keeps the traits already present: adding bold to an italic font asks for bold
  // italic, and a family with only a plain bold face refuses.
  uint8_t want = uint8_t((face | (a->bold ? txt::kStyleBold : 0) | (a->italic ? txt::kStyleItalic : 0)) | trait);
  if (family == txt::kInvalidFamily || !txt::FamilyHasFace(family, want)) return false;
  flag = true;
  return true;
}

// A null, stale or empty handle leaves *out as the caller had it. Bytes that are not RTF give a
// cleared record with colour 1 and left alignment.
void GetRTFTextAttributes(TextElement* out, RTFFontDescriptor* descriptorOut, Handle rtf) {
  if (!rtf || !mem::IsHandle(rtf) || mem::GetSize(rtf) == 0) return;
  *out = {};
  RichText rt;
  if (!ReadRTFHandle(rtf, &rt)) {
    out->color = 1;
    out->alignment = 1;
    return;
  }
  const RichAttrs& a = txt::RichAttrsAt(rt, 0);
  const uint8_t traits = txt::RichFontTraits(a);
  out->style = uint8_t((traits & txt::kStyleBold ? 1 : 0) | (traits & txt::kStyleItalic ? 2 : 0) |
                       (traits & txt::kStyleCondense ? 0x20 : 0) | (traits & txt::kStyleExtend ? 0x40 : 0));
  int16_t family = FamilyOf(a);
  out->font = family != 0 ? family : txt::FindFamilyByName("Helvetica");
  if (descriptorOut) {
    descriptorOut->fontName = a.fontName;
    descriptorOut->size = a.size;
    descriptorOut->bold = a.bold;
    descriptorOut->italic = a.italic;
    descriptorOut->weightSteps = a.weightSteps;
  }
  // The fraction is dropped, so 12.5 points reads as 12.
  out->size = uint8_t(int(a.size));
  if (a.underline) out->style |= 4;
  // Slanted text counts as italic, so an italic imitated by obliqueness reads back as the style
  // that was asked for.
  if (!(out->style & 2) && a.obliqueness && *a.obliqueness != 0.0) out->style |= 2;
  out->color = 1;
  if (a.color) out->color = uint8_t(ColorToIndex(*a.color));
  out->alignment = AlignmentToRecord(a.paragraph.alignment);
}

// Matches RichTextAttributesProc, the reader type that GetSelAttrib and TXScanPackedFormats rely
// on.
void ReadRTFTextAttributes(Handle rtf, TextElement* out) { GetRTFTextAttributes(out, nullptr, rtf); }

namespace {

// Styles are cleared before the first character's attributes are taken as the base font, so no old
// style reaches the new one. If the record's font cannot be made, the runs keep their font names
// and sizes, but underline, alignment and colour are still applied.
void ChangeLotsOfFormatting(RichText* rt, const TextElement* record, const RTFFontDescriptor* descriptor) {
  All(rt, ClearStyles);
  RichAttrs font = txt::RichAttrsAt(*rt, 0);
  bool synthBold = false, synthItalic = false;
  if (MakeRecordFont(record, descriptor, &font)) {
    ConvertFontTrait(&font, txt::kStyleBold, record->style & 1);
    ConvertFontTrait(&font, txt::kStyleItalic, record->style & 2);
    ConvertFontTrait(&font, txt::kStyleCondense, record->style & 0x20);
    ConvertFontTrait(&font, txt::kStyleExtend, record->style & 0x40);
    Synthetic(font, record->style & 1, record->style & 2, &synthBold, &synthItalic);
    if (synthBold) font.weightSteps++;
    SetFont(rt, font);
  }
  const RichColor colour = DocumentColor(record->color);
  const uint8_t alignment = RecordToAlignment(record->alignment);
  All(rt, [&](RichAttrs& a) {
    if (record->style & 4) a.underline = 1;
    // ClearStyles does not touch obliqueness, so an earlier slant has to be removed here when none
    // is wanted.
    if (synthItalic) a.obliqueness = 0.5;
    else a.obliqueness.reset();
    a.paragraph.alignment = alignment;
    a.color = colour;
    a.underlineColor = colour;
  });
}

// The branches after the font step are tested in a fixed order and the first that matches decides:
// a mask with both kAttrUnderline and kAttrColor underlines the text and leaves its colour.
void ChangeIndividualFormat(RichText* rt, const TextElement* record, const RTFFontDescriptor* descriptor,
                            long mask) {
  bool synthItalic = false;
  {
    RichAttrs font = txt::RichAttrsAt(*rt, 0);
    if (mask & kAttrBold) ConvertFontTrait(&font, txt::kStyleBold, true);
    else if (mask & kAttrItalic) ConvertFontTrait(&font, txt::kStyleItalic, true);
    else if (mask & kAttrCondense) ConvertFontTrait(&font, txt::kStyleCondense, true);
    else if (mask & kAttrExtend) ConvertFontTrait(&font, txt::kStyleExtend, true);
    bool synthBold = false;
    Synthetic(font, mask & kAttrBold, mask & kAttrItalic, &synthBold, &synthItalic);
    if (synthBold) font.weightSteps++;
    SetFont(rt, font);
  }
  if (synthItalic) {
    All(rt, [](RichAttrs& a) { a.obliqueness = 0.5; });
  } else if (mask & kAttrPlain) {
    All(rt, [](RichAttrs& a) {
      ClearStyles(a);
      // An explicit zero, which GetRTFTextAttributes does not count as italic.
      a.obliqueness = 0.0;
    });
  } else if ((mask & kAttrSuperscript) && (mask & kAttrSubscript)) {
    // Both bits together mean back to the baseline. This test must precede the single ones, or the
    // superscript branch would take the mask.
    All(rt, [](RichAttrs& a) { a.superscript = 0; });
  } else if (mask & kAttrSuperscript) {
    // Each call raises by one step from where the run stands, so a subscript at -1 returns to 0;
    // the limit of 100 keeps the value within int8_t.
    All(rt, [](RichAttrs& a) { a.superscript = int8_t(std::min(100, a.superscript + 1)); });
  } else if (mask & kAttrSubscript) {
    All(rt, [](RichAttrs& a) { a.superscript = int8_t(std::max(-100, a.superscript - 1)); });
  } else if (mask & kAttrUnderline) {
    All(rt, [](RichAttrs& a) { a.underline = 1; });
  } else if (mask & kAttrAlignment) {
    const uint8_t alignment = RecordToAlignment(record->alignment);
    All(rt, [&](RichAttrs& a) { a.paragraph.alignment = alignment; });
  } else if (mask & kAttrColor) {
    const RichColor colour = DocumentColor(record->color);
    All(rt, [&](RichAttrs& a) {
      a.color = colour;
      a.underlineColor = colour;
    });
  } else if (mask & kAttrStyleByte) {
    RichAttrs font = txt::RichAttrsAt(*rt, 0);
    // MakeRecordFont clears the traits, so only the bits set in the style byte need converting.
    if (MakeRecordFont(record, descriptor, &font)) {
      if (record->style & 1) ConvertFontTrait(&font, txt::kStyleBold, true);
      if (record->style & 2) ConvertFontTrait(&font, txt::kStyleItalic, true);
      if (record->style & 0x20) ConvertFontTrait(&font, txt::kStyleCondense, true);
      if (record->style & 0x40) ConvertFontTrait(&font, txt::kStyleExtend, true);
      bool synthBold = false, italic = false;
      Synthetic(font, record->style & 1, record->style & 2, &synthBold, &italic);
      if (synthBold) font.weightSteps++;
      SetFont(rt, font);
      All(rt, [&](RichAttrs& a) {
        if (record->style & 4) a.underline = 1;
        if (italic) a.obliqueness = 0.5;
      });
    }
  } else if (mask & kAttrFont) {
    RichAttrs font = txt::RichAttrsAt(*rt, 0);
    // The record's size comes along with its font, and bold, italic and widths are reset to what
    // the descriptor gives, or to none.
    if (MakeRecordFont(record, descriptor, &font)) SetFont(rt, font);
  }
}

}  // namespace

// False is answered only for a null record or null rtf pointer. An empty handle or one that does
// not hold RTF counts as done and stays unchanged. Otherwise the text is parsed, changed and
// written back into the same handle, so *rtf keeps its value.
bool SetRTFTextAttributes(const TextElement* record, const RTFFontDescriptor* descriptor, long mask, Handle* rtf,
                          Point* /*size*/) {
  if (!record || !rtf) return false;
  if (!*rtf || !mem::IsHandle(*rtf) || mem::GetSize(*rtf) == 0) return true;
  RichText rt;
  if (!ReadRTFHandle(*rtf, &rt)) return true;   // not RTF: left as it was
  if (mask & kAttrEverything)
    ChangeLotsOfFormatting(&rt, record, descriptor);
  else
    ChangeIndividualFormat(&rt, record, descriptor, mask);
  StoreRTFHandle(rt, *rtf);
  return true;
}
