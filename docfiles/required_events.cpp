// The required events (see required_events.h).
#include "docfiles/required_events.h"

#include <cstring>

#include "ui/windows/doc_list.h"
#include "docfiles/file_alerts.h"
#include "docfiles/file_object.h"
#include "docfiles/notebook_read.h"
#include "docfiles/open_selection.h"
#include "docfiles/window_linking.h"
#include "document/notebook_services.h"
#include "sheet/data_window.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "foundation/messages.h"
#include "platform/events/input.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "ui/windows/window_state.h"

namespace {

// Turns application events into calls on the shell and the notebook loader. Open and print share
// DoOpenOrPrint, which runs OpenOne on each path; that checks the file, loads it, then either
// reports it as a recent item or prints it. What the shell provides is reached through gServices,
// whose entries are null until InstallRequiredEvents fills them. The event handlers refuse to act
// while a program dialog is running.
RequiredEventServices gServices{};

constexpr int16_t kCannotPrintMessage = 83, kCannotPrintYetMessage = 141, kNoDrawingPageMessage = 144;
constexpr int32_t kNotIdentifiedErr = -31114;

const OSType kAcceptedTypes[] = {0x51505536, 0x51505034, 0x51505033, 0x51505044, 0x51506C74,
                                 0x51505244, 0x42494E41, 0x51505537, 0x54455854};

bool DialogRunning() { return CallEntry(gServices, &RequiredEventServices::dialogRunning); }

// The out buffer needs 256 bytes. The length byte holds at most 255, so a text of 300 bytes is cut
// to its first 255.
void ToPString(const std::string& text, uint8_t* out) {
  size_t n = text.size() > 255 ? 255 : text.size();
  out[0] = uint8_t(n);
  std::memcpy(out + 1, text.data(), n);
}


void TellCannotPrint(const std::string& path, int32_t err) {
  uint8_t name[256], reason[256];
  ToPString(PathLeaf(path), name);
  if (err == kCannotPrintYetErr)
    GetErrorString(kCannotPrintYetMessage, reason);
  else if (err == kNothingToPrint)
    GetErrorString(kNoDrawingPageMessage, reason);
  else
    ToPString("error " + std::to_string(err) + ".", reason);
  OK3Alert(kCannotPrintMessage, name, reason, nullptr);
}

// The stored type is tried first and the name only when the type is not listed, so a file ending
// in .QP7 passes whatever its type.
bool Accepted(const files::FinderInfo& info, const std::string& path) {
  for (OSType t : kAcceptedTypes)
    if (info.type == t) return true;
  size_t dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext == "qp7" || ext == "qp6";
}

// One document of the event, in a record of its own.
int16_t OpenOne(const std::string& path, bool print) {
  FileRec file{};
  GetFilingProc(&file);
  file.formatFlags = 0;
  file.version = 70;
  files::FinderInfo info{};
  OSErr err = files::SpecFromPath(path, &file.spec);
  if (err == kNoErr) err = files::GetInfo(path, &info);
  if (err != kNoErr) {
    TellReadFailure(path, err);
    return err;
  }
  if (!Accepted(info, path)) {
    TellReadFailure(path, kNotIdentifiedErr);
    // The code fits in 16 bits: -31114 & 0xFFFF is 34422, which the cast turns back into -31114.
    return int16_t(kNotIdentifiedErr & 0xFFFF);
  }
  // The record carries the file's name, which the opened notebook takes as
  // its title.
  std::string leaf = PathLeaf(path);
  SetLongName(&file, leaf);
  SetUnicodeName(&file, leaf);
  // Must be asked before the load, since afterwards a document opened just now could not be told
  // from one the user already had open.
  const bool wasOpen = FileIsOwned(&file.spec) != 0;
  // The flag is up only around the load, because a failure is told below, with the path. Clearing
  // LastReadError keeps the code of an earlier document from being reported for this one.
  ReadFailureToldByCaller = true;
  LastReadError = 0;
  int16_t loaded = LoadNotebook(&file);
  ReadFailureToldByCaller = false;
  if (!loaded) {
    // A load that fails without leaving a code is reported as kNotIdentifiedErr.
    int32_t why = LastReadError ? LastReadError : kNotIdentifiedErr;
    TellReadFailure(path, why);
    return int16_t(why);
  }
  if (!print) {
    CallEntry(gServices, &RequiredEventServices::addRecentItem, path);
    return 0;
  }
  // Without a printDocument entry the result is kCannotPrintYetErr, so the user is told that
  // printing is not available.
  int16_t printed = CallEntryOr(gServices, int16_t(kCannotPrintYetErr), &RequiredEventServices::printDocument, false);
  if (printed != 0) TellCannotPrint(path, printed);
  // A document opened only to be printed is closed again; one the user had
  // open stays open.
  if (!wasOpen && file.window) SendWindowMessage(file.window, kMsgClose, 0);
  return printed;
}

}  // namespace

void InstallRequiredEvents(const RequiredEventServices* services) {
  gServices = services ? *services : RequiredEventServices{};
}
const RequiredEventServices& RequiredEventServicesNow() { return gServices; }

bool IsNotebookFile(const std::string& path) {
  files::FinderInfo info{};
  if (files::GetInfo(path, &info) != kNoErr) return false;
  // Accepted lets 'TEXT' through, as OpenOne also takes such files, so it has to be ruled out here
  // first. A 'TEXT' file named with .qp7 is therefore not a notebook.
  return info.type != 0x54455854 && Accepted(info, path);   // 'TEXT' is imported
}

int16_t HandleOpenApp() {
  if (DialogRunning()) return kEventNotHandledErr;
  if (CallEntry(gServices, &RequiredEventServices::commandKeyDown)) {
    CallEntry(gServices, &RequiredEventServices::openDialog);
  } else {
    CallEntry(gServices, &RequiredEventServices::newDocument);
  }
  return 0;
}

int16_t DoOpenOrPrint(const std::vector<std::string>& paths, bool print) {
  if (DialogRunning()) return kEventNotHandledErr;
  int16_t last = 0;
  // Each result overwrites the one before, and a failure does not stop the loop. A failed document
  // followed by a good one returns 0, as does an empty list.
  for (const std::string& path : paths) last = OpenOne(path, print);
  return last;
}

int16_t OpenDocuments(const std::vector<std::string>& paths) { return DoOpenOrPrint(paths, false); }
int16_t PrintDocuments(const std::vector<std::string>& paths) { return DoOpenOrPrint(paths, true); }

int16_t HandleQuit() {
  if (DialogRunning()) {
    ev::SysBeep(1);
    return kEventNotHandledErr;
  }
  // True means the program goes on, so the event loop must be left running and the sender gets the
  // cancelled answer.
  if (CallEntry(gServices, &RequiredEventServices::quitCommand)) return kUserCanceledErr;
  CallEntry(gServices, &RequiredEventServices::endEventLoop);
  return 0;
}
