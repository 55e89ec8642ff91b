// Chart requests, plot frames and the creation pipeline.
#include "chart/engine/chart_creation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "chart/engine/build_pipeline.h"
#include "chart/engine/build_watch.h"
#include "chart/engine/chart_copy.h"
#include "chart/engine/chart_fonts.h"
#include "chart/engine/chart_info.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/data_access.h"
#include "chart/engine/new_chart_format.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/engine/kind_table.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawkit/element_table.h"
#include "foundation/entry_fallback.h"
#include "foundation/liststore.h"
#include "foundation/messages.h"
#include "foundation/resstrings.h"
#include "foundation/unitext.h"
#include "platform/memory/owned_handle.h"
#include "sheet/sheet_display.h"

TemplateDesc NewChartToPlot{};
uint16_t NewChartToPlotOptions = 0;
int16_t NewChartsToPlot = 1;
int16_t NumChartToPlot = 0;
LargeRect NewChartsPlotFrame{};
Handle NewCharts3dOptions = nullptr;
int16_t UserMakePlotframe = 0;
int16_t noTrashPlotWindow = 0;
int16_t NewChartPageMade = 0;
uint8_t chartFromNewChart = 0;
int16_t ChartProtoSheetID = -1;
int16_t justMadeChartID = 0;
int16_t LastChartError = 0;
TemplateDesc QuickPlot[kQuickCharts];
const LargeRect DefaultPlotFrame{12800, 12800, 76800, 76800};

namespace {

constexpr int16_t kChartRefusalContext = 11;  // what was being done: the sheet's data charted
constexpr int16_t kTooManyPiecesMessage = 151;  // "This chart needs ^1 pieces to show its ^2 categories ..."
constexpr int16_t kChartBuildTexts = 4061, kAtLeast = 2, kMoreThan = 3;  // "at least ^0", "more than ^0"
constexpr int16_t kChartNotMadeMessage = 145;

ChartCreationServices gCreate;

constexpr int32_t kPoint = 256;
constexpr int16_t kSmallScreen = 601;
constexpr int32_t kLabelMargin = 18 * kPoint;  // a quarter inch

int16_t AvailableHeight(WindowRef window) {
  return CallEntryOr(gCreate, int16_t(1024), &ChartCreationServices::availableHeight, window);
}

void ShrinkThreeQuarters(tOptions3d* o) {
  for (int32_t* length : {&o->axis3Length, &o->axis1Length, &o->axis5Length}) *length = *length * 3 / 4;
}

// The current-chart globals that making a format list for a moment changes.
struct SavedChart {
  Handle formatList = theFormatList, dataTypeList = theDataTypeList;
  ChartKind kind = theChartType;
  General general = theGeneral;
  ~SavedChart() {
    theFormatList = formatList;
    theDataTypeList = dataTypeList;
    theChartType = kind;
    theGeneral = general;
  }
};

// The kind's default 3-D options (item 55 of a new format list of the kind);
// a kind without them leaves the options zero.
int16_t Default3dOptions(ChartKind kind, tOptions3d* options) {
  SavedChart saved;
  ChartRec temporary{};
  if (int16_t err = InitChFormat(kind, &temporary)) return err;
  const mem::OwnedHandle formatList(temporary.formatList);
  if (GetFormat(kOptions3dItem, 0, 0, options, sizeof *options) > 0) *options = tOptions3d{};
  return 0;
}

// Reads or stores an item of a chart's own format list.
int16_t ChartItem(const ChartRec* chart, int16_t id, void* buffer, int32_t size, bool store) {
  SavedChart saved;
  theFormatList = chart->formatList;
  int16_t err = store ? SetFormat(id, 0, 0, buffer, size) : GetFormat(id, 0, 0, buffer, size);
  return err > 0 ? err : 0;
}

bool Is3d(const ChartRec* chart) {
  General g{};
  return GetListItem(chart->formatList, 0, 1, &g, sizeof g) == 0 && (g.flags & kGeneral3d);
}

// How far the left side of a new two-dimensional chart's frame moves in so
// that the labels beside it (value labels of a huge number, long category
// names) stand on the page with a quarter inch to spare: the label area
// takes the width of its widest label, at most half the frame.
int32_t LabelRoomWanted(const ChartRec* chart, Handle table, int32_t pageLeft) {
  General g{};
  if (!table || GetListItem(chart->formatList, 0, 1, &g, sizeof g) != 0 ||
      (g.flags & (kGeneral3d | kGeneralMultiChart)))
    return 0;
  const ElementTableHeader* h = TableHeader(table);
  int32_t leftmost = std::numeric_limits<int32_t>::max(), count = 0;
  for (int16_t n = h ? h->first : -1; n >= 0 && count < 1000000; n = ElementAt(table, n)->next, ++count) {
    const ElementRec* e = ElementAt(table, n);
    if (e->flags & kElemText) leftmost = std::min(leftmost, e->bounds.left);
  }
  const int32_t limit = pageLeft + kLabelMargin;
  if (leftmost >= limit || leftmost == std::numeric_limits<int32_t>::max()) return 0;
  const int64_t wanted = int64_t(limit) - leftmost;
  const int64_t most = (int64_t(chart->plotFrame.right) - chart->plotFrame.left) / 2;
  return int32_t(std::max<int64_t>(0, std::min(wanted, most)));
}

bool SameName(const uint8_t* a, const uint8_t* b) { return a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0; }

// "95,997": a count with its thousands grouped, as the alerts write them.
std::string Grouped(int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n), out;
  for (size_t i = 0; i < digits.size(); i++) {
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

// The kinds as the gallery names them, and what each needs of the cells.
constexpr int16_t kNeedsMessage = 143;  // "The ^1 chart was not made ... It needs ^2."
constexpr int16_t kKindNames = 1600, kKindNeeds = 1601;

// While New Chart makes its one chart, a failure is told only once the
// window shows again what it showed before (no blank page behind the alert).
bool gReportLater = false;
int16_t gErrorToReport = 0;

void ReportChartError(ChartKind kind, int16_t err) {
  int16_t message = 0;
  unsigned char name[256], detail[256];
  if (ChartRefusalParts(kind, err, &message, name, detail)) OK3Alert(message, name, detail, nullptr);
}

int16_t Fail(int16_t chartId, int16_t err) {
  LastChartError = err;
  // A build stopped by a request to quit needs no word: the quit follows;
  // nor one the user stopped.
  if (err != kSilentError && err != kChartStopped && err != kChartUserStopped) {
    if (gReportLater) gErrorToReport = err;
    else ReportChartError(ChartKindOrNone(NewChartToPlot.kind()), err);
  }
  RemoveNewChart(chartId);
  ProtoChartToUse = -1;
  return 0;
}

}  // namespace

namespace {

// An error of the current chart, told by ShowError from any road (a
// rebuild, a new gather, a library chart), with the chart's name and need.
bool TellCurrentChartError(int16_t, int16_t error) {
  const ChartKind kind = ChartKindOrNone(theGeneral.kind);
  if (kind == kNoChartKind) return false;
  ReportChartError(kind, error);
  return true;
}

}  // namespace

void InstallChartErrorMessages() {
  static ErrorMessageServices services{};
  services.tellChartError = TellCurrentChartError;
  SetErrorMessageServices(&services);
}

bool ChartRefusalParts(ChartKind kind, int16_t err, int16_t* message, unsigned char name[256],
                       unsigned char detail[256]) {
  int16_t said = 0;
  if (!GetErrorMsg(kChartRefusalContext, err, &said)) return false;
  std::memcpy(name, GetPString(kKindNames, StoredChartKind(kind)), 256);
  const ChartKindRow* row = ChartKindRowOf(kind);
  // A quality-control chart without a first subgroup size has cells
  // without what it needs (elsewhere the number means an unread gather).
  if (said == kNeedsMessage || (err == kQCNoFirstSize && row && (row->flags & kQualityControl))) {
    // Cells without what the kind needs: the kind's own need.
    *message = kNeedsMessage;
    std::memcpy(detail, GetPString(kKindNeeds, row && row->need != kNeedNone ? row->need : 1), 256);
    return true;
  }
  // Any other refusal: what the error says (its own message, or the
  // context message with the number).
  unsigned char text[256];
  GetErrorString(said != 0 ? said : kChartRefusalContext, text);
  std::string reason(reinterpret_cast<const char*>(text + 1), text[0]);
  auto put = [&reason](const char* mark, const std::string& with) {
    const size_t at = reason.find(mark);
    if (at != std::string::npos) reason.replace(at, 2, with);
  };
  if (said == 0) put("^1", std::to_string(err));
  if (err == kChartTooManyParts) {
    unsigned char counts[3][256];
    PieceCounts(counts);
    for (int i = 0; i < 3; i++) put(i == 0 ? "^1" : i == 1 ? "^2" : "^3", std::string(reinterpret_cast<const char*>(counts[i] + 1), counts[i][0]));
  }
  if (err == kChartStackTooLarge || err == kChartBeyondBox) {
    // The place by the names the chart shows, or by its numbers.
    const bool stack = err == kChartStackTooLarge;
    const StackOverflowPlace& at = stack ? theStackOverflow : theValueBeyondBox;
    auto named = [](const std::string& n, int16_t number) {
      return n.empty() ? std::to_string(number) : "\u201C" + n + "\u201D";
    };
    char largest[32];
    std::snprintf(largest, sizeof largest, "%.6G", stack ? std::numeric_limits<double>::max() : theBoxLimit);
    put("^1", largest);
    if (!stack) put("^1", largest);  // the box's range names its limit twice
    put("^2", named(at.categoryName, at.category));
    put("^3", named(at.seriesName, at.series));
  }
  *message = kChartNotMadeMessage;
  CopyCtoP(reason.c_str(), detail, 256);
  return true;
}

void PieceCounts(unsigned char counts[3][256]) {
  // What the chart needs: the count made before its build, or, where none
  // was made, the limit its build met.
  const bool counted = thePiecesNeeded > kMaxElements;
  unsigned char need[256];
  QPGetIndString(need, kChartBuildTexts, counted ? kAtLeast : kMoreThan);
  std::string text(reinterpret_cast<const char*>(need + 1), need[0]);
  const size_t at = text.find("^0");
  if (at != std::string::npos) text.replace(at, 2, Grouped(counted ? thePiecesNeeded : kMaxElements));
  const std::string parts[3] = {text, Grouped(theNumCategories > 0 ? theNumCategories : 0),
                                Grouped(theNumSeries > 0 ? theNumSeries : 0)};
  for (int i = 0; i < 3; i++) CopyCtoP(parts[i].c_str(), counts[i], 256);
}

void SayTooManyPieces() {
  unsigned char counts[3][256];
  PieceCounts(counts);
  OK3Alert(kTooManyPiecesMessage, counts[0], counts[1], counts[2]);
}

void RemoveNewChart(int16_t chartId) {
  if (Handle gathers = GetGatherList()) ClearListItem(gathers, 0, int16_t(-chartId));
  // The entry goes with its format list and the data type list a refused
  // multi-chart build left in it.
  DeleteChartItem(chartId, Handle());
  if (theChartID == chartId) ForgetCurrentChart();
}

void SetChartCreationServices(const ChartCreationServices* services) {
  gCreate = services ? *services : ChartCreationServices{};
}

const ChartCreationServices& ChartCreationServicesNow() { return gCreate; }

int16_t MakeDefPlotFrame(WindowRef window, ChartKind kind, LargeRect* frame) {
  int16_t available = AvailableHeight(window);
  if (CallChartCreation(&ChartCreationServices::scanForChartProto, window, frame)) return 1;
  LargePoint origin = CallEntryOr(gCreate, LargePoint{0, 0}, &ChartCreationServices::viewOrigin, window);
  int top = 72, left = 72, bottom = 288, right = 360;
  switch (KindFact(kind, &ChartKindRow::frame)) {
    case kFrameWide: break;
    case kFrameNarrow: left = 108, right = 324; break;
    case kFrameTall: bottom = 360; break;
    case kFrameSmallSquare: top = 36, left = 36, bottom = 288, right = 288; break;
    case kFrameLong: bottom = 576; break;
    default:  // kFrameSquare
      top = left = 72;
      bottom = right = 72 + (DefaultPlotFrame.bottom - DefaultPlotFrame.top) / kPoint;
      break;
  }
  LargeRect r{origin.v + top * kPoint, origin.h + left * kPoint, origin.v + bottom * kPoint,
              origin.h + right * kPoint};
  if (available < kSmallScreen) {
    r.bottom -= 36 * kPoint;
    r.right -= 36 * kPoint;
    OffsetLRect(&r, -18 * kPoint, -36 * kPoint);
  }
  if (kind == kTernaryKind || kind == kTernary2Kind)
    r.top = r.bottom - int32_t((r.right - r.left) * 0.8660254037844386);
  *frame = r;
  return 1;
}

int16_t MakeDef3DOptions(WindowRef window, ChartKind kind, const LargeRect* frame) {
  int16_t available = AvailableHeight(window);
  tOptions3d options{};
  if (int16_t err = Default3dOptions(kind, &options)) return err;
  options.reference = LargePoint{(frame->top + frame->bottom) / 2, (frame->left + frame->right) / 2};
  if (available < kSmallScreen) ShrinkThreeQuarters(&options);
  if (NewCharts3dOptions) mem::DisposeHandle(NewCharts3dOptions);
  NewCharts3dOptions = mem::NewHandle(k3dOptionsSize);
  if (!NewCharts3dOptions) return kChartNoMemory;
  std::memcpy(*NewCharts3dOptions, &options, sizeof options);
  return 0;
}

void Make3DFromRect(const LargeRect* r, uint8_t* bytes) {
  tOptions3d o;
  std::memcpy(&o, bytes, sizeof o);
  int32_t w = r->right - r->left, h = r->bottom - r->top;
  o.reference.h = int32_t(r->left + w * 0.5);
  o.reference.v = int32_t(r->top + h * 0.5);
  o.axis5Length = int32_t(h * 0.5);
  o.axis3Length = 2 * w / 3;
  o.axis1Length = 2 * w / 3;
  std::memcpy(bytes, &o, sizeof o);
}

int16_t CopyChartSize(ChartKind, ChartRec* chart) {
  if (!Is3d(chart)) {
    chart->plotFrame = NewChartsPlotFrame;
    return 1;
  }
  if (!NewCharts3dOptions) return 1;
  uint8_t options[k3dOptionsSize];
  std::memcpy(options, *NewCharts3dOptions, sizeof options);
  if (ProtoChartToUse >= 0) {
    LargeRect frame = NewChartsPlotFrame;
    Make3DFromRect(&frame, options);
    std::memcpy(*NewCharts3dOptions, options, sizeof options);
  }
  ChartItem(chart, k3dOptionsItem, options, sizeof options, true);
  return 1;
}

int16_t MakePlotFrame(WindowRef window, ChartKind kind, ChartRec* chart, int16_t takeDefault, int16_t keepStored,
                      int16_t noShrink, const LargePoint* origin) {
  int16_t available = AvailableHeight(window);
  General g{};
  if (int16_t err = GetListItem(chart->formatList, 0, 1, &g, sizeof g)) return err;
  LargeRect frame{};
  MakeDefPlotFrame(window, kind, &frame);
  if (origin) OffsetLRect(&frame, origin->h - frame.left, origin->v - frame.top);
  if (g.flags & kGeneral3d) {
    tOptions3d options{};
    if (int16_t err = ChartItem(chart, kOptions3dItem, &options, sizeof options, false)) return err;
    if (takeDefault && !keepStored) {
      if (int16_t err = Default3dOptions(kind, &options)) return err;
      if (!noShrink && available < kSmallScreen) ShrinkThreeQuarters(&options);
    }
    options.reference =
        origin ? *origin : LargePoint{(frame.top + frame.bottom) / 2, (frame.left + frame.right) / 2};
    if (int16_t err = ChartItem(chart, kOptions3dItem, &options, sizeof options, true)) return err;
  } else if (takeDefault && keepStored && g.plotHeight >= 1 && g.plotWidth >= 1) {
    frame.bottom = frame.top + g.plotHeight;
    frame.right = frame.left + g.plotWidth;
  }
  chart->plotFrame = frame;
  return 0;
}

int16_t SetupChartRec(const TemplateDesc* request, ChartRec* chart) {
  if (int16_t err = InitChFormat(ChartKindOrNone(request->kind()), chart)) return err;
  if (!(request->sourceFlags() & kTemplateFromLibrary)) return 0;
  Handle library = CallChartCreation(&ChartCreationServices::libraryChart, request);
  if (!library) {
    DoAlert(kLibraryChartAlert, 0);
    mem::DisposeHandle(chart->formatList);
    chart->formatList = nullptr;
    theFormatList = nullptr;
    return kLibraryChartUnreadable;
  }
  mem::DisposeHandle(chart->formatList);
  chart->formatList = library;
  theFormatList = library;
  return 0;
}

int16_t GenerateChart() {
  LastChartError = 0;
  thePartTableFilled = false;
  // Past a second the progress window shows; Control-period stops the build.
  BuildWatch watch;
  int16_t id = 0;
  if (!GetNewChart(&id)) return 0;
  justMadeChartID = id;
  WindowRef window = CallChartCreation(&ChartCreationServices::frontWindow);
  const ChartKind kind = ChartKindOrNone(NewChartToPlot.kind());
  if (NewChartToPlot.type() == kTemplateCustom) {
    int16_t placed = CallEntryOr(gCreate, int16_t(-1), &ChartCreationServices::newPlotFromCustom, window,
                                 &NewChartToPlot, NewChartToPlotOptions & 10);
    if (placed != 0) return Fail(id, placed);
    if (Handle charts = GetChartList()) ClearListItem(charts, 0, id);
    ProtoChartToUse = -1;
    return 1;
  }
  // A kind whose procedure builds nothing is drawn only by a chart script;
  // a new chart has none of its own, so without a built-in one it is refused.
  const ChartKindRow* row = ChartKindRowOf(kind);
  if (BuildsNothing(kind) && row && !row->script) return Fail(id, kChartNeedsScript);
  ChartRec rec{};
  if (int16_t err = SetupChartRec(&NewChartToPlot, &rec)) return Fail(id, err);
  // The chart-list entry holds the new format list from here on, so that a
  // failure removes it with the entry.
  if (Handle charts = GetChartList()) {
    ChartRec entry{};
    GetListItem(charts, 0, id, &entry, sizeof entry);
    entry.formatList = rec.formatList;
    SetListItem(charts, 0, id, &entry, sizeof entry);
    rec.plotFrame = entry.plotFrame;
  }
  theGeneral.kind = StoredChartKind(kind);
  if (int16_t err = SelectToGather(id, kind, int16_t(NewChartToPlotOptions & kPlotWholeSheet))) return Fail(id, err);
  Handle table = nullptr;
  int16_t err = 0;
  // The chart is built in the frame asked for; when its labels stand off the
  // page's left edge, once more in a frame whose label area is wide enough.
  const LargeRect asked = NewChartsPlotFrame;
  for (int attempt = 0; attempt < 2; ++attempt) {
    table = nullptr;
    err = CallEntryOr(gCreate, int16_t(65535), &ChartCreationServices::makeChartElementTable, &table);
    if (err) break;
    CopyChartSize(kind, &rec);
    CallChartCreation(&ChartCreationServices::resetLabelCounter);
    err = CallChartCreation(&ChartCreationServices::createMultiChart, id, &rec, table);
    // A build the user stopped is not made, however far it came.
    if (BuildStoppedByUser()) err = kChartUserStopped;
    if (err) {
      // The build has taken its parts away again; the table's limit, if the
      // build met it, is named rather than memory.
      err = PartLimitOr(err, table);
      DisposeElemTable(table);
      break;
    }
    const LargePoint origin = CallEntryOr(gCreate, LargePoint{0, 0}, &ChartCreationServices::viewOrigin, window);
    const int32_t room = attempt == 0 ? LabelRoomWanted(&rec, table, origin.h) : 0;
    if (room <= 0) break;
    DisposeElemTable(table);
    NewChartsPlotFrame.left += room;
  }
  NewChartsPlotFrame = asked;
  if (err) return Fail(id, err);
  int16_t n = CallChartCreation(&ChartCreationServices::installTheChart, id, table, kind, 0);
  if (n > 0) {
    ProtoChartToUse = -1;
    return 1;
  }
  DisposeElemTable(table);
  return Fail(id, kSilentError);
}

int16_t SetupChartFromLibrary(WindowRef window, Handle formatList, ChartKind kind) {
  int16_t id = 0;
  if (!GetNewChart(&id)) return 0;
  auto fail = [&] {
    RemoveNewChart(id);
    return int16_t(0);
  };
  if (!MakeGatherStub(id, kind)) return fail();
  theChartID = -1;
  ChartRec rec{};
  if (InitChFormat(kind, &rec)) return fail();
  mem::DisposeHandle(rec.formatList);
  rec.formatList = formatList;
  theFormatList = formatList;
  Handle charts = GetChartList();
  if (MakePlotFrame(window, kind, &rec, 1, 1, 0, nullptr) || !charts ||
      SetListItem(charts, 0, id, &rec, sizeof rec)) {
    rec.formatList = nullptr;  // the caller's list
    return fail();
  }
  CollectChartData(id, -1, nullptr, nullptr);
  return id;
}

Handle GetTheFormat(int16_t chartId) {
  Handle charts = GetChartList();
  ChartRec rec{};
  if (!charts || GetListItem(charts, 0, chartId, &rec, sizeof rec)) return nullptr;
  return rec.formatList;
}

void InitQuickChart() { std::memset(QuickPlot, 0, sizeof QuickPlot); }

void AddToQuickChart(const TemplateDesc* request) {
  int16_t at = kQuickCharts - 1;
  for (int16_t i = 0; i < kQuickCharts; i++)
    if (QuickPlot[i].name()[0] == 0 || SameName(QuickPlot[i].name(), request->name())) {
      at = i;
      break;
    }
  TemplateDesc copy = *request;
  std::memmove(&QuickPlot[1], &QuickPlot[0], size_t(at) * sizeof(TemplateDesc));
  QuickPlot[0] = copy;
}

uint32_t ChartPageToken() {
  const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  return nb ? nb->chartPageToken : 0;
}

void SetChartPageToken(uint32_t token) {
  if (NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook())) nb->chartPageToken = token;
}

namespace {

WindowRef DocumentWindow() {
  return GetCurrentDocumentWindow();
}

// A new chart that was not made leaves the window as it was: the page made
// for it goes (unless it is to stay), and the sheet in front before is shown
// again, with its own menus, tools and title.
void LeaveAsItWas(WindowRef window, ASheetToken front, ASheetToken page, bool pageMade) {
  NewChartPageMade = 0;
  if (!window) return;
  Handle notebook = GetCurrentNoteBook();
  if (pageMade && !noTrashPlotWindow && IsDrawingTokenKind(page.kind)) {
    CallChartCreation(&ChartCreationServices::dropPageOutline, notebook, page.id);
    SetFrontSheet(window, notebook, ASheetToken{page.id, kTokenDrawing});
    DeleteAnySheetID(page.id, front.id != -1 ? &front : nullptr, kTokenDrawing);
  }
  if (front.id == -1) return;
  SetFrontSheet(window, notebook, front);
  DisplaySheet(window, front.id, IsDrawingTokenKind(front.kind) ? int16_t(-1) : int16_t(1));
}

void ShowChartPage(WindowRef window) {
  ASheetToken page = LongToToken(ChartPageToken());
  if (window && page.id > 0) DisplaySheet(window, page.id, -1);
}

}  // namespace

int16_t HandleQuickPlot(int16_t item) {
  int16_t index = int16_t(item - 4);
  if (index < 0 || index >= kQuickCharts) return 0;
  if (CallChartCreation(&ChartCreationServices::frontIsDrawing)) {
    // The data are chosen in the append-data window, which ends in NewChart (-1)
    // onto the drawing in front.
    WindowRef window = DocumentWindow();
    ASheetToken front{-1, -1};
    if (window) GetFrontSheet(window, &front);
    ChartProtoSheetID = front.id;
    CallChartCreation(&ChartCreationServices::chooseAppendData);
    SetChartPageToken(TokenToLong(front));
    NewChartToPlot = QuickPlot[index];
    noTrashPlotWindow = 1;
    return 1;
  }
  NewChartToPlot = QuickPlot[index];
  return NewChart(0);
}

int16_t NewChart(uint32_t how) {
  NewChartsToPlot = 1;
  if (how != kNewChartFromAppend) noTrashPlotWindow = 0;
  TheOldChart = nullptr;
  NewChartPageMade = 0;
  WindowRef window = DocumentWindow();
  ASheetToken front{-1, -1};
  if (window) GetFrontSheet(window, &front);
  const bool fromData = front.kind == kTokenDataSheet;
  bool madePage = false;
  if (how == 0) {
    NewChartToPlotOptions = kPlotAtOnce;
    if (!fromData) {
      SetChartPageToken(TokenToLong(front));
    } else {
      int16_t page = CallChartCreation(&ChartCreationServices::makeChartPage, window);
      if (page <= 0) return 0;
      SetChartPageToken(TokenToLong(ASheetToken{page, kTokenDrawing}));
      madePage = true;
    }
    noTrashPlotWindow = 0;
  }
  if (how == kNewChartCommand) {
    if (!CallChartCreation(&ChartCreationServices::plotPanelDialog, &NewChartToPlot, &NewChartsToPlot,
                           &NewChartToPlotOptions))
      return 0;
  }
  AddToQuickChart(&NewChartToPlot);
  if (window && fromData) SaveCurrentSheet(window);
  ASheetToken page = LongToToken(ChartPageToken());
  if (window && IsDrawingTokenKind(page.kind)) SetFrontSheet(window, GetCurrentNoteBook(), page);
  const ChartKind kind = ChartKindOrNone(NewChartToPlot.kind());
  MakeDefPlotFrame(window, kind, &NewChartsPlotFrame);
  if (int16_t err = MakeDef3DOptions(window, kind, &NewChartsPlotFrame)) return err;
  if (!(NewChartToPlotOptions & kPlotAtOnce)) {
    if (window && front.id != -1) SetFrontSheet(window, GetCurrentNoteBook(), front);
    ShowChartPage(window);
    UserMakePlotframe = 1;
    return 1;
  }
  // A frame still awaited from an earlier New Chart is given up.
  UserMakePlotframe = 0;
  int16_t result = 0;
  if (NewChartsToPlot <= 1) {
    chartFromNewChart = 1;
    gReportLater = true;
    gErrorToReport = 0;
    result = GenerateChart();
    gReportLater = false;
    chartFromNewChart = 0;
    if (result) {
      if (window && front.id != -1) SetFrontSheet(window, GetCurrentNoteBook(), front);
      ShowChartPage(window);
    } else {
      LeaveAsItWas(window, front, page, madePage || (NewChartPageMade > 0 && NewChartPageMade == page.id));
      if (gErrorToReport) ReportChartError(kind, gErrorToReport);
    }
  } else {
    result = PlotMultipleTextCharts(TokenToLong(front));
  }
  if (NewCharts3dOptions) mem::DisposeHandle(NewCharts3dOptions);
  NewCharts3dOptions = nullptr;
  ProtoChartToUse = -1;
  return result;
}

int16_t PlotMultipleTextCharts(uint32_t frontToken) {
  for (int16_t n = 0; n < NewChartsToPlot; n++) {
    NumChartToPlot = n;
    if (!GenerateChart()) break;
  }
  WindowRef window = DocumentWindow();
  ASheetToken front = LongToToken(frontToken);
  if (window && front.id != -1) SetFrontSheet(window, GetCurrentNoteBook(), front);
  ShowChartPage(window);
  NumChartToPlot = 0;
  return 1;
}
