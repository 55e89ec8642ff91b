// The page set-up and print dialogs. The program asks through these calls;
// the display backend installs the desktop's dialogs. Headless (tests and
// runs without a display) the answers come from a queue that a test fills
// beforehand; an empty queue answers as if the user had cancelled.
#pragma once

#include <string>

#include "platform/print/print.h"

namespace prt {

// A button of the program's own that a dialog shows below the desktop's
// items: its label and what pressing it runs (another dialog over it).
struct DialogButton {
  const char* label;
  void (*press)();
};

// Page set-up: the paper and its margins, with the button when one is given.
// False, with the format unchanged, when cancelled.
bool RunPageSetupDialog(const std::string& title, PageFormat* format, const DialogButton* button = nullptr);
// The print dialog: the page range, the copies and the printer, and the
// paper the printer is given. False, with both unchanged, when cancelled.
// An accepted answer has copies >= 1 and 1 <= first <= last.
bool RunPrintDialog(const std::string& title, PrintSettings* settings, PageFormat* format);

// The desktop's dialogs; each answers as the calls above do.
typedef bool (*PageSetupProc)(const std::string& title, PageFormat* format, const DialogButton* button);
typedef bool (*PrintDialogProc)(const std::string& title, PrintSettings* settings, PageFormat* format);
void SetPrintDialogBackend(PageSetupProc pageSetup, PrintDialogProc print);  // nulls: headless

// True when the desktop's print dialog is installed.
bool PrintDialogsOnDesktop();

// Headless: the next dialog, page set-up or print, answers this; for page
// set-up only the format counts. Replies are taken in the order queued.
struct DialogReply {
  bool accepted = false;
  PageFormat format;
  PrintSettings settings;
};
void PushHeadlessReply(const DialogReply& reply);
void ClearHeadlessReplies();
// The title of the last dialog answered from the queue, and the label of
// the button it offered (empty for none).
const std::string& LastHeadlessTitle();
const std::string& LastHeadlessButton();

}  // namespace prt
