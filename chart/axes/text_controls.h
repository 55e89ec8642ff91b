// One-call style attributes and layout controls over the text layer.
//
// Chart text sets and reads single attributes of a text style and single
// controls of a text layout by their numeric tag, one call each, instead of
// building lists of tags and values. Values travel in the fixed-point forms
// the chart code keeps (Fixed 16.16 points, Fract 2.30 factors); the text
// layer underneath works in doubles. Also here: the font metrics of a style
// and the flush factor of the classic text alignment codes.
//
// Every call answers the text layer's status (0 success). A tag that the
// layer has no counterpart for answers txt::kTextParamErr and changes nothing.
#pragma once

#include <cstdint>

#include "drawkit/fixed_point.h"
#include "foundation/unitext.h"  // GetSysDirection, FlushnessForAlignment
#include "platform/text/text_layout.h"

typedef int32_t Fract;  // 2.30: 1.0 is 0x40000000
constexpr Fract kFractOne = 0x40000000;

// Style attribute tags.
enum : uint32_t {
  kTagBold = 256,
  kTagItalic = 257,
  kTagUnderline = 258,
  kTagCondensed = 259,
  kTagExtended = 260,
  kTagFont = 261,          // 4-byte txt::FontRef
  kTagSize = 262,          // Fixed points
  kTagColor = 263,         // txt::RGBColor16
  kTagVerticalChar = 265,  // 16-bit: only 0 (horizontal) is laid out
  kTagShift = 269,         // Fixed points, up positive
  kTagHangingInhibit = 271,  // Fract: accepted, nothing hangs here
  kTagBaselineClass = 274,   // 32-bit: accepted, lines sit on the Roman baseline
  kTagPriorityJustOverride = 275,  // 80-byte record: accepted, no effect
  kTagNoCaretAngle = 277,    // Boolean: accepted, carets are upright
  kTagAscent = 284,        // Fixed, read only
  kTagDescent = 285,
  kTagLeading = 286,
};

// Layout control tags.
enum : uint32_t {
  kTagLineWidth = 1,       // Fixed points
  kTagLineRotation = 2,    // Fixed degrees
  kTagLineDirection = 3,   // Boolean: only false (left to right)
  kTagJustification = 4,   // Fract
  kTagFlush = 5,           // Fract
  kTagBaselineValues = 6,  // 128-byte record: accepted, no effect
  kTagLayoutOptions = 7,   // txt::kLayoutDisplayOnly, txt::kLayoutLastLineNotJustified
  kTagLineAscent = 8,      // Fixed points; 0 the fonts'
  kTagLineDescent = 9,
  kTagTruncation = 12,     // 32-bit: 0 none, 2 truncate at the end
  kTagQuartzContext = 32767,
};

constexpr int32_t kPriorityJustOverrideSize = 80, kBaselineValuesSize = 128;


// --- style attributes ----------------------------------------------------------
txt::Status atsuSetBooleanAttribute(txt::StyleRef style, bool value, uint32_t tag);
txt::Status atsuSetFixedAttribute(txt::StyleRef style, Fixed value, uint32_t tag);
txt::Status atsuSetIntAttribute(txt::StyleRef style, int32_t value, uint32_t tag);
txt::Status atsuSetShortAttribute(txt::StyleRef style, int16_t value, uint32_t tag);
txt::Status atsuSetFractAttribute(txt::StyleRef style, Fract value, uint32_t tag);
// No style attribute here takes a pointer: kTextParamErr.
txt::Status atsuSetPtrAttribute(txt::StyleRef style, void* value, uint32_t tag);
txt::Status atsuSetColor(txt::StyleRef style, const txt::RGBColor16& color);
txt::Status atsuSetBaselineClass(txt::StyleRef style, uint32_t baselineClass);
txt::Status atsuSetPriorityJustOverride(txt::StyleRef style, const void* record);
// Reads one attribute into value (size bytes). An attribute the style never
// had set reads as the layer's default and answers 0.
txt::Status atsuGetOneAttribute(txt::StyleRef style, uint32_t tag, int32_t size, void* value);

// --- layout controls -------------------------------------------------------------
txt::Status atsuSetBooleanLayoutControl(txt::LayoutRef layout, bool value, uint32_t tag);
txt::Status atsuSetFixedLayoutControl(txt::LayoutRef layout, Fixed value, uint32_t tag);
txt::Status atsuSetFractLayoutControl(txt::LayoutRef layout, Fract value, uint32_t tag);
txt::Status atsuSetShortLayoutControl(txt::LayoutRef layout, int16_t value, uint32_t tag);
// The Quartz context (kTagQuartzContext) the layout draws into; null for none.
txt::Status atsuSetPtrLayoutControl(txt::LayoutRef layout, void* value, uint32_t tag);
txt::Status atsuSetLayoutOptions(txt::LayoutRef layout, uint32_t options);
txt::Status atsuSetLayoutBaselineValues(txt::LayoutRef layout, const void* record);
txt::Status atsuSetLayoutLineSpan(txt::LayoutRef layout, Fixed ascent, Fixed descent);
// Reads one control into value (size bytes); a control never set reads as
// its default and answers 0.
txt::Status atsuGetOneLayoutControl(txt::LayoutRef layout, uint32_t tag, int32_t size, void* value);
// Ascent (tag 8), then, when that worked, descent (tag 9); the last status.
txt::Status atsuGetLayoutLineSpan(txt::LayoutRef layout, Fixed* ascent, Fixed* descent);

// --- line controls: the controls of the line that starts at lineStart ---------------
txt::Status atsuSetFixedLineControl(txt::LayoutRef layout, int32_t lineStart, Fixed value, uint32_t tag);
txt::Status atsuSetFractLineControl(txt::LayoutRef layout, int32_t lineStart, Fract value, uint32_t tag);
txt::Status atsuSetLineBaselineValues(txt::LayoutRef layout, int32_t lineStart, const void* record);
txt::Status atsuSetLineOptions(txt::LayoutRef layout, int32_t lineStart, uint32_t options);
txt::Status atsuSetLineSpan(txt::LayoutRef layout, int32_t lineStart, Fixed ascent, Fixed descent);
// Reads the line's own control; a control the line never set reads as the
// layout's.
txt::Status atsuGetOneLineControl(txt::LayoutRef layout, int32_t lineStart, uint32_t tag, int32_t size,
                                  void* value);
txt::Status atsuGetLineSpan(txt::LayoutRef layout, int32_t lineStart, Fixed* ascent, Fixed* descent);

// --- font metrics -----------------------------------------------------------------
// The style's font ascent, descent, leading and cross-stream shift; 0 when
// they cannot be read.
Fixed GetATSUFontAscent(txt::StyleRef style);
Fixed GetATSUFontDescent(txt::StyleRef style);
Fixed GetATSUFontLeading(txt::StyleRef style);
Fixed GetATSUShift(txt::StyleRef style);

// Flush factor of a classic alignment code (FlushnessForAlignment as a
// Fract): -2 left 0, 1 centre 0.5, -1 right 1.0; any other code follows the
// system direction.
Fract atsuFlushFactorFromTEAlignment(int16_t alignment);

// Conversions between the fixed-point forms and the layer's doubles.
double FixedToPoints(Fixed value);
Fixed PointsToFixed(double points);
double FractToDouble(Fract value);
Fract DoubleToFract(double value);
