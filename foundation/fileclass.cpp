// The base file class.
#include "foundation/fileclass.h"

#include "foundation/handles.h"
#include "foundation/messages.h"

int16_t LastFileError = 0;

namespace {

ClassProc gFormatClass = nullptr;


// Stores the result and reports a failure; 1 on success.
int16_t Finish(FileRec* file, OSErr err, int16_t context) {
  LastFileError = err;
  if (err == kNoErr) return 1;
  if (!file->quiet) ShowError(context, err);
  return 0;
}

// The bytes of the record: the locked handle's block or the pointer, with
// the room they hold (unknown, -1, for a pointer).
char* Bytes(FileRec* file, int32_t* room) {
  if (file->isHandle) {
    *room = IsValidHdl(file->data) ? mem::GetSize(file->data) : 0;
    return *file->data;
  }
  *room = -1;
  return file->dataPtr;
}

}  // namespace

void SetFormatFileClass(ClassProc proc) { gFormatClass = proc; }

int16_t WriteProc(FileRec* file) {
  int32_t room = 0;
  if (file->isHandle && !IsValidHdl(file->data)) return Finish(file, kNilHandleErr, kFileWriteContext);
  if (file->isHandle) mem::Lock(file->data);
  char* bytes = Bytes(file, &room);
  OSErr err = kNoErr;
  if (file->count < 0 || (room >= 0 && file->count > room) || (!bytes && file->count > 0))
    err = kParamErr;  // never more than the block holds
  else
    err = files::Write(file->refNum, &file->count, bytes);
  if (file->isHandle) mem::Unlock(file->data);
  return Finish(file, err, kFileWriteContext);
}

int16_t ReadProc(FileRec* file) {
  if (file->count < 0) return Finish(file, kParamErr, kFileReadContext);
  if (file->isHandle) {
    if (!IsValidHdl(file->data)) return Finish(file, kNilHandleErr, kFileSizeContext);
    if (mem::SetSize(file->data, file->count) != kNoErr) {
      OSErr err = mem::LastError();
      return Finish(file, err ? err : OSErr(kMemFullErr), kFileSizeContext);
    }
    mem::Lock(file->data);
  }
  int32_t room = 0;
  char* bytes = Bytes(file, &room);
  OSErr err = (!bytes && file->count > 0) ? OSErr(kParamErr) : files::Read(file->refNum, &file->count, bytes);
  if (file->isHandle) mem::Unlock(file->data);
  return Finish(file, err, kFileReadContext);
}

int16_t SetEOFProc(FileRec* file) { return Finish(file, files::SetEOF(file->refNum, file->eof), kFileSizeContext); }

int16_t GetEOFProc(FileRec* file) { return Finish(file, files::GetEOF(file->refNum, &file->eof), kFileSizeContext); }

int32_t FileClass(int32_t message, intptr_t object, intptr_t fileRec) {
  FileRec* file = reinterpret_cast<FileRec*>(fileRec);
  switch (message) {
    case kMsgWrite: return file ? WriteProc(file) : 0;
    case kMsgRead: return file ? ReadProc(file) : 0;
    case kMsgSetEOF: return file ? SetEOFProc(file) : 0;
    case kMsgGetEOF: return file ? GetEOFProc(file) : 0;
    case kMsgGetFile:
    case kMsgPutFile:
    case kMsgOpen:
    case kMsgFileClose:
    case kMsgCreate:
    case kMsgDelete:
    case kMsgExists:
    case kMsgRename:
    case kMsgGetFileInfo:
    case kMsgSetFileInfo:
    case kMsgOpenRes:
    case kMsgMakeRes:
    case kMsgFormatFile1:
    case kMsgFormatFile2: return QPSendMessage(gFormatClass, int16_t(message), object, fileRec);
    default: return 0;
  }
}
