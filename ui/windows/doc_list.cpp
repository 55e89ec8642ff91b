// The open-document list (see doc_list.h).
#include "ui/windows/doc_list.h"

#include <cstring>

#include "document/notebook_services.h"
#include "foundation/entry_fallback.h"
#include "foundation/handles.h"
#include "ui/windows/window_state.h"

// Keeps the open documents in one growable block, a header followed by entries, and tracks which
// of them is current. SwitchToDoc sets the header's index, global_NoteBook and the outline and
// slide lists together, so that they describe the same document. PushDoc and PopDoc save and
// restore the current index around work on another document, and WindowDocumentScope ties such a
// pair to a C++ scope. InitDocHandles must run first; without a list, lookups answer null, 0 or
// -1.
Handle GlobalDocList = nullptr;
WindowRef global_NoteBook = 0;
Handle gOut = nullptr;
Handle gSorterList = nullptr;
Handle DocStack = nullptr;
int16_t DocStackTop = 0;

namespace {

DocListServices gServices{};

// The pointer goes straight into the handle's block, so it must be fetched again after anything
// that may resize the list.
DocListHeader* Header() {
  if (!IsValidHdl(GlobalDocList) || mem::GetSize(GlobalDocList) < int32_t(sizeof(DocListHeader))) return nullptr;
  return reinterpret_cast<DocListHeader*>(*GlobalDocList);
}

bool IsOpen(const DocListEntry* e) { return e && e->notebook != 0 && e->window != 0; }

}  // namespace

namespace notebook_entry {

// Looks the notebook up through the current window, not through the header's index.
Handle CurrentNotebook() { return GetNoteBookForQPWindow(global_NoteBook); }
WindowRef CurrentWindow() { return global_NoteBook; }
int32_t NextDocumentNumber() { return NextUntitledNumber(); }

}  // namespace notebook_entry

void SetDocListServices(const DocListServices* services) { gServices = services ? *services : DocListServices{}; }
const DocListServices& DocListServicesNow() { return gServices; }

void InitDocHandles() {
  DeleteHandle(GlobalDocList);
  DeleteHandle(DocStack);
  GlobalDocList = NewZeroHandle(sizeof(DocListHeader));
  // Index 0 is a real entry, so the zeroed block needs -1 here to mean that no document is
  // current.
  if (DocListHeader* h = Header()) h->current = -1;
  DocStack = mem::NewHandle(0);
  DocStackTop = 0;
  global_NoteBook = 0;
  // Only forgotten, not deleted, unlike the list and the stack above.
  gOut = gSorterList = nullptr;
}

DocListEntry* DocEntryAt(int16_t index) {
  DocListHeader* h = Header();
  if (!h || index < 0 || index >= h->count) return nullptr;
  // Entries follow the 6-byte header at 10 bytes each, so entry 3 starts at byte 36.
  return reinterpret_cast<DocListEntry*>(*GlobalDocList + sizeof(DocListHeader)) + index;
}

int16_t AddNewDoc(WindowRef window, Handle notebook) {
  DocListHeader* h = Header();
  if (!h || h->count == INT16_MAX) return -1;
  int16_t index = h->count;
  int32_t size = int32_t(sizeof(DocListHeader) + (index + 1) * sizeof(DocListEntry));
  if (mem::SetSize(GlobalDocList, size) != kNoErr) return -1;
  // Resizing may have moved the block, so the old header pointer can no longer be used.
  h = Header();
  // The count is raised before the entry is fetched, because DocEntryAt refuses an index at or
  // beyond it.
  h->count = int16_t(index + 1);
  DocListEntry* e = DocEntryAt(index);
  e->flags = 0;
  e->notebook = notebook.ref;
  e->window = window;
  return index;
}

int16_t GetDocumentIndexForQPDocWindow(WindowRef window) {
  if (window == 0) return -1;
  WStateData* s = WindowStatePtr(window);
  return s ? s->docIndex : -1;
}

Handle GetNoteBookForQPWindow(WindowRef window) {
  if (window == 0) return nullptr;
  int16_t index = GetDocumentIndexForQPDocWindow(window);
  // The index in the window's state is the quick way. The search below serves a window whose state
  // is missing or whose index leads to no notebook.
  if (DocListEntry* e = DocEntryAt(index))
    if (e->notebook) return Handle(e->notebook);
  DocListHeader* h = Header();
  for (int16_t i = 0; h && i < h->count; ++i) {
    DocListEntry* e = DocEntryAt(i);
    // Closed entries have window 0, which cannot match because a zero window was turned away
    // above.
    if (e->window == window) return Handle(e->notebook);
  }
  return nullptr;
}

void SwitchToDoc(int16_t index) {
  DocListEntry* e = DocEntryAt(index);
  if (!e || e->window == 0) return;
  Header()->current = index;
  global_NoteBook = e->window;
  Handle notebook(e->notebook);
  if (!IsValidHdl(notebook)) return;
  gOut = CallEntryOr(gServices, gOut, &DocListServices::outlineOf, notebook);
  gSorterList = CallEntryOr(gServices, gSorterList, &DocListServices::sorterListOf, notebook);
}

WindowRef GetWindowForCurrentDocument() { return global_NoteBook; }

void PushDoc() {
  DocListHeader* h = Header();
  // With no current document nothing is pushed, so a caller that will pop must know whether the
  // push took place.
  if (!h || h->current == -1 || !DocStack) return;
  int16_t index = h->current;
  if (mem::SetSize(DocStack, int32_t((DocStackTop + 1) * sizeof(int16_t))) != kNoErr) return;
  std::memcpy(*DocStack + DocStackTop * sizeof(int16_t), &index, sizeof index);
  ++DocStackTop;
}

bool PushAndSwitch(int16_t index) {
  const int16_t depth = DocStackTop;
  PushDoc();
  SwitchToDoc(index);
  // The switch is attempted even if the push failed. On a false answer the caller must not call
  // PopDoc, which would take an index saved by someone else.
  return DocStackTop > depth;
}

void PopDoc() {
  if (DocStackTop <= 0 || !DocStack) return;
  --DocStackTop;
  int16_t index;
  // The index is read before the block shrinks, because shrinking cuts it off.
  std::memcpy(&index, *DocStack + DocStackTop * sizeof(int16_t), sizeof index);
  // If the saved document was closed in the meantime, SwitchToDoc ignores it and the current
  // document stays as it is.
  SwitchToDoc(index);
  mem::SetSize(DocStack, int32_t(DocStackTop * sizeof(int16_t)));
}

WindowDocumentScope::WindowDocumentScope(WindowRef window) : activeBefore_(win::GetActiveWindow()) {
  const int16_t index = GetDocumentIndexForQPDocWindow(window);
  if (index >= 0) pushed_ = PushAndSwitch(index);
}

WindowDocumentScope::~WindowDocumentScope() {
  if (!pushed_) return;
  PopDoc();
  WindowRef active = win::GetActiveWindow();
  // PopDoc has already restored the earlier document; this overrides it when a different document
  // window has become active during the scope.
  if (active != activeBefore_ && IsValidDocument(active)) SwitchToDoc(GetDocumentIndexForQPDocWindow(active));
}

int16_t NextDocIndex(int16_t index) {
  DocListHeader* h = Header();
  if (!h) return -1;
  // A negative index starts at entry 0, so a walk over the open documents begins with -1 and then
  // passes each answer back in.
  for (int16_t i = int16_t(index < 0 ? 0 : index + 1); i < h->count; ++i)
    if (IsOpen(DocEntryAt(i))) return i;
  return -1;
}

// Clears the entry but disposes of neither notebook nor window. Whichever entry is closed, no
// document is current afterwards, so the caller has to switch to one.
void TossDocument(int16_t index) {
  if (DocListEntry* e = DocEntryAt(index)) {
    e->notebook = 0;
    e->window = 0;
  }
  if (DocListHeader* h = Header()) h->current = -1;
  global_NoteBook = 0;
}

int16_t IsValidDocument(WindowRef window) {
  DocListHeader* h = Header();
  if (!h || window == 0) return 0;
  // Tries the current document first as a shortcut; an index of -1 gives null and falls through to
  // the full search.
  if (DocListEntry* e = DocEntryAt(h->current))
    if (e->window == window) return 1;
  for (int16_t i = 0; i < h->count; ++i)
    if (DocEntryAt(i)->window == window) return 1;
  return 0;
}

int16_t NextUntitledNumber() {
  DocListHeader* h = Header();
  if (!h) return 1;
  return ++h->untitled;
}
