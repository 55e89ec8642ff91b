// The older chart program's data files (see cricket_import.h).
//
// Every block position is the sum of sizes read from the head, so each is
// checked against the file's length before the reader seeks there, and
// every column's counts against the column's own length.
#include "io/cricket_import.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/maths.h"
#include "foundation/memreserve.h"
#include "foundation/pbfileio.h"
#include "foundation/unitext.h"
#include "platform/encoding/encoding.h"
#include "sheet/sheet_geometry.h"

namespace {

// Turns a file of sized blocks into grid columns. ReadLayout adds up the head's sizes to find the
// format records, the column table and the first column. Cricket3Import then walks the table,
// whose entries after the first are column lengths, and hands each column to NumericColumn or
// TextColumn according to its flags. Item i of a column goes to row i + 1, below the title. Rows
// and columns past the sheet's limits are noted in the shared gImportOverflow and do not fail the
// import.
constexpr int32_t kHeadSize = 128;
constexpr uint32_t kTableLead = 156;
constexpr int32_t kFormatRecord = 304;
constexpr int32_t kFormatPart = 46;
constexpr int32_t kColumnHead = 166;
constexpr int32_t kTextOffsets = 160;
constexpr int16_t kInfinityTexts = 2081;

uint32_t B32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t B16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

// Positions count from the start of the file. They are 64-bit because they add up several unsigned
// 32-bit sizes, and ReadAt narrows them only after they were compared with the file's length.
struct Layout {
  int64_t formatsAt, tableAt, firstColumnAt;
  uint32_t tableSize, formatSize;
};

// A short read is an error too, so after a 0 the whole buffer is filled.
OSErr ReadAt(int16_t ref, int64_t at, void* buffer, int32_t count) {
  OSErr err = pbSetFPos(ref, files::kFromStart, int32_t(at));
  if (err != kNoErr) return err;
  int32_t n = count;
  err = pbRead(ref, &n, buffer, 0);
  return err == kNoErr && n != count ? files::kEofErr : err;
}

// The head's block sizes as positions, each inside the file.
int16_t ReadLayout(int16_t ref, Layout* out) {
  int32_t eof = 0;
  if (OSErr err = files::GetEOF(ref, &eof)) return err;
  uint8_t head[kHeadSize];
  if (OSErr err = ReadAt(ref, 0, head, kHeadSize)) return err;
  const uint64_t a = B32(head + 8), b = B32(head + 12), d = B32(head + 16);
  out->tableSize = B32(head + 20);
  out->formatSize = B32(head + 28);
  // With a = 100, b = 20, d = 0, one format record of 304 bytes and a table of 12, the positions
  // come to 248, 552 and 720.
  out->formatsAt = int64_t(kHeadSize + a + b);
  out->tableAt = out->formatsAt + int64_t(out->formatSize) + int64_t(d);
  out->firstColumnAt = out->tableAt + int64_t(out->tableSize) + kTableLead;
  // The table must hold whole 4-byte entries and at least one: the callers read the first without
  // a further check, and the column count is the number of entries less one.
  if (out->tableSize < 4 || out->tableSize % 4 || out->formatSize % kFormatRecord ||
      out->tableAt + int64_t(out->tableSize) > eof || out->firstColumnAt > eof)
    return kImportDamaged;
  return 0;
}

int16_t StoreText(Handle cells, const std::string& text, int32_t row, int16_t column) {
  if (row > kLastSheetRow) {
    gImportOverflow.rows = std::max(gImportOverflow.rows, row - kLastSheetRow);
    return 0;
  }
  tCell cell{};
  // Limits the text to 255 bytes without splitting a UTF-8 character. If a two-byte character
  // fills bytes 254 and 255, byte 255 is a continuation byte, so n drops to 254 and the character
  // is left out whole.
  size_t n = std::min<size_t>(text.size(), 255);
  while (n > 0 && n < text.size() && (uint8_t(text[n]) & 0xC0) == 0x80) n--;
  if (n < text.size()) gImportOverflow.texts++;  // said by the import's alert
  std::memcpy(cell.text, text.data(), n);
  cell.flags = kCellText;
  return CellBufferFFSet(cells, &cell, int16_t(row), column);
}

std::string MacText(const uint8_t* bytes, size_t max) {
  size_t n = strnlen(reinterpret_cast<const char*>(bytes), max);
  std::string out;
  if (!enc::ToUTF8(std::string(reinterpret_cast<const char*>(bytes), n), enc::Encoding::kMacRoman, &out)) out.clear();
  return out;
}

// Finds the style byte of the first format part with this id, then chooses by the id's high byte.
// The same style means different things per kind: 72 gives 0x0603 for high byte 0, but 0x0302 for
// 1 and 0x0202 for 3. An id without a part keeps style 0, which is in none of the lists, and gets
// the fallback code.
uint16_t FormatCode(uint16_t formatId, const std::vector<uint8_t>& formats) {
  int style = 0;
  for (size_t at = 0; at + kFormatPart <= formats.size(); at += kFormatPart)
    if (B16(&formats[at]) == formatId) {
      style = formats[at + 44];
      break;
    }
  auto pick = [&](const int (&styles)[4], uint8_t high, uint8_t otherwise) -> uint16_t {
    for (int i = 0; i < 4; i++)
      if (styles[i] == style) return uint16_t(high << 8 | (i + 1));
    return uint16_t(otherwise << 8);
  };
  static const int kDecimal[4] = {68, 70, 72, 74}, kScientific[4] = {69, 72, 75, 78}, kPercent[4] = {70, 72, 74, 76};
  const int16_t region = MonetaryRegion();
  switch (formatId >> 8) {
    case 0: return pick(kDecimal, 6, 0);
    case 1: return pick(kScientific, 3, 3);
    case 3: return pick(kPercent, 2, 2);
    case 4:
      // These styles count only under their own region, so the code a column gets depends on the
      // locale of the running program: style 64 gives 0x1100 in region 0 and 0 elsewhere.
      if (style == 64 && region == 0) return 0x1100;
      if (style == 67 && region == 0) return 0x1102;
      if (style == 68 && region == 2) return 0x1102;
      if (style == 73 && (region == 1 || region == 14)) return 0x1100;
      if (style == 74 && region == 3) return 0x1100;
      return 0;
    default: return 0;
  }
}

int16_t NumericColumn(Handle cells, const uint8_t* column, uint32_t length, uint16_t count, int16_t c,
                      const std::vector<uint8_t>& formats) {
  // Values take 10 bytes each after the 166-byte head, so three of them need a length of at least
  // 196.
  if (kColumnHead + 10ull * count > length) return kImportDamaged;
  const uint16_t code = FormatCode(B16(column + 34), formats);
  for (uint32_t i = 0; i < count; i++) {
    const double value = Extended80ToDouble(column + kColumnHead + 10 * i);
    const int32_t row = int32_t(i) + 1;
    const int16_t special = NaNCheck(value);
    if (special == 256 || special == -256) {
      unsigned char text[256];
      QPGetIndString(text, kInfinityTexts, special > 0 ? 5 : 6);
      if (int16_t err = StoreText(cells, std::string(reinterpret_cast<char*>(text + 1), text[0]), row, c)) return err;
      continue;
    }
    // Other special values store nothing; the row is skipped and later values keep their own rows.
    if (special) continue;
    if (row > kLastSheetRow) {
      gImportOverflow.rows = std::max(gImportOverflow.rows, row - kLastSheetRow);
      break;
    }
    tCell cell{};
    cell.flags = kCellValue | kCellFormat;
    cell.number.value = value;
    cell.number.formatCode = int16_t(code);
    if (int16_t err = CellBufferFFSet(cells, &cell, int16_t(row), c)) return err;
  }
  return 0;
}

int16_t TextColumn(Handle cells, const uint8_t* column, uint32_t length, uint16_t count, int16_t c) {
  // The text area follows the offsets, and each offset counts from the area's start, not the
  // column's. With two texts the area begins at byte 168.
  const uint64_t areaAt = kTextOffsets + 4ull * count;
  if (areaAt > length) return kImportDamaged;
  const uint8_t* area = column + areaAt;
  const uint32_t areaSize = uint32_t(length - areaAt);
  for (uint32_t i = 0; i < count; i++) {
    const uint32_t offset = B32(column + kTextOffsets + 4 * i);
    if (offset >= areaSize) continue;  // outside the area: no text
    const std::string text = MacText(area + offset, std::min<uint32_t>(areaSize - offset, 255));
    if (text.empty()) continue;
    if (int16_t err = StoreText(cells, text, int32_t(i) + 1, c)) return err;
  }
  return 0;
}

}  // namespace

// The mantissa carries its leading 1 as a real bit, hence the extra 63 taken off the exponent.
// Bytes 40 00 A0 and seven zeros give exponent 16384 and mantissa 1.25 * 2^63, scaled by 2^-62 to
// 2.5.
double Extended80ToDouble(const uint8_t b[10]) {
  const bool negative = b[0] & 0x80;
  const int exponent = ((b[0] & 0x7F) << 8) | b[1];
  uint64_t mantissa = 0;
  for (int i = 2; i < 10; i++) mantissa = mantissa << 8 | b[i];
  double value;
  if (exponent == 0x7FFF) value = (mantissa << 1) == 0 ? HUGE_VAL : std::nan("");
  else value = std::ldexp(double(mantissa), exponent - 16383 - 63);
  return negative ? -value : value;
}

int16_t MonetaryRegion() {
  const char* name = nullptr;
  // The first variable that is not empty decides alone: LC_ALL set to "C" gives -1 even if LANG
  // names a country.
  for (const char* variable : {"LC_ALL", "LC_MONETARY", "LANG"})
    if ((name = std::getenv(variable)) && *name) break;
  if (!name) return -1;
  std::string locale(name);
  size_t at = locale.find('_');
  if (at == std::string::npos) return -1;
  const std::string country = locale.substr(at + 1, 2);
  struct Region {
    const char* country;
    int16_t code;
  };
  static const Region kRegions[] = {{"US", 0}, {"FR", 1}, {"GB", 2}, {"DE", 3}, {"JP", 14}};
  for (const Region& r : kRegions)
    if (country == r.country) return r.code;
  return -1;
}

bool IsCricketDataFile(int16_t ref) {
  int32_t mark = 0;
  pbGetFPos(ref, &mark);
  Layout layout{};
  uint8_t entry[4];
  const bool is = ReadLayout(ref, &layout) == 0 && ReadAt(ref, layout.tableAt, entry, 4) == 0 && B32(entry) == kTableLead;
  pbSetFPos(ref, files::kFromStart, mark);
  return is;
}

int16_t Cricket3Import(ImportInfo* info) {
  Handle cells = info->cells;
  const int16_t ref = info->refNum;
  EmptyImportGrid(cells);
  Layout layout{};
  if (int16_t err = ReadLayout(ref, &layout)) return err;
  std::vector<uint8_t> table(layout.tableSize);
  if (int16_t err = ReadAt(ref, layout.tableAt, table.data(), int32_t(table.size()))) return err;
  if (B32(table.data()) != kTableLead) return kImportDamaged;
  std::vector<uint8_t> formats;
  // Only the first 46 bytes of each 304-byte record are kept, packed end to end, which is the
  // spacing FormatCode steps by.
  for (uint32_t k = 0; k < layout.formatSize / kFormatRecord; k++) {
    uint8_t part[kFormatPart];
    if (int16_t err = ReadAt(ref, layout.formatsAt + int64_t(k) * kFormatRecord, part, kFormatPart)) return err;
    formats.insert(formats.end(), part, part + kFormatPart);
  }
  int32_t eof = 0;
  files::GetEOF(ref, &eof);
  // The first entry is the fixed lead just checked, not a column: a table of 16 bytes describes
  // three columns.
  const uint32_t columns = layout.tableSize / 4 - 1;
  int64_t at = layout.firstColumnAt;
  std::vector<uint8_t> column;
  for (uint32_t k = 0; k < columns; k++) {
    const uint32_t length = B32(&table[4 * (k + 1)]);
    // The minimum of 160 bytes covers the fixed fields read below, up to the title's end at byte
    // 100, and the format id at byte 34.
    if (length < kTextOffsets || at + int64_t(length) > eof) return kImportDamaged;
    if (k > uint32_t(kLastSheetColumn)) {
      gImportOverflow.columns++;
      // The skipped column's length must still be added, since the next position is known only
      // from the running sum.
      at += length;
      continue;
    }
    if (MemCheck(int32_t(std::min<uint32_t>(length, INT32_MAX))) != 0) return kImportNoMemory;
    column.resize(length);
    if (int16_t err = ReadAt(ref, at, column.data(), int32_t(length))) return err;
    const uint16_t count = B16(&column[4]), flags = B16(&column[8]);
    const int16_t c = int16_t(k);
    if (flags & 0x10) {
      const std::string title = MacText(&column[37], 63);
      if (!title.empty())
        if (int16_t err = StoreText(cells, title, 0, c)) return err;
    }
    int16_t err = (flags & 1) ? NumericColumn(cells, column.data(), length, count, c, formats)
                              : TextColumn(cells, column.data(), length, count, c);
    if (err) return err;
    if (int16_t stop = ImportThermCheck(int32_t(std::min<int64_t>(at + length, INT32_MAX)))) return stop;
    at += length;
  }
  // Reached only when every column went through; an error or a stop returns earlier, with the
  // columns stored so far left untrimmed.
  CellTrim(cells);
  return 0;
}
