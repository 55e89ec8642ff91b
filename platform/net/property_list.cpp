// Property lists through libplist (see property_list.h).
#include "platform/net/property_list.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>

#include "platform/program/lazy_library.h"

namespace net {

namespace {

// The property-list library's calls, the library opened at the first list
// read: starting the program neither loads it nor binds them.
struct PlistCalls {
  decltype(&plist_get_node_type) get_node_type;
  decltype(&plist_dict_new_iter) dict_new_iter;
  decltype(&plist_dict_next_item) dict_next_item;
  decltype(&plist_array_get_size) array_get_size;
  decltype(&plist_array_get_item) array_get_item;
  decltype(&plist_get_string_val) get_string_val;
  decltype(&plist_get_uint_val) get_uint_val;
  decltype(&plist_get_real_val) get_real_val;
  decltype(&plist_get_bool_val) get_bool_val;
  decltype(&plist_get_date_val) get_date_val;
  decltype(&plist_get_data_val) get_data_val;
  decltype(&plist_from_memory) from_memory;
  decltype(&plist_free) free;
};

// Every call, or null when the library or one of its calls is missing.
const PlistCalls* Plist() {
  static bool all = true;
  static const PlistCalls calls = {
      lazylib::Get<decltype(plist_get_node_type)>(QP_PLIST_SONAME, "plist_get_node_type", &all),
      lazylib::Get<decltype(plist_dict_new_iter)>(QP_PLIST_SONAME, "plist_dict_new_iter", &all),
      lazylib::Get<decltype(plist_dict_next_item)>(QP_PLIST_SONAME, "plist_dict_next_item", &all),
      lazylib::Get<decltype(plist_array_get_size)>(QP_PLIST_SONAME, "plist_array_get_size", &all),
      lazylib::Get<decltype(plist_array_get_item)>(QP_PLIST_SONAME, "plist_array_get_item", &all),
      lazylib::Get<decltype(plist_get_string_val)>(QP_PLIST_SONAME, "plist_get_string_val", &all),
      lazylib::Get<decltype(plist_get_uint_val)>(QP_PLIST_SONAME, "plist_get_uint_val", &all),
      lazylib::Get<decltype(plist_get_real_val)>(QP_PLIST_SONAME, "plist_get_real_val", &all),
      lazylib::Get<decltype(plist_get_bool_val)>(QP_PLIST_SONAME, "plist_get_bool_val", &all),
      lazylib::Get<decltype(plist_get_date_val)>(QP_PLIST_SONAME, "plist_get_date_val", &all),
      lazylib::Get<decltype(plist_get_data_val)>(QP_PLIST_SONAME, "plist_get_data_val", &all),
      lazylib::Get<decltype(plist_from_memory)>(QP_PLIST_SONAME, "plist_from_memory", &all),
      lazylib::Get<decltype(plist_free)>(QP_PLIST_SONAME, "plist_free", &all),
  };
  return all ? &calls : nullptr;
}

constexpr int kMaxDepth = 64;

bool Convert(plist_t node, prefs::Value* out, int depth) {
  if (!node || depth > kMaxDepth) return false;
  switch (Plist()->get_node_type(node)) {
    case PLIST_DICT: {
      *out = prefs::Value::Dictionary();
      plist_dict_iter it = nullptr;
      Plist()->dict_new_iter(node, &it);
      for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        Plist()->dict_next_item(node, it, &key, &item);
        if (!item) {
          std::free(key);
          break;
        }
        prefs::Value v;
        bool ok = Convert(item, &v, depth + 1);
        if (ok && key) out->Set(key, v);
        std::free(key);
        if (!ok) {
          std::free(it);
          return false;
        }
      }
      std::free(it);
      return true;
    }
    case PLIST_ARRAY: {
      *out = prefs::Value::Array();
      uint32_t n = Plist()->array_get_size(node);
      for (uint32_t i = 0; i < n; ++i) {
        prefs::Value v;
        if (!Convert(Plist()->array_get_item(node, i), &v, depth + 1)) return false;
        out->Append(v);
      }
      return true;
    }
    case PLIST_STRING: {
      char* s = nullptr;
      Plist()->get_string_val(node, &s);
      *out = prefs::Value::String(s ? s : "");
      std::free(s);
      return true;
    }
    case PLIST_UINT: {
      uint64_t v = 0;
      Plist()->get_uint_val(node, &v);
      *out = prefs::Value::Integer(v > uint64_t(std::numeric_limits<int64_t>::max()) ? 0 : int64_t(v));
      return true;
    }
    case PLIST_REAL: {
      double v = 0;
      Plist()->get_real_val(node, &v);
      *out = prefs::Value::Real(v);
      return true;
    }
    case PLIST_BOOLEAN: {
      uint8_t v = 0;
      Plist()->get_bool_val(node, &v);
      *out = prefs::Value::Boolean(v != 0);
      return true;
    }
    case PLIST_DATE: {
      int32_t sec = 0, usec = 0;
      Plist()->get_date_val(node, &sec, &usec);  // since 1 January 2001, as ours
      *out = prefs::Value::Date(double(sec) + usec / 1e6);
      return true;
    }
    case PLIST_DATA: {
      char* bytes = nullptr;
      uint64_t length = 0;
      Plist()->get_data_val(node, &bytes, &length);
      *out = prefs::Value::Data(std::string(bytes ? bytes : "", bytes ? size_t(length) : 0));
      std::free(bytes);
      return true;
    }
    default: return false;
  }
}

}  // namespace

bool ReadPropertyList(const std::string& bytes, prefs::Value* value) {
  *value = prefs::Value();
  if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max() || !Plist()) return false;
  plist_t root = nullptr;
  Plist()->from_memory(bytes.data(), uint32_t(bytes.size()), &root);
  if (!root) return false;
  prefs::Value v;
  bool ok = Convert(root, &v, 0);
  Plist()->free(root);
  if (ok) *value = v;
  return ok;
}

}  // namespace net
