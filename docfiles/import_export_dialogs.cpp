// The Import and Export dialogs (see import_export_dialogs.h).
#include "docfiles/import_export_dialogs.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "docfiles/file_dialogs.h"
#include "docfiles/file_object.h"
#include "foundation/messages.h"
#include "io/import.h"
#include "platform/files/files.h"
#include "platform/nav/nav.h"

uint8_t bLinkImportFile = 0;

namespace {

constexpr OSType kGraphicsImport = FourCC("Grph");
constexpr uint32_t kCommaTextBit = 2;  // the pop-up offers comma-delimited text: a data import

struct Service {
  OSType code;
  int16_t service;
};
const Service kTextServices[] = {
    {FourCC("tab "), 1}, {FourCC("coma"), 2}, {FourCC("lwks"), 3}, {FourCC("slyk"), 4}, {FourCC("excl"), 5},
    {FourCC("spac"), 6}, {FourCC("cstx"), 7}, {FourCC("mspc"), 8}, {FourCC("excx"), 11},
};

std::string PString(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

constexpr int16_t kWorksheetService = 3, kWorkbookService = 5, kNewerWorkbookService = 11;
constexpr int16_t kNotOfFormatMessage = 142;

// The file chosen is not of the format the dialog showed: the alert names
// the file and the format, and says to choose the file's own.
void TellNotOfFormat(const std::string& path, const NavMenuItemSpec* format) {
  uint8_t name[256], formatName[256];
  const std::string leaf = PathLeaf(path).substr(0, 255);
  name[0] = uint8_t(leaf.size());
  std::memcpy(name + 1, leaf.data(), leaf.size());
  if (format)
    std::memcpy(formatName, format->menuItemName, size_t(format->menuItemName[0]) + 1);
  else
    formatName[0] = 0;
  OK3Alert(kNotOfFormatMessage, name, formatName, nullptr);
}

void SetTypes(FileRec* record, std::initializer_list<OSType> types) {
  int16_t n = 0;
  for (OSType t : types) record->typeList[n++] = t;
  record->typeCount = n;
}

// The name endings of the data import list's text files ("txt", "csv"),
// each once, in the list's order.
std::vector<std::string> TextEndings() {
  std::vector<std::string> endings;
  const OwnedQPTypeList owned = GetOwnedQPTypeList(kTextImportTypes);
  const QPTypeList* list = owned.Get();
  for (int32_t i = 0; list && i < list->count; i++) {
    if (list->entries[i].fileType != FourCC("TEXT")) continue;
    const std::string ending(list->entries[i].extension, size_t(ExtensionLength(list->entries[i])));
    if (!ending.empty() && std::find(endings.begin(), endings.end(), ending) == endings.end())
      endings.push_back(ending);
  }
  return endings;
}

// The pop-up as the platform's type choices, and the item each choice is
// (the separator is no choice). A format known by its Finder types alone
// admits every name here; the file chosen is checked afterwards. In a data
// import, whose filter takes every text file for each text format, a text
// format's choice shows every ending of text the data import list knows: a
// comma-delimited ".csv" file is seen under the tab format the dialog
// offers first, as under the comma format.
std::vector<nav::FileType> Choices(const FileRec* record, std::vector<int16_t>* items) {
  std::vector<nav::FileType> choices;
  FileRec scratch = *record;
  char saved[8];
  std::memcpy(saved, ImportExtension, sizeof saved);
  const uint8_t link = bLinkImportFile;
  const bool dataText = record->fileType != kGraphicsImport && (ImBits & kCommaTextBit);
  for (int16_t k = 1; k <= NavMenuItemCount(); k++) {
    const NavMenuItemSpec* item = NavMenuItem(k);
    if (item->menuType == 0) continue;
    nav::FileType choice;
    choice.label = PString(item->menuItemName);
    GetImportFilters(item, &scratch);
    const size_t n = strnlen(ImportExtension, sizeof ImportExtension);
    if (dataText && item->menuType == FourCC("TEXT")) choice.extensions = TextEndings();
    else if (uint8_t(ImportExtension[0]) != 0xFF && n > 0) choice.extensions.push_back(std::string(ImportExtension, n));
    choices.push_back(choice);
    items->push_back(k);
  }
  std::memcpy(ImportExtension, saved, sizeof saved);
  bLinkImportFile = link;
  return choices;
}

}  // namespace

void GetImportFilters(const NavMenuItemSpec* item, FileRec* record) {
  bLinkImportFile = 0;
  if (!item || !record) return;
  const OSType type = item->menuType;
  switch (type) {
    case FourCC("XLS8"):
      SetTypes(record, {FourCC("XLS8"), FourCC("XLS5"), FourCC("XLS4"), FourCC("XLS "), FourCC("XLS3")});
      break;
    case FourCC("LWKS"): SetTypes(record, {FourCC("LWKS"), FourCC("TEXT")}); break;
    case FourCC("TIFF"): SetTypes(record, {FourCC("TIFF"), FourCC("TEXT")}); break;
    case FourCC("TRPd"): SetTypes(record, {FourCC("TRPW"), FourCC("TRPd")}); break;
    case FourCC("JPEG"): SetTypes(record, {FourCC("JPEG"), FourCC("TEXT")}); break;
    case FourCC("EPSF"): SetTypes(record, {FourCC("EPSF"), FourCC("TEXT")}); break;
    case FourCC("All "): DoAllTypes(record); break;
    default: SetTypes(record, {type}); break;
  }
  if (type == FourCC("All ")) {
    std::memset(ImportExtension, 0, sizeof ImportExtension);
    return;
  }
  const int16_t kind = record->fileType != kGraphicsImport ? kTextImportTypes
                       : type == FourCC("MooV")            ? kMovieTypes
                                                           : kGraphicsImportTypes;
  const OwnedQPTypeList owned = GetOwnedQPTypeList(kind);
  const QPTypeList* list = owned.Get();
  ImportExtension[0] = char(0xFF);
  for (int32_t i = 0; list && i < list->count; i++)
    if (list->entries[i].fileType == type) {
      std::memcpy(ImportExtension, list->entries[i].extension, sizeof ImportExtension);
      break;
    }
}

int16_t SpreadsheetServiceOfBytes(const std::string& path) {
  const OSType type = SniffedType(path);
  if (type == FourCC("XLSX")) return kNewerWorkbookService;
  if (type == FourCC("XLS8")) return kWorkbookService;
  if (type == FourCC("XLS ") || type == FourCC("XLS3") || type == FourCC("XLS4")) return kWorksheetService;
  return 0;
}

bool ImportFileFilter(const std::string& path, const FileRec* record) {
  files::CatalogInfo info{};
  if (files::GetCatalogInfo(path, &info) == kNoErr && info.isFolder) return true;
  if (!record) return true;
  files::FinderInfo finder{};
  if (files::GetInfo(path, &finder) == kNoErr) {
    const int16_t n = record->typeCount < 0 ? 0 : (record->typeCount > 10 ? 10 : record->typeCount);
    for (int16_t i = 0; i < n; i++)
      if (record->typeList[i] == finder.type) return true;
  }
  files::Spec spec{};
  if (files::SpecFromPath(path, &spec) != kNoErr) return false;
  return CheckExtension(record, &spec);
}

int16_t NSImportFile(FileRec* record, int16_t* service) {
  SetImportMenu(ImBits);
  if (SelectedMenuItem < 1 || SelectedMenuItem > NavMenuItemCount()) SelectedMenuItem = 1;
  nav::OpenRequest request;
  request.prompt = PString(record->prompt);
  std::vector<int16_t> items;
  request.types = Choices(record, &items);
  for (size_t i = 0; i < items.size(); i++)
    if (items[i] == SelectedMenuItem) request.typeIndex = int(i);
  // The record is written only when a file is taken: filters are applied to
  // a copy until then.
  FileRec work = *record;
  GetImportFilters(NavMenuItem(SelectedMenuItem), &work);
  nav::Reply reply = nav::RunOpenDialog(request);
  if (reply.accepted && !reply.paths.empty()) {
    if (reply.typeIndex >= 0 && size_t(reply.typeIndex) < items.size()) {
      SelectedMenuItem = items[size_t(reply.typeIndex)];
      GetImportFilters(NavMenuItem(SelectedMenuItem), &work);
    }
    const bool graphics = record->fileType == kGraphicsImport;
    int16_t code = service ? *service : 0;
    if (graphics) {
      code = int16_t(GetQPFileService(SelectedMenuItem, ImBits, nullptr));
      ImportSelections[(ImBits & 0x2000) ? 2 : 0] = SelectedMenuItem;
    } else {
      ImportSelections[1] = SelectedMenuItem;
      const NavMenuItemSpec* item = NavMenuItem(SelectedMenuItem);
      for (const Service& s : kTextServices)
        if (item && item->menuCreator == s.code) code = s.service;
    }
    const std::string& path = reply.paths[0];
    files::CatalogInfo info{};
    files::Spec spec{};
    files::FinderInfo finder{};
    const bool isFile = !path.empty() && path[0] == '/' && files::GetCatalogInfo(path, &info) == kNoErr &&
                        !info.isFolder;
    bool shown = isFile && ImportFileFilter(path, &work);
    // A data file the chosen format does not show is read as the
    // spreadsheet its bytes say it is; any other is named in an alert that
    // says to choose its format.
    if (isFile && !shown && !graphics) {
      if (const int16_t spreadsheet = SpreadsheetServiceOfBytes(path)) {
        code = spreadsheet;
        shown = true;
      } else {
        TellNotOfFormat(path, NavMenuItem(SelectedMenuItem));
      }
    }
    if (shown && files::SpecFromPath(path, &spec) == kNoErr) {
      files::GetInfo(path, &finder);
      work.fileChosen = 1;
      work.replacing = 0;
      work.spec = spec;
      work.finderInfo = finder;
      if (graphics && finder.type == FourCC("TEXT")) code = 13;
      else if (finder.type == FourCC("MooV")) code = 14;
      *record = work;
      if (service) *service = code;
    } else {
      record->fileChosen = 0;
    }
  }
  DisposeNavMenu();
  return record->fileChosen;
}

int16_t NSExportFile(FileRec* record, long) {
  record->fileChosen = 0;
  SetExportMenu(ExBits);
  std::memcpy(record->longName, record->spec.name, size_t(record->spec.name[0]) + 1);
  AddExtension(record->longName);
  NSPutFile(record);
  DisposeNavMenu();
  return record->fileChosen;
}
