// Alerts about document files (see file_alerts.h).
#include "docfiles/file_alerts.h"

#include <cstring>

#include "docfiles/file_object.h"
#include "filelib/core/errors.h"
#include "foundation/messages.h"
#include "platform/files/files.h"

namespace {

// Turns the error code of a failed open or save into an alert that names the file and a reason.
// For a failed read, ReadFailureReason accepts the codes that name a cause by themselves; for the
// others it has KindOfFile open the file again and judge its length and first 512 bytes. For a
// failed write the code alone decides. Both ways end in Tell, which looks up the reason's text by
// number.
constexpr int16_t kCannotOpenMessage = 79, kCannotSaveMessage = 137;
constexpr int16_t kEmpty = 127, kCutShort = 128, kNotANotebook = 129, kNewerVersion = 130, kNoReadPermission = 131,
                  kDiskFull = 132, kNotFound = 133, kFolder = 134, kNoMemory = 135, kDamaged = 136,
                  kNoWritePermission = 138, kLocked = 139, kNotWritten = 140;
constexpr int32_t kCompoundSector = 512;
const uint8_t kCompoundMagic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// What the start of a file says it is.
enum class Kind { kUnreadable, kEmpty, kCompound, kBlockFile, kOther };

// The top byte is widened before its shift, since a value of 0x80 or more shifted by 24 would not
// fit a signed int.
uint32_t Little32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

// Whether a compound file's header names a sector past the file's end: its
// directory's first sector or a sector of its allocation table.
bool NamesSectorPastEnd(const uint8_t (&head)[kCompoundSector], int32_t count, int32_t size) {
  if (count < kCompoundSector) return true;
  const unsigned shift = unsigned(head[30] | head[31] << 8);
  if (shift != 9 && shift != 12) return false;  // not a header we can judge
  const int64_t sector = int64_t(1) << shift;
  // The header fills the first sector's space, so sector n ends at (n + 2) x sector size. In a
  // file of 2048 bytes with 512-byte sectors, sector 2 ends exactly at 2048 and passes, while
  // sector 3 would end at 2560. Values from 0xFFFFFFFA up are markers, not sectors, and 64-bit
  // arithmetic keeps the product from overflowing.
  auto past = [&](uint32_t n) { return n < 0xFFFFFFFAu && (int64_t(n) + 2) * sector > int64_t(size); };
  if (past(Little32(head + 48))) return true;
  // The 109 entries of four bytes from offset 76 end at 512, exactly the end of head.
  for (int i = 0; i < 109; ++i)
    if (past(Little32(head + 76 + 4 * i))) return true;
  return false;
}

Kind KindOfFile(const std::string& path, int32_t* size, bool* cut, OSErr* openErr) {
  int16_t ref = 0;
  *openErr = files::Open(path, files::kPermRead, &ref);
  if (*openErr != kNoErr) return Kind::kUnreadable;
  int32_t eof = 0;
  uint8_t head[kCompoundSector] = {};
  int32_t count = sizeof head;
  // A length that cannot be read counts as 0, so such a file is reported as empty.
  if (files::GetEOF(ref, &eof) != kNoErr) eof = 0;
  if (eof > 0) files::Read(ref, &count, head);
  files::Close(ref);
  *size = eof;
  if (eof == 0) return Kind::kEmpty;
  if (count >= 8 && std::memcmp(head, kCompoundMagic, 8) == 0) {
    *cut = eof % kCompoundSector != 0 || NamesSectorPastEnd(head, count, eof);
    return Kind::kCompound;
  }
  if (count >= 4 && (std::memcmp(head, "TCHT", 4) == 0 || std::memcmp(head, "THCT", 4) == 0)) return Kind::kBlockFile;
  return Kind::kOther;
}

bool IsShortRead(int32_t error) {
  return error == files::kEofErr || error == QPIO::kReadErr || error == QPIO::kErrBadStoredSize ||
         error == QPIO::kErrStreamPosition;
}

// out must hold 256 bytes; longer text is cut at 255 bytes.
void ToPString(const std::string& text, uint8_t* out) {
  size_t n = text.size() > 255 ? 255 : text.size();
  out[0] = uint8_t(n);
  std::memcpy(out + 1, text.data(), n);
}

void Tell(int16_t message, const std::string& path, int16_t reason) {
  uint8_t name[256], why[256];
  ToPString(PathLeaf(path), name);
  GetErrorString(reason, why);
  OK3Alert(message, name, why, nullptr);
}

}  // namespace

int16_t ReadFailureReason(const std::string& path, int32_t error) {
  switch (error) {
    case files::kFileNotFoundErr:
    case files::kFolderNotFoundErr: return kNotFound;
    case files::kNotAFileErr: return kFolder;
    case files::kAccessDeniedErr:
    case files::kPermissionErr: return kNoReadPermission;
    case kMemFullErr:
    case kMemLockedErr: return kNoMemory;
    default: break;
  }
  int32_t size = 0;
  bool cut = false;
  OSErr openErr = kNoErr;
  switch (KindOfFile(path, &size, &cut, &openErr)) {
    case Kind::kUnreadable:
      // The second open can fail for another cause than the first error, for instance when the
      // file has gone since, so its own code picks the reason.
      if (openErr == files::kFileNotFoundErr || openErr == files::kFolderNotFoundErr) return kNotFound;
      if (openErr == files::kNotAFileErr) return kFolder;
      return kNoReadPermission;
    case Kind::kEmpty: return kEmpty;
    case Kind::kOther: return kNotANotebook;
    case Kind::kCompound:
      // A compound file is whole sectors, and its header names none past its
      // end; one that breaks either was cut.
      if (cut || IsShortRead(error)) return kCutShort;
      // Tested after the cut check, because a shortened file may also fail identification. Only a
      // file that seems whole and is still not identified is put down to a newer version.
      if (error == QPIO::kErrFileNotIdentified) return kNewerVersion;
      return kDamaged;
    // Nothing in KindOfFile checks a block file's length, so the error code alone tells cut short
    // from damaged.
    case Kind::kBlockFile: return IsShortRead(error) ? kCutShort : kDamaged;
  }
  return kDamaged;
}

int16_t WriteFailureReason(int32_t error) {
  switch (error) {
    case files::kDiskFullErr:
    case files::kDirFullErr: return kDiskFull;
    case files::kAccessDeniedErr:
    case files::kPermissionErr:
    case files::kWritePermissionErr:
    // A locked file is told as missing write permission; kLocked is kept for the write-protected
    // code.
    case files::kFileLockedErr: return kNoWritePermission;
    case files::kWriteProtectedErr: return kLocked;
    case files::kFolderNotFoundErr: return kNotFound;
    case kMemFullErr:
    case kMemLockedErr: return kNoMemory;
    default: return kNotWritten;
  }
}

void TellReadFailure(const std::string& path, int32_t error) {
  Tell(kCannotOpenMessage, path, ReadFailureReason(path, error));
}

void TellWriteFailure(const std::string& path, int32_t error) {
  Tell(kCannotSaveMessage, path, WriteFailureReason(error));
}
