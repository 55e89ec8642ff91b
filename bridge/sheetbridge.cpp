// The sheetbridge plug-in: the converter class JXL2TextWrapper. Each
// converter is one workbook, path and file type, with the number of its
// converter object in the helper process (none when none could be made);
// the helper, one Java virtual machine running the converter class, is
// started by the first converter and kept for the rest of the run.
//
// A helper that cannot be started is tried once per workbook import: the
// converters an import makes for one workbook, one per file type, share
// that try and its one report; a converter made for another workbook, or
// for a type already tried, belongs to the next import and tries again.
// A helper that stopped (it crashed, it was killed, a request ran past its
// time limit) fails the call that found it so; the next call starts a new
// helper, and a converter whose object lived in the old one makes it again.
//
// Reports go to the standard error, each line starting "sheetbridge: ",
// and the last one of a call is kept for the caller to ask (lastReport).

#include "bridge/sheetbridge.h"

#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <string>

#include "bridge/helper_process.h"

#define QP_EXPORT extern "C" __attribute__((visibility("default")))

struct SheetConverter {
  std::string path;
  int32_t fileType = 0;
  int32_t object = 0;       // the converter object's number in the helper; 0 none
  uint32_t generation = 0;  // the helper it lives in
};

namespace {

constexpr int kStartLimitMs = 30000;
constexpr int kRequestLimitMs = 120000;
constexpr size_t kMaxPath = 4095;

tHelper gHelper;
std::string gJavaProgram;  // empty: the one found when the plug-in was built
int gStartLimitMs = 0;
int gRequestLimitMs = 0;

// The import whose helper could not be started: its workbook and the file
// types it has asked for since.
struct tFailedStart {
  bool failed = false;
  std::string path;
  std::set<int32_t> types;
} gFailedStart;

std::string gLastReport;  // the last report of the call under way

void Report(const std::string& text) {
  std::fprintf(stderr, "sheetbridge: %s\n", text.c_str());
  gLastReport = text;
}

// The plug-in's state is the main thread's alone.
bool OnMainThread() {
  if (syscall(SYS_gettid) == getpid()) {
    gLastReport.clear();  // each call starts with none
    return true;
  }
  Report("called off the main thread; answering nothing");
  return false;
}

// The Resources folder the plug-in lies in: <Resources>/sheetbridge.bundle/libsheetbridge.so.
std::string ResourcesFolder() {
  Dl_info info;
  if (!dladdr(reinterpret_cast<void*>(&ResourcesFolder), &info) || !info.dli_fname) return std::string();
  std::string path = info.dli_fname;
  for (int up = 0; up < 2; up++) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    path.erase(slash);
  }
  return path;
}

// Starts the helper for a converter of (path, type) unless it runs, or its
// start already failed in this import. False when there is no helper.
bool EnsureHelper(const std::string& path, int32_t type) {
  if (gHelper.pid > 0) return true;
  if (gFailedStart.failed && gFailedStart.path == path && !gFailedStart.types.count(type)) {
    gFailedStart.types.insert(type);
    return false;
  }
  gFailedStart = tFailedStart();
  tHelperCommand command = BuiltHelperCommand(ResourcesFolder());
  if (!gJavaProgram.empty()) command.javaProgram = gJavaProgram;
  std::string error;
  if (HelperCommandComplete(command, &error) &&
      HelperStart(&gHelper, command, gStartLimitMs ? gStartLimitMs : kStartLimitMs, &error))
    return true;
  Report(error + "; workbooks cannot be converted");
  gFailedStart.failed = true;
  gFailedStart.path = path;
  gFailedStart.types.insert(type);
  return false;
}

// Sends a request; false (reported) when the helper failed it or answered
// an error. A helper's error answer leaves the helper running.
bool Ask(const std::string& request, tHelperAnswer* answer) {
  std::string error;
  if (!HelperRequest(&gHelper, request + "\n", gRequestLimitMs ? gRequestLimitMs : kRequestLimitMs, answer,
                     &error)) {
    Report(error);
    return false;
  }
  if (answer->kind == "error") {
    Report(answer->text);
    return false;
  }
  return true;
}

// Makes the converter's object in the running helper: getInt, then
// MakeConverter. False when the workbook cannot be read as its type.
bool MakeObject(SheetConverter* c) {
  tHelperAnswer answer;
  c->object = 0;
  c->generation = gHelper.generation;
  if (!Ask("getInt", &answer)) return false;
  if (!Ask("MakeConverter " + std::to_string(c->fileType) + " " + HelperText(c->path), &answer)) return false;
  if (answer.kind != "object" || answer.number <= 0) return false;
  c->object = answer.number;
  return true;
}

// The converter's object in the running helper, made again when the helper
// it lived in has stopped; false with no helper or no object.
bool Ready(SheetConverter* c) {
  if (!c || !c->object) return false;
  if (gHelper.pid > 0 && c->generation == gHelper.generation) return true;
  if (!EnsureHelper(c->path, c->fileType)) return false;
  return MakeObject(c);
}

char* Copy(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// The file URL of an absolute path: "file://" and the path, every byte
// other than the unreserved ones and '/' written as %XX.
std::string FileURL(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : path) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      url.push_back(char(c));
    } else {
      url.push_back('%');
      url.push_back(kHex[c >> 4]);
      url.push_back(kHex[c & 15]);
    }
  }
  return url;
}

// An absolute form of path, against the current folder (which the helper
// shares) when it is relative; empty when that cannot be had.
std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char* here = getcwd(nullptr, 0);
  if (!here) return std::string();
  std::string absolute = std::string(here) + "/" + path;
  std::free(here);
  return absolute;
}

SheetConverter* InitWithPathAndFileType(const char* path, int32_t fileType) {
  if (!OnMainThread()) return nullptr;
  SheetConverter* c = new (std::nothrow) SheetConverter;
  if (!c) return nullptr;
  if (!path || std::strlen(path) > kMaxPath) return c;
  c->path = Absolute(path);
  c->fileType = fileType;
  if (c->path.empty() || c->path.size() > kMaxPath || !EnsureHelper(c->path, fileType)) return c;
  MakeObject(c);
  return c;
}

int32_t NumWorksheetsInFile(SheetConverter* c) {
  if (!OnMainThread() || !Ready(c)) return 0;
  tHelperAnswer answer;
  if (!Ask("numberOfSheets " + std::to_string(c->object), &answer) || answer.kind != "int") return 0;
  return answer.number > 0 ? answer.number : 0;
}

char* GetWorksheetName(SheetConverter* c, int32_t index) {
  if (!OnMainThread() || !Ready(c)) return nullptr;
  tHelperAnswer answer;
  if (!Ask("sheetName " + std::to_string(c->object) + " " + std::to_string(index), &answer) ||
      answer.kind != "string")
    return nullptr;
  return Copy(answer.text);
}

char* SaveWorksheetAsTabbedText(SheetConverter* c, int32_t index, const char* path) {
  if (!OnMainThread() || !path || std::strlen(path) > kMaxPath || !Ready(c)) return nullptr;
  std::string target = Absolute(path);
  if (target.empty() || target.size() > kMaxPath) return nullptr;
  tHelperAnswer answer;
  if (!Ask("writeSheetToTabDelimitedTextFile " + std::to_string(c->object) + " " + std::to_string(index) + " " +
               HelperText(target),
           &answer) ||
      answer.kind != "string")
    return nullptr;
  if (answer.text != target) {
    Report("the converter reported writing " + answer.text + ", not " + target + " as asked; ignored");
    return nullptr;
  }
  return Copy(FileURL(target));
}

void Release(SheetConverter* c) {
  if (!c || !OnMainThread()) return;
  if (c->object && gHelper.pid > 0 && c->generation == gHelper.generation) {
    tHelperAnswer answer;
    Ask("release " + std::to_string(c->object), &answer);
  }
  delete c;
}

void FreeString(char* text) {
  std::free(text);
}

char* LastReport(SheetConverter*) {
  if (syscall(SYS_gettid) != getpid() || gLastReport.empty()) return nullptr;
  return Copy(gLastReport);
}

const XL2TextWrapperClass kClass = {kXL2TextWrapperVersion, InitWithPathAndFileType, NumWorksheetsInFile,
                                    GetWorksheetName,       SaveWorksheetAsTabbedText, Release,
                                    FreeString,             LastReport};

// Unloading the plug-in (or the program's end) ends its helper.
struct tHelperOwner {
  ~tHelperOwner() { HelperStop(&gHelper); }
} gHelperOwner;

}  // namespace

QP_EXPORT const XL2TextWrapperClass* JXL2TextWrapper(void) {
  return &kClass;
}

QP_EXPORT int32_t SheetBridgeHelperPid(void) {
  return gHelper.pid;
}

QP_EXPORT uint32_t SheetBridgeRequestsSent(void) {
  return gHelper.requests;
}

QP_EXPORT void SheetBridgeSetJavaProgram(const char* path) {
  gJavaProgram = path ? path : "";
}

QP_EXPORT void SheetBridgeSetTimeLimits(int32_t startMs, int32_t requestMs) {
  gStartLimitMs = startMs > 0 ? startMs : 0;
  gRequestLimitMs = requestMs > 0 ? requestMs : 0;
}
