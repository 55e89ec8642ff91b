// Grid cells moved in one piece: the layout of a cell without a text and
// its one-move writer and reader.
#include "filelib/records/grid_cell_bytes.h"

#include <cstring>

#include "filelib/core/errors.h"
#include "filelib/streams/pdfloat.h"

namespace QPIO {

namespace {

using CellLayout = GridCellForm::Layout;

// The flags a layout depends on, as an index of the form's layouts.
int32_t LayoutIndex(uint8_t flags) { return (flags & (kInsideValue | kInsideDate | kInsideFormat)) >> 4; }

// The largest cell: head, second word, value slot, format, extra word and
// every pad between them.
constexpr int32_t kLargestCell = 48;
static_assert(sizeof(GridCellForm::Layout::blank) == kLargestCell, "a blank cell holds the largest");

constexpr unsigned char kFieldPad = 0xFB, kStructurePad = 0xBB;

// The buffer a run of cells gathers in.
constexpr int32_t kGatheredBytes = 1 << 16;

// Fields are placed from the cell's first byte: the cell is its stream's
// outermost structure, so alignment counts from there.
// A field of size bytes placed after offset, padded as the stream pads one.
int32_t FieldAt(const GridCellForm& form, int32_t offset, int32_t size) {
  if (!form.padsFields || offset < 1) return offset;
  const int32_t a = size < form.pack ? size : form.pack;
  if (a == 0) return offset;
  const int32_t rem = offset % a;
  return rem > 0 ? offset + a - rem : offset;
}

CellLayout LayoutOf(const GridCellForm& form, uint8_t flags) {
  CellLayout at;
  int32_t offset = 4;
  if (form.winMemory) {
    at.second = FieldAt(form, offset, 4);
    offset = at.second + 4;
  }
  if (flags & (kInsideValue | kInsideDate | kInsideFormat)) {
    at.value = FieldAt(form, offset, 8);
    offset = at.value + 10;  // the two single bytes behind the double never pad
    if (flags & kInsideFormat) {
      at.format = FieldAt(form, offset, 2);
      offset = at.format + 2;
      if (form.keepsExtra) {
        at.extra = FieldAt(form, offset, 4);
        offset = at.extra + 4;
      }
    }
  }
  at.used = offset;
  // The closing pad follows the pack value whatever the packing says.
  const int32_t structure = form.winMemory ? 8 : 4;
  const int32_t a = structure < form.pack ? structure : form.pack;
  if (a > 0 && offset % a > 0) offset += a - offset % a;
  at.end = offset;
  std::memset(at.blank, kFieldPad, sizeof at.blank);
  std::memset(at.blank + at.used, kStructurePad, size_t(at.end - at.used));
  return at;
}

bool Movable(const QPHandleStream& s, const GridCellForm& form) { return form.direct && s.GetStructDepth() == 0; }

}  // namespace

GridCellForm GridCellFormOf(const QPHandleStream& s) {
  const VPRInfo& vpr = s.GetVPRInfo();
  GridCellForm form;
  form.direct = !s.ShouldSwap() && !vpr.IsWin50File();
  form.winMemory = vpr.IsWinMem();
  form.keepsExtra = vpr.IsCommonFile() || vpr.IsMacMem();
  form.padsFields = s.GetAlignment() != kPackingNone;
  form.pack = s.GetPackValue();
  form.valueAsIs = TheFloatConverter().KeepsBytesWith(s.GetTranslationParams());
  for (uint8_t flags : {0, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70})
    form.layouts[LayoutIndex(flags)] = LayoutOf(form, flags);
  return form;
}

namespace {

// The bytes of a cell that moves in one piece, placed at out (room for
// the largest cell): answers their count, or 0 for a text cell, which takes
// the operators' road.
int32_t MovedCellBytes(const GridCellForm& form, const TranslationParams& params, const tInsideCellClass::data& d,
                       unsigned char* out) {
  const uint8_t flags = d.Flags();
  if (flags & kInsideText) return 0;
  const CellLayout& at = form.layouts[LayoutIndex(flags)];
  std::memcpy(out, at.blank, kLargestCell);
  std::memcpy(out, &d.head, 4);
  if (at.second) {
    const int32_t none = -1;
    std::memcpy(out + at.second, &none, 4);
  }
  if (at.value) {
    if (form.valueAsIs) {
      std::memcpy(out + at.value, d.cell.value.bytes, 10);
    } else {
      const PdFloat stored = TheFloatConverter().FloatNativeToDest(d.cell.value, params);
      std::memcpy(out + at.value, stored.bytes, 10);
    }
  }
  if (at.format) std::memcpy(out + at.format, &d.cell.format, 2);
  if (at.extra) std::memcpy(out + at.extra, &d.cell.extra, 4);
  return at.end;
}

void PutAll(QPHandleStream& s, const unsigned char* bytes, int32_t count) {
  const int32_t err = s.PutBytesNoAlignment(bytes, count);
  if (err) LException::Throw(err);
}

}  // namespace

void WriteGridCell(QPHandleStream& s, const GridCellForm& form, const tInsideCellClass::data& d) {
  unsigned char bytes[kLargestCell];
  const int32_t count = Movable(s, form) ? MovedCellBytes(form, s.GetTranslationParams(), d, bytes) : 0;
  if (count == 0) s << d;
  else PutAll(s, bytes, count);
}

GridCellRun::GridCellRun(QPHandleStream& s, const GridCellForm& form)
    : s_(s), form_(form), movable_(Movable(s, form)) {
  if (movable_) gathered_.resize(size_t(kGatheredBytes));
}

int32_t GridCellRun::Write(const tInsideCellClass::data& d) {
  if (movable_) {
    if (used_ > kGatheredBytes - kLargestCell) Flush();
    const int32_t count = MovedCellBytes(form_, s_.GetTranslationParams(), d, gathered_.data() + used_);
    if (count > 0) {
      used_ += count;
      return count;
    }
  }
  Flush();
  const int32_t before = s_.GetMarker();
  s_ << d;
  return s_.GetMarker() - before;
}

void GridCellRun::Flush() {
  if (used_ == 0) return;
  const int32_t count = used_;
  used_ = 0;
  PutAll(s_, gathered_.data(), count);
}

namespace {

// A cell at start that moves in one piece, read from the stream's block:
// answers its length, or 0 with nothing read for a cell that takes the
// operators' road.
int32_t MovedCellRead(QPHandleStream& s, const GridCellForm& form, int32_t start, tInsideCellClass::data& d) {
  const Handle block = s.GetDataHandle();
  const int32_t length = s.GetLength();
  if (!Movable(s, form) || !block || start < 0 || int64_t(start) + 4 > length) return 0;
  const unsigned char* cell = reinterpret_cast<const unsigned char*>(*block) + start;
  uint32_t head;
  std::memcpy(&head, cell, 4);
  const uint8_t flags = uint8_t(head >> 24);
  const CellLayout& at = form.layouts[LayoutIndex(flags)];
  if ((flags & kInsideText) || int64_t(start) + at.end > length) return 0;
  d.head = head;
  d.cell.extra = 0;
  if (at.value) {
    PdFloat stored;
    std::memcpy(stored.bytes, cell + at.value, 10);
    d.cell.value = form.valueAsIs ? stored : TheFloatConverter().FloatSourceToNative(stored, s.GetTranslationParams());
  }
  if (at.format) std::memcpy(&d.cell.format, cell + at.format, 2);
  if (at.extra) std::memcpy(&d.cell.extra, cell + at.extra, 4);
  return at.end;
}

}  // namespace

void ReadGridCell(QPHandleStream& s, const GridCellForm& form, tInsideCellClass::data& d) {
  const int32_t start = s.GetMarker();
  const int32_t length = MovedCellRead(s, form, start, d);
  if (length == 0) s >> d;
  else s.SetMarker(start + length, kFromStart);
}

void ReadGridCellAt(QPHandleStream& s, const GridCellForm& form, int32_t at, tInsideCellClass::data& d) {
  if (MovedCellRead(s, form, at, d) > 0) return;
  s.SetMarker(at, kFromStart);
  s >> d;
}

}  // namespace QPIO
