// The PDF and EPS file device (see pdf_eps_device.h).
#include "io/pdf_eps_device.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"
#include "drawkit/table_update.h"
#include "drawkit/update_area.h"
#include "foundation/messages.h"
#include "foundation/strings.h"
#include "platform/files/files.h"
#include "platform/graphics/port.h"
#include "platform/graphics/surface.h"
#include "platform/memory/owned_handle.h"
#include "ui/windows/window_state.h"

const char* const kPDFFormat = "application/pdf";
const char* const kPostScriptFormat = "application/postscript";

namespace {

constexpr int32_t kFarAway = -100000, kFarOut = 400000;

// The export view: the page being made, from OpenPage to DisposeDoc.
struct ExportView {
  bool open = false;
  double width = 0, height = 0;   // points
  std::string destination;        // the file
};
ExportView stExportView;

bool IsEPS(const OutputRec* out) { return out->documentFormat == kPostScriptFormat; }

// Cairo bounds an EPS by the ink on it; the export gives it its whole area.
void SetBoundingBox(std::vector<uint8_t>* eps, double width, double height) {
  std::string text(eps->begin(), eps->end());
  const size_t header = text.find("%%EndComments");
  auto replace = [&](const std::string& key, const std::string& value) {
    const size_t at = text.find(key);
    if (at == std::string::npos || at > header) return;
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) return;
    text.replace(at, end - at, key + " " + value);
  };
  char whole[64], hires[96];
  std::snprintf(whole, sizeof whole, "0 0 %d %d", int(std::ceil(width)), int(std::ceil(height)));
  std::snprintf(hires, sizeof hires, "0 0 %.6f %.6f", width, height);
  replace("%%BoundingBox:", whole);
  replace("%%HiResBoundingBox:", hires);
  eps->assign(text.begin(), text.end());
}

int16_t InitDocProc(WindowRef window, OutputRec* out) {
  FileRec* file = out->fileRec;
  const char* format = out->documentFormat;
  const LargeRect area = out->pageArea;
  const Rect paper = out->paperRect;
  const int16_t drawMode = out->drawMode, selectedOnly = out->selectedOnly;
  OutputClass(kOutputStartDocument, window, out);
  out->fileRec = file;
  out->documentFormat = format;
  out->pageArea = area;
  out->paperRect = paper;
  out->drawMode = drawMode;
  out->selectedOnly = selectedOnly;
  if (!file) return kParamErr;
  file->creator = kExportCreator;
  file->fileType = IsEPS(out) ? kEPSFileType : kPDFFileType;
  stExportView = ExportView{};
  stExportView.destination = files::SpecPath(file->spec);
  // The file is made only once its bytes are there; that it can be made in
  // its folder is found out now.
  const std::string& path = stExportView.destination;
  const size_t slash = path.rfind('/');
  OSErr err = path.empty() || slash == std::string::npos ? OSErr(files::kBadNameErr) : OSErr(kNoErr);
  if (err == kNoErr) {
    files::PendingFile trial;
    err = files::CreatePendingFile(slash == 0 ? "/" : path.substr(0, slash), ".export-", file->creator,
                                   file->fileType, &trial);
    if (err == kNoErr) files::ClosePendingFile(&trial);
  }
  if (err != kNoErr) {
    LastFileError = err;
    if (!file->quiet) ReportExportFailure(path, err);
  }
  return err;
}

int16_t OpenDocProc(WindowRef window, OutputRec* out) {
  const WStateData* s = WindowStatePtr(window ? window : out->window);
  out->currentPage = Point{1, 1};
  out->pageCount = s ? Point{s->pagesDown, s->pagesAcross} : Point{1, 1};
  out->firstTile = 0;
  out->lastTile = kLastPageAtOpen;
  out->pageOrigin = LargePoint{0, 0};
  pageRect = out->pageArea;
  out->pageRect = out->pageArea;
  out->pageSize = LargePoint{out->pageArea.bottom - out->pageArea.top, out->pageArea.right - out->pageArea.left};
  PrintingOrigin = LargePoint{0, 0};
  XPrintOffset = LargePoint{-out->pageArea.top, -out->pageArea.left};
  updateRect = wideOpen;
  out->elementMessage = kMsgElementDraw;
  return 0;
}

int16_t OpenPageProc(OutputRec* out) {
  stExportView.width = std::fabs(double(out->paperRect.right) - out->paperRect.left);
  stExportView.height = std::fabs(double(out->paperRect.top) - out->paperRect.bottom);
  stExportView.open = true;
  return 0;
}

namespace {

// Once a request to quit has come while the drawing stops for one, the
// bytes are refused: Cairo then ends its finishing (which formats and
// compresses every segment of the page, seconds for a million of them) with
// a write error, and no file is made.
bool WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  if (DrawingStoppedForQuit()) return false;
  return static_cast<files::WholeFileWriter*>(closure)->Write(data, length) == kNoErr;
}
bool AppendToBytes(void* closure, const unsigned char* data, unsigned int length) {
  if (DrawingStoppedForQuit()) return false;
  auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return true;
}

// The page drawn on the surface and the surface finished: 0 or the error.
int16_t DrawAndFinish(gfx::Surface* surface, WindowRef window, OutputRec* out, double w, double h) {
  int16_t err = surface ? int16_t(kNoErr) : int16_t(files::kIOErr);
  if (err == kNoErr) {
    const mem::Owned<gfx::Port> port(gfx::NewPortForSurface(surface, int(std::ceil(w)), int(std::ceil(h))),
                                     &gfx::DisposePort);
    if (!port) err = files::kIOErr;
    else ImageTable(window ? window : out->window, port.Get(), out);
  }
  if (surface && gfx::FinishSurface(surface) != 0 && err == kNoErr) err = files::kIOErr;
  return err;
}

}  // namespace

int16_t ImagePageProc(WindowRef window, OutputRec* out) {
  if (!stExportView.open || stExportView.width < 1 || stExportView.height < 1) {
    out->error = kParamErr;
    return 0;
  }
  const double w = stExportView.width, h = stExportView.height;
  int16_t err = kNoErr;
  if (IsEPS(out)) {
    // The bounding box is written into the bytes once they are whole.
    std::vector<uint8_t> bytes;
    const gfx::ByteSink sink{AppendToBytes, &bytes};
    err = DrawAndFinish(gfx::NewEPSSinkSurface(&sink, w, h), window, out, w, h);
    if (err == kNoErr && bytes.empty()) err = files::kIOErr;
    if (err == kNoErr) SetBoundingBox(&bytes, w, h);
    if (err == kNoErr)
      err = files::WriteWholeFile(stExportView.destination, bytes.data(), bytes.size(), out->fileRec->creator,
                                  out->fileRec->fileType);
  } else {
    // A PDF goes to its file as it is made, not held whole in memory first.
    files::WholeFileWriter file(stExportView.destination, out->fileRec->creator, out->fileRec->fileType);
    gfx::ByteSink sink{};
    sink.write = WriteToFile;
    sink.closure = &file;
    err = file.Status();
    if (err == kNoErr) err = DrawAndFinish(gfx::NewPDFSinkSurface(&sink, w, h), window, out, w, h);
    if (file.Status() != kNoErr) err = file.Status();
    if (err == kNoErr && file.Written() == 0) err = files::kIOErr;
    if (err == kNoErr) err = file.Commit();
  }
  if (err != kNoErr) {
    LastFileError = err;
    out->error = err;
    // A page cut short by a request to quit is no failure to tell.
    if (!out->fileRec->quiet && !DrawingStoppedForQuit()) ReportExportFailure(stExportView.destination, err);
  }
  return 0;
}

int16_t CloseDocProc(WindowRef window, OutputRec* out) {
  OutputClass(kOutputCloseDocument, window, out);
  out->pageArea = LargeRect{kFarAway, kFarAway, kFarOut, kFarOut};
  out->pageOrigin = LargePoint{0, 0};
  out->pageRect = out->pageArea;
  pageRect = out->pageArea;
  PrintingOrigin = LargePoint{0, 0};
  XPrintOffset = LargePoint{0, 0};
  return 0;
}

int16_t DisposeDocProc(WindowRef window, OutputRec* out) {
  OutputClass(kOutputDisposeDocument, window, out);
  // Also after a failed InitDoc, no page is left in force.
  pageRect = LargeRect{kFarAway, kFarAway, kFarOut, kFarOut};
  PrintingOrigin = LargePoint{0, 0};
  XPrintOffset = LargePoint{0, 0};
  stExportView = ExportView{};
  return 0;
}

}  // namespace

void ReportExportFailure(const std::string& path, int16_t error) {
  const std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  unsigned char p1[256], p2[32];
  CopyCtoP(name.c_str(), p1, sizeof p1);
  CopyCtoP(std::to_string(error).c_str(), p2, sizeof p2);
  OK3Alert(kExportWriteFailedMessage, p1, p2, nullptr);
}

int16_t ImageTable(WindowRef window, gfx::Port port, OutputRec* out) {
  if (!window || !gfx::IsPort(port)) return 0;
  gfx::Port keep = gfx::GetPort();
  // One point a pixel, the page's top-left at the port's origin.
  if (LargeWindowView* view = HoldWindowView(window)) {
    view->zoomNumerator = view->zoomDenominator = 1;
    view->firstOffset = view->secondOffset = Point{0, 0};
    view->printMap = kPrintMapDrawing;
  }
  gfx::SetPort(port);
  const int16_t result = OutputClass(kOutputImagePage, window, out);
  ReleaseWindowView();
  gfx::SetPort(keep);
  return result;
}

int16_t OutputPDFOrEPSClass(int16_t message, WindowRef window, OutputRec* out) {
  if (!out) return 0;
  switch (message) {
    case kOutputStartDocument: return InitDocProc(window, out);
    case kOutputOpenDocument: return OpenDocProc(window, out);
    case kOutputOpenPage: return OpenPageProc(out);
    case kOutputImagePage: return ImagePageProc(window, out);
    case kOutputClosePage: return 0;
    case kOutputCloseDocument: return CloseDocProc(window, out);
    case kOutputDisposeDocument: return DisposeDocProc(window, out);
    default: return OutputClass(message, window, out);
  }
}

int16_t OutputPDFOrEPS(WindowRef window, OutputRec* out) {
  int16_t err = 0;
  if (OutputPDFOrEPSClass(kOutputStartDocument, window, out) != 0) {
    err = 1;
  } else {
    OutputPDFOrEPSClass(kOutputOpenDocument, window, out);
    err = out->error;
    if (err == 0) {
      OutputPDFOrEPSClass(kOutputOpenPage, window, out);
      err = out->error;
    }
    if (err == 0) {
      OutputPDFOrEPSClass(kOutputImagePage, window, out);
      err = out->error;
      OutputPDFOrEPSClass(kOutputClosePage, window, out);
      OutputPDFOrEPSClass(kOutputCloseDocument, window, out);
    }
  }
  OutputPDFOrEPSClass(kOutputDisposeDocument, window, out);
  return err;
}
