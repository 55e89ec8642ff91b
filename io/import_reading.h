// What every file reader of an import shares: the request record and the
// results it answers with, the count of what it left out beyond the sheet,
// the thermometer check it makes as it reads, and the grid and limit
// helpers. The one entry that picks a reader is Import (import.h).
#pragma once

#include <cstdint>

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

// The readers' progress: advances the thermometer (a positive value is the
// file position) and answers kImportStopped once the user pressed Stop, or
// once a request to quit came (SIGTERM, Ctrl-C).
int16_t ImportThermCheck(int32_t value);
// Seam for tests: every thermometer check answers as if Stop was pressed,
// once afterChecks checks have passed.
void SetImportStopForTesting(bool stop, int32_t afterChecks = 0);
// Empties the grid: no cells, its size 0 by 0.
void EmptyImportGrid(Handle cells);
// 1 when (row, column) lies outside the rectangle.
int16_t ImportLimitCheck(const CellRect* rect, int16_t row, int16_t column);
