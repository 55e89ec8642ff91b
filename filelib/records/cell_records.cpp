// Cell records: the stream operators of the three cell shapes, format
// sharing in version-7 common files, and the Mac/Windows cell conversions.
#include "filelib/records/cell_records.h"

#include <algorithm>
#include <cstring>

#include "filelib/core/errors.h"
#include "filelib/core/memmanager.h"
#include "filelib/core/memory.h"
#include "filelib/streams/stream.h"

namespace QPIO {

std::vector<QPWinCell::data> s_uniqueCells;

namespace {

bool IsVersion7CommonFile(const VPRInfo& vpr) { return vpr.IsCommonFile() && vpr.IsVersion(7); }

// Releases a block handed over with a cell: through the memory manager
// when the library made it, else directly (the application's handles).
void ReleaseBlock(Handle h) {
  if (!h) return;
  if (TheMemManager().IsTracked(h)) QPIODisposeHandle(h);
  else mem::DisposeHandle(h);
}

// Text of a grid cell: even-padded 8-bit text in the Mac forms, 16-bit
// text in Windows memory, UTF-8 in the common file.
void SetGridTextInput(StringArrayClass& t, const VPRInfo& vpr) {
  if (vpr.IsCommonFile()) t.SetInputParamsForCommonFile();
  else if (vpr.IsWinMem()) t.SetInputParams(-1, 2, kStringNulTerminated);
  else t.SetInputParams(-2, 1, kStringNulTerminated);
}

void SetGridTextOutput(StringArrayClass& t, const VPRInfo& vpr) {
  if (vpr.IsCommonFile()) t.SetOutputParamsForCommonFile();
  else if (vpr.IsWinMem()) t.SetOutputParams(false, -1, 2, kStringNulTerminated);
  else t.SetOutputParams(false, -2, 1, kStringNulTerminated);
}

// Strings of a Windows cell: UTF-8 in the common file, MFC strings else.
void SetWinStringInput(StringArrayClass& t, const VPRInfo& vpr) {
  if (vpr.IsCommonFile()) t.SetInputParamsForCommonFile();
  else t.SetInputParams(-1, vpr.IsWinMem() ? 2 : 1, kStringMFC);
}

void SetWinStringOutput(StringArrayClass& t, const VPRInfo& vpr) {
  if (vpr.IsCommonFile()) t.SetOutputParamsForCommonFile();
  else t.SetOutputParams(false, -1, vpr.IsWinMem() ? 2 : 1, kStringMFC);
}

uint32_t ReadHead(QPStream& s) {
  uint32_t v;
  int32_t count = 4;
  int32_t err = s.GetBytesNoAlignment(&v, count);
  if (err) LException::Throw(err);
  if (count != 4) LException::Throw(kReadErr);
  if (s.ShouldSwap()) v = __builtin_bswap32(v);
  return v;
}

}  // namespace

// --- grid cell --------------------------------------------------------------

uint32_t GetBackRefIndex(const tInsideCellClass::data& d) { return d.head & 0xFFFFFF; }

QPStream& operator<<(QPStream& s, const tInsideCellClass::data& d) {
  if (!s.DataOutput()) return s;
  const VPRInfo& vpr = s.GetVPRInfo();
  const uint8_t flags = d.Flags();
  s.BeginStructIO(vpr.IsWinMem() ? 8 : 4);
  int32_t err = s.WriteIntegerNoAlignment(d.head);
  if (err) LException::Throw(err);
  if (vpr.IsWinMem()) s << int32_t(-1);
  if (flags & kInsideText) {
    StringArrayClass& text = const_cast<StringArrayClass&>(d.cell.text);
    SetGridTextOutput(text, vpr);
    s << text;
  } else if (flags & (kInsideValue | kInsideDate | kInsideFormat)) {
    s << d.cell.value;
    if (flags & kInsideFormat) {
      s << d.cell.format;
      if (vpr.IsCommonFile() || vpr.IsMacMem()) s << d.cell.extra;
    }
  }
  s.EndStructIO();
  return s;
}

QPStream& operator>>(QPStream& s, tInsideCellClass::data& d) {
  const VPRInfo& vpr = s.GetVPRInfo();
  s.BeginStructIO(vpr.IsWinMem() ? 8 : 4);
  d.head = ReadHead(s);
  if (vpr.IsWinMem()) {
    int32_t skip;
    s >> skip;
  }
  const uint8_t flags = d.Flags();
  d.cell.extra = 0;
  if (flags & kInsideText) {
    SetGridTextInput(d.cell.text, vpr);
    s >> d.cell.text;
  } else if (flags & (kInsideValue | kInsideDate | kInsideFormat)) {
    s >> d.cell.value;
    if (flags & kInsideFormat) {
      s >> d.cell.format;
      if (vpr.IsCommonFile() || vpr.IsMacMem()) s >> d.cell.extra;
    }
  }
  s.EndStructIO();
  return s;
}

void tInsideCellClass::Translate(QPStream& source, QPStream& destination, TranslationData&) {
  source >> cellData;
  destination << cellData;
}

void tInsideCellClass::Translate(QPStream& source, QPStream& destination, long, long& backRef, long& mark,
                                 TranslationData&) {
  source >> cellData;
  backRef = long(GetBackRefIndex(cellData));
  destination.BeginStructIO(4);
  mark = destination.GetAlignedMarkForSize(4);
  destination.EndStructIO();
  destination << cellData;
}

// --- exchange cell ----------------------------------------------------------

QPStream& operator<<(QPStream& s, const tCellClass::data& d) {
  if (!s.DataOutput()) return s;
  const VPRInfo& vpr = s.GetVPRInfo();
  const int32_t area = vpr.IsWinMem() ? 512 : 256;
  s.BeginStructIO(8);
  s << d.flags << d.type;
  const int32_t start = s.GetMarker();
  if (d.flags & kInsideText) {
    StringArrayClass& text = const_cast<StringArrayClass&>(d.cell.text);
    text.SetOutputParams(true, area, vpr.IsWinMem() ? 2 : 1, kStringLengthPrefixed);
    s << text;
  } else {
    s << d.cell.value << d.cell.format;
  }
  for (int32_t used = s.GetMarker() - start; used < area; used++) s << static_cast<unsigned char>(0xFF);
  s.EndStructIO();
  return s;
}

QPStream& operator>>(QPStream& s, tCellClass::data& d) {
  const VPRInfo& vpr = s.GetVPRInfo();
  const int32_t area = vpr.IsWinMem() ? 512 : 256;
  s.BeginStructIO(8);
  s >> d.flags >> d.type;
  const int32_t start = s.GetMarker();
  if (d.flags & kInsideText) {
    d.cell.text.SetInputParams(area, vpr.IsWinMem() ? 2 : 1, kStringLengthPrefixed);
    s >> d.cell.text;
  } else {
    s >> d.cell.value >> d.cell.format;
  }
  const int32_t used = s.GetMarker() - start;
  if (used < area) s.SetMarker(area - used, kFromMark);
  s.EndStructIO();
  return s;
}

void tCellClass::Translate(QPStream& source, QPStream& destination, TranslationData&) {
  data d;
  source >> d;
  destination << d;
}

// --- Windows cell -----------------------------------------------------------

bool LogFontClass::EqualLogFonts(const data& a, const data& b) {
  return a.height == b.height && a.width == b.width && a.escapement == b.escapement &&
         a.orientation == b.orientation && a.weight == b.weight && a.italic == b.italic &&
         a.underline == b.underline && a.strikeOut == b.strikeOut && a.charSet == b.charSet &&
         a.outPrecision == b.outPrecision && a.clipPrecision == b.clipPrecision && a.quality == b.quality &&
         a.pitchAndFamily == b.pitchAndFamily;
}

QPStream& operator<<(QPStream& s, const LogFontClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  s << d.height << d.width << d.escapement << d.orientation << d.weight << d.italic << d.underline << d.strikeOut
    << d.charSet << d.outPrecision << d.clipPrecision << d.quality << d.pitchAndFamily;
  s.EndStructIO();
  return s;
}

QPStream& operator>>(QPStream& s, LogFontClass::data& d) {
  s.BeginStructIO(4);
  s >> d.height >> d.width >> d.escapement >> d.orientation >> d.weight >> d.italic >> d.underline >> d.strikeOut >>
      d.charSet >> d.outPrecision >> d.clipPrecision >> d.quality >> d.pitchAndFamily;
  s.EndStructIO();
  return s;
}

bool QPWinCell::FormatsAreTheSame(const data& a, const data& b) {
  const uint32_t compared = 0x10 | 0x20 | 0x40 | 0x80 | 0x100 | 0x800 | 0x1000 | 0x2000 | 0x8000 | 0x40000 |
                            0x80000 | 0x1000000 | 0x2000000 | 0x4000000;
  return ((a.propertyMask ^ b.propertyMask) & compared) == 0 && a.attribute1 == b.attribute1 &&
         a.formatKind == b.formatKind && a.decimals == b.decimals && a.attribute2 == b.attribute2 &&
         a.numberKind == b.numberKind && a.attribute3 == b.attribute3 && a.attribute4 == b.attribute4 &&
         a.attribute5 == b.attribute5 && a.attribute6 == b.attribute6 && a.attribute7 == b.attribute7 &&
         a.attribute8 == b.attribute8 && a.attribute9 == b.attribute9 && a.attribute10 == b.attribute10 &&
         a.attribute11 == b.attribute11 && a.attribute12 == b.attribute12 && a.alignment == b.alignment &&
         a.attribute13 == b.attribute13 && a.attribute14 == b.attribute14 && a.attribute15 == b.attribute15 &&
         a.extraLong == b.extraLong && LogFontClass::EqualLogFonts(a.font, b.font) &&
         std::strcmp(a.fontFaceName.GetString(), b.fontFaceName.GetString()) == 0;
}

namespace {

// Scalar fields written one after another. Outside any structure no field
// is padded, so a run of them goes to the stream as one block, in the
// stream's byte order; inside one each field is written as it comes.
class FieldRun {
 public:
  explicit FieldRun(QPStream& s) : FieldRun(s, own_, sizeof own_, ownUsed_) {}
  // Gathers into bytes (capacity of them, used of them taken), which
  // outlive the run: a run of many cells.
  FieldRun(QPStream& s, unsigned char* bytes, size_t capacity, size_t& used)
      : s_(s), buffered_(s.GetStructDepth() == 0), bytes_(bytes), capacity_(capacity), used_(used) {}
  template <class T>
  FieldRun& operator<<(T v) {
    if (!buffered_) {
      Flush();
      s_ << v;
      return *this;
    }
    if (used_ + sizeof v > capacity_) Flush();
    unsigned char* at = bytes_ + used_;
    std::memcpy(at, &v, sizeof v);
    if (s_.ShouldSwap()) std::reverse(at, at + sizeof v);
    used_ += sizeof v;
    return *this;
  }
  // A text field: outside any structure its bytes join the run where the
  // field's form allows (see StringArrayClass::FileBytes).
  FieldRun& Text(StringArrayClass& text) {
    if (buffered_) {
      unsigned char bytes[StringArrayClass::kLongestVariable8];
      const int32_t n = text.FileBytes(s_.GetVPRInfo(), bytes);
      if (n >= 0) {
        Append(bytes, size_t(n));
        return *this;
      }
    }
    Flush();
    s_ << text;
    return *this;
  }
  void Flush() {
    if (used_ == 0) return;
    const int32_t n = int32_t(used_);
    used_ = 0;
    s_.WriteBlock(bytes_, n);
  }

 private:
  void Append(const unsigned char* bytes, size_t n) {
    if (used_ + n > capacity_) Flush();
    if (n > capacity_) {
      s_.WriteBlock(bytes, int32_t(n));
      return;
    }
    std::memcpy(bytes_ + used_, bytes, n);
    used_ += n;
  }

  QPStream& s_;
  const bool buffered_;
  unsigned char own_[128];
  size_t ownUsed_ = 0;
  unsigned char* const bytes_;
  const size_t capacity_;
  size_t& used_;
};

// Fields 28 to 33, common to the full and the short form, into run.
void WriteCellTail(QPStream& s, QPWinCell::data& d, FieldRun& run) {
  if (d.propertyMask & kWinExtraPresent) {
    run << d.extraLong << d.extraSize;
    if (d.extraSize > 0 && d.extraHandle) {
      run.Flush();
      int32_t count = d.extraSize;
      int32_t err = s.PutBytesNoAlignment(*d.extraHandle, count);
      if (err) LException::Throw(err);
    }
    ReleaseBlock(d.extraHandle);
    d.extraHandle = nullptr;
    d.extraSize = 0;
  }
  run << d.column << d.row << d.value;
}

void WriteCellTail(QPStream& s, QPWinCell::data& d) {
  FieldRun run(s);
  WriteCellTail(s, d, run);
  run.Flush();
}

// Reads scalar fields that follow one another: outside any structure, as
// one block in the stream's byte order; inside one, field by field.
template <class... T>
void ReadFields(QPStream& s, T&... fields) {
  if (s.GetStructDepth() != 0) {
    (s >> ... >> fields);
    return;
  }
  unsigned char bytes[(sizeof(T) + ...)];
  s.ReadBlock(bytes, int32_t(sizeof bytes));
  const unsigned char* at = bytes;
  auto take = [&](auto& field) {
    unsigned char b[sizeof field];
    std::memcpy(b, at, sizeof b);
    if (s.ShouldSwap()) std::reverse(b, b + sizeof b);
    std::memcpy(&field, b, sizeof b);
    at += sizeof b;
  };
  (take(fields), ...);
}

// A field of the peeked bytes at at, in the stream's byte order.
template <class T>
T PeekedField(const unsigned char* at, bool swap) {
  unsigned char b[sizeof(T)];
  std::memcpy(b, at, sizeof b);
  if (swap) std::reverse(b, b + sizeof b);
  T field;
  std::memcpy(&field, b, sizeof b);
  return field;
}

// The bytes a short cell of a plain value or a short text takes.
constexpr int32_t kPeekedCell = 96;

// The short form of a common-file cell outside any structure, read from
// bytes peeked ahead in one read: answers false, with the stream where it
// was, when they do not hold the whole cell (a long text) or the cell
// brings a block of its own, which the stream then reads.
bool ReadPeekedShortCell(QPStream& s, QPWinCell::data& d) {
  if (s.GetStructDepth() != 0) return false;
  const int32_t start = s.GetMarker();
  unsigned char copied[kPeekedCell];
  int32_t count = kPeekedCell;
  const unsigned char* bytes = s.PeekInPlace(count);
  if (!bytes) {
    count = s.PeekData(copied, kPeekedCell);
    bytes = copied;
  }
  // The sharing index, the record kind and the property mask come before
  // the text; the cell type and decimals, the extra fields where the mask
  // says so, the column, the row and the value after it.
  constexpr int32_t kHead = 8, kTail = 20, kExtra = 8;
  if (count < kHead) return false;
  const bool swap = s.ShouldSwap();
  const int16_t index = PeekedField<int16_t>(bytes, swap);
  if (index < 0 || size_t(index) >= s_uniqueCells.size()) return false;
  const VPRInfo& vpr = s.GetVPRInfo();
  const QPWinCell::data& format = s_uniqueCells[size_t(index)];
  const uint32_t propertyMask = PeekedField<uint32_t>(bytes + 4, swap);
  // The fields are taken into locals: the cell's fields change only when
  // it is read whole (a text read here is read again from the stream).
  SetWinStringInput(d.text, vpr);
  const int32_t text = d.text.ReadFileBytes(vpr, bytes + kHead, count - kHead);
  if (text < 0) return false;
  const bool extra = (propertyMask & kWinExtraPresent) != 0;
  const unsigned char* at = bytes + kHead + text;
  if (kHead + text + kTail + (extra ? kExtra : 0) > count) return false;
  const unsigned char* types = at;
  at += 4;
  uint32_t extraLong = 0;
  int32_t extraSize = 0;
  if (extra) {
    extraLong = PeekedField<uint32_t>(at, swap);
    extraSize = PeekedField<int32_t>(at + 4, swap);
    if (extraSize > 0) return false;
    at += kExtra;
  }
  d.cellType = PeekedField<int16_t>(types, swap);
  d.decimals = PeekedField<int16_t>(types + 2, swap);
  d.extraLong = extraLong;
  d.extraSize = extraSize;
  d.alignment = format.alignment;
  d.formatKind = format.formatKind;
  d.recordKind = PeekedField<int16_t>(bytes + 2, swap);
  d.propertyMask = propertyMask;
  d.extraHandle = nullptr;
  d.column = PeekedField<int32_t>(at, swap);
  d.row = PeekedField<int32_t>(at + 4, swap);
  d.value = PeekedField<double>(at + 8, swap);
  s.SetMarker(start + int32_t(at + 16 - bytes), kFromStart);
  return true;
}

void ReadCellTail(QPStream& s, QPWinCell::data& d) {
  d.extraLong = 0;
  d.extraSize = 0;
  d.extraHandle = nullptr;
  if (d.propertyMask & kWinExtraPresent) {
    ReadFields(s, d.extraLong, d.extraSize);
    if (d.extraSize > 0) {
      if (d.extraSize > s.GetLength() - s.GetMarker()) LException::Throw(kErrBadStoredSize);
      Handle h = QPIONewHandle(d.extraSize);
      if (!h) LException::Throw(mem::LastError());
      int32_t count = d.extraSize;
      int32_t err = s.GetBytesNoAlignment(*h, count);
      if (err || count != d.extraSize) {
        QPIODisposeHandle(h);
        LException::Throw(err ? err : kReadErr);
      }
      d.extraHandle = h;
    }
  }
  ReadFields(s, d.column, d.row, d.value);
}

void WriteFullCell(QPStream& s, QPWinCell::data& d) {
  const VPRInfo& vpr = s.GetVPRInfo();
  for (StringArrayClass* t : {&d.text, &d.secondText, &d.thirdText, &d.fontFaceName}) SetWinStringOutput(*t, vpr);
  s << d.recordKind << d.propertyMask << d.text << d.secondText << d.thirdText << d.cellType << d.attribute1
    << d.formatKind << d.decimals << d.attribute2 << d.numberKind << d.attribute3 << d.attribute4 << d.attribute5
    << d.attribute6 << d.attribute7 << d.attribute8 << d.attribute9 << d.attribute10 << d.attribute11
    << d.attribute12 << d.alignment << d.attribute13 << d.attribute14 << d.attribute15 << d.font << d.fontFaceName;
  WriteCellTail(s, d);
}

void ReadFullCell(QPStream& s, QPWinCell::data& d) {
  d = QPWinCell::data();
  const VPRInfo& vpr = s.GetVPRInfo();
  for (StringArrayClass* t : {&d.text, &d.secondText, &d.thirdText, &d.fontFaceName}) SetWinStringInput(*t, vpr);
  s >> d.recordKind >> d.propertyMask >> d.text >> d.secondText >> d.thirdText >> d.cellType >> d.attribute1 >>
      d.formatKind >> d.decimals >> d.attribute2 >> d.numberKind >> d.attribute3 >> d.attribute4 >> d.attribute5 >>
      d.attribute6 >> d.attribute7 >> d.attribute8 >> d.attribute9 >> d.attribute10 >> d.attribute11 >>
      d.attribute12 >> d.alignment >> d.attribute13 >> d.attribute14 >> d.attribute15 >> d.font >> d.fontFaceName;
  ReadCellTail(s, d);
}

// The fields of the short form, behind its sharing index.
void ReadShortCell(QPStream& s, QPWinCell::data& d) {
  SetWinStringInput(d.text, s.GetVPRInfo());
  ReadFields(s, d.recordKind, d.propertyMask);
  s >> d.text;
  ReadFields(s, d.cellType, d.decimals);
  ReadCellTail(s, d);
}

// The table keeps formats only: never a block that a cell owns.
void AppendUnique(const QPWinCell::data& d) {
  s_uniqueCells.push_back(d);
  s_uniqueCells.back().extraHandle = nullptr;
  s_uniqueCells.back().extraSize = 0;
}

}  // namespace

namespace {

// Writes d as s << d does, the fields of its short form into run, which
// the caller flushes.
void WriteWinCell(QPStream& s, QPWinCell::data& d, FieldRun& run) {
  if (!IsVersion7CommonFile(s.GetVPRInfo())) {
    run.Flush();
    WriteFullCell(s, d);
    return;
  }
  const size_t searched = s_uniqueCells.size() < 32768 ? s_uniqueCells.size() : 32768;
  for (size_t i = 0; i < searched; i++) {
    if (QPWinCell::FormatsAreTheSame(s_uniqueCells[i], d)) {
      SetWinStringOutput(d.text, s.GetVPRInfo());
      run << int16_t(i) << d.recordKind << d.propertyMask;
      run.Text(d.text);
      run << d.cellType << d.decimals;
      WriteCellTail(s, d, run);
      return;
    }
  }
  run.Flush();
  s << int16_t(-1);
  AppendUnique(d);
  WriteFullCell(s, d);
}

// The bytes a run of cells gathers before they reach the stream.
constexpr size_t kGatheredCellBytes = 1 << 16;

}  // namespace

QPStream& operator<<(QPStream& s, QPWinCell::data& d) {
  if (!s.DataOutput()) return s;
  FieldRun run(s);
  WriteWinCell(s, d, run);
  run.Flush();
  return s;
}

WinCellRun::WinCellRun(QPStream& s) : s_(s), gathered_(kGatheredCellBytes) {}

void WinCellRun::Write(QPWinCell::data& d) {
  if (!s_.DataOutput()) return;
  FieldRun run(s_, gathered_.data(), gathered_.size(), used_);
  WriteWinCell(s_, d, run);
}

void WinCellRun::Flush() { FieldRun(s_, gathered_.data(), gathered_.size(), used_).Flush(); }

QPStream& operator>>(QPStream& s, QPWinCell::data& d) {
  if (!IsVersion7CommonFile(s.GetVPRInfo())) {
    ReadFullCell(s, d);
    return s;
  }
  int16_t index;
  s >> index;
  if (index < 0) {
    ReadFullCell(s, d);
    AppendUnique(d);
    return s;
  }
  if (size_t(index) >= s_uniqueCells.size()) LException::Throw(kErrIndexOutOfRange, "Cell format index out of range");
  d = s_uniqueCells[size_t(index)];
  ReadShortCell(s, d);
  return s;
}

void ReadWinCellForGrid(QPStream& s, QPWinCell::data& d) {
  if (!IsVersion7CommonFile(s.GetVPRInfo())) {
    s >> d;
    return;
  }
  if (ReadPeekedShortCell(s, d)) return;
  int16_t index;
  s >> index;
  if (index < 0) {
    ReadFullCell(s, d);
    AppendUnique(d);
    return;
  }
  if (size_t(index) >= s_uniqueCells.size()) LException::Throw(kErrIndexOutOfRange, "Cell format index out of range");
  // What MakeMacCell takes from the shared format; the short form brings
  // the rest.
  const QPWinCell::data& format = s_uniqueCells[size_t(index)];
  d.alignment = format.alignment;
  d.formatKind = format.formatKind;
  ReadShortCell(s, d);
}

void QPWinCell::Translate(QPStream& source, QPStream& destination, TranslationData&) {
  data d;
  source >> d;
  destination << d;
  ReleaseBlock(d.extraHandle);  // a destination that took no output leaves the block here
}

// --- conversions ------------------------------------------------------------

namespace {

const QPWinCell::data& FreshWinCell() {
  static const QPWinCell::data fresh;
  return fresh;
}

}  // namespace

int16_t MacAlignmentToWinAlignment(uint8_t flags) {
  switch (flags & kInsideAlignMask) {
    case 4: return 2;
    case 2: return 4;
    case 1: return 1;
    default: return 0;
  }
}

bool IsCurrencyFormat(uint8_t kind) {
  if (kind > 127) return false;
  switch (kind & 0x0F) {
    case 1: case 7: case 8: case 9: case 10: case 11: return true;
    default: return false;
  }
}

uint8_t UGCellTypeToMacCellType(uint16_t cellType) {
  switch (cellType) {
    case 1: return 0x80;
    case 2: case 5: return 0x50;
    case 3: return 0x40;
    case 4: return 0x70;
    default: return 0;
  }
}

void ResetWinCellFields(QPWinCell::data& win) {
  const QPWinCell::data& fresh = FreshWinCell();
  win.recordKind = fresh.recordKind;
  win.propertyMask = fresh.propertyMask;
  win.cellType = fresh.cellType;
  win.attribute1 = fresh.attribute1;
  win.formatKind = fresh.formatKind;
  win.decimals = fresh.decimals;
  win.attribute2 = fresh.attribute2;
  win.numberKind = fresh.numberKind;
  win.attribute3 = fresh.attribute3;
  win.attribute4 = fresh.attribute4;
  win.attribute5 = fresh.attribute5;
  win.attribute6 = fresh.attribute6;
  win.attribute7 = fresh.attribute7;
  win.attribute8 = fresh.attribute8;
  win.attribute9 = fresh.attribute9;
  win.attribute10 = fresh.attribute10;
  win.attribute11 = fresh.attribute11;
  win.attribute12 = fresh.attribute12;
  win.alignment = fresh.alignment;
  win.attribute13 = fresh.attribute13;
  win.attribute14 = fresh.attribute14;
  win.attribute15 = fresh.attribute15;
  win.font = fresh.font;
  win.extraLong = fresh.extraLong;
  win.extraSize = fresh.extraSize;
  win.extraHandle = fresh.extraHandle;
  win.column = fresh.column;
  win.row = fresh.row;
  win.value = fresh.value;
}

void CopyMacCellToWinCell(const tInsideCellClass& mac, QPWinCell::data& win) {
  const tInsideCellClass::data& m = mac.cellData;
  const uint8_t flags = m.Flags();
  const uint8_t kind = uint8_t(uint16_t(m.cell.format) >> 8);
  const int16_t decimals = int16_t(m.cell.format & 0x0F);
  const double value = PdFloatToDouble(m.cell.value);
  auto alignment = [&](int16_t byDefault) {
    int16_t a = MacAlignmentToWinAlignment(flags);
    win.alignment = a ? a : byDefault;
    win.propertyMask |= kWinAlignmentSet;
  };
  if ((flags & kInsideDate) || ((flags & kInsideValue) && m.cell.format < 0)) {
    win.cellType = 4;
    win.formatKind = kind;
    win.propertyMask |= kWinFormatKindSet;
    alignment(2);
    win.value = value;
  } else if (flags & kInsideValue) {
    if (IsCurrencyFormat(kind)) {
      win.cellType = 5;
      win.value = value;
      win.decimals = decimals;
      win.propertyMask |= kWinDecimalsSet;
      win.formatKind = kind;
      win.propertyMask |= kWinFormatKindSet;
    } else if (kind == 5 || !(flags & kInsideFormat)) {
      // Shown without a format: kind 5, or a value that has no format of
      // its own (reading type 2 back would give it format 0).
      win.cellType = 3;
      win.value = value;
    } else {
      win.cellType = 2;
      win.value = value;
      win.formatKind = kind;
      win.decimals = decimals;
      win.propertyMask |= kWinDecimalsSet;
      win.numberKind = kind;
      win.propertyMask |= kWinFormatKindSet;
    }
    alignment(2);
  } else if (flags & kInsideText) {
    win.cellType = 1;
    win.text = m.cell.text;
    win.propertyMask |= kWinTextSet;
    alignment(1);
  } else {
    // A cell with nothing in it that keeps a format or an alignment for
    // what will be entered there: type 0 with the format and the alignment
    // as they are set, without the defaults of a value or a text.
    if (flags & kInsideFormat) {
      win.formatKind = kind;
      win.decimals = decimals;
      win.propertyMask |= kWinFormatKindSet | kWinDecimalsSet;
    }
    if (flags & kInsideAlignSet) {
      win.alignment = MacAlignmentToWinAlignment(flags);
      win.propertyMask |= kWinAlignmentSet;
    }
  }
  win.extraLong = m.cell.extra;
  win.propertyMask |= kWinFromMac | kWinExtraPresent;
}

// The Mac alignment bits of a Windows alignment.
static uint8_t WinAlignmentBits(int16_t alignment) {
  switch (alignment) {
    case 1: return 1;
    case 2: return 4;
    case 4: return 2;
    default: return 0;
  }
}

// The same for a value or a text: the Windows value that stands for the
// cell's default (1 for text, 2 for numbers) comes back as the default, so
// an explicitly set alignment survives the common file.
static uint8_t WinAlignmentToMacAlignment(int16_t alignment, bool text) {
  return alignment == (text ? 1 : 2) ? 0 : WinAlignmentBits(alignment);
}

tInsideCellClass MakeMacCell(const QPWinCell::data& win, long backRef) {
  tInsideCellClass mac;
  FillMacCell(win, backRef, mac);
  return mac;
}

// The format and alignment of an empty cell this library wrote: they were
// stored only as they were set, so no default stands for none.
static uint8_t EmptyCellFlags(const QPWinCell::data& win) {
  if (win.cellType != 0 || !(win.propertyMask & kWinFromMac)) return 0;
  uint8_t flags = (win.propertyMask & kWinFormatKindSet) ? kInsideFormat : 0;
  if (win.propertyMask & kWinAlignmentSet) {
    uint8_t a = WinAlignmentBits(win.alignment);
    if (a) flags |= uint8_t(kInsideAlignSet | a);
  }
  return flags;
}

void FillMacCell(const QPWinCell::data& win, long backRef, tInsideCellClass& mac) {
  uint8_t flags = UGCellTypeToMacCellType(uint16_t(win.cellType));
  if (flags && (win.propertyMask & kWinAlignmentSet)) {
    uint8_t a = WinAlignmentToMacAlignment(win.alignment, win.cellType == 1);
    if (a) flags |= uint8_t(kInsideAlignSet | a);
  }
  if (!flags) flags = EmptyCellFlags(win);
  mac.macFlags = flags;
  tData& cell = mac.cellData.cell;
  cell.value = PdFloatFromDouble(0);
  cell.format = 0;
  cell.extra = 0;
  if (win.cellType == 1) {
    cell.text = win.text;
  } else {
    int32_t kind = 0;
    if (win.cellType == 5) kind = 1;
    else if ((win.propertyMask & kWinFormatKindSet) && win.formatKind < 256) kind = win.formatKind;
    if (win.cellType == 4) kind |= 0x80;
    cell.format = int16_t(uint16_t(((kind & 0xFF) << 8) | (win.decimals & 0xFF)));
    cell.extra = win.extraLong;
    cell.value = PdFloatFromDouble(win.value);
  }
  mac.cellData.head = uint32_t(flags) << 24 | (uint32_t(backRef) & 0xFFFFFF);
}

}  // namespace QPIO
