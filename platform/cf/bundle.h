// The application bundle: its identifier and versions, the named resource
// files of its Resources folder, and its localized strings.
//
// The bundle folder is the one the resource layer finds (res::BundleFolder):
// <build>/bundle in the build tree, <prefix>/share/<folder name> when installed.
// The versions are fixed when the program is built.
//
// Localized strings: one file per language in the Resources folder,
// <lang>.strings ("en.strings", "ja.strings", "pt_BR.strings"), UTF-8, lines
// of the form
//
//   # a comment
//   Update URL = https://example.org/versions
//   [toolbarlabels]
//   datasheet = Data
//
// Lines before any [table] line belong to the default table; a [name] line
// starts the named table. Blanks around key and value are dropped; in either,
// \n, \t and \s stand for a newline, a tab and a space, and \=, \#, \[ and
// \\ for the character itself. Other lines are skipped.
// A key is looked up in the user's language (LC_ALL, LC_MESSAGES, then LANG:
// "pt_BR.UTF-8" tries pt_BR, then pt), then in English, and a key found in
// none answers itself. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace bundle {

// The program's bundle identifier (program/identity.h).
std::string Identifier();

// The bundle folder and its Resources folder; empty when there is no bundle.
std::string Folder();
std::string ResourcesFolder();

// The version text shown to users ("0.1"), the build's version ("0.1.0"),
// and the version as a decimal integer for comparisons (major x 100 +
// minor x 10 + patch: 0.1 is 10, 5.3 is 530).
std::string ShortVersion();
std::string BuildVersion();
int32_t VersionNumber();

// The path of the resource named name (with ".type" appended when a type is
// given: "XLS2Txt", "jar") in the Resources folder, file or folder; empty when
// it is missing or the name is not a plain file name.
std::string ResourcePath(const std::string& name, const std::string& type = std::string());

// The localized string of key in the table (empty: the default table); the
// key itself when no language has it.
std::string LocalizedString(const std::string& key, const std::string& table = std::string());
// The same, answering false (and *value untouched) when no language has it, so
// that callers can supply their own default.
bool FindLocalizedString(const std::string& key, const std::string& table, std::string* value);

// The language whose table is tried first ("en" when the environment names
// none, or names "C" or "POSIX").
std::string Language();

// Tests: use folder as the bundle folder ("" returns to the real one), and
// read the environment and the strings files again on next use.
void SetFolderForTesting(const std::string& folder);

}  // namespace bundle
