// The movie information dialog: the movie elements of every drawing in
// order, by file name, with the selected row's folder; an empty notebook;
// a file whose movie did not open is listed with its stored folder; a deep
// folder grows the path and the shown text is cut at 255 bytes; the command
// runs until OK; and how the filled dialog looks.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "document/drawing_table.h"
#include "ui/windows/doc_list.h"
#include "document/notebook.h"
#include "drawing/elements/movie_class.h"
#include "drawkit/table_edit.h"
#include "foundation/handles.h"
#include "platform/files/file_records.h"
#include "tests/support/reference_images.h"
#include "tests/ui/dialogs/dialog_fixture.h"
#include "drawing/elements/movie_info.h"
#include "tests/ui/windows/window_kit_notebook.h"

namespace {

// Builds a document window and a notebook, fills the notebook with drawings whose tables hold
// movie elements, and opens the movie information dialog on it. The window's reference constant
// leads to a state record, whose index leads to the document and its notebook. AddDrawing has to
// run before OpenList, because the rows are filled while the list is opened. Each test that opens
// a list ends with Close, which frees the rows the dialog was given.
struct MovieInfo : Dialogs {
  WindowRef docWindow = 0;
  Handle state = nullptr;
  Handle notebook = nullptr;
  std::string folder;

  void SetUp() override {
    Dialogs::SetUp();
    InitDocHandles();
    NotebookServices entries{};
    AddWindowKitNotebookEntries(entries);
    SetNotebookServices(&entries);
    win::CreateNewWindow(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{40, 40, 240, 340}, &docWindow);
    state = NewZeroHandle(sizeof(WStateData));
    win::SetWRefCon(docWindow, state.ref);
    notebook = NewZeroHandle(kNoteBookHeaderSize);
    NoteBookRec* nb = NoteBookPtr(notebook);
    nb->defaultBackgroundId = -1;
    nb->drawings = NewZeroHandle(0);
    int16_t index = AddNewDoc(docWindow, notebook);
    // AddNewDoc hands out the index, so it can be stored in the window's state only now, before
    // the switch to that document.
    reinterpret_cast<WStateData*>(*state)->docIndex = index;
    SwitchToDoc(index);
    const char* tmp = std::getenv("TEST_TMPDIR");
    folder = tmp ? tmp : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The test's name and the process number give each run its own folder, so tests running side
    // by side do not remove each other's files.
    folder += "/movieinfo_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
              std::to_string(getpid());
    // Only folders are made. No movie file is ever written, so every row in these tests comes from
    // a stored file record.
    std::system(("mkdir -p '" + folder + "/films/2024' '" + folder + "/clips'").c_str());
  }
  void TearDown() override {
    NoteBookRec* nb = NoteBookPtr(notebook);
    // Taken apart from the inside out: each drawing's table, then the array of drawings, then the
    // notebook that refers to it. Deleting an outer handle first would lose the way to the inner
    // ones.
    for (int16_t i = 0; i < nb->drawingCount; ++i) DeleteATable(0, DrawingAtIndex(notebook, i)->table);
    DeleteHandle(NoteBookPtr(notebook)->drawings);
    DeleteHandle(notebook);
    // Cleared before the state is deleted, so the window never refers to a disposed handle.
    win::SetWRefCon(docWindow, 0);
    DeleteHandle(state);
    std::system(("rm -rf '" + folder + "'").c_str());
    SetNotebookServices(nullptr);
    Dialogs::TearDown();
  }

  // A drawing whose table holds a rectangle and movie elements of the files
  // (absolute, or relative to the test's folder; a file need not exist, its
  // folder must).
  void AddDrawing(const std::vector<std::string>& movies) {
    int16_t at = GetOpenDrawing(notebook);
    ASSERT_GE(at, 0);
    Handle table = nullptr;
    ASSERT_EQ(MakeNewElemTable(&table), 1);
    // Every drawing also holds an element that is not a movie. The list has to pass over it, or
    // the row counts in the tests would be too high.
    MakeNewElement(0, &table, kKindRect, 0);
    for (const std::string& name : movies) {
      int16_t n = MakeNewElement(0, &table, kKindMoov, procs::RefOf(MoovClass));
      Handle record = NewZeroHandle(sizeof(MovieRecord));
      files::Spec spec{};
      files::SpecFromPath(name[0] == '/' ? name : folder + "/" + name, &spec);
      // The record starts out zeroed and only its file field is filled in, copied bytewise to the
      // field's offset in the handle's data.
      std::memcpy(*record + offsetof(MovieRecord, file), &spec, sizeof spec);
      ElementAt(table, n)->data = record;
    }
    DrawingAtIndex(notebook, at)->table = table;
    DrawingAtIndex(notebook, at)->id = int16_t(at + 1);
  }
  WindowRef OpenList() {
    WindowRef w = Open(kMovieInfoDialog);
    // The rows are filled before the dialog is shown, so it appears with its list complete.
    EXPECT_EQ(InitQTListers(DialogItemsOf(w)), 1);
    ShowADialog(w);
    return w;
  }
  static ListerHandle Lister(WindowRef w) { return ListerOfItem(DialogItemsOf(w), kMovieInfoList); }
  static std::string Folder(WindowRef w) {
    return ctl::GetControlTitle(ItemOf(DialogItemsOf(w), kMovieInfoPath)->control);
  }
  // Rows are numbered from 1, so row 3 begins two records into the handle. The name carries its
  // length in its first byte.
  static std::string Name(WindowRef w, int16_t row) {
    MovieInfoRow r;
    std::memcpy(&r, *Handle((*Lister(w))->ownerData) + sizeof r * (row - 1), sizeof r);
    return std::string(reinterpret_cast<const char*>(r.name + 1), r.name[0]);
  }
  static void Close(WindowRef w) {
    Handle rows = Handle((*Lister(w))->ownerData);
    // Every row refers to a path handle of its own, and these must go while the row array can
    // still be read. The number of rows is the array's size divided by the size of one record. The
    // lister's reference to the array is then cleared before the dialog closes.
    DisposePathNameHandles(int16_t(mem::GetSize(rows) / sizeof(MovieInfoRow)), rows);
    DeleteHandle(rows);
    (*Lister(w))->ownerData = 0;
    CloseADialog(w);
  }
};

TEST_F(MovieInfo, ListsEveryDrawingsMoviesInOrderWithTheSelectedRowsFolder) {
  AddDrawing({"films/2024/harbour.ogv", "clips/tide.ogv"});
  AddDrawing({"films/gull.ogv"});   // not there: listed with its stored folder
  WindowRef w = OpenList();
  ListerHandle lister = Lister(w);
  ASSERT_EQ((*lister)->rowCount, 3);
  EXPECT_EQ(Name(w, 1), "harbour.ogv");
  EXPECT_EQ(Name(w, 2), "tide.ogv");
  EXPECT_EQ(Name(w, 3), "gull.ogv");
  EXPECT_EQ(GetFirstSelected(lister), 1);
  QTListClick(lister, 1);
  EXPECT_EQ(Folder(w), folder + "/films/2024/");
  // Row 1 was selected on opening. Clearing it first leaves row 3 as the only selected row when
  // its folder is shown.
  ClearListerItems(lister);
  SetListerHilite(lister, 3);
  QTListClick(lister, 3);
  EXPECT_EQ(Folder(w), folder + "/films/");
  Close(w);
}

TEST_F(MovieInfo, ANotebookWithoutMoviesShowsAnEmptyList) {
  // The drawing still holds its rectangle, so this covers a table with elements but no movies, not
  // an empty table.
  AddDrawing({});
  WindowRef w = OpenList();
  EXPECT_EQ((*Lister(w))->rowCount, 0);
  EXPECT_EQ(GetFirstSelected(Lister(w)), 0);
  // A click reported for a row that does not exist has to leave the folder text empty.
  QTListClick(Lister(w), 1);
  EXPECT_EQ(Folder(w), "");
  Close(w);
}

TEST_F(MovieInfo, ADeepFolderGrowsThePathAndTheShownTextIsCut) {
  std::string deep = "films";
  // Twelve levels of 28 or 29 characters add 338 to the path, which takes it past 300 whatever the
  // test's own folder is.
  for (int k = 0; k < 12; ++k) deep += "/a-rather-long-folder-name-" + std::to_string(k);
  std::system(("mkdir -p '" + folder + "/" + deep + "'").c_str());
  AddDrawing({deep + "/deep.ogv"});
  WindowRef w = OpenList();
  MovieInfoRow r;
  std::memcpy(&r, *Handle((*Lister(w))->ownerData), sizeof r);
  const std::string full = folder + "/" + deep + "/";
  ASSERT_GT(full.size(), 300u);
  // The row keeps the whole path as a terminated string; the cut to 255 bytes applies to the text
  // shown in the dialog.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(*Handle(r.path))), full);
  QTListClick(Lister(w), 1);
  EXPECT_EQ(Folder(w), full.substr(0, 255));
  Close(w);
}

TEST_F(MovieInfo, TheCommandRunsTheDialogUntilOK) {
  AddDrawing({"clips/tide.ogv"});
  // The Return key is queued beforehand because GetQuickTimeInfo runs the dialog itself and does
  // not come back until it has ended.
  ev::PostKeyDown(36, '\r', 0);
  ev::PostKeyUp(36, '\r', 0);
  EXPECT_EQ(GetQuickTimeInfo(0), 1);
  EXPECT_EQ(numDialogsOpen, 0);
  EXPECT_EQ(win::GetModalWindow(), 0u);
}

TEST_F(MovieInfo, TheFilledDialogLooksAsItsReferenceShows) {
  // Folders every machine has, so that the picture does not change.
  AddDrawing({"/tmp/harbour.ogv", "/tide.ogv"});
  WindowRef w = OpenList();
  // The click puts the first row's folder into the path text, so the picture covers that field as
  // well as the list.
  QTListClick(Lister(w), 1);
  cairo_surface_t* s = Render(w);
  const char* name = "movie_info.png";
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/" + name,
                                                            std::string(QP_BUILD_DIR) + "/" + name, 64);
  EXPECT_LT(d.farFraction, 0.01);
  Close(w);
}

}  // namespace
