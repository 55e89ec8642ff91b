// The binary spreadsheet reader (see biff_import.h).
//
// Each record is a 4-byte header (record number, body length) and its body,
// read whole into a buffer sized for the largest body any handler takes;
// a longer body is refused unless its handler only skips it. Every field a
// handler reads lies inside the body it checked.
#include "io/biff_import.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/maths.h"
#include "foundation/memreserve.h"
#include "foundation/pbfileio.h"
#include "foundation/unitext.h"
#include "io/format_strings.h"
#include "platform/encoding/encoding.h"
#include "sheet/sheet_geometry.h"

namespace {

// The largest body accepted whole. Row and column checks in the handlers go by the record's own
// length, so this only bounds the buffer; a MultiRK body of 256 cells needs 6 + 6 * 256 = 1542
// bytes and fits.
constexpr int32_t kMaxBody = 2080;
// A string list id, passed to QPGetIndString by StoreError; it is unrelated to the equal byte
// count above.
constexpr int16_t kErrorTexts = 2080;
constexpr double kSecondsPerDay = 86400.0;

// State carried from record to record during one import. Cell records depend on what came earlier:
// Range sets rect and the grid size, FORMAT and XF records fill the two tables, and CODEPAGE and
// DATEMODE change how later texts and dates are read.
struct Biff {
  ImportInfo* info;
  Handle cells;
  // Filled in file order, so a record's position among its kind is its index. Skipping or
  // reordering a push would shift every later lookup in FormatFor.
  std::vector<uint16_t> formats;  // format codes by format index
  std::vector<uint8_t> xfs;       // format index by XF index
  bool dates1904 = false;
  uint16_t ixfe = 0;
  // Set by a formula whose result is text and consumed by the String record that brings the text.
  // A headRow of -1 means no cell is waiting.
  int16_t headRow = -1, headColumn = -1;  // the pending string result
  // The imported block in sheet coordinates, with inclusive bottom and right. Store subtracts its
  // top left corner to get grid positions.
  CellRect rect{0, 0, 0, 0};
  // Starts as the full int16_t range, so it clips nothing until NameDefinition narrows it.
  CellRect nameRect{0, 0, 32767, 32767};
  // -1 before the sheet's opening record, 0 after it, 1 once the dimensions are read. Cell records
  // need 1, while name definitions need 0 because Range uses their result.
  int state = -1;
  enc::Encoding textEncoding = enc::Encoding::kWindowsLatin1;
  uint8_t body[kMaxBody];
  int32_t length = 0;
};

// Built byte by byte from little-endian data, so it works at odd offsets in the body and on a host
// of either byte order.
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
// Starts at p[7], the most significant byte, and copies the finished bit pattern into the double
// without a pointer cast.
double F64(const uint8_t* p) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; i--) bits = bits << 8 | p[i];
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// Rounded to 13 significant digits.
double Adjust(double v) {
  if (!std::isfinite(v) || v == 0) return v;
  char text[40];
  std::snprintf(text, sizeof text, "%.12e", v);
  return std::strtod(text, nullptr);
}

// Unpacks a number from 32 bits. Bit 1 marks a signed 30-bit integer, otherwise the upper 30 bits
// are the top of a double whose remaining bits are zero; bit 0 divides by 100. For example 0xC0E7
// has both bits set: 49383 >> 2 is 12345, giving 123.45.
double RK(uint32_t word, bool round) {
  double v;
  if (word & 2) {
    // The cast to a signed type comes before the shift so that negative integers keep their sign.
    v = double(int32_t(word) >> 2);
  } else if (word == 0) {
    v = 0;
  } else {
    uint64_t bits = uint64_t(word & ~3u) << 32;
    std::memcpy(&v, &bits, sizeof v);
    // Rounding applies only to the double form and happens before the division by 100.
    if (round) v = Adjust(v);
  }
  if (word & 1) v /= 100;
  return v;
}

// Tries the whole text first and goes byte by byte only when that fails, so one bad byte costs one
// character and not the whole text. The result can be longer in bytes than the input, since an
// accented letter takes two or more bytes in UTF-8.
std::string Decode(const Biff& b, const uint8_t* bytes, size_t n) {
  std::string in(reinterpret_cast<const char*>(bytes), n), out;
  if (enc::ToUTF8(in, b.textEncoding, &out)) return out;
  // Bytes the code page leaves unassigned read as question marks.
  out.clear();
  for (char c : in) {
    std::string one(1, c), u;
    out += enc::ToUTF8(one, b.textEncoding, &u) ? u : std::string("?");
  }
  return out;
}

// A cell inside the import rectangle stored at its place in the grid.
int16_t Store(Biff& b, tCell* cell, uint16_t row, uint16_t column, bool keepFormat = false) {
  // Must precede the casts to int16_t below, which would turn larger values negative.
  if (row > 32767 || column > 32767) return 0;
  if (ImportLimitCheck(&b.rect, int16_t(row), int16_t(column))) return 0;
  const int16_t r = int16_t(row - b.rect.top), c = int16_t(column - b.rect.left);
  if (r > kLastSheetRow || c > kLastSheetColumn) return 0;
  int16_t err = keepFormat ? CellFFSet(b.cells, cell, r, c) : CellSet(b.cells, cell, r, c);
  if (err == kCellOutside) return 0;
  if (err) return err;
  return MemOK() != 0 ? kImportNoMemory : 0;
}

// Cuts the UTF-8 form to 255 bytes without splitting a character: while the first byte left out is
// a continuation byte, the cut moves back. With 254 ASCII letters and a two-byte letter, n starts
// at 255, text[255] is a continuation byte, and n ends at 254.
int16_t StoreText(Biff& b, const std::string& text, uint16_t row, uint16_t column) {
  tCell cell{};
  size_t n = std::min<size_t>(text.size(), 255);
  while (n > 0 && n < text.size() && (uint8_t(text[n]) & 0xC0) == 0x80) n--;
  if (n < text.size()) gImportOverflow.texts++;  // said by the import's alert
  std::memcpy(cell.text, text.data(), n);
  cell.flags = kCellText;
  return Store(b, &cell, row, column);
}

uint16_t FormatFor(const Biff& b, int index) {
  // 63 stands for "use the XF record": b.ixfe selects an entry in xfs, which holds the index into
  // formats. With ixfe 2 and xfs {0, 0, 5} the code is formats[5]. An index missing from either
  // table gives format code 0.
  if (index == 63) index = b.ixfe < b.xfs.size() ? b.xfs[b.ixfe] : -1;
  if (index < 0 || size_t(index) >= b.formats.size()) return 0;
  return b.formats[size_t(index)];
}

int16_t StoreNumber(Biff& b, double value, uint16_t row, uint16_t column, int formatIndex) {
  tCell cell{};
  const uint16_t code = FormatFor(b, formatIndex);
  // The top bit of a format code marks a date, whose value is stored as seconds where the file
  // counts days.
  if (code & 0x8000) {
    // Moves a day number of the 1900 system to the 1904 one. The 1900 system counts a 29 February
    // 1900 that did not exist, so days before number 60 are shifted by one less. Day 1463 becomes
    // 1, then 86400 seconds.
    if (!b.dates1904) value -= value < 60 ? 1461 : 1462;
    value *= kSecondsPerDay;
    cell.flags = kCellValue | kCellDate | kCellFormat;
  } else {
    cell.flags = kCellValue | kCellFormat;
  }
  cell.number.value = value;
  cell.number.formatCode = int16_t(code);
  return Store(b, &cell, row, column);
}

// The position of the code in the table selects the text: 0x07 is at i = 1 and so takes item 2 of
// the list. A code not in the table stores nothing and lets the import go on.
int16_t StoreError(Biff& b, uint8_t code, uint16_t row, uint16_t column) {
  static const uint8_t kCodes[] = {0x00, 0x07, 0x0F, 0x17, 0x1D, 0x24, 0x2A};
  for (int16_t i = 0; i < 7; i++)
    if (kCodes[i] == code) {
      unsigned char text[256];
      QPGetIndString(text, kErrorTexts, int16_t(i + 1));
      return StoreText(b, std::string(reinterpret_cast<const char*>(text + 1), text[0]), row, column);
    }
  return 0;
}

// Reads the sheet's extent, clips it to the caller's limits or the named block, and sizes the
// grid. The body length tells the two layouts apart: 16-bit rows in 8 to 10 bytes, 32-bit rows in
// 12 to 14.
int16_t Range(Biff& b) {
  uint32_t firstRow, lastRow;
  uint16_t firstColumn, lastColumn;
  if (b.length >= 8 && b.length <= 10) {
    firstRow = U16(b.body);
    lastRow = U16(b.body + 2);
    firstColumn = U16(b.body + 4);
    lastColumn = U16(b.body + 6);
  } else if (b.length >= 12 && b.length <= 14) {
    firstRow = U32(b.body);
    lastRow = U32(b.body + 4);
    firstColumn = U16(b.body + 8);
    lastColumn = U16(b.body + 10);
    if (firstRow > 32767 || lastRow > 32768) return kImportTooLarge;
  } else {
    return kImportDamaged;
  }
  // The last row and column are stored one past the end, so 32768 is allowed here and becomes
  // 32767 after the subtraction below. A stored 0 becomes -1 and is caught as an empty rectangle.
  if (firstRow > 32767 || lastRow > 32768 || firstColumn > 32767 || lastColumn > 32768) return kImportDamaged;
  CellRect rect{int16_t(firstRow), int16_t(firstColumn), int16_t(int32_t(lastRow) - 1),
                int16_t(int32_t(lastColumn) - 1)};
  // The caller's limits win over a named block, and with neither the whole extent is taken.
  CellRect* limit = b.info->useLimits ? &b.info->limits : b.info->sheetName[0] ? &b.nameRect : nullptr;
  if (limit) {
    rect.top = std::max(rect.top, limit->top);
    rect.left = std::max(rect.left, limit->left);
    rect.bottom = std::min(rect.bottom, limit->bottom);
    rect.right = std::min(rect.right, limit->right);
  }
  // Also catches a named block whose corners are reversed, since clipping to it leaves nothing.
  if (rect.bottom < rect.top || rect.right < rect.left) return kImportCancelled;
  const int32_t rows = rect.bottom - rect.top + 1, columns = rect.right - rect.left + 1;
  // Rows and columns beyond the grid are counted only when the caller set no limits.
  if (!b.info->useLimits) {
    gImportOverflow.rows = std::max(0, rows - (kLastSheetRow + 1));
    gImportOverflow.columns = std::max(0, columns - (kLastSheetColumn + 1));
  }
  // The sheet's last row and column are indexes, counted from 0.
  const int16_t maxRow = int16_t(std::min(rows - 1, int32_t(kLastSheetRow)));
  const int16_t maxColumn = int16_t(std::min(columns - 1, int32_t(kLastSheetColumn)));
  if (int16_t err = CellSetSize(b.cells, maxRow, maxColumn)) return err;
  if (MemOK() != 0) return kImportNoMemory;
  // Writes the clipped block back, into info->limits when those were in use, so the caller sees
  // what was really imported. For limits of rows 10 to 19 in a sheet of 100 rows, rect keeps 10 to
  // 19 and maxRow is 9.
  if (limit) *limit = rect;
  b.rect = rect;
  return 0;
}

// Accepts a definition that starts with a block (0x2D: two rows, then two column bytes) or a
// single cell (0x2C: a row and a column byte). The top two bits of a row word are flags, and the
// low 14 bits are the row.
int16_t NameDefinition(Biff& b, const uint8_t* def, int32_t length) {
  if (length < 1) return kImportNamedRange;
  if (def[0] == 0x2D && length >= 7) {
    const uint16_t r1 = U16(def + 1), r2 = U16(def + 3);
    if ((r1 | r2) & 0xC000) return kImportNamedRange;  // relative references select no fixed block
    b.nameRect = CellRect{int16_t(r1 & 0x3FFF), def[5], int16_t(r2 & 0x3FFF), def[6]};
    return 0;
  }
  if (def[0] == 0x2C && length >= 4) {
    const uint16_t r = U16(def + 1);
    if (r & 0xC000) return kImportNamedRange;
    b.nameRect = CellRect{int16_t(r & 0x3FFF), def[3], int16_t(r & 0x3FFF), def[3]};
    return 0;
  }
  return kImportNamedRange;
}

// Looks for the name the caller asked for in sheetName. Records with other names return 0 so that
// the search goes on; if none matches, nameRect keeps its full extent.
int16_t Name(Biff& b, bool biff2) {
  if (!b.info->sheetName[0]) return 0;
  const int32_t head = biff2 ? 5 : 6;
  if (b.length < head || (biff2 && b.length < 12)) return kImportDamaged;
  const uint8_t flags = b.body[0];
  const int32_t nameLength = b.body[3];
  const int32_t defLength = biff2 ? b.body[4] : U16(b.body + 4);
  // Both lengths come from the file, so their sum is checked before the name or the definition is
  // touched. It is an int32_t sum and cannot overflow with these field sizes.
  if (head + nameLength + defLength > b.length) return kImportDamaged;
  if (flags & (biff2 ? 0x06 : 0x3E)) return 0;
  if ((defLength & 0xFF) == 0) return 0;
  const std::string name = Decode(b, b.body + head, size_t(nameLength));
  const std::u16string a = UTF8ToUnicode(name), w = UTF8ToUnicode(b.info->sheetName);
  // A name that does not convert is empty and must not count as a match. The comparison is exact,
  // including case.
  if (a.empty() || a != w) return 0;
  return NameDefinition(b, b.body + head + nameLength, defLength);
}

// Stores a formula's last computed result; the formula itself is not read. The eight result bytes
// start at 7 in the older layout and at 6 in the later one, and the length check covers both.
int16_t Formula(Biff& b, bool biff2) {
  if (b.length <= 15) return kImportDamaged;
  const uint16_t row = U16(b.body), column = U16(b.body + 2);
  const uint8_t* result = b.body + (biff2 ? 7 : 6);
  int formatIndex = biff2 ? (b.body[5] & 0x3F) : 63;
  if (!biff2) b.ixfe = U16(b.body + 4);
  const bool inside = !ImportLimitCheck(&b.rect, int16_t(std::min<uint16_t>(row, 32767)),
                                        int16_t(std::min<uint16_t>(column, 32767)));
  // Two 0xFF bytes at the top would make the double a NaN, so they mark a result that is not a
  // number. Its kind is then in result[0] and a boolean or error code in result[2].
  if (result[6] != 0xFF || result[7] != 0xFF) {
    if (inside) b.headRow = -1;
    return StoreNumber(b, Adjust(F64(result)), row, column, formatIndex);
  }
  switch (result[0]) {
    // The text itself follows in a String record, so only the cell's position is kept here.
    case 0:
      b.headRow = int16_t(std::min<uint16_t>(row, 32767));
      b.headColumn = int16_t(std::min<uint16_t>(column, 32767));
      return 0;
    case 1:
      if (inside) b.headRow = -1;
      return StoreNumber(b, result[2], row, column, formatIndex);
    case 2:
      if (inside) b.headRow = -1;
      return StoreError(b, result[2], row, column);
    default: return 0;
  }
}

// Supplies the text for the formula cell remembered in headRow. With no cell waiting, the record
// is checked and ignored.
int16_t String(Biff& b, bool biff2) {
  int32_t n, at;
  if (biff2) {
    if (b.length < 1) return kImportDamaged;
    n = b.body[0];
    at = 1;
  } else {
    if (b.length < 2) return kImportDamaged;
    n = U16(b.body);
    at = 2;
  }
  if (at + n > b.length) return kImportDamaged;
  if (b.headRow < 0) return 0;
  const int16_t row = b.headRow, column = b.headColumn;
  // Cleared before storing, so a second String record cannot write to the same cell.
  b.headRow = -1;
  // The length check above used the full n; only the decoding is capped at 255 bytes.
  return StoreText(b, Decode(b, b.body + at, size_t(std::min(n, int32_t(255)))), uint16_t(row), uint16_t(column));
}

// One record carries either a boolean or an error code, told apart by the byte after the value.
// The record is of fixed size, so any other length is refused.
int16_t BoolErr(Biff& b, bool biff2) {
  if (b.length != (biff2 ? 9 : 8)) return kImportDamaged;
  const uint16_t row = U16(b.body), column = U16(b.body + 2);
  const uint8_t value = b.body[biff2 ? 7 : 6], kind = b.body[biff2 ? 8 : 7];
  if (kind == 0) {
    tCell cell{};
    cell.flags = kCellValue;
    cell.number.value = value;
    return Store(b, &cell, row, column, true);
  }
  if (kind == 1) return StoreError(b, value, row, column);
  return 0;
}

// A run of numbers in one row: row, first column, six bytes per cell, last column. Three cells
// make 6 + 18 = 24 bytes.
int16_t MultiRK(Biff& b) {
  if (b.length < 12 || (b.length - 6) % 6 != 0) return kImportDamaged;
  const uint16_t row = U16(b.body), first = U16(b.body + 2), last = U16(b.body + b.length - 2);
  const int32_t count = (b.length - 6) / 6;
  // The column span must agree with the count derived from the length, which also keeps first + i
  // from wrapping past 65535.
  if (last < first || last - first + 1 != count || count > 256) return kImportDamaged;
  for (int32_t i = 0; i < count; i++) {
    tCell cell{};
    cell.flags = kCellValue | kCellFormat;
    cell.number.value = RK(U32(b.body + 4 + 6 * i + 2), true);
    if (int16_t err = Store(b, &cell, row, uint16_t(first + i))) return err;
  }
  return 0;
}

// Records that carry cell contents. They are refused before the dimensions are known, and
// BiffImport does not skip them when they are too long, as that would silently lose cells.
bool CellRecord(uint16_t number) {
  switch (number) {
    case 0x02: case 0x03: case 0x04: case 0x05: case 0x06: case 0x07: case 0xBD: case 0xFD:
    case 0x203: case 0x204: case 0x205: case 0x206: case 0x406: case 0x207: case 0x27E: return true;
    default: return false;
  }
}

// Handles one record already in b.body. Zero means continue, which includes unknown records;
// anything else ends the import with that result.
int16_t Record(Biff& b, uint16_t number) {
  if (CellRecord(number) && b.state != 1) return kImportDamaged;
  switch (number) {
    case 0x0000:
    case 0x0200: {
      // Dimensions may come only once, because a second set would resize the grid and move rect
      // under cells already stored.
      if (b.state != 0) return kImportDamaged;
      b.state = 1;
      return Range(b);
    }
    case 0x0002: {  // INTEGER
      if (b.length != 9) return kImportDamaged;
      return StoreNumber(b, U16(b.body + 7), U16(b.body), U16(b.body + 2), b.body[5] & 0x3F);
    }
    case 0x0003:  // NUMBER
      if (b.length != 15) return kImportDamaged;
      return StoreNumber(b, Adjust(F64(b.body + 7)), U16(b.body), U16(b.body + 2), b.body[5] & 0x3F);
    case 0x0203:
      if (b.length != 14) return kImportDamaged;
      // Set before StoreNumber, since the 63 passed there makes FormatFor look up this cell's XF.
      b.ixfe = U16(b.body + 4);
      return StoreNumber(b, Adjust(F64(b.body + 6)), U16(b.body), U16(b.body + 2), 63);
    case 0x027E:  // RK
      if (b.length != 10) return kImportDamaged;
      b.ixfe = U16(b.body + 4);
      return StoreNumber(b, RK(U32(b.body + 6), false), U16(b.body), U16(b.body + 2), 63);
    case 0x0004: {  // LABEL
      if (b.length < 8) return kImportDamaged;
      const int32_t n = b.body[7];
      if (8 + n > b.length) return kImportDamaged;
      return StoreText(b, Decode(b, b.body + 8, size_t(n)), U16(b.body), U16(b.body + 2));
    }
    case 0x0204: {
      if (b.length < 8) return kImportDamaged;
      const int32_t n = U16(b.body + 6);
      if (8 + n > b.length) return kImportDamaged;
      return StoreText(b, Decode(b, b.body + 8, size_t(std::min(n, int32_t(255)))), U16(b.body), U16(b.body + 2));
    }
    case 0x0005: return BoolErr(b, true);
    case 0x0205: return BoolErr(b, false);
    case 0x0006: return Formula(b, true);
    case 0x0206:
    case 0x0406: return Formula(b, false);
    case 0x0007: return String(b, true);
    case 0x0207: return String(b, false);
    case 0x00BD: return MultiRK(b);
    case 0x00FD: return kImportDamaged;  // a shared string table this reader does not have
    case 0x0018:
    case 0x0218:
      if (b.state != 0) return kImportDamaged;
      return Name(b, number == 0x0018);
    case 0x001E:
    case 0x041E: {  // FORMAT
      const int32_t at = number == 0x041E ? 2 : 0;
      // The parts are evaluated in order, so the length byte is read only once it is known to lie
      // inside the body. A length byte is at most 255, which leaves room in text for the closing
      // zero.
      if (b.length < at + 1 || at + 1 + b.body[at] > b.length) return kImportDamaged;
      char text[256];
      std::memcpy(text, b.body + at + 1, b.body[at]);
      text[b.body[at]] = 0;
      b.formats.push_back(SpreadsheetFormatCode(Decode(b, reinterpret_cast<uint8_t*>(text), b.body[at]).c_str()));
      return 0;
    }
    case 0x0022:  // DATEMODE
      if (b.length != 2) return kImportDamaged;
      b.dates1904 = U16(b.body) != 0;
      return 0;
    case 0x0042:  // CODEPAGE
      if (b.length != 2) return kImportDamaged;
      // Affects only texts decoded after this record; until one arrives the encoding is Windows
      // Latin 1.
      b.textEncoding = U16(b.body) == 10000 || U16(b.body) == 0x8000 ? enc::Encoding::kMacRoman
                                                                       : enc::Encoding::kWindowsLatin1;
      return 0;
    case 0x002F: return kImportPassword;
    case 0x0044:  // IXFE
      if (b.length != 2) return kImportDamaged;
      b.ixfe = U16(b.body);
      return 0;
    case 0x0243:
    case 0x0443:  // XF
      if (b.length != 12) return kImportDamaged;
      b.xfs.push_back(b.body[1]);
      return 0;
    default: return 0;
  }
}

bool IsBof(uint16_t number) { return number == 0x0009 || number == 0x0209 || number == 0x0409; }

}  // namespace

// Reads the file from its start, record by record, until the end record, a second sheet or a
// failure. A file that stops without an end record returns the error of the header read.
int16_t BiffImport(ImportInfo* info) {
  auto b = std::make_unique<Biff>();
  b->info = info;
  b->cells = info->cells;
  const int16_t ref = info->refNum;
  pbSetFPos(ref, files::kFromStart, 0);
  for (;;) {
    uint8_t header[4];
    int32_t count = 4;
    OSErr err = pbRead(ref, &count, header, 0);
    if (err != kNoErr) return err;
    const uint16_t number = U16(header);
    const int32_t length = U16(header + 2);
    if (number == 0x000A) return 0;  // EOF
    if (IsBof(number)) {
      // Only the first sheet is imported, and reaching another one counts as success.
      if (b->state != -1) return 0;  // the next sheet begins
      // The minimum of 4 guarantees that the sheet type at offset 2 has been read when it is
      // tested below.
      if (length >= 17 || length < 4) return kImportDamaged;
    } else if (b->state == -1) {
      return kImportDamaged;
    }
    if (length > kMaxBody) {
      // These records would change the result if they were passed over, so an oversized one is an
      // error; others are skipped by moving the file position past the body.
      if (CellRecord(number) || number == 0x0018 || number == 0x0218 || number == 0x0000 || number == 0x0200)
        return kImportDamaged;
      if ((err = pbSetFPos(ref, files::kFromMark, length)) != kNoErr) return err;
      continue;
    }
    count = length;
    if (length > 0 && (err = pbRead(ref, &count, b->body, 0)) != kNoErr) return err;
    // The buffer is not cleared between records, so bytes past this length belong to an earlier
    // record and handlers must not read them.
    b->length = length;
    if (IsBof(number)) {
      // 0x0010 is the worksheet type; charts, macro sheets and other kinds are refused.
      if (U16(b->body + 2) != 0x0010) return kImportDamaged;
      b->state = 0;
    } else if (int16_t result = Record(*b, number)) {
      return result;
    }
    if (TermCheck()) return kImportCancelled;
    if (int16_t stop = ImportThermCheck(0)) return stop;
  }
}
