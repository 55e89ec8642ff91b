// The service type lists: which formats the program imports and exports, each
// with its service number, Finder file type, name extension and name.
//
// A list comes from the program's 'SRVC' resource of its kind (a 32-bit count,
// then 66-byte entries, in host order once the resource's flipper has run);
// when that resource is missing or does not hold what its count says, the
// lists kept here stand in for kinds 0 to 4. Kind 5, the document types, has
// none here.
#pragma once

#include <cstdint>

#include "platform/memory/fourcc.h"
#include "platform/memory/memory.h"
#include "platform/memory/owned_handle.h"

#pragma pack(push, 2)
struct QPTypeElem {
  int32_t service;       // the service number the import or export code switches on
  OSType fileType;       // Finder file type of the format
  char extension[8];     // without the dot, zero-filled after it
  uint8_t name[50];      // length-prefixed, up to 49 bytes
};
#pragma pack(pop)
static_assert(sizeof(QPTypeElem) == 66, "a service entry is 66 bytes");

struct QPTypeList {
  int32_t capacity;
  int32_t count;
  QPTypeElem* entries;   // count of them, in resource order
};

enum : int16_t {
  kGraphicsImportTypes = 0,
  kExportTypes = 1,
  kMovieTypes = 2,
  kTextImportTypes = 3,
  kTextExportTypes = 4,
  kDocumentTypes = 5,
};

// A new list the caller owns (DisposeQPTypeList), or null: kind 5 without its
// resource, or no memory. A kind above 5 gives an empty list.
QPTypeList* GetQPTypeList(int16_t kind);
// Frees the list and clears the pointer; -50 when given no address.
OSErr DisposeQPTypeList(QPTypeList** list);
// A list of the kind held by an owner: it goes with its last holder, and
// Release() hands it to a caller who disposes of it.
typedef mem::Owned<QPTypeList*> OwnedQPTypeList;
OwnedQPTypeList GetOwnedQPTypeList(int16_t kind);

// Appends an entry (the extension up to 8 characters, the name cut to 49
// bytes): a list without entries gets 16, a full one grows by 16. 0, or
// 1004 when memory runs out (the list keeps what it had).
OSErr AddQPTypeElem(QPTypeList* list, int32_t service, OSType fileType, const char* extension,
                    const uint8_t* name);
// Room for `increment` more entries, the first count kept; 0 or 1004.
OSErr GrowQPTypeList(QPTypeList* list, int32_t increment);
// Entry index's file type and 8 extension characters (each when asked for);
// -50 for no list or an index outside the entries.
OSErr GetQPTypeElem(const QPTypeList* list, int32_t index, OSType* fileType, char* extension);

// The extension of an entry as text (at most 8 characters, to its first zero).
int ExtensionLength(const QPTypeElem& entry);
