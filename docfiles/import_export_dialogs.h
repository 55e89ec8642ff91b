// The Import dialog with its format pop-up, and the Export dialog that
// proposes a name with the export format's extension.
//
// The pop-up items (type_popups.h) become the platform dialog's type choices;
// the choice the user makes is the selected item. A file is taken only when
// the chosen format would show it: by its Finder type, or by the format's
// name extension.
#pragma once

#include <cstdint>
#include <string>

#include "docfiles/type_popups.h"
#include "foundation/fileclass.h"

// Whether the imported file is to be linked; cleared whenever an import
// format is applied.
extern uint8_t bLinkImportFile;

// Applies pop-up item `item` to the record: its type list and the import
// extension.
void GetImportFilters(const NavMenuItemSpec* item, FileRec* record);
// The spreadsheet service the file's first bytes say it is for: a ZIP
// archive is a newer workbook (11), a compound file an older one, a BIFF
// beginning-of-file record a worksheet; 0 for anything else or a file that
// cannot be read.
int16_t SpreadsheetServiceOfBytes(const std::string& path);
// Whether the Import dialog shows the file at `path` (folders always).
bool ImportFileFilter(const std::string& path, const FileRec* record);

// The Import dialog for the formats of ImBits: the record's chosen field
// (1 a file was chosen; a cancelled dialog changes nothing), and on success
// *service holds the import service code.
int16_t NSImportFile(FileRec* record, int16_t* service);
// The export Save dialog for the formats of ExBits, proposing the name held
// in the record's file location with the selected format's extension.
int16_t NSExportFile(FileRec* record, long ignored);
