// Maths and text comparison shared by the formula engine, the importers, the
// chart code, sorting and the keyword tables.
//
// A missing value is any double that NaNCheck answers non-zero for.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

// --- missing values --------------------------------------------------------------
int16_t PFullNaNCheck(const double* value);  // 0 finite, 1 NaN, 256 +inf, -256 -inf
int16_t PNaNCheck(const double* value);
int16_t NaNCheck(double value);
double Nan(int16_t code);                   // a quiet NaN tagged with the code's low byte

// True when b is exactly 0 and |a| < 1e-300, or when |(b - a) / b| < 1e-8.
bool IsClose(double a, double b);

// --- numbers ---------------------------------------------------------------------
double TenPower(int16_t n);
double IntExp(double x, int32_t n);
double SQUARE(double x);
double TRUNCATE(double x);
double ROUND(double x);                     // halves away from zero
// x truncated to a 32-bit integer: 0 for NaN, the nearest end beyond the range.
int32_t SaturatedLong(double x);
void WKSAdjust(double* value);              // 13 or 14 significant digits
// Scans a number at the start of text; stores it (NaN when there is none) and
// answers how many characters follow it. A decimal separator other than '.'
// is first replaced by '.' in the caller's text.
int16_t str2ext(char* text, double* value);
// The decimal separator str2ext reads, set by the number-format module from
// its copy of the locale's number settings; '.' until then.
void SetStr2ExtDecimalSeparator(char separator);
int16_t Str2ExtWithSeparator(char* text, double* value, char decimalSeparator);
// A whole-text number in -32767..32767: stored truncated, 0; out of range: 1;
// otherwise the answer of str2ext.
int16_t str2short(char* text, int16_t* value);

double CSC(double x);
double SEC(double x);
double COT(double x);
double ACSC(double x);
double ASEC(double x);
double ACOT(double x);
double CSCH(double x);
double SECH(double x);
double COTH(double x);
double ACSCH(double x);
double ASECH(double x);
double ACOTH(double x);

// --- text comparison (script-aware collation; texts are UTF-8) -----------------
int16_t CIntcmp(const char* a, const char* b);
int16_t PIntcmp(const unsigned char* a, const unsigned char* b);
int16_t Intcmp(const char* a, int32_t lengthA, const char* b, int32_t lengthB);
// The same order with letter case ignored: texts that differ only in case
// answer 0. An order sorted by Intcmp is sorted by this one too.
int16_t IntcmpIgnoringCase(const char* a, int32_t lengthA, const char* b, int32_t lengthB);
void MyUprString(char* text);

// --- user break ------------------------------------------------------------------
// The user-break test of long loops: polls for Command-period at most once a
// second (60 ticks) and answers 1 while it is held, else 0. The keyboard is
// asked through CommandPeriod (uitools.h) unless another test is installed
// with SetCommandPeriodTest; with a null test nothing breaks.
int16_t TermCheck();
typedef bool (*CommandPeriodTest)();
void SetCommandPeriodTest(CommandPeriodTest test);

// --- bytes -----------------------------------------------------------------------
void SmallMove(const void* source, void* target, int16_t count);
// Appends the bytes of source to target: 0, or 2 when target cannot grow.
int16_t AppendHandle(Handle target, Handle source);
