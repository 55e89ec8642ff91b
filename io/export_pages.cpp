// Export of pages (see export_pages.h).
#include "io/export_pages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "drawing/elements/pdf_class.h"
#include "drawing/window/selection_summary.h"
#include "drawkit/element_table.h"
#include "drawkit/table_update.h"
#include "foundation/entry_call.h"
#include "foundation/messages.h"
#include "foundation/strings.h"
#include "foundation/tempfiles.h"
#include "foundation/uitools.h"
#include "io/pdf_eps_device.h"
#include "platform/events/termination.h"
#include "platform/files/files.h"
#include "platform/graphics/image_files.h"
#include "platform/graphics/surface.h"
#include "platform/memory/owned_handle.h"
#include "prefs/prefs_file.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_state.h"

// Exports a window's elements as PostScript or PDF through the vector device, or as a still image
// drawn off screen, into the request's file or into a handle in memory. Both roads measure the
// area with ExportArea, hold the drawing state in a PictureMode while they draw, and describe the
// output with FillOutput. The functions that return data run the same exports into a temporary
// file, read it back and delete it. An export answers 1 for success and also for nothing to
// export, so the data functions measure the area themselves first and return null when it is
// empty.
int16_t Slide_Pict = 0;

namespace {

constexpr uint32_t kPrefsPrintBackground = 0x200;
// Areas are in 1/256 point, so 512 units are the 2 points.
constexpr int32_t kExportMargin = 512;   // 2 points
constexpr OSType kImageCreator = FourCC("prvw");

ExportDialogServices gDialog;

// The picture mode of the drawing state and the window's 1:1 zoom, for
// the length of one export.
class PictureMode {
 public:
  // The destructor clears the drawing globals instead of putting earlier values back, so two of
  // these must not be nested.
  explicit PictureMode(WindowRef window) : window_(window) {
    MakingPicture = 0xFFFF;
    NeedFullText = false;
    Recalcing = 0;
    CurrentWindowDrawn = window;
    if (WStateData* s = WindowStatePtr(window)) {
      zoom_ = s->viewScale;
      s->viewScale = kScale100;
    }
  }
  ~PictureMode() {
    // The window's state is looked up again here, so a window that has lost its state in the
    // meantime is passed over.
    if (WStateData* s = WindowStatePtr(window_)) s->viewScale = zoom_;
    MakingPicture = 0;
    NeedFullText = false;
    Recalcing = 0;
    CurrentWindowDrawn = 0;
  }
  PictureMode(const PictureMode&) = delete;
  PictureMode& operator=(const PictureMode&) = delete;

 private:
  WindowRef window_;
  uint32_t zoom_ = kScale100;
};

bool PrintBackground() { return currentPrefs && ((*currentPrefs)->flags & kPrefsPrintBackground); }

// The area to export, grown by 2 points; false when there is nothing.
bool ExportArea(WindowRef window, const ExportRequest* request, LargeRect* area) {
  // A given area is taken as it stands, but it still gets the margin below.
  if (request->useGivenArea) {
    *area = request->area;
  } else {
    // With the print-background preference a drawing with layers behind its
    // pages exports its needed pages whole; otherwise the elements' bounds.
    Handle table = WindowElementTable(window);
    // A nonzero Slide_Pict forces the elements' own bounds, even with the background preference on
    // and layers behind the pages.
    if (PrintBackground() && !Slide_Pict && HasPageLayers(window)) {
      if (!GetBkGrndBounds(window, table, area, request->selectedOnly)) return false;
    } else if (ObjectsBound(window, table, area, request->selectedOnly != 0) < 0) {
      return false;
    }
  }
  area->top -= kExportMargin;
  area->left -= kExportMargin;
  area->bottom += kExportMargin;
  area->right += kExportMargin;
  // The test comes after the margin, which adds 1024 units to each dimension: a given area of no
  // width comes out 4 points wide and passes, while one whose right lies 1024 or more left of its
  // left fails.
  return area->bottom > area->top && area->right > area->left;
}

// The output record of the area: its size in pixels at one point a pixel.
void FillOutput(OutputRec* out, const ExportRequest* request, const LargeRect& area, const char* format) {
  *out = OutputRec{};
  out->fileRec = request->fileRec;
  out->documentFormat = format;
  out->drawMode = PrintBackground() ? 1 : 0;
  out->selectedOnly = request->selectedOnly;
  // The edges are subtracted as doubles, because the difference of two int32 coordinates can
  // overflow.
  const double w = (double(area.right) - area.left) / 256.0, h = (double(area.bottom) - area.top) / 256.0;
  // The size is rounded up so a partial point is not cut off, and capped because Rect holds 16-bit
  // values. A width of 25664 units is 100.25 points and gives 101. pageArea keeps the exact,
  // uncapped area.
  out->paperRect = Rect{0, 0, int16_t(std::min(32767.0, std::ceil(h))), int16_t(std::min(32767.0, std::ceil(w)))};
  out->pageArea = area;
}

// Vector output of the request's area; 1 success or nothing, 0 failure.
int16_t ExportVector(WindowRef window, ExportRequest* request, const char* format) {
  LargeRect area;
  if (!request || !request->fileRec || !window) return 0;
  SetWatch();
  // Nothing to export counts as done: no output is started and the caller sees 1.
  if (!ExportArea(window, request, &area)) return 1;
  gfx::Port keep = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  int16_t err;
  {
    // The inner block ends the picture mode before the caller's port is set again.
    PictureMode mode(window);
    OutputRec out;
    FillOutput(&out, request, area, format);
    err = OutputPDFOrEPS(window, &out);
  }
  gfx::SetPort(keep);
  return err == 0 ? 1 : 0;
}

// The area drawn into an image at scale s; null (after an alert when too
// large) when it cannot be made.
gfx::Surface* RasterizeArea(WindowRef window, ExportRequest* request, const LargeRect& area, double s) {
  const double w = (double(area.right) - area.left) / 256.0, h = (double(area.bottom) - area.top) / 256.0;
  int32_t columns, rows;
  // At a small scale or for a thin area the truncated size can be 0, which yields no image and no
  // alert.
  ScaledImageSize(w, h, s, &columns, &rows);
  if (columns < 1 || rows < 1) return nullptr;
  // The product is formed in 64 bits because the sides are not yet known to be small: 50000 by
  // 50000 is 2.5 billion, beyond int32.
  if (int64_t(columns) * rows > kMaxExportPixels || columns > 32767 || rows > 32767) {
    unsigned char p1[32], p2[32];
    CopyCtoP(std::to_string(columns).c_str(), p1, sizeof p1);
    CopyCtoP(std::to_string(rows).c_str(), p2, sizeof p2);
    OK3Alert(kExportTooLargeMessage, p1, p2, nullptr);
    return nullptr;
  }
  gfx::Surface* image = gfx::NewScaledImageSurface(columns, rows, s);
  if (!image) {
    OKAlert(kExportTooLargeMessage);
    return nullptr;
  }
  // The image is sized in pixels, the port over it in whole points rounded up. The port is
  // disposed on return, while the image passes to the caller, who must release it.
  const mem::Owned<gfx::Port> port(gfx::NewPortForSurface(image, int(std::ceil(w)), int(std::ceil(h))),
                                   &gfx::DisposePort);
  if (!port) {
    gfx::ReleaseSurface(image);
    return nullptr;
  }
  PictureMode mode(window);
  OutputRec out;
  FillOutput(&out, request, area, kPDFFormat);
  OutputClass(kOutputStartDocument, window, &out);
  // The record is filled afresh, dropping whatever the start call left in it. FillOutput resets
  // every field, so the window has to be set after this.
  FillOutput(&out, request, area, kPDFFormat);
  out.window = window;
  OutputPDFOrEPSClass(kOutputOpenDocument, window, &out);
  ImageTable(window, port.Get(), &out);
  OutputPDFOrEPSClass(kOutputCloseDocument, window, &out);
  OutputPDFOrEPSClass(kOutputDisposeDocument, window, &out);
  return image;
}

// The raster road: the area as a still image of the type at path.
int16_t ExportImage(WindowRef window, ExportRequest* request, OSType type, const std::string& path) {
  LargeRect area;
  if (!ExportArea(window, request, &area)) return 1;
  // Without preferences the choice is 0, which gives one pixel a point.
  const double s = ExportResolutionScale(currentPrefs ? int8_t((*currentPrefs)->exportChoice) : 0);
  gfx::Surface* image = RasterizeArea(window, request, area, s);
  if (!image) return 0;
  // A picture cut short by a request to quit is not written.
  if (DrawingStoppedForQuit()) {
    gfx::ReleaseSurface(image);
    return 0;
  }
  std::vector<uint8_t> bytes;
  // The density is passed along so the picture keeps its size in points: scale 2 has twice the
  // pixels and is marked 144 to the inch.
  const bool encoded = gfx::EncodeImage(image, type, 72.0 * s, &bytes);
  gfx::ReleaseSurface(image);
  // A failed encoding is treated as an I/O error, so it takes the same reporting path as a failed
  // write.
  OSErr err = encoded ? files::WriteWholeFile(path, bytes.data(), bytes.size(), kImageCreator, type) : files::kIOErr;
  if (err != kNoErr) {
    // The error is recorded even for a quiet export, which only suppresses the report.
    LastFileError = err;
    if (!request->fileRec->quiet) ReportExportFailure(path, err);
    return 0;
  }
  return 1;
}

// A temporary file's whole contents from byte `skip` on, the file removed.
Handle ReadAndRemove(const std::string& path, int32_t skip) {
  // Stays null if the file cannot be opened or read in full, holds no more than `skip` bytes, or
  // no handle can be had. The file is deleted in all these cases too.
  Handle h = nullptr;
  int16_t ref = 0;
  int32_t eof = 0;
  if (files::Open(path, files::kPermRead, &ref) == kNoErr) {
    if (files::GetEOF(ref, &eof) == kNoErr && eof > skip) {
      std::vector<uint8_t> bytes(static_cast<size_t>(eof));
      int32_t count = eof;
      // Read takes the wanted count and hands back the count it got, so a short read is caught by
      // comparing it with eof.
      if (files::Read(ref, &count, bytes.data()) == kNoErr && count == eof && (h = mem::NewHandle(eof - skip)))
        std::memcpy(*h, bytes.data() + skip, size_t(eof - skip));
    }
    files::Close(ref);
  }
  files::Delete(path);
  return h;
}

// An empty path means no temporary file could be named; callers test for it before exporting.
std::string TempPath(const char* base) {
  unsigned char name[32];
  CopyCtoP(base, name, sizeof name);
  files::Spec spec{};
  return NewTempFileSpec(name, &spec) ? files::SpecPath(spec) : std::string();
}

}  // namespace

double ExportResolutionScale(int8_t preference) {
  switch (preference) {
    case 1: return 2.0;
    case 2: return 3.0;
    case 3: return 4.0;
    case 4: return 4.1666666667;
    case 5: return 8.3333333333;
    case 6: return 16.6666666667;
    default: return 1.0;
  }
}

// Fractions are dropped, so 100.25 points at scale 2 give 200 pixels. Values beyond int32 are held
// at its maximum, since converting them would be undefined; RasterizeArea then refuses them as too
// large.
void ScaledImageSize(double width, double height, double scale, int32_t* columns, int32_t* rows) {
  const double c = std::trunc(width * scale), r = std::trunc(height * scale);
  *columns = c > INT32_MAX ? INT32_MAX : int32_t(c);
  *rows = r > INT32_MAX ? INT32_MAX : int32_t(r);
}

int16_t ExportPS(WindowRef window, ExportRequest* request, int16_t) {
  return ExportVector(window, request, kPostScriptFormat);
}

// With viaQuickTime 0 this is the vector export and noDialog plays no part. Otherwise an image is
// written, its type and file coming from the dialog or, with noDialog, from fileRec->fileType and
// request->imageFile.
int16_t ExportToPDF(WindowRef window, ExportRequest* request, uint8_t viaQuickTime, uint8_t noDialog) {
  if (!viaQuickTime) return ExportVector(window, request, kPDFFormat);
  if (!request || !request->fileRec || !window) return 0;
  Stop_Watch(0);
  LargeRect area;
  // Measured before the dialog, so the user is not asked for a file when there is nothing to put
  // in it.
  if (!ExportArea(window, request, &area)) return 1;
  OSType type = request->fileRec->fileType;
  files::Spec target = request->imageFile;
  if (!noDialog) {
    // The format and the file are asked for once, before anything is made.
    if (!CallEntry(gDialog, &ExportDialogServices::askImageFile, request->fileRec, &type, &target)) return 0;
  }
  // Checked ahead of drawing, so a type that cannot be encoded costs no rendering.
  if (!gfx::CanEncodeImage(type)) return 0;
  gfx::Port keep = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  const int16_t result = ExportImage(window, request, type, files::SpecPath(target));
  gfx::SetPort(keep);
  return result;
}

namespace {

// The vector export of the window's elements into a temporary file of the
// name, read back whole; null when there is nothing or it failed.
Handle VectorData(WindowRef window, uint8_t selectedOnly, const char* name,
                  int16_t (*exportTo)(WindowRef window, ExportRequest* request)) {
  FileRec file{};
  ExportRequest request{};
  request.fileRec = &file;
  request.selectedOnly = selectedOnly;
  LargeRect area;
  // Nothing to export gives no data (and no file is made for it).
  if (!window || !ExportArea(window, &request, &area)) return nullptr;
  const std::string path = TempPath(name);
  if (path.empty() || files::SpecFromPath(path, &file.spec) != kNoErr) return nullptr;
  // Data cut short by a request to quit is no data.
  StopDrawingOnQuit stop;
  // The export can answer 1 although a quit request cut the drawing short, so the request is
  // tested as well.
  if (exportTo(window, &request) != 1 || ev::TerminationRequested()) {
    files::Delete(path);
    return nullptr;
  }
  return ReadAndRemove(path, 0);
}

// These two give the exports the two-argument form that VectorData calls through its pointer.
int16_t ExportEPSFile(WindowRef window, ExportRequest* request) { return ExportPS(window, request, 0); }
int16_t ExportPDFFile(WindowRef window, ExportRequest* request) { return ExportToPDF(window, request, 0, 0); }

}  // namespace

// The same prefixes name the temporary files and find leftovers in RemoveStaleVectorDataFiles, so
// both uses must keep sharing them.
constexpr char kPSDataPrefix[] = "quillplotps";
constexpr char kPDFDataPrefix[] = "quillplotpdf";

Handle MakePSData(WindowRef window, uint8_t selectedOnly) {
  return VectorData(window, selectedOnly, kPSDataPrefix, ExportEPSFile);
}

Handle MakeExportPDFData(WindowRef window, uint8_t selectedOnly) {
  return VectorData(window, selectedOnly, kPDFDataPrefix, ExportPDFFile);
}

int32_t RemoveStaleVectorDataFiles(int64_t changedBefore) {
  std::string folder;
  if (files::FindFolder(files::Folder::kTemporary, false, &folder) != kNoErr) return 0;
  return files::RemoveStaleFiles(folder, kPDFDataPrefix, changedBefore) +
         files::RemoveStaleFiles(folder, kPSDataPrefix, changedBefore);
}

void InstallPDFDataExport() {
  PDFDataServices services{};
  services.makePDFData = MakeExportPDFData;
  SetPDFDataServices(&services);
}

Handle MakePICTData(WindowRef window, uint8_t selectedOnly) {
  FileRec file{};
  ExportRequest request{};
  request.fileRec = &file;
  request.selectedOnly = selectedOnly;
  file.fileType = gfx::kImagePICT;
  LargeRect area;
  if (!window || !ExportArea(window, &request, &area)) return nullptr;
  const std::string path = TempPath("quillplotpict");
  if (path.empty() || files::SpecFromPath(path, &request.imageFile) != kNoErr) return nullptr;
  // Takes the image road without a dialog, so the type and file set above are the ones used.
  if (ExportToPDF(window, &request, 1, 1) != 1) {
    files::Delete(path);
    return nullptr;
  }
  // A PICT file opens with a 512-byte header that is not part of the picture, so the handle starts
  // after it.
  return ReadAndRemove(path, 512);
}

int16_t ExportAPicture(WindowRef window, ExportRequest* request) {
  // The result is 0 either way; a null pictureData is how the caller learns that no picture was
  // made.
  if (request) request->pictureData = MakePICTData(window, uint8_t(request->selectedOnly));
  return 0;
}

int16_t ExportPostscript(WindowRef window, ExportRequest* request, int16_t) {
  if (request) request->postScriptData = MakePSData(window, uint8_t(request->selectedOnly));
  return 0;
}

int16_t ExportAPICT(WindowRef window, ExportRequest* request) {
  SetWatch();
  return ExportAPicture(window, request);
}

void SetExportDialogServices(const ExportDialogServices* services) {
  // Null puts back an empty set of services.
  gDialog = services ? *services : ExportDialogServices{};
}
const ExportDialogServices& ExportDialog() { return gDialog; }
