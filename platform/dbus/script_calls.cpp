// The scripting interface's dictionaries turned into plain values and back
// (see script_calls.h); session_service.cpp calls these.
#include "platform/dbus/script_calls.h"

#include <gio/gio.h>

#include <limits>

#include "platform/dbus/script_calls_internal.h"

namespace dbus {
namespace {

// Keeps the scripting method names with the procedure that serves them, and converts between D-Bus
// dictionaries and plain values. The session service exports the names while it connects. For each
// call it then fetches the procedure, has ReadScriptParams check and copy the dictionary, runs the
// procedure, and gives an answer without error to ScriptReplyValue. The two globals are shared
// without a lock, so setting and reading them belong on one thread.
std::vector<std::string> gMethods;
ScriptMethodProc gProc = nullptr;

// Must accept the same types as the switch in IntegerOf: ReadScriptParams picks its branch by
// this, and a type known only here would be refused as too large.
bool IntegerType(const GVariantType* t) {
  return g_variant_type_equal(t, G_VARIANT_TYPE_BYTE) || g_variant_type_equal(t, G_VARIANT_TYPE_INT16) ||
         g_variant_type_equal(t, G_VARIANT_TYPE_UINT16) || g_variant_type_equal(t, G_VARIANT_TYPE_INT32) ||
         g_variant_type_equal(t, G_VARIANT_TYPE_UINT32) || g_variant_type_equal(t, G_VARIANT_TYPE_INT64) ||
         g_variant_type_equal(t, G_VARIANT_TYPE_UINT64);
}

// The integer of a variant of an integer type; false for a 't' too large.
bool IntegerOf(GVariant* v, int64_t* out) {
  switch (g_variant_classify(v)) {
    case G_VARIANT_CLASS_BYTE: *out = g_variant_get_byte(v); return true;
    case G_VARIANT_CLASS_INT16: *out = g_variant_get_int16(v); return true;
    case G_VARIANT_CLASS_UINT16: *out = g_variant_get_uint16(v); return true;
    case G_VARIANT_CLASS_INT32: *out = g_variant_get_int32(v); return true;
    case G_VARIANT_CLASS_UINT32: *out = g_variant_get_uint32(v); return true;
    case G_VARIANT_CLASS_INT64: *out = g_variant_get_int64(v); return true;
    case G_VARIANT_CLASS_UINT64: {
      const guint64 u = g_variant_get_uint64(v);
      // 9223372036854775807 still passes; one more has no int64_t value, so it is refused rather
      // than wrapped to a negative number.
      if (u > guint64(std::numeric_limits<int64_t>::max())) return false;
      *out = int64_t(u);
      return true;
    }
    default: return false;
  }
}

// Stops at the first bad byte, so a short key is never read past its terminator: "abc" fails at i
// = 3, "abcde" at key[4]. Bytes of non-ASCII UTF-8 fail whether char is signed or not.
bool KeywordAcceptable(const char* key) {
  for (int i = 0; i < 4; ++i)
    if (key[i] < 0x20 || key[i] > 0x7E) return false;
  return key[4] == 0;
}

}  // namespace

void SetScriptingMethods(const std::vector<std::string>& methods, ScriptMethodProc proc) {
  gMethods = methods;
  gProc = proc;
}

const std::vector<std::string>& ScriptingMethods() { return gMethods; }
ScriptMethodProc ScriptingProc() { return gProc; }

// Expects out to be empty, since a key already in it counts as a duplicate. The first bad entry
// clears out, so a refused call leaves no partial parameters.
bool ReadScriptParams(GVariant* dictionary, ScriptParams* out, std::string* problem) {
  const size_t count = g_variant_n_children(dictionary);
  if (count > kMostScriptParams) {
    *problem = std::to_string(count) + " parameters; at most " + std::to_string(kMostScriptParams) + " may be given";
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    const gchar* key = nullptr;
    GVariant* value = nullptr;
    // The key points into the dictionary's own data and stays valid after value is released; value
    // is a new reference that every turn must drop, refused or not.
    g_variant_get_child(dictionary, i, "{&sv}", &key, &value);
    bool ok = KeywordAcceptable(key) && out->find(key) == out->end();
    if (!ok) *problem = "a parameter keyword must be four printable characters, each named once";
    ScriptValue v;
    const GVariantType* t = g_variant_get_type(value);
    // A type that matches no branch, such as a boolean, leaves ok true and v as kOther, so it is
    // passed on and not refused.
    if (ok && IntegerType(t)) {
      v.kind = ScriptValue::kInteger;
      ok = IntegerOf(value, &v.integer);
      if (!ok) *problem = std::string("the integer under '") + key + "' is too large";
    } else if (ok && g_variant_type_equal(t, G_VARIANT_TYPE_STRING)) {
      gsize length = 0;
      const gchar* text = g_variant_get_string(value, &length);
      ok = length <= kMostScriptTextBytes;
      if (!ok) *problem = std::string("the text under '") + key + "' is too long";
      v.kind = ScriptValue::kText;
      if (ok) v.text.assign(text, length);
    } else if (ok && g_variant_type_is_array(t) && !g_variant_type_equal(t, G_VARIANT_TYPE_BYTESTRING) &&
               IntegerType(g_variant_type_element(t))) {
      // Byte strings are kept out by the condition above and stay kOther. A list of 16 integers
      // passes; one of 17 is refused before an element is read.
      const size_t n = g_variant_n_children(value);
      ok = n <= kMostScriptIntegers;
      if (!ok) *problem = std::string("the list under '") + key + "' is too long";
      v.kind = ScriptValue::kIntegers;
      for (size_t k = 0; ok && k < n; ++k) {
        GVariant* item = g_variant_get_child_value(value, k);
        int64_t x = 0;
        ok = IntegerOf(item, &x);
        g_variant_unref(item);
        if (ok) v.integers.push_back(x);
        else *problem = std::string("an integer under '") + key + "' is too large";
      }
    }
    g_variant_unref(value);
    if (!ok) {
      out->clear();
      return false;
    }
    (*out)[key] = std::move(v);
  }
  return true;
}

// Names win when an answer has both names and bytes. The result is a floating reference, which the
// call that sends the reply takes over.
GVariant* ScriptReplyValue(const ScriptAnswer& answer) {
  GVariantBuilder dict;
  g_variant_builder_init(&dict, G_VARIANT_TYPE("a{sv}"));
  if (answer.hasNames) {
    GVariantBuilder names;
    // The explicit type lets an empty list of names still go out as "as".
    g_variant_builder_init(&names, G_VARIANT_TYPE("as"));
    for (const std::string& n : answer.names) g_variant_builder_add(&names, "s", n.c_str());
    g_variant_builder_add(&dict, "{sv}", "----", g_variant_builder_end(&names));
  } else if (!answer.bytesKind.empty()) {
    g_variant_builder_add(&dict, "{sv}", "----",
                          g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, answer.bytes.data(), answer.bytes.size(), 1));
    g_variant_builder_add(&dict, "{sv}", "kind", g_variant_new_string(answer.bytesKind.c_str()));
  }
  if (!answer.note.empty()) g_variant_builder_add(&dict, "{sv}", "note", g_variant_new_string(answer.note.c_str()));
  return g_variant_new("(a{sv})", &dict);
}

}  // namespace dbus
