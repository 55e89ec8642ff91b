// Legends that follow their chart's plot frame when it moves or changes
// size: a legend beside or above or below the old frame keeps its place
// against the frame's edge it stood by; one over the frame stays. The
// chart frame code calls it when a user maps the chart, and a chart kind
// whose build grows its own plot frame (the multi-pie's automatic super
// frame) calls it for the frame it made.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"

int16_t FixupLegends(int16_t chartId, const LargeRect* oldFrame, const LargeRect* newFrame);
void AdjustOne(LargeRect* legend, const LargeRect* oldFrame, const LargeRect* newFrame);
