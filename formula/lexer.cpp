// The shared lexer: the built-in tokenizer, tokenizing with refills, and the
// combining steps of GetAToken.
#include "formula/lexer.h"

#include <cctype>
#include <cstring>

#include "formula/formatengine.h"
#include "foundation/keywords.h"
#include "foundation/strings.h"
#include "foundation/unitext.h"

LexState Lex;
int16_t decimalToken = 46;

namespace {

KeyControl LexKeyControl;     // list 2004: item 1 is the exponent word
int16_t gRefillError = 0;     // a failed streaming refill, delivered until the next start
constexpr int16_t kLexKeywords = 2004;
constexpr int16_t kNoToken = -2;

// Kinds of the one-byte tokens of the built-in tokenizer.
int16_t ByteKind(uint8_t c) {
  switch (c) {
    case '(': return 16; case ')': return 17; case '[': return 18; case ']': return 19;
    case '+': return 24; case '-': return 25; case '*': return 26; case '/': return 29;
    case ',': return 45; case '.': return 46; case '"': return 51; case '\'': return 52;
    case ';': return 53; case '%': return 54; case '^': return 55; case '_': return 56;
    case '@': return 58; case ':': return 68; case '#': return 69; case '$': return 70;
    default: return 0;
  }
}

signed char SC(char c) { return static_cast<signed char>(c); }

bool IsWhite(signed char c) { return c >= 0 && std::isspace(c); }
bool IsLetter(signed char c) { return c >= 0 && std::isalpha(c); }
bool IsDigit(signed char c) { return c >= 0 && std::isdigit(c); }

bool Emit(cf::TokenBlock* b, int16_t kind, const char* at, const char* end) {
  if (b->tokenCount >= b->tokenLength) return false;
  b->tokenList[b->tokenCount++] = LexToken{kind, at, int32_t(end - at), 0};
  return true;
}

}  // namespace

int16_t OurIntlTokenize(cf::TokenBlock* b) {
  const char* p = b->source;
  const char* end = b->source + b->sourceLength;
  const char decimal = char(IntlDecimalPoint());
  char closing = 0;  // inside a literal: its closing character
  while (p < end) {
    if (b->tokenCount >= b->tokenLength) return 1;
    const char* start = p;
    signed char c = SC(*p);
    if (closing) {
      while (p < end && *p != closing) p += IsDBCSLeadByte(p, 0) && p + 1 < end ? 2 : 1;
      if (p >= end) return 3;  // the literal's text is dropped
      if (b->tokenLength - b->tokenCount < 2) return 1;
      Emit(b, 9, start, p);
      Emit(b, 3, p, p + 1);
      p++;
      closing = 0;
      continue;
    }
    if ((c == '\'' && (Lex.options & kLexApostropheLiterals)) ||
        (c == '"' && (Lex.options & kLexQuoteLiterals))) {
      closing = char(c);
      p++;
      Emit(b, 2, start, p);
    } else if (IsWhite(c)) {
      while (p < end && IsWhite(SC(*p))) p++;
      Emit(b, 1, start, p);
    } else if (IsLetter(c) || IsDBCSLeadByte(p, 0)) {
      while (p < end) {
        if (IsDBCSLeadByte(p, 0) && p + 1 < end) p += 2;
        else if (IsLetter(SC(*p))) p++;
        else break;
      }
      Emit(b, 4, start, p);
    } else if (IsDigit(c)) {
      int16_t kind = 5;
      while (p < end && IsDigit(SC(*p))) p++;
      if (p < end && *p == decimal) {
        kind = 12;
        p++;
        while (p < end && IsDigit(SC(*p))) p++;
        if (p < end && (*p == 'E' || *p == 'e')) {
          kind = kTokExpNumber;
          p++;
          if (p < end && (*p == '+' || *p == '-')) p++;
          while (p < end && IsDigit(SC(*p))) p++;
        }
      }
      Emit(b, kind, start, p);
    } else if (c == '=' || c == '<' || c == '>' || c == '!') {
      static const int16_t single[] = {33, 31, 32, 43}, twice[] = {38, 34, 36, 42};
      int which = c == '=' ? 0 : c == '<' ? 1 : c == '>' ? 2 : 3;
      p++;
      int16_t kind = single[which];
      if (p < end && *p == '=') p++, kind = twice[which];
      Emit(b, kind, start, p);
    } else {
      p++;
      Emit(b, ByteKind(uint8_t(c)), start, p);
    }
  }
  return closing ? 3 : 0;
}

int16_t TokenizeInit(bool first) {
  cf::TokenBlock* b = &Lex.block;
  if (first) {
    b->stringList = nullptr;
    b->stringLength = 0;
    b->stringCount = 0;
    b->doString = 0;
    b->doAppend = 1;
    b->doAlphanumeric = (Lex.options & kLexAlphanumeric) ? 1 : 0;
    b->doNest = 0;
    for (int i = 0; i < 2; i++) b->leftDelims[i] = b->rightDelims[i] = kNoToken;
    for (int i = 0; i < 4; i++) b->leftComment[i] = b->rightComment[i] = kNoToken;
    b->escapeCode = kNoToken;
    b->decimalCode = decimalToken;
    if (Lex.options & kLexApostropheLiterals) b->leftDelims[0] = b->rightDelims[0] = 52;
    if (Lex.options & kLexQuoteLiterals) b->leftDelims[1] = b->rightDelims[1] = 51;
    if (Lex.options & kLexComments) b->leftComment[0] = b->leftComment[1] = 29;
    if (Lex.options & kLexEscapes) b->escapeCode = 30;
  }
  b->tokenCount = 0;
  int16_t r = (Lex.options & kLexIntlTokenizer) ? cf::IntlTokenize(b) : OurIntlTokenize(b);
  if (r == 3) {
    if (Lex.options & kLexComments) r = 0;
    else if ((Lex.options & kLexStreaming) && b->tokenCount > 1) b->tokenCount--, r = 1;
    else return kLexOpenLiteral;
  }
  if (r == 0) {
    b->source += b->sourceLength;
    b->sourceLength = 0;
    return 0;
  }
  if (r == 1) {
    if (b->tokenCount > 0) {
      const LexToken& last = b->tokenList[b->tokenCount - 1];
      const char* next = last.position + last.length;
      b->sourceLength -= int32_t(next - b->source);
      b->source = next;
    }
    return 0;
  }
  return int16_t(kLexTokenizerError + r);
}

int16_t StartGetAToken(uint16_t options) {
  Lex.options = options;
  Lex.index = 0;
  Lex.current = LexToken{127, nullptr, 0, 0};
  gRefillError = 0;
  int16_t err = TokenizeInit(true);
  if (err && err != kLexOpenLiteral) return err;
  GetAToken();
  return err;
}

void NextToken(LexToken* token, bool consume) {
  for (;;) {
    while (Lex.index < Lex.block.tokenCount) {
      const LexToken& raw = Lex.block.tokenList[Lex.index];
      if ((Lex.options & kLexSkipUnknown) && raw.kind == 0) {
        Lex.index++;
        continue;
      }
      *token = raw;
      if (consume) Lex.index++;
      return;
    }
    if (gRefillError) {
      *token = LexToken{int16_t(-gRefillError), Lex.block.source, 0, 0};
      return;
    }
    if ((Lex.options & kLexStreaming) && Lex.block.sourceLength > 0) {
      Lex.index = 0;
      if (int16_t err = TokenizeInit(false)) {
        Lex.block.tokenCount = 0;
        gRefillError = err;
      }
      continue;
    }
    *token = LexToken{kTokEndOfText, Lex.block.source + Lex.block.sourceLength, 0, 0};
    return;
  }
}

int16_t AppendToken() {
  LexToken next;
  if (Lex.current.kind == kTokNone) {
    NextToken(&Lex.current, true);
    return 1;
  }
  NextToken(&next, true);
  Lex.current.length += next.length;
  return 1;
}

int16_t TabCheck(LexToken* token) {
  int32_t tabs = 0;
  for (int32_t i = 0; i < token->length; i++)
    if (token->position[i] == '\t') tabs++;
  if (!tabs) return token->kind;
  if (Lex.options & kLexTabTokens) {
    token->kind = kTokTab;
    token->stringPosition = tabs;
  } else if (Lex.options & kLexTabsToSpaces) {
    char* text = const_cast<char*>(token->position);
    for (int32_t i = 0; i < token->length; i++)
      if (text[i] == '\t') text[i] = ' ';
  }
  return token->kind;
}

int16_t GetAnIdent() {
  NextToken(&Lex.current, true);
  LexToken next;
  for (;;) {
    NextToken(&next, false);
    if (next.kind == 56 || next.kind == 52 || next.kind == 5) {
      AppendToken();
      continue;
    }
    if (next.kind == 1 && !(Lex.options & kLexIdentKeepsWhite)) {
      NextToken(&next, true);
      NextToken(&next, false);
    }
    break;
  }
  Lex.current.kind = next.kind == 16 ? kTokFunction : 4;
  return Lex.current.kind;
}

int16_t GetANumber() {
  LexToken next;
  int state = 0;
  for (;;) {
    NextToken(&next, false);
    switch (state) {
      case 0:
        if (next.kind == decimalToken) {
          AppendToken();
          state = 1;
        } else if (next.kind == 5 || next.kind == 12) {
          AppendToken();
          Lex.current.kind = next.kind;
          state = 2;
        } else {
          AppendToken();
          return Lex.current.kind = 0;
        }
        break;
      case 1:
        if (next.kind == 5) {
          AppendToken();
          Lex.current.kind = 12;
          state = 2;
        } else {
          return Lex.current.kind = decimalToken;
        }
        break;
      case 2:
        if (next.kind == 4 && TokenKeyword(&LexKeyControl, next.position, next.length) == 1) {
          AppendToken();
          state = 3;
        } else {
          return Lex.current.kind;
        }
        break;
      case 3:
        if (next.kind == 24 || next.kind == 25) {
          AppendToken();
          state = 4;
        } else if (next.kind == 5) {
          AppendToken();
          return Lex.current.kind = kTokExpNumber;
        } else {
          AppendToken();
          return Lex.current.kind = 0;
        }
        break;
      default:
        AppendToken();
        return Lex.current.kind = next.kind == 5 ? kTokExpNumber : 0;
    }
  }
}

int16_t GetAToken() {
  if (Lex.current.kind == kTokTab && --Lex.current.stringPosition > 0) return kTokTab;
  for (;;) {
    Lex.current.kind = kTokNone;
    LexToken next;
    NextToken(&next, false);
    switch (next.kind) {
      case 69:
        NextToken(&Lex.current, true);
        NextToken(&next, false);
        if ((Lex.options & kLexHashWords) && next.kind == 4) {
          AppendToken();
          return Lex.current.kind = kTokHashWord;
        }
        return Lex.current.kind = 69;
      case 45:
      case 46:
        if (next.kind == decimalToken) {
          Lex.current = LexToken{kTokNone, next.position, 0, 0};
          return GetANumber();
        }
        NextToken(&Lex.current, true);
        return Lex.current.kind;
      case 0:
        NextToken(&Lex.current, true);
        if (Lex.current.length == 1 && uint8_t(*Lex.current.position) == 0xA3)
          Lex.current.kind = kTokPound;
        return Lex.current.kind;
      case 1: {
        NextToken(&Lex.current, true);
        int16_t kind = TabCheck(&Lex.current);
        if (Lex.options & kLexWhiteTokens) return kind;
        if (kind == kTokTab) return kind;
        continue;
      }
      case 4:
        if (Lex.options & kLexIdentifiers) return GetAnIdent();
        NextToken(&Lex.current, true);
        return Lex.current.kind;
      case 5:
      case 11:
      case 12:
      case 13:
        Lex.current = LexToken{kTokNone, next.position, 0, 0};
        return GetANumber();
      default:
        NextToken(&Lex.current, true);
        return Lex.current.kind;
    }
  }
}

int16_t ResetGetAToken(int16_t index) {
  if (Lex.options & kLexStreaming) return kLexResetStreaming;
  if (index < 0) index = 0;
  if (index > Lex.block.tokenCount) index = int16_t(Lex.block.tokenCount);
  Lex.index = index;
  Lex.current.kind = kTokNone;
  return 0;
}

bool SkipToken(int16_t kind, char* appendTo) {
  bool skipped = false;
  while (Lex.current.kind == kind) {
    if (appendTo) AppendToString(appendTo, &Lex.current);
    skipped = true;
    GetAToken();
  }
  return skipped;
}

bool SkipToToken(int16_t kind, char* appendTo) {
  while (Lex.current.kind != kind) {
    if (Lex.current.kind == kTokEndOfText || Lex.current.kind < kTokNone) return false;
    if (appendTo) AppendToString(appendTo, &Lex.current);
    GetAToken();
  }
  return true;
}

int16_t TokenToString(char* out, const LexToken* token) {
  if (token->length >= 256 || token->length < 0) {
    out[0] = 0;
    return 1;
  }
  std::memcpy(out, token->position, size_t(token->length));
  out[token->length] = 0;
  return 1;
}

int16_t AppendToString(char* out, const LexToken* token) {
  size_t have = std::strlen(out);
  size_t n = token->length > 0 ? size_t(token->length) : 0;
  int16_t truncated = 0;
  if (have + n > 255) {
    n = have < 255 ? 255 - have : 0;
    truncated = 1;
  }
  std::memcpy(out + have, token->position, n);
  out[have + n] = 0;
  return truncated;
}

// Two-byte characters exist only when the program started in the Japanese
// script; they are Shift-JIS there.
bool IsDBCSLeadByte(const char* text, int32_t offset) {
  return StartupScript() == kJapaneseScript && IsShiftJISLeadByte(uint8_t(text[offset]));
}

bool isrelational(int c) { return c == '=' || c == '<' || c == '>' || c == '!'; }

int16_t InitGetAToken() {
  DestroyKeywords(&LexKeyControl);  // a second start-up loads the list afresh
  if (InitKeywords(&LexKeyControl, kLexKeywords) != 0) return 1;
  LexState saved = Lex;
  char text[2] = {char(IntlDecimalPoint()), 0};
  LexToken list[1];
  Lex.block.source = text;
  Lex.block.sourceLength = 1;
  Lex.block.tokenList = list;
  Lex.block.tokenLength = 1;
  Lex.block.tokenCount = 0;
  Lex.options = 0;
  int16_t err = TokenizeInit(true);
  if (!err && Lex.block.tokenCount == 1) decimalToken = list[0].kind;
  Lex = saved;
  return err;
}
