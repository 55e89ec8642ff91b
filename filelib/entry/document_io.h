// Reading and writing a document: the library's call interface and the
// pieces the two doors are built from.
//
// The application's document-file layer installs its text-conversion and
// column-formula callbacks through the four setters below, then reads a
// notebook with ReadFile or writes one as a version-6 or version-7 common
// file with WriteFile. A write assembles the whole "Contents" image (header,
// 17-entry tag list, sections) in a temporary block file, patches the header,
// the tag list and the sheet counts in place, and copies the image into the
// compound file in pieces. This file holds the presets both doors use, the
// summary a read hands back, the temporary image file, the image's header
// and tag list, and the copy.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <loki/SmartPtr.h>

#include "filelib/core/vprinfo.h"
#include "filelib/files/file_headers.h"
#include "filelib/files/tag_list.h"
#include "filelib/streams/translation_params.h"
#include "filelib/text/formula_converter.h"
#include "filelib/text/text_converter.h"
#include "filelib/translate/translator.h"
#include "platform/files/file_records.h"

namespace QPIO {

class QPStream;
class QPMTypeFileStream;

// --- the summary of a file that a read hands back ---------------------------------

#pragma pack(push, 2)
struct MFileHeaderStruct {
  uint32_t creator;
  int32_t fileVersion;
  int32_t isCompoundFile;
  int16_t programVersion;
  int16_t numberOfSheets;
  int16_t numberOfDrawings;
  uint32_t optionalParts;
  int16_t numberOfSlideShows;
};
#pragma pack(pop)
static_assert(sizeof(MFileHeaderStruct) == 24, "the file summary is 24 bytes");

// Fills the summary from a valid old Mac header (isCompoundFile is left
// alone) and answers 0; a header that is not valid: kErrBadMFileHeader and
// nothing written.
int32_t CopyMFileHeaderToStruct(const MFileHeader& header, MFileHeaderStruct& summary);

// --- presets ---------------------------------------------------------------------

typedef Loki::SmartPtr<TranslationParams> TranslationParamsRef;
typedef Loki::SmartPtr<VPRInfo> VPRInfoRef;
typedef Loki::SmartPtr<TranslationData> TranslationDataRef;

// The destination of every read: the application's memory image.
TranslationParamsRef TransParamsForMacMem();
VPRInfoRef VPRInfoForMacMem();
// The translation context of a read; the version does not change it.
TranslationDataRef TransDataCommFToMacMem(int32_t version);
TranslationDataRef TransDataPFileToMacMem(int32_t version);
TranslationDataRef TransDataMFileToMacMem(int32_t version);

// A write: the target and temporary files (compound, the application's
// case; a block file is big-endian with two-byte packing), and the source,
// the notebook handle.
TranslationParams WriteFileParams(bool compound);
VPRInfo WriteFileVPRInfo(bool version6);
TranslationParams WriteSourceParams();
VPRInfo WriteSourceVPRInfo();

// --- callbacks ----------------------------------------------------------------------

void QPIOLibSetTextConversionCallbacksForRead(TextSizeQueryProc sizeQuery, TextConvertProc convert,
                                              TextConvertProc toInternal);
void QPIOLibSetTextConversionCallbacksForWrite(TextWriteProc write);
void QPIOLibSetColumnFormulaSetterForRead(FormulaReadProc setter);
void QPIOLibSetColumnFormulaGetterForWrite(FormulaWriteProc getter);

// --- the files of a save -------------------------------------------------------------

// The names a save gives its files where they need one: the image in the
// user's private temporary folder, the new document beside its target.
// Files of these names that no live process holds are what a killed save
// left, and the next save into their folder removes them.
constexpr const char* kImageFilePrefix = ".qpimage-";
constexpr const char* kReplacementFilePrefix = ".qpsave-";

// A file that a write builds its image in, in the user's private temporary
// folder (mode 0700): unnamed where the filesystem allows, else made
// exclusively under an unpredictable name of kImageFilePrefix. It is gone
// when the object goes, on every way out of a write, and a killed write
// leaves at most a named one that the next save removes. A failure to make
// it throws the file system's code.
class TemporaryImageFile {
 public:
  TemporaryImageFile();
  ~TemporaryImageFile();
  TemporaryImageFile(const TemporaryImageFile&) = delete;
  TemporaryImageFile& operator=(const TemporaryImageFile&) = delete;

  const files::Ref& GetRef() const { return ref_; }
  // Where the file can be opened while it lives.
  const std::string& GetPath() const { return file_.path; }

 private:
  files::PendingFile file_;
  files::Ref ref_{};
};

// A target written beside the file it replaces: the document goes into a
// new file in the target's folder (the folder of the file a symbolic link
// names), unnamed where the filesystem allows, which Commit puts in the
// target's place in one step; the target keeps its type, creator and
// permissions. Until then the target is untouched; without a Commit the
// new file is deleted. Making one first removes what killed saves left in
// that folder. A target that is an open pending file of this process (the
// save's own temporary file, not yet named) is written in place.
class ReplacementFile {
 public:
  explicit ReplacementFile(const files::Ref& target);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  const files::Ref& GetRef() const { return ref_; }
  // Puts the written file in the target's place; a failure throws.
  void Commit();

 private:
  std::string target_;
  files::PendingFile file_;
  files::Ref ref_{};
  bool committed_ = false;
  bool inPlace_ = false;
};

// The names of the images that earlier versions built and left in the
// private temporary folder.
constexpr const char* kOlderImageFilePrefix = "SSTEMP";

// Removes the images that killed saves of earlier runs left in the private
// temporary folder, and those of kOlderImageFilePrefix: only files that no
// live process holds and that were last changed before changedBefore
// (seconds since 1970). The program's start-up calls it once, before any
// save. Answers how many went.
int32_t RemoveStaleSaveFiles(int64_t changedBefore = INT64_MAX);

// The points of a save at which a test may stop it, in order: both files
// made, the image built and patched, each piece copied into the new file,
// the new file complete, the new file named beside the target, the target
// replaced.
enum class SaveStep { kFilesMade, kImageBuilt, kPieceCopied, kNewFileComplete, kNewFileNamed, kTargetReplaced };
typedef void (*SaveStepHook)(SaveStep step);
// Tests only: hook (null for none) sees each step as the save reaches it.
void SetSaveStepHookForTesting(SaveStepHook hook);
void SaveStepReached(SaveStep step);

// --- the "Contents" image ---------------------------------------------------------------

// The largest piece moved from the temporary file into the compound file at
// once.
constexpr int32_t kImageCopyPiece = 1048576;

// Writes the provisional header (format number 600 or 700) and the tag list
// head and entries of a common file at the stream's position, and answers
// the position of the entries. header and tags are filled for the patch.
int32_t BeginCommonImage(QPStream& image, bool version6, int16_t sheets, int16_t drawings, CommonFileHeader& header,
                         QPTagList& tags);

// Rewrites the header with the sheets actually written at imageStart, the
// filled tag list at tagListMark, and the sheet count as a 16-bit value at
// each of the two marks where the notebook record wrote its sheet counts.
void PatchCommonImage(QPStream& image, int32_t imageStart, int32_t tagListMark, bool version6, int16_t sheetsWritten,
                      int16_t drawings, const QPTagList& tags, int32_t sheetCountMark, int32_t sheetRecordCountMark);

// Copies the whole image from source (a block file opened for reading,
// positioned at its start) to target through one library handle, in
// pieces of at most kImageCopyPiece bytes; pieceDone (may be empty) sees
// the size of each piece. A failed read or write throws its code.
void CopyImage(QPMTypeFileStream& source, QPStream& target, const std::function<void(int32_t)>& pieceDone = {});

}  // namespace QPIO
