// Workbook import through the converter plug-in: workbooks of the later
// spreadsheet formats ('XLS5', 'XLS8', 'XLSX') are not read by the program
// itself. ImportExcelFile loads the plug-in "sheetbridge" from the bundle's
// resources (dlopen, once a run), lets the user pick one sheet of the
// workbook in the sheet choice window, has a new converter write that sheet
// as tab-delimited text into a fresh private temporary file, imports that
// file with the text import (DoImportExcelTextFile) and removes it.
// UpdateExcelLink does the same without asking, for the sheet a link names.
//
// Everything the plug-in answers is outside data: a sheet count is bounded,
// a name is cut to 255 bytes on a character boundary, and a sheet's text
// only ever goes to a file the program made itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/import.h"
#include "platform/controls/controls.h"
#include "platform/events/events.h"

// Results of the workbook import beside the text import's own.
enum : int16_t {
  kWorkbookNoText = 4900,     // the converter wrote no text for the chosen sheet
  kWorkbookNoSheet = 4902,    // the sheet choice was cancelled, or confirmed without a sheet
  kWorkbookNoJava = 4914,     // the converter's Java runtime is not available
};

// The sheet choice window's settings, kept for the whole run: the window's
// memory and the values a link update applies.
struct WorkbookImportSettings {
  std::vector<std::string> worksheetNames;  // the names the window lists
  int16_t workSheetLocation = 1;            // 'sloc': 1 the current data sheet, 2 a new one
  int16_t cellLocation = 4;                 // 'cloc': the preferences' import location
  int16_t shouldLinkValue = 0;              // 'lnkf': make an import link
  int16_t selectedWorkSheet = -1;           // the chosen sheet from 0; -1 cancelled
};
WorkbookImportSettings& WorkbookSettings();

// Imports one sheet of the workbook that info->fileSpec names into
// info->cells: 0, the text import's result, or one of the results above
// (kImportBridgeMissing when no converter loads or none finds a sheet).
// With info->noSheetChoice the sheet choice window is not shown: the sheet
// info->sheetName names (ignoring case) is taken, or the first when it
// names none; a name the workbook lacks is kWorkbookNoSheet.
// fileSpec and fileInfo name the workbook again on return; textLayout is 1.
int16_t ImportExcelFile(ImportInfo* info);
// The same for a link, without asking: the sheet named sheetName (length
// prefixed, UTF-8; compared ignoring case, cut to 31 bytes as the link
// stores it; the last match wins). kImportNoLink when no sheet has the name,
// kImportBridgeMissing or kWorkbookNoText when nothing could be read; the
// cells are touched only on success.
int16_t UpdateExcelLink(ImportInfo* info, const unsigned char* sheetName);
// The converter's file type: 1 a binary workbook, 2 an XML workbook, 3
// another kind; by the import service (5 gives 1, 11 gives 2), else by the
// file's type ('XLS8' 1, 'XLSX' 2, anything else 3).
int16_t FileTypeFromImportInfo(const ImportInfo* info);
// Whether the converter's Java runtime is there: the check tool "Excel
// Import" among the resources prints 1 to 11 bytes that begin "java loaded"
// (a line end after it counts as no) within its time limit.
bool HaveJava();
// The sheet choice window "importexcel" over the names, its controls set
// from the settings and read back, its list of names (first in view)
// answered in *list; null when it cannot be made. Disposed with its menu.
WindowRef MakeSheetWindow(const std::vector<std::string>& names, ControlRef* list);
void DisposeSheetWindow(WindowRef window);
// Runs the sheet choice window over the names; the chosen index, or -1.
int16_t SelectSheetToImport(const std::vector<std::string>& names);
// The window's command handler (its data a SheetChoiceWindow) and the
// list's text of an item (1 based).
struct SheetChoiceWindow {
  WindowRef window = 0;
  ControlRef list = 0;
};
OSStatus HandleDialogEvent(ev::EventHandlerCallRef, ev::EventRef event, void* window);
std::string GetWorksheetName(ControlRef list, uint32_t item, OSType property);
// Why the converter wrote no text for the sheet of the last workbook import
// that ended in kWorkbookNoText ("cell B4 holds a number that is not one"),
// as it said it; empty when it gave no reason.
std::string WorkbookRefusal();
// Turns the dates, dates and times and times of day that the converter
// writes in ISO 8601 ("2024-01-15", "2024-01-15T13:45:30", "18:00:00") and
// the text import left as texts into the cells typing that date or time
// gives (its value, flags and format code); the number of cells turned.
int32_t ReadConverterDates(Handle cells);
// The name as a link stores it: at most 31 bytes, cut on a character.
std::string LinkSheetName(const std::string& name);

// Seams for tests: the plug-in module to load ("" the bundle's), the check
// tool to run ("" the bundle's) and its time limit (0 the usual), and an
// answer of the sheet choice window in place of the window (-2: the window),
// with the state of its link box.
void SetWorkbookPluginForTesting(const std::string& modulePath);
void SetJavaCheckForTesting(const std::string& toolPath, int32_t limitMs);
void SetSheetChoiceForTesting(int16_t answer, int16_t link = 0);
