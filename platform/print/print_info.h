// The print record: one small record holding a print session with its page
// format and print settings, the operations every printing command and
// output device goes through (opening and closing the session, the document
// and page brackets, the page rectangle), the conversion of the classic
// 120-byte print record of old documents, and naming a print-to-file
// destination.
//
// A page format travels in documents and window states as a handle holding
// FlatPageFormat: the paper and its printable area in points.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"
#include "platform/print/print.h"

struct QPPrintInfo {
  int16_t printKind = 0;             // what the request is; the Print command sets 1
  prt::Session* session = nullptr;   // owned while the record is open
  prt::PageFormat format = prt::DefaultPageFormat();
  prt::PrintSettings settings;
  std::string jobTitle;              // the document window's title
  bool hasFormat = false;            // the caller put a stored format in
};

// The flat page format a handle holds (stored as is in documents).
#pragma pack(push, 2)
struct FlatPageFormat {
  uint32_t tag;                      // 'QPPF'
  int16_t version;                   // 1
  int16_t landscape;                 // 1 for landscape
  double paperWidth, paperHeight;
  double left, top, right, bottom;
};
#pragma pack(pop)
static_assert(sizeof(FlatPageFormat) == 56, "FlatPageFormat is 56 bytes");

// The 20-byte paper record the notebook keeps for drawing pages and sheets.
#pragma pack(push, 2)
struct WindowsPageFormat {
  int16_t paperHeight, paperWidth;
  int16_t left, top, right, bottom;  // the printable area on the paper
  int16_t zero12, zero14;
  uint8_t landscape;                 // 1 for landscape
  uint8_t unused17;
  int16_t zero18;
};
#pragma pack(pop)
static_assert(sizeof(WindowsPageFormat) == 20, "WindowsPageFormat is 20 bytes");

extern int16_t PrinterError;
extern int16_t InPrintingLoop;

// Opens the session on the record's format and settings (the defaults when
// the caller put none in). 0, or the error with the record left as the
// caller gave it: what the caller supplied is the caller's to release.
int16_t OpenPrinter(QPPrintInfo* info);
// Ends the session; the format and settings stay for the caller.
int16_t ClosePrinter(QPPrintInfo* info);
int16_t ReleasePrintInfo(QPPrintInfo* info);
// 1 when validation changed the format or settings (a range or copies out
// of bounds, a page with no printable area), else 0.
int16_t ValidatePrintRecord(QPPrintInfo* info);
// After page set-up: the format at the session printer's default
// resolution, validated again; 1, or 0 without a session or with a format
// the printer cannot use.
int16_t ForceDefaultRes(QPPrintInfo* info);
// Whether the session's printer takes the program's pages as PostScript.
bool IsAPostScriptDevice(const QPPrintInfo* info);
// After the print dialog: the session takes the settings and format chosen.
void TakeDialogSettings(QPPrintInfo* info);

int16_t POpenDocument(QPPrintInfo* info);
int16_t POpenPage(QPPrintInfo* info);
int16_t PClosePage(QPPrintInfo* info);
int16_t PCloseDocument(QPPrintInfo* info);
int16_t GetInPrintingLoop();

// The printable page rectangle of the format, with (0, 0) at its top-left;
// the rectangle unchanged when there is no format.
void PageFromPrintInfo(const prt::PageFormat* format, Rect* rect);

// Page formats in handles: a new handle of the format (null when memory is
// short), and the format a handle holds (false for anything else).
Handle NewPageFormatHandle(const prt::PageFormat& format);
bool PageFormatOfHandle(Handle h, prt::PageFormat* out);
// The paper record of a format.
WindowsPageFormat WindowsPageFormatOf(const prt::PageFormat& format);

// The classic 120-byte print record (host byte order): its page and paper
// as a format. A last page of 32767 or 9999 is set to -1 in the record.
// False when the record is not one.
bool SetPrintInfoWithTHPrint(QPPrintInfo* info, Handle oldRecord);

// The path with the text put in front of the file name's extension, or at
// its end when the file name has none ("…/Report.pdf", " Slides" gives
// "…/Report Slides.pdf").
std::string CopyAppendedPrintDest(const std::string& path, const std::string& text);

// Exact comparison of two length-prefixed strings: -1, 0 or 1.
int16_t pstrcmp(const uint8_t* a, const uint8_t* b);
