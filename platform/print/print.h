// The smallest print session: a job that writes its pages to a PDF file
// through Cairo, a page format giving the page and its adjusted (printable)
// rectangle, a document bracket and a page bracket with a port for each
// page. Dialogs, page set-up and printers come later.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/geometry.h"
#include "platform/graphics/port.h"

typedef struct _cairo_surface cairo_surface_t;

namespace prt {

enum : int16_t {
  kNoErr = 0,
  kPrintError = -30870,       // a bracket out of order or no session
  kWriteErr = -36,
};

// The page format: the paper and the adjusted page rectangle inside it, in
// points with the page's top-left at (0, 0) of the paper's margins.
struct PageFormat {
  double paperWidth = 612, paperHeight = 792;   // US Letter
  double left = 18, top = 18, right = 594, bottom = 774;  // the printable area on the paper
};

// The printing defaults of a notebook: US Letter with quarter-inch margins.
PageFormat DefaultPageFormat();
// The adjusted page rectangle: the printable area with its top-left at
// (0, 0), each side truncated to an integer.
Rect AdjustedPageRect(const PageFormat& format);

struct Session;
// A session writing to the file; null when it cannot be made.
Session* OpenSession(const std::string& pdfPath, const PageFormat& format);
// The pages the job asks for (from 1; last 9999 for all).
void SetPageRange(Session* s, int32_t first, int32_t last);
void GetPageRange(const Session* s, int32_t* first, int32_t* last);
int16_t OpenDocument(Session* s);
// Starts a page; its port draws in points with (0, 0) at the adjusted
// rectangle's top-left.
int16_t OpenPage(Session* s);
gfx::Port PagePort(const Session* s);
int16_t ClosePage(Session* s);
int16_t CloseDocument(Session* s);
int16_t SessionError(const Session* s);
int32_t PagesPrinted(const Session* s);
void CloseSession(Session* s);

}  // namespace prt
