// Saves that do not finish: killed (SIGKILL) at each step of the save in a
// child process, and stopped by the file-size limit. The target must stay
// byte-identical to the old file until the save replaces it whole, and the
// next save into the folder must leave no file of a save beside the target
// or in the private temporary folder. Both where the filesystem has unnamed
// files and where every file a save makes has a name.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "../file_fixtures.h"
#include "filelib/core/memmanager.h"
#include "filelib/entry/document_file.h"
#include "fixture_writer.h"
#include "notebook_reads.h"
#include "platform/program/identity.h"
#include "saved_notebook.h"
#include "tests/filelib/text_converters.h"

using namespace QPIO;
using namespace fixtures;

namespace {

SaveStep gKillAt;
void KillAtTheStep(SaveStep step) {
  if (step == gKillAt) raise(SIGKILL);
}

class InterruptedSaves : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    files::SetUnnamedFilesForTesting(GetParam());
    SetElementClassBinder(&ClassOfType);
    privateFolder_ = runtime_.Path() + "/" + program::GetIdentity().folderName;
  }
  void TearDown() override {
    SetElementClassBinder(nullptr);
    files::SetUnnamedFilesForTesting(true);
  }
  // Files of a save in the target's folder and in the private folder.
  int Leftovers(const std::string& folder) const {
    return CountNamed(folder, kReplacementFilePrefix) + CountNamed(privateFolder_, kImageFilePrefix);
  }
  PrivateTemporaryFolder runtime_;
  CommonTextConverters converters_;
  DocumentWindow doc_;
  std::string privateFolder_;
};

INSTANTIATE_TEST_SUITE_P(Folders, InterruptedSaves, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "WithUnnamedFiles" : "WithNamedFiles");
                         });

TEST_P(InterruptedSaves, AKilledSaveLeavesTheOldFileAndTheNextSaveLeavesNoFiles) {
  TempFolder dir;
  const Bytes old = {'a', 'n', ' ', 'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};
  const std::string target = dir.File("doc.qp7", old);
  const std::string folder = target.substr(0, target.rfind('/'));
  const struct {
    SaveStep step;
    const char* name;
  } steps[] = {
      {SaveStep::kFilesMade, "both files made"},
      {SaveStep::kImageBuilt, "the image built"},
      {SaveStep::kPieceCopied, "a piece copied"},
      {SaveStep::kNewFileComplete, "the new file complete"},
      {SaveStep::kNewFileNamed, "the new file named"},
      {SaveStep::kTargetReplaced, "the target replaced"},
  };
  int leftByKills = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    WritePlainFile(target, old);
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      gKillAt = s.step;
      SetSaveStepHookForTesting(&KillAtTheStep);
      SaveMacNotebook(doc_.window, target);
      _exit(0);  // the step was never reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    if (s.step == SaveStep::kTargetReplaced) {
      readfix::ReadResult r = readfix::ReadDocument(target);
      EXPECT_EQ(r.code, 0) << "the target was replaced whole";
      TheMemManager().CleanUp();
    } else {
      EXPECT_EQ(TempFolder::Read(target), old) << "the target is the old file, byte for byte";
    }
    leftByKills += Leftovers(folder);
    // The next save into the folder removes what the killed one left.
    ASSERT_EQ(SaveMacNotebook(doc_.window, target), 0);
    EXPECT_EQ(CountNamed(folder, kReplacementFilePrefix), 0) << "beside the target";
    EXPECT_EQ(CountNamed(privateFolder_, kImageFilePrefix), 0) << "in the private temporary folder";
  }
  // Named files are left by kills, and unnamed ones only once named.
  if (GetParam()) EXPECT_EQ(leftByKills, 1);
  else EXPECT_GT(leftByKills, 5);
}

TEST_P(InterruptedSaves, KilledSavesLeaveImagesThatStartUpRemoves) {
  TempFolder dir;
  const std::string target = dir.File("doc.qp7");
  fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    gKillAt = SaveStep::kImageBuilt;
    SetSaveStepHookForTesting(&KillAtTheStep);
    SaveMacNotebook(doc_.window, target);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  const int left = CountNamed(privateFolder_, kImageFilePrefix);
  EXPECT_EQ(left, GetParam() ? 0 : 1);
  EXPECT_EQ(RemoveStaleSaveFiles(), left);
  EXPECT_EQ(CountNamed(privateFolder_, kImageFilePrefix), 0);
}

// The file-size limit met by the image and, with a higher limit, by the new
// file beside the target: each time the save answers the disk-full error
// instead of the process dying, the old file stays, nothing of the save is
// left, and the signal's disposition is given back.
TEST_P(InterruptedSaves, TheFileSizeLimitIsAnErrorAnswered) {
  TempFolder dir;
  const std::string probe = dir.File("probe.qp7");
  ASSERT_EQ(SaveMacNotebook(doc_.window, probe), 0);
  const rlim_t imageSize = rlim_t(ContentsOf(probe).size());
  const rlim_t targetSize = rlim_t(TempFolder::SizeOnDisk(probe));
  ASSERT_LT(imageSize + 1024, targetSize);
  const Bytes old = {'o', 'l', 'd'};
  const std::string target = dir.File("doc.qp7", old);
  const std::string folder = target.substr(0, target.rfind('/'));
  for (rlim_t limit : {rlim_t(4096), imageSize + 512}) {
    SCOPED_TRACE(limit);
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const struct rlimit cap = {limit, limit};
      if (setrlimit(RLIMIT_FSIZE, &cap) != 0) _exit(10);
      const int32_t result = SaveMacNotebook(doc_.window, target);
      struct sigaction now {};
      sigaction(SIGXFSZ, nullptr, &now);
      if (now.sa_handler != SIG_DFL) _exit(11);
      _exit(result == files::kDiskFullErr ? 0 : 12);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the limit's signal ended the save: " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit; 11: the signal's disposition; 12: another answer";
    EXPECT_EQ(TempFolder::Read(target), old);
    EXPECT_EQ(Leftovers(folder), 0);
  }
}

}  // namespace
