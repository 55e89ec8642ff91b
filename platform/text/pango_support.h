// Pango plumbing shared by the text module's sources (not for other folders).
//
// One Pango context serves every measurement and drawing: 72 dots per inch so
// that one unit is one point, no hinting and unrounded glyph positions, so a
// text measures the same whatever context it is later drawn on.
#pragma once

#include "platform/text/fonts.h"

#include <pango/pangocairo.h>

#include <future>
#include <string>

namespace txt {

// A new context set up as the shared one is, on a font map of its own.
PangoContext* NewMeasuringContext();

// The shared context (made on first use; while work handed it ahead runs,
// its first use waits for that work).
PangoContext* SharedPangoContext();

// Hands the shared context to work on a thread of its own: until the work is
// ready, only that thread uses the context (through AheadPangoContext) and
// SharedPangoContext waits. False, and nothing handed, when the context is
// already in use.
bool HandContextAhead(std::shared_future<void> work);
PangoContext* AheadPangoContext();
// On the thread the context was handed to: the font's metrics read into the
// store FontMetrics answers from, and the font's search kept by the font map.
void ReadFontMetricsAhead(int16_t family, double size, uint8_t style);

// A font description for a family number, size in points (0 or less: 12) and
// QuickDraw style bits (bold and italic; the rest are attributes). A family
// that is not installed lays out in the system font's family.
PangoFontDescription* NewFontDescription(int16_t family, double size, uint8_t style);

// Appends underline and condense/extend letter spacing for the style bits to
// attrs over the byte range [start, end).
void AddFaceAttributes(PangoAttrList* attrs, uint8_t style, unsigned start, unsigned end);

// Appends a code point as UTF-8 (the layouts' text is UTF-8).
void AppendUtf8(std::string* out, uint32_t cp);

// Whether the cairo context's user space has its y axis pointing up (a
// mirrored transform), so text must be flipped to stand upright.
bool ContextIsYUp(cairo_t* cr);

// Tangent of the slant of an italic face (0 for upright text).
double ItalicSlant(PangoLayout* layout);

struct TextSpec;
// The label cache's layout of a one-line UTF-8 label (kept by the cache; valid
// until the next cache call). The text must be valid UTF-8.
PangoLayout* CachedLabelLayout(const std::string& utf8, const TextSpec& spec);

// Advance width of the widest glyph of a font, in points at the given size.
double MaxAdvanceWidth(int16_t family, double size, uint8_t style);

// Ascent, descent and line height of a font, in points at the given size;
// false when no font loads.
bool FontMetrics(int16_t family, double size, uint8_t style, double* ascent, double* descent, double* height);

inline double FromPango(int v) { return double(v) / PANGO_SCALE; }

}  // namespace txt
