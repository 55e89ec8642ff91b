// The stored definitions of a user-formula curve (see curve_definitions.h).
#include "chart/fitting/curve_definitions.h"

#include <cstring>

#include "chart/engine/data_access.h"
#include "chart/engine/format_list.h"
#include "chart/fitting/curve_records.h"
#include "chart/fitting/user_fit_records.h"
#include "formula/compiler.h"
#include "formula/executor.h"
#include "formula/formula_text.h"
#include "formula/formula_code.h"
#include "foundation/fillhandle.h"
#include "foundation/handles.h"
#include "platform/memory/owned_handle.h"

namespace {

// Compiles the texts of a user-formula curve into code items and a table of identifier records,
// and tells by a fingerprint whether the stored definitions still match the saved state. A record
// owns its column handle only while both of these flags are set. Such columns must be released
// before the table is stored or freed, which SetIdentTable and DisposeIdentTable do through
// CleanIdentTable. GetIdentTable goes the other way: it loads a table, drops stale column
// references and runs the constants again to fill in values.
constexpr uint32_t kOwnsColumn = kIdentHasValue | kIdentIsColumn;

// The pointer is valid only while the table's block stays in place, so callers take it again after
// a call that may move memory.
tFIdentRecord* Records(Handle table) { return reinterpret_cast<tFIdentRecord*>(*table); }

// The number of records before the end record (all of them when none).
int16_t LiveCount(Handle table) {
  const int16_t n = IdentTableCount(table);
  for (int16_t i = 0; i < n; i++)
    if (Records(table)[i].kind == kIdentTableEndKind) return i;
  return n;
}

// Appends a format item's bytes and a zero byte; false without memory.
bool ItemToFiller(tFillHandleControl* fill, int16_t item, int16_t series) {
  const mem::OwnedHandle h(GetFormatHandle(item, series, 0, 0, 0), &DeleteHandle);
  bool ok = true;
  if (h && mem::GetSize(h.Get()) > 0) ok = FillHandle(fill, *h.Get(), mem::GetSize(h.Get())) == 0;
  // The zero byte is added even for a missing item, to keep neighbours apart. The texts "ab" and
  // "" give ab00, while "a" and "b" give a0b0.
  const uint8_t zero = 0;
  return ok && FillHandle(fill, &zero, 1) == 0;
}

}  // namespace

int16_t IdentTableCount(Handle table) {
  if (!IsValidHdl(table)) return 0;
  // Counts whole records, including the end record, which LiveCount leaves out. Bytes short of a
  // full record are ignored.
  return int16_t(mem::GetSize(table) / int32_t(sizeof(tFIdentRecord)));
}

int16_t LastIdentOfKind(Handle table, int16_t kind) {
  // -1 means no record of this kind before the end record.
  int16_t found = -1;
  const int16_t n = LiveCount(table);
  for (int16_t i = 0; i < n; i++)
    if (Records(table)[i].kind == kind) found = i;
  return found;
}

void CleanIdentTable(Handle table) {
  const int16_t n = LiveCount(table);
  for (int16_t i = 0; i < n; i++) {
    tFIdentRecord* r = &Records(table)[i];
    // Only an owned column is deleted. A record with the column flag alone just loses its
    // reference below. Clearing both flags means a second call finds nothing left to delete.
    if ((r->flags & kOwnsColumn) == kOwnsColumn) DeleteHandle(Handle(r->column));
    if (r->flags & kIdentIsColumn) {
      r = &Records(table)[i];
      r->column = 0;
      r->flags &= ~kOwnsColumn;
    }
  }
}

void DisposeIdentTable(Handle table) {
  // The columns go first, because their handles are stored in the table's own block.
  CleanIdentTable(table);
  DeleteHandle(table);
}

// Releases the columns of one table without touching those another table still uses. Records are
// paired by index, so both tables must list their identifiers in the same order.
void Clean2ndTable(Handle keep, Handle clean) {
  const int16_t n = LiveCount(keep);
  const int16_t m = IdentTableCount(clean);
  for (int16_t i = 0; i < n && i < m; i++) {
    tFIdentRecord* c = &Records(clean)[i];
    if ((c->flags & kOwnsColumn) != kOwnsColumn) continue;
    const tFIdentRecord* k = &Records(keep)[i];
    const bool shared = (k->flags & kOwnsColumn) == kOwnsColumn && k->column == c->column;
    // A column held by both tables is only forgotten here, since deleting it would leave the kept
    // table with a dead handle.
    if (!shared) DeleteHandle(Handle(c->column));
    c = &Records(clean)[i];
    c->column = 0;
    c->flags &= ~kOwnsColumn;
  }
}

int16_t CurveDataSheet() {
  DataAccessRec reader{};
  // The sheet is asked for only after the reader has been set up; a failure there gives -1, which
  // callers take as no data sheet.
  if (InitGetCategory(&reader, 0x1000, 1) != 0) return -1;
  return GetDataSheetID();
}

Handle GetIdentTable(int16_t series, int16_t sheet) {
  if (sheet == -1) sheet = CurveDataSheet();
  if (sheet == -1) return nullptr;
  // The owner's deleter is DisposeIdentTable, so an early return also frees columns that the
  // constants may have put in the table. On success the caller takes over that duty.
  mem::OwnedHandle owned(GetFormatHandle(kUserIdentTableItem, series, 0, 0, 0), &DisposeIdentTable);
  const Handle table = owned.Get();
  if (!table) return nullptr;
  if (mem::GetSize(table) % int32_t(sizeof(tFIdentRecord)) != 0) {
    // Odd padding from the store: keep whole records only.
    mem::SetSize(table, mem::GetSize(table) / int32_t(sizeof(tFIdentRecord)) * int32_t(sizeof(tFIdentRecord)));
  }
  const int16_t n = LiveCount(table);
  for (int16_t i = 0; i < n; i++) {
    tFIdentRecord* r = &Records(table)[i];
    if (r->flags & kIdentIsColumn) {
      // Handles read from the store are old values, not live columns. They are zeroed without
      // being deleted, which is why CleanIdentTable can't be used at this point.
      r->column = 0;
      r->flags &= ~kOwnsColumn;
    }
  }
  const mem::OwnedHandle ownedConstants(GetFormatHandle(kUserConstantCodeItem, series, 0, 0, 0), &DeleteHandle);
  const Handle constants = ownedConstants.Get();
  if (constants && mem::GetSize(constants) > 2) {
    Handle out = nullptr;
    // Running the constants' code puts their values into the table. If it fails the table is given
    // up and the caller gets null.
    const int16_t err = ExecuteFormula(constants, &out, table, sheet, -1);
    const mem::OwnedHandle ownedOut(out, &DeleteHandle);
    if (err) return nullptr;
  }
  return owned.Release();
}

int16_t SetIdentTable(Handle table, int16_t series) {
  // Columns are stripped from the caller's own table, not from a copy, so their values are gone
  // after this call.
  CleanIdentTable(table);
  const int16_t err = SetFormatHandle(table, kUserIdentTableItem, series, 0, 0);
  return err > 0 ? err : 0;
}

Handle GetCurrentState(int16_t series) {
  CurveInfo info{};
  if (GetFormat(kCurveInfoItem, series, 0, &info, sizeof info) > 0) return nullptr;
  CurveDefineOptions options{};
  // The result is not checked: a series without stored options is fingerprinted with the zeroed
  // record.
  GetFormat(kUserOptionsItem, series, 0, &options, sizeof options);
  OwnedFill owned;
  tFillHandleControl& fill = *owned.Get();
  if (!InitFillHandle(&fill, 128)) return nullptr;
  // Single fields of the info record are taken, not the whole, because UpdateCurveClean changes
  // its flags. Including them would make the check alter its own result. The order of the parts is
  // part of the format: SaveState and HasStateChanged both rely on it.
  bool ok = FillHandle(&fill, &info.fitKind, 2) == 0 && FillHandle(&fill, &info.inverse, 2) == 0 &&
            FillHandle(&fill, &options, sizeof options) == 0;
  for (int16_t item : {kUserConstantCodeItem, kUserParameterCodeItem, kUserFormulaCodeItem, kUserVariableNameItem})
    ok = ok && ItemToFiller(&fill, item, series);
  ok = ok && FillHandle(&fill, &info.digits, 2) == 0 && ItemToFiller(&fill, kUserIdentTableItem, series);
  if (!ok) return nullptr;
  return owned.Release();
}

Handle GetSavedState(int16_t series) { return GetFormatHandle(kUserStateItem, series, 0, 0, 0); }

int16_t SaveState(int16_t series) {
  const mem::OwnedHandle state(GetCurrentState(series), &DeleteHandle);
  // A null state is reported as kUserNoMemory, whether memory ran out or the curve's info record
  // could not be read.
  if (!state) return kUserNoMemory;
  const int16_t err = SetFormatHandle(state.Get(), kUserStateItem, series, 0, 0);
  return err > 0 ? kUserNoMemory : 0;
}

int16_t HasStateChanged(int16_t series) {
  const mem::OwnedHandle ownedNow(GetCurrentState(series), &DeleteHandle);
  const mem::OwnedHandle ownedSaved(GetSavedState(series), &DeleteHandle);
  const Handle now = ownedNow.Get(), saved = ownedSaved.Get();
  // Starts as changed, so a series with no saved fingerprint, or one that can't be built, is
  // compiled and fitted again.
  int16_t changed = 1;
  if (now && saved) {
    // The store pads an odd fingerprint with one zero byte.
    int32_t a = mem::GetSize(now), b = mem::GetSize(saved);
    // With 7 bytes now and 8 saved, the last one zero, b becomes 7 and the first 7 bytes are
    // compared. Other differences in size count as a change.
    if (b == a + 1 && (*saved)[a] == 0) b = a;
    changed = a == b && std::memcmp(*now, *saved, size_t(a)) == 0 ? 0 : 1;
  }
  return changed;
}

namespace {

Handle BytesHandle(const std::string& bytes) {
  // The handle holds exactly the string's bytes; callers that need a terminating zero put it in
  // the string first.
  Handle h = mem::NewHandle(int32_t(bytes.size()));
  if (h && !bytes.empty()) std::memcpy(*h, bytes.data(), bytes.size());
  return h;
}

bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

int16_t StoreHandle(Handle h, int16_t item, int16_t series) {
  if (!h) return kUserNoMemory;
  const int16_t err = SetFormatHandle(h, item, series, 0, 0);
  return err > 0 ? kUserNoMemory : 0;
}

// Whether the text is the one rebuilt from the item's stored code: the
// dialog shows definitions rebuilt, and a definition left as shown keeps
// its code (and with it the fingerprint of the last fit).
bool ShowsStoredCode(const std::string& text, int16_t item, int16_t series) {
  const mem::OwnedHandle ownedCode(GetFormatHandle(item, series, 0, 0, 0), &DeleteHandle);
  // The table is read as stored and freed with DeleteHandle, not DisposeIdentTable, because column
  // handles in it are not live ones.
  const mem::OwnedHandle ownedTable(GetFormatHandle(kUserIdentTableItem, series, 0, 0, 0), &DeleteHandle);
  const Handle code = ownedCode.Get(), table = ownedTable.Get();
  bool same = false;
  if (code && table && mem::GetSize(code) > 2) {
    const mem::OwnedHandle rebuilt(ReconstructFormulaText(code, table, 0, 0), &DeleteHandle);
    same = rebuilt && std::string(*rebuilt.Get(), size_t(mem::GetSize(rebuilt.Get()))) == text;
  }
  return same;
}

// Compiles one text declaring its names with kind; an empty text stores
// empty code.
int16_t TokenizeAndSave(tFIdentTable* table, const std::string& text, int16_t kind, int16_t item, int16_t series,
                        int16_t tableOnly) {
  mem::OwnedHandle ownedCode(nullptr, &DeleteHandle);
  if (!Blank(text)) {
    const mem::OwnedHandle source(BytesHandle(text), &DeleteHandle);
    if (!source) return kUserNoMemory;
    // The text is compiled even when only the table is wanted, since this is what declares its
    // names in the table.
    ownedCode.Reset(TokenizeFormula(source.Get(), table, kind));
    if (!ownedCode || mem::GetSize(ownedCode.Get()) <= 2) return kUserNoCode;
  } else {
    ownedCode.Reset(mem::NewHandle(0));
  }
  int16_t err = 0;
  if (!tableOnly && !ShowsStoredCode(text, item, series)) err = StoreHandle(ownedCode.Get(), item, series);
  return err;

}

}  // namespace

// Works in two modes that callers use one after the other: tableOnly 0 stores the variable name,
// code and report and discards the table, while 1 stores only the table. Both modes take the texts
// in the same order, so that the stored code and the separately stored table agree on the
// identifiers. The first error skips the remaining steps.
int16_t CompileCurveDefinitions(int16_t series, const CurveDefinitionTexts& texts, int16_t tableOnly) {
  OwnedFill ownedTable;
  tFIdentTable& table = *ownedTable.Get();
  if (!InitFillHandle(&table, 256)) return kUserNoMemory;
  std::string name = texts.variable.substr(0, 127);
  int16_t err = 0;
  if (!tableOnly) {
    const mem::OwnedHandle h(BytesHandle(name + std::string(1, '\0')), &DeleteHandle);
    err = StoreHandle(h.Get(), kUserVariableNameItem, series);
  }
  if (!err) {
    const int16_t r = IdentDeclare(&table, name.c_str(), kIdentVariable);
    // IdentDeclare reports failure as a negated error code, so -r is the code passed on.
    if (r < 0) err = int16_t(-r);
  }
  if (!err) err = TokenizeAndSave(&table, texts.constants, kIdentConstant, kUserConstantCodeItem, series, tableOnly);
  if (!err)
    err = TokenizeAndSave(&table, texts.parameters, kIdentParameter, kUserParameterCodeItem, series, tableOnly);
  if (!err) err = TokenizeAndSave(&table, texts.formula, kIdentResult, kUserFormulaCodeItem, series, tableOnly);
  // This end record is where LiveCount and the table walks stop, so it must be declared last.
  if (!err && IdentDeclare(&table, "0", kIdentTableEndKind) < 0) err = kUserNoMemory;
  // An empty report text leaves the stored report as it is.
  if (!err && !tableOnly && !texts.report.empty()) {
    const mem::OwnedHandle h(BytesHandle(texts.report + std::string(1, '\0')), &DeleteHandle);
    err = StoreHandle(h.Get(), kUserReportItem, series);
  }
  if (err) return err;
  const mem::OwnedHandle h(ownedTable.Release(), &DeleteHandle);
  if (!h) return kUserNoMemory;
  if (tableOnly && IdentTableCount(h.Get())) err = SetIdentTable(h.Get(), series);
  return err;
}

int16_t UpdateCurveClean(int16_t series) {
  CurveInfo info{};
  // If the info record can't be read the series counts as changed, and no flag is written.
  if (GetFormat(kCurveInfoItem, series, 0, &info, sizeof info) > 0) return 1;
  // Returns the same answer that is left in the stored kCurveUserUnchanged flag, with the opposite
  // sense: 1 here means the flag was cleared.
  const int16_t changed = HasStateChanged(series);
  if (changed)
    info.flags &= ~kCurveUserUnchanged;
  else
    info.flags |= kCurveUserUnchanged;
  SetFormat(kCurveInfoItem, series, 0, &info, sizeof info);
  return changed;
}
