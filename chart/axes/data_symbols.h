// The data symbols of the line-like, scatter, high-low and range kinds: one
// fast-symbol element per series and sub-series (the low, high and third
// value of high-low and range charts), one member per point that has a value
// and a symbol. The drawing element class draws and hits the members.
#pragma once

#include <cstdint>

struct SymbolBuildState;

// 0 or the first error; nothing is built when the chart shows neither
// symbols nor value labels.
int16_t BuildSymbols(int16_t switched);
// One pass over all series, sub-series and categories of the current axis
// segments.
int16_t BuildBrokenSymbols(SymbolBuildState* state);
