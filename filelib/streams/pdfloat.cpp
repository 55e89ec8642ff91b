// Float conversion between host doubles and 80-bit extended slots, the
// 13-digit rounding, the converter singleton and the PdFloat stream operators.
#include "filelib/streams/pdfloat.h"

#include <loki/Singleton.h>

#include <cmath>
#include <cstring>

#include "filelib/core/errors.h"
#include "filelib/streams/stream.h"

namespace QPIO {

PdFloat PdFloatFromDouble(double value) {
  PdFloat f;
  std::memset(f.bytes, 0, sizeof f.bytes);
  std::memcpy(f.bytes, &value, 8);
  return f;
}

double PdFloatToDouble(const PdFloat& value) {
  double d;
  std::memcpy(&d, value.bytes, 8);
  return d;
}

void swapPdFloat(PdFloat& value) {
  for (int i = 0; i < 5; i++) {
    unsigned char t = value.bytes[i];
    value.bytes[i] = value.bytes[9 - i];
    value.bytes[9 - i] = t;
  }
}

void swapPdFloatWithCopy(const PdFloat& in, PdFloat& out) {
  out = in;
  swapPdFloat(out);
}

// --- 80-bit extended <-> double ---------------------------------------------
// Little-endian layout: bytes 0-7 the 64-bit significand with its explicit
// integer bit, bytes 8-9 the sign and 15-bit exponent (bias 16383).

namespace {

void PutExtended(extended80* out, bool negative, uint32_t exponent, uint64_t significand) {
  std::memcpy(out->bytes, &significand, 8);  // the host is little-endian
  uint16_t se = uint16_t((negative ? 0x8000u : 0u) | (exponent & 0x7FFFu));
  out->bytes[8] = uint8_t(se);
  out->bytes[9] = uint8_t(se >> 8);
}

}  // namespace

void QPIO_dtox80(extended80* out, const double* in) {
  uint64_t bits;
  std::memcpy(&bits, in, 8);
  bool negative = (bits >> 63) != 0;
  uint32_t exp = uint32_t(bits >> 52) & 0x7FF;
  uint64_t frac = bits & ((uint64_t(1) << 52) - 1);
  if (exp == 0x7FF) {
    // Infinity, or a NaN whose payload moves up with the fraction.
    PutExtended(out, negative, 0x7FFF, (uint64_t(1) << 63) | (frac << 11));
  } else if (exp == 0) {
    if (frac == 0) {
      PutExtended(out, negative, 0, 0);
    } else {
      // Subnormal double: normalise into the wider exponent range.
      int shift = 0;
      while ((frac & (uint64_t(1) << 52)) == 0) {
        frac <<= 1;
        shift++;
      }
      PutExtended(out, negative, uint32_t(16383 - 1022 - shift), frac << 11);
    }
  } else {
    PutExtended(out, negative, exp - 1023 + 16383, (uint64_t(1) << 63) | (frac << 11));
  }
}

void QPIO_dtoX80A(extended80* out, const double* in) { QPIO_dtox80(out, in); }

double QPIO_x80tod(const extended80* in) {
  uint64_t sig;
  std::memcpy(&sig, in->bytes, 8);
  uint16_t se = uint16_t(in->bytes[8] | (in->bytes[9] << 8));
  bool negative = (se & 0x8000) != 0;
  int32_t exp = se & 0x7FFF;
  uint64_t sign = negative ? uint64_t(1) << 63 : 0;
  uint64_t bits;
  if (exp == 0x7FFF) {
    uint64_t frac = sig & ~(uint64_t(1) << 63);
    if (frac == 0) {
      bits = sign | (uint64_t(0x7FF) << 52);  // infinity
    } else {
      uint64_t payload = frac >> 11;
      if (payload == 0) payload = uint64_t(1) << 51;  // keep it a NaN
      bits = sign | (uint64_t(0x7FF) << 52) | payload;
    }
  } else if (sig == 0) {
    bits = sign;
  } else {
    // Normalise (also unnormals and pseudo-denormals), then round 64 bits to 53.
    int32_t e = (exp == 0 ? 1 : exp) - 16383;
    while ((sig & (uint64_t(1) << 63)) == 0) {
      sig <<= 1;
      e--;
    }
    int32_t de = e + 1023;  // biased double exponent
    int drop = 11;          // bits of the 64-bit significand that do not fit
    if (de <= 0) drop += 1 - de;
    uint64_t kept;
    if (drop >= 64) {
      // Below half the smallest subnormal, or exactly at it.
      kept = 0;
      bool roundUp = drop == 64 && sig > (uint64_t(1) << 63);
      if (roundUp) kept = 1;
      bits = sign | kept;
      double d;
      std::memcpy(&d, &bits, 8);
      return d;
    }
    kept = sig >> drop;
    uint64_t rest = sig & ((uint64_t(1) << drop) - 1);
    uint64_t half = uint64_t(1) << (drop - 1);
    if (rest > half || (rest == half && (kept & 1))) kept++;
    if (de <= 0) {
      // Subnormal (rounding may carry into the smallest normal, which the
      // bit pattern expresses by itself).
      bits = sign | kept;
    } else {
      if (kept >> 53) {  // rounding carried out of the significand
        kept >>= 1;
        de++;
      }
      if (de >= 0x7FF) bits = sign | (uint64_t(0x7FF) << 52);
      else bits = sign | (uint64_t(de) << 52) | (kept & ((uint64_t(1) << 52) - 1));
    }
  }
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

double* QPIO_x80todA(double* out, const extended80* in) {
  *out = QPIO_x80tod(in);
  return out;
}

// --- rounding -----------------------------------------------------------------

long double SetSignificantDigits(long double x, int16_t digits) {
  // The missing value (a NaN), the infinities and zero travel as they are.
  if (!std::isfinite(x) || x == 0) return x;
  double a = std::fabs(double(x));
  // Outside this range the scale factor leaves the double range: such a
  // value is data all the same and is kept unrounded, never turned into 0.
  if (a <= 2e-300 || a >= 1e300) return x;
  int16_t e = int16_t(std::rint(std::log10(a)));
  double s = std::pow(10.0, double(digits - e));
  double product = double(x) * s;
  // Just above the lower limit the scale leaves the double range; such a
  // value is kept unrounded.
  if (!std::isfinite(s) || !std::isfinite(product)) return x;
  return std::rint(product) / s;
}

// --- conversion ---------------------------------------------------------------

void TranslateFloat(const PdFloat& in, PdFloat& out, const TranslationParams& from, const TranslationParams& to) {
  const bool fromExt = from.GetFloatFormat() == kFloatExtended80;
  const bool toExt = to.GetFloatFormat() == kFloatExtended80;
  if (fromExt == toExt) {
    out = in;
    if (fromExt && ((from.GetEndian() == kLittleEndian) != (to.GetEndian() == kLittleEndian))) swapPdFloat(out);
    return;
  }
  if (fromExt) {
    PdFloat le = in;
    if (from.GetEndian() != kLittleEndian) swapPdFloat(le);
    extended80 x;
    std::memcpy(x.bytes, le.bytes, 10);
    double d = double(SetSignificantDigits(QPIO_x80tod(&x), 13));
    // Bytes 8-9 of the extended form are its exponent, not spare bytes of
    // the double slot: the slot gets the zero bytes a new memory value has,
    // so memory -> file -> memory gives back the same 10 bytes.
    out = PdFloatFromDouble(d);
    return;
  }
  double d = double(SetSignificantDigits(PdFloatToDouble(in), 13));
  extended80 x;
  QPIO_dtox80(&x, &d);
  std::memcpy(out.bytes, x.bytes, 10);
  if (to.GetEndian() != kLittleEndian) swapPdFloat(out);
}

PdFloat FloatConverter::FloatSourceToNative(const PdFloat& value, const TranslationParams& source) const {
  PdFloat result;
  TranslateFloat(value, result, source, native_);
  return result;
}

PdFloat FloatConverter::FloatNativeToDest(const PdFloat& value, const TranslationParams& destination) const {
  PdFloat result;
  TranslateFloat(value, result, native_, destination);
  return result;
}

bool FloatConverter::KeepsBytesWith(const TranslationParams& other) const {
  // Between double forms TranslateFloat copies the slot as it is.
  return native_.GetFloatFormat() != kFloatExtended80 && other.GetFloatFormat() != kFloatExtended80;
}

FloatConverter& TheFloatConverter() {
  return Loki::SingletonHolder<FloatConverter, Loki::CreateStatic, Loki::DefaultLifetime,
                               Loki::SingleThreaded>::Instance();
}

// --- stream operators ---------------------------------------------------------

QPStream& QPStream::operator<<(const PdFloat& value) {
  if (!DataOutput()) return *this;
  PdFloat out = TheFloatConverter().FloatNativeToDest(value, GetTranslationParams());
  WriteBlock(out.bytes, 8);
  BeginArrayIO(1);
  *this << out.bytes[8] << out.bytes[9];
  EndArrayIO();
  return *this;
}

QPStream& QPStream::operator>>(PdFloat& value) {
  if (GetVPRInfo().IsWin50File()) {
    double d;
    *this >> d;
    BeginArrayIO(1);
    std::memcpy(value.bytes, &d, 8);
    *this >> value.bytes[8] >> value.bytes[9];
    EndArrayIO();
    return *this;
  }
  PdFloat stored;
  ReadBlock(stored.bytes, 8);
  BeginArrayIO(1);
  *this >> stored.bytes[8] >> stored.bytes[9];
  value = TheFloatConverter().FloatSourceToNative(stored, GetTranslationParams());
  EndArrayIO();
  return *this;
}

}  // namespace QPIO
