// A scripting call from another program (see script_client.h).
#include "platform/dbus/script_client.h"

#include <gio/gio.h>

#include "platform/dbus/service_names.h"

namespace dbus {
namespace {

// Packs plain values into the one dictionary a scripting method takes, calls the program over the
// session bus and unpacks the outcome. CallScriptMethod derives the service names, converts each
// parameter with ValueOf, and blocks until a reply, an error or the timeout. ReadReply copies a
// reply into the answer; an error becomes either false with a failure text or true with
// answer->error set. Integers travel 64 bits wide, a width the service's reader accepts.
GVariant* ValueOf(const ScriptValue& v) {
  switch (v.kind) {
    case ScriptValue::kInteger: return g_variant_new_int64(v.integer);
    case ScriptValue::kText: return g_variant_new_string(v.text.c_str());
    case ScriptValue::kIntegers: {
      GVariantBuilder list;
      g_variant_builder_init(&list, G_VARIANT_TYPE("ax"));
      for (int64_t i : v.integers) g_variant_builder_add(&list, "x", gint64(i));
      return g_variant_builder_end(&list);
    }
    default: return g_variant_new_string("");
  }
}

// Names are appended and fields without an entry keep their old value, so the caller should pass a
// fresh answer. A "----" of another type is ignored.
void ReadReply(GVariant* reply, ScriptAnswer* answer) {
  GVariant* dictionary = g_variant_get_child_value(reply, 0);
  if (GVariant* direct = g_variant_lookup_value(dictionary, "----", nullptr)) {
    if (g_variant_is_of_type(direct, G_VARIANT_TYPE_STRING_ARRAY)) {
      answer->hasNames = true;
      gsize n = 0;
      // Only the array is ours to free; the strings belong to direct, so they are copied before it
      // is released.
      const gchar** names = g_variant_get_strv(direct, &n);
      for (gsize i = 0; i < n; ++i) answer->names.emplace_back(names[i]);
      g_free(names);
    } else if (g_variant_is_of_type(direct, G_VARIANT_TYPE_BYTESTRING)) {
      gsize n = 0;
      const auto* bytes = static_cast<const uint8_t*>(g_variant_get_fixed_array(direct, &n, 1));
      answer->bytes.assign(bytes, bytes + n);
      // Stands when "kind" is absent or not a string, as the lookup then gives null.
      answer->bytesKind = "application/octet-stream";
      if (GVariant* kind = g_variant_lookup_value(dictionary, "kind", G_VARIANT_TYPE_STRING)) {
        answer->bytesKind = g_variant_get_string(kind, nullptr);
        g_variant_unref(kind);
      }
    }
    g_variant_unref(direct);
  }
  if (GVariant* note = g_variant_lookup_value(dictionary, "note", G_VARIANT_TYPE_STRING)) {
    answer->note = g_variant_get_string(note, nullptr);
    g_variant_unref(note);
  }
  g_variant_unref(dictionary);
}

}  // namespace

bool CallScriptMethod(const std::string& bundleIdentifier, const std::string& method, const ScriptParams& params,
                      int timeoutSeconds, ScriptAnswer* answer, std::string* failure) {
  ServiceNames names;
  if (!ServiceNamesFor(bundleIdentifier, &names)) {
    *failure = "the identifier names no bus service";
    return false;
  }
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) {
    *failure = std::string("no session bus: ") + error->message;
    g_error_free(error);
    return false;
  }
  GVariantBuilder dictionary;
  g_variant_builder_init(&dictionary, G_VARIANT_TYPE("a{sv}"));
  for (const auto& p : params) g_variant_builder_add(&dictionary, "{sv}", p.first.c_str(), ValueOf(p.second));
  // The flag keeps the bus from launching the program just to take the call. A reply of another
  // type than the tuple named here becomes an error, so ReadReply can take child 0 unchecked.
  GVariant* reply = g_dbus_connection_call_sync(
      bus, names.busName.c_str(), names.objectPath.c_str(), (names.interface + ".Scripting").c_str(), method.c_str(),
      g_variant_new("(a{sv})", &dictionary), G_VARIANT_TYPE("(a{sv})"), G_DBUS_CALL_FLAGS_NO_AUTO_START,
      timeoutSeconds * 1000, nullptr, &error);
  g_object_unref(bus);
  if (reply) {
    ReadReply(reply, answer);
    g_variant_unref(reply);
    return true;
  }
  // Must come before the strip below, which cuts off the message prefix that an unregistered
  // error's name is read from.
  gchar* remote = g_dbus_error_get_remote_error(error);
  const std::string name = remote ? remote : "";
  g_free(remote);
  g_dbus_error_strip_remote_error(error);
  const std::string message = error->message;
  g_error_free(error);
  // An error without a remote name arose on this side, such as a timeout. The method may have run
  // even so, so false does not prove that nothing was done.
  if (name == "org.freedesktop.DBus.Error.ServiceUnknown" || name == "org.freedesktop.DBus.Error.NoReply" ||
      name.empty()) {
    *failure = name == "org.freedesktop.DBus.Error.ServiceUnknown" ? "the program is not running" : message;
    return false;
  }
  answer->error = name == "org.freedesktop.DBus.Error.InvalidArgs" ? ScriptAnswer::kInvalidArgs
                                                                   : ScriptAnswer::kNamedError;
  // The full bus name, prefix included, unlike the short one a method sets in the service.
  answer->errorName = name;
  answer->message = message;
  return true;
}

}  // namespace dbus
