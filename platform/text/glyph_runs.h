// Runs of one glyph line shown together. A chart draws one symbol character
// thousands of times, and each text draw of Cairo costs far more
// than the few pixels it paints. A run gathers copies of one character (the
// same glyphs, font, colour and transform but for where each copy stands)
// drawn one after another into one context, and shows them at once when the
// run is flushed, with the picture each copy drawn on its own would give:
//
// - on an image surface (device scale 1, the over operator) the copies'
//   coverage is combined the way successive paints combine it, in a mask that
//   is painted once (overlapping edges may differ by a level of 255);
// - on any other surface the glyphs are shown in one call, in their order;
// - copies of more than one glyph on an image surface are shown one by one.
//
// A copy is placed exactly as DrawLayoutText would place it: with its
// context's transform moved to `at` and scaled by `scale`, upright when the
// context's y axis points up.
#pragma once

#include <cstddef>

#include "platform/graphics/quartz.h"
#include "platform/text/text_layout.h"

namespace txt {

// Adds a copy of the glyphs in the colour to the run of the context, after
// flushing a run it cannot join. False when the copy cannot be shown this way
// (no context, a transform that cannot be inverted, a context in error);
// nothing is added.
bool AddToGlyphRun(gfx::CGContextRef ctx, const LineGlyphs& glyphs, const RGBColor16& color, float atX,
                   float atY, float scale);
// Adds a copy of the glyphs at each of the points (x, y as AddToGlyphRun
// takes them), in their order: the run count calls of AddToGlyphRun would
// make, with the context's transform read and the run's fit checked once.
// False when no copy can be shown this way; then nothing is added.
bool AddCopiesToGlyphRun(gfx::CGContextRef ctx, const LineGlyphs& glyphs, const RGBColor16& color,
                         const CGPoint* at, size_t count, float scale);
// Shows what the run holds and empties it.
void FlushGlyphRun();

}  // namespace txt
