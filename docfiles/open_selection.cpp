// After a document is opened (see open_selection.h).
#include "docfiles/open_selection.h"

#include <cstring>

#include "chart/engine/data_changes.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/gather.h"
#include "chart/engine/new_chart_format.h"
#include "chart/objects/chart_3d_element.h"
#include "document/drawing_table.h"
#include "foundation/chart_kinds.h"
#include "ui/windows/doc_list.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_table.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "platform/memory/owned_handle.h"
#include "ui/windows/notebook_file.h"
#include "ui/windows/window_state.h"

namespace {

// A chart or a 3-D chart, not a multi-chart or one still to be built.
bool IsSingleChart(int16_t kind) { return kind == kKindChart || kind == kKindChart3D; }

// The old kinds and the kinds their charts become.
struct OldKind {
  ChartKind old, now;
};
const OldKind kOldKinds[] = {
    {kReservedKind12, kSurfaceFillKind},
    {kReservedKind13, kContourFillKind},
    {kReservedKind15, kTable2Kind},
};

// The kind a chart of an old kind becomes; kNoChartKind for any other kind.
ChartKind NewKindOf(ChartKind kind) {
  for (const OldKind& k : kOldKinds)
    if (k.old == kind) return k.now;
  return kNoChartKind;
}

// One chart of an old kind: a new format list of the new kind, the old
// entry's plot frame kept (kinds 13 and 15) or its three-dimensional options
// (kind 12, when it is three-dimensional), the old lists freed.
void ConvertChart(ElementRec* e, ChartKind newKind) {
  Handle chartList = GetChartList();
  ChartRec fresh{};
  if (InitChFormat(newKind, &fresh) != 0) return;
  // The new format list is the list's once its entry is written.
  mem::OwnedHandle freshFormats(fresh.formatList, &DeleteHandle);
  ChartRec old{};
  if (!chartList || GetListItem(chartList, 0, e->seriesId, &old, sizeof old) != 0) return;
  // The current chart may be another notebook's under the same ID.
  if (theChartID == e->seriesId) ForgetCurrentChart();
  ThreeDOptions options{};
  const bool oldSurface = ChartKindOrNone(e->category) == kReservedKind12;
  const bool keepOptions = oldSurface && Get3dOpt(e->seriesId, &options) == 0;
  if (!oldSurface) fresh.plotFrame = old.plotFrame;
  if (SetListItem(chartList, 0, e->seriesId, &fresh, sizeof fresh) != 0) return;
  freshFormats.Release();
  // The current chart may still be the old entry, whose lists go now.
  if (theChartID == e->seriesId) ForgetCurrentChart();
  DeleteHandle(old.formatList);
  DeleteHandle(old.dataTypeList);
  if (keepOptions) Set3dOpt(e->seriesId, &options);
  e->category = StoredChartKind(newKind);
  SetChartDirty(e->seriesId);
}

}  // namespace

int16_t SeekOldCharts(WindowRef window, Handle table) {
  LoopRec loop;
  if (!IsValidHdl(table) || !StartLoop(window, table, &loop, true, 0)) return 0;
  int16_t met = 0;
  do {
    ElementRec* e = loop.block.element;
    if (IsSingleChart(e->kind)) {
      const ChartKind kind = NewKindOf(ChartKindOrNone(e->category));
      if (kind != kNoChartKind) {
        met = 1;
        ConvertChart(e, kind);
      }
    } else if (e->flags & kElemDataIsTable) {
      if (SeekOldCharts(window, e->data)) met = 1;
    }
  } while (NextInLoop(&loop));
  EndLoop(&loop);
  return met;
}

int16_t ConvertOldChartTypes() {
  Handle notebook = GetCurrentNoteBook();
  WindowRef window = GetCurrentDocumentWindow();
  if (!NoteBookPtr(notebook)) return 1;
  for (int16_t i = 0; i < NoteBookPtr(notebook)->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!d) break;
    SeekOldCharts(window, d->table);
  }
  return 1;
}

int16_t MatchFSSpecs(const files::Spec* a, const files::Spec* b) {
  if (!a || !b) return 0;
  int16_t va = a->vRefNum == 0 ? files::kVolumeRef : a->vRefNum;
  int16_t vb = b->vRefNum == 0 ? files::kVolumeRef : b->vRefNum;
  int32_t pa = a->parID, pb = b->parID;
  return va == vb && pa == pb && a->name[0] == b->name[0] &&
                 std::memcmp(a->name + 1, b->name + 1, a->name[0]) == 0
             ? 1
             : 0;
}

WindowRef FileIsOwned(const files::Spec* spec) {
  if (!spec || spec->name[0] == 0) return 0;
  for (int16_t i = NextDocIndex(-1); i != -1; i = NextDocIndex(i)) {
    WindowRef window = DocEntryAt(i)->window;
    files::Spec mine = NotebookFileSpec(GetNoteBookForQPWindow(window));
    if (mine.name[0] == 0) continue;
    if (MatchFSSpecs(&mine, spec)) return window;
  }
  return 0;
}
