// FileIdentifier: the four attempts and the streams they lead to.
#include "filelib/entry/file_identifier.h"

#include "filelib/core/errors.h"
#include "filelib/core/finish_guard.h"
#include "filelib/files/file_headers.h"
#include "filelib/files/file_streams.h"
#include "filelib/files/storage_stream.h"

namespace QPIO {

namespace {

// The candidates in the order they are tried. The VPRInfo is only what the
// stream is opened with; the identified one comes from the header.
enum CandidateStream { kCompound, kBlockFile };
enum CandidateHeader { kCommonHeader, kPFileHeader, kMFileHeader };

struct Candidate {
  CandidateStream stream;
  CandidateHeader header;
  TranslationParams params;
  VPRInfo vpr;
};

const Candidate kCandidates[] = {
    {kCompound, kCommonHeader, TranslationParams(kLittleEndian, kFloatExtended80, kPacking8, kInputStream),
     VPRInfo(kVersion6, kPlatformCross, kRepresentationFile)},
    {kCompound, kPFileHeader, TranslationParams(kLittleEndian, kFloatExtended80, kPacking8, kInputStream),
     VPRInfo(kVersion5, kPlatformWin, kRepresentationFile)},
    {kBlockFile, kMFileHeader, TranslationParams(kBigEndian, kFloatExtended80, kPacking2, kInputStream),
     VPRInfo(kVersion5, kPlatformMac, kRepresentationFile)},
    {kBlockFile, kMFileHeader, TranslationParams(kLittleEndian, kFloatExtended80, kPacking2, kInputStream),
     VPRInfo(kVersion3, kPlatformWin, kRepresentationFile)},
};

std::unique_ptr<Header> NewHeader(CandidateHeader kind) {
  switch (kind) {
    case kCommonHeader: return std::make_unique<CommonFileHeader>();
    case kPFileHeader: return std::make_unique<PFileHeader>();
    default: return std::make_unique<MFileHeader>();
  }
}

}  // namespace

int32_t FileIdentifier::IdentifyFile() {
  for (const Candidate& c : kCandidates) {
    std::unique_ptr<QPFileStream> stream;
    if (c.stream == kCompound) stream = CreateStructuredStorageStream(c.params, c.vpr);
    else stream = CreateMTypeFileStream(c.params, c.vpr);
    std::unique_ptr<Header> header = NewHeader(c.header);
    if (TryParse(*header, *stream)) return 0;
  }
  params_.reset();
  vpr_.reset();
  identified_ = false;
  return lastError_ != 0 ? lastError_ : kErrFileNotIdentified;
}

bool FileIdentifier::TryParse(Header& header, QPStream& stream) {
  // Closing after a read-only attempt has nothing to report: the guard, never
  // done, closes quietly on every way out.
  FinishGuard close([&stream] { stream.CloseDataFork(); });
  try {
    stream.OpenDataFork(1);
    if (header.InitFromStream(stream) != 0) return false;
    vpr_ = std::make_shared<VPRInfo>(EVersion(header.GetFileVersion()), EPlatform(header.GetProducerPlatform()),
                                     kRepresentationFile);
    params_ = std::make_shared<TranslationParams>(stream.GetTranslationParams());
    producerPlatform_ = EPlatform(header.GetProducerPlatform());
    identified_ = true;
    return true;
  } catch (const LException& e) {
    lastError_ = e.GetErrorCode();
  } catch (...) {
    // any other failure: not a file of this candidate's kind
  }
  return false;
}

VPRInfo FileIdentifier::GetVPRInfo() const {
  if (!identified_ || !vpr_) LException::Throw(kErrFileNotIdentified, "File Type Not Identified");
  return *vpr_;
}

TranslationParams FileIdentifier::GetTranslationParams() const {
  if (!identified_ || !params_) LException::Throw(kErrFileNotIdentified, "File Type Not Identified");
  return *params_;
}

int32_t FileIdentifier::GetFileType() const {
  if (!identified_ || !vpr_) return kFileTypeUnknown;
  if (vpr_->IsWin50File()) return kFileTypeWin50;
  if (vpr_->IsCommonFile()) return kFileTypeCommon;
  if (vpr_->IsMFile()) return kFileTypeMFile;
  return kFileTypeUnknown;
}

std::unique_ptr<QPFileStream> FileIdentifier::CreateAndInitializeFileStream() const {
  if (!identified_) return nullptr;
  if (GetFileType() == kFileTypeMFile) return CreateMTypeFileStream(*params_, *vpr_);
  return CreateStructuredStorageStream(*params_, *vpr_);
}

std::unique_ptr<QPMTypeFileStream> FileIdentifier::CreateMTypeFileStream(const TranslationParams& params,
                                                                         const VPRInfo& vpr) const {
  return std::make_unique<QPMTypeFileStream>(file_, params, vpr);
}

std::unique_ptr<QPStructuredStorageStream> FileIdentifier::CreateStructuredStorageStream(
    const TranslationParams& params, const VPRInfo& vpr) const {
  return std::make_unique<QPStructuredStorageStream>(file_, params, vpr);
}

}  // namespace QPIO
