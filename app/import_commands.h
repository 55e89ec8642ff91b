// The File menu's Import command and its driver, which data files dropped
// on a data sheet also go through, and a data sheet's cells as text.
//
// An import reads the file into a grid of its own; only a successful
// import reaches the sheet, placed where the import question says (the
// selection start, row 1 and column 1, or the top left) as one change that
// Undo takes back.
#pragma once

#include <cstdint>
#include <string>

#include "drawing/window/file_kinds.h"
#include "foundation/fileclass.h"
#include "io/import.h"
#include "platform/menus/menus.h"
#include "platform/windows/windows.h"
#include "sheet/sheet_services.h"

constexpr int16_t kImportPromptList = 4000;
constexpr int16_t kImportPromptItem = 7;
constexpr uint32_t kDataImportBits = 1267;
constexpr uint32_t kDataExportBits = 128;
constexpr uint32_t kOutlineImportBits = 1;  // tab-delimited text
// Pictures into a drawing: the picture kinds, movies (not onto a
// background) and the still images the platform reads.
constexpr uint32_t kPictureImportBits = 0x1FFED800, kMovieImportBit = 0x2000, kImageImportBit = 0x20000000;

// Offers the Import dialog the formats the current window imports; 1 when
// it imports any (a data sheet, the outline, a drawing), else 0.
int16_t SetupImportBits();
int16_t ImportItemCheck(MenuRef menu, MenuCommand command);
// 'IMPT': the Import dialog, then DoImports; 1 when cells were imported.
// Into a drawing the chosen picture, EPS, PDF or movie becomes an element.
int16_t NSImportItemDo(MenuCommand command);
// Imports the record's file into the window by the import service `kind`;
// 1 when the import succeeded.
int16_t DoImports(WindowRef window, int16_t kind, FileRec* file);
// The drop services' entry: a data file dropped on a data sheet.
void ImportDroppedData(WindowRef window, int16_t service, const FileFlavor& file);
// A text file into the outline of the outline, slide list or thumbnail
// view; 1 when it was read.
int16_t ImportOutlineText(WindowRef window, FileRec* file);
// The layout a file asked for as tab-delimited text is read by: a file
// named as comma text (".csv") whose contents hold commas and no tab is
// cut at its commas, as its name and contents say; any other at its tabs.
int16_t TabLayoutOfFile(const files::Spec& spec);
// Puts a successful import's grid into the current sheet and frees it.
void PasteImportData(int16_t error, ImportInfo* info);

// The current data sheet as text (the chart update services' entry).
int16_t CurrentSheetToText(std::string* out);

// Entries of the DataSheetServices this file defines.
namespace sheet_entry {
void SetupImportBits();
int16_t ImportItemDo(int16_t flag);
// The charts are updated (and the notebook marked changed) only when a
// sheet took new cells.
bool CheckAllLinks();

}  // namespace sheet_entry
