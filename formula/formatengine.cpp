// The private international copies, format-string compilation and the general
// number form.
#include "formula/formatengine.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/handles.h"
#include "foundation/maths.h"
#include "formula/lexer.h"
#include "formula/strdata.h"
#include "platform/cf/locale.h"

Handle Intl0Stuff = nullptr;
Handle Intl1Stuff = nullptr;
KeyControl CanonKeyControl;

namespace {

constexpr int kCanonTokens = 100;
constexpr uint16_t kCanonOptions = kLexIntlTokenizer | kLexApostropheLiterals | kLexEscapes |
                                   kLexWhiteTokens;  // 0x941

// Working state of one compilation.
CanonRec* gRecord;
int gCount;

bool Put(uint8_t byte) {
  if (gCount >= 254) return false;
  gRecord->codes[gCount++] = byte;
  return true;
}

}  // namespace

uint8_t Intl0Byte(int offset) {
  if (IsValidHdl(Intl0Stuff)) return uint8_t((*Intl0Stuff)[offset]);
  cf::Intl0Rec rec;
  if (!cf::GetIntl0(cf::CurrentLocale(), &rec)) return offset == 0 ? '.' : 0;
  return reinterpret_cast<const uint8_t*>(&rec)[offset];
}

uint8_t IntlDecimalPoint() { return Intl0Byte(0); }

void ConditionCString(char* text) {
  size_t n = std::strlen(text);
  while (n > 0 && uint8_t(text[n - 1]) < 33) n--;
  text[n] = 0;
  size_t lead = 0;
  while (text[lead] == ' ') lead++;
  std::memmove(text, text + lead, n - lead + 1);
}

void ConditionPString(unsigned char* text) {
  size_t n = text[0];
  std::memmove(text, text + 1, n);
  text[n] = 0;
  ConditionCString(reinterpret_cast<char*>(text));
}

int16_t MyFormatInit() {
  DestroyKeywords(&CanonKeyControl);  // a second start-up loads the list afresh
  if (InitKeywords(&CanonKeyControl, kFormatKeywords) != 0) return kFormatInitFailed;
  cf::Intl0Rec intl0;
  cf::Intl1Rec intl1;
  if (!cf::GetIntl0(cf::CurrentLocale(), &intl0)) return kFormatInitFailed;
  if (!cf::GetIntl1(cf::CurrentLocale(), &intl1)) return kFormatInitFailed;
  if (intl0.thousSep == ',' && intl0.listSep == ',') intl0.listSep = ';';
  DeleteHandle(Intl0Stuff);
  DeleteHandle(Intl1Stuff);
  Intl0Stuff = mem::HandleFromBytes(&intl0, int32_t(sizeof intl0));
  for (auto& month : intl1.months) ConditionPString(month);
  for (auto& day : intl1.days) ConditionPString(day);
  Intl1Stuff = mem::HandleFromBytes(&intl1, int32_t(sizeof intl1));
  if (!Intl0Stuff || !Intl1Stuff) return kFormatInitFailed;
  SetStr2ExtDecimalSeparator(char(intl0.decimalPt));
  return 0;
}

int16_t MyCanonStr(const char* text, CanonRec* record) {
  LexState saved = Lex;
  LexToken tokens[kCanonTokens];
  Lex.block.source = text;
  Lex.block.sourceLength = int32_t(std::strlen(text));
  Lex.block.tokenList = tokens;
  Lex.block.tokenLength = kCanonTokens;
  Lex.block.tokenCount = 0;
  gRecord = record;
  gCount = 0;
  record->kind = 0;
  record->flag = 0;
  bool number = false, dateTime = false, valid = true;
  int16_t err = StartGetAToken(kCanonOptions);
  if (err) {
    Lex = saved;
    return err;
  }
  for (int16_t kind = Lex.current.kind; valid && kind != kTokEndOfText; kind = GetAToken()) {
    const LexToken& t = Lex.current;
    switch (kind) {
      case 1:
        valid = Put(1) && Put(uint8_t(t.length));
        break;
      case 2:
      case 3:
      case 25:
      case 29:
      case 45:
      case 46:
      case 53:
      case 68:
        valid = Put(uint8_t(kind));
        break;
      case 9:
        valid = Put(9);
        for (int32_t i = 0; valid && i < t.length; i++) valid = Put(uint8_t(t.position[i]));
        valid = valid && Put(0);
        break;
      case 4: {
        int16_t k = TokenKeyword(&CanonKeyControl, t.position, t.length);
        if (k == 0 || k > 255) { valid = false; break; }
        if (k == 1) {
          if (number || dateTime) valid = false;
          number = true;
        } else {
          if (number) valid = false;
          dateTime = true;
        }
        if (k >= 24 && k <= 26) record->flag = 1;
        valid = valid && Put(kCanonKeyword) && Put(uint8_t(k));
        break;
      }
      case kCanonEscape: {
        int16_t next = GetAToken();
        if (next < 1 || next == 1 || next == 4 || next == 5 || (next >= 11 && next <= 13) ||
            next == 71 || next == 127 || next == kTokExpNumber)
          valid = false;
        else
          valid = Put(kCanonEscape) && Put(uint8_t(next));
        break;
      }
      default:
        valid = false;
        break;
    }
  }
  Lex = saved;
  if (!valid || (!number && !dateTime)) {
    record->kind = 0;
    return 0;
  }
  record->kind = number ? 1 : 2;
  record->length = uint16_t(4 + gCount);
  return record->kind;
}

int16_t GetGeneralString(char* text, const double* value) {
  double v = *value;
  if (std::isnan(v)) return std::strcpy(text, "NAN"), 0;
  if (std::isinf(v)) return std::strcpy(text, v < 0 ? "-INF" : "INF"), 0;
  // Fifteen significant digits in the decimal record's form.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(v));
  std::string digits;
  const char* p = buffer;
  for (; *p && *p != 'e'; p++)
    if (*p >= '0' && *p <= '9') digits += *p;
  int exponent = std::atoi(p + 1) - int(digits.size() - 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back(), exponent++;
  if (digits == "0") return std::strcpy(text, "0"), 0;
  std::string out;
  char symbol[8];
  if (std::signbit(v)) NPartsString(symbol, cf::kTokMinusSign), out += symbol;
  NPartsString(symbol, cf::kTokDecPoint);
  const std::string point = symbol;
  int n = int(digits.size());
  int places = exponent + n;  // digits before the decimal point
  if (places >= -6 && places <= 24) {
    if (places < 1) {
      out += "0" + point + std::string(size_t(-places), '0') + digits;
    } else if (exponent < 0) {
      out += digits.substr(0, size_t(places)) + point + digits.substr(size_t(places));
    } else {
      out += digits + std::string(size_t(exponent), '0');
    }
  } else {
    int e = exponent + n - 1;
    out += digits[0];
    if (n > 1) out += point + digits.substr(1);
    char exp[32];
    NPartsEString(exp, e >= 0 ? 1 : -1);
    out += exp + std::to_string(e < 0 ? -e : e);
  }
  std::memcpy(text, out.c_str(), out.size() + 1);
  return 0;
}

int16_t GetNumberString(char* text, int16_t n, int16_t width, bool pad) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%d", int(n));
  if (width > 4) width = 4;
  if (int(std::strlen(digits)) > width) {
    text[0] = 0;
    return kNumberTooWide;
  }
  if (pad)
    std::snprintf(text, 8, "%0*d", int(width), int(n));
  else
    std::strcpy(text, digits);
  return 0;
}
