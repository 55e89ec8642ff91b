// The scripting suite's handlers (see scripting_suite.h).
#include "app/scripting_suite.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <locale>
#include <new>

#include <sys/stat.h>

#include "app/edit_commands.h"
#include "app/script_defaults.h"
#include "app/script_libraries.h"
#include "app/script_params.h"
#include "app/script_run.h"
#include "app/script_stack.h"
#include "chart/objects/template_collection.h"
#include "docfiles/open_selection.h"
#include "docfiles/save_road.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawkit/fonts.h"
#include "foundation/dispatch.h"
#include "foundation/messages.h"
#include "platform/events/input.h"
#include "platform/files/file_records.h"
#include "platform/memory/owned_handle.h"
#include "sheet/cell_entry.h"
#include "sheet/data_window.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/root_window.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/notebook_file.h"
#include "ui/windows/window_state.h"

// Answers the scripting methods that come in over D-Bus. InstallHandlers makes the settings record
// and the data stack and registers the method names; HandleScriptCall then finds the handler,
// checks its guard and turns a nonzero result into an error answer. Handlers take no arguments:
// they read the parameters of the call that IACsetcall made current. Several of them just fill in
// the shared ScriptData, which HandlePlotChart hands to ExecuteScript, so they have to come before
// the run they are meant for. gInAEHandler marks a run or a selection in progress.
ScriptSettings* ScriptData = nullptr;
int32_t gInAEHandler = 0;

namespace {

constexpr int16_t kNotSupported = -1717;
constexpr int16_t kLibraryNotOpened = 1106;

// The first character lands in the top byte, so "PICT" gives 0x50494354. The casts to uint8_t keep
// a character above 0x7F from sign-extending over its neighbours, and the array size of 5 admits
// four-character literals alone.
constexpr uint32_t Code(const char (&c)[5]) {
  return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 | uint32_t(uint8_t(c[2])) << 8 |
         uint8_t(c[3]);
}

struct OutputRow {
  uint32_t code;
  uint8_t kind;
};
constexpr OutputRow kOutputs[] = {
    {Code("PICT"), kOutputPICT},      {Code("EPST"), kOutputEPSPreview}, {Code("EPSF"), kOutputEPS},
    {Code("EGO1"), kOutputEGO1},      {Code("JPEG"), kOutputJPEG},       {Code("8BPS"), kOutputPhotoshop},
    {Code("BMPf"), kOutputBMP},       {Code("CLPB"), kOutputClipboard},  {Code("PDF "), kOutputPDF},
    {Code("jp2 "), kOutputJPEG2000},  {Code("TIFF"), kOutputTIFF},       {Code("PNGf"), kOutputPNG},
};

// Cuts at a whole UTF-8 character: while the first byte left out is a continuation byte, the cut
// moves back. With max 4, "abcé" (5 bytes) would split the é, so 3 bytes are kept. max may be at
// most 255, the reach of the length byte, and the target needs max + 1 bytes.
void CopyPString(uint8_t* to, const std::string& from, size_t max) {
  size_t n = std::min(from.size(), max);
  while (n > 0 && n < from.size() && (uint8_t(from[n]) & 0xC0) == 0x80) n--;
  to[0] = uint8_t(n);
  std::memcpy(to + 1, from.data(), n);
}

bool Settings() {
  if (!ScriptData) ScriptData = new (std::nothrow) ScriptSettings();
  return ScriptData != nullptr;
}

// Which guard a method stands behind: the 'QPRH' settings and runs, the
// 'QPRI' selection and defaults, or none (Copy and Paste).
enum Guard { kSettingsGuard, kSelectionGuard, kNoGuard };
struct Method {
  const char* name;
  int16_t (*handler)();
  Guard guard;
};
constexpr Method kMethods[] = {
    {"PlotChart", HandlePlotChart, kSettingsGuard},       {"OpenLibrary", HandleOpenLibrary, kSettingsGuard},
    {"SetAxisLengths", HandleSetAxisLengths, kSettingsGuard}, {"SetOutputTo", HandleSetOutputTo, kSettingsGuard},
    {"GetDataFrom", HandleGetDataFrom, kSettingsGuard},   {"SetInfo3D", HandleSetInfo3D, kSettingsGuard},
    {"CloseLibrary", HandleCloseLibrary, kSettingsGuard}, {"SetOptions", HandleSetOptions, kSettingsGuard},
    {"ReturnNames", HandleReturnNames, kSettingsGuard},   {"OpenScheme", HandleOpenScheme, kSettingsGuard},
    {"CloseFile", HandleCloseFile, kSettingsGuard},       {"SelectData", HandleSelectData, kSelectionGuard},
    {"SetDefault", HandleSetDefault, kSelectionGuard},    {"SetNoDefault", HandleSetNoDefault, kSelectionGuard},
    {"Paste", HandlePaste, kNoGuard},                     {"Copy", HandleCopy, kNoGuard},
};

// Whether the folder that would hold the file at path exists.
bool FolderExists(const std::string& path) {
  // "/out.pdf" has its slash at 0 and is checked against the root; a bare "out.pdf" names no
  // folder and fails.
  const size_t slash = path.rfind('/');
  if (path.empty() || slash == std::string::npos) return false;
  struct stat st {};
  return ::stat(slash == 0 ? "/" : path.substr(0, slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The file name of a Spec, as text.
std::string SpecName(const files::Spec& spec) {
  return std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
}

// Case-insensitive for ASCII letters, otherwise byte for byte (accents count).
bool EqualString(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = uint8_t(a[i]), y = uint8_t(b[i]);
    if (x < 0x80) x = uint8_t(std::tolower(x));
    if (y < 0x80) y = uint8_t(std::tolower(y));
    if (x != y) return false;
  }
  return true;
}

}  // namespace

int16_t OutputKindOf(uint32_t enumeration) {
  for (const OutputRow& r : kOutputs)
    if (r.code == enumeration) return r.kind;
  return -1;
}

// Both stores exist before the names are registered, so a call does not arrive ahead of them. 255
// means no settings record, 254 no stack; a second call keeps the objects already made.
uint8_t InstallHandlers() {
  if (!Settings()) return 255;
  if (!gFIFOStack && InitQPIACStack(&gFIFOStack) != 0) return 254;
  std::vector<std::string> names;
  for (const Method& m : kMethods) names.push_back(m.name);
  dbus::SetScriptingMethods(names, &HandleScriptCall);
  return 0;
}

int32_t InAEHandler() { return gInAEHandler; }

void ResetScriptSettings() {
  // Freed first, because the fresh record assigned below overwrites the pointer.
  if (ScriptData && ScriptData->data) mem::DisposeHandle(ScriptData->data);
  if (ScriptData) *ScriptData = ScriptSettings{};
  gInAEHandler = 0;
}

void HandleScriptCall(const std::string& method, const dbus::ScriptParams& params, dbus::ScriptAnswer* answer) {
  const Method* m = nullptr;
  for (const Method& k : kMethods)
    if (method == k.name) m = &k;
  // Comes before the method is checked, since IACreturnerror takes no call argument and even a
  // refusal needs a current call to answer.
  IACsetcall(method, &params, answer);
  if (!m || !Settings()) {
    IACreturnerror(kNotSupported, method + " is not a method of the scripting suite");
    return;
  }
  int16_t result = 0;
  // Settings methods are refused while inOurDialog is set. Selection methods are refused then too,
  // and also during a run; Copy and Paste reach their handlers in either case.
  if (m->guard == kSettingsGuard && inOurDialog) {
    result = kScriptBusy;
  } else if (m->guard == kSelectionGuard && gInAEHandler) {
    ev::SysBeep(1);
    result = kScriptBusy;
  } else if (m->guard == kSelectionGuard && inOurDialog) {
    IACnothandlederror();
    result = kScriptBusy;
  } else {
    result = m->handler();
  }
  // A handler that writes its own error text, such as HandleOpenLibrary, returns 0 so that this
  // general one does not come on top of it.
  if (result != 0) IACreturnerror(result, "");
  // The parameters and the answer belong to the caller, so the pointers to them are dropped before
  // returning.
  IACsetcall(std::string(), nullptr, nullptr);
}

int16_t HandlePlotChart() {
  gInAEHandler = 1;
  const int16_t allow = gAllowInterrupt;
  gAllowInterrupt = 0;
  // 2. The run goes back to the current document afterwards; only a program
  // on the desktop in front gives the run its index (which lets Command-period
  // stop it and the drawing settle). A program behind or without a screen
  // goes back too, so that the next call finds the document it left.
  int16_t index = -1, current = -1;
  ASheetToken front{-1, -1};
  WindowRef window = GetCurrentDocumentWindow();
  if (window) {
    if (const WStateData* state = WindowStatePtr(window)) current = state->docIndex;
    GetFrontSheet(window, &front);
    if (IsBackgroundApp()) index = current;
  }
  // Each return below goes through here; a way out that skipped it would leave gInAEHandler set,
  // and later SelectData and SetDefault calls would be refused as busy.
  auto done = [&] {
    gAllowInterrupt = allow;
    gInAEHandler = 0;
    return int16_t(0);
  };
  Handle name = nullptr;
  if (!IACgettextparam("----", &name)) return done();
  const mem::OwnedHandle ownedName(name);
  TextHandleToPString(name, ScriptData->templateName, 32);
  if (index == -1) ShowNoWindows = true;
  const int16_t result = ExecuteScript(ScriptData, index);
  ShowNoWindows = false;
  // A result of -1 goes back to the document noted in current, for example 2. With no current
  // document, or after a stopped run's -2, nothing is switched.
  if (result >= 0 || (result == -1 && current >= 0)) {
    SwitchToDoc(result >= 0 ? result : current);
    if (WindowRef w = GetCurrentDocumentWindow(); w && front.id != -1)
      SetFrontSheet(w, GetCurrentNoteBook(), front);
  }
  return done();
}

namespace {
// A library by text or file; false when there is none.
bool LibraryParam() {
  IACnextparamisoptional();
  Handle text = nullptr;
  // Text is tried first and a file when there is no text. When neither can be had, libraryPath
  // keeps its former value.
  if (IACgetopttextparam("----", &text) && text) {
    const mem::OwnedHandle ownedText(text);
    TextHandleToPString(text, ScriptData->libraryPath, 254);
    return true;
  }
  files::Spec spec{};
  if (IACGetFileParam("----", &spec) != 0) return false;
  CopyPString(ScriptData->libraryPath, files::SpecPath(spec), 253);
  return true;
}
}  // namespace

namespace {
std::string LibraryPathText() {
  return std::string(reinterpret_cast<const char*>(ScriptData->libraryPath + 1), ScriptData->libraryPath[0]);
}
}  // namespace

// The library is opened now and named for the runs that follow; one that
// cannot be opened is answered by name and names no library for the runs.
int16_t HandleOpenLibrary() {
  if (!LibraryParam()) return 0;
  const std::string name = LibraryPathText();
  if (OpenScriptLibrary(name)) return 0;
  // Emptied so that later runs do not ask for a library that did not open; the message still has
  // the name from the copy taken above.
  ScriptData->libraryPath[0] = 0;
  IACreturnerror(kLibraryNotOpened, "\u201C" + ScriptLibraryPath(name) +
                                        "\u201D could not be opened as a library: it is missing, damaged or not a "
                                        "library this program reads.");
  return 0;
}

int16_t HandleCloseLibrary() {
  if (!LibraryParam()) return 0;
  // LibraryParam has just put this library's name into the settings in place of the former one, so
  // after a close no library is named for later runs.
  CloseALibrary(LibraryPathText());
  ScriptData->libraryPath[0] = 0;
  return 0;
}

namespace {
// Optional 32-bit integers, checked whole before any is stored: false after
// an error. With nonNegative, lengths in points that fit as 24.8 values.
bool ReadLongs(const char* const keys[3], int32_t* const fields[3], bool nonNegative) {
  int32_t v[3] = {0, 0, 0};
  bool present[3] = {false, false, false};
  for (int i = 0; i < 3; ++i) {
    present[i] = IACgetoptNullparam(keys[i]);
    if (present[i] && !IACgetlongparam(keys[i], &v[i])) return false;
    // INT32_MAX / 256 is 8388607: times 256 that is 2147483392, which still fits, while 8388608
    // would overflow.
    if (present[i] && nonNegative && (v[i] < 0 || v[i] > INT32_MAX / 256)) {
      IACparamerror(kParamWrongType, "long integer of 0 or more points that fits the page", keys[i]);
      return false;
    }
  }
  // A separate pass, so that a bad third value leaves the first two fields untouched. A field
  // whose key is absent keeps its value.
  for (int i = 0; i < 3; ++i)
    if (present[i]) *fields[i] = v[i];
  return true;
}
}  // namespace

int16_t HandleSetAxisLengths() {
  static const char* const keys[] = {"XAXS", "YAXS", "ZAXS"};
  int32_t* const fields[] = {&ScriptData->xLength, &ScriptData->yLength, &ScriptData->zLength};
  ReadLongs(keys, fields, true);
  return 0;
}

int16_t HandleSetOutputTo() {
  uint32_t code = 0;
  IACglobals.nextOptional = false;
  if (!IACgetoptenumparam("----", &code)) return 0;
  const int16_t kind = OutputKindOf(code);
  // A kind outside the table (a missing one included) is refused: taking it
  // as "export nothing" would make every later run silently empty.
  if (kind < 0) {
    IACparamerror(kParamWrongType, "enumerated constant", "----");
    return 0;
  }
  files::Spec spec{};
  const int16_t got = IACGetFileParam("TFIL", &spec);
  // A file that does not exist yet still names the output, within a folder
  // that does; a relative path or a missing folder is refused.
  if (got == 1 || (got == 2 && (!spec.name[0] || !FolderExists(files::SpecPath(spec))))) {
    IACparamerror(kParamWrongType, "file (an absolute path in an existing folder)", "TFIL");
    return 0;
  }
  // Stored after both parameters have passed, so a refused call leaves the former output in force.
  // Without a file the destination falls back to the reply, even if an earlier call named one.
  ScriptData->outputKind = uint8_t(kind);
  ScriptData->destination = kToReply;
  ScriptData->outputFile = files::Spec{};
  if ((got == 0 || got == 2) && spec.name[0]) {
    ScriptData->outputFile = spec;
    ScriptData->destination = kToFile;
  }
  return 0;
}

int16_t HandleGetDataFrom() {
  Handle text = nullptr;
  if (!IACgetopttextparam("----", &text)) return 0;
  // Owned at once, so that the early returns below free it.
  mem::OwnedHandle ownedText(text);
  uint32_t type = 0;
  if (!IACgetoptenumparam("IDTY", &type)) return 0;
  files::Spec spec{};
  const int16_t got = IACGetInputFileParam("IFYL", &spec);
  if (got == 1) return 0;
  // A missing or unlisted type counts as 1, tab; "COMD" gives 2.
  const uint8_t dataType = type == Code("COMD") ? 2 : type == Code("SPCD") ? 3 : type == Code("XLSF") ? 4 : 1;
  // A file is read now, as the run will read it, so that one that cannot
  // be read is refused here with its reason rather than answered as taken
  // (the settings stay as they were).
  if (got == 0) {
    // As in the run: no window asks anything, the answer says what failed.
    const bool keptQuiet = ShowNoWindows;
    ShowNoWindows = true;
    // A trial read: the cells are freed at the end of this block, and the settings keep just the
    // file's Spec.
    const mem::OwnedHandle cells(ImportInputFile(spec, dataType));
    ShowNoWindows = keptQuiet;
    if (!cells) return 0;
  }
  if (text) {
    if (ScriptData->data) mem::DisposeHandle(ScriptData->data);
    // Release hands the handle over to the settings; otherwise ownedText would free it on return.
    // The file name is emptied next so that an earlier file does not stand beside the new text.
    ScriptData->data = ownedText.Release();

    ScriptData->inputFile.name[0] = 0;
  }
  ScriptData->dataType = dataType;
  if (got == 0) {
    ScriptData->inputFile = spec;
    // When a call brings both text and a file, the file wins: the text stored a moment ago is
    // freed here.
    if (ScriptData->data) mem::DisposeHandle(ScriptData->data);
    ScriptData->data = nullptr;
  }
  return 0;
}

int16_t HandleSetInfo3D() {
  static const char* const keys[] = {"SROT", "SELV", "SPER"};
  int32_t* const fields[] = {&ScriptData->rotation, &ScriptData->elevation, &ScriptData->perspective};
  // The flag goes up when nothing was refused, also when the call brings none of the three values.
  if (ReadLongs(keys, fields, false)) ScriptData->flags |= kScript3DSet;
  return 0;
}

int16_t HandleSetOptions() {
  uint32_t& f = ScriptData->flags;
  uint32_t style = 0;
  if (IACgetoptenumparam("CSTY", &style)) {
    // The two low bits and kScriptSpecialColours form one choice, so each branch clears what it
    // does not set: from low bits 3, "UPAT" gives (3 & ~1) | 2 = 2. Any other code, 0 included,
    // leaves 1 alone.
    if (style == Code("USCO")) f = (f & ~3u) | kScriptSpecialColours;
    else if (style == Code("UCPT")) f = (f & ~kScriptSpecialColours) | 3u;
    else if (style == Code("UPAT")) f = (f & ~(1u | kScriptSpecialColours)) | 2u;
    else f = (f & ~(2u | kScriptSpecialColours)) | 1u;
  }
  // Cleared up front, so an option left out of this call loses the mark an earlier call gave it.
  f &= ~(kScriptFontSet | kScriptSizeSet | kScriptTextColourSet);
  Handle font = nullptr;
  if (IACgetopttextparam("FONT", &font) && font) {
    const mem::OwnedHandle ownedFont(font);
    uint8_t name[256];
    TextHandleToPString(font, name, 256);
    int16_t family = 0;
    // A font that is not found is stored as 0 and still marked as set.
    ScriptData->font = GetFontNumber(name, &family) ? family : 0;
    f |= kScriptFontSet;
  }
  int16_t size = 0;
  if (IACgetoptshortparam("SIZE", &size)) {
    // 0 is tested before the lower limit, which would otherwise make it 3 instead of 12. So 200
    // gives 127, 2 and -5 give 3, and 48 stays.
    size = size > 127 ? 127 : size == 0 ? 12 : size < 3 ? 3 : size;
    ScriptData->size = size;
    f |= kScriptSizeSet;
  }
  uint16_t rgb[3];
  if (IACgetoptRGBparam("TCOL", rgb)) {
    std::memcpy(ScriptData->textColour, rgb, sizeof rgb);
    f |= kScriptTextColourSet;
  }
  return 0;
}

std::vector<std::string> ChartTemplateNames() {
  std::vector<std::string> names;
  if (!CollectAllChartTemplates(FilterText, 0)) return names;
  // The names are copied out as strings here, before TossAllTemplates lets the catalogue go.
  for (int16_t i = 0; i < CatalogueSize(); ++i)
    if (const TemplateDesc* t = ChartTemplateAt(i))
      names.emplace_back(reinterpret_cast<const char*>(t->name() + 1), t->name()[0]);
  TossAllTemplates();
  std::locale locale = std::locale::classic();
  try {
    // This throws when the environment names a locale the system lacks; the classic one then
    // stays, which orders by byte value.
    locale = std::locale("");
  } catch (const std::exception&) {
  }
  const auto& collate = std::use_facet<std::collate<char>>(locale);
  // Names that collate as equal keep their catalogue order.
  std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    return collate.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size()) < 0;
  });
  return names;
}

int16_t HandleReturnNames() {
  IACreturnnames(ChartTemplateNames());
  return 0;
}

int16_t HandleOpenScheme() {
  IACnextparamisoptional();
  files::Spec spec{};
  if (IACGetFileParam("----", &spec) != 0) return kParamWrongCount;
  ScriptData->schemeFile = spec;
  return 0;
}

int16_t HandleCloseFile() {
  IACnextparamisoptional();
  Handle text = nullptr;
  if (!IACgetopttextparam("----", &text) || !text) return 0;
  const mem::OwnedHandle ownedText(text);
  const std::string given(*text, size_t(mem::GetSize(text)));
  int16_t save = 0;
  IACnextparamisoptional();
  IACgetoptshortparam("SFIL", &save);
  // A whole path names that one file; a bare name only a document that is
  // alone in bearing it. Nothing is switched to on the way.
  const bool path = !given.empty() && given[0] == '/';
  files::Spec spec{};
  if (path && files::SpecFromPath(given, &spec) != 0) return 0;
  int16_t match = -1, matches = 0;
  for (int16_t i = NextDocIndex(-1); i >= 0; i = NextDocIndex(i)) {
    const DocListEntry* entry = DocEntryAt(i);
    WindowRef w = entry ? entry->window : 0;
    files::Spec mine = w ? NotebookFileSpec(GetNoteBookForQPWindow(w)) : files::Spec{};
    // A notebook without a file name cannot be matched and is passed over.
    if (!mine.name[0]) continue;
    const bool same = path ? MatchFSSpecs(&spec, &mine) != 0 : EqualString(SpecName(mine), given);
    if (same) {
      if (!matches) match = i;
      matches++;
    }
  }
  if (matches == 0) return 0;
  // Two documents called "Report" and "report" both match the bare name "REPORT", so neither is
  // closed. The count is needed because match holds just the first.
  if (matches > 1) {
    IACreturnerror(kParamWrongCount, "more than one open document is called \"" + given +
                                          "\"; name it by its whole path");
    return 0;
  }
  // PushDoc and PopDoc bracket the switch. The window is fetched after it, so that the save and
  // the close both act on the matched document, and the save has to come before the close.
  PushDoc();
  SwitchToDoc(match);
  WindowRef w = GetCurrentDocumentWindow();
  if (save && CheckIfDirty()) SaveItemDo(0x73617665);  // 'save'
  if (w) DataWindClass(kMsgClose, intptr_t(w), 0);
  PopDoc();
  return 0;
}

int16_t HandleSelectData() {
  int16_t b[4] = {0, 0, 0, 0};
  const char* keys[] = {"FROW", "FCOL", "TROW", "TCOL"};
  for (int i = 0; i < 4; ++i) {
    IACnextparamisoptional();
    // A bound that could not be read is passed on as -1, apart from a 0 the caller gave.
    if (!IACgetoptshortparam(keys[i], &b[i])) b[i] = -1;
  }
  // While this is up, another selection or defaults call is refused as busy.
  gInAEHandler = 1;
  const int16_t result = SelectDefaultCells(b[0], b[1], b[2], b[3]);
  gInAEHandler = 0;
  return result;
}

int16_t HandleSetDefault() {
  files::Spec spec{};
  IACnextparamisoptional();
  if (IACGetFileParam("DOCU", &spec) == 0) DefaultDocument(&spec, nullptr);
  struct Name {
    const char* key;
    int16_t (*set)(const uint8_t*, uint8_t*, int16_t);
  } names[] = {{"SHEE", DefaultSheet}, {"PAGE", DefaultPage}, {"CHRT", DefaultChart}, {"XLSs", DefaultExcelSheet}};
  // A name is applied as soon as it is read, and a key left out or without text changes nothing.
  for (const Name& n : names) {
    Handle text = nullptr;
    IACnextparamisoptional();
    if (IACgetopttextparam(n.key, &text) && text) {
      const mem::OwnedHandle ownedText(text);
      uint8_t name[256];
      TextHandleToPString(text, name, 256);
      n.set(name, nullptr, 0);
    }
  }
  return 0;
}

int16_t HandleSetNoDefault() {
  // The presence of a key is what counts here; its value is not read.
  if (IACgetoptNullparam("DOCU")) ClearDocument(nullptr);
  if (IACgetoptNullparam("SHEE")) ClearSheet(nullptr, 0);
  if (IACgetoptNullparam("PAGE")) ClearPage(nullptr, 0);
  if (IACgetoptNullparam("CHRT")) ClearChart(nullptr, 0);
  if (IACgetoptNullparam("XLSs")) ClearExcelSheet(nullptr, 0);
  return 0;
}

int16_t HandlePaste() {
  // Checked first, so that a paste that is not possible is answered as an error and not as done.
  if (!PasteItemCheck(0, Code("past"))) return kParamWrongCount;
  PasteItemDo(Code("past"));
  return 0;
}

int16_t HandleCopy() {
  if (!CopyItemCheck(0, Code("copy"))) return kParamWrongCount;
  CopyItemDo(Code("copy"));
  return 0;
}
