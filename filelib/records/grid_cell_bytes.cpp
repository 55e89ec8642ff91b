// Grid cells moved in one piece: the layout of a cell without a text and
// its one-move writer and reader.
#include "filelib/records/grid_cell_bytes.h"

#include <cstring>

#include "filelib/core/errors.h"
#include "filelib/streams/pdfloat.h"

namespace QPIO {

namespace {

// Where each field of a cell starts, from the cell's first byte (the cell
// is its stream's outermost structure, so alignment counts from there), and
// the cell's length with its closing pad. 0: the field is absent.
struct CellLayout {
  int32_t second = 0;
  int32_t value = 0;
  int32_t format = 0;
  int32_t extra = 0;
  int32_t used = 0;  // the end of the last field
  int32_t end = 0;
};

// The largest cell: head, second word, value slot, format, extra word and
// every pad between them.
constexpr int32_t kLargestCell = 48;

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
  return at;
}

bool Movable(const QPHandleStream& s, const GridCellForm& form) { return form.direct && s.GetStructDepth() == 0; }

constexpr unsigned char kFieldPad = 0xFB, kStructurePad = 0xBB;

}  // namespace

GridCellForm GridCellFormOf(const QPHandleStream& s) {
  const VPRInfo& vpr = s.GetVPRInfo();
  GridCellForm form;
  form.direct = !s.ShouldSwap() && !vpr.IsWin50File();
  form.winMemory = vpr.IsWinMem();
  form.keepsExtra = vpr.IsCommonFile() || vpr.IsMacMem();
  form.padsFields = s.GetAlignment() != kPackingNone;
  form.pack = s.GetPackValue();
  return form;
}

void WriteGridCell(QPHandleStream& s, const GridCellForm& form, const tInsideCellClass::data& d) {
  const uint8_t flags = d.Flags();
  if (!Movable(s, form) || (flags & kInsideText)) {
    s << d;
    return;
  }
  const CellLayout at = LayoutOf(form, flags);
  unsigned char bytes[kLargestCell];
  std::memset(bytes, kFieldPad, sizeof bytes);
  std::memcpy(bytes, &d.head, 4);
  if (at.second) {
    const int32_t none = -1;
    std::memcpy(bytes + at.second, &none, 4);
  }
  if (at.value) {
    const PdFloat out = TheFloatConverter().FloatNativeToDest(d.cell.value, s.GetTranslationParams());
    std::memcpy(bytes + at.value, out.bytes, 10);
  }
  if (at.format) std::memcpy(bytes + at.format, &d.cell.format, 2);
  if (at.extra) std::memcpy(bytes + at.extra, &d.cell.extra, 4);
  std::memset(bytes + at.used, kStructurePad, size_t(at.end - at.used));
  int32_t count = at.end;
  const int32_t err = s.PutBytesNoAlignment(bytes, count);
  if (err) LException::Throw(err);
}

void ReadGridCell(QPHandleStream& s, const GridCellForm& form, tInsideCellClass::data& d) {
  const int32_t start = s.GetMarker();
  const Handle block = s.GetDataHandle();
  if (!Movable(s, form) || !block || int64_t(start) + 4 > s.GetLength()) {
    s >> d;
    return;
  }
  const unsigned char* cell = reinterpret_cast<const unsigned char*>(*block) + start;
  uint32_t head;
  std::memcpy(&head, cell, 4);
  const uint8_t flags = uint8_t(head >> 24);
  const CellLayout at = LayoutOf(form, flags);
  if ((flags & kInsideText) || int64_t(start) + at.end > s.GetLength()) {
    s >> d;
    return;
  }
  d.head = head;
  d.cell.extra = 0;
  if (at.value) {
    PdFloat stored;
    std::memcpy(stored.bytes, cell + at.value, 10);
    d.cell.value = TheFloatConverter().FloatSourceToNative(stored, s.GetTranslationParams());
  }
  if (at.format) std::memcpy(&d.cell.format, cell + at.format, 2);
  if (at.extra) std::memcpy(&d.cell.extra, cell + at.extra, 4);
  s.SetMarker(start + at.end, kFromStart);
}

}  // namespace QPIO
