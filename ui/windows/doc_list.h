// The open-document list: every notebook opened or made during the run with
// its document window, in the order they were added, and the current
// document, through which the rest of the program reaches "the" notebook.
//
// Entries are never removed or reused: a closed document keeps its entry
// with notebook and window none, so an index once handed out stays valid for
// the run. A document window's state record holds the index of its entry.
// The document stack saves and restores the current document around work
// on other documents (PushDoc, PopDoc).
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

#pragma pack(push, 2)
struct DocListHeader {
  int16_t count;          // entries added during the run, closed ones included
  int16_t current;        // index of the current document, -1 none
  int16_t untitled;       // untitled documents made during the run
};
struct DocListEntry {
  uint16_t flags;         // kDocChanged, kDocUntitled
  uint32_t notebook;      // handle reference, 0 once closed
  uint32_t window;        // 0 once closed
};
#pragma pack(pop)
static_assert(sizeof(DocListHeader) == 6 && sizeof(DocListEntry) == 10, "document list records");

enum : uint16_t {
  kDocChanged = 0x1,      // changed since last saved
  kDocUntitled = 0x2,     // new, never saved to a file
};

extern Handle GlobalDocList;     // the header, then the entries
extern WindowRef global_NoteBook;  // the current document's window, 0 none
extern Handle gOut;              // the current document's outline data
extern Handle gSorterList;       // the current document's slide list
extern Handle DocStack;          // int16 document indices, exactly DocStackTop of them
extern int16_t DocStackTop;

// What switching documents needs of the outliner and sorter. Null entries
// leave gOut and gSorterList as they are.
struct DocListServices {
  Handle (*outlineOf)(Handle notebook);      // the outliner sheet's outline data, 0 none
  Handle (*sorterListOf)(Handle notebook);   // the slide list, made when missing
};
void SetDocListServices(const DocListServices* services);  // copied; null removes them
const DocListServices& DocListServicesNow();

// Makes the list and the stack empty with no document current, and installs
// the list as the window kit's way to the current document (document
// windows, the document switch around a window's redraw).
void InitDocHandles();
// Entries of the NotebookServices this file defines: the current notebook
// and window, and the untitled numbering.
namespace notebook_entry {
Handle CurrentNotebook();
WindowRef CurrentWindow();
int32_t NextDocumentNumber();
}  // namespace notebook_entry

// Appends {0, notebook, window}; its index, or -1 when the list cannot grow
// (nothing is added then). Does not make it current.
int16_t AddNewDoc(WindowRef window, Handle notebook);
Handle GetNoteBookForQPWindow(WindowRef window);
int16_t GetDocumentIndexForQPDocWindow(WindowRef window);   // -1 none
void SwitchToDoc(int16_t index);          // ignored for a bad or closed index
WindowRef GetWindowForCurrentDocument();
void PushDoc();
// Pushes the current document and makes the one at index current; whether
// it pushed (PopDoc makes the pushed one current again).
bool PushAndSwitch(int16_t index);
void PopDoc();
// For the life of the scope the window's document is the current one, and
// the document current before is current again after, unless the work
// brought another document's window to the front (that document stays
// current then, as its activation made it); a window of no document leaves
// the current one as it is.
class WindowDocumentScope {
 public:
  explicit WindowDocumentScope(WindowRef window);
  ~WindowDocumentScope();
  WindowDocumentScope(const WindowDocumentScope&) = delete;
  WindowDocumentScope& operator=(const WindowDocumentScope&) = delete;

 private:
  bool pushed_ = false;
  WindowRef activeBefore_ = 0;
};
int16_t NextDocIndex(int16_t index);      // the next open entry after index; -1 none
void TossDocument(int16_t index);
int16_t IsValidDocument(WindowRef window);
// The entry at index (null outside the list); valid until the list grows.
DocListEntry* DocEntryAt(int16_t index);
// Increments the untitled counter and answers it.
int16_t NextUntitledNumber();
