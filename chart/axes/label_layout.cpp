// Label text layout. See label_layout.h.
#include "chart/axes/label_layout.h"

#include <algorithm>

#include "foundation/unitext.h"
#include "platform/text/owned_text.h"
#include "platform/text/port_text.h"
#include "ui/windows/root_window.h"

// Turns label text into a text layout with base, raised and lowered styles, breaks it into lines
// and draws it into a Quartz context. The order is InitLayoutStuff, MakeLabelLayout, line width
// and flush, drawing, then DoneWithLayoutStuff, as CGContextRenderLabel shows. Breaking goes
// through BreakLabelLine, which the label measurer shares. SetupLabel fills a draw state from a
// stored record, and NextRun, CalcBaseLine and CalcAlignOffset work out runs and positions from
// that state. newBaselineCalc must be set before InitLayoutStuff or CalcBaseLine, which read it.
uint32_t newBaselineCalc = 0;

namespace {

// The pointer is good only while the string lives unchanged.
const uint16_t* Units(const std::u16string& s) { return reinterpret_cast<const uint16_t*>(s.data()); }

}  // namespace

// Breaks one line from start and returns its end in end. If the break falls inside a word, the
// line is stretched over the word, measured, and broken again at that width. For "extraordinary
// day" with a first break at 5, the word ends at 13 and the space at 14, so the line is 0 to 14.
txt::Status BreakLabelLine(LayoutStuff* stuff, int32_t start, double width, int32_t* end) {
  txt::Status s = txt::BreakLine(stuff->layout, start, width, true, end);
  if (s != txt::kLineBreakInWordErr) return s;
  // A word longer than the line stays whole: the line runs to its end and the
  // spaces after it.
  int32_t n = int32_t(stuff->chars.size()), e = *end;
  auto at = [&](int32_t i) { return stuff->chars[size_t(i)]; };
  while (e < n && at(e) != u' ' && at(e) != 13) ++e;
  while (e < n && at(e) == u' ') ++e;
  // One return belongs to the line it ends; a second one starts a line of its own.
  if (e < n && at(e) == 13) ++e;
  double w = 0, a = 0, d = 0;
  if (txt::Status m = txt::MeasureLayoutText(stuff->layout, start, e - start, &w, &a, &d)) return m;
  // The half point of slack keeps rounding from pushing the last character off a line of exactly
  // its own width.
  s = txt::BreakLine(stuff->layout, start, w + 0.5, true, end);
  return s == txt::kLineBreakInWordErr ? txt::kTextNoErr : s;
}

// Overwrites the whole struct without disposing of anything, so stuff must not still hold a layout
// or styles.
void InitLayoutStuff(LayoutStuff* stuff, Fixed size, uint8_t style, int16_t fontFamily) {
  if (!stuff) return;
  *stuff = LayoutStuff{};
  stuff->fontFamily = fontFamily;
  stuff->size = size;
  stuff->style = style;
  // Taken once here; a later change of the global does not affect a layout already begun.
  stuff->newBaseline = newBaselineCalc != 0;
}

// Works on a partly built layout too, since null members are skipped, and a second call finds
// nothing left to dispose of.
void DoneWithLayoutStuff(LayoutStuff* stuff) {
  if (!stuff) return;
  // The layout goes first, because it was made on the characters and styles released after it.
  if (stuff->layout) txt::DisposeLayout(stuff->layout);
  stuff->layout = 0;
  stuff->chars.clear();
  for (txt::StyleRef* s : {&stuff->superStyle, &stuff->subStyle, &stuff->baseStyle}) {
    if (*s) txt::DisposeStyle(*s);
    *s = 0;
  }
}

// Makes the base style for shift 0, a raised one for a positive shift and a lowered one for a
// negative shift; percent and baseAscent matter just for the last two. On success the caller owns
// the style in out; on failure out is 0.
txt::Status MakeATSUIStyle(int16_t fontFamily, uint8_t style, Fixed size, Fixed baseAscent, int16_t percent,
                           int16_t shift, txt::StyleRef* out) {
  *out = 0;
  txt::FontRef font = 0;
  if (txt::Status s = txt::FontForFamilyStyle(fontFamily, style, &font, nullptr)) return s;
  // Holds the style until Release below, so an early return on error disposes of it.
  txt::OwnedStyle owned(txt::NewStyle());
  txt::StyleRef st = owned.Get();
  if (!st) return txt::kTextMemFullErr;
  // From here the first error skips the remaining settings and is the one returned.
  txt::Status s = atsuSetIntAttribute(st, int32_t(font), kTagFont);
  if (!s) s = atsuSetFixedAttribute(st, size, kTagSize);
  if (!s) s = atsuSetShortAttribute(st, 0, kTagVerticalChar);
  const struct {
    uint32_t tag;
    uint8_t bit;
  } faces[] = {{kTagBold, 0x01}, {kTagItalic, 0x02}, {kTagUnderline, 0x04}, {kTagCondensed, 0x20},
               {kTagExtended, 0x40}};
  for (const auto& f : faces)
    if (!s) s = atsuSetBooleanAttribute(st, (style & f.bit) != 0, f.tag);
  if (!s && shift != 0) {
    // At 12 points, 50 percent and a base ascent of 10 points, the style is 6 points high and
    // moved by 5. This second kTagSize replaces the full size set above.
    s = atsuSetFixedAttribute(st, FixMul(size, FixRatio(percent, 100)), kTagSize);
    if (!s) s = atsuSetFixedAttribute(st, shift > 0 ? baseAscent / 2 : -(baseAscent / 2), kTagShift);
  }
  if (s) return s;
  *out = owned.Release();
  return 0;
}

// After an error the parts already made stay in stuff, so the caller must still call
// DoneWithLayoutStuff.
txt::Status MakeLabelLayout(const LabelDrawState& state, LayoutStuff* stuff) {
  std::u16string chars = UTF8ToUnicode(state.text);
  // Empty text succeeds without a layout, so callers must test stuff->layout as well as the
  // status. Text that is not empty but converts to nothing is an error.
  if (chars.empty()) return state.text.empty() ? txt::kTextNoErr : txt::kTextParamErr;
  stuff->chars = chars;
  int32_t n = int32_t(chars.size());
  int16_t percent = state.sizePercent;
  txt::Status s = MakeATSUIStyle(stuff->fontFamily, stuff->style, stuff->size, 0, percent, 0, &stuff->baseStyle);
  if (s == txt::kFontFamilyNotFoundErr) {
    // Stored, not just passed on, so the raised and lowered styles below use the same fallback
    // family.
    stuff->fontFamily = 0;
    s = MakeATSUIStyle(0, stuff->style, stuff->size, 0, percent, 0, &stuff->baseStyle);
  }
  if (s) return s;
  if (state.hasColor) txt::SetStyleColor(stuff->baseStyle, state.color);
  // Made on stuff->chars, not on the local copy, which ends with this function while the layout
  // goes on.
  stuff->layout = txt::NewLayout(Units(stuff->chars), 0, n, n, stuff->baseStyle);
  if (!stuff->layout) return txt::kTextMemFullErr;
  txt::SetFontFallback(stuff->layout, true);
  // The shifts are half of this ascent, so the base style has to exist before the other two.
  Fixed ascent = GetATSUFontAscent(stuff->baseStyle);
  s = MakeATSUIStyle(stuff->fontFamily, stuff->style, stuff->size, ascent, percent, 1, &stuff->superStyle);
  if (!s) s = MakeATSUIStyle(stuff->fontFamily, stuff->style, stuff->size, ascent, percent, -1, &stuff->subStyle);
  if (s) return s;
  if (state.hasColor)
    for (txt::StyleRef st : {stuff->superStyle, stuff->subStyle}) txt::SetStyleColor(st, state.color);
  // Runs of raised and lowered characters get their styles.
  int32_t runStart = 0;
  auto codeAt = [&](int32_t i) { return i < int32_t(state.shifts.size()) ? state.shifts[size_t(i)] & kShiftMask : 0; };
  // i goes up to n itself so that the last run is closed as well. In "x2y" with the 2 raised, the
  // runs are 0 to 1, 1 to 2 and 2 to 3; the first and last need no call, since the layout started
  // with the base style.
  for (int32_t i = 1; i <= n; ++i) {
    if (i < n && codeAt(i) == codeAt(runStart)) continue;
    int code = codeAt(runStart);
    if (code == kShiftSuper || code == kShiftSub) {
      s = txt::SetRunStyle(stuff->layout, code == kShiftSuper ? stuff->superStyle : stuff->subStyle, runStart,
                           i - runStart);
      if (s) return s;
    }
    runStart = i;
  }
  // How far a raised character reaches above the baseline: a reduced ascent of 5 points plus a
  // shift of 5 gives 10.
  stuff->superTop = GetATSUFontAscent(stuff->superStyle) + GetATSUShift(stuff->superStyle);
  // The shift of the lowered style is negative, so subtracting it adds its depth: 1.5 + 5 = 6.5
  // points.
  stuff->subBottom = GetATSUFontDescent(stuff->subStyle) - GetATSUShift(stuff->subStyle);
  return 0;
}

// The share of a line's free space placed before the text: none for 1, half for 2, the whole for
// 4. Other values follow the system's writing direction.
Fract atsuFlushFactorFromQPAlignment(int16_t alignment) {
  switch (alignment) {
    case 1: return 0;
    case 2: return kFractOne / 2;
    case 4: return kFractOne;
    default: return GetSysDirection() ? kFractOne : 0;
  }
}

// Goes over the text twice: first to break it and find the line count and heights, then to draw,
// since the first baseline depends on the number of lines.
txt::Status atsuDrawLabelInBox(LayoutStuff* stuff, const Rect& qdBox) {
  // Quartz orientation: y grows upward from the box's bottom edge.
  double top = qdBox.bottom;
  double x = qdBox.left;
  int32_t offset = 0, length = 0;
  if (txt::Status s = txt::GetLayoutTextRange(stuff->layout, &offset, &length)) return s;
  Fixed lineWidth = 0;
  if (txt::Status s = atsuGetOneLayoutControl(stuff->layout, kTagLineWidth, 4, &lineWidth)) return s;
  double width = lineWidth ? FixedToPoints(lineWidth) : double(qdBox.right - qdBox.left);
  // Measuring pass: the lines and their largest ascent and descent.
  double a = 0, d = 0;
  int32_t lines = 0;
  for (int32_t start = offset; start < offset + length;) {
    int32_t end = start;
    txt::Status s = BreakLabelLine(stuff, start, width, &end);
    if (s != 0 && s != txt::kLineBreakInWordErr) return s;
    txt::TextTrapezoid t;
    int32_t count = 0;
    if (txt::Status g = txt::GetGlyphBounds(stuff->layout, 0, 0, start, end - start, 1, &t, &count)) return g;
    if (count > 0) {
      // Above the baseline y is negative in these bounds, so the sign is turned to get a positive
      // ascent.
      a = std::max(a, -t.upperLeft.y);
      d = std::max(d, t.lowerLeft.y);
    }
    ++lines;
    // A break that makes no progress would loop forever; the line is counted and the pass ends.
    if (end <= start) break;
    start = end;
  }
  std::vector<int32_t> ends(size_t(std::max(lines, 1)));
  int32_t breaks = 0;
  txt::Status s = txt::GetSoftLineBreaks(stuff->layout, offset, length, lines, ends.data(), &breaks);
  // The soft breaks must be one fewer than the lines, or ends would not describe them. Empty text
  // has 0 lines and also leaves here, before ends is indexed with lines - 1.
  if (s || breaks != lines - 1) return s;
  ends[size_t(lines - 1)] = offset + length;
  if (stuff->newBaseline) {
    a = FixedToPoints(stuff->superTop);
    d = FixedToPoints(stuff->subBottom);
  }
  // Puts the last baseline d above the bottom edge. With bottom 100, three lines, a 10 and d 3,
  // the baselines are 129, 116 and 103.
  double y = top + (lines - 1) * (a + d) + d;
  int32_t start = offset;
  for (int32_t i = 0; i < lines; ++i) {
    if (i > 0) y -= a;
    int32_t end = ends[size_t(i)];
    int32_t drawn = end - start;
    // The return that ends a line is not drawn. A line with nothing else still moves y down.
    if (drawn > 0 && stuff->chars[size_t(end - 1)] == 13) --drawn;
    if (drawn > 0)
      if (txt::Status ds = txt::DrawLayoutText(stuff->layout, nullptr, start, drawn, x, y)) return ds;
    y -= d;
    start = end;
  }
  return 0;
}

// The text follows the header directly, and size is that of the whole record. Font family,
// alignment and colour are not set here; they are the caller's to fill in.
void SetupLabel(LabelDrawState* state, const LabelRecord* record, int32_t size) {
  const char* text = reinterpret_cast<const char*>(record + 1);
  int32_t room = std::max<int32_t>(size - int32_t(sizeof *record), 0);
  // The stored count is held between 0 and the bytes that really follow the header, so a wrong
  // count cannot read past the block.
  int32_t bytes = std::min<int32_t>(std::max<int16_t>(record->textBytes, 0), room);
  std::u16string units = UTF8ToUnicode(std::string(text, size_t(bytes)));
  std::u16string stripped = StripUnicodeText(units, &state->shifts, &state->sizePercent, true);
  stripped = stripped.substr(0, stripped.find(u'\0'));
  state->text = UnicodeToUTF8(stripped);
  state->units = stripped;
  state->textBytes = int16_t(bytes);
  state->nextRunStart = 0;
  state->lineCount = record->lineCount;
  state->ascent = record->ascent;
  state->descent = record->descent;
  state->width = record->width;
}

namespace {

// The shift byte of unit i; the cleared bytes past the stripped text are 0.
uint8_t ShiftAt(const LabelDrawState& state, int32_t i) {
  return i >= 0 && size_t(i) < state.shifts.size() ? state.shifts[size_t(i)] : 0;
}

// The run walk's end: the record's text byte count, at most the 256 shift
// bytes a label holds.
int32_t RunLimit(const LabelDrawState& state) { return std::min<int32_t>(std::max<int16_t>(state.textBytes, 0), 256); }

}  // namespace

// Steps to the next stretch of characters with the same shift code. A return of 0 means that no
// run follows, but the run just set is still to be used, so callers test the result after handling
// it. With a limit of 0 that run has length 0.
int16_t NextRun(LabelDrawState* state) {
  const int32_t limit = RunLimit(*state);
  const int32_t start = std::max<int16_t>(state->nextRunStart, 0);
  const uint8_t code = ShiftAt(*state, start) & kShiftMask;
  int32_t end = start;
  while (end < limit && (ShiftAt(*state, end) & kShiftMask) == code) ++end;
  state->runStart = int16_t(start);
  state->runShift = code;
  state->runText = size_t(start) < state->units.size() ? state->units.data() + start : nullptr;
  state->runLength = int16_t(end - start);
  // The break mark sits on the first character after the run, not on the run's own last one.
  state->breakAfterRun = (ShiftAt(*state, end) & kShiftBreakBefore) != 0;
  state->nextRunStart = int16_t(end);
  return end < limit ? 1 : 0;
}

// Uses the font metrics of the current port, so the label's font must be set there first.
// Recalcing is 1 during the call and gets its old value back.
int16_t CalcBaseLine(LabelDrawState* state) {
  const int16_t saved = Recalcing;
  Recalcing = 1;
  txt::QDFontInfo info{};
  txt::GetFontInfo(&info);
  const int32_t ascent = int32_t(info.ascent) * 256, descent = int32_t(info.descent) * 256;
  // Half the ascent times the script percentage, hence 200: an ascent of 2,560 at 50 percent gives
  // 640, or 2.5 points.
  const int32_t shift = int32_t(float(ascent) * float(DefaultScriptSizePercent()) / 200.0f);
  if (newBaselineCalc) {
    state->firstBaseline = ascent + shift;
    state->lineAdvance = ascent + descent + shift;
  } else {
    bool raised = false, lowered = false;
    // Looks from nextRunStart onward, so after some NextRun calls just the remaining characters
    // count. With ascent 2,560, descent 768 and shift 640, raised text alone advances 3,968 and
    // raised with lowered 4,608.
    for (int32_t i = std::max<int16_t>(state->nextRunStart, 0); i < RunLimit(*state); ++i) {
      raised |= (ShiftAt(*state, i) & kShiftMask) == kShiftSuper;
      lowered |= (ShiftAt(*state, i) & kShiftMask) == kShiftSub;
    }
    state->firstBaseline = ascent + (raised ? shift : 0);
    state->lineAdvance = ascent + descent + (raised ? shift : 0) + (lowered ? shift : 0);
  }
  // Leading moves the first baseline and is not part of lineAdvance.
  state->firstBaseline += int32_t(info.leading) * 256;
  Recalcing = saved;
  return 1;
}

// How far the text starts from the label's left edge. In a label 25,600 wide, text of 15,360
// starts at 10,240 for alignment 4 and at 5,120 for 2; text wider than the label starts at 0.
int32_t CalcAlignOffset(const LabelDrawState& state) {
  int16_t length = int16_t(std::min<int32_t>(std::max<int16_t>(state.textBytes, 0), int32_t(state.text.size())));
  StripBlanks(state.text.data(), &length);
  std::vector<uint8_t> codes = state.shifts;
  // Padded with plain codes so that CalcWidth finds one for each of the length bytes it is given.
  codes.resize(std::max<size_t>(codes.size(), size_t(length)), 0);
  const int32_t width = CalcWidth(state.text.data(), length, state.sizePercent, codes.data());
  int64_t offset = 0;
  if (state.alignment == 4) offset = int64_t(state.width) - width;
  else if (state.alignment == 2) offset = (int64_t(state.width) - width) / 2;
  return offset < 0 ? 0 : int32_t(offset);
}

txt::Status CGContextRenderLabel(gfx::CGContextRef context, const LabelDrawState& state, Fixed size,
                                 uint8_t style, const Rect& box) {
  LayoutStuff stuff;
  InitLayoutStuff(&stuff, size, style, state.fontFamily);
  txt::Status s = MakeLabelLayout(state, &stuff);
  // Empty text ends here with status 0 and nothing drawn.
  if (s || !stuff.layout) {
    DoneWithLayoutStuff(&stuff);
    return s;
  }
  atsuSetPtrLayoutControl(stuff.layout, gfx::CGContextCairo(context), kTagQuartzContext);
  // The width the label was measured and wrapped at, so lines break where they broke then.
  s = atsuSetFixedLayoutControl(stuff.layout, state.width * 256, kTagLineWidth);
  Fract flush = atsuFlushFactorFromQPAlignment(state.alignment);
  if (flush != 0) {
    txt::Status f = atsuSetFractLayoutControl(stuff.layout, flush, kTagFlush);
    if (!f) f = atsuSetLayoutOptions(stuff.layout, txt::kLayoutLastLineNotJustified);
    // The first error is the one returned, but drawing is still tried after a failed setting.
    if (!s) s = f;
  }
  txt::Status d = atsuDrawLabelInBox(&stuff, box);
  if (!s) s = d;
  DoneWithLayoutStuff(&stuff);
  return s;
}

// Draws one unwrapped line with its baseline starting at rect's origin; the rectangle's size is
// not used. The style stays the caller's, while the layout is disposed of on return.
txt::Status CGContextRenderCFString(gfx::CGContextRef context, const std::u16string& string, txt::StyleRef style,
                                    CGRect rect) {
  if (!style) return txt::kTextParamErr;
  if (string.empty()) return 0;
  int32_t n = int32_t(string.size());
  txt::OwnedLayout owned(txt::NewLayout(Units(string), 0, n, n, style));
  txt::LayoutRef layout = owned.Get();
  if (!layout) return txt::kTextMemFullErr;
  atsuSetPtrLayoutControl(layout, gfx::CGContextCairo(context), kTagQuartzContext);
  return txt::DrawLayoutText(layout, nullptr, 0, n, rect.origin.x, rect.origin.y);
}
