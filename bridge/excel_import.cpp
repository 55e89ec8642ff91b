// The check tool "Excel Import": the workbook import runs it to learn
// whether workbooks can be converted. It starts the converter's helper as
// the plug-in does (the Java runtime, the converter's jar beside the tool in
// the Resources folder, POI) and prints exactly "java loaded", with no line
// end, when the helper starts and loads the converter within the time
// limit; otherwise it prints why not, on a line, and exits with 1.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "bridge/helper_process.h"

namespace {

constexpr int kLimitMs = 20000;

std::string ToolFolder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  std::string folder(path, size_t(n));
  size_t slash = folder.rfind('/');
  return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

}  // namespace

int main() {
  tHelperCommand command = BuiltHelperCommand(ToolFolder());
  std::string error;
  if (HelperCommandComplete(command, &error)) {
    tHelper helper;
    if (HelperStart(&helper, command, kLimitMs, &error)) {
      HelperStop(&helper);
      std::fputs("java loaded", stdout);
      return 0;
    }
  }
  std::printf("no java: %s\n", error.c_str());
  return 1;
}
