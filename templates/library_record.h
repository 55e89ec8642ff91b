// An open template library in memory and the version-7 library file.
//
// LibraryRec is one handle per open library: a 344-byte header followed by
// one 302-byte item descriptor (TemplateDesc) per item, in display order. A
// version-7 library also keeps a table of LibItemBag entries, one per item,
// holding the item's content handles in the library's common form.
//
// The version-7 file: the 44-byte common file header, the length of the
// library record, the record and every descriptor, then per item a tag list
// of ten tags and the content of each non-empty slot. A library file is
// untrusted input: a damaged one is refused whole, and a write builds the
// new file beside the old one and puts it in place in one step, so a failed
// write leaves the file as it was.
#pragma once

#include <cstdint>
#include <string>

#include "chart/engine/template_desc.h"
#include "chart/objects/template_collection.h"  // kLibraryHeaderSize
#include "platform/memory/memory.h"
#include "platform/memory/packed_handle.h"
#include "platform/windows/windows.h"

#pragma pack(push, 2)
struct LibraryRec {
  WindowRef libWindow;
  int16_t libColumns;
  int16_t itemCount;
  int16_t libRefNum;            // the open library file (LibraryFilePath)
  int16_t selectedItem;         // -1 none
  uint8_t isResourceLibrary;
  uint8_t isReadOnly;
  uint8_t libFileSpec[70];      // unused: the open file is named by libRefNum
  uint8_t libPathName[256];     // length-prefixed; carried as stored
  Handle itemBags;              // LibItemBag table of a version-7 library
};
static_assert(sizeof(LibraryRec) == 344, "the library record header is 344 bytes");

struct LibItemBag {
  WindowRef ownerWindow;
  int16_t itemID;
  PackedHandle tag8Handle;
  PackedHandle tag10Handle;
  PackedHandle chartsHandle;   // tag 1 'CHRT'
  PackedHandle pictureHandle;  // tag 2 'PICT'
  PackedHandle objectsHandle;  // tag 3 'OBJT'
  PackedHandle dataHandle;     // tag 4 'CHDA'
  PackedHandle gatherHandle;   // tag 5 'CHRN'
  PackedHandle fontsHandle;    // tag 6 'LFNT'
  PackedHandle tag9Handle;
  PackedHandle tag7Handle;
  uint8_t reserved[256];
  int16_t insertPosition;
  uint8_t reserved2[6];
  int32_t entryForm;
};
static_assert(sizeof(LibItemBag) == 314, "a library item bag is 314 bytes");
#pragma pack(pop)


constexpr int32_t kDescSize = 302;
constexpr int32_t kItemBagSize = 314;
constexpr int32_t kLibraryTagCount = 10;

// Item flags of a descriptor.
enum : uint8_t {
  kItemHasPicture = 0x01, kItemHasCharts = 0x02, kItemHasObjects = 0x04, kItemManyCharts = 0x08,
  kItemHasData = 0x10, kItemHasFonts = 0x20, kItemElaborate = 0x40,
};
// The form of a version-7 library item's content, and of resource-file items.
constexpr uint8_t kV7ItemForm = 70;
constexpr uint8_t kV6ItemForm = 38;

// Library error codes.
enum : int32_t {
  kLibNotV7 = -31114,      // not a version-7 library file
  kLibReadError = -31110,  // "Error reading file"
};

// --- descriptor fields (TemplateDesc read by offset) ---------------------------
inline uint8_t DescFlags(const TemplateDesc& d) { return d.bytes[0]; }
int16_t DescItemID(const TemplateDesc& d);
void SetDescItemID(TemplateDesc& d, int16_t id);
uint32_t DescTagListOffset(const TemplateDesc& d);
void SetDescTagListOffset(TemplateDesc& d, uint32_t offset);
inline uint8_t DescPlatform(const TemplateDesc& d) { return d.bytes[40]; }
inline uint8_t DescFormatVersion(const TemplateDesc& d) { return d.bytes[41]; }
// The name as text, and set from text (cut to 255 bytes on a character).
std::string DescName(const TemplateDesc& d);
void SetDescName(TemplateDesc& d, const std::string& name);

// --- the record --------------------------------------------------------------------
LibraryRec* LibHeader(Handle library);                 // null for no valid record
TemplateDesc* LibDesc(Handle library, int16_t index);  // null outside the items
LibItemBag* LibBag(Handle library, int16_t index);     // null without the entry
// The content handle of a tag (1 to 10; 0 for other numbers), and its
// replacement (false for other numbers). The entry is packed: its slots are
// read and written by copy.
Handle GetBagSlot(const LibItemBag& bag, int32_t tag);
bool SetBagSlot(LibItemBag& bag, int32_t tag, Handle h);

// --- open library files ------------------------------------------------------------
// A library file's reference number while its library is open; 0 when the
// table is full.
int16_t OpenLibraryFile(const std::string& path);
void CloseLibraryFile(int16_t refNum);
std::string LibraryFilePath(int16_t refNum);  // empty for no open file

// --- the version-7 file ---------------------------------------------------------------
// The bytes of the file for a record (descriptors and entries in step);
// updates every descriptor's tag-list offset and every entry's owner and id.
// 0, kNilHandleErr for a record or entry table too short for its item
// count, kWriteErr for a file that would pass 2 GB, or kMemFullErr.
int32_t BuildV7LibraryImage(Handle library, std::string* image);
// Fills the record from the bytes of a file: the descriptors and a new entry
// table; libWindow, libRefNum and isReadOnly are kept. 0, kLibNotV7 for
// another kind of file, or another code for a damaged one (the record is
// then as it was).
int32_t ParseV7LibraryImage(const std::string& image, Handle library);

int32_t ReadV7LibraryFile(Handle library);
// Writes the library's file anew, its items' parts straight from their
// handles; the old file stays whole until the new one is complete. The
// answers of BuildV7LibraryImage, or a file error.
int32_t WriteV7LibraryFile(int16_t refNum, Handle library);
