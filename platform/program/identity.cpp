// The program's identity and its checks; see identity.h.
#include "platform/program/identity.h"

namespace program {
namespace {

// The compound file that the program's documents are; the old Mac documents
// are 'TCHT' block files.
const char kCompoundFile[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// Built on the first call, so it is ready even for code that runs before main.
Identity& Current() {
  static Identity identity{
      "quillplot",
      "com.hollowmere.quillplot",
      "quillplot",
      "user.quillplot.",
      FourCC("QPM7"),
      {
          {"qp7", FourCC("QPU7"), std::string(kCompoundFile, 8)},
          {"qp6", FourCC("QPU6"), ""},
          {"lb7", FourCC("LBR7"), ""},
          {"lb6", FourCC("LBR6"), ""},
          {"lb2", FourCC("LBR2"), ""},
          {"qpl", FourCC("QPCP"), ""},
          {"qlo", FourCC("QTP7"), ""},
          {"qcf", FourCC("QCRV"), ""},
          {"", FourCC("QPP4"), "TCHT"},
      }};
  return identity;
}

// The limit is 255 bytes. An embedded NUL is refused because a C path call would stop reading at
// it.
bool PlainFileName(const std::string& name) {
  return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
         name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

const Identity& GetIdentity() { return Current(); }

bool SetIdentity(const Identity& identity) {
  const std::string& prefix = identity.attributePrefix;
  // The prefix needs six bytes or more: "user." alone has five and is refused, "user.x" passes.
  if (identity.name.empty() || !PlainFileName(identity.folderName) || !PlainFileName(identity.bundleIdentifier) ||
      prefix.size() <= 5 || prefix.compare(0, 5, "user.") != 0 ||
      prefix.find('\0') != std::string::npos)
    return false;
  // The one object is assigned in place, so references from GetIdentity stay valid and show the
  // new values; pointers into its old strings or documents may not.
  Current() = identity;
  return true;
}

}  // namespace program
