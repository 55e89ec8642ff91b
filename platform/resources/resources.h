// The resource layer: resources read by four-character type and 16-bit id
// from compiled resource files (resource_format.h), and from resource forks
// of the old platform, bare or in an AppleDouble or AppleSingle file
// (classic_fork.h), which are only read.
//
// Open files form a chain: the file opened last is on top, and the current
// file is where searches start. Get searches the current file and then every
// file opened before it; Get1 searches the current file alone. Reference 0
// stands for the system resource file, which here is always empty.
//
// A loaded resource is a Handle of the memory layer with the resource flag
// set, owned by its file: asking twice answers the same handle, Release frees
// it, Detach hands it to the caller as an ordinary handle, and closing the
// file frees every resource still attached. Resources are stored big-endian;
// on load the data runs through the byte-order flipper registered for its
// type, so callers see host order.
//
// Every call leaves its outcome in res::LastError(). A missing resource
// answers a null handle with kResNotFound.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/geometry.h"
#include "platform/memory/fourcc.h"
#include "platform/memory/memory.h"

typedef uint32_t ResType;
typedef int16_t ResFileRef;

namespace res {

// A four-character code from a literal: FourCC("STR#") == 0x53545223.
using ::FourCC;

// Error numbers of the resource calls (beside the memory layer's).
enum : OSErr {
  kFileNotFoundErr = -43,     // no such file
  kDuplicateFileErr = -48,    // a file of that name exists already
  kPermissionErr = -54,       // the file cannot be opened for writing
  kWritePermissionErr = -61,  // the resource file was opened read-only
  kIOErr = -36,               // the file could not be read
  kResNotFound = -192,        // no resource of that type and id
  kResFileNotOpen = -193,     // no open resource file has that reference
  kAddResFailed = -194,       // the resource could not be added
  kResFileDamaged = -199,     // the file is not a well-formed resource file
  kFlipperSizeErr = -198,     // a flipper found the size not matching the contents
  kFlipperDeclined = -1856,   // a flipper does not handle this data
};

constexpr ResType kStringListType = FourCC("STR#");
constexpr ResType kResourceDomain = FourCC("rsrc");  // the data domain of flippers

OSErr LastError();

// --- files -----------------------------------------------------------------
// Opens a compiled resource file, read-only unless writable is set, and makes
// it the current file, on top of the chain. Answers its reference, or 0 with
// LastError set (kFileNotFoundErr, kPermissionErr, kIOErr, kResFileDamaged).
// Opening a file that is open already answers its reference and makes it
// current. A classic fork asked for writable answers kWritePermissionErr.
ResFileRef Open(const char* path, bool writable = false);
// Whether the open file is a classic fork (and so read-only).
bool IsClassicFile(ResFileRef file);
// The file type kept in the Finder information of an AppleDouble or
// AppleSingle file; 0 for another file or none kept.
ResType FileTypeInContainer(const char* path);
// Creates an empty resource file (kDuplicateFileErr when one exists).
OSErr Create(const char* path);
// Closes a file, writing its changes first (Update), and frees its attached
// resources; the current file becomes the next older one when it was the one
// closed.
void Close(ResFileRef file);
ResFileRef CurrentFile();
void UseFile(ResFileRef file);  // kResFileNotOpen for a reference not open

// --- resources -------------------------------------------------------------
// A resource that was added and not yet written stays attached when released.
Handle Get(ResType type, int16_t id);    // current file, then older files
Handle Get1(ResType type, int16_t id);   // the current file only
int16_t Count1(ResType type);            // resources of the type in the current file
void Release(Handle resource);           // frees a loaded resource
void Detach(Handle resource);            // the caller owns it from now on
bool IsResource(Handle h);               // a resource still attached to its file

// --- changing a writable file ---------------------------------------------------
// Adds h (host order, not a resource yet) as a resource of the current file;
// it becomes attached to the file. kAddResFailed when h is invalid or already
// a resource, or the type and id are taken; kWritePermissionErr when the file
// is read-only.
void Add(Handle h, ResType type, int16_t id, const std::string& name);
void MarkChanged(Handle resource);       // its contents are to be written
// Takes a resource out of its file; the handle stays, owned by the caller.
void Remove(Handle resource);
// Writes the changes of a file: changed and added resources are flipped back
// to their stored form. The file is replaced whole, so a failure leaves it as
// it was. Answers the error (also in LastError).
OSErr Update(ResFileRef file);
// A positive id that no resource of the type in the current file has; the
// ids answered vary from call to call. 0 with kAddResFailed when every
// positive id is taken.
int16_t Unique1ID(ResType type);

// The raw stored bytes of item index (from 1) of 'STR#' listId, searched like
// Get. Empty when the list is missing (kResNotFound) or has no such item.
std::string GetIndexedString(int16_t listId, int16_t index);

// The system's pattern list.
constexpr int16_t kSystemPatternList = 0;
// Pattern index (from 1) of 'PAT#' listId into *out, searched like Get;
// false, with *out the empty pattern, when the list is missing or has no
// such pattern.
bool GetIndexedPattern(int16_t listId, int16_t index, Pattern* out);

// --- byte-order flippers -----------------------------------------------------
// A flipper converts the stored (big-endian) form of one resource type to host
// order in place when currentlyNative is false, and back when it is true.
// It answers kNoErr when it flipped the data, kFlipperDeclined when it does
// not handle it (the resource is then handed over as stored), or another
// error (kFlipperSizeErr ...), which makes the load fail with that error.
typedef int32_t (*FlipperProc)(ResType domain, ResType type, int16_t id, void* data,
                               int32_t size, bool currentlyNative, void* refCon);

// Registers the flipper of a type for the domain kResourceDomain (any other
// domain answers kParamErr); a second registration for a type replaces the
// first. A null procedure removes the type's flipper. 'STR#' is flipped by the
// layer itself unless a flipper is registered for it.
OSErr InstallFlipper(ResType domain, ResType type, FlipperProc proc, void* refCon);

// --- the application's resource file ------------------------------------------
// The bundle folder: the first folder, from the executable's own folder
// upward, that holds "bundle/Resources" (answered as ".../bundle") or
// "share/<the program's folder name>/Resources" (answered as ".../share/<it>").
// Empty when there is none.
std::string BundleFolder();
// Opens "Localizable.rsrc" of the bundle's Resources folder, or the file at
// path when one is given. Answers its reference, or 0 with LastError set
// (kFileNotFoundErr when there is no bundle or no such file).
ResFileRef OpenApplicationResources(const char* path = nullptr);

}  // namespace res
