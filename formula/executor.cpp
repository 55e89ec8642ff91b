// The formula executor (see executor.h).
#include "formula/executor.h"

#include <cmath>
#include <cstring>
#include <string>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "formula/builtin_functions.h"
#include "formula/column_formulas.h"
#include "formula/formula_code.h"
#include "formula/formula_messages.h"
#include "formula/series_functions.h"
#include "formula/user_functions.h"
#include "foundation/cellgrid.h"
#include "foundation/fillhandle.h"
#include "foundation/handles.h"
#include "foundation/keywords.h"
#include "foundation/liststore.h"
#include "foundation/memreserve.h"
#include "foundation/unitext.h"
#include "platform/encoding/encoding.h"
#include "platform/memory/owned_handle.h"

namespace {

// Runs compiled formula code on a stack of tFValue entries and stores the outcome in a sheet
// column or an identifier, or hands it back as a grid. ExecuteFormula checks the code, reads
// record after record and lets RunRecord pick the step, which pops its inputs and pushes its
// result. An entry flagged kValueTemporary owns its grid, and whoever pops it frees it or passes
// it on; other entries borrow the grid of a sheet or identifier. Errors are numbers passed up to
// ExecuteFormula, which stops, reports and frees what is left on the stack.
constexpr int32_t kStackBlockingFactor = 64;
// The stack was empty, or held a list marker, where a step needed something else.
constexpr int16_t kMissingValue = 2851;
constexpr int16_t kBadList = 2852;
constexpr int16_t kBadNumber = 2898;

// State of one run, handed to the steps. record is the record being run, where a step finds its
// operator and payload.
struct RunContext {
  tFillHandleControl stack;
  Handle code;
  FormulaRecord record;
  int16_t sheet;
  int16_t column;
  Handle identTable;
  // Where kFCReturn leaves its grid; when it is null, that record fails with 2899.
  Handle* destination;
};

// The payload follows the record's 4-byte header. The address points into the code's handle, so
// the steps copy what they need out of it before they create a grid.
const uint8_t* Data(const RunContext& run) {
  return reinterpret_cast<const uint8_t*>(*run.code) + run.record.offset + 4;
}

bool IsMarker(const tFValue& v) { return (v.flags & kValueMarkers) != 0; }

// The flag decides ownership: a sheet's or an identifier's grid is pushed without it and survives.
// Markers carry grid 0.
void Dispose(const tFValue& v) {
  if ((v.flags & kValueTemporary) && v.grid) DeleteHandle(Handle(v.grid));
}

// On failure the stack has not taken the entry, so the caller still has to free its grid.
int16_t Push(RunContext* run, const tFValue& v) {
  return FillHandle(&run->stack, &v, sizeof v) == 0 ? 0 : 2000;
}

bool Pop(RunContext* run, tFValue* v) {
  return EmptyHandleLifo(&run->stack, v, sizeof *v) == 0;
}

// A value taken off the stack for one step: a temporary grid it carries goes
// when the step ends, on every path, unless the step keeps it.
struct Taken : tFValue {
  // Starts zeroed, so the destructor of one that was never filled frees nothing. Copying is
  // deleted because two copies would free the same grid.
  Taken() : tFValue{} {}
  Taken(const Taken&) = delete;
  Taken& operator=(const Taken&) = delete;
  ~Taken() { Dispose(*this); }
  // The grid stays: something else holds it now.
  void Keep() { grid = 0; }
};

void CleanUpExStack(RunContext* run) {
  tFValue v;
  while (Pop(run, &v)) Dispose(v);
}

// A new temporary grid holding one number in row 0.
int16_t PushNumber(RunContext* run, double value, uint16_t flags) {
  // Owns the grid until Release, so the error returns below free it.
  mem::OwnedHandle grid(CellNewHandle(), &DeleteHandle);
  if (!grid) return 2000;
  tCell cell;
  std::memset(&cell, 0, sizeof cell);
  cell.flags = kCellValue;
  cell.number.value = value;
  if (CellSet(grid.Get(), &cell, 0, 0) != 0) return 2000;
  if (int16_t err = Push(run, tFValue{flags, grid.Get().ref, 0})) return err;
  grid.Release();  // the stack holds it now
  return 0;
}

// Trims a result and pushes it; the grid is disposed when the push fails.
int16_t PushResult(RunContext* run, const tFValue& result) {
  CellTrim(Handle(result.grid));
  if (int16_t err = Push(run, result)) {
    DeleteHandle(Handle(result.grid));
    return err;
  }
  return 0;
}

bool NewResult(tFValue* result) {
  *result = tFValue{kValueTemporary, CellNewHandle().ref, 0};
  return Handle(result->grid) != nullptr;
}

// --- operators -----------------------------------------------------------------------

int16_t FEClassUnaryOp(RunContext* run) {
  int16_t err = 0;
  tFValue result;
  {
    // The block ends before the result is pushed, so a temporary operand is freed by then. The
    // returns inside it come before result has a grid to free.
    Taken operand;
    if (!Pop(run, &operand)) return kMissingValue;
    if (IsMarker(operand)) return kMissingValue;
    if (!NewResult(&result)) return 2000;
    uint8_t op = run->record.op;
    err = (op == kOpNegate || op == kOpPercent || op == kOpNot) ? FEUnaryMathOps(&operand, &result, op)
                                                                 : kBadNumber;
  }
  if (err) {
    DeleteHandle(Handle(result.grid));
    return err;
  }
  return PushResult(run, result);
}

int16_t FEClassBinaryOp(RunContext* run) {
  int16_t err = 0;
  tFValue result;
  {
    Taken left, right;
    // The right operand was pushed last and comes off first: for 5-2 right is 2 and left is 5. For
    // A[3] left is the column and right the subscript.
    if (!Pop(run, &right)) return kMissingValue;
    if (!Pop(run, &left)) return kMissingValue;
    if (IsMarker(left) || IsMarker(right)) return kMissingValue;
    if (!NewResult(&result)) return 2000;
    uint8_t op = run->record.op;
    err = op == kOpSubscript ? FEUnarySubScript(&left, &right, &result, op)
                             : FEBinaryMathOps(&left, &right, &result, op);
  }
  if (err) {
    DeleteHandle(Handle(result.grid));
    return err;
  }
  return PushResult(run, result);
}

// --- operands --------------------------------------------------------------------------

// The sheet that formulas of converted older notebooks name as sheet 0.
int16_t CalcListSheet() {
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!nb || !nb->calcList) return 0;
  int16_t sheet = 0;
  if (GetListItem(nb->calcList, 0, 1, &sheet, 2) != 0) return 0;
  return sheet;
}

int16_t PushSheetColumn(RunContext* run, int16_t sheet, int16_t column) {
  if (column < 0) return 2826;  // a reference into columns deleted since
  Handle grid = FormulaSheetGrid(sheet);
  if (!grid) return 2826;
  CellTrim(grid);
  // Pushed without kValueTemporary and without a copy: the entry is the sheet's own grid plus a
  // column number, so a step that pops it must not free it.
  return Push(run, tFValue{0, grid.ref, column});
}

int16_t FEClassOperand(RunContext* run) {
  const uint8_t* data = Data(*run);
  int16_t a, b;
  switch (run->record.op) {
    case kOperandNumber:
    case kOperandDate:
      return PushNumber(run, CodeDouble(data), kValueTemporary | kValueFromCode | kValueSingle);
    case kOperandColumn:
      std::memcpy(&a, data, 2);
      return PushSheetColumn(run, run->sheet, a);
    case kOperandSheetColumn:
      std::memcpy(&a, data, 2);
      std::memcpy(&b, data + 2, 2);
      return PushSheetColumn(run, a == 0 ? CalcListSheet() : a, b);
    default:
      return kBadNumber;
  }
}

int16_t FEClassHashConstant(RunContext* run) {
  uint8_t key = run->record.op;
  double value;
  if (key >= 24 && key <= 37) {
    // Integer division pairs the keys: 24 and 25 give 1, 26 and 27 give 2, up to 36 and 37, which
    // give 7.
    value = double((key - 24) / 2 + 1);
  } else if (key == 64 || key == 65) {
    value = 101.0;
  } else if (key == 66) {
    value = 3.141592653589793;
  } else if (key == 67 || key == 68) {
    value = 8.0;
  } else if (key == 38) {
    value = 1.0;  // frequency bins closed above (converted older calculations)
  } else if (key == 39) {
    value = 0.0;  // frequency bins closed below
  } else {
    return 2828;
  }
  return PushNumber(run, value, kValueTemporary | kValueFromCode | kValueSingle);
}

// --- functions -------------------------------------------------------------------------

// A user function's start: its script, loaded now, waits on the stack below
// the argument list for the function record.
int16_t FEClassUserFunction(RunContext* run) {
  // The code keeps the name in the program's text encoding; files are named in UTF-8.
  std::string name(reinterpret_cast<const char*>(Data(*run)), size_t(run->record.length)), fileName;
  enc::Encoding encoding = IsKanjiVersion() ? enc::Encoding::kMacJapanese : enc::Encoding::kMacRoman;
  if (!enc::ToUTF8(name, encoding, &fileName)) return kUFMissing;
  Handle script = nullptr;
  if (int16_t err = GetUserFunctionScript(fileName, &script)) return err;
  // The script's handle rides in the grid field with kValueTemporary set, so Dispose frees it like
  // a grid if the run stops before the call.
  if (int16_t err = Push(run, tFValue{kValueTemporary, script.ref, 0})) {
    DeleteHandle(script);
    return err;
  }
  return 0;
}

int16_t CallUserFunction(RunContext* run, tFValue* result) {
  Taken script;
  // FEClassFunction has taken off the whole argument list by now, so the script pushed before it
  // is on top.
  if (!Pop(run, &script)) return 2829;
  if (IsMarker(script)) return 2829;
  pFunctionDest = result;
  int16_t err = ExecuteUserFunction(Handle(script.grid), result);
  pFunctionDest = nullptr;
  return err;
}

int16_t CallFunction(RunContext* run, int16_t number, tFValue* arguments, tFValue* result) {
  if (IsUnaryFunction(number)) return FEUnaryFunctions(arguments, result, number, sourceMax);
  if (IsSeriesFunction(number)) return FESeriesFunction(number, arguments, result, sourceMax);
  // The arguments are not passed on here; pFunctionSpecArray points to them while the call lasts.
  if (number == kUserFunctionNumber) return CallUserFunction(run, result);
  return kBadNumber;
}

int16_t FEClassFunction(RunContext* run) {
  int16_t number = run->record.op;
  theLastFunctionID = number;
  tFValue end;
  if (!Pop(run, &end)) return kMissingValue;
  if (!(end.flags & kValueListEnd)) {
    Dispose(end);
    return kBadList;
  }
  // RunRecord put the argument count, the op byte of kFCListEnd, into the marker's column field.
  int32_t count = end.column;
  Ptr block = NewZeroPtr(int32_t(sizeof(tFValue)) * (count + 1));
  if (!block) return 2000;
  tFValue* arguments = reinterpret_cast<tFValue*>(block);
  // Entry 0 is the end marker with the count. The arguments follow in reverse of their written
  // order, since the last one comes off first: for f(A, B) entry 1 is B and entry 2 is A.
  arguments[0] = end;
  sourceMax = 0;
  int16_t err = 0;
  int32_t popped = 0;
  for (int32_t i = 1; i <= count; i++) {
    tFValue v;
    if (!Pop(run, &v)) {
      err = kBadList;
      break;
    }
    if (IsMarker(v)) {
      Dispose(v);
      err = kBadList;
      break;
    }
    arguments[i] = v;
    // Lets the cleanup after an error dispose just the arguments taken so far; the rest are still
    // on the stack for CleanUpExStack.
    popped = i;
    // sourceMax becomes the last row with a value in any argument: with values down to row 10 in
    // one and row 25 in another it is 25.
    int16_t last = CellLastInColumn(Handle(v.grid), v.column, kCellValue, 1, 32767);
    if (last > sourceMax) sourceMax = last;
  }
  tFValue start;
  if (!err) {
    if (!Pop(run, &start)) {
      err = kMissingValue;
    } else if (!(start.flags & kValueListStart)) {
      Dispose(start);
      err = kBadList;
    }
  }
  tFValue result{};
  if (!err && !NewResult(&result)) err = 2000;
  if (!err) {
    pFunctionSpecArray = arguments;
    err = CallFunction(run, number, arguments, &result);
    if (err) DeleteHandle(Handle(result.grid));
  }
  // Reached on success and failure alike, so the temporary arguments and the block are freed
  // before the result is pushed.
  for (int32_t i = 1; i <= popped; i++) Dispose(arguments[i]);
  DeletePtr(block);
  pFunctionSpecArray = nullptr;
  if (err) return err;
  return PushResult(run, result);
}

// --- identifiers -------------------------------------------------------------------------

tFIdentRecord* Ident(RunContext* run, uint8_t index) {
  if (!run->identTable) return nullptr;
  int32_t count = mem::GetSize(run->identTable) / int32_t(sizeof(tFIdentRecord));
  if (index >= count) return nullptr;
  // The pointer goes into the table's handle, so FEClassIdentAssign fetches it again after it has
  // worked on grids.
  return reinterpret_cast<tFIdentRecord*>(*run->identTable) + index;
}

int16_t FEClassIdentRead(RunContext* run) {
  tFIdentRecord* ident = Ident(run, run->record.op);
  if (!ident || !(ident->flags & kIdentHasValue)) return 2859;
  if (ident->flags & kIdentIsColumn) {
    Handle grid(ident->column);
    if (!grid) return 2859;
    CellTrim(grid);
    // A grid with nothing below row 0 is one number, as PushNumber makes it. After rate = 5 for a
    // column identifier, reading rate therefore gives a single value again.
    uint16_t flags = CellSizeRows(CellGetSize(grid)) <= 0 ? kValueFromCode | kValueSingle : 0;
    return Push(run, tFValue{flags, grid.ref, 0});
  }
  double value;
  std::memcpy(&value, &ident->value, sizeof value);
  return PushNumber(run, value, kValueTemporary | kValueSingle);
}

// A grid holding the value's column as its column 0: the value's own grid when
// it is temporary and already in column 0, else a copy; null without memory.
Handle ColumnZeroGrid(const tFValue& v) {
  // The caller gets the grid the value already owns and must stop the value from freeing it, as
  // FEClassIdentAssign does with Keep.
  if ((v.flags & kValueTemporary) && v.column == 0) return Handle(v.grid);
  if (v.column == 0) return CloneHandle(Handle(v.grid));
  Handle grid = CellNewHandle();
  if (!grid) return nullptr;
  int16_t rows = CellSizeRows(CellGetSize(Handle(v.grid)));
  // Row 0 is copied too, so a single number survives. The counter is wider than rows because an
  // int16_t could not step past 32767.
  for (int32_t r = 0; r <= rows; r++) {
    tCell cell;
    if (CellGet(Handle(v.grid), &cell, int16_t(r), v.column) != 0 || (cell.flags == 0 && cell.alignment == 0))
      continue;
    if (CellBufferSet(grid, &cell, int16_t(r), 0) != 0) {
      DeleteHandle(grid);
      return nullptr;
    }
  }
  CellTrim(grid);
  return grid;
}

int16_t FEClassIdentAssign(RunContext* run) {
  tFIdentRecord* ident = Ident(run, run->record.op);
  if (!ident) return 2859;
  Taken v;
  if (!Pop(run, &v)) return kMissingValue;
  if (IsMarker(v)) return kMissingValue;
  Handle old = (ident->flags & kIdentIsColumn) ? Handle(ident->column) : Handle(nullptr);
  if (ident->kind == kIdentNumberKind) {
    double value;
    // Tested before the identifier is changed: a value that yields no number ends in 2860 and the
    // old value stays.
    if (!FEGetOneNumber(Handle(v.grid), v.column, &value)) return 2860;
    ident = Ident(run, run->record.op);
    std::memcpy(&ident->value, &value, sizeof value);
    ident->flags = (ident->flags | kIdentHasValue) & ~kIdentIsColumn;
    ident->column = 0;
    if (old && old != Handle(v.grid)) DeleteHandle(old);
    return 0;
  }
  Handle grid = ColumnZeroGrid(v);
  if (!grid) return 2000;
  if (grid == Handle(v.grid)) v.Keep();  // the identifier holds the value's own grid
  ident = Ident(run, run->record.op);
  ident->column = grid.ref;
  ident->flags |= kIdentHasValue | kIdentIsColumn;
  // Freed only after the new grid is in the table. In rate = rate the popped value is old itself,
  // but borrowed, so ColumnZeroGrid has made a clone and old can go.
  if (old && old != grid) DeleteHandle(old);
  return 0;
}

// --- results -------------------------------------------------------------------------------

bool HoldsData(const tCell& cell) { return (cell.flags & (kCellValue | kCellText)) != 0; }

// Copies column of the sheet's grid into a new temporary grid, so that a formula
// reading its own target column stores the values it read.
int16_t DetachFromTarget(tFValue* v) {
  // The flags are passed as 0 so that ColumnZeroGrid copies and never hands back the grid itself.
  Handle grid = ColumnZeroGrid(tFValue{0, v->grid, v->column});
  if (!grid) return 2000;
  *v = tFValue{uint16_t(kValueTemporary | (v->flags & kValueSingle)), grid.ref, 0};
  return 0;
}

int16_t FEFormulaAssignment(RunContext* run) {
  Taken v;
  if (!Pop(run, &v)) return kMissingValue;
  if (IsMarker(v)) return kMissingValue;
  Handle target = FormulaSheetGrid(run->sheet);
  if (!target) return 2801;
  // A value borrowed from the target sheet could be lost in the clearing: for the formula B stored
  // in column B, the cells would be emptied before the loop reads them. The test compares grids
  // only, so other columns of that sheet are copied too.
  if (!(v.flags & kValueTemporary) && Handle(v.grid) == target)
    if (int16_t err = DetachFromTarget(&v)) return err;
  CalcClearColumn(target, run->column, 1);
  int16_t err = 0;
  tCell cell;
  // A single number lies in row 0, while the data rows of a column start at 1, so it is stored in
  // row 1. If the cell holds no value, the column is left cleared.
  if (v.flags & kValueSingle) {
    if (CellGet(Handle(v.grid), &cell, 0, v.column) == 0 && (cell.flags & kCellValue)) {
      cell.flags &= kCellValue | kCellText;
      err = CellBufferFFSet(target, &cell, 1, run->column);
    }
  } else {
    int16_t rows = CellSizeRows(CellGetSize(Handle(v.grid)));
    for (int32_t r = 1; r <= rows && !err; r++) {
      // Empty cells are passed over, not closed up: a value from row 7 goes to row 7.
      if (CellGet(Handle(v.grid), &cell, int16_t(r), v.column) != 0 || !HoldsData(cell)) continue;
      err = CellBufferFFSet(target, &cell, int16_t(r), run->column);
    }
  }
  CellTrim(target);
  return err;
}

Handle GetReturnHandle(RunContext* run) {
  Taken v;
  if (!Pop(run, &v)) return nullptr;
  // The result is a new grid even when the value was temporary, and it belongs to the caller. Null
  // stands for an empty stack, a marker or a failed allocation or copy.
  Handle grid = IsMarker(v) ? Handle(nullptr) : CellNewHandle();
  if (grid) {
    tCell cell;
    int16_t err = 0;
    if (v.flags & kValueSingle) {
      if (CellGet(Handle(v.grid), &cell, 0, v.column) == 0 && (cell.flags & kCellValue))
        err = CellBufferSet(grid, &cell, 1, 0);
    } else {
      int16_t rows = CellSizeRows(CellGetSize(Handle(v.grid)));
      for (int32_t r = 1; r <= rows && !err; r++)
        if (CellGet(Handle(v.grid), &cell, int16_t(r), v.column) == 0 && HoldsData(cell))
          err = CellBufferSet(grid, &cell, int16_t(r), 0);
    }
    if (err) {
      DeleteHandle(grid);
      grid = nullptr;
    } else {
      CellTrim(grid);
    }
  }
  return grid;
}

// --- the run -------------------------------------------------------------------------------

int16_t RunRecord(RunContext* run, bool* done) {
  switch (run->record.cls) {
    case kFCEnd:
      *done = true;
      return 0;
    case kFCUnary: return FEClassUnaryOp(run);
    case kFCBinary: return FEClassBinaryOp(run);
    case kFCOperand: return FEClassOperand(run);
    case kFCStore: return FEFormulaAssignment(run);
    case kFCFunction: return FEClassFunction(run);
    case kFCListStart: return Push(run, tFValue{kValueListStart, 0, 0});
    case kFCListEnd: return Push(run, tFValue{kValueListEnd, 0, run->record.op});
    case kFCHashConstant: return FEClassHashConstant(run);
    case kFCIdentRead: return FEClassIdentRead(run);
    case kFCIdentAssign: return FEClassIdentAssign(run);
    case kFCUserFunction: return FEClassUserFunction(run);
    case kFCReturn:
      if (!run->destination) return 2899;
      *run->destination = GetReturnHandle(run);
      *done = true;
      return 0;
    default:
      return 0;  // written text, names, the start marker and unknown classes
  }
}

void ReportRunError(const RunContext& run, int16_t error, int32_t position) {
  char name[256] = {0};
  // An identifier of -1 means that the failing record was no function; name then stays empty.
  if (theLastFunctionID >= 0 && LoadFormulaKeywords() == 0)
    GetKeyString(&formulaKeyControl, name, theLastFunctionID);
  char message[256];
  FErrorMessage(error, message, error == 2826 ? nullptr : name, 1);  // 2826 here names no word
  char period[256];
  GetIUTokenString(period, tokenPeriod);
  size_t n = std::strlen(message), p = std::strlen(period);
  // The period is added only if the message lacks it and the terminating zero still fits: with a
  // 1-byte period the message may have up to 254 bytes.
  if (n > 0 && n + p < sizeof message && (n < p || std::strcmp(message + n - p, period) != 0))
    std::memcpy(message + n, period, p + 1);
  MakeFormulaMessage(run.sheet, run.column, error, kReportRunning, position, message);
}

}  // namespace

Handle FormulaSheetGrid(int16_t sheet) { return SheetToData(GetCurrentNoteBook(), sheet); }

int16_t ExecuteFormula(Handle code, Handle* result, Handle identTable, int16_t sheet,
                       int16_t column) {
  ClearFormulaMessage();
  RunContext run{};
  run.code = code;
  run.sheet = sheet;
  run.column = column;
  run.identTable = IsValidHdl(identTable) ? identTable : Handle(nullptr);
  run.destination = result;
  theLastFunctionID = -1;
  if (!InitFillHandle(&run.stack, kStackBlockingFactor)) return 2000;

  int32_t identCount =
      run.identTable ? mem::GetSize(run.identTable) / int32_t(sizeof(tFIdentRecord)) : 0;
  int32_t position = 0;
  // When this check fails, the loop is skipped and the report below uses the position set here.
  int16_t err = CheckFormulaCode(code, identCount, &position);
  int32_t size = err ? 0 : mem::GetSize(code);
  int32_t offset = 0;
  bool done = false;
  while (!err && !done) {
    // Taken from the handle again for each record, so that no address is kept across a step.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*code);
    // A record must lie wholly inside the code; code that runs out before an end or return record
    // stops here with 2850.
    if (!ReadFormulaRecord(bytes, size, offset, &run.record) || offset + run.record.size > size) {
      err = 2850;
      position = offset;
      break;
    }
    // Cleared for each record, so only an error in a function record itself names a function.
    theLastFunctionID = -1;
    err = RunRecord(&run, &done);
    if (!err && !done && MemOK() != 0) err = 2000;
    if (err) {
      position = offset;
      // The payload of a long function record is the offset of its start record, so the error is
      // placed at the start of the call and not behind its arguments.
      if (run.record.cls == kFCFunction && !run.record.isShort)
        position = CodeLong(reinterpret_cast<const uint8_t*>(*code) + offset + 4);
    }
    offset += run.record.size;
  }
  if (err) ReportRunError(run, err, position);
  // Needed after success and failure: entries left over may own grids, and these must be freed
  // while the stack still exists.
  CleanUpExStack(&run);
  DestroyFillHandle(&run.stack);
  return err;
}
