// Preference keys of the application domain, the program's bundle identifier.
//
// Small settings that live beside the preferences file record: the recent
// documents list, the update check's switches and dates. Each key holds a
// typed value (boolean, integer, real number, UTF-8 string, date, bytes, or
// arrays and dictionaries of these). Changes are kept in memory until
// Synchronize, which merges them into what is on disk (so another running
// copy's keys survive) and writes the file atomically:
// $XDG_CONFIG_HOME/<folder name>/<bundle identifier>.keys, in GVariant text,
// both names the program's (program/identity.h).
//
// A file that cannot be read as such is reported (LastLoadProblem and the
// standard error stream) and taken as empty; before it is first overwritten it
// is kept beside itself with ".damaged" appended. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace prefs {

// The application domain: the program's bundle identifier.
std::string ApplicationDomain();

enum class Type : uint8_t {
  kNone,  // no value (a missing key)
  kBoolean,
  kInteger,
  kReal,
  kString,  // UTF-8
  kDate,    // seconds since 1 January 2001, 00:00 UTC, in real
  kData,    // bytes
  kArray,
  kDictionary,
};

// A value: plain data, copied freely.
struct Value {
  Type type = Type::kNone;
  bool boolean = false;
  int64_t integer = 0;
  double real = 0.0;              // kReal and kDate
  std::string bytes;              // kString and kData
  std::vector<std::string> keys;  // kDictionary: the key of each item, in order
  std::vector<Value> items;       // kArray and kDictionary

  static Value Boolean(bool b);
  static Value Integer(int64_t i);
  static Value Real(double d);
  static Value String(const std::string& utf8);
  static Value Date(double secondsSince2001);
  static Value Data(const std::string& bytes);
  static Value Array();
  static Value Dictionary();

  // Arrays: appends an item. Dictionaries: sets the key's item (replacing it).
  void Append(const Value& item);
  void Set(const std::string& key, const Value& item);
  // Dictionaries: the key's item, or null.
  const Value* Find(const std::string& key) const;

  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }
};

// Whether a value can be stored: strings and dictionary keys valid UTF-8,
// reals and dates finite and not subnormal, throughout its arrays and dictionaries.
bool IsStorable(const Value& value);

// The key's value; false (and *value kNone) when the key has none.
bool Get(const std::string& key, Value* value);
// Sets the key's value in memory (Synchronize writes it). A kNone value removes
// the key. False, changing nothing, for an empty key or a value that is not
// storable.
bool Set(const std::string& key, const Value& value);
void Remove(const std::string& key);

// Typed reads. *valid (when given) tells whether the key held a value of that
// type; otherwise the answer is false, 0 or empty.
bool GetBoolean(const std::string& key, bool* valid = nullptr);
int64_t GetInteger(const std::string& key, bool* valid = nullptr);
std::string GetString(const std::string& key, bool* valid = nullptr);
double GetDate(const std::string& key, bool* valid = nullptr);

// Merges the changes made since the last synchronisation into the file's
// present contents, writes the file when there were changes, and takes the
// result as the keys' values. False when the file could not be written; the
// changes then stay pending for the next try.
bool Synchronize();

// The problem met when the file was last read ("" when none): a damaged file
// or one that could not be opened.
std::string LastLoadProblem();

// The current time as a date: seconds since 1 January 2001 UTC, following the
// program's clock (so a fake clock in tests moves it too).
double DateNow();

// Tests: forget everything held in memory, pending changes included, as at a
// new start of the program; the file is read again on next use.
void ForgetForTesting();

}  // namespace prefs
