// The one rule that gives a file its type and creator when the file carries
// none: first by the name's extension (ignoring case), then by the first bytes
// of its contents. Every caller that needs a file's type goes through GetInfo,
// which asks this rule only when the extended attributes are missing.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/files/files_internal.h"
#include "platform/program/identity.h"

namespace files {
namespace {

constexpr OSType kUnknown = FourCC("????");

// The kinds of other programs' files; the program's own are in its identity.
struct ByExtension {
  const char* extension;  // lower case, without the dot
  OSType type;
};

const ByExtension kExtensions[] = {
    {"txt", FourCC("TEXT")},  {"csv", FourCC("TEXT")},  {"tab", FourCC("TEXT")},
    {"pdf", FourCC("PDF ")},  {"eps", FourCC("EPSF")},  {"pict", FourCC("PICT")},
    {"pct", FourCC("PICT")},  {"png", FourCC("PNGf")},  {"jpg", FourCC("JPEG")},
    {"jpeg", FourCC("JPEG")}, {"tif", FourCC("TIFF")},  {"tiff", FourCC("TIFF")},
    {"gif", FourCC("GIFf")},  {"jp2", FourCC("jp2 ")},  {"mov", FourCC("MooV")},
    {"xls", FourCC("XLS ")},  {"xlsx", FourCC("XLSX")}, {"wks", FourCC("LWKS")},
    {"ogv", FourCC("MooV")},  {"mp4", FourCC("MooV")},  {"tsv", FourCC("TEXT")},
};

struct BySignature {
  const char* bytes;
  size_t length;
  OSType type;
};

const BySignature kSignatures[] = {
    {"%PDF", 4, FourCC("PDF ")},
    {"%!PS", 4, FourCC("EPSF")},
    {"\xC5\xD0\xD3\xC6", 4, FourCC("EPSF")},  // EPS with a binary preview
    {"\x89PNG\r\n\x1A\n", 8, FourCC("PNGf")},
    {"\xFF\xD8\xFF", 3, FourCC("JPEG")},
    {"GIF8", 4, FourCC("GIFf")},
    {"II*\0", 4, FourCC("TIFF")},
    {"MM\0*", 4, FourCC("TIFF")},
};

std::string LowerExtension(const std::string& path) {
  std::string name = internal::NameOf(path);
  size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || dot == 0) return std::string();
  std::string ext = name.substr(dot + 1);
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// The first bytes of the file, at most n (fewer for a short or unreadable one).
std::string Head(const std::string& path, size_t n) {
  std::string head(n, '\0');
  ssize_t got = 0;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd >= 0) {
    got = pread(fd, &head[0], n, 0);
    close(fd);
  }
  head.resize(got > 0 ? size_t(got) : 0);
  return head;
}

bool StartsWith(const std::string& head, const char* bytes, size_t length) {
  return length > 0 && head.size() >= length && memcmp(head.data(), bytes, length) == 0;
}

}  // namespace

void DeduceTypeAndCreator(const std::string& path, OSType* type, OSType* creator) {
  const program::Identity& us = program::GetIdentity();
  OSType t = kUnknown;
  bool ours = false, found = false;
  std::string ext = LowerExtension(path);
  for (const program::DocumentKind& kind : us.documents) {
    if (!found && !ext.empty() && ext == kind.extension) {
      t = kind.type;
      ours = found = true;
    }
  }
  for (const ByExtension& e : kExtensions) {
    if (!found && ext == e.extension) {
      t = e.type;
      found = true;
    }
  }
  if (!found) {
    size_t longest = 8;
    for (const program::DocumentKind& kind : us.documents) longest = std::max(longest, kind.signature.size());
    std::string head = Head(path, longest);
    for (const program::DocumentKind& kind : us.documents) {
      if (!found && StartsWith(head, kind.signature.data(), kind.signature.size())) {
        t = kind.type;
        ours = found = true;
      }
    }
    for (const BySignature& s : kSignatures) {
      if (!found && StartsWith(head, s.bytes, s.length)) {
        t = s.type;
        found = true;
      }
    }
  }
  if (type) *type = t;
  if (creator) *creator = ours ? us.creator : kUnknown;
}

}  // namespace files
