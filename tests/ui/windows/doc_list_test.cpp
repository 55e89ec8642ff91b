// The open-document list: entries that outlive their documents, the current
// document, iteration and the document stack.
#include <gtest/gtest.h>

#include <vector>

#include "ui/windows/doc_list.h"
#include "document/notebook_services.h"
#include "foundation/handles.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"
#include "tests/ui/windows/window_kit_notebook.h"

namespace {

// Runs the document list against real windows and bare handles instead of whole notebooks. Open
// registers a document and makes it current, Close takes it off the list, and the tests then ask
// the list's functions what is current, valid or next. An index stays bound to its document after
// closing, so the tests keep using the indices Open gave them. The list, the stack and the
// services are global, which is why SetUp starts them afresh.
struct DocList : ::testing::Test {
  struct Doc {
    WindowRef window = 0;
    Handle state = nullptr;
    Handle notebook = nullptr;
    int16_t index = -1;
  };
  // Closed documents stay in here as well: TossDocument ends the list entry, while the window and
  // the two handles are left for TearDown to free.
  std::vector<Doc> docs;

  void SetUp() override {
    SetNotebookServices(nullptr);
    SetWindowKitServices(nullptr);
    InitDocHandles();
    NotebookServices entries{};
    AddWindowKitNotebookEntries(entries);
    SetNotebookServices(&entries);
  }
  void TearDown() override {
    for (Doc& d : docs) {
      // The window gives up its reference to the state record before the window and then the
      // record are freed.
      win::SetWRefCon(d.window, 0);
      win::DisposeWindow(d.window);
      DeleteHandle(d.state);
      DeleteHandle(d.notebook);
    }
    SetNotebookServices(nullptr);
    SetWindowKitServices(nullptr);
  }

  // A document window with its state record, added and made current as the
  // window's creation does.
  Doc& Open() {
    Doc d;
    win::CreateNewWindow(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{40, 40, 240, 340}, &d.window);
    d.state = NewZeroHandle(sizeof(WStateData));
    win::SetWRefCon(d.window, d.state.ref);
    d.notebook = NewZeroHandle(16);
    d.index = AddNewDoc(d.window, d.notebook);
    // The state record carries the index too, which lets a window lead straight to its list entry
    // without a scan.
    reinterpret_cast<WStateData*>(*d.state)->docIndex = d.index;
    SwitchToDoc(d.index);
    docs.push_back(d);
    // The reference holds only until the next Open, since push_back may move the elements. Tests
    // that open several documents copy the result.
    return docs.back();
  }
  void Close(const Doc& d) { TossDocument(d.index); }
  static std::vector<int16_t> OpenIndices() {
    std::vector<int16_t> out;
    // -1 both starts the walk and ends it.
    for (int16_t i = NextDocIndex(-1); i != -1; i = NextDocIndex(i)) out.push_back(i);
    return out;
  }
};

TEST_F(DocList, EmptyListHasNoCurrentDocument) {
  EXPECT_EQ(reinterpret_cast<DocListHeader*>(*GlobalDocList)->count, 0);
  EXPECT_EQ(GetCurrentDocumentWindow(), 0u);
  EXPECT_FALSE(GetCurrentNoteBook());
  EXPECT_EQ(NextDocIndex(-1), -1);
  // With no document current the push adds nothing, and the pop of an empty stack leaves the top
  // at 0.
  PushDoc();
  PopDoc();
  EXPECT_EQ(DocStackTop, 0);
  EXPECT_EQ(GetWindowForCurrentDocument(), 0u);
}

TEST_F(DocList, ClosedEntriesKeepTheirPlaceAndAreSkipped) {
  Doc a = Open(), b = Open(), c = Open();
  EXPECT_EQ(a.index, 0);
  EXPECT_EQ(c.index, 2);
  EXPECT_EQ(GetCurrentNoteBook(), c.notebook);
  Close(b);
  // Closing leaves no document current, even with others open.
  EXPECT_EQ(GetCurrentDocumentWindow(), 0u);
  EXPECT_FALSE(GetCurrentNoteBook());
  EXPECT_EQ(OpenIndices(), (std::vector<int16_t>{0, 2}));
  // The freed place 1 is not used again: the new document goes to the end, so an old index can
  // never mean another document.
  EXPECT_EQ(Open().index, 3);
  SwitchToDoc(a.index);
  SwitchToDoc(b.index);  // closed: nothing changes
  EXPECT_EQ(GetCurrentDocumentWindow(), a.window);
  EXPECT_EQ(IsValidDocument(b.window), 0);
  EXPECT_EQ(IsValidDocument(c.window), 1);
}

TEST_F(DocList, NotebookOfAWindowByIndexThenByScan) {
  Doc a = Open();
  EXPECT_EQ(GetNoteBookForQPWindow(a.window), a.notebook);
  reinterpret_cast<WStateData*>(*a.state)->docIndex = -1;  // index cleared: the scan finds it
  EXPECT_EQ(GetNoteBookForQPWindow(a.window), a.notebook);
  // Unlike the notebook lookup above, this one gives back the stored index and does not scan.
  EXPECT_EQ(GetDocumentIndexForQPDocWindow(a.window), -1);
  WindowRef palette = 0;
  win::CreateNewWindow(win::kFloatingWindowClass, 0, Rect{0, 0, 50, 50}, &palette);
  EXPECT_FALSE(GetNoteBookForQPWindow(palette));
  EXPECT_EQ(GetDocumentIndexForQPDocWindow(palette), -1);
  win::DisposeWindow(palette);
}

// The stack holds a, then c. With c closed, the first pop drops the top from 2 to 1 and switches
// to nothing; the second takes it to 0 and makes a current again.
TEST_F(DocList, TheStackRestoresOnlyDocumentsStillOpen) {
  Doc a = Open(), b = Open(), c = Open();
  SwitchToDoc(a.index);
  PushDoc();
  SwitchToDoc(c.index);
  PushDoc();  // c
  Close(c);
  PopDoc();   // c is closed: popped, not switched to
  EXPECT_EQ(DocStackTop, 1);
  EXPECT_EQ(GetCurrentDocumentWindow(), 0u);
  PushDoc();  // nothing current: nothing pushed
  EXPECT_EQ(DocStackTop, 1);
  PopDoc();
  EXPECT_EQ(GetCurrentDocumentWindow(), a.window);
  // The stack's handle shrinks as entries are popped, down to no bytes.
  EXPECT_EQ(mem::GetSize(DocStack), 0);
  (void)b;
}

TEST_F(DocList, UntitledNumbersOnlyGrow) {
  NotebookServices s = NotebookServicesNow();
  ASSERT_TRUE(s.nextDocumentNumber);
  EXPECT_EQ(s.nextDocumentNumber(), 1);
  EXPECT_EQ(s.nextDocumentNumber(), 2);
  // The header keeps the last number given out, so the next would be 3.
  EXPECT_EQ(reinterpret_cast<DocListHeader*>(*GlobalDocList)->untitled, 2);
}

// A window's redraw makes its document current meanwhile and restores the
// one that was current.
TEST_F(DocList, RedrawSwitchRestoresTheCurrentDocument) {
  Doc a = Open(), b = Open();
  // Pushes b, which was opened last and is current, before it switches to a; the PopDoc below
  // therefore brings b back.
  EXPECT_TRUE(PushAndSwitch(a.index));
  EXPECT_EQ(GetCurrentNoteBook(), a.notebook);
  PopDoc();
  EXPECT_EQ(GetCurrentNoteBook(), b.notebook);
}

}  // namespace
