// A desktop of a test's own for code that finds applications through GIO: a
// folder whose data and configuration folders hold one application, a copy
// of sleep that opens one MIME type and is its default. GLib reads the
// desktop's folders once per process, so the cases that use it run in a
// fresh run of the test program (RunInFreshProcess) with the folder's
// environment; in any other run they skip.
#pragma once

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cf/launch.h"

namespace fakedesktop {

// Set in the fresh run: the desktop's folder.
constexpr const char* kFolderVariable = "QP_FAKE_DESKTOP_FOLDER";
constexpr const char* kProgramName = "qp-test-app";

inline void WriteText(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr) << path;
  std::fputs(text.c_str(), f);
  std::fclose(f);
}

// The folder made under the build folder, unique to this process, with the
// application opening mimeType.
inline std::string Make(const std::string& mimeType) {
  std::string folder = std::string(QP_BUILD_DIR) + "/desktop_" + std::to_string(getpid());
  std::filesystem::remove_all(folder);
  for (const char* sub : {"/data/applications", "/config", "/system"})
    std::filesystem::create_directories(folder + sub);
  std::string program = folder + "/" + kProgramName;
  std::filesystem::copy_file("/bin/sleep", program);
  WriteText(folder + "/data/applications/qp-test-app.desktop",
            "[Desktop Entry]\nType=Application\nName=Test Application\nExec=" + program + " 30\nMimeType=" +
                mimeType + ";\n");
  WriteText(folder + "/config/mimeapps.list", "[Default Applications]\n" + mimeType + "=qp-test-app.desktop\n");
  return folder;
}

// The desktop's folder in the fresh run; null in any other.
inline const char* Folder() { return std::getenv(kFolderVariable); }
inline std::string Program() { return std::string(Folder()) + "/" + kProgramName; }

// The process of the application once the desktop has started it (up to two
// seconds); 0 when it has not.
inline int32_t WaitForProgram() {
  for (int k = 0; k < 200; ++k) {
    if (int32_t pid = cf::FindProcessRunning(Program())) return pid;
    usleep(10000);
  }
  return 0;
}

// Runs the tests of the filter in a new run of this program whose desktop
// is the folder (an empty folder string: a desktop of no applications at
// all). True when they all passed.
inline bool RunInFreshProcess(const std::string& filter, const std::string& folder) {
  std::string base = folder.empty() ? std::string(QP_BUILD_DIR) + "/desktop_none_" + std::to_string(getpid()) : folder;
  std::filesystem::create_directories(base + "/system");
  std::vector<std::string> env = {std::string(kFolderVariable) + "=" + base, "XDG_DATA_HOME=" + base + "/data",
                                  "XDG_DATA_DIRS=" + base + "/system", "XDG_CONFIG_HOME=" + base + "/config",
                                  "XDG_CONFIG_DIRS=" + base + "/system"};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "XDG_", 4) != 0 && std::strncmp(*e, "GTEST_", 6) != 0) env.push_back(*e);
  std::vector<char*> envp;
  for (std::string& s : env) envp.push_back(&s[0]);
  envp.push_back(nullptr);
  std::string self = std::filesystem::read_symlink("/proc/self/exe"), only = "--gtest_filter=" + filter;
  char* argv[] = {&self[0], &only[0], nullptr};
  pid_t child = 0;
  bool passed = posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()) == 0;
  int status = 0;
  passed = passed && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (folder.empty()) std::filesystem::remove_all(base);
  return passed;
}

}  // namespace fakedesktop
