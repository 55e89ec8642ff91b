// Cell entry and the edit line (see cell_entry.h).
#include "sheet/cell_entry.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ui/windows/doc_list.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_services.h"
#include "document/sheet_tokens.h"
#include "formula/format_value.h"
#include "formula/localeformat.h"
#include "formula/recognition.h"
#include "formula/strdata.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "foundation/strings.h"
#include "platform/cf/locale.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"
#include "sheet/sheet_undo.h"

namespace {

DataSheetServices gServices{};

// The window whose pending entry was refused as too long, with its alert;
// the entry stays refused (and told) until the edit line is loaded again.
WindowRef gToldTooLong = 0;

ControlRef EditLineOf(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  if (!s || !s->editText || !ctl::IsValidControl(ControlRef(s->editText))) return 0;
  return ControlRef(s->editText);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Trims NULs, then white space (ASCII and the no-break space), at both ends.
std::string Trimmed(std::string text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == 0) ++b;
  while (e > b && text[e - 1] == 0) --e;
  for (bool more = true; more;) {
    more = false;
    if (b < e && IsBlank(text[b])) ++b, more = true;
    if (e > b && IsBlank(text[e - 1])) --e, more = true;
    if (e - b >= 2 && uint8_t(text[b]) == 0xC2 && uint8_t(text[b + 1]) == 0xA0) b += 2, more = true;
    if (e - b >= 2 && uint8_t(text[e - 2]) == 0xC2 && uint8_t(text[e - 1]) == 0xA0) e -= 2, more = true;
  }
  return text.substr(b, e - b);
}

struct InitialFormat {
  uint8_t flags;
  uint16_t code;
};

bool InitialFormatOf(int16_t kind, InitialFormat* out) {
  switch (kind) {
    case 256:
    case kRecognisedNumber: *out = {kCellValue | kCellFormat, 0x0000}; return true;
    case kRecognisedScientific: *out = {kCellValue | kCellFormat, 0x0302}; return true;
    case kRecognisedPercent: *out = {kCellValue | kCellFormat, 0x0200}; return true;
    case kRecognisedDate: *out = {kCellValue | kCellDate | kCellFormat, 0x8100}; return true;
    case kRecognisedTime: *out = {kCellValue | kCellDate | kCellFormat, 0xA000}; return true;
    case kRecognisedDateTime: *out = {kCellValue | kCellDate | kCellFormat, 0xA100}; return true;
    default: return false;
  }
}

// The cell the number-format command looks at.
SheetCell FormatCommandCell(const SheetRec* sheet) {
  SheetCell cell{sheet->currentRow, sheet->currentColumn};
  bool noRanges = !IsValidHdl(sheet->extra) || mem::GetSize(sheet->extra) == 0;
  if (noRanges && sheet->selTop == 0 && sheet->selBottom > 0) cell.row = 1;
  if (noRanges && sheet->selLeft == 0 && sheet->selRight > 0) cell.column = 1;
  return cell;
}

// The edit line holds one line: a cell's line breaks show there as this
// mark, which an entry turns back into line breaks.
constexpr char kLineBreakMark[] = "\xE2\x86\xB5";  // U+21B5, a downward arrow with a corner left

std::string LineBreaksMarked(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += kLineBreakMark;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string LineBreaksOfMarks(std::string text) {
  const size_t n = sizeof kLineBreakMark - 1;
  for (size_t at = text.find(kLineBreakMark); at != std::string::npos; at = text.find(kLineBreakMark, at + 1))
    text.replace(at, n, "\n");
  return text;
}

// Reads trimmed text as typing does: its recognition kind, with the value
// and the code its formatter suggests; kNotRecognised for text.
int16_t RecogniseEntry(std::string_view text, double* value, uint16_t* code) {
  if (text.empty() || text.size() > size_t(kMaxEntryBytes)) return kNotRecognised;
  char buffer[kMaxEntryBytes + 1] = {};
  std::memcpy(buffer, text.data(), text.size());
  const int16_t kind = StrData(buffer, sizeof buffer);
  if (kind < 256) return kNotRecognised;
  StrDataRec read;
  std::memcpy(&read, buffer, sizeof read);
  *value = read.value;
  *code = read.format;
  return kind;
}

// Gives record, holding the format the cell had, the value of a recognised
// entry and its first format.
void SetEntryValue(tCell* record, std::string_view text, int16_t kind, double value, uint16_t code) {
  record->number.value = value;
  SetInitialFormat(record, kind);
  // A month or day name alone ("Dec", "Monday") is a date only because its
  // formatter writes it back as typed: the short date of the entry table
  // would show it as a day of 1970, so it takes that formatter's code and
  // keeps showing the word.
  if (kind == kRecognisedDate && !SomeDigits(std::string(text)) &&
      uint16_t(record->number.formatCode) == 0x8100)
    record->number.formatCode = int16_t(code);
}

}  // namespace

void SetDataSheetServices(const DataSheetServices* services) {
  gServices = services ? *services : DataSheetServices{};
}
const DataSheetServices& DataSheet() { return gServices; }

int16_t SheetColumnsChanged(int16_t sheet, int16_t firstColumn, int16_t lastColumn) {
  return CallDataSheet(&DataSheetServices::newDirt, sheet, firstColumn, lastColumn);
}

int16_t SheetColumnsCharted(int16_t sheet, int16_t firstColumn, int16_t lastColumn) {
  return CallDataSheet(&DataSheetServices::chartColumnCheck, sheet, firstColumn, lastColumn);
}

void SetInitialFormat(tCell* cell, int16_t kind) {
  InitialFormat f;
  if (!InitialFormatOf(kind, &f)) return;
  uint16_t old = uint16_t(cell->number.formatCode);
  bool sameSort = (cell->flags & kCellDate) == (f.flags & kCellDate);
  if (old != 0 && sameSort) {
    // the user's own format of the cell survives an entry of the same sort
  } else if ((f.flags & kCellDate) && (old & 0x8000)) {
    // a date or time over a date or time format keeps it
  } else {
    cell->number.formatCode = int16_t(f.code);
  }
  cell->flags = f.flags;
}

void TypedTextToCell(std::string_view text, tCell* cell) {
  const size_t n = std::min(text.size(), size_t(kMaxEntryBytes));
  cell->flags = 0;
  cell->alignment = 0;
  std::memset(cell->text, 0, sizeof cell->text);
  size_t b = 0, e = n;
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  double value = 0;
  uint16_t code = 0;
  const int16_t kind = RecogniseEntry(text.substr(b, e - b), &value, &code);
  if (kind >= 256) {
    SetEntryValue(cell, text.substr(b, e - b), kind, value, code);
  } else {
    std::memcpy(cell->text, text.data(), n);
    cell->flags = kCellText;
  }
}

uint16_t GetDisplayFormat(int16_t kind) {
  switch (kind) {
    case kRecognisedDate: return 0x8100;
    case kRecognisedTime: return 0xA000;
    case kRecognisedDateTime: return 0xA100;
    default: return 0x0000;
  }
}

int16_t MoveEditToCell(WindowRef window) {
  tCell record{};
  ControlRef edit = EditLineOf(window);
  // Without an edit line there is nothing to read: the entry stays pending,
  // so that the caller does not reload the line over what was typed.
  if (!edit) return kEntryNoEditLine;
  std::string text = Trimmed(LineBreaksOfMarks(ctl::GetEditText(edit)));
  double value = 0;
  uint16_t code = 0;
  const int16_t kind = RecogniseEntry(text, &value, &code);
  if (text.size() > size_t(kMaxEntryBytes)) {
    // Refused, and said why the first time: the text stays in the edit line
    // to be shortened. Refused again, the entry only beeps.
    if (gToldTooLong == window) {
      ev::SysBeep(1);
      return kEntryTooLong;
    }
    unsigned char length[16], limit[16];
    CopyCtoP(std::to_string(text.size()).c_str(), length, sizeof length);
    CopyCtoP(std::to_string(kMaxEntryBytes).c_str(), limit, sizeof limit);
    gToldTooLong = window;
    OK3Alert(kEntryTooLongAlert, length, limit, nullptr);
    return kEntryTooLong;
  }
  if (gToldTooLong == window) gToldTooLong = 0;

  Handle notebook = GetCurrentNoteBook();
  SheetRec* sheet = CurrentSheet(notebook);
  if (!sheet) return kEntryNotStored;
  Handle cells = sheet->data;
  int16_t row = sheet->currentRow, column = sheet->currentColumn, sheetId = sheet->id;
  if (!text.empty()) {
    if (CellGet(cells, &record, row, column) != 0) record = tCell{};
    int16_t oldFormat = 0;
    uint32_t oldLocale = 0;
    if (record.flags & (kCellValue | kCellDate | kCellFormat)) {
      oldFormat = record.number.formatCode;
      oldLocale = record.number.formatExtra;
    }
    std::memset(record.text, 0, sizeof record.text);
    std::memcpy(record.text, text.data(), text.size());
    record.alignment = 0;
    if (kind >= 256) {
      record.number.formatCode = oldFormat;
      record.number.formatExtra = oldLocale;
      SetEntryValue(&record, text, kind, value, code);
    } else {
      record.flags = kCellText;
    }
  }
  if (CellExpandSize(cells, row, column) != 0) {
    OKAlert(kEntryFailedAlert);
    return kEntryNotStored;
  }
  CellRect one{row, column, row, column};
  SaveRectUndo(window, &one, kEntryUndoKind);
  sheet = CurrentSheet(notebook);
  if (!sheet || CellFFSet(sheet->data, &record, row, column) != 0) {
    OKAlert(kEntryFailedAlert);
    return kEntryNotStored;
  }
  sheet->flags &= ~kSheetEditDirty;
  SheetColumnsChanged(sheetId, column, column);
  CallDataSheet(&DataSheetServices::doAutoChartRecalc);
  return 0;
}

bool LongEntryRefused(WindowRef window) { return window && gToldTooLong == window; }

void MoveCellToEdit(WindowRef window) {
  if (gToldTooLong == window) gToldTooLong = 0;  // a new entry begins
  SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
  if (!sheet) return;
  sheet->flags &= ~kSheetEditDirty;
  tCell cell{};
  std::string text;
  if (CellGet(sheet->data, &cell, sheet->currentRow, sheet->currentColumn) == 0) {
    if (cell.flags & (kCellValue | kCellDate)) {
      tCell shown = cell;
      FormatNumber(&shown);
      int16_t kind = StrData(shown.text, sizeof shown.text);
      uint16_t display = GetDisplayFormat(kind);
      const std::string& locale = cf::CurrentLocale();
      text = (cell.flags & kCellDate) ? CreateStringForDateTime(cell.number.value, locale, display)
                                      : CreateStringForNumber(cell.number.value, locale, display,
                                                              cell.number.formatExtra);
    } else if (cell.flags & kCellText) {
      text = LineBreaksMarked(std::string(cell.text, strnlen(cell.text, sizeof cell.text)));
    }
  }
  if (WStateData* s = WindowStatePtr(window)) (void)s, gfx::SetPort(win::GetWindowPort(window));
  ControlRef edit = EditLineOf(window);
  if (!edit) return;
  ctl::SetEditText(edit, text);
  if (!text.empty()) ctl::SetEditSelection(edit, 0, 10000);
}

uint32_t GetCurCellLCID() {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet) return 0;
  SheetCell at = FormatCommandCell(sheet);
  tCell cell{};
  if (CellGet(sheet->data, &cell, at.row, at.column) != 0) return 0;
  return cell.number.formatExtra;
}

uint16_t GetCurCellFormat() {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet) return 0;
  SheetCell at = FormatCommandCell(sheet);
  tCell cell{};
  if (CellGet(sheet->data, &cell, at.row, at.column) != 0) return 0;
  return (cell.flags & (kCellValue | kCellDate | kCellFormat)) ? uint16_t(cell.number.formatCode) : 0;
}

int16_t ChangeCellJust(WindowRef, uint8_t justification) {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet) return 1;
  int16_t top = sheet->selTop, left = sheet->selLeft, bottom = sheet->selBottom, right = sheet->selRight;
  Handle cells = sheet->data;
  int32_t size = CellGetSize(cells);
  for (int16_t c = left; c <= right && c <= CellSizeColumns(size); ++c)
    for (int16_t r = top; r <= bottom && r <= CellSizeRows(size); ++r) {
      tCell record{};
      record.flags = kCellAlign;
      record.alignment = justification & 7;
      CellSet(cells, &record, r, c);
    }
  // The charts reading these cells show their alignment.
  SheetColumnsChanged(sheet->id, left, right);
  return 1;
}

int16_t ChangeCellFormat(WindowRef, uint16_t formatCode, uint32_t localeID) {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet) return 1;
  int16_t top = sheet->selTop, left = sheet->selLeft, bottom = sheet->selBottom, right = sheet->selRight;
  Handle cells = sheet->data;
  int32_t size = CellGetSize(cells);
  if (CellSizeRows(size) < bottom || CellSizeColumns(size) < right)
    if (int16_t err = CellExpandSize(cells, bottom, right)) return err;
  for (int16_t c = left; c <= right; ++c)
    for (int16_t r = top; r <= bottom; ++r) {
      tCell record{};
      record.flags = kCellFormat;
      record.number.formatCode = int16_t(formatCode);
      record.number.formatExtra = localeID;
      CellSetFormat(cells, &record, r, c);  // text cells refuse: left as they are
    }
  // The charts reading these cells show their number format.
  SheetColumnsChanged(sheet->id, left, right);
  return 1;
}

void SetDirty(int16_t dirty) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return;
  if (WStateData* s = WindowStatePtr(window)) s->dirty = 1;
  win::SetWindowModified(window, dirty != 0);
  DocListHeader* h = GlobalDocList ? reinterpret_cast<DocListHeader*>(*GlobalDocList) : nullptr;
  if (DocListEntry* e = h ? DocEntryAt(h->current) : nullptr) {
    if (dirty)
      e->flags |= kDocChanged;
    else
      e->flags &= uint16_t(~kDocChanged);
  }
}

int16_t CheckIfDirty() {
  if (!GetCurrentDocumentWindow() || !GlobalDocList) return 0;
  DocListEntry* e = DocEntryAt(reinterpret_cast<DocListHeader*>(*GlobalDocList)->current);
  return e && (e->flags & kDocChanged) ? 1 : 0;
}

void MakeEditDirty() {
  if (SheetRec* sheet = CurrentDataSheet()) sheet->flags |= kSheetEditDirty;
  if (WindowRef window = GetCurrentDocumentWindow()) CommitUndo(window);
}
