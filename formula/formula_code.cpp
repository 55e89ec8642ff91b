// Formula records, their emitters, the identifier table, the error report and
// the check of stored code (see formula_code.h).
#include "formula/formula_code.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/handles.h"
#include "foundation/maths.h"
#include "foundation/memreserve.h"
#include "foundation/strings.h"

// Writes formula code as records at the end of the fill buffer in ptfStuff, reads records back and
// checks stored code. The Stuff emitters go through Append, which does nothing without a ptfStuff
// and records 2000 when the buffer cannot grow; BackStuffALong overwrites a long written earlier.
// Identifier tables are fill buffers too, so their records are counted from frontOffset to
// fillEnd. The error report is one global handle, replaced whole each time.
tFStuff* ptfStuff = nullptr;
Handle hFormulaMessage = nullptr;
KeyControl formulaKeyControl = {nullptr, nullptr, 0};

// --- records -----------------------------------------------------------------------

uint16_t CodeWord(const uint8_t* at) {
  // Copied rather than read through a cast pointer, because data of odd length can leave the next
  // record at an odd address.
  uint16_t w;
  std::memcpy(&w, at, sizeof w);
  return w;
}

int32_t CodeLong(const uint8_t* at) {
  int32_t l;
  std::memcpy(&l, at, sizeof l);
  return l;
}

double CodeDouble(const uint8_t* at) {
  double d;
  std::memcpy(&d, at, sizeof d);
  return d;
}

bool ReadFormulaRecord(const uint8_t* code, int32_t size, int32_t offset, FormulaRecord* r) {
  if (offset < 0 || offset + 2 > size) return false;
  // Header 0x0501 gives class 5, op 1 in the long form; the start word 0xFFFF gives class 127, op
  // 255 in the short form.
  uint16_t header = CodeWord(code + offset);
  r->cls = uint8_t((header >> 8) & 0x7F);
  r->op = uint8_t(header & 0xFF);
  r->isShort = (header & 0x8000) != 0;
  r->offset = offset;
  r->length = 0;
  r->size = 2;
  if (r->isShort || r->cls == kFCEnd) return true;  // the end word 0x0000 has no length
  if (offset + 4 > size) return false;
  r->length = int16_t(CodeWord(code + offset + 2));
  r->size = 4 + r->length;
  return true;
}

// --- the code being written ----------------------------------------------------------

void FError(int16_t number) {
  // Only the first error is kept, so failures that follow from it cannot replace its number or the
  // token that locates it.
  if (!ptfStuff || ptfStuff->error) return;
  ptfStuff->error = number;
  ptfStuff->errorToken = Lex.current;
}

namespace {

int32_t Append(const void* bytes, int32_t count) {
  if (!ptfStuff) return -1;
  int32_t at = GetFillHandleOffset(&ptfStuff->code);
  if (FillHandle(&ptfStuff->code, bytes, count) != 0) {
    FError(2000);
    return -1;
  }
  return at;
}

}  // namespace

int32_t StuffAShort(uint16_t word) {
  if (MemOK() != 0) {
    FError(2000);
    return -1;
  }
  return Append(&word, 2);
}

int32_t StuffAHeader(uint8_t cls, uint8_t op, int16_t length) {
  // Length 0 selects the short form: class 2, op 2 becomes the single word 0x8202, while class 5,
  // op 1, length 10 becomes 0x0501 and then 0x000A. In the long form the caller must append
  // exactly that many data bytes.
  uint16_t header = uint16_t(((cls & 0x7F) | (length == 0 ? kFCShortForm : 0)) << 8 | op);
  int32_t at = StuffAShort(header);
  if (at >= 0 && length != 0 && StuffAShort(uint16_t(length)) < 0) return -1;
  return at;
}

int32_t StuffALong(int32_t value) { return Append(&value, 4); }

int32_t StuffADouble(const double* value) {
  uint8_t bytes[kOperandNumberLength] = {};
  std::memcpy(bytes, value, 8);
  return Append(bytes, kOperandNumberLength);
}

int32_t StuffAConstant() {
  char text[256];
  TokenToString(text, &Lex.current);
  double value;
  // Empty text, text that does not convert and a NaN are refused before anything is appended, so a
  // bad constant leaves no partial record.
  if (text[0] == 0 || str2ext(text, &value) != 0 || NaNCheck(value)) {
    FError(2825);
    return -1;
  }
  int32_t at = StuffAHeader(kFCOperand, kOperandNumber, kOperandNumberLength);
  if (at >= 0) StuffADouble(&value);
  return at;
}

int32_t StuffData(const void* bytes, int32_t count) { return Append(bytes, count); }

void BackStuffALong(int32_t offset, int32_t value) {
  if (!ptfStuff || !ptfStuff->code.handle) return;
  // Offsets count from frontOffset, and all 4 bytes must end by fillEnd; otherwise nothing is
  // written and no error is recorded.
  int32_t base = ptfStuff->code.frontOffset;
  if (offset < 0 || base + offset + 4 > ptfStuff->code.fillEnd) return;
  std::memcpy(*ptfStuff->code.handle + base + offset, &value, 4);
}

int16_t ShortHeadToFiller(tFillHandleControl* buffer, uint8_t cls, uint8_t op) {
  uint16_t header = uint16_t(((cls & 0x7F) | kFCShortForm) << 8 | op);
  return FillHandle(buffer, &header, 2);
}

int32_t MoveToFiller(tFillHandleControl* buffer, const void* bytes, int32_t count) {
  int32_t at = GetFillHandleOffset(buffer);
  return FillHandle(buffer, bytes, count) == 0 ? at : -1;
}

int32_t CopyStuff(Handle code, int32_t offset, tFillHandleControl* buffer) {
  if (!IsValidHdl(code)) return -1;
  int32_t size = mem::GetSize(code);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*code);
  FormulaRecord r;
  if (offset < 0 || offset + 2 > size) return -1;
  int32_t n = 2;
  // The read fails here only when a long-form header lacks its length word; the 2 or 3 bytes left
  // are then copied.
  if (ReadFormulaRecord(bytes, size, offset, &r)) n = r.size < 2 ? 2 : r.size;
  else n = size - offset;
  n = std::min({n, kMaxRecordSize, size - offset});
  std::vector<uint8_t> copy(bytes + offset, bytes + offset + n);  // the buffer may be the code
  return MoveToFiller(buffer, copy.data(), n);
}

// --- identifiers -----------------------------------------------------------------------

int32_t IdentCount(const tFIdentTable* table) {
  if (!table || !table->handle) return 0;
  return (table->fillEnd - table->frontOffset) / int32_t(sizeof(tFIdentRecord));
}

tFIdentRecord* IdentAt(const tFIdentTable* table, int32_t index) {
  if (index < 0 || index >= IdentCount(table)) return nullptr;
  return reinterpret_cast<tFIdentRecord*>(*table->handle + table->frontOffset +
                                          index * int32_t(sizeof(tFIdentRecord)));
}

int16_t GetIdentIndex(const tFIdentTable* table, const char* name) {
  int32_t n = IdentCount(table);
  for (int32_t i = 0; i < n; i++) {
    char stored[64];
    // The copy is terminated by force, so a stored name that fills all 64 bytes cannot carry the
    // comparison past its record.
    std::memcpy(stored, IdentAt(table, i)->name, sizeof stored);
    stored[63] = 0;
    if (CIntcmp(stored, name) == 0) return int16_t(i);
  }
  return -1;
}

int16_t IdentDeclare(tFIdentTable* table, const char* name, int16_t kind) {
  if (!table || !table->handle) return -1;
  if (GetIdentIndex(table, name) >= 0) return -2835;
  size_t length = std::strlen(name);
  // A 63-byte name still leaves the last byte of the field at zero from the memset below, which
  // ends the string.
  if (length > size_t(kMaxIdentNameLength)) return -2836;
  tFIdentRecord record;
  std::memset(&record, 0, sizeof record);
  record.kind = kind;
  record.column = 0;
  std::memcpy(record.name, name, length);
  int32_t index = IdentCount(table);
  if (FillHandle(table, &record, sizeof record) != 0) return -2000;
  return int16_t(index);
}

// --- the error report ---------------------------------------------------------------------

void ClearFormulaMessage() {
  DeleteHandle(hFormulaMessage);
  hFormulaMessage = nullptr;
}

int16_t MakeFormulaMessage(int16_t sheet, int16_t column, int16_t error, int32_t kind,
                           int32_t position, const char* message) {
  // The old report goes first, so when memory runs out there is no report rather than a stale one.
  ClearFormulaMessage();
  Handle h = NewZeroHandle(sizeof(FormulaMessage));
  if (!h) return 2000;
  FormulaMessage m;
  std::memset(&m, 0, sizeof m);
  m.sheet = sheet;
  m.column = column;
  m.error = error;
  m.kind = kind;
  m.position = position;
  if (message) {
    std::strncpy(m.message, message, sizeof m.message - 1);
  }
  std::memcpy(*h, &m, sizeof m);
  hFormulaMessage = h;
  return 0;
}

// --- keywords -------------------------------------------------------------------------------

int16_t LoadFormulaKeywords() {
  // A null strings field means the list was not set up yet; later calls only have KeyLoadCheck
  // confirm it. Either failure becomes 2807.
  if (!formulaKeyControl.strings) {
    if (InitKeywords(&formulaKeyControl, kFormulaKeywordList) != 0) return 2807;
    return 0;
  }
  return KeyLoadCheck(&formulaKeyControl) == 0 ? 0 : 2807;
}

// --- checking stored code ---------------------------------------------------------------------

namespace {

// The data length the executor reads from an operand of the subtype.
int16_t OperandLength(uint8_t subtype) {
  // Numbers and dates need only the 8 bytes of the double, so the 10 that StuffAConstant writes
  // pass as well.
  switch (subtype) {
    case kOperandNumber:
    case kOperandDate: return 8;
    case kOperandColumn: return 2;
    case kOperandSheetColumn: return 4;
    default: return 0;
  }
}

}  // namespace

// Walks the records once, noting where each starts and which offsets are named, and matches the
// two only after the end record, because a target may lie ahead of the record naming it. On
// success *badOffset is left at the end record.
int16_t CheckFormulaCode(Handle code, int32_t identCount, int32_t* badOffset) {
  *badOffset = 0;
  if (!IsValidHdl(code)) return 2850;
  const int32_t size = mem::GetSize(code);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*code);
  std::vector<int32_t> starts;
  std::vector<int32_t> targets;  // offsets named by class 7 and 16 records
  std::vector<int32_t> namedBy;
  int32_t offset = 0;
  for (;;) {
    FormulaRecord r;
    *badOffset = offset;
    if (offset >= size) return 2850;
    if (!ReadFormulaRecord(bytes, size, offset, &r)) return 2850;
    // Must come before the advance: a length of -4 would make the size 0, and the walk would never
    // move on.
    if (!r.isShort && (r.length < 0 || r.length > kMaxRecordData)) return 2898;
    if (offset + r.size > size) return 2850;
    starts.push_back(offset);
    if (r.cls == kFCEnd) break;
    switch (r.cls) {
      case kFCOperand:
        if (r.isShort || r.length < OperandLength(r.op)) return 2898;
        break;
      case kFCFunction:
      case kFCAssignStart:
        if (r.cls == kFCAssignStart && r.isShort) return 2898;
        // A short function record names no target and passes; a long one needs the 4 bytes read
        // just past its header and length words.
        if (!r.isShort) {
          if (r.length < 4) return 2898;
          targets.push_back(CodeLong(bytes + offset + 4));
          namedBy.push_back(offset);
        }
        break;
      default:
        break;
    }
    if (r.cls == kFCIdentRead || r.cls == kFCIdentAssign || r.cls == kFCIdentName ||
        r.cls == kFCAssignStart) {
      // op is the table index: with 3 identifiers, 0 to 2 pass and 3 gives 2859; with none, every
      // such record is refused.
      if (int32_t(r.op) >= identCount) return 2859;
    }
    offset += r.size;
  }
  for (size_t i = 0; i < targets.size(); i++) {
    // The starts were pushed in ascending order, as binary_search requires. With the start word at
    // 0 and a 14-byte number record at 2, 16 can be a valid target but 6 cannot.
    if (!std::binary_search(starts.begin(), starts.end(), targets[i])) {
      *badOffset = namedBy[i];
      return 2898;
    }
  }
  return 0;
}
