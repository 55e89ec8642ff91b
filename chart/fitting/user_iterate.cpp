// The Levenberg-Marquardt iteration of the user-formula fit (see
// user_iterate.h).
//
// Every step first judges the previous trial (a better χ² is accepted and
// λ shrinks tenfold, else λ grows tenfold), then solves the augmented system
// (α with its diagonal scaled by 1 + λ, β) for the next trial and evaluates
// χ², the curvature α and the gradient β there. A trial whose model or
// derivatives cannot be evaluated counts as worse than the accepted point.
#include "chart/fitting/user_iterate.h"

#include <cmath>
#include <cstring>

#include "chart/engine/data_access.h"
#include "chart/engine/format_list.h"
#include "chart/fitting/curve_definitions.h"
#include "chart/fitting/formula_text.h"
#include "formula/executor.h"
#include "formula/formula_code.h"
#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "foundation/numeric/matrix.h"
#include "platform/memory/owned_handle.h"

namespace {

// Stands for "no usable fit yet": it is the first best χ², which a lower trial beats, and the χ²
// given to a trial that could not be evaluated.
constexpr double kHuge = 1.7e308;
constexpr double kPivotTolerance = 1e-140;
constexpr uint16_t kStepNumberFormat = 0x0600;

// The working state of one iteration run. Several members change roles within a step: covar first
// holds the system to solve and then the trial's curvature, and step first holds the parameter
// changes and then the trial's gradient. The accepted counterparts are alpha, beta and the best
// values, while the accepted parameters stay in the caller's identTable.
struct UserIterateRec {
  std::vector<double> step, beta;
  std::vector<double> xValues, yValues, model, sigma;
  int16_t fitCount = 0;
  std::vector<int16_t> fitList;
  Matrix covar{0, 0, nullptr};
  std::vector<double> alpha;  // fitCount × fitCount
  double chiSquare = -1.0, bestChiSquare = kHuge;
  std::vector<double> dyda;  // fitCount × pointCount
  // The value -1 marks a run whose starting values have not been computed; mrqmin tests for it
  // exactly.
  double lambda = -1.0;
  Handle trialTable = nullptr;
  int32_t pointCount = 0;
  int16_t series = 0;
  int16_t iteration = 0;
  // Set once a trial has been evaluated, so that mrqmin has something to judge.
  int16_t started = 0;
  double rSquared = 0, bestRSquared = 0;
  std::vector<Handle> partials;  // the derivative code of every fitted parameter
};

tFIdentRecord* Records(Handle table) { return reinterpret_cast<tFIdentRecord*>(*table); }

void SetValue(Handle table, int16_t index, double v) {
  tFIdentRecord* r = &Records(table)[index];
  std::memcpy(&r->value, &v, sizeof v);
}

double ValueOf(Handle table, int16_t index) {
  double v;
  std::memcpy(&v, &Records(table)[index].value, sizeof v);
  return v;
}

// Walks the code record by record, looking for one that reads this table index. A parameter the
// formula never uses must stay out of the fit: its derivative is zero everywhere, which would make
// the system singular.
bool IsParamInFormula(int16_t index, Handle code) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*code);
  const int32_t size = mem::GetSize(code);
  for (int32_t offset = 0; offset < size;) {
    FormulaRecord r;
    if (!ReadFormulaRecord(bytes, size, offset, &r)) return false;
    // An end record stops the search, except at offset 0, where the walk continues.
    if ((r.cls & 0x7F) == kFCEnd && offset > 0) return false;
    if ((r.cls & 0x7F) == kFCIdentRead && r.op == index) return true;
    offset += r.size;
  }
  return false;
}

// Gives the number of fitted parameters, or the negated error when there are none, which the
// caller tells apart by sign.
int16_t GetMFit(UserFitRec* ufr, UserIterateRec* it) {
  it->fitList.clear();
  for (int16_t i = 0; i < ufr->identCount; i++)
    if (Records(ufr->identTable)[i].kind == kIdentParameter && IsParamInFormula(i, ufr->formulaCode))
      it->fitList.push_back(i);
  it->fitCount = int16_t(it->fitList.size());
  return it->fitCount ? it->fitCount : int16_t(-kUserNoParameters);
}

// σ of every point: 1.0 without weights; with them the number in the
// weights column at the row of the point's category. An empty cell and a
// row or column outside the sheet count as 1.0; a zero, negative or text
// weight is refused.
int16_t InitSig(UserIterateRec* it, UserFitRec* ufr, const std::vector<int16_t>& categories) {
  it->sigma.assign(size_t(it->pointCount), 1.0);
  if (!(ufr->options.flags & kUserWeighted)) return 0;
  DataAccessRec reader{};
  if (InitGetCategory(&reader, 0x1000, it->series) != 0) return kUserBadWeights;
  const int16_t sheet = GetDataSheetID();
  Handle grid = sheet < 0 ? Handle(nullptr) : FormulaSheetGrid(sheet);
  if (!grid) return kUserNoDataSheet;
  const int32_t size = CellGetSize(grid);
  const int16_t rows = CellSizeRows(size), columns = CellSizeColumns(size);
  // The weights column counts from 0 for the sheet's first column (A).
  const int16_t column = int16_t(ufr->options.weightColumn + 1);
  for (int32_t i = 0; i < it->pointCount; i++) {
    // Without a category number the point's own position serves, so point 0 reads row 1.
    const int16_t row = i < int32_t(categories.size()) ? categories[size_t(i)] : int16_t(i + 1);
    if (row < 0 || row > rows || column < 0 || column > columns) continue;
    tCell cell{};
    if (CellGetIfThereIsOne(grid, &cell, row, column) != 0 || !(cell.flags & (kCellValue | kCellText))) continue;
    // Writing the test as not greater than 0 also refuses a NaN.
    if (!(cell.flags & kCellValue) || !(cell.number.value > 0) || !std::isfinite(cell.number.value))
      return kUserBadWeights;
    // The number is used as σ, so a larger one counts less: mrqcof divides by its square, and a 2
    // gives the point a quarter of the influence of a 1.
    it->sigma[size_t(i)] = cell.number.value;
  }
  return 0;
}

void FreeTable(Handle table) {
  if (!table) return;
  DeleteHandle(table);
}

// Also clears up after an initialisation that stopped halfway, so each member is released only if
// it was made.
void DeleteIt(UserIterateRec* it) {
  int16_t err = 0;
  if (it->covar.data) DeallocateM(&it->covar, &err);
  for (Handle h : it->partials) DeleteHandle(h);
  it->partials.clear();
  // Only the block of records goes. Its records can name the same columns as the accepted table,
  // so the columns are left alone here.
  FreeTable(it->trialTable);
  it->trialTable = nullptr;
}

int16_t InitUserIterate(int16_t n, int16_t series, UserFitRec* ufr, UserIterateRec* it, const std::vector<double>& x,
                        const std::vector<double>& y, const std::vector<int16_t>& categories) {
  it->pointCount = n;
  it->series = series;
  const int16_t m = GetMFit(ufr, it);
  if (m < 0) return int16_t(-m);
  int16_t err = 0;
  // The extra column holds the right-hand side: 3 parameters give a matrix of 3 rows and 4
  // columns.
  AllocateM(&it->covar, m, int16_t(m + 1), &err);
  if (err) return kUserNoMemory;
  it->alpha.assign(size_t(m) * size_t(m), 0.0);
  it->dyda.assign(size_t(m) * size_t(n), 0.0);
  for (int16_t j = 0; j < m; j++) {
    // Position j in the fit list is not the table index. If the fitted parameters stand at indices
    // 2 and 4, their derivatives are read at 3 and 5.
    Handle code = GetFormatHandle(kUserPartialItem, int16_t(-series), int16_t(it->fitList[size_t(j)] + 1), 0, 0);
    if (!code) return kUserNoMemory;
    it->partials.push_back(code);
  }
  Handle column = MakeCellHandle(x.data(), n);
  if (!column) return kUserNoMemory;
  tFIdentRecord* v = &Records(ufr->identTable)[ufr->variableIndex];
  // The x column goes into the table before the clone is made, so that both tables name the same
  // column of points.
  v->column = column.ref;
  v->flags |= kIdentHasValue | kIdentIsColumn;
  it->trialTable = CloneHandle(ufr->identTable);
  if (!it->trialTable) return kUserNoMemory;
  it->step.assign(size_t(m), 0.0);
  it->beta.assign(size_t(m), 0.0);
  it->xValues = x;
  it->yValues = y;
  it->model.assign(size_t(n), 0.0);
  it->chiSquare = -1.0;
  it->bestChiSquare = kHuge;
  it->lambda = -1.0;
  if (int16_t e = InitSig(it, ufr, categories)) return e;
  it->started = 0;
  return 0;
}

// χ², the curvature a and the gradient b at the parameters of table.
int16_t mrqcof(UserFitRec* ufr, UserIterateRec* it, Handle table, std::vector<double>* a, std::vector<double>* b) {
  const int16_t m = it->fitCount;
  const int32_t n = it->pointCount;
  a->assign(size_t(m) * size_t(m), 0.0);
  b->assign(size_t(m), 0.0);
  // Both sums restart here, so after an early return χ² is 0, which looks like a perfect fit.
  // UserIterate therefore replaces it with kHuge when the model or a derivative failed.
  it->chiSquare = 0;
  it->rSquared = 0;
  if (int16_t err = EvaluateOverPoints(ufr->formulaCode, table, ufr->resultIndex, true, ufr->sheet, n,
                                       it->model.data(), kUserBadModel))
    return err;
  for (int16_t j = 0; j < m; j++)
    if (int16_t err = EvaluateOverPoints(it->partials[size_t(j)], table, ufr->resultIndex, false, ufr->sheet, n,
                                         it->dyda.data() + size_t(j) * size_t(n), kUserBadDerivative))
      return err;
  // For one point with y = 5, model 3, σ = 2 and a derivative of 4: w is 0.25, dy is 2 and t is 1,
  // so the curvature grows by 4, the gradient by 2 and χ² by 1.
  for (int32_t i = 0; i < n; i++) {
    const double s = it->sigma[size_t(i)];
    const double w = 1.0 / (s * s);
    const double dy = it->yValues[size_t(i)] - it->model[size_t(i)];
    for (int16_t j = 0; j < m; j++) {
      const double t = it->dyda[size_t(j) * size_t(n) + size_t(i)] * w;
      // Only the lower triangle is summed; the matrix is symmetric, and the loop after the points
      // mirrors it into the upper one.
      for (int16_t k = 0; k <= j; k++) (*a)[size_t(j) * size_t(m) + size_t(k)] += t * it->dyda[size_t(k) * size_t(n) + size_t(i)];
      (*b)[size_t(j)] += dy * t;
    }
    it->chiSquare += dy * dy * w;
  }
  const int16_t err = CalcUserRSquared(ufr->sheet, ufr, it->xValues, it->yValues, table, &it->rSquared);
  for (int16_t j = 1; j < m; j++)
    for (int16_t k = 0; k < j; k++) (*a)[size_t(k) * size_t(m) + size_t(j)] = (*a)[size_t(j) * size_t(m) + size_t(k)];
  return err;
}

// Runs a definition code into the accepted table.
int16_t ExecuteInto(Handle code, Handle table, int16_t sheet) {
  // The answer of the code is discarded; what counts is the values it assigns in the table.
  Handle out = nullptr;
  const int16_t err = ExecuteFormula(code, &out, table, sheet, -1);
  const mem::OwnedHandle ownedOut(out, &DeleteHandle);
  return err;
}

void CopyRecords(Handle from, Handle to) {
  // The smaller size limits the copy, so neither block is overrun.
  std::memcpy(*to, *from, size_t(std::min(mem::GetSize(from), mem::GetSize(to))));
}

int16_t mrqmin(UserIterateRec* it, UserFitRec* ufr) {
  const int16_t m = it->fitCount;
  if (it->started) {
    // The trial judged here was evaluated by the previous call. An equal χ² is not an improvement
    // and is refused, as is a trial marked with kHuge.
    if (it->bestChiSquare > it->chiSquare) {
      it->lambda *= 0.1;
      it->bestChiSquare = it->chiSquare;
      it->bestRSquared = it->rSquared;
      // At this point covar and step hold the curvature and gradient at the trial, left there by
      // the end of the previous call, so they can become the accepted ones without a new
      // evaluation.
      for (int16_t j = 0; j < m; j++)
        for (int16_t k = 0; k < m; k++) it->alpha[size_t(j) * size_t(m) + size_t(k)] = it->covar.data[j][k];
      it->beta = it->step;
      // Only the records of the fitted parameters are taken over; the result, the variable and the
      // constants keep those of the accepted table.
      for (int16_t j : it->fitList) Records(ufr->identTable)[j] = Records(it->trialTable)[j];
    } else {
      // α and β remain those of the accepted point, so the next solution differs through λ alone:
      // going from 0.001 to 0.01 gives a shorter, more careful step.
      it->lambda *= 10;
      it->chiSquare = it->bestChiSquare;
      it->rSquared = it->bestRSquared;
    }
  }
  if (it->lambda == -1.0) {
    // Constants run before parameters in the same table, so their values are in place when the
    // starting values are worked out.
    if (ufr->constantCode && mem::GetSize(ufr->constantCode) > 2)
      if (int16_t err = ExecuteInto(ufr->constantCode, ufr->identTable, ufr->sheet)) return err;
    if (!ufr->parameterCode || mem::GetSize(ufr->parameterCode) <= 2) return kUserNoParameters;
    if (int16_t err = ExecuteInto(ufr->parameterCode, ufr->identTable, ufr->sheet)) return err;
    for (int16_t j : it->fitList) {
      tFIdentRecord* r = &Records(ufr->identTable)[j];
      if (!(r->flags & kIdentHasValue)) {
        r->flags |= kIdentHasValue;
        SetValue(ufr->identTable, j, 1.0);
      }
    }
    // The trial table follows the definitions just run, so that it names no
    // column the run has replaced.
    CopyRecords(ufr->identTable, it->trialTable);
    it->lambda = 0.001;
    std::vector<double> alpha, beta;
    if (int16_t err = mrqcof(ufr, it, ufr->identTable, &alpha, &beta)) return err;
    it->alpha = alpha;
    it->beta = beta;
    it->bestChiSquare = it->chiSquare;
    it->bestRSquared = it->rSquared;
    // With a limit of 0 the starting values are evaluated and nothing is fitted.
    if (ufr->options.maxIterations == 0) return 0;
  }
  for (int16_t j = 0; j < m; j++) {
    for (int16_t k = 0; k < m; k++) it->covar.data[j][k] = it->alpha[size_t(j) * size_t(m) + size_t(k)];
    // A diagonal element of 4 with λ = 0.001 becomes 4.004. The accepted alpha itself stays
    // unscaled, so it can be used again with another λ.
    it->covar.data[j][j] = it->alpha[size_t(j) * size_t(m) + size_t(j)] * (1 + it->lambda);
    it->covar.data[j][m] = it->beta[size_t(j)];
  }
  int16_t err = 0;
  Matrix e = InitM(&err), s = InitM(&err);
  GaussElimM(&e, &it->covar, kPivotTolerance, kPivotPartial, &err);
  if (err) {
    DeallocateM(&e, &err);
    return kUserSingular;
  }
  BacksubM(&s, &e, &err);
  if (err) {
    DeallocateM(&e, &err);
    DeallocateM(&s, &err);
    return kUserBacksub;
  }
  for (int16_t j = 0; j < m; j++) it->step[size_t(j)] = s.data[j][0];
  DeallocateM(&e, &err);
  DeallocateM(&s, &err);
  if (it->lambda == 0) return 0;
  // The trial always starts from the accepted parameters, so a refused trial leaves nothing
  // behind. With a = 2 and a step of -0.5 the trial has a = 1.5.
  CopyRecords(ufr->identTable, it->trialTable);
  for (int16_t j = 0; j < m; j++) {
    const int16_t p = it->fitList[size_t(j)];
    SetValue(it->trialTable, p, ValueOf(ufr->identTable, p) + it->step[size_t(j)]);
  }
  std::vector<double> curvature;
  // The gradient overwrites step, so the parameter changes must have been added to the trial table
  // before this call.
  const int16_t r = mrqcof(ufr, it, it->trialTable, &curvature, &it->step);
  for (int16_t j = 0; j < m; j++)
    for (int16_t k = 0; k < m && size_t(j) * size_t(m) + size_t(k) < curvature.size(); k++)
      it->covar.data[j][k] = curvature[size_t(j) * size_t(m) + size_t(k)];
  // Set even when the evaluation failed, so that the next call judges that trial, refuses it and
  // raises λ.
  it->started = 1;
  return r;
}

void AppendBlock(UserIterateRec* it, UserFitRec* ufr, Handle table, double chi, double r2) {
  std::string* t = &ufr->text;
  for (int16_t j : it->fitList) {
    TackOnFormulaString(t, Records(table)[j].name);
    TackOnFormulaString(t, " = ");
    const double v = ValueOf(table, j);
    TackOnFormulaValue(t, &v, 0, ufr->digits);
    TackOnFormulaChar(t, 13);
  }
  TackOnFormulaItem(t, 21);
  TackOnFormulaString(t, " = ");
  TackOnFormulaValue(t, &chi, 0, ufr->digits);
  TackOnFormulaChar(t, 13);
  TackOnFormulaItem(t, 33);
  TackOnFormulaString(t, " = ");
  TackOnFormulaValue(t, &r2, 0, ufr->digits);
  TackOnFormulaChar(t, 13);
}

int16_t AppendIteration(UserIterateRec* it, UserFitRec* ufr) {
  std::string* t = &ufr->text;
  const double number = it->iteration;
  TackOnFormulaValue(t, &number, kStepNumberFormat, ufr->digits);
  TackOnFormulaString(t, ":");
  TackOnFormulaChar(t, 13);
  // The same test as at the start of mrqmin, repeated because the latest trial has not been judged
  // when the log is written.
  const bool trialBetter = it->bestChiSquare > it->chiSquare;
  // With this option the trial's values come first, under their own heading, and the better of the
  // two points follows under the second.
  if (ufr->options.flags & kUserLogBoth) {
    TackOnFormulaItem(t, 19);
    TackOnFormulaChar(t, 13);
    AppendBlock(it, ufr, it->trialTable, it->chiSquare, it->rSquared);
    TackOnFormulaItem(t, 20);
    TackOnFormulaChar(t, 13);
  }
  if (trialBetter)
    AppendBlock(it, ufr, it->trialTable, it->chiSquare, it->rSquared);
  else
    AppendBlock(it, ufr, ufr->identTable, it->bestChiSquare, it->bestRSquared);
  TackOnFormulaChar(t, 13);
  return 0;
}

}  // namespace

// Value i lands in row i + 1 of column 0, so row 0 stays free. The caller owns the grid; null
// means a failure, and a partly filled grid is deleted.
Handle MakeCellHandle(const double* values, int32_t n) {
  mem::OwnedHandle ownedGrid(CellNewHandle(), &DeleteHandle);
  const Handle grid = ownedGrid.Get();
  if (!grid) return nullptr;
  for (int32_t i = 0; i < n; i++) {
    tCell cell{};
    cell.flags = kCellValue;
    cell.number.value = values[i];
    // Rows are 16-bit numbers, so n must not exceed 32767.
    if (CellBufferSet(grid, &cell, int16_t(i + 1), 0) != 0) return nullptr;
  }
  CellTrim(grid);
  return ownedGrid.Release();
}

int16_t EvaluateOverPoints(Handle code, Handle table, int16_t resultIndex, bool byResult, int16_t sheet, int32_t n,
                           double* values, int16_t notNumber, std::vector<bool>* readable) {
  // The variable's column must already be in the table. The result is cleared first, so that a
  // column of an earlier run is not read as the new model.
  if (byResult) {
    tFIdentRecord* r = &Records(table)[resultIndex];
    r->column = 0;
    r->flags = 0;
  }
  Handle out = nullptr;
  int16_t err = ExecuteFormula(code, &out, table, sheet, -1);
  // The values read: the code's answer, or with byResult the result's column.
  mem::OwnedHandle owned(out, &DeleteHandle);
  if (byResult) {
    tFIdentRecord* r = &Records(table)[resultIndex];
    // The column moves to the local owner and its record is cleared, so that the table does not go
    // on naming a column deleted on return.
    owned.Reset((r->flags & kIdentIsColumn) ? Handle(r->column) : Handle(nullptr));
    r->column = 0;
    r->flags &= ~(kIdentHasValue | kIdentIsColumn);
  }
  const Handle column = owned.Get();
  if (!err && !column) err = notNumber;
  if (!err) {
    const int16_t rows = CellSizeRows(CellGetSize(column));
    if (readable) readable->assign(size_t(n), true);
    tCell single{};
    // An answer of one row or none applies to every point: a derivative that is the constant 1
    // yields n ones. Its number is looked for in row 1 and then in row 0.
    const bool one = rows <= 1;
    if (one && (CellGet(column, &single, 1, 0) != 0 || !(single.flags & kCellValue)))
      if (CellGet(column, &single, 0, 0) != 0) single = tCell{};
    for (int32_t i = 0; i < n && !err; i++) {
      tCell cell{};
      if (one)
        cell = single;
      else if (CellGet(column, &cell, int16_t(i + 1), 0) != 0)
        cell = tCell{};
      if (!isOKNumber(&cell) || !std::isfinite(cell.number.value)) {
        // With readable given, a point without a finite number is marked and skipped, and its
        // entry in values is left as it was. Without it, the first such point ends the evaluation
        // with notNumber.
        if (readable) {
          (*readable)[size_t(i)] = false;
          continue;
        }
        err = notNumber;
        break;
      }
      values[i] = cell.number.value;
    }
  }
  return err;
}

int16_t CalcUserRSquared(int16_t sheet, const UserFitRec* ufr, const std::vector<double>& x,
                         const std::vector<double>& y, Handle table, double* out) {
  *out = 0;
  if (!ufr->formulaCode) return 0;
  // Evaluation rewrites the variable and result records, so it works on a copy and the caller's
  // table keeps its own.
  const mem::OwnedHandle ownedCopy(CloneHandle(table), &DeleteHandle);
  const Handle copy = ownedCopy.Get();
  if (!copy) return kUserRSquared;
  const int16_t result = LastIdentOfKind(copy, kIdentResult), variable = LastIdentOfKind(copy, kIdentVariable);
  if (result < 0 || variable < 0) return 0;
  const int32_t n = int32_t(x.size());
  const mem::OwnedHandle ownedColumn(MakeCellHandle(x.data(), n), &DeleteHandle);
  const Handle column = ownedColumn.Get();
  int16_t err = column ? 0 : kUserRSquared;
  std::vector<double> model(size_t(n), 0.0);
  std::vector<bool> readable;
  if (!err) {
    tFIdentRecord* v = &Records(copy)[variable];
    v->column = column.ref;
    v->flags = kIdentHasValue | kIdentIsColumn;
    // Whatever the formula run reports, the caller gets kUserRSquared, an error that UserIterate
    // does not treat as a bad trial but stops on.
    err = EvaluateOverPoints(ufr->formulaCode, copy, result, true, sheet, n, model.data(), kUserRSquared, &readable)
              ? kUserRSquared
              : 0;
  }
  if (!err) {
    double sum = 0;
    int32_t count = 0;
    for (int32_t i = 0; i < n; i++)
      if (readable[size_t(i)]) sum += model[size_t(i)], count++;
    // With no readable point there is no mean to divide for, so this counts as an error.
    if (!count) err = kUserRSquared;
    if (!err) {
      const double mean = sum / count;
      // If the readable model values are all equal, saa is 0 and R² is given as 0 instead of
      // dividing by zero.
      double sab = 0, saa = 0, sbb = 0;
      for (int32_t i = 0; i < n; i++) {
        if (!readable[size_t(i)]) continue;
        const double a = model[size_t(i)] - mean, b = y[size_t(i)] - mean;
        sab += a * b, saa += a * a, sbb += b * b;
      }
      *out = saa * sbb > 0 ? sab * sab / (saa * sbb) : 0;
    }
  }
  return err;

}

int16_t UserIterate(int16_t n, int16_t series, UserFitRec* ufr, const std::vector<double>& x,
                    const std::vector<double>& y, const std::vector<int16_t>& categories, int16_t sheet) {
  UserIterateRec it;
  ufr->sheet = sheet;
  // A failed initialisation skips the loop but still reaches the release at the end.
  int16_t result = InitUserIterate(n, series, ufr, &it, x, y, categories);
  if (!result) {
    it.iteration = 1;
    for (;;) {
      int16_t r = mrqmin(&it, ufr);
      // These two errors do not end the fit. The huge χ² makes the next mrqmin refuse the trial
      // and take a smaller step from the accepted point.
      if (r == kUserBadModel || r == kUserBadDerivative) {
        it.chiSquare = kHuge;
        r = 0;
      }
      if (r) {
        result = r;
        break;
      }
      // The latest trial has not been judged, so the better of the two values decides whether to
      // stop.
      const double best = std::fmin(it.chiSquare, it.bestChiSquare);
      if (ufr->options.maxIterations == 0) {
        it.iteration = 0;
        result = AppendIteration(&it, ufr);
        break;
      }
      // A χ² of exactly 0 cannot improve, so it ends the loop whatever stopBelow says.
      if (best == 0 || ufr->options.stopBelow > best) {
        result = AppendIteration(&it, ufr);
        break;
      }
      // Counting starts at 1, so a limit of 20 allows 20 calls of mrqmin. The error returned here
      // is one that UserFit accepts as a success.
      if (it.iteration >= ufr->options.maxIterations) {
        result = AppendIteration(&it, ufr);
        if (!result) result = kUserIterationLimit;
        break;
      }
      if (ufr->options.flags & kUserLogEvery)
        if ((result = AppendIteration(&it, ufr))) break;
      it.iteration++;
    }
  }
  if (it.trialTable && ufr->identTable && IdentTableCount(it.trialTable) && IdentTableCount(ufr->identTable)) {
    // The last trial may be better without having been accepted, as no further mrqmin follows, so
    // it is taken over here. The test of started matters: before the first evaluation χ² is -1,
    // which would pass for better than kHuge.
    if (it.started && it.bestChiSquare > it.chiSquare) {
      // The table whose values are kept goes first in both calls. This has to precede the copy,
      // which overwrites the records and the columns they name.
      Clean2ndTable(it.trialTable, ufr->identTable);
      CopyRecords(it.trialTable, ufr->identTable);
      ufr->rSquared = it.rSquared;
    } else {
      Clean2ndTable(ufr->identTable, it.trialTable);
      ufr->rSquared = it.bestRSquared;
    }
  }
  DeleteIt(&it);
  return result;
}
