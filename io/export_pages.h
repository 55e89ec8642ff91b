// Export of pages: what a drawing window shows (its selection, all of it,
// or a given area such as a slide's page) as an EPS or PDF file, as a still
// image of another format, or as PostScript or picture data in a handle.
//
// The export commands, the slide export and the clipboard fill an
// ExportRequest (cleared first) and call the entry points here. Vector
// output goes through the PDF and EPS device (pdf_eps_device.h); the raster
// road draws the area straight into an image at 72 x s dots an inch (s from
// the export-resolution preference) and writes it with the codecs of
// platform/graphics. The entry points answer 1 for success, also when there
// is nothing to export, and 0 for a failure (already reported in an alert,
// unless the file record is quiet).
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "foundation/fileclass.h"
#include "platform/files/file_records.h"
#include "platform/windows/windows.h"

struct ExportRequest {
  FileRec* fileRec;       // the file (EPS, PDF); its fileType names the raster road's format
  int16_t selectedOnly;   // only the selected elements
  int16_t useGivenArea;   // area is the area; no bounds are measured
  LargeRect area;
  Handle pictureData;     // out: ExportAPicture's picture
  Handle postScriptData;  // out: ExportPostscript's EPS
  files::Spec imageFile;  // the raster road's file when no dialog is shown
};

// Set while slides are exported: their pages are given areas, and their
// layers are not the reason for the area.
extern int16_t Slide_Pict;

// Export-resolution multipliers: preference 0 and anything outside 1..6 is 1.
double ExportResolutionScale(int8_t preference);
// The raster road's image size for an area of width x height points at
// scale s: each truncated toward zero.
void ScaledImageSize(double width, double height, double scale, int32_t* columns, int32_t* rows);
// The largest image the raster road makes (pixels); larger is refused with an alert.
constexpr int64_t kMaxExportPixels = int64_t(100) * 1000 * 1000;

int16_t ExportPS(WindowRef window, ExportRequest* request, int16_t ignored);
// viaQuickTime: the raster road, into imageFile (noDialog) or the file and
// format the export dialog gives (ExportDialogServices).
int16_t ExportToPDF(WindowRef window, ExportRequest* request, uint8_t viaQuickTime, uint8_t noDialog);
// The EPS, or the picture data (no 512-byte header), of the window's
// elements (the selected ones); null when there is nothing to export or the
// export failed. Their temporary files are removed again.
Handle MakePSData(WindowRef window, uint8_t selectedOnly);
Handle MakePICTData(WindowRef window, uint8_t selectedOnly);
// The PDF of the window's elements (the selected ones), made like an
// Export > PDF into a temporary file that is removed again: what the
// clipboard, drags and scripting get through MakePDFData.
Handle MakeExportPDFData(WindowRef window, uint8_t selectedOnly);
// Removes the temporary files of the two above that a killed run left in
// the private temporary folder: the user's own, no live process holding
// them, last changed before changedBefore (seconds since 1970). The
// program's start-up calls it once. Answers how many went.
int32_t RemoveStaleVectorDataFiles(int64_t changedBefore);
// Makes MakeExportPDFData the drawing elements' MakePDFData.
void InstallPDFDataExport();
int16_t ExportAPicture(WindowRef window, ExportRequest* request);
int16_t ExportPostscript(WindowRef window, ExportRequest* request, int16_t ignored);
int16_t ExportAPICT(WindowRef window, ExportRequest* request);

// The raster road's save dialog, from the layer that has the dialogs.
struct ExportDialogServices {
  // The file chosen for the export (its prompt and default long name set)
  // and the format chosen; false when cancelled.
  bool (*askImageFile)(FileRec* file, OSType* type, files::Spec* out);
};
void SetExportDialogServices(const ExportDialogServices* services);   // null removes them
const ExportDialogServices& ExportDialog();
