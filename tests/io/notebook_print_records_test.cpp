// A notebook's print records and page size as start-up fills them in: the
// stored old-style records are let go once the page set-up has taken them,
// and a new notebook takes the preferences' default page when they ask for
// it, else the page format's.
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/handles.h"
#include "io/notebook_print_records.h"
#include "prefs/prefs_file.h"
#include "tests/sheet/data_window_fixture.h"

namespace {

TEST(NotebookPrintRecords, AllFiveStoredRecordsAreFreedAndCleared) {
  Handle notebook = mem::NewClearHandle(kNoteBookHeaderSize);
  Handle live[4];
  for (Handle& h : live) h = mem::NewHandle(120);
  NoteBookRec* nb = NoteBookPtr(notebook);
  nb->oldDrawPrint = live[0];
  nb->oldSheetPrint = live[1];
  nb->kept162[0] = live[2];
  nb->kept162[2] = live[3];
  nb->kept162[1] = Handle(0xBBBBBBBBu);   // a stale reference read from a file: cleared, not freed
  EXPECT_EQ(InitPrintRecords(notebook), 1);
  nb = NoteBookPtr(notebook);
  EXPECT_EQ(nb->oldDrawPrint, nullptr);
  EXPECT_EQ(nb->oldSheetPrint, nullptr);
  for (const PackedHandle& h : nb->kept162) EXPECT_EQ(h, nullptr);
  for (Handle h : live) EXPECT_FALSE(IsValidHdl(h));
  EXPECT_EQ(InitPrintRecords(Handle()), 1);   // not a notebook: nothing
  mem::DisposeHandle(notebook);
}

struct PreferredPage : sheetfixture::DataWindow {
  void SetUp() override {
    DataWindow::SetUp();
    saved_ = currentPrefs;
    prefs_ = HandleTo<PrefsRecord>(NewZeroHandle(int32_t(sizeof(PrefsRecord))));
    currentPrefs = prefs_;
    NotebookServices services = NotebookServicesNow();
    services.initPrintRecords = notebook_entry::InitPrintRecords;
    services.preferredPageSize = PreferredPageSize;
    SetNotebookServices(&services);
  }
  void TearDown() override {
    currentPrefs = saved_;
    mem::DisposeHandle(prefs_);
    SetNotebookServices(nullptr);
    DataWindow::TearDown();
  }
  void Prefer(uint32_t flags2, int32_t height, int32_t width) {
    (*prefs_)->flags2 = flags2;
    DrawingPageSize page{};
    page.word182 = 7;
    page.pageHeight = height;
    page.pageWidth = width;
    std::memcpy((*prefs_)->defaultPage, &page, sizeof page);
  }
  // The notebook's page set-up run again as for a new notebook.
  DrawingPageSize NewPage() {
    NoteBookPtr(notebook())->pageSize = DrawingPageSize{};
    InitDefaultPageStuff(window, notebook());
    return NoteBookPtr(notebook())->pageSize;
  }
  HandleTo<PrefsRecord> saved_, prefs_;
};

TEST_F(PreferredPage, ANewNotebookTakesThePreferencesPageOnlyWhenTheyAskForOne) {
  Prefer(kPrefsUseDefaultPage, 500 * 256, 300 * 256);
  DrawingPageSize page = NewPage();
  EXPECT_EQ(page.pageHeight, 500 * 256);
  EXPECT_EQ(page.pageWidth, 300 * 256);
  EXPECT_EQ(page.word182, 7);           // the whole record is copied
  EXPECT_EQ(page.ratio, 0x30002u);

  // Not asked for, or a cleared record: the page format's printable area
  // (no page format installed here, so nothing is set).
  struct Case {
    uint32_t flags2;
    int32_t height, width;
  };
  for (Case c : {Case{0, 500 * 256, 300 * 256}, Case{kPrefsUseDefaultPage, 0, 0},
                 Case{kPrefsUseDefaultPage, 500 * 256, -4}}) {
    Prefer(c.flags2, c.height, c.width);
    DrawingPageSize fallback;
    EXPECT_FALSE(PreferredPageSize(&fallback));
    EXPECT_NE(NewPage().pageHeight, 500 * 256) << c.flags2 << " " << c.width;
  }
  currentPrefs = HandleTo<PrefsRecord>();   // no preferences at all
  DrawingPageSize none;
  EXPECT_FALSE(PreferredPageSize(&none));
}

}  // namespace
