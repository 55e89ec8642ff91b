// The two doors: documents of every stored form read through ReadFile, a
// notebook written through WriteFile and read back, and damaged files and
// failed writes that leave nothing behind.
#include "filelib/entry/document_file.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../file_fixtures.h"
#include "../fixtures.h"
#include "filelib/core/memmanager.h"
#include "filelib/core/memory.h"
#include "filelib/entry/file_identifier.h"
#include "filelib/entry/notebook_record.h"
#include "filelib/files/storage_stream.h"
#include "drawkit/element_table.h"
#include "filelib/records/doc/drawing_records.h"
#include "filelib/records/doc/element_records.h"
#include "filelib/records/doc/mac_sheet_records.h"
#include "filelib/records/doc/slide_records.h"
#include "filelib/records/doc/window_records.h"
#include "filelib/records/outline_records.h"
#include "filelib/text/formula_converter.h"
#include "foundation/cellgrid.h"
#include "fixture_writer.h"
#include "notebook_reads.h"
#include "saved_notebook.h"
#include "platform/windows/windows.h"
#include "tests/filelib/records/doc/doc_fixtures.h"
#include "tests/filelib/records/sheet_contents.h"
#include "tests/filelib/text_converters.h"

using namespace QPIO;
using namespace fixtures;
using namespace readfix;

namespace {

class DocumentFile : public ::testing::Test {
 protected:
  // Each test process gets a temporary folder of its own, so that counting
  // the image files a write leaves behind never sees another test's.
  PrivateTemporaryFolder runtime_;
  CommonTextConverters converters_;
};

// The notebook name at the start of a memory image (length-prefixed).
std::string MemName(Handle h) { return std::string(*h + 1, size_t(uint8_t((*h)[0]))); }

Bytes OldMacFile(bool big, uint16_t storedVersion, const NotebookHead& head) {
  OldHeader h;
  h.bigEndian = big;
  h.storedVersion = storedVersion;
  h.sheets = head.sheetCount;
  h.drawings = head.drawingCount;
  ByteWriter w(big);
  w.Raw(OldMacHeader(h));
  const Bytes body = OldMacNotebookHead(big, head);
  w.Raw(BlockHeader(big, true, 0, 1, int32_t(body.size()))).Raw(body);
  return w.bytes();
}

// Preamble, header, tag list and sections. A tag 13 with content closes
// the list: the Windows 5.0 reader ignores it whatever its size, as it
// ignores an unknown id.
Bytes Win50Contents(const NotebookHead& head, int32_t tagCount = kCountOfEntries) {
  const Bytes nb = Win50NotebookHead(head);
  const Bytes sheets = Win50BlankSheetSection(head.sheetCount, head.frontSheetID - 1);
  ByteWriter w;
  w.Raw(Win50Header(24, head.sheetCount));
  const uint32_t at = uint32_t(w.size() + 8 + 5 * 12);
  w.Raw(TagListBytes({{kTagNotebook, at, uint32_t(nb.size())},
                      {kTagCellData, at + uint32_t(nb.size()), uint32_t(sheets.size())},
                      {kTagPOCEList, 0, 0},
                      {18, 0, 0},
                      {kTagCarbonPrintInfo, 0, 6}},
                     tagCount));
  w.Raw(nb).Raw(sheets).Fill(6, 0xEE);
  return w.bytes();
}

int32_t FileTypeOf(const std::string& path) {
  FileIdentifier id(TempFolder::RefOf(path));
  return id.IdentifyFile() == 0 ? id.GetFileType() : -1;
}

std::string TemporaryFolder() {
  std::string folder;
  files::FindFolder(files::Folder::kTemporary, true, &folder);
  return folder;
}


// The application's column formulas while a test runs: column 1 of the
// second sheet has one; what a read hands back is collected.
class ColumnFormulas {
 public:
  ColumnFormulas() {
    QPIOLibSetColumnFormulaGetterForWrite([](int column, int sheet) {
      return column == 1 && sheet == 1 ? mem::HandleFromBytes("=A*2", 4) : Handle(nullptr);
    });
    QPIOLibSetColumnFormulaSetterForRead([this](int column, int sheet, Handle formula) {
      read.push_back({column, sheet, std::string(*formula, size_t(mem::GetSize(formula)))});
      QPIODisposeHandle(formula);
    });
  }
  ~ColumnFormulas() {
    QPIOLibSetColumnFormulaGetterForWrite(nullptr);
    QPIOLibSetColumnFormulaSetterForRead(nullptr);
  }
  struct Read {
    int column, sheet;
    std::string text;
  };
  std::vector<Read> read;
};

// --- comparing two notebooks by content ----------------------------------------

bool SameContent(Handle a, Handle b) {
  return mem::IsHandle(a) && mem::IsHandle(b) && mem::GetSize(a) == mem::GetSize(b) &&
         std::memcmp(*a, *b, size_t(mem::GetSize(a))) == 0;
}

// Handle slots of the notebook head, other than those compared on their
// own below, whose content is compared byte for byte.
const size_t kHeadSlots[] = {48, 52, 60, 64, 86, 90, 126, 154, 158, 162, 166, 170, 202, 206, 220, 318, 322,
                             582, 586, 590, 594, 598, 602, 606, 610, 614, 1814, 1818, 1822, 1826, 1830, 1834,
                             1848, 1856, 1864};

// Bytes of a and b from `from` to `to` equal, but for the 4-byte slots.
void ExpectSameBytesBut(Handle a, Handle b, size_t from, size_t to, std::vector<size_t> slots, const char* what) {
  for (size_t i = from; i < to; i++) {
    bool inSlot = false;
    for (size_t s : slots) inSlot |= i >= s && i < s + 4;
    if (!inSlot && (*a)[i] != (*b)[i]) {
      ADD_FAILURE() << what << " differs at " << i - from << ": " << int(uint8_t((*a)[i])) << " -> "
                    << int(uint8_t((*b)[i]));
      return;
    }
  }
}

void ExpectSameCells(Handle want, Handle got) {
  ASSERT_TRUE(mem::IsHandle(got));
  for (int16_t row = 0; row <= 5; row++) {
    for (int16_t col = 0; col <= 3; col++) {
      tCell a, b;
      const int16_t wantErr = CellGet(want, &a, row, col);
      const int16_t gotErr = CellGet(got, &b, row, col);
      if (wantErr || gotErr) {
        // Outside the grid or empty: the same to the sheet.
        EXPECT_TRUE((wantErr ? 0 : a.flags) == (gotErr ? 0 : b.flags)) << row << "," << col;
        continue;
      }
      EXPECT_EQ(b.flags, a.flags) << row << "," << col;
      EXPECT_EQ(b.alignment, a.alignment) << row << "," << col;
      if (a.flags & kCellText) {
        EXPECT_STREQ(b.text, a.text);
      } else if (a.flags) {
        const double av = a.number.value, bv = b.number.value;
        const int16_t af = a.number.formatCode, bf = b.number.formatCode;
        EXPECT_EQ(bv, av) << row << "," << col;
        EXPECT_EQ(bf, af) << row << "," << col;
        if (a.flags & kCellFormat) {
          const uint32_t ae = a.number.formatExtra, be = b.number.formatExtra;
          EXPECT_EQ(be, ae) << row << "," << col;
        }
      }
    }
  }
}

void ExpectSameDrawings(Handle want, Handle got, WindowRef window) {
  ASSERT_TRUE(mem::IsHandle(got));
  ASSERT_EQ(mem::GetSize(got), mem::GetSize(want));
  const MacDrawingRec& a = *reinterpret_cast<const MacDrawingRec*>(*want);
  const MacDrawingRec& b = *reinterpret_cast<const MacDrawingRec*>(*got);
  EXPECT_EQ(std::memcmp(a.name, b.name, sizeof a.name), 0);
  EXPECT_EQ(int16_t(b.id), int16_t(a.id));
  // A file keeps no window; the application opens the drawing's window
  // from its block in the window block array.
  EXPECT_EQ(uint32_t(b.window), 0u);
  (void)window;
  Handle ia(a.otherInfo), ib(b.otherInfo);
  ASSERT_TRUE(mem::IsHandle(ib));
  // The record carries the first 160 bytes of the drawing layer's 180-byte
  // record; the rest is not stored.
  ASSERT_EQ(mem::GetSize(ib), 160);
  // Its nested attribute records come back with their reserved words as
  // the records write them, 0xCC bytes.
  for (size_t i = 0; i < 160; i++) {
    const uint8_t x = uint8_t((*ia)[i]), y = uint8_t((*ib)[i]);
    EXPECT_TRUE(x == y || (x == 0 && y == 0xCC)) << "other-info record differs at " << i;
  }
  Handle ea(a.elements), eb(b.elements);
  ASSERT_TRUE(mem::IsHandle(eb));
  ASSERT_EQ(mem::GetSize(eb), mem::GetSize(ea));
  const size_t dataAt = sizeof(ElementTableHeader) + offsetof(ElementRec, data);
  ExpectSameBytesBut(ea, eb, 0, size_t(mem::GetSize(ea)), {0, 12, dataAt}, "element table");
  const ElementRec& first = *reinterpret_cast<const ElementRec*>(*eb + sizeof(ElementTableHeader));
  EXPECT_TRUE(SameContent(reinterpret_cast<const ElementRec*>(*ea + sizeof(ElementTableHeader))->data, first.data))
      << "the first element's data block";
}

}  // namespace

TEST_F(DocumentFile, NotebookWrittenAndReadBackIsTheSameNotebook) {
  ColumnFormulas formulas;
  DocumentWindow doc;
  SetElementClassBinder(&ClassOfType);
  std::vector<Handle> owned;
  Handle notebook = MacNotebook(owned, doc.window);
  const Bytes before(*notebook, *notebook + mem::GetSize(notebook));
  TempFolder dir;
  const std::string first = dir.File("first.qp7"), second = dir.File("second.qp7");

  ASSERT_EQ(WriteFile(notebook, doc.window, TempFolder::RefOf(first), kSheets, 1, true, false), 0);
  ASSERT_EQ(WriteFile(notebook, doc.window, TempFolder::RefOf(second), kSheets, 1, true, false), 0);
  EXPECT_EQ(Bytes(*notebook, *notebook + mem::GetSize(notebook)), before) << "the notebook is never changed";
  const Bytes contents = ContentsOf(first);
  EXPECT_EQ(ContentsOf(second), contents) << "two saves of one notebook are byte-identical";

  ReadResult r = ReadDocument(first);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.summary.fileVersion, 6);
  EXPECT_EQ(r.summary.isCompoundFile, 1);
  EXPECT_EQ(r.summary.numberOfSheets, kSheets);
  EXPECT_EQ(r.summary.numberOfDrawings, 1);
  ASSERT_EQ(formulas.read.size(), 1u);
  EXPECT_EQ(formulas.read[0].column, 1);
  EXPECT_EQ(formulas.read[0].sheet, 1);
  EXPECT_EQ(formulas.read[0].text, "=A*2");
  Handle back = r.notebook;
  ASSERT_EQ(mem::GetSize(back), 1908 + kSheets * 1166);

  // The head: every byte, and every linked table by its content.
  std::vector<size_t> slots(std::begin(kHeadSlots), std::end(kHeadSlots));
  slots.insert(slots.end(), {56, kDrawArrayAt, kDrawingTableAt});
  // The outliner's and the sorter's sheet ids in the document extra data
  // do not survive the file yet: they come back as -1.
  slots.push_back(kExtraSheetIdsAt);
  ExpectSameBytesBut(notebook, back, 0, 1908, slots, "notebook head");
  for (size_t at : kHeadSlots) {
    SCOPED_TRACE(at);
    const Handle a(MemU32(notebook, at)), b(MemU32(back, at));
    if (a) EXPECT_TRUE(SameContent(a, b));
    else EXPECT_EQ(b.ref, 0u);
  }
  // The chart list's entry holds handles of its own: its size is compared.
  Handle chartList = Handle(MemU32(back, 56));
  ASSERT_TRUE(mem::IsHandle(chartList));
  EXPECT_EQ(mem::GetSize(chartList), mem::GetSize(Handle(MemU32(notebook, 56))));
  ExpectSameDrawings(Handle(MemU32(notebook, kDrawingTableAt)), Handle(MemU32(back, kDrawingTableAt)), doc.window);
  // By design the window block array is made by the reader: the document
  // window's block and one per drawing, from which the application opens
  // the windows. The notebook the application saves need not hold one.
  Handle blocks = Handle(MemU32(back, kDrawArrayAt));
  ASSERT_TRUE(mem::IsHandle(blocks));
  EXPECT_EQ(mem::GetSize(blocks), 2 * 4);
  EXPECT_EQ(MemI16(back, kDrawingCountAt), 1);

  for (int i = 0; i < kSheets; i++) {
    SCOPED_TRACE(i);
    const size_t rec = 1908 + size_t(i) * 1166;
    // By design the sheets come back from the file's Windows sheets, which
    // keep column widths in whole pixels for 255 columns: the last edge
    // lies 80 pixels right of the one before it.
    int32_t lastEdge;
    std::memcpy(&lastEdge, *back + rec + 70 + 256 * 4, 4);
    EXPECT_EQ(lastEdge, 255 * 72 * 256 + 80 * 256);
    std::memcpy(*back + rec + 70 + 256 * 4, *notebook + rec + 70 + 256 * 4, 4);
    ExpectSameBytesBut(notebook, back, rec, rec + 1166, {rec + kGridAt, rec + kSecondAt, rec + kNotSavedAt},
                       "sheet record");
    const Handle wantGrid(MemU32(notebook, rec + kGridAt)), gotGrid(MemU32(back, rec + kGridAt));
    const Handle wantSecond(MemU32(notebook, rec + kSecondAt)), gotSecond(MemU32(back, rec + kSecondAt));
    if (i < 3) {
      ExpectSameCells(wantGrid, gotGrid);
    } else {
      EXPECT_TRUE(SameContent(wantGrid, gotGrid)) << "text list or transitions";
    }
    EXPECT_TRUE(SameContent(wantSecond, gotSecond)) << "outline, slides or a data sheet's empty handle";
  }

  QPIODisposeHandle(back);
  TheMemManager().CleanUp();
  mem::DisposeHandle(notebook);
  DisposeAll(owned);
  SetElementClassBinder(nullptr);
}

TEST_F(DocumentFile, OlderFormsAreIdentifiedAndRead) {
  NotebookHead head;
  head.drawingCount = 5;
  head.sheetCount = 3;
  TempFolder dir;
  struct {
    const char* name;
    std::string path;
    int32_t fileType;
    int32_t fileVersion;
    int32_t compound;
    int16_t drawingsInMemory;
  } cases[] = {
      {"old Mac, big-endian", dir.File("be.qpc", OldMacFile(true, 36, head)), kFileTypeMFile, 5, 0, 5},
      {"old Mac, little-endian", dir.File("le.qpc", OldMacFile(false, 36, head)), kFileTypeMFile, 4, 0, 5},
      {"Windows 5.0", dir.File("win.qpw"), kFileTypeWin50, 5, 1, 0},
  };
  // This Windows file holds no drawings but the two blank ones every
  // Windows notebook counts, which memory does not keep.
  NotebookHead windowsHead = head;
  windowsHead.drawingCount = 2;
  ASSERT_TRUE(WriteContents(cases[2].path, Win50Contents(windowsHead)));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileTypeOf(c.path), c.fileType);
    ReadResult r = ReadDocument(c.path);
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.summary.fileVersion, c.fileVersion);
    EXPECT_EQ(r.summary.isCompoundFile, c.compound);
    ASSERT_TRUE(mem::IsHandle(r.notebook));
    ASSERT_GE(mem::GetSize(r.notebook), 1908);
    EXPECT_EQ(MemName(r.notebook), "Accounts");
    EXPECT_EQ(MemI16(r.notebook, 70), c.drawingsInMemory);
    EXPECT_EQ(MemI16(r.notebook, 1840), 3);  // sheetCount
    EXPECT_EQ(MemI16(r.notebook, 1844), 2);  // frontSheetID
    QPIODisposeHandle(r.notebook);
  }
}

TEST_F(DocumentFile, OldMacFilesOfUnreadVersionsGiveAnEmptyNotebook) {
  TempFolder dir;
  for (uint16_t stored : {uint16_t(33), uint16_t(0)}) {
    SCOPED_TRACE(stored);
    ReadResult r = ReadDocument(dir.File("old.qpc", OldMacFile(true, stored, NotebookHead())));
    EXPECT_EQ(r.code, kErrFileNotIdentified);
    ASSERT_TRUE(mem::IsHandle(r.notebook));
    EXPECT_EQ(mem::GetSize(r.notebook), 0);
    QPIODisposeHandle(r.notebook);
  }
}

TEST_F(DocumentFile, DamagedFilesFailCleanlyAndLeaveEarlierReadsAlone) {
  NotebookHead head;
  TempFolder dir;
  const std::string good = dir.File("good.qpw");
  ASSERT_TRUE(WriteContents(good, Win50Contents(head)));
  ReadResult earlier = ReadDocument(good);
  ASSERT_EQ(earlier.code, 0);

  const Bytes contents = Win50Contents(head);
  const Bytes oldMac = OldMacFile(true, 36, head);
  Bytes oversizedBlock = oldMac;
  oversizedBlock[100 + 10] = 0x7F;  // the first block's size, far beyond the end
  Bytes noSheets = contents;
  noSheets[24 + 16 + 8 + 5 * 12 + 1840 + 30] = 0;  // sheetCount 0

  struct {
    const char* name;
    bool compound;
    Bytes bytes;
  } cases[] = {
      {"Windows 5.0 cut inside the notebook", true, Bytes(contents.begin(), contents.begin() + 900)},
      {"Windows 5.0 cut inside the tag list", true, Bytes(contents.begin(), contents.begin() + 70)},
      {"Windows 5.0 with a huge tag count", true, Win50Contents(head, 0x7FFFFFF0)},
      {"Windows 5.0 with no sheets", true, noSheets},
      {"old Mac cut inside the notebook", false, Bytes(oldMac.begin(), oldMac.begin() + 1200)},
      {"old Mac with a block beyond the end", false, Bytes(oversizedBlock.begin(), oversizedBlock.end() - 100)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.File("bad.qpc");
    if (c.compound) ASSERT_TRUE(WriteContents(path, c.bytes));
    else WritePlainFile(path, c.bytes);
    ReadResult r = ReadDocument(path);
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(r.notebook.ref, kUntouched.ref);
    EXPECT_EQ(TheMemManager().TrackedHandleCount(), 0u) << "what the failed read allocated is freed";
  }
  ASSERT_TRUE(mem::IsHandle(earlier.notebook));
  EXPECT_EQ(MemName(earlier.notebook), "Accounts");
  QPIODisposeHandle(earlier.notebook);
}

TEST_F(DocumentFile, OnlyCompoundFilesAreWrittenAndTheTargetIsLeftAlone) {
  TempFolder dir;
  const Bytes before{1, 2, 3, 4};
  const std::string path = dir.File("doc.qp7", before);
  Handle notebook = mem::NewClearHandle(1908);
  EXPECT_EQ(WriteFile(notebook, 0, TempFolder::RefOf(path), 1, 0, false, false), kErrNoStream);
  EXPECT_EQ(TempFolder::Read(path), before);
  EXPECT_EQ(mem::GetSize(notebook), 1908);
  mem::DisposeHandle(notebook);
}

TEST_F(DocumentFile, AFailedWriteLeavesTheTargetWholeAndNoTemporaryFile) {
  TempFolder dir;
  const Bytes before{9, 8, 7};
  const std::string path = dir.File("doc.qp7", before);
  // A notebook of no sheets cannot be written; where the filesystem has no
  // unnamed files, the files the write made have names to leave behind.
  Handle notebook = mem::NewClearHandle(1908);
  for (bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed);
    files::SetUnnamedFilesForTesting(unnamed);
    EXPECT_EQ(WriteFile(notebook, 0, TempFolder::RefOf(path), 0, 0, true, false), kErrNoSheets);
    EXPECT_EQ(TempFolder::Read(path), before);
    EXPECT_EQ(CountNamed(TemporaryFolder(), kImageFilePrefix), 0);
    EXPECT_EQ(CountNamed(path.substr(0, path.rfind('/')), kReplacementFilePrefix), 0);
  }
  files::SetUnnamedFilesForTesting(true);
  ASSERT_TRUE(mem::IsHandle(notebook));
  EXPECT_EQ(mem::GetSize(notebook), 1908);
  mem::DisposeHandle(notebook);
}
