// The application bundle: folder, versions, resources and localized strings.
// The versions come from the build (QP_SHORT_VERSION, QP_BUILD_VERSION and
// QP_VERSION_NUMBER, defined by this folder's CMakeLists from the project's
// version); the strings tables are read once per language and kept.
#include "platform/cf/bundle.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include "platform/program/identity.h"
#include "platform/resources/resources.h"

namespace bundle {
namespace {

bool gFolderOverridden = false;
std::string gFolderOverride;

// table name -> key -> text, for one language.
typedef std::map<std::string, std::map<std::string, std::string>> StringsFile;
std::map<std::string, StringsFile> gStrings;  // by language, read on first use
std::string gLanguage;                         // empty until first asked

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Removes blanks at both ends (a blank meant to stay is written \s).
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e + 1 - b);
}

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); i++) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    char c = s[++i];
    switch (c) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 's': out += ' '; break;
      default: out += c; break;  // \\ \= \# \[ and any other character as itself
    }
  }
  return out;
}

// The first '=' not escaped by a backslash, or npos.
size_t FindSeparator(const std::string& line) {
  for (size_t i = 0; i < line.size(); i++) {
    if (line[i] == '\\')
      i++;
    else if (line[i] == '=')
      return i;
  }
  return std::string::npos;
}

// Reads <Resources>/<lang>.strings; a missing file is an empty one. Lines that
// are neither blank, comments, table headings nor key = value are skipped.
StringsFile ReadStrings(const std::string& language) {
  StringsFile file;
  std::string folder = ResourcesFolder();
  if (folder.empty()) return file;
  std::ifstream in(folder + "/" + language + ".strings", std::ios::binary);
  std::string line, table;
  while (std::getline(in, line)) {
    std::string text = Trim(line);
    if (text.empty() || text[0] == '#') continue;
    if (text[0] == '[' && text.back() == ']') {
      table = Trim(text.substr(1, text.size() - 2));
      continue;
    }
    size_t eq = FindSeparator(text);
    if (eq == std::string::npos) continue;
    std::string key = Unescape(Trim(text.substr(0, eq)));
    if (key.empty()) continue;
    file[table][key] = Unescape(Trim(text.substr(eq + 1)));
  }
  return file;
}

const StringsFile& StringsOf(const std::string& language) {
  auto it = gStrings.find(language);
  if (it == gStrings.end()) it = gStrings.emplace(language, ReadStrings(language)).first;
  return it->second;
}

// "pt_BR.UTF-8@euro" -> "pt_BR"; "" for none, "C" and "POSIX".
std::string LanguageFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(name);
    if (!value || !*value) continue;
    std::string lang = value;
    size_t cut = lang.find_first_of(".@");
    if (cut != std::string::npos) lang.erase(cut);
    if (lang == "C" || lang == "POSIX") return std::string();
    // Only letters, digits, '_' and '-' make a language; anything else (a
    // path, say) is not one and must not reach a file name.
    for (char c : lang)
      if (!(isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return std::string();
    return lang;
  }
  return std::string();
}

// The languages to try, in order.
std::vector<std::string> SearchOrder() {
  std::vector<std::string> order;
  std::string lang = Language();
  order.push_back(lang);
  size_t underscore = lang.find('_');
  if (underscore != std::string::npos) order.push_back(lang.substr(0, underscore));
  if (order.back() != "en") order.push_back("en");
  return order;
}

}  // namespace

std::string Folder() { return gFolderOverridden ? gFolderOverride : res::BundleFolder(); }

std::string ResourcesFolder() {
  std::string folder = Folder();
  return folder.empty() ? std::string() : folder + "/Resources";
}

std::string Identifier() { return program::GetIdentity().bundleIdentifier; }

std::string ShortVersion() { return QP_SHORT_VERSION; }
std::string BuildVersion() { return QP_BUILD_VERSION; }
int32_t VersionNumber() { return QP_VERSION_NUMBER; }

std::string ResourcePath(const std::string& name, const std::string& type) {
  std::string file = type.empty() ? name : name + "." + type;
  if (name.empty() || file.find('/') != std::string::npos || file == "." || file == "..")
    return std::string();
  std::string folder = ResourcesFolder();
  if (folder.empty()) return std::string();
  std::string path = folder + "/" + file;
  return Exists(path) ? path : std::string();
}

bool FindLocalizedString(const std::string& key, const std::string& table, std::string* value) {
  for (const std::string& language : SearchOrder()) {
    const StringsFile& file = StringsOf(language);
    auto t = file.find(table);
    if (t == file.end()) continue;
    auto k = t->second.find(key);
    if (k == t->second.end()) continue;
    if (value) *value = k->second;
    return true;
  }
  return false;
}

std::string LocalizedString(const std::string& key, const std::string& table) {
  std::string value;
  return FindLocalizedString(key, table, &value) ? value : key;
}

std::string Language() {
  if (gLanguage.empty()) {
    gLanguage = LanguageFromEnvironment();
    if (gLanguage.empty()) gLanguage = "en";
  }
  return gLanguage;
}

void SetFolderForTesting(const std::string& folder) {
  gFolderOverridden = !folder.empty();
  gFolderOverride = folder;
  gStrings.clear();
  gLanguage.clear();
}

}  // namespace bundle
