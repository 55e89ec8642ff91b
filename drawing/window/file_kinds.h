// Kinds of importable files: the program's file-type lists (service number,
// file type, extension, name) of the import, movie and data lists, the
// service number of a file type, and the recognition of a dropped file by
// its type, by its name's extension (what follows the last dot, case
// counts) and, for text, by the first delimiter of its contents. The movie
// list is the program's service type list of movies.
//
// The file flavour ('hfs ') a drop carries here: the file type, creator and
// Finder flags (4, 4 and 2 bytes, native order) and then the file's path
// in UTF-8, at most 4096 bytes. The lists are the service type lists of
// foundation/service_types.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum : int16_t { kImportTypeList = 0, kMovieTypeList = 2, kDataTypeList = 3 };

// Service numbers.
enum : int16_t {
  kServiceNone = 0, kServiceTabText = 1, kServiceCommaText = 2, kServiceWorksheet = 3, kServiceSylk = 4,
  kServiceWorkbook = 5, kServiceSpaceText = 6, kServiceCustomText = 7, kServiceMultiSpaceText = 8,
  kServiceOtherCharts = 9, kServicePicture = 12, kServiceEPS = 13, kServiceMovie = 14, kServiceJPEG = 15,
  kServiceTIFF = 16, kServicePDF = 30,
};

struct QPFileType {
  int16_t service;
  uint32_t fileType;
  char extension[9];   // up to eight letters and a zero
  std::string name;
};
// The list of the kind; empty for another kind.
std::vector<QPFileType> DropFileTypeList(int16_t kind);

constexpr uint32_t kFileFlavor = 0x68667320;   // 'hfs '
constexpr uint32_t kTextFileType = 0x54455854; // 'TEXT'
constexpr size_t kFileFlavorHeader = 10;
constexpr size_t kMaxFlavorPath = 4096;

struct FileFlavor {
  uint32_t fileType;
  uint32_t creator;
  uint16_t flags;
  std::string path;
};
// False for a flavour that is too short, too long or has no path.
bool ReadFileFlavor(const std::string& bytes, FileFlavor* out);
std::string MakeFileFlavor(const FileFlavor& flavor);

// 1 tab, 2 comma, 6 space: the first of them outside double quotes; 0 none or unreadable.
int16_t getTextFileType(const std::string& path);
int16_t getServiceTypeFromFileType(const FileFlavor& flavor);
// The service of the name's extension in the list; fills in the flavour's
// file type when found. A file of type 'TEXT' is then classified by its
// contents, unless its extension named another kind than delimited text
// (an ".eps" file stays an EPS file).
int16_t getFileAndServiceTypeFromExtentsion(FileFlavor* flavor, int16_t listKind);
