// The file object (see file_object.h).
#include "docfiles/file_object.h"

#include <cstring>
#include <string>

#include "docfiles/file_alerts.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "foundation/messages.h"
#include "platform/clock/clock.h"
#include "platform/encoding/encoding.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "platform/resources/resources.h"

namespace {

FileObjectServices gServices{};

constexpr OSType kLibrary7Type = 0x4C425237;  // 'LBR7'
constexpr const char* kCreatePrefix = ".qpsave-";
constexpr size_t kUnicodeUnits = sizeof(FileRec::unicodeName) / sizeof(char16_t);

int16_t Finish(OSErr err) {
  LastFileError = err;
  return err == kNoErr ? 1 : 0;
}

std::string UnicodeNameUTF8(const FileRec* file) {
  size_t n = 0;
  while (n < kUnicodeUnits && file->unicodeName[n] != 0) ++n;
  std::string utf16le, out;
  for (size_t i = 0; i < n; ++i) {
    char16_t u = file->unicodeName[i];
    utf16le.push_back(char(u & 0xFF));
    utf16le.push_back(char(u >> 8));
  }
  if (!enc::ToUTF8(utf16le, enc::Encoding::kUTF16LE, &out)) return std::string();
  return out;
}

OSErr OpenProc(FileRec* file) {
  std::string path = files::SpecPath(file->spec);
  bool readOnly = false;
  files::CatalogInfo info{};
  if (!path.empty() && files::GetCatalogInfo(path, &info) == kNoErr && info.locked) readOnly = true;
  int16_t refNum = 0;
  OSErr err = path.empty() ? OSErr(files::kFileNotFoundErr)
                           : files::Open(path, readOnly ? files::kPermRead : files::kPermReadWrite, &refNum);
  if (!readOnly && (err == files::kAccessDeniedErr || err == files::kWritePermissionErr)) {
    readOnly = true;
    err = files::Open(path, files::kPermRead, &refNum);
  }
  if (readOnly) file->readOnly = 1;
  if (err == kNoErr) err = files::GetEOF(refNum, &file->eof);
  if (err == kNoErr && !(file->formatFlags & kFileNoConversionTables) &&
      !CallEntryOr(gServices, true, &FileObjectServices::naturalization, true))
    err = kConversionTablesErr;
  if (err != kNoErr && refNum != 0) files::Close(refNum);  // no fork stays open after a failure
  file->refNum = err == kNoErr ? refNum : 0;
  if (err != kNoErr && !file->quiet) {
    if (err == kConversionTablesErr || path.empty())
      ShowError(kFileOpenContext, err);
    else
      TellReadFailure(path, err);
  }
  return err;
}

OSErr CloseProc(FileRec* file) {
  OSErr err = files::Close(file->refNum);
  files::FlushVolume(file->spec.vRefNum);
  if (!(file->formatFlags & kFileNoConversionTables) &&
      !CallEntryOr(gServices, true, &FileObjectServices::naturalization, false))
    err = kConversionTablesErr;
  return err;
}

// Create: a file that exists is replaced only once its successor is made.
int16_t CreateProc(FileRec* file) {
  LastFileError = kNoErr;
  std::string path = FileRecPath(file);
  if (path.empty() || PathLeaf(path).empty()) return 0;  // no name: result 0, error 0
  files::FinderInfo finder{};
  finder.type = file->fileType;
  finder.creator = file->creator;
  OSErr err = kNoErr;
  files::CatalogInfo info{};
  if (files::GetCatalogInfo(path, &info) != kNoErr) {
    err = files::Create(path, file->creator, file->fileType);
  } else if (info.isFolder) {
    err = files::kNotAFileErr;
  } else {
    files::PendingFile fresh;
    err = files::CreatePendingFile(PathFolder(path), kCreatePrefix, file->creator, file->fileType, &fresh);
    if (err == kNoErr) err = files::NamePendingFile(&fresh);
    if (err == kNoErr) err = files::ReplaceFile(path, fresh.path);
    files::ClosePendingFile(&fresh, err == kNoErr);
  }
  if (err == kNoErr) err = files::SetInfo(path, finder);
  if (err == kNoErr) files::SpecFromPath(path, &file->spec);
  return Finish(err);
}

// The record's file as named by its location record alone; empty for no name.
std::string SpecFilePath(const FileRec* file) {
  return file->spec.name[0] == 0 ? std::string() : files::SpecPath(file->spec);
}

// MakeRes: a new file holding an empty resource map, with the record's type
// and creator. A file that exists is left as it is (-48).
int16_t MakeResProc(FileRec* file) {
  LastFileError = kNoErr;
  std::string path = SpecFilePath(file);
  if (path.empty()) return 0;  // no name: result 0, error 0
  OSErr err = res::Create(path.c_str());
  if (err == kNoErr) {
    files::FinderInfo finder{};
    finder.type = file->fileType;
    finder.creator = file->creator;
    err = files::SetInfo(path, finder);
  }
  if (err == kNoErr) files::SpecFromPath(path, &file->spec);
  return Finish(err);
}

// Gives an empty file its resource map, as an empty fork would get one; it
// keeps its Finder information.
OSErr MapIntoEmptyFile(const std::string& path) {
  files::FinderInfo finder{};
  bool typed = files::GetInfo(path, &finder) == kNoErr;
  OSErr err = files::Delete(path);
  if (err == kNoErr) err = res::Create(path.c_str());
  if (err == kNoErr && typed) files::SetInfo(path, finder);
  return err;
}

// OpenRes: the file's resource map, made first when the file does not
// exist; read-only when the file is locked or refuses writing.
int16_t OpenResProc(FileRec* file) {
  std::string path = SpecFilePath(file);
  if (path.empty()) return Finish(files::kFileNotFoundErr);
  files::CatalogInfo info{};
  OSErr err = files::GetCatalogInfo(path, &info);
  if (err == files::kFileNotFoundErr) {
    if (!MakeResProc(file)) return 0;
    path = SpecFilePath(file);
    err = files::GetCatalogInfo(path, &info);
  }
  if (err == kNoErr && info.isFolder) err = files::kNotAFileErr;
  if (err != kNoErr) return Finish(err);
  bool readOnly = info.locked;
  if (info.dataLength == 0 && !readOnly) err = MapIntoEmptyFile(path);
  ResFileRef ref = err == kNoErr ? res::Open(path.c_str(), !readOnly) : 0;
  if (err == kNoErr && !ref) err = res::LastError();
  if (!ref && !readOnly && err == res::kPermissionErr) {
    readOnly = true;
    ref = res::Open(path.c_str(), false);
    err = ref ? OSErr(kNoErr) : res::LastError();
  }
  if (readOnly) file->readOnly = 1;
  file->refNum = ref;
  return Finish(err);
}

int16_t RenameProc(FileRec* file) {
  std::string name(reinterpret_cast<const char*>(file->longName + 1), file->longName[0]);
  std::string check;
  if (name.empty() || !enc::ToUTF8(name, enc::Encoding::kUTF8, &check)) return 0;  // error unchanged
  std::string path = files::SpecPath(file->spec);
  OSErr err = path.empty() ? OSErr(files::kFileNotFoundErr) : files::Rename(path, name);
  if (err == kNoErr) {
    std::string renamed = PathFolder(path) + "/" + name;
    files::SpecFromPath(renamed, &file->spec);
    BumpDate(file->spec);
  }
  return Finish(err);
}

int16_t GetFileInfoProc(FileRec* file) {
  std::string path = files::SpecPath(file->spec);
  OSErr err = path.empty() ? OSErr(files::kFileNotFoundErr) : files::GetInfo(path, &file->finderInfo);
  if (err == kNoErr) err = files::MakeRef(PathFolder(path), &file->parentFolder);
  if (err == kNoErr) {
    std::string leaf = PathLeaf(path);
    SetUnicodeName(file, leaf);
    SetLongName(file, leaf);
  }
  return Finish(err);
}

}  // namespace

void SetLongName(FileRec* file, const std::string& name) {
  size_t n = name.size() > 255 ? 255 : name.size();
  file->longName[0] = uint8_t(n);
  std::memcpy(file->longName + 1, name.data(), n);
}

std::string PathFolder(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : path.substr(0, slash));
}

std::string PathLeaf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SetFileObjectServices(const FileObjectServices* services) {
  gServices = services ? *services : FileObjectServices{};
}
const FileObjectServices& FileObjectServicesNow() { return gServices; }

std::string FileRecPath(const FileRec* file) {
  if (file->unicodeName[0] != 0) {
    std::string folder = files::RefPath(file->parentFolder);
    std::string name = UnicodeNameUTF8(file);
    if (folder.empty() || name.empty() || name.find('/') != std::string::npos) return std::string();
    return folder + "/" + name;
  }
  if (file->spec.name[0] == 0) return std::string();
  return files::SpecPath(file->spec);
}

bool SetUnicodeName(FileRec* file, const std::string& name) {
  std::string utf16le;
  if (!enc::FromUTF8(name, enc::Encoding::kUTF16LE, &utf16le)) return false;
  size_t units = utf16le.size() / 2;
  if (units > kUnicodeUnits - 1) units = kUnicodeUnits - 1;
  for (size_t i = 0; i < units; ++i)
    file->unicodeName[i] = char16_t(uint8_t(utf16le[2 * i]) | (uint8_t(utf16le[2 * i + 1]) << 8));
  file->unicodeName[units] = 0;
  return true;
}

OSErr GetFileFlags(const FileRec* file, uint8_t* attributes) {
  files::CatalogInfo info{};
  OSErr err = files::GetCatalogInfo(files::SpecPath(file->spec), &info);
  if (err == kNoErr) *attributes = info.locked ? 1 : 0;
  return err;
}

int16_t IsVersion7Library(FileRec* file) {
  if (File7Class(kMsgGetFileInfo, 0, reinterpret_cast<intptr_t>(file)) == 0) return 0;
  if (file->finderInfo.type == kLibrary7Type) return 1;
  std::string name(reinterpret_cast<const char*>(file->longName + 1), file->longName[0]);
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return 0;
  std::string ext = name.substr(dot + 1);
  for (char& c : ext) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext == "lb7" ? 1 : 0;
}

OSErr BumpDate(const files::Spec& spec) {
  std::string path = files::SpecPath(spec);
  files::CatalogInfo info{};
  OSErr err = files::GetCatalogInfo(path, &info);
  if (err != kNoErr) return err;
  uint32_t now = clk::SecondsSince1904();
  return files::SetModDate(path, info.modDate == now ? now + 1 : now);
}

int32_t File7Class(int32_t message, intptr_t, intptr_t record) {
  FileRec* file = reinterpret_cast<FileRec*>(record);
  if (!file) return 0;
  switch (message) {
    case kMsgGetFile: return CallEntry(gServices, &FileObjectServices::getFile, file);
    case kMsgPutFile:
      file->fileChosen = 0;
      return CallEntry(gServices, &FileObjectServices::putFile, file);
    case kMsgOpen: return Finish(OpenProc(file));
    case kMsgFileClose: return Finish(CloseProc(file));
    case kMsgCreate: return CreateProc(file);
    case kMsgDelete: return Finish(files::Delete(files::SpecPath(file->spec)));
    case kMsgExists: {
      files::FinderInfo scratch{};
      std::string path = files::SpecPath(file->spec);
      return Finish(path.empty() ? OSErr(files::kFileNotFoundErr) : files::GetInfo(path, &scratch));
    }
    case kMsgRename: return RenameProc(file);
    case kMsgGetFileInfo: return GetFileInfoProc(file);
    case kMsgSetFileInfo: return Finish(files::SetInfo(files::SpecPath(file->spec), file->finderInfo));
    case kMsgOpenRes: return OpenResProc(file);
    case kMsgMakeRes: return MakeResProc(file);
    default: return 0;
  }
}

void InstallFileObject() { SetFormatFileClass(File7Class); }
