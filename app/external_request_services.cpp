// The chart request's services over the program's own commands (see
// external_request_services.h).
#include "app/external_request_services.h"

#include <string_view>

#include "app/edit_commands.h"
#include "app/new_document.h"
#include "app/quit_event.h"
#include "app/script_libraries.h"
#include "app/script_run.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/external_requests.h"
#include "chart/objects/template_collection.h"
#include "docfiles/required_events.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/draw_window.h"
#include "drawkit/element_table.h"
#include "platform/events/input.h"
#include "sheet/sheet_clipboard.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_services.h"
#include "sheet/sheet_text.h"
#include "ui/windows/doc_list.h"
#include "app/sheet_hooks.h"

namespace {

// Adapts the program's own commands to the table of procedures a chart request calls. The sheet,
// page and copy adapters work on the current document window or notebook, so a document must be
// open before they can do anything. Where an adapter reports failure by status, 0 means done and
// -1 refused, whatever convention the wrapped command has. The sheet_entry function goes the other
// way, handing a request met by the data sheet to the chart engine.
constexpr uint32_t kSelectAll = 0x73616C6C;  // 'sall'
constexpr uint32_t kCopy = 0x636F7079;       // 'copy'

Handle TextToCells(const char* text, int32_t length) {
  return length > 0 ? TextToCell(std::string_view(text, size_t(length)), char(kTabDelimiter)) : nullptr;
}

bool UnsavedDocuments() {
  // Starting from -1 asks for the first index, and a negative answer ends the walk. One changed
  // document settles the result.
  for (int16_t i = NextDocIndex(-1); i >= 0; i = NextDocIndex(i))
    if (const DocListEntry* e = DocEntryAt(i); e && (e->flags & kDocChanged)) return true;
  return false;
}

// A request's library is a bare name, looked up beside the application package.
int16_t OpenLibrary(const std::string& bareName) { return OpenScriptLibrary(bareName) ? 0 : -1; }

const TemplateDesc* CollectTemplates(int16_t* count) {
  *count = 0;
  // count is already 0 here, so a failed collection returns null with a matching count.
  if (!CollectAllChartTemplates(FilterText, 0)) return nullptr;
  *count = CatalogueSize();
  return ChartTemplateAt(0);
}

bool DocumentWindowOpen() { return GetCurrentDocumentWindow() != 0; }
int16_t NewDocument() { return NewItemDo(0) ? 0 : -1; }

int16_t AddDataSheet() {
  WindowRef window = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  // Without a window no sheet is added and id becomes -1, sharing the exit of a failed AddSheet.
  // The new sheet is made current before it is displayed.
  const int16_t id = window ? AddSheet(window, notebook, kAddDataSheet) : int16_t(-1);
  if (id < 0) return -1;
  SetCurrentSheet(window, notebook, id);
  DisplaySheet(window, id, 1);
  return 0;
}

int16_t PasteCells(Handle cells) { return cells && PasteData(cells, 1, 0) ? 0 : -1; }
// Edit > Select All in the front sheet, as the user chooses it.
int16_t SelectAllCommand() {
  SelectAllItemDo(kSelectAll);
  return 0;
}

// A new page with its title at the end of the notebook's outline.
int16_t NewDrawingPage() {
  Handle notebook = GetCurrentNoteBook();
  if (!MakeNewDrawingWindow(notebook, true, 0)) return -1;
  // The notebook is read after the window is made, so that lastDrawingId is the new page's when
  // its title is appended.
  const NoteBookRec* nb = NoteBookPtr(notebook);
  if (nb) sheet_entry::AppendNewOutlineItem(int16_t(nb->lastDrawingId));
  return 0;
}

void DisplayChartPage() {
  WindowRef window = GetCurrentDocumentWindow();
  const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  // A lastDrawingId of 0 means no drawing page, and the display is left as it is.
  if (window && nb && nb->lastDrawingId) DisplaySheet(window, int16_t(nb->lastDrawingId), -1);
}

void ShowDocument() {
  if (WindowRef window = GetCurrentDocumentWindow()) {
    win::ShowWindow(window);
    win::SelectWindow(window);
  }
}

int16_t PutSelectionOnClipboard() {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window || !JustSelectAll(window, WindowElementTable(window))) return -1;
  // Copying acts on the selection, so it must follow a successful select-all. The 0 below says the
  // copy was requested, not that it succeeded.
  CopyItemDo(kCopy);
  return 0;
}

void Beep() { ev::SysBeep(1); }

}  // namespace

void InstallExternalRequestServices() {
  // Static storage keeps the record valid after this function returns, since its address is what
  // is handed over.
  static ExternalRequestServices kServices{};
  kServices.textToCells = TextToCells;
  kServices.unsavedDocuments = UnsavedDocuments;
  kServices.openLibrary = OpenLibrary;
  kServices.collectTemplates = CollectTemplates;
  kServices.tossTemplates = TossAllTemplates;
  kServices.documentWindowOpen = DocumentWindowOpen;
  kServices.newDocument = NewDocument;
  kServices.addDataSheet = AddDataSheet;
  kServices.pasteData = PasteCells;
  kServices.selectAll = SelectAllCommand;
  kServices.newDrawingPage = NewDrawingPage;
  kServices.displayChartPage = DisplayChartPage;
  kServices.newChart = NewChart;
  kServices.showDocument = ShowDocument;
  kServices.putSelectionOnClipboard = PutSelectionOnClipboard;
  kServices.beep = Beep;
  kServices.quit = QuitLeavingDocuments;
  SetExternalRequestServices(&kServices);
  // A chart request on the clipboard, pasted into a data sheet, is carried
  // out instead of being pasted as text.
}

namespace sheet_entry {

// The leading :: is required: inside sheet_entry the bare name would find this function again and
// recurse without end. The answer is 0 whatever the request did.
int16_t ProcessExternData(Handle cells, Handle request) {
  ::ProcessExternData(cells, request);
  return 0;
}

}  // namespace sheet_entry
