// Libraries kept in resource files ('LBR6', ".lb6"): an index 'LNDX' 128 of
// 16-bit item ids in display order, and for each item a 298-byte descriptor
// 'DESC' and one resource per part ('CHRT', 'PICT', 'OBJT', 'CHDA', 'CHRN',
// 'LFNT'), all under the item's id. Parts are kept in the item form 38.
//
// The file is opened for each change and closed again; every change writes
// the whole file at once, so a failure leaves the file as it was, and the
// record in memory is put back to match it. Items of older versions are read
// with their names converted to UTF-8, and such a library is read-only.
#pragma once

#include <cstdint>
#include <string>

#include "chart/objects/template_collection.h"
#include "platform/memory/fourcc.h"
#include "platform/memory/memory.h"

constexpr int16_t kLibraryIndexID = 128;

// A new empty library file (an existing file of the name is replaced); 1 or 0.
int16_t MakeNewResourceLibrary(const std::string& path);
// Whether the file is a resource file holding a library index.
bool IsResourceLibraryFile(const std::string& path);
// Reads the index and the descriptors into the record (its libRefNum names
// the open library file); *converted tells whether older items were read.
bool BuildResourceLibraryStuff(Handle library, bool* converted);
// A new item made of the handles given (each may be 0; all are taken over)
// before position (-1 the front, beyond the count the end); 1, or 0 with
// nothing of the item left in the file. With replacing, the index of an
// item of the library, the new item takes that item's place, and the old
// one goes only when the new one is in.
int16_t OldStuffIntoLibrary(Handle library, int16_t position, Handle charts, Handle picture, Handle objects,
                            Handle data, Handle gather, Handle fonts, const std::string& name, int16_t elaborate,
                            int16_t replacing = -1);
int16_t DeleteResourceLibraryItem(Handle library, int16_t index);
int16_t RenameResourceLibraryItem(Handle library, const TemplateDesc& desc);
int16_t RearrangeResourceLibraryItems(Handle library, int16_t from, int16_t to);
// A copy of the item part of the type, owned by the caller; 0 when none.
Handle GetResourceLibHandle(Handle library, OSType type, int16_t itemID);
// A new item id: outside 0 to 127 and 1000 to 1077, and free in the file.
bool IsAllowedResourceItemID(int16_t id);

// The library's own form chosen: resource file or version-7 file.
int16_t StuffIntoLibrary(Handle library, int16_t position, Handle charts, Handle picture, Handle objects,
                         Handle data, Handle gather, Handle fonts, const std::string& name, int16_t elaborate,
                         int16_t replacing = -1);
// The index of the first item of exactly that name, or -1.
int16_t FindLibItemNamed(Handle library, const std::string& name);
int16_t DeleteLibraryItem(Handle library, int16_t index);
int16_t RenameLibraryItem(Handle library, const TemplateDesc& desc);
int16_t RearrangeLibraryItems(Handle library, int16_t from, int16_t to);
Handle LibraryPart(Handle library, OSType type, int16_t itemID);
