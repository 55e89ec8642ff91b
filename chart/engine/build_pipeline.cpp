// MakeChart and the steps around the build procedure of a chart kind.
#include "chart/engine/build_pipeline.h"

#include <cstring>
#include <vector>

#include "chart/engine/axis_crossing.h"
#include "chart/engine/build_watch.h"
#include "chart/engine/build_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/plot_frame.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_changes.h"
#include "chart/engine/data_access.h"
#include "chart/engine/data_dirt.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_revision.h"
#include "chart/engine/stored_ticks.h"
#include "chart/engine/axis_scaling.h"
#include "chart/engine/chart_copy.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/overlay.h"
#include "chart/engine/series_patch.h"
#include "chart/engine/slick.h"
#include "drawkit/element_table.h"
#include "foundation/entry_call_if.h"
#include "foundation/entry_fallback.h"
#include "foundation/liststore.h"

namespace {

// The pieces the kind's data alone take (its row's `pieces`), counted once
// the data are read and before anything is built: more than the part table
// numbers, and the chart is refused with the count rather than built until
// the table is full. The count is also the work the progress window shows.
int16_t CountThePieces() {
  const ChartKindRow* row = ChartKindRowOf(theChartType);
  const int64_t categories = theNumCategories > 0 ? theNumCategories : 0, series = theNumSeries > 0 ? theNumSeries : 0;
  int64_t need = 0;
  if (row && row->pieces == kPiecesEachPoint) need = categories * series;
  else if (row && row->pieces == kPiecesEachCategory) need = categories;
  thePiecesNeeded = int32_t(need);
  SetBuildWatchWork(thePiecesNeeded);
  return need > kMaxElements ? int16_t(kChartTooManyParts) : 0;
}

// The slick of the chart being built; a change typed before the build and
// not yet matched is recorded first.
int16_t InitSlick(int16_t chartId) {
  DirtUpdate(0);
  return InitBuildSlick(chartId);
}

void DisposeTickList() {
  if (theTickList) mem::DisposeHandle(theTickList);
  theTickList = nullptr;
}

void CleanUp() {
  CleanXSort();
  CleanStackedMax();
  DeleteSlick();
  CallBuildStep(&ChartBuildSteps::cleanProcess);
  DisposeTickList();
}

// The elements of a table in drawing order, to tell later the ones a
// failed step added.
std::vector<bool> LinkedElements(Handle table) {
  std::vector<bool> in;
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return in;
  in.assign(size_t(t->allocated), false);
  for (int16_t n = t->first; n >= 0 && n < t->allocated; n = ElementAt(table, n)->next) in[size_t(n)] = true;
  return in;
}

// Deletes the elements (and their own data) added since the snapshot. Their
// poly-list items stay behind unreferenced until the next full build.
void UndoAdded(Handle* table, const std::vector<bool>& before) {
  const ElementTableHeader* t = TableHeader(*table);
  if (!t) return;
  std::vector<int16_t> added;
  for (int16_t n = t->first; n >= 0 && n < t->allocated; n = ElementAt(*table, n)->next)
    if (size_t(n) >= before.size() || !before[size_t(n)]) added.push_back(n);
  for (int16_t n : added) {
    ElementRec* e = ElementAt(*table, n);
    if (e->flags & kElemDataIsTable)
      DisposeElemTable(e->data);
    else if (e->data && e->data != e->second && mem::IsHandle(e->data))
      mem::DisposeHandle(e->data);
    DeleteAnElement(table, n);
  }
}

int16_t BuildProcedureOf(ChartKind kind, BuildChartProc* proc) {
  *proc = BuildFunctions(kind);
  return *proc ? 0 : kChartBadKind;
}

// The data pass: data set-up, pass one, scaling, crossings, tick lists and
// display scaling.
int16_t DataPass(int16_t rebuild) {
  if (int16_t err = SetGatherOffset()) return err;
  if (int16_t err = SetChart()) return err;
  if (int16_t err = SetDataTypeList(theChartType, 0)) return err;
  theChart.dataTypeList = theDataTypeList;
  if (int16_t err = SetLegendFrame()) return err;
  if (int16_t err = SetNumSeries()) return err;
  InitOverlayTemp();
  if (int16_t err = SetNumCategories()) return err;
  if (int16_t err = CallBuildStep(&ChartBuildSteps::setStandardThings)) return err;
  if (CallBuildStep(&ChartBuildSteps::processDataRequested) && !CallBuildStep(&ChartBuildSteps::processDataStarted))
    return 0;
  if (int16_t err = DoPass1()) return err;
  if (int16_t err = CallBuildStep(&ChartBuildSteps::makeSpiderAxisFormats)) return err;
  if (int16_t err = DoAxisScaling(rebuild)) return err;
  if (int16_t err = FixIntersect()) return err;
  if (int16_t err = CallBuildStep(&ChartBuildSteps::setTickList)) return err;
  if (int16_t err = SetDisplayScaling()) return err;
  if (int16_t err = SetLCSTickList()) return err;
  if (int16_t err = SetTheDirty(rebuild)) return err;
  theFirstTime = 1;
  return InitXSort();
}

// Whether FixIntersect leaves the kind alone.
bool NoCrossings(ChartKind kind) { return KindHas(kind, kKeepsCrossings); }

// Removes a chart-list entry with its format list and data type list.
int16_t RemoveChartEntry(int16_t chartId) {
  Handle charts = GetChartList();
  if (!charts) return kChartNoChartList;
  ChartRec rec{};
  if (GetListItem(charts, 0, chartId, &rec, sizeof rec) == 0) {
    ForgetFormatList(rec.formatList);
    for (Handle h : {Handle(rec.formatList), Handle(rec.dataTypeList)})
      if (h && mem::IsHandle(h)) mem::DisposeHandle(h);
  }
  if (theChartID == chartId) ForgetCurrentChart();
  return ClearListItem(charts, 0, chartId);
}

}  // namespace

namespace {
int16_t BuildChart(int16_t chartId, WindowRef window, ChartRec* chart, Handle* table, int16_t rebuild);
}  // namespace

// The labels a build makes are held back as it adds them (HoldListAppends)
// and written into the part table's label list as it ends, whether it
// succeeded or not.
int16_t MakeChart(int16_t chartId, WindowRef window, ChartRec* chart, Handle* table, int16_t rebuild) {
  thePartTableFilled = false;
  thePiecesNeeded = 0;
  int16_t err = PartLimitOr(BuildChart(chartId, window, chart, table, rebuild), *table);
  int16_t written = FlushListAppends();
  return err ? err : written;
}

int16_t PartLimitOr(int16_t err, Handle table) {
  const bool storeFailed = err == kChartCannotStore || err == kChartNoMemory || err == kChartNoLegendElement || err == -1;
  return storeFailed && (thePartTableFilled || ElementTableGrownToLimit(table)) ? int16_t(kChartTooManyParts) : err;
}

namespace {

int16_t BuildChart(int16_t chartId, WindowRef window, ChartRec* chart, Handle* table, int16_t rebuild) {
  NoteBuildStart();
  theGatherList = GetGatherList();
  if (!theGatherList) return kChartNoGatherList;
  theChartID = chartId;
  theChartList = GetChartList();
  theFormatList = chart->formatList;
  theChartWindow = window;
  // Label texts are numbered within the part table they are built into,
  // after any it holds already: counting on across builds, a long session
  // ran past the largest id and its charts came out empty.
  const ElementTableHeader* header = *table ? TableHeader(*table) : nullptr;
  rowCounter = header && header->labelTextList ? GetLastID(header->labelTextList, 0) : 0;
  if (int16_t err = ReviseChart(theFormatList, 0)) return err;
  if (int16_t err = InitOldDefPatColors()) return err;
  if (int16_t err = CallBuildStep(&ChartBuildSteps::setAxisTitles)) return err;

  int16_t err = SetGeneral();
  if (!err) {
    theChartType = ChartKindOrNone(theGeneral.kind);
    ForgetBuildExtents();
    err = InitSlick(chartId);
  }
  if (!err && CallBuildStep(&ChartBuildSteps::processDataNeedsStart)) {
    if (CallBuildStep(&ChartBuildSteps::startProcessData)) err = CallBuildStep(&ChartBuildSteps::startProcessData);
  }
  bool dataPass = true, patchTried = false, patched = false;
  while (!err) {
    if (dataPass && (err = DataPass(rebuild))) break;
    dataPass = false;
    if ((err = CallBuildStep(&ChartBuildSteps::doProcessData))) break;
    if (CallBuildStep(&ChartBuildSteps::makeChartNeedsRefresh)) {
      dataPass = true;
      continue;
    }
    // A change of some series' values makes only their parts again.
    if (!patchTried) {
      patchTried = true;
      const int16_t patch = PatchChangedSeries(TheOldChart, table);
      if (patch > 0) err = patch;
      if (patch >= 0) {
        patched = patch == 0;
        break;
      }
    }
    if (!AmIAnOverlay() && (err = CountThePieces())) break;
    if ((err = BuildParts(table))) break;
    CleanXSort();
    if (IsThereAnOverlay() && !(sOv.flags & kOverlayNoPass)) {
      if (AmIAnOverlay()) {
        SwitchOutOverlay();
      } else {
        SwitchInOverlay();
        if ((err = InitXSort())) break;
        continue;
      }
    }
    break;
  }
  if (err) {
    ForgetChartChanges(chartId);
    CleanUp();
    return err;
  }
  // A patched table has its layers and its legend already.
  if (!patched) {
    for (int16_t part : {43, 69, 44, 42}) CallBuildStep(&ChartBuildSteps::moveToLast, part);
    if (theChartType != kLineKind && theChartType != kStepKind && !ItIsAQCChart(theChartType))
      CallBuildStep(&ChartBuildSteps::moveToLast, int16_t(45));
  }
  if (!patched) err = CallBuildStep(&ChartBuildSteps::buildLegend);
  if (!err) err = ClearGatherDirty();
  if (!err) err = CleanDirtyItem();
  if (err) {
    ForgetChartChanges(chartId);
    CleanUp();
    return err;
  }
  CleanStackedMax();
  NoteBuildEnd(chartId);
  // The gathered slick stays with the chart for its next build.
  KeepBuildSlick(chartId, true);
  DeleteSlick();
  CallBuildStep(&ChartBuildSteps::cleanProcess);
  DisposeTickList();
  return 0;
}

}  // namespace

int16_t BuildParts(Handle* table) {
  int8_t tickState = theTickList ? mem::GetState(theTickList) : 0;
  theEHH = *table;
  if (ElementTableHeader* t = TableHeader(*table)) t->chartPartTable = 1;
  if (theTickList) mem::Lock(theTickList);
  int16_t overlay = AmIAnOverlay() && !(sOv.flags & kOverlayNoPass) ? 1 : 0;

  std::vector<bool> before = LinkedElements(*table);
  int16_t result = CallEntryOr(BuildSteps(), int16_t(1), &ChartBuildSteps::buildChartFromScript,
                               StoredChartKind(theChartType), overlay);
  *table = theEHH;  // the table may have moved while it grew
  if (result != 0) {
    // A failed script takes back what it built, so that the build procedure
    // does not build those parts a second time; a kind whose procedure
    // builds nothing then answers the script's failure.
    int16_t scriptError = result;
    UndoAdded(table, before);
    BuildChartProc build = nullptr;
    result = BuildProcedureOf(theChartType, &build);
    if (!result) {
      if (scriptError != 1 && BuildsNothing(theChartType))
        result = scriptError;
      else
        result = build();
      *table = theEHH;
    }
    // A failed build leaves no half-built parts behind.
    if (result) UndoAdded(table, before);
  }
  theEHH = *table;
  if (theTickList) mem::SetState(theTickList, tickState);
  return result;
}

int16_t FixIntersect() {
  if (NoCrossings(theChartType)) return 0;
  for (int16_t axis = 1; axis <= 4; axis++) {
    Axis own{};
    int16_t err = GetFormat(-2, axis, 0, &own, sizeof own);
    if (err > 0) return err;
    int16_t crossingId = 0, partnerId = 0;
    Axis partner{};
    double value = GetIntersectEverything(axis, 0, &crossingId, nullptr, &partnerId, &partner);
    if (crossingId != partnerId && !IsAddAxis(crossingId)) own.options &= ~kAxisCrossOnAddAxis;
    double maximum = partner.maximum.get(), minimum = partner.minimum.get();
    if (own.options & kAxisCrossAtMaximum) {
      value = maximum;
    } else if (!(own.options & kAxisUserCrossing)) {
      value = minimum;
    } else if (maximum > minimum) {
      if (value < minimum) value = minimum;
      if (value > maximum) value = maximum;
    } else {
      if (value > minimum) value = minimum;
      if (value < maximum) value = maximum;
    }
    DoubleSlot& slot = axis == 1 || axis == 3 ? partner.crossing : partner.crossing2;
    slot.set(value);
    if (value == maximum)
      own.options |= kAxisOmega;
    else
      own.options &= ~kAxisOmega;
    err = SetFormat(-2, partnerId, 0, &partner, sizeof partner);
    if (err > 0) return err;
    if (axis == 1 || axis == 3 || IsAddAxis(axis)) {
      err = SetFormat(-2, axis, 0, &own, sizeof own);
      if (err > 0) return err;
    }
  }
  return 0;
}

int16_t ClearGatherDirty() {
  Handle gathers = GetGatherList();
  int32_t offset = gathers ? GatherOffsetOf(gathers, theChartID) : 0;
  // The bit is cleared in place: the ranges follow the fixed part of the head.
  int32_t at = offset ? GetItemOffset(gathers, offset, kGatherHeader) : 0;
  if (!at || GetItemSize(gathers, offset, kGatherHeader) < int32_t(sizeof(RangeHead))) return 4019;
  RangeHead head;
  std::memcpy(&head, *gathers + offset + at, sizeof head);
  head.state &= ~1u;
  std::memcpy(*gathers + offset + at, &head, sizeof head);
  return 0;
}

int16_t MakeOldChart(int16_t chartId, WindowRef window, Handle* table) {
  int16_t id = int16_t(chartId < 0 ? -chartId : chartId);
  Handle charts = GetChartList();
  if (!charts) return kChartNoChartList;
  ChartRec rec{};
  if (int16_t err = GetListItem(charts, 0, id, &rec, sizeof rec)) return err;
  return MakeChart(id, window, &rec, table, 1);
}

int16_t MakeNewChart(int16_t chartId, WindowRef window, ChartRec* chart, Handle* table) {
  Handle charts = GetChartList();
  int16_t err = charts ? 0 : int16_t(kChartNoChartList);
  ChartRec rec{};
  if (!err) err = GetListItem(charts, 0, chartId, &rec, sizeof rec);
  if (!err) {
    rec.formatList = chart->formatList;
    rec.plotFrame = chart->plotFrame;
    rec.dataTypeList = chart->dataTypeList;
    err = SetListItem(charts, 0, chartId, &rec, sizeof rec);
  }
  if (!err) err = MakeChart(chartId, window, &rec, table, 0);
  if (err) {
    int16_t removal = RemoveChartEntry(chartId);
    return removal ? removal : err;
  }
  return 0;
}
