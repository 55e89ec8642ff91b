// Who the program is, as far as the platform layer must know: the name it
// goes by in messages, its bundle identifier (also its preference domain),
// the name of its own folders, the prefix of the extended attributes that
// keep file types and creators, its creator code, and its own kinds of
// document by extension and first bytes.
//
// The platform code reads the identity wherever it would name the program;
// the program sets it once at start-up, before any platform call that uses
// it, and the tests set one of their own (tests/support/test_main.cpp).
// Until one is set the record holds the program's own values, so that
// whatever starts without setting one (tools, benchmarks) is the program.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/memory/fourcc.h"

namespace program {

// A kind of document of the program's own. Known by its extension when the
// file has one, else by its first bytes when the kind has a signature.
struct DocumentKind {
  std::string extension;  // lower case, without the dot; empty: none
  OSType type;
  std::string signature;  // the first bytes that mark it; empty: none
};

struct Identity {
  std::string name;              // in messages: "quillplot: ..."
  std::string bundleIdentifier;  // "com.hollowmere.quillplot"
  std::string folderName;        // $XDG_CONFIG_HOME/<folderName>, <prefix>/share/<folderName>
  std::string attributePrefix;   // "user.quillplot.": + "type", "creator", "finder"
  OSType creator;                // of the program's own documents
  std::vector<DocumentKind> documents;
};

const Identity& GetIdentity();

// Makes identity the program's. Answers false, and keeps the one there is,
// when it cannot serve: an empty name, a folder name or bundle identifier
// (which names the preferences file) that is not a plain file name, or an
// attribute prefix outside the user namespace of extended attributes
// ("user." and at least one more byte).
bool SetIdentity(const Identity& identity);

}  // namespace program
