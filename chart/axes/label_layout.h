// Label text layout: a label's text, stripped of its inline codes, laid out
// with a base style and reduced, shifted superscript and subscript styles
// applied run by run, broken into lines at the width it was measured at, and
// drawn from the bottom of the label box upward in a Quartz context whose
// transform maps the label's own frame (origin at its bottom-left corner, x
// along the text, y up, points).
//
// The label measurer (label_elements.h) builds the same layout to measure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/axes/label_records.h"
#include "chart/axes/text_controls.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/quartz.h"

// A label being drawn or measured: its stripped text and what the record
// and the caller give.
struct LabelDrawState {
  std::string text;             // stripped UTF-8
  std::vector<uint8_t> shifts;  // one per UTF-16 unit of the stripped text
  int16_t lineCount = 0;
  int32_t ascent = 0, descent = 0, width = 0;  // large units
  int16_t alignment = 0;        // 1 left, 2 centre, 4 right, others the system direction
  int16_t sizePercent = 100;    // of raised and lowered characters
  int16_t textSize = 0;         // points
  int16_t fontFamily = 0;
  // The colour of drawn text. The text layer draws outside the Quartz
  // context's fill, so the styles carry the context's text colour.
  bool hasColor = false;
  txt::RGBColor16 color{0, 0, 0};
  // The stripped text as UTF-16 units (one shift byte each), the record's
  // text byte count (codes included), and the run walk over them.
  std::u16string units;
  int16_t textBytes = 0;
  int16_t nextRunStart = 0;
  int16_t runStart = 0, runShift = 0, runLength = 0;
  const char16_t* runText = nullptr;
  bool breakAfterRun = false;
  int32_t firstBaseline = 0, lineAdvance = 0;  // large units, from CalcBaseLine
};

// The text layout of one label and what it owns.
struct LayoutStuff {
  int16_t fontFamily = 0;  // 0 after the font was replaced by the system font
  Fixed size = 0;
  uint8_t style = 0;
  std::u16string chars;
  txt::StyleRef baseStyle = 0, superStyle = 0, subStyle = 0;
  Fixed superTop = 0;      // ascent + shift of the superscript style
  Fixed subBottom = 0;     // descent - shift of the subscript style
  uint8_t newBaseline = 0;
  txt::LayoutRef layout = 0;
};

// The new-baseline mode (0 or 0x8000000) of the label being laid out; set
// by label drawing and measuring, read by InitLayoutStuff.
extern uint32_t newBaselineCalc;
constexpr uint32_t kElemNewBaseline = 0x8000000;

void InitLayoutStuff(LayoutStuff* stuff, Fixed size, uint8_t style, int16_t fontFamily);
// Builds the three styles and the layout; 0 with no layout for an empty text.
txt::Status MakeLabelLayout(const LabelDrawState& state, LayoutStuff* stuff);
// shift: 0 plain, 1 superscript, -1 subscript.
txt::Status MakeATSUIStyle(int16_t fontFamily, uint8_t style, Fixed size, Fixed baseAscent, int16_t percent,
                           int16_t shift, txt::StyleRef* out);
void DoneWithLayoutStuff(LayoutStuff* stuff);

// 1 flush left 0, 2 centred 0.5, 4 flush right 1.0; others follow the system direction.
Fract atsuFlushFactorFromQPAlignment(int16_t alignment);

// Breaks the line that starts at start at the width (points) and remembers
// the break; a word longer than the width is not cut but ends its line.
txt::Status BreakLabelLine(LayoutStuff* stuff, int32_t start, double width, int32_t* end);

// Breaks and draws the layout in a box of the label's frame whose
// bottom-left corner is at (0, 0): the last line's baseline sits one descent
// above the bottom, lines one ascent + descent apart.
txt::Status atsuDrawLabelInBox(LayoutStuff* stuff, const Rect& box);

// Fills the state from a label record of size bytes: stripped text, shift
// codes, size percentage, line count and metrics. A text byte count that
// reaches past the record (a damaged document) is cut at its end.
void SetupLabel(LabelDrawState* state, const LabelRecord* record, int32_t size);

// Run by run over a prepared label (SetupLabel): the next run of characters
// of one shift code, up to the record's text byte count (so a final plain
// run also takes the cleared codes past the stripped text); sets the run's
// start, code, first character and length and whether a line break follows
// it. 1 while characters follow the run, else 0.
int16_t NextRun(LabelDrawState* state);
// The first baseline and line advance of the label's lines in the current
// port's font, room made for raised and lowered characters (by the
// new-baseline mode always, else only where the rest of the text has
// them). 1.
int16_t CalcBaseLine(LabelDrawState* state);
// The offset (large units) that aligns the text, trailing blanks left out,
// in the label's width: right (4) the whole difference, centred (2) half of
// it, never below 0; 0 for any other alignment.
int32_t CalcAlignOffset(const LabelDrawState& state);

// Lays out and draws the label in the context.
txt::Status CGContextRenderLabel(gfx::CGContextRef context, const LabelDrawState& state, Fixed size,
                                 uint8_t style, const Rect& box);

// Draws a string in one style with its base point at the rectangle's origin.
txt::Status CGContextRenderCFString(gfx::CGContextRef context, const std::u16string& string, txt::StyleRef style,
                                    CGRect rect);
