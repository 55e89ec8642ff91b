// Formula text pieces (see formula_text.h).
#include "chart/fitting/formula_text.h"

#include <cstring>

#include "chart/fitting/curve_records.h"
#include "formula/formatcodes.h"
#include "foundation/resstrings.h"

namespace {
constexpr uint16_t kWholeNumberFormat = 0x0600, kFixedFormat = 0x0300;
}

void TackOnFormulaString(std::string* text, const char* s) { text->append(s); }
void TackOnFormulaChar(std::string* text, char c) { text->push_back(c); }
void TackOnFormulaNull(std::string* text) { text->push_back('\0'); }
void TackOnFormulaItem(std::string* text, int16_t item) { text->append(CurveString(item)); }

void TackOnFormulaValue(std::string* text, const double* value, uint16_t format, int16_t digits) {
  // The format argument counts only when it is 0x0600; otherwise digits alone choose the code, so
  // 4 digits give 0x0304.
  const uint16_t code = format == kWholeNumberFormat ? format : digits == 0 ? 0 : uint16_t(kFixedFormat + digits);
  char buffer[256] = {};
  std::string whole;
  double shown = *value;
  // A negative term after " + " reads " - 1.96", not " + -1.96".
  static const char kPlus[] = " + ";
  const size_t plus = sizeof kPlus - 1;
  // With "a + " already written and a value of -1.96, the plus two places from the end becomes a
  // minus and 1.96 follows. The sign is dropped from the copy, so the caller's number stays
  // negative.
  if (shown < 0 && text->size() >= plus && text->compare(text->size() - plus, plus, kPlus) == 0) {
    (*text)[text->size() - 2] = '-';
    shown = -shown;
  }
  NewFormatANumber(&shown, buffer, code, 0, &whole);
  text->append(whole.empty() ? std::string(buffer) : whole);
}

void TackOnCurveValue(char* buffer, int16_t* length, const double* value, uint16_t format) {
  char out[256] = {};
  NewFormatANumber(value, out, format, 0, nullptr);
  const size_t n = std::strlen(out);
  // No terminating zero is copied; the caller's buffer must have room for the n characters after
  // *length.
  std::memcpy(buffer + *length, out, n);
  *length = int16_t(*length + n);
}

std::string CurveString(int16_t item) { return GetCString(kCurveStrings, item); }
