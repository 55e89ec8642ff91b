// The Open dialog's filters (see open_filters.h).
#include "docfiles/open_filters.h"

#include <cstring>
#include <string>

#include "platform/memory/fourcc.h"

namespace {

// Decides which files an Open dialog shows. NewOpenHandle packs a record's file types into a
// handle, and the filters read it back through OpenFilterData, so the writer and OfCallersType
// must agree on the byte layout. Each filter lets folders through first, then tries the caller's
// types, and after that, in all but NSFileFilter, the ending of the name. OpenFilterFor maps a
// file type to one of these filters.
constexpr OSType kProgramSignature = FourCC("QPM7");
constexpr int32_t kTypesAt = 8;

// The name extensions of the four special filters.
struct SpecialExtensions {
  // A list with fewer than three extensions leaves null pointers in the remaining slots, which
  // ExtensionIn passes over.
  const char* extensions[3];
};
const SpecialExtensions kPalettes = {{"qpl"}};
const SpecialExtensions kLayouts = {{"qlo"}};
const SpecialExtensions kCurveFits = {{"qcf"}};
const SpecialExtensions kLibraries = {{"lb2", "lb6", "lb7"}};

// The filter the file object's Open chooses by the record's file type.
struct FilterChoice {
  OSType fileType;
  nav::FilterProc filter;
};
const FilterChoice kFilterChoices[] = {
    {FourCC("QPU6"), NSSimpleFileFilter}, {FourCC("QPP4"), NSSimpleFileFilter},
    {FourCC("QPlt"), NSSimpleFileFilter}, {FourCC("LBR2"), LibFilesFilesFilter},
    {FourCC("LBR6"), LibFilesFilesFilter}, {FourCC("LBR7"), LibFilesFilesFilter},
    {FourCC("QTP7"), LayoutFilesFilter},  {FourCC("QCRV"), CurveFitFilesFilter},
    {FourCC("QPCP"), ColorPaletteFilesFilter},
};

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string Leaf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether the item is of one of the caller's types: the first count - 2
// entries of the type handle.
bool OfCallersType(const nav::FilterItem& item, const OpenFilterData* data) {
  if (!data || !data->types) return false;
  const int32_t size = mem::GetSize(data->types);
  // The count occupies bytes 6 and 7, so a shorter handle cannot be read that far.
  if (size < kTypesAt) return false;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(*data->types);
  int16_t count = 0;
  std::memcpy(&count, p + 6, sizeof count);
  // The count includes the two closing entries: a count of 5 compares three types, and 2 or less
  // compares none. The size test keeps the reads inside the handle even when the count claims more
  // entries than it holds.
  for (int32_t i = 0; i < count - 2 && kTypesAt + 4 * (i + 1) <= size; i++) {
    OSType type = 0;
    std::memcpy(&type, p + kTypesAt + 4 * i, sizeof type);
    if (type == item.type) return true;
  }
  return false;
}

bool ExtensionIn(const nav::FilterItem& item, const SpecialExtensions& list) {
  const std::string name = Leaf(item.path);
  const size_t dot = name.rfind('.');
  // A name without a dot, or with nothing after its last one, has no extension to compare.
  if (dot == std::string::npos || dot + 1 >= name.size()) return false;
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) c = LowerAscii(c);
  for (const char* e : list.extensions)
    if (e && extension == e) return true;
  return false;
}

bool SpecialFilter(const nav::FilterItem& item, void* data, const SpecialExtensions& list) {
  if (NSFileFilter(item, data)) return true;
  // The types were tried first, so a locked file of one of the caller's types still shows; the
  // lock only rules out a match by extension.
  if (item.locked) return false;
  return ExtensionIn(item, list);
}

}  // namespace

Handle NewOpenHandle(const FileRec* record) {
  if (!record) return nullptr;
  const int16_t stored = record->typeCount;
  // More than ten stored types are cut to the first ten; zero or a negative count gives no handle.
  const int16_t types = stored > 10 ? 10 : stored;
  if (types < 1) return nullptr;
  const int16_t count = int16_t(types + 2);
  Handle h = mem::NewHandle(kTypesAt + 4 * count);
  if (!h) return nullptr;
  uint8_t* p = reinterpret_cast<uint8_t*>(*h);
  // Clearing supplies the reserved word and the closing 0 entry, which no later line writes.
  std::memset(p, 0, size_t(kTypesAt + 4 * count));
  std::memcpy(p, &kProgramSignature, 4);
  std::memcpy(p + 6, &count, 2);
  for (int16_t i = 0; i < types; i++) {
    const OSType type = record->typeList[i];
    std::memcpy(p + kTypesAt + 4 * i, &type, 4);
  }
  const OSType any = FourCC("????");
  std::memcpy(p + kTypesAt + 4 * types, &any, 4);
  return h;
}

bool NSSimpleFileFilter(const nav::FilterItem& item, void* data) {
  if (item.isFolder) return true;
  const OpenFilterData* filter = static_cast<const OpenFilterData*>(data);
  if (OfCallersType(item, filter)) return true;
  const std::string name = Leaf(item.path);
  // The length test must precede the index, because size() - 4 is unsigned and would wrap for a
  // shorter name. In DATA.TXT the dot is at 8 - 4 = 4, which leaves TXT as the ending.
  if (!filter || !filter->documentTypes || name.size() < 4 || name[name.size() - 4] != '.') return false;
  const char* ending = name.c_str() + name.size() - 3;
  for (int32_t i = 0; i < filter->documentTypes->count; i++) {
    const char* extension = filter->documentTypes->entries[i].extension;
    bool same = true;
    for (int k = 0; k < 3 && same; k++) same = UpperAscii(ending[k]) == UpperAscii(extension[k]);
    if (same) return true;
  }
  return false;
}

bool NSFileFilter(const nav::FilterItem& item, void* data) {
  if (item.isFolder) return true;
  return OfCallersType(item, static_cast<const OpenFilterData*>(data));
}

bool ColorPaletteFilesFilter(const nav::FilterItem& item, void* data) { return SpecialFilter(item, data, kPalettes); }
bool LayoutFilesFilter(const nav::FilterItem& item, void* data) { return SpecialFilter(item, data, kLayouts); }
bool CurveFitFilesFilter(const nav::FilterItem& item, void* data) { return SpecialFilter(item, data, kCurveFits); }
bool LibFilesFilesFilter(const nav::FilterItem& item, void* data) { return SpecialFilter(item, data, kLibraries); }

nav::FilterProc OpenFilterFor(OSType fileType) {
  for (const FilterChoice& choice : kFilterChoices)
    if (choice.fileType == fileType) return choice.filter;
  return nullptr;
}
