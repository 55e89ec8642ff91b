// The table-driven byte swap (see struct_swap.h).
#include "docfiles/struct_swap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "chart/engine/format_exceptions.h"
#include "docfiles/keyed_list_swap.h"
#include "docfiles/section_swap.h"
#include "docfiles/stored_values.h"
#include "docfiles/swap_layouts.h"
#include "foundation/messages.h"
#include "platform/resources/flippers.h"

namespace {

// Turns records of old big-endian files into host order in place, driven by layout tables. SwapIt
// opens a pass and builds the index of layout positions; SwapData then picks a special kind, a
// scalar or an array of records, and Walk goes through a record's elements, calling itself for
// nested layouts. Layout codes need the index, so their conversions must lie between SwapIt 36 and
// its matching 38. SwapLibraryType and SwapTemplatePart wrap one item in a whole pass. The index
// and its user count are globals that nested passes share.
constexpr int16_t kFormatContext = 51;
constexpr int16_t kLibraryVersion = 70;

Handle gIndexHandle;          // word positions of the layouts, while a pass has it
// Points into the locked block of gIndexHandle and is set and cleared with it; while it is null,
// layout codes are refused.
const int16_t* gIndex = nullptr;
int16_t gIndexUsers = 0;      // swap passes that began and have not ended
int16_t gPointParts = 2, gRectParts = 4;

// Layouts run from -1 to -161; -162 is the end mark inside the tables and -163 onward are special
// kinds, so neither passes.
bool IsLayout(int16_t code) { return code <= -1 && code >= -kSwapLayoutCount; }

// Code -k has its position at entry k - 1, and the word at that position is the layout's size in
// bytes. Callers must have checked the code and the index.
int32_t LayoutSize(int16_t code) { return SwapLayoutWords()[gIndex[-code - 1]]; }

// Swaps one record of a layout within `limit` bytes; `resolve` is the byte
// size that size-dependent element codes are resolved against.
bool Walk(uint8_t* p, int32_t limit, int32_t resolve, int16_t code, int16_t depth) {
  // The depth limit stops a layout that contains itself, directly or through others.
  if (!gIndex || !IsLayout(code) || depth > 8) return false;
  const int16_t* words = SwapLayoutWords();
  limit = std::min(limit, LayoutSize(code));
  int32_t total = 0;
  // After the size word come pairs of element code and count. The end mark is looked for where an
  // element code stands, so a count is not mistaken for it.
  for (int32_t pos = gIndex[-code - 1] + 1; words[pos] != kSwapLayoutEnd; pos += 2) {
    // Nested walks get the same `resolve`, so a size-dependent element is chosen by the size of
    // the outermost data, not by that of its parent.
    const int16_t element = SpecialSwapID(words[pos], resolve);
    const int32_t count = words[pos + 1];
    int32_t size;
    if (element == 1001) size = 8;
    else if (element == 1000) size = 4;
    else if (element == 0) size = 1;
    else if (IsLayout(element)) size = LayoutSize(element);
    else if (element > 0 && element < 1000) size = element;
    else return false;
    uint8_t* at = p + total;
    // The whole run is added before the test, so a run that fits only in part is not swapped at
    // all: with a limit of 6, a 4-byte value is swapped, but a following run of two 2-byte values,
    // ending at 8, is left.
    total += size * count;
    if (total > limit) return true;  // the rest lies beyond the stored bytes
    if (IsLayout(element)) {
      for (int32_t k = 0; k < count; k++)
        if (!Walk(at + k * size, size, resolve, element, int16_t(depth + 1))) return false;
    } else if (element == 1000) {
      SwapBytes(at, 2, gPointParts);
    } else if (element == 1001) {
      SwapBytes(at, 2, gRectParts);
    } else if (element != 0) {
      SwapBytes(at, size, count);
    }
  }
  return true;
}

// A formula token stream in [*q, end), from stored order.
bool Tokens(uint8_t*& q, uint8_t* end) { return SwapFormulaTokens(&q, end, true); }

// Skips the bytes that follow a token stream up to a zero or a 0x7F byte.
void SkipTail(uint8_t*& q, const uint8_t* end) {
  while (q < end && *q != 0 && (*q & 0x7F) != 0x7F) q++;
}

bool ChartRecord(uint8_t* p, int32_t size, int16_t version) {
  constexpr int32_t kSize = 2858;
  if (size < kSize) return false;
  // The work is done on a copy that is written back at the end, so a piece that fails leaves the
  // caller's record as it was.
  std::vector<uint8_t> work(p, p + kSize);
  uint8_t* w = work.data();
  for (int32_t at : {0, 2, 4, 6, 566, 568, 1790, 1792, 2714, 2754, 2756, 2758, 2828, 2830}) SwapBytes(w + at, 2, 1);
  for (int32_t at : {26, 2746, 2750}) SwapBytes(w + at, 4, 1);
  for (int32_t at : {546, 556}) SwapBytes(w + at, 10, 1);
  struct Piece {
    int32_t at;
    int16_t code;
  };
  const Piece pieces[] = {{8, -44},     {570, -12},   {1794, -14},  {1960, -14}, {2126, -14},
                          {2292, -14},  {2716, -4},   {2760, -95},  {2820, -46}};
  for (const Piece& piece : pieces)
    if (!SwapStructure(w + piece.at, LayoutSize(piece.code), piece.code, version)) return false;
  // Seven records of 166 bytes run from 628 to 1790, and the six of 24 bytes below from 2570 to
  // 2714.
  for (int k = 0; k < 7; k++)
    if (!SwapStructure(w + 628 + 166 * k, 166, -14, version)) return false;
  for (int k = 0; k < 6; k++)
    if (!SwapStructure(w + 2570 + 24 * k, 24, -51, version)) return false;
  if (!SwapFormatedText(w + 32, 256, w[30], version) || !SwapFormatedText(w + 290, 256, w[288], version))
    return false;
  std::memcpy(p, w, kSize);
  return true;
}

// A count n at the start, then n entries of `entry` bytes: false when the
// data is shorter than that.
bool Counted(const uint8_t* p, int32_t size, int32_t entry, int32_t* n) {
  // The count is read in stored order, so this must run before the caller swaps it. With n = 3 and
  // 12-byte entries, 38 bytes are needed.
  if (size < 2) return false;
  *n = StoredShort(p);
  return *n >= 0 && 2 + int64_t(*n) * entry <= size;
}

bool Exceptions(uint8_t* p, int32_t size, int16_t version) {
  int32_t entry;
  // The length alone tells the entry size, with 46 tried first: 92 bytes are two long entries, 68
  // two short ones, and 782, a multiple of both, is 17 long ones. Empty data passes.
  if (size % 46 == 0) entry = 46;
  else if (size % 34 == 0) entry = 34;
  else return false;
  for (int32_t at = 0; at + entry <= size; at += entry) {
    uint8_t* e = p + at;
    // The flags must be in host order before the bit test below, which picks the layout of the
    // next 30 bytes.
    SwapBytes(e, 4, 1);
    uint32_t flags;
    std::memcpy(&flags, e, 4);
    if (!SwapStructure(e + 4, 30, (flags & 0x40000000u) ? -6 : -4, version)) return false;
    if (entry == 46) SwapBytes(e + 34, 4, 3);
  }
  return true;
}

bool Special(uint8_t* p, int32_t size, int16_t kind, int16_t version) {
  int32_t n = 0;
  switch (kind) {
    case kSwapChartRecord:
      return ChartRecord(p, size, version);
    case kSwapCountedBytePairs:
      if (!Counted(p, size, 2, &n)) return false;
      SwapBytes(p, 2, 1);
      return true;
    case kSwapCountedValues:
      if (!Counted(p, size, 12, &n)) return false;
      SwapBytes(p, 2, 1);
      for (int32_t i = 0; i < n; i++) {
        // Entry 0 has its 10-byte value at 2 and its 16-bit value at 12; entry 1 has them at 14
        // and 24.
        SwapBytes(p + 2 + 12 * i, 10, 1);
        SwapBytes(p + 12 + 12 * i, 2, 1);
      }
      return true;
    case kSwapTokens: {
      uint8_t* q = p;
      return Tokens(q, p + size);
    }
    case kSwapTokenTriple: {
      if (size < 20) return false;
      SwapBytes(p, 2, 2);
      if (!SwapStructure(p + 4, 16, -79, version)) return false;
      uint8_t* q = p + 20;
      for (int stream = 0; stream < 3; stream++) {
        if (!Tokens(q, p + size)) return false;
        // The next stream starts at the byte that stops the skip. 0xFF stops it as 0x7F does,
        // since the top bit is masked off.
        SkipTail(q, p + size);
      }
      return true;
    }
    case kSwapExceptions:
      return Exceptions(p, size, version);
    case kSwapLongs:
    case kSwapChartScript:
      if (size < 4 || size % 4 != 0) return false;
      SwapBytes(p, 4, size / 4);
      return true;
    case kSwapCountedShorts:
      if (size % 2 != 0 || !Counted(p, size, 2, &n)) return false;
      SwapBytes(p, 2, 1 + n);
      return true;
    case kSwapCountedTriples:
      if (!Counted(p, size, 6, &n)) return false;
      // The count is itself a 16-bit value and is swapped with the entries: n = 2 gives 1 + 6
      // values, or 14 bytes.
      SwapBytes(p, 2, 1 + 3 * n);
      return true;
    case kSwapCountedRects:
      if (!Counted(p, size, 16, &n)) return false;
      SwapBytes(p, 2, 1);
      SwapBytes(p + 2, 4, 4 * n);
      return true;
    default:
      return false;
  }
}

bool BuildIndex() {
  Handle h = mem::NewHandle(kSwapLayoutCount * 2);
  if (!h) return false;
  // gIndex keeps the address inside the block for the whole pass, so the block is locked before
  // the address is taken.
  mem::Lock(h);
  int16_t* index = reinterpret_cast<int16_t*>(*h);
  const int16_t* words = SwapLayoutWords();
  const int32_t count = SwapLayoutWordCount();
  int32_t pos = 0;
  for (int16_t k = 0; k < kSwapLayoutCount; k++) {
    // Positions are stored in 16 bits, so the table must stay below 32768 words. A layout of three
    // pairs takes 1 + 6 + 1 words, which puts the next one 8 further on.
    index[k] = int16_t(pos);
    pos++;  // the size word
    while (pos < count && words[pos] != kSwapLayoutEnd) pos += 2;
    pos++;
  }
  gIndexHandle = h;
  gIndex = index;
  return true;
}

void ReleaseIndex() {
  if (gIndexHandle) mem::DisposeHandle(gIndexHandle);
  gIndexHandle = Handle();
  gIndex = nullptr;
}

// The swap pass around one library item or template part.
bool BeginPass() {
  // Code 36 is the one step that can fail, and it counts no user when it does, so EndPass must not
  // follow a failed BeginPass.
  return SwapIt(kSwapStartPass, 0, 0, 0, kLibraryVersion) &&
         SwapIt(kSwapBeginIndex, 0, 0, 0, kLibraryVersion) &&
         SwapIt(kSwapPointsAndRects, 0, 0, 0, kLibraryVersion);
}

uint8_t EndPass(bool ok) {
  if (!ok) ShowError(kFormatContext, 0);
  // Runs after a failed conversion too; otherwise the user count would stay up and the index would
  // not be released.
  if (!SwapIt(kSwapEndIndex, 0, 0, 0, kLibraryVersion)) return 0;
  return ok ? 1 : 0;
}

bool IsTreeItem(int16_t id) {
  switch (std::abs(int32_t(id))) {
    case 11: case 142:                                            // bullet charts
    case 145: case 225: case 226: case 227: case 228: case 240:  // organisation charts
    case 247: case 248: case 250: case 251:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Answers by exclusion, so owner 285 counts as having them; SwapFormatTypes therefore settles
// level 3 before it looks for process data.
bool HasPointExceptions(int16_t owner) {
  return !(owner >= 233 && owner <= 235) && owner != 110 && owner != 212 && owner != 239;
}

void SwapBytes(void* p, int32_t size, int32_t count) {
  // Reversing undoes itself: swapping a value twice brings back the stored order, so each value
  // must be converted once.
  if (size <= 1) return;
  uint8_t* b = static_cast<uint8_t*>(p);
  for (int32_t i = 0; i < count; i++) std::reverse(b + size * i, b + size * (i + 1));
}

int16_t SpecialSwapID(int16_t code, int32_t size) {
  // Codes with a remainder test take their first layout for whole multiples, 0 included: 1002
  // gives -133 for 116 bytes (2 x 58) and -18 for 100. Codes 1004 and 1008 compare exact sizes and
  // come back unchanged when none fits, which SwapData and Walk then refuse.
  const uint32_t s = uint32_t(size);
  switch (code) {
    case 1002: case 1005: return s % 58 == 0 ? -133 : -18;
    case 1003: return s % 144 == 0 ? -134 : -24;
    case 1004: return s == 54 ? -149 : s == 62 ? -135 : s == 58 ? -41 : code;
    case 1006: return s % 58 == 0 ? -137 : -4;
    case 1007: return s % 40 == 0 ? -136 : -91;
    case 1008: return s == 52 ? -144 : s == 56 ? -56 : s == 60 ? -159 : s == 64 ? -138 : code;
    case 1009: return s % 50 == 0 ? -145 : -59;
    case 1010: return s % 64 == 0 ? -146 : -68;
    case 1011: return s % 16 == 0 ? -147 : -33;
    case 1012: return s % 24 == 0 ? -148 : -40;
    case 1013: return s % 20 == 0 ? -150 : -139;
    case 1014: return s % 46 == 0 ? -52 : 1;
    case 1015: return s % 42 == 0 ? -53 : 1;
    case 1016: return s % 32 == 0 ? -156 : -100;
    case 1017: return s % 128 == 0 ? -118 : -157;
    default: return code;
  }
}

int32_t StructTypeSize(int16_t code, int32_t size) {
  code = SpecialSwapID(code, size);
  if (code >= 0 && code < 1000) return code;
  if (gIndex && IsLayout(code)) return LayoutSize(code);
  return 0;
}

bool SwapStructType(uint8_t* p, int32_t size, int16_t code, int16_t version) {
  if (!gIndex || code <= kSwapLayoutEnd) return false;
  code = SpecialSwapID(code, size);
  if (code >= 0 && code < 1000) {
    if (size < code) return false;
    SwapBytes(p, code, 1);
    return true;
  }
  return SwapStructure(p, size, code, version);
}

bool SwapStructure(uint8_t* p, int32_t size, int16_t code, int16_t) {
  return size >= 0 && Walk(p, size, size, code, 0);
}

bool SwapData(uint8_t* p, int32_t size, int16_t code, int16_t version) {
  if (!p || size < 0) return false;
  if (code <= kSwapChartRecord && code >= kSwapChartScript) return Special(p, size, code, version);
  const int32_t record = StructTypeSize(code, size);
  if (record <= 0 || SpecialSwapID(code, size) >= 1000) return false;
  // With 30-byte records, 60 bytes are two records and 70 fail for the 10 left over. But 45 bytes
  // count as one record with 15 bytes left alone, and 20 as one short record, converted as far as
  // it goes.
  const int32_t count = size / record >= 2 ? size / record : 1;
  if (count >= 2 && size % record != 0) return false;
  const int16_t resolved = SpecialSwapID(code, size);
  for (int32_t i = 0; i < count; i++) {
    uint8_t* at = p + i * record;
    const int32_t room = size - i * record;
    if (resolved >= 0) {
      if (room < resolved) return resolved == 1;
      SwapBytes(at, resolved, 1);
    } else if (!Walk(at, room, size, resolved, 0)) {
      return false;
    }
  }
  return true;
}

bool SwapFormatedText(uint8_t* p, int32_t room, uint8_t kind, int16_t) {
  if (kind >= 128) return true;  // a text, kept as it is
  // Bit 0x10 is tested first, so a kind with both bits set is taken as a 10-byte value plus a
  // 16-bit one. A kind with neither has nothing swapped.
  if (kind & 0x10) {
    if (room < 12) return false;
    SwapBytes(p, 10, 1);
    SwapBytes(p + 10, 2, 1);
  } else if (kind & 0x40) {
    if (room < 10) return false;
    SwapBytes(p, 10, 1);
  }
  return true;
}

bool SwapProcessData(uint8_t* item, int32_t length, int16_t id, int16_t, int16_t, bool, int16_t version) {
  if (id == 1 && length == 4) return SwapData(item, 4, -142, version);
  if (id != 1 && length == 8) return SwapData(item, 8, -143, version);
  return false;
}

bool SwapFormatTypes(uint8_t* item, int32_t length, int16_t id, int16_t owner, int16_t level, bool fromStored,
                     int16_t version) {
  if (length == 0) return true;
  if (level == 1 && IsByValueItemId(id)) return SwapData(item, length, -93, version);
  if (level == 3 && HasPointExceptions(owner)) {
    if (id == 1 && IsTreeItem(owner)) return SwapData(item, length, -92, version);
    return SwapData(item, length, kSwapExceptions, version);
  }
  if (owner == 285 && !(level == 1 && id == 285)) {
    // Item 1 is a process data list of its own; the cell ranges of item 2
    // have no stored layout, so such a list cannot be converted.
    if (id != 1) return false;
    // SwapListInOut takes a handle, so the item goes through a temporary one. It is copied back on
    // success, and a failure leaves the item in stored order.
    Handle temp = mem::NewHandle(length);
    if (!temp) return false;
    std::memcpy(*temp, item, size_t(length));
    const bool ok = SwapListInOut(temp, 0, 0, SwapProcessData, fromStored, version) != 0;
    if (ok) std::memcpy(item, *temp, size_t(length));
    mem::DisposeHandle(temp);
    return ok;
  }
  if (owner < 1 || owner > 321) return false;
  return SwapData(item, length, FormatItemLayout(owner), version);
}

int16_t SwapIt(int16_t code, intptr_t p1, intptr_t p2, intptr_t p3, int16_t version) {
  if (code >= 0 && code <= 33) return SwapFileSection(code, Handle(uint32_t(p1)), p2, p3, version);
  switch (code) {
    case kSwapFileHead:
    case kSwapBlockHead: {
      void** at = reinterpret_cast<void**>(p1);
      if (!at || !*at) return 0;
      uint8_t* b = static_cast<uint8_t*>(*at);
      if (code == kSwapFileHead) {  // magic, five 16-bit numbers with the 32-bit optional parts at 12
        // This header spans 18 bytes and the block header below 14. No length is passed, so the
        // caller must hold that many.
        SwapBytes(b, 4, 1);
        SwapBytes(b + 4, 2, 4);
        SwapBytes(b + 12, 4, 1);
        SwapBytes(b + 16, 2, 1);
      } else {  // magic, type, block number, size
        SwapBytes(b, 4, 1);
        SwapBytes(b + 4, 2, 1);
        SwapBytes(b + 6, 4, 2);
      }
      return 1;
    }
    case kSwapBeginIndex:
      // The first user builds the index, and later ones share it; a failed build counts nobody.
      if (gIndexUsers == 0 && !gIndex && !BuildIndex()) return 0;
      gIndexUsers++;
      return 1;
    case kSwapStartPass:
      return 1;
    case kSwapEndIndex:
      if (gIndexUsers == 0) return 0;
      if (--gIndexUsers == 0) ReleaseIndex();
      return 1;
    case kSwapPointsAndRects:
      gPointParts = 2;
      gRectParts = 4;
      return 1;
    default:
      return 0;
  }
}

uint8_t SwapLibraryType(Handle h, OSType type) {
  if (!BeginPass()) return 0;
  bool ok;
  switch (type) {
    case FourCC("LFNT"):
      ok = h && SwapFonts(h, kLibraryVersion);
      break;
    case FourCC("DESC"):
      // At most 302 bytes are converted; whatever follows in the item stays as stored.
      ok = h && SwapData(reinterpret_cast<uint8_t*>(*h), std::min<int32_t>(mem::GetSize(h), 302), -125,
                         kLibraryVersion);
      break;
    case FourCC("CHRN"):
      ok = h && SwapListInOut(h, 0, 0, SwapGatherTypes, true, kLibraryVersion);
      break;
    case FourCC("BACK"): case FourCC("TRAN"): case FourCC("TEMP"): case FourCC("PICT"): case FourCC("OUTH"):
    case FourCC("OBJT"): case FourCC("LNDX"): case FourCC("CHDA"): case FourCC("CHRT"):
      ok = true;
      break;
    default:
      ok = false;
      break;
  }
  return EndPass(ok);
}

uint8_t SwapTemplatePart(int16_t part, void* data, int32_t size) {
  if (!BeginPass()) return 0;
  uint8_t* p = static_cast<uint8_t*>(data);
  bool ok = p && size >= 0;
  if (ok) switch (part) {
      case 0: ok = SwapData(p, size, -151, kLibraryVersion); break;
      case 1: ok = SwapData(p, size, -123, kLibraryVersion); break;
      case 2: {
        Handle copy = mem::NewHandle(size);
        ok = copy && (std::memcpy(*copy, p, size_t(size)), SwapFonts(copy, kLibraryVersion));
        if (ok) std::memcpy(p, *copy, size_t(size));
        if (copy) mem::DisposeHandle(copy);
        break;
      }
      // Nothing is swapped for these parts. For the objects, part 5, the template reader passes
      // its swap flag on when it makes them native.
      case 3: case 5: break;
      case 4: ok = SwapData(p, size, -154, kLibraryVersion); break;
      case 6: ok = SwapData(p, size, -153, kLibraryVersion); break;
      default: ok = false; break;
    }
  return EndPass(ok);
}
