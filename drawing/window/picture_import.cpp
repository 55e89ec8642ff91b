// Picture, EPS and PDF files into elements (see picture_import.h).
#include "drawing/window/picture_import.h"

#include <cstring>

#include "drawing/elements/eps_class.h"
#include "drawing/elements/pdf_class.h"
#include "drawing/elements/pict_class.h"
#include "drawkit/large_coords.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/selection_summary.h"
#include "foundation/handles.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "platform/graphics/quartz_documents.h"
#include "ui/windows/undo.h"

namespace {

// The data fork from offset skip on, or null when it is shorter than
// minimum, larger than the limit or cannot be read.
Handle ReadFork(const FileRec* file, int32_t skip, int32_t minimum) {
  if (!file) return Handle();
  int16_t ref = 0;
  if (files::Open(files::SpecPath(file->spec), files::kPermRead, &ref) != 0) return Handle();
  int32_t eof = 0;
  Handle data{};
  if (files::GetEOF(ref, &eof) == 0 && eof >= minimum && eof <= kLargestImportedFile &&
      files::SetPos(ref, 1, skip) == 0) {
    int32_t count = eof - skip;
    data = mem::NewHandle(count);
    if (data && (files::Read(ref, &count, *data) != 0 || count != eof - skip)) {
      mem::DisposeHandle(data);
      data = Handle();
    }
  }
  files::Close(ref);
  return data;
}

}  // namespace

Handle LoadPict(const FileRec* file) { return ReadFork(file, kPictFileHeader, kPictFileHeader + 1); }

int16_t ImportPicture(WindowRef window, const FileRec* file) {
  CommitUndo(window);
  Handle pict = LoadPict(file);
  if (!pict) return 1;
  Handle table = WindowElementTable(window);
  UnHiliteAll(window, table);
  MakePictureObject(window, &table, pict, nullptr, 0, 0, ProtoChartToUse);
  mem::DisposeHandle(pict);
  GetSelectedInfo(window);
  return 1;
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
