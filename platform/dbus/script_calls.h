// Calls of the session service's scripting interface as the program sees
// them: plain values under four-character keywords, and the answer.
//
// The interface is the service's own name with ".Scripting"; every method
// takes one a{sv} and answers one a{sv}. Before the program sees a call its
// caller is checked as for the other methods (the same user only), and the
// dictionary is checked: at most kMostScriptParams entries, each keyword
// four printable ASCII characters and named once, a text at most
// kMostScriptTextBytes long, an integer list at most kMostScriptIntegers
// long; anything else refuses the whole call with InvalidArgs. Integers of
// every D-Bus width arrive as 64-bit values (a 't' above the signed range is
// refused), texts as UTF-8, integer lists ("ai", "an", ...) as lists; other
// types arrive as present but of no usable kind.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dbus {

struct ScriptValue {
  enum Kind : uint8_t { kInteger, kText, kIntegers, kOther };
  Kind kind = kOther;
  int64_t integer = 0;
  std::string text;
  std::vector<int64_t> integers;
};
using ScriptParams = std::map<std::string, ScriptValue>;

// What a method answers. With no error, the reply holds "----": the names
// (as) when hasNames, or the bytes (ay) with "kind" their media type when
// bytesKind is not empty; else an empty dictionary. A note (what the call
// did beside what was asked, such as data left out) is "note" (s).
struct ScriptAnswer {
  enum Error : uint8_t { kNoError, kInvalidArgs, kNamedError };
  Error error = kNoError;
  std::string errorName;  // kNamedError: after "<service>.Error."
  std::string message;
  bool hasNames = false;
  std::vector<std::string> names;
  std::string bytesKind;
  std::vector<uint8_t> bytes;
  std::string note;
};

typedef void (*ScriptMethodProc)(const std::string& method, const ScriptParams& params, ScriptAnswer* answer);

// The scripting interface's methods and what their calls are handed to;
// takes effect at the next StartSessionService. No names: no interface.
void SetScriptingMethods(const std::vector<std::string>& methods, ScriptMethodProc proc);

constexpr size_t kMostScriptParams = 32;
constexpr size_t kMostScriptTextBytes = 16u << 20;
constexpr size_t kMostScriptIntegers = 16;
// A reply's bytes beyond this are refused (the bus caps a message near
// 128 MiB); the caller is asked to name a file instead.
constexpr size_t kMostReplyBytes = 64u << 20;

}  // namespace dbus
