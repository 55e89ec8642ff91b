// Page set-up and printing of the front document window (see
// print_commands.h).
#include "app/print_commands.h"

#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "docfiles/required_events.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawing/window/print_drawing.h"
#include "drawkit/large_coords.h"
#include "foundation/dispatch.h"
#include "foundation/messages.h"
#include "platform/events/input.h"
#include "platform/print/print_dialog.h"
#include "presentation/handout_dialog.h"
#include "presentation/slide_list.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_drawing.h"
#include "sheet/sheet_printing.h"
#include "templates/page_size_change.h"
#include "ui/windows/root_window.h"
#include "ui/windows/scroll_steps.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

// Page set-up and printing both start from the front document window and carry its print record, a
// QPPrintInfo, through the same steps. LoadPrintInfo fills the record, a dialog edits copies of
// its format and settings, and only an accepted dialog writes them back. After that StoreFormat
// puts the format into the notebook and window, or PrintWindow opens a session around the window's
// print message. The kind of window decides which page format, job name and options apply.
// printOptions and handOutFlags are globals that outlast a single run.
const char kPrintOnlyCurrentKey[] = "com.hollowmere.quillplot.printsettingticket.printonlycurrent";
const char kPrintGridLabelsKey[] = "com.hollowmere.quillplot.printsettingticket.printgridlabels";
const char kPrintGridLinesKey[] = "com.hollowmere.quillplot.printsettingticket.printgridlines";
const char kDrawingContextPrefix[] = "hollowmere.DrawingContext::";
const char kDataContextPrefix[] = "hollowmere.DataContext::";

namespace {

enum Context { kNoContext, kDrawingContext, kDataContext, kSlideContext };

// A null proc matches nothing; without that test, a window whose own proc is null would match a
// class that has none.
bool HasClass(WindowRef window, ClassProc proc) { return proc && GetWindowClassProc(window) == proc; }

Context ContextOf(WindowRef window) {
  const NotebookServices& ns = NotebookServicesNow();
  if (IsDrawingWindow(window) || HasClass(window, ns.backgroundWindClass) || HasClass(window, ns.templateWindClass))
    return kDrawingContext;
  if (IsDataWindow(window)) return kDataContext;
  if (IsSorterWindow(window) || IsSlideWindow(window)) return kSlideContext;
  return kNoContext;
}

// Everything but a data window counts as drawing here, so slide windows and windows of no known
// kind use the notebook's drawing page format too.
bool IsDrawingKind(WindowRef window) { return ContextOf(window) != kDataContext; }

// A key the dialog did not hand back reads as off.
bool Option(const prt::PrintSettings& settings, const char* key) {
  auto found = settings.options.find(key);
  return found != settings.options.end() && found->second;
}

// The operands widen to int, so the result is cut back to the 16 bits of printOptions.
void SetBit(uint16_t bit, bool on) { printOptions = uint16_t(on ? printOptions | bit : printOptions & ~bit); }

// The window's print record: its page format, else the notebook's for its
// kind of window, else the defaults.
void LoadPrintInfo(WindowRef window, QPPrintInfo* info) {
  const WStateData* s = WindowStatePtr(window);
  prt::PageFormat format;
  bool found = s && PageFormatOfHandle(Handle(s->pageFormat), &format);
  if (!found) {
    if (const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook()))
      found = PageFormatOfHandle(Handle(IsDrawingKind(window) ? nb->drawPageFormat : nb->sheetPageFormat), &format);
  }
  // With no format found, the record keeps the one it was constructed with and hasFormat is not
  // set here.
  if (found) {
    info->format = format;
    info->hasFormat = true;
  }
  info->jobTitle = win::GetWindowTitle(window);
}

// The notebook and the window keep the accepted format; from a drawing
// window every drawing of the notebook takes its printable area. Either
// way the document has changed.
void StoreFormat(WindowRef window, const prt::PageFormat& format) {
  Handle notebook = GetCurrentNoteBook();
  const bool drawing = IsDrawingKind(window);
  Handle stored = NewPageFormatHandle(format);
  // Nothing has been changed yet, so a failed allocation leaves notebook and window with their
  // former format.
  if (!stored) return;
  bool resized = false;
  if (NoteBookRec* nb = NoteBookPtr(notebook)) {
    // The slot is a field of the packed notebook record: read and set as one.
    const uint32_t slot = drawing ? nb->drawPageFormat : nb->sheetPageFormat;
    if (slot && Handle(slot) != Handle(WindowStatePtr(window) ? WindowStatePtr(window)->pageFormat : 0))
      mem::DisposeHandle(Handle(slot));
    if (drawing) nb->drawPageFormat = stored.ref;
    else nb->sheetPageFormat = stored.ref;
    WindowsPageFormat paper = WindowsPageFormatOf(format);
    // The paper structure is copied as raw bytes, so both name fields must hold at least sizeof
    // paper bytes.
    std::memcpy(drawing ? nb->drawPaperName : nb->sheetPaperName, &paper, sizeof paper);
    const Rect page = prt::AdjustedPageRect(format);
    // Page sizes are kept in 256ths of a page unit, rounded down to a multiple of 1024, which is 4
    // units. A height of 790 gives 202240, then 197 whole steps, then 201728, or 788 units. A side
    // under 4 units becomes 0 and fails the test below, leaving the old page size.
    const int32_t height = (int32_t(page.bottom - page.top) * 256 / 1024) * 1024;
    const int32_t width = (int32_t(page.right - page.left) * 256 / 1024) * 1024;
    if (drawing && height > 0 && width > 0) {
      nb->pageSize.pageHeight = height;
      nb->pageSize.pageWidth = width;
      nb->pageSize.word180 = 1;
      resized = true;
    }
  }
  // The window shares the notebook's new handle rather than getting a copy, so disposing of it
  // through one leaves the other dangling.
  if (WStateData* s = WindowStatePtr(window)) s->pageFormat = stored.ref;
  if (resized) UpdatePageSizes();
  SetDirty(1);
  ForceUpdate(window);
}

// The window prints on the record: the session opened, the print message,
// the session closed. 0, or the error.
int16_t PrintWindow(WindowRef window, QPPrintInfo* info) {
  int16_t err = OpenPrinter(info);
  // A session that did not open is not closed here.
  if (err) return err;
  TakeDialogSettings(info);
  int16_t printed = SendWindowMessage(window, kMsgPrint, intptr_t(info));
  // The window answers nonzero when it printed. Otherwise the session's error is returned, or
  // kPrintError if it has none, so a failure is never reported as 0. The error is read before
  // ClosePrinter ends the session.
  err = printed ? int16_t(0) : prt::SessionError(info->session) ? prt::SessionError(info->session)
                                                               : int16_t(prt::kPrintError);
  ClosePrinter(info);
  return err;
}

// The file name of the document's PDF: the notebook's title without its
// extension (the window's title up to its sheet's name without one).
std::string PdfNameOf(const std::string& windowTitle) {
  std::string name;
  // The title is a length-prefixed string: byte 0 is the count and the text starts at byte 1.
  if (const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook())) name.assign(nb->title + 1, nb->title + 1 + nb->title[0]);
  // "Report:Sheet 1" gives "Report"; with no colon rfind returns npos and the whole title is
  // taken.
  if (name.empty()) name = windowTitle.substr(0, windowTitle.rfind(':'));
  if (name.empty()) name = "Untitled";
  size_t dot = name.rfind('.');
  // Only the last extension goes, so "a.b.c" becomes "a.b"; a name whose only dot comes first,
  // such as ".notes", stays whole.
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  // A slash would be taken as a folder separator once the name is joined to a path.
  for (char& c : name)
    if (c == '/') c = '-';
  return name + ".pdf";
}

}  // namespace

std::string PrintJobName(WindowRef window, const std::string& title) {
  std::string name = title;
  // With the title's colons replaced, the only ones left in the job name are those of the prefix.
  for (char& c : name)
    if (c == ':') c = '-';
  switch (ContextOf(window)) {
    case kDrawingContext: return kDrawingContextPrefix + name;
    case kDataContext: return kDataContextPrefix + name;
    default: return name;
  }
}

int16_t handOutFlags = 0;

int16_t PrintStyleDialog(QPPrintInfo* info, WindowRef window) {
  if (ValidatePrintRecord(info) && PrinterError) return 0;
  prt::PageFormat format = info->format;
  // A slide view's page setup leads to the handout settings.
  static const prt::DialogButton kHandout{"Handout\u2026", [] { HandoutSetupDlg(); }};
  // Other kinds of window pass null and get no extra button.
  const prt::DialogButton* slideItems = ContextOf(window) == kSlideContext ? &kHandout : nullptr;
  if (!prt::RunPageSetupDialog(win::GetWindowTitle(window), &format, slideItems)) return 0;
  // This runs before the accepted format is stored, so the user's choice is what the record ends
  // up with.
  ForceDefaultRes(info);
  info->format = format;
  info->hasFormat = true;
  return 1;
}

int16_t PrintJobDialog(QPPrintInfo* info, WindowRef window) {
  const Context context = ContextOf(window);
  prt::PrintSettings settings = info->settings;
  // Each dialog starts at one copy of pages 1 to 9999, whatever the record held before.
  settings.first = 1, settings.last = 9999, settings.copies = 1;
  settings.jobName = PrintJobName(window, info->jobTitle);
  // The dialog starts from the options as they are.
  settings.options[kPrintOnlyCurrentKey] = (printOptions & kPrintCurrentDrawingOnly) != 0;
  settings.options[kPrintGridLabelsKey] = (printOptions & kPrintLabels) != 0;
  settings.options[kPrintGridLinesKey] = (printOptions & kPrintGridFrame) != 0;
  prt::PageFormat format = info->format;
  // Set before the dialog runs, so it stays 1 after a cancel; only the copy in the slide list
  // waits for acceptance.
  if (context == kSlideContext) handOutFlags = 1;
  if (!prt::RunPrintDialog("Print", &settings, &format)) return 0;
  info->settings = settings;
  info->format = format;
  info->hasFormat = true;
  // Only the options belonging to this kind of window are read back; the bits of the other kinds
  // keep their values.
  if (context == kDrawingContext) {
    SetBit(kPrintCurrentDrawingOnly, Option(settings, kPrintOnlyCurrentKey));
  } else if (context == kDataContext) {
    SetBit(kPrintLabels, Option(settings, kPrintGridLabelsKey));
    SetBit(kPrintGridFrame, Option(settings, kPrintGridLinesKey));
  } else if (context == kSlideContext) {
    if (SorterDataRec* list = SorterHeader(SorterListOf(GetCurrentNoteBook()))) list->printChoices = handOutFlags;
  }
  return 1;
}

int16_t PageSetupItemDo(uint32_t) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return 0;
  QPPrintInfo info;
  LoadPrintInfo(window, &info);
  if (!PrintStyleDialog(&info, window)) return 0;
  StoreFormat(window, info.format);
  return 1;
}

int16_t PrintItemDo(uint32_t) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return 0;
  QPPrintInfo info;
  info.printKind = kPrintRange;
  LoadPrintInfo(window, &info);
  if (!PrintJobDialog(&info, window)) return 0;
  return PrintWindow(window, &info) == 0 ? 1 : 0;
}

int16_t PrintFinderDocument(bool) {
  WindowRef window = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  if (!window || !NoteBookPtr(notebook)) return prt::kPrintError;
  // Only the notebook's drawing pages print, from the first one on, all of
  // them whatever the current-page-only option says.
  const int16_t first = GetFirstDrawing(0);
  if (first < 1) return kNothingToPrint;
  const uint16_t keptOptions = printOptions;
  printOptions = uint16_t(printOptions & ~kPrintCurrentDrawingOnly);
  int16_t err = 0;
  if (DisplaySheet(window, first, -1) != 1) {
    err = prt::kPrintError;
  } else {
    SetNotebookTitle(notebook);
    // The former value is kept and put back, so a caller that had already set ShowNoWindows finds
    // it unchanged.
    const bool keptQuiet = ShowNoWindows;
    ShowNoWindows = true;
    QPPrintInfo info;
    info.printKind = kPrintRange;
    // Loaded after the drawing is displayed and the title set, because the job title is read from
    // the window at this moment.
    LoadPrintInfo(window, &info);
    if (prt::PrintDialogsOnDesktop()) {
      if (PrintJobDialog(&info, window)) err = PrintWindow(window, &info);   // cancelled: nothing to report
    } else {
      // Headless: the pages as a PDF in the current folder.
      char folder[PATH_MAX];
      if (getcwd(folder, sizeof folder)) {
        info.settings.outputPath = std::string(folder) + "/" + PdfNameOf(info.jobTitle);
        err = PrintWindow(window, &info);
      } else {
        err = prt::kWriteErr;
      }
    }
    ShowNoWindows = keptQuiet;
  }
  // Every path after the option was cleared comes through here. It also drops option changes
  // accepted in the print dialog, which therefore hold for this run only.
  printOptions = keptOptions;
  return err;
}
