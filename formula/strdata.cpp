// StrData, the 'itl0' token classes, the 'itl4' number parts and IPower.
#include "formula/strdata.h"

#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

#include "formula/formatengine.h"
#include "formula/recognition.h"
#include "foundation/maths.h"

// Turns text into stored values and sorts tokens by the locale's separators and strings.
// StrDataInit fills intl0Strings and NPartsInit fills NParts, so each must run before the routines
// that read them. StrData uses neither: it asks for the current locale on each call.
Intl0Strings intl0Strings;
cf::NumberParts NParts;

namespace {

void Upper(char* s) {
  for (; *s; s++)
    if (*s >= 'a' && *s <= 'z') *s = char(*s - 'a' + 'A');
}

// n bytes of the 'itl0' copy at offset as a trimmed, upper-cased string.
void Intl0String(char* out, int offset, int n, bool cutAtSpace) {
  // out needs n + 1 bytes, which is why each field of Intl0Strings is one longer than the count
  // StrDataInit passes.
  for (int i = 0; i < n; i++) out[i] = char(Intl0Byte(offset + i));
  out[n] = 0;
  if (cutAtSpace) {
    if (char* space = std::strchr(out, ' ')) *space = 0;
  } else {
    ConditionCString(out);
  }
  Upper(out);
}

bool IsWhite(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// A symbol is one or two bytes, high byte first: 0x002C adds one byte, 0xC2A0 adds two.
void AppendSymbol(std::string* out, uint16_t symbol) {
  if (symbol >> 8) *out += char(symbol >> 8);
  *out += char(symbol & 0xFF);
}

}  // namespace

int16_t StrData(void* buffer, size_t size) {
  const char* text = static_cast<const char*>(buffer);
  // Trim white space at both ends (no NUL lies inside the length).
  size_t end = strnlen(text, size), b = 0;
  while (b < end && IsWhite(text[b])) b++;
  // Besides refusing blank text, this guarantees a character that stops the trimming loop below.
  if (b == end) return 0;
  while (IsWhite(text[end - 1])) end--;
  const std::string_view trimmed(text + b, end - b);
  const std::string& locale = cf::CurrentLocale();
  double value = 0.0;
  int16_t kind = 0;
  uint16_t code = 0;
  // Tried first because it needs no lock; only text it declines waits for the general search.
  if (!FindPlainNumber(trimmed, locale, &value, &kind, &code)) {
    // The formatters of the general search are shared: one caller at a time.
    static std::mutex general;
    const std::lock_guard<std::mutex> lock(general);
    const std::string s(trimmed);
    // Dates go first, so text that reads both as a date and as a number becomes a date.
    if (!FindDateInString(s, locale, &value, &kind, &code) &&
        !FindNumberInString(s, locale, &value, &kind, &code))
      return 0;
  }
  // Starts from the buffer's own bytes so that passThrough survives. trimmed points into the
  // buffer, so it must not be used after the copy back, which writes 16 bytes whatever size says.
  StrDataRec rec;
  std::memcpy(&rec, buffer, sizeof rec < size ? sizeof rec : size);
  rec.value = value;
  rec.format = code;
  rec.localeID = 0;
  std::memcpy(buffer, &rec, sizeof rec);
  return kind;
}

int16_t StrDataInit() {
  Intl0String(intl0Strings.currency, 3, 3, false);
  Intl0String(intl0Strings.morning, 12, 4, false);
  Intl0String(intl0Strings.evening, 16, 4, false);
  Intl0String(intl0Strings.suffix, 21, 8, true);
  return 0;  // dates need no cache of their own here
}

bool CompIntl0ToToken(const LexToken* token, const char* text) {
  size_t n = std::strlen(text);
  // An empty string matches nothing, so a blank locale entry or one not yet filled cannot claim a
  // token. text must already be upper-case, as only the token is folded.
  if (n == 0 || token->length != int32_t(n)) return false;
  for (size_t i = 0; i < n; i++) {
    char c = token->position[i];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c != text[i]) return false;
  }
  return true;
}

int16_t Intl0Tokens(const LexToken* token) {
  const uint8_t thousands = Intl0Byte(1), list = Intl0Byte(2), time = Intl0Byte(20);
  // Low byte first: bytes 2 and 0 give 2.
  const uint16_t version = uint16_t(Intl0Byte(30) | (Intl0Byte(31) << 8));
  if (token->kind == kTokPound && version == 2) return 3;
  if (token->kind == 1 && thousands == ' ') return 1;
  if (token->length > 4) return 0;
  if (token->length == 1) {
    uint8_t c = uint8_t(token->position[0]);
    // The order decides when one character serves two roles: thousands wins over time, and time
    // over list.
    if (c == thousands) return 1;
    if (c == time) return 2;
    if (c == list) return 7;
  }
  if (CompIntl0ToToken(token, intl0Strings.currency)) return 3;
  if (CompIntl0ToToken(token, intl0Strings.morning)) return 4;
  if (CompIntl0ToToken(token, intl0Strings.suffix)) return 6;
  if (CompIntl0ToToken(token, intl0Strings.evening)) return 5;
  return 0;
}

int16_t NPartsInit() {
  if (!cf::GetNumberParts(cf::CurrentLocale(), &NParts)) return kIntlResourceMissing;
  return 0;
}

// text is emptied first, so a refused index leaves an empty string behind.
int16_t NPartsString(char* text, int16_t index) {
  text[0] = 0;
  if (index < 1 || index > 30) return kIntlResourceMissing;
  std::string s;
  AppendSymbol(&s, NParts.data[index]);
  std::strcpy(text, s.c_str());
  return 0;
}

int16_t NPartsEString(char* text, int16_t sign) {
  const cf::NumberPartsSymbols& e =
      sign > 0 ? NParts.pePlus : sign < 0 ? NParts.peMinus : NParts.peMinPlus;
  std::string s;
  // size is the index of the last symbol, not a count: 1 means two symbols. Ten symbols of two
  // bytes need 21 bytes in text with the terminator.
  for (int i = 0; i <= e.size && i < 10; i++) AppendSymbol(&s, e.data[i]);
  std::strcpy(text, s.c_str());
  return 0;
}

void IPower(double* base, const int32_t* exponent) { *base = IntExp(*base, *exponent); }
