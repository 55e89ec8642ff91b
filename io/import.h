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
#include "io/import_reading.h"
#include "ui/dialogs/thermometer.h"


// The rows and columns the last import left out beyond the sheet (a
// title row or column made room for counts too); none after a failure.
// Import clears it as it starts, ImportCleanup sets it.
ImportOverflow LastImportLeftOut();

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

// The file's type as the readers see it: its stored type, or for a file
// named as a workbook or carrying no type, the type its first bytes show.
OSType ImportFileType(const std::string& path, OSType stored);
