// The picture and movie entry of the import (see import_entry.h).
#include "io/import_entry.h"

#include <cstring>
#include <string>

#include "drawing/elements/movie_files.h"
#include "drawing/window/file_kinds.h"
#include "drawing/window/picture_import.h"
#include "foundation/messages.h"
#include "foundation/strings.h"
#include "foundation/unitext.h"
#include "platform/memory/memory.h"
#include "platform/files/file_records.h"
#include "platform/graphics/image_files.h"

namespace {

// Sorts an import request by its service number: the text layouts, EPS and PDF are handed back to
// the caller, movies go to the movie importer, and other files go to the image reader unless they
// are PICT. An error from the image reader is shown with the file's name before it is returned. A
// pending service set beforehand overrides the one passed in. Both setters return the former
// value, so a caller can put it back.
int32_t gServiceRequest = 0;
uint8_t gSavePreview = 1;

bool IsPictFile(const FileRec* file) {
  if (file->fileType == FourCC("PICT")) return true;
  const std::string name = files::SpecPath(file->spec);
  const size_t dot = name.rfind('.');
  const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  return ext == "pic" || ext == "pct" || ext == "pict" || ext == "PIC" || ext == "PCT" || ext == "PICT";
}

}  // namespace

int32_t SetImExService(int32_t service) {
  const int32_t previous = gServiceRequest;
  gServiceRequest = service;
  return previous;
}

int16_t QTImportEntry(int16_t service, WindowRef window, FileRec* file) {
  // Taking the pending service also clears it, so it overrides this one call, even when the call
  // then returns early.
  const int32_t pending = SetImExService(0);
  if (pending > 0) service = int16_t(pending);
  if ((service >= kServiceTabText && service <= kServiceMultiSpaceText) || service == kServiceEPS ||
      service == kServicePDF)
    return kNotImportedHere;
  if (service == kServiceMovie) return file ? ImportMoovDo(window, files::SpecPath(file->spec)) : kNotImportedHere;
  if (!file || IsPictFile(file)) return kNotImportedHere;
  const int16_t err = ImportImageFile(window, file);
  if (err != 0) {
    const std::string path = files::SpecPath(file->spec);
    unsigned char name[256];
    // In a path without a slash rfind gives npos, and npos + 1 is 0, so the whole path is the
    // name.
    CopyCtoP(path.substr(path.rfind('/') + 1).c_str(), name, sizeof name);
    OK3Alert(err == gfx::kImageNoMemoryErr   ? kPictureNoMemoryMessage
             : err == gfx::kImageNoReaderErr ? kPictureNoReaderMessage
                                             : kPictureDamagedMessage,
             name, nullptr, nullptr);
  }
  return err;
}

uint8_t GetSavePreviewFlag() { return gSavePreview; }

uint8_t SetSavePreviewFlag(uint8_t value) {
  const uint8_t previous = gSavePreview;
  gSavePreview = value != 0 ? 1 : 0;
  return previous;
}

Handle MakePStringHandle(ConstStringPtr s) {
  if (!s) return Handle();
  const size_t length = s[0];
  // One extra byte is for the length and one for the closing zero: "abc" takes 5 bytes, 3 a b c 0.
  Handle h = mem::NewHandle(int32_t(length + 2));
  if (!h) return Handle();
  std::memcpy(*h, s, length + 1);
  (*h)[length + 1] = 0;
  return h;
}

Handle GetPStringHandle(int16_t listId, int16_t index) {
  unsigned char s[256] = {};
  QPGetIndString(s, listId, index);
  return s[0] ? MakePStringHandle(s) : Handle();
}
