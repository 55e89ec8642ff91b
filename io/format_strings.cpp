// Spreadsheet format strings (see format_strings.h).
#include "io/format_strings.h"

#include <cstring>

#include "formula/lexer.h"
#include "foundation/keywords.h"

namespace {

// Reads a format string with the shared formula lexer and reduces it to a two-byte code.
// SylkPAnalyze sets up the lexer on the string, SylkPGo walks the tokens and notes in a Scan which
// keywords and signs it met, and Classify picks the high byte from those notes by fixed
// precedence; the low byte is the count of decimals. The lexer's state Lex is global, so it is
// saved before the walk and put back afterwards. The keyword table gWords is loaded on first need
// and then kept.
constexpr int kFormatTokens = 100;
constexpr uint16_t kFormatOptions = kLexIntlTokenizer | kLexQuoteLiterals | kLexEscapes | kLexWhiteTokens;

// Token kinds the analysis looks at.
enum : int16_t {
  kWord = 4,
  kWholeNumber = 5,
  kQuoted = 9,
  kEscape = 10,
  kRealNumber = 12,
  kLeftParenthesis = 16,
  kMinus = 25,
  kSlash = 29,
  kComma = 45,
  kPercent = 54,
  kDollar = 70,
};

KeyControl gWords{};

// The decimals of the current token: the "0" and "#" right after its
// first decimal point.
uint8_t CountDigits() {
  const LexToken& t = Lex.current;
  int32_t i = 0;
  while (i < t.length && t.position[i] != '.') i++;
  uint8_t n = 0;
  // The i++ steps over the point. Without a point i is already at the length, so the loop does not
  // run and the count is 0; in "0.00E+00" it stops at the E with 2.
  for (i++; i < t.length && (t.position[i] == '0' || t.position[i] == '#'); i++) n++;
  return n;
}

struct Scan {
  uint32_t words = 0;  // bit k: keyword k met
  bool integer = false, real = false, scientific = false, currency = false, parentheses = false,
       minus = false, slash = false, grouping = false, percent = false;
  uint8_t decimals = 0;
  bool Has(int k) const { return (words >> k) & 1u; }
};

void SylkPGo(Scan* s) {
  bool afterHour = false;
  for (int16_t kind = Lex.current.kind, n = 0; kind != kTokEndOfText && n < kFormatTokens;
       kind = GetAToken(), n++) {
    const LexToken& t = Lex.current;
    switch (kind) {
      case kWord: {
        int16_t k = TokenKeyword(&gWords, t.position, t.length);
        // Only 1 to 31 fit the bit set; 0 or less means no keyword to note.
        if (k <= 0 || k > 31) break;
        // Keywords 2 and 3 count as a month number, but straight after an hour (15 or 16) they are
        // the minutes, 18. Signs between the two do not matter, since only another keyword clears
        // afterHour.
        if ((k == 2 || k == 3) && afterHour) k = 18;
        s->words |= 1u << k;
        afterHour = k == 15 || k == 16;
        break;
      }
      case kWholeNumber: s->integer = true; break;
      case kRealNumber:
        // Each kind of number sets the decimals at its first token only, so a second section such
        // as the one in "0.00;(0.0)" does not change the count.
        if (!s->real) s->decimals = CountDigits();
        s->real = true;
        break;
      case kTokExpNumber:
        if (!s->scientific) s->decimals = CountDigits();
        s->scientific = true;
        break;
      case kQuoted:
        if (t.length > 0 && (t.position[0] == '$' || (t.length > 1 && t.position[1] == '$'))) s->currency = true;
        break;
      case kEscape:
        // The token after an escape is literal text: it is read and dropped, so an escaped minus
        // does not count as a minus.
        if (GetAToken() == kTokEndOfText) return;
        break;
      case kLeftParenthesis: s->parentheses = true; break;
      case kMinus: s->minus = true; break;
      case kSlash: s->slash = true; break;
      case kComma: s->grouping = true; break;
      case kPercent: s->percent = true; break;
      case kDollar: s->currency = true; break;
      default: break;
    }
  }
}

uint8_t Classify(const Scan& s) {
  if (s.Has(1)) return 0;
  uint8_t high = 0;
  if (s.words) high = 0x80;
  const bool monthNumber = s.Has(2) || s.Has(3), shortMonth = s.Has(4), fullMonth = s.Has(5);
  const bool year = s.Has(7) || s.Has(8), weekday = s.Has(9) || s.Has(10), day = s.Has(12) || s.Has(13);
  const bool hour = s.Has(15) || s.Has(16), minute = s.Has(18), seconds = s.Has(20) || s.Has(21);
  const bool ampm = s.Has(24) || s.Has(25) || s.Has(26);
  // The time layout goes into bits 4 to 6, leaving the low four bits to the date layout: hour and
  // minute with AM/PM give 0x80 | 0x10 = 0x90.
  if (hour && minute) high |= seconds ? (ampm ? 0x20 : 0x40) : (ampm ? 0x10 : 0x30);
  if (monthNumber && s.slash && day && year) return high | 0x01;
  if (shortMonth && s.minus && day) return high | (year ? 0x06 : 0x08);
  if (shortMonth && s.minus && year) return high | 0x07;
  // The layouts with a weekday must be tested before those without, which would match the same
  // strings.
  if (fullMonth && day && year && weekday) return high | 0x03;
  if (shortMonth && day && year && weekday) return high | 0x05;
  if (fullMonth && day && year) return high | 0x02;
  if (shortMonth && day && year) return high | 0x04;
  // Any keyword has set the top bit, so the number bits below are never mixed into a date or time
  // code.
  if (high) return high;
  if (s.grouping) high |= 0x10;
  if (s.parentheses) high |= 0x40;
  if (s.percent && !s.scientific) return high | 2;
  if (s.currency && !s.scientific) return high | 1;
  if (s.scientific) return high | 3;
  if (!s.real && !s.integer) return high;
  return high | 6;
}

}  // namespace

int16_t SylkPAnalyze(const char* format, uint8_t result[2]) {
  // Cleared before any early return: SpreadsheetFormatCode ignores the error and relies on finding
  // 0 here.
  result[0] = result[1] = 0;
  if (!format || !*format) return 0;
  if (!gWords.strings && InitKeywords(&gWords, kSpreadsheetFormatWords) != 0) return kResourcesMissing;
  LexState saved = Lex;
  LexToken tokens[kFormatTokens];
  Lex.block.source = format;
  Lex.block.sourceLength = int32_t(strnlen(format, 255));
  Lex.block.tokenList = tokens;
  Lex.block.tokenLength = kFormatTokens;
  Lex.block.tokenCount = 0;
  int16_t err = StartGetAToken(kFormatOptions);
  if (err) {
    Lex = saved;
    return err;
  }
  Scan scan;
  SylkPGo(&scan);
  // This also drops the lexer's pointer to the local token array, which ends with this call.
  Lex = saved;
  const uint8_t high = Classify(scan);
  result[1] = high;
  result[0] = (scan.Has(1)) ? 0 : scan.decimals;
  return 0;
}

uint16_t SpreadsheetFormatCode(const char* format) {
  uint8_t code[2];
  SylkPAnalyze(format, code);
  return uint16_t(code[0] | (code[1] << 8));
}
