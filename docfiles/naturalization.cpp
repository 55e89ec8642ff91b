// Naturalization of the floating-point slots of old stored records (see
// naturalization.h).
#include "docfiles/naturalization.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include "chart/engine/format_exceptions.h"

#include "docfiles/natural_structs.h"
#include "docfiles/struct_swap.h"
#include "foundation/liststore.h"
#include "foundation/messages.h"
#include "platform/memory/memory.h"
#include "platform/memory/owned_handle.h"

namespace {

// Counting and publishing are separate: Naturalization keeps the index alive while gUsers is above
// 0, and LockNaturalization sets gIndex only for the span of one conversion. Layout lookups go
// through gIndex, while plain slot conversion needs neither.
int16_t gUsers = 0;             // begins not yet ended
Handle gIndexHandle;            // 41 word positions, one per layout
const int16_t* gIndex = nullptr;  // published while the index is locked

// Records place numbers at odd addresses, so both readers copy bytes instead of casting the
// pointer. They take the bytes in host order, so byte swapping must be finished before a record
// gets here.
int16_t ReadShort(const uint8_t* p) {
  int16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

int32_t ReadLong(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// The size of one field of a layout; 0 for a code that has none.
int32_t FieldSize(int16_t code) {
  if (code >= 0) return code;
  if (code == kNaturalSlot) return 10;
  // Codes run downwards, so the subtraction gives the index entry: -105 is entry 4. The word found
  // there is the layout's size. This branch reads gIndex unchecked, so the index must be published
  // before a layout code is asked for.
  if (code >= kNaturalLastStruct && code <= kNaturalFirstStruct)
    return NaturalStructWords()[gIndex[kNaturalFirstStruct - code]];
  return 0;
}

// Stores where each layout's size word stands, not its first field. Layout -101 takes 8 words
// (size, six slots, end), so -102 starts at word 8. Fails if the table runs out before 41 layouts
// are found.
bool BuildIndex(int16_t* index) {
  const int16_t* words = NaturalStructWords();
  const int32_t count = NaturalStructWordCount();
  int32_t pos = 0;
  for (int16_t k = 0; k < kNaturalStructCount; k++) {
    if (pos >= count) return false;
    index[k] = int16_t(pos);
    while (pos < count && words[pos] != kNaturalEnd) pos++;
    pos++;
  }
  return true;
}

// Converts the constants of a token stream that lies in [q, end).
bool TokenStream(uint8_t*& q, const uint8_t* end, int16_t dir) {
  // Constants are converted in place during the walk, so a failure further on leaves the earlier
  // ones converted. NaturalizeFileHandle works on a copy where it can for this reason.
  if (q >= end) return false;
  if ((q[0] & 0x7F) == 0) {
    q++;
    return true;
  }
  for (;;) {
    if (end - q < 2) return false;
    const uint8_t subKind = q[0];
    const uint8_t opcode = q[1] & 0x7F;
    if (opcode == 0) {
      q++;
      return true;
    }
    // These tokens are two bytes long and carry no length. Reading one as a sized token would take
    // the following tokens for its length and data.
    if ((q[1] & 0x80) || opcode == 1) {
      q += 2;
      continue;
    }
    if (end - q < 4) return false;
    // Read as unsigned, so a length above 32767 cannot turn negative and move q backwards. The
    // test below compares the bytes left rather than forming a pointer beyond the end.
    const uint16_t length = uint16_t(ReadShort(q + 2));
    if (end - (q + 4) < length) return false;
    // Only these two sub-kinds hold a slot, at the start of the token's data. With a length of 10
    // the slot is at q + 4 and the next token at q + 14.
    if (opcode == 5 && (subKind == 1 || subKind == 4)) {
      if (length < 10) return false;
      NaturalizeDouble(q + 4, dir);
    }
    q += 4 + length;
  }
}

// A stored chart record of format item 101: its pieces by offset.
bool ChartRecord(uint8_t* p, int32_t size, int16_t dir) {
  // This one test covers the fixed offsets below: the furthest piece, the 60-byte layout -101 at
  // 2760, ends at 2820. A shorter record fails outright instead of being converted in part.
  if (size < 2858) return false;
  struct Piece {
    int32_t at;
    int16_t code;
  };
  static const Piece kPieces[] = {{546, -109}, {570, -106},  {1794, -107}, {1960, -107}, {2126, -107},
                                  {2292, -107}, {2458, -110}, {2514, -110}, {2760, -101}};
  if (!NaturalizeFormatedText(p + 32, p[30], dir) || !NaturalizeFormatedText(p + 290, p[288], dir)) return false;
  for (const Piece& piece : kPieces)
    if (!NaturalizeStructure(p + piece.at, FieldSize(piece.code), piece.code, dir)) return false;
  return true;
}

// A packed text: from version 3 on, a rotation record may follow the ruler,
// the format runs and the line records; its two slots are at 24 and 34.
bool PackedText(uint8_t* p, int32_t size, int16_t dir) {
  if (size < 1) return false;
  if (p[0] < 3) return true;
  if (size < 22) return false;
  const int64_t rotation = ReadLong(p + 18);
  if (rotation == 0) return true;
  // The three lengths are widened to 64 bits so that their sum cannot overflow. With 20, 12 and 16
  // the rotation record starts at 176 and its slots lie at 200 and 210; the minimum of 44 bytes is
  // where the second slot ends.
  const int64_t a = ReadLong(p + 6), b = ReadLong(p + 10), c = ReadLong(p + 14);
  if (a < 0 || b < 0 || c < 0 || rotation < 44) return false;
  const int64_t at = 128 + a + b + c;
  if (at + rotation > size) return false;
  NaturalizeDouble(p + at + 24, dir);
  NaturalizeDouble(p + at + 34, dir);
  return true;
}

}  // namespace

uint8_t Naturalization(uint8_t begin) {
  if (!begin) {
    if (gUsers == 0) return 0;
    // Only the last end goes on to release the index. It also clears gIndex, so no published
    // pointer outlives the block.
    if (--gUsers > 0) return 1;
    if (!gIndexHandle) return 0;
    mem::DisposeHandle(gIndexHandle);
    gIndexHandle = Handle();
    gIndex = nullptr;
    return 1;
  }
  // The count goes up before the index is built, so a begin that answers 0 still needs its end.
  if (++gUsers > 1) return 1;
  if (gIndexHandle || gIndex) return 0;
  Handle h = mem::NewHandle(kNaturalStructCount * 2);
  if (!h) return 0;
  gIndexHandle = h;
  mem::Lock(h);
  const bool built = BuildIndex(reinterpret_cast<int16_t*>(*h));
  mem::Unlock(h);
  return built ? 1 : 0;
}

uint8_t LockNaturalization(uint8_t lock) {
  if (!gIndexHandle) return 0;
  if (lock) {
    // Publishing is not counted: a second publish fails. Functions that publish for themselves,
    // such as NaturalizeFileSection and NaturalizeTemplatePart, therefore must not be called while
    // the index is already published.
    if (gIndex) return 0;
    mem::Lock(gIndexHandle);
    gIndex = reinterpret_cast<const int16_t*>(*gIndexHandle);
    return 1;
  }
  if (!gIndex) return 0;
  mem::Unlock(gIndexHandle);
  gIndex = nullptr;
  return 1;
}

int32_t NaturalDataSize(int16_t code) {
  if (!gIndex) return -1;
  return FieldSize(code);
}

uint8_t NaturalizeData(void* p, int32_t size, int16_t code, int16_t dir) {
  if (!gIndex || size < 0) return 0;
  // Codes below the end mark are special kinds whose size depends on their content, so they cannot
  // be treated as an array of equal elements.
  if (code < kNaturalEnd) return NaturalizeDataType(p, size, code, dir);
  if (code >= 0) return 1;
  const int32_t element = NaturalDataSize(code);
  if (element <= 0) return 0;
  // Two or more elements must fill the size exactly; a single one may be short or have bytes
  // behind it. For the 12-byte layout -108, 36 bytes are three records, 30 bytes fail, 18 bytes
  // convert the first 12 and leave the rest, and 7 bytes pass as one cut record.
  int32_t count = size / element;
  if (count < 1) count = 1;
  if (count >= 2 && size % element != 0) return 0;
  const int32_t step = element < size ? element : size;
  uint8_t* at = static_cast<uint8_t*>(p);
  uint8_t ok = 1;
  for (int32_t i = 0; i < count && ok; i++, at += step)
    ok = code == kNaturalSlot ? NaturalizeStructType(at, step, code, dir) : NaturalizeStructure(at, step, code, dir);
  return ok;
}

uint8_t NaturalizeStructure(void* p, int32_t size, int16_t code, int16_t dir) {
  if (!gIndex || code < kNaturalLastStruct || code > kNaturalFirstStruct) return 0;
  const int16_t* words = NaturalStructWords();
  uint8_t* base = static_cast<uint8_t*>(p);
  int32_t total = 0;
  // Starts one word past the layout's size; the walk is bounded by `size`, not by the declared
  // size. `total` is the end of the current field, so the field begins at total - fieldSize.
  for (int32_t pos = gIndex[kNaturalFirstStruct - code] + 1; words[pos] != kNaturalEnd; pos++) {
    const int16_t field = words[pos];
    const int32_t fieldSize = FieldSize(field);
    if (fieldSize == 0) return 0;
    total += fieldSize;
    // Tested before the field is touched, so a slot or nested layout that does not fit whole stays
    // unconverted, even if some of its inner slots would fit.
    if (total > size) return 1;  // the stored record ends inside this field
    uint8_t* at = base + total - fieldSize;
    if (field == kNaturalSlot)
      NaturalizeDouble(at, dir);
    else if (field < 0 && !NaturalizeStructure(at, fieldSize, field, dir))
      return 0;
  }
  // Bytes left over after the last field mean the record does not match the layout: -108 accepts
  // 12 bytes but fails for 20.
  return total >= size ? 1 : 0;
}

uint8_t NaturalizeStructType(void* p, int32_t size, int16_t code, int16_t dir) {
  if (code != kNaturalSlot || size != 10) return 0;
  return NaturalizeDouble(p, dir);
}

// Does not test for a published index itself. The chart record, counted pairs and token triple use
// layouts and need one; token streams and packed texts do not.
uint8_t NaturalizeDataType(void* p, int32_t size, int16_t kind, int16_t dir) {
  uint8_t* b = static_cast<uint8_t*>(p);
  if (size < 0) return 0;
  switch (kind) {
    case kNaturalChartRecord:
      return ChartRecord(b, size, dir) ? 1 : 0;
    case kNaturalCountedShorts:
    case kNaturalCountedPairs: {
      if (size < 2) return 0;
      const int32_t n = ReadShort(b);
      const int32_t entry = kind == kNaturalCountedShorts ? 2 : 12;
      // The count must fit the bytes given, though spare bytes may follow: 3 pairs need 2 + 36 =
      // 38. Counted shorts hold no slots, so for them this test is the whole job.
      if (n < 0 || size < 2 + entry * n) return 0;
      if (kind == kNaturalCountedShorts || n == 0) return 1;
      return NaturalizeData(b + 2, 12 * n, -108, dir);
    }
    case kNaturalTokens: {
      uint8_t* q = b;
      return TokenStream(q, b + size, dir) ? 1 : 0;
    }
    case kNaturalTokenTriple: {
      if (size < 20 || !NaturalizeStructure(b + 4, 16, -122, dir)) return 0;
      // The streams start behind the 4 kept bytes and the 16-byte record. TokenStream advances q,
      // and after each stream the inner loop skips to a zero byte or one whose low seven bits are
      // all set, where the next stream is read.
      uint8_t* q = b + 20;
      const uint8_t* end = b + size;
      for (int stream = 0; stream < 3; stream++) {
        if (!TokenStream(q, end, dir)) return 0;
        while (q < end && *q != 0 && (*q & 0x7F) != 0x7F) q++;
      }
      return 1;
    }
    case kNaturalPackedText:
      return PackedText(b, size, dir) ? 1 : 0;
    default:
      return 0;
  }
}

// The slot must have ten bytes, since there is no size to check here. The direction is not
// recorded in the slot, so converting twice the same way would misread the value.
uint8_t NaturalizeDouble(void* slot, int16_t dir) {
  uint8_t* b = static_cast<uint8_t*>(slot);
  if (dir == kToNative) {
    // Rounding happens on the extended value, before it is narrowed to a double. Only 8 bytes are
    // written back, so the last two still hold the old sign and exponent.
    const double d = double(SetSignificantDigits(Extended80ToLong(b), 13));
    std::memcpy(b, &d, 8);
  } else {
    // A double has an exact extended form: nothing needs rounding here.
    double d;
    std::memcpy(&d, b, 8);
    DoubleToExtended80(d, b);
  }
  return 1;
}

long double SetSignificantDigits(long double x, int16_t digits) {
  if (!std::isfinite(x) || x == 0) return x;
  const long double a = std::fabs(x);
  if (a <= 2e-300L || a >= 1e300L) return x;
  // The logarithm is rounded to nearest, not down, which is why 13 or 14 digits remain. For
  // 123.456 it gives 2, so 11 decimals and 14 digits are kept; for 500 it gives 3, so 10 decimals
  // and 13 digits.
  const int e = int(std::rint(std::log10(a)));
  const int16_t n = int16_t(digits - e);
  const long double scale = std::pow(10.0L, n);
  // Where long double is wider than double, narrowing drops the surplus low bits before rint picks
  // the whole number.
  const double product = double(x * scale);
  return std::rint(product) / scale;
}

uint8_t NaturalizeFormatedText(void* p, uint8_t kind, int16_t dir) {
  if (kind & (0x10 | 0x40)) return NaturalizeDouble(p, dir);
  return 1;
}

uint8_t NaturalizeFormulaTokens(uint8_t** p, const uint8_t* end, int16_t dir) {
  if (!p || !*p) return 0;
  return TokenStream(*p, end, dir) ? 1 : 0;
}

uint8_t NaturalizeAxisFormat(void* axis, int16_t dir) {
  // The same nine offsets a walk of layout -107 arrives at, so a change to that layout must be
  // made here too. Being fixed, they need no published index, but the caller must supply all 166
  // bytes.
  static const int16_t kSlots[] = {48, 38, 58, 70, 96, 106, 120, 146, 156};
  uint8_t* b = static_cast<uint8_t*>(axis);
  for (int16_t at : kSlots) NaturalizeDouble(b + at, dir);
  return 1;
}

void DoubleToExtended80(double value, uint8_t out[10]) {
  uint64_t significand = 0;
  uint16_t exponent = 0;
  // The sign is added after these cases, so negative zero and negative infinity keep theirs. A NaN
  // comes out as one fixed quiet pattern; its payload is lost.
  if (std::isnan(value)) {
    exponent = 0x7FFF;
    significand = 0xC000000000000000ull;
  } else if (std::isinf(value)) {
    exponent = 0x7FFF;
    significand = 0x8000000000000000ull;
  } else if (value != 0) {
    int e;
    const double m = std::frexp(std::fabs(value), &e);  // in [0.5, 1)
    // The extended form stores its leading 1 explicitly, and scaling a fraction in [0.5, 1) by
    // 2^64 sets that top bit. For 1.0 frexp gives 0.5 and 1: the significand is 0x8000000000000000
    // and the exponent 1 + 16382 = 16383, the bias.
    significand = uint64_t(std::ldexp(m, 64));
    exponent = uint16_t(e + 16382);
  }
  if (std::signbit(value)) exponent |= 0x8000;
  for (int i = 0; i < 8; i++) out[i] = uint8_t(significand >> (8 * i));
  out[8] = uint8_t(exponent);
  out[9] = uint8_t(exponent >> 8);
}

long double Extended80ToLong(const uint8_t in[10]) {
  uint64_t significand = 0;
  for (int i = 0; i < 8; i++) significand |= uint64_t(in[i]) << (8 * i);
  const uint16_t se = uint16_t(in[8] | in[9] << 8);
  const bool negative = (se & 0x8000) != 0;
  const int exponent = se & 0x7FFF;
  long double v;
  // The shift drops the explicit leading bit, so an infinity is recognised with or without it; any
  // other bit set makes a NaN. Otherwise the significand is taken as an integer, hence the extra
  // 63 in the scaling, and a stored exponent of 0 scales like 1.
  if (exponent == 0x7FFF)
    v = (significand << 1) == 0 ? HUGE_VALL : std::nanl("");
  else
    v = std::ldexp((long double)significand, (exponent ? exponent : 1) - 16383 - 63);
  return negative ? -v : v;
}

namespace {

constexpr int16_t kDeepestList = 16;  // sub-lists nest no deeper than this

uint8_t CalcItem(uint8_t* item, int32_t length, int16_t, int16_t, int16_t, int16_t dir) {
  // An empty item is valid here, but TokenStream fails when it has no byte to read.
  if (length == 0) return 1;
  return NaturalizeDataType(item, length, kNaturalTokens, dir);
}

// Offsets count from the start of the list they stand in, so a sub-list is walked by the same code
// with its own base. `depth` counts nesting and limits the recursion; `level` only tells the
// converter where it is, and stays 0 throughout if it starts at 0.
uint8_t ListAt(uint8_t* base, int32_t room, int16_t level, int16_t depth, NaturalItemProc converter, int16_t dir) {
  if (depth > kDeepestList || room < 16) return 0;
  const int32_t endOffset = ReadLong(base);
  const uint8_t kind = base[4];
  const int16_t field = ReadShort(base + 6);
  const int32_t count = ReadShort(base + 8);
  const int16_t firstId = ReadShort(base + 10);
  const int32_t empty = ReadLong(base + 12);
  if ((kind != kListSorted && kind != kListRange) || (field & 1)) return 0;
  const int32_t entrySize = kind == kListSorted ? 6 : 4;
  if (count < 0 || endOffset < 16 || endOffset > room || empty < 0 || empty > endOffset) return 0;
  if (16 + int64_t(count) * entrySize > endOffset) return 0;
  int16_t owner = 0;
  for (int32_t i = 0; i < count; i++) {
    const uint8_t* entry = base + 16 + i * entrySize;
    // A sorted entry is a 2-byte id and a 4-byte offset; a range entry is only the offset, its id
    // following from the position.
    const int16_t id = kind == kListSorted ? ReadShort(entry) : int16_t(firstId + i);
    const int32_t at = ReadLong(entry + (kind == kListSorted ? 2 : 0));
    if (at == 0) continue;
    // No lengths are stored: an item ends where the next present one begins, and the last ends
    // before the unused tail. In a sorted list with offsets 28 and 68, end 120 and 12 unused
    // bytes, both items are 40 bytes long. Offsets must therefore not decrease.
    int32_t next = endOffset - empty;
    for (int32_t j = i + 1; j < count; j++) {
      const int32_t later = ReadLong(base + 16 + j * entrySize + (kind == kListSorted ? 2 : 0));
      if (later != 0) {
        next = later;
        break;
      }
    }
    if (at < 16 || at > next || next > endOffset) return 0;
    uint8_t* item = base + at;
    const int32_t length = next - at;
    // A negative id marks a sub-list. It checks its own end offset against the room up to the end
    // of this list.
    if (id < 0) {
      if (!ListAt(item, endOffset - at, level ? int16_t(level + 1) : 0, int16_t(depth + 1), converter, dir))
        return 0;
      continue;
    }
    if (id == 0 && depth > 0) {  // a sub-list's heritage: a count of 1 to 5, then the ids
      if (length < 4) return 0;
      const int16_t n = ReadShort(item);
      if (n < 1 || n > 5 || length < 2 + 2 * n) return 0;
      // The first heritage id, without its sign, becomes the owner of the items after it, so the
      // heritage must precede them. Until it is read the owner is 0.
      owner = int16_t(std::abs(int32_t(ReadShort(item + 2))));
      continue;
    }
    // At levels 0 and 1 an item is its own owner; deeper down the heritage decides which structure
    // applies.
    const int16_t itemOwner = level <= 1 ? id : owner;
    if (!converter(item, length, id, itemOwner, level, dir)) return 0;
  }
  return 1;
}

uint8_t PackedTextItem(uint8_t* item, int32_t length, int16_t, int16_t, int16_t, int16_t dir) {
  return NaturalizeDataType(item, length, kNaturalPackedText, dir);
}

// A cell grid: its head at the offset the handle starts with (maximum row
// and column, a marker, the data start), the cell offsets behind it, and the
// cells from the head plus the data start. Everything must lie inside.
uint8_t CellGrid(uint8_t* b, int32_t size, int16_t dir) {
  if (size < 4) return 0;
  // Positions are kept in 64 bits so that sums of stored offsets cannot wrap past the size tests.
  const int64_t head = ReadLong(b);
  if (head < 0 || head + 18 > size) return 0;
  const int32_t rows = ReadShort(b + head) + 1;
  const int32_t columns = ReadShort(b + head + 2) + 1;
  const int64_t dataStart = ReadLong(b + head + 6);
  if (rows < 1 || columns < 1 || dataStart < 0) return 0;
  const int64_t cells = int64_t(rows) * columns;
  if (head + 18 + 4 * cells > size) return 0;
  for (int64_t i = 0; i < cells; i++) {
    // Only the low 24 bits are the offset; 0 is an empty cell. With the head at 4, a data start of
    // 26 and an offset of 8, the cell is at 38, its kind at 41 and its slot at 42.
    const uint32_t offset = uint32_t(ReadLong(b + head + 18 + 4 * i)) & 0xFFFFFF;
    if (offset == 0) continue;
    const int64_t cell = head + dataStart + offset;
    if (cell + 4 > size) return 0;
    const uint8_t kind = b[cell + 3];
    // Only a cell whose kind announces a slot needs the ten bytes behind its 4-byte start.
    if ((kind & (0x10 | 0x40)) && cell + 14 > size) return 0;
    if (!NaturalizeFormatedText(b + cell + 4, kind, dir)) return 0;
  }
  return 1;
}

// The structure of each chart format item id's slots (0: none).
int16_t FormatItemStructure(int16_t id) {
  // Codes from -143 down are special kinds, which NaturalizeData passes on to NaturalizeDataType.
  // An id not listed gives 0, which FormatItem takes as nothing to convert.
  static const struct {
    int16_t id, code;
  } kItems[] = {{1, -105},   {2, -107},   {55, -126},  {74, -113},  {89, -127},  {90, -128},  {91, -129},
                {94, -113},  {95, -112},  {97, -123},  {101, -143}, {107, -144}, {110, -124}, {115, -124},
                {117, -105}, {124, -130}, {125, -132}, {127, -121}, {156, -101}, {172, -114}, {205, -122},
                {206, -146}, {209, -146}, {210, -146}, {211, -133}, {212, -146}, {213, -147}, {224, -115},
                {231, -145}, {232, -120}, {256, -139}, {258, -139}, {276, -118}, {280, -117}, {282, -116},
                {309, -119}, {316, -138}, {318, -141}};
  for (const auto& item : kItems)
    if (item.id == id) return item.code;
  return 0;
}

uint8_t FormatItem(uint8_t* item, int32_t length, int16_t id, int16_t owner, int16_t level, int16_t dir) {
  if (length == 0) return 1;
  // These tests come before the table lookup because they override it: a by-value item holds one
  // or more 56-byte records, and the items under an owner with point exceptions are left as they
  // are.
  if (level == 1 && IsByValueItemId(id)) return NaturalizeData(item, length, -125, dir);
  if (level == 3 && HasPointExceptions(owner)) return 1;
  // Also stops items of a deeper list that had no heritage before them, since ListAt then passes
  // owner 0.
  if (owner < 1 || owner >= 322) return 0;
  const int16_t code = FormatItemStructure(owner);
  return code == 0 ? 1 : NaturalizeData(item, length, code, dir);
}

uint8_t ChartDataItem(uint8_t* item, int32_t length, int16_t, int16_t, int16_t, int16_t dir) {
  return NaturalizeData(item, length, -101, dir);
}

// A library chart-data item: a keyed list whose items (ids up to 10000) are
// cell grids.
uint8_t LibraryChartData(Handle h, int16_t dir) {
  uint8_t* base = reinterpret_cast<uint8_t*>(*h);
  const int32_t size = mem::GetSize(h);
  if (size < 16) return 0;
  const uint8_t kind = base[4];
  const int32_t end = ReadLong(base), count = ReadShort(base + 8), empty = ReadLong(base + 12);
  const int16_t firstId = ReadShort(base + 10);
  if ((kind != kListSorted && kind != kListRange) || (ReadShort(base + 6) & 1)) return 0;
  const int32_t entry = kind == kListSorted ? 6 : 4, offsetAt = kind == kListSorted ? 2 : 0;
  if (count < 0 || end > size || end < 16 + int64_t(count) * entry || empty < 0 || empty > end) return 0;
  for (int32_t i = 0; i < count; i++) {
    const uint8_t* e = base + 16 + i * entry;
    const int16_t id = kind == kListSorted ? ReadShort(e) : int16_t(firstId + i);
    // Ends the whole walk with success, so items behind the first such id are not converted; this
    // relies on ascending ids.
    if (id > 10000) return 1;
    const int32_t at = ReadLong(e + offsetAt);
    if (at == 0) {
      // A range list has an entry for every id in its span and may leave some empty; a sorted list
      // names only ids it holds, so a missing offset is an error.
      if (kind == kListSorted) return 0;
      continue;
    }
    int32_t next = end - empty;
    for (int32_t j = i + 1; j < count; j++)
      if (int32_t later = ReadLong(base + 16 + j * entry + offsetAt)) {
        next = later;
        break;
      }
    if (at < 16 + count * entry || at > next || next > end) return 0;
    if (!CellGrid(base + at, next - at, dir)) return 0;
  }
  return 1;
}

// Works on the raw pointer, so the caller must have locked the handle and published the index.
uint8_t SectionBody(int16_t kind, Handle h, int16_t selector, int16_t dir) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(*h);
  const int32_t size = mem::GetSize(h);
  switch (kind) {
    case 13:
      return NaturalList(h, 0, 0, CalcItem, dir);
    case 18:
      return NaturalizeStructure(bytes, size, kNaturalWindow, dir);
    case 10:
      if (selector == 15) return NaturalizeStructure(bytes, size, -135, dir);
      if (selector == 34) return NaturalizeDataType(bytes, size, kNaturalPackedText, dir);
      return selector == 0 ? 0 : 1;
    case 2:
      return selector ? NaturalList(h, 0, 0, PackedTextItem, dir) : CellGrid(bytes, size, dir);
    case 5:
      // The format list starts at level 1 so that its sub-lists count on to 2 and 3, which
      // FormatItem tells apart. The chart data list stays at level 0.
      return selector ? NaturalList(h, 0, 1, FormatItem, dir) : NaturalList(h, 0, 0, ChartDataItem, dir);
    default:
      return 1;
  }
}

bool ConvertsSection(int16_t kind) { return kind == 2 || kind == 5 || kind == 10 || kind == 13 || kind == 18; }

}  // namespace

uint8_t NaturalList(Handle h, int32_t offset, int16_t level, NaturalItemProc converter, int16_t dir) {
  if (!converter || !h) return 1;
  const int32_t size = mem::GetSize(h);
  if (size == 0) return 1;
  if (offset < 0 || offset > size) return 0;
  const int8_t state = mem::GetState(h);
  mem::Lock(h);
  const uint8_t ok = ListAt(reinterpret_cast<uint8_t*>(*h) + offset, size - offset, level, 0, converter, dir);
  // Restores the earlier state instead of unlocking, because NaturalizeFileSection calls this with
  // the handle already locked.
  mem::SetState(h, state);
  return ok;
}

uint8_t NaturalizeFileSection(int16_t kind, Handle h, int16_t selector, int16_t dir) {
  if (!h || !ConvertsSection(kind)) return 1;
  if (!LockNaturalization(1)) return 0;
  const int8_t state = mem::GetState(h);
  mem::Lock(h);
  const uint8_t ok = SectionBody(kind, h, selector, dir);
  mem::SetState(h, state);
  // The index is withdrawn whether or not the conversion worked; left published, it would make the
  // next section fail. A failed section may be partly converted.
  if (!LockNaturalization(0)) return 0;
  if (!ok) ShowError(51, 0);
  return ok;
}

Handle NaturalizeFileHandle(int16_t kind, Handle h, int16_t selector, int16_t dir) {
  if (!h || !ConvertsSection(kind)) return h;
  mem::OwnedHandle copy(mem::Duplicate(h));
  // The result is either a new handle or `h` itself, so the caller must compare them before
  // disposing of it. When no copy could be made, `h` itself has changed form and must be converted
  // back before further use.
  if (!copy) return NaturalizeFileSection(kind, h, selector, dir) ? h : Handle();
  if (NaturalizeFileSection(kind, copy.Get(), selector, dir)) return copy.Release();
  return Handle();
}

uint8_t NaturalizeTemplatePart(int16_t part, void* p, int32_t size, int16_t dir) {
  if (part < 0 || part >= 6) {
    ShowError(51, 0);
    return 0;
  }
  if (part != 4) return 1;
  if (!LockNaturalization(1)) return 0;
  // Layout -136 nests -104 at byte 8, which puts the two slots at 18 and 28.
  const uint8_t ok = NaturalizeStructure(p, size, -136, dir);
  if (!LockNaturalization(0)) return 0;
  if (!ok) ShowError(51, 0);
  return ok;
}

uint8_t NaturalizePreferences(Handle prefs, int16_t dir) {
  if (!prefs || mem::GetSize(prefs) < 2) return 1;
  uint8_t* b = reinterpret_cast<uint8_t*>(*prefs);
  if (ReadShort(b) < 22) return 1;
  // A record cut short keeps what it has: only whole slots are converted.
  const int32_t size = mem::GetSize(prefs);
  // A record of 1810 bytes converts the slot at 1794 but not the one at 1804, which would end at
  // 1814.
  for (int32_t at : {1794, 1804})
    if (at + 10 <= size) NaturalizeDouble(b + at, dir);
  return 1;
}

uint8_t NaturalizeLibraryType(OSType type, Handle h, int16_t dir) {
  uint8_t ok;
  switch (type) {
    case FourCC("BACK"): case FourCC("CHRN"): case FourCC("CHRT"): case FourCC("LFNT"): case FourCC("LNDX"):
    case FourCC("OBJT"): case FourCC("OUTH"): case FourCC("PICT"): case FourCC("TEMP"): case FourCC("TRAN"):
    case FourCC("DESC"):
      return 1;
    case FourCC("CHDA"): {
      // A null handle or an index that cannot be published fails without the message; only bad
      // data or an unknown type shows it.
      if (!h || !LockNaturalization(1)) return 0;
      const int8_t state = mem::GetState(h);
      mem::Lock(h);
      ok = LibraryChartData(h, dir);
      mem::SetState(h, state);
      if (!LockNaturalization(0)) return 0;
      break;
    }
    default:
      ok = 0;
      break;
  }
  if (!ok) ShowError(51, 0);
  return ok;
}
