// The program as a user starts it: --version and --help, a headless run that
// quits on SIGTERM and SIGINT and maps no desktop libraries, a start-up that
// removes what killed saves left, and a start-up that fails with a non-zero
// exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <string>

#include "program_process.h"

namespace {

// A quit is seen at once and shut-down is short. Under the sanitizers the
// leak check at exit adds its own time (about a second on a busy machine);
// the exit status still says whether it found a leak.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kQuitSeconds = 5.0;
#else
constexpr double kQuitSeconds = 1.0;
#endif

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = ::testing::TempDir() + "program_home_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid());
    std::system(("rm -rf '" + home_ + "' && mkdir -p '" + home_ + "'").c_str());
  }
  void TearDown() override { std::system(("rm -rf '" + home_ + "'").c_str()); }
  std::string home_;
};

TEST_F(Program, VersionHelpAndAnUnknownOptionAnswerAsOnTheCommandLine) {
  programtest::Process version;
  ASSERT_TRUE(version.Start({"--version"}, home_));
  ASSERT_TRUE(version.Wait(10));
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.stdoutText.rfind("quillplot ", 0), 0u) << version.stdoutText;

  programtest::Process help;
  ASSERT_TRUE(help.Start({"--help"}, home_));
  ASSERT_TRUE(help.Wait(10));
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.stdoutText.find("--headless"), std::string::npos);

  programtest::Process wrong;
  ASSERT_TRUE(wrong.Start({"--no-such-option"}, home_));
  ASSERT_TRUE(wrong.Wait(10));
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.stderrText.find("--no-such-option"), std::string::npos);
}

TEST_F(Program, AHeadlessRunQuitsOnSigtermAndSigintWithinASecond) {
  for (int signal : {SIGTERM, SIGINT}) {
    programtest::Process p;
    ASSERT_TRUE(p.Start({"--headless", "--trace-startup", "notebook.qp7"}, home_));
    ASSERT_TRUE(p.WaitForError("first idle", 30)) << p.stderrText;
    auto sent = std::chrono::steady_clock::now();
    kill(p.pid, signal);
    ASSERT_TRUE(p.Wait(30));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    EXPECT_EQ(p.status, 0) << signal << p.stderrText;
    EXPECT_LT(seconds, kQuitSeconds) << signal;
    EXPECT_NE(p.stderrText.find("running headless"), std::string::npos);
    // A document named that is not there is named with the reason.
    EXPECT_NE(p.stderrText.find("\u201Cnotebook.qp7\u201D could not be opened: it could not be found."),
              std::string::npos) << p.stderrText;
  }
}

// A headless start loads no desktop: GTK and the GL libraries stay
// unmapped, as a user running batch work expects of its start-up time. Nor
// are the libraries of the commands that open theirs at first use loaded:
// movies, compound files, spelling, property lists, image files read, TIFF
// and JPEG 2000 export, https and PDF reading.
TEST_F(Program, AHeadlessStartMapsNoDesktopLibraries) {
  const char* const kUnmapped[] = {"libgtk-3",     "libgdk-3",       "libGL",          "quillplot-desktop",
                                   "libgstreamer", "libgsf-1",       "libenchant-2",   "libplist-2",
                                   "libtiff.",     "libopenjp2",     "libgdk_pixbuf",  "libsoup-3",
                                   "libpoppler"};
  programtest::Process p;
  ASSERT_TRUE(p.Start({"--headless", "--trace-startup"}, home_));
  ASSERT_TRUE(p.WaitForError("first idle", 30)) << p.stderrText;
  std::ifstream maps("/proc/" + std::to_string(p.pid) + "/maps");
  std::string line, mapped;
  while (std::getline(maps, line))
    for (const char* name : kUnmapped)
      if (line.find(name) != std::string::npos) mapped += line + "\n";
  EXPECT_TRUE(mapped.empty()) << mapped;
  kill(p.pid, SIGTERM);
  ASSERT_TRUE(p.Wait(30));
  EXPECT_EQ(p.status, 0) << p.stderrText;
}

// Start-up removes what saves killed in earlier runs left: the images and
// older "SSTEMP" files in the private temporary folder, and the temporary
// file beside a document that a save's note names. Files changed in the
// last minute, files of other names and notes that a live save holds stay.
TEST_F(Program, StartUpRemovesTheFilesOfKilledSaves) {
  const std::string runtime = home_ + "/runtime", ours = runtime + "/quillplot", docs = home_ + "/docs";
  ASSERT_EQ(std::system(("mkdir -p -m 700 '" + ours + "' '" + docs + "'").c_str()), 0);
  auto make = [](const std::string& path, const std::string& text, bool old) {
    std::ofstream(path) << text;
    if (!old) return;
    const timespec times[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
  };
  make(ours + "/.qpimage-old", "", true);
  make(ours + "/SSTEMP-12345", "", true);
  make(ours + "/SSTEMP987", "", false);       // too new
  make(ours + "/notes.txt", "", true);        // not a save's
  make(docs + "/.qptemp-left", "", true);
  make(docs + "/.qptemp-fresh", "", false);   // too new: its note stays
  make(docs + "/report.qp7", "", true);
  make(ours + "/.qpsaving-dead", docs, true);
  const char* before = getenv("XDG_RUNTIME_DIR");
  const std::string saved = before ? before : "";
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  programtest::Process p;
  const bool started = p.Start({"--headless", "--trace-startup"}, home_);
  if (before) setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  else unsetenv("XDG_RUNTIME_DIR");
  ASSERT_TRUE(started);
  ASSERT_TRUE(p.WaitForError("first idle", 30)) << p.stderrText;
  kill(p.pid, SIGTERM);
  ASSERT_TRUE(p.Wait(30));
  EXPECT_NE(p.stderrText.find("remove the files of killed saves: done"), std::string::npos) << p.stderrText;
  auto exists = [](const std::string& path) { return access(path.c_str(), F_OK) == 0; };
  EXPECT_FALSE(exists(ours + "/.qpimage-old"));
  EXPECT_FALSE(exists(ours + "/SSTEMP-12345"));
  EXPECT_TRUE(exists(ours + "/SSTEMP987"));
  EXPECT_TRUE(exists(ours + "/notes.txt"));
  EXPECT_FALSE(exists(docs + "/.qptemp-left"));
  EXPECT_TRUE(exists(docs + "/.qptemp-fresh"));
  EXPECT_TRUE(exists(docs + "/report.qp7"));
  EXPECT_TRUE(exists(ours + "/.qpsaving-dead")) << "kept for the file too new to go";
}

TEST_F(Program, APreferencesFileThatCannotBeMadeEndsWithANonZeroStatus) {
  std::ofstream(home_ + "/quillplot") << "a file where the folder should be";
  programtest::Process p;
  ASSERT_TRUE(p.Start({"--headless"}, home_));
  ASSERT_TRUE(p.Wait(30));
  EXPECT_NE(p.status, 0);
  EXPECT_NE(p.stderrText.find("preferences"), std::string::npos) << p.stderrText;
}

}  // namespace
