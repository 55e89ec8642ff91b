// The well-known folders follow the XDG variables; temporary files are
// private, exclusive and unpredictable.
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "tests/platform/files/scratch_folder.h"
#include "tests/support/scoped_env.h"

namespace {

using namespace files;

struct Folders : ScratchFolder {
  static const std::string& Ours() { return program::GetIdentity().folderName; }
  testenv::ScopedEnv env;
  void SetEnv(const char* name, const std::string& value) { env.Set(name, value); }
  void TearDown() override {
    env.Restore();
    ScratchFolder::TearDown();
  }
};

TEST_F(Folders, FollowTheXdgVariablesAndMakeMissingFoldersOnRequest) {
  SetEnv("HOME", At("home"));
  SetEnv("XDG_CONFIG_HOME", At("config"));
  SetEnv("XDG_DATA_HOME", At("data"));
  std::string path;
  EXPECT_EQ(FindFolder(Folder::kPreferences, false, &path), kFileNotFoundErr);
  ASSERT_EQ(FindFolder(Folder::kPreferences, true, &path), kNoErr);
  EXPECT_EQ(path, At("config/" + Ours()));
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(FindFolder(Folder::kApplicationSupport, true, &path), kNoErr);
  EXPECT_EQ(path, At("data/" + Ours()));
  ASSERT_EQ(FindFolder(Folder::kDocuments, true, &path), kNoErr);
  EXPECT_EQ(path, At("home"));
  EXPECT_EQ(FindFolder(Folder::kSystem, true, &path), kFileNotFoundErr);
  ASSERT_EQ(FindFolder(Folder::kApplication, false, &path), kNoErr);
  EXPECT_FALSE(path.empty());

  // A relative value is ignored, as the base-directory rules say.
  SetEnv("XDG_CONFIG_HOME", "relative/config");
  ASSERT_EQ(FindFolder(Folder::kPreferences, true, &path), kNoErr);
  EXPECT_EQ(path, At("home/.config/" + Ours()));
}

TEST_F(Folders, TemporaryFolderIsPrivateAndRefusesOneThatOthersHold) {
  ASSERT_EQ(mkdir(At("run").c_str(), 0700), 0);
  SetEnv("XDG_RUNTIME_DIR", At("run"));
  std::string path;
  ASSERT_EQ(FindFolder(Folder::kTemporary, true, &path), kNoErr);
  EXPECT_EQ(path, At("run/" + Ours()));
  struct stat st;
  ASSERT_EQ(lstat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // The usual name taken by a link elsewhere: another, private folder instead.
  ASSERT_EQ(rmdir(path.c_str()), 0);
  ASSERT_EQ(mkdir(At("elsewhere").c_str(), 0777), 0);
  ASSERT_EQ(symlink(At("elsewhere").c_str(), path.c_str()), 0);
  std::string other;
  ASSERT_EQ(FindFolder(Folder::kTemporary, true, &other), kNoErr);
  EXPECT_NE(other, path);
  ASSERT_EQ(lstat(other.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 077, 0u);
  EXPECT_EQ(rmdir(other.c_str()), 0);
}

TEST_F(Folders, TemporaryFilesAreNewPrivateAndUnpredictable) {
  std::set<std::string> names;
  for (int i = 0; i < 20; i++) {
    std::string path;
    ASSERT_EQ(CreateTempFile(dir, "QPTEMPFILE_", FourCC("QPM7"), FourCC("QPU7"), &path), kNoErr);
    EXPECT_EQ(path.rfind(At("QPTEMPFILE_"), 0), 0u) << path;
    EXPECT_GE(path.size(), At("QPTEMPFILE_").size() + 10);
    EXPECT_EQ(path.find("XXXX"), std::string::npos) << "every character of the name is drawn";
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    names.insert(path);
  }
  EXPECT_EQ(names.size(), 20u);  // two within one tick differ too
  std::string path;
  EXPECT_EQ(CreateTempFile(At("missing"), "x", 0, 0, &path), kFolderNotFoundErr);
  EXPECT_EQ(CreateTempFile(dir, "../x", 0, 0, &path), kParamErr);
}

}  // namespace
