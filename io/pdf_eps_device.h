// The PDF and EPS file device: writes the export area of a drawing window
// as one page of PDF or Encapsulated PostScript into the file of the output
// record's FileRec. A device in the sense of output_devices.h: its class
// procedure answers the output messages 0 to 6 and passes the others to
// OutputClass.
//
// The page is drawn by the base class's ImagePage onto a Cairo PDF or EPS
// surface (the export view) written into memory; the bytes are then put into
// the file in one step, so a failed export leaves no file, and an EPS gets
// the export area as its bounding box. The output is RGB: colours given in
// CMYK or as spot colours are written as the RGB the screen shows them in.
#pragma once

#include <cstdint>

#include "io/output_devices.h"

// The two document formats; OutputRec::documentFormat holds one of them and
// is told apart by identity.
extern const char* const kPDFFormat;
extern const char* const kPostScriptFormat;

// Finder type and creator of the files written.
constexpr OSType kPDFFileType = FourCC("PDF ");
constexpr OSType kEPSFileType = FourCC("EPSF");
constexpr OSType kExportCreator = FourCC("????");

// Messages of the export (the file alerts of 'STR#' 2999).
enum : int16_t {
  kExportWriteFailedMessage = 2003,   // "^1" could not be written (error ^2).
  kExportTooLargeMessage = 2004,      // ^1 by ^2 pixels is more than a picture can be
};

// One page of PDF or EPS of out->pageArea (window pixels out->paperRect);
// 0, or the error (1 when the file could not be made).
int16_t OutputPDFOrEPS(WindowRef window, OutputRec* out);
int16_t OutputPDFOrEPSClass(int16_t message, WindowRef window, OutputRec* out);

// Draws the page's elements on the port (the export view's page): the base
// class's ImagePage with the window's view at one point a pixel mapped by
// the print offset. Answers ImagePage's result, 0 without a window.
int16_t ImageTable(WindowRef window, gfx::Port port, OutputRec* out);

// Reports a failed write of the file at path (message 2003).
void ReportExportFailure(const std::string& path, int16_t error);
