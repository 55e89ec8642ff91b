// The sheetbridge plug-in, loaded with dlopen from the built bundle as the
// workbook import loads it: sheet counts, names and texts of a binary and
// an XML workbook, damaged and foreign files, one helper process for the
// run, a helper that is killed or runs past its time limit, a bundle
// without its jar or a machine without Java, calls off the main thread, a
// clean unload, and the check tool "Excel Import".

#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/sheetbridge.h"
#include "foundation/pbfileio.h"
#include "platform/cf/bundle.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"

extern char** environ;

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::string Fixture(const std::string& name) {
  return std::string(QP_BRIDGE_FIXTURES) + "/" + name;
}

std::string Expected(const std::string& name) {
  return Slurp(std::string(QP_TEST_DATA) + "/" + name);
}

// The plug-in as the import reaches it: the module, its factory and the
// seams the tests use.
struct Plugin {
  void* handle = nullptr;
  const XL2TextWrapperClass* cls = nullptr;
  int32_t (*helperPid)() = nullptr;
  uint32_t (*requestsSent)() = nullptr;
  void (*setJavaProgram)(const char*) = nullptr;
  void (*setTimeLimits)(int32_t, int32_t) = nullptr;

  bool Load(const std::string& path) {
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    auto factory = reinterpret_cast<JXL2TextWrapperProc>(dlsym(handle, "JXL2TextWrapper"));
    helperPid = reinterpret_cast<int32_t (*)()>(dlsym(handle, "SheetBridgeHelperPid"));
    requestsSent = reinterpret_cast<uint32_t (*)()>(dlsym(handle, "SheetBridgeRequestsSent"));
    setJavaProgram = reinterpret_cast<void (*)(const char*)>(dlsym(handle, "SheetBridgeSetJavaProgram"));
    setTimeLimits = reinterpret_cast<void (*)(int32_t, int32_t)>(dlsym(handle, "SheetBridgeSetTimeLimits"));
    cls = factory ? factory() : nullptr;
    return cls && cls->version == kXL2TextWrapperVersion && helperPid && requestsSent && setJavaProgram &&
           setTimeLimits;
  }

  // Unloads it; false when the module stays mapped afterwards.
  bool Unload(const std::string& path) {
    if (!handle) return true;
    dlclose(handle);
    handle = nullptr;
    void* again = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (again) dlclose(again);
    return again == nullptr;
  }

  std::string Name(SheetConverter* c, int32_t index, bool* nil) {
    char* name = cls->getWorksheetName(c, index);
    *nil = name == nullptr;
    std::string text = name ? name : "";
    cls->freeString(name);
    return text;
  }

  std::string Save(SheetConverter* c, int32_t index, const std::string& path, bool* nil) {
    char* url = cls->saveWorksheetAsTabbedText(c, index, path.c_str());
    *nil = url == nullptr;
    std::string text = url ? url : "";
    cls->freeString(url);
    return text;
  }

  // The converter answers 0 sheets, no name and no save of sheet 0 to path.
  void ExpectNothing(SheetConverter* c, const std::string& path) {
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(cls->numWorksheetsInFile(c), 0);
    bool nil = false;
    Name(c, 0, &nil);
    EXPECT_TRUE(nil);
    Save(c, 0, path, &nil);
    EXPECT_TRUE(nil);
  }
};

std::string BuiltPlugin() {
  std::string bundle = bundle::ResourcePath("sheetbridge", "bundle");
  return bundle.empty() ? std::string() : bundle + "/libsheetbridge.so";
}

// Skips the test where the build had no converter to make.
#define NEED_CONVERTER()                                                                  \
  if (!QP_CONVERTER_BUILT)                                                                \
  GTEST_SKIP() << "no Java development kit or Apache POI when the build was configured: " \
                  "the workbook converter was not built"

class SheetBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string temporary;
    ASSERT_EQ(files::FindFolder(files::Folder::kTemporary, true, &temporary), 0);
    std::string pattern = temporary + "/bridge-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    path_ = BuiltPlugin();
    ASSERT_FALSE(path_.empty()) << "no sheetbridge.bundle in the built bundle";
  }

  void TearDown() override {
    EXPECT_TRUE(plugin_.Unload(path_)) << "the plug-in stayed loaded";
    std::string command = "rm -rf '" + folder_ + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }

  void Load() { ASSERT_TRUE(plugin_.Load(path_)) << dlerror(); }

  // The file URL the plug-in answers for path.
  static std::string URL(const std::string& path) {
    std::string url = "file://";
    for (unsigned char c : path) {
      if (isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
        url.push_back(char(c));
      } else {
        char hex[4];
        snprintf(hex, sizeof hex, "%%%02X", c);
        url += hex;
      }
    }
    return url;
  }

  Plugin plugin_;
  std::string path_;
  std::string folder_;
};

TEST_F(SheetBridgeTest, BothWorkbookKindsAnswerTheirSheetsNamesAndText) {
  NEED_CONVERTER();
  Load();
  struct Case {
    const char* file;
    int32_t type;
  } cases[] = {{"three_sheets.xlsx", 2}, {"three_sheets.xls", 1}, {"three_sheets.xlsx", 3}, {"three_sheets.xls", 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.file) + " as type " + std::to_string(k.type));
    SheetConverter* c = plugin_.cls->initWithPathAndFileType(Fixture(k.file).c_str(), k.type);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(plugin_.cls->numWorksheetsInFile(c), 3);
    bool nil = false;
    const char* names[] = {"Alpha", "Beta Two", "Gamma"};
    for (int32_t i = 0; i < 3; i++) EXPECT_EQ(plugin_.Name(c, i, &nil), names[i]);
    for (int32_t outside : {3, -1}) {
      plugin_.Name(c, outside, &nil);
      EXPECT_TRUE(nil) << outside;
      plugin_.Save(c, outside, folder_ + "/outside.txt", &nil);
      EXPECT_TRUE(nil) << outside;
    }
    EXPECT_FALSE(Exists(folder_ + "/outside.txt"));
    // A name with a space and a letter beyond ASCII: the URL names exactly it.
    std::string target = folder_ + "/Gamma \xC3\xBC %.txt";
    EXPECT_EQ(plugin_.Save(c, 2, target, &nil), URL(target));
    EXPECT_EQ(Slurp(target), Expected("gamma.txt"));
    unlink(target.c_str());
    plugin_.cls->release(c);
  }
}

// A formula its writer never computed arrives as an empty cell, not as a
// refusal of the whole sheet; a number cell that is not one is refused, and
// the converter says which cell and why.
TEST_F(SheetBridgeTest, UncomputedFormulasArriveEmptyAndARefusalNamesTheCell) {
  NEED_CONVERTER();
  Load();
  ASSERT_NE(plugin_.cls->lastReport, nullptr);
  SheetConverter* c = plugin_.cls->initWithPathAndFileType(Fixture("formulas.xlsx").c_str(), 2);
  ASSERT_NE(c, nullptr);
  bool nil = false;
  const std::string uncached = folder_ + "/uncached.txt";
  EXPECT_EQ(plugin_.Save(c, 0, uncached, &nil), URL(uncached));
  EXPECT_EQ(Slurp(uncached), "Item\tAmount\na\t4\nb\t6\nTotal\n");
  EXPECT_EQ(plugin_.cls->lastReport(c), nullptr);
  const std::string damaged = folder_ + "/damaged.txt";
  plugin_.Save(c, 1, damaged, &nil);
  EXPECT_TRUE(nil);
  EXPECT_FALSE(Exists(damaged));
  char* why = plugin_.cls->lastReport(c);
  ASSERT_NE(why, nullptr);
  EXPECT_NE(std::string(why).find("cell B4 holds a number that is not one"), std::string::npos) << why;
  plugin_.cls->freeString(why);
  // The next call that succeeds clears it.
  EXPECT_EQ(plugin_.cls->numWorksheetsInFile(c), 2);
  EXPECT_EQ(plugin_.cls->lastReport(c), nullptr);
  plugin_.cls->release(c);
}

TEST_F(SheetBridgeTest, DamagedOrForeignFilesAnswerNothingAndWriteNothing) {
  NEED_CONVERTER();
  Load();
  // Truncated copies of both kinds, a text file, and each kind read as the
  // other's type.
  std::string xlsx = Slurp(Fixture("three_sheets.xlsx"));
  std::string xls = Slurp(Fixture("three_sheets.xls"));
  std::ofstream(folder_ + "/cut.xlsx", std::ios::binary) << xlsx.substr(0, xlsx.size() / 2);
  std::ofstream(folder_ + "/cut.xls", std::ios::binary) << xls.substr(0, xls.size() / 2);
  std::ofstream(folder_ + "/notes.xlsx") << "not a workbook\n";
  std::vector<std::pair<std::string, std::vector<int32_t>>> cases = {
      {folder_ + "/cut.xlsx", {1, 2, 3}}, {folder_ + "/cut.xls", {1, 2, 3}}, {folder_ + "/notes.xlsx", {1, 2, 3}},
      {folder_ + "/missing.xls", {1, 2, 3}}, {Fixture("three_sheets.xlsx"), {1, 0, 4}},
      {Fixture("three_sheets.xls"), {2, -1}}};
  int32_t pid = -1;
  for (const auto& k : cases) {
    for (int32_t type : k.second) {
      SCOPED_TRACE(k.first + " as type " + std::to_string(type));
      SheetConverter* c = plugin_.cls->initWithPathAndFileType(k.first.c_str(), type);
      plugin_.ExpectNothing(c, folder_ + "/sheet.txt");
      EXPECT_FALSE(Exists(folder_ + "/sheet.txt"));
      // Releasing a converter that was never made sends nothing.
      uint32_t sent = plugin_.requestsSent();
      plugin_.cls->release(c);
      EXPECT_EQ(plugin_.requestsSent(), sent);
      // The failures were answers: the one helper goes on.
      if (pid < 0) pid = plugin_.helperPid();
      EXPECT_EQ(plugin_.helperPid(), pid);
    }
  }
  EXPECT_GT(pid, 0);
  // Nothing but the three files is left in the folder: no partial text.
  EXPECT_EQ(std::system(("test $(ls -A '" + folder_ + "' | wc -l) = 3").c_str()), 0);
}

TEST_F(SheetBridgeTest, AnOutsideEntityIsNeverRead) {
  NEED_CONVERTER();
  Load();
  SheetConverter* c = plugin_.cls->initWithPathAndFileType(Fixture("entity.xlsx").c_str(), 2);
  EXPECT_EQ(plugin_.cls->numWorksheetsInFile(c), 3);
  bool nil = false;
  testing::internal::CaptureStderr();
  plugin_.Save(c, 0, folder_ + "/Alpha", &nil);
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(nil);
  EXPECT_NE(report.find("DOCTYPE"), std::string::npos) << report;
  EXPECT_FALSE(Exists(folder_ + "/Alpha"));
  // The other sheets still convert, and the failed one left no part of
  // its text behind.
  plugin_.Save(c, 1, folder_ + "/Beta", &nil);
  EXPECT_EQ(Slurp(folder_ + "/Beta"), Expected("beta_two.txt"));
  EXPECT_EQ(std::system(("test \"$(ls -A '" + folder_ + "')\" = Beta").c_str()), 0);
  plugin_.cls->release(c);
}

TEST_F(SheetBridgeTest, OneHelperServesTheWholeRun) {
  NEED_CONVERTER();
  Load();
  EXPECT_EQ(plugin_.helperPid(), -1);
  int32_t pid = -1;
  for (const char* file : {"three_sheets.xlsx", "three_sheets.xls"}) {
    SheetConverter* c = plugin_.cls->initWithPathAndFileType(Fixture(file).c_str(), 3);
    bool nil = false;
    plugin_.Save(c, 1, folder_ + "/beta.txt", &nil);
    EXPECT_FALSE(nil);
    EXPECT_EQ(Slurp(folder_ + "/beta.txt"), Expected("beta_two.txt"));
    plugin_.cls->release(c);
    if (pid < 0) pid = plugin_.helperPid();
    EXPECT_EQ(plugin_.helperPid(), pid) << file;
  }
  EXPECT_GT(pid, 0);
  EXPECT_EQ(kill(pid, 0), 0);
}

TEST_F(SheetBridgeTest, AKilledHelperFailsOneCallThenIsStartedAgain) {
  NEED_CONVERTER();
  Load();
  SheetConverter* c = plugin_.cls->initWithPathAndFileType(Fixture("three_sheets.xlsx").c_str(), 2);
  ASSERT_EQ(plugin_.cls->numWorksheetsInFile(c), 3);
  int32_t first = plugin_.helperPid();
  ASSERT_EQ(kill(first, SIGKILL), 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(plugin_.cls->numWorksheetsInFile(c), 0);
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("sheetbridge: the converter has stopped"), std::string::npos) << report;
  EXPECT_EQ(plugin_.cls->numWorksheetsInFile(c), 3);
  bool nil = false;
  EXPECT_EQ(plugin_.Name(c, 1, &nil), "Beta Two");
  EXPECT_GT(plugin_.helperPid(), 0);
  EXPECT_NE(plugin_.helperPid(), first);
  plugin_.cls->release(c);
}

TEST_F(SheetBridgeTest, ARequestPastItsTimeLimitEndsTheHelper) {
  NEED_CONVERTER();
  Load();
  // No workbook is read within a millisecond.
  plugin_.setTimeLimits(0, 1);
  testing::internal::CaptureStderr();
  SheetConverter* slow = plugin_.cls->initWithPathAndFileType(Fixture("three_sheets.xlsx").c_str(), 2);
  EXPECT_EQ(plugin_.cls->numWorksheetsInFile(slow), 0);
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("took longer than 0.001 s and was stopped"), std::string::npos) << report;
  EXPECT_EQ(plugin_.helperPid(), -1);
  plugin_.cls->release(slow);
  plugin_.setTimeLimits(0, 0);
  SheetConverter* c = plugin_.cls->initWithPathAndFileType(Fixture("three_sheets.xlsx").c_str(), 2);
  EXPECT_EQ(plugin_.cls->numWorksheetsInFile(c), 3);
  plugin_.cls->release(c);
}

// How many lines of the text start "sheetbridge: ".
int Reports(const std::string& text) {
  int count = 0;
  for (size_t at = text.find("sheetbridge: "); at != std::string::npos; at = text.find("sheetbridge: ", at + 1))
    count++;
  return count;
}

TEST_F(SheetBridgeTest, WithoutJavaOrTheJarEveryImportFailsAndIsReportedOnce) {
  // A bundle of the plug-in alone: no XLS2Txt.jar beside it.
  std::string resources = folder_ + "/Resources";
  ASSERT_EQ(mkdir(resources.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((resources + "/sheetbridge.bundle").c_str(), 0700), 0);
  std::string alone = resources + "/sheetbridge.bundle/libsheetbridge.so";
  std::ofstream(alone, std::ios::binary) << Slurp(path_);
  struct Case {
    std::string plugin;
    const char* java;
    const char* report;
  } cases[] = {{alone, nullptr, "XLS2Txt.jar is missing"},
               {path_, "/nonexistent/java", "cannot start the Java runtime /nonexistent/java"}};
  for (const Case& k : cases) {
    // Without the converter's jar in the build, every case is the first.
    if (k.java && !QP_CONVERTER_BUILT) continue;
    SCOPED_TRACE(k.report);
    ASSERT_TRUE(plugin_.Load(k.plugin)) << dlerror();
    if (k.java) plugin_.setJavaProgram(k.java);
    std::string workbook = Fixture("three_sheets.xlsx");
    for (int import = 0; import < 2; import++) {
      testing::internal::CaptureStderr();
      // One import: a converter for each file type in turn.
      for (int32_t type : {2, 3, 1}) {
        SheetConverter* c = plugin_.cls->initWithPathAndFileType(workbook.c_str(), type);
        plugin_.ExpectNothing(c, folder_ + "/sheet.txt");
        plugin_.cls->release(c);
      }
      std::string report = testing::internal::GetCapturedStderr();
      EXPECT_EQ(Reports(report), 1) << report;
      EXPECT_NE(report.find(k.report), std::string::npos) << report;
    }
    EXPECT_EQ(plugin_.requestsSent(), 0u);
    EXPECT_EQ(plugin_.helperPid(), -1);
    EXPECT_FALSE(Exists(folder_ + "/sheet.txt"));
    EXPECT_TRUE(plugin_.Unload(k.plugin));
  }
}

TEST_F(SheetBridgeTest, CallsOffTheMainThreadAnswerNothing) {
  Load();
  SheetConverter* made = reinterpret_cast<SheetConverter*>(1);
  std::string report;
  std::thread([&] {
    testing::internal::CaptureStderr();
    made = plugin_.cls->initWithPathAndFileType(Fixture("three_sheets.xlsx").c_str(), 2);
    report = testing::internal::GetCapturedStderr();
  }).join();
  EXPECT_EQ(made, nullptr);
  EXPECT_NE(report.find("off the main thread"), std::string::npos) << report;
  EXPECT_EQ(plugin_.requestsSent(), 0u);
}

// End to end: the plug-in found through the bundle and loaded as the import
// loads it converts a sheet, the text is read back through the buffered
// file reader, and the unloaded plug-in leaves no helper and no Java
// virtual machine behind in this process.
TEST_F(SheetBridgeTest, ConvertsThroughTheBuiltBundleAndUnloadsClean) {
  NEED_CONVERTER();
  Load();
  SheetConverter* c = plugin_.cls->initWithPathAndFileType(Fixture("three_sheets.xlsx").c_str(), 2);
  std::string target = folder_ + "/Beta Two";
  bool nil = false;
  EXPECT_EQ(plugin_.Save(c, 1, target, &nil), URL(target));
  plugin_.cls->release(c);
  int32_t pid = plugin_.helperPid();

  files::Spec spec;
  ASSERT_EQ(files::SpecFromPath(target, &spec), 0);
  int16_t ref = 0;
  ASSERT_EQ(pbHOpenDF(spec, &ref, files::kPermRead), 0);
  char buffer[64];
  BufferedFile reader;
  ASSERT_EQ(pbBReadInit(&reader, ref, buffer, sizeof buffer), 0);
  std::string expected = Expected("beta_two.txt");
  std::string text(expected.size(), '\0');
  EXPECT_EQ(pbBRead(&reader, text.data(), int32_t(text.size())), 0);
  EXPECT_EQ(text, expected);
  char more;
  EXPECT_EQ(pbBRead(&reader, &more, 1), -39);
  pbClose(ref);

  EXPECT_EQ(Slurp("/proc/self/maps").find("libjvm"), std::string::npos);
  EXPECT_TRUE(plugin_.Unload(path_));
  // The unloaded plug-in ended its helper and reaped it.
  EXPECT_NE(kill(pid, 0), 0);
}

// Runs the check tool at path; its output and exit status.
std::string RunTool(const std::string& path, int* status) {
  int out[2];
  if (pipe(out) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
  close(out[0]);
  if (spawned == 0) waitpid(pid, status, 0);
  return text;
}

TEST_F(SheetBridgeTest, TheCheckToolSaysWhetherJavaLoads) {
  std::string tool = bundle::ResourcePath("Excel Import");
  ASSERT_FALSE(tool.empty());
  int status = -1;
  if (QP_CONVERTER_BUILT) {
    EXPECT_EQ(RunTool(tool, &status), "java loaded");
    EXPECT_EQ(status, 0);
  }
  // Beside no jar, it says something else.
  std::string alone = folder_ + "/Excel Import";
  std::ofstream(alone, std::ios::binary) << Slurp(tool);
  chmod(alone.c_str(), 0700);
  std::string answer = RunTool(alone, &status);
  EXPECT_EQ(answer.rfind("no java: ", 0), 0u) << answer;
  EXPECT_NE(status, 0);
}

}  // namespace
