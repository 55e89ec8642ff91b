// Styles and text layouts: Unicode text laid out with Pango.
//
// A style holds the attributes of a run of text (font, size, QuickDraw style
// bits, colour, cross-stream shift). A layout holds UTF-16 text, its style
// runs, the layout controls (line width, rotation, flush and justification),
// and the soft line breaks found so far. Layouts are measured without drawing
// (typographic bounds as trapezoids, ink rectangles, caret positions) and
// drawn, range by range, on any cairo context.
//
// Styles and layouts are 32-bit references into tables of this module, so the
// records that keep them keep their sizes. A layout copies its text and takes
// a snapshot of a style when the style is applied to a run.
//
// Units are points (doubles). Offsets and lengths count UTF-16 units and are
// positions in the caller's whole buffer; a start of kFromTextStart and a
// length of kToTextEnd stand for the layout's text range. Bounds are given
// with y growing downward from the baseline point.
#pragma once

#include "platform/graphics/drawing_types.h"
#include "platform/text/fonts.h"

#include <cstdint>
#include <vector>

typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace txt {

typedef uint32_t StyleRef;   // 0 is no style
typedef uint32_t LayoutRef;  // 0 is no layout

enum : int32_t { kFromTextStart = -1, kToTextEnd = -1 };

struct RGBColor16 {
  uint16_t red, green, blue;
};

struct TextPoint {
  double x, y;
};

// One line's typographic bounds: a rectangle, slanted for italic text and
// turned with the layout's rotation.
struct TextTrapezoid {
  TextPoint upperLeft, upperRight, lowerRight, lowerLeft;
};

struct TextRect {
  double left, top, right, bottom;
};

// Layout options.
enum : uint32_t {
  kLayoutDisplayOnly = 1,
  kLayoutLastLineNotJustified = 32,
  // Glyphs set as the font's characters stand: no kerning, no ligatures or
  // other glyph substitutions, no tracking (styled text's pieces).
  kLayoutNoAdjustments = 0x1F0000,
  kLayoutNoHangingPunctuation = 2,   // nothing hangs here: accepted, no effect
};

// The controls of a layout, for all its lines.
struct LayoutControls {
  double lineWidth = 0;       // points; 0 means no line width (no wrapping)
  double rotation = 0;        // degrees, counter-clockwise as seen
  double flush = 0;           // 0 flush left, 0.5 centred, 1 flush right
  double justification = 0;   // 0 none; above 0 lines are stretched to the line width
  uint32_t options = 0;       // the kLayout... options above
  bool truncateEnd = false;   // a line wider than the line width ends in an ellipsis
  // The room a line takes above and below its baseline; 0: the fonts'.
  // Kept for callers that place lines themselves; drawing does not read them.
  double lineAscent = 0, lineDescent = 0;
  // A line's controls: which of them the line sets itself (bit 1 << tag of
  // the caller's numbering); the layout's own leave it 0.
  uint32_t lineSet = 0;
};

// --- styles -------------------------------------------------------------

// A new style: the system font, 12 points, plain, no colour (text is drawn
// in the context's current source), no shift.
StyleRef NewStyle();
Status DisposeStyle(StyleRef style);
Status ClearStyle(StyleRef style);                       // back to the new state

Status SetStyleFont(StyleRef style, FontRef font);      // kFontFamilyNotFoundErr for a bad font
Status GetStyleFont(StyleRef style, FontRef* font);
Status SetStyleSize(StyleRef style, double points);     // 0 or less: 12 points
Status GetStyleSize(StyleRef style, double* points);
// Bold, italic, underline, condense and extend from QuickDraw style bits.
// Condense and extend narrow or widen the gap between characters by one point.
Status SetStyleFace(StyleRef style, uint8_t styleBits);
Status GetStyleFace(StyleRef style, uint8_t* styleBits);
Status SetStyleColor(StyleRef style, const RGBColor16& color);
// kTextNotSetErr (and black) when the style has no colour of its own.
Status GetStyleColor(StyleRef style, RGBColor16* color);
Status SetStyleShift(StyleRef style, double points);    // cross-stream shift, up positive
Status GetStyleShift(StyleRef style, double* points);
// Font variations: axis tags with 16.16 values. Setting replaces the
// style's variations; clearing leaves it with none (every axis at its
// default). A style carries at most 32.
Status SetStyleVariations(StyleRef style, const uint32_t* tags, const int32_t* values, int32_t count);
Status GetStyleVariations(StyleRef style, std::vector<uint32_t>* tags, std::vector<int32_t>* values);
Status ClearStyleVariations(StyleRef style);
// The font's ascent, descent and leading at the style's size (all positive).
Status GetStyleMetrics(StyleRef style, double* ascent, double* descent, double* leading);

// --- layouts --------------------------------------------------------------

// A layout over text[offset, offset + length) of a buffer of total units, as
// one run in the style (0: a new style's defaults). The text is copied.
// Answers 0 for missing text or a range outside the buffer.
LayoutRef NewLayout(const uint16_t* text, int32_t offset, int32_t length, int32_t total,
                    StyleRef style);
Status DisposeLayout(LayoutRef layout);
Status CopyLayout(LayoutRef layout, LayoutRef* copy);   // text, runs, controls and breaks
// A new layout over [start, start + length) of the layout's text: its runs
// cut to the range, the soft breaks inside it with their lines' controls,
// and the layout's controls. kTextParamErr for a range outside its text.
Status CopyLayoutRange(LayoutRef layout, int32_t start, int32_t length, LayoutRef* copy);
// The buffer range the layout covers.
Status GetLayoutTextRange(LayoutRef layout, int32_t* offset, int32_t* length);

// Gives [start, start + length) the style (a snapshot of it).
Status SetRunStyle(LayoutRef layout, StyleRef style, int32_t start, int32_t length);
// Fallback fonts for characters the run's font has no glyph for (off by default).
Status SetFontFallback(LayoutRef layout, bool on);

Status SetLayoutControls(LayoutRef layout, const LayoutControls& controls);
Status GetLayoutControls(LayoutRef layout, LayoutControls* controls);
// Controls of the line that starts at lineStart, over the layout's own for
// that line; kept for callers that lay lines out themselves (drawing a
// range reads the layout's controls). GetLineControls answers
// kTextNotSetErr when the line has none of its own.
Status SetLineControls(LayoutRef layout, int32_t lineStart, const LayoutControls& controls);
Status GetLineControls(LayoutRef layout, int32_t lineStart, LayoutControls* controls);
// The cairo context DrawLayoutText draws into when it is given none.
Status SetLayoutContext(LayoutRef layout, cairo_t* context);
Status GetLayoutContext(LayoutRef layout, cairo_t** context);

// --- line breaking -----------------------------------------------------------

// The end of the line that starts at start when the text is broken at width
// (0: the layout's line width; no line width: the rest of the text). A carriage
// return ends a line; the line includes it. Answers kLineBreakInWordErr when
// the line had to be broken inside a word (no break opportunity fitted). With
// soft set the break is remembered in the layout, replacing those inside the line.
Status BreakLine(LayoutRef layout, int32_t start, double width, bool soft, int32_t* end);
// Breaks the whole range into lines and remembers the soft breaks; *count
// (may be null) receives their number. kLineBreakInWordErr when any line was
// broken inside a word.
Status BatchBreakLines(LayoutRef layout, int32_t start, int32_t length, double width,
                       int32_t* count);
// The remembered soft breaks inside (start, start + length], ascending, at most
// max of them into breaks (which may be null to count only).
Status GetSoftLineBreaks(LayoutRef layout, int32_t start, int32_t length, int32_t max,
                         int32_t* breaks, int32_t* count);

// --- measuring ---------------------------------------------------------------

// Typographic bounds of a range, one trapezoid per line (lines end at soft
// breaks), each line with its baseline origin at (x, y) and turned by the
// layout's rotation about it. Line separators at a line's end take no room.
// At most max trapezoids are written; *count receives how many lines there are.
Status GetGlyphBounds(LayoutRef layout, double x, double y, int32_t start, int32_t length,
                      int32_t max, TextTrapezoid* trapezoids, int32_t* count);
// Advance width, ascent and descent of a range laid out as one line.
Status MeasureLayoutText(LayoutRef layout, int32_t start, int32_t length, double* width,
                         double* ascent, double* descent);
// The ink rectangle of a range drawn as one line at (x, y) (turned with the
// layout's rotation: the rectangle around the turned ink).
Status MeasureTextImage(LayoutRef layout, int32_t start, int32_t length, double x, double y,
                        TextRect* ink);
// The caret's distance from the line start at an offset of the layout's text
// (the text laid out as one line). Trailing: the caret after the character.
Status OffsetToCaret(LayoutRef layout, int32_t offset, bool trailing, double* x);

// --- drawing -----------------------------------------------------------------

// Draws a range as one line with its baseline origin at (x, y) of the context
// (null: the layout's context), placed in the line width by the flush factor,
// stretched by justification, turned by the rotation. The text stays upright
// also when the context's y axis points up. A line separator ending the range
// is not drawn.
Status DrawLayoutText(LayoutRef layout, cairo_t* cr, int32_t start, int32_t length, double x,
                      double y);

// What DrawLayoutText draws of a range, for callers that show the same text
// at many places themselves: the glyphs of one font in one colour. The line
// starts dx along the baseline from the drawing origin (the current point
// DrawLayoutText moves to); each glyph lies at (x, y) from that start, in
// points with y down. False when the drawing holds more than such glyphs
// (several fonts, no colour of its own, underline, shift, a missing glyph, a
// rotation) or nothing.
struct LineGlyph {
  uint32_t index;
  double x, y;
};
struct LineGlyphs {
  cairo_scaled_font_t* font = nullptr;   // a reference of the caller's, released with ReleaseLineGlyphs
  RGBColor16 color = {0, 0, 0};
  double dx = 0;
  std::vector<LineGlyph> glyphs;
};
bool GetLineGlyphs(LayoutRef layout, int32_t start, int32_t length, LineGlyphs* out);
// Releases the glyphs' font; they are left without one.
void ReleaseLineGlyphs(LineGlyphs* glyphs);

}  // namespace txt
