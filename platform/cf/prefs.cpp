// Preference keys: the in-memory domain, its pending changes, and the file
// they are synchronised with.
//
// The file is one GVariant dictionary of type a{sv}, one key per line, each
// value annotated with its type so that it reads back as the same type:
//
//   {
//     'AutoUpdating': <true>,
//     'LastCheck': <('date', 712345678.5)>,
//     'UPCKRIgnoreVersion': <int64 530>
//   }
//
// Booleans, 64-bit integers, doubles and strings are GVariant's own; data is
// a byte array (ay), arrays are av and dictionaries a{sv}; a date is the tuple
// ('date', seconds), the only tuple a value turns into.
#include "platform/cf/prefs.h"

#include <glib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>

#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "platform/program/identity.h"

namespace prefs {

// ---- Values -----------------------------------------------------------------

Value Value::Boolean(bool b) {
  Value v;
  v.type = Type::kBoolean;
  v.boolean = b;
  return v;
}
Value Value::Integer(int64_t i) {
  Value v;
  v.type = Type::kInteger;
  v.integer = i;
  return v;
}
Value Value::Real(double d) {
  Value v;
  v.type = Type::kReal;
  v.real = d;
  return v;
}
Value Value::String(const std::string& utf8) {
  Value v;
  v.type = Type::kString;
  v.bytes = utf8;
  return v;
}
Value Value::Date(double secondsSince2001) {
  Value v;
  v.type = Type::kDate;
  v.real = secondsSince2001;
  return v;
}
Value Value::Data(const std::string& bytes) {
  Value v;
  v.type = Type::kData;
  v.bytes = bytes;
  return v;
}
Value Value::Array() {
  Value v;
  v.type = Type::kArray;
  return v;
}
Value Value::Dictionary() {
  Value v;
  v.type = Type::kDictionary;
  return v;
}

void Value::Append(const Value& item) { items.push_back(item); }

void Value::Set(const std::string& key, const Value& item) {
  for (size_t i = 0; i < keys.size(); i++) {
    if (keys[i] == key) {
      items[i] = item;
      return;
    }
  }
  keys.push_back(key);
  items.push_back(item);
}

const Value* Value::Find(const std::string& key) const {
  for (size_t i = 0; i < keys.size() && i < items.size(); i++)
    if (keys[i] == key) return &items[i];
  return nullptr;
}

bool Value::operator==(const Value& o) const {
  if (type != o.type) return false;
  switch (type) {
    case Type::kNone: return true;
    case Type::kBoolean: return boolean == o.boolean;
    case Type::kInteger: return integer == o.integer;
    case Type::kReal:
    case Type::kDate: return real == o.real;
    case Type::kString:
    case Type::kData: return bytes == o.bytes;
    case Type::kArray: return items == o.items;
    case Type::kDictionary: return keys == o.keys && items == o.items;
  }
  return false;
}

bool IsStorable(const Value& v) {
  switch (v.type) {
    case Type::kNone: return false;
    case Type::kReal:
    case Type::kDate:
      // GLib's text parser refuses subnormal numbers, which would make the
      // whole file unreadable; they are refused here instead.
      return std::isfinite(v.real) && std::fpclassify(v.real) != FP_SUBNORMAL;
    case Type::kString: return g_utf8_validate(v.bytes.data(), gssize(v.bytes.size()), nullptr);
    case Type::kArray:
      for (const Value& item : v.items)
        if (!IsStorable(item)) return false;
      return true;
    case Type::kDictionary:
      if (v.keys.size() != v.items.size()) return false;
      for (size_t i = 0; i < v.keys.size(); i++)
        if (!g_utf8_validate(v.keys[i].data(), gssize(v.keys[i].size()), nullptr) ||
            !IsStorable(v.items[i]))
          return false;
      return true;
    default: return true;
  }
}

// ---- Values to and from GVariant ----------------------------------------------

namespace {

// Only called for storable values.
GVariant* ToVariant(const Value& v) {
  switch (v.type) {
    case Type::kBoolean: return g_variant_new_boolean(v.boolean);
    case Type::kInteger: return g_variant_new_int64(v.integer);
    case Type::kReal: return g_variant_new_double(v.real);
    case Type::kString: return g_variant_new_string(v.bytes.c_str());
    case Type::kDate: return g_variant_new("(sd)", "date", v.real);
    case Type::kData:
      return g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, v.bytes.data(), v.bytes.size(), 1);
    case Type::kArray: {
      GVariantBuilder builder;
      g_variant_builder_init(&builder, G_VARIANT_TYPE("av"));
      for (const Value& item : v.items) g_variant_builder_add(&builder, "v", ToVariant(item));
      return g_variant_builder_end(&builder);
    }
    case Type::kDictionary: {
      GVariantBuilder builder;
      g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
      for (size_t i = 0; i < v.keys.size(); i++)
        g_variant_builder_add(&builder, "{sv}", v.keys[i].c_str(), ToVariant(v.items[i]));
      return g_variant_builder_end(&builder);
    }
    case Type::kNone: break;
  }
  return nullptr;
}

// False for a variant of a type no value turns into.
bool FromVariant(GVariant* g, Value* v) {
  const GVariantType* t = g_variant_get_type(g);
  if (g_variant_type_equal(t, G_VARIANT_TYPE_BOOLEAN)) {
    *v = Value::Boolean(g_variant_get_boolean(g));
  } else if (g_variant_type_equal(t, G_VARIANT_TYPE_INT64)) {
    *v = Value::Integer(g_variant_get_int64(g));
  } else if (g_variant_type_equal(t, G_VARIANT_TYPE_DOUBLE)) {
    *v = Value::Real(g_variant_get_double(g));
  } else if (g_variant_type_equal(t, G_VARIANT_TYPE_STRING)) {
    *v = Value::String(g_variant_get_string(g, nullptr));
  } else if (g_variant_type_equal(t, G_VARIANT_TYPE("(sd)"))) {
    const char* tag = nullptr;
    double seconds = 0.0;
    g_variant_get(g, "(&sd)", &tag, &seconds);
    if (g_strcmp0(tag, "date") != 0) return false;
    *v = Value::Date(seconds);
  } else if (g_variant_type_equal(t, G_VARIANT_TYPE_BYTESTRING)) {
    gsize n = 0;
    const void* bytes = g_variant_get_fixed_array(g, &n, 1);
    *v = Value::Data(n ? std::string(static_cast<const char*>(bytes), n) : std::string());
  } else if (g_variant_type_equal(t, G_VARIANT_TYPE("av"))) {
    *v = Value::Array();
    gsize n = g_variant_n_children(g);
    for (gsize i = 0; i < n; i++) {
      GVariant* child = g_variant_get_child_value(g, i);
      GVariant* inner = g_variant_get_variant(child);
      Value item;
      bool ok = FromVariant(inner, &item);
      g_variant_unref(inner);
      g_variant_unref(child);
      if (!ok) return false;
      v->Append(item);
    }
  } else if (g_variant_type_equal(t, G_VARIANT_TYPE("a{sv}"))) {
    *v = Value::Dictionary();
    GVariantIter iter;
    g_variant_iter_init(&iter, g);
    const char* key = nullptr;
    GVariant* inner = nullptr;
    while (g_variant_iter_next(&iter, "{&sv}", &key, &inner)) {
      Value item;
      bool ok = FromVariant(inner, &item);
      std::string name = key;
      g_variant_unref(inner);
      if (!ok) return false;
      v->Set(name, item);
    }
  } else {
    return false;
  }
  return true;
}

// ---- The domain and its file ---------------------------------------------------

typedef std::map<std::string, Value> Domain;

bool gLoaded = false;
Domain gValues;                      // what Get answers: the file plus pending changes
std::map<std::string, Value> gPending;  // changed keys; kNone for a removed key
std::string gProblem;
bool gDamaged = false;  // the file on disk could not be read; keep it before overwriting

std::string ApplicationDomain() { return program::GetIdentity().bundleIdentifier; }

std::string FilePath(bool createFolder) {
  std::string folder;
  if (files::FindFolder(files::Folder::kPreferences, createFolder, &folder) != kNoErr)
    return std::string();
  return folder + "/" + ApplicationDomain() + ".keys";
}

void Report(const std::string& path, const std::string& what) {
  gProblem = path + ": " + what;
  fprintf(stderr, "%s: preference keys: %s\n", program::GetIdentity().name.c_str(), gProblem.c_str());
}

// Reads the file into *domain (empty when missing or damaged). False when the
// file is there but cannot be read at all: it must then not be overwritten.
bool ReadFile(Domain* domain) {
  domain->clear();
  gProblem.clear();
  gDamaged = false;
  std::string path = FilePath(false);
  if (path.empty()) return true;
  gchar* text = nullptr;
  gsize length = 0;
  GError* error = nullptr;
  if (!g_file_get_contents(path.c_str(), &text, &length, &error)) {
    bool missing = g_error_matches(error, G_FILE_ERROR, G_FILE_ERROR_NOENT);
    if (!missing) Report(path, error->message);
    g_error_free(error);
    return missing;
  }
  GVariant* all = nullptr;
  if (strlen(text) != length) {
    Report(path, "the file holds a zero byte");
    gDamaged = true;
  } else {
    all = g_variant_parse(G_VARIANT_TYPE("a{sv}"), text, nullptr, nullptr, &error);
    if (!all) {
      Report(path, error->message);
      g_error_free(error);
      gDamaged = true;
    }
  }
  g_free(text);
  if (!all) return true;
  g_variant_ref_sink(all);
  // A key whose value is of a type we do not hold is skipped; the rest stand.
  GVariantIter iter;
  g_variant_iter_init(&iter, all);
  const char* key = nullptr;
  GVariant* inner = nullptr;
  while (g_variant_iter_next(&iter, "{&sv}", &key, &inner)) {
    Value item;
    if (FromVariant(inner, &item)) {
      (*domain)[key] = item;
    } else {
      Report(path, std::string("the key \"") + key + "\" holds a value of an unknown type");
      gDamaged = true;
    }
    g_variant_unref(inner);
  }
  g_variant_unref(all);
  return true;
}

bool WriteFile(const Domain& domain) {
  std::string path = FilePath(true);
  if (path.empty()) return false;
  std::string text = "{\n";
  bool first = true;
  for (const auto& entry : domain) {
    GVariant* key = g_variant_ref_sink(g_variant_new_string(entry.first.c_str()));
    GVariant* value = g_variant_ref_sink(g_variant_new_variant(ToVariant(entry.second)));
    gchar* keyText = g_variant_print(key, FALSE);
    gchar* valueText = g_variant_print(value, TRUE);
    text += first ? "  " : ",\n  ";
    text += keyText;
    text += ": ";
    text += valueText;
    first = false;
    g_free(keyText);
    g_free(valueText);
    g_variant_unref(key);
    g_variant_unref(value);
  }
  text += first ? "}\n" : "\n}\n";
  if (gDamaged) {
    // Keep what could not be read, in case the user wants it back.
    std::string kept = path + ".damaged";
    if (rename(path.c_str(), kept.c_str()) != 0) return false;
    gDamaged = false;
  }
  GError* error = nullptr;
  if (!g_file_set_contents_full(path.c_str(), text.data(), gssize(text.size()),
                                G_FILE_SET_CONTENTS_CONSISTENT, 0600, &error)) {
    gProblem = path + ": " + error->message;
    g_error_free(error);
    return false;
  }
  return true;
}

void Load() {
  if (gLoaded) return;
  ReadFile(&gValues);
  gLoaded = true;
}

}  // namespace

bool Get(const std::string& key, Value* value) {
  Load();
  auto it = gValues.find(key);
  if (it == gValues.end()) {
    if (value) *value = Value();
    return false;
  }
  if (value) *value = it->second;
  return true;
}

bool Set(const std::string& key, const Value& value) {
  if (key.empty() || !g_utf8_validate(key.data(), gssize(key.size()), nullptr)) return false;
  if (value.type == Type::kNone) {
    Remove(key);
    return true;
  }
  if (!IsStorable(value)) return false;
  Load();
  gValues[key] = value;
  gPending[key] = value;
  return true;
}

void Remove(const std::string& key) {
  Load();
  gValues.erase(key);
  gPending[key] = Value();
}

bool GetBoolean(const std::string& key, bool* valid) {
  Value v;
  bool ok = Get(key, &v) && v.type == Type::kBoolean;
  if (valid) *valid = ok;
  return ok && v.boolean;
}

int64_t GetInteger(const std::string& key, bool* valid) {
  Value v;
  bool ok = Get(key, &v) && v.type == Type::kInteger;
  if (valid) *valid = ok;
  return ok ? v.integer : 0;
}

std::string GetString(const std::string& key, bool* valid) {
  Value v;
  bool ok = Get(key, &v) && v.type == Type::kString;
  if (valid) *valid = ok;
  return ok ? v.bytes : std::string();
}

double GetDate(const std::string& key, bool* valid) {
  Value v;
  bool ok = Get(key, &v) && v.type == Type::kDate;
  if (valid) *valid = ok;
  return ok ? v.real : 0.0;
}

bool Synchronize() {
  Load();
  Domain merged;
  if (!ReadFile(&merged)) return false;
  for (const auto& change : gPending) {
    if (change.second.type == Type::kNone)
      merged.erase(change.first);
    else
      merged[change.first] = change.second;
  }
  if (!gPending.empty()) {
    if (!WriteFile(merged)) return false;
    gPending.clear();
  }
  gValues = std::move(merged);
  return true;
}

std::string LastLoadProblem() { return gProblem; }

double DateNow() {
  // The clock gives local time since 1904; the date is UTC since 2001.
  constexpr double kSeconds1970To2001 = 978307200.0;
  double local = clk::Now1904() - double(clk::kSeconds1904To1970);
  auto offsetAt = [](double unixSeconds) {
    std::time_t t = std::time_t(std::floor(unixSeconds));
    std::tm tm{};
    localtime_r(&t, &tm);
    return double(tm.tm_gmtoff);
  };
  double utc = local - offsetAt(local);
  utc = local - offsetAt(utc);
  return utc - kSeconds1970To2001;
}

void ForgetForTesting() {
  gLoaded = false;
  gValues.clear();
  gPending.clear();
  gProblem.clear();
  gDamaged = false;
}

}  // namespace prefs
