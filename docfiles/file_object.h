// The file object: what the format's file class does with a FileRec. The
// base file class (foundation/fileclass.h) moves bytes; the messages here
// open and close data forks, create, delete, rename and describe files.
//
// A file is named by the record's Spec (volume, folder, short name) or, for
// Create, by its Unicode name in its parent folder. Every message stores the
// decisive result in LastFileError and answers 1 exactly when it is 0; only
// Open alerts on its own (context 2, unless quiet).
//
// Resource maps (OpenRes, MakeRes) live in the file itself, which has one
// fork: OpenRes opens the map of a resource file (read-only when the file is
// locked or refuses writing) and gives a missing or empty file a new, empty
// map; a file that holds other data is refused (kResFileDamaged), never
// overwritten. MakeRes makes a new file only. The caller closes the map
// with res::Close(refNum).
//
// Create never deletes before it has made: over an existing file it makes
// the new, empty file beside it and puts it in the old one's place in one
// step, so a failed create leaves the old file whole. Open closes the fork
// again on every failure after it opened it, so a failed Open needs no Close.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/fileclass.h"

// Report context of a failed open.
constexpr int16_t kFileOpenContext = 2;
// A byte-order conversion table that could not be started or stopped.
constexpr OSErr kConversionTablesErr = -108;
// Bits of FileRec::formatFlags.
enum : int16_t {
  kFileNoConversionTables = 0x1,
  kFileVersion6Document = 0x20,
  kFileVersion6Library = 0x40,
};

int32_t File7Class(int32_t message, intptr_t object, intptr_t record);
// Makes File7Class the format's file class.
void InstallFileObject();

// The catalogue attributes of the record's file; bit 0 means locked.
OSErr GetFileFlags(const FileRec* file, uint8_t* attributes);
// 1 when the record names a library of the current format: type 'LBR7' or
// the extension "lb7" in any case.
int16_t IsVersion7Library(FileRec* file);
// Sets the item's modification date to now, one second later when it
// already holds now.
OSErr BumpDate(const files::Spec& spec);

// What the later layers lend the file object. Each may be null.
struct FileObjectServices {
  // The byte-order conversion tables, started (true) on Open and stopped on
  // Close; false when that failed. Null: there are none to start.
  bool (*naturalization)(bool start);
  // The open and save dialogs; each answers the chosen byte. Null: nothing
  // is chosen.
  int16_t (*getFile)(FileRec* file);
  int16_t (*putFile)(FileRec* file);
};
void SetFileObjectServices(const FileObjectServices* services);  // copied; null removes
const FileObjectServices& FileObjectServicesNow();

// The record's path: its Unicode name in its parent folder when the name's
// first unit is not 0, else its Spec. Empty when neither names a file.
std::string FileRecPath(const FileRec* file);
// The folder holding a path, and the path's last name.
std::string PathFolder(const std::string& path);
std::string PathLeaf(const std::string& path);
// Stores a UTF-8 name as the record's zero-terminated Unicode name (cut to
// the field); false when it is not UTF-8.
bool SetUnicodeName(FileRec* file, const std::string& name);
// Stores a name as the record's length-prefixed long name (cut to 255 bytes).
void SetLongName(FileRec* file, const std::string& name);
