// The format pop-ups of the Import and Export dialogs and the name extensions
// that go with their formats.
//
// The Import and Export commands say which formats to offer with a bit mask
// (SetImportTypes, SetExportTypes); the dialogs build the pop-up items from
// it into NavMenuHandle, one 512-byte item each, and SelectedMenuItem names
// the item chosen (from 1). The last choice of each kind of pop-up is
// remembered for the run. Main thread only.
#pragma once

#include <cstdint>

#include "foundation/service_types.h"
#include "foundation/fileclass.h"

#pragma pack(push, 2)
struct NavMenuItemSpec {
  int16_t version;
  OSType menuCreator;   // the format code ('tab ', 'coma' ...); '????' for graphics and exports
  OSType menuType;      // the format's Finder file type
  uint8_t menuItemName[256];
  uint8_t reserved[246];
};
#pragma pack(pop)
static_assert(sizeof(NavMenuItemSpec) == 512, "a pop-up item is 512 bytes");

extern uint32_t ImBits;
extern uint32_t ExBits;
extern Handle NavMenuHandle;
extern int16_t SelectedMenuItem;
extern int16_t ImportSelections[3];  // graphics without movies, text, graphics with movies
extern int16_t ExportSelections[3];  // general list, text list, unused
// The extension (no dot) the current import format accepts: first byte 0
// lets every name pass, 0xFF none.
extern char ImportExtension[8];

void SetImportTypes(uint32_t bits);
void SetExportTypes(uint32_t bits);

// The import pop-up's text items (bits 0 to 10) and graphics items (bits 11
// to 31: the graphics list, a movie item with bit 13, a separator and the
// all-files item). A mask with both builds the graphics items.
void SetupTextTypesPopup(uint32_t bits);
void SetupGraphicsTypesPopup(uint32_t bits);
// Both, in that order.
void SetImportMenu(uint32_t bits);
// The export pop-up: the text export list with bit 7, else the general one,
// each entry shown as its bit says; bit 12 adds the clipboard item.
void SetExportMenu(uint32_t bits);
// Frees the pop-up's items.
void DisposeNavMenu();

int16_t NavMenuItemCount();
// Item `number` (from 1), or null.
const NavMenuItemSpec* NavMenuItem(int16_t number);
// The number of the first item whose name has the same length and first
// three characters; 1 when none has.
int16_t FindMenuItemNumber(const NavMenuItemSpec* item);
// The name of the first entry of `list` with that service; empty when none.
void FindTypesString(unsigned char* name, const QPTypeList* list, int32_t service);

// Every graphics import type, then the movie types when movies are offered,
// into the record's type list, as many as it holds.
void DoAllTypes(FileRec* record);
// Whether a file's name carries the current import format's extension (a
// comma-delimited text import also takes .csv).
bool CheckExtension(const FileRec* record, const files::Spec* file);

// The service of pop-up item `item` of the pop-up built for `bits` (import
// when bits is ImBits, else export; an export remembers the choice). 12 past
// the import items, 13 past the export items. `outType` (exports) may be null.
int32_t GetQPFileService(int16_t item, uint32_t bits, OSType* outType);

// Appends the selected export format's extension (".jpg" when it cannot be
// told) to a length-prefixed name; false when it would not fit.
bool AddExtension(unsigned char* name);
// The extension of export item `item` with its dot, length-prefixed; left as
// passed when there is no pop-up.
void GetFileNameExtFromMenuItemNumber(int16_t item, unsigned char* extension);
// The extension (no dot) of the first export, or document, entry of a file
// type; empty when none.
void GetExportFileNameExtensionFromFileType(OSType type, unsigned char* extension);
void GetDocumentFileNameExtensionFromFileType(OSType type, unsigned char* extension);
