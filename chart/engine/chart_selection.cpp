// Finding chart elements and rebuilding charts after changes of data.
#include "chart/engine/chart_selection.h"

#include <cstring>
#include <vector>

#include "foundation/entry_call_if.h"
#include "prefs/prefs_file.h"
#include "chart/engine/chart_info.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/data_dirt.h"
#include "chart/engine/gather.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"
#include "foundation/memreserve.h"
#include "foundation/uitools.h"

namespace {

ChartShowServices gShow;

constexpr uint16_t kShiftKey = 0x200;

// A buffer that can't grow is freed and set to null, which tells LookForCharts and FindCharts to
// stop. A partial list is thus never handed back.
void Append(Handle* buffer, const ChartLocator& at) {
  if (!*buffer) return;
  int32_t size = mem::GetSize(*buffer);
  if (mem::SetSize(*buffer, size + int32_t(sizeof at)) != kNoErr) {
    mem::DisposeHandle(*buffer);
    *buffer = nullptr;
    return;
  }
  std::memcpy(**buffer + size, &at, sizeof at);
}

// Whether the chart's gather header has its data-changed bit set.
bool GatherChanged(Handle gathers, int16_t chartId) {
  int32_t offset = gathers ? GatherOffsetOf(gathers, chartId) : 0;
  RangeHead head{};
  // A chart without a gather entry, or whose header can't be read, counts as unchanged.
  if (!offset || GetListItem(gathers, offset, kGatherHeader, &head, sizeof head)) return false;
  return (head.state & 0x1) != 0;
}

}  // namespace

void SetChartShowServices(const ChartShowServices* services) { gShow = services ? *services : ChartShowServices{}; }
const ChartShowServices& ChartShowServicesNow() { return gShow; }

void LookForCharts(WindowRef window, int16_t drawingId, Handle table, Handle* buffer) {
  LoopRec loop;
  if (!StartLoop(window, table, &loop, true, 0)) return;
  // Nested tables are searched after the walk, which keeps this one locked.
  std::vector<Handle> nested;
  do {
    ElementRec* e = loop.block.element;
    bool ownTable = (e->flags & kElemDataIsTable) && e->data;
    if (IsChartKind(e->kind)) {
      // Negative ids are made positive in the element itself, so the walk changes the drawing's
      // records as well as reading them.
      if (e->seriesId < 0) e->seriesId = int16_t(-e->seriesId);
      if (e->category < 0) e->category = int16_t(-e->category);
      ChartLocator at{uint16_t(drawingId), e->seriesId, window, uint16_t(loop.block.elementNumber), table.ref, 1};
      Append(buffer, at);
      // A multi-chart is listed itself and its table is searched as well; other chart kinds are
      // listed without looking inside.
      if (e->kind == kKindMultiChart && ownTable) nested.push_back(e->data);
    } else if (ownTable) {
      nested.push_back(e->data);
    }
  } while (*buffer && NextInLoop(&loop));
  EndLoop(&loop);
  for (Handle inner : nested) LookForCharts(window, drawingId, inner, buffer);
}

// A window of 0 takes in every drawing. The answer is null when there are no drawings or memory
// runs out, but an empty block when no chart is found. MyCalcUpdate passes the block on, so its
// caller has to free it.
Handle FindCharts(WindowRef window) {
  Handle nb = GetCurrentNoteBook();
  const NoteBookRec* header = NoteBookPtr(nb);
  if (!header || header->drawingCount <= 0 || !header->drawings) return nullptr;
  Handle buffer = mem::NewClearHandle(0);
  if (!buffer) return nullptr;
  // The notebook record is looked up again on each pass, since the search allocates memory and an
  // older pointer might no longer hold.
  for (int16_t i = 0; i < NoteBookPtr(nb)->drawingCount && buffer; i++) {
    DrawingRec d;
    std::memcpy(&d, *Handle(NoteBookPtr(nb)->drawings) + i * int32_t(sizeof d), sizeof d);
    if (window && WindowRef(d.window) != window) continue;
    if (d.table) LookForCharts(WindowRef(d.window), d.id, Handle(d.table), &buffer);
  }
  return buffer;
}

Handle MyCalcUpdate() {
  DirtUpdate(0);
  Handle gathers = GetGatherList();
  Handle found = gathers ? FindCharts(0) : nullptr;
  if (!found) return nullptr;
  int32_t count = mem::GetSize(found) / int32_t(sizeof(ChartLocator));
  for (int32_t i = 0; i < count; i++) {
    ChartLocator at;
    std::memcpy(&at, *found + i * int32_t(sizeof at), sizeof at);
    if (GatherChanged(gathers, at.chartId)) at.flags &= ~1u;
    std::memcpy(*found + i * int32_t(sizeof at), &at, sizeof at);
  }
  return found;
}

void CalcAutoUpdate(int16_t sheetId) {
  DirtUpdate(0);
  Handle gathers = GetGatherList();
  Handle info = GetInfoList();
  if (!gathers || !info) return;
  // The info list groups the charts of sheet s under key -s.
  int16_t key = sheetId ? int16_t(-(sheetId + 1)) : int16_t(-32768);
  while (GetNextOffset(info, 0, &key) && key < 0) {
    if (sheetId && key != -sheetId) return;
    int16_t chartId = 0;
    while (GetNextChartID(int16_t(-key), &chartId)) {
      ChartDataRec rec{};
      if (!GetChartData(chartId, &rec)) continue;
      if (!GatherChanged(gathers, chartId)) continue;
      if (ElementRec* e = FindChartElement(Handle(rec.table), int16_t(rec.element), chartId))
        e->flags |= kElemRecalcChart;
    }
    if (sheetId) return;
  }
}

int16_t UpdateChartFromData(WindowRef window, LoopRec* loop) {
  ElementRec* e = loop ? loop->block.element : nullptr;
  if (!e || !IsChartKind(e->kind) || !(e->flags & kElemRecalcChart)) return 0;
  // Cleared before the rebuild, so a later walk passes this chart over unless CalcAutoUpdate marks
  // it again.
  e->flags &= ~kElemRecalcChart;
  if (NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook())) {
    if (const auto token = CallEntryIf(gShow, &ChartShowServices::frontSheetToken, window))
      std::memcpy(nb->kept216, &*token, sizeof *token);
  }
  CallChartShow(&ChartShowServices::updateOne, window, e->seriesId, int16_t(0));
  return 0;
}

// Works in two passes: CalcAutoUpdate marks the changed charts, then the walk rebuilds the marked
// ones. Answers 1 when it does nothing, which includes a missing split-window service, as that
// reads as false.
int16_t DoAutoChartRecalc() {
  const PrefsRecord* prefs = currentPrefs ? *currentPrefs : nullptr;
  if (!prefs || !(prefs->flags & kPrefsAutoChartRecalc)) return 1;
  WindowRef front = GetCurrentDocumentWindow();
  if (!front || !CallChartShow(&ChartShowServices::isSplitDataAndDrawing, front)) return 1;
  const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  // Without a notebook record the sheet is 0, which marks the changed charts of all sheets.
  CalcAutoUpdate(nb ? nb->currentSheetId : 0);
  CallChartShow(&ChartShowServices::walkCharts, front, UpdateChartFromData);
  return 0;
}

// Answers 0 when Shift holds the update back, when there is no window or when MemOK reports
// trouble, so 0 does not prove that the chart was rebuilt.
int16_t UShowTheChart(WindowRef window, int16_t chartId, int16_t honourShift) {
  if (honourShift && (GetModKeys() & kShiftKey)) return 0;
  if (!window || MemOK() > 0) return 0;
  DirtUpdate(1);
  return CallChartShow(&ChartShowServices::updateOne, window, chartId, int16_t(1));
}

int16_t ShowTheChart(WindowRef window) {
  if (!window) return 0;
  // CallEntryIf leaves chart empty when the service is missing; CallChartShow would answer 0,
  // which could be taken for a chart id.
  const auto chart = CallEntryIf(gShow, &ChartShowServices::selectedChart, window);
  return chart ? UShowTheChart(window, *chart, 0) : int16_t(0);
}
