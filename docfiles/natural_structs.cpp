// The record layouts of the old stored forms: which fields are 10-byte
// floating-point slots. Each layout is its size in bytes, then one code per
// field (0 or more: bytes kept; -1: a slot; -101 to -141: a nested layout),
// then -142. Layout k (from 1) has the code -(100 + k).
#include "docfiles/natural_structs.h"

namespace {

constexpr int16_t X = -1;
constexpr int16_t E = -142;

const int16_t kNaturalStructs[] = {
    /* -101 */ 60, X, X, X, X, X, X, E,
    /* -102 */ 126, 4, -103, 4, -104, 8, 8, 4, 46, E,
    /* -103 */ 22, 1, 1, X, X, E,
    /* -104 */ 30, 1, 1, 8, X, X, E,
    /* -105 */ 58, 2, 4, -111, 8, E,
    /* -106 */ 1220, -105, -107, -107, -107, -107, -107, -107, -107, E,
    /* -107 */ 166, 30, 4, 4, X, X, X, 2, X, 2, 8, 2, 2, 2, X, X, 2, 2, X, 2, 2, 2, 4, 2, 2, 2, X, X, E,
    /* -108 */ 12, X, 2, E,
    /* -109 */ 20, X, X, E,
    /* -110 */ 56, 12, X, X, X, X, 4, E,
    /* -111 */ 44, X, X, 4, 4, 16, E,
    /* -112 */ 24, X, 2, 2, X, E,
    /* -113 */ 14, 4, X, E,
    /* -114 */ 20, 2, X, 4, 4, E,
    /* -115 */ 58, 4, 4, 2, 2, 2, 2, 2, 8, X, X, X, 2, E,
    /* -116 */ 68, 4, 16, 8, 8, 8, 8, X, 4, 2, E,
    /* -117 */ 32, 4, 2, 4, X, 2, X, E,
    /* -118 */ 120, 30, 2, X, X, 64, 4, E,
    /* -119 */ 36, 2, 2, X, X, X, 1, 1, E,
    /* -120 */ 26, 4, 2, 2, 2, 2, X, 2, 2, E,
    /* -121 */ 50, 4, 2, X, X, X, 2, X, 2, E,
    /* -122 */ 16, 2, 2, 2, X, E,
    /* -123 */ 66, 2, X, X, X, 2, X, X, X, 2, E,
    // Declares 206 bytes though its fields add up to 212: a walk stops at
    // the declared size, so the last field is never reached.
    /* -124 */ 206, -123, -123, -123, 2, 4, 2, 4, 2, E,
    /* -125 */ 56, 30, 4, 2, X, X, E,
    /* -126 */ 144, 2, 2, 4, 4, 4, 4, 8, 2, -134, -134, -134, 4, 4, 4, 4, 4, 4, E,
    /* -127 */ 30, 2, X, X, 2, 4, 2, E,
    /* -128 */ 12, 2, X, E,
    /* -129 */ 16, 2, X, 4, E,
    /* -130 */ 402, 2, 2, -121, -120, 2, 4, 2, 2, 4, 4, 4, 4, 24, 16, X, 16, 2, 4, 2, 4, 8, 8, 8, 4, 2, 12,
    2, 4, 4, 24, 2, 2, 24, 4, -134, -134, -131, -134, E,
    /* -131 */ 20, X, 2, 8, E,
    /* -132 */ 46, -134, 8, 2, 2, 2, 2, E,
    /* -133 */ 92, 4, 2, 4, 4, 4, X, 64, E,
    /* -134 */ 30, X, X, X, E,
    /* -135 */ 130, 8, 2, 2, 2, 2, X, X, 4, 4, 4, 80, 2, E,
    /* -136 */ 62, 2, 2, 4, -104, 24, E,
    /* -137 */ 24, 4, X, X, E,
    /* -138 */ 128, 4, 4, -137, -137, -137, -137, -137, E,
    /* -139 */ 20, 4, -140, X, 2, E,
    /* -140 */ 4, 2, 2, E,
    /* -141 */ 94, 30, 4, 4, X, X, X, 2, X, 4, 2, 2, 4, 2, E,
};

}  // namespace

const int16_t* NaturalStructWords() { return kNaturalStructs; }
int32_t NaturalStructWordCount() { return int32_t(sizeof kNaturalStructs / sizeof kNaturalStructs[0]); }
