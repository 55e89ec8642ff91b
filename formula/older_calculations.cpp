// The translation of older column calculations (see older_calculations.h).
#include "formula/older_calculations.h"

#include <cstring>

#include "formula/builtin_functions.h"
#include "formula/formula_code.h"
#include "foundation/handles.h"

namespace {

// Token codes only record how the formula reads as text. Each is emitted where the sign would
// stand in the written formula, while the operators that calculate follow their operands.
enum : uint8_t {
  kTokLeftParen = 16, kTokRightParen = 17, kTokPlus = 24, kTokMinus = 25, kTokTimes = 26,
  kTokSlash = 29, kTokComma = 45, kTokPercent = 54, kTokCaret = 55, kTokAmpersand = 57,
  kTokBar = 59,
};
constexpr uint8_t kConstantPi = 66;
constexpr uint8_t kConstantBinsAbove = 38;
constexpr uint8_t kConstantBinsBelow = 39;
constexpr int16_t kCalcFailed = 2899;

// The record's bytes; a field that does not lie inside fails the translation.
struct CalcRecord {
  // The handle is dereferenced again at each read, so no pointer into the record is kept while the
  // code block grows.
  Handle h;
  // The end of the field counts, not just its start: in a record of 30 bytes a short at 28 passes,
  // since 28 + 2 is 30, and one at 30 fails.
  bool Has(int32_t offset, int32_t n) const { return offset >= 0 && offset + n <= mem::GetSize(h); }
  int16_t Short(int32_t offset) const {
    int16_t v = 0;
    if (Has(offset, 2)) std::memcpy(&v, *h + offset, 2);
    else FError(kCalcFailed);
    // A failed read gives 0 and the emitters run on. The error is looked at once, at the end of
    // ConvertCalcToFormula.
    return v;
  }
  double Double(int32_t offset) const {
    double v = 0.0;
    // Copied bytewise because doubles lie at offsets such as 14, 22 and 34, which are not
    // multiples of 8.
    if (Has(offset, 8)) std::memcpy(&v, *h + offset, 8);
    else FError(kCalcFailed);
    return v;
  }
};

void Token(uint8_t kind) { StuffAHeader(kFCToken, kind, 0); }
void Operator(uint8_t cls, uint8_t op) { StuffAHeader(cls, op, 0); }

void Number(double value, uint8_t subtype = kOperandNumber) {
  // The eight bytes may only follow a header that was accepted; a negative result means there is
  // none for them to belong to.
  if (StuffAHeader(kFCOperand, subtype, kOperandNumberLength) >= 0) StuffADouble(&value);
}

void Source(const CalcRecord& r, int16_t own, int32_t sheetAt = kCalcSheetAt,
            int32_t columnAt = kCalcColumnAt) {
  StuffAnID(r.Short(sheetAt), r.Short(columnAt), own);
}

// Conditions 1 to 6: the token and the comparison.
bool Condition(int16_t code, uint8_t* token, uint8_t* op) {
  // Both tables are indexed by code - 1 and must keep the same order: condition 3 gives token 34
  // with kOpLessEqual.
  static const uint8_t tokens[] = {36, 32, 34, 31, 42, 38};
  static const uint8_t ops[] = {kOpGreaterEqual, kOpGreater, kOpLessEqual, kOpLess,
                                kOpNotEqual, kOpEqual};
  if (code < 1 || code > 6) return false;
  *token = tokens[code - 1];
  *op = ops[code - 1];
  return true;
}

// Emits column, token, constant, operator. Condition 2 with the value 5 reads as column > 5, and
// the comparison acts on the two operands before it.
void StuffAComparison(const CalcRecord& r, int16_t own, int32_t conditionAt, int32_t valueAt) {
  uint8_t token, op;
  if (!Condition(r.Short(conditionAt), &token, &op)) {
    FError(kCalcFailed);
    return;
  }
  Source(r, own);
  Token(token);
  Number(r.Double(valueAt));
  Operator(kFCBinary, op);
}

void StuffAFilter(const CalcRecord& r, int16_t own) {
  uint16_t flags = uint16_t(r.Short(kCalcFlagsAt));
  StuffAFunctionStart(kFnFilter);
  StuffAComparison(r, own, kCalcCondition1At, kCalcValue1At);
  // Zero means that there is no second condition, so it must be tested here: Condition would
  // reject it and fail the translation.
  if (r.Short(kCalcCondition2At) != 0) {
    bool either = (flags & kCalcFilterOr) != 0;
    Token(either ? kTokBar : kTokAmpersand);
    StuffAComparison(r, own, kCalcCondition2At, kCalcValue2At);
    // The joining operator comes after both comparisons because it combines their two results; its
    // token already went between them.
    Operator(kFCBinary, either ? kOpOr : kOpAnd);
  }
  Token(kTokComma);
  Source(r, own);
  // The whole condition is one argument and the column the second, so the count is 2, or 3 with
  // the optional constant.
  int16_t count = 2;
  if (r.Short(kCalcThirdFlagAt) != 0) {
    Token(kTokComma);
    Number(r.Double(kCalcThirdAt));
    count = 3;
  }
  StuffAFunctionEnd(kFnFilter, count);
}

void StuffAOnePFunction(const CalcRecord& r, int16_t own, int16_t function) {
  StuffAFunctionStart(function);
  Source(r, own);
  StuffAFunctionEnd(function, 1);
}

// The column holds degrees, so the argument becomes column * pi / 180 before the function is
// applied: 90 turns into pi / 2.
void StuffATrigFunction(const CalcRecord& r, int16_t own, int16_t function) {
  StuffAFunctionStart(function);
  Source(r, own);
  Token(kTokTimes);
  Operator(kFCHashConstant, kConstantPi);
  Operator(kFCBinary, kOpMultiply);
  Token(kTokSlash);
  Number(180.0);
  Operator(kFCBinary, kOpDivide);
  StuffAFunctionEnd(function, 1);
}

void StuffATwoPFunction(const CalcRecord& r, int16_t own, int16_t function) {
  StuffAFunctionStart(function);
  Source(r, own);
  Token(kTokComma);
  Number(r.Double(kCalcConstantAt));
  StuffAFunctionEnd(function, 2);
}

void StuffAPower(const CalcRecord& r, int16_t own) {
  Source(r, own);
  Token(kTokCaret);
  Number(r.Double(kCalcConstantAt));
  Operator(kFCBinary, kOpPower);
}

void StuffAPercent(const CalcRecord& r, int16_t own) {
  Source(r, own);
  Token(kTokPercent);
  Operator(kFCUnary, kOpPercent);
}

void StuffAFreqBounds(const CalcRecord& r, int16_t own) {
  bool above = (uint16_t(r.Short(kCalcFlagsAt)) & kCalcBoundsOption) != 0;
  StuffAFunctionStart(kFnFreq);
  Source(r, own);
  Token(kTokComma);
  Source(r, own, kCalcSecondSheetAt, kCalcSecondColumnAt);
  Token(kTokComma);
  Operator(kFCHashConstant, above ? kConstantBinsAbove : kConstantBinsBelow);
  StuffAFunctionEnd(kFnFreq, 3);
}

void StuffAFill(const CalcRecord& r, bool dates) {
  StuffAFunctionStart(kFnFill);
  // Only the subtype marks the start as a date; it is read from the same double in both kinds of
  // fill.
  Number(r.Double(kCalcStartAt), dates ? kOperandDate : kOperandNumber);
  Token(kTokComma);
  Number(r.Double(kCalcStepAt));
  Token(kTokComma);
  Number(double(r.Short(kCalcCountAt)));
  if (!dates) {
    StuffAFunctionEnd(kFnFill, 3);
    return;
  }
  int16_t unit = r.Short(kCalcUnitAt);
  // Checked before the unit is turned into a constant number. The function left open here does no
  // harm, since the error discards the code.
  if (unit < 1 || unit > 7) {
    FError(kCalcFailed);
    return;
  }
  Token(kTokComma);
  // The units' constants are two apart: unit 1 gives 24, unit 3 gives 28 and unit 7 gives 36.
  Operator(kFCHashConstant, uint8_t(24 + 2 * (unit - 1)));
  StuffAFunctionEnd(kFnFill, 4);
}

bool OperandCount(const CalcRecord& r, int16_t* count) {
  *count = r.Short(kCalcOperandCountAt);
  // Checks the whole operand list at once: three operands need 24 bytes from offset 24, so a
  // record of at least 48. The product is worked out as int and cannot overflow for a 16-bit
  // count.
  if (*count < 0 || !r.Has(kCalcOperandsAt, 8 * *count)) {
    FError(kCalcFailed);
    return false;
  }
  return true;
}

// Entries are 8 bytes apart, so entry 2 has its sheet at offset 40 and its column at 42.
int16_t EntrySheet(const CalcRecord& r, int16_t i) { return r.Short(kCalcOperandsAt + 8 * i); }
int16_t EntryColumn(const CalcRecord& r, int16_t i) { return r.Short(kCalcOperandsAt + 8 * i + 2); }

// A chain of one operator, grouped from the left.
void StuffAMath(const CalcRecord& r, int16_t own, uint8_t token, uint8_t op) {
  int16_t count;
  if (!OperandCount(r, &count)) return;
  StuffAnID(EntrySheet(r, 0), EntryColumn(r, 0), own);
  // With the flag set the chain is just the first column and the constant, and the further
  // operands are not used.
  if (r.Short(kCalcChainConstantFlagAt) != 0) {
    Token(token);
    Number(r.Double(kCalcChainConstantAt));
    Operator(kFCBinary, op);
    return;
  }
  // The operator follows each new operand at once, which groups from the left: three columns a, b,
  // c under minus give (a - b) - c. A single operand stands alone.
  for (int16_t i = 1; i < count; i++) {
    Token(token);
    StuffAnID(EntrySheet(r, 1), EntryColumn(r, i), own);
    Operator(kFCBinary, op);
  }
}

void StuffAStat(const CalcRecord& r, int16_t own, int16_t function) {
  int16_t count;
  // StuffAFunctionEnd stores the count in one byte, where 256 would become 0.
  if (!OperandCount(r, &count) || count > 255) {
    FError(kCalcFailed);
    return;
  }
  StuffAFunctionStart(function);
  for (int16_t i = 0; i < count; i++) {
    if (i > 0) Token(kTokComma);
    StuffAnID(EntrySheet(r, 0), EntryColumn(r, i), own);
  }
  StuffAFunctionEnd(function, count);
}

void Translate(const CalcRecord& r, int16_t own) {
  switch (r.Short(kCalcKindAt)) {
    case kCalcFilter: return StuffAFilter(r, own);
    case kCalcLn: return StuffAOnePFunction(r, own, kFnLn);
    case kCalcLog: return StuffAOnePFunction(r, own, kFnLog10);
    case kCalcExp: return StuffAOnePFunction(r, own, kFnExp);
    case kCalcSinDegrees: return StuffATrigFunction(r, own, kFnSin);
    case kCalcCosDegrees: return StuffATrigFunction(r, own, kFnCos);
    case kCalcRunningTotal: return StuffAOnePFunction(r, own, kFnRunningTotal);
    case kCalcPercent: return StuffAPercent(r, own);
    case kCalcZScore: return StuffAOnePFunction(r, own, kFnZScore);
    case kCalcFreq: return StuffAOnePFunction(r, own, kFnFreq);
    case kCalcDiff: return StuffAOnePFunction(r, own, kFnDiff);
    case kCalcPower: return StuffAPower(r, own);
    case kCalcSmooth: return StuffATwoPFunction(r, own, kFnSmooth);
    case kCalcSum: return StuffAMath(r, own, kTokPlus, kOpAdd);
    case kCalcDifference: return StuffAMath(r, own, kTokMinus, kOpSubtract);
    case kCalcProduct: return StuffAMath(r, own, kTokTimes, kOpMultiply);
    case kCalcQuotient: return StuffAMath(r, own, kTokSlash, kOpDivide);
    case kCalcFill: return StuffAFill(r, false);
    case kCalcDateFill: return StuffAFill(r, true);
    case kCalcFreqBounds: return StuffAFreqBounds(r, own);
    case kCalcSqrt: return StuffAOnePFunction(r, own, kFnSqrt);
    case kCalcMod: return StuffATwoPFunction(r, own, kFnMod);
    // A kind without a translation sets no error, so the caller still gets code, holding only the
    // start word and the ending.
    default: {
      int16_t kind = r.Short(kCalcKindAt);
      // Kinds 23 to 28 map by their distance from kCalcAvg, so kind 25 gives kFnAvg + 2. The
      // function numbers must therefore stay consecutive and in the order of the kinds.
      if (kind >= kCalcAvg && kind <= kCalcStd) StuffAStat(r, own, int16_t(kFnAvg + kind - kCalcAvg));
      return;  // any other kind: no operand at all
    }
  }
}

}  // namespace

// Opens a call; the arguments follow, separated by comma tokens, and StuffAFunctionEnd must close
// it with the same function number.
void StuffAFunctionStart(int16_t function) {
  StuffAHeader(kFCFunctionStart, uint8_t(function), 0);
  Token(kTokLeftParen);
  StuffAHeader(kFCListStart, 0, 0);
}

// The function's own header comes last, after the list end with the argument count, so it applies
// to arguments already emitted.
void StuffAFunctionEnd(int16_t function, int16_t count) {
  Token(kTokRightParen);
  StuffAHeader(kFCListEnd, uint8_t(count), 0);
  StuffAHeader(kFCFunction, uint8_t(function), 0);
}

// A column of the formula's own sheet is stored without its sheet, in 2 bytes; any other takes 4,
// sheet first. The length in the header must match the bytes stuffed after it.
void StuffAnID(int16_t sheet, int16_t column, int16_t ownSheet) {
  if (sheet == ownSheet) {
    StuffAHeader(kFCOperand, kOperandColumn, 2);
    StuffData(&column, 2);
  } else {
    StuffAHeader(kFCOperand, kOperandSheetColumn, 4);
    StuffData(&sheet, 2);
    StuffData(&column, 2);
  }
}

Handle ConvertCalcToFormula(Handle record, int16_t sheet, int16_t) {
  if (!IsValidHdl(record)) return nullptr;
  // The emitters take no target but write through this global, so the caller's value is kept and
  // put back on both outcomes below.
  tFStuff* saved = ptfStuff;
  tFStuff stuff{};
  // Runs before the global is switched, so this early return leaves the caller's state untouched.
  if (!InitFillHandle(&stuff.code, kCodeBlockingFactor)) return nullptr;
  ptfStuff = &stuff;
  if (LoadFormulaKeywords() == 0) {
    StuffAShort(kFormulaStartWord);
    Translate(CalcRecord{record}, sheet);
  }
  Handle code = nullptr;
  // The store header and a zero word end the code, and are added only if nothing failed before.
  // Stuffing them can fail too, hence the second test of the error below.
  if (!stuff.error) {
    StuffAHeader(kFCStore, 0, 0);
    StuffAShort(0);
  }
  if (!stuff.error) code = GetFillHandleHandle(&stuff.code);  // keeps its slack
  else DestroyFillHandle(&stuff.code);
  ptfStuff = saved;
  return code;
}
