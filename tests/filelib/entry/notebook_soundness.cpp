// The soundness of a read notebook, slot by slot.
#include "notebook_soundness.h"

#include <cstdint>
#include <cstring>

#include "foundation/cellgrid.h"
#include "foundation/liststore.h"
#include "notebook_reads.h"
#include "saved_notebook.h"

namespace fixtures {

using readfix::MemI16;
using readfix::MemU32;

namespace {

// Handle slots of the memory notebook's head.
const size_t kHeadSlots[] = {48,  52,  56,  60,  64,  86,  90,  126, 154,  158,  162,  166,  170,
                             202, 206, 220, 318, 322, 582, 586, 590, 594,  598,  602,  606,  610,
                             614, 1814, 1818, 1822, 1826, 1830, 1834, 1848, 1852, 1856, 1860, 1864};
constexpr size_t kHeadSize = 1908, kSheetSize = 1166, kSheetCountAt = 1840, kSheetCountKeptAt = 1838;
constexpr size_t kSheetFlagsAt = 66, kDrawingSize = 108;
constexpr uint32_t kNotDataSheet = 0x2 | 0x10 | 0x20;
// A drawing read from a file has its window state in the window block
// array; its own slot says so.
constexpr uint32_t kStateInBlockArray = 0xFFFFFFFFu;

bool LiveOrNone(uint32_t ref) { return ref == 0 || mem::IsHandle(Handle(ref)); }

}  // namespace

std::string Unsoundness(Handle nb, const QPIO::MFileHeaderStruct& summary) {
  if (!mem::IsHandle(nb)) return "no notebook handle";
  const size_t size = size_t(mem::GetSize(nb));
  if (size < kHeadSize) return "no head";
  const int16_t sheets = MemI16(nb, kSheetCountAt);
  if (sheets < 1) return "no sheets";
  if ((size - kHeadSize) % kSheetSize != 0) return "a part of a sheet record";
  const size_t records = (size - kHeadSize) / kSheetSize;
  if (records < size_t(sheets)) return "fewer sheet records than the count";
  if (MemI16(nb, kSheetCountKeptAt) != sheets) return "the two sheet counts differ";
  // A common file counts its sheets in its header too; a Windows 5.0 file
  // may hold sheets without Mac records, rebuilt behind the counted ones.
  const bool common = summary.isCompoundFile == 1 && summary.fileVersion == 6;
  if (common && (summary.numberOfSheets != sheets || records != size_t(sheets)))
    return "the sheet records or the header's count differ from the head's";
  for (size_t at : kHeadSlots)
    if (!LiveOrNone(MemU32(nb, at))) return "head slot " + std::to_string(at);
  for (size_t at : {size_t(52), size_t(56), size_t(64)}) {
    const Handle list(MemU32(nb, at));
    if (list && ListSanity(list, 0, true) != 0) return "list at head slot " + std::to_string(at);
  }
  for (size_t i = 0; i < records; i++) {
    const size_t rec = kHeadSize + i * kSheetSize;
    for (size_t at : {kGridAt, kSecondAt, kNotSavedAt})
      if (!LiveOrNone(MemU32(nb, rec + at))) return "sheet slot " + std::to_string(at);
    const uint32_t flags = MemU32(nb, rec + kSheetFlagsAt);
    const Handle grid(MemU32(nb, rec + kGridAt));
    if ((flags & kNotDataSheet) == 0 && grid && CellSanity(grid) != 0) return "cell grid";
  }
  const int16_t drawings = MemI16(nb, kDrawingCountAt);
  const Handle table(MemU32(nb, kDrawingTableAt));
  if (drawings < 0) return "drawing count";
  if (drawings > 0) {
    if (!table || size_t(mem::GetSize(table)) < size_t(drawings) * kDrawingSize) return "drawing table";
    for (int16_t d = 0; d < drawings; d++) {
      for (size_t at : {size_t(14), size_t(18), size_t(98)}) {
        const uint32_t ref = MemU32(table, size_t(d) * kDrawingSize + at);
        if (!(LiveOrNone(ref) || (at == 98 && ref == kStateInBlockArray)))
          return "drawing slot " + std::to_string(at);
      }
    }
  }
  return "";
}

}  // namespace fixtures
