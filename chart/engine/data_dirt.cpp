// The store of changed sheet ranges and its matching against gathers.
#include "chart/engine/data_dirt.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_changes.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/gather.h"
#include "foundation/liststore.h"
#include "document/notebook_services.h"
#include "foundation/memreserve.h"

// Collects changed column ranges of sheets as six-byte records in one growing handle and matches
// them in a batch against the gathers of the current notebook. NewDirt adds or widens a record;
// DirtUpdate marks each gather that meets one and then empties the store, so a change waits here
// until the next match. Marking sets the gather's data changed bit, flags the chart's format and
// notes the columns in its change record. SetTheDirty runs that match first, then turns the
// gather's bit into the rebuild bit of the format list's dirty item.
tFillHandleControl DirtControl;

namespace {

constexpr int32_t kDirtBlock = 60;

// Copies the records out, so that matching holds no pointer into the handle while it calls list
// routines.
std::vector<DirtRec> Pending() {
  std::vector<DirtRec> out;
  if (!DirtControl.handle) return out;
  for (int32_t i = 0; i < DirtControl.recordCount; i++) {
    DirtRec d;
    std::memcpy(&d, *DirtControl.handle + DirtControl.frontOffset + 6 * i, 6);
    out.push_back(d);
  }
  return out;
}

// Points into the handle's block: use it before anything can move or grow the store.
DirtRec* PendingAt(int32_t i) {
  return reinterpret_cast<DirtRec*>(*DirtControl.handle + DirtControl.frontOffset + 6 * i);
}

void EmptyDirt() {
  if (DirtControl.handle) EmptyFillHandle(&DirtControl);
}

int16_t Count(const uint8_t* list) {
  int16_t n;
  std::memcpy(&n, list, 2);
  return n;
}

// Rows play no part: a change of columns 3 to 5 meets a range over columns 5 to 9, but not one
// over 6 to 9.
bool Meets(const Range& r, const std::vector<DirtRec>& dirt) {
  for (const DirtRec& d : dirt)
    if (d.sheet == r.sheet && r.right >= d.firstColumn && r.left <= d.lastColumn) return true;
  return false;
}

bool SheetMeets(int16_t sheet, const std::vector<DirtRec>& dirt) {
  for (const DirtRec& d : dirt)
    if (d.sheet == sheet) return true;
  return false;
}

// The match of one gather: 1 a whole-sheet gather, the id of the meeting
// sub-item, or 0.
int16_t MatchGather(Handle list, int32_t off, const std::vector<DirtRec>& dirt) {
  int32_t head = GetItemOffset(list, off, kGatherHeader);
  if (!head) return 0;
  RangeHead h;
  std::memcpy(&h, *list + off + head, sizeof h);
  if (h.gatherFlags & kGatherWhole) return SheetMeets(h.sheet, dirt) ? 1 : 0;
  uint16_t n = GetListCount(list, off);
  for (int16_t i = 1; i <= int16_t(n); i++) {
    int16_t id;
    int32_t at = GetNthOffset(list, off, i, &id);
    // Ids up to 1 are passed over, so a returned 1 can only mean a whole-sheet gather.
    if (!at || id <= 1) continue;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(*list + off + at);
    int32_t size = GetItemSize(list, off, id);
    int16_t count = size >= 2 ? Count(p) : 0;
    // The size bounds the count: an item of 26 bytes yields at most two ranges, whatever its count
    // says.
    for (int16_t k = 0; k < count && 2 + 12 * (k + 1) <= size; k++) {
      Range r;
      std::memcpy(&r, p + 2 + 12 * k, sizeof r);
      if (Meets(r, dirt)) return id;
    }
  }
  return 0;
}

// A gather's key is its chart's id negated: key -5 belongs to chart 5. theChart is put back after
// the format lookup, so marking another chart leaves the current record as it was.
void MarkGather(int16_t key) {
  int16_t chart = int16_t(-key);
  SetChartDataDirty(chart);
  Handle format = nullptr;
  ChartRec saved = theChart;
  if (GetChartFormat(chart, &format) == 0 && format) FilthifyFormatForData(format);
  theChart = saved;
}

// The columns of each change that meets the chart's gather go into its
// change record.
void NoteMet(Handle list, int32_t off, int16_t key, const std::vector<DirtRec>& dirt) {
  // Tests each change alone, because a hit of the whole batch does not tell which of its columns
  // met.
  for (const DirtRec& d : dirt)
    if (MatchGather(list, off, {d})) NoteChangedColumns(int16_t(-key), d.sheet, d.firstColumn, d.lastColumn);
}

// Gather keys of the current notebook in ascending order, above -32767.
std::vector<int16_t> GatherKeys(Handle list) {
  // The keys are gathered before any marking, so the walk does not depend on the list staying
  // unchanged.
  std::vector<int16_t> keys;
  int16_t id = -32767;
  while (GetNextOffset(list, 0, &id)) keys.push_back(id);
  return keys;
}

// Mode 0 answers the first hit and marks nothing; any other mode marks every gather met and
// returns 0.
int16_t Match(int16_t mode, const std::vector<DirtRec>& dirt) {
  Handle list = GetGatherList();
  if (!list || dirt.empty()) return 0;
  for (int16_t key : GatherKeys(list)) {
    int32_t off = GetItemOffset(list, 0, key);
    if (!off) continue;
    int16_t hit = MatchGather(list, off, dirt);
    if (!hit) continue;
    if (mode == 0) return hit;
    // A gather marked already still records the columns of a second batch.
    NoteMet(list, off, key, dirt);
    int32_t head = GetItemOffset(list, off, kGatherHeader);
    if (head) {
      RangeHead h;
      std::memcpy(&h, *list + off + head, sizeof h);
      if (h.state & 1) continue;
    }
    MarkGather(key);
  }
  return 0;
}

}  // namespace

int16_t InitDirt() {
  // The handle is made on the first call only; later calls just empty it.
  if (!DirtControl.handle && !InitFillHandle(&DirtControl, kDirtBlock)) return kChartNoMemory;
  EmptyDirt();
  return 0;
}

void InstallChartDirtStartup() { SetGutsStart(6011, InitDirt); }


int16_t DirtRedundant(const DirtRec& n) {
  for (int32_t i = 0; DirtControl.handle && i < DirtControl.recordCount; i++) {
    DirtRec* d = PendingAt(i);
    if (d->sheet != n.sheet) continue;
    // Ranges that merely touch are joined: stored 3 to 5 and new 6 to 8 become 3 to 8, while new 7
    // to 8 is left for a record of its own.
    if (n.firstColumn <= d->lastColumn + 1 && n.lastColumn >= d->firstColumn - 1) {
      if (n.firstColumn < d->firstColumn) d->firstColumn = n.firstColumn;
      if (n.lastColumn > d->lastColumn) d->lastColumn = n.lastColumn;
      return 1;
    }
  }
  return 0;
}

int16_t NewDirt(int16_t sheet, int16_t first, int16_t last) {
  DirtRec d{sheet, first, last};
  if (DirtRedundant(d)) return 0;
  if (DirtControl.handle && FillHandle(&DirtControl, &d, sizeof d) == 0) return 0;
  // The change cannot wait for the next propagation: mark every chart that
  // reads the sheet now, rather than lose it.
  Match(1, {DirtRec{sheet, -32768, 32767}});
  // The charts are marked by now; the error says that the store did not take the record.
  return kChartNoMemory;
}

int16_t ChartDirt(int16_t mode) { return Match(mode, Pending()); }

int16_t DirtUpdate(int16_t) {
  ChartDirt(1);
  EmptyDirt();
  return 1;
}

int16_t ChartColumnCheck(int16_t sheet, int16_t first, int16_t last) {
  // Waiting changes are matched before the probe, since the store is emptied below and they would
  // be lost.
  if (DirtControl.recordCount > 0) DirtUpdate(0);
  // The probe goes straight to the matching, so it leaves no trace even
  // when the store cannot grow.
  int16_t hit = Match(0, {DirtRec{sheet, first, last}});
  EmptyDirt();
  return hit;
}

// Removes one record per call, the first of the sheet; 0 means none was left.
int16_t ClearDirtItem(int16_t sheet) {
  for (int32_t i = 0; DirtControl.handle && i < DirtControl.recordCount; i++) {
    if (PendingAt(i)->sheet != sheet) continue;
    Ptr base = *DirtControl.handle + DirtControl.frontOffset;
    // With four records and i at 1, the 12 bytes from offset 12 move down to offset 6; count and
    // fill end then shrink together.
    std::memmove(base + 6 * i, base + 6 * (i + 1), size_t(6 * (DirtControl.recordCount - i - 1)));
    DirtControl.recordCount--;
    DirtControl.fillEnd -= 6;
    return 1;
  }
  return 0;
}

int16_t GatherSheetCheck(const uint8_t* header) {
  RangeHead h;
  std::memcpy(&h, header, sizeof h);
  return SheetMeets(h.sheet, Pending()) ? 1 : 0;
}

int16_t GatherDirt(const uint8_t* list) {
  std::vector<DirtRec> dirt = Pending();
  for (int16_t k = 0; k < Count(list); k++) {
    Range r;
    std::memcpy(&r, list + 2 + 12 * k, sizeof r);
    if (Meets(r, dirt)) return 1;
  }
  return 0;
}

void SetDirtyItem(void* dirty, int16_t id) {
  if (id < 0 || id > 351) return;
  // Items count from the top bit of each word: item 35 is 0x10000000 in the second item word.
  static_cast<Dirty*>(dirty)->words[kDirtyItems + id / 32] |= 0x80000000u >> (id % 32);
}

int16_t GetDirt(int16_t id) { return IsItemDirty(theDirty, id) ? 1 : 0; }

int16_t SetDirtyFlags(int16_t chartId, uint32_t value) {
  Handle format = nullptr;
  ChartRec saved = theChart;
  int16_t err = GetChartFormat(chartId, &format);
  theChart = saved;
  if (err) return err;
  Dirty d{};
  if (int16_t e = GetListItem(format, 0, kDirtyItem, &d, sizeof d)) return e;
  // Replaces the whole rebuild word and keeps the item's other words; theDirty is not touched.
  d.words[kDirtyRebuild] = value;
  return SetListItem(format, 0, kDirtyItem, &d, sizeof d);
}

int16_t SetTheDirty(int16_t oldChart) {
  Dirty d{};
  GetListItem(theFormatList, 0, kDirtyItem, &d, sizeof d);
  bool rebuild = !oldChart;
  if (oldChart) {
    // Must come before the header is read, so that its state bit already reflects the waiting
    // changes.
    DirtUpdate(0);
    Handle list = GetGatherList();
    int32_t off = GatherOffsetOf(list, theChartID);
    int32_t head = off ? GetItemOffset(list, off, kGatherHeader) : 0;
    RangeHead h{};
    if (head) std::memcpy(&h, *list + off + head, sizeof h);
    // A chart without a gather header is rebuilt too.
    rebuild = !head || (h.state & 1);
  }
  // The bit is only ever added here, so a rebuild asked for earlier stays set.
  if (rebuild) d.words[kDirtyRebuild] |= 1;
  theDirty = d;
  SetListItem(theFormatList, 0, kDirtyItem, &d, sizeof d);
  return 0;
}

int16_t CleanDirtyItem() {
  // Clears an existing item only; a missing one is reported, not created.
  if (GetItemSize(theFormatList, 0, kDirtyItem) == 0) return ListError ? ListError : int16_t(kListNoItem);
  Dirty zero{};
  return SetListItem(theFormatList, 0, kDirtyItem, &zero, sizeof zero);
}
