// Opening a document file in its windows (see window_linking.h).
#include "docfiles/window_linking.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "drawing/elements/eps_class.h"
#include "document/drawing_table.h"
#include "ui/windows/doc_list.h"
#include "docfiles/file_dialogs.h"
#include "docfiles/file_object.h"
#include "docfiles/notebook_read.h"
#include "docfiles/notebook_save.h"
#include "docfiles/open_selection.h"
#include "docfiles/window_records.h"
#include "io/import_links.h"
#include "platform/files/file_alias.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "sheet/cell_entry.h"
#include "sheet/data_window.h"
#include "sheet/sheet_drawing.h"
#include "sheet/sheet_services.h"
#include "drawkit/element_table.h"
#include "drawing/elements/movie_class.h"
#include "drawing/elements/movie_files.h"
#include "drawing/fonttable/font_table.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "foundation/screenutils.h"
#include "platform/files/file_records.h"
#include "platform/graphics/port.h"
#include "platform/toolbar/toolbar.h"
#include "platform/windows/windows.h"
#include "text/elements/old_text.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_state.h"
#include "ui/windows/notebook_file.h"
#include "ui/windows/window_storage.h"
#include "io/notebook_print_records.h"

namespace {

constexpr int16_t kDrawingWindowLostMessage = 81;
constexpr int16_t kDocumentFormatVersion = 70;
constexpr int16_t kMinimumWindowSide = 100;
constexpr uint16_t kDrawingPageCountsKept = 0x2;  // the other data starts with the page counts
constexpr uint16_t kDrawingWindowOpen = 0x8;
constexpr uint32_t kBackgroundWindowFlag = 0x200, kTemplateWindowFlag = 0x2000;
constexpr uint32_t kNotebookCurrentLayout = 0x10000000;  // every notebook since the 2.0 conversion
constexpr int32_t kOlderLayoutClearFrom = 130, kOlderLayoutClearTo = 1812;
constexpr int16_t kPrintRecordTakenMessage = 6003;
// The page and paper rectangles of a classic print record.
constexpr int32_t kClassicPageRectAt = 8, kClassicPaperRectAt = 16, kClassicPrintRectsEnd = 24;

const NotebookServices& S() { return NotebookServicesNow(); }

void TellWindowLost(const uint8_t* name) {
  uint8_t param[64];
  std::memcpy(param, name, size_t(name[0]) + 1);
  OK3Alert(kDrawingWindowLostMessage, param, nullptr, nullptr);
}

int16_t ReadNotebookForWindow(intptr_t record) { return FileToNotebook(reinterpret_cast<FileRec*>(record)); }
int16_t WriteNotebookForWindow(intptr_t record) { return NotebookToFile(reinterpret_cast<FileRec*>(record)); }
Handle TheLoadedNoteBook() { return LoadedNoteBook; }
void LinkCurrentDocument(Handle) { LinkFile(GetCurrentDocumentWindow()); }

// The movies' view of the open documents: the file of a window's document
// (empty while untitled).

std::string MovieDocumentPath(WindowRef window) {
  Handle notebook = GetNoteBookForQPWindow(window);
  for (int16_t i = NextDocIndex(-1); i >= 0; i = NextDocIndex(i)) {
    const DocListEntry* e = DocEntryAt(i);
    if (!e || Handle(e->notebook) != notebook || (e->flags & kDocUntitled)) continue;
    return NotebookFilePath(notebook);
  }
  return std::string();
}

void MovieDocumentChanged(WindowRef) {
  SetDirty(1);
}

std::string ChosenPath(const FileRec& file) {
  files::Spec spec = file.spec;
  return files::SpecPath(spec);
}

// The Open dialog for movie files.
bool ChooseMovieFile(std::string* path) {
  FileRec file{};
  file.typeCount = 1;
  file.typeList[0] = FourCC("MooV");
  file.formatFlags = 1;
  if (!NSGetFile(&file)) return false;
  *path = ChosenPath(file);
  return !path->empty();
}

// The Save dialog for a new movie file, offering the name.
bool ChooseNewMovieFile(WindowRef window, const std::string& name, std::string* path) {
  FileRec file{};
  file.window = uint32_t(window);
  file.formatFlags = 1;
  file.longName[0] = uint8_t(std::min<size_t>(name.size(), 255));
  std::memcpy(file.longName + 1, name.data(), file.longName[0]);
  if (!NSPutFile(&file)) return false;
  *path = ChosenPath(file);
  return !path->empty();
}

}  // namespace

void SetWindowPosition(WindowRef window, Rect r) {
  win::MoveWindow(window, r.left, r.top, false);
  win::SizeWindow(window, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top), false);
  Rect avail;
  QPGetAvailableWindowPositioningBounds(0, window, &avail);
  if (r.left == r.right) return;
  // The saved rectangle is the window's frame; the content lies inside it
  // by the frame's own widths (a title bar above, a border around).
  Rect frame, content;
  int16_t dt = 19, dl = 1, db = 2, dr = 2;
  if (win::GetWindowBounds(window, win::kStructureRgn, &frame) == kNoErr &&
      win::GetWindowBounds(window, win::kContentRgn, &content) == kNoErr) {
    dt = int16_t(content.top - frame.top);
    dl = int16_t(content.left - frame.left);
    db = int16_t(frame.bottom - content.bottom);
    dr = int16_t(frame.right - content.right);
  }
  r = Rect{int16_t(r.top + dt), int16_t(r.left + dl), int16_t(r.bottom - db), int16_t(r.right - dr)};
  bool meets = r.left < avail.right && r.right > avail.left && r.top < avail.bottom && r.bottom > avail.top;
  if (!meets) {
    int16_t h = int16_t(r.right - r.left), v = int16_t(r.bottom - r.top);
    r = Rect{avail.top, avail.left, int16_t(avail.top + v), int16_t(avail.left + h)};
  } else {
    r = Rect{std::max(r.top, avail.top), std::max(r.left, avail.left), std::min(r.bottom, avail.bottom),
             std::min(r.right, avail.right)};
  }
  if (r.right - r.left < kMinimumWindowSide) r.right = int16_t(r.left + kMinimumWindowSide);
  if (r.bottom - r.top < kMinimumWindowSide) r.bottom = int16_t(r.top + kMinimumWindowSide);
  if (r.top < avail.top) r.top = avail.top;
  win::SetWindowBounds(window, win::kContentRgn, r);
  win::ConstrainWindowToScreen(window);
}

int16_t LinkDrawWindow(WindowRef docWindow, DrawingRec* drawing, Handle oldRecord) {
  if (!drawing->table && !drawing->otherInfo) return 0;
  ClassProc drawClass = S().drawWindClass;
  if (!drawClass) {
    // No drawing windows in this program yet: the drawing stays with the
    // document window, as one closed when it was saved.
    drawing->window = docWindow;
    return 1;
  }
  NewWindowParams p{};
  if (drawing->kind & kDrawingBackground) p.flags |= kBackgroundWindowFlag;
  if (drawing->kind & kDrawingTemplate) p.flags |= kTemplateWindowFlag;
  std::memcpy(p.title, drawing->name, size_t(drawing->name[0]) + 1);
  p.topInset = 36;
  p.kind = kKindScratchDrawing;
  gfx::Port saved = gfx::GetPort();
  if (QPSendMessage(drawClass, kMsgNewOpened, 0, reinterpret_cast<intptr_t>(&p)) == 0 || !p.window) return 0;
  WindowRef window = p.window;
  int16_t across = 1, down = 1;
  Handle other = drawing->otherInfo;
  if ((drawing->kind & kDrawingPageCountsKept) && IsValidHdl(other) && mem::GetSize(other) >= 4) {
    std::memcpy(&across, *other, 2);
    std::memcpy(&down, *other + 2, 2);
  }
  drawing->kind &= uint16_t(~kDrawingPageCountsKept);
  // The window's state record takes the drawing: its table, its other data
  // and the notebook's print settings for drawings.
  drawing->window = window;
  SheetViewState view{};
  ReadViewState(window, &view);
  view.elementTable = drawing->table;
  view.otherInfo = other;
  WriteViewState(window, view);
  if (IsValidHdl(other) && mem::GetSize(other) >= int32_t(sizeof(OtherDrawData)))
    reinterpret_cast<OtherDrawData*>(*other)->partData = nullptr;
  if (WStateData* s = WindowStatePtr(window)) {
    NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
    if (nb) {
      s->printSettings = nb->drawPrintSettings;
      s->pageFormat = nb->drawPageFormat;
    }
    s->flags |= p.flags & (kBackgroundWindowFlag | kTemplateWindowFlag);
  }
  if (oldRecord) {
    UpdateWindRecord(window, oldRecord);
    if (const WStateData* s = WindowStatePtr(window)) across = s->pagesAcross, down = s->pagesDown;
  }
  Rect place;
  std::memcpy(&place, drawing->kept6, sizeof place);
  if (!(p.flags & kNewNoWindow)) SetWindowPosition(window, place);
  InitOtherInfo(window, false);
  SetPageData(window, across < 1 ? int16_t(1) : across, down < 1 ? int16_t(1) : down);
  // Text objects of old drawings become text elements; every element makes
  // the pages grow to hold it.
  ConvertOldStuff(window, drawing->table);
  // The state record is the drawing's from now on: showing the drawing in
  // the document window puts this record in front, and trashing the
  // drawing frees it.
  drawing->state = WindowStateOf(window);
  if (WStateData* s = WindowStatePtr(window)) s->sheetID = drawing->id;
  if (!(p.flags & kNewNoWindow)) SendWindowMessage(window, kMsgSizeStructure, 0);
  if (!(drawing->kind & kDrawingWindowOpen)) {
    // Only the system window goes; its record lives on with the drawing.
    // The window kit would keep its last drawing window for reuse, hidden
    // and owned by no one, so it is forgotten first.
    drawing->window = docWindow;
    win::SetWRefCon(window, 0);
    if (window == gScratchDrawWindow) gScratchDrawWindow = 0;
    DisposeOfAWindow(window);
    gfx::SetPort(saved);
  } else {
    // A window of its own: the next drawing must not be given the same one.
    if (window == gScratchDrawWindow) gScratchDrawWindow = 0;
    win::ShowWindow(window);
  }
  return 1;
}

void ReattachBackgrounds(Handle notebook) {
  // The window of a drawing ID, or none (the ID then -1).
  auto relink = [&](int16_t* id, Handle* window) {
    if (*id == -1) return;
    DrawingRec* linked = nullptr;
    const bool found = IDtoPDrawHandle(notebook, *id, &linked) && linked && linked->state.ref() != kNoWindowState &&
                       Handle(linked->state);
    *window = found ? Handle(linked->state) : Handle();
    if (!found) *id = -1;
  };
  for (int16_t i = 0; NoteBookPtr(notebook) && i < NoteBookPtr(notebook)->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!d || (d->kind & kDrawingBackground)) continue;   // backgrounds link to nothing
    Handle info = Handle(d->otherInfo);
    if (!IsValidHdl(info) || mem::GetSize(info) < int32_t(sizeof(OtherDrawData))) continue;
    OtherDrawData* o = reinterpret_cast<OtherDrawData*>(*info);
    int16_t background = o->backgroundId, layout = o->templateId;
    Handle backgroundWindow = o->backgroundWindow, layoutWindow = o->templateWindow;
    relink(&background, &backgroundWindow);
    // A template has its background only; a page its template too.
    if (!(d->kind & kDrawingTemplate)) relink(&layout, &layoutWindow);
    o = reinterpret_cast<OtherDrawData*>(*Handle(DrawingAtIndex(notebook, i)->otherInfo));
    o->backgroundId = background, o->backgroundWindow = backgroundWindow;
    o->templateId = layout, o->templateWindow = layoutWindow;
  }
}

uint8_t checkForGoodPrintRecord(Handle record) {
  if (!IsValidHdl(record) || mem::GetSize(record) < kClassicPrintRectsEnd) return 0;
  for (int32_t at : {kClassicPageRectAt, kClassicPaperRectAt}) {
    int16_t r[4];  // top, left, bottom, right
    std::memcpy(r, *record + at, sizeof r);
    if (r[2] < r[0] || r[3] < r[1]) return 0;
  }
  return 1;
}

namespace {

// The handles a notebook head holds between bytes 130 and 1811, besides the
// colour handles that the older layout keeps.
constexpr size_t kOlderLayoutHandleSlots[] = {154, 158, 162, 166, 170, 202, 206,
                                              220, 582, 598, 602, 606, 610, 614};

// A notebook of the layout before the current one holds in its header, from
// byte 130 on, fields that meant other things then: they start again from
// nothing, but for the title, the word at 318 and the colour handles. The
// handles the cleared part held (a print header, print set-ups, lists the
// read gave) are freed first, so that clearing forgets none of them.
void ClearOlderLayoutHeader(Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  // A handle the notebook still holds elsewhere is not the cleared part's.
  const PackedHandle held[] = {nb->colorTable,      nb->gatherList,     nb->chartList,  nb->calcList,
                               nb->userColorValues, nb->userSpotColors, nb->epsPdfData, nb->oldConvertedPrint,
                               nb->colorList,       nb->fontTable,      nb->importLinks, nb->runTimeHandle,
                               nb->drawings,        nb->sheetState};
  for (size_t at : kOlderLayoutHandleSlots) {
    uint32_t ref = 0;
    std::memcpy(&ref, reinterpret_cast<const uint8_t*>(nb) + at, sizeof ref);
    const bool kept = std::any_of(std::begin(held), std::end(held), [&](PackedHandle h) { return h.ref() == ref; });
    if (ref && !kept) DeleteHandle(Handle(ref));
  }
  nb = NoteBookPtr(notebook);
  uint8_t title[sizeof nb->title];
  std::memcpy(title, nb->title, sizeof title);
  const uint32_t word318 = nb->kept318[0];
  const PackedHandle colours = nb->userColorValues, spots = nb->userSpotColors, epsPdf = nb->epsPdfData;
  std::memset(reinterpret_cast<uint8_t*>(nb) + kOlderLayoutClearFrom, 0, kOlderLayoutClearTo - kOlderLayoutClearFrom);
  std::memcpy(nb->title, title, sizeof title);
  nb->kept318[0] = word318;
  nb->userColorValues = colours, nb->userSpotColors = spots, nb->epsPdfData = epsPdf;
  nb->defaultBackgroundId = -1;
  nb->outlinerId = -1;
  nb->sorterId = -1;
  InitIndexTable(notebook, -1);
}

// A print settings and page format pair from a classic print record (the
// defaults, validated, when there is none), in place of the pair held;
// false when no print record could be opened, and the pair is left alone.
bool TakePrintSetup(Handle notebook, bool drawing, Handle record) {
  uint32_t settings = 0, format = 0;
  if (!notebook_entry::DefaultPrintSetup(drawing, record, nullptr, &settings, &format)) return false;
  NoteBookRec* nb = NoteBookPtr(notebook);
  DeleteHandle(Handle(drawing ? nb->drawPrintSettings : nb->sheetPrintSettings));
  DeleteHandle(Handle(drawing ? nb->drawPageFormat : nb->sheetPageFormat));
  nb = NoteBookPtr(notebook);
  (drawing ? nb->drawPrintSettings : nb->sheetPrintSettings) = settings;
  (drawing ? nb->drawPageFormat : nb->sheetPageFormat) = format;
  return true;
}

// Mac block files of versions 3 to 5 keep classic print records: the
// notebook's gives its sheets their print set-up, the first drawing's the
// drawing pages'; the other drawings' are not used.
void ConvertStoredPrintRecords(Handle notebook) {
  const Handle own = NoteBookPtr(notebook)->oldConvertedPrint;
  TakePrintSetup(notebook, false, IsValidHdl(own) ? own : Handle());
  DeleteHandle(own);
  NoteBookPtr(notebook)->oldConvertedPrint = nullptr;
  if (const DrawingRec* first = NoteBookPtr(notebook)->drawingCount > 0 ? DrawingAtIndex(notebook, 0) : nullptr) {
    const Handle record(first->kept86);
    const bool good = checkForGoodPrintRecord(record) != 0;
    if (TakePrintSetup(notebook, true, good ? record : Handle()) && good) OKAlert(kPrintRecordTakenMessage);
  }
  if (Handle record = WindowRecordAt(notebook, 1)) UpdateWindPage(notebook, record);
  for (int16_t i = 0; i < NoteBookPtr(notebook)->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!d) break;
    DeleteHandle(Handle(d->kept86));
    DrawingAtIndex(notebook, i)->kept86 = 0;
  }
}

// Places the window at the frame the notebook was saved with.
void PlaceAtSavedFrame(WindowRef window, const NoteBookRec* nb) {
  Rect saved;
  std::memcpy(&saved, nb->kept36, sizeof saved);
  SetWindowPosition(window, saved);
}

}  // namespace

int16_t LinkFile(WindowRef window) {
  Handle notebook = LoadedNoteBook;
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb || !window) return 1;
  mem::Lock(notebook);
  if (!(nb->flags & kNotebookCurrentLayout)) ClearOlderLayoutHeader(notebook);
  if (!(head.optionalParts & kHeadOptionalOutline)) ConvertStoredPrintRecords(notebook);
  if (Handle record = WindowRecordAt(notebook, 0)) UpdateWindRecord(window, record);
  PlaceAtSavedFrame(window, NoteBookPtr(notebook));
  InitDefaultPageStuff(window, notebook);
  // Older files number their first sheet 0: the notebook opens on it, from
  // its own scroll place. Later notebooks number sheets from 1 and keep the
  // sheet they were saved on.
  SetCurrentSheet(window, notebook, 0);
  nb = NoteBookPtr(notebook);
  nb->runTime1814 = 0;
  // Each drawing's record is written while its window is made: the table
  // stays where it is meanwhile.
  Handle drawings = nb->drawings;
  int8_t drawingsState = IsValidHdl(drawings) ? mem::GetState(drawings) : 0;
  if (IsValidHdl(drawings)) mem::Lock(drawings);
  for (int16_t i = 0; i < NoteBookPtr(notebook)->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!d) break;
    Handle record = WindowRecordAt(notebook, int16_t(i + 1));
    d = DrawingAtIndex(notebook, i);
    if (LinkDrawWindow(window, d, record)) continue;
    // Its data stays; only its window is missing.
    d = DrawingAtIndex(notebook, i);
    d->window = window;
    TellWindowLost(d->name);
  }
  if (IsValidHdl(drawings)) mem::SetState(drawings, drawingsState);
  ReattachBackgrounds(notebook);
  for (int16_t i = 0; i < NoteBookPtr(notebook)->sheetCount; ++i) {
    SheetRec* s = SheetAtIndex(notebook, i);
    s->selTop = s->selLeft = s->selBottom = s->selRight = 0;
    s->currentRow = s->currentColumn = 0;
  }
  // The stored font numbers become this system's, by the fonts' names.
  RestoreFonts();
  std::vector<Handle> tables;
  for (int16_t i = 0; i < NoteBookPtr(notebook)->drawingCount; ++i)
    if (const DrawingRec* d = DrawingAtIndex(notebook, i)) tables.push_back(Handle(d->table));
  Handle cache = Handle(NoteBookPtr(notebook)->epsPdfData);
  const bool repaired = FixupEPSPDFList(&cache, tables.data(), int(tables.size()));
  NoteBookPtr(notebook)->epsPdfData = cache;
  if (repaired) SetDirty(1);
  DisposeWindowRecords(notebook);
  mem::Unlock(notebook);
  return 1;
}

void CopyFileName(const FileRec* file, uint8_t* destination) {
  std::memcpy(destination, file->longName, size_t(file->longName[0]) + 1);
}

void CopyFileRefToWindow(const FileRec* file, WindowRef window) {
  Handle notebook = GetNoteBookForQPWindow(window);
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return;
  if (file->readOnly) nb->flags |= kNotebookSaveAsNewName;
  SetNotebookFileSpec(notebook, file->spec);
  CopyFileName(file, NoteBookPtr(notebook)->title);
  SetNotebookTitle(notebook);
}

int16_t LoadNotebook(FileRec* file) {
  if (WindowRef owner = FileIsOwned(&file->spec)) {
    win::ShowWindow(owner);
    win::SelectWindow(owner);
    SwitchToDoc(GetDocumentIndexForQPDocWindow(owner));
    file->window = owner;
    return 1;
  }
  ClassProc dataClass = S().dataWindClass ? S().dataWindClass : DataWindClass;
  if (QPSendMessage(dataClass, kMsgRead, GetCurrentDocumentWindow(), reinterpret_cast<intptr_t>(file)) == 0)
    return 0;
  NewWindowParams p{};
  p.kind = kKindDocumentClass;
  p.drawingHeight = 0x08CA0000;
  p.drawingWidth = 0x00500000;
  p.topInset = 36;
  p.topHeader = 15;
  p.leftHeader = 30;
  CopyFileName(file, p.title);
  stOpeningDoc = true;
  // Links of the notebook are found beside it while its window is made.
  SetOpeningNotebookFolder(files::FolderOf(files::SpecPath(file->spec)));
  int16_t version = file->version ? file->version : kDocumentFormatVersion;
  Handle read = LoadedNoteBook;
  // The document keeps the serial number it was saved with; the window's
  // creation gives every notebook a fresh one.
  uint32_t serial[2];
  std::memcpy(serial, NoteBookPtr(read)->serial, sizeof serial);
  int32_t made = QPSendMessage(dataClass, kMsgNewOpened, version, reinterpret_cast<intptr_t>(&p));
  stOpeningDoc = false;
  SetOpeningNotebookFolder(std::string());
  file->window = made ? p.window : 0;
  if (!made || !p.window) {
    if (LoadedNoteBook == read) LoadedNoteBook = nullptr;
    return 0;
  }
  if (NoteBookRec* nb = NoteBookPtr(GetNoteBookForQPWindow(p.window))) std::memcpy(nb->serial, serial, sizeof serial);
  CopyFileRefToWindow(file, p.window);
  // An opened notebook's window shows its view's toolbar, as a new one does.
  // The saved frame held the toolbar's band, which the window was placed
  // without: placed again with it, the window has the saved size.
  if (tb::GetWindowToolbar(p.window) && !tb::IsWindowToolbarVisible(p.window)) {
    tb::ShowHideWindowToolbar(p.window, true, false);
    if (NoteBookRec* nb = NoteBookPtr(GetNoteBookForQPWindow(p.window))) PlaceAtSavedFrame(p.window, nb);
  }
  ConvertOldChartTypes();
  GetAllQuickTimeObjects();
  return 1;
}

void InstallDocumentFiles() {
  InstallFileObject();
  MovieFileServices movieFiles{};
  movieFiles.documentPath = MovieDocumentPath;
  movieFiles.chooseMovieFile = ChooseMovieFile;
  movieFiles.chooseNewMovieFile = ChooseNewMovieFile;
  movieFiles.setDirty = MovieDocumentChanged;
  SetMovieFileServices(&movieFiles);
}

namespace movie_entry {

Handle NextOpenNotebook(int16_t* cursor) {
  *cursor = NextDocIndex(*cursor);
  const DocListEntry* e = *cursor >= 0 ? DocEntryAt(*cursor) : nullptr;
  return e ? Handle(e->notebook) : Handle();
}

}  // namespace movie_entry

namespace sheet_entry {

int16_t NotebookToFile(intptr_t fileRecord) { return WriteNotebookForWindow(fileRecord); }
int16_t FileToNotebook(intptr_t fileRecord) { return ReadNotebookForWindow(fileRecord); }
Handle LoadedNoteBook() { return TheLoadedNoteBook(); }
void LinkFile(Handle notebook) { LinkCurrentDocument(notebook); }

}  // namespace sheet_entry
