// The check of a notebook a read built, over the memory layout of the head,
// the sheet records and the drawing records.
#include "filelib/entry/notebook_check.h"

#include <cstddef>
#include <cstring>

#include "filelib/core/errors.h"
#include "filelib/records/doc/drawing_records.h"
#include "filelib/records/doc/mac_sheet_records.h"
#include "foundation/cellgrid.h"
#include "foundation/liststore.h"

namespace QPIO {

namespace {

constexpr int32_t kHeadSize = 1908;
constexpr int32_t kSheetSize = int32_t(sizeof(SheetRec));
constexpr int32_t kDrawingSize = int32_t(sizeof(MacDrawingRec));

// The head's fields the check reads.
constexpr size_t kGatherListAt = 52, kChartListAt = 56, kCalcListAt = 64, kDrawingCountAt = 70;
constexpr size_t kSheetCountKeptAt = 1838, kSheetCountAt = 1840, kWindowBlocksAt = 1852, kDrawingTableAt = 1860;

// Every handle slot of the head: the colour table, the gather, chart and
// calc lists and their neighbour, the drawing record's two handles and its
// spare one, the print records and the handles freed with the notebook, the
// split record, the chart information, the live links, user colours, spot
// colours, EPS and PDF data, the print header and settings, the converted
// print record, the colour list, the font table, the import links, the
// window block array, the run-time handle, the drawing table and the sheet
// views' window state.
constexpr size_t kHeadSlots[] = {48,  52,  56,  60,  64,  86,  90,  126,  154,  158,  162,  166,  170,
                                 202, 206, 220, 318, 322, 582, 586, 590,  594,  598,  602,  606,  610,
                                 614, 1814, 1818, 1822, 1826, 1830, 1834, 1848, 1852, 1856, 1860, 1864};

// A drawing read from a file keeps its window state in the window block
// array; its own slot holds this instead of a handle.
constexpr uint32_t kStateInBlockArray = 0xFFFFFFFFu;

uint32_t U32At(Handle h, size_t at) {
  uint32_t v;
  std::memcpy(&v, *h + at, 4);
  return v;
}

int16_t I16At(Handle h, size_t at) {
  int16_t v;
  std::memcpy(&v, *h + at, 2);
  return v;
}

// Clears the slot at h + at unless it holds 0, a live handle or keep.
void ClearUnfilled(Handle h, size_t at, uint32_t keep = 0) {
  const uint32_t ref = U32At(h, at);
  if (ref == 0 || ref == keep || mem::IsHandle(Handle(ref))) return;
  std::memset(*h + at, 0, 4);
}

bool SoundList(Handle list) { return !list || ListSanity(list, 0, true) == 0; }

}  // namespace

int32_t CheckReadNotebook(Handle notebook, int32_t sheetsInFile) {
  if (!mem::IsHandle(notebook) || mem::GetSize(notebook) < kHeadSize) return kErrNoSheets;
  const int16_t sheets = I16At(notebook, kSheetCountAt);
  if (sheets < 1) return kErrNoSheets;
  const int32_t recordBytes = mem::GetSize(notebook) - kHeadSize;
  const int32_t records = recordBytes / kSheetSize;
  if (recordBytes % kSheetSize != 0 || records < sheets || I16At(notebook, kSheetCountKeptAt) != sheets)
    return kErrBadStoredSize;
  if (sheetsInFile >= 0 && (records != sheets || sheetsInFile != sheets)) return kErrBadStoredSize;

  for (size_t at : kHeadSlots) ClearUnfilled(notebook, at);
  for (size_t at : {kGatherListAt, kChartListAt, kCalcListAt})
    if (!SoundList(Handle(U32At(notebook, at)))) return kErrBadListType;

  for (int32_t i = 0; i < records; i++) {
    const size_t record = size_t(kHeadSize) + size_t(i) * size_t(kSheetSize);
    for (size_t at : {offsetof(SheetRec, grid), offsetof(SheetRec, second), offsetof(SheetRec, notSaved)})
      ClearUnfilled(notebook, record + at);
    const uint32_t flags = U32At(notebook, record + offsetof(SheetRec, flags));
    const Handle grid(U32At(notebook, record + offsetof(SheetRec, grid)));
    if ((flags & (kSheetDrawingPage | kSheetSorter | kSheetOutliner)) == 0) {
      if (grid && CellSanity(grid) != 0) return kErrBadCellOffset;
    } else if (flags & (kSheetDrawingPage | kSheetOutliner)) {
      if (!SoundList(grid)) return kErrBadListType;
    }
  }

  const Handle blocks(U32At(notebook, kWindowBlocksAt));
  if (blocks)
    for (int32_t at = 0; at + 4 <= mem::GetSize(blocks); at += 4) ClearUnfilled(blocks, size_t(at));

  const int16_t drawings = I16At(notebook, kDrawingCountAt);
  if (drawings < 0) return kErrBadStoredSize;
  if (drawings == 0) return 0;
  const Handle table(U32At(notebook, kDrawingTableAt));
  if (!table || mem::GetSize(table) < int32_t(drawings) * kDrawingSize) return kErrBadStoredSize;
  for (int16_t d = 0; d < drawings; d++) {
    const size_t record = size_t(d) * size_t(kDrawingSize);
    ClearUnfilled(table, record + offsetof(MacDrawingRec, elements));
    ClearUnfilled(table, record + offsetof(MacDrawingRec, otherInfo));
    ClearUnfilled(table, record + offsetof(MacDrawingRec, windowState), kStateInBlockArray);
  }
  return 0;
}

}  // namespace QPIO
