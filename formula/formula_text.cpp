// Formula text reconstruction (see formula_text.h).
#include "formula/formula_text.h"

#include <cstring>
#include <string>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "foundation/liststore.h"
#include "formula/compiler.h"
#include "formula/formatcodes.h"
#include "formula/formatengine.h"
#include "formula/formula_code.h"
#include "foundation/fillhandle.h"
#include "foundation/handles.h"
#include "foundation/keywords.h"
#include "foundation/messages.h"
#include "platform/cf/locale.h"
#include "platform/encoding/encoding.h"

namespace {

// Rebuilds the text of a formula from its stored code. ReconstructFormulaText loads the keyword
// list, then Walk takes the records in order, turns each into a piece of text, possibly empty, and
// appends it to a buffer that becomes the result. Operator records give no text, since punctuation
// and spaces have records of their own. On the way Walk changes the position in a matching
// run-time error report from a code offset to a text offset.
constexpr int32_t kTextBlocking = 64;
constexpr int16_t kReconstructContext = 16;
constexpr uint8_t kTabToken = 206;
constexpr uint16_t kDateTimeFormat = 0x8000;

std::string Token(int16_t token) {
  if (token == kTabToken) return "\t";
  char text[256] = {0};
  CatUTF8TokenString(text, sizeof text, token);
  return text;
}

std::string Keyword(int16_t number) {
  char text[256] = {0};
  GetKeyString(&formulaKeyControl, text, number);
  return text;
}

std::string Formatted(double value, uint16_t code) {
  char text[256] = {0};
  NewFormatANumber(&value, text, code, 0, nullptr);
  return text;
}

// A separator of the locale's number settings as UTF-8.
std::string LocaleCharacter(bool thousands) {
  // Comma and semicolon serve when the 'itl0' copy is absent or too small. The byte is read as Mac
  // Roman, so one above 127 can become several UTF-8 bytes; if conversion fails it is passed on
  // unchanged.
  char c = thousands ? ',' : ';';
  if (Intl0Stuff && mem::GetSize(Intl0Stuff) >= int32_t(sizeof(cf::Intl0Rec))) {
    const cf::Intl0Rec* intl = reinterpret_cast<const cf::Intl0Rec*>(*Intl0Stuff);
    c = char(thousands ? intl->thousSep : intl->listSep);
  }
  std::string out;
  if (!enc::ToUTF8(std::string(1, c), enc::Encoding::kMacRoman, &out)) out = std::string(1, c);
  return out;
}

std::string ColumnLabel(int16_t column) {
  if (column < 0) return "?";  // a reference into columns deleted since
  if (column == 0) return Keyword(kKeyColumnZero);
  std::string label;
  // Column 1 gives n = 0 and "A"; column 28 gives n = 27, where 27 / 26 = 1 adds "A" and the
  // remainder 1 adds "B", making "AB".
  int n = column - 1;
  if (n / 26) label += char('A' + n / 26 - 1);
  label += char('A' + n % 26);
  return label;
}

// The operand piece; false for an unknown subtype.
bool ReconClassOperand(const FormulaRecord& record, const uint8_t* data, std::string* piece) {
  int16_t a, b;
  switch (record.op) {
    case kOperandNumber:
      *piece = Formatted(CodeDouble(data), 0);
      return true;
    case kOperandColumn:
      std::memcpy(&a, data, 2);
      *piece = ColumnLabel(a);
      return true;
    case kOperandSheetColumn: {
      // The sheet identifier comes first and the column 2 bytes later, copied because the data may
      // not be aligned.
      std::memcpy(&a, data, 2);
      std::memcpy(&b, data + 2, 2);
      char name[64];
      GetDataPageIDName(a, name);
      *piece = Keyword(kKeySheet) + " \"" + name + "\"" + Token(tokenColon) + ColumnLabel(b);
      return true;
    }
    case kOperandDate: {
      // The quote token changes when the thousands separator is an apostrophe, so that one
      // character does not serve as both.
      std::string quote = Token(LocaleCharacter(true) == "'" ? token2Quote : token1Quote);
      *piece = Token(tokenAtSign) + quote + Formatted(CodeDouble(data), kDateTimeFormat) + quote;
      return true;
    }
    default:
      return false;
  }
}

std::string IdentifierPiece(Handle table, uint8_t index, int16_t showValues, uint16_t formatCode) {
  if (!IsValidHdl(table)) return std::string();
  // This table is a plain handle with records from byte 0, so the count comes from its size and
  // not from IdentCount.
  int32_t count = mem::GetSize(table) / int32_t(sizeof(tFIdentRecord));
  if (index >= count) return std::string();
  tFIdentRecord ident;
  std::memcpy(&ident, reinterpret_cast<const tFIdentRecord*>(*table) + index, sizeof ident);
  // The value replaces the name only for a number identifier that has a value and is not a column;
  // otherwise the name is shown.
  if (showValues && ident.kind == kIdentNumberKind && (ident.flags & kIdentHasValue) &&
      !(ident.flags & kIdentIsColumn))
    return Formatted(ident.value, formatCode);
  ident.name[sizeof ident.name - 1] = 0;
  return ident.name;
}

// The run-time report of the dialog's target whose code position maps to text.
FormulaMessage* RunReport() {
  if (!IsValidHdl(hFormulaMessage)) return nullptr;
  FormulaMessage* report = reinterpret_cast<FormulaMessage*>(*hFormulaMessage);
  // A report for another column, or one already converted, is ignored: Walk sets its kind to
  // compiling, so a second reconstruction cannot convert the position again.
  if (report->sheet != targetSheetID || report->column != targetColumn ||
      report->kind != kReportRunning)
    return nullptr;
  return report;
}

int16_t Walk(Handle code, Handle identTable, int16_t showValues, uint16_t formatCode,
             tFillHandleControl* text) {
  const int32_t size = mem::GetSize(code);
  FormulaMessage* report = RunReport();
  const int32_t errorAt = report ? report->position : -1;
  for (int32_t offset = 0;;) {
    // The pointer is taken afresh each turn, because growing the text can move the code's block.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*code);
    FormulaRecord record;
    if (!ReadFormulaRecord(bytes, size, offset, &record) || offset + record.size > size)
      return 2850;
    if (offset == errorAt && (report = RunReport()) != nullptr) {
      // fillEnd is where this record's piece will start, so this must run before the append below.
      // The new kind marks the position as a text offset.
      report->position = text->fillEnd;
      report->kind = kReportCompiling;
    }
    const uint8_t* data = bytes + offset + 4;
    std::string piece;
    switch (record.cls) {
      case kFCEnd: return 0;
      case kFCToken: piece = Token(record.op); break;
      case kFCWhite: piece.assign(record.op, ' '); break;
      case kFCOperand:
        if (!ReconClassOperand(record, data, &piece)) return 2898;
        break;
      case kFCFunctionStart: piece = Keyword(record.op); break;
      case kFCHashConstant: piece = Token(tokenHash) + Keyword(record.op); break;
      case kFCIdentRead:
      case kFCIdentName: piece = IdentifierPiece(identTable, record.op, showValues, formatCode); break;
      case kFCAssignEnd: piece = LocaleCharacter(false); break;
      case kFCArgSeparator:
        if (record.op == 1) piece = LocaleCharacter(true);
        break;
      case kFCUserFunction:
        piece.assign(reinterpret_cast<const char*>(data), size_t(record.length));
        break;
      default: break;
    }
    if (!piece.empty() && FillHandle(text, piece.data(), int32_t(piece.size())) != 0) return 2000;
    offset += record.size;
  }
}

}  // namespace

void GetDataPageIDName(int16_t sheet, char* name) {
  name[0] = 0;
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return;
  // Sheet 0 is replaced by the identifier read from calcList when that list exists; if the read
  // fails the name stays empty.
  if (sheet == 0 && nb->calcList && GetListItem(nb->calcList, 0, 1, &sheet, 2) != 0) return;
  for (int16_t i = 0; i < NoteBookPtr(notebook)->sheetCount; i++) {
    SheetRec* s = SheetAtIndex(notebook, i);
    if (!s || s->id != sheet || (s->flags & kSheetText)) continue;
    // The stored name has its length in front; 63 bytes and the zero just fill the 64-byte buffer
    // that ReconClassOperand passes.
    uint8_t n = s->name[0] > 63 ? 63 : s->name[0];
    std::memcpy(name, s->name + 1, n);
    name[n] = 0;
    return;
  }
}

Handle ReconstructFormulaText(Handle code, Handle identTable, int16_t showValues,
                              uint16_t formatCode) {
  int16_t err = IsValidHdl(code) ? LoadFormulaKeywords() : 2850;
  OwnedFill owned;
  tFillHandleControl& text = *owned.Get();
  if (!err && !InitFillHandle(&text, kTextBlocking)) err = 2000;
  if (err) {
    ShowError(kReconstructContext, err);
    return nullptr;
  }
  err = Walk(code, identTable, showValues, formatCode, &text);
  if (err) {
    ShowError(kReconstructContext, err);
    return nullptr;
  }
  Handle out = owned.Release();
  // Empty text may leave no handle to release; a zero-length one is made so that callers can tell
  // it from a failure, which returns null after ShowError.
  if (!out) out = mem::NewHandle(0);
  return out;
}
