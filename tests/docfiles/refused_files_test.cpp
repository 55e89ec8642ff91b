// Files the reader refuses: an old block file of a version it does not read
// (the library hands back an empty notebook handle, which the reader must
// free) and a damaged one. The read answers 0, names the failure, and leaves
// LoadedNoteBook, every handle and block and the library's registry as they
// were.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "docfiles/file_alerts.h"
#include "docfiles/notebook_read.h"
#include "document_files_fixture.h"
#include "filelib/core/memmanager.h"
#include "foundation/messages.h"
#include "platform/files/files.h"
#include "platform/files/file_records.h"
#include "tests/filelib/entry/fixture_writer.h"

namespace {

using namespace filesfixture;

struct RefusedFiles : DocumentFiles {};

std::string Text(int16_t message) {
  unsigned char text[256];
  GetErrorString(message, text);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}
std::string GetReason(const std::string& path, int32_t error) { return Text(ReadFailureReason(path, error)); }
std::string WriteReason(int32_t error) { return Text(WriteFailureReason(error)); }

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

// Every refused file is named in its alert, with what is wrong with it in
// words: empty, cut short, not a notebook, a folder, missing, unreadable.
TEST_F(RefusedFiles, TheAlertNamesTheFileAndWhatIsWrongWithIt) {
  const std::string whole = folder + "/whole.qp7";
  ASSERT_EQ(SaveAs(whole), 1);
  std::ifstream in(whole, std::ios::binary);
  const fixtures::Bytes saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(saved.size(), 2048u);
  const std::string locked = folder + "/locked.qp7";
  fixtures::WritePlainFile(locked, saved);
  chmod(locked.c_str(), 0);
  const bool rootReadsAll = access(locked.c_str(), R_OK) == 0;
  struct Case {
    const char* name;
    fixtures::Bytes bytes;
    const char* told;
  } cases[] = {
      {"empty.qp7", {}, "it is empty."},
      {"cut.qp7", fixtures::Bytes(saved.begin(), saved.begin() + long(saved.size() / 2 + 7)), "cut short"},
      {"half.qp7", fixtures::Bytes(saved.begin(), saved.begin() + 1024), "cut short"},
      {"words.qp7", {'p', 'l', 'a', 'i', 'n', ' ', 't', 'e', 'x', 't', '\n'}, "not a document this program"},
      {"old cut.qpc", OldFile(true, 36, 100 + 14 + 600), "cut short or damaged"},
  };
  for (const Case& c : cases) {
    const std::string path = folder + "/" + c.name;
    fixtures::WritePlainFile(path, c.bytes);
    FileRec file{};
    ASSERT_EQ(files::SpecFromPath(path, &file.spec), 0);
    alertLog.texts.clear();
    EXPECT_EQ(FileToNotebook(&file), 0) << c.name;
    ASSERT_EQ(alertLog.texts.size(), 1u) << c.name;
    const std::string& text = alertLog.texts[0];
    EXPECT_NE(text.find(std::string("\u201C") + c.name + "\u201D could not be opened"), std::string::npos) << text;
    EXPECT_NE(text.find(c.told), std::string::npos) << text;
    EXPECT_EQ(text.find("Error"), std::string::npos) << text;
  }
  // Reasons found before the file's bytes are looked at.
  EXPECT_EQ(GetReason(folder + "/none.qp7", files::kFileNotFoundErr), "it could not be found.");
  EXPECT_EQ(GetReason(folder, files::kNotAFileErr), "it is a folder, not a file.");
  if (!rootReadsAll) {
    EXPECT_EQ(GetReason(locked, files::kAccessDeniedErr), "you do not have permission to read it.");
  }
  chmod(locked.c_str(), 0600);
  EXPECT_EQ(WriteReason(files::kDiskFullErr), "the disk is full.");
  EXPECT_EQ(WriteReason(files::kWritePermissionErr), "you do not have permission to write it or its folder.");
}

}  // namespace
