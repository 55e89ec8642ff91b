// The script call kit and parameter readers (see script_params.h).
#include "app/script_params.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "platform/dbus/request_checks.h"
#include "platform/files/files.h"

// Holds the one current call in a shared record, through which the readers find parameters and the
// return functions fill in the answer. IACsetcall must run first, and what it points to must
// outlive the handling of the call. A reader looks its keyword up, checks kind and range, and
// hands most failures to IACparamerror. The first error put in the answer stays; later ones change
// at most lastError.
IACGlobalsRec IACglobals;

namespace {

using dbus::ScriptValue;

// Null stands both for an absent keyword and for no current call, so readers treat the two alike.
// The pointer leads into the caller's own parameters and lasts no longer than they do.
const ScriptValue* Find(const char* keyword) {
  if (!IACglobals.event) return nullptr;
  auto it = IACglobals.event->find(keyword);
  return it == IACglobals.event->end() ? nullptr : &it->second;
}

// Whether a step of the path is "..".
bool HasParentStep(const std::string& path) {
  // Whole steps are compared, so "/a/.." is refused while "/a..b" passes. The last step has no
  // slash after it; its end becomes the text's size, which also pushes start past the size and
  // ends the loop.
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

// The range is checked at 64 bits, before the caller narrows the value: 70000 read as a short is
// refused instead of turning into 4464. On false, *out is left as it was.
bool Integer(const ScriptValue& v, int64_t low, int64_t high, int64_t* out) {
  if (v.kind != ScriptValue::kInteger || v.integer < low || v.integer > high) return false;
  *out = v.integer;
  return true;
}

Handle TextHandle(const std::string& text) {
  Handle h = mem::HandleFromBytes(text.data(), int32_t(text.size()));
  return h;
}

struct ErrorName {
  int16_t number;
  const char* name;
  const char* text;
};
constexpr ErrorName kErrorNames[] = {
    {kScriptBusy, "Busy", "the program is busy (a dialog is open or a run is in progress)"},
    {kScriptCancelled, "Cancelled", "the request was cancelled before it was done"},
    {kParamWrongCount, "WrongParameter", "a parameter is wrong or missing"},
    {1101, "ImportFailed", "the data could not be imported"},
    {1102, "NoInputData", "there is no data to plot"},
    {1103, "ExportFailed", "the chart could not be exported"},
    {1104, "ChartError", "a chart error occurred"},
    {1105, "NoDataSheet", "there is no such data sheet"},
    {1106, "LibraryNotOpened", "the template library could not be opened"},
    {-1717, "NotSupported", "this is not supported"},
};

}  // namespace

void IACsetcall(const std::string& method, const dbus::ScriptParams* event, dbus::ScriptAnswer* reply) {
  IACglobals.method = method;
  IACglobals.event = event;
  IACglobals.reply = reply;
  IACglobals.lastError = 0;
  // A switch left set by an earlier call would otherwise silence this call's first parameter
  // error.
  IACglobals.nextOptional = false;
}

void IACnextparamisoptional() { IACglobals.nextOptional = true; }

// The error number is recorded even when the switch keeps it out of the answer, so the caller can
// still look at lastError. A read that succeeds does not use the switch up.
void IACparamerror(int16_t error, const char* typeName, const char* keyword) {
  IACglobals.lastError = error;
  if (IACglobals.nextOptional) {
    IACglobals.nextOptional = false;
    return;
  }
  dbus::ScriptAnswer* r = IACglobals.reply;
  if (!r || r->error != dbus::ScriptAnswer::kNoError) return;
  r->error = dbus::ScriptAnswer::kInvalidArgs;
  r->message = IACglobals.method + ": the parameter '" + keyword + "' must be of the type " + std::string(typeName) +
               (error == kParamNotFound ? " and is missing" : "") + " (error " + std::to_string(error) + ")";
}

const char* ScriptErrorName(int16_t error) {
  for (const ErrorName& e : kErrorNames)
    if (e.number == error) return e.name;
  return "Failed";
}

void IACreturnerror(int16_t error, const std::string& text) {
  dbus::ScriptAnswer* r = IACglobals.reply;
  if (!r || r->error != dbus::ScriptAnswer::kNoError) return;
  r->error = dbus::ScriptAnswer::kNamedError;
  r->errorName = ScriptErrorName(error);
  std::string message = text;
  // An empty text takes the table's wording. A number without a row, such as 42, then gives just
  // "42: " under the name "Failed".
  if (message.empty())
    for (const ErrorName& e : kErrorNames)
      if (e.number == error) message = e.text;
  r->message = std::to_string(error) + ": " + message;
}

void IACnothandlederror() { IACreturnerror(kScriptBusy, ""); }

bool IACgettextparam(const char* keyword, Handle* text) {
  *text = nullptr;
  const ScriptValue* v = Find(keyword);
  if (!v || v->kind != ScriptValue::kText) {
    IACparamerror(v ? kParamWrongType : kParamNotFound, "text", keyword);
    return false;
  }
  *text = TextHandle(v->text);
  return *text != nullptr;
}

bool IACgetlongparam(const char* keyword, int32_t* value) {
  const ScriptValue* v = Find(keyword);
  int64_t x = 0;
  if (!v || !Integer(*v, INT32_MIN, INT32_MAX, &x)) {
    IACparamerror(v ? kParamWrongType : kParamNotFound, "long integer", keyword);
    return false;
  }
  *value = int32_t(x);
  return true;
}

bool IACgetoptshortparam(const char* keyword, int16_t* value) {
  const ScriptValue* v = Find(keyword);
  // A missing parameter also returns true with 0 stored; lastError is what tells it from a 0 that
  // was really sent.
  IACglobals.lastError = v ? 0 : kParamNotFound;
  if (!v) {
    *value = 0;
    return true;
  }
  int64_t x = 0;
  if (!Integer(*v, INT16_MIN, INT16_MAX, &x)) {
    IACparamerror(kParamWrongType, "short", keyword);
    return false;
  }
  *value = int16_t(x);
  return true;
}

bool IACgetoptenumparam(const char* keyword, uint32_t* value) {
  const ScriptValue* v = Find(keyword);
  IACglobals.lastError = v ? 0 : kParamNotFound;
  if (!v) {
    *value = 0;
    return true;
  }
  // The size counts bytes, not characters, so an accented letter in UTF-8 takes two of the four.
  if (v->kind != ScriptValue::kText || v->text.size() != 4) {
    IACparamerror(kParamWrongType, "enumerated constant", keyword);
    return false;
  }
  // Read as unsigned bytes, first byte highest: "PDF " becomes 0x50444620. Signed bytes above 127
  // would spill into the higher ones.
  const auto* b = reinterpret_cast<const uint8_t*>(v->text.data());
  *value = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
  return true;
}

bool IACgetopttextparam(const char* keyword, Handle* text) {
  *text = nullptr;
  const ScriptValue* v = Find(keyword);
  IACglobals.lastError = v ? 0 : kParamNotFound;
  if (!v) return true;
  if (v->kind != ScriptValue::kText) {
    IACparamerror(kParamWrongType, "text", keyword);
    return false;
  }
  *text = TextHandle(v->text);
  return true;
}

bool IACgetoptRGBparam(const char* keyword, uint16_t rgb[3]) {
  const ScriptValue* v = Find(keyword);
  IACglobals.lastError = v ? 0 : kParamNotFound;
  if (!v) {
    rgb[0] = rgb[1] = rgb[2] = 0;
    return true;
  }
  if (v->kind != ScriptValue::kIntegers || v->integers.size() != 3) {
    // A list of two integers is answered with the wrong count, a text with the wrong type.
    IACparamerror(v->kind == ScriptValue::kIntegers ? kParamWrongCount : kParamWrongType, "RGB color", keyword);
    return false;
  }
  // A part outside 0 to 65535 is refused, not wrapped into another colour.
  for (int64_t part : v->integers)
    if (part < 0 || part > 65535) {
      IACparamerror(kParamWrongType, "RGB color", keyword);
      return false;
    }
  // Stored only after the three parts have passed, so a refused colour leaves rgb untouched.
  for (int i = 0; i < 3; ++i) rgb[i] = uint16_t(v->integers[size_t(i)]);
  return true;
}

bool IACgetoptNullparam(const char* keyword) {
  const bool present = Find(keyword) != nullptr;
  IACglobals.lastError = present ? 0 : kParamNotFound;
  return present;
}

// Puts no error in the answer itself: the caller decides what each code means. lastError tells
// only a missing parameter from a present one, and stays 0 for a bad form.
int16_t IACGetFileParam(const char* keyword, files::Spec* spec) {
  const ScriptValue* v = Find(keyword);
  IACglobals.lastError = v ? 0 : kParamNotFound;
  if (!v) return 3;
  if (v->kind != ScriptValue::kText) return 1;
  if (v->text.empty()) return 3;
  // Only a whole absolute path names a file: a relative one would be taken
  // from wherever the program happens to run.
  if (!dbus::AcceptablePath(v->text.c_str()) || v->text.find('\0') != std::string::npos) return 1;
  // A ".." step is refused: the path given is the path checked and used.
  if (HasParentStep(v->text)) return 1;
  const OSErr err = files::SpecFromPath(v->text, spec);
  return err == 0 ? 0 : 2;
}

int16_t IACGetInputFileParam(const char* keyword, files::Spec* spec) {
  const int16_t got = IACGetFileParam(keyword, spec);
  // A missing or empty file leaves the answer alone, so the caller can treat it as optional.
  if (got == 3) return 3;
  const ScriptValue* v = Find(keyword);
  const std::string path = v && v->kind == ScriptValue::kText ? v->text : std::string();
  int16_t error = 0;
  const char* problem = "";
  struct stat st {};
  if (got == 1) {
    error = kParamWrongType;
    problem = "is not a whole absolute path without \"..\"";
  } else if (got == 2 || stat(path.c_str(), &st) != 0) {
    error = files::kFileNotFoundErr;
    problem = "does not exist";
  } else if (S_ISDIR(st.st_mode)) {
    error = files::kNotAFileErr;
    problem = "is a folder";
  } else if (!S_ISREG(st.st_mode)) {
    // A FIFO or a device would block the run that opens it, or read without end.
    error = kParamErr;
    problem = S_ISFIFO(st.st_mode) ? "is a FIFO, not a file" : "is a device or socket, not a file";
  }
  if (!error) return 0;
  // Set even when an earlier error already holds the answer.
  IACglobals.lastError = error;
  dbus::ScriptAnswer* r = IACglobals.reply;
  if (r && r->error == dbus::ScriptAnswer::kNoError) {
    r->error = dbus::ScriptAnswer::kInvalidArgs;
    r->message = IACglobals.method + ": the file '" + path + "' given as '" + keyword + "' " + problem +
                 " (error " + std::to_string(error) + ")";
  }
  return 1;
}

// max counts the length byte too, so destination needs max bytes, and at least one even when max
// is 0, as the length is cleared first.
void TextHandleToPString(Handle text, uint8_t* destination, int16_t max) {
  destination[0] = 0;
  if (!text || max < 1) return;
  int32_t n = std::min<int32_t>(mem::GetSize(text), int32_t(max) - 1);
  // One length byte can count no further than 255.
  n = std::min<int32_t>(n, 255);
  const auto* bytes = reinterpret_cast<const uint8_t*>(*text);
  // Tested only after a real cut, since bytes[n] would otherwise lie past the end. With max 3,
  // "aé" (61 C3 A9) starts at n = 2; A9 is a continuation byte, so n drops to 1 and only "a" is
  // kept.
  if (n < mem::GetSize(text))
    while (n > 0 && (bytes[n] & 0xC0) == 0x80) n--;  // the cut lands on a continuation byte
  std::memcpy(destination + 1, bytes, size_t(n));
  destination[0] = uint8_t(n);
}

namespace {
// The bytes are copied into the answer, so the handle remains the caller's to dispose of. False,
// for no answer or no data, lets the caller report an error instead.
bool ReturnBytes(Handle data, const char* kind) {
  dbus::ScriptAnswer* r = IACglobals.reply;
  if (!r || !data) return false;
  const auto* b = reinterpret_cast<const uint8_t*>(*data);
  r->bytes.assign(b, b + mem::GetSize(data));
  r->bytesKind = kind;
  return true;
}
}  // namespace

bool IACreturnpdf(Handle data) { return ReturnBytes(data, "application/pdf"); }
bool IACreturnpostscript(Handle data) { return ReturnBytes(data, "application/postscript"); }

bool IACreturnnote(const std::string& text) {
  dbus::ScriptAnswer* r = IACglobals.reply;
  if (!r || text.empty()) return false;
  r->note += (r->note.empty() ? "" : " ") + text;
  return true;
}

bool IACreturnnames(const std::vector<std::string>& names) {
  dbus::ScriptAnswer* r = IACglobals.reply;
  if (!r) return false;
  // Set even for an empty list, which so differs from an answer without names.
  r->hasNames = true;
  r->names = names;
  return true;
}
