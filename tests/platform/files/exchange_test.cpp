// Exchanging two files' contents: by the kernel, and by the fallback swaps on
// filesystems without an atomic exchange (forced through the test hook).
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "tests/platform/files/scratch_folder.h"

namespace {

using namespace files;

struct Exchanging : ScratchFolder {
  // The save path's situation: the old document and the new one beside it.
  void TwoDocuments() {
    Put(At("target.qp7"), "old contents");
    Put(At("temp"), "new contents, longer");
    SetInfo(At("target.qp7"), FinderInfo{FourCC("QPP3"), FourCC("QPM7"), 0x0100, 5, 6, 0});
    SetInfo(At("temp"), FinderInfo{FourCC("QPU7"), FourCC("QPM7"), 0, 0, 0, 0});
    chmod(At("target.qp7").c_str(), 0644);
    chmod(At("temp").c_str(), 0600);
  }
  void ExpectExchanged() {
    EXPECT_EQ(Get(At("target.qp7")), "new contents, longer");
    EXPECT_EQ(Get(At("temp")), "old contents");
    EXPECT_EQ(Listing(), "target.qp7 temp ");  // no name left behind
    struct stat st;
    ASSERT_EQ(stat(At("target.qp7").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ASSERT_EQ(stat(At("temp").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    FinderInfo info{};
    ASSERT_EQ(GetInfo(At("target.qp7"), &info), kNoErr);
    if (getxattr(At("target.qp7").c_str(), AttrName("type").c_str(), nullptr, 0) == 4) {
      EXPECT_EQ(info.type, FourCC("QPP3"));  // the Finder information stays with the name
      EXPECT_EQ(info.flags, 0x0100);
      ASSERT_EQ(GetInfo(At("temp"), &info), kNoErr);
      EXPECT_EQ(info.type, FourCC("QPU7"));
    }
  }
  void ExpectUnchanged() {
    EXPECT_EQ(Get(At("target.qp7")), "old contents");
    EXPECT_EQ(Get(At("temp")), "new contents, longer");
    EXPECT_EQ(Listing(), "target.qp7 temp ");
  }
};

TEST_F(Exchanging, SwapsContentsAndEachNameKeepsItsDescription) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode == 0 ? "kernel exchange" : mode == 1 ? "hard links" : "renames only");
    TwoDocuments();
    SetExchangeModeForTesting(mode);
    ASSERT_EQ(Exchange(At("temp"), At("target.qp7")), kNoErr);
    ExpectExchanged();
  }
}

// A save replaces a notebook by a file made moments ago; the notebook still
// tells when it was first made, on every road the replacement can take.
TEST_F(Exchanging, TheTargetKeepsItsCreationDateWhateverRoadReplacesIt) {
  Put(At("target.qp7"), "old contents");
  if (setxattr(At("target.qp7").c_str(), AttrName("probe").c_str(), "x", 1, 0) != 0)
    GTEST_SKIP() << "no user extended attributes here";
  removexattr(At("target.qp7").c_str(), AttrName("probe").c_str());
  CatalogInfo before{};
  ASSERT_EQ(GetCatalogInfo(At("target.qp7"), &before), kNoErr);
  // The replacements are made in a later second than the target, by the
  // clock the file system stamps with: a fine-grained stamp may run a tick
  // ahead of time() and so already stand in the next second.
  struct statx sx {};
  ASSERT_EQ(statx(AT_FDCWD, At("target.qp7").c_str(), 0, STATX_BTIME | STATX_MTIME | STATX_CTIME, &sx), 0);
  const time_t stamped = std::max<time_t>({sx.stx_mtime.tv_sec, sx.stx_ctime.tv_sec,
                                            (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : 0});
  for (int waits = 0; waits < 300 && time(nullptr) <= stamped; waits++) usleep(10000);
  for (int road : {0, 1, 2, 3}) {
    SCOPED_TRACE(road == 0 ? "kernel exchange" : road == 1 ? "hard links" : road == 2 ? "renames only" : "replacing");
    Put(At("temp"), "new contents");
    SetExchangeModeForTesting(road < 3 ? road : 0);
    if (road < 3) {
      ASSERT_EQ(Exchange(At("temp"), At("target.qp7")), kNoErr);
      ASSERT_EQ(Delete(At("temp")), kNoErr);
    } else {
      ASSERT_EQ(ReplaceFile(At("target.qp7"), At("temp")), kNoErr);
    }
    CatalogInfo after{};
    ASSERT_EQ(GetCatalogInfo(At("target.qp7"), &after), kNoErr);
    EXPECT_EQ(Get(At("target.qp7")), "new contents");
    EXPECT_EQ(after.createDate, before.createDate);
    EXPECT_GE(after.modDate, before.createDate + 1);
  }
}

TEST_F(Exchanging, AFailedFallbackStepLeavesBothFilesWhole) {
  for (int mode : {1, 2}) {
    for (int step = 1; step <= 4; step++) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " step " + std::to_string(step));
      TwoDocuments();
      SetExchangeModeForTesting(mode);
      FailExchangeStepForTesting(step);
      EXPECT_EQ(Exchange(At("temp"), At("target.qp7")), kIOErr);
      ExpectUnchanged();
    }
  }
}

TEST_F(Exchanging, ExchangeThroughASymbolicLinkKeepsTheLink) {
  TwoDocuments();
  ASSERT_EQ(symlink(At("target.qp7").c_str(), At("link.qp7").c_str()), 0);
  ASSERT_EQ(Exchange(At("temp"), At("link.qp7")), kNoErr);
  struct stat st;
  ASSERT_EQ(lstat(At("link.qp7").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(Get(At("target.qp7")), "new contents, longer");
}

TEST_F(Exchanging, RefusesWhatCannotBeExchanged) {
  Put(At("a"), "A");
  ASSERT_EQ(CreateFolder(At("sub")), kNoErr);
  EXPECT_EQ(Exchange(At("a"), At("missing")), kFileNotFoundErr);
  EXPECT_EQ(Exchange(At("missing"), At("a")), kFileNotFoundErr);
  EXPECT_EQ(Exchange(At("a"), At("sub")), kNotAFileErr);
  EXPECT_EQ(Exchange(At("a"), At("a")), kParamErr);
  EXPECT_EQ(Get(At("a")), "A");
}

}  // namespace
