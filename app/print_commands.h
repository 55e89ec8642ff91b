// Page Setup… and Print… of the File menu, and printing a document for the
// print request of the desktop and the command line: the print record of
// the front document window opened on the window's page format, the page
// set-up and print dialogs with what the program adds to them (the job
// name that tells the options which kind of window prints, and the options
// read back into printOptions), and the window's print message.
#pragma once

#include <cstdint>
#include <string>

#include "platform/print/print_info.h"
#include "platform/windows/windows.h"

// The print dialog's option keys and job-name context prefixes (drawing and
// data views; slide views have none).
extern const char kPrintOnlyCurrentKey[];
extern const char kPrintGridLabelsKey[];
extern const char kPrintGridLinesKey[];
extern const char kDrawingContextPrefix[];
extern const char kDataContextPrefix[];

// The handout flag of a slide view's print: 1 from its print dialog on,
// kept in the slide list's print choices once the dialog is accepted.
extern int16_t handOutFlags;

// The window's job name: its title, every ":" a "-", after the prefix of
// its kind of window.
std::string PrintJobName(WindowRef window, const std::string& title);
// 1 when the user accepted; then printOptions holds the options chosen.
int16_t PrintStyleDialog(QPPrintInfo* info, WindowRef window);
int16_t PrintJobDialog(QPPrintInfo* info, WindowRef window);

// 'page': the page set-up of the front document window; 1 when accepted
// (the notebook's pages then have the new printable area).
int16_t PageSetupItemDo(uint32_t command);
// 'prnt': the print dialog, then the window prints; 1 when it printed.
int16_t PrintItemDo(uint32_t command);
// The print request for the current document: its first drawing page
// brought to the front, then on the desktop the print dialog; headless,
// without a dialog, every drawing page as a PDF named after the document in
// the current folder. 0, kNothingToPrint for a notebook without a drawing
// page (nothing is printed), or an error.
int16_t PrintFinderDocument(bool fromFinder);
