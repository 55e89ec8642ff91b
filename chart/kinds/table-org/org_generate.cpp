// Organization charts made from the outline. See org_generate.h.
#include "chart/kinds/table-org/org_generate.h"

#include <cstring>

#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/gather.h"
#include "chart/engine/new_chart_format.h"
#include "chart/kinds/table-org/org_tree.h"
#include "chart/objects/install_chart_element.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"
#include "chart/objects/chart_element.h"

namespace {

// Makes the chart in a fixed order: a list entry, a default record with its frame, the text
// gather, the engine table, the wrapper and last the installed element. Each step needs what the
// one before it made. Once the entry exists, a step that fails leaves through Failed, which
// removes the entry again.
constexpr int16_t kOrgRangeEntry = 0x1000;

// Returns 0 so that a failing step can record its error, clean up and leave in one statement;
// table is null until the engine table exists.
int16_t Failed(int16_t chartId, int16_t err, Handle table) {
  LastChartError = err;
  if (table) DisposeElemTable(table);
  RemoveNewChart(chartId);
  return 0;
}

// The range names the page whose outline holds the family.
void NamePage(int16_t chartId, int16_t pageID) {
  Handle gathers = GetGatherList();
  const int32_t gather = gathers ? GatherOffsetOf(gathers, chartId) : 0;
  const int32_t at = gather ? GetItemOffset(gathers, gather, kOrgRangeEntry) : 0;
  // The page ID fills bytes 2 and 3 of the entry, so an entry shorter than 4 bytes is left alone.
  if (at && GetItemSize(gathers, gather, kOrgRangeEntry) >= 4) std::memcpy(*gathers + gather + at + 2, &pageID, 2);
}

}  // namespace

int16_t GenerateOrgChart(WindowRef window, int16_t pageID, const LargeRect* bounds, int16_t ordinal) {
  LastChartError = 0;
  int16_t id = 0;
  if (!GetNewChart(&id)) return 0;
  justMadeChartID = id;
  theChartID = -1;
  ChartRec rec{};
  if (int16_t err = InitChFormat(kOrgKind, &rec)) return Failed(id, err, nullptr);
  if (bounds)
    rec.plotFrame = *bounds;
  else
    MakeDefPlotFrame(window, kOrgKind, &rec.plotFrame);
  Handle charts = GetChartList();
  if (!charts || SetListItem(charts, 0, id, &rec, sizeof rec)) {
    // The record did not reach the chart list, so its format list is still held by rec alone and
    // has to be freed here.
    mem::DisposeHandle(rec.formatList);
    return Failed(id, kOrgNoMemory, nullptr);
  }
  if (int16_t err = MakeTextGather(id, kOrgKind, ordinal)) return Failed(id, err == 2 ? kOrgNoMemory : err, nullptr);
  if (pageID >= 0) NamePage(id, pageID);
  Handle table = nullptr;
  if (chart_creation_entry::MakeTableForEngine(&table))
    return Failed(id, kOrgNoMemory, nullptr);
  if (int16_t err = chart_creation_entry::CreateWrapper(id, &rec, table))
    return Failed(id, err, table);
  const int16_t n = InstallTheChart(id, table, kOrgKind, 0);
  if (n <= 0) return Failed(id, kSilentError, table);
  ProtoChartToUse = -1;
  return 1;
}
