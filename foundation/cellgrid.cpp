// The cell grid: storing, reading, resizing and checking.
//
// Every call first checks the head against the block (an O(1) test), and every
// table entry it follows is checked against the used data before a byte is
// read, so a damaged grid answers its error number and is never read or
// written outside its block. A call checks the head once: the decoded head
// carries the block's address and size, and every resize inside the call
// takes the new address at once.
//
// Costs: a cell that changes size moves the data behind it; the table entries
// of exactly those cells are re-pointed by walking them through their back
// references, so the work is proportional to the bytes moved and not to the
// size of the table. Growth to several 256-byte slack steps is one resize,
// and the memory layer grows the block geometrically; a caller that knows
// what it will store makes the room once with CellReserve.
#include "foundation/cellgrid.h"

#include <cstring>

#include "foundation/handles.h"
#include "foundation/memreserve.h"
#include "foundation/rawfields.h"
#include "platform/memory/owned_handle.h"

namespace {

constexpr uint32_t kSlackStep = 256;
constexpr uint32_t kSlackLimit = 1280;

using namespace rawfields;

// The grid's head, decoded, with its offset in the block, the block's address
// and its size (both as loaded; Rebase after a resize).
struct G {
  int32_t H;
  int16_t maxRow, maxCol, marker;
  uint32_t dataStart, usedEnd, slack;
  char* base;
  int32_t blockSize;

  int32_t rows() const { return int32_t(maxRow) + 1; }
  int32_t cols() const { return int32_t(maxCol) + 1; }
  int64_t positions() const { return int64_t(rows()) * cols(); }
  int32_t index(int32_t row, int32_t col) const { return col * rows() + row; }
  bool inside(int32_t row, int32_t col) const {
    return row >= 0 && row <= maxRow && col >= 0 && col <= maxCol;
  }
};

bool Load(Handle h, G* g) {
  int32_t size;
  char* b = ValidBlock(h, &size);
  if (!b || size < 4) return false;
  g->base = b;
  g->blockSize = size;
  g->H = R32(b);
  if (g->H < 4 || g->H > size - kCellHeadSize) return false;
  const char* p = b + g->H;
  g->maxRow = R16(p);
  g->maxCol = R16(p + 2);
  g->marker = R16(p + 4);
  g->dataStart = RU32(p + 6);
  g->usedEnd = RU32(p + 10);
  g->slack = RU32(p + 14);
  return true;
}

void Rebase(Handle h, G* g) {
  g->base = *h;
  g->blockSize = mem::GetSize(h);
}

void Store(const G& g) {
  char* p = g.base + g.H;
  W16(p, g.maxRow);
  W16(p + 2, g.maxCol);
  W16(p + 4, g.marker);
  WU32(p + 6, g.dataStart);
  WU32(p + 10, g.usedEnd);
  WU32(p + 14, g.slack);
}

char* Table(const G& g) { return g.base + g.H + kCellHeadSize; }
int32_t Entry(const G& g, int64_t i) { return R32(Table(g) + 4 * i); }
void SetEntry(const G& g, int64_t i, int32_t v) { W32(Table(g) + 4 * i, v); }
char* Data(const G& g) { return g.base + g.H + g.dataStart; }
uint32_t DataUsed(const G& g) { return g.usedEnd - g.dataStart; }  // data-area bytes in use

// The head checks of CellSanity that need no walk.
int16_t CheckHead(Handle h, G* g) {
  if (!Load(h, g)) return kCellUsedBeyondBlock;
  if (g->maxRow < 0 || g->maxCol < 0 || g->positions() > kMaxCellPositions) return kCellBadSize;
  if (g->marker != -1) return kCellBadMarker;
  if (int64_t(g->dataStart) != kCellHeadSize + 4 * g->positions()) return kCellBadDataStart;
  int64_t size = g->blockSize;
  if (int64_t(g->H) + g->usedEnd > size || g->usedEnd < g->dataStart + 2) return kCellUsedBeyondBlock;
  if (int64_t(g->H) + g->usedEnd + g->slack != size) return kCellBadBlockSize;
  return 0;
}

// The stored cell of table index i: null when empty, else its address and size.
int16_t CellAt(const G& g, int64_t i, char** cell, int32_t* size) {
  int32_t e = Entry(g, i);
  *cell = nullptr;
  *size = 0;
  if (e == 0) return 0;
  if ((e & 1) || e < 2 || int64_t(e) + 4 > DataUsed(g)) return kCellBadEntry;
  char* p = Data(g) + e;
  if (CellBackRef(p) != uint32_t(i)) return kCellBadBackRef;
  int32_t room = int32_t(DataUsed(g) - uint32_t(e));
  int32_t s = CDInSize(p, room);
  if (s < 4) return kCellShortCell;
  if (s > room) return kCellBadUsedEnd;
  *cell = p;
  *size = s;
  return 0;
}

// Walks the stored cells from data offset `from` to the used end and checks
// that each is the cell its table entry points to.
int16_t CheckCellsFrom(const G& g, uint32_t from) {
  const char* data = Data(g);
  uint32_t end = DataUsed(g);
  for (uint32_t p = from; p < end;) {
    int32_t s = CDInSize(data + p, int32_t(end - p));
    if (s < 4) return kCellShortCell;
    if (uint32_t(s) > end - p) return kCellBadUsedEnd;
    uint32_t i = CellBackRef(data + p);
    if (i >= g.positions() || uint32_t(Entry(g, i)) != p) return kCellWrongCell;
    p += uint32_t(s);
  }
  return 0;
}

// Adds d to the table entries of the cells from data offset `from` on (checked).
void RepointCellsFrom(const G& g, uint32_t from, int32_t d) {
  const char* data = Data(g);
  uint32_t end = DataUsed(g);
  for (uint32_t p = from; p < end;) {
    uint32_t s = uint32_t(CDInSize(data + p, int32_t(end - p)));
    uint32_t i = CellBackRef(data + p);
    SetEntry(g, i, Entry(g, i) + d);
    p += s;
  }
}

// Makes slack hold at least `need` bytes, in whole 256-byte steps.
int16_t GrowSlack(Handle h, G* g, uint32_t need) {
  if (g->slack >= need) return 0;
  if (MemStatus() >= 2) return kCellNoMemory;
  uint32_t steps = (need - g->slack + kSlackStep - 1) / kSlackStep;
  int64_t size = int64_t(g->H) + g->usedEnd + g->slack + int64_t(steps) * kSlackStep;
  if (size > INT32_MAX || mem::SetSize(h, int32_t(size)) != kNoErr) return kCellNoMemory;
  Rebase(h, g);
  g->slack += steps * kSlackStep;
  Store(*g);
  return 0;
}

// Inserts count bytes of unspecified content at offset `at` of the block;
// the caller writes every one of them.
int16_t InsertBytes(Handle h, G* g, int32_t at, int32_t count) {
  int32_t r = mem::Munge(h, at, nullptr, 0, nullptr, count);
  Rebase(h, g);
  return r < 0 ? kCellNoMemory : 0;
}

void RemoveBytes(Handle h, G* g, int32_t at, int32_t count) {
  if (count > 0) mem::Munge(h, at, nullptr, count, nullptr, 0);
  Rebase(h, g);
}

// Applies the formatted-set rule: a value without a format onto a position
// that has no format gets the format flag and format code 0. g is null when
// the head did not pass its check.
// The rule for a record going onto a position whose stored cell (null when
// none) is `stored`.
void FormattedRuleOn(const char* stored, tCell* record) {
  const bool storedFormat = stored && (reinterpret_cast<const uint8_t*>(stored)[3] & kCellFormat);
  if (!storedFormat && (record->flags & kCellValue) && !(record->flags & kCellFormat)) {
    record->flags |= kCellFormat;
    record->number.formatCode = 0;
  }
}

void FormattedRule(const G* g, int16_t row, int16_t column, tCell* record) {
  char* p = nullptr;
  int32_t s;
  if (g && g->inside(row, column) && CellAt(*g, g->index(row, column), &p, &s) != 0) p = nullptr;
  FormattedRuleOn(p, record);
}

// CellSet of table index i, whose stored cell CellAt gave as stored and s.
int16_t SetAt(Handle h, G& g, tCell* cell, int32_t i, char* stored, int32_t s);

// CellSet on a grid whose head has passed its check.
int16_t SetChecked(Handle h, G& g, tCell* cell, int16_t row, int16_t column) {
  if (!g.inside(row, column)) return kCellOutside;
  int32_t i = g.index(row, column);
  char* stored;
  int32_t s;
  if (int16_t err = CellAt(g, i, &stored, &s)) return err;
  return SetAt(h, g, cell, i, stored, s);
}

int16_t SetAt(Handle h, G& g, tCell* cell, int32_t i, char* stored, int32_t s) {
  int32_t n = CDOutSize(cell, stored);
  if (n < 0) return int16_t(-n);
  if (n > kMaxStoredCell) return kCellTooBig;

  if (!stored) {
    if (n < 2) return 0;
    if (int16_t err = GrowSlack(h, &g, uint32_t(n) + 1)) return err;
    char* p = g.base + g.H + g.usedEnd;
    std::memset(p, 0, size_t(n));
    SetCellBackRef(p, uint32_t(i));
    CDMoveIn(cell, p);
    SetEntry(g, i, int32_t(DataUsed(g)));
    g.usedEnd += uint32_t(n);
    g.slack -= uint32_t(n);
    Store(g);
    return 0;
  }

  uint32_t off = uint32_t(Entry(g, i));
  int32_t d = n - s;
  if (d != 0) {
    uint32_t behind = off + uint32_t(s);
    if (int16_t err = CheckCellsFrom(g, behind)) return err;
    if (d > 0)
      if (int16_t err = GrowSlack(h, &g, uint32_t(d))) return err;
    RepointCellsFrom(g, behind, d);
    char* data = Data(g);
    std::memmove(data + behind + d, data + behind, DataUsed(g) - behind);
    g.usedEnd = uint32_t(int64_t(g.usedEnd) + d);
    g.slack = uint32_t(int64_t(g.slack) - d);
    Store(g);
  }
  if (n == 0) {
    SetEntry(g, i, 0);
  } else {
    char* p = Data(g) + off;
    if (d > 0) std::memset(p + s, 0, size_t(d));
    CDMoveIn(cell, p);
  }
  if (d < 0 && g.slack > kSlackLimit) {
    mem::SetSize(h, int32_t(g.H + g.usedEnd + kSlackStep));
    Rebase(h, &g);
    g.slack = kSlackStep;
    Store(g);
  }
  return 0;
}

// CellBufferSet on a grid whose head has passed its check.
int16_t BufferSetChecked(Handle h, G& g, tCell* cell, int16_t row, int16_t column) {
  if (row < 0 || column < 0) return kCellOutside;
  int16_t oldMaxRow = g.maxRow;
  bool grown = false;
  if (column > g.maxCol) {
    if (int16_t err = CellExpandSize(h, row, column)) return err;
    grown = true;
  }
  if (row > oldMaxRow) {
    int16_t wider = int16_t(row > 32767 - 100 ? 32767 : row + 100);
    if (CellExpandSize(h, wider, column) != 0)
      if (int16_t err = CellExpandSize(h, row, column)) return err;
    grown = true;
  }
  if (grown)
    if (int16_t err = CheckHead(h, &g)) return err;
  return SetChecked(h, g, cell, row, column);
}

int16_t ClearData2(Handle h, int16_t top, int16_t bottom, int16_t left, int16_t right,
                   uint8_t mask);

}  // namespace

Handle CellNewHandle() {
  mem::OwnedHandle h(mem::NewHandle(4), &DeleteHandle);
  if (!h) return nullptr;
  W32(*h.Get(), 4);
  if (CellInit(h.Get()) != 0) return nullptr;
  return h.Release();
}

int16_t CellInit(Handle h) {
  if (!IsValidHdl(h) || mem::GetSize(h) < 4) return kCellUsedBeyondBlock;
  int32_t H = R32(*h);
  if (H < 4 || H > mem::GetSize(h)) return kCellUsedBeyondBlock;
  if (mem::SetSize(h, H + 278) != kNoErr) return kCellNoMemory;
  G g{H, 0, 0, -1, 22, 24, 254, *h, H + 278};
  Store(g);
  SetEntry(g, 0, 0);
  std::memset(Data(g), 0, 2);
  return 0;
}

int16_t CellClear(Handle h) {
  if (!IsValidHdl(h) || mem::GetSize(h) < 4) return 1;
  int32_t H = R32(*h);
  if (H >= 4 && H <= mem::GetSize(h)) mem::SetSize(h, H);
  return 1;
}

int16_t CellCompact(Handle h) {
  G g;
  if (CheckHead(h, &g) || g.slack == 0) return 0;
  mem::SetSize(h, int32_t(g.H + g.usedEnd));
  Rebase(h, &g);
  g.slack = 0;
  Store(g);
  return 1;
}

namespace {

// CellGet, telling whether a cell is stored at the position.
int16_t GetCell(Handle h, tCell* cell, int16_t row, int16_t column, bool* present) {
  *present = false;
  G g;
  if (int16_t err = CheckHead(h, &g)) {
    cell->flags = 0;
    return err;
  }
  if (!g.inside(row, column)) {
    cell->flags = 0;
    return kCellOutside;
  }
  char* p;
  int32_t s;
  if (int16_t err = CellAt(g, g.index(row, column), &p, &s)) {
    cell->flags = 0;
    return err;
  }
  CDMoveOut(p, cell);
  *present = p != nullptr;
  return 0;
}

}  // namespace

int16_t CellGet(Handle h, tCell* cell, int16_t row, int16_t column) {
  bool present;
  return GetCell(h, cell, row, column, &present);
}

int16_t CellGetIfThereIsOne(Handle h, tCell* cell, int16_t row, int16_t column) {
  bool present;
  int16_t err = GetCell(h, cell, row, column, &present);
  if (err == 0 && !present) return kCellOutside;
  return err;
}

int16_t CellSet(Handle h, tCell* cell, int16_t row, int16_t column) {
  G g;
  if (int16_t err = CheckHead(h, &g)) return err;
  return SetChecked(h, g, cell, row, column);
}

int16_t CellFFSet(Handle h, tCell* cell, int16_t row, int16_t column) {
  G g;
  int16_t err = CheckHead(h, &g);
  FormattedRule(err ? nullptr : &g, row, column, cell);
  if (err) return err;
  return SetChecked(h, g, cell, row, column);
}

int16_t CellFFSetRun(Handle h, int32_t count, CellRunNext next, void* context) {
  G g;
  if (int16_t err = CheckHead(h, &g)) return err;
  tCell cell;
  for (int32_t k = 0; k < count; k++) {
    int16_t row = 0, column = 0;
    next(context, k, &cell, &row, &column);
    // CellFFSet's rule and set, the stored cell looked up once for both.
    if (!g.inside(row, column)) return kCellOutside;
    const int32_t i = g.index(row, column);
    char* stored;
    int32_t s;
    if (int16_t err = CellAt(g, i, &stored, &s)) return err;
    FormattedRuleOn(stored, &cell);
    if (int16_t err = SetAt(h, g, &cell, i, stored, s)) return err;
  }
  return 0;
}

namespace {

int16_t LineRow(CellLine line, int32_t k) { return line.down ? int16_t(line.row + k) : line.row; }
int16_t LineColumn(CellLine line, int32_t k) { return line.down ? line.column : int16_t(line.column + k); }

}  // namespace

int16_t CellCopyLine(Handle from, CellLine source, Handle to, CellLine target, int32_t count) {
  if (count <= 0) return 0;
  if (from == to) {
    // A copy within one grid: each set may move the block it reads from.
    for (int32_t k = 0; k < count; k++) {
      tCell cell{};
      const int16_t err = CellGet(from, &cell, LineRow(source, k), LineColumn(source, k));
      if (err && err != kCellOutside) return err;
      if (!err && (cell.flags || cell.alignment))
        if (int16_t e = CellSet(to, &cell, LineRow(target, k), LineColumn(target, k))) return e;
    }
    return 0;
  }
  // Two blocks: a set into the one never moves the other.
  G in;
  if (int16_t err = CheckHead(from, &in)) return err;
  G out;
  bool outChecked = false;
  for (int32_t k = 0; k < count; k++) {
    const int16_t row = LineRow(source, k), column = LineColumn(source, k);
    if (!in.inside(row, column)) continue;
    char* p;
    int32_t s;
    if (int16_t err = CellAt(in, in.index(row, column), &p, &s)) return err;
    tCell cell{};
    CDMoveOut(p, &cell);
    if (!cell.flags && !cell.alignment) continue;
    if (!outChecked) {
      if (int16_t err = CheckHead(to, &out)) return err;
      outChecked = true;
    }
    if (int16_t err = SetChecked(to, out, &cell, LineRow(target, k), LineColumn(target, k))) return err;
  }
  return 0;
}

// Flattened: the lookup of each position is inlined into the run.
[[gnu::flatten]] int16_t CellNumbersOfLine(Handle h, CellLine line, int32_t count, CellNumber* out) {
  if (count <= 0) return 0;
  G g;
  if (int16_t err = CheckHead(h, &g)) return err;
  for (int32_t k = 0; k < count; k++) {
    out[k] = CellNumber{0, 0.0};
    const int16_t row = LineRow(line, k), column = LineColumn(line, k);
    if (!g.inside(row, column)) continue;
    char* p;
    int32_t s;
    if (int16_t err = CellAt(g, g.index(row, column), &p, &s)) return err;
    if (!p) continue;
    uint32_t word;
    std::memcpy(&word, p, 4);
    const uint8_t b = uint8_t(word >> 24);
    // A text is never a number, whatever else its byte flags (as CDMoveOut).
    out[k].flags = (b & kCellText) ? uint8_t(b & 0xF8 & ~(kCellValue | kCellDate)) : uint8_t(b & 0xF8);
    if ((b & kCellValue) && !(b & kCellText)) std::memcpy(&out[k].value, p + kInsideValue, 8);
  }
  return 0;
}

int16_t CellGetAsCopied(Handle h, tCell* cell, int16_t row, int16_t column) {
  if (int16_t err = CellGet(h, cell, row, column)) return err;
  if (!cell->flags && !cell->alignment) return 0;
  // The copy packs the cell afresh, onto no stored cell.
  tCell record = *cell;
  const int32_t n = CDOutSize(&record, nullptr);
  if (n > kMaxStoredCell) return kCellTooBig;
  if (n < 2) {
    CDMoveOut(nullptr, cell);
    return 0;
  }
  char packed[kMaxStoredCell];
  std::memset(packed, 0, size_t(n));
  CDMoveIn(&record, packed);
  CDMoveOut(packed, cell);
  return 0;
}

int32_t CellPackNew(tCell* record, uint32_t index, char* out) {
  FormattedRuleOn(nullptr, record);
  const int32_t n = CDOutSize(record, nullptr);
  if (n < 0) return n;
  if (n > kMaxStoredCell) return -kCellTooBig;
  if (n < 2) return 0;
  std::memset(out, 0, size_t(n));
  SetCellBackRef(out, index);
  CDMoveIn(record, out);
  return n;
}

int16_t CellAppendPacked(Handle h, const char* packed, int32_t bytes) {
  G g;
  if (int16_t err = CheckHead(h, &g)) return err;
  if (bytes <= 0) return 0;
  // One walk checks each cell, points its entry at where it will stand and
  // works out the slack the sets one by one would leave; a fault clears the
  // entries set. An entry already set is a taken place or one twice in the run.
  const uint32_t first = DataUsed(g);
  uint32_t slack = g.slack, grown = 0;
  int32_t at = 0;
  int16_t fault = 0;
  while (at < bytes) {
    const char* p = packed + at;
    const int32_t s = bytes - at < 4 ? 0 : CDInSize(p, bytes - at);
    if (s < 4 || s > bytes - at || (s & 1)) {
      fault = kCellShortCell;
      break;
    }
    const uint32_t i = CellBackRef(p);
    if (i >= g.positions() || Entry(g, i) != 0) {
      fault = i >= g.positions() ? kCellOutside : kCellWrongCell;
      break;
    }
    SetEntry(g, i, int32_t(first + uint32_t(at)));
    if (slack < uint32_t(s) + 1) {
      const uint32_t steps = (uint32_t(s) + 1 - slack + kSlackStep - 1) / kSlackStep;
      slack += steps * kSlackStep;
      grown += steps * kSlackStep;
    }
    slack -= uint32_t(s);
    at += s;
  }
  if (!fault && grown > 0) {
    const int64_t size = int64_t(g.H) + g.usedEnd + g.slack + grown;
    if (MemStatus() >= 2 || size > INT32_MAX || mem::SetSize(h, int32_t(size)) != kNoErr)
      fault = kCellNoMemory;
    Rebase(h, &g);
  }
  if (fault) {
    for (int32_t q = 0; q < at; q += CDInSize(packed + q, bytes - q)) SetEntry(g, CellBackRef(packed + q), 0);
    return fault;
  }
  std::memcpy(Data(g) + first, packed, size_t(bytes));
  g.usedEnd += uint32_t(bytes);
  g.slack = slack;
  Store(g);
  return 0;
}

int16_t CellBufferSet(Handle h, tCell* cell, int16_t row, int16_t column) {
  G g;
  if (int16_t err = CheckHead(h, &g)) return err;
  return BufferSetChecked(h, g, cell, row, column);
}

int16_t CellBufferFFSet(Handle h, tCell* cell, int16_t row, int16_t column) {
  G g;
  int16_t err = CheckHead(h, &g);
  FormattedRule(err ? nullptr : &g, row, column, cell);
  if (err) return err;
  return BufferSetChecked(h, g, cell, row, column);
}

int16_t CellSetFormat(Handle h, tCell* cell, int16_t row, int16_t column) {
  G g;
  if (int16_t err = CheckHead(h, &g)) return err;
  if (!g.inside(row, column)) return kCellOutside;
  char* p;
  int32_t s;
  if (int16_t err = CellAt(g, g.index(row, column), &p, &s)) return err;
  tCell stored;
  CDMoveOut(p, &stored);
  FormattedRule(&g, row, column, cell);
  stored.flags = cell->flags;
  stored.number.formatCode = cell->number.formatCode;
  stored.number.formatExtra = cell->number.formatExtra;
  return SetChecked(h, g, &stored, row, column);
}

int16_t CellSwap(Handle h, int16_t row1, int16_t column1, int16_t row2, int16_t column2) {
  G g;
  if (int16_t err = CheckHead(h, &g)) return err;
  if (!g.inside(row1, column1) || !g.inside(row2, column2)) return kCellOutside;
  int32_t a = g.index(row1, column1), b = g.index(row2, column2);
  char *pa, *pb;
  int32_t sa, sb;
  if (int16_t err = CellAt(g, a, &pa, &sa)) return err;
  if (int16_t err = CellAt(g, b, &pb, &sb)) return err;
  int32_t ea = Entry(g, a);
  SetEntry(g, a, Entry(g, b));
  SetEntry(g, b, ea);
  if (pa) SetCellBackRef(pa, uint32_t(b));
  if (pb) SetCellBackRef(pb, uint32_t(a));
  return 0;
}

int32_t CellGetSize(Handle h) {
  G g;
  if (!h || !Load(h, &g)) return 0;
  return int32_t((uint32_t(uint16_t(g.maxCol)) << 16) | uint16_t(g.maxRow));
}

int16_t CellLastInColumn(Handle h, int16_t column, uint8_t mask, int16_t fromRow, int16_t toRow) {
  G g;
  if (CheckHead(h, &g)) return -1;
  if (column < 0 || column > g.maxCol) return -1;
  int32_t upper = toRow < g.maxRow ? toRow : g.maxRow;
  if (upper < 0 || upper < fromRow) return -2;
  int32_t lower = fromRow < 0 ? 0 : fromRow;
  for (int32_t r = upper; r >= lower; r--) {
    char* p;
    int32_t s;
    if (CellAt(g, g.index(r, column), &p, &s) == 0 && p &&
        (reinterpret_cast<uint8_t*>(p)[3] & mask))
      return int16_t(r);
  }
  return -1;
}

int16_t CellLastInRect(Handle h, uint8_t mask, CellRect* rect) {
  int16_t c = rect->right;
  while (c >= rect->left && CellLastInColumn(h, c, mask, rect->top, rect->bottom) < 0) c--;
  rect->right = c;
  if (c < rect->left) return 1;
  int16_t best = -1;
  for (int16_t col = rect->left; col <= c; col++) {
    int16_t from = best > rect->top ? best : rect->top;
    int16_t r = CellLastInColumn(h, col, mask, from, rect->bottom);
    if (r > best) best = r;
    if (best == rect->bottom) break;
  }
  rect->bottom = best;
  return 0;
}

int16_t CellTrim(Handle h) {
  G g;
  if (int16_t err = CheckHead(h, &g)) return err;
  // A readable cell with a value, a text, a format or an alignment keeps its
  // row and column. Each column is looked at from its last row, down to the
  // last row already known to be kept, and the columns from the last: a
  // full grid answers at once.
  auto kept = [&g](int32_t row, int32_t col) {
    char* p;
    int32_t s;
    return CellAt(g, g.index(row, col), &p, &s) == 0 && p &&
           (reinterpret_cast<uint8_t*>(p)[3] & 0xF8);
  };
  int32_t lastRow = -1, lastCol = -1;
  for (int32_t col = g.cols() - 1; col >= 0 && lastCol < 0; col--)
    for (int32_t row = g.rows() - 1; row >= 0; row--)
      if (kept(row, col)) {
        lastCol = col;
        lastRow = row;
        break;
      }
  for (int32_t col = 0; col < lastCol && lastRow < g.rows() - 1; col++)
    for (int32_t row = g.rows() - 1; row > lastRow; row--)
      if (kept(row, col)) {
        lastRow = row;
        break;
      }
  if (lastRow < 0) return CellNewSize(h, 0, 0);
  return CellNewSize(h, int16_t(lastRow), int16_t(lastCol));
}

int16_t CellNewSize(Handle h, int16_t maxRow, int16_t maxColumn) {
  G g;
  if (int16_t err = CheckHead(h, &g)) return err;
  if (maxRow < 0 || maxColumn < 0) return kCellBadSize;
  int16_t oldRows = g.maxRow;
  if (maxRow > g.maxRow) {
    if (int16_t err = CellRowInsert(h, int16_t(g.maxRow + 1), maxRow)) return err;
  } else if (maxRow < g.maxRow) {
    if (int16_t err = CellRowDelete(h, int16_t(maxRow + 1), g.maxRow)) return err;
  }
  if (!Load(h, &g)) return kCellUsedBeyondBlock;
  int16_t err = 0;
  if (maxColumn > g.maxCol) {
    err = CellColInsert(h, int16_t(g.maxCol + 1), maxColumn);
  } else if (maxColumn < g.maxCol) {
    err = CellColDelete(h, int16_t(maxColumn + 1), g.maxCol);
  }
  if (err) {  // the rows go back to their old number
    if (maxRow > oldRows) CellRowDelete(h, int16_t(oldRows + 1), maxRow);
    else if (maxRow < oldRows) CellRowInsert(h, int16_t(maxRow + 1), oldRows);
  }
  return err;
}

int16_t CellExpandSize(Handle h, int16_t row, int16_t column) {
  G g;
  if (int16_t err = CheckHead(h, &g)) return err;
  int16_t rows = row > g.maxRow ? row : g.maxRow;
  int16_t cols = column > g.maxCol ? column : g.maxCol;
  if (rows == g.maxRow && cols == g.maxCol) return 0;
  return CellNewSize(h, rows, cols);
}

int16_t CellSetSize(Handle h, int16_t maxRow, int16_t maxColumn) {
  G g;
  if (!Load(h, &g)) return kCellUsedBeyondBlock;
  if (maxRow < 0 || maxColumn < 0 ||
      (int64_t(maxRow) + 1) * (int64_t(maxColumn) + 1) > kMaxCellPositions)
    return kCellBadSize;
  int64_t table = 4 * (int64_t(maxRow) + 1) * (int64_t(maxColumn) + 1);
  int64_t want = int64_t(g.H) + kCellHeadSize + table + kSlackStep;
  int64_t have = g.blockSize;
  if (want > have && MemCheck(int32_t(want - have)) != 0) return kCellNoMemory;
  if ((kCellHeadSize + table) / 4 > kMaxCellPositions) return kCellNoMemory;
  if (mem::SetSize(h, int32_t(want)) != kNoErr) return kCellNoMemory;
  G n{g.H, maxRow, maxColumn, -1, uint32_t(kCellHeadSize + table),
      uint32_t(kCellHeadSize + table + 2), kSlackStep - 2, *h, int32_t(want)};
  Store(n);
  std::memset(Table(n), 0, size_t(table) + 2);
  return 0;
}

int16_t CellReserve(Handle h, int16_t maxRow, int16_t maxColumn, int32_t cellBytes) {
  if (!IsValidHdl(h)) return kCellUsedBeyondBlock;
  int32_t size = mem::GetSize(h);
  if (size < 4) return kCellUsedBeyondBlock;
  int32_t H = R32(*h);
  if (H < 4 || H > size) return kCellUsedBeyondBlock;
  int64_t positions = (int64_t(maxRow) + 1) * (int64_t(maxColumn) + 1);
  if (maxRow < 0 || maxColumn < 0 || cellBytes < 0 || positions > kMaxCellPositions)
    return kCellBadSize;
  int64_t want = int64_t(H) + kCellHeadSize + 4 * positions + 2 + cellBytes + kSlackStep;
  if (want <= size) return 0;
  if (want > INT32_MAX || MemStatus() >= 2) return kCellNoMemory;
  // Growing moves the block into room of at least want bytes; shrinking back
  // keeps that room, so the grid's own growth up to it moves nothing.
  if (mem::SetSize(h, int32_t(want)) != kNoErr) return kCellNoMemory;
  mem::SetSize(h, size);
  return 0;
}

namespace {

// Whether the grid may take growth more bytes of offset table: memory must
// be had and the table must stay within the grid's positions.
bool GridMayGrow(const G& g, int64_t growth) {
  if (growth > INT32_MAX / 2 || MemCheck(int32_t(growth)) != 0) return false;
  return (g.dataStart + growth) / 4 <= kMaxCellPositions;
}

// Points the back reference of every stored cell at table index `first` or
// later at its index, after a resize moved those entries; the entries
// before `first` kept their places.
void UpdateBackRefsFrom(const G& g, int64_t first) {
  char* data = Data(g);
  uint32_t used = DataUsed(g);
  for (int64_t i = first < 0 ? 0 : first; i < g.positions(); i++) {
    int32_t e = Entry(g, i);
    if (e >= 2 && !(e & 1) && uint32_t(e) + 4 <= used) SetCellBackRef(data + e, uint32_t(i));
  }
}

}  // namespace

int16_t CellRowInsert(Handle h, int16_t firstRow, int16_t lastRow) {
  G g;
  if (int16_t err = CheckHead(h, &g)) return err;
  if (firstRow < 0 || firstRow > lastRow || firstRow > g.maxRow + 1) return kCellOutside;
  int32_t k = lastRow - firstRow + 1;
  if (g.maxRow + k > 32767) return kCellOutside;
  int64_t growth = 4 * int64_t(k) * g.cols();
  if (!GridMayGrow(g, growth)) return kCellNoMemory;
  if (int16_t err = InsertBytes(h, &g, g.H + kCellHeadSize, int32_t(growth))) return err;
  // Rebuild every column as its rows before firstRow, the new rows, its later
  // rows; the old table now starts `growth` bytes further on, so moving
  // forward column by column never overwrites what is still to be read.
  char* t = Table(g);
  int32_t oldRows = g.rows(), newRows = oldRows + k;
  for (int32_t c = 0; c < g.cols(); c++) {
    char* dst = t + 4 * int64_t(c) * newRows;
    const char* src = t + growth + 4 * int64_t(c) * oldRows;
    std::memmove(dst, src, 4 * size_t(firstRow));
    std::memmove(dst + 4 * (firstRow + k), src + 4 * firstRow, 4 * size_t(oldRows - firstRow));
    std::memset(dst + 4 * firstRow, 0, 4 * size_t(k));
  }
  g.dataStart += uint32_t(growth);
  g.usedEnd += uint32_t(growth);
  g.maxRow = int16_t(g.maxRow + k);
  Store(g);
  CellUpdateBackRefs(h);
  return 0;
}

int16_t CellColInsert(Handle h, int16_t firstColumn, int16_t lastColumn) {
  G g;
  if (int16_t err = CheckHead(h, &g)) return err;
  if (firstColumn < 0 || firstColumn > lastColumn || firstColumn > g.maxCol + 1) return kCellOutside;
  int32_t k = lastColumn - firstColumn + 1;
  if (g.maxCol + k > 32767) return kCellOutside;
  int64_t growth = 4 * int64_t(k) * g.rows();
  if (!GridMayGrow(g, growth)) return kCellNoMemory;
  int32_t at = g.H + kCellHeadSize + 4 * firstColumn * g.rows();
  if (int16_t err = InsertBytes(h, &g, at, int32_t(growth))) return err;
  std::memset(g.base + at, 0, size_t(growth));
  g.dataStart += uint32_t(growth);
  g.usedEnd += uint32_t(growth);
  g.maxCol = int16_t(g.maxCol + k);
  Store(g);
  // The columns are stored one after another: only those behind the new
  // ones moved, and columns added at the end move none.
  UpdateBackRefsFrom(g, int64_t(firstColumn + k) * g.rows());
  return 0;
}

int16_t CellRowDelete(Handle h, int16_t firstRow, int16_t lastRow) {
  G g;
  if (int16_t err = CheckHead(h, &g)) return err;
  if (firstRow < 0 || lastRow > g.maxRow || firstRow > lastRow ||
      (firstRow == 0 && lastRow == g.maxRow))
    return kCellOutside;
  if (int16_t err = CellClearCells(h, firstRow, lastRow, 0, g.maxCol)) return err;
  if (!Load(h, &g)) return kCellUsedBeyondBlock;
  int32_t k = lastRow - firstRow + 1;
  int32_t oldRows = g.rows(), newRows = oldRows - k;
  char* t = Table(g);
  for (int32_t c = 0; c < g.cols(); c++) {
    char* dst = t + 4 * int64_t(c) * newRows;
    const char* src = t + 4 * int64_t(c) * oldRows;
    std::memmove(dst, src, 4 * size_t(firstRow));
    std::memmove(dst + 4 * firstRow, src + 4 * (lastRow + 1), 4 * size_t(oldRows - lastRow - 1));
  }
  int32_t shrink = 4 * k * g.cols();
  RemoveBytes(h, &g, g.H + kCellHeadSize + 4 * newRows * g.cols(), shrink);
  g.dataStart -= uint32_t(shrink);
  g.usedEnd -= uint32_t(shrink);
  g.maxRow = int16_t(g.maxRow - k);
  Store(g);
  CellUpdateBackRefs(h);
  return 0;
}

int16_t CellColDelete(Handle h, int16_t firstColumn, int16_t lastColumn) {
  G g;
  if (int16_t err = CheckHead(h, &g)) return err;
  if (firstColumn < 0 || lastColumn > g.maxCol || firstColumn > lastColumn ||
      (firstColumn == 0 && lastColumn == g.maxCol))
    return kCellOutside;
  if (int16_t err = CellClearCells(h, 0, g.maxRow, firstColumn, lastColumn)) return err;
  if (!Load(h, &g)) return kCellUsedBeyondBlock;
  int32_t k = lastColumn - firstColumn + 1;
  int32_t shrink = 4 * k * g.rows();
  RemoveBytes(h, &g, g.H + kCellHeadSize + 4 * firstColumn * g.rows(), shrink);
  g.dataStart -= uint32_t(shrink);
  g.usedEnd -= uint32_t(shrink);
  g.maxCol = int16_t(g.maxCol - k);
  Store(g);
  UpdateBackRefsFrom(g, int64_t(firstColumn) * g.rows());
  return 0;
}

int16_t CellClearCells(Handle h, int16_t top, int16_t bottom, int16_t left, int16_t right) {
  return CellClearData(h, top, bottom, left, right, 0xFF);
}

int16_t CellClearData(Handle h, int16_t top, int16_t bottom, int16_t left, int16_t right,
                      uint8_t mask) {
  G g;
  if (int16_t err = CheckHead(h, &g)) return err;
  if (top < 0) top = 0;
  if (left < 0) left = 0;
  if (bottom > g.maxRow) bottom = g.maxRow;
  if (right > g.maxCol) right = g.maxCol;
  if (top > bottom || left > right) return 0;
  double k = double(bottom - top + 1) * double(right - left + 1);
  double n = double(g.positions());
  if (k > n * 0.000791516 + 10.1932) {
    if (int16_t err = ClearData2(h, top, bottom, left, right, mask)) return err;
  } else {
    for (int32_t col = left; col <= right; col++) {
      for (int32_t row = top; row <= bottom; row++) {
        tCell cell, empty;
        if (CellGet(h, &cell, int16_t(row), int16_t(col)) || (cell.flags == 0 && cell.alignment == 0))
          continue;
        empty.flags = 0;
        if (int16_t err = CellSet(h, &empty, int16_t(row), int16_t(col))) return err;
        cell.flags &= uint8_t(~mask);
        if (int16_t err = CellSet(h, &cell, int16_t(row), int16_t(col))) return err;
      }
    }
  }
  CellCompact(h);
  return 0;
}

namespace {

// One pass over the data area clears the mask bits of every cell inside the
// rectangle, closing up the bytes that removed cells and parts leave.
int16_t ClearData2(Handle h, int16_t top, int16_t bottom, int16_t left, int16_t right,
                   uint8_t mask) {
  if (int16_t err = CellSanity(h)) return err;
  G g;
  if (!Load(h, &g)) return kCellUsedBeyondBlock;
  char* data = Data(g);
  uint32_t end = DataUsed(g);
  uint32_t removed = 0;
  int32_t rows = g.rows();
  for (uint32_t p = 2; p < end;) {
    char* cell = data + p;
    uint32_t s = uint32_t(CDInSize(cell, int32_t(end - p)));
    uint32_t i = CellBackRef(cell);
    int32_t row = int32_t(i) % rows, col = int32_t(i) / rows;
    bool inside = row >= top && row <= bottom && col >= left && col <= right;
    if (!inside) {
      if (removed) std::memmove(cell - removed, cell, s);
      if (removed) SetEntry(g, i, Entry(g, i) - int32_t(removed));
    } else {
      tCell record;
      CDMoveOut(cell, &record);
      record.flags &= uint8_t(~mask);
      int32_t n = mask == 0xFF ? 0 : CDOutSize(&record, nullptr);
      if (n < 4 || uint32_t(n) > s) {
        if (n >= 4) {  // cannot happen: removing parts never grows a cell
          if (removed) std::memmove(cell - removed, cell, s);
          SetEntry(g, i, Entry(g, i) - int32_t(removed));
        } else {
          SetEntry(g, i, 0);
          removed += s;
        }
      } else {
        char* to = cell - removed;
        std::memset(to, 0, size_t(n));
        SetCellBackRef(to, i);
        CDMoveIn(&record, to);
        SetEntry(g, i, int32_t(p - removed));
        removed += s - uint32_t(n);
      }
    }
    p += s;
  }
  g.usedEnd -= removed;
  g.slack += removed;
  Store(g);
  return 0;
}

}  // namespace

void CellUpdateBackRefs(Handle h) {
  G g;
  if (CheckHead(h, &g)) return;
  UpdateBackRefsFrom(g, 0);
}

Handle SparsifyCells(Handle h, const CellRect* rect) {
  G g;
  if (CheckHead(h, &g)) return h;
  mem::OwnedHandle owned(CellNewHandle(), &DeleteHandle);  // the old grid stays whole until the new one is
  const Handle fresh = owned.Get();
  if (!fresh) return h;
  if (CellSetSize(fresh, g.maxRow, g.maxCol) != 0) return h;
  int32_t top = rect->top < 0 ? 0 : rect->top, left = rect->left < 0 ? 0 : rect->left;
  int32_t bottom = rect->bottom > g.maxRow ? g.maxRow : rect->bottom;
  int32_t right = rect->right > g.maxCol ? g.maxCol : rect->right;
  for (int32_t col = left; col <= right; col++) {
    for (int32_t row = top; row <= bottom; row++) {
      tCell cell;
      if (CellGet(h, &cell, int16_t(row), int16_t(col)) != 0) continue;
      if (!(cell.flags & (kCellText | kCellValue | kCellDate))) continue;
      if (CellSet(fresh, &cell, int16_t(row), int16_t(col)) != 0) return h;
    }
  }
  DeleteHandle(h);
  return owned.Release();
}

namespace {

// Whether a grid whose head passed its check is sound, walking the data
// once in order and the table once in order: each stored cell, from the
// data's start to the used end, is the one its entry points to, and the
// table has no other entry, each inside the used data. It answers true
// exactly when the walks of CellSanity find nothing, and far faster on a
// large grid (no jump from the table into the data).
bool SoundInOneWalk(const G& g) {
  const char* data = Data(g);
  const uint32_t end = DataUsed(g);
  int64_t cells = 0;
  uint32_t p = 2;
  while (p < end) {
    const int32_t s = CDInSize(data + p, int32_t(end - p));
    if (s < 4 || uint32_t(s) > end - p) return false;
    const uint32_t i = CellBackRef(data + p);
    if (i >= g.positions() || uint32_t(Entry(g, i)) != p) return false;
    p += uint32_t(s);
    cells++;
  }
  if (p != end) return false;
  int64_t entries = 0;
  for (int64_t i = 0; i < g.positions(); i++) {
    const int32_t e = Entry(g, i);
    if (e == 0) continue;
    if ((e & 1) || e < 2 || int64_t(g.H) + g.dataStart + e + 4 > g.blockSize ||
        uint32_t(e) + 4 > end)
      return false;
    entries++;
  }
  return entries == cells;
}

}  // namespace

int16_t CellSanity(Handle h) {
  G g;
  if (int16_t err = CheckHead(h, &g)) return err;
  if (SoundInOneWalk(g)) return 0;
  // Something is wrong: the walks below tell which fault comes first.
  int64_t present = 0;
  for (int64_t i = 0; i < g.positions(); i++) {
    int32_t e = Entry(g, i);
    if (e == 0) continue;
    if ((e & 1) || e < 2 || int64_t(g.H) + g.dataStart + e + 4 > g.blockSize ||
        uint32_t(e) + 4 > DataUsed(g))
      return kCellBadEntry;
    if (CellBackRef(Data(g) + e) != uint32_t(i)) return kCellBadBackRef;
    present++;
  }
  const char* data = Data(g);
  uint32_t end = DataUsed(g);
  uint32_t p = 2;
  for (int64_t n = 0; n < present && p < end; n++) {
    uint32_t i = CellBackRef(data + p);
    if (i >= g.positions() || uint32_t(Entry(g, i)) != p) return kCellWrongCell;
    int32_t s = CDInSize(data + p, int32_t(end - p));
    if (s < 4) return kCellShortCell;
    if (uint32_t(s) > end - p) return kCellBadUsedEnd;
    p += uint32_t(s);
  }
  return p == end ? 0 : kCellBadUsedEnd;
}
