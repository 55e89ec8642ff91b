// The update check's transport (see update_download.h).
#include "app/update_download.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/update_check.h"
#include "platform/alerts/alerts.h"
#include "platform/cf/bundle.h"
#include "platform/cf/launch.h"
#include "platform/encoding/encoding.h"
#include "platform/controls/control_layouts.h"
#include "platform/controls/controls.h"
#include "platform/memory/fourcc.h"
#include "platform/net/net.h"
#include "platform/nib/nib.h"
#include "platform/nib/nib_windows.h"

namespace {

// Fetches the version list into memory and, when the user asks for it, the new version into a
// file, showing progress in one small window. The network callbacks get no user data and find
// their state through gController, which must therefore exist as long as a transfer runs. A
// finished list goes to the functions in update_check.cpp, and the address they return starts the
// download. The downloaded file is finished only after its length and SHA-256 have been checked.
// Each way out of a transfer, whether success, failure or cancelling, passes through its End
// function, which clears the state for the next check.
constexpr int16_t kUpdateMessageAlert = 1670;
constexpr double kTimeout = 60;

struct Controller {
  WindowRef window = 0;
  EventHandlerRef handler = 0;
  ControlRef versionField = 0, progressField = 0, progressIndicator = 0;
  net::Transfer* updateConnection = nullptr;
  std::string connectionData;
  net::Transfer* updateDownload = nullptr;
  std::unique_ptr<net::SaveFile> downloadFile;
  std::string expectedChecksum;
  // Negative means that the length is not known; then there is no percentage and no length check.
  int64_t expectedLength = -1;
  uint64_t downloadBytes = 0;
  bool isAutoChecking = false;
  // Remembers a failed write until the transfer ends, where DownloadFinished turns it into an
  // error.
  bool writeFailed = false;
};
Controller* gController = nullptr;

std::string Text(const char* key) { return bundle::LocalizedString(key); }

void PString(const std::string& s, unsigned char* p) {
  // The first byte of a Pascal string is its length, so at most 255 bytes of text fit in the
  // callers' 256-byte buffers. Longer text is cut.
  size_t n = std::min<size_t>(s.size(), 255);
  p[0] = uint8_t(n);
  std::memcpy(p + 1, s.data(), n);
}
// The texts are UTF-8; the alert's parameters are MacRoman, or Mac Japanese
// for a file name MacRoman has no form for. A text neither holds shows as
// nothing rather than as stray bytes.
void AlertText(const std::string& title, const std::string& message) {
  unsigned char t[256], m[256];
  std::string title8, message8;
  enc::Encoding encoding = enc::Encoding::kMacRoman;
  // Both texts go to the alert under a single encoding, so when either of them does not fit
  // MacRoman, both are converted again.
  if (!enc::FromUTF8(title, encoding, &title8) || !enc::FromUTF8(message, encoding, &message8)) {
    encoding = enc::Encoding::kMacJapanese;
    if (!enc::FromUTF8(title, encoding, &title8)) title8.clear();
    if (!enc::FromUTF8(message, encoding, &message8)) message8.clear();
  }
  PString(title8, t);
  PString(message8, m);
  alerts::SetParamEncoding(encoding);
  alerts::ParamText(t, m, nullptr, nullptr);
  alerts::RunAlert(kUpdateMessageAlert, alerts::kNoteAlert);
}
void Alert(const char* title, const char* message) { AlertText(Text(title), Text(message)); }

void ShowProgress(const char* key) {
  Controller* c = gController;
  if (c->progressField) ctl::SetControlTitle(c->progressField, Text(key));
}
// Without a window the transfer still runs, only with no progress shown.
void FrontWindow(bool indeterminate) {
  Controller* c = gController;
  if (!c->window) return;
  if (c->progressIndicator) ctl::SetProgressIndeterminate(c->progressIndicator, indeterminate);
  win::ShowWindow(c->window);
  win::SelectWindow(c->window);
}
void HideProgress() {
  Controller* c = gController;
  if (c->progressField) ctl::SetControlTitle(c->progressField, "");
  if (c->progressIndicator) ctl::SetProgressIndeterminate(c->progressIndicator, false);
  if (c->window) win::HideWindow(c->window);
}

// Forgets the transfer but does not stop it, so a caller that ends one early must call net::Cancel
// first. It also empties the received data, which has to be copied out beforehand if it is still
// wanted.
void EndUpdateConnection() {
  HideProgress();
  gController->updateConnection = nullptr;
  gController->connectionData.clear();
}
void EndUpdateDownload() {
  HideProgress();
  gController->updateDownload = nullptr;
  gController->expectedLength = -1;
  gController->downloadBytes = 0;
}

// A failed fetch: manual checks tell the user; automatic ones, which run
// unasked every hour, leave a line on the standard error stream.
void PresentConnectionError(const std::string& why) {
  if (gController->isAutoChecking) {
    std::fprintf(stderr, "quillplot: the update check could not read its feed: %s\n", why.c_str());
    return;
  }
  Alert("Unable to Connect title", "Unable to Connect message");
}
void PresentDownloadError() { Alert("Unable to Download title", "Unable to Download message"); }
void PresentDownloadSuccess(const std::string& path) {
  std::string message = Text("Update Downloaded message");
  size_t at = message.find("^1");
  // Only the file's name is shown: "/home/Downloads/update.zip" gives "update.zip". For a path
  // without a slash, npos + 1 wraps to 0 and the whole text is used.
  if (at != std::string::npos) message.replace(at, 2, path.substr(path.find_last_of('/') + 1));
  AlertText(Text("Update Downloaded title"), message);
}

// --- the download ------------------------------------------------------------------------------
void DownloadResponse(void*, int64_t length) {
  gController->expectedLength = length;
  gController->downloadBytes = 0;
  ShowProgress("Connected to server message");
}
void DownloadData(void*, const char* bytes, size_t count) {
  Controller* c = gController;
  // Counted before the progress is worked out, so the bar includes the block that has just come
  // in.
  c->downloadBytes += count;
  if (!c->downloadFile->Write(bytes, count)) c->writeFailed = true;
  if (c->expectedLength > 0 && c->progressIndicator) {
    ctl::SetProgressIndeterminate(c->progressIndicator, false);
    ctl::SetControlValue(c->progressIndicator, int32_t(UpdateDownloadProgress()));
  }
  ShowProgress("Downloading Update message");
}
// Judges the whole download. The file is moved out of the controller first, so that this function
// alone decides whether to keep or discard it.
void DownloadFinished(void*) {
  Controller* c = gController;
  std::unique_ptr<net::SaveFile> file = std::move(c->downloadFile);
  // Must be worked out before EndUpdateDownload, which sets the expected length back to -1 and the
  // count to 0. With 1000 bytes announced and 990 received the file is not whole; with no length
  // announced, only a failed write counts against it.
  bool whole = !c->writeFailed && (c->expectedLength < 0 || int64_t(c->downloadBytes) == c->expectedLength);
  bool checked = whole && file->Sha256() == c->expectedChecksum;
  EndUpdateDownload();
  // Finish is called only for a file that passed the checks. A file that fails them, or cannot be
  // finished, is discarded.
  if (!checked || !file->Finish()) {
    file->Discard();
    PresentDownloadError();
    return;
  }
  // A downloaded program is never opened for the user: the download folder
  // is shown, and the user opens the checked file from there. A folder
  // that cannot be shown leaves the saved file in place all the same.
  cf::OpenURL(cf::FileURL(net::DownloadFolder()));
  PresentDownloadSuccess(file->Path());
}
void DownloadFailed(void*, const std::string&) {
  gController->downloadFile.reset();  // deletes the partial file
  EndUpdateDownload();
  PresentDownloadError();
}

// Starts fetching the file; the rest happens in the Download callbacks. The checksum is kept in
// the controller because DownloadFinished can compare it only when all the data is there.
void StartUpdateDownload(const std::string& address, const std::string& checksum) {
  Controller* c = gController;
  c->downloadFile = std::make_unique<net::SaveFile>();
  c->expectedChecksum = checksum;
  c->writeFailed = false;
  std::string name = net::FileNameOf(address);
  // An address that yields no file name still needs one to save under.
  if (name.empty()) name = "update";
  std::string error;
  if (c->downloadFile->Create(net::DownloadFolder(), name)) {
    static net::Callbacks kCallbacks{};
    kCallbacks.response = DownloadResponse;
    kCallbacks.data = DownloadData;
    kCallbacks.finished = DownloadFinished;
    kCallbacks.failed = DownloadFailed;
    c->updateDownload = net::Start(address, kCallbacks, nullptr, kTimeout, &error);
  }
  // Covers both failures at once: when the file could not be created, no transfer was started and
  // the pointer is still null.
  if (!c->updateDownload) {
    c->downloadFile.reset();
    EndUpdateDownload();
    PresentDownloadError();
    return;
  }
  ShowProgress("Connecting to server message");
  FrontWindow(true);
}

// --- the version list --------------------------------------------------------------------------
void ConnectionResponse(void*, int64_t) {
  gController->connectionData.clear();
  ShowProgress("Connected to server message");
}
void ConnectionData(void*, const char* bytes, size_t count) {
  gController->connectionData.append(bytes, count);
  ShowProgress("Getting update info message");
}
void ConnectionFinished(void*) {
  // Copied first, because EndUpdateConnection clears the buffer. Ending the connection before the
  // list is read also hides the progress window before any dialog appears.
  std::string data = gController->connectionData;
  EndUpdateConnection();
  prefs::Value list;
  if (!ParseVersionList(data, &list) || list.keys.empty()) {
    // An answer that is no version list is no answer.
    PresentConnectionError("the feed holds no version list");
    return;
  }
  // Taken from the same list as the address, so that the checksum belongs to the file about to be
  // fetched.
  std::string checksum = PublishedChecksum(list);
  std::string download = DisplayNewVersions(list, gController->isAutoChecking);
  if (!download.empty()) StartUpdateDownload(download, checksum);
}
void ConnectionFailed(void*, const std::string& why) {
  EndUpdateConnection();
  PresentConnectionError(why);
}

OSStatus ControllerCommands(ev::EventHandlerCallRef, ev::EventRef event, void*) {
  ev::Command c{};
  if (ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof c, nullptr, &c))
    return ev::kEventNotHandledErr;
  // Only Cancel is handled here; other commands go on to the next handler.
  if (c.commandID != FourCC("cncl")) return ev::kEventNotHandledErr;
  CancelUpdate();
  return ev::kNoErr;
}

void MakeController() {
  if (gController) return;
  // The controller is kept even when the layout cannot be opened, leaving window and controls at
  // 0. The progress functions test for that, so a check can run without its window. Later calls
  // return at the top and do not try the layout again.
  gController = new Controller;
  nib::NibRef nib = 0;
  if (nib::Open("downloader", &nib) != 0) return;
  ctl::InstallNibControlFactory();
  if (nib::CreateWindowFromLayout(nib, "downloader", &gController->window) != 0) gController->window = 0;
  nib::Close(nib);
  WindowRef w = gController->window;
  if (!w) return;
  ctl::GetControlByID(w, {FourCC("vers"), 1}, &gController->versionField);
  ctl::GetControlByID(w, {FourCC("prog"), 1}, &gController->progressField);
  ctl::GetControlByID(w, {FourCC("prgb"), 1}, &gController->progressIndicator);
  if (gController->versionField) ctl::SetControlTitle(gController->versionField, bundle::BuildVersion());
  static const ev::EventTypeSpec kCommand = {ev::kClassCommand, ev::kCommandProcess};
  ev::InstallEventHandler(win::GetWindowEventTarget(w), ControllerCommands, 1, &kCommand, nullptr,
                          &gController->handler);
}

}  // namespace

void CheckInternetForAppUpdatesAndDownloadIfRequired(const std::string& address, bool automatic) {
  MakeController();
  Controller* c = gController;
  // Set before the test for a running transfer. A manual check made during an automatic fetch
  // starts no second one, but the result of the first is then reported as for a manual check.
  c->isAutoChecking = automatic;
  if (c->updateConnection || c->updateDownload) return;
  static net::Callbacks kCallbacks{};
  kCallbacks.response = ConnectionResponse;
  kCallbacks.data = ConnectionData;
  kCallbacks.finished = ConnectionFinished;
  kCallbacks.failed = ConnectionFailed;
  std::string error;
  c->connectionData.clear();
  c->updateConnection = net::Start(address, kCallbacks, nullptr, kTimeout, &error);
  if (!c->updateConnection) {
    EndUpdateConnection();
    PresentConnectionError(error);
    return;
  }
  // An automatic check stays out of sight while it fetches the list; the window appears only if a
  // download follows.
  if (!automatic) {
    ShowProgress("Connecting to server message");
    FrontWindow(true);
  }
}

// Does nothing when no transfer is running, so it can be called at any time.
void CancelUpdate() {
  if (!gController) return;
  if (gController->updateConnection) {
    net::Cancel(gController->updateConnection);
    EndUpdateConnection();
  }
  if (gController->updateDownload) {
    // The transfer is cancelled before its file is dropped, because DownloadData writes to
    // downloadFile without testing it for null.
    net::Cancel(gController->updateDownload);
    gController->downloadFile.reset();
    EndUpdateDownload();
  }
}

void DisposeUpdateController() {
  if (!gController) return;
  // Transfers have to stop before the controller is deleted, since their callbacks use gController
  // untested. The handler and the window go next, while the controller still holds their
  // references.
  CancelUpdate();
  if (gController->handler) ev::RemoveEventHandler(gController->handler);
  if (gController->window) win::DisposeWindow(gController->window);
  delete gController;
  gController = nullptr;
}

// A percentage, or -1 when there is no controller or no positive length to measure against. With
// 250 of 1000 bytes received it gives 25.
double UpdateDownloadProgress() {
  if (!gController || gController->expectedLength <= 0) return -1;
  return float(gController->downloadBytes) / float(gController->expectedLength) * 100.0f;
}
