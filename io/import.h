// Import: the one entry through which a data file becomes the cells of a
// data sheet. The caller fills an ImportInfo request (cleared whole first)
// and owns the target grid; Import opens the file, puts up the thermometer,
// picks the reader by the file's type and, for text, by the text layout,
// then tidies the grid (title row and column, the sheet's bounds) and
// reports what went wrong in one alert that names the file.
//
// Files are outside data: every reader checks each length, count and
// offset it takes from a file before using it, and a failed import leaves
// the grid empty.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/cellgrid.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "ui/dialogs/thermometer.h"

// Text layouts (ImportInfo::textLayout).
enum : int16_t {
  kLayoutDetect = 0,
  kLayoutTab = 1,
  kLayoutComma = 2,
  kLayoutSpace = 3,
  kLayoutUser = 4,
  kLayoutSpacesAsTabs = 5,
  kLayoutSylk = 10,
  kLayoutBinary = 11,
  kLayoutWorkbook = 100,
  kLayoutCancelled = 2599,
};

// Import results beside 0, the cell grid's errors and the file errors.
enum : int16_t {
  kImportNoMemory = 2000,
  kImportDamaged = 2502,       // the file's records do not hold together
  kImportRefused = 2508,       // a format the importer does not read
  kImportNoLink = 2509,
  kImportPassword = 2510,      // the workbook is protected by a password
  kImportNamedRange = 2512,    // a defined name the importer cannot use
  kImportTooLarge = 2514,      // the sheet's size is beyond what a sheet holds
  kImportOpenDocument = 2515,  // an OpenDocument file: a format the program does not read
  kImportCancelled = 2599,
  kImportStopped = 1234,       // the user stopped the thermometer
  kImportBridgeMissing = 4903, // the workbook converter is not available
};

#pragma pack(push, 2)
struct ImportInfo {
  Handle cells;              // the target grid, made empty by the caller
  int16_t makeLink;
  files::Spec fileSpec;
  int16_t useLimits;
  CellRect limits;           // first row, first column, last row, last column
  int16_t textLayout;
  char userDelimiter[12];    // layout 4, at most 11 bytes
  char sheetName[256];       // a workbook's worksheet; empty for text
  int16_t linkNumber;        // the receiving sheet's id
  files::FinderInfo fileInfo;
  int16_t refNum;
  uint32_t fileSize;
  uint8_t converted;
  uint8_t sheetPlacement;
  uint8_t newWorksheet;      // the link dialog chose a new sheet
  uint8_t heldOpen;          // 1: refNum is the open file to read, kept by the caller
  uint8_t noSheetChoice;     // a workbook's sheet without asking: the one sheetName names, else the first
  int32_t linkAnswer;        // 0 go on, -128 cancelled
  int16_t importKind;
};
#pragma pack(pop)

// The thermometer of the running import (null outside one).
extern ThermHandle anyTherm;
// What a reader met beyond the sheet's last row and column and left out;
// ImportCleanup reports it and clears it.
struct ImportOverflow {
  int32_t rows;
  int32_t columns;
  int32_t texts;  // cells whose text was longer than a cell holds, cut at a character's end
};
extern ImportOverflow gImportOverflow;
// The rows and columns the last import left out beyond the sheet (a
// title row or column made room for counts too); none after a failure.
// Import clears it as it starts, ImportCleanup sets it.
ImportOverflow LastImportLeftOut();
// The readers' progress: advances the thermometer (a positive value is the
// file position) and answers kImportStopped once the user pressed Stop, or
// once a request to quit came (SIGTERM, Ctrl-C).
int16_t ImportThermCheck(int32_t value);
// Seam for tests: every thermometer check answers as if Stop was pressed,
// once afterChecks checks have passed.
void SetImportStopForTesting(bool stop, int32_t afterChecks = 0);

// The type of a file by its first bytes, when they show one (a worksheet of
// each version, a compound-file workbook, a newer workbook, a chart data
// file); 0 otherwise or when the file cannot be read.
OSType SniffedType(const std::string& path);
// Imports the file into the grid; questionAsked says the link-or-copy
// question was asked already. 0 on success; every failure after the file
// was opened empties the grid and is reported (the user's stop silently).
int16_t Import(ImportInfo* info, uint8_t questionAsked);
// Imports the tab-delimited text file that info->fileSpec names (the
// converter's text of a workbook sheet) with the title-row check, tidied
// and reported as any import; the second argument is not used. With
// heldOpen set the file read is the one open as info->refNum, from its
// start, and it is left open: the name is not looked up again.
int16_t DoImportExcelTextFile(ImportInfo* info, uint8_t);
// Tidies the grid after a reader: the title row and column when titleCheck
// is set and the read succeeded, the sheet's bounds (an alert says how many
// rows and columns were left out), and on failure the grid emptied and the
// failure reported.
int16_t ImportCleanup(Handle cells, int16_t error, uint16_t titleCheck);
// Why an import failed, as the alert says it ("it is damaged, ..."), with
// the error number where no reason is known.
std::string ImportFailureReason(int16_t error);
// Reports an import failure for the file named (empty: no name).
void ShowImportAlerts(int16_t error, const std::string& fileName = std::string());
// An empty row 0 (column 0) when row 0 (column 0 below it) holds values
// and no text; 1 when one was inserted. In a grid that already reaches
// the sheet's last row (column) the last one is pushed beyond it, where
// ImportCleanup cuts it and says so: a row of numbers is never taken for
// titles.
int16_t RowOneCheck(Handle cells);
int16_t ColOneCheck(Handle cells);
// Empties the grid: no cells, its size 0 by 0.
void EmptyImportGrid(Handle cells);
// 1 when (row, column) lies outside the rectangle.
int16_t ImportLimitCheck(const CellRect* rect, int16_t row, int16_t column);

// The file's type as the readers see it: its stored type, or for a file
// named as a workbook or carrying no type, the type its first bytes show.
OSType ImportFileType(const std::string& path, OSType stored);
