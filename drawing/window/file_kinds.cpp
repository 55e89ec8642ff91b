// The file-type lists and the recognition of dropped files (see file_kinds.h).
#include "drawing/window/file_kinds.h"

#include <cctype>
#include <cstring>
#include <fstream>

#include "foundation/service_types.h"

namespace {

// Packs the first character into the top byte, so Code("TEXT") is 0x54455854, equal to
// kTextFileType. Being constexpr, it can serve in the case labels below. The array length of five
// admits only four-character literals, so "PDF " must keep its trailing space.
constexpr uint32_t Code(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
         uint32_t(uint8_t(s[3]));
}

// The program's own list of the kind (its resource or the built-in one),
// the list the import dialog offers.
std::vector<QPFileType> ListOf(int16_t kind) {
  std::vector<QPFileType> out;
  // Holds the list for as long as the loop reads it; the entries are copied, so the result does
  // not depend on it afterwards.
  const OwnedQPTypeList owned = GetOwnedQPTypeList(kind);
  const QPTypeList* list = owned.Get();
  for (int32_t i = 0; list && i < list->count; ++i) {
    const QPTypeElem& e = list->entries[i];
    // The name is length-prefixed: byte 0 counts the characters that start at byte 1. The
    // extension starts as zeros, so the letters copied next, eight at most, end in a zero.
    QPFileType t{int16_t(e.service), e.fileType, {}, std::string(e.name + 1, e.name + 1 + e.name[0])};
    std::memcpy(t.extension, e.extension, size_t(ExtensionLength(e)));
    out.push_back(t);
  }
  return out;
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// False for kServiceNone too, so a file whose extension matched no entry is still judged by its
// contents.
bool NamesOtherThanDelimitedText(int16_t service) {
  switch (service) {
    case kServiceNone: case kServiceTabText: case kServiceCommaText: case kServiceSylk: case kServiceSpaceText:
    case kServiceCustomText: case kServiceMultiSpaceText:
      return false;
    default: return true;
  }
}

}  // namespace

std::vector<QPFileType> DropFileTypeList(int16_t kind) {
  switch (kind) {
    case kImportTypeList: return ListOf(kGraphicsImportTypes);
    case kMovieTypeList: return ListOf(kMovieTypes);
    case kDataTypeList: return ListOf(kTextImportTypes);
    default: return {};
  }
}

bool ReadFileFlavor(const std::string& bytes, FileFlavor* out) {
  // A flavour of exactly 10 bytes has no path and is refused; 4106 bytes is the longest accepted.
  if (bytes.size() <= kFileFlavorHeader || bytes.size() > kFileFlavorHeader + kMaxFlavorPath) return false;
  std::memcpy(&out->fileType, bytes.data(), 4);
  std::memcpy(&out->creator, bytes.data() + 4, 4);
  std::memcpy(&out->flags, bytes.data() + 8, 2);
  out->path = bytes.substr(kFileFlavorHeader);
  // A zero inside the path would end it early wherever it is used as a C string. By this point the
  // output is already filled in, so callers must go by the result.
  return out->path.find('\0') == std::string::npos;
}

std::string MakeFileFlavor(const FileFlavor& f) {
  std::string bytes(kFileFlavorHeader, '\0');
  std::memcpy(&bytes[0], &f.fileType, 4);
  std::memcpy(&bytes[4], &f.creator, 4);
  std::memcpy(&bytes[8], &f.flags, 2);
  return bytes + f.path;
}

// Looks at no more than the first 65536 bytes. A line starting "Smith, J" in double quotes and
// then a tab gives 1, because the quoted comma and space are skipped; an unclosed quote hides
// everything after it.
int16_t getTextFileType(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  char buffer[65536];
  in.read(buffer, sizeof buffer);
  std::streamsize n = in.gcount();
  bool quoted = false;
  for (std::streamsize i = 0; i < n; ++i) {
    char c = buffer[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\t') return kServiceTabText;
    if (c == ',') return kServiceCommaText;
    if (c == ' ') return kServiceSpaceText;
  }
  return 0;
}

int16_t getServiceTypeFromFileType(const FileFlavor& f) {
  switch (f.fileType) {
    case Code("CGDW"): return kServiceOtherCharts;
    case Code("EPSF"): return kServiceEPS;
    case Code("JPEG"): return kServiceJPEG;
    case Code("MooV"): return kServiceMovie;
    case Code("PDF "): return kServicePDF;
    case Code("PICT"): return kServicePicture;
    case Code("TEXT"): return getTextFileType(f.path);
    case Code("TIFF"): return kServiceTIFF;
    case Code("XCEL"): case Code("XLS "): case Code("XLS3"): case Code("XLS4"): case Code("XLS5"):
    case Code("XLS8"): return kServiceWorkbook;
    default: return kServiceNone;
  }
}

int16_t getFileAndServiceTypeFromExtentsion(FileFlavor* f, int16_t listKind) {
  std::string name = NameOf(f->path);
  int16_t service = 0;
  size_t dot = name.rfind('.');
  // A name that ends in its last dot has no extension.
  if (dot != std::string::npos && dot + 1 < name.size()) {
    std::string extension = name.substr(dot + 1);
    // A ".tsv" file is tab-delimited text by its name: its texts may hold
    // the spaces and commas the contents would otherwise be cut at.
    std::string lower = extension;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    // Returns before the contents are looked at: "New York", a tab and 5 would otherwise be
    // classed as space text by its first space.
    if (lower == "tsv" && listKind == kDataTypeList) {
      f->fileType = kTextFileType;
      return kServiceTabText;
    }
    // The first entry that matches wins. Without a match the file type stays as it came and the
    // service stays 0.
    for (const QPFileType& entry : DropFileTypeList(listKind))
      if (extension == entry.extension) {
        f->fileType = entry.fileType;
        service = entry.service;
        break;
      }
  }
  // A text file's contents tell which delimited text it is; an extension
  // that names another kind of text file (an EPS file) keeps that kind.
  if (f->fileType == kTextFileType && !NamesOtherThanDelimitedText(service))
    service = getServiceTypeFromFileType(*f);
  // The result can be 0 with the file type filled in, as for a text without delimiters, so callers
  // have to test the service as well.
  return service;
}
