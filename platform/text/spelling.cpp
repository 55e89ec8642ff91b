// Spelling through Enchant: one broker and one dictionary per language for the
// life of the process.
#include "platform/text/spelling.h"

#include <enchant.h>
#include <glib.h>

#include <map>

#include "platform/program/lazy_library.h"

namespace txt {

namespace {

// The spelling library's calls, the library opened at the first check:
// starting the program neither loads it nor binds them.
struct EnchantCalls {
  decltype(&enchant_broker_init) broker_init;
  decltype(&enchant_broker_dict_exists) broker_dict_exists;
  decltype(&enchant_broker_request_dict) broker_request_dict;
  decltype(&enchant_dict_check) dict_check;
};

// Every call, or null when the library or one of its calls is missing.
const EnchantCalls* Enchant() {
  static bool all = true;
  static const EnchantCalls calls = {
      lazylib::Get<decltype(enchant_broker_init)>(QP_ENCHANT_SONAME, "enchant_broker_init", &all),
      lazylib::Get<decltype(enchant_broker_dict_exists)>(QP_ENCHANT_SONAME, "enchant_broker_dict_exists", &all),
      lazylib::Get<decltype(enchant_broker_request_dict)>(QP_ENCHANT_SONAME, "enchant_broker_request_dict", &all),
      lazylib::Get<decltype(enchant_dict_check)>(QP_ENCHANT_SONAME, "enchant_dict_check", &all),
  };
  return all ? &calls : nullptr;
}

EnchantDict* Dictionary(const std::string& language) {
  static EnchantBroker* broker = Enchant() ? Enchant()->broker_init() : nullptr;
  static std::map<std::string, EnchantDict*> dicts;
  auto it = dicts.find(language);
  if (it == dicts.end()) {
    EnchantDict* d = broker && Enchant()->broker_dict_exists(broker, language.c_str())
                         ? Enchant()->broker_request_dict(broker, language.c_str())
                         : nullptr;
    it = dicts.emplace(language, d).first;
  }
  return it->second;
}

bool IsWordUnit(char16_t u) {
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '\'' || u == 0x2019 ||
         (u >= 0xC0 && u < 0x2000 && u != 0xD7 && u != 0xF7);
}

}  // namespace

std::vector<std::pair<int32_t, int32_t>> FindMisspelledWords(const std::u16string& text, const std::string& language) {
  std::vector<std::pair<int32_t, int32_t>> out;
  EnchantDict* dict = Dictionary(language);
  if (!dict) return out;
  const int32_t n = int32_t(text.size());
  for (int32_t i = 0; i < n;) {
    if (!IsWordUnit(text[i]) || text[i] == '\'') {
      i++;
      continue;
    }
    int32_t end = i;
    while (end < n && IsWordUnit(text[end])) end++;
    int32_t wordEnd = end;
    while (wordEnd > i && (text[wordEnd - 1] == '\'' || text[wordEnd - 1] == 0x2019)) wordEnd--;
    gchar* utf8 = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(text.data() + i), wordEnd - i, nullptr,
                                  nullptr, nullptr);
    if (utf8 && Enchant()->dict_check(dict, utf8, -1) > 0) out.emplace_back(i, wordEnd);
    g_free(utf8);
    i = end;
  }
  return out;
}

}  // namespace txt
