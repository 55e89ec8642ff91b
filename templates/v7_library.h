// Version-7 library items: creating a library file, reading and releasing a
// library, adding, deleting, renaming and moving items, handing out an
// item's content, and choosing item IDs.
//
// The record, the entry table and the file agree after every operation:
// each change is made in memory, the file is written anew, and when the
// write fails the change is taken back, so memory stays as the file is and
// the answer is 0.
#pragma once

#include <cstdint>
#include <string>

#include "chart/engine/template_desc.h"
#include "platform/memory/memory.h"
#include "platform/memory/fourcc.h"
#include "platform/windows/windows.h"
#include "templates/library_record.h"

// A new record for the open library file refNum (OpenLibraryFile), with no
// items read yet; 0 when memory is short.
Handle NewLibraryRecord(WindowRef window, int16_t refNum);
// Writes an empty library at path (replacing a file of that name): 1, or 0.
int16_t MakeNewV7Library(const std::string& path);
bool BuildNewLibraryStuff(Handle library);
bool UpdateNewLibrary(Handle library);
// Releases the library and gives up its file's reference number.
void CloseV7LibFile(Handle library);
int16_t DisposeV7Library(Handle library);
void EmptyBag(LibItemBag* bag);

// The descriptor of a new item of those parts (kind, flags, the first
// chart's kind and class, the name); false when the first chart's formats
// cannot be read.
bool MakeItemDesc(TemplateDesc* d, Handle charts, Handle picture, Handle objects, Handle data, Handle gather,
                  Handle fonts, const std::string& name, int16_t elaborate);
// Adds an item made of the handles given (each may be 0; all are taken over
// whatever the answer) at position (-1 the front, beyond the count the end).
// With replacing, the index of an item of the library, the new item takes
// that item's place instead and the old one goes in the same write; when the
// store fails the old item stays.
int16_t NewStuffIntoLibrary(Handle library, int16_t position, Handle charts, Handle picture, Handle objects,
                            Handle data, Handle gather, Handle fonts, const std::string& name, int16_t elaborate,
                            int16_t replacing = -1);
// A copy of item index of one library put into another at position (as
// NewStuffIntoLibrary places it, replacing as there) under a number free
// there; 1, or 0 with both libraries as they were.
int16_t CopyLibraryItem(Handle from, int16_t index, Handle into, int16_t position, int16_t replacing = -1);
bool InsertIntoNewLibrary(Handle library, int16_t position, const TemplateDesc& desc, const LibItemBag& bag);
int16_t DeleteItemInNewLib(Handle library, int16_t index);
int16_t RenameItemInNewLib(Handle library, const TemplateDesc& desc);
int16_t RearrangeItemsInNewLib(Handle library, int16_t from, int16_t to);
// A copy of the item's content of the resource type ('CHRT', 'PICT', 'OBJT',
// 'CHDA', 'CHRN', 'LFNT'), owned by the caller; 0 for other types or none.
Handle GetV7LibHandle(Handle library, OSType type, int16_t itemID);
int16_t UniqueDescID(Handle library);
int16_t FindItemBagIndex(Handle library, int16_t itemID);

// The chart kind of a format list: the first word of its General record
// (item 1); 0 when it is missing.
int16_t ExtractChartType(Handle formats);
