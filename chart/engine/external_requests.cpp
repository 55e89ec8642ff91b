// Reading the request header, and carrying a request out with the
// preferences restored afterwards whatever happens.
#include "chart/engine/external_requests.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "platform/memory/owned_handle.h"
#include "prefs/prefs_file.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/default_formats.h"
#include "drawkit/fonts.h"
#include "foundation/handles.h"
#include "foundation/keywords.h"
#include "foundation/messages.h"
#include "ui/windows/window_events.h"
#include "document/notebook_services.h"

// Reads a request header into a record and builds the chart it asks for through a table of
// replaceable steps. ExtenalToCell parses the first line and turns the rest of the text into
// cells. ProcessExternData then copies the record into the shared XData, changes preferences and
// globals for the length of the request, and calls Run. Run goes through library, template, data
// sheet, frame, chart and clipboard in that order, and stops at the first step that fails. The
// frame and 3D helpers take their sizes from XData, so it must be filled before they are called.
XDataRec XData;

namespace {

// These numbers are compared with the item numbers that KeywordOf answers, so their order must
// follow the keyword list. They start at 1 because 0 means that a word is no keyword.
enum : int16_t {
  kSignature = 1, kChart, kHeight, kWidth, kPlain, kOption, kHidden, kSecondText, kFont, kFontSize, kLibrary,
};
// 63 bytes and a final zero fill the 64-byte fields of XDataRec. The same 63 bytes fit a 64-byte
// name that starts with its length.
constexpr int32_t kTextMax = 63;

// A copy of the caller's table, so that table need not outlive the call that sets it. Until then
// every step is null.
ExternalRequestServices gRequest;
KeyControl gKeywords{};

bool Space(char c) { return c == ' ' || c == '\t'; }

// The keyword number of a word, 0 when it is not one.
int16_t KeywordOf(const char* word, int32_t length) {
  if (length <= 0) return 0;
  // The list is loaded when the first word is looked up. When loading fails no word is a keyword,
  // so ImportParams answers that the line is no request.
  if (!gKeywords.strings && InitKeywords(&gKeywords, kRequestKeywords)) return 0;
  return TokenKeyword(&gKeywords, word, length);
}

void CopyText(char* destination, const std::string& text) {
  // Longer text is cut without an error. The bytes behind the final zero keep what they held.
  const size_t n = std::min<size_t>(text.size(), kTextMax);
  std::memcpy(destination, text.data(), n);
  destination[n] = 0;
}

// A number value, truncated to a whole number of points within 0 to 65535.
uint16_t NumberOf(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  double v = std::strtod(start, &end);
  // Text with no number, zero, a negative number and NaN all give 0, which the record takes as
  // "not given". The test is written as !(v > 0) because v <= 0 would let NaN through.
  if (end == start || !(v > 0)) return 0;
  // The limit is tested before the cast, since converting a double that does not fit is undefined.
  // 72.9 gives 72 and 70000 gives 65535.
  return v >= 65535 ? 65535 : uint16_t(v);
}

std::string Trimmed(const char* p, const char* end) {
  while (p < end && Space(*p)) p++;
  while (end > p && Space(end[-1])) end--;
  return std::string(p, end);
}

// Calls a step of the request: a missing one does nothing and answers 0,
// false or null.
template <class Answer, class... Params>
auto Request(Answer (*ExternalRequestServices::*step)(Params...), EntryArg<Params>... args) {
  return CallEntry(gRequest, step, std::forward<Params>(args)...);
}
// Whether a step that answers 0 when done was done: a missing one was not.
template <class Answer, class... Params>
bool Done(Answer (*ExternalRequestServices::*step)(Params...), EntryArg<Params>... args) {
  return CallEntryOr(gRequest, 1, step, std::forward<Params>(args)...) == 0;
}

// Carries out the request; 1 chart made, 0 nothing to make, -1 failed.
int Run(Handle cells) {
  const std::string library = XData.libraryName;
  if (!library.empty()) {
    // The name is checked first, so openLibrary is never handed one with a folder in it.
    if (!IsBareLibraryName(library) || !Done(&ExternalRequestServices::openLibrary, library)) return -1;
  }
  // A request may name a library alone; it ends here without a beep.
  if (XData.chartName[0] == 0) return 0;
  int16_t count = 0;
  const TemplateDesc* catalogue = Request(&ExternalRequestServices::collectTemplates, &count);
  uint8_t name[64];
  // The catalogue search wants a length-prefixed name. ProcessExternData has forced a zero into
  // the last byte of chartName, so the length is 63 at most and fits the buffer.
  name[0] = uint8_t(std::strlen(XData.chartName));
  std::memcpy(name + 1, XData.chartName, name[0]);
  // Every exit from here on must call this, or the collected templates are not given back.
  auto toss = [] { Request(&ExternalRequestServices::tossTemplates); };
  if (!ICLScanChartNames(name, catalogue, count, &NewChartToPlot)) {
    toss();
    return 0;
  }
  const bool open = Request(&ExternalRequestServices::documentWindowOpen);
  // The chain stops at the first step that fails, and a document is made only when no window is
  // open. Later steps rely on the earlier ones: the data need the sheet.
  if ((!open && !Done(&ExternalRequestServices::newDocument)) || !Done(&ExternalRequestServices::addDataSheet) ||
      !Done(&ExternalRequestServices::pasteData, cells) || !Done(&ExternalRequestServices::selectAll) ||
      !Done(&ExternalRequestServices::newDrawingPage)) {
    toss();
    return -1;
  }
  NewChartToPlotOptions = 0;
  const WindowRef window = GetCurrentDocumentWindow();
  const ChartKind kind = ChartKindOrNone(NewChartToPlot.kind());
  // The requested size comes last because it moves only the right and bottom edges of the default
  // frame, whose top left corner it needs.
  MakeDefPlotFrame(window, kind, &NewChartsPlotFrame);
  MakeDef3DOptions(window, kind, &NewChartsPlotFrame);
  MakeUserRequestPlotFrame(kind, &NewChartsPlotFrame);
  // MakeUserRequest3D writes bytes 8 to 19, hence the least size of 20.
  if (NewCharts3dOptions && mem::GetSize(NewCharts3dOptions) >= 20) MakeUserRequest3D(reinterpret_cast<uint8_t*>(*NewCharts3dOptions));
  Request(&ExternalRequestServices::displayChartPage);
  int result = -1;
  if (Request(&ExternalRequestServices::newChart, 0u) > 0) {
    if (!(XData.flags & kRequestHidden)) Request(&ExternalRequestServices::showDocument);
    // A chart that was made but did not reach the clipboard still counts as a failure.
    result = Done(&ExternalRequestServices::putSelectionOnClipboard) ? 1 : -1;
  }
  if (NewCharts3dOptions) {
    mem::DisposeHandle(NewCharts3dOptions);
    // The global is cleared along with the handle, so that nothing later uses or frees it again.
    NewCharts3dOptions = nullptr;
  }
  toss();
  return result;
}

}  // namespace

void SetExternalRequestServices(const ExternalRequestServices* services) {
  gRequest = services ? *services : ExternalRequestServices{};
}
const ExternalRequestServices& ExternalRequestServicesNow() { return gRequest; }

// Reads with one cursor that only moves forward. Unknown entries are skipped, flags add up, and a
// value given twice keeps the last one. A bare signature with its semicolon is a valid request
// with nothing in it.
int16_t ImportParams(const char* header, int32_t length, XDataRec* r) {
  const char* p = header;
  const char* end = header + length;
  // Answers the length, 0 when the next character cannot be part of a word. Bytes from 0x80 up
  // count as letters, so keywords may hold accented characters.
  auto word = [&](const char** start) {
    while (p < end && Space(*p)) p++;
    *start = p;
    while (p < end && (std::isalnum(uint8_t(*p)) || uint8_t(*p) >= 0x80)) p++;
    return int32_t(p - *start);
  };
  auto skipSpace = [&] {
    while (p < end && Space(*p)) p++;
  };
  auto skipEntry = [&] {
    while (p < end && *p != ';') p++;
    // Steps over the semicolon too; otherwise the main loop would meet it again and never get on.
    if (p < end) p++;
  };
  const char* w = nullptr;
  int32_t n = word(&w);
  if (KeywordOf(w, n) != kSignature) return kNotARequest;
  skipSpace();
  if (p >= end || *p != ';') return kNotARequest;
  p++;
  for (;;) {
    skipSpace();
    if (p >= end) break;
    n = word(&w);
    const int16_t key = KeywordOf(w, n);
    if (key == 0 || key == kSignature) {
      skipEntry();
      continue;
    }
    // These keywords count by being there. Whatever follows them up to the semicolon is ignored.
    if (key == kPlain || key == kOption || key == kHidden) {
      r->flags |= key == kPlain ? kRequestPlain : key == kOption ? kRequestOption : kRequestHidden;
      skipEntry();
      continue;
    }
    skipSpace();
    if (p >= end || *p != '=') {
      skipEntry();
      continue;
    }
    p++;
    const char* value = p;
    while (p < end && *p != ';') p++;
    // A value runs to the next semicolon and so cannot contain one; the last entry may end with
    // the line instead. " 300 " becomes "300".
    const std::string text = Trimmed(value, p);
    if (p < end) p++;
    switch (key) {
      case kChart: CopyText(r->chartName, text); break;
      case kHeight: r->height = NumberOf(text); break;
      case kWidth: r->width = NumberOf(text); break;
      // The flag is set for an empty text as well, which tells it from an absent one.
      case kSecondText: r->flags |= kRequestSecondText, CopyText(r->secondText, text); break;
      case kFont: CopyText(r->fontName, text); break;
      case kFontSize: r->fontSize = NumberOf(text); break;
      case kLibrary: CopyText(r->libraryName, text); break;
      default: break;
    }
  }
  return 0;
}

Handle ExtenalToCell(Handle text, Handle request) {
  if (!text || !request || mem::GetSize(request) < int32_t(sizeof(XDataRec))) return nullptr;
  const int32_t size = mem::GetSize(text);
  const char* bytes = *text;
  // Only the first 1024 bytes are searched, so a long text without an early carriage return is
  // turned down quickly.
  const char* cr = static_cast<const char*>(std::memchr(bytes, '\r', size_t(std::min(size, kRequestHeaderMax))));
  if (!cr) return nullptr;
  const int32_t header = int32_t(cr - bytes);
  XDataRec record{};
  std::string line(bytes, size_t(header));
  if (ImportParams(line.data(), header, &record)) return nullptr;
  std::vector<char> data(*text + header + 1, *text + size);
  Handle cells = Request(&ExternalRequestServices::textToCells, data.data(), int32_t(data.size()));
  // The request handle is written only when there are cells; on a null answer it keeps its old
  // bytes.
  if (cells) std::memcpy(*request, &record, sizeof record);
  return cells;
}

bool IsBareLibraryName(const std::string& name) {
  if (name.empty() || name.size() > kTextMax || name[0] == '.' || name[0] == ' ') return false;
  // The cast matters where char is signed: without it bytes above 127 would be negative and be
  // refused as control characters.
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || uint8_t(c) < 32 || c == 127) return false;
  return true;
}

int16_t ICLScanChartNames(const uint8_t* name, const TemplateDesc* catalogue, int16_t count, TemplateDesc* out) {
  // Only the letters a to z are folded; accented bytes must match exactly.
  auto fold = [](uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 32) : c; };
  for (int16_t i = 0; catalogue && i < count; i++) {
    const uint8_t* candidate = catalogue[i].name();
    // Byte 0 is the length, so names of another length drop out before any letter is compared.
    if (candidate[0] != name[0]) continue;
    bool same = true;
    for (int k = 1; k <= name[0] && same; k++) same = fold(candidate[k]) == fold(name[k]);
    if (!same) continue;
    *out = catalogue[i];
    return 1;
  }
  return 0;
}

int16_t MakeUserRequestPlotFrame(ChartKind, LargeRect* frame) {
  // Large coordinates have 256 units to the point: a width of 300 puts the right edge 76800 units
  // from the left. A size of 0 leaves the default edge.
  if (XData.width) frame->right = frame->left + int32_t(XData.width) * 256;
  if (XData.height) frame->bottom = frame->top + int32_t(XData.height) * 256;
  return 1;
}

int16_t MakeUserRequest3D(uint8_t* options) {
  const int32_t width = int32_t(XData.width) * 256, height = int32_t(XData.height) * 256;
  if (XData.width) {
    // The width goes into both fields at 8 and 12, the height into the one at 16. memcpy is used
    // because the options are plain bytes with no promised alignment.
    std::memcpy(options + 8, &width, 4);
    std::memcpy(options + 12, &width, 4);
  }
  if (XData.height) std::memcpy(options + 16, &height, 4);
  return 1;
}

void ProcessExternData(Handle cells, Handle request) {
  // Takes the cells over before the first test, so the early return disposes of them too.
  const mem::OwnedHandle ownedCells(cells, &DeleteHandle);
  if (!request || mem::GetSize(request) < int32_t(sizeof(XDataRec))) return;
  ICLInProgress = true;
  std::memcpy(&XData, *request, sizeof XData);
  // Run and the font lookup below measure these texts with strlen, which needs the final zero
  // whatever the handle held.
  XData.chartName[63] = XData.secondText[63] = XData.fontName[63] = XData.libraryName[63] = 0;
  std::vector<uint8_t> prefs;
  // The whole block is saved, not just the changed fields, so changes made during the run are
  // undone too.
  if (currentPrefs) prefs.assign(reinterpret_cast<uint8_t*>(*currentPrefs), reinterpret_cast<uint8_t*>(*currentPrefs) + kPrefsSize);
  const uint8_t fill = gConfigSeriesFill;
  const bool windows = ShowNoWindows;
  const bool hidden = (XData.flags & kRequestHidden) != 0;
  // A hidden request ends the program whatever its outcome, leaving what it
  // made itself unsaved; work the user had not saved keeps it running.
  const bool unsavedBefore = Request(&ExternalRequestServices::unsavedDocuments);
  if (hidden) ShowNoWindows = true;
  gConfigSeriesFill = (XData.flags & kRequestPlain) ? 1 : 2;
  if (currentPrefs) {
    uint8_t* p = reinterpret_cast<uint8_t*>(*currentPrefs);
    if (XData.fontSize) p[16] = uint8_t(XData.fontSize & 0xFF);
    if (XData.fontName[0]) {
      uint8_t name[64];
      name[0] = uint8_t(std::strlen(XData.fontName));
      std::memcpy(name + 1, XData.fontName, name[0]);
      int16_t family = 0;
      // A font that is not found leaves the preferred family as it is.
      if (GetFontNumber(name, &family)) std::memcpy(p + 14, &family, 2);
    }
  }
  const int outcome = Run(cells);
  // Only a failure beeps; an unknown template name answers 0 and stays silent.
  if (outcome < 0) Request(&ExternalRequestServices::beep);
  gConfigSeriesFill = fill;

  if (currentPrefs && prefs.size() == size_t(kPrefsSize) && mem::GetSize(currentPrefs) >= kPrefsSize)
    std::memcpy(*currentPrefs, prefs.data(), prefs.size());
  ICLInProgress = false;
  ShowNoWindows = windows;
  // Comes last, when the preferences and globals are back in place.
  if (hidden && !unsavedBefore) Request(&ExternalRequestServices::quit);
}
