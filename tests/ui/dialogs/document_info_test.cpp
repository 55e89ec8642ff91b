// The document info dialog: the counts of a notebook's drawings, an untitled
// and a saved notebook's facts, the removal buttons with their question, the
// shortened path, and how the filled dialog looks.
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <algorithm>

#include "ui/windows/notebook_file.h"
#include "document/drawing_table.h"
#include "ui/windows/doc_list.h"
#include "document/notebook.h"
#include "drawkit/element_table.h"
#include "formula/formatengine.h"
#include "foundation/handles.h"
#include "platform/alerts/alerts.h"
#include "platform/cf/bundle.h"
#include "platform/files/file_records.h"
#include "tests/support/fixtures.h"
#include "tests/support/reference_images.h"
#include "tests/ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/document_info.h"
#include "ui/dialogs/item_state.h"
#include "tests/ui/windows/window_kit_notebook.h"

namespace {

// Counts the notebook's change marks. It stands outside the fixture because the lambda that raises
// it captures nothing; SetUp sets it to 0.
int dirtyCalls = 0;

// Builds an open document by hand: a window, its state and a notebook without drawings, tied
// together through the document list. A test adds drawings or a file before it opens the dialog,
// which takes its facts from them.
struct DocInfo : Dialogs {
  WindowRef docWindow = 0;
  Handle state = nullptr;
  Handle notebook = nullptr;
  int16_t index = -1;
  std::string folder;

  void SetUp() override {
    Dialogs::SetUp();
    InitDocHandles();
    NotebookServices entries{};
    AddWindowKitNotebookEntries(entries);
    SetNotebookServices(&entries);
    // Starts from the services now in force and changes the one entry, so the window kit's other
    // entries stay in use.
    NotebookServices s = NotebookServicesNow();
    s.setDirty = [](int16_t) { ++dirtyCalls; };
    SetNotebookServices(&s);
    dirtyCalls = 0;
    // Puts away any movie and font lists left installed, so that a test begins without them.
    SetDocumentInfoServices(nullptr);

    win::CreateNewWindow(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{40, 40, 240, 340}, &docWindow);
    state = NewZeroHandle(sizeof(WStateData));
    // The window finds its state through this reference, so TearDown clears it before the state is
    // deleted.
    win::SetWRefCon(docWindow, state.ref);
    // The sheet records follow the header in the same block, and their number must agree with the
    // sheetCount set below.
    notebook = NewZeroHandle(kNoteBookHeaderSize + 6 * kSheetRecSize);
    NoteBookRec* nb = NoteBookPtr(notebook);
    nb->sheetCount = 6;  // four data sheets, the outliner and the sorter
    nb->defaultBackgroundId = -1;
    // Begins empty; AddDrawing makes room in it one record at a time.
    nb->drawings = NewZeroHandle(0);
    nb->sheetState = state;  // the notebook's sheet views keep its file
    const char title[] = "Untitled 3";
    // The array's size counts the closing zero, so 11 - 1 = 10 is stored as the length.
    nb->title[0] = uint8_t(sizeof title - 1);
    std::memcpy(nb->title + 1, title, sizeof title - 1);
    index = AddNewDoc(docWindow, notebook);
    // The index is known only after AddNewDoc; the state and the list entry must then point at
    // each other.
    reinterpret_cast<WStateData*>(*state)->docIndex = index;
    DocEntryAt(index)->flags = kDocUntitled;
    // Makes this the current document, which matters to DocumentInfoDo, as it is given a command
    // and no notebook.
    SwitchToDoc(index);

    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    const char* tmp = std::getenv("TEST_TMPDIR");
    folder = tmp ? tmp : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The test's name and the process number keep runs at the same time out of each other's
    // folders.
    folder += std::string("/docinfo_") + t->name() + "_" + std::to_string(getpid());
    std::system(("mkdir -p '" + folder + "'").c_str());
  }
  void TearDown() override {
    // An answerer may hold the address of a string in the finished test, so it is taken out before
    // anything else happens.
    alerts::SetAlertAnswerer(nullptr, nullptr);
    ShowNoWindows = true;
    NoteBookRec* nb = NoteBookPtr(notebook);
    // The other-info handles are reachable only through the drawing records and must be freed
    // before the table that holds them.
    for (int16_t i = 0; i < nb->drawingCount; ++i) DeleteHandle(DrawingAtIndex(notebook, i)->otherInfo);
    DeleteHandle(nb->drawings);
    DeleteHandle(notebook);
    win::SetWRefCon(docWindow, 0);
    DeleteHandle(state);
    std::system(("rm -rf '" + folder + "'").c_str());
    SetNotebookServices(nullptr);
    Dialogs::TearDown();
  }

  // A drawing of the kind using the background and layout (-1 none).
  void AddDrawing(uint16_t kind, int16_t id, int16_t background = -1, int16_t layout = -1) {
    // Gives the index of a free record, or a negative number on failure. The record's address is
    // taken later, from this index, as adding to the table can move it.
    int16_t at = GetOpenDrawing(notebook);
    ASSERT_GE(at, 0);
    Handle info = NewZeroHandle(sizeof(OtherDrawData));
    auto* o = reinterpret_cast<OtherDrawData*>(*info);
    o->backgroundId = background;
    o->templateId = layout;
    DrawingRec* d = DrawingAtIndex(notebook, at);
    d->kind = kind;
    d->id = id;
    d->otherInfo = info;
    SetIndexTable(notebook);
  }
  // Pages 1 and 2; backgrounds 10 (the default), 11 (used by page 1) and 12
  // (used only by a page whose window is still to be installed); layouts 20
  // (used by page 2) and 21.
  void AddFamilies() {
    // In all this makes three backgrounds and two layouts, one of each counted as unused, and
    // three pages. Page 3 counts as a page although its use of background 12 does not count.
    NoteBookPtr(notebook)->defaultBackgroundId = 10;
    AddDrawing(kDrawingBackground, 10);
    AddDrawing(kDrawingBackground, 11);
    AddDrawing(kDrawingBackground, 12);
    AddDrawing(kDrawingTemplate, 20);
    AddDrawing(kDrawingTemplate, 21);
    AddDrawing(0, 1, 11);
    AddDrawing(0, 2, -1, 20);
    AddDrawing(kDrawingNeedsWindow, 3, 12);
  }
  // Makes the notebook a saved one, of a file of size bytes at path.
  void SaveAs(const std::string& path, size_t size) {
    // The stream is a temporary that closes at the end of this statement, so the whole file is
    // written before its spec is made.
    std::ofstream(path) << std::string(size, 'x');
    files::Spec spec{};
    ASSERT_EQ(files::SpecFromPath(path, &spec), kNoErr);
    SetNotebookFileSpec(notebook, spec);
    // Clears the untitled flag; with it set, the dialog would go on showing the title and no file
    // facts.
    DocEntryAt(index)->flags = 0;
  }
  // The items are filled in before the window is shown. Buttons are then clicked without
  // RunDialog, through Press.
  WindowRef OpenInfo() {
    WindowRef w = Open(kDocumentInfoDialog);
    EXPECT_TRUE(PrepareDocumentInfo(w, notebook));
    ShowADialog(w);
    return w;
  }
  // Reads what the control shows, not the text kept in the dialog item.
  static std::string Text(WindowRef w, int16_t item) {
    return ctl::GetControlTitle(ItemOf(DialogItemsOf(w), item)->control);
  }
  static bool Active(WindowRef w, int16_t item) { return ctl::IsControlActive(ItemOf(DialogItemsOf(w), item)->control); }
  // The click is only queued by ClickControl; running the events until none is left lets the
  // button's action finish before the test looks at the result.
  static void Press(WindowRef w, int16_t item) {
    ClickControl(w, ItemOf(DialogItemsOf(w), item)->control);
    ev::RunUntilIdle();
  }
};

// Keeps the question in the string passed as seen, for the test to examine, and answers with the
// number of the button named "No".
int16_t AnswerNo(const alerts::AlertInfo& alert, void* seen) {
  *static_cast<std::string*>(seen) = alert.Message();
  return alert.ButtonNamed("No");
}

TEST_F(DocInfo, CountsComeFromTheDrawingFlagsAndLinks) {
  AddFamilies();
  ExtendedDocumentInfo info;
  ASSERT_TRUE(GetExtendedDocumentInfo(notebook, &info));
  // Six sheet records less the outliner and the sorter.
  EXPECT_EQ(info.sheets, 4u);
  EXPECT_EQ(info.pages, 3u);
  EXPECT_EQ(info.backgrounds, 3u);
  EXPECT_EQ(info.unusedBackgrounds, 1u);  // 12: the default is never unused, 11 is used
  EXPECT_EQ(info.layouts, 2u);
  EXPECT_EQ(info.unusedLayouts, 1u);
  EXPECT_EQ(info.sizeKnown, 0);
  EXPECT_TRUE(IsBackgroundLinked(notebook, 11));
  EXPECT_FALSE(IsBackgroundLinked(notebook, 12));  // its page has no other-info yet
  EXPECT_TRUE(IsLayoutLinked(notebook, 20));
  // 11 is the number of a background in use, which must not pass for a layout in use.
  EXPECT_FALSE(IsLayoutLinked(notebook, 11));

  EXPECT_FALSE(GetExtendedDocumentInfo(notebook, nullptr));
  EXPECT_FALSE(GetExtendedDocumentInfo(fixtures::StaleHandle(), &info));
  EXPECT_EQ(info.pages, 0u);  // zeroed first
  // 1 - 2 would be negative, and as an unsigned count enormous, so the result has to stop at 0.
  NoteBookPtr(notebook)->sheetCount = 1;  // fewer than the two fixed sheets
  ASSERT_TRUE(GetExtendedDocumentInfo(notebook, &info));
  EXPECT_EQ(info.sheets, 0u);
}

TEST_F(DocInfo, AnUntitledNotebookShowsItsTitleAndNoFileFacts) {
  AddFamilies();
  WindowRef w = OpenInfo();
  EXPECT_EQ(Text(w, kInfoNameItem), "Untitled 3");
  for (int16_t item : {kInfoPathItem, kInfoCreatedItem, kInfoModifiedItem}) EXPECT_EQ(Text(w, item), "") << item;
  EXPECT_EQ(Text(w, kInfoSizeItem), bundle::LocalizedString("Not Applicable"));
  // The check above holds for whatever the string table contains; this one pins the wording.
  EXPECT_EQ(Text(w, kInfoSizeItem), "Not Applicable");
  const struct { int16_t item; const char* text; } counts[] = {
      {kInfoPagesItem, "3"}, {kInfoBackgroundsItem, "3"}, {kInfoUnusedBackgroundsItem, "1"},
      {kInfoLayoutsItem, "2"}, {kInfoUnusedLayoutsItem, "1"}, {kInfoSheetsItem, "4"}};
  for (const auto& c : counts) EXPECT_EQ(Text(w, c.item), c.text) << c.item;
  // The removal buttons are active because there is one unused background and one unused layout.
  EXPECT_TRUE(Active(w, kInfoRemoveBackgroundsItem));
  EXPECT_TRUE(Active(w, kInfoRemoveLayoutsItem));
  // No movie or font list is installed: their buttons take no clicks.
  EXPECT_FALSE(Active(w, kInfoMoviesItem));
  EXPECT_FALSE(Active(w, kInfoFontsItem));
  CloseADialog(w);
}

TEST_F(DocInfo, ASavedNotebookShowsItsFileNameSizeAndDates) {
  std::string path = folder + "/Sales 2026.qpn";
  SaveAs(path, 48640);
  // The date is set before the dialog opens, as the facts are read while it is prepared. The
  // number is above 2147483647 and needs all 32 bits unsigned.
  ASSERT_EQ(files::SetModDate(path, 3900000000u), kNoErr);
  WindowRef w = OpenInfo();
  EXPECT_EQ(Text(w, kInfoNameItem), "Sales 2026.qpn");
  EXPECT_EQ(Text(w, kInfoSizeItem), "48640");
  std::string modified = Text(w, kInfoModifiedItem);
  // Short date, list separator and a space, the time without seconds.
  EXPECT_NE(modified.find(std::string(1, char(Intl0Byte(2))) + " "), std::string::npos) << modified;
  // A time such as 9:05 has one colon; seconds would bring a second.
  EXPECT_EQ(std::count(modified.begin(), modified.end(), ':'), 1) << modified;
  EXPECT_NE(Text(w, kInfoCreatedItem), "");
  // The length of the temporary folder's path depends on the machine, so the full path is expected
  // only when nothing was left out.
  if (Text(w, kInfoPathItem).find("\u2026") == std::string::npos) { EXPECT_EQ(Text(w, kInfoPathItem), path); }
  CloseADialog(w);

  // A file that can no longer be read: the dialog is not to be shown.
  std::remove(path.c_str());
  w = Open(kDocumentInfoDialog);
  EXPECT_FALSE(PrepareDocumentInfo(w, notebook));
  CloseADialog(w);
}

TEST_F(DocInfo, ALongPathIsShortenedInTheMiddle) {
  // The three folders and the file's name add 129 characters to the temporary folder's path,
  // enough that it cannot be shown whole.
  std::string deep = folder;
  for (const char* part : {"/Quarterly reports of the northern region", "/Archive of the years before",
                           "/Figures checked by the auditors"}) {
    deep += part;
    std::system(("mkdir -p '" + deep + "'").c_str());
  }
  std::string path = deep + "/Regional sales by month.qpn";
  SaveAs(path, 10);
  WindowRef w = OpenInfo();
  std::string shown = Text(w, kInfoPathItem);
  ASSERT_NE(shown.find("\u2026"), std::string::npos) << shown;
  // Sizes are in bytes and the ellipsis takes three in UTF-8, so at least four bytes of the path
  // must have been dropped for this to hold.
  EXPECT_LT(shown.size(), path.size());
  EXPECT_EQ(shown.compare(0, 12, path, 0, 12), 0) << shown;  // its start
  const std::string name = "Regional sales by month.qpn";
  // The file's name has to survive whole, as the part that tells one notebook from another.
  EXPECT_EQ(shown.substr(shown.size() - name.size()), name) << shown;
  CloseADialog(w);
}

TEST_F(DocInfo, AnsweringNoToTheRemovalChangesNothing) {
  AddFamilies();
  WindowRef w = OpenInfo();
  // Lets the alert reach the answerer; while this is true, the question is answered Yes at once.
  // TearDown sets it back.
  ShowNoWindows = false;
  std::string asked;
  alerts::SetAlertAnswerer(AnswerNo, &asked);
  int16_t drawings = NoteBookPtr(notebook)->drawingCount;
  Press(w, kInfoRemoveBackgroundsItem);
  EXPECT_NE(asked.find("background"), std::string::npos) << asked;
  // Emptied so that the second check cannot pass on the first question's text.
  asked.clear();
  Press(w, kInfoRemoveLayoutsItem);
  EXPECT_NE(asked.find("layout"), std::string::npos) << asked;
  // One beep for each of the two questions.
  EXPECT_EQ(ev::BeepCount(), 2u);
  EXPECT_EQ(NoteBookPtr(notebook)->drawingCount, drawings);
  EXPECT_EQ(dirtyCalls, 0);
  EXPECT_EQ(Text(w, kInfoUnusedLayoutsItem), "1");
  EXPECT_TRUE(Active(w, kInfoRemoveLayoutsItem));
  CloseADialog(w);
}

TEST_F(DocInfo, RemovingOnYesUpdatesTheDialogAndMarksTheDocument) {
  AddFamilies();
  WindowRef w = OpenInfo();
  Press(w, kInfoRemoveLayoutsItem);  // answered Yes at once
  EXPECT_EQ(Text(w, kInfoUnusedLayoutsItem), "0");
  EXPECT_EQ(Text(w, kInfoLayoutsItem), "1");
  EXPECT_FALSE(Active(w, kInfoRemoveLayoutsItem));
  // 0 means that no drawing has this number any more; layout 20, which page 2 uses, is the one
  // still counted.
  EXPECT_EQ(IDtoDrawHandle(notebook, 21, nullptr), 0);
  // One removal marks the document once, however many drawings it takes out.
  EXPECT_EQ(dirtyCalls, 1);
  EXPECT_EQ((*DialogItemsOf(w))->running, 0);  // the dialog was not ended by it

  Press(w, kInfoRemoveBackgroundsItem);
  // Three less background 12, leaving the default 10 and the used 11.
  EXPECT_EQ(Text(w, kInfoBackgroundsItem), "2");
  EXPECT_EQ(Text(w, kInfoUnusedBackgroundsItem), "0");
  EXPECT_NE(IDtoDrawHandle(notebook, 10, nullptr), 0);  // the unused default stays
  EXPECT_NE(IDtoDrawHandle(notebook, 11, nullptr), 0);
  EXPECT_EQ(IDtoDrawHandle(notebook, 12, nullptr), 0);
  EXPECT_FALSE(Active(w, kInfoRemoveBackgroundsItem));
  EXPECT_EQ(dirtyCalls, 2);
  CloseADialog(w);
}

int moviesShown = 0, fontsShown = 0;

TEST_F(DocInfo, TheListButtonsShowTheInstalledLists) {
  // Movies come first and fonts second. The lists are installed before OpenInfo, because the
  // buttons are made active or inactive while the dialog is prepared.
  DocumentInfoServices s{[] { ++moviesShown; }, [] { ++fontsShown; }};
  SetDocumentInfoServices(&s);
  WindowRef w = OpenInfo();
  ASSERT_TRUE(Active(w, kInfoMoviesItem));
  Press(w, kInfoMoviesItem);
  Press(w, kInfoFontsItem);
  // A second press shows that the button stays usable after its list was shown.
  Press(w, kInfoFontsItem);
  EXPECT_EQ(moviesShown, 1);
  EXPECT_EQ(fontsShown, 2);
  CloseADialog(w);
  // The services belong to this test's stack, so they are not left installed after it.
  SetDocumentInfoServices(nullptr);
}

TEST_F(DocInfo, TheCommandRunsTheDialogUntilOKAndClosesIt) {
  // Return is queued first, since DocumentInfoDo comes back only when the dialog has ended.
  ev::PostKeyDown(36, '\r', 0);
  ev::PostKeyUp(36, '\r', 0);
  EXPECT_EQ(DocumentInfoDo(FourCC("DOCI")), 1);
  Point corner;
  EXPECT_EQ(GetDialogCorner(kDocumentInfoDialog, &corner), 1);  // closed, its place remembered
  EXPECT_EQ(numDialogsOpen, 0);
  EXPECT_EQ(win::GetModalWindow(), 0u);
}

// An untitled notebook suits a fixed picture: it has no path, size or dates, which would differ
// from run to run.
TEST_F(DocInfo, TheFilledDialogLooksAsItsReferenceShows) {
  AddFamilies();
  WindowRef w = OpenInfo();
  ShowADialog(w);
  cairo_surface_t* s = Render(w);
  const char* name = "document_info_untitled.png";
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/" + name,
                                                            std::string(QP_BUILD_DIR) + "/" + name, 64);
  EXPECT_LT(d.farFraction, 0.01);
  CloseADialog(w);
}

}  // namespace
