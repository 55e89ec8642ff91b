// Workbook import through the converter plug-in (see excel_import.h).
#include "io/excel_import.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "foundation/cellgrid.h"
#include "foundation/dates.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "formula/recognition.h"
#include "platform/cf/bundle.h"
#include "platform/cf/locale.h"
#include "platform/controls/control_layouts.h"
#include "platform/controls/controls.h"
#include "platform/controls/list_control.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "platform/menus/menu_layouts.h"
#include "platform/menus/menus.h"
#include "platform/nib/nib.h"
#include "platform/nib/nib_windows.h"
#include "platform/program/identity.h"
#include "platform/windows/modal_loops.h"
#include "prefs/prefs_file.h"
#include "sheet/cell_entry.h"
#include "sheet/live_data.h"

extern char** environ;

// The plug-in's C interface: the class record its one factory answers. It
// is the plug-in's own contract, version 2; the program reaches it only
// through dlopen, so the record is restated here field for field, under the
// plug-in's own names and outside any namespace: each procedure is then
// called through the very type it is defined with.
extern "C" {
typedef struct SheetConverter SheetConverter;
typedef struct XL2TextWrapperClass {
  uint32_t version;
  SheetConverter* (*initWithPathAndFileType)(const char* path, int32_t fileType);
  int32_t (*numWorksheetsInFile)(SheetConverter* converter);
  char* (*getWorksheetName)(SheetConverter* converter, int32_t index);
  char* (*saveWorksheetAsTabbedText)(SheetConverter* converter, int32_t index, const char* path);
  void (*release)(SheetConverter* converter);
  void (*freeString)(char* text);
  char* (*lastReport)(SheetConverter* converter);
} XL2TextWrapperClass;
typedef const XL2TextWrapperClass* (*JXL2TextWrapperProc)(void);
}

namespace {

using ConverterClass = XL2TextWrapperClass;
constexpr uint32_t kConverterVersion = 2;
constexpr char kFactoryName[] = "JXL2TextWrapper";

constexpr OSType kSheetLocationID = FourCC("sloc"), kCellLocationID = FourCC("cloc"),
                 kLinkBoxID = FourCC("lnkf"), kSheetListID = FourCC("wkss");
constexpr OSType kNameColumn = FourCC("name");
constexpr int32_t kHelpTopic = 4050;
constexpr OSStatus kUserCancelled = -128;
constexpr int32_t kMostSheets = 32767;      // item numbers of the list are 16-bit
constexpr size_t kLongestName = 255;
constexpr size_t kLongestReport = 200;  // bytes of a refusal's reason kept for the alert
constexpr size_t kLinkNameBytes = 31;
constexpr int32_t kJavaCheckLimitMs = 30000;
constexpr MenuID kLocationMenu = 141;

std::string gPluginForTesting;
std::string gRefusal;  // why the converter wrote no text in the last import
std::string gCheckToolForTesting;
int32_t gCheckLimitForTesting = 0;
int16_t gChoiceForTesting = -2;
int16_t gLinkForTesting = 0;

// A text answered by the plug-in, freed by it.
std::string TakeText(const ConverterClass* cls, char* text) {
  if (!text) return std::string();
  std::string out(text, strnlen(text, 65536));
  cls->freeString(text);
  return out;
}

std::string CutAtCharacter(const std::string& text, size_t most) {
  if (text.size() <= most) return text;
  size_t n = most;
  while (n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

bool IsUTF8(const std::string& text) { return !UTF8ToUnicode(text).empty() || text.empty(); }

// The plug-in's class record, loaded once a run (per module path, for the
// test's stand-in); null when the module or its factory is missing or of
// another version.
const ConverterClass* PluginClass() {
  static std::map<std::string, const ConverterClass*> loaded;
  std::string path = gPluginForTesting;
  if (path.empty()) {
    const std::string folder = bundle::ResourcePath("sheetbridge", "bundle");
    if (folder.empty()) {
      std::fprintf(stderr, "couldn't find sheetbridge.bundle\n");
      return nullptr;
    }
    path = folder + "/libsheetbridge.so";
  }
  auto it = loaded.find(path);
  if (it != loaded.end()) return it->second;
  const ConverterClass* cls = nullptr;
  if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    auto factory = reinterpret_cast<JXL2TextWrapperProc>(dlsym(module, kFactoryName));
    cls = factory ? factory() : nullptr;
    if (!cls || cls->version != kConverterVersion || !cls->initWithPathAndFileType || !cls->numWorksheetsInFile ||
        !cls->getWorksheetName || !cls->saveWorksheetAsTabbedText || !cls->release || !cls->freeString ||
        !cls->lastReport) {
      std::fprintf(stderr, "couldn't find sheetbridge.bundle principal class\n");
      cls = nullptr;
    }
  } else {
    const char* why = dlerror();
    std::fprintf(stderr, "sheetbridge.bundle failed pre-flight: %s\n", why ? why : "not loaded");
  }
  loaded[path] = cls;   // the module stays loaded for the run
  return cls;
}

// One converter of one workbook and file type, released when it goes.
class Converter {
 public:
  Converter(const std::string& path, int16_t type) : cls_(PluginClass()) {
    if (cls_) converter_ = cls_->initWithPathAndFileType(path.c_str(), type);
  }
  ~Converter() {
    if (cls_ && converter_) cls_->release(converter_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool Made() const { return converter_ != nullptr; }
  int32_t Sheets() const {
    return converter_ ? std::clamp<int32_t>(cls_->numWorksheetsInFile(converter_), 0, kMostSheets) : 0;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    const int32_t n = Sheets();
    for (int32_t i = 0; i < n; ++i)
      names.push_back(CutAtCharacter(TakeText(cls_, cls_->getWorksheetName(converter_, i)), kLongestName));
    return names;
  }
  bool Save(int32_t index, const std::string& path) const {
    return converter_ && !TakeText(cls_, cls_->saveWorksheetAsTabbedText(converter_, index, path.c_str())).empty();
  }
  // Why the last call failed, as the converter says it, without the name of
  // the exception it came as ("cell B4 holds a number that is not one").
  std::string Report() const {
    if (!converter_) return std::string();
    std::string why = CutAtCharacter(TakeText(cls_, cls_->lastReport(converter_)), kLongestReport);
    const size_t colon = why.find(": ");
    const std::string head = why.substr(0, colon);
    const std::string kException = "Exception";
    if (colon != std::string::npos && head.find(' ') == std::string::npos && head.size() > kException.size() &&
        head.compare(head.size() - kException.size(), kException.size(), kException) == 0)
      why.erase(0, colon + 2);
    return IsUTF8(why) ? why : std::string();
  }

 private:
  const ConverterClass* cls_;
  SheetConverter* converter_ = nullptr;
};

int16_t NextFileType(int16_t type) { return type == 3 ? 1 : int16_t(type + 1); }

// Step 6 of an import: the window's settings into the request and the
// preferences.
void ApplySettings(ImportInfo* info) {
  const WorkbookImportSettings& s = WorkbookSettings();
  info->makeLink = s.shouldLinkValue;
  info->sheetPlacement = s.workSheetLocation == 2 ? 1 : 0;
  if (currentPrefs) (*currentPrefs)->importLocation = s.cellLocation;
}

// Writes the sheet into a new private temporary file and imports it; the
// file is removed whatever happens. The converter puts its text in place of
// the file (written aside and renamed onto it): the name is opened once,
// refused unless it is the user's own plain file of one name (no symbolic
// link), and the import reads that open file, never the name again.
// fileSpec and fileInfo are the workbook's again on return.
int16_t ImportSheet(ImportInfo* info, const Converter& converter, int32_t index) {
  std::string folder, text;
  if (files::FindFolder(files::Folder::kTemporary, true, &folder) != kNoErr ||
      files::CreateTempFile(folder, "sheet-", program::GetIdentity().creator, FourCC("TEXT"), &text) != kNoErr)
    return kWorkbookNoText;
  int16_t held = 0;
  int16_t result = kWorkbookNoText;
  files::Spec spec{};
  gRefusal.clear();
  const bool saved = converter.Save(index, text);
  if (!saved) gRefusal = converter.Report();
  if (saved && files::OpenOwnFile(text, &held) == kNoErr && files::SpecFromPath(text, &spec) == kNoErr) {
    const files::Spec workbook = info->fileSpec;
    const files::FinderInfo workbookInfo = info->fileInfo;
    info->fileSpec = spec;
    info->textLayout = kLayoutTab;
    info->refNum = held;
    info->heldOpen = 1;
    result = DoImportExcelTextFile(info, 0);
    info->heldOpen = 0;
    info->fileSpec = workbook;
    info->fileInfo = workbookInfo;
  }
  if (held) files::Close(held);
  files::Delete(text);
  return result;
}

// Runs the tool with no arguments; its standard output (up to most bytes
// kept, the rest read and dropped) once it has ended, or false when it
// could not start or outlived the limit (it is then killed).
bool RunTool(const std::string& tool, int32_t limitMs, size_t most, std::string* out) {
  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, channel[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(tool.c_str()), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(channel[1]);
  if (spawned != 0) {
    close(channel[0]);
    return false;
  }
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  bool inTime = true;
  for (;;) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int64_t spent = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
    if (spent >= limitMs) {
      inTime = false;
      break;
    }
    pollfd p{channel[0], POLLIN, 0};
    const int ready = poll(&p, 1, int(limitMs - spent));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    char buffer[256];
    const ssize_t n = read(channel[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;   // the tool closed its output
    out->append(buffer, std::min(size_t(n), most - std::min(most, out->size())));
  }
  close(channel[0]);
  if (!inTime) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return inTime;
}

int32_t ControlValue(WindowRef window, OSType code) {
  ControlRef control = 0;
  if (ctl::GetControlByID(window, ctl::ControlID{code, 0}, &control) != 0) return 0;
  return ctl::GetControlValue(control);
}

void SetControl(WindowRef window, OSType code, int32_t value) {
  ControlRef control = 0;
  if (ctl::GetControlByID(window, ctl::ControlID{code, 0}, &control) == 0) ctl::SetControlValue(control, value);
}

void ListNotification(ControlRef list, uint32_t, uint32_t message) {
  if (message != ctl::kListItemDoubleClicked) return;
  ev::EventRef e = nullptr;
  if (ev::CreateEvent(ev::kClassCommand, ev::kCommandProcess, 0, &e) != ev::kNoErr) return;
  ev::Command command{};
  command.commandID = FourCC("ok  ");
  ev::SetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, sizeof command, &command);
  ev::SendEventToTarget(e, win::GetWindowEventTarget(ctl::GetControlOwner(list)));
  ev::ReleaseEvent(e);
}

}  // namespace

WorkbookImportSettings& WorkbookSettings() {
  static auto* settings = new WorkbookImportSettings;
  return *settings;
}

void SetWorkbookPluginForTesting(const std::string& modulePath) { gPluginForTesting = modulePath; }

std::string WorkbookRefusal() { return gRefusal; }
void SetJavaCheckForTesting(const std::string& toolPath, int32_t limitMs) {
  gCheckToolForTesting = toolPath;
  gCheckLimitForTesting = limitMs;
}
void SetSheetChoiceForTesting(int16_t answer, int16_t link) {
  gChoiceForTesting = answer;
  gLinkForTesting = link;
}

std::string LinkSheetName(const std::string& name) { return CutAtCharacter(name, kLinkNameBytes); }

int16_t FileTypeFromImportInfo(const ImportInfo* info) {
  if (info->importKind == 5) return 1;
  if (info->importKind == 11) return 2;
  if (info->fileInfo.type == FourCC("XLS8")) return 1;
  if (info->fileInfo.type == FourCC("XLSX")) return 2;
  return 3;
}

bool HaveJava() {
  const std::string tool = gCheckToolForTesting.empty() ? bundle::ResourcePath("Excel Import") : gCheckToolForTesting;
  if (tool.empty()) return false;
  static constexpr char kLoaded[] = "java loaded";
  constexpr size_t kLoadedLength = sizeof kLoaded - 1;
  std::string out;
  if (!RunTool(tool, gCheckLimitForTesting > 0 ? gCheckLimitForTesting : kJavaCheckLimitMs, kLoadedLength + 1, &out))
    return false;
  return !out.empty() && out.size() <= kLoadedLength && std::memcmp(out.data(), kLoaded, out.size()) == 0;
}

std::string GetWorksheetName(ControlRef, uint32_t item, OSType) {
  const std::vector<std::string>& names = WorkbookSettings().worksheetNames;
  return item >= 1 && item <= names.size() ? names[item - 1] : std::string();
}

OSStatus HandleDialogEvent(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  auto* state = static_cast<SheetChoiceWindow*>(data);
  ev::Command command{};
  if (!state || ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof command,
                                      nullptr, &command) != ev::kNoErr)
    return ev::kEventNotHandledErr;
  WorkbookImportSettings& s = WorkbookSettings();
  switch (command.commandID) {
    case kSheetLocationID: s.workSheetLocation = int16_t(ControlValue(state->window, kSheetLocationID)); return 0;
    case kCellLocationID: s.cellLocation = int16_t(ControlValue(state->window, kCellLocationID)); return 0;
    case kLinkBoxID: s.shouldLinkValue = int16_t(ControlValue(state->window, kLinkBoxID)); return 0;
    case FourCC("ok  "):
      s.selectedWorkSheet = int16_t(int32_t(state->list ? ctl::GetListSelection(state->list) : 0) - 1);
      win::QuitAppModalLoopForWindow(state->window);
      return 0;
    case FourCC("not!"):
      s.selectedWorkSheet = -1;
      win::QuitAppModalLoopForWindow(state->window);
      return kUserCancelled;
    case FourCC("help"): {
      ev::EventRef e = nullptr;
      if (ev::CreateEvent(FourCC("help"), FourCC("help"), 0, &e) == ev::kNoErr) {
        const int32_t topic = kHelpTopic;
        ev::SetEventParameter(e, FourCC("help"), FourCC("help"), sizeof topic, &topic);
        ev::SendEventToTarget(e, ev::GetApplicationTarget());
        ev::ReleaseEvent(e);
      }
      return ev::kEventNotHandledErr;
    }
    default: return ev::kEventNotHandledErr;
  }
}

void DisposeSheetWindow(WindowRef window) {
  ctl::DisposeWindowControls(window);
  win::DisposeWindow(window);
  if (MenuRef places = menus::GetMenuHandle(kLocationMenu)) {
    menus::DeleteMenu(kLocationMenu);
    menus::DisposeMenu(places);
  }
}

// The window "importexcel" with its controls set from the settings and the
// list of names in place of its pane; null when it cannot be made.
WindowRef MakeSheetWindow(const std::vector<std::string>& names, ControlRef* listOut) {
  nib::NibRef nib = 0;
  MenuRef places = 0;   // the cell-location pop-up's menu, the import question's
  if (nib::Open("choosetolink", &nib) == 0) {
    if (menus::CreateMenuFromNib(nib, "Import Location Menu", &places) != 0) places = 0;
    nib::Close(nib);
  }
  if (places) menus::InsertMenu(places, menus::kInsertHierarchicalMenu);
  if (nib::Open("importExcel", &nib) != 0) {
    if (places) {
      menus::DeleteMenu(kLocationMenu);
      menus::DisposeMenu(places);
    }
    return 0;
  }
  ctl::InstallNibControlFactory();
  WindowRef window = 0;
  OSStatus err = nib::CreateWindowFromLayout(nib, "importexcel", &window);
  nib::Close(nib);
  if (err != 0 || !window) {
    if (places) {
      menus::DeleteMenu(kLocationMenu);
      menus::DisposeMenu(places);
    }
    return 0;
  }
  WorkbookImportSettings& s = WorkbookSettings();
  ControlRef pane = 0;
  ControlRef list = 0;
  if (ctl::GetControlByID(window, {kSheetListID, 0}, &pane) == 0) {
    const Rect bounds = ctl::GetControlBounds(pane);
    ctl::DisposeControl(pane);
    if (ctl::CreateListControl(window, bounds, {kSheetListID, 0}, {{kNameColumn, 0, false}}, 18, 0, &list) != 0)
      list = 0;
  }
  if (!list) {
    DisposeSheetWindow(window);
    return 0;
  }
  // The group follows its buttons: the one of the setting is turned on.
  ControlRef place = 0;
  if (ctl::GetControlByID(window, {kSheetLocationID, s.workSheetLocation == 2 ? 2 : 1}, &place) == 0)
    ctl::SetControlValue(place, 1);
  ControlRef cells = 0;
  if (places && ctl::GetControlByID(window, {kCellLocationID, 0}, &cells) == 0)
    ctl::SetControlMaximum(cells, menus::CountMenuItems(places));
  SetControl(window, kCellLocationID, s.cellLocation);
  SetControl(window, kLinkBoxID, s.shouldLinkValue);
  s.workSheetLocation = int16_t(ControlValue(window, kSheetLocationID));
  s.cellLocation = int16_t(ControlValue(window, kCellLocationID));
  s.shouldLinkValue = int16_t(ControlValue(window, kLinkBoxID));
  s.worksheetNames = names;
  ctl::ListCallbacks callbacks{};
  callbacks.itemText = GetWorksheetName;
  callbacks.notification = ListNotification;
  ctl::SetListCallbacks(list, callbacks);
  ctl::AddListItems(list, uint32_t(names.size()));
  ctl::RevealListItem(list, 1);
  *listOut = list;
  return window;
}

int16_t SelectSheetToImport(const std::vector<std::string>& names) {
  WorkbookImportSettings& s = WorkbookSettings();
  s.selectedWorkSheet = -1;
  if (gChoiceForTesting != -2) {
    s.worksheetNames = names;
    s.shouldLinkValue = gLinkForTesting;
    s.selectedWorkSheet = gChoiceForTesting;
    return gChoiceForTesting;
  }
  if (ShowNoWindows) return -1;
  SheetChoiceWindow state;
  state.window = MakeSheetWindow(names, &state.list);
  if (!state.window) return -1;
  static const ev::EventTypeSpec kCommands[] = {{ev::kClassCommand, ev::kCommandProcess}};
  EventHandlerRef handler = 0;
  ev::InstallEventHandler(win::GetWindowEventTarget(state.window), HandleDialogEvent, 1, kCommands, &state, &handler);
  win::ShowWindow(state.window);
  win::SelectWindow(state.window);
  if (win::RunAppModalLoopForWindow(state.window) == win::kModalLoopCancelledErr) s.selectedWorkSheet = -1;
  win::HideWindow(state.window);
  if (handler) ev::RemoveEventHandler(handler);
  DisposeSheetWindow(state.window);
  return s.selectedWorkSheet;
}

namespace {

// The sheet of the name (ignoring case; the first of the workbook when the
// name is empty), or -1.
int16_t SheetNamed(const std::vector<std::string>& names, const char* name) {
  if (!name[0]) return names.empty() ? int16_t(-1) : int16_t(0);
  for (size_t i = 0; i < names.size() && i < size_t(INT16_MAX); ++i)
    if (cf::EqualIgnoringCase(names[i], name)) return int16_t(i);
  return -1;
}

}  // namespace

int16_t ImportExcelFile(ImportInfo* info) {
  WorkbookImportSettings& s = WorkbookSettings();
  s.workSheetLocation = info->sheetPlacement ? 2 : 1;
  s.cellLocation = currentPrefs ? (*currentPrefs)->importLocation : 4;
  s.shouldLinkValue = 0;
  const std::string path = files::SpecPath(info->fileSpec);
  int16_t type = FileTypeFromImportInfo(info);
  // The converter always runs on Java here, whatever system version the
  // platform reports.
  if (!HaveJava()) return kWorkbookNoJava;
  for (int attempt = 0; attempt < 3; ++attempt, type = NextFileType(type)) {
    Converter converter(path, type);
    if (!converter.Made()) return kImportBridgeMissing;
    if (converter.Sheets() <= 0) continue;
    const std::vector<std::string> names = converter.Names();
    const int16_t chosen = info->noSheetChoice ? SheetNamed(names, info->sheetName) : SelectSheetToImport(names);
    if (chosen < 0 || size_t(chosen) >= names.size()) return kWorkbookNoSheet;
    ApplySettings(info);
    const int16_t result = ImportSheet(info, converter, chosen);
    // The link records which sheet it follows, by the name it can store.
    if (info->makeLink) {
      const std::string name = LinkSheetName(names[size_t(chosen)]);
      unsigned char stored[kLinkNameBytes + 1];
      stored[0] = uint8_t(name.size());
      std::memcpy(stored + 1, name.data(), name.size());
      SetXL5Info(1, stored);
    }
    return result;
  }
  return kImportBridgeMissing;
}

int16_t UpdateExcelLink(ImportInfo* info, const unsigned char* sheetName) {
  if (!sheetName) return kImportNoLink;
  const std::string wanted(reinterpret_cast<const char*>(sheetName + 1), sheetName[0]);
  if (!IsUTF8(wanted)) return kImportNoLink;
  Converter converter(files::SpecPath(info->fileSpec), FileTypeFromImportInfo(info));
  if (!converter.Made()) return kImportBridgeMissing;
  const std::vector<std::string> names = converter.Names();
  if (names.empty()) return kImportBridgeMissing;
  int32_t found = -1;
  for (size_t i = 0; i < names.size(); ++i)
    if (cf::EqualIgnoringCase(LinkSheetName(names[i]), LinkSheetName(wanted))) found = int32_t(i);
  if (found < 0) return kImportNoLink;
  ApplySettings(info);
  return ImportSheet(info, converter, found);
}

namespace {

// The digits of text from at, count of them, as a number; -1 when any is not
// a digit.
int32_t Digits(const std::string& text, size_t at, size_t count) {
  if (at + count > text.size()) return -1;
  int32_t n = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    n = n * 10 + (text[i] - '0');
  }
  return n;
}

// "HH:MM:SS" or "HH:MM:SS.mmm" at text[at] to the end: the seconds into the
// day, or -1.
double TimeOfDay(const std::string& text, size_t at) {
  const size_t left = text.size() - at;
  if ((left != 8 && left != 12) || text[at + 2] != ':' || text[at + 5] != ':') return -1;
  if (left == 12 && text[at + 8] != '.') return -1;
  const int32_t h = Digits(text, at, 2), m = Digits(text, at + 3, 2), sec = Digits(text, at + 6, 2);
  const int32_t ms = left == 12 ? Digits(text, at + 9, 3) : 0;
  if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59 || ms < 0) return -1;
  return h * 3600.0 + m * 60.0 + sec + ms / 1000.0;
}

// The converter's ISO 8601 form of a date, a date and time, or a time of day
// as the seconds since 1904 and the recognition kind typing it gives; false
// for any other text.
bool ConverterDate(const std::string& text, double* seconds, int16_t* kind) {
  if (text.size() != 10 && (text.size() < 19 || text[10] != 'T')) {
    const double time = text.size() <= 12 ? TimeOfDay(text, 0) : -1;
    if (time < 0) return false;
    *seconds = time;
    *kind = kRecognisedTime;
    return true;
  }
  if (text[4] != '-' || text[7] != '-') return false;
  const int32_t y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
  static const int8_t kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1]) return false;
  if (mo == 2 && d == 29 && !(y % 4 == 0 && (y % 100 != 0 || y % 400 == 0))) return false;
  double time = 0;
  if (text.size() > 10 && (time = TimeOfDay(text, 11)) < 0) return false;
  LongDateRec date{};
  date.year = int16_t(y);
  date.month = int16_t(mo);
  date.day = int16_t(d);
  *seconds = double(LongDateToSeconds(&date)) + time;
  *kind = text.size() > 10 ? kRecognisedDateTime : kRecognisedDate;
  return true;
}

}  // namespace

int32_t ReadConverterDates(Handle cells) {
  const int32_t size = CellGetSize(cells);
  const int16_t rows = CellSizeRows(size), columns = CellSizeColumns(size);
  int32_t made = 0;
  for (int16_t r = 0; r <= rows; ++r) {
    for (int16_t c = 0; c <= columns; ++c) {
      tCell cell{};
      if (CellGetIfThereIsOne(cells, &cell, r, c) != 0 || cell.flags != kCellText) continue;
      double seconds = 0;
      int16_t kind = 0;
      if (!ConverterDate(std::string(cell.text, strnlen(cell.text, sizeof cell.text)), &seconds, &kind)) continue;
      tCell date{};
      date.number.value = seconds;
      SetInitialFormat(&date, kind);
      if (CellFFSet(cells, &date, r, c) == 0) ++made;
    }
  }
  return made;
}
