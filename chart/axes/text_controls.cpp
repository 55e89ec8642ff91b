// One-call style attributes and layout controls. See text_controls.h.
#include "chart/axes/text_controls.h"

#include <cmath>
#include <cstring>


namespace {

// The QuickDraw style bit that a Boolean style tag stands for; 0 for others.
uint8_t FaceBitOfTag(uint32_t tag) {
  // The result 0 doubles as "not a face tag", and callers test it before touching the style. A tag
  // added here becomes settable through atsuSetBooleanAttribute and readable through
  // atsuGetOneAttribute at once.
  switch (tag) {
    case kTagBold: return txt::kStyleBold;
    case kTagItalic: return txt::kStyleItalic;
    case kTagUnderline: return txt::kStyleUnderline;
    case kTagCondensed: return txt::kStyleCondense;
    case kTagExtended: return txt::kStyleExtend;
    default: return 0;
  }
}

// The layer sets the whole face at once, so the current bits are read first and only one is
// changed: turning italic on leaves a bold style bold. When the read fails nothing is written.
txt::Status SetFaceBit(txt::StyleRef style, uint8_t bit, bool on) {
  uint8_t face = 0;
  if (txt::Status s = txt::GetStyleFace(style, &face)) return s;
  face = on ? uint8_t(face | bit) : uint8_t(face & ~bit);
  return txt::SetStyleFace(style, face);
}

// Changes one field of the layout's controls.
template <typename Change>
txt::Status ChangeControls(txt::LayoutRef layout, Change change) {
  // change works on a copy and answers whether it accepted the tag. The copy is written back only
  // on true, so a refused tag leaves the layout as it was even if the copy has been altered.
  txt::LayoutControls c;
  if (txt::Status s = txt::GetLayoutControls(layout, &c)) return s;
  if (!change(&c)) return txt::kTextParamErr;
  return txt::SetLayoutControls(layout, c);
}

// size is the room the caller offers and fromSize what the value takes. A 4-byte Fixed into a size
// of 2 is refused and nothing is written; into a size of 8 it fills the first four bytes and
// leaves the rest alone.
txt::Status Copy(const void* from, int32_t fromSize, int32_t size, void* value) {
  if (!value || size < fromSize) return txt::kTextParamErr;
  std::memcpy(value, from, size_t(fromSize));
  return txt::kTextNoErr;
}

// 0 for a live style, else the layer's error.
txt::Status StyleExists(txt::StyleRef style) {
  // Reading the face serves only as a probe; the face itself is dropped.
  uint8_t face = 0;
  return txt::GetStyleFace(style, &face);
}

// FixedToPoints is a plain division by 65536, so it serves the rotation in degrees too: 0x005A0000
// becomes 90.0. False means the tag has no Fixed field, which the callers' helpers turn into
// kTextParamErr.
bool PutFixed(txt::LayoutControls* c, uint32_t tag, Fixed value) {
  switch (tag) {
    case kTagLineWidth: c->lineWidth = FixedToPoints(value); return true;
    case kTagLineRotation: c->rotation = FixedToPoints(value); return true;
    case kTagLineAscent: c->lineAscent = FixedToPoints(value); return true;
    case kTagLineDescent: c->lineDescent = FixedToPoints(value); return true;
    default: return false;
  }
}

// The factors are 2.30 numbers: 0x20000000 is stored as 0.5.
bool PutFract(txt::LayoutControls* c, uint32_t tag, Fract value) {
  if (tag == kTagFlush) c->flush = FractToDouble(value);
  else if (tag == kTagJustification) c->justification = FractToDouble(value);
  else return false;
  return true;
}

// One control of a set of controls into value (size bytes).
txt::Status ReadControl(const txt::LayoutControls& c, uint32_t tag, int32_t size, void* value) {
  // Takes the controls by reference instead of a layout, so one switch serves both the layout's
  // set and a line's own set.
  switch (tag) {
    case kTagLineWidth:
    case kTagLineRotation:
    case kTagLineAscent:
    case kTagLineDescent: {
      const double points = tag == kTagLineWidth ? c.lineWidth
                            : tag == kTagLineRotation ? c.rotation
                            : tag == kTagLineAscent ? c.lineAscent
                                                    : c.lineDescent;
      // The fields are doubles while the caller expects the fixed-point form, so the value is
      // converted into a local before its bytes are copied.
      Fixed f = PointsToFixed(points);
      return Copy(&f, 4, size, value);
    }
    case kTagFlush:
    case kTagJustification: {
      Fract f = DoubleToFract(tag == kTagFlush ? c.flush : c.justification);
      return Copy(&f, 4, size, value);
    }
    case kTagLayoutOptions: return Copy(&c.options, 4, size, value);
    case kTagTruncation: {
      // The layer keeps a flag, not the code that was set, so any code other than 2 reads back as
      // 0.
      int32_t t = c.truncateEnd ? 2 : 0;
      return Copy(&t, 4, size, value);
    }
    case kTagLineDirection: {
      // atsuSetBooleanLayoutControl refuses right to left, so false is the one possible answer.
      bool rightToLeft = false;
      return Copy(&rightToLeft, 1, size, value);
    }
    case kTagBaselineValues: {
      // The setters test the record for null and keep none of its contents, so it reads as zeros.
      const uint8_t zeros[kBaselineValuesSize] = {};
      return Copy(zeros, kBaselineValuesSize, size, value);
    }
    default: return txt::kTextParamErr;
  }
}

// Changes one control of the line that starts at lineStart and marks it the
// line's own.
template <typename Change>
txt::Status ChangeLineControls(txt::LayoutRef layout, int32_t lineStart, uint32_t tag, Change change) {
  // A line without controls of its own starts from default controls, not from the layout's. Those
  // defaults do not hide the layout's values, because atsuGetOneLineControl believes a line field
  // only when its bit in lineSet is on.
  txt::LayoutControls c;
  const txt::Status s = txt::GetLineControls(layout, lineStart, &c);
  if (s == txt::kTextNotSetErr) c = txt::LayoutControls{};
  else if (s) return s;
  if (!change(&c)) return txt::kTextParamErr;
  // The shift needs a tag below 32. It comes after change has accepted the tag, and the line
  // setters accept tags 1 to 9 only: kTagLineAscent (8), for instance, sets 0x100.
  c.lineSet |= 1u << tag;
  return txt::SetLineControls(layout, lineStart, c);
}

// which follows the order GetStyleMetrics fills: 0 ascent, 1 descent, 2 leading. A failed read
// gives 0, which the caller cannot tell from a metric that is 0.
Fixed MetricOf(txt::StyleRef style, int which) {
  double m[3] = {0, 0, 0};
  if (txt::GetStyleMetrics(style, &m[0], &m[1], &m[2]) != txt::kTextNoErr) return 0;
  return PointsToFixed(m[which]);
}

}  // namespace


double FixedToPoints(Fixed value) { return value / 65536.0; }
// Rounds to the nearest 1/65536, so a value from FixedToPoints comes back unchanged: 0x00018000 is
// 1.5 and returns as 0x00018000. The integer part has 16 signed bits, so points must stay from
// -32768 to just under 32768.
Fixed PointsToFixed(double points) { return Fixed(std::lround(points * 65536.0)); }
double FractToDouble(Fract value) { return value / double(kFractOne); }
// A 2.30 number holds -2.0 up to just under 2.0; 2.0 itself would be 2^31, one more than 32 signed
// bits take.
Fract DoubleToFract(double value) { return Fract(std::lround(value * kFractOne)); }

// --- style attributes ------------------------------------------------------------

txt::Status atsuSetBooleanAttribute(txt::StyleRef style, bool value, uint32_t tag) {
  // Answered ahead of the face bits, because the tag has none and would be refused below.
  if (tag == kTagNoCaretAngle) return txt::kTextNoErr;
  uint8_t bit = FaceBitOfTag(tag);
  if (!bit) return txt::kTextParamErr;
  return SetFaceBit(style, bit, value);
}

txt::Status atsuSetFixedAttribute(txt::StyleRef style, Fixed value, uint32_t tag) {
  // Ascent, descent and leading are Fixed as well but belong to the font, so they land in the
  // default.
  switch (tag) {
    case kTagSize: return txt::SetStyleSize(style, FixedToPoints(value));
    case kTagShift: return txt::SetStyleShift(style, FixedToPoints(value));
    default: return txt::kTextParamErr;
  }
}

txt::Status atsuSetIntAttribute(txt::StyleRef style, int32_t value, uint32_t tag) {
  // The font travels as a plain integer. Every other tag is passed on with its bits as a Fixed, so
  // a size of 12 points has to arrive as 0x000C0000, not as 12.
  if (tag == kTagFont) return txt::SetStyleFont(style, txt::FontRef(value));
  return atsuSetFixedAttribute(style, value, tag);
}

txt::Status atsuSetShortAttribute(txt::StyleRef, int16_t value, uint32_t tag) {
  // Text is laid out horizontally only.
  if (tag == kTagVerticalChar && value == 0) return txt::kTextNoErr;
  return txt::kTextParamErr;
}

txt::Status atsuSetFractAttribute(txt::StyleRef style, Fract, uint32_t tag) {
  // The value is dropped, but the style is still probed so that a dead one answers the layer's
  // error instead of success.
  if (tag != kTagHangingInhibit) return txt::kTextParamErr;
  return StyleExists(style);
}

txt::Status atsuSetPtrAttribute(txt::StyleRef, void*, uint32_t) { return txt::kTextParamErr; }

txt::Status atsuSetColor(txt::StyleRef style, const txt::RGBColor16& color) {
  return txt::SetStyleColor(style, color);
}

txt::Status atsuSetBaselineClass(txt::StyleRef style, uint32_t) { return StyleExists(style); }

txt::Status atsuSetPriorityJustOverride(txt::StyleRef style, const void* record) {
  return record ? StyleExists(style) : txt::kTextParamErr;
}

txt::Status atsuGetOneAttribute(txt::StyleRef style, uint32_t tag, int32_t size, void* value) {
  // Face tags are handled first and read as a one-byte bool, not as the face bit itself.
  if (uint8_t bit = FaceBitOfTag(tag)) {
    uint8_t face = 0;
    if (txt::Status s = txt::GetStyleFace(style, &face)) return s;
    bool on = (face & bit) != 0;
    return Copy(&on, 1, size, value);
  }
  switch (tag) {
    case kTagFont: {
      txt::FontRef font = 0;
      if (txt::Status s = txt::GetStyleFont(style, &font)) return s;
      return Copy(&font, 4, size, value);
    }
    case kTagSize:
    case kTagShift: {
      double points = 0;
      txt::Status s = tag == kTagSize ? txt::GetStyleSize(style, &points) : txt::GetStyleShift(style, &points);
      if (s) return s;
      Fixed f = PointsToFixed(points);
      return Copy(&f, 4, size, value);
    }
    case kTagColor: {
      txt::RGBColor16 c{};
      txt::Status s = txt::GetStyleColor(style, &c);
      // A style whose colour was never set counts as success. c starts zeroed, so there is a
      // defined value to copy even if the call leaves it alone.
      if (s != txt::kTextNoErr && s != txt::kTextNotSetErr) return s;
      return Copy(&c, int32_t(sizeof c), size, value);
    }
    case kTagVerticalChar: {
      int16_t horizontal = 0;
      return Copy(&horizontal, 2, size, value);
    }
    // Accepted without effect: they read as their defaults.
    case kTagHangingInhibit:
    case kTagBaselineClass:
    case kTagPriorityJustOverride:
    case kTagNoCaretAngle: {
      if (txt::Status s = StyleExists(style)) return s;
      // One buffer large enough for the longest of the four values: 80 bytes for the justification
      // record, 1 for the caret Boolean, 4 for the other two.
      const uint8_t zeros[kPriorityJustOverrideSize] = {};
      const int32_t bytes = tag == kTagPriorityJustOverride ? kPriorityJustOverrideSize : tag == kTagNoCaretAngle ? 1 : 4;
      return Copy(zeros, bytes, size, value);
    }
    case kTagAscent:
    case kTagDescent:
    case kTagLeading: {
      double m[3] = {0, 0, 0};
      if (txt::Status s = txt::GetStyleMetrics(style, &m[0], &m[1], &m[2])) return s;
      // The three tags are consecutive and in the order of m, so leading gives 286 - 284 = 2.
      // Renumbering them would break this index.
      Fixed f = PointsToFixed(m[tag - kTagAscent]);
      return Copy(&f, 4, size, value);
    }
    default: return txt::kTextParamErr;
  }
}

// --- layout controls ---------------------------------------------------------------

txt::Status atsuSetBooleanLayoutControl(txt::LayoutRef layout, bool value, uint32_t tag) {
  // Asking for left to right still reads the controls and writes them back unchanged, so an error
  // of the layout comes out. Asking for right to left makes change answer false and so gives
  // kTextParamErr.
  if (tag != kTagLineDirection) return txt::kTextParamErr;
  // Left to right is the only direction; asking for it is a no-op.
  return ChangeControls(layout, [&](txt::LayoutControls*) { return !value; });
}

txt::Status atsuSetFixedLayoutControl(txt::LayoutRef layout, Fixed value, uint32_t tag) {
  return ChangeControls(layout, [&](txt::LayoutControls* c) { return PutFixed(c, tag, value); });
}

txt::Status atsuSetFractLayoutControl(txt::LayoutRef layout, Fract value, uint32_t tag) {
  return ChangeControls(layout, [&](txt::LayoutControls* c) { return PutFract(c, tag, value); });
}

txt::Status atsuSetShortLayoutControl(txt::LayoutRef layout, int16_t value, uint32_t tag) {
  return ChangeControls(layout, [&](txt::LayoutControls* c) {
    // The tag is tested after the controls have been read, so an unreadable layout answers its own
    // error even for a wrong tag.
    if (tag != kTagTruncation) return false;
    c->truncateEnd = value == 2;
    return true;
  });
}

txt::Status atsuSetPtrLayoutControl(txt::LayoutRef layout, void* value, uint32_t tag) {
  // The context is not among LayoutControls, hence the separate call. The cast is unchecked: value
  // must point to a gfx::DrawContext or be null.
  if (tag != kTagQuartzContext) return txt::kTextParamErr;
  return txt::SetLayoutContext(layout, static_cast<gfx::DrawContext*>(value));
}

txt::Status atsuSetLayoutOptions(txt::LayoutRef layout, uint32_t options) {
  return ChangeControls(layout, [&](txt::LayoutControls* c) {
    c->options = options;
    return true;
  });
}

txt::Status atsuSetLayoutBaselineValues(txt::LayoutRef layout, const void* record) {
  if (!record) return txt::kTextParamErr;
  return ChangeControls(layout, [](txt::LayoutControls*) { return true; });
}

txt::Status atsuSetLayoutLineSpan(txt::LayoutRef layout, Fixed ascent, Fixed descent) {
  // Both values go into one copy and are stored by a single SetLayoutControls, so the ascent does
  // not change without the descent.
  return ChangeControls(layout, [&](txt::LayoutControls* c) {
    return PutFixed(c, kTagLineAscent, ascent) && PutFixed(c, kTagLineDescent, descent);
  });
}

txt::Status atsuGetOneLayoutControl(txt::LayoutRef layout, uint32_t tag, int32_t size, void* value) {
  // Read apart from the controls. What is copied is the pointer, so size must be at least that of
  // a pointer, 8 bytes in a 64-bit build.
  if (tag == kTagQuartzContext) {
    gfx::DrawContext* cr = nullptr;
    if (txt::Status s = txt::GetLayoutContext(layout, &cr)) return s;
    return Copy(&cr, int32_t(sizeof cr), size, value);
  }
  txt::LayoutControls c;
  if (txt::Status s = txt::GetLayoutControls(layout, &c)) return s;
  return ReadControl(c, tag, size, value);
}

txt::Status atsuGetLayoutLineSpan(txt::LayoutRef layout, Fixed* ascent, Fixed* descent) {
  txt::Status s = atsuGetOneLayoutControl(layout, kTagLineAscent, 4, ascent);
  if (s == txt::kTextNoErr) s = atsuGetOneLayoutControl(layout, kTagLineDescent, 4, descent);
  return s;
}

// --- line controls -------------------------------------------------------------------

txt::Status atsuSetFixedLineControl(txt::LayoutRef layout, int32_t lineStart, Fixed value, uint32_t tag) {
  // The tag is used twice: PutFixed picks the field by it, and ChangeLineControls marks its bit in
  // lineSet.
  return ChangeLineControls(layout, lineStart, tag, [&](txt::LayoutControls* c) { return PutFixed(c, tag, value); });
}

txt::Status atsuSetFractLineControl(txt::LayoutRef layout, int32_t lineStart, Fract value, uint32_t tag) {
  return ChangeLineControls(layout, lineStart, tag, [&](txt::LayoutControls* c) { return PutFract(c, tag, value); });
}

txt::Status atsuSetLineBaselineValues(txt::LayoutRef layout, int32_t lineStart, const void* record) {
  if (!record) return txt::kTextParamErr;
  // No value is stored; the only trace on the line is bit 6 of lineSet.
  return ChangeLineControls(layout, lineStart, kTagBaselineValues, [](txt::LayoutControls*) { return true; });
}

txt::Status atsuSetLineOptions(txt::LayoutRef layout, int32_t lineStart, uint32_t options) {
  return ChangeLineControls(layout, lineStart, kTagLayoutOptions, [&](txt::LayoutControls* c) {
    c->options = options;
    return true;
  });
}

txt::Status atsuSetLineSpan(txt::LayoutRef layout, int32_t lineStart, Fixed ascent, Fixed descent) {
  // These are two separate writes, unlike the layout's span: if the second fails, the line keeps
  // the new ascent with its former descent.
  txt::Status s = atsuSetFixedLineControl(layout, lineStart, ascent, kTagLineAscent);
  if (s == txt::kTextNoErr) s = atsuSetFixedLineControl(layout, lineStart, descent, kTagLineDescent);
  return s;
}

txt::Status atsuGetOneLineControl(txt::LayoutRef layout, int32_t lineStart, uint32_t tag, int32_t size,
                                  void* value) {
  txt::LayoutControls c;
  const txt::Status s = txt::GetLineControls(layout, lineStart, &c);
  // The test for 32 comes first because kTagQuartzContext (32767) may be asked for and would make
  // the shift undefined. A line with only its ascent set has lineSet 0x100, so a request for the
  // descent (0x200) falls through to the layout's value, as it does for a line without controls.
  if (s == txt::kTextNoErr && tag < 32 && (c.lineSet & (1u << tag))) return ReadControl(c, tag, size, value);
  if (s != txt::kTextNoErr && s != txt::kTextNotSetErr) return s;
  return atsuGetOneLayoutControl(layout, tag, size, value);
}

txt::Status atsuGetLineSpan(txt::LayoutRef layout, int32_t lineStart, Fixed* ascent, Fixed* descent) {
  txt::Status s = atsuGetOneLineControl(layout, lineStart, kTagLineAscent, 4, ascent);
  if (s == txt::kTextNoErr) s = atsuGetOneLineControl(layout, lineStart, kTagLineDescent, 4, descent);
  return s;
}

// --- metrics and flush ---------------------------------------------------------------

Fixed GetATSUFontAscent(txt::StyleRef style) { return MetricOf(style, 0); }
Fixed GetATSUFontDescent(txt::StyleRef style) { return MetricOf(style, 1); }
Fixed GetATSUFontLeading(txt::StyleRef style) { return MetricOf(style, 2); }

Fixed GetATSUShift(txt::StyleRef style) {
  double points = 0;
  // As with the metrics, a failed read and a style without shift both give 0.
  if (txt::GetStyleShift(style, &points) != txt::kTextNoErr) return 0;
  return PointsToFixed(points);
}

Fract atsuFlushFactorFromTEAlignment(int16_t alignment) { return DoubleToFract(FlushnessForAlignment(alignment)); }
