// The two doors: documents of every stored form read through ReadFile, a
// notebook written through WriteFile and read back, and damaged files and
// failed writes that leave nothing behind.
#include "filelib/entry/document_file.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <cstring>

#include "../file_fixtures.h"
#include "../fixtures.h"
#include "filelib/core/memmanager.h"
#include "filelib/core/memory.h"
#include "filelib/entry/file_identifier.h"
#include "filelib/files/storage_stream.h"
#include "filelib/records/doc/notebook_record.h"
#include "filelib/records/doc/window_records.h"
#include "filelib/records/mac_sheet_records.h"
#include "filelib/text/formula_converter.h"
#include "foundation/cellgrid.h"
#include "fixture_writer.h"
#include "platform/windows/windows.h"
#include "tests/filelib/text_converters.h"

using namespace QPIO;
using namespace fixtures;

namespace {

class DocumentFile : public ::testing::Test {
 protected:
  CommonTextConverters converters_;
};

// A handle value no read may write over.
const Handle kUntouched = Handle(uint32_t(0x7AB1E5));

int16_t MemI16(Handle h, size_t at) {
  int16_t v;
  std::memcpy(&v, *h + at, 2);
  return v;
}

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
  const Bytes sheets = Win50EmptySheetSection(head.frontSheetID - 1);
  ByteWriter w;
  w.Raw(Win50Header(24, 0));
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

struct ReadResult {
  int32_t code = 0;
  Handle notebook = kUntouched;
  MFileHeaderStruct summary{};
};

ReadResult Read(const std::string& path) {
  ReadResult r;
  std::memset(&r.summary, 0, sizeof r.summary);
  r.code = ReadFile(&r.notebook, &r.summary, TempFolder::RefOf(path));
  return r;
}

int32_t FileTypeOf(const std::string& path) {
  FileIdentifier id(TempFolder::RefOf(path));
  return id.IdentifyFile() == 0 ? id.GetFileType() : -1;
}

// Names in the folder that begin with prefix.
int CountNamed(const std::string& folder, const char* prefix) {
  int n = 0;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) n += std::strncmp(e->d_name, prefix, std::strlen(prefix)) == 0;
    closedir(d);
  }
  return n;
}

std::string TemporaryFolder() {
  std::string folder;
  files::FindFolder(files::Folder::kTemporary, true, &folder);
  return folder;
}

// --- a notebook in Mac memory -------------------------------------------------

tCell TextCell(const char* text) {
  tCell c;
  std::memset(&c, 0, sizeof c);
  c.flags = kCellText;
  std::strcpy(c.text, text);
  return c;
}

tCell NumberCell(double v, int16_t format, uint8_t flags = kCellValue | kCellFormat) {
  tCell c;
  std::memset(&c, 0, sizeof c);
  c.flags = flags;
  c.number.value = v;
  c.number.formatCode = format;
  c.number.formatExtra = 3;
  return c;
}

// A Mac memory list of sorted ids, each item its bytes.
Bytes MacList(const std::vector<std::pair<int16_t, Bytes>>& items) {
  QPHandleStream s(Out(kPacking2), MacMem());
  int32_t offset = 16 + 6 * int32_t(items.size());
  int32_t end = offset;
  for (const auto& it : items) end += int32_t(it.second.size());
  s.BeginStructIO(4);
  s << end << int8_t(1) << int8_t(0) << uint16_t(2) << uint16_t(items.size()) << items[0].first << int32_t(0);
  s.EndStructIO();
  for (const auto& it : items) {
    s.BeginStructIO(4);
    s << it.first << offset;
    s.EndStructIO();
    offset += int32_t(it.second.size());
  }
  for (const auto& it : items) s.WriteBlock(it.second.data(), int32_t(it.second.size()));
  return Contents(s);
}

// A notebook of three data sheets (texts, values, dates and formats) and
// one chart, as the application keeps it: the 1908-byte head and one
// 1166-byte record per sheet in one handle, the grids and lists in handles
// of their own (kept in owned, for the test to free).
Handle MacNotebook(std::vector<Handle>& owned) {
  V4NoteBookData nb;
  nb.record.notebookName.SetOutputParams(true, 32, 1, kStringLengthPrefixed);
  std::strcpy(nb.record.notebookName.GetString(), "Quarterly");
  nb.record.notebookName.ResetInputStringBytes();
  nb.record.notebookFlags = 0x00040001;
  nb.record.notebookRect = {10, 20, 500, 700};
  nb.record.sheetCount = 3;
  nb.record.sheetRecordCount = 3;
  nb.record.nextSheetID = 4;
  nb.record.frontSheetID = 2;
  nb.record.pageFormatRecord1.words[0] = 612;
  nb.record.pageFormatRecord2.words[0] = 792;

  Bytes font(68, 0);
  const char fontName[] = "\x09Helvetica";
  std::memcpy(font.data(), fontName, sizeof fontName - 1);
  font[64] = 3;
  nb.record.fontTable.SetValue(mem::HandleFromBytes(font.data(), int32_t(font.size())));
  owned.push_back(nb.record.fontTable.GetValue());

  // The application's notebooks always carry an extended colour table.
  Bytes colours(256);
  for (size_t i = 0; i < colours.size(); i++) colours[i] = uint8_t(i * 3);
  nb.record.extra.extendedColors.SetValue(mem::HandleFromBytes(colours.data(), int32_t(colours.size())));
  owned.push_back(nb.record.extra.extendedColors.GetValue());

  // One chart: its format list and its data-type list.
  const Bytes format = MacList({{109, {1, 0}}});
  const Bytes dataTypes = MacList({{1, Bytes(60, 7)}});
  Handle f = mem::HandleFromBytes(format.data(), int32_t(format.size()));
  Handle d = mem::HandleFromBytes(dataTypes.data(), int32_t(dataTypes.size()));
  QPHandleStream chart(Out(kPacking2), MacMem());
  chart.BeginStructIO(4);
  chart << f << int32_t(100 << 8) << int32_t(50 << 8) << int32_t(400 << 8) << int32_t(300 << 8) << d;
  chart.EndStructIO();
  const Bytes chartList = MacList({{1, Contents(chart)}});
  nb.record.chartList.handle = mem::HandleFromBytes(chartList.data(), int32_t(chartList.size()));
  owned.insert(owned.end(), {f, d, nb.record.chartList.handle});

  QPHandleStream out(Out(kPacking2), MacMem());
  nb.WritePre_1740_DataBlock(out);
  nb.WriteXDrawings(out);
  out << nb.record.extra;
  out.WritePadBytes(V4NoteBookData::kRegionBytes - (out.GetMarker() - 72));
  nb.WritePost_1740_DataBlock(out);

  const char* names[] = {"Sales", "Costs", "Dates"};
  for (int16_t i = 0; i < 3; i++) {
    Handle grid = CellNewHandle();
    owned.push_back(grid);
    EXPECT_EQ(CellNewSize(grid, 4, 2), 0);
    tCell cells[] = {TextCell(names[i]), NumberCell(1.5 + i, 0x0202), NumberCell(-2e9, 0x0100),
                     NumberCell(3.0e9 + i * 86400, int16_t(0x8500), kCellValue | kCellDate | kCellFormat),
                     TextCell("caf\xC3\xA9")};
    const int16_t at[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 0}};
    for (int c = 0; c < 5; c++) EXPECT_EQ(CellSet(grid, &cells[c], at[c][0], at[c][1]), 0);
    MacDataSheet sheet;
    std::strcpy(sheet.name.GetString(), names[i]);
    sheet.name.ResetInputStringBytes();
    SetSheetNameOutput(sheet.name, MacMem());
    sheet.id = int16_t(i + 1);
    sheet.flags = kSheetData;
    for (int32_t e = 0; e < kSheetColumnEdges; e++) sheet.columnEdges[e] = e * 72 * 256;
    sheet.rowHeight = 15 * 256;
    sheet.grid = grid.ref;
    out << sheet;
  }
  Handle h = out.DetachDataHandle();
  EXPECT_EQ(mem::GetSize(h), 1908 + 3 * 1166);
  // A list link in memory holds the list's handle (the writer above leaves
  // a placeholder for a linked block that follows).
  std::memcpy(*h + 56, &nb.record.chartList.handle.ref, 4);
  return h;
}

void DisposeAll(std::vector<Handle>& owned) {
  for (Handle h : owned) mem::DisposeHandle(h);
  owned.clear();
}

// The "Contents" stream of a compound file.
Bytes ContentsOf(const std::string& path) {
  QPStructuredStorageStream in(TempFolder::RefOf(path), WriteFileParams(true), WriteFileVPRInfo(false));
  in.OpenDataFork(1);
  Bytes b(size_t(in.GetLength()));
  int32_t n = int32_t(b.size());
  EXPECT_EQ(in.GetBytesNoAlignment(b.data(), n), 0);
  in.CloseDataFork();
  return b;
}

uint32_t MemU32(Handle h, size_t at) {
  uint32_t v;
  std::memcpy(&v, *h + at, 4);
  return v;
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

// The notebook's document window, whose refCon holds its window state.
class DocumentWindow {
 public:
  DocumentWindow() : state_(mem::NewClearHandle(sizeof(MacWindowState))) {
    reinterpret_cast<MacWindowState*>(*state_)->viewScale = kViewScaleOneToOne;
    win::CreateNewWindow(win::kDocumentWindowClass, 0, ::Rect{40, 30, 440, 630}, &window);
    win::SetWRefCon(window, state_.ref);
  }
  ~DocumentWindow() {
    win::DisposeWindow(window);
    mem::DisposeHandle(state_);
  }
  WindowRef window = 0;

 private:
  Handle state_;
};

}  // namespace

TEST_F(DocumentFile, NotebookWrittenAndReadBackIsTheSameNotebook) {
  ColumnFormulas formulas;
  DocumentWindow doc;
  std::vector<Handle> owned;
  Handle notebook = MacNotebook(owned);
  const Bytes before(*notebook, *notebook + mem::GetSize(notebook));
  TempFolder dir;
  const std::string first = dir.File("first.qp7"), second = dir.File("second.qp7"), third = dir.File("third.qp7");

  const int32_t written = WriteFile(notebook, doc.window, TempFolder::RefOf(first), 3, 0, true, false);
  ASSERT_EQ(written, 0);
  ASSERT_EQ(WriteFile(notebook, doc.window, TempFolder::RefOf(second), 3, 0, true, false), 0);
  EXPECT_EQ(Bytes(*notebook, *notebook + mem::GetSize(notebook)), before) << "the notebook is never changed";
  const Bytes contents = ContentsOf(first);
  EXPECT_EQ(ContentsOf(second), contents) << "two saves of one notebook are byte-identical";

  ReadResult r = Read(first);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.summary.fileVersion, 6);
  EXPECT_EQ(r.summary.isCompoundFile, 1);
  EXPECT_EQ(r.summary.numberOfSheets, 3);
  ASSERT_EQ(formulas.read.size(), 1u);
  EXPECT_EQ(formulas.read[0].column, 1);
  EXPECT_EQ(formulas.read[0].sheet, 1);
  EXPECT_EQ(formulas.read[0].text, "=A*2");
  Handle back = r.notebook;
  ASSERT_EQ(mem::GetSize(back), 1908 + 3 * 1166);
  EXPECT_EQ(MemName(back), "Quarterly");
  EXPECT_EQ(MemI16(back, 1840), 3);
  EXPECT_EQ(MemI16(back, 1844), 2);
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    const size_t rec = 1908 + size_t(i) * 1166;
    EXPECT_EQ(std::memcmp(*back + rec, *notebook + rec, 64), 0) << "sheet name";
    Handle want = Handle(MemU32(notebook, rec + 1102)), got = Handle(MemU32(back, rec + 1102));
    ASSERT_TRUE(mem::IsHandle(got));
    for (int16_t row = 0; row <= 4; row++) {
      for (int16_t col = 0; col <= 1; col++) {
        tCell a, b;
        const int16_t wantErr = CellGet(want, &a, row, col);
        ASSERT_EQ(CellGet(got, &b, row, col), wantErr);
        if (wantErr) continue;
        EXPECT_EQ(b.flags, a.flags) << row << "," << col;
        if (a.flags & kCellText) {
          EXPECT_STREQ(b.text, a.text);
        } else if (a.flags) {
          const double av = a.number.value, bv = b.number.value;
          const int16_t af = a.number.formatCode, bf = b.number.formatCode;
          EXPECT_EQ(bv, av);
          EXPECT_EQ(bf, af);
        }
      }
    }
  }
  // The linked tables came back as handles of their own, with the same
  // content.
  auto sameContent = [](Handle a, Handle b) {
    return mem::IsHandle(b) && mem::GetSize(a) == mem::GetSize(b) &&
           std::memcmp(*a, *b, size_t(mem::GetSize(a))) == 0;
  };
  EXPECT_TRUE(sameContent(Handle(MemU32(notebook, 1834)), Handle(MemU32(back, 1834)))) << "font table";
  EXPECT_TRUE(sameContent(Handle(MemU32(notebook, 130 + 456)), Handle(MemU32(back, 130 + 456))))
      << "extended colours";
  Handle chartList = Handle(MemU32(back, 56));
  ASSERT_TRUE(mem::IsHandle(chartList));
  EXPECT_EQ(mem::GetSize(chartList), mem::GetSize(Handle(MemU32(notebook, 56))));
  QPIODisposeHandle(back);
  TheMemManager().CleanUp();
  mem::DisposeHandle(notebook);
  DisposeAll(owned);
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
      {"Windows 5.0", dir.File("win.qpw"), kFileTypeWin50, 5, 1, 3},  // two fewer in memory
  };
  ASSERT_TRUE(WriteContents(cases[2].path, Win50Contents(head)));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileTypeOf(c.path), c.fileType);
    ReadResult r = Read(c.path);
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
    ReadResult r = Read(dir.File("old.qpc", OldMacFile(true, stored, NotebookHead())));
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
  ReadResult earlier = Read(good);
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
    ReadResult r = Read(path);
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
  const int temporaries = CountNamed(TemporaryFolder(), "SSTEMP");
  // A notebook of no sheets cannot be written.
  Handle notebook = mem::NewClearHandle(1908);
  EXPECT_EQ(WriteFile(notebook, 0, TempFolder::RefOf(path), 0, 0, true, false), kErrNoSheets);
  EXPECT_EQ(TempFolder::Read(path), before);
  EXPECT_EQ(CountNamed(TemporaryFolder(), "SSTEMP"), temporaries);
  EXPECT_EQ(CountNamed(path.substr(0, path.rfind('/')), ".qpsave-"), 0);
  ASSERT_TRUE(mem::IsHandle(notebook));
  EXPECT_EQ(mem::GetSize(notebook), 1908);
  mem::DisposeHandle(notebook);
}
