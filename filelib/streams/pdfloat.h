// PdFloat: the 10-byte slot of a measured value, and float conversion.
//
// In document files the slot holds an 80-bit extended value (big-endian in
// the old Mac file, little-endian in the common file), in the Windows 5.0
// file an 8-byte double, and in the memory image a host double in its first
// 8 bytes. Every change of format rounds the value to 13 significant digits,
// so that the excess precision of the extended form does not survive a round
// trip. Magnitudes too huge or too tiny to round (at least 1e300, at most
// 2e-300, the subnormals among them) and the infinities are kept unrounded:
// the extended form holds every double exactly. A NaN, the missing value of
// the data sheets, stays a NaN in both forms.
//
// The stream operators of PdFloat are members of QPStream (stream.h); they
// convert through the process-wide FloatConverter.
#pragma once

#include <cstdint>

#include "filelib/streams/translation_params.h"

namespace QPIO {

struct PdFloat {
  unsigned char bytes[10];
};
static_assert(sizeof(PdFloat) == 10, "a PdFloat is a 10-byte slot");

// The 10 bytes of an 80-bit extended value.
struct extended80 {
  unsigned char bytes[10];
};

// Memory form: a host double in bytes 0-7; bytes 8-9 are carried along
// between double forms and are zero in a value converted from the extended
// form.
PdFloat PdFloatFromDouble(double value);
double PdFloatToDouble(const PdFloat& value);

void TranslateFloat(const PdFloat& in, PdFloat& out, const TranslationParams& from, const TranslationParams& to);
long double SetSignificantDigits(long double x, int16_t digits);
void swapPdFloat(PdFloat& value);
void swapPdFloatWithCopy(const PdFloat& in, PdFloat& out);

// Exact conversions between a double and the extended form in little-endian
// byte order (significand first). Narrowing rounds to nearest, ties to even.
void QPIO_dtox80(extended80* out, const double* in);
void QPIO_dtoX80A(extended80* out, const double* in);
double QPIO_x80tod(const extended80* in);
double* QPIO_x80todA(double* out, const extended80* in);

// The native form (little-endian doubles) and the conversions to and from it.
class FloatConverter {
 public:
  FloatConverter() : native_(kLittleEndian, kFloatDouble, kPackingNotSet, kInputStream) {}
  PdFloat FloatSourceToNative(const PdFloat& value, const TranslationParams& source) const;
  PdFloat FloatNativeToDest(const PdFloat& value, const TranslationParams& destination) const;
  // Whether both conversions between the native form and other answer
  // every value unchanged.
  bool KeepsBytesWith(const TranslationParams& other) const;
  const TranslationParams& Native() const { return native_; }

 private:
  TranslationParams native_;
};

// The one converter of the process: made on first use, destroyed at exit;
// asked for after that it throws std::logic_error "Dead Reference Detected".
FloatConverter& TheFloatConverter();

}  // namespace QPIO
