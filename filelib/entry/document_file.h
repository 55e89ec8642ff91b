// ReadFile and WriteFile: the file library's two doors.
//
// The application's document-file layer installs its text-conversion and
// column-formula callbacks (document_io.h), then turns a file into a
// notebook handle with ReadFile or the current notebook into a version-6 or
// version-7 common file with WriteFile. Both answer 0 or a library error
// code; no library exception leaves them.
//
// ReadFile identifies the file, runs the sequencer of its kind into a new
// memory image, checks it (notebook_check.h) and hands that image to the
// caller. When the read fails, or what it built is not a whole notebook,
// everything the library allocated during it is freed and the caller's
// handle is left as it was.
//
// WriteFile builds the whole "Contents" image in a private temporary file,
// patches it, copies it into a new compound file beside the target and puts
// that in the target's place only when everything succeeded: a failed write
// leaves the target as it was, and the temporary file never outlives the
// call. A write killed on the way leaves the target as it was too, and at
// most files that the next save into the same folders removes
// (document_io.h). A full disk, or the file-size limit, answers
// files::kDiskFullErr wherever it is met; the limit's signal is ignored
// while the write runs.
#pragma once

#include <cstdint>

#include "filelib/entry/document_io.h"
#include "platform/files/file_records.h"
#include "platform/memory/memory.h"

namespace QPIO {

// Reads file into *notebook (Mac memory: the notebook record, its sheet
// records and every handle they link; the caller owns them) and fills the
// fields of *summary the file kind gives (summary may be null). Answers the
// identification's code when the file is of no known kind, kErrNoStream
// when no stream can be made for it, kErrFileNotIdentified (with an empty
// handle in *notebook) for an old Mac file of a version below 2, or the
// code of what stopped the read (*notebook untouched).
extern "C" int32_t ReadFile(Handle* notebook, MFileHeaderStruct* summary, files::Ref file);

// Writes notebook (read, never changed or freed) as a common file of
// version 6 or 7 over file. window is the document window, whose state the
// drawing section stores; sheets and drawings are the notebook's counts
// (the header receives what was actually written). Only compound files
// are written: compound false answers kErrNoStream and leaves file alone.
extern "C" int32_t WriteFile(Handle notebook, uint32_t window, files::Ref file, int16_t sheets, int16_t drawings,
                             bool compound, bool version6);

}  // namespace QPIO
