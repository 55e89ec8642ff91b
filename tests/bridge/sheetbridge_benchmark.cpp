// A sheet of 100 000 rows by 10 columns of numbers, converted to text
// through the sheetbridge plug-in against its floor: the same converter
// class run directly, in one java process, on the same file. The plug-in's
// figure has its helper already started (the floor starts its own virtual
// machine each time); the cold figure adds one helper start.

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "bridge/sheetbridge.h"
#include "platform/cf/bundle.h"
#include "platform/files/files.h"

extern char** environ;

namespace {

std::string gFolder;    // scratch folder of the run
std::string gWorkbook;  // the large workbook

int Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = -1;
  waitpid(pid, &status, 0);
  return status;
}

std::string Jar() {
  return bundle::ResourcePath("XLS2Txt", "jar");
}

bool Prepare() {
  if (!gWorkbook.empty()) return true;
  std::string temporary;
  if (!QP_CONVERTER_BUILT || files::FindFolder(files::Folder::kTemporary, true, &temporary) != 0) return false;
  std::string pattern = temporary + "/bridge-bench-XXXXXX";
  if (!mkdtemp(pattern.data())) return false;
  gFolder = pattern;
  gWorkbook = gFolder + "/large.xlsx";
  return Run({QP_JAVA_PROGRAM, "-cp", std::string(QP_FIXTURE_JAR) + ":" + QP_POI_CLASSPATH, "MakeWorkbooks",
              "large", gWorkbook, "100000", "10"}) == 0;
}

void BM_FloorOneJavaProcess(benchmark::State& state) {
  if (!Prepare()) return state.SkipWithError("no converter or no workbook");
  for (auto _ : state) {
    int status = Run({QP_JAVA_PROGRAM, "-Xms64m", "-Xmx640M", "-cp", Jar() + ":" + QP_POI_CLASSPATH,
                      "SheetBridgeHelper", "convert", gWorkbook, "2", "0", gFolder + "/floor.txt"});
    if (status != 0) return state.SkipWithError("the direct conversion failed");
  }
}

// Converts the sheet through the plug-in; cold: with a fresh load, so that
// the figure includes the helper's start.
void Convert(benchmark::State& state, bool cold) {
  if (!Prepare()) return state.SkipWithError("no converter or no workbook");
  std::string module = bundle::ResourcePath("sheetbridge", "bundle") + "/libsheetbridge.so";
  void* handle = nullptr;
  const XL2TextWrapperClass* cls = nullptr;
  auto load = [&] {
    handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto factory = handle ? reinterpret_cast<JXL2TextWrapperProc>(dlsym(handle, "JXL2TextWrapper")) : nullptr;
    cls = factory ? factory() : nullptr;
    return cls != nullptr;
  };
  if (!load()) return state.SkipWithError("the plug-in does not load");
  if (!cold) {
    SheetConverter* warm = cls->initWithPathAndFileType(gWorkbook.c_str(), 2);
    cls->numWorksheetsInFile(warm);
    cls->release(warm);
  }
  std::string target = gFolder + "/plugin.txt";
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      dlclose(handle);
      load();
      state.ResumeTiming();
    }
    SheetConverter* c = cls->initWithPathAndFileType(gWorkbook.c_str(), 2);
    char* url = cls->saveWorksheetAsTabbedText(c, 0, target.c_str());
    bool ok = url != nullptr;
    cls->freeString(url);
    cls->release(c);
    if (!ok) return state.SkipWithError("the plug-in's conversion failed");
  }
  dlclose(handle);
}

void BM_PluginStartedHelper(benchmark::State& state) {
  Convert(state, false);
}

void BM_PluginWithHelperStart(benchmark::State& state) {
  Convert(state, true);
}

BENCHMARK(BM_FloorOneJavaProcess)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PluginStartedHelper)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PluginWithHelperStart)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Removes the scratch folder when the run ends.
struct tCleanUp {
  ~tCleanUp() {
    if (!gFolder.empty()) std::system(("rm -rf '" + gFolder + "'").c_str());
  }
} gCleanUp;

}  // namespace
