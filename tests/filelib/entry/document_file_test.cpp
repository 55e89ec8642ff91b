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
#include "fixture_writer.h"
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

}  // namespace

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
