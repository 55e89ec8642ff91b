// The program's private clipboard beside the system's, and every exchange
// with the system clipboard (the scrap).
//
// Data-sheet cells and drawing elements that the user copies stay in the
// private clip in the program's own form. Cells copied or cut go to the
// scrap at once as well, as text for every program and as the grid itself
// (kCellsFlavor) for another copy of this one. globalScrapRef is the scrap
// generation the program last cleared, wrote or took notice of; a different
// current generation means another program has written the clipboard since,
// and then the private clip is out of date: ScrapToClip, called at resume
// and before every paste, drops it, so that a paste takes the newest
// clipboard, whoever wrote it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/memory/memory.h"
#include "platform/memory/procs.h"
#include "platform/scrap/scrap.h"

enum : int16_t {
  kClipNone = 0,
  kClipCells = 1,     // a cell grid
  kClipText = 2,      // paste tests: text on the scrap
  kClipElements = 3,
  kClipPicture = 4,   // paste tests: 'PICT' on the scrap
  kClipPDF = 5,       // paste tests: 'PDF ' on the scrap
};

// Cells on the scrap in the program's own form: the bytes of a free-standing
// cell grid (foundation/cellgrid.h).
constexpr scrap::FlavorType kCellsFlavor = 0x5150434C;  // 'QPCL'

struct ClipRecord {
  int16_t kind;
  Handle data;          // owned by the record
  ProcRef disposeProc;  // ClipDisposeProc, called instead of deleting data
};
typedef void (*ClipDisposeProc)(ClipRecord* clip);

extern ClipRecord ourClipBoard;
extern scrap::ScrapRef globalScrapRef;

void SetOurClip(int16_t kind, Handle data, ProcRef disposeProc);
void KillScraps();
bool CheckScrap(int16_t kind);
bool QPHasScrapFlavor(scrap::FlavorType flavor);
OSErr QPClearScrap();
OSErr QPPutScrap(int32_t size, scrap::FlavorType flavor, const void* data);
// The flavour into handle (resized); 'TEXT' reads 'utxt' first, converted to
// UTF-8. Answers the byte count, 0 when absent or on any failure.
int32_t QPGetScrap(Handle handle, scrap::FlavorType flavor);
// At resume and before a paste: another program's clipboard empties the
// private clip. At resume a chart request on it (another program's text,
// see SetExternalRequestProc) is carried out; otherwise cells in the
// program's own form (a sound grid) become the private clip. The new
// generation is noted, so that the same contents are not taken again at the
// next resume; other text comes in only when the user pastes it. A resume
// under a modal dialog leaves everything to the next one.
void ScrapToClip(bool atResume = false);
// Cells of the private clip go to the scrap as 'utxt' text and as
// kCellsFlavor, unless the scrap holds text already (they are there) or
// another program has written it since (theirs is newer).
void ClipToScrap(bool clear);

// The data sheet's conversion of a cell grid to UTF-16 text; null (and a
// false answer) put nothing on the scrap.
typedef bool (*CellToTextProc)(Handle cells, std::u16string* out);
void SetCellToTextProc(CellToTextProc proc);
bool CellToTextProcInstalled();

// The data sheet's test for a chart request on the scrap: carries it out and
// answers true when the scrap's text is one.
typedef bool (*ExternalRequestProc)();
void SetExternalRequestProc(ExternalRequestProc proc);
bool ExternalRequestProcInstalled();
