// The scripted chart run (see script_run.h).
#include "app/script_run.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "app/edit_commands.h"
#include "app/import_commands.h"
#include "app/new_document.h"
#include "app/script_defaults.h"
#include "app/script_libraries.h"
#include "app/script_params.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/data_changes.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/external_requests.h"
#include "chart/objects/template_collection.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/elements/pdf_class.h"
#include "drawing/tools/colour_conversions.h"
#include "drawing/tools/colour_palette_file.h"
#include "drawing/window/draw_window.h"
#include "drawkit/colors.h"
#include "drawkit/color_records.h"
#include "drawkit/element_table.h"
#include "drawkit/handles.h"
#include "drawkit/table_update.h"
#include "foundation/cellgrid.h"
#include "foundation/dispatch.h"
#include "foundation/fileclass.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "foundation/uitools.h"
#include "io/export_pages.h"
#include "io/import.h"
#include "io/text_import.h"
#include "platform/clock/clock.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/events/termination.h"
#include "platform/files/file_records.h"
#include "platform/graphics/image_files.h"
#include "platform/gtk/desktop.h"
#include "platform/memory/owned_handle.h"
#include "prefs/prefs_file.h"
#include "sheet/cell_entry.h"
#include "sheet/data_menu.h"
#include "sheet/sheet_geometry.h"
#include "sheet/data_window.h"
#include "sheet/sheet_clipboard.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_services.h"
#include "sheet/sheet_text.h"
#include "ui/windows/root_window.h"
#include "app/sheet_hooks.h"

namespace {

constexpr int16_t kImportErr = 1101, kNoDataErr = 1102, kExportErr = 1103, kChartErr = 1104, kLibraryErr = 1106;
constexpr int16_t kScriptTexts = 6060, kExportFailedText = 16;
constexpr OSType kPDFType = FourCC("PDF ");
constexpr int16_t kScriptTextColour = 90;  // the colour list entry of the run's text colour
// The colour list entries of the charts' texts with the special colours:
// titles, tick labels, legend text and value labels, in increasing order.
constexpr int16_t kSpecialTextColours[] = {108, 110, 111, 121};
constexpr int16_t kSchemeFirstColour = 106;
constexpr uint32_t kPrefsAutoRecalc = 0x20000;
constexpr uint16_t kFlushMouseAndKeys = 62;
constexpr uint32_t kSettleTicks = 30;

// An axis length in points as a 24.8 value beside an origin, or false when
// it is negative or no longer fits.
bool AxisEnd(int32_t origin, int32_t points, int32_t* end) {
  if (points < 0) return false;
  const int64_t e = int64_t(origin) + int64_t(points) * 256;
  if (e > INT32_MAX) return false;
  *end = int32_t(e);
  return true;
}

// The import's text layout for the run's data type: tab, comma and space
// as they are; a workbook or anything else is left to the import to detect.
int16_t LayoutOf(uint8_t type) {
  return type == 1 ? kLayoutTab : type == 2 ? kLayoutComma : type == 3 ? kLayoutSpace : kLayoutDetect;
}

// True when the grid holds a value, a text or a date.
bool HoldsCells(Handle cells) {
  const int32_t size = CellGetSize(cells);
  CellRect all{0, 0, CellSizeRows(size), CellSizeColumns(size)};
  return CellLastInRect(cells, 0xE0, &all) == 0;
}

// The answer's text for an import that failed with the error.
std::string ImportFailedText(int16_t error) {
  return "The file could not be imported: " + ImportFailureReason(error) + " (" + std::to_string(error) + ")";
}

// The picture file type of an output kind, or 0 for none.
OSType PictureTypeOf(uint8_t kind) {
  switch (kind) {
    case 0: case 1: return gfx::kImagePICT;
    case 5: return gfx::kImageJPEG;
    case 6: return gfx::kImagePhotoshop;
    case 7: return gfx::kImageBMP;
    case 10: return gfx::kImageJPEG2000;
    case 11: return gfx::kImageTIFF;
    case 12: return gfx::kImagePNG;
    default: return 0;
  }
}

// The answer's text for an export to the file that failed.
std::string ExportFailedText(const files::Spec& spec) {
  uint8_t text[256] = {0};
  QPGetIndString(text, kScriptTexts, kExportFailedText);
  std::string message(reinterpret_cast<const char*>(text + 1), text[0]);
  const std::string path = files::SpecPath(spec);
  return path.empty() ? message : message + " (" + path + ")";
}

// Step 21: the page's elements exported by the output kind and destination.
void ExportPage(const ScriptSettings* s, WindowRef window) {
  const uint8_t kind = s->outputKind;
  if (kind == kOutputEGO1 || kind == kOutputClipboard) return;
  if (kind == kOutputEPS) {
    if (s->destination == kToFile) {
      ExportPostData(s);
      return;
    }
    const mem::OwnedHandle ps(MakePostHandle(s));
    if (!ps || !IACreturnpostscript(ps.Get())) IACreturnerror(kExportErr, ExportFailedText(files::Spec{}));
    return;
  }
  if (s->destination == kToFile) {
    ExportPDFData(s, kind == kOutputPDF ? kPDFType : PictureTypeOf(kind));
    return;
  }
  const mem::OwnedHandle pdf(MakePDFData(window, false));
  if (!pdf || !IACreturnpdf(pdf.Get())) IACreturnerror(kExportErr, ExportFailedText(files::Spec{}));
}

// Step 24's chart error, when it is one to report, in the words of the
// alert, with the name of the chart asked for.
void ReportChartError(const std::string& requested) {
  if (LastChartError == 0) return;
  // A build stopped (by Command-period, or because the caller gave up
  // waiting) made nothing: the answer says so, never success.
  if (LastChartError == kChartUserStopped) {
    IACreturnerror(kScriptCancelled, "the chart \u201C" + requested + "\u201D was stopped before it was made");
    return;
  }
  int16_t message = 0;
  unsigned char name[256], detail[256];
  if (!ChartRefusalParts(ChartKindOrNone(NewChartToPlot.kind()), LastChartError, &message, name, detail)) return;
  uint8_t said[256] = {0};
  GetErrorString(message, said);
  std::string text(reinterpret_cast<const char*>(said + 1), said[0]);
  const std::pair<const char*, std::string> parts[] = {
      {"^1", requested}, {"^2", std::string(reinterpret_cast<const char*>(detail + 1), detail[0])}};
  for (const auto& [mark, with] : parts) {
    const size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, 2, with);
  }
  IACreturnerror(kChartErr, text);
}

}  // namespace

void ExportPostData(const ScriptSettings* s) {
  FileRec file{};
  file.spec = s->outputFile;
  file.quiet = 1;  // the failure goes into the answer, not an alert
  ExportRequest request{};
  request.fileRec = &file;
  if (ExportPS(GetCurrentDocumentWindow(), &request, 0) == 0) IACreturnerror(kExportErr, ExportFailedText(s->outputFile));
}

Handle MakePostHandle(const ScriptSettings*) {
  ExportRequest request{};
  ExportPostscript(GetCurrentDocumentWindow(), &request, 0);
  return request.postScriptData;
}

void ExportPDFData(const ScriptSettings* s, OSType type) {
  FileRec file{};
  file.spec = s->outputFile;
  file.fileType = type;
  file.quiet = 1;  // the failure goes into the answer, not an alert
  ExportRequest request{};
  request.fileRec = &file;
  request.imageFile = s->outputFile;
  // A picture is drawn from the page straight into its file: the raster
  // road needs no PDF between.
  const bool picture = type != kPDFType;
  if (picture && !gfx::CanEncodeImage(type)) {
    IACreturnerror(kExportErr, ExportFailedText(s->outputFile));
    return;
  }
  if (ExportToPDF(GetCurrentDocumentWindow(), &request, picture, 1) == 0)
    IACreturnerror(kExportErr, ExportFailedText(s->outputFile));
}

int16_t ScanForChartNames(const TemplateDesc* catalogue, int16_t count, const uint8_t* name, TemplateDesc* out) {
  return ICLScanChartNames(name, catalogue, count, out);
}

bool JustSelectAll(WindowRef, Handle table) {
  const ElementTableHeader* h = TableHeader(table);
  int16_t count = 0;
  for (int16_t n = h ? h->first : -1; n >= 0;) {
    ElementRec* e = ElementAt(table, n);
    if (!e) break;
    e->flags |= kElemSelected;
    count++;
    n = e->next;
  }
  return count >= 1;
}

bool LoadScheme(const files::Spec& spec) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return false;
  Handle list = nb->colorList;
  if (!list || mem::GetSize(list) < int32_t(2 + (kSchemeFirstColour + 16) * sizeof(AColor))) return false;
  FileRec file{};
  file.fileType = 0x51504350;  // 'QPCP'
  file.spec = spec;
  AColor colours[16];
  ExtendedColorValue extended[16];
  ExtendedPantoneColor spots[16];
  std::memset(extended, 0, sizeof extended);
  std::memset(spots, 0, sizeof spots);
  if (LoadColors(&file, colours, extended, spots) != 0) return false;
  std::memcpy(*list + 2 + kSchemeFirstColour * sizeof(AColor), colours, sizeof colours);
  Handle table = ColorListToColorTable(list);
  if (!table) return false;
  nb = NoteBookPtr(notebook);
  Handle old = nb->colorTable;
  nb->colorTable = table;
  if (old) mem::DisposeHandle(old);
  return true;
}

Handle ImportInputFile(const files::Spec& file, uint8_t dataType) {
  // The file is read as File > Import reads it: by its type, or by the
  // layout the run names, checked, and reported by name when it fails.
  ImportInfo info{};
  info.fileSpec = file;
  info.textLayout = LayoutOf(dataType);
  // Tab text that is a ".csv" file of commas is cut at its commas, as the
  // Import dialog reads it.
  if (info.textLayout == kLayoutTab) info.textLayout = TabLayoutOfFile(info.fileSpec);
  // A script has no screen to choose a workbook's sheet on: it takes the
  // sheet its default names, else the first.
  info.noSheetChoice = 1;
  uint8_t sheet[256] = {0};
  DefaultExcelSheet(nullptr, sheet, sizeof sheet);
  std::memcpy(info.sheetName, sheet + 1, std::min<size_t>(sheet[0], sizeof info.sheetName - 1));
  mem::OwnedHandle cells(CellNewHandle());
  info.cells = cells.Get();
  if (!cells) {
    IACreturnerror(kImportErr, ImportFailedText(kImportNoMemory).c_str());
    return nullptr;
  }
  const int16_t error = Import(&info, 0);
  if (error != 0 || !HoldsCells(info.cells)) {
    const std::string why = error ? ImportFailedText(error) : "The file could not be imported: it holds no cells.";
    IACreturnerror(kImportErr, why.c_str());
    return nullptr;
  }
  return cells.Release();
}

bool GetInputData(ScriptSettings* s, Handle block) {
  if (!s) {
    IACreturnerror(kNoDataErr, "");
    return false;
  }
  if (block && mem::GetSize(block) > 0) {
    if (s->data) mem::DisposeHandle(s->data);
    s->data = block;
    return true;
  }
  if (s->inputFile.name[0]) {
    mem::OwnedHandle cells(ImportInputFile(s->inputFile, s->dataType));
    if (!cells) return false;
    // What the sheet could not hold is said in the answer: a script has no
    // screen for the import's alert.
    const ImportOverflow out = LastImportLeftOut();
    if (out.rows > 0 || out.columns > 0)
      IACreturnnote("the file holds more than a sheet: the data were cut to its " + std::to_string(kLastSheetRow + 1) +
                    " rows and " + std::to_string(kLastSheetColumn + 1) + " columns, " + std::to_string(out.rows) +
                    " rows and " + std::to_string(out.columns) + " columns left out");
    if (out.texts > 0)
      IACreturnnote((out.texts == 1 ? std::string("1 text was") : std::to_string(out.texts) + " texts were") +
                    " longer than a cell holds (" + std::to_string(kMaxFieldBytes) + " bytes) and " +
                    (out.texts == 1 ? "was" : "were") + " cut");
    if (s->data) mem::DisposeHandle(s->data);
    s->data = cells.Release();
    return true;
  }
  if (s->data) {
    std::string text(*s->data, size_t(mem::GetSize(s->data)));
    mem::DisposeHandle(s->data);
    s->data = TextToCell(text, char(kTabDelimiter));
    if (!s->data) IACreturnerror(kNoDataErr, "the data text holds no cells");
    return s->data != nullptr;
  }
  IACreturnerror(kNoDataErr, "");
  return false;
}

namespace {

// What a scripted run carries from step to step.
struct ScriptRun {
  ScriptSettings* s;
  int16_t docIndex;
  int16_t result;
  bool noScreen;
  WindowRef window = 0;
  Handle notebook = 0;
  bool catalogued = false;
};

// 1. With neither a file nor a text, the current sheet's selected cells.
Handle SelectedCellsBlock(const ScriptSettings* s) {
  if (s->inputFile.name[0] || s->data || !GetCurrentDocumentWindow()) return nullptr;
  SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
  if (!sheet) return nullptr;
  CellRect r{sheet->selTop, sheet->selLeft, sheet->selBottom, sheet->selRight};
  return ClipCellRect(sheet->data, &r) ? CellsToBlock(&r) : nullptr;
}

// 2-5. The preferences and configuration for the run. The chart takes the
// colours a New Chart takes: the user's choice of the new charts' colours
// stays, and a script may only add it.
void SetRunPreferences(const ScriptSettings* s) {
  LastChartError = 0;
  PrefsRecord* p = *currentPrefs;
  p->flags &= ~kPrefsAutoRecalc;
  const uint32_t style = s->flags & kScriptColourStyle;
  gConfigSeriesFill = style == 3 ? 0 : style == 2 ? 2 : 1;
  if (s->flags & kScriptSpecialColours) p->flags |= kPrefsSpecialColours;
  if (s->flags & kScriptFontSet) p->chartText.font = s->font;
  if (s->flags & kScriptSizeSet) p->chartText.size = uint8_t(s->size);
  if (s->flags & kScriptTextColourSet) p->chartText.color = kScriptTextColour;
}

// 6, 7. The library the script named, opened (again) so that its templates
// are in the catalogue, and the template found in it; false, the error
// answered, when either fails.
bool FindRunTemplate(ScriptRun* run) {
  ScriptSettings* s = run->s;
  const std::string library(reinterpret_cast<const char*>(s->libraryPath + 1), s->libraryPath[0]);
  if (!library.empty() && !OpenScriptLibrary(library)) {
    IACreturnerror(kLibraryErr, "the library \u201C" + ScriptLibraryPath(library) + "\u201D could not be opened");
    return false;
  }
  if (!s->templateName[0]) {
    IACreturnerror(kChartErr, "no chart template is named");
    return false;
  }
  run->catalogued = CollectAllChartTemplates(FilterText, 0) != 0;
  const std::string name(reinterpret_cast<const char*>(s->templateName + 1), s->templateName[0]);
  if (!run->catalogued || !ScanForChartNames(ChartTemplateAt(0), CatalogueSize(), s->templateName, &NewChartToPlot)) {
    IACreturnerror(kChartErr, "no chart template is called \"" + name + "\"");
    return false;
  }
  return true;
}

// 10. The script's text colour in the throw-away notebook's colour list.
// With the special colours the charts' texts take entries of their own:
// they hold the script's colour too.
void SetRunTextColour(const ScriptSettings* s, Handle notebook) {
  const NoteBookRec* nb = NoteBookPtr(notebook);
  Handle list = nb ? Handle(nb->colorList) : Handle();
  const bool special = ((*currentPrefs)->flags & kPrefsSpecialColours) != 0;
  const int16_t last = special ? kSpecialTextColours[std::size(kSpecialTextColours) - 1] : kScriptTextColour;
  if (!list || mem::GetSize(list) < int32_t(2 + (last + 1) * sizeof(AColor))) return;
  AColor* entries = reinterpret_cast<AColor*>(*list + 2);
  RGBColorToData(s->textColour, entries + kScriptTextColour);
  if (special)
    for (int16_t entry : kSpecialTextColours) RGBColorToData(s->textColour, entries + entry);
  if (Handle table = ColorListToColorTable(list)) {
    NoteBookRec* n2 = NoteBookPtr(notebook);
    Handle old = n2->colorTable;
    n2->colorTable = table;
    if (old) mem::DisposeHandle(old);
  }
}

// 8-10. The throw-away document, File > New's default notebook left out,
// with the script's colours; false, the error answered, when it fails.
bool MakeRunDocument(ScriptRun* run) {
  NoLoadDefault = 1;
  if (!NewItemDo(0) || !(run->window = GetCurrentDocumentWindow())) {
    IACreturnerror(kChartErr, "no document could be made");
    return false;
  }
  run->notebook = GetCurrentNoteBook();
  if (run->s->schemeFile.name[0] && !LoadScheme(run->s->schemeFile)) {
    IACreturnerror(kChartErr, "the colour scheme file could not be loaded");
    return false;
  }
  if (run->s->flags & kScriptTextColourSet) SetRunTextColour(run->s, run->notebook);
  return true;
}

// 11-14. The data sheet, holding the run's cells; false when it could not
// be made or filled. The block, when there was one, is taken once cells
// are found.
bool FillRunSheet(ScriptRun* run, Handle notebook, mem::OwnedHandle* block) {
  WindowRef window = run->window;
  const int16_t sheetId = AddSheet(window, notebook, kAddDataSheet);
  if (sheetId < 0) {
    IACreturnerror(kChartErr, "no data sheet could be made");
    return false;
  }
  SetCurrentSheet(window, notebook, sheetId);
  DisplaySheet(window, sheetId, 1);
  if (!GetInputData(run->s, block->Get())) return false;
  block->Release();
  // 13. The cells become the sheet's own cell list, whole: the import has
  // already cut them to what a sheet holds, and a paste would stop a row
  // and a column short of that, and copy every cell on the way.
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet) {
    IACreturnerror(kChartErr, "the data could not be put into the data sheet");
    return false;
  }
  if (Handle old = sheet->data) DeleteHandle(old);
  sheet->data = run->s->data;
  run->s->data = nullptr;
  SheetColumnsChanged(sheet->id, 0, kLastSheetColumn);
  DisplaySheet(window, sheetId, 1);
  // The cells the chart is gathered from; without a screen their
  // highlight is not drawn.
  if (run->noScreen)
    SelectAll(window, false);
  else
    SelectAllItemDo(0x73616C6C);  // 'sall'
  return true;
}

// 15. The page that receives the chart, gathered from the data sheet; its
// id, or -1 when it could not be made.
int16_t MakeRunPage(WindowRef window, Handle notebook) {
  if (!MakeNewDrawingWindow(notebook, false, 0)) {
    IACreturnerror(kChartErr, "no drawing page could be made");
    return -1;
  }
  const NoteBookRec* nb = NoteBookPtr(notebook);
  const int16_t pageId = nb ? int16_t(nb->lastDrawingId) : int16_t(0);
  sheet_entry::AppendNewOutlineItem(pageId);
  NewChartToPlotOptions = 0;
  SaveCurrentSheet(window);
  const ASheetToken page{pageId, kTokenDrawing};
  NoteBookPtr(notebook)->chartPageToken = TokenToLong(page);
  SetFrontSheet(window, notebook, page);
  return pageId;
}

// 16, 17. The new chart's frame and 3-D view, with the script's axis lengths
// and view; false, the error answered, when a length is out of range.
bool SetRunFrame(const ScriptSettings* s, WindowRef window) {
  const ChartKind kind = ChartKindOrNone(NewChartToPlot.kind());
  MakeDefPlotFrame(window, kind, &NewChartsPlotFrame);
  MakeDef3DOptions(window, kind, &NewChartsPlotFrame);
  LargeRect& f = NewChartsPlotFrame;
  tOptions3d* o = NewCharts3dOptions && mem::GetSize(NewCharts3dOptions) >= k3dOptionsSize
                      ? reinterpret_cast<tOptions3d*>(*NewCharts3dOptions)
                      : nullptr;
  int32_t end = 0;
  if (s->xLength) {
    if (!AxisEnd(f.left, s->xLength, &end)) return IACreturnerror(kChartErr, "the X axis length is out of range"), false;
    f.right = end;
    if (o) o->axis3Length = end - f.left;
  }
  if (s->yLength) {
    if (!AxisEnd(f.top, s->yLength, &end)) return IACreturnerror(kChartErr, "the Y axis length is out of range"), false;
    f.bottom = end;
    if (o) o->axis1Length = end - f.top;
  }
  if (s->zLength) {
    if (!AxisEnd(0, s->zLength, &end)) return IACreturnerror(kChartErr, "the Z axis length is out of range"), false;
    if (o) o->axis5Length = end;
  }
  if (o && (s->flags & kScript3DSet)) {
    o->turn = int16_t(s->rotation);
    o->tilt = int16_t(s->elevation);
    o->perspective = int16_t(s->perspective);
  }
  return true;
}

// 18-21. The chart made on the page and the page exported. A run on the
// desktop lets Command-period stop it (the result -2) and the drawing
// settle; a headless one goes on.
void PlotAndExport(ScriptRun* run, int16_t pageId) {
  WindowRef window = run->window;
  if (run->docIndex >= 0 && CommandPeriod()) {
    run->result = -2;
    return;
  }
  UserMakePlotframe = 1;  // the frame asked for, not one the page proposes
  chartFromNewChart = 1;
  const int16_t made = GenerateChart();
  chartFromNewChart = 0;
  UserMakePlotframe = 0;
  DisplaySheet(window, pageId, -1);
  if (!made) {
    if (!LastChartError) IACreturnerror(kChartErr, "the chart could not be made");
    return;
  }
  if (run->docIndex >= 0) {
    if (CommandPeriod()) {
      run->result = -2;
      return;
    }
    if (!ev::TerminationRequested()) clk::Delay(kSettleTicks);
  }
  Handle table = WindowElementTable(window);
  if (JustSelectAll(window, table))
    ExportPage(run->s, window);
  else
    IACreturnerror(kChartErr, "the chart page is empty");
}

// 6-21, each step ending the run when it fails.
void RunScriptSteps(ScriptRun* run, mem::OwnedHandle* block) {
  if (!FindRunTemplate(run) || !MakeRunDocument(run)) return;
  if (!FillRunSheet(run, run->notebook, block)) return;
  const int16_t pageId = MakeRunPage(run->window, run->notebook);
  if (pageId < 0 || !SetRunFrame(run->s, run->window)) return;
  PlotAndExport(run, pageId);
}

// Holds the drawing of every control while a run without a screen lasts.
struct HeldControls {
  bool held;
  explicit HeldControls(bool hold) : held(hold) {
    if (held) ctl::HoldAllControlDrawing(true);
  }
  ~HeldControls() {
    if (held) ctl::HoldAllControlDrawing(false);
  }
};

// 22, 23. Whatever happened, the run's document goes unsaved and the
// catalogue's templates go.
void EndRunDocument(const ScriptRun& run) {
  if (NewCharts3dOptions) mem::DisposeHandle(NewCharts3dOptions);
  NewCharts3dOptions = nullptr;
  if (run.window && GetCurrentDocumentWindow() == run.window) {
    SetDirty(0);
    DataWindClass(kMsgClose, intptr_t(run.window), 0);
  }
  if (run.catalogued) TossAllTemplates();
}

}  // namespace

int16_t ExecuteScript(ScriptSettings* s, int16_t docIndex) {
  mem::OwnedHandle block(SelectedCellsBlock(s));
  const PrefsRecord savedPrefs = **currentPrefs;
  const uint8_t savedConfig = gConfigSeriesFill;
  const uint8_t savedNoLoad = NoLoadDefault;
  SetRunPreferences(s);

  // The run's document closes after its one export: nothing builds its
  // chart again, so the chart's copy of the data goes when the build ends.
  const bool savedSlicksKept = BuildSlicksKept();
  SetBuildSlicksKept(false);

  ScriptRun run{s, docIndex, docIndex, !desk::Running()};
  {
    // What the run draws (its page on the screen, the export) goes with its
    // document: a request to quit stops the drawing at the next element and
    // the export while its file is finished, and no file is made, so that
    // the quit does not wait seconds for a page of a million points.
    StopDrawingOnQuit stopDrawing;
    // Without a screen nobody sees the run's windows: their toolbars,
    // fields and buttons, the page's chart and its handles are not drawn
    // while it lasts (the export draws the page's elements, not the window).
    HeldControls heldControls{run.noScreen};
    std::optional<HoldWindowDrawing> heldPage;
    if (run.noScreen) heldPage.emplace();
    RunScriptSteps(&run, &block);
    EndRunDocument(run);
    block.Reset();
    // 24.
    if (run.result == -2) ev::FlushEvents(kFlushMouseAndKeys);
    ReportChartError(std::string(reinterpret_cast<const char*>(s->templateName + 1), s->templateName[0]));
    gConfigSeriesFill = savedConfig;
    **currentPrefs = savedPrefs;
    NoLoadDefault = savedNoLoad;
    SetBuildSlicksKept(savedSlicksKept);
    CurrentWindowDrawn = 0;
    if (s->data) mem::DisposeHandle(s->data);
    s->data = nullptr;
  }
  return run.result;
}
