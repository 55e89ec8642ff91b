// The three-dimensional build frame (see build_frame.h).
#include "chart/kinds/3d/build_frame.h"

#include <cstring>
#include <vector>

#include "chart/engine/build_state.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_dirt.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/walls.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"
#include "foundation/memreserve.h"

// The order and the ids match kBackItems, which has them without sign and without the closing 0.
const int16_t kBuild3dCommonBackListIDs[] = {-2,   57,   -253, -254, -255, -267, -263, -265, -268, -264,
                                             -266, -271, -269, -270, -303, -301, -302, -258, -256, 0};

namespace {

constexpr int16_t kBackItems[] = {2,   57,  253, 254, 255, 267, 263, 265, 268, 264,
                                  266, 271, 269, 270, 303, 301, 302, 258, 256};

bool IsTickLabel(int16_t part) {
  const int16_t n = part < 0 ? int16_t(-part) : part;
  return n >= 269 && n <= 271;
}

}  // namespace

// Runs before a kind's own parts: the rebuild bit set here is what May3dCopyParts tests. The bit
// is only ever set here, not cleared. The later steps depend on each other in this order, and the
// first error ends the build.
int16_t Build3dCommonBack() {
  uint32_t* w = theDirty.words;
  if (w[kDirtyGeneral] || w[kDirtyAxes] || (w[kDirty3d] & 0x1F0) || GetDirt(2) || GetDirt(1) ||
      GetDirt(kOptions3dItem))
    w[kDirtyRebuild] |= 1;
  // Whether the back parts are clean is known here; they are rebuilt either
  // way, since walls, axes and labels are cheap beside the data parts.
  bool backClean = (w[kDirty3d] & 0x400F) == 0;
  for (int16_t id : kBackItems) backClean = backClean && !GetDirt(id);
  (void)backClean;
  // A nonzero answer from MemOK is the failure case.
  if (MemOK()) return kChartNoMemory;
  if (int16_t err = Init3dGlobals()) return err;
  if (int16_t err = Set3dTickListInfo()) return err;
  if (int16_t err = InitUser3dToLarge()) return err;
  return Build3dBackPlanes();
}

int16_t Set3dTickListInfo() {
  int32_t offsets[3];
  const int16_t axes[3] = {5, 3, 1};
  for (int k = 0; k < 3; k++) {
    // All three lists are located before any is stored, so a missing one leaves the earlier stored
    // items as they were.
    offsets[k] = theTickList ? GetItemOffset(theTickList, 0, axes[k]) : 0;
    if (offsets[k] <= 0) return ListError ? ListError : int16_t(kListNoItem);
  }
  for (int k = 0; k < 3; k++) {
    const int32_t size = GetItemSize(theTickList, 0, axes[k]);
    int16_t count = 0;
    std::memcpy(&count, *theTickList + offsets[k], sizeof count);
    // A list is a 16-bit count followed by 12 bytes per tick: 5 ticks take 62 bytes. A negative
    // count, or one that needs more bytes than the item has, is refused before anything is read
    // past its end.
    const int32_t wanted = int32_t(count) * 12 + 2;
    if (count < 0 || wanted > size) return kChartCannotStore;
    // SetFormat gets a buffer outside the handle, so it does not matter if the list's block moves
    // during the store.
    std::vector<uint8_t> copy(*theTickList + offsets[k], *theTickList + offsets[k] + wanted);
    const int16_t err = SetFormat(kTickInfoItem, axes[k], 0, copy.data(), wanted);
    if (err > 0) return err;
  }
  return 0;
}

// Axis lines come first because the labels are then placed relative to the full element list:
// those flagged for the back go before the first element, the others behind the last.
int16_t Build3dCommonFront() {
  if (int16_t err = BuildAxisLines(0)) return err;
  ElementTableHeader* t = TableHeader(theEHH);
  if (!t || t->first < 0) return 0;
  // The end is fixed before anything moves. Labels put behind this element are therefore not met
  // again, and the walk ends.
  const int16_t stop = t->last;
  for (int16_t n = t->first; n >= 0 && n != stop;) {
    ElementRec* e = ElementAt(theEHH, n);
    // Read before the element is unlinked, since moving it changes its links.
    const int16_t next = e->next;
    if (IsTickLabel(e->partId)) {
      const int16_t edge = e->seriesId;
      // For tick labels the series id is an edge number that selects a bit: edge 3 tests 0x8. The
      // range check keeps the shift valid; an edge outside 0 to 31 counts as not flagged.
      const bool toBack = edge >= 0 && edge < 32 && (LabelMoveToBackFlags & (1u << edge));
      RemoveElement(theEHH, n);
      if (toBack)
        InsertBefore(&theEHH, n, TableHeader(theEHH)->first);
      else
        InsertAfter(&theEHH, n, TableHeader(theEHH)->last);
    }
    n = next;
  }
  return 0;
}

// Each failed lookup answers 1, so that a caller rebuilds rather than relies on data it cannot
// check. DirtUpdate runs first, before the gather is looked at.
int16_t IsChartDataDirty(int16_t chartId) {
  DirtUpdate(1);
  Handle gathers = GetGatherList();
  if (!gathers) return 1;
  const int32_t gather = GetItemOffset(gathers, 0, int16_t(-chartId));
  if (gather <= 0) return 1;
  const int32_t sub = GetItemOffset(gathers, gather, 1);
  if (sub <= 0 || GetItemSize(gathers, gather, 1) < 4) return 1;
  uint16_t word = 0;
  // The inner offset is relative to the gather: gather 100 and sub 20 read bytes 122 and 123. This
  // is why the item must have at least 4 bytes.
  std::memcpy(&word, *gathers + gather + sub + 2, sizeof word);
  return (word & 1) ? 1 : 0;
}

int16_t GetOldTickStuff() { return 0; }

// An empty list leaves the answer to the rebuild bit alone.
bool May3dCopyParts(const int16_t* items) {
  if (theDirty.words[kDirtyRebuild] & 1) return false;
  for (const int16_t* id = items; *id; id++)
    if (GetDirt(*id)) return false;
  return true;
}
