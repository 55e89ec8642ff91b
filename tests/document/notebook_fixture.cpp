// The document window of the notebook tests (see notebook_fixture.h).
#include "notebook_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "document/drawing_table.h"
#include "drawkit/element_table.h"
#include "foundation/handles.h"
#include "platform/resources/resources.h"
#include "platform/windows/windows.h"

namespace fixture {

int32_t DataClass(int32_t, intptr_t, intptr_t) { return 1; }
int32_t TextClass(int32_t, intptr_t, intptr_t) { return 2; }
int32_t OutlinerClass(int32_t, intptr_t, intptr_t) { return 3; }
int32_t SorterClass(int32_t, intptr_t, intptr_t) { return 4; }
int32_t SlideClass(int32_t, intptr_t, intptr_t) { return 5; }
int32_t DrawClass(int32_t, intptr_t, intptr_t) { return 6; }
int32_t BackgroundClass(int32_t, intptr_t, intptr_t) { return 7; }
int32_t TemplateClass(int32_t, intptr_t, intptr_t) { return 8; }

std::vector<Shown> shown;

namespace {

Handle gNotebook = nullptr;
WindowRef gWindow = 0;

bool ReadState(Handle state, SheetViewState* out) {
  if (mem::GetSize(state) < int32_t(sizeof *out)) return false;
  std::memcpy(out, *state, sizeof *out);
  return true;
}

void WriteState(Handle state, const SheetViewState* in) {
  if (mem::GetSize(state) >= int32_t(sizeof *in)) std::memcpy(*state, in, sizeof *in);
}

int16_t RecordDisplay(WindowRef, int16_t id, int16_t sign) {
  shown.push_back(Shown{id, sign});
  return 1;
}

void OpenResources() {
  static ResFileRef file = 0;
  if (!file) file = res::Open(QP_TEST_RSRC);
  ASSERT_NE(file, 0) << "test resources missing";
  res::UseFile(file);
}

void FreeDrawing(DrawingRec* d) {
  DisposeElemTable(d->table);
  DeleteHandle(d->otherInfo);
  if (HasWindowState(d)) DeleteHandle(d->state);
}

}  // namespace

NotebookServices BaseServices() {
  NotebookServices s{};
  s.readViewState = ReadState;
  s.writeViewState = WriteState;
  s.currentNotebook = [] { return gNotebook; };
  s.currentDocumentWindow = [] { return gWindow; };
  s.dataWindClass = DataClass;
  s.textWindClass = TextClass;
  s.outlinerClass = OutlinerClass;
  s.sorterClass = SorterClass;
  s.slideClass = SlideClass;
  s.drawWindClass = DrawClass;
  s.backgroundWindClass = BackgroundClass;
  s.templateWindClass = TemplateClass;
  s.displaySheet = RecordDisplay;
  return s;
}

Handle NewStateRecord() {
  Handle h = NewZeroHandle(sizeof(SheetViewState));
  SheetViewState s{};
  WriteState(h, &s);
  return h;
}

DocumentWindow::DocumentWindow(const NotebookServices* services) {
  OpenResources();
  NotebookServices base = BaseServices();
  SetNotebookServices(services ? services : &base);
  shown.clear();
  win::CreateNewWindow(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{60, 40, 460, 640},
                       &window);
  state = NewStateRecord();
  win::SetWRefCon(window, state.ref);
  gWindow = window;
  EXPECT_EQ(NewNoteBook(window), 1);
  notebook = View().notebook;
  gNotebook = notebook;
  if (nb()) nb()->sheetState = state;
}

void FreeNotebook(Handle notebook) {
  NoteBookRec* n = NoteBookPtr(notebook);
  if (!n) return;
  for (int16_t i = 0; i < n->drawingCount; ++i) FreeDrawing(DrawingAtIndex(notebook, i));
  for (int16_t i = 0; i < n->sheetCount; ++i) {
    SheetRec* s = SheetAtIndex(notebook, i);
    DeleteHandle(s->data);
    DeleteHandle(s->extra);
    DeleteHandle(s->optional);
  }
  for (Handle h : {n->liveDataLinks, n->gatherList, n->calcList, n->importLinks, n->chartList,
                   n->drawings, n->printHeader})
    DeleteHandle(h);
  DeleteHandle(notebook);
}

DocumentWindow::~DocumentWindow() {
  FreeNotebook(notebook);
  DeleteHandle(state);
  win::DisposeWindow(window);
  gNotebook = nullptr;
  gWindow = 0;
  SetNotebookServices(nullptr);
}

SheetViewState DocumentWindow::View() const {
  SheetViewState s{};
  ReadViewState(window, &s);
  return s;
}

int16_t DocumentWindow::AddDrawing(uint16_t kindBits, int16_t id) {
  int16_t index = GetOpenDrawing(notebook);
  EXPECT_GE(index, 0);
  Handle table = nullptr;
  MakeNewElemTable(&table);
  Handle info = NewZeroHandle(sizeof(OtherDrawData));
  InitOtherInfoHandle(info);
  OtherDrawData* o = reinterpret_cast<OtherDrawData*>(*info);
  o->backgroundId = o->templateId = -1;
  Handle drawState = NewStateRecord();
  SheetViewState s{};
  s.classProc = (kindBits & kDrawingBackground) ? BackgroundClass
                : (kindBits & kDrawingTemplate) ? TemplateClass
                                                : DrawClass;
  s.notebook = notebook;
  s.drawingId = id;
  WriteState(drawState, &s);
  DrawingRec* d = DrawingAtIndex(notebook, index);
  d->kind = kindBits;
  d->id = id;
  d->window = window;
  d->table = table;
  d->otherInfo = info;
  d->state = drawState;
  SetIndexTable(notebook);
  return id;
}

}  // namespace fixture
