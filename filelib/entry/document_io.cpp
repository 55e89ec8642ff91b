// Presets, summary, callback setters, the temporary image file, the image's
// header and tag list, and the copy into the compound file.
#include "filelib/entry/document_io.h"

#include <sys/stat.h>

#include <cstdlib>

#include "filelib/core/errors.h"
#include "filelib/core/memory.h"
#include "filelib/files/file_streams.h"
#include "filelib/streams/stream.h"
#include "platform/files/files.h"

namespace QPIO {

// --- summary ------------------------------------------------------------------------

int32_t CopyMFileHeaderToStruct(const MFileHeader& header, MFileHeaderStruct& summary) {
  if (!header.IsHeaderValid()) return kErrBadMFileHeader;
  summary.creator = header.GetCreator();
  summary.fileVersion = header.GetFileVersion();
  summary.programVersion = header.GetProgramVersion();
  summary.numberOfSheets = int16_t(header.GetNumberOfSheets());
  summary.numberOfDrawings = header.GetNumberOfDrawings();
  summary.optionalParts = header.GetOptionalParts();
  summary.numberOfSlideShows = header.GetNumberOfSlideShows();
  return 0;
}

// --- presets ------------------------------------------------------------------------

TranslationParamsRef TransParamsForMacMem() {
  return TranslationParamsRef(new TranslationParams(kLittleEndian, kFloatDouble, kPacking2, kOutputStream));
}

VPRInfoRef VPRInfoForMacMem() { return VPRInfoRef(new VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory)); }

TranslationDataRef TransDataCommFToMacMem(int32_t) { return TranslationDataRef(new TranslationData()); }
TranslationDataRef TransDataPFileToMacMem(int32_t) { return TranslationDataRef(new TranslationData()); }
TranslationDataRef TransDataMFileToMacMem(int32_t) { return TranslationDataRef(new TranslationData()); }

TranslationParams WriteFileParams(bool compound) {
  if (compound) return TranslationParams(kLittleEndian, kFloatExtended80, kPacking8, kOutputStream);
  return TranslationParams(kBigEndian, kFloatExtended80, kPacking2, kOutputStream);
}

VPRInfo WriteFileVPRInfo(bool version6) {
  return VPRInfo(version6 ? kVersion6 : kVersion7, kPlatformCross, kRepresentationFile);
}

TranslationParams WriteSourceParams() {
  return TranslationParams(kLittleEndian, kFloatDouble, kPacking2, kInputStream);
}

VPRInfo WriteSourceVPRInfo() { return VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory); }

// --- callbacks ----------------------------------------------------------------------

void QPIOLibSetTextConversionCallbacksForRead(TextSizeQueryProc sizeQuery, TextConvertProc convert,
                                              TextConvertProc toInternal) {
  TheTextConverter().SetTextConversionCallbacksForRead(std::move(sizeQuery), std::move(convert),
                                                       std::move(toInternal));
}

void QPIOLibSetTextConversionCallbacksForWrite(TextWriteProc write) {
  TheTextConverter().SetTextConversionCallbacksForWrite(std::move(write));
}

void QPIOLibSetColumnFormulaSetterForRead(FormulaReadProc setter) {
  TheFormulaConverter().SetFormulaConversionCallbackForRead(std::move(setter));
}

void QPIOLibSetColumnFormulaGetterForWrite(FormulaWriteProc getter) {
  TheFormulaConverter().SetFormulaConversionCallbackForWrite(std::move(getter));
}

// --- temporary and replacement files ---------------------------------------------------

namespace {

constexpr OSType kTempCreator = FourCC("QPM7");
constexpr OSType kTempType = FourCC("TEMP");

SaveStepHook gSaveStepHook = nullptr;

std::string FolderOfPath(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void ThrowIf(OSErr err) {
  if (err) LException::Throw(int32_t(err));
}

// The file a path names: a symbolic link is followed, so that the file
// behind it is replaced and the link stays as it is.
std::string ResolvedTarget(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string out = resolved;
  free(resolved);
  return out;
}

// A pending file in folder and its Ref; a failure throws with nothing left.
void MakePendingFile(const std::string& folder, const char* prefix, files::PendingFile* file, files::Ref* ref) {
  ThrowIf(files::CreatePendingFile(folder, prefix, kTempCreator, kTempType, file));
  OSErr err = files::MakeRef(file->path, ref);
  if (err) {
    files::ClosePendingFile(file);
    LException::Throw(int32_t(err));
  }
}

}  // namespace

void SetSaveStepHookForTesting(SaveStepHook hook) { gSaveStepHook = hook; }

void SaveStepReached(SaveStep step) {
  if (gSaveStepHook) gSaveStepHook(step);
}

int32_t RemoveStaleSaveFiles(int64_t changedBefore) {
  std::string folder;
  if (files::FindFolder(files::Folder::kTemporary, false, &folder) != kNoErr) return 0;
  return files::RemoveStaleFiles(folder, kImageFilePrefix, changedBefore) +
         files::RemoveStaleFiles(folder, kOlderImageFilePrefix, changedBefore);
}

TemporaryImageFile::TemporaryImageFile() {
  // The temporary folder is the user's own (mode 0700).
  std::string folder;
  ThrowIf(files::FindFolder(files::Folder::kTemporary, true, &folder));
  files::RemoveStaleFiles(folder, kImageFilePrefix);
  MakePendingFile(folder, kImageFilePrefix, &file_, &ref_);
}

TemporaryImageFile::~TemporaryImageFile() { files::ClosePendingFile(&file_); }

ReplacementFile::ReplacementFile(const files::Ref& target) : target_(ResolvedTarget(files::RefPath(target))) {
  if (target_.empty()) LException::Throw(int32_t(files::kFileNotFoundErr));
  if (files::IsOpenPendingFile(files::RefPath(target))) {
    inPlace_ = true;  // a file nobody sees yet, which its maker removes unless the write succeeds
    ref_ = target;
    return;
  }
  const std::string folder = FolderOfPath(target_);
  files::RemoveStaleFiles(folder, kReplacementFilePrefix);
  MakePendingFile(folder, kReplacementFilePrefix, &file_, &ref_);
}

ReplacementFile::~ReplacementFile() { files::ClosePendingFile(&file_, committed_); }

void ReplacementFile::Commit() {
  if (inPlace_) return;
  ThrowIf(files::NamePendingFile(&file_));
  SaveStepReached(SaveStep::kNewFileNamed);
  ThrowIf(files::ReplaceFile(target_, file_.path));
  committed_ = true;
  SaveStepReached(SaveStep::kTargetReplaced);
}

// --- the image ------------------------------------------------------------------------

int32_t BeginCommonImage(QPStream& image, bool version6, int16_t sheets, int16_t drawings, CommonFileHeader& header,
                         QPTagList& tags) {
  header.InitFromData(version6 ? 600 : 700, version6 ? kVersion6 : kVersion7, kPlatformMac, kLittleEndian,
                      kPackingNone, sheets, drawings);
  header.Write(image);
  tags = QPTagList(kTagCountWritten, 0);
  tags.streamOutHeader(image);
  const int32_t mark = image.GetMarker();
  tags.streamOut(image);
  return mark;
}

namespace {

void PutInt16At(QPStream& image, int32_t mark, int16_t value) {
  uint16_t v = uint16_t(value);
  if (image.ShouldSwap()) v = uint16_t((v >> 8) | (v << 8));
  image.SetMarker(mark, kFromStart);
  int32_t n = 2;
  int32_t err = image.PutBytesNoAlignment(&v, n);
  if (err) LException::Throw(err);
}

}  // namespace

void PatchCommonImage(QPStream& image, int32_t imageStart, int32_t tagListMark, bool version6, int16_t sheetsWritten,
                      int16_t drawings, const QPTagList& tags, int32_t sheetCountMark, int32_t sheetRecordCountMark) {
  CommonFileHeader header;
  header.InitFromData(version6 ? 600 : 700, version6 ? kVersion6 : kVersion7, kPlatformMac, kLittleEndian,
                      kPackingNone, sheetsWritten, drawings);
  image.SetMarker(imageStart, kFromStart);
  header.Write(image);
  image.SetMarker(tagListMark, kFromStart);
  tags.streamOut(image);
  PutInt16At(image, sheetCountMark, sheetsWritten);
  PutInt16At(image, sheetRecordCountMark, sheetsWritten);
}

void CopyImage(QPMTypeFileStream& source, QPStream& target, const std::function<void(int32_t)>& pieceDone) {
  const int32_t length = source.GetLength();
  const int32_t bufferSize = length < kImageCopyPiece ? length : kImageCopyPiece;
  const mem::OwnedHandle buffer = QPIOOwnedHandle(QPIONewHandle(bufferSize));
  if (!buffer) {
    OSErr err = mem::LastError();
    LException::Throw(err ? int32_t(err) : int32_t(kMemFullErr));
  }
  mem::Lock(buffer.Get());
  int32_t remaining = length;
  while (remaining > 0) {
    int32_t n = remaining < kImageCopyPiece ? remaining : kImageCopyPiece;
    int32_t err = source.GetBytesNoAlignment(*buffer.Get(), n);
    if (err) LException::Throw(err);
    if (n <= 0) LException::Throw(kReadErr);  // the file ended before its length
    int32_t written = n;
    err = target.PutBytesNoAlignment(*buffer.Get(), written);
    if (err) LException::Throw(err);
    if (written != n) LException::Throw(kWriteErr);
    if (pieceDone) pieceDone(n);
    remaining -= n;
  }
  mem::Unlock(buffer.Get());
}

}  // namespace QPIO
