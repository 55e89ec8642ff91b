// Pending files: unnamed until named where the filesystem allows, named at
// once elsewhere, held locked while open; stale ones removed only when no
// live process holds them; a file replaced in one step, and one written
// whole from its pieces.
#include <limits.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/platform/files/scratch_folder.h"

namespace {

using namespace files;

// Runs the pending-file, replacement and whole-file calls on a real folder made afresh for each
// test, and judges them mainly by what the folder lists and holds afterwards. Listing puts a space
// after each name, so one exact string shows both the expected files and that no temporary name is
// left. The choice of unnamed files, the file size limit and the SIGXFSZ handler outlive a test
// body, so whatever changes them must set them back.
struct PendingFiles : ScratchFolder {
  void TearDown() override {
    // Reset here because a failed ASSERT leaves the test body at once, while TearDown still runs.
    SetUnnamedFilesForTesting(true);
    ScratchFolder::TearDown();
  }
};

TEST_F(PendingFiles, HaveANameOnlyWhenNamedWhereTheFilesystemAllows) {
  for (bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed);
    SetUnnamedFilesForTesting(unnamed);
    PendingFile file;
    ASSERT_EQ(CreatePendingFile(dir, ".p-", FourCC("QPM7"), FourCC("TEMP"), &file), kNoErr);
    EXPECT_EQ(file.named, !unnamed);
    EXPECT_EQ(Listing(), unnamed ? "" : file.path.substr(dir.size() + 1) + " ") << "nothing to leave behind yet";
    // The path has to open the file even while the folder shows no name for it.
    Put(file.path, "whole");
    struct stat st;
    ASSERT_EQ(stat(file.path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(NamePendingFile(&file), kNoErr);
    EXPECT_EQ(file.path.rfind(At(".p-"), 0), 0u) << file.path;
    EXPECT_EQ(Get(file.path), "whole");
    ClosePendingFile(&file);
    EXPECT_EQ(Listing(), "") << "an abandoned file goes with its name";
  }
}

TEST_F(PendingFiles, OnlyFilesNoLiveProcessHoldsAreStale) {
  // Named at once, so that the child's file shows in the folder and the sweep has to decide about
  // it.
  SetUnnamedFilesForTesting(false);
  Put(At(".p-left"), "a killed writer's");
  Put(At("other"), "not of the pattern");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  fflush(nullptr);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    // The child leaves only by _exit or a signal: returning would run TearDown and remove the
    // folder the parent still uses.
    PendingFile file;
    if (CreatePendingFile(dir, ".p-", 0, 0, &file) != kNoErr) _exit(1);
    // Sent after the file exists, so the parent's read doubles as the wait for it.
    if (write(ready[1], "x", 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_EQ(RemoveStaleFiles(dir, ".p-"), 1) << "the live writer's file stays";
  EXPECT_EQ(Listing().find(".p-left"), std::string::npos);
  EXPECT_NE(Listing().find(".p-"), std::string::npos);
  kill(writer, SIGKILL);
  int status;
  // kill can return before the process has ended; after waitpid its descriptors, and the locks
  // held through them, are gone.
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  EXPECT_EQ(RemoveStaleFiles(dir, ".p-"), 1) << "the killed writer's file goes";
  EXPECT_EQ(Listing(), "other ");
  close(ready[0]);
  close(ready[1]);
}

TEST_F(PendingFiles, AReplacementTakesTheTargetsPlaceAndWhatDescribesIt) {
  Put(At("doc"), "old");
  // An unusual mode, so that the new file is unlikely to have it by chance.
  ASSERT_EQ(chmod(At("doc").c_str(), 0604), 0);
  FinderInfo info{};
  info.type = FourCC("QPU7");
  info.creator = FourCC("QPM7");
  ASSERT_EQ(SetInfo(At("doc"), info), kNoErr);
  Put(At("new"), "new");
  ASSERT_EQ(ReplaceFile(At("doc"), At("new")), kNoErr);
  EXPECT_EQ(Get(At("doc")), "new");
  EXPECT_EQ(Listing(), "doc ");
  struct stat st;
  ASSERT_EQ(stat(At("doc").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  FinderInfo kept{};
  ASSERT_EQ(GetInfo(At("doc"), &kept), kNoErr);
  EXPECT_EQ(kept.type, info.type);
  EXPECT_EQ(kept.creator, info.creator);
  ASSERT_EQ(mkdir(At("folder").c_str(), 0700), 0);
  Put(At("new"), "new");
  EXPECT_EQ(ReplaceFile(At("folder"), At("new")), kNotAFileErr);
}


// Pieces of a whole file: more than one call takes, empty ones among them,
// none at all. A write that stops part way (the file size limit lets a
// short write through, then refuses) leaves the old file and nothing else.
TEST_F(PendingFiles, AWholeFileIsWrittenFromItsPiecesOrLeftAsItWas) {
  std::vector<std::string> runs;
  std::string whole;
  for (int i = 0; i < 3 * IOV_MAX + 7; i++) {
    // Piece 5 is empty, piece 6 is six times 'g', piece 13 is empty again through i % 13.
    runs.push_back(i % 5 == 0 ? std::string() : std::string(size_t(i % 13), char('a' + i % 26)));
    whole += runs.back();
  }
  std::vector<FilePiece> pieces;
  // The pieces point into the strings of runs, so they are taken once runs has stopped growing: a
  // reallocation would move short strings and leave the pointers stale. runs must then stay
  // unchanged until the last write.
  for (const std::string& r : runs) pieces.push_back(FilePiece{r.data(), r.size()});
  Put(At("lib"), "old");
  ASSERT_EQ(WriteWholeFilePieces(At("lib"), pieces.data(), pieces.size(), FourCC("QPM7"), FourCC("LBR7")), kNoErr);
  EXPECT_EQ(Get(At("lib")), whole);
  FinderInfo info{};
  ASSERT_EQ(GetInfo(At("lib"), &info), kNoErr);
  EXPECT_EQ(info.type, FourCC("LBR7"));
  ASSERT_EQ(WriteWholeFilePieces(At("empty"), nullptr, 0, FourCC("QPM7"), FourCC("LBR7")), kNoErr);
  EXPECT_EQ(Get(At("empty")), "");
  EXPECT_EQ(Listing(), "empty lib ");

  // Reversed, the pieces have the same total size but other contents, so a replacement that went
  // through by mistake would show in Get.
  std::reverse(pieces.begin(), pieces.end());
  rlimit was{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  rlimit limited = was;
  // Only the soft limit is lowered, so the process may raise it again afterwards.
  limited.rlim_cur = whole.size() / 2 + 3;
  // SIGXFSZ would end the process by default; ignored, it lets the write fail with an error
  // instead.
  void (*handler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const OSErr err = WriteWholeFilePieces(At("lib"), pieces.data(), pieces.size(), FourCC("QPM7"), FourCC("LBR7"));
  // Restored before the checks, so that a failure report is not itself cut by the limit.
  setrlimit(RLIMIT_FSIZE, &was);
  signal(SIGXFSZ, handler);
  EXPECT_NE(err, kNoErr);
  EXPECT_EQ(Get(At("lib")), whole);
  EXPECT_EQ(Listing(), "empty lib ");
}


// A file written a run at a time: runs small and large, around the buffer's
// size, come out in order; a writer given up before Commit leaves the old
// file and nothing else, and so does one whose writes stop part way.
TEST_F(PendingFiles, AFileWrittenRunByRunIsPutInPlaceOnlyWhenCommitted) {
  std::vector<std::string> runs;
  std::string whole;
  for (size_t size : {size_t(1), size_t(700), size_t(65535), size_t(2), size_t(65536), size_t(200000), size_t(9)}) {
    // Each run has its own letter, 'a' to 'g', so a lost or misplaced run shows.
    runs.push_back(std::string(size, char('a' + runs.size())));
    whole += runs.back();
  }
  Put(At("chart.pdf"), "old");
  {
    WholeFileWriter writer(At("chart.pdf"), FourCC("QPM7"), FourCC("PDF "));
    for (const std::string& r : runs) ASSERT_EQ(writer.Write(r.data(), r.size()), kNoErr);
    // All 331783 bytes count as written, though the target still holds the old ones.
    EXPECT_EQ(writer.Written(), whole.size());
    EXPECT_EQ(Get(At("chart.pdf")), "old") << "not before Commit";
  }
  EXPECT_EQ(Get(At("chart.pdf")), "old");
  EXPECT_EQ(Listing(), "chart.pdf ");
  {
    WholeFileWriter writer(At("chart.pdf"), FourCC("QPM7"), FourCC("PDF "));
    for (const std::string& r : runs) ASSERT_EQ(writer.Write(r.data(), r.size()), kNoErr);
    ASSERT_EQ(writer.Commit(), kNoErr);
    EXPECT_NE(writer.Commit(), kNoErr) << "once only";
  }
  EXPECT_EQ(Get(At("chart.pdf")), whole);
  FinderInfo info{};
  ASSERT_EQ(GetInfo(At("chart.pdf"), &info), kNoErr);
  EXPECT_EQ(info.type, FourCC("PDF "));
  EXPECT_EQ(Listing(), "chart.pdf ");

  rlimit was{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  rlimit limited = was;
  // The limit is 165891 bytes: in reversed order the run of 9 fits and the run of 200000 crosses
  // it.
  limited.rlim_cur = whole.size() / 2;
  void (*handler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  OSErr err = kNoErr;
  {
    WholeFileWriter writer(At("chart.pdf"), FourCC("QPM7"), FourCC("PDF "));
    std::reverse(runs.begin(), runs.end());
    // Results are ignored on purpose: an early failure must be remembered and come out of Commit,
    // even after further writes.
    for (const std::string& r : runs) writer.Write(r.data(), r.size());
    err = writer.Commit();
    EXPECT_EQ(writer.Status(), err);
  }
  setrlimit(RLIMIT_FSIZE, &was);
  signal(SIGXFSZ, handler);
  EXPECT_NE(err, kNoErr);
  EXPECT_EQ(Get(At("chart.pdf")), whole);
  EXPECT_EQ(Listing(), "chart.pdf ");
  // At("") is the folder with a slash and no file name; a constructor returns nothing, so the
  // refusal is read from Status.
  EXPECT_EQ(WholeFileWriter(At(""), 0, 0).Status(), kBadNameErr);
}

}  // namespace
