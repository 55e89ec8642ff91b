// The script call kit and the scripting suite's parameter readers: the
// current call (IACglobals: the method, its parameters, its answer, the last
// error and the next-parameter-optional switch), readers of required and
// optional parameters by keyword, the file reader, text to length-prefixed
// strings, and what goes into the answer (errors, names, chart bytes).
//
// Parameters are plain values of the bus call (platform/dbus/script_calls.h):
// shorts and longs any integer whose value fits, text, enumerations a
// four-character text, files an absolute UTF-8 path, colours a list of three
// integers of 0 to 65535.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dbus/script_calls.h"
#include "platform/files/file_records.h"
#include "platform/memory/memory.h"

constexpr int16_t kParamNotFound = -1701;
constexpr int16_t kParamWrongType = -1700;
constexpr int16_t kParamWrongCount = -1703;
constexpr int16_t kScriptBusy = -1708;
constexpr int16_t kScriptCancelled = -128;  // the user cancelled, or the caller gave up

struct IACGlobalsRec {
  std::string method;                        // the current call's method
  const dbus::ScriptParams* event = nullptr;
  dbus::ScriptAnswer* reply = nullptr;
  int32_t refcon = 0;
  int16_t lastError = 0;
  bool nextOptional = false;                 // the next parameter error is not replied
};
extern IACGlobalsRec IACglobals;

// Points the kit at a call; every handler does this first.
void IACsetcall(const std::string& method, const dbus::ScriptParams* event, dbus::ScriptAnswer* reply);
void IACnextparamisoptional();
// A parameter error: replied as the caller's bad arguments (naming the
// method, the type name and the keyword) unless the optional switch was
// set, which it clears.
void IACparamerror(int16_t error, const char* typeName, const char* keyword);
// An error named by its number, the message starting with the number.
void IACreturnerror(int16_t error, const std::string& text);
void IACnothandlederror();                   // -1708: busy
// The D-Bus error name (after "<service>.Error.") of a result number.
const char* ScriptErrorName(int16_t error);

// Required readers: false after a parameter error (a missing one included).
bool IACgettextparam(const char* keyword, Handle* text);
bool IACgetlongparam(const char* keyword, int32_t* value);

// Optional readers: true when read or missing (the empty value stored then),
// false after a parameter error ("short", "enumerated constant", "text",
// "RGB color").
bool IACgetoptshortparam(const char* keyword, int16_t* value);
bool IACgetoptenumparam(const char* keyword, uint32_t* value);
bool IACgetopttextparam(const char* keyword, Handle* text);
bool IACgetoptRGBparam(const char* keyword, uint16_t rgb[3]);
bool IACgetoptNullparam(const char* keyword);  // present, of any type

// A file: 0 read (it exists); 1 of the wrong type or form; 2 a path whose
// file does not exist (yet), *spec still filled in when its folder exists;
// 3 missing or empty text.
int16_t IACGetFileParam(const char* keyword, files::Spec* spec);
// A file to read: 0 an existing plain file; 3 missing or empty text; 1 any
// other (a wrong form, no such file, a folder, a FIFO or a device), the
// reply's error then naming the path.
int16_t IACGetInputFileParam(const char* keyword, files::Spec* spec);

// Copies the handle's bytes, at most max - 1, behind a length byte; a cut
// falls before a UTF-8 character, never inside one.
void TextHandleToPString(Handle text, uint8_t* destination, int16_t max);

// Chart bytes as the reply's direct object; true when put.
bool IACreturnpdf(Handle data);
bool IACreturnpostscript(Handle data);
bool IACreturnnames(const std::vector<std::string>& names);
// A note beside a successful answer (added to one already there); true when put.
bool IACreturnnote(const std::string& text);
