// Column formulas (see column_formulas.h).
#include "formula/column_formulas.h"

#include <cstring>
#include <vector>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "formula/executor.h"
#include "formula/formula_code.h"
#include "formula/older_calculations.h"
#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"

namespace {

FormulaDirtProc gDirtProc = nullptr;

int16_t SheetListId(int16_t sheet) { return int16_t(-(sheet + 1)); }

Handle CurrentCalcList() {
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  return nb ? Handle(nb->calcList) : Handle(nullptr);
}

bool IsCode(Handle h) {
  return mem::GetSize(h) >= 2 && CodeWord(reinterpret_cast<const uint8_t*>(*h)) == kFormulaStartWord;
}

struct StoredFormula {
  int16_t sheet;
  int16_t column;
  Handle formula;  // as stored (code or an older record); owned here
};

void DisposeAll(std::vector<StoredFormula>* all) {
  for (StoredFormula& f : *all) DeleteHandle(f.formula);
  all->clear();
}

// Every formula of every sheet of the list.
int16_t CollectFormulas(Handle list, std::vector<StoredFormula>* all) {
  int16_t id = -32768;
  while (GetNextOffset(list, 0, &id) != 0 && id < 0) {
    int16_t sheet = int16_t(-id - 1);
    for (int16_t c = 0; c <= kLastFormulaColumn; c++) {
      int32_t sub = GetItemOffset(list, 0, id);
      if (sub == 0 || GetItemSize(list, sub, int16_t(c + 1)) <= 0) continue;
      Handle h = GetListItemHandle(list, sub, int16_t(c + 1));
      if (!h) {
        DisposeAll(all);
        return ListError ? ListError : 2000;
      }
      all->push_back({sheet, c, h});
    }
  }
  return 0;
}

// The sheet that references with sheet identifier 0 name.
int16_t SheetZero(Handle list) {
  int16_t sheet = 0;
  if (GetListItem(list, 0, 1, &sheet, 2) != 0) return 0;
  return sheet;
}

// The new place of column c, or kDeletedColumn; false when it passes 255.
bool Moved(int16_t c, int16_t first, int16_t last, bool inserted, int16_t* out) {
  const int16_t n = int16_t(last - first + 1);
  if (c < first) *out = c;
  else if (inserted) *out = int16_t(c + n);
  else if (c <= last) *out = kDeletedColumn;
  else *out = int16_t(c - n);
  return *out <= kLastFormulaColumn;
}

// Renumbers the references to the sheet's moved columns in the code of a
// formula of formulaSheet; false when one would pass column 255.
bool RenumberReferences(Handle code, int16_t formulaSheet, int16_t sheet, int16_t sheetZero,
                        int16_t first, int16_t last, bool inserted) {
  const int32_t size = mem::GetSize(code);
  uint8_t* bytes = reinterpret_cast<uint8_t*>(*code);
  FormulaRecord record;
  for (int32_t offset = 0; ReadFormulaRecord(bytes, size, offset, &record) &&
                           offset + record.size <= size && record.cls != kFCEnd;
       offset += record.size) {
    if (record.cls != kFCOperand) continue;
    uint8_t* data = bytes + offset + 4;
    int16_t referenced, column;
    int32_t at;
    if (record.op == kOperandColumn && record.length >= 2) {
      referenced = formulaSheet;
      at = 0;
    } else if (record.op == kOperandSheetColumn && record.length >= 4) {
      std::memcpy(&referenced, data, 2);
      if (referenced == 0) referenced = sheetZero;
      at = 2;
    } else {
      continue;
    }
    if (referenced != sheet) continue;
    std::memcpy(&column, data + at, 2);
    if (column < 0) continue;  // deleted before
    int16_t moved;
    if (!Moved(column, first, last, inserted, &moved)) return false;
    std::memcpy(data + at, &moved, 2);
  }
  return true;
}

// Replaces the formulas of the list by all.
int16_t StoreAll(Handle list, const std::vector<StoredFormula>& before,
                 const std::vector<StoredFormula>& all) {
  for (const StoredFormula& f : before) {
    int32_t sub = GetItemOffset(list, 0, SheetListId(f.sheet));
    if (sub != 0) ClearListItem(list, sub, int16_t(f.column + 1));
  }
  for (const StoredFormula& f : all)
    if (int16_t err = SetColumnFormulaInCalcList(f.sheet, f.column, f.formula, list)) return err;
  return 0;
}

}  // namespace

Handle GetColumnFormulaInCalcList(int16_t sheet, int16_t column, Handle calcList) {
  if (!IsValidHdl(calcList)) return nullptr;
  int32_t sub = GetItemOffset(calcList, 0, SheetListId(sheet));
  if (sub == 0 || GetItemSize(calcList, sub, int16_t(column + 1)) <= 0) return nullptr;
  mem::OwnedHandle h(GetListItemHandle(calcList, sub, int16_t(column + 1)), &DeleteHandle);
  if (!h || IsCode(h.Get())) return h.Release();
  return ConvertCalcToFormula(h.Get(), sheet, column);
}

Handle GetColumnFormula(int16_t sheet, int16_t column) {
  return GetColumnFormulaInCalcList(sheet, column, CurrentCalcList());
}

int16_t SetColumnFormulaInCalcList(int16_t sheet, int16_t column, Handle code, Handle calcList) {
  if (!IsValidHdl(calcList)) return kNoCalcList;
  int32_t sub = GetItemOffset(calcList, 0, SheetListId(sheet));
  if (sub == 0) {
    if (!IsValidHdl(code)) return 0;
    sub = NewListItem(calcList, 0, 1, SheetListId(sheet));
    if (sub == 0) return ListError ? ListError : 2000;
  }
  if (IsValidHdl(code)) return SetListItemHandle(calcList, sub, int16_t(column + 1), code);
  int16_t err = ClearListItem(calcList, sub, int16_t(column + 1));
  return err == kListNoItem ? 0 : err;
}

int16_t SetColumnFormula(int16_t sheet, int16_t column, Handle code) {
  return SetColumnFormulaInCalcList(sheet, column, code, CurrentCalcList());
}

int16_t ColumnsMovedInCalcList(Handle calcList, int16_t sheet, int16_t first, int16_t last,
                               bool inserted) {
  if (!IsValidHdl(calcList) || first < 0 || last < first) return 0;
  std::vector<StoredFormula> all, before;
  if (int16_t err = CollectFormulas(calcList, &all)) return err;
  const int16_t sheetZero = SheetZero(calcList);
  int16_t err = 0;
  std::vector<StoredFormula> moved;
  for (StoredFormula& f : all) {
    before.push_back({f.sheet, f.column, nullptr});
    if (IsCode(f.formula) &&
        !RenumberReferences(f.formula, f.sheet, sheet, sheetZero, first, last, inserted))
      err = kFormulaPastLastColumn;
    int16_t column = f.column;
    if (f.sheet == sheet && !Moved(f.column, first, last, inserted, &column))
      err = kFormulaPastLastColumn;
    if (column == kDeletedColumn) {
      DeleteHandle(f.formula);
      continue;
    }
    moved.push_back({f.sheet, column, f.formula});
  }
  all.clear();
  const mem::OwnedHandle work(err ? Handle(nullptr) : CloneHandle(calcList), &DeleteHandle);
  if (!err && !work) err = 2000;
  if (!err) err = StoreAll(work.Get(), before, moved);
  if (!err) {
    // Only now does the list change, in place so that its holders keep it.
    int32_t size = mem::GetSize(work.Get());
    if (mem::SetSize(calcList, size) != 0) err = 2000;
    else std::memcpy(*calcList, *work.Get(), size_t(size));
  }
  DisposeAll(&moved);
  return err;
}

int16_t ColumnsAdded(int16_t sheet, int16_t firstColumn, int16_t lastColumn) {
  return ColumnsMovedInCalcList(CurrentCalcList(), sheet, firstColumn, lastColumn, true);
}

namespace {

// The move of the column formulas tried on a copy of the list: 0 when the
// real move would succeed.
int16_t ColumnsCanMove(int16_t sheet, int16_t firstColumn, int16_t lastColumn, bool inserted) {
  Handle list = CurrentCalcList();
  if (!IsValidHdl(list)) return 0;
  const mem::OwnedHandle copy(CloneHandle(list), &DeleteHandle);
  if (!copy) return 2000;
  return ColumnsMovedInCalcList(copy.Get(), sheet, firstColumn, lastColumn, inserted);
}

}  // namespace

int16_t ColumnsCanBeAdded(int16_t sheet, int16_t firstColumn, int16_t lastColumn) {
  return ColumnsCanMove(sheet, firstColumn, lastColumn, true);
}

int16_t ColumnsCanBeDeleted(int16_t sheet, int16_t firstColumn, int16_t lastColumn) {
  return ColumnsCanMove(sheet, firstColumn, lastColumn, false);
}

int16_t ColumnsDeleted(int16_t sheet, int16_t firstColumn, int16_t lastColumn) {
  return ColumnsMovedInCalcList(CurrentCalcList(), sheet, firstColumn, lastColumn, false);
}

int16_t CalcClearColumn(Handle grid, int16_t column, int16_t firstRow) {
  constexpr uint8_t kNumberOrText = kCellText | kCellValue;
  int16_t last = CellLastInColumn(grid, column, kNumberOrText, 1, 32767);
  if (last >= 0 && last >= firstRow)
    CellClearData(grid, firstRow, last, column, column, kNumberOrText);
  return 0;
}

void SetFormulaDirtProc(FormulaDirtProc proc) { gDirtProc = proc; }
bool FormulaDirtProcInstalled() { return gDirtProc != nullptr; }

int16_t FormulaNewDirt(int16_t sheet, int16_t firstColumn, int16_t lastColumn) {
  return gDirtProc ? gDirtProc(sheet, firstColumn, lastColumn) : 0;
}

int16_t DoASheetOfFormulas(int16_t sheet) {
  // Column 255 is never recalculated: a formula pushed there by an insert
  // stays stored but idle.
  for (int16_t column = 0; column < kLastFormulaColumn; column++) {
    const mem::OwnedHandle code(GetColumnFormula(sheet, column), &DeleteHandle);
    if (!code) continue;
    ExecuteFormula(code.Get(), nullptr, nullptr, sheet, column);
    FormulaNewDirt(sheet, column, column);
  }
  return 0;
}
