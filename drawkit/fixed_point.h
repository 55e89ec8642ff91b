// 16.16 fixed-point arithmetic for the curve tables and blends: the product,
// the ratio of two integers, rounding to an integer and conversion to double.
// Products and ratios round to the nearest 1/65536, halves upward.
#pragma once

#include <cstdint>

typedef int32_t Fixed;

constexpr Fixed kFixedOne = 0x10000;

Fixed FixMul(Fixed a, Fixed b);
Fixed FixRatio(int16_t numerator, int16_t denominator);  // 0x7FFFFFFF (signed) for a zero denominator
int16_t FixRound(Fixed value);                           // nearest integer, halves upward
double Fix2X(Fixed value);
