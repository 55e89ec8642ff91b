// The service type lists (see service_types.h).
#include "foundation/service_types.h"

#include <cstring>
#include <new>

#include "platform/program/gestalt.h"
#include "platform/resources/resources.h"

namespace {

constexpr OSErr kListMemoryErr = 1004;

struct BuiltIn {
  int32_t service;
  OSType type;
  const char* extension;
  const char* name;
};

// Pictures the platform reads (PICT, EPS and PDF by the program itself, the
// others through the image loader): SGI, MacPaint and Photoshop files it
// cannot read are not offered.
const BuiltIn kGraphicsImport[] = {
    {12, FourCC("PICT"), "pic", "PICT"},         {12, FourCC("BMP "), "bmp", "Microsoft Windows Bitmap"},
    {12, FourCC("PNG "), "png", "PNG"},          {12, FourCC("GIFf"), "gif", "GIF"},
    {12, FourCC("TIFF"), "tif", "TIFF"},         {12, FourCC("TPIC"), "tga", "Targa"},
    {12, FourCC("qtif"), "qti", "QuickTime Image File"}, {12, FourCC("JPEG"), "jpg", "JPEG"},
    {12, FourCC("JFIF"), "jpg", "JFIF"},         {13, FourCC("TEXT"), "eps", "Encapsulated Postscript"},
    {30, FourCC("PDF "), "pdf", "Adobe PDF"},
};
// The picture exporters, with PNG and TIFF, which the platform writes too,
// before the vector formats.
const BuiltIn kExport[] = {
    {1, FourCC("JPEG"), "jpg", "JPEG"},          {1, FourCC("PICT"), "pic", "PICT"},
    {1, FourCC("BMP "), "bmp", "Microsoft Windows Bitmap"}, {1, FourCC("8BPS"), "psd", "Photoshop 4"},
    {1, FourCC("qtif"), "qti", "QuickTime Image File"}, {1, FourCC("PNGf"), "png", "PNG"},
    {1, FourCC("TIFF"), "tif", "TIFF"},          {6, FourCC("TEXT"), "eps", "EPSF"},
    {14, FourCC("PDF "), "pdf", "Adobe PDF"},
};
// Movie files by the endings their makers give them (cameras write capitals);
// the movie layer finds out for itself what a file holds.
const BuiltIn kMovies[] = {
    {14, FourCC("MooV"), "mov", "Movie"},         {14, FourCC("MooV"), "MOV", "Movie"},
    {14, FourCC("MooV"), "mp4", "MPEG-4 movie"},  {14, FourCC("MooV"), "MP4", "MPEG-4 movie"},
    {14, FourCC("MooV"), "m4v", "MPEG-4 movie"},  {14, FourCC("MooV"), "ogv", "Ogg movie"},
    {14, FourCC("MooV"), "webm", "WebM movie"},   {14, FourCC("MooV"), "mkv", "Matroska movie"},
    {14, FourCC("MooV"), "avi", "AVI movie"},     {14, FourCC("MooV"), "mpg", "MPEG movie"},
};
const BuiltIn kTextImport[] = {
    {1, FourCC("TEXT"), "txt", "Tab-delimited text"},   {2, FourCC("TEXT"), "txt", "Comma-delimited text"},
    {3, FourCC("LWKS"), "wks", "Worksheet"},            {4, FourCC("TEXT"), "txt", "SYLK"},
    {5, FourCC("XLS "), "xls", "Spreadsheet workbook"}, {6, FourCC("TEXT"), "txt", "Space-delimited text"},
    {7, FourCC("TEXT"), "txt", "Custom delimiter"},     {8, FourCC("TEXT"), "txt", "Runs of spaces"},
    {11, FourCC("XLSX"), "xlsx", "Newer spreadsheet workbook"},
    // Comma- and tab-delimited text by the endings most programs give them;
    // last, so the formats' names and the text formats' own ending (".txt")
    // come first.
    {2, FourCC("TEXT"), "csv", "Comma-delimited text"},
    {1, FourCC("TEXT"), "tsv", "Tab-delimited text"},
};
const BuiltIn kTextExport[] = {{8, FourCC("TEXT"), "txt", "Tab-delimited text"}};

int16_t ResourceOf(int16_t kind) {
  int32_t movies = 0;
  const bool quickTime = program::Gestalt(program::kGestaltQuickTimeVersion, &movies) == 0 && movies != 0;
  switch (kind) {
    case kGraphicsImportTypes: return quickTime ? 238 : 234;
    case kExportTypes: return quickTime ? 241 : 235;
    case kMovieTypes: return 229;
    case kTextImportTypes: return 230;
    case kTextExportTypes: return 233;
    case kDocumentTypes: return 255;
    default: return 0;
  }
}

QPTypeList* NewList(int32_t count) {
  QPTypeList* list = new (std::nothrow) QPTypeList{count, count, nullptr};
  if (!list) return nullptr;
  if (count > 0) {
    list->entries = new (std::nothrow) QPTypeElem[size_t(count)]();
    if (!list->entries) {
      delete list;
      return nullptr;
    }
  }
  return list;
}

// An entry's extension field holds up to 8 bytes of the extension with
// zeros after it, and no terminating zero when it is full.
void SetExtension(QPTypeElem& e, const char* extension) {
  std::memset(e.extension, 0, sizeof e.extension);
  std::memcpy(e.extension, extension, strnlen(extension, sizeof e.extension));
}

template <size_t N>
QPTypeList* FromTable(const BuiltIn (&table)[N]) {
  QPTypeList* list = NewList(int32_t(N));
  if (!list) return nullptr;
  for (size_t i = 0; i < N; i++) {
    QPTypeElem& e = list->entries[i];
    e.service = table[i].service;
    e.fileType = table[i].type;
    SetExtension(e, table[i].extension);
    const size_t n = std::strlen(table[i].name) > 49 ? 49 : std::strlen(table[i].name);
    e.name[0] = uint8_t(n);
    std::memcpy(e.name + 1, table[i].name, n);
  }
  return list;
}

// The resource's entries, or null when it is missing or its count and size
// disagree. Names longer than 49 bytes are cut there. The resource stays
// loaded: start-up keeps the document types' handle for the whole run.
QPTypeList* FromResource(int16_t id) {
  Handle h = res::Get(FourCC("SRVC"), id);
  if (!h) return nullptr;
  const int32_t size = mem::GetSize(h);
  int32_t count = -1;
  if (size >= 4) std::memcpy(&count, *h, 4);
  QPTypeList* list = nullptr;
  if (count >= 0 && int64_t(count) * 66 + 4 == size) list = NewList(count);
  for (int32_t i = 0; list && i < count; i++) {
    std::memcpy(&list->entries[i], *h + 4 + 66 * i, 66);
    if (list->entries[i].name[0] > 49) list->entries[i].name[0] = 49;
  }
  return list;
}

}  // namespace

QPTypeList* GetQPTypeList(int16_t kind) {
  if (kind < 0) return nullptr;
  if (kind > kDocumentTypes) return NewList(0);
  if (QPTypeList* list = FromResource(ResourceOf(kind))) return list;
  switch (kind) {
    case kGraphicsImportTypes: return FromTable(kGraphicsImport);
    case kExportTypes: return FromTable(kExport);
    case kMovieTypes: return FromTable(kMovies);
    case kTextImportTypes: return FromTable(kTextImport);
    case kTextExportTypes: return FromTable(kTextExport);
    default: return nullptr;
  }
}

OSErr DisposeQPTypeList(QPTypeList** list) {
  if (!list) return -50;
  if (*list) {
    delete[] (*list)->entries;
    delete *list;
  }
  *list = nullptr;
  return 0;
}

OwnedQPTypeList GetOwnedQPTypeList(int16_t kind) {
  return OwnedQPTypeList(GetQPTypeList(kind), [](QPTypeList* list) { DisposeQPTypeList(&list); });
}

int ExtensionLength(const QPTypeElem& entry) {
  int n = 0;
  while (n < 8 && entry.extension[n] != 0) n++;
  return n;
}

OSErr GrowQPTypeList(QPTypeList* list, int32_t increment) {
  if (!list || increment < 0) return -50;
  const int32_t capacity = (list->entries ? list->capacity : 0) + increment;
  QPTypeElem* grown = new (std::nothrow) QPTypeElem[size_t(capacity)]();
  if (!grown) return kListMemoryErr;
  if (list->entries) std::memcpy(grown, list->entries, sizeof(QPTypeElem) * size_t(list->count));
  delete[] list->entries;
  list->entries = grown;
  list->capacity = capacity;
  return 0;
}

OSErr AddQPTypeElem(QPTypeList* list, int32_t service, OSType fileType, const char* extension,
                    const uint8_t* name) {
  if (!list) return -50;
  if (!list->entries) {
    list->capacity = 0;
    if (GrowQPTypeList(list, 16) != 0) return kListMemoryErr;
  } else if (list->capacity <= list->count && GrowQPTypeList(list, 16) != 0) {
    return kListMemoryErr;
  }
  QPTypeElem& e = list->entries[list->count];
  e = QPTypeElem{};
  e.service = service;
  e.fileType = fileType;
  if (extension) SetExtension(e, extension);
  if (name) {
    e.name[0] = name[0] > 49 ? 49 : name[0];
    std::memcpy(e.name + 1, name + 1, e.name[0]);
  }
  list->count += 1;
  return 0;
}

OSErr GetQPTypeElem(const QPTypeList* list, int32_t index, OSType* fileType, char* extension) {
  if (!list || index < 0 || index >= list->count) return -50;
  if (fileType) *fileType = list->entries[index].fileType;
  if (extension) std::memcpy(extension, list->entries[index].extension, sizeof list->entries[index].extension);
  return 0;
}
