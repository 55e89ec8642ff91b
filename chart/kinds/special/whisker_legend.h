// The glyph legend of the whisker (kind 45), volume-whisker (74) and candle
// (46) charts: a sample whisker with the labels of its open and close
// ticks, or a rising and a falling candle with their labels, in a frame the
// user may move and size. Its place, size and glyph sizes live in
// WhiskerOptions (item 282); the legend builder calls it after the chart's
// parts, and the legend drags store a moved or sized frame through it.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"

enum : int16_t {
  kWhiskerLegendFramePart = 286,
  kCandleLegendFramePart = 287,
  kLegendWhiskerPart = 288,
  kLegendRisingPart = 289,
  kLegendFallingPart = 290,
  kCandleLegendTextPart = 291,
  kWhiskerLegendTextPart = 292,
  kWhiskerLegendStrings = 5007,
};

// A new legend's top-left corner goes to position; keepOffset 1 keeps a
// placed legend at its stored offset from the plot frame. 0 or an error.
int16_t BuildWhiskerLegend(const LargePoint* position, uint16_t keepOffset);
// Stores a moved or sized frame; byUser 1 for a drag by the user, which
// marks the legend as moved or sized by hand.
void SetWhiskerLegendRect(const LargeRect* oldFrame, const LargeRect* newFrame, uint16_t byUser);
