// The notebook head: 1908 bytes in memory, the fixed region between the pre
// and post blocks in every form, and the refusal of a notebook without sheets.
#include <gtest/gtest.h>

#include "filelib/entry/notebook_record.h"
#include "tests/filelib/fixtures.h"
#include "tests/filelib/entry/notebook_reads.h"
#include "tests/filelib/records/doc/doc_fixtures.h"

using namespace QPIO;
using namespace fixtures;

namespace {

Bytes MacHead(int16_t sheetCount) {
  V4NoteBookData nb;
  nb.record.sheetCount = sheetCount;
  nb.record.sheetRecordCount = sheetCount;
  nb.record.frontSheetID = 7;
  nb.record.drawingCount = 5;
  nb.record.extra.outlinerSheetID = 6;
  nb.record.extra.sorterSheetID = 8;
  nb.record.pageFormatRecord1.words[0] = 792;
  nb.record.notebookName.SetOutputParams(true, 32, 1, kStringLengthPrefixed);
  QPHandleStream out(Out(kPacking2), MacMem());
  readfix::WriteMacNotebookHead(nb, out);
  return Contents(out);
}

}  // namespace

TEST(NotebookRecord, RegionIsFixedInEveryForm) {
  Bytes head = MacHead(2);
  ASSERT_EQ(head.size(), 1908u);
  EXPECT_EQ(head[1840], 2);  // sheetCount at its memory offset
  EXPECT_EQ(head[70], 5);  // drawingCount

  QPHandleStream mac(HandleOf(head), In(kPacking2), MacMem());
  QPHandleStream common(Out(kPacking8), CommonFile());
  V4NoteBookData write;
  TranslationData td;
  write.Translate(mac, common, td);
  EXPECT_EQ(mac.GetMarker(), 1908);
  // An empty name takes 4 bytes: the post block at N + 1780, the head N + 1884.
  EXPECT_EQ(common.GetLength(), 4 + 1884);
  EXPECT_EQ(write.GetSheetCountMark(), 4 + 1780 + 30);

  QPHandleStream file(HandleOf(Contents(common)), In(kPacking8), CommonFile());
  QPHandleStream back(Out(kPacking2), MacMem());
  V4NoteBookData read;
  read.Translate(file, back, td);
  EXPECT_EQ(read.record.frontSheetID, 7);
  EXPECT_EQ(read.record.drawingCount, 5);
  // The second page format, stored empty, takes a copy of the first.
  EXPECT_EQ(read.record.pageFormatRecord2.words[0], 792);
  // The sheet array keeps outliners and sorters, so the notebook keeps
  // naming them.
  EXPECT_EQ(read.record.extra.outlinerSheetID, 6);
  EXPECT_EQ(read.record.extra.sorterSheetID, 8);
}

TEST(NotebookRecord, NotebookWithoutSheetsIsRefused) {
  QPHandleStream mac(HandleOf(MacHead(0)), In(kPacking2), MacMem());
  QPHandleStream common(Out(kPacking8), CommonFile());
  V4NoteBookData nb;
  TranslationData td;
  EXPECT_EQ(CodeOf([&] { nb.Translate(mac, common, td); }), kErrNoSheets);
}
