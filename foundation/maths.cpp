// Missing values, numbers, text comparison, the user-break test and byte copies.
#include "foundation/maths.h"

#include <strings.h>
#include <unicode/ucol.h>

#include <charconv>
#include <cmath>
#include <cstring>

#include "foundation/uitools.h"
#include "platform/clock/clock.h"

int16_t PFullNaNCheck(const double* value) {
  double v = *value;
  if (std::isnan(v)) return 1;
  if (std::isinf(v)) return v > 0 ? 256 : -256;
  return 0;
}

int16_t PNaNCheck(const double* value) { return PFullNaNCheck(value); }
int16_t NaNCheck(double value) { return PFullNaNCheck(&value); }

double Nan(int16_t code) {
  char tag[2] = {char(code & 0xFF), 0};
  return std::nan(tag);
}

bool IsClose(double a, double b) {
  if (b == 0.0) return std::fabs(a) < 1e-300;
  return std::fabs((b - a) / b) < 1e-8;
}

namespace {
const double kPowersUp[30] = {1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10,
                              1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20,
                              1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30};
const double kPowersDown[30] = {1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10,
                                1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19, 1e-20,
                                1e-21, 1e-22, 1e-23, 1e-24, 1e-25, 1e-26, 1e-27, 1e-28, 1e-29, 1e-30};
}  // namespace

double TenPower(int16_t n) {
  if (n == 0) return 1.0;
  if (n >= 1 && n <= 30) return kPowersUp[n - 1];
  if (n <= -1 && n >= -30) return kPowersDown[-n - 1];
  return IntExp(10.0, n);
}

double IntExp(double x, int32_t n) {
  // Repeated squaring of the base, or for a negative exponent of its
  // reciprocal: taking the reciprocal of the positive power instead would
  // overflow to infinity on the way to a subnormal result (10^-320 gave 0).
  uint32_t e = n < 0 ? 0u - uint32_t(n) : uint32_t(n);
  double result = 1.0, base = n < 0 ? 1.0 / x : x;
  while (e) {
    if (e & 1) result *= base;
    base *= base;
    e >>= 1;
  }
  return result;
}

double SQUARE(double x) { return x * x; }
double TRUNCATE(double x) { return std::trunc(x); }
double ROUND(double x) { return std::round(x); }

int32_t SaturatedLong(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return INT32_MAX;
  if (x <= -2147483648.0) return INT32_MIN;
  return int32_t(x);
}

void WKSAdjust(double* value) {
  double x = *value;
  if (NaNCheck(x) || x == 0.0) return;
  int16_t e = int16_t(ROUND(std::log10(std::fabs(x))));
  int16_t d = int16_t(13 - e);
  *value = ROUND(x * TenPower(d)) * TenPower(int16_t(-d));
}

namespace {

// The length of the decimal number at the start of text: sign, digits,
// optional fraction and exponent; 0 when there is none.
size_t ScanNumber(const char* text) {
  size_t i = 0;
  if (text[i] == '+' || text[i] == '-') i++;
  size_t digits = 0;
  while (text[i] >= '0' && text[i] <= '9') i++, digits++;
  if (text[i] == '.') {
    i++;
    while (text[i] >= '0' && text[i] <= '9') i++, digits++;
  }
  if (!digits) return 0;
  if (text[i] == 'e' || text[i] == 'E') {
    size_t j = i + 1;
    if (text[j] == '+' || text[j] == '-') j++;
    if (text[j] >= '0' && text[j] <= '9') {
      while (text[j] >= '0' && text[j] <= '9') j++;
      i = j;
    }
  }
  return i;
}

}  // namespace

int16_t Str2ExtWithSeparator(char* text, double* value, char decimalSeparator) {
  if (decimalSeparator != '.') {
    if (char* sep = std::strchr(text, decimalSeparator)) *sep = '.';
  }
  size_t start = 0;
  while (text[start] == ' ' || text[start] == '\t') start++;
  size_t total = std::strlen(text);
  size_t n = ScanNumber(text + start);
  if (!n) {
    *value = Nan(0);
    return int16_t(total > 32767 ? 32767 : total);
  }
  const char* begin = text + start + (text[start] == '+' ? 1 : 0);
  double v = 0.0;
  auto result = std::from_chars(begin, text + start + n, v);
  if (result.ec == std::errc::result_out_of_range) {
    bool negative = text[start] == '-';
    // Too large becomes an infinity, too small zero, as the decimal scanner does.
    bool large = false;
    for (const char* p = begin; p < text + start + n; p++)
      if (*p == 'e' || *p == 'E') { large = p[1] != '-'; break; }
    v = large ? HUGE_VAL : 0.0;
    if (negative) v = -v;
  }
  *value = v;
  size_t behind = total - start - n;
  return int16_t(behind > 32767 ? 32767 : behind);
}

namespace {
char gStr2ExtDecimal = '.';
}  // namespace

void SetStr2ExtDecimalSeparator(char separator) { gStr2ExtDecimal = separator; }

int16_t str2ext(char* text, double* value) {
  return Str2ExtWithSeparator(text, value, gStr2ExtDecimal);
}

int16_t str2short(char* text, int16_t* value) {
  double v;
  int16_t behind = str2ext(text, &v);
  if (behind != 0 || NaNCheck(v)) return behind ? behind : 1;
  if (v < -32767.0 || v > 32767.0) return 1;
  *value = int16_t(std::trunc(v));
  return 0;
}

double CSC(double x) { return 1.0 / std::sin(x); }
double SEC(double x) { return 1.0 / std::cos(x); }
double COT(double x) { return 1.0 / std::tan(x); }
double ACSC(double x) { return std::asin(1.0 / x); }
double ASEC(double x) { return std::acos(1.0 / x); }
double ACOT(double x) { return M_PI / 2.0 - std::atan(x); }
double CSCH(double x) { return 1.0 / std::sinh(x); }
double SECH(double x) { return 1.0 / std::cosh(x); }
double COTH(double x) { return 1.0 / std::tanh(x); }
double ACSCH(double x) {
  double r = std::sqrt(1.0 + x * x);
  return x > 0 ? std::log((1.0 + r) / x) : std::log((1.0 - r) / x);
}
double ASECH(double x) {
  if (x > 0 && x <= 1) return std::log((1.0 + std::sqrt(1.0 - x * x)) / x);
  return Nan(34);
}
double ACOTH(double x) {
  if (std::fabs(x) > 1) return std::log((x + 1.0) / (x - 1.0)) / 2.0;
  return Nan(34);
}

// --- text comparison -------------------------------------------------------------

namespace {
// The root order of the scripts; at secondary strength letter case is not a
// difference (diacritics still are).
UCollator* OpenCollator(UCollationStrength strength) {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* c = ucol_open("", &status);
  if (!U_SUCCESS(status)) return nullptr;
  ucol_setStrength(c, strength);
  return c;
}

UCollator* Collator() {
  static UCollator* collator = OpenCollator(UCOL_TERTIARY);
  return collator;
}

UCollator* CaselessCollator() {
  static UCollator* collator = OpenCollator(UCOL_SECONDARY);
  return collator;
}

// Without a collator the bytes are compared (ASCII letters folded when case
// is ignored).
int16_t Collate(bool caseless, const char* a, int32_t lengthA, const char* b, int32_t lengthB) {
  if (lengthA < 0) lengthA = 0;
  if (lengthB < 0) lengthB = 0;
  if (lengthA == lengthB && std::memcmp(a, b, size_t(lengthA)) == 0) return 0;
  UCollator* c = caseless ? CaselessCollator() : Collator();
  if (!c) {
    size_t n = size_t(lengthA < lengthB ? lengthA : lengthB);
    int order = caseless ? strncasecmp(a, b, n) : std::memcmp(a, b, n);
    if (order == 0) order = lengthA - lengthB;
    return int16_t(order < 0 ? -1 : order > 0 ? 1 : 0);
  }
  UErrorCode status = U_ZERO_ERROR;
  UCollationResult r = ucol_strcollUTF8(c, a, lengthA, b, lengthB, &status);
  return int16_t(r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0);
}
}  // namespace

int16_t Intcmp(const char* a, int32_t lengthA, const char* b, int32_t lengthB) {
  return Collate(false, a, lengthA, b, lengthB);
}

int16_t IntcmpIgnoringCase(const char* a, int32_t lengthA, const char* b, int32_t lengthB) {
  return Collate(true, a, lengthA, b, lengthB);
}

int16_t CIntcmp(const char* a, const char* b) {
  return Intcmp(a, int32_t(std::strlen(a)), b, int32_t(std::strlen(b)));
}

int16_t PIntcmp(const unsigned char* a, const unsigned char* b) {
  return Intcmp(reinterpret_cast<const char*>(a + 1), a[0], reinterpret_cast<const char*>(b + 1), b[0]);
}

void MyUprString(char* text) {
  for (; *text; text++)
    if (*text >= 'a' && *text <= 'z') *text = char(*text - 'a' + 'A');
}

void SmallMove(const void* source, void* target, int16_t count) {
  const char* from = static_cast<const char*>(source);
  char* to = static_cast<char*>(target);
  for (int16_t i = 0; i < count; i++) to[i] = from[i];
}

int16_t AppendHandle(Handle target, Handle source) {
  return mem::AppendHandle(target, source) == kNoErr ? 0 : 2;
}

namespace {
CommandPeriodTest gCommandPeriodTest = CommandPeriod;  // the keyboard, through uitools
uint32_t gNextPoll = 0;  // tick of the next keyboard poll
}  // namespace

void SetCommandPeriodTest(CommandPeriodTest test) { gCommandPeriodTest = test; }

int16_t TermCheck() {
  uint32_t now = clk::Ticks();
  if (int32_t(now - gNextPoll) < 0) return 0;  // wrap-safe: not yet a second since the poll
  if (gCommandPeriodTest && gCommandPeriodTest()) return 1;
  gNextPoll = now + 60;
  return 0;
}
