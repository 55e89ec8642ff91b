// The formula compiler (see compiler.h).
//
// Grammar, loosest first; every binary level groups from the left:
//   expression  logical
//   logical     not { ('|' | '&') not }
//   not         '!' not | comparison
//   comparison  sum { relation sum }
//   sum         product { ('+' | '-') product }
//   product     negation { ('*' | '/') negation }
//   negation    '-' negation | power
//   power       postfix { '^' negation }        so a^b^c is a^(b^c), -2^2 is -(2^2)
//   postfix     subscript { '%' }
//   subscript   item [ '[' expression ']' ]
//   item        number | '(' expression ')' | word | '@' date | '#' constant | call
#include "formula/compiler.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "formula/formatengine.h"
#include "formula/formula_messages.h"
#include "formula/recognition.h"
#include "formula/strdata.h"
#include "foundation/handles.h"
#include "foundation/maths.h"
#include "foundation/unitext.h"
#include "platform/encoding/encoding.h"

// Compiles formula text to postfix code in one pass. Each grammar rule is a function that looks at
// the lexer's current token and emits records through ptfStuff, operands before their operator,
// with the written tokens and spacing in between. TokenizeFormula sets up the shared lexer,
// ptfStuff, gText and gDepth, runs FormulaExpression or CurveAssignments, and then gives the lexer
// and ptfStuff back their old state. An error is a number in ptfStuff->error: the rules test
// Failed() and back out, and TokenizeFormula turns the number into a report.
int16_t targetSheetID = 0;
int16_t targetColumn = 0;
int16_t useBlanks = 0;

namespace {

constexpr int32_t kFormulaTokens = 400;
constexpr uint16_t kFormulaLexOptions = 0x723;
constexpr int32_t kMaxArguments = 255;      // an argument count is one byte
constexpr int32_t kMaxCurveArguments = 20;
constexpr int32_t kMaxIdentifiers = 256;    // an identifier index is one byte

// Token kinds the grammar reads.
enum : int16_t {
  kTokWhite = 1, kTokLiteralOpen = 2, kTokLiteralClose = 3, kTokWord = 4, kTokDigits = 5,
  kTokNewLine = 6, kTokLiteralText = 9, kTokReal = 12, kTokLeftParen = 16, kTokRightParen = 17,
  kTokLeftBracket = 18, kTokRightBracket = 19, kTokPlus = 24, kTokMinus = 25, kTokTimes = 26,
  kTokSlash = 29, kTokLess = 31, kTokGreater = 32, kTokEqual = 33, kTokLessEqual = 34,
  kTokLessEqual1 = 35, kTokGreaterEqual = 36, kTokGreaterEqual1 = 37, kTokEqualEqual = 38,
  kTokNotEqual = 42, kTokExclam = 43, kTokPercent = 54, kTokCaret = 55, kTokAmpersand = 57,
  kTokAt = 58, kTokBar = 59, kTokColon = 68, kTokHash = 69,
};

const char* gText = nullptr;  // the text being compiled, in the application encoding
int16_t gDepth = 0;

bool Failed() { return ptfStuff->error != 0; }
int16_t Kind() { return Lex.current.kind; }

enc::Encoding AppEncoding() {
  return IsKanjiVersion() ? enc::Encoding::kMacJapanese : enc::Encoding::kMacRoman;
}

// Counts one level of nesting for as long as it lives.
struct Nesting {
  // False from level 257 on; the rule that made the object must then return without parsing its
  // operand. The destructor counts down in that case too, so the constructor's step is always
  // undone.
  bool ok;
  Nesting() : ok(++gDepth <= kMaxFormulaNesting) {
    if (!ok) FError(2820);
  }
  ~Nesting() { --gDepth; }
};

void StuffTheToken() { StuffAHeader(kFCToken, uint8_t(Kind()), 0); }

// Advances to the next significant token, recording newlines, tabs and (unless
// white space is a token) spacing.
void FNextToken() {
  // Newlines and tabs are recorded and passed over even while useBlanks is set; only plain white
  // space can come back as a token.
  for (;;) {
    int16_t kind = GetAToken();
    if (kind == kTokNewLine || kind == kTokTab) {
      StuffAHeader(kFCToken, uint8_t(kind), 0);
      continue;
    }
    if (kind == kTokWhite) {
      if (useBlanks) return;
      StuffAHeader(kFCWhite, uint8_t(std::min<int32_t>(Lex.current.length, 5)), 0);
      continue;
    }
    return;
  }
}

bool FSkipWhite() {
  bool skipped = false;
  // Unlike FNextToken it records nothing, so it can run in TokenizeFormula before ptfStuff points
  // to this compile's code.
  while (Kind() == kTokWhite || Kind() == kTokNewLine || Kind() == kTokTab) {
    skipped = true;
    GetAToken();
  }
  return skipped;
}

std::string TokenText(const LexToken& t) {
  if (!t.position || t.length <= 0) return std::string();
  return std::string(t.position, size_t(t.length));
}

int16_t TokenKeywordOf(const LexToken& t) {
  return TokenKeyword(&formulaKeyControl, t.position, t.length);
}

uint8_t ThousandsSeparator() { return Intl0Byte(1); }

struct OpOfToken {
  int16_t token;
  uint8_t op;
};

uint8_t FindOp(const OpOfToken* table, size_t n, int16_t token) {
  // A result of 0 means that the token is no operator of this level, so no table may give an
  // operator the code 0.
  for (size_t i = 0; i < n; i++)
    if (table[i].token == token) return table[i].op;
  return 0;
}

void Expression();
void FTermUMinus();

// One left-grouping binary level.
template <size_t N>
void BinaryLevel(void (*operand)(), const OpOfToken (&ops)[N]) {
  // The written operator is recorded before its right operand, the kFCBinary record after it. For
  // a-b-c the run order is a, b, subtract, c, subtract, which gives (a-b)-c.
  operand();
  while (!Failed()) {
    uint8_t op = FindOp(ops, N, Kind());
    if (!op) return;
    StuffTheToken();
    FNextToken();
    operand();
    if (Failed()) return;
    StuffAHeader(kFCBinary, op, 0);
  }
}

// Column 0 by its keyword, or one or two ASCII letters (A 1 .. Z 26, AA 27 ..
// ZZ 702); -1 for any other word.
int16_t ColumnOfWord(const LexToken& t) {
  // Words of three or more letters are never columns, unless they are the keyword. BA is 26 * 2 +
  // 1 = 53, and ba gives the same column.
  if (t.kind != kTokWord) return -1;
  if (TokenKeywordOf(t) == kKeyColumnZero) return 0;
  auto letter = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
    if (c >= 'a' && c <= 'z') return c - 'a' + 1;
    return 0;
  };
  if (t.length == 1 && letter(t.position[0])) return int16_t(letter(t.position[0]));
  if (t.length == 2 && letter(t.position[0]) && letter(t.position[1]))
    return int16_t(26 * letter(t.position[0]) + letter(t.position[1]));
  return -1;
}

void EmitColumn(int16_t column) {
  StuffAHeader(kFCOperand, kOperandColumn, 2);
  StuffData(&column, 2);
}

void FSimpleColRef() {
  int16_t column = ColumnOfWord(Lex.current);
  if (column < 0) {
    FError(2826);
    return;
  }
  EmitColumn(column);
}

// After the sheet keyword: Data "name":A, or Data 2:A for the sheet "Data 2".
void FPageRef() {
  std::string name = TokenText(Lex.current);
  FNextToken();
  if (Kind() == kTokLiteralOpen) {
    FNextToken();
    if (Kind() != kTokLiteralText) {
      FError(2832);
      return;
    }
    name = TokenText(Lex.current);
    FNextToken();
  } else if (Kind() == kTokWord || Kind() == kTokDigits) {
    name += " " + TokenText(Lex.current);
  } else {
    FError(2832);
    return;
  }
  // The length prefix is one byte, and pname has room for 255 bytes after it.
  if (name.size() > 255) name.resize(255);
  unsigned char pname[256];
  pname[0] = uint8_t(name.size());
  std::memcpy(pname + 1, name.data(), name.size());
  int16_t sheet = GetSheetIDFromNameOldFashionedName(pname);
  // Both forms arrive here on the last token of the name, so the next token has to be the colon.
  FNextToken();
  if (sheet < 0 || Kind() != kTokColon) {
    FError(2832);
    return;
  }
  FNextToken();
  int16_t column = ColumnOfWord(Lex.current);
  if (column < 0) {
    FError(2832);
    return;
  }
  // The sheet's identifier is stored, not its name, and then the column; FEClassOperand reads the
  // two in this order.
  StuffAHeader(kFCOperand, kOperandSheetColumn, 4);
  StuffData(&sheet, 2);
  StuffData(&column, 2);
}

// After '#': a named constant.
void FHash() {
  FNextToken();
  // A token that is not a word becomes key 0, which lies outside both ranges and ends in 2828.
  // Keys 38 and 39 are refused here although the executor has values for them.
  int16_t key = Kind() == kTokWord ? TokenKeywordOf(Lex.current) : 0;
  if (!((key >= 24 && key <= 37) || (key >= 64 && key <= 68))) {
    FError(2828);
    return;
  }
  StuffAHeader(kFCHashConstant, uint8_t(key), 0);
}

// After the at sign: a date or time in quotes.
void FDateConstant() {
  FNextToken();
  if (Kind() != kTokLiteralOpen) {
    FError(2833);
    return;
  }
  FNextToken();
  if (Kind() != kTokLiteralText) {
    FError(2833);
    return;
  }
  std::string utf8;
  if (!enc::ToUTF8(TokenText(Lex.current), AppEncoding(), &utf8)) utf8.clear();
  // StrData takes the text from this buffer and leaves its result there as a StrDataRec. At most
  // 255 bytes are copied in, so the zero fill keeps the text terminated.
  char buffer[256] = {};
  std::memcpy(buffer, utf8.data(), std::min<size_t>(utf8.size(), 255));
  int16_t kind = utf8.empty() ? 0 : StrData(buffer, sizeof buffer);
  if (kind != kRecognisedDate && kind != kRecognisedTime && kind != kRecognisedDateTime) {
    FError(2834);
    return;
  }
  StrDataRec rec;
  std::memcpy(&rec, buffer, sizeof rec);
  StuffAHeader(kFCOperand, kOperandDate, kOperandNumberLength);
  StuffADouble(&rec.value);
  FNextToken();  // the closing quote; the operand level advances past it
}

bool IsArgumentSeparator() {
  return Intl0Tokens(&Lex.current) == 1;
}

// '(' arguments ')' after a function name; the count goes into class 9.
void FunctionParamList() {
  FNextToken();
  if (Kind() != kTokLeftParen) {
    FError(2831);
    return;
  }
  StuffTheToken();
  StuffAHeader(kFCListStart, 0, 0);
  // White space becomes a token only inside the list. The old value comes back after errors too,
  // because the loop is left by break and not by return.
  int16_t savedBlanks = useBlanks;
  if (ThousandsSeparator() == ' ') useBlanks = 1;
  FNextToken();
  if (Kind() == kTokRightParen) {
    StuffTheToken();
    StuffAHeader(kFCListEnd, 0, 0);
  } else {
    int32_t count = 0;
    for (;;) {
      // Tested before an argument is parsed: the 21st argument fails in a curve formula, the 256th
      // elsewhere, so count fits the op byte of kFCListEnd.
      if ((ptfStuff->kind != 0 && count == kMaxCurveArguments) || count == kMaxArguments) {
        FError(2841);
        break;
      }
      Expression();
      if (Failed()) {
        // An error inside an argument is renumbered 2830, except 2000. A bad column word in an
        // argument therefore reaches TokenizeFormula as 2830 and not as 2826, and the message gets
        // no word.
        if (ptfStuff->error != 2000) ptfStuff->error = 2830;
        break;
      }
      count++;
      if (Kind() == kTokRightParen) {
        StuffTheToken();
        StuffAHeader(kFCListEnd, uint8_t(count), 0);
        break;
      }
      if (!IsArgumentSeparator()) {
        FError(2830);
        break;
      }
      StuffAHeader(kFCArgSeparator, 1, 0);
      FNextToken();
    }
  }
  useBlanks = savedBlanks;
}

int16_t FFuncName(const LexToken& t) {
  int16_t key = TokenKeywordOf(t);
  if ((key >= 3 && key <= 23) || (key >= 41 && key <= 63) || (key >= 69 && key <= 71)) return key;
  // Key 24 is also one of the constants FHash takes; as a function name it means function 53.
  if (key == 24) return 53;
  // A word that is no built-in function is taken for a user function, whose script is looked for
  // only when the formula runs.
  return kUserFunctionNumber;
}

void FunctionCall() {
  int16_t number = FFuncName(Lex.current);
  // Offset of the start record. It becomes the payload of the kFCFunction record, so that the
  // executor can report an error of the call at its start.
  int32_t at;
  if (number == kUserFunctionNumber && Lex.current.length < 255) {
    at = StuffAHeader(kFCUserFunction, kUserFunctionNumber, int16_t(Lex.current.length));
    StuffData(Lex.current.position, Lex.current.length);
  } else {
    at = StuffAHeader(kFCFunctionStart, uint8_t(number), 0);
  }
  FunctionParamList();
  if (Failed()) return;
  StuffAHeader(kFCFunction, uint8_t(number), 4);
  StuffALong(at);
}

void Word() {
  int16_t key = TokenKeywordOf(Lex.current);
  if (key == kKeySheet) {
    FPageRef();
  } else if (key == kKeyColumn) {
    // The column keyword, then the column's name.
    StuffAHeader(kFCFunctionStart, kColumnKeywordOp, 0);
    FNextToken();
    FSimpleColRef();
  } else {
    std::string name = TokenText(Lex.current);
    // Identifiers are tried before column letters, so a declared name B hides column B. Writing
    // the column keyword before B skips this lookup and reaches the column.
    int16_t index = GetIdentIndex(ptfStuff->identTable, name.c_str());
    if (index >= kMaxIdentifiers) {
      FError(2839);
    } else if (index >= 0) {
      StuffAHeader(kFCIdentRead, uint8_t(index), 0);
    } else {
      FSimpleColRef();
    }
  }
}

void Item() {
  switch (Kind()) {
    case kTokDigits:
    case kTokReal:
    case kTokExpNumber:
      StuffAConstant();
      break;
    case kTokLeftParen: {
      StuffTheToken();
      int16_t savedBlanks = useBlanks;
      // Inside parentheses a space is mere spacing again, even within an argument list where it
      // separates arguments.
      useBlanks = 0;
      FNextToken();
      Expression();
      if (!Failed() && Kind() != kTokRightParen) FError(2824);
      if (!Failed()) {
        StuffTheToken();
        FNextToken();  // still without white-space tokens
      }
      useBlanks = savedBlanks;
      return;
    }
    case kTokWord:
      Word();
      break;
    case kTokAt:
      FDateConstant();
      break;
    case kTokHash:
      FHash();
      break;
    case kTokFunction:
      FunctionCall();
      break;
    default:
      FError(2822);
      return;
  }
  // The arms above leave the last token of the item current. The parenthesis arm has already
  // advanced and returns before this.
  if (!Failed()) FNextToken();
}

void FTermSub() {
  Item();
  // One subscript at most: in A[1][2] the second bracket is left over and ends a column formula
  // with 2827.
  if (Failed() || Kind() != kTokLeftBracket) return;
  StuffTheToken();
  FNextToken();
  Expression();
  if (Failed()) return;
  if (Kind() != kTokRightBracket) {
    FError(2821);
    return;
  }
  StuffTheToken();
  StuffAHeader(kFCBinary, kOpSubscript, 0);
  FNextToken();
}

void FTermPost() {
  FTermSub();
  while (!Failed() && Kind() == kTokPercent) {
    StuffTheToken();
    FNextToken();
    StuffAHeader(kFCUnary, kOpPercent, 0);
  }
}

void FTermExp() {
  FTermPost();
  while (!Failed() && Kind() == kTokCaret) {
    StuffTheToken();
    FNextToken();
    Nesting nest;
    if (!nest.ok) return;
    // The right operand is a whole negation, which allows 2^-1 and takes in a further caret: 2^3^2
    // emits 2, 3, 2, power, power, that is 2^9 = 512.
    FTermUMinus();
    if (Failed()) return;
    StuffAHeader(kFCBinary, kOpPower, 0);
  }
}

void FTermUMinus() {
  if (Kind() != kTokMinus) {
    FTermExp();
    return;
  }
  StuffTheToken();
  FNextToken();
  Nesting nest;
  if (!nest.ok) return;
  // For -2^2 this reaches FTermExp, so the power record comes out before the negate record and the
  // value is -4.
  FTermUMinus();
  if (!Failed()) StuffAHeader(kFCUnary, kOpNegate, 0);
}

void FTermMult() {
  static const OpOfToken ops[] = {{kTokTimes, kOpMultiply}, {kTokSlash, kOpDivide}};
  BinaryLevel(FTermUMinus, ops);
}

void FTermAdd() {
  static const OpOfToken ops[] = {{kTokPlus, kOpAdd}, {kTokMinus, kOpSubtract}};
  BinaryLevel(FTermMult, ops);
}

void FTermComp() {
  // kTokEqual is not in the table: in a column formula a = b the comparison ends there and 2827
  // follows.
  static const OpOfToken ops[] = {
      {kTokLess, kOpLess},           {kTokGreater, kOpGreater},
      {kTokLessEqual, kOpLessEqual}, {kTokLessEqual1, kOpLessEqual},
      {kTokGreaterEqual, kOpGreaterEqual}, {kTokGreaterEqual1, kOpGreaterEqual},
      {kTokEqualEqual, kOpEqual},    {kTokNotEqual, kOpNotEqual}};
  BinaryLevel(FTermAdd, ops);
}

void FTermNot() {
  if (Kind() != kTokExclam) {
    FTermComp();
    return;
  }
  StuffTheToken();
  FNextToken();
  Nesting nest;
  if (!nest.ok) return;
  // Recurses into its own level and not into FTermLogical: !a<b is !(a<b), while !a&b is (!a)&b.
  FTermNot();
  if (!Failed()) StuffAHeader(kFCUnary, kOpNot, 0);
}

void FTermLogical() {
  // The two operators share one level and group from the left, so a|b&c is (a|b)&c.
  static const OpOfToken ops[] = {{kTokBar, kOpOr}, {kTokAmpersand, kOpAnd}};
  BinaryLevel(FTermNot, ops);
}

void Expression() {
  if (Failed()) return;
  // Parentheses, subscripts and arguments come back through here, so each costs a level: the 1 in
  // ((1)) is at level 3.
  Nesting nest;
  if (!nest.ok) return;
  FTermLogical();
}

void FormulaExpression() {
  Expression();
  if (Failed()) return;
  FSkipWhite();
  if (Kind() != kTokEndOfText) {
    FError(2827);
    return;
  }
  StuffAHeader(kFCStore, 0, 0);
}

// Curve definitions separate their statements by the list separator, or by
// a semicolon: where the list separator is also the thousands separator
// (a decimal point locale) it is read as the thousands separator.
bool IsStatementSeparator(const LexToken& token) {
  if (token.length == 1 && token.position[0] == ';') return true;
  return Intl0Tokens(&token) == 7;
}

void CurveAssignments() {
  while (!Failed() && Kind() != kTokEndOfText) {
    if (Kind() != kTokWord) {
      FError(2837);
      return;
    }
    std::string name = TokenText(Lex.current);
    // The name is declared before its expression is parsed, so the expression can refer to it. A
    // negative result is an error number with its sign reversed.
    int16_t index = IdentDeclare(ptfStuff->identTable, name.c_str(), ptfStuff->kind);
    if (index < 0) {
      FError(int16_t(-index));
      return;
    }
    if (index >= kMaxIdentifiers) {
      FError(2839);
      return;
    }
    int32_t start = StuffAHeader(kFCAssignStart, uint8_t(index), 4);
    // Placeholder for the offset of the kFCAssignEnd record, filled in below. It lies 4 bytes past
    // start, after the record's header.
    StuffALong(0);
    StuffAHeader(kFCIdentName, uint8_t(index), 0);
    FNextToken();
    if (Kind() != kTokEqual) {
      FError(2840);
      return;
    }
    StuffTheToken();
    FNextToken();
    Expression();
    if (Failed()) return;
    if (!IsStatementSeparator(Lex.current) && Kind() != kTokEndOfText) {
      FError(2838);
      return;
    }
    StuffAHeader(kFCIdentAssign, uint8_t(index), 0);
    // Passing the separator here puts newlines and spacing after it before the kFCAssignEnd
    // record. A separator after the last statement is allowed, since the loop then finds the end
    // of the text.
    FNextToken();
    int32_t end = StuffAHeader(kFCAssignEnd, 0, 0);
    BackStuffALong(start + 4, end);
  }
}

// word: the word the error is about, named in its message (empty: none).
void ReportCompileError(int16_t error, int32_t position, const std::string& word = std::string()) {
  // position counts bytes of the text in the application encoding, not of the UTF-8 source.
  char message[256];
  FErrorMessage(error, message, word.empty() ? nullptr : word.c_str(), 1);
  MakeFormulaMessage(targetSheetID, targetColumn, error, kReportCompiling, position, message);
}

bool IsUTF8(const std::string& s) {
  std::string ignored;
  return enc::Convert(s.data(), s.size(), enc::Encoding::kUTF8, enc::Encoding::kUTF16LE, &ignored);
}

}  // namespace

Handle TokenizeFormula(Handle text, tFIdentTable* identTable, int16_t kind) {
  useBlanks = 0;
  ClearFormulaMessage();
  if (!IsValidHdl(text)) return nullptr;
  std::string source(*text, strnlen(*text, size_t(mem::GetSize(text))));

  // Text in the application encoding; a character it cannot represent is an
  // error at that character.
  std::string converted;
  if (!IsUTF8(source)) {
    // Text that is not valid UTF-8 is taken to be in the application encoding already.
    converted = source;
  } else {
    size_t bad = 0;
    if (!enc::FromUTF8(source, AppEncoding(), &converted, &bad)) {
      std::string prefix;
      // bad counts UTF-8 bytes, but the report wants application bytes, so the part before the bad
      // character is converted and measured. After a lone é, 2 bytes in UTF-8 and 1 in Mac Roman,
      // bad is 2 and the position 1.
      enc::FromUTF8(source.substr(0, bad), AppEncoding(), &prefix);
      ReportCompileError(2822, int32_t(prefix.size()));
      return nullptr;
    }
  }
  if (converted.empty()) return nullptr;

  LexState savedLex = Lex;
  tFStuff* savedStuff = ptfStuff;
  std::vector<LexToken> tokens(kFormulaTokens);
  Lex.block.source = converted.data();
  Lex.block.sourceLength = int32_t(converted.size());
  Lex.block.tokenList = tokens.data();
  Lex.block.tokenLength = kFormulaTokens;
  Lex.block.tokenCount = 0;
  uint16_t options = kFormulaLexOptions;
  // Where the apostrophe is the thousands separator it must not open a quoted literal.
  if (ThousandsSeparator() == '\'') options &= uint16_t(~kLexApostropheLiterals);
  if (ThousandsSeparator() == ' ') options |= kLexIdentKeepsWhite;
  gText = converted.data();
  gDepth = 0;

  Handle code = nullptr;
  int16_t error = 0;
  int32_t position = 0;
  std::string word;  // the word not read, for the message of 2826
  if (int16_t start = StartGetAToken(options)) {
    error = start >= 2410 && start <= 2419 ? 2822 : start;
  } else {
    FSkipWhite();
    if (Kind() == kTokEndOfText) {
      Lex = savedLex;
      return nullptr;
    }
    tFStuff stuff{};
    stuff.kind = kind;
    stuff.identTable = identTable;
    ptfStuff = &stuff;
    if (!InitFillHandle(&stuff.code, kCodeBlockingFactor)) {
      error = 2000;
    } else if (LoadFormulaKeywords() != 0) {
      error = 2807;
    } else {
      StuffAShort(kFormulaStartWord);
      if (kind == 0) {
        FormulaExpression();
      } else {
        CurveAssignments();
        // Done after a failed parse too, since names may have been declared before the error.
        if (identTable && identTable->handle) EndFillHandle(identTable);
      }
      if (!stuff.error) StuffAShort(0);
      error = stuff.error;
      // The token counts only if it points into this text, its end included; otherwise the
      // position stays 0.
      if (error && stuff.errorToken.position >= gText &&
          stuff.errorToken.position <= gText + converted.size())
        position = int32_t(stuff.errorToken.position - gText);
      if (error == 2826 && stuff.errorToken.kind == kTokWord) word = TokenText(stuff.errorToken);
    }
    if (!error) code = EndFillHandle(&stuff.code);
    // Frees the buffer after an error, and also when EndFillHandle gave no handle, which then
    // becomes 2000.
    if (!code) DestroyFillHandle(&stuff.code);
    if (!error && !code) error = 2000;
    ptfStuff = savedStuff;
  }
  // The token list lives only for this compile: the lexer is given back its
  // state whatever the outcome.
  Lex = savedLex;
  gText = nullptr;
  if (error) {
    ReportCompileError(error, position, word);
    return nullptr;
  }
  return code;
}

int16_t GetSheetIDFromNameOldFashionedName(ConstStringPtr name) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return -1;
  std::string raw(reinterpret_cast<const char*>(name + 1), name[0]), utf8;
  bool converted = enc::ToUTF8(raw, AppEncoding(), &utf8);
  for (int16_t i = 0; i < NoteBookPtr(notebook)->sheetCount; i++) {
    SheetRec* sheet = SheetAtIndex(notebook, i);
    if (!sheet || (sheet->flags & kSheetText)) continue;
    uint8_t n = std::min<uint8_t>(sheet->name[0], 63);
    std::string sheetName(reinterpret_cast<const char*>(sheet->name + 1), n);
    // Compared byte for byte in UTF-8, so upper and lower case differ. PIntcmp on the unconverted
    // name serves only when the conversion failed. Of two sheets with the same name the lower
    // index wins.
    if (converted ? sheetName == utf8 : PIntcmp(name, sheet->name) == 0) return sheet->id;
  }
  return -1;
}
