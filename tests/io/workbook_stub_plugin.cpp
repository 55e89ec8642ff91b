// A stand-in for the converter plug-in, of the same C interface, whose
// "workbooks" are small text files the tests write:
//
//   types 2 3          the file types it can be read as (none: no sheets)
//   sheet Alpha        a sheet; the lines after it are its text
//   1\t2
//   nosave Beta        a sheet whose save writes nothing, giving the reason
//                      a converter gives for a number cell that is not one
//   linksave /x/y      a sheet whose save puts a symbolic link to /x/y in
//                      place of the file, as a hostile helper might
//
// It keeps a log of the calls (StubConverterLog: "init 3 #1", "save 1 #2",
// "release #1", one a line), cleared by StubConverterClearLog.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bridge/sheetbridge.h"

struct SheetConverter {
  int id;
  std::vector<std::string> names;
  std::vector<std::string> texts;
  std::vector<bool> saves;
  std::vector<std::string> linkTo;  // the save's link target; empty: a plain save
  bool refused = false;              // the last save was of a "nosave" sheet
};

namespace {

std::string gLog;
int gNextId = 1;

char* Copy(const std::string& s) {
  char* out = static_cast<char*>(std::malloc(s.size() + 1));
  std::memcpy(out, s.c_str(), s.size() + 1);
  return out;
}

SheetConverter* Init(const char* path, int32_t type) {
  auto* c = new SheetConverter{gNextId++, {}, {}, {}, {}, false};
  gLog += "init " + std::to_string(type) + " #" + std::to_string(c->id) + "\n";
  std::ifstream in(path);
  std::string line;
  bool readable = false;
  while (std::getline(in, line)) {
    if (line.rfind("types", 0) == 0) {
      std::istringstream types(line.substr(5));
      int t;
      while (types >> t) readable = readable || t == type;
    } else if (line.rfind("linksave ", 0) == 0) {
      c->names.push_back("Linked");
      c->texts.emplace_back();
      c->saves.push_back(true);
      c->linkTo.push_back(line.substr(9));
    } else if (line.rfind("sheet ", 0) == 0 || line.rfind("nosave ", 0) == 0) {
      const bool save = line[0] == 's';
      c->names.push_back(line.substr(save ? 6 : 7));
      c->texts.emplace_back();
      c->saves.push_back(save);
      c->linkTo.emplace_back();
    } else if (!c->texts.empty()) {
      c->texts.back() += line + "\n";
    }
  }
  if (!readable) c->names.clear(), c->texts.clear(), c->saves.clear(), c->linkTo.clear();
  return c;
}

int32_t Count(SheetConverter* c) { return int32_t(c->names.size()); }

char* Name(SheetConverter* c, int32_t i) {
  return i >= 0 && size_t(i) < c->names.size() ? Copy(c->names[size_t(i)]) : nullptr;
}

char* Save(SheetConverter* c, int32_t i, const char* path) {
  gLog += "save " + std::to_string(i) + " #" + std::to_string(c->id) + " " + path + "\n";
  c->refused = i >= 0 && size_t(i) < c->names.size() && !c->saves[size_t(i)];
  if (i < 0 || size_t(i) >= c->names.size() || !c->saves[size_t(i)]) return nullptr;
  if (!c->linkTo[size_t(i)].empty()) {
    std::remove(path);
    if (symlink(c->linkTo[size_t(i)].c_str(), path) != 0) return nullptr;
    return Copy(std::string("file://") + path);
  }
  FILE* f = std::fopen(path, "wb");
  if (!f) return nullptr;
  std::fputs(c->texts[size_t(i)].c_str(), f);
  std::fclose(f);
  return Copy(std::string("file://") + path);
}

void Release(SheetConverter* c) {
  if (!c) return;
  gLog += "release #" + std::to_string(c->id) + "\n";
  delete c;
}

void FreeString(char* s) { std::free(s); }

// A sheet listed "nosave" is refused for a reason a real converter gives.
char* LastReport(SheetConverter* c) {
  return c && c->refused ? Copy("SAXException: cell B4 holds a number that is not one") : nullptr;
}

const XL2TextWrapperClass kClass = {kXL2TextWrapperVersion, Init, Count, Name, Save, Release, FreeString,
                                    LastReport};

}  // namespace

extern "C" __attribute__((visibility("default"))) const XL2TextWrapperClass* JXL2TextWrapper(void) {
  return &kClass;
}
extern "C" __attribute__((visibility("default"))) const char* StubConverterLog(void) { return gLog.c_str(); }
extern "C" __attribute__((visibility("default"))) void StubConverterClearLog(void) { gLog.clear(); }
