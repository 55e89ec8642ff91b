// Picture, EPS and PDF files into elements (see picture_import.h).
#include "drawing/window/picture_import.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "drawing/elements/eps_class.h"
#include "drawing/elements/pdf_class.h"
#include "drawing/elements/pict_class.h"
#include "drawkit/large_coords.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/selection_summary.h"
#include "foundation/handles.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "platform/graphics/image_files.h"
#include "platform/graphics/quartz_documents.h"
#include "platform/graphics/surface.h"
#include "platform/memory/owned_handle.h"
#include "ui/windows/undo.h"

namespace {

// The data fork from offset skip on, or null when it is shorter than
// minimum, larger than the limit or cannot be read.
Handle ReadFork(const FileRec* file, int32_t skip, int32_t minimum) {
  if (!file) return Handle();
  int16_t ref = 0;
  if (files::Open(files::SpecPath(file->spec), files::kPermRead, &ref) != 0) return Handle();
  int32_t eof = 0;
  mem::OwnedHandle data{Handle()};
  // The length must lie between minimum and the limit before memory is taken. Callers keep minimum
  // above skip, or count could come out zero or negative.
  if (files::GetEOF(ref, &eof) == 0 && eof >= minimum && eof <= kLargestImportedFile &&
      files::SetPos(ref, 1, skip) == 0) {
    int32_t count = eof - skip;
    data.Reset(mem::NewHandle(count));
    // Read writes back the count it reached, so a short read is dropped like a failed one. Control
    // then still goes on to Close, which each path after a successful Open has to reach.
    if (data && (files::Read(ref, &count, *data.Get()) != 0 || count != eof - skip)) data.Reset();
  }
  files::Close(ref);
  return data.Release();
}

}  // namespace

// Asking for 513 bytes means at least one follows the header: a 512-byte file gives null, a
// 1000-byte file a handle of 488.
Handle LoadPict(const FileRec* file) { return ReadFork(file, kPictFileHeader, kPictFileHeader + 1); }

int16_t ImportPicture(WindowRef window, const FileRec* file) {
  // Committed before the file is read, so the pending undo is settled even when the read fails;
  // ImportImageFile commits only once its data is ready.
  CommitUndo(window);
  // This owner frees the data on return, whereas ImportEPS and ImportAsPDF give their handle away
  // and must not touch it again.
  const mem::OwnedHandle pict(LoadPict(file));
  if (!pict) return 1;
  Handle table = WindowElementTable(window);
  UnHiliteAll(window, table);
  MakePictureObject(window, &table, pict.Get(), nullptr, 0, 0, ProtoChartToUse);
  GetSelectedInfo(window);
  return 1;
}

int16_t ImportImageFile(WindowRef window, const FileRec* file) {
  // Starting values that the decoder may replace. For the element they become 16.16 fixed point,
  // rounded: 72 * 65536 = 4718592.
  double hDpi = 72, vDpi = 72;
  int16_t error = 0;
  gfx::Surface* image = gfx::DecodeImageFile(files::SpecPath(file->spec), &hDpi, &vDpi, &error);
  if (!image) return error;
  std::vector<uint8_t> bytes;
  const bool made = gfx::EncodePicture(image, &bytes);
  gfx::ReleaseSurface(image);
  // NewHandle takes an int32_t size, so an encoding too large for it gives a null handle and ends
  // in the memory error, as a failed encoding does.
  const mem::OwnedHandle pict(made && bytes.size() < size_t(INT32_MAX) ? mem::NewHandle(int32_t(bytes.size()))
                                                                       : Handle());
  if (!pict) return gfx::kImageNoMemoryErr;
  std::memcpy(*pict.Get(), bytes.data(), bytes.size());
  CommitUndo(window);
  Handle table = WindowElementTable(window);
  UnHiliteAll(window, table);
  // The picture holds one pixel a point; the element is the image's size at its resolution.
  const int16_t ok = MakePictureObject(window, &table, pict.Get(), nullptr, int32_t(hDpi * 65536.0 + 0.5),
                                       int32_t(vDpi * 65536.0 + 0.5), ProtoChartToUse);
  GetSelectedInfo(window);
  return ok ? 0 : gfx::kImageNoMemoryErr;
}

int16_t ImportEPS(WindowRef window, const FileRec* file) {
  CommitUndo(window);
  Handle eps = ReadFork(file, 0, 1);
  if (!eps) return 1;
  Handle table = WindowElementTable(window);
  UnHiliteAll(window, table);
  MakeEPSObject(window, &table, eps, Handle(), ProtoChartToUse);   // takes the data, or frees it
  GetSelectedInfo(window);
  return 1;
}

int16_t MakePDFElementFromBytes(WindowRef window, Handle* table, Handle pdf) {
  int32_t size = IsValidHdl(pdf) ? mem::GetSize(pdf) : 0;
  // The document owns the memory it reads from, so it gets a separate copy, and the handle stays
  // whole for the element.
  Ptr block = size > 0 ? mem::NewBlock(size) : nullptr;
  gfx::CGPDFDocumentRef doc = nullptr;
  if (block) {
    std::memcpy(block, *pdf, size_t(size));
    doc = CreatePDFDocument(block, size_t(size));   // owns the block
  }
  if (!doc) {
    DeleteHandle(pdf);
    return 0;
  }
  // Only the first page's box is needed from the document, so it is released before the element is
  // made.
  CGRect box = gfx::CGPDFDocumentGetMediaBox(doc, 1);
  gfx::CGPDFDocumentRelease(doc);
  PDFSourceRecord source{};
  source.pdf = pdf;
  source.size = uint32_t(size);
  Rect port = win::GetWindowPortBounds(window);
  source.mediaBox = CGRectToLargeRect(window, &port, box);
  return MakePDFObject(window, table, &source, Handle(), nullptr, ProtoChartToUse);   // takes the data, or frees it
}

int16_t ImportAsPDF(WindowRef window, const FileRec* file) {
  CommitUndo(window);
  Handle pdf = ReadFork(file, 0, 1);
  if (!pdf) return 1;
  Handle table = WindowElementTable(window);
  UnHiliteAll(window, table);
  MakePDFElementFromBytes(window, &table, pdf);
  GetSelectedInfo(window);
  return 1;
}
