// ReadFile and WriteFile.
#include "filelib/entry/document_file.h"

#include <signal.h>

#include <memory>
#include <new>

#include "filelib/core/errors.h"
#include "filelib/core/finish_guard.h"
#include "filelib/core/memmanager.h"
#include "filelib/core/memory.h"
#include "filelib/entry/file_identifier.h"
#include "filelib/entry/notebook_check.h"
#include "filelib/entry/sequencers.h"
#include "filelib/files/file_blocks.h"
#include "filelib/files/file_headers.h"
#include "filelib/files/file_streams.h"
#include "filelib/files/storage_stream.h"
#include "filelib/streams/memory_streams.h"

namespace QPIO {

namespace {

// The read or write already has its result; a close adds nothing.
void CloseQuietly(QPStream* stream) {
  if (stream) Quietly([stream] { stream->CloseDataFork(); });
}

// Frees what a failed read allocated through the library.
void CleanUpQuietly() {
  Quietly([] { TheMemManager().CleanUp(); });
}

// Runs the sequencer of the identified kind from stream into memory and
// fills the summary. Answers 0, or kErrFileNotIdentified for an old Mac
// file the library does not read (memory then stays empty).
int32_t ReadDocument(int32_t fileType, QPFileStream& stream, QPHandleStream& memory, MFileHeaderStruct& summary) {
  QPFileInfo info;
  switch (fileType) {
    case kFileTypeCommon: {
      CommonFToMacMemSequencer sequencer;
      sequencer.TranslateIn(stream, memory, *TransDataCommFToMacMem(kVersion7), info);
      const CommonFileHeader& header = sequencer.GetCommonFileHeader();
      summary.isCompoundFile = 1;
      summary.fileVersion = 6;  // version-6 and version-7 files alike
      summary.programVersion = 0;
      summary.numberOfSheets = int16_t(header.GetNumberOfSheets());
      summary.numberOfDrawings = header.GetNumberOfDrawings();
      summary.optionalParts = 0;
      return 0;
    }
    case kFileTypeWin50: {
      PFileToMacMemSequencer sequencer;
      sequencer.TranslateIn(stream, memory, *TransDataPFileToMacMem(kVersion5), info);
      const PFileHeader& header = sequencer.GetPFileHeader();
      summary.isCompoundFile = 1;
      summary.fileVersion = 5;
      summary.programVersion = 0;
      summary.numberOfSheets = int16_t(header.GetNumberOfSheets());
      summary.numberOfDrawings = int16_t(header.GetNumberOfDrawings());
      summary.optionalParts = 0;
      return 0;
    }
    case kFileTypeMFile: {
      stream.SetMarker(0, kFromStart);
      MFileHeader header;
      header.InitFromStream(stream);
      if (header.GetFileVersion() < 2) return kErrFileNotIdentified;
      const int32_t result = CopyMFileHeaderToStruct(header, summary);
      if (result != 0) return result;
      summary.isCompoundFile = 0;
      TranslationDataRef td = TransDataMFileToMacMem(header.GetFileVersion());
      FileBlockClass first(stream, *td);
      (void)first;
      MFileToMacMemSequencer sequencer;
      sequencer.TranslateIn(stream, memory, *td, info);
      return 0;
    }
    default: return kErrFileNotIdentified;
  }
}

}  // namespace

extern "C" int32_t ReadFile(Handle* notebook, MFileHeaderStruct* summary, files::Ref file) {
  int32_t result = 0;
  std::unique_ptr<QPFileStream> stream;
  MFileHeaderStruct ignored{};
  try {
    TheMemManager().Initialize();
    FileIdentifier identifier(file);
    result = identifier.IdentifyFile();
    if (result == 0) {
      stream = identifier.CreateAndInitializeFileStream();
      if (!stream) {
        result = kErrNoStream;
      } else {
        stream->OpenDataFork(1);
        QPHandleStream memory(QPIONewHandle(0), *TransParamsForMacMem(), *VPRInfoForMacMem());
        MFileHeaderStruct& told = summary ? *summary : ignored;
        result = ReadDocument(identifier.GetFileType(), *stream, memory, told);
        const Handle image = memory.DetachDataHandle();
        // A notebook that is not whole is never handed out; what the read
        // built is freed with the rest below.
        if (result == 0) {
          const bool countsBind = identifier.GetFileType() == kFileTypeCommon;
          const int32_t unsound = CheckReadNotebook(image, countsBind ? told.numberOfSheets : -1);
          if (unsound != 0) LException::Throw(unsound);
        }
        *notebook = image;
      }
    }
  } catch (const LException& e) {
    result = e.GetErrorCode();
    CloseQuietly(stream.get());
    CleanUpQuietly();
  } catch (const std::bad_alloc&) {
    // A table the file asked for that memory cannot hold: out of memory,
    // cleaned up like any other failed read.
    result = kMemFullErr;
    CloseQuietly(stream.get());
    CleanUpQuietly();
  }
  CloseQuietly(stream.get());
  return result;
}

namespace {

// While a save runs, a write past the file-size limit fails with an error
// the save answers instead of ending the program; the earlier disposition
// comes back afterwards.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    restore_ = sigaction(SIGXFSZ, &ignore, &before_) == 0;
  }
  ~FileSizeSignalIgnored() {
    if (restore_) sigaction(SIGXFSZ, &before_, nullptr);
  }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  struct sigaction before_ {};
  bool restore_ = false;
};

// Lends the notebook handle to a stream and takes it back on every way out,
// so that releasing the stream never frees the application's notebook.
class LentNotebook {
 public:
  LentNotebook(Handle notebook, const TranslationParams& params, const VPRInfo& vpr)
      : stream(notebook, params, vpr) {}
  ~LentNotebook() { stream.DetachDataHandle(); }  // reading never changes its size
  QPHandleStream stream;
};

}  // namespace

extern "C" int32_t WriteFile(Handle notebook, uint32_t window, files::Ref file, int16_t sheets, int16_t drawings,
                             bool compound, bool version6) {
  // A block-file document holds no content the library could read back;
  // the file is not touched.
  if (!compound) return kErrNoStream;
  int32_t result = 0;
  const FileSizeSignalIgnored fileSizeLimitAnswered;
  try {
    const TranslationParams fileParams = WriteFileParams(true);
    const VPRInfo fileVPR = WriteFileVPRInfo(version6);

    // The document goes into a new file beside the target, which takes the
    // target's place only when everything below succeeded.
    ReplacementFile replacement(file);
    QPStructuredStorageStream target(replacement.GetRef(), fileParams, fileVPR);
    target.OpenDataFork(2);

    TranslationData td;
    td.documentWindow = window;

    // The image is assembled, padded and patched in a block file, since the
    // compound stream takes only unaligned writes in one pass.
    TemporaryImageFile temp;
    QPMTypeFileStream image(temp.GetRef(), fileParams, fileVPR);
    image.OpenDataFork(2);
    // The image is deleted once copied: nothing waits for it to reach the disk.
    files::MarkScratch(image.GetForkRefNum());
    const int32_t imageStart = image.GetMarker();
    CommonFileHeader header;
    QPTagList tags;
    const int32_t tagListMark = BeginCommonImage(image, version6, sheets, drawings, header, tags);
    SaveStepReached(SaveStep::kFilesMade);

    MacMemToCommonFSequencer sequencer;
    {
      LentNotebook source(notebook, WriteSourceParams(), WriteSourceVPRInfo());
      sequencer.TranslateOut(source.stream, image, td, header, tags);
    }
    PatchCommonImage(image, imageStart, tagListMark, version6, sequencer.GetSheetsWritten(),
                     sequencer.GetDrawingsWritten(), tags, sequencer.GetSheetCountMark(),
                     sequencer.GetSheetRecordCountMark());

    SaveStepReached(SaveStep::kImageBuilt);

    image.CloseDataFork();
    image.OpenDataFork(1);
    CopyImage(image, target, [](int32_t) { SaveStepReached(SaveStep::kPieceCopied); });
    image.CloseDataFork();
    target.CloseDataFork();
    SaveStepReached(SaveStep::kNewFileComplete);
    replacement.Commit();
  } catch (const LException& e) {
    result = e.GetErrorCode();
  } catch (const std::bad_alloc&) {
    result = kMemFullErr;
  }
  return result;
}

}  // namespace QPIO
