// Plain values of scripting calls, as the session service hands them to
// the suite, for the tests that call its methods.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/dbus/script_calls.h"

namespace scripttest {

inline dbus::ScriptValue Num(int64_t v) {
  dbus::ScriptValue s;
  s.kind = dbus::ScriptValue::kInteger;
  s.integer = v;
  return s;
}
inline dbus::ScriptValue Str(const std::string& t) {
  dbus::ScriptValue s;
  s.kind = dbus::ScriptValue::kText;
  s.text = t;
  return s;
}
inline dbus::ScriptValue Nums(std::vector<int64_t> v) {
  dbus::ScriptValue s;
  s.kind = dbus::ScriptValue::kIntegers;
  s.integers = std::move(v);
  return s;
}

}  // namespace scripttest
