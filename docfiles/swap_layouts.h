// The layout tables of the table-driven byte swap (see swap_layouts.cpp).
#pragma once

#include <cstdint>

constexpr int16_t kSwapLayoutCount = 161;
constexpr int16_t kSwapLayoutEnd = -162;

const int16_t* SwapLayoutWords();
int32_t SwapLayoutWordCount();
// The layout code of a chart format item id; 0 for an id outside 1 to 322.
int16_t FormatItemLayout(int16_t id);
