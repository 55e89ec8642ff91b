// Reading, writing, positioning and the end of file through reference numbers.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "tests/platform/files/scratch_folder.h"

namespace {

using namespace files;

struct OpenFiles : ScratchFolder {
  int16_t ref = 0;
  void OpenWith(const std::string& bytes, int8_t perm = kPermReadWrite) {
    Put(At("data"), bytes);
    ASSERT_EQ(Open(At("data"), perm, &ref), kNoErr);
    ASSERT_GT(ref, 0);
  }
  void TearDown() override {
    if (ref) Close(ref);
    ScratchFolder::TearDown();
  }
};

TEST_F(OpenFiles, OpenRefusesWhatIsNotAnOpenableFile) {
  int16_t r = 7;
  EXPECT_EQ(Open(At("missing"), kPermRead, &r), kFileNotFoundErr);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(Open(At("missing/below"), kPermRead, &r), kFileNotFoundErr);
  EXPECT_EQ(Open(dir, kPermRead, &r), kNotAFileErr);
  EXPECT_EQ(Open(dir, kPermAny, &r), kNotAFileErr);
  EXPECT_EQ(Open(At("missing"), 9, &r), kParamErr);
  // A FIFO with no writer (or no reader) answers at once, refused, for every
  // permission: an open that waited for the other end would never return.
  ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0600), 0);
  for (int8_t perm : {kPermAny, kPermRead, kPermWrite, kPermReadWrite}) {
    EXPECT_NE(Open(At("pipe"), perm, &r), kNoErr) << int(perm);
    EXPECT_EQ(r, 0);
  }
  EXPECT_EQ(Open("/dev/null", kPermRead, &r), kParamErr);
  // A plain file's reads still block as usual: the whole count arrives.
  OpenWith("abc");
  int32_t count = 3;
  char got[3];
  EXPECT_EQ(Read(ref, &count, got, 0), kNoErr);
  EXPECT_EQ(std::string(got, 3), "abc");
}

TEST_F(OpenFiles, AnOwnFileIsOpenedOnlyAsTheFileItself) {
  Put(At("own"), "text");
  ASSERT_EQ(symlink(At("own").c_str(), At("link").c_str()), 0);
  int16_t r = 0;
  EXPECT_EQ(OpenOwnFile(At("link"), &r), kAccessDeniedErr);
  EXPECT_EQ(r, 0);
  ASSERT_EQ(link(At("own").c_str(), At("twin").c_str()), 0);
  EXPECT_EQ(OpenOwnFile(At("own"), &r), kAccessDeniedErr) << "a file of two names";
  ASSERT_EQ(unlink(At("twin").c_str()), 0);
  EXPECT_EQ(OpenOwnFile(At("missing"), &r), kFileNotFoundErr);
  EXPECT_EQ(OpenOwnFile(dir, &r), kNotAFileErr);
  ASSERT_EQ(OpenOwnFile(At("own"), &ref), kNoErr);
  int32_t count = 4;
  char got[4];
  EXPECT_EQ(Read(ref, &count, got, 0), kNoErr);
  EXPECT_EQ(std::string(got, 4), "text");
}

TEST_F(OpenFiles, ReadsAtTheMarkAndAnswersEofOnAShortRead) {
  OpenWith("abcdef");
  char buf[16] = {};
  int32_t count = 4;
  EXPECT_EQ(Read(ref, &count, buf), kNoErr);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(std::string(buf, 4), "abcd");
  count = 10;
  EXPECT_EQ(Read(ref, &count, buf), kEofErr);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(std::string(buf, 2), "ef");
  count = 1;
  EXPECT_EQ(Read(ref, &count, buf), kEofErr);
  EXPECT_EQ(count, 0);
  count = 0;
  EXPECT_EQ(Read(ref, &count, buf), kNoErr);
  count = -1;
  EXPECT_EQ(Read(ref, &count, buf), kParamErr);
}

TEST_F(OpenFiles, NewLineModeStopsAfterTheCarriageReturn) {
  OpenWith("ab\rcd");
  char buf[16];
  int32_t count = 16;
  EXPECT_EQ(Read(ref, &count, buf, 0x0D80), kNoErr);
  EXPECT_EQ(std::string(buf, size_t(count)), "ab\r");
  count = 16;
  EXPECT_EQ(Read(ref, &count, buf, 0x0D80), kEofErr);
  EXPECT_EQ(std::string(buf, size_t(count)), "cd");
  count = 16;
  EXPECT_EQ(Read(ref, &count, buf, 0x0D80), kEofErr);
  EXPECT_EQ(count, 0);
}

TEST_F(OpenFiles, SetPosModesAndTheirLimits) {
  OpenWith("0123456789");
  struct Case { int16_t mode; int32_t offset; OSErr err; int32_t mark; };
  const Case cases[] = {
      {kFromStart, 4, kNoErr, 4},
      {kFromMark, 3, kNoErr, 7},
      {kFromMark, -2, kNoErr, 5},
      {kAtMark, 99, kNoErr, 5},        // offset ignored
      {kFromEnd, -1, kNoErr, 9},
      {kFromEnd, 0, kNoErr, 10},
      {kFromStart, 11, kEofErr, 10},   // past the end: the mark stops at the end
      {kFromStart, 2, kNoErr, 2},
      {kFromStart, -1, kPositionErr, 2},  // before the start: the mark stays
      {kFromMark, -3, kPositionErr, 2},
      {5, 0, kParamErr, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetPos(ref, c.mode, c.offset), c.err) << c.mode << " " << c.offset;
    int32_t mark = -1;
    EXPECT_EQ(GetPos(ref, &mark), kNoErr);
    EXPECT_EQ(mark, c.mark) << c.mode << " " << c.offset;
  }
  char byte;
  int32_t count = 1;
  EXPECT_EQ(Read(ref, &count, &byte), kNoErr);
  EXPECT_EQ(byte, '2');
}

TEST_F(OpenFiles, WriteExtendsAndSetEOFCutsAndPullsTheMarkBack) {
  OpenWith("abc");
  ASSERT_EQ(SetPos(ref, kFromStart, 2), kNoErr);
  int32_t count = 4;
  EXPECT_EQ(Write(ref, &count, "WXYZ"), kNoErr);
  EXPECT_EQ(count, 4);
  int32_t eof = 0;
  EXPECT_EQ(GetEOF(ref, &eof), kNoErr);
  EXPECT_EQ(eof, 6);
  EXPECT_EQ(SetEOF(ref, 3), kNoErr);
  int32_t mark = 0;
  EXPECT_EQ(GetPos(ref, &mark), kNoErr);
  EXPECT_EQ(mark, 3);
  EXPECT_EQ(SetEOF(ref, 5), kNoErr);  // grows with zero bytes
  EXPECT_EQ(SetEOF(ref, -1), kParamErr);
  EXPECT_EQ(Close(ref), kNoErr);
  ref = 0;
  EXPECT_EQ(Get(At("data")), std::string("abW\0\0", 5));
}

TEST_F(OpenFiles, ReadOnlyFilesRefuseWritingAndLengthChanges) {
  OpenWith("abc", kPermRead);
  int32_t count = 1;
  EXPECT_EQ(Write(ref, &count, "x"), kWritePermissionErr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(SetEOF(ref, 0), kWritePermissionErr);
  EXPECT_EQ(Get(At("data")), "abc");
}

TEST_F(OpenFiles, ClosedAndUnknownNumbersAreBadRefNums) {
  OpenWith("abc");
  int16_t closed = ref;
  ASSERT_EQ(Close(ref), kNoErr);
  ref = 0;
  for (int16_t bad : {closed, int16_t(0), int16_t(-1), int16_t(32000)}) {
    int32_t n = 1;
    char b;
    EXPECT_EQ(Read(bad, &n, &b), kBadRefNumErr);
    EXPECT_EQ(Write(bad, &n, "x"), kBadRefNumErr);
    EXPECT_EQ(SetPos(bad, kFromStart, 0), kBadRefNumErr);
    EXPECT_EQ(GetPos(bad, &n), kBadRefNumErr);
    EXPECT_EQ(GetEOF(bad, &n), kBadRefNumErr);
    EXPECT_EQ(SetEOF(bad, 0), kBadRefNumErr);
    EXPECT_EQ(MarkScratch(bad), kBadRefNumErr);
    EXPECT_EQ(Close(bad), kBadRefNumErr);
  }
  // The next open does not take the number just closed.
  ASSERT_EQ(Open(At("data"), kPermRead, &ref), kNoErr);
  EXPECT_NE(ref, closed);
}

// Runs check in a child process and answers what it reports ("" when all
// held). The superuser may write any file, so under it the child first
// becomes the unprivileged user nobody (65534), with no other groups.
std::string ReportOfUnprivilegedChild(const std::function<std::string()>& check) {
  int out[2];
  if (pipe(out) != 0) return "no pipe";
  pid_t child = fork();
  if (child < 0) return "no child";
  if (child == 0) {
    close(out[0]);
    std::string report;
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      report = "could not become nobody";
    else
      report = check();
    ssize_t written = write(out[1], report.data(), report.size());
    _exit(written == ssize_t(report.size()) ? 0 : 1);
  }
  close(out[1]);
  std::string report;
  char buf[256];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) report.append(buf, size_t(n));
  close(out[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    report += " (the child did not finish)";
  return report;
}

// Opening a file holding "abc" that the user may only read: what went
// wrong, or "".
std::string OpenReadOnlyFile(const std::string& path) {
  int16_t r = 0;
  OSErr err = Open(path, kPermReadWrite, &r);
  if (err != kAccessDeniedErr) return "reading and writing: " + std::to_string(err);
  bool readOnly = false;
  err = Open(path, kPermAny, &r, &readOnly);
  if (err != kNoErr) return "any permission: " + std::to_string(err);
  if (!readOnly) return "any permission: not read-only";
  char got[4] = {};
  int32_t count = 3;
  err = Read(r, &count, got);
  if (err != kNoErr || std::string(got) != "abc") return "reading: " + std::to_string(err);
  return "";
}

TEST_F(OpenFiles, AnyPermissionFallsBackToReadingWhenWritingIsRefused) {
  const std::string path = At("data");
  Put(path, "abc");
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);  // nobody may reach and read the file
  EXPECT_EQ(ReportOfUnprivilegedChild([&] { return OpenReadOnlyFile(path); }), "");
}

}  // namespace
