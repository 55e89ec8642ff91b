// The File menu's Export submenu: a drawing page's selection as a picture
// file, PDF, EPS or another still-image format, a data sheet as text, and
// the selected slides of a slide sorter slide by slide.
//
// The check offers the export dialog the formats of the front window and
// enables each row whose format is among them; the commands ask for the
// file and run the export of io/export_pages.h.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/fileclass.h"
#include "platform/menus/menus.h"

// Export masks of the check.
constexpr uint32_t kDrawingExportBits = 11839;   // a drawing page with a selection
constexpr uint32_t kSlideExportBits = 10273;     // a slide sorter with selected slides
// The still images the Other Format dialog offers: PICT, JPEG, BMP,
// Photoshop, QuickTime image, PNG and TIFF.
constexpr uint32_t kImageExportBits = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x200 | 0x400;

int16_t ExportItemCheck(MenuRef menu, MenuCommand command);
// 'EPCT', 'EPDF', 'EEPS', 'EOTR', 'ETXT': the file asked for, then written;
// 1 when written, 0 when cancelled or failed.
int16_t NSExportItemDo(MenuCommand command);

// The Other Format dialog (the export dialog services' entry): the file and
// its format, by the extension of the name chosen (else the format the
// dialog proposed).
bool AskImageExportFile(FileRec* file, OSType* type, files::Spec* out);
// The still-image format of a file name's extension in the export list; 0
// when none.
OSType ImageTypeOfName(const std::string& name);

// Installs the export dialog and the slide export entries.
void InstallExportHooks();
