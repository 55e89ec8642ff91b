// The table of record layouts used by naturalization (see natural_structs.cpp).
#pragma once

#include <cstdint>

constexpr int16_t kNaturalStructCount = 41;

const int16_t* NaturalStructWords();
int32_t NaturalStructWordCount();
