// Fit kind 7, the user formula (see user_fit.h).
//
// A fit reads the series' definitions, differentiates the formula once,
// iterates from the parameter definitions and writes its texts. While the
// curve settings say the definitions and the data are unchanged since the
// last successful fit, a build reuses that fit's text and stored values.
#include "chart/fitting/user_fit.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "chart/engine/data_access.h"
#include "chart/engine/format_list.h"
#include "chart/fitting/curve_definitions.h"
#include "chart/fitting/curve_derivatives.h"
#include "chart/fitting/fit_kinds.h"
#include "chart/fitting/formula_text.h"
#include "chart/fitting/user_iterate.h"
#include "formula/executor.h"
#include "formula/formula_code.h"
#include "formula/formula_text.h"
#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "foundation/resstrings.h"
#include "platform/memory/owned_handle.h"

namespace {

constexpr char kPartialSign[] = "\xE2\x88\x82";  // U+2202

// The pointer leads into the handle's block, so it has to be fetched again after a step that may
// move the block, such as running a formula.
tFIdentRecord* Records(Handle table) { return reinterpret_cast<tFIdentRecord*>(*table); }

// Copying the bytes avoids reading the field through a double pointer, so its declared type and
// alignment do not matter.
double ValueOf(const tFIdentRecord& r) {
  double v;
  std::memcpy(&v, &r.value, sizeof v);
  return v;
}

// A block whose first byte is zero counts as empty, since the stored texts end with a zero.
bool NonEmpty(Handle h) { return h && mem::GetSize(h) > 0 && (*h)[0] != 0; }

// The caller owns the handle. An empty string gives a handle of size 0, and a failed allocation
// gives null.
Handle TextHandle(const std::string& bytes) {
  Handle h = mem::NewHandle(int32_t(bytes.size()));
  if (h && !bytes.empty()) std::memcpy(*h, bytes.data(), bytes.size());
  return h;
}

// Only a positive result of SetFormatHandle is an error; zero and negative results both come back
// as 0.
int16_t StoreText(const std::string& bytes, int16_t item, int16_t series) {
  const mem::OwnedHandle h(TextHandle(bytes), &DeleteHandle);
  if (!h) return kUserNoMemory;
  const int16_t err = SetFormatHandle(h.Get(), item, series, 0, 0);
  return err > 0 ? err : 0;
}

int16_t StoreFormulaText(const std::string& bytes, int16_t series) {
  const int16_t err = SetFormat(kCurveFormulaItem, series, 0, bytes.data(), int32_t(bytes.size()));
  return err > 0 ? err : 0;
}

// The fitted values in table order, the block the pipeline draws by.
void StoreParameterBlock(CurveBuildRec* rec, Handle table) {
  std::vector<double> values;
  const int16_t n = IdentTableCount(table);
  // For a table of result, variable, a = 2 and b = 5 the block is {2, 5}; other kinds of
  // identifier are skipped.
  for (int16_t i = 0; i < n; i++)
    if (Records(table)[i].kind == kIdentParameter) values.push_back(ValueOf(Records(table)[i]));
  // A formula without parameters still stores one value, so the block is never empty.
  if (values.empty()) values.push_back(0);
  SetCurveParameters(rec, values.data(), uint32_t(values.size() * sizeof(double)));
}

// Besides freeing the handles this resets the whole record, text included, so UserFit takes the
// text out first.
void FreeFit(UserFitRec* ufr) {
  for (Handle h : {ufr->formulaCode, ufr->constantCode, ufr->parameterCode, ufr->variableName}) DeleteHandle(h);
  if (ufr->identTable) DisposeIdentTable(ufr->identTable);
  DestroyFillHandle(&ufr->treeFill);
  *ufr = UserFitRec{};
}

// 1 when a definition is missing (the curve then shows no formula), an
// error, or 0.
int16_t InitUserFit(CurveBuildRec* rec, UserFitRec* ufr) {
  const int16_t series = rec->series;
  ufr->series = series;
  ufr->digits = rec->info.digits;
  ufr->sheet = rec->firstRangeWord;
  const int16_t err = GetFormat(kUserOptionsItem, series, 0, &ufr->options, sizeof ufr->options);
  if (err > 0) return 1;
  ufr->formulaCode = GetFormatHandle(kUserFormulaCodeItem, series, 0, 0, 0);
  ufr->variableName = GetFormatHandle(kUserVariableNameItem, series, 0, 0, 0);
  ufr->identTable = GetIdentTable(series, ufr->sheet);
  ufr->constantCode = GetFormatHandle(kUserConstantCodeItem, series, 0, 0, 0);
  ufr->parameterCode = GetFormatHandle(kUserParameterCodeItem, series, 0, 0, 0);
  // Code of 2 bytes or less counts as missing. The handles fetched so far stay in the record, and
  // the caller frees them with FreeFit.
  if (!ufr->formulaCode || mem::GetSize(ufr->formulaCode) <= 2 || !ufr->variableName || !ufr->identTable) return 1;
  ufr->identCount = IdentTableCount(ufr->identTable);
  return 0;
}

int16_t CheckParameters(UserFitRec* ufr) {
  // Both indices must be found before the fit goes on, because evaluation writes x into the
  // variable's record and reads the model from the result's record.
  ufr->resultIndex = LastIdentOfKind(ufr->identTable, kIdentResult);
  ufr->variableIndex = LastIdentOfKind(ufr->identTable, kIdentVariable);
  if (ufr->resultIndex < 0 || ufr->variableIndex < 0) return kUserNoResultOrVariable;
  for (int16_t i = 0; i < ufr->identCount; i++) {
    tFIdentRecord* r = &Records(ufr->identTable)[i];
    // A parameter or constant without a value gets 1.0, so the table has a number for it before
    // its definition code runs.
    if ((r->kind == kIdentParameter || r->kind == kIdentConstant) && !(r->flags & kIdentHasValue)) {
      r->flags |= kIdentHasValue;
      const double one = 1.0;
      std::memcpy(&r->value, &one, sizeof one);
    }
  }
  return 0;
}

std::string TextOf(Handle h) {
  if (!h) return std::string();
  std::string s(*h, size_t(mem::GetSize(h)));
  // The text ends at the first zero byte; callers that store it again append a new one.
  const size_t zero = s.find('\0');
  if (zero != std::string::npos) s.resize(zero);
  return s;
}

// The report's partial derivatives, the report, then the formula text.
int16_t CalcUserFormula(CurveBuildRec* rec, UserFitRec* ufr, bool success) {
  // Has to run after UserIterate, which leaves the fitted numbers in the table and R² in the
  // record; both are printed here.
  const int16_t series = rec->series;
  std::string* t = &ufr->text;
  if (ufr->options.flags & kUserShowPartials) {
    const bool numbers = (ufr->options.flags & kUserPartialsWithNumbers) != 0;
    const std::string result = Records(ufr->identTable)[ufr->resultIndex].name;
    for (int16_t i = 0; i < ufr->identCount; i++) {
      const tFIdentRecord r = Records(ufr->identTable)[i];
      if (r.kind != kIdentParameter && r.kind != kIdentVariable) continue;
      // The path uses the table index plus 1, not a count of parameters: the record at index 3 has
      // its derivative at (-series, 4).
      const mem::OwnedHandle code(GetFormatHandle(kUserPartialItem, int16_t(-series), int16_t(i + 1), 0, 0),
                                  &DeleteHandle);
      // Code of 2 bytes or less yields no text. Its line in the report then holds just the
      // carriage return.
      const mem::OwnedHandle text(code && mem::GetSize(code.Get()) > 2
                                      ? ReconstructFormulaText(code.Get(), ufr->identTable, numbers ? 1 : 0,
                                                               numbers ? GetFormulaFormatType(ufr->digits) : 0)
                                      : nullptr,
                                  &DeleteHandle);
      const std::string body = TextOf(text.Get());
      if (!body.empty()) {
        t->append(kPartialSign).append(result).append("/").append(kPartialSign).append(r.name);
        t->append(" = ").append(body);
      }
      TackOnFormulaChar(t, 13);
    }
  }
  std::string report = *t;
  report.push_back('\0');
  if (int16_t err = StoreText(report, kUserReportItem, series)) return err;

  std::string formula;
  // The 1 asks for numbers in place of names, so the text shows the fitted values.
  const mem::OwnedHandle rebuilt(
      ReconstructFormulaText(ufr->formulaCode, ufr->identTable, 1, GetFormulaFormatType(ufr->digits)), &DeleteHandle);
  std::string body = TextOf(rebuilt.Get());
  // The statement's closing semicolon and trailing blanks are cut, so that the R² line follows the
  // formula directly.
  while (!body.empty() && (body.back() == ';' || body.back() == ' ' || body.back() == '\r' || body.back() == '\n'))
    body.pop_back();
  formula.append(body);
  TackOnFormulaChar(&formula, 13);
  TackOnFormulaItem(&formula, 8);
  TackOnFormulaValue(&formula, &ufr->rSquared, 0, ufr->digits);
  TackOnFormulaNull(&formula);
  if (int16_t err = StoreFormulaText(formula, series)) return err;
  // Only a fit that succeeded is saved for the next build to reuse.
  if (success)
    if (int16_t err = StoreText(formula, kUserSavedFormulaItem, series)) return err;
  return 0;
}

// The first value of a column: row 1 when it has one, else row 0.
bool FirstValue(Handle column, double* out) {
  tCell cell{};
  if (CellGet(column, &cell, 1, 0) != 0 || !(cell.flags & kCellValue))
    if (CellGet(column, &cell, 0, 0) != 0) return false;
  if (!isOKNumber(&cell) || !std::isfinite(cell.number.value)) return false;
  *out = cell.number.value;
  return true;
}

// Evaluates code at one x; the result record's column (byResult) or the
// returned one. 0, or the error.
int16_t EvaluateAt(CurveBuildRec* rec, Handle code, bool byResult, double x, double* out) {
  // Each call loads its own table from the stored items, so the x and result written below never
  // reach the stored definitions. The parameters have the values the last fit stored with
  // SetIdentTable.
  const mem::OwnedHandle owned(GetIdentTable(rec->series, rec->firstRangeWord), &DisposeIdentTable);
  const Handle table = owned.Get();
  if (!table || !code) return kUserNoMemory;
  const int16_t result = LastIdentOfKind(table, kIdentResult), variable = LastIdentOfKind(table, kIdentVariable);
  int16_t err = result < 0 || variable < 0 ? kUserNoResultOrVariable : 0;
  if (!err) {
    // x as a column of one row, so that functions over rows (the filter of
    // the inverse secant's derivative) see one row.
    Handle column = MakeCellHandle(&x, 1);
    if (!column) err = kUserNoMemory;
    tFIdentRecord* v = &Records(table)[variable];
    v->column = column.ref;
    v->flags = column ? kIdentHasValue | kIdentIsColumn : 0;
    std::memcpy(&v->value, &x, sizeof x);
    // The result is cleared so that a column left from earlier cannot pass for the answer of this
    // run.
    tFIdentRecord* r = &Records(table)[result];
    r->column = 0;
    r->flags = 0;
    Handle made = nullptr;
    if (!err) err = ExecuteFormula(code, &made, table, rec->firstRangeWord, -1);
    // The value read: the code's answer, or with byResult the result's column.
    mem::OwnedHandle value(made, &DeleteHandle);
    if (byResult) {
      // The record is looked up again, since running the code may have moved the table's block.
      r = &Records(table)[result];
      // The result's column passes to the local owner, and the record is cleared so that disposing
      // of the table does not meet the same column again.
      value.Reset((r->flags & kIdentIsColumn) ? Handle(r->column) : Handle(nullptr));
      r->column = 0;
      r->flags = 0;
    }
    // A run without a readable number is reported as a bad model or a bad derivative, depending on
    // which of the two was asked for.
    if (!err && (!value || !FirstValue(value.Get(), out))) err = byResult ? kUserBadModel : kUserBadDerivative;
  }
  return err;
}

}  // namespace

Handle GetSavedFormula(int16_t series) { return GetFormatHandle(kUserSavedFormulaItem, series, 0, 0, 0); }

uint16_t GetFormulaFormatType(int16_t digits) { return digits ? uint16_t(0x0300 + digits) : 0; }

std::string CurveErrorText(int16_t error) {
  if (error < kUserNoCode || error > kUserSingularAtZero) return std::string();
  // Error 4026 is item 1 of the list and 4043 is item 18.
  return GetCString(kCurveErrorStrings, int16_t(error - 4025));
}

void ShowCurveError(int16_t error) {
  const std::string text = CurveErrorText(error);
  if (!text.empty()) ContinueAlert(text.c_str());
}

int16_t UserFit(CurveBuildRec* rec) {
  const int16_t series = rec->series;
  // Both flags are needed for reuse; with one of them missing the full fit below runs.
  if ((rec->info.flags & (kCurveUserCurrent | kCurveUserUnchanged)) == (kCurveUserCurrent | kCurveUserUnchanged)) {
    const mem::OwnedHandle saved(GetSavedFormula(series), &DeleteHandle);
    // A missing saved text draws as no fit, while a saved text that is present but empty falls
    // through to a new fit.
    if (!saved) return NoneFit(rec);
    if (NonEmpty(saved.Get())) {
      // TextOf cuts the stored zero off, so one is put back before the text is stored.
      const int16_t err = StoreFormulaText(TextOf(saved.Get()) + std::string(1, '\0'), series);
      const mem::OwnedHandle table(GetIdentTable(series, rec->firstRangeWord), &DisposeIdentTable);
      // The drawing block is stored on this path too, since the pipeline draws the curve from it.
      if (table) StoreParameterBlock(rec, table.Get());
      return err;
    }
  }
  UserFitRec ufr;
  ufr.text = rec->text;
  int16_t result = InitUserFit(rec, &ufr);
  // The value 1 means missing definitions, not an error, so no message is shown.
  if (result == 1) {
    FreeFit(&ufr);
    return NoneFit(rec);
  }
  if (!result) result = CheckParameters(&ufr);
  // UserIterate and the report load the derivative code from the format items, so differentiation
  // has to come before both.
  if (!result) result = CalcSymbolicDerivatives(rec, &ufr);
  if (!result) {
    std::vector<int16_t> categories = rec->categoryNumbers;
    const int16_t iterated = UserIterate(int16_t(rec->pointCount), series, &ufr, rec->firstList, rec->secondList,
                                         categories, rec->firstRangeWord);
    // Reaching the iteration limit still counts as success: the values found so far are kept and
    // the limit is not reported.
    const bool success = iterated == 0 || iterated == kUserIterationLimit;
    // The texts are written for a failed fit as well, so that its iteration log can be read in the
    // report.
    result = CalcUserFormula(rec, &ufr, success);
    if (!result && ufr.identCount) result = SetIdentTable(ufr.identTable, series);
    if (!result && !success) {
      // A failed fit never stands as the current one.
      rec->info.flags &= ~(kCurveUserCurrent | kCurveUserUnchanged);
      SetFormat(kCurveInfoItem, series, 0, &rec->info, sizeof rec->info);
    }
    if (!result && success) {
      rec->info.flags |= kCurveUserCurrent | kCurveUserUnchanged;
      const int16_t err = SetFormat(kCurveInfoItem, series, 0, &rec->info, sizeof rec->info);
      if (err > 0) result = err;
      if (!result) result = SaveState(series);
      // The block is stored last, once the texts, the table and the settings have all been stored
      // without error.
      if (!result) StoreParameterBlock(rec, ufr.identTable);
    }
    // An error in storing wins over the result of the iteration, which is looked at only when
    // storing went well.
    if (!result) result = iterated == kUserIterationLimit ? int16_t(0) : iterated;
  }
  // A logarithm or square root in the derivatives breaks down at x near 0, so a singular system
  // with a smallest x below 1e-200, negative ones included, gets the more specific message.
  if (result == kUserSingular && rec->firstMin < 1e-200 && (LogInDerivatives || SqrtInDerivatives))
    result = kUserSingularAtZero;
  // The log must leave ufr before FreeFit clears it.
  rec->text = ufr.text;
  FreeFit(&ufr);
  if (result) ShowCurveError(result);
  return result;
}

void UserNode(CurveBuildRec* rec, double* x, double* y, int16_t) {
  *y = 0;
  // Code and table are loaded afresh for each node, and y stays 0 when the formula gives no number
  // there.
  const mem::OwnedHandle code(GetFormatHandle(kUserFormulaCodeItem, rec->series, 0, 0, 0), &DeleteHandle);
  double v = 0;
  if (EvaluateAt(rec, code.Get(), true, *x, &v) == 0) *y = v;
}

int16_t UserDerivative(CurveBuildRec* rec, double* x, double* dydx) {
  *dydx = 0;
  // The path's second number is the table index plus 1, so 1 reads the derivative code of the
  // first record.
  const mem::OwnedHandle code(GetFormatHandle(kUserPartialItem, int16_t(-rec->series), 1, 0, 0), &DeleteHandle);
  double v = 0;
  const int16_t err = EvaluateAt(rec, code.Get(), false, *x, &v);
  if (!err) *dydx = v;
  return err;
}
