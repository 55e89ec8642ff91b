// The page set-up and print dialogs (see print_dialog.h).
#include "platform/print/print_dialog.h"

#include <deque>

namespace prt {
namespace {

PageSetupProc gPageSetup = nullptr;
PrintDialogProc gPrint = nullptr;
std::deque<DialogReply> gReplies;
std::string gLastTitle;
std::string gLastButton;

// The title and button label are recorded before the queue is looked at, so they change even when
// it is empty. A declined reply is still taken off the queue.
bool TakeReply(const std::string& title, DialogReply* reply, const DialogButton* button = nullptr) {
  gLastTitle = title;
  gLastButton = button && button->label ? button->label : "";
  if (gReplies.empty()) return false;
  *reply = gReplies.front();
  gReplies.pop_front();
  return reply->accepted;
}

// The printable area must have a positive size and lie on the paper, though it may touch the
// edges. A NaN in any field fails its comparison, so the format is refused.
bool Sound(const PageFormat& f) {
  return f.paperWidth > 0 && f.paperHeight > 0 && f.left >= 0 && f.top >= 0 && f.left < f.right &&
         f.top < f.bottom && f.right <= f.paperWidth && f.bottom <= f.paperHeight;
}

// Whatever a dialog answered, a range and copies the session can use.
void Settle(PrintSettings* s) {
  if (s->copies < 1) s->copies = 1;
  // first is raised before last is compared with it: 0 to -3 becomes 1 to 1.
  if (s->first < 1) s->first = 1;
  if (s->last < s->first) s->last = s->first;
}

}  // namespace

bool RunPageSetupDialog(const std::string& title, PageFormat* format, const DialogButton* button) {
  PageFormat chosen = *format;
  bool accepted;
  // A button with nothing to run is dropped, so neither kind of dialog is given it.
  if (button && !button->press) button = nullptr;
  if (gPageSetup) {
    accepted = gPageSetup(title, &chosen, button);
  } else {
    DialogReply reply;
    accepted = TakeReply(title, &reply, button);
    chosen = reply.format;
  }
  if (!accepted || !Sound(chosen)) return false;
  *format = chosen;
  return true;
}

bool RunPrintDialog(const std::string& title, PrintSettings* settings, PageFormat* format) {
  PrintSettings chosen = *settings;
  PageFormat paper = *format;
  bool accepted;
  if (gPrint) {
    accepted = gPrint(title, &chosen, &paper);
  } else {
    DialogReply reply;
    accepted = TakeReply(title, &reply);
    // The reply replaces every setting, so the job name is saved and put back when the reply has
    // none.
    std::string job = chosen.jobName;
    chosen = reply.settings;
    if (chosen.jobName.empty()) chosen.jobName = job;
  }
  if (!accepted) return false;
  Settle(&chosen);
  *settings = chosen;
  // An unsound paper does not undo the acceptance: the settings are kept and the old format stays.
  // Headless, the reply's format is not read here.
  if (Sound(paper)) *format = paper;
  return true;
}

void SetPrintDialogBackend(PageSetupProc pageSetup, PrintDialogProc print) {
  gPageSetup = pageSetup;
  gPrint = print;
}

bool PrintDialogsOnDesktop() { return gPrint != nullptr; }


void PushHeadlessReply(const DialogReply& reply) { gReplies.push_back(reply); }
void ClearHeadlessReplies() { gReplies.clear(); }
const std::string& LastHeadlessTitle() { return gLastTitle; }
const std::string& LastHeadlessButton() { return gLastButton; }

}  // namespace prt
