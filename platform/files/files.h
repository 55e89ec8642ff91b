// Files: open files by reference number, the catalogue operations (create,
// delete, rename, exchange, file information), the well-known folders and
// temporary files, files made whole before they are named, over POSIX.
//
// A file is named by its path (UTF-8). Records that must hold a file
// specification of a fixed size use Spec (volume, folder id, short name) or
// Ref (an opaque 80-byte reference); file_records.h turns those into paths. Every
// operation answers a 16-bit result: 0, or one of the error numbers below.
//
// File type and creator are four-character codes kept as user extended
// attributes where the filesystem allows; where it does not, or where a file
// carries none, one rule (DeduceTypeAndCreator) derives them from the name's
// extension and then from the file's first bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/memory/memory.h"  // OSErr, kNoErr, kParamErr, kMemFullErr

#include "platform/memory/fourcc.h"  // OSType, FourCC("QPU7")

namespace files {

// Error numbers of the file calls, beside kNoErr, kParamErr and kMemFullErr
// of the memory layer.
constexpr OSErr kDirFullErr = -33;          // the folder cannot take another entry
constexpr OSErr kDiskFullErr = -34;         // no room left on the volume
constexpr OSErr kNoSuchVolumeErr = -35;     // a volume reference that names no volume
constexpr OSErr kIOErr = -36;               // input or output failed; bad positioning mode
constexpr OSErr kBadNameErr = -37;          // empty name, a name with '/', "." or "..", too long
constexpr OSErr kFileNotOpenErr = -38;
constexpr OSErr kEofErr = -39;              // a read met the end of the file
constexpr OSErr kPositionErr = -40;         // position before the start of the file
constexpr OSErr kTooManyFilesOpenErr = -42;
constexpr OSErr kFileNotFoundErr = -43;
constexpr OSErr kWriteProtectedErr = -44;   // the volume is read-only
constexpr OSErr kFileLockedErr = -45;
constexpr OSErr kFileBusyErr = -47;         // the file is open, or the folder is not empty
constexpr OSErr kDuplicateNameErr = -48;    // an item of that name exists already
constexpr OSErr kBadRefNumErr = -51;        // no open file has that reference number
constexpr OSErr kPermissionErr = -54;       // the file was not opened for this access
constexpr OSErr kWritePermissionErr = -61;  // write to a file opened read-only
constexpr OSErr kFolderNotFoundErr = -120;
constexpr OSErr kNotAFileErr = -1302;       // a folder where a file is expected
constexpr OSErr kDifferentVolumeErr = -1303;
constexpr OSErr kAccessDeniedErr = -5000;   // the system refuses the access asked for

// The one volume: every path lies on it. Volume reference 0 means it too.
constexpr int16_t kVolumeRef = -1;

// Open permissions.
enum : int8_t {
  kPermAny = 0,        // read and write when allowed, else read only
  kPermRead = 1,
  kPermWrite = 2,
  kPermReadWrite = 3,
};

// Positioning modes of SetPos.
enum : int16_t {
  kAtMark = 0,    // offset ignored
  kFromStart = 1,
  kFromEnd = 2,
  kFromMark = 3,
};

// Read mode bit: stop after the newline character given in the high byte of
// the mode (0x0D80 stops after a carriage return).
constexpr uint16_t kNewLineMode = 0x0080;

// ---- Open files -----------------------------------------------------------

// Opens the file at path; *refNum receives its reference number (1..32767).
// kPermAny falls back to reading when writing is refused, and *readOnly (when
// given) tells which it got. A missing file is kFileNotFoundErr, a folder
// kNotAFileErr, a refused access kAccessDeniedErr.
OSErr Open(const std::string& path, int8_t permission, int16_t* refNum, bool* readOnly = nullptr);
// Opens for reading a file the program made and another process wrote in
// its place: refused (kAccessDeniedErr) unless the name is the file itself,
// not a symbolic link, and the file is the user's own with no other name.
// The descriptor is then the one read, never the name again.
OSErr OpenOwnFile(const std::string& path, int16_t* refNum);

// Reads up to *count bytes at the mark; *count receives the bytes read. Fewer
// bytes than asked (the end of the file) answer kEofErr. With kNewLineMode
// the read also stops after the newline character, answering kNoErr.
OSErr Read(int16_t refNum, int32_t* count, void* buffer, uint16_t mode = 0);
// Writes *count bytes at the mark, extending the file; *count receives the
// bytes written.
OSErr Write(int16_t refNum, int32_t* count, const void* buffer);

// Moves the mark. A position past the end sets the mark to the end and
// answers kEofErr; one before the start answers kPositionErr and leaves the
// mark; an unknown mode answers kParamErr.
OSErr SetPos(int16_t refNum, int16_t posMode, int32_t offset);
OSErr GetPos(int16_t refNum, int32_t* position);
OSErr GetEOF(int16_t refNum, int32_t* eof);
// Sets the file's length; the mark is pulled back to a shorter end.
OSErr SetEOF(int16_t refNum, int32_t eof);
// Closes the file; data written through it is flushed to the disk first,
// unless the file was marked as scratch.
OSErr Close(int16_t refNum);
// Marks an open file as scratch, deleted after use and never read after a
// crash: its Close does not wait for the data to reach the disk.
OSErr MarkScratch(int16_t refNum);

// Writes the buffers of a volume. Every Close of a written file has already
// flushed it, so this only checks the volume reference (0 or kVolumeRef).
OSErr FlushVolume(int16_t vRefNum);

// ---- Catalogue ------------------------------------------------------------

// Makes a new, empty file with the given type and creator.
// kDuplicateNameErr when an item of that name exists, kFolderNotFoundErr when
// its folder does not.
OSErr Create(const std::string& path, OSType creator, OSType type);
// Makes a new folder; kDuplicateNameErr when the name is taken.
OSErr CreateFolder(const std::string& path);
// Deletes a file or an empty folder. An open file or a folder with items in
// it answers kFileBusyErr.
OSErr Delete(const std::string& path);
// Gives the item a new name in the same folder. kDuplicateNameErr when the
// name is taken by another item; the item is never replaced.
OSErr Rename(const std::string& path, const std::string& newName);
// Exchanges the contents of two files. Each name keeps its own file type,
// creator, Finder flags and permissions; only the data moves. Uses the
// kernel's atomic exchange where the filesystem offers it; otherwise swaps
// through unpredictable temporary names in the same folders so that each file
// stays whole throughout and is restored when a step fails.
OSErr Exchange(const std::string& a, const std::string& b);

// The Finder information of a file (16 bytes as stored).
struct FinderInfo {
  OSType type;
  OSType creator;
  uint16_t flags;
  int16_t v, h;     // icon position
  int16_t folder;
};
static_assert(sizeof(FinderInfo) == 16, "FinderInfo is 16 bytes");

// Reads the Finder information: type and creator from the file's extended
// attributes, else by DeduceTypeAndCreator. Folders answer kNotAFileErr.
OSErr GetInfo(const std::string& path, FinderInfo* info);
// Stores it. On a filesystem without extended attributes there is nowhere to
// keep it and the call succeeds; the type is then the one derived from the name.
OSErr SetInfo(const std::string& path, const FinderInfo& info);

// Catalogue facts of a file or folder.
struct CatalogInfo {
  bool isFolder;
  bool locked;          // the file cannot be written (no write permission, read-only volume)
  int64_t dataLength;   // bytes in the file; 0 for folders
  uint32_t modDate;     // local seconds since 1904
  uint32_t createDate;  // the same; the modification date where the filesystem keeps no birth time
};
OSErr GetCatalogInfo(const std::string& path, CatalogInfo* info);
OSErr SetModDate(const std::string& path, uint32_t modDate);

// The one rule for files that carry no type and creator: by the name's
// extension (ignoring case), then by the first bytes of the file; the
// program's creator for its own kinds of document (program/identity.h), else
// '????'; type '????' when nothing is known.
void DeduceTypeAndCreator(const std::string& path, OSType* type, OSType* creator);

// ---- Folders and temporary files -----------------------------------------

enum class Folder {
  kPreferences,         // $XDG_CONFIG_HOME/<the program's folder name>
  kApplicationSupport,  // $XDG_DATA_HOME/<the program's folder name>
  kTemporary,           // a private (0700) folder in $XDG_RUNTIME_DIR or /tmp
  kDocuments,           // $HOME
  kApplication,         // the folder holding the program
  kTrash,               // $XDG_DATA_HOME/Trash
  kSystem,              // none on this system: always kFileNotFoundErr
};

// The folder's path; a missing folder is made (0700) when create is set,
// else answers kFileNotFoundErr.
OSErr FindFolder(Folder which, bool create, std::string* path);

// Creates a new, empty file named prefix followed by unpredictable characters
// in the given folder, exclusively (never an existing file), readable and
// writable by the user only, with the given type and creator.
OSErr CreateTempFile(const std::string& folder, const std::string& prefix, OSType creator,
                     OSType type, std::string* path);

// ---- Files made whole before they are named ----------------------------------

// A file being written that takes a name only when it is whole. Where the
// folder's filesystem offers unnamed files it has no name until
// NamePendingFile; elsewhere it is made at once, exclusively, as prefix and
// unpredictable characters in the folder. Either way it is readable and
// writable by the user only, and its maker holds it locked while it is open
// (released by the kernel when the process ends, however it ends), so that
// RemoveStaleFiles in any process leaves it alone.
struct PendingFile {
  int fd = -1;          // held open, and locked, until ClosePendingFile
  std::string folder;
  std::string prefix;
  std::string path;     // where it can be opened now: its name, or its descriptor's while unnamed
  bool named = false;
};

OSErr CreatePendingFile(const std::string& folder, const std::string& prefix, OSType creator, OSType type,
                        PendingFile* file);
// Links an unnamed pending file into its folder under the prefix and
// unpredictable characters; path then names it. A named file is left as it is.
OSErr NamePendingFile(PendingFile* file);
// Closes the file, which releases its lock, and deletes its name unless
// keepName (the name has gone elsewhere, as by ReplaceFile).
void ClosePendingFile(PendingFile* file, bool keepName = false);

// Puts the file at replacement in target's place in one step (a rename
// over it): at no moment is the target missing or part-written. A target
// that exists keeps its permissions and its type and creator, which are
// given to the replacement first, as Exchange keeps them; a folder answers
// kNotAFileErr.
OSErr ReplaceFile(const std::string& target, const std::string& replacement);

// Writes the bytes as the whole file at target in one step (a pending file in
// its folder put in its place): a failure leaves target as it was and no
// other file behind. The file gets the type and creator; a file replaced
// keeps its permissions, a new one is made as the user's files are.
OSErr WriteWholeFile(const std::string& target, const void* data, size_t size, OSType creator, OSType type);

// One run of a file's bytes, where it lies in memory.
struct FilePiece {
  const void* data;
  size_t size;
};
// As WriteWholeFile, the file made of the pieces one after the other, each
// written from where it lies (empty pieces add nothing).
OSErr WriteWholeFilePieces(const std::string& target, const FilePiece* pieces, size_t count, OSType creator,
                           OSType type);

// A whole file written a run at a time, for a writer that makes its bytes
// as it goes: the runs go to a pending file in target's folder, and Commit
// puts it in target's place as WriteWholeFile does. A writer destroyed
// before Commit leaves target as it was and no other file behind. After the
// first failure every call answers it.
class WholeFileWriter {
 public:
  WholeFileWriter(const std::string& target, OSType creator, OSType type);
  ~WholeFileWriter();
  WholeFileWriter(const WholeFileWriter&) = delete;
  WholeFileWriter& operator=(const WholeFileWriter&) = delete;

  OSErr Status() const { return err_; }
  OSErr Write(const void* data, size_t size);
  // Runs written from where they lie, behind what was written before.
  OSErr WritePieces(const FilePiece* pieces, size_t count);
  size_t Written() const { return written_; }
  OSErr Commit();

 private:
  OSErr Flush();

  std::string target_;
  OSType creator_, type_;
  PendingFile pending_;
  std::vector<unsigned char> buffer_;
  size_t written_ = 0;
  OSErr err_ = 0;
  bool open_ = false, committed_ = false;
};

// Whether path is where a pending file of this process, still open, can be
// opened: a writer may fill such a file in place, since nobody else sees it
// before it is named and it goes again unless its maker keeps it.
bool IsOpenPendingFile(const std::string& path);

// Deletes the files in folder whose names begin with prefix, that belong
// to this user, that no live process holds locked and that were last
// changed before changedBefore (seconds since 1970; the default takes any
// age): what a process killed while writing pending files left behind.
// Answers how many went; *kept (when given) counts those left for being too
// new.
int RemoveStaleFiles(const std::string& folder, const std::string& prefix, int64_t changedBefore = INT64_MAX,
                     int* kept = nullptr);

// ---- Test hooks -----------------------------------------------------------

// false: pending files are made named, as on a filesystem without unnamed files.
void SetUnnamedFilesForTesting(bool enabled);

// false: behave as on a filesystem without extended attributes.
void SetExtendedAttributesForTesting(bool enabled);
// Exchange paths: 0 normal; 1 as if the kernel had no atomic exchange;
// 2 as if the filesystem had neither that nor hard links.
void SetExchangeModeForTesting(int mode);
// Makes step n (1-based) of the fallback exchange fail; 0 none.
void FailExchangeStepForTesting(int step);

}  // namespace files
