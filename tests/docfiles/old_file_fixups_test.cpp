// Repairs of what older files stored differently: the slide sorter that
// version-2 notebooks kept as a sheet, the old sorter record layout, and
// the page size older files kept in a window record.
#include <gtest/gtest.h>

#include <cstring>

#include "docfiles/notebook_read.h"
#include "filelib/entry/document_io.h"
#include "docfiles/window_records.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "foundation/handles.h"

namespace {

// A notebook of sheets with the ids given, the first of them current.
Handle NotebookOfSheets(std::initializer_list<int16_t> ids) {
  Handle notebook = mem::NewClearHandle(kNoteBookHeaderSize + int32_t(ids.size()) * kSheetRecSize);
  NoteBookRec* nb = NoteBookPtr(notebook);
  nb->sheetCount = nb->sheetCountKept = int16_t(ids.size());
  int16_t i = 0;
  for (int16_t id : ids) {
    SheetRec* s = SheetAtIndex(notebook, i++);
    s->id = id;
    s->data = mem::NewClearHandle(4);
  }
  SetIndexTable(notebook);
  return notebook;
}

void DisposeNotebook(Handle notebook) {
  for (int16_t i = 0; i < NoteBookPtr(notebook)->sheetCount; ++i) DeleteHandle(SheetAtIndex(notebook, i)->data);
  DeleteHandle(notebook);
}

// The format version a read leaves for the window: only a version-2.0
// notebook is below 33, which has its window convert it.
TEST(StoredFormat, OnlyVersionTwoMacFilesAreConverted) {
  struct Case {
    int16_t compound;
    int32_t fileVersion;
    int16_t expected;
  } cases[] = {{0, 2, 20}, {0, 3, 70}, {0, 5, 70}, {1, 5, 70}, {1, 6, 70}};
  for (const Case& c : cases) {
    QPIO::MFileHeaderStruct h{};
    h.isCompoundFile = c.compound;
    h.fileVersion = c.fileVersion;
    EXPECT_EQ(StoredFormatVersion(h), c.expected) << c.compound << " " << c.fileVersion;
  }
}

TEST(OldSorter, TheSorterSheetOfAVersionTwoNotebookIsTakenOut) {
  Handle notebook = NotebookOfSheets({1, 2, 3});
  NoteBookRec* nb = NoteBookPtr(notebook);
  nb->sorterId = 2;
  nb->currentSheetIndex = 2;  // sheet 3, after the sorter
  ASSERT_EQ(RemoveOldSorter(notebook), 1);
  nb = NoteBookPtr(notebook);
  EXPECT_EQ(nb->sheetCount, 2);
  EXPECT_EQ(nb->sheetCountKept, 2);
  EXPECT_EQ(nb->sorterId, 0);
  EXPECT_EQ(mem::GetSize(notebook), kNoteBookHeaderSize + 2 * kSheetRecSize);
  EXPECT_EQ(SheetAtIndex(notebook, nb->currentSheetIndex)->id, 3);
  EXPECT_EQ(nb->sheetIndex[3], 1);
  EXPECT_EQ(nb->sheetIndex[2], kNoIndex);
  DisposeNotebook(notebook);

  // A sorter id that names no sheet is only cleared.
  notebook = NotebookOfSheets({1, 3});
  NoteBookPtr(notebook)->sorterId = 2;
  EXPECT_EQ(RemoveOldSorter(notebook), 0);
  EXPECT_EQ(NoteBookPtr(notebook)->sorterId, 0);
  EXPECT_EQ(NoteBookPtr(notebook)->sheetCount, 2);
  DisposeNotebook(notebook);
}

TEST(OldSorter, SorterRecordMovesToTheCurrentLayout) {
  constexpr int32_t kSlides = 2;
  for (uint8_t swap : {0, 1}) {
    SCOPED_TRACE(int(swap));
    Handle old = mem::NewClearHandle(152 + 90 * kSlides);
    uint8_t* o = reinterpret_cast<uint8_t*>(*old);
    const uint16_t count = swap ? uint16_t(kSlides << 8) : uint16_t(kSlides);
    std::memcpy(o + 36, &count, 2);
    o[0] = 0x11;
    o[2] = 0x22;
    o[34] = 0x23;   // the last byte of the 33-byte run from 2
    o[38] = 0x33;
    o[42] = 0x44;
    o[44] = 0x55;
    o[64] = 0x66;
    o[118] = 0x77;
    o[134] = 0x88;
    o[140] = 0x99;
    o[152] = 0xA1;  // the first slide
    o[152 + 90 * kSlides - 1] = 0xA2;
    Handle fresh = FixupSorterData(old, swap);
    ASSERT_TRUE(fresh);
    ASSERT_EQ(mem::GetSize(fresh), 464 + 90 * kSlides);
    const uint8_t* n = reinterpret_cast<const uint8_t*>(*fresh);
    const struct {
      int at;
      uint8_t want;
    } expected[] = {{0, 0x11}, {2, 0x22}, {34, 0x23}, {35, 0}, {260, 0x33}, {264, 0x44}, {266, 0x55},
                    {286, 0x66}, {340, 0x77}, {356, 0x88}, {362, 0x99}, {374, 0xA1}, {374 + 90 * kSlides - 1, 0xA2}};
    for (const auto& e : expected) EXPECT_EQ(n[e.at], e.want) << e.at;
    uint16_t moved;
    std::memcpy(&moved, n + 258, 2);
    EXPECT_EQ(moved, count);
    DeleteHandle(fresh);
  }
  // A count beyond what the record holds copies only the slides it holds.
  Handle shortRecord = mem::NewClearHandle(152 + 90);
  const uint16_t many = 500;
  std::memcpy(*shortRecord + 36, &many, 2);
  Handle fresh = FixupSorterData(shortRecord, 0);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(mem::GetSize(fresh), 464 + 90 * 500);
  DeleteHandle(fresh);
  Handle tooShort = mem::NewClearHandle(100);
  EXPECT_FALSE(FixupSorterData(tooShort, 0));
  DeleteHandle(tooShort);  // it stays the caller's
}

TEST(OldWindowRecords, PageSizeInWholeFourPointsAndShortRecordsWidened) {
  Handle notebook = NotebookOfSheets({1});
  // A short record in the list comes out widened with zeros.
  Handle shortRecord = mem::NewClearHandle(40);
  reinterpret_cast<uint8_t*>(*shortRecord)[5] = 1;  // page sizes valid
  const double width = 8.5, height = 11.03;           // inches
  std::memcpy(*shortRecord + 6, &width, 8);
  std::memcpy(*shortRecord + 16, &height, 8);
  Handle list = mem::NewClearHandle(4);
  std::memcpy(*list, &shortRecord.ref, 4);
  NoteBookPtr(notebook)->kept1852 = list.ref;
  ASSERT_EQ(WindowRecordCount(notebook), 1);
  Handle record = WindowRecordAt(notebook, 0);
  ASSERT_TRUE(record);
  EXPECT_EQ(mem::GetSize(record), kOldWindowRecordSize);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(*record)[125], 0);
  EXPECT_FALSE(WindowRecordAt(notebook, 1));

  UpdateWindPage(notebook, record);
  const DrawingPageSize& page = NoteBookPtr(notebook)->pageSize;  // packed fields, read by value
  const int32_t pageWidth = page.pageWidth, pageHeight = page.pageHeight;
  const uint32_t ratio = page.ratio;
  const uint16_t fromFormat = page.word180;
  EXPECT_EQ(pageWidth, 612 / 4 * 1024);   // 612 points
  EXPECT_EQ(pageHeight, 794 / 4 * 1024);  // 794.16 points, cut to 792
  EXPECT_EQ(ratio, 0x00030002u);
  EXPECT_EQ(fromFormat, 1);
  // Without the valid byte nothing changes.
  reinterpret_cast<uint8_t*>(*record)[5] = 0;
  NoteBookPtr(notebook)->pageSize.pageWidth = 7;
  UpdateWindPage(notebook, record);
  const int32_t unchanged = NoteBookPtr(notebook)->pageSize.pageWidth;
  EXPECT_EQ(unchanged, 7);

  DisposeWindowRecords(notebook);
  const uint32_t records = NoteBookPtr(notebook)->kept1852;
  EXPECT_EQ(records, 0u);
  DisposeNotebook(notebook);
}

}  // namespace
