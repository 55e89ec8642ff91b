// Printing drawing pages (window message 54): which drawings of the
// notebook print (the current one, the print dialog's range of drawings of
// the front sheet's kind, or those the caller marked), and the job that
// drives an output device through them drawing by drawing, page tile by
// page tile, with the notebook's header and footer on every printed tile.
//
// The output devices belong to the printing and export code and arrive as
// installable entries: the device that draws into the print session's
// page ports (messages 0 start, 8 scan, 1 open document, 2 open page,
// 3 image page, 4 close page, 5 close document, 6 dispose) and the base
// device's tiling (1 set up the drawing's tiles, 4 next tile, 0 after the
// last). Without a device nothing is printed and the job fails.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "foundation/fileclass.h"
#include "foundation/fillhandle.h"
#include "platform/print/print_info.h"

constexpr uint16_t kDrawingPrintMark = 0x200;
constexpr uint16_t kPrintCurrentDrawingOnly = 0x40;   // printOptions
constexpr int32_t kLastPrintablePage = 32767;
constexpr int16_t kPrintCancelled = 128;              // the session's error after a cancel

// Set while the slide show's pages print through this window's print.
extern int16_t GLOBAL_PRINTING_SLIDES;

// Job kinds.
enum : uint8_t { kPrintMarked = 0, kPrintRange = 1, kPrintCurrent = 2 };


// The running output job. The driver reads the page range (firstTile and
// lastTile, 0-based grid positions), the error and the page; the devices
// keep the rest.
struct OutputRec {
  int32_t firstTile, lastTile;   // 0-based
  int16_t error;
  LargeRect pageRect;
  int16_t headerField;
  int32_t tile;                  // kept by the devices
  QPPrintInfo* job;
  WindowRef window;
  int16_t elementMessage;        // sent to every element of a page: 45 draws
  int16_t pageNumber;            // grid positions stepped over so far
  int16_t selectedOnly;          // only selected elements, only pages holding one
  int16_t drawMode;              // 1: each page with its background and master layers
  Point pageCount;               // pages down (v) and across (h)
  Point currentPage;             // row (v) and column (h), from 1
  LargePoint pageSize;           // height (v) and width (h) of a page
  LargePoint pageOrigin;         // the current page's top-left
  LargeRect pageArea;            // the current page
  // The file devices' (export): the file, its kind (kPDFFormat or
  // kPostScriptFormat, told apart by identity) and the area in window pixels.
  FileRec* fileRec;
  const char* documentFormat;
  Rect paperRect;
  // The base device's: the output data SaveDoc writes to fileRec and a
  // second buffer (made at StartDocument, trimmed at CloseDocument, freed at
  // DisposeDocument), and the font usage ScanDocument collects (owned, freed
  // at DisposeDocument): the current drawing's when fontScanScope is
  // negative, else that of every sheet of the document.
  tFillHandleControl dataBuffer;
  tFillHandleControl extraBuffer;
  Handle fontList;
  int16_t fontScanScope;
};

enum : int16_t {
  kOutputStartDocument = 0, kOutputOpenDocument = 1, kOutputOpenPage = 2, kOutputImagePage = 3,
  kOutputClosePage = 4, kOutputCloseDocument = 5, kOutputDisposeDocument = 6, kOutputScanDocument = 8,
};
typedef int16_t (*OutputDeviceProc)(int16_t message, WindowRef window, OutputRec* output);

struct PrintServices {
  OutputDeviceProc device;   // the page-port device
  OutputDeviceProc base;     // the base device's tiling
  bool (*showHeaderFooter)(WindowRef window);
  void (*drawUserSignature)(WindowRef window, const Rect* page, int16_t field, int32_t pageNumber,
                            bool firstPage, const uint8_t* name);
};
void SetPrintServices(const PrintServices* services);   // null removes them
const PrintServices& PrintServicesNow();

// 1 when the job finished without error and was not cancelled.
int16_t DrawPrintProc(WindowRef window, QPPrintInfo* job);
// kind 0 pages, 1 backgrounds, 5 layouts, any other every drawing; an ID
// above 0 marks that drawing, else the ordinals first to last of the kind.
void MarkPagesForPrinting(int16_t kind, int16_t drawingId, int32_t first, int32_t last);
void ClearPrintingMarks();
// The print dialog's page range, the last page limited to 32767.
void PrintDialogRange(prt::Session* session, int32_t* first, int32_t* last);
