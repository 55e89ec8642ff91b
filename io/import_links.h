// Import links: a data sheet remembers the file its cells were imported
// from, so that the sheet follows the file when it changes.
//
// The notebook keeps a list (its importLinks list store); the link of the
// data sheet with id n is the item under key n + 1. An item is an alias of
// the source file (platform/files/file_alias.h) followed by the 544-byte
// ImportLinkRec. Opening a notebook checks every link: a source whose
// modification date differs from the recorded one is imported again into
// its sheet; a source that moved is found by its alias, or the user is
// asked where it went.
//
// Items come from stored files: their sizes and strings are checked before
// use, and a damaged item is dropped. A stored path is only ever opened for
// reading, and only when it names a regular file. Links made by another
// user or on another machine are refreshed only when the user agrees.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/cellgrid.h"
#include "io/import.h"
#include "platform/files/file_records.h"
#include "platform/memory/memory.h"

#pragma pack(push, 2)
struct ImportLinkRec {
  uint16_t flags;          // 1 a worksheet name is present; 2 always set
  CellRect limits;         // 0, 0, 32767, 32767 when the import had none
  uint32_t modDate;        // the source's modification date when last imported
  char path[256];          // the source's full path, cut to 255 bytes
  char sheetName[256];     // a workbook's worksheet; empty for text
  OSType fileType;
  int16_t textLayout;
  char userDelimiter[12];
};
#pragma pack(pop)
static_assert(sizeof(ImportLinkRec) == 544, "an import link record is 544 bytes");
static_assert(offsetof(ImportLinkRec, modDate) == 10 && offsetof(ImportLinkRec, path) == 14 &&
                  offsetof(ImportLinkRec, sheetName) == 270 && offsetof(ImportLinkRec, fileType) == 526 &&
                  offsetof(ImportLinkRec, textLayout) == 530 && offsetof(ImportLinkRec, userDelimiter) == 532,
              "import link record offsets");

enum : uint16_t { kLinkHasSheetName = 1, kLinkAlwaysSet = 2 };

// The current notebook's link list, or null.
Handle GetLinkHandle();
// The link list in its current form (an older list converted in place), or null.
Handle GetUpdatedLinkHandle();

// Records the link of a successful import under info->linkNumber + 1,
// replacing any there. 0, or kImportNoLink when no link could be made.
int16_t CreateNewImportLink(ImportInfo* info);
// Checks every link of the current notebook; 1 when any sheet was imported
// again or any link changed. *reimported, when given, says whether a sheet
// took new cells: a link that only followed its moved file, or a damaged
// one dropped, changes no cells, so no chart needs updating for it and the
// notebook is not marked changed by its opening.
int16_t CheckAllLinks(bool* reimported = nullptr);
// Checks the link of sheet n held in item (a copy the caller owns, updated
// in place); 1 when the item changed. *reimported, when given, is set when
// the sheet was imported again.
int16_t CheckOneLink(int16_t n, Handle item, bool* reimported = nullptr);
bool HasLink(int16_t n);
int16_t DeleteLink(int16_t n);
// Moves sheet from's link to sheet to (an import that made a new sheet).
void MoveLink(int16_t from, int16_t to);
// Removes the links of every sheet of the current notebook.
void DeleteAllLinks();

// A new link item from the record and the file, or null.
Handle NewLinkAlias(const ImportLinkRec* record, const files::Spec* spec);
// Resolves the item's alias without asking: *out the file found. 1 when the
// file moved and the stored path was brought up to date, else 0.
int16_t UpdateLinkAlias(Handle item, files::Spec* out);
// Asks the user where the item's source is; 0 when a file was chosen and
// the item rebuilt for it, else 1.
int16_t ReconnectAliasHandle(Handle item, files::Spec* out);
// The source's modification date in *date; a file error when the file, its
// folder or its volume cannot be reached (errors and dates kept apart).
OSErr GetLastModifiedDate(const files::Spec* spec, uint32_t* date);
// The size of the item's alias (6 for an empty alias head), or -1 when the
// item is too short to hold its alias and the record behind it.
int32_t GetMyAliasSize(Handle item);
bool EmptyAlias(Handle item);
// Copies the item's record with its strings ended inside their fields;
// false for a damaged item.
bool ReadLinkRecord(Handle item, ImportLinkRec* record);

// The folder of the notebook being opened, for links found beside it; set
// by the opening of a notebook around its window's creation, empty after.
void SetOpeningNotebookFolder(const std::string& folder);
// Tells the user that the import of the named file succeeded but its link
// could not be recorded.
void TellLinkNotKept(const std::string& fileName);
