// Files the reader refuses: an old block file of a version it does not read
// (the library hands back an empty notebook handle, which the reader must
// free) and a damaged one. The read answers 0, names the failure, and leaves
// LoadedNoteBook, every handle and block and the library's registry as they
// were.
#include <gtest/gtest.h>

#include <string>

#include "docfiles/notebook_read.h"
#include "document_files_fixture.h"
#include "filelib/core/memmanager.h"
#include "platform/files/file_records.h"
#include "tests/filelib/entry/fixture_writer.h"

namespace {

using namespace filesfixture;

struct RefusedFiles : DocumentFiles {};

fixtures::Bytes OldFile(bool big, uint16_t storedVersion, size_t keep = SIZE_MAX) {
  fixtures::OldHeader h;
  h.bigEndian = big;
  h.storedVersion = storedVersion;
  fixtures::NotebookHead head;
  fixtures::ByteWriter w(big);
  w.Raw(fixtures::OldMacHeader(h)).Raw(fixtures::BlockHeader(big, true, 0, 1, 1868 + 1134));
  w.Raw(fixtures::OldMacNotebookHead(big, head));
  fixtures::Bytes b = w.bytes();
  if (keep < b.size()) b.resize(keep);
  return b;
}

TEST_F(RefusedFiles, LeaveNothingBehind) {
  struct Case {
    const char* name;
    fixtures::Bytes bytes;
  } cases[] = {
      // The fuzzer's find: a block file whose stored version is no known one.
      {"unknown version", OldFile(true, 0xFFFF)},
      {"version 0", OldFile(true, 32)},
      {"little-endian version 0", OldFile(false, 34)},
      {"version 5 cut inside the notebook head", OldFile(true, 36, 100 + 14 + 600)},
  };
  const std::string path = folder + "/refused.qpc";
  // The first alert loads what every alert uses, and that stays.
  fixtures::WritePlainFile(path, {});
  FileRec file{};
  ASSERT_EQ(files::SpecFromPath(path, &file.spec), 0);
  ASSERT_EQ(FileToNotebook(&file), 0);
  Handle before = mem::NewHandle(0);
  LoadedNoteBook = before;
  for (const Case& c : cases) {
    fixtures::WritePlainFile(path, c.bytes);
    const size_t handles = mem::LiveHandles(), blocks = mem::LiveBlocks();
    const size_t alerts = alertLog.texts.size();
    EXPECT_EQ(FileToNotebook(&file), 0) << c.name;
    EXPECT_EQ(alertLog.texts.size(), alerts + 1) << c.name << ": the failure is named";
    EXPECT_EQ(LoadedNoteBook, before) << c.name;
    EXPECT_EQ(mem::LiveHandles(), handles) << c.name;
    EXPECT_EQ(mem::LiveBlocks(), blocks) << c.name;
    EXPECT_EQ(QPIO::TheMemManager().TrackedHandleCount(), 0u) << c.name;
  }
  LoadedNoteBook = nullptr;
  mem::DisposeHandle(before);
}

}  // namespace
