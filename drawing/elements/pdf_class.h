// The PDF element (kind 75): page 1 of a PDF document held in the element's
// data handle (after a preview picture of n bytes, n kept in data2), drawn
// fitted into the element's box and turned by its rotation. PDF elements
// cannot be flipped.
//
// Also: PDF documents over memory blocks they own, and the PDF bytes of a
// window's drawing (the selection, or all of it) for the clipboard, drags
// and scripting, made by the export of pages through its PDF device.
#pragma once

#include <cstddef>
#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quartz_documents.h"

constexpr int16_t kKindPDF = 75;

// What the paste, import and drop code fills to make a PDF element.
struct PDFSourceRecord {
  Handle pdf;            // the PDF bytes
  uint32_t size;         // filled by the file import, not read here
  LargeRect imageSize;   // likewise
  LargeRect mediaBox;    // page 1's media box in large units of the window
};

int32_t PDFClass(int32_t message, intptr_t object, intptr_t parameter);

// A PDF element in the table from the source (its PDF handle is taken over)
// and the preview picture or null; its top-left corner at the drop point
// (window pixels) or, without one, centred in the window's drawing area.
// Answers 1, or 0 after an alert (both handles disposed of). When
// placeholder names a placeholder of the table (negative: none), that
// element is filled instead: the page is fitted into the placeholder's box.
int16_t MakePDFObject(WindowRef window, Handle* table, PDFSourceRecord* source, Handle preview, const Point* drop,
                      int16_t placeholder);

// A PDF document that owns the block (from mem::NewBlock), or null; the
// block is disposed of exactly once either way.
gfx::CGPDFDocumentRef CreatePDFDocument(Ptr block, size_t length);

// The window's elements (only the selected ones when selectionOnly) as a
// one-page PDF of their bounds and 2 points around, in a handle the caller
// owns; null when there is nothing to export, the export fails or no
// exporter is installed.
Handle MakePDFData(WindowRef window, bool selectionOnly);

// The exporter MakePDFData hands its work to: the export of pages, from the
// layer above, installed at start-up.
struct PDFDataServices {
  Handle (*makePDFData)(WindowRef window, uint8_t selectedOnly);
};
void SetPDFDataServices(const PDFDataServices* services);   // null removes them
const PDFDataServices& PDFDataServicesNow();
// Draws the table's elements (the selected ones when selectionOnly) on the
// port at one point to the pixel, the area's top-left at the port's origin,
// without selection marks. The window's view is restored afterwards.
void DrawExportArea(WindowRef window, Handle table, bool selectionOnly, const LargeRect& area, gfx::Port port);
// The bounds of the elements (the selected ones); false when there are none.
bool ExportBounds(Handle table, bool selectionOnly, LargeRect* out);
