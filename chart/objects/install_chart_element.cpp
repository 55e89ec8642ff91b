// The chart element's side of chart creation, of the chart engine's
// rebuild, of the drawing window and of the drawing kit, filled with the
// procedures of the chart objects and installed together.
#include "chart/objects/install_chart_element.h"

#include "chart/axes/label_elements.h"
#include "chart/engine/build_pipeline.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_info.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/point_exceptions.h"
#include "chart/engine/series_patch.h"
#include "chart/objects/chart_3d_element.h"
#include "chart/objects/chart_being_drawn.h"
#include "chart/objects/chart_clicks.h"
#include "chart/objects/chart_clipboard.h"
#include "chart/objects/chart_drags.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_moves.h"
#include "chart/objects/chart_placement.h"
#include "chart/objects/chart_symbols.h"
#include "chart/objects/chart_undo.h"
#include "chart/objects/chart_updating.h"
#include "chart/objects/multi_chart.h"
#include "chart/objects/piece_attributes.h"
#include "chart/objects/placeholder_element.h"
#include "chart/objects/plot_frame_resize.h"
#include "chart/objects/table_controls.h"
#include "chart/objects/value_label.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/elements/element_drawing.h"
#include "drawing/elements/tool_to_class.h"
#include "drawing/window/chart_window_services.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/split_window.h"
#include "drawkit/attribute_setters.h"
#include "drawkit/element_loop.h"
#include "drawkit/hit_test.h"
#include "drawkit/large_coords.h"
#include "drawkit/poly_builder.h"
#include "drawkit/table_edit.h"
#include "ui/windows/window_services.h"

namespace chart_creation_entry {

WindowRef DocumentWindowOf() {
  return GetCurrentDocumentWindow();
}

int16_t MakeTableForEngine(Handle* table) { return MakeNewChartElementTable(table, 1) ? int16_t(65535) : int16_t(0); }

// The multi-chart wrapper of a chart that is not a multi-chart is the chart
// element's own new message: the record is stored and the parts built.
int16_t CreateWrapper(int16_t chartId, ChartRec* chart, Handle table) {
  ChartMakeRec r{DocumentWindowOf(), table, chart, nullptr, -1, chartId};
  int16_t err = int16_t(ChartClass(kMsgNew, intptr_t(r.window), intptr_t(&r)));
  // A multi-chart's build closed the list already.
  Handle polys = EndPolyList();
  if (ElementTableHeader* t = TableHeader(r.table); t && polys) t->polyList = polys;
  // The chart's first rebuild may take this table over.
  if (!err) NoteChartTableBuilt(chartId, r.table);
  return err;
}

void ResetLabels() { ResetLabelCounter(0); }

}  // namespace chart_creation_entry

namespace {

using chart_creation_entry::DocumentWindowOf;

// The new chart of New Chart without "build at once", in the frame the user
// dragged out (or its default frame moved to the click); a frame of no
// height or width is made one unit high or wide. The frame is then done with.
int16_t MakeChartInFrame(WindowRef, const LargeRect* dragged, LargePoint click) {
  if (dragged) {
    NewChartsPlotFrame = *dragged;
  } else {
    OffsetLRect(&NewChartsPlotFrame, click.h - NewChartsPlotFrame.left, click.v - NewChartsPlotFrame.top);
  }
  NormalLRect(&NewChartsPlotFrame);
  if (NewChartsPlotFrame.bottom == NewChartsPlotFrame.top) NewChartsPlotFrame.bottom++;
  if (NewChartsPlotFrame.right == NewChartsPlotFrame.left) NewChartsPlotFrame.right++;
  if (NewCharts3dOptions && mem::GetSize(NewCharts3dOptions) >= k3dOptionsSize)
    Make3DFromRect(&NewChartsPlotFrame, reinterpret_cast<uint8_t*>(*NewCharts3dOptions));
  chartFromNewChart = 1;
  int16_t made = GenerateChart();
  chartFromNewChart = 0;
  if (NewCharts3dOptions) mem::DisposeHandle(NewCharts3dOptions);
  NewCharts3dOptions = nullptr;
  UserMakePlotframe = 0;
  return made;
}


void WalkCharts(WindowRef window, ElementLoopProc callback) { ProcessLoop(window, callback, Handle()); }

uint32_t FrontToken(WindowRef window) {
  ASheetToken t;
  GetFrontSheet(window, &t);
  return TokenToLong(t);
}

ElementRec* ChartElementOf(WindowRef window, int16_t chartId, int16_t* number) {
  ChartPlaceRec place{};
  if (!FindAttachedChart(window, chartId, &place)) return nullptr;
  *number = place.elementNumber;
  return ElementAt(place.table, place.elementNumber);
}

// A press on a handle of a selected chart: a box's axis end, a
// multi-chart's sub-chart frame or a flat chart's plot frame.
int16_t ResizeChartAxis(WindowRef window, Handle table, int16_t n, int32_t v, int32_t h) {
  const ElementRec* e = ElementAt(table, n);
  if (e && e->kind == kKindChart3D) return Resize3DAxis(window, n, v, h);
  if (e && e->kind == kKindMultiChart) return ResizeMultiAxis(window, n, v, h);
  return Resize2DAxis(window, table, n, v, h);
}

// The chart kinds and the labels among their parts take their classes here,
// also when a page is read from a file: the classes SetChartType gives.
void BindChartKinds() {
  SetKindClass(kKindChart, procs::RefOf(ChartClass));
  SetKindClass(kKindChart3D, procs::RefOf(Chart3DClass));
  SetKindClass(kKindMultiChart, procs::RefOf(MultiChartClass));
  for (uint16_t kind : {kKindUnchart, kKindUnchart3D, kKindUnMultiChart}) SetKindClass(kind, procs::RefOf(UnChartClass));
  SetKindClass(kKindLabel, LabelClassRef());
  SetKindClass(uint16_t(kKindValueLabel), ValueLabelClassRef());
}

void ViewIn(WindowRef window, intptr_t leftClass) { ChartClass(kMsgIn, intptr_t(window), leftClass); }
void ViewOut(WindowRef window) { ChartClass(kMsgOut, intptr_t(window), 0); }

}  // namespace

void InstallChartElement() {
  BindChartKinds();
  InstallChartPlacement();
  ChartShowServices show{};
  show.updateOne = UpdateOne;
  show.selectedChart = GetSelectedChart;
  show.walkCharts = WalkCharts;
  show.frontSheetToken = FrontToken;
  // Automatic recalculation follows the cells only where a data pane and a
  // drawing pane share the window.
  show.isSplitDataAndDrawing = [](WindowRef window) {
    return SplitWindClass(kMsgCheckForSplit, intptr_t(window), 0) != 0;
  };
  SetChartShowServices(&show);
  static HitTestServices hits{};
  hits.findChartElement = ChartElementOf;
  SetHitTestServices(&hits);
  ChartWindowServices views{};
  views.saveChartsFormat = SaveChartsFormat;
  views.swapChartsFormats = SwapChartsFormats;
  views.getAPlotFrame = GetAPlotFrame;
  views.writeChartPlotFrame = WriteChartPlotFrame;
  views.selectChart = SelectChart;
  views.clearSelectedChart = ClearSelectedChart;
  views.clickChart = ClickChart;
  views.resizePlotFrame = ResizeChartAxis;
  views.viewIn = ViewIn;
  views.viewOut = ViewOut;
  views.showValueUnderMouse = ShowValueUnderMouse;
  views.forgetCurrentChart = [] { theChartID = -1; };
  views.verifyChartData = [](WindowRef window, Handle table) { VerifyChartData(window, table); };
  views.appendingChartId = [] { return AppendingChartID; };
  views.awaitingChartFrame = [] { return UserMakePlotframe != 0; };
  views.makeChartInFrame = MakeChartInFrame;
  views.markSelectedCells = MarkSelectedCells;
  views.toggleBaseline = [](WindowRef window, int16_t chartId) {
    ToggleBaseline = 1;
    ChartShow(window, chartId);
    ToggleBaseline = 0;
  };
  SetChartWindowServices(&views);
  // A window activated or a document closed: the chart read last is read again.
  WindowKitServices kit = WindowKit();
  kit.setCurrentChartID = [](int32_t id) { theChartID = int16_t(id); };
  SetWindowKitServices(&kit);
  InstallChartClipboard();
  InstallValueLabelStrings();
  InstallChartSymbols();
  InstallQCLayoutServices();
  // A piece's per-point exception takes only the attributes the change names.
  static AttributeCopyProcs copies{};
  copies.copyTextInfo = [](void* to, const void* from, uint32_t mask) {
    CopyTextInfo(static_cast<TextElement*>(to), static_cast<const TextElement*>(from), mask);
  };
  copies.setGraphicInfo = [](void* to, const void* from, uint32_t mask) {
    SetGraphicInfo(static_cast<GraphicElement*>(to), static_cast<const GraphicElement*>(from), mask);
  };
  SetAttributeCopyProcs(&copies);
  // A table chart's cell change ends in the piece attribute code.
  SetChangeChartTableProc(ChangeChartTable);
}

namespace chart_creation_entry {

int16_t MakeChartPage(WindowRef) {
  Handle notebook = GetCurrentNoteBook();
  if (!MakeNewDrawingWindow(notebook, true, 0)) return 0;
  const NoteBookRec* nb = NoteBookPtr(notebook);
  return nb ? int16_t(nb->lastDrawingId) : int16_t(0);
}

}  // namespace chart_creation_entry

namespace element_draw_entry {

bool PlotFrame(LargeRect* frame) { return GetAPlotFrame(ChartIDBeingDrawn, frame); }

}  // namespace element_draw_entry
