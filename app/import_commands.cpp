// The Import command, its driver and the export of a sheet as text (see
// import_commands.h).
#include "app/import_commands.h"

#include "app/file_commands.h"
#include "app/sheet_commands.h"
#include "app/view_commands.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "chart/engine/data_dirt.h"
#include "chart/objects/chart_updating.h"
#include "docfiles/import_export_dialogs.h"
#include "docfiles/type_popups.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/file_kinds.h"
#include "drawing/window/picture_import.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/split_window.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "io/cell_text.h"
#include "io/import_entry.h"
#include "io/import_link_dialog.h"
#include "io/import_links.h"
#include "io/text_import.h"
#include "outline/outline_current.h"
#include "outline/outline_data.h"
#include "outline/outline_import.h"
#include "outline/outline_pages.h"
#include "outline/topic_pages.h"
#include "platform/controls/controls.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "platform/memory/owned_handle.h"
#include "platform/nib/nib.h"
#include "platform/nib/nib_windows.h"
#include "platform/windows/modal_loops.h"
#include "prefs/prefs_file.h"
#include "sheet/sheet_clipboard.h"
#include "sheet/live_data.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_services.h"
#include "sheet/sheet_undo.h"
#include "ui/windows/window_services.h"
#include "sheet/cell_entry.h"

namespace {

constexpr int16_t kChartsUseColumns = 24;
constexpr OSType kTextType = FourCC("TEXT"), kGraphicsType = FourCC("Grph");

// The layout of a text import service; -1 for a service that is no data import.
int16_t LayoutOfService(int16_t kind) {
  switch (kind) {
    case kServiceTabText: return kLayoutTab;
    case kServiceCommaText: return kLayoutComma;
    case kServiceSpaceText: return kLayoutSpace;
    case kServiceMultiSpaceText: return kLayoutSpacesAsTabs;
    case kServiceCustomText: return kLayoutUser;
    case kServiceOtherCharts: return kLayoutDetect;
    case kServiceSylk: return kLayoutSylk;
    case kServiceWorksheet: return kLayoutBinary;
    case kServiceWorkbook:
    case 11: return kLayoutWorkbook;
    default: return -1;
  }
}

// Whether the file's name has an ending the data import list gives
// comma-delimited text and not tab-delimited text (".csv"), in either case.
bool NamedAsCommaText(const files::Spec& spec) {
  const std::string path = files::SpecPath(spec);
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
  auto lower = [](std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string ending = lower(path.substr(dot + 1));
  bool comma = false, tab = false;
  const OwnedQPTypeList owned = GetOwnedQPTypeList(kTextImportTypes);
  const QPTypeList* list = owned.Get();
  for (int32_t i = 0; list && i < list->count; i++) {
    const QPTypeElem& e = list->entries[i];
    if (lower(std::string(e.extension, size_t(ExtensionLength(e)))) != ending) continue;
    comma = comma || e.service == kServiceCommaText;
    tab = tab || e.service == kServiceTabText;
  }
  return comma && !tab;
}

bool IsTextService(int16_t service) {
  switch (service) {
    case kServiceTabText:
    case kServiceCommaText:
    case kServiceSpaceText:
    case kServiceCustomText:
    case kServiceMultiSpaceText: return true;
    default: return false;
  }
}

// The service a file chosen in the Import dialog is read by. A file whose
// bytes say it is a spreadsheet is read as one whichever text format the
// dialog showed (its first choice is tab-delimited text, under which a user
// picks a workbook as readily). The dialog offers the tab format first and
// shows ".csv" files under it: such a file is cut by what its contents show
// (a tab anywhere: tabs; else commas), the import's own detection, rather
// than taken whole line by line.
int16_t ChosenDataService(int16_t service, const FileRec& file) {
  if (IsTextService(service))
    if (int16_t spreadsheet = SpreadsheetServiceOfBytes(files::SpecPath(file.spec))) return spreadsheet;
  if (service != kServiceTabText) return service;
  return TabLayoutOfFile(file.spec) == kLayoutComma ? int16_t(kServiceCommaText) : service;
}

}  // namespace

int16_t TabLayoutOfFile(const files::Spec& spec) {
  if (!NamedAsCommaText(spec)) return kLayoutTab;
  int16_t refNum = 0;
  if (files::Open(files::SpecPath(spec), files::kPermRead, &refNum) != kNoErr) return kLayoutTab;
  const int16_t layout = GetTextFileType(refNum, 0);
  files::Close(refNum);
  return layout == kLayoutComma ? kLayoutComma : kLayoutTab;
}

namespace {

int16_t ImportLocation() { return currentPrefs ? (*currentPrefs)->importLocation : 0; }

constexpr size_t kMaxTypedDelimiter = 32;
constexpr OSType kDelimiterSignature = FourCC("imdl");

struct DelimiterState {
  WindowRef window;
  bool accepted;
};

OSStatus DelimiterEvents(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  auto* state = static_cast<DelimiterState*>(data);
  ControlRef control = 0;
  if (ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeControlRef, nullptr, sizeof control, nullptr,
                            &control) != 0)
    return ev::kEventNotHandledErr;
  const int32_t id = ctl::GetControlID(control).id;
  if (id != 3 && id != 4) return ev::kEventNotHandledErr;
  state->accepted = id == 4;
  win::QuitAppModalLoopForWindow(state->window);
  return 0;
}

// Asks for a delimiter of the user's own; false when cancelled (and
// without windows, where nobody can type one). The typed text's escapes are
// converted and its first 11 bytes kept.
bool AskForDelimiter(char* delimiter, size_t size) {
  std::string typed;
  if (ShowNoWindows) return false;
  {
    nib::NibRef nib = 0;
    if (nib::Open("importdelimiter", &nib) != 0) return false;
    DelimiterState state{0, false};
    OSStatus err = nib::CreateWindowFromLayout(nib, "importdelimiter", &state.window);
    nib::Close(nib);
    if (err != 0 || !state.window) return false;
    ControlRef field = 0;
    ctl::GetControlByID(state.window, ctl::ControlID{kDelimiterSignature, 2}, &field);
    static const ev::EventTypeSpec kHit[] = {{ev::kClassControl, ev::kControlHit}};
    EventHandlerRef handler = 0;
    ev::InstallEventHandler(win::GetWindowEventTarget(state.window), DelimiterEvents, 1, kHit, &state, &handler);
    win::ShowWindow(state.window);
    win::SelectWindow(state.window);
    if (field) ctl::SetKeyboardFocus(state.window, field, ctl::kEditTextPart);
    if (win::RunAppModalLoopForWindow(state.window) == win::kModalLoopCancelledErr) state.accepted = false;
    typed = field ? ctl::GetEditText(field) : std::string();
    ev::RemoveEventHandler(handler);
    ctl::DisposeWindowControls(state.window);
    win::DisposeWindow(state.window);
    if (!state.accepted) return false;
  }
  if (typed.size() > kMaxTypedDelimiter) typed.resize(kMaxTypedDelimiter);
  char converted[kMaxTypedDelimiter + 1];
  SpecialConvert(typed.c_str(), converted, sizeof converted);
  std::memset(delimiter, 0, size);
  std::memcpy(delimiter, converted, std::min({std::strlen(converted), size - 1, size_t(11)}));
  return true;
}

}  // namespace

// The outline takes text files: from the outline view and from the slide
// list and thumbnail views, whose slides are its titles.
bool ImportsIntoOutline(WindowRef window) {
  return window && (IsOutlinerWindow(window) || IsSorterTypeWindow(window));
}

namespace {

// A drawing page, background or layout in front: it takes pictures.
bool ImportsPictures(WindowRef window, bool* background) {
  if (!window || !IsDrawWindow(window)) return false;
  ASheetToken front{};
  GetFrontSheet(window, &front);
  if (background) *background = front.kind == kTokenBackground;
  return IsDrawingTokenKind(front.kind);
}

// The picture, EPS, PDF or movie file made an element of the window's
// drawing (in the place of the placeholder being filled, if any); the
// file's own name says what it holds when it names a picture kind.
int16_t ImportGraphics(WindowRef window, int16_t service, FileRec* file) {
  FileFlavor flavor{file->fileType, 0, 0, files::SpecPath(file->spec)};
  const int16_t named = getFileAndServiceTypeFromExtentsion(&flavor, kImportTypeList);
  if (named == kServicePicture || named == kServiceEPS || named == kServicePDF || named == kServiceMovie ||
      named == kServiceJPEG || named == kServiceTIFF)
    service = named, file->fileType = flavor.fileType;
  UnHiliteAll(window, WindowElementTable(window));
  if (QTImportEntry(service, window, file) == kNotImportedHere) {
    if (service == kServiceEPS) ImportEPS(window, file);
    else if (service == kServicePDF) ImportAsPDF(window, file);
    else ImportPicture(window, file);
  }
  SetDirty(1);
  GetSelectedInfo(window);
  return 1;
}

}  // namespace

int16_t SetupImportBits() {
  WindowRef window = GetCurrentDocumentWindow();
  if (ImportsIntoOutline(window)) {
    SetImportTypes(kOutlineImportBits);
    return 1;
  }
  bool background = false;
  if (ImportsPictures(window, &background)) {
    SetImportTypes((background ? kPictureImportBits : kPictureImportBits | kMovieImportBit) | kImageImportBit);
    return 1;
  }
  if (!window || !IsDataWindow(window)) return 0;
  SetImportTypes(kDataImportBits);
  return 1;
}

namespace {

// The IDs of the outline's items, one mark each.
std::vector<bool> ItemIDsNow() {
  std::vector<bool> ids(65536, false);
  for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) ids[OutlineItemAt(gOut, i)->itemID] = true;
  return ids;
}

// Every title read in gets its page now, named after it and showing it with
// the items below it.
void FillImportedPages(const std::vector<bool>& before) {
  Handle notebook = GetCurrentNoteBook();
  UpdateDrawingList(notebook);
  for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) {
    const OutlineItemRec* item = OutlineItemAt(gOut, i);
    if ((item->flags & kOutlineTitle) && !before[item->itemID]) FillTopicPage(notebook, i);
  }
}

}  // namespace

int16_t ImportOutlineText(WindowRef window, FileRec* file) {
  if (!ImportsIntoOutline(window)) return 0;
  if (!IsOutlinerWindow(window)) ImportAfterLastFamily();
  const std::vector<bool> before = ItemIDsNow();
  if (!ImportIntoOutline(window, file)) return 0;
  FillImportedPages(before);
  // A slide view edits no item, and makes the new titles' slides as it is
  // entered again.
  if (!IsOutlinerWindow(window)) {
    DeSelectOutlineItem();
    SendWindowMessage(window, kMsgSizeStructure, 0);
    SendWindowMessage(window, kMsgIn, 0);
  }
  win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
  return 1;
}

int16_t ImportItemCheck(MenuRef, MenuCommand) { return SetupImportBits(); }

int16_t NSImportItemDo(MenuCommand) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!SetupImportBits()) return 0;
  FileRec file{};
  file.window = window;
  file.quiet = 0;
  file.formatFlags = 1;
  bLinkImportFile = 0;
  if (ImportsIntoOutline(window)) {
    file.fileType = kTextType;
    QPGetIndString(file.prompt, kImportPromptList, kImportPromptItem);
    int16_t service = 0;
    if (NSImportFile(&file, &service) != 1) return 0;
    return ImportOutlineText(window, &file);
  }
  if (ImportsPictures(window, nullptr)) {
    file.fileType = kGraphicsType;
    QPGetIndString(file.prompt, kImportPromptList, kImportPromptItem);
    int16_t service = 0;
    if (NSImportFile(&file, &service) != 1) return 0;
    return ImportGraphics(window, service, &file);
  }
  SheetRec* sheet = CurrentDataSheet();
  if (sheet && !IsTextWindow(window) && ChartColumnCheck(sheet->id, 0, 255) && !YesNoAlert(kChartsUseColumns, nullptr))
    return 0;
  file.fileType = kTextType;
  QPGetIndString(file.prompt, kImportPromptList, kImportPromptItem);
  int16_t service = 0;
  if (NSImportFile(&file, &service) != 1) return 0;
  return DoImports(window, ChosenDataService(service, file), &file);
}

void PasteImportData(int16_t error, ImportInfo* info) {
  const mem::OwnedHandle ownedCells(info->cells, &DeleteHandle);
  const Handle cells = ownedCells.Get();
  info->cells = nullptr;
  // A workbook's sheet chosen to go into a new data sheet.
  if (error == 0 && info->sheetPlacement && IsValidHdl(cells)) {
    AddSheetDo(0);
    // The link recorded for the sheet that was current follows the cells.
    if (info->makeLink && CurrentDataSheet()) MoveLink(info->linkNumber, CurrentDataSheet()->id);
  }
  SheetRec* sheet = CurrentDataSheet();
  if (error != 0 || !sheet || !IsValidHdl(cells)) return;
  int32_t size = CellGetSize(cells);
  CellRect all{0, 0, CellSizeRows(size), CellSizeColumns(size)};
  if (ClipCellRect(cells, &all) == 0) return;
  const int16_t location = ImportLocation();
  CellRect at{0, 0, 0, 0};
  if (location == 2) at = CellRect{sheet->selTop, sheet->selLeft, sheet->selTop, sheet->selLeft};
  else if (location == 3) at = CellRect{1, 1, 1, 1};
  at.bottom = int16_t(std::min<int32_t>(at.top + all.bottom, kLastPasteRow));
  at.right = int16_t(std::min<int32_t>(at.left + all.right, kLastPasteColumn));
  MoveCellSelectionTo(&at, 1, 1);
  PasteData(cells, 1, 1);
  // A linked sheet's later imports land where this one did.
  if (HasLink(sheet->id)) RecordLivePlacement(sheet->id, at.top, at.left);
}

int16_t DoImports(WindowRef window, int16_t kind, FileRec* file) {
  const int16_t layout = LayoutOfService(kind);
  if (layout < 0 || !file) return 0;
  ImportInfo info{};
  info.makeLink = bLinkImportFile;
  SheetRec* sheet = CurrentDataSheet();
  info.linkNumber = sheet ? sheet->id : 0;
  info.fileSpec = file->spec;
  info.importKind = kind;
  info.textLayout = layout;
  if (layout == kLayoutUser && !AskForDelimiter(info.userDelimiter, sizeof info.userDelimiter)) return 0;
  mem::OwnedHandle cells(CellNewHandle(), &DeleteHandle);
  info.cells = cells.Get();
  if (!cells) {
    ShowImportAlerts(kImportNoMemory);
    return 0;
  }
  int16_t result = 0;
  if (layout != kLayoutWorkbook) result = int16_t(GetAdditionalImportInfo(&info));
  if (result == 0) result = Import(&info, layout != kLayoutWorkbook ? 1 : 0);
  cells.Release();  // the paste takes the cells, whatever the import did
  PasteImportData(result, &info);
  (void)window;
  // The imported cells are the notebook's now: Save is offered, and closing asks.
  if (result == 0) SetDirty(1);
  return result == 0 ? 1 : 0;
}

void ImportDroppedData(WindowRef window, int16_t service, const FileFlavor& flavor) {
  // Data goes into the sheet; pictures, EPS and PDF files become elements
  // of the drawing they were dropped on: still images through the picture
  // entry first, PICT, EPS and PDF files by the program's own readers.
  const bool data = LayoutOfService(service) >= 0;
  const bool picture = service == kServicePicture || service == kServiceJPEG || service == kServiceTIFF;
  if (!data && !picture && service != kServiceEPS && service != kServicePDF) return;
  FileRec file{};
  if (files::SpecFromPath(flavor.path, &file.spec) != kNoErr) {
    ShowImportAlerts(files::kFileNotFoundErr, flavor.path);
    return;
  }
  file.fileType = flavor.fileType;
  if (data && ImportsIntoOutline(window)) {
    ImportOutlineText(window, &file);
    return;
  }
  if (QTImportEntry(service, window, &file) != kNotImportedHere) return;
  if (data) {
    DoImports(window, service, &file);
    return;
  }
  if (picture) ImportPicture(window, &file);
  else if (service == kServiceEPS) ImportEPS(window, &file);
  else ImportAsPDF(window, &file);
}

int16_t CurrentSheetToText(std::string* out) {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet || !out) return 0;
  CellToString(Handle(sheet->data), out);
  return 1;
}

namespace sheet_entry {

void SetupImportBits() { ::SetupImportBits(); }
int16_t ImportItemDo(int16_t) { return NSImportItemDo(FourCC("IMPT")); }
// The charts are updated (and the notebook marked changed) only when a
// sheet took new cells.
bool CheckAllLinks() {
  bool reimported = false;
  ::CheckAllLinks(&reimported);
  return reimported;
}

}  // namespace sheet_entry
