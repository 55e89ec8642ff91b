// The print session: a job that writes its pages to a PDF file, or prints
// them, through Cairo; a page format giving the page and its adjusted
// (printable) rectangle; a document bracket and a page bracket with a port
// for each page. The page set-up and print dialogs are in print_dialog.h.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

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

// What the print dialog settles: the pages, the copies and the printer.
struct PrintSettings {
  int32_t first = 1, last = 9999;   // the pages, from 1; last 9999 for all
  int16_t copies = 1;
  std::string printer;              // UTF-8; empty for the desktop's default
  std::string outputPath;           // a PDF file to print into instead, or empty
  std::string jobName;              // the name the printer shows the job by
  // The program's own options of the print dialog, by key; a missing key
  // reads as off.
  std::map<std::string, bool> options;
};

struct Session;
// A session writing to the file; null when it cannot be made.
Session* OpenSession(const std::string& pdfPath, const PageFormat& format);
// A session printing with the settings (its page range is theirs). Its pages
// are recorded and, when the document closes, handed to the printer backend;
// with an output path, or with no backend installed (headless), they are
// written as PDF to the settings' output path, once whatever the copies, and with no output path the
// document fails with kPrintError. A file there is replaced in one step:
// it stays as it was when the writing fails. A job whose page could not be
// begun (OpenPage's error) prints and writes nothing when it closes.
Session* OpenPrinterSession(const PageFormat& format, const PrintSettings& settings);
// The settings and format a dialog chose, for a session not yet begun.
void SetSessionSettings(Session* s, const PageFormat& format, const PrintSettings& settings);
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

// The printer backend (the display backend's printing): prints the pages,
// Cairo recording surfaces of the adjusted page rectangle's size, each to be
// drawn at (format.left, format.top) of its paper. Answers kNoErr or an error.
typedef int16_t (*PrintPagesProc)(const std::vector<cairo_surface_t*>& pages, const PageFormat& format,
                                  const PrintSettings& settings);
void SetPrinterBackend(PrintPagesProc proc);  // null: none

}  // namespace prt
