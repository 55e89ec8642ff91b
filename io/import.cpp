// Import dispatch, the tidying of an imported grid and the import alerts
// (see import.h).
#include "io/import.h"

#include "formula/localeformat.h"

#include <algorithm>
#include <cstring>

#include "formula/localeformat.h"
#include "foundation/handles.h"
#include "foundation/memreserve.h"
#include "foundation/messages.h"
#include "foundation/strings.h"
#include "foundation/unitext.h"
#include "io/biff_import.h"
#include "io/cricket_import.h"
#include "io/excel_import.h"
#include "io/import_link_dialog.h"
#include "io/import_links.h"
#include "io/text_import.h"
#include "platform/events/termination.h"
#include "sheet/sheet_geometry.h"

namespace {
ImportOverflow gLastLeftOut;  // what the last tidied grid left out
}

ImportOverflow LastImportLeftOut() { return gLastLeftOut; }

namespace {

constexpr int16_t kImportTextList = 2101;
constexpr int16_t kThermTitleItem = 17;
constexpr int16_t kImportFailedMessage = 2001;   // "^1" could not be imported: ^2
constexpr int16_t kImportLeftOutMessage = 2002;  // "^1" holds more than a sheet: ^2 rows, ^3 columns
constexpr int16_t kImportTextsCutMessage = 2007; // "^1" was imported, but ^2 texts were cut
constexpr int16_t kImportTextCutMessage = 2008;  // "^1" was imported, but one text was cut
constexpr int32_t kMemoryNeeded = 10240;

// The reason items of the import texts, by error.
struct Reason {
  int16_t error;
  int16_t item;
};
constexpr Reason kReasons[] = {
    {kImportNoMemory, 1}, {kImportDamaged, 2},     {kImportRefused, 3},        {kImportPassword, 4},
    {kImportNamedRange, 5}, {kImportTooLarge, 6}, {files::kFileNotFoundErr, 7}, {kImportBridgeMissing, 9},
    {files::kEofErr, 10}, {kWorkbookNoText, 11}, {kWorkbookNoJava, 12}, {kImportNoLink, 13},
    {kImportOpenDocument, 14},
};
constexpr int16_t kReadFailedItem = 8;  // "... (error ^1)."
constexpr int16_t kRefusedSheetItem = 15;  // "the workbook converter wrote no text ...: ^1."

std::string IndString(int16_t list, int16_t item) {
  unsigned char text[256];
  QPGetIndString(text, list, item);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void ToPString(const std::string& text, unsigned char* out) {
  size_t n = std::min<size_t>(text.size(), 255);
  while (n > 0 && n < text.size() && (uint8_t(text[n]) & 0xC0) == 0x80) --n;  // whole characters
  out[0] = uint8_t(n);
  std::memcpy(out + 1, text.data(), n);
}

std::string FileNameOf(const files::Spec& spec) {
  return std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
}

bool IsBundleType(OSType type) {
  return type == FourCC("XLS5") || type == FourCC("XLS8") || type == FourCC("XLSX");
}

// The import's thermometer, full at the file's size, shown only once the
// import has lasted two seconds.
ThermHandle ImportThermometer(int32_t size) {
  unsigned char title[256];
  QPGetIndString(title, kImportTextList, kThermTitleItem);
  ThermHandle therm = NewThermometer(title, size);
  SetThermoField(therm, 2, 20);
  PutUpThermometer(therm, 120);
  return therm;
}

}  // namespace

OSType SniffedType(const std::string& path) {
  int16_t ref = 0;
  if (files::Open(path, files::kPermRead, &ref) != kNoErr) return 0;
  uint8_t head[96] = {};
  int32_t count = sizeof head;
  files::Read(ref, &count, head);
  const bool cricket = IsCricketDataFile(ref);
  files::Close(ref);
  if (count >= 4 && head[0] == 0x09 && head[1] == 0x00) return FourCC("XLS ");
  if (count >= 4 && head[0] == 0x09 && head[1] == 0x02) return FourCC("XLS3");
  if (count >= 4 && head[0] == 0x09 && head[1] == 0x04) return FourCC("XLS4");
  static const uint8_t kCompound[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  if (count >= 8 && std::memcmp(head, kCompound, 8) == 0) return FourCC("XLS8");
  if (count >= 4 && head[0] == 'P' && head[1] == 'K' && head[2] == 3 && head[3] == 4) {
    // An OpenDocument file opens its archive with its media type, stored
    // as the first member "mimetype".
    static const char kName[] = "mimetype", kMedia[] = "application/vnd.oasis.opendocument.";
    const size_t name = 30, media = name + sizeof kName - 1;
    if (size_t(count) >= media + sizeof kMedia - 1 && std::memcmp(head + name, kName, sizeof kName - 1) == 0 &&
        std::memcmp(head + media, kMedia, sizeof kMedia - 1) == 0)
      return FourCC("ODS ");
    return FourCC("XLSX");
  }
  if (cricket) return FourCC("CGDW");
  return 0;
}

OSType ImportFileType(const std::string& path, OSType stored) {
  const bool guessed = stored == 0 || stored == FourCC("????") || stored == FourCC("XLS ");
  if (!guessed) return stored;
  const OSType sniffed = SniffedType(path);
  return sniffed ? sniffed : stored;
}

namespace {

// Whether the cells of the rectangle hold a title (a text, or a month or
// day name, which typing keeps as a date that shows the word), and whether
// they hold a value that is no such name.
void TitlesAndValues(Handle cells, int16_t fromRow, int16_t toRow, int16_t fromColumn, int16_t toColumn,
                     bool* titles, bool* values) {
  *titles = *values = false;
  for (int16_t c = fromColumn; c <= toColumn && !*titles; c++)
    for (int16_t r = fromRow; r <= toRow && !*titles; r++) {
      tCell cell{};
      if (CellGetIfThereIsOne(cells, &cell, r, c) != 0) continue;
      if (cell.flags & kCellText) *titles = true;
      else if ((cell.flags & kCellValue) && (cell.flags & kCellDate) && (cell.flags & kCellFormat) &&
               ShowsANameAlone(uint16_t(cell.number.formatCode)))
        *titles = true;
      else if (cell.flags & kCellValue) *values = true;
    }
}

}  // namespace

int16_t RowOneCheck(Handle cells) {
  const int16_t columns = CellSizeColumns(CellGetSize(cells));
  bool titles, values;
  TitlesAndValues(cells, 0, 0, 0, columns, &titles, &values);
  if (titles || !values) return 0;
  return CellRowInsert(cells, 0, 0) == 0 ? 1 : 0;
}

int16_t ColOneCheck(Handle cells) {
  const int16_t rows = CellSizeRows(CellGetSize(cells));
  if (rows < 1) return 0;
  bool titles, values;
  TitlesAndValues(cells, 1, rows, 0, 0, &titles, &values);
  if (titles || !values) return 0;
  return CellColInsert(cells, 0, 0) == 0 ? 1 : 0;
}

std::string ImportFailureReason(int16_t error) {
  // A sheet the converter refused names the cell and the reason it gave.
  if (error == kWorkbookNoText && !WorkbookRefusal().empty()) {
    std::string reason = IndString(kImportTextList, kRefusedSheetItem);
    const size_t at = reason.find("^1");
    if (at != std::string::npos) reason.replace(at, 2, WorkbookRefusal());
    return reason;
  }
  for (const Reason& r : kReasons)
    if (r.error == error) return IndString(kImportTextList, r.item);
  std::string reason = IndString(kImportTextList, kReadFailedItem);
  size_t at = reason.find("^1");
  if (at != std::string::npos) reason.replace(at, 2, std::to_string(error));
  return reason;
}

void ShowImportAlerts(int16_t error, const std::string& fileName) {
  switch (error) {
    case 0:
    case kImportStopped:
    case kImportCancelled:
    case 4902: return;
    case 4908:
    case 4912: OKAlert(8011); return;
    default: break;
  }
  unsigned char name[256], why[256];
  ToPString(fileName, name);
  ToPString(ImportFailureReason(error), why);
  OK3Alert(kImportFailedMessage, name, why, nullptr);
}

namespace {
std::string gCleanupFileName;  // the file named by the alerts of ImportCleanup
bool gCleanupReported = false;  // ImportCleanup has shown its alert
}

int16_t ImportCleanup(Handle cells, int16_t error, uint16_t titleCheck) {
  CellSanity(cells);
  if (titleCheck && error == 0) {
    RowOneCheck(cells);
    ColOneCheck(cells);
  }
  int32_t size = CellGetSize(cells);
  const int16_t rows = CellSizeRows(size), columns = CellSizeColumns(size);
  int32_t rowsOut = gImportOverflow.rows, columnsOut = gImportOverflow.columns;
  const int32_t textsCut = gImportOverflow.texts;
  if (rows > kLastSheetRow) rowsOut += rows - kLastSheetRow;
  if (columns > kLastSheetColumn) columnsOut += columns - kLastSheetColumn;
  if (rows > kLastSheetRow || columns > kLastSheetColumn)
    CellNewSize(cells, std::min(rows, kLastSheetRow), std::min(columns, kLastSheetColumn));
  CellTrim(cells);
  gImportOverflow = ImportOverflow{};
  gLastLeftOut = error == 0 ? ImportOverflow{rowsOut, columnsOut, textsCut} : ImportOverflow{};
  if (error != 0 && error != kImportCancelled) {
    EmptyImportGrid(cells);
    ShowImportAlerts(error, gCleanupFileName);
    gCleanupReported = true;
    return 0;
  }
  if (error != 0) return 0;
  unsigned char name[256];
  ToPString(gCleanupFileName, name);
  if (rowsOut > 0 || columnsOut > 0) {
    unsigned char r[256], c[256];
    ToPString(std::to_string(rowsOut), r);
    ToPString(std::to_string(columnsOut), c);
    OK3Alert(kImportLeftOutMessage, name, r, c);
  }
  if (textsCut > 0) {
    unsigned char n[256];
    ToPString(std::to_string(textsCut), n);
    OK3Alert(textsCut == 1 ? kImportTextCutMessage : kImportTextsCutMessage, name, n, nullptr);
  }
  return 0;
}

int16_t Import(ImportInfo* info, uint8_t questionAsked) {
  info->converted = 0;
  gLastLeftOut = ImportOverflow{};
  const std::string name = FileNameOf(info->fileSpec);
  if (MemCheck(kMemoryNeeded) != 0) {
    ShowImportAlerts(kImportNoMemory, name);
    return kImportNoMemory;
  }
  const std::string path = files::SpecPath(info->fileSpec);
  // A file that vanished or cannot be read is reported too: the user chose it.
  // Read into an aligned record: the import record is packed.
  files::FinderInfo finder{};
  OSErr err = files::GetInfo(path, &finder);
  info->fileInfo = finder;
  if (err == kNoErr) {
    // A workbook import of a file of no known type goes to the converter.
    OSType type = ImportFileType(path, info->fileInfo.type);
    if ((type == 0 || type == FourCC("????")) && info->textLayout == kLayoutWorkbook) type = FourCC("XLS8");
    info->fileInfo.type = type;
    err = files::Open(path, files::kPermRead, &info->refNum);
  }
  int32_t eof = 0;
  if (err == kNoErr) {
    err = files::GetEOF(info->refNum, &eof);
    if (err != kNoErr) files::Close(info->refNum);
  }
  if (err != kNoErr) {
    ShowImportAlerts(err, name);
    return err;
  }
  info->fileSize = uint32_t(eof);
  gImportOverflow = ImportOverflow{};
  const OSType type = info->fileInfo.type;
  anyTherm = IsBundleType(type) ? ThermHandle() : ImportThermometer(eof);
  bool open = true;
  int16_t result = 0;
  uint16_t titleCheck = 1;
  if (type == FourCC("ODS ")) {
    result = kImportOpenDocument;
  } else if (type == FourCC("XLS ") || type == FourCC("XLS3") || type == FourCC("XLS4")) {
    if (!questionAsked) result = int16_t(GetAdditionalImportInfo(info));
    if (result == 0) result = BiffImport(info);
  } else if (IsBundleType(type)) {
    files::Close(info->refNum);
    open = false;
    info->converted = 1;
    gCleanupFileName = name;   // the sheet's text import names the workbook
    gCleanupReported = false;
    result = ImportExcelFile(info);
  } else if (type == FourCC("CGDW")) {
    titleCheck = 0;
    result = Cricket3Import(info);
  } else if (type != FourCC("TEXT") && (info->textLayout > 10 || info->textLayout < 0)) {
    result = kImportRefused;
  } else {
    if (info->textLayout == kLayoutDetect) info->textLayout = GetTextFileType(info->refNum, 0);
    if (info->textLayout == kLayoutCancelled) {
      result = kImportCancelled;
    } else if (info->textLayout >= kLayoutTab && info->textLayout <= kLayoutSpacesAsTabs) {
      files::Close(info->refNum);
      open = false;
      result = TextImport(info);
    } else {
      result = kImportRefused;
    }
  }
  if (open) files::Close(info->refNum);
  gCleanupFileName = name;
  if (!IsBundleType(type)) {
    ImportCleanup(info->cells, result, titleCheck);
  } else {
    if (result != 0) EmptyImportGrid(info->cells);
    if (!gCleanupReported) ShowImportAlerts(result, name);
    gCleanupReported = false;
  }
  gCleanupFileName.clear();
  DisposeThermometer(anyTherm);
  anyTherm = ThermHandle();
  // A link that cannot be kept leaves the import made, and the user told.
  if (result == 0 && info->makeLink && CreateNewImportLink(info) != 0) TellLinkNotKept(name);
  return result;
}

int16_t DoImportExcelTextFile(ImportInfo* info, uint8_t) {
  info->converted = 1;
  const std::string path = files::SpecPath(info->fileSpec);
  files::FinderInfo finder{};
  finder.type = FourCC("TEXT");
  OSErr err = info->heldOpen ? OSErr(kNoErr) : files::GetInfo(path, &finder);
  info->fileInfo = finder;
  if (err == kNoErr && !info->heldOpen) err = files::Open(path, files::kPermRead, &info->refNum);
  if (err != kNoErr) return err;
  int32_t eof = 0;
  err = files::GetEOF(info->refNum, &eof);
  if (!info->heldOpen) files::Close(info->refNum);
  if (err != kNoErr) return err;
  info->fileSize = uint32_t(eof);
  // A sheet's text can be long: the thermometer of the import, or one of its own.
  const bool ownTherm = !anyTherm;
  if (ownTherm) anyTherm = ImportThermometer(eof);
  const int16_t result = TextImport(info);
  // The converter writes dates in one form whatever the locale: they become
  // the dates typing gives before the title checks see them.
  if (result == 0) ReadConverterDates(info->cells);
  ImportCleanup(info->cells, result, 1);
  if (ownTherm) {
    DisposeThermometer(anyTherm);
    anyTherm = ThermHandle();
  }
  return result;
}
