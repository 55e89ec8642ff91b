// Linking a notebook just read that older versions wrote: the header of the
// layout before the current one starts again but for its title, the word at
// 318 and its colours; a Mac block file's classic print records become the
// notebook's print set-up, the first drawing's telling the user so.
#include <gtest/gtest.h>

#include <cstring>

#include "docfiles/notebook_read.h"
#include "docfiles/window_linking.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawkit/element_table.h"
#include "foundation/handles.h"
#include "io/notebook_print_records.h"
#include "tests/docfiles/document_files_fixture.h"

namespace {

using filesfixture::DocumentFiles;

constexpr uint32_t kCurrentLayout = 0x10000000;

// A classic print record whose page rectangle has the bottom given (the
// paper's is sound), at 72 dots an inch.
Handle ClassicRecord(int16_t pageBottom) {
  uint8_t classic[120] = {};
  auto put = [&](int offset, int16_t v) { std::memcpy(classic + offset, &v, 2); };
  put(4, 72), put(6, 72);
  put(8, 0), put(10, 0), put(12, pageBottom), put(14, 576);
  put(16, -18), put(18, -18), put(20, 774), put(22, 594);
  return mem::HandleFromBytes(classic, sizeof classic);
}

// The height of the printable area of a page format the notebook holds.
int PageHeight(uint32_t format) {
  Rect r{};
  return notebook_entry::PageRectOfFormat(format, &r) ? r.bottom - r.top : -1;
}

struct OlderLayouts : DocumentFiles {
  LegacyFileHead savedHead{};
  Handle savedLoaded;
  void SetUp() override {
    DocumentFiles::SetUp();
    savedHead = head;
    savedLoaded = LoadedNoteBook;
  }
  void TearDown() override {
    head = savedHead;
    LoadedNoteBook = savedLoaded;
    DocumentFiles::TearDown();
  }
  int Said6003() const {
    int n = 0;
    for (const std::string& text : alertLog.texts) n += text.find("older version") != std::string::npos;
    return n;
  }
};

TEST_F(OlderLayouts, TheHeaderOfAnOlderLayoutStartsAgainButForTitleWordAndColours) {
  Handle nbh = notebook();
  NoteBookRec* nb = NoteBookPtr(nbh);
  nb->flags &= ~kCurrentLayout;
  const uint8_t title[] = "\x07Old one";
  std::memcpy(nb->title, title, sizeof title);
  nb->kept318[0] = 0xABCD1234;
  nb->kept318[1] = 0x55;  // the word after it is not kept
  Handle colours = mem::NewClearHandle(8), spots = mem::NewClearHandle(8);
  nb->userColorValues = colours;
  nb->userSpotColors = spots;
  nb->dataSheetCounter = 7;
  nb->defaultBackgroundId = 5;
  nb->outlinerId = 2;
  nb->sorterId = 3;
  nb->lastChartId = 9;  // beyond the part that starts again
  head.optionalParts |= kHeadOptionalOutline;
  LoadedNoteBook = nbh;

  EXPECT_EQ(LinkFile(window), 1);
  nb = NoteBookPtr(nbh);
  EXPECT_EQ(std::memcmp(nb->title, title, sizeof title), 0);
  EXPECT_EQ(+nb->kept318[0], 0xABCD1234u);
  EXPECT_EQ(+nb->kept318[1], 0u);
  EXPECT_EQ(Handle(nb->userColorValues), colours);
  EXPECT_EQ(Handle(nb->userSpotColors), spots);
  EXPECT_EQ(nb->dataSheetCounter, 0);
  EXPECT_EQ(nb->defaultBackgroundId, -1);
  EXPECT_EQ(nb->outlinerId, -1);
  EXPECT_EQ(nb->sorterId, -1);
  EXPECT_EQ(nb->lastChartId, 9);
  EXPECT_EQ(nb->indexTableSize, kIndexTableSize);
  EXPECT_EQ(Said6003(), 0);

  // A notebook of the current layout keeps its header.
  nb->dataSheetCounter = 7;
  nb->flags |= kCurrentLayout;
  EXPECT_EQ(LinkFile(window), 1);
  EXPECT_EQ(NoteBookPtr(nbh)->dataSheetCounter, 7);
}

// The handles the part that starts again held are freed, not forgotten; a
// handle the notebook holds elsewhere too stays.
TEST_F(OlderLayouts, TheHandlesOfTheClearedHeaderAreFreed) {
  Handle nbh = notebook();
  NoteBookRec* nb = NoteBookPtr(nbh);
  nb->flags &= ~kCurrentLayout;
  head.optionalParts |= kHeadOptionalOutline;
  LoadedNoteBook = nbh;
  DeleteHandle(Handle(nb->printHeader));
  DeleteHandle(Handle(nb->drawPrintSettings));
  nb = NoteBookPtr(nbh);
  const Handle colours = Handle(nb->userColorValues);
  const Handle printHeader = mem::NewClearHandle(356), oldPrint = mem::NewClearHandle(120),
               kept = mem::NewClearHandle(4), settings = mem::NewClearHandle(4);
  nb = NoteBookPtr(nbh);
  nb->printHeader = printHeader;
  nb->oldDrawPrint = oldPrint;
  nb->kept162[1] = kept;
  nb->drawPrintSettings = settings.ref;
  nb->kept202 = Handle(nb->drawings);  // one the notebook holds elsewhere stays

  EXPECT_EQ(LinkFile(window), 1);
  for (Handle h : {printHeader, oldPrint, kept, settings}) EXPECT_FALSE(IsValidHdl(h));
  EXPECT_TRUE(IsValidHdl(Handle(NoteBookPtr(nbh)->drawings)));
  if (colours) {
    EXPECT_TRUE(IsValidHdl(colours));
  }
}

// The notebook's record gives the sheets' set-up; the first drawing's, when
// its rectangles are sound, the drawings' (and the user is told once); every
// classic record is gone afterwards.
TEST_F(OlderLayouts, ABlockFilesPrintRecordsBecomeTheNotebooksPrintSetUp) {
  struct Case {
    int16_t firstPageBottom;
    bool taken;
  } cases[] = {{720, true}, {-5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstPageBottom);
    Handle nbh = notebook();
    for (int16_t id : {40, 41}) {
      Handle table = nullptr;
      ASSERT_EQ(MakeNewElemTable(&table), 1);
      AddDrawing(id, "Page", table);
    }
    const int16_t count = NoteBookPtr(nbh)->drawingCount;
    ASSERT_GE(count, 2);
    Handle own = ClassicRecord(700), first = ClassicRecord(c.firstPageBottom), second = ClassicRecord(756);
    NoteBookPtr(nbh)->oldConvertedPrint = own;
    DrawingAtIndex(nbh, 0)->kept86 = first.ref;
    DrawingAtIndex(nbh, count - 1)->kept86 = second.ref;
    EXPECT_EQ(checkForGoodPrintRecord(first), c.taken ? 1 : 0);
    head.optionalParts &= ~kHeadOptionalOutline;
    LoadedNoteBook = nbh;
    alertLog.texts.clear();

    EXPECT_EQ(LinkFile(window), 1);
    EXPECT_EQ(Said6003(), c.taken ? 1 : 0);
    const NoteBookRec* nb = NoteBookPtr(nbh);
    EXPECT_EQ(PageHeight(nb->sheetPageFormat), 700) << "the notebook's own record";
    EXPECT_EQ(PageHeight(nb->drawPageFormat), c.taken ? 720 : PageHeight(0)) << "the first drawing's, or the default";
    EXPECT_EQ(Handle(nb->oldConvertedPrint), Handle());
    EXPECT_TRUE(IsValidHdl(Handle(nb->drawPageFormat)));
    EXPECT_TRUE(IsValidHdl(Handle(nb->sheetPageFormat)));
    for (Handle h : {own, first, second}) EXPECT_FALSE(IsValidHdl(h));
    for (int16_t i = 0; i < NoteBookPtr(nbh)->drawingCount; ++i) EXPECT_EQ(+DrawingAtIndex(nbh, i)->kept86, 0u);
  }
  EXPECT_EQ(checkForGoodPrintRecord(Handle()), 0);
  Handle shortOne = mem::NewClearHandle(20);
  EXPECT_EQ(checkForGoodPrintRecord(shortOne), 0);
  DeleteHandle(shortOne);
}

// Older files number their first sheet 0, and the notebook opens on it with
// its own scroll place, whichever sheet was current when it was saved; a
// notebook whose sheets are numbered from 1 keeps its current sheet.
TEST_F(OlderLayouts, ANotebookOpensOnASheetNumberedZero) {
  Handle nbh = notebook();
  const int16_t first = NoteBookPtr(nbh)->currentSheetId;
  const int16_t second = AddSheet(window, nbh, kAddDataSheet);
  ASSERT_GT(second, first);
  SheetAtIndex(nbh, SheetToIndex(nbh, first))->scrollV = 3;
  SheetAtIndex(nbh, SheetToIndex(nbh, second))->scrollV = 8;
  head.optionalParts |= kHeadOptionalOutline;
  LoadedNoteBook = nbh;
  struct Case {
    int16_t firstId;  // the id the first data sheet is stored with
    int16_t current, scroll;
  };
  for (const Case& c : {Case{first, second, 8}, Case{0, 0, 3}}) {
    SCOPED_TRACE(c.firstId);
    const int16_t index = SheetToIndex(nbh, first);
    SheetAtIndex(nbh, index)->id = c.firstId;
    SetIndexTable(nbh);
    ASSERT_EQ(SetCurrentSheet(window, nbh, second), 1);
    EXPECT_EQ(LinkFile(window), 1);
    EXPECT_EQ(NoteBookPtr(nbh)->currentSheetId, c.current);
    EXPECT_EQ(NoteBookPtr(nbh)->currentSheetIndex, c.current == second ? SheetToIndex(nbh, second) : index);
    SheetViewState view{};
    ASSERT_TRUE(ReadViewState(window, &view));
    EXPECT_EQ(view.scrollOrigin.v, c.scroll);
    SheetAtIndex(nbh, index)->id = first;
    SetIndexTable(nbh);
  }
}

}  // namespace
