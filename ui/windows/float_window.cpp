// The floating window class and the outside openers.
#include "ui/windows/float_window.h"

#include <cstring>

#include "platform/cf/bundle.h"
#include "foundation/messages.h"
#include "foundation/strings.h"
#include "platform/cf/launch.h"
#include "platform/graphics/quickdraw.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_state.h"

namespace {

// Supplies the floating window class and opens web pages and bundled documents outside the
// program. FloatWindClass changes how WindClass creates a window, draws its background and takes
// clicks, and leaves other messages to it. Both openers prefer the installed launcher; without
// one, a web page is refused with -43, while a bundled document is opened through cf::OpenURL.
constexpr size_t kURLRoom = 2000;
constexpr OSErr kNoApplicationErr = -10814;
constexpr int16_t kDocumentNotShownMessage = 123, kNoViewerMessage = 124, kMissingDocumentMessage = 125,
                  kDesktopRefusedMessage = 126;
URLLauncherProc gLauncher = nullptr;

int32_t NewFloatWindow(NewWindowParams* p) {
  if (!p) return 0;
  // Overrides whatever the caller put in the record: a floating window has no top inset and an
  // empty Pascal title.
  p->topInset = 0;
  p->title[0] = 0;
  if (!WindClass(kMsgNew, 0, reinterpret_cast<intptr_t>(p))) return 0;
  WindowRef w = p->window;
  SetWindowClassProc(w, FloatWindClass);
  // Attributes are adjusted after creation: kNewFloatFullZoom adds the zoom box and
  // kNewFloatNoClose takes the close box away. With neither flag both masks are 0.
  uint32_t add = (p->flags & kNewFloatFullZoom) ? uint32_t(win::kAttrFullZoom) : 0u;
  uint32_t remove = (p->flags & kNewFloatNoClose) ? uint32_t(win::kAttrCloseBox) : 0u;
  win::ChangeWindowAttributes(w, add, remove);
  return 1;
}

}  // namespace

int32_t FloatWindClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef w = WindowRef(object);
  switch (message) {
    case kMsgNew: return NewFloatWindow(reinterpret_cast<NewWindowParams*>(parameter));
    case kMsgDrawControls: {
      gfx::Port port = win::GetWindowPort(w);
      // The caller's port is put back after erasing, whereas the click case below leaves this
      // window's port set.
      gfx::Port old = gfx::GetPort();
      gfx::SetPort(port);
      gfx::EraseRect(gfx::GetPortBounds(port));
      gfx::SetPort(old);
      return 1;
    }
    case kMsgClick:
      // Compares only with windows of the same class, so a floating window already in front of its
      // own kind is not selected again.
      if (win::GetFrontWindowOfClass(win::GetWindowClass(w), true) != w) win::SelectWindow(w);
      gfx::SetPort(win::GetWindowPort(w));
      return 0;
    default: return WindClass(message, object, parameter);
  }
}

void SetURLLauncher(URLLauncherProc proc) { gLauncher = proc; }

OSErr DisplayPageInDefaultBrowser(const char* url) {
  if (!url) return -108;
  // Reads at most 1999 characters, so a longer address is cut there.
  size_t length = strnlen(url, kURLRoom - 1);
  std::string text(url, length);
  if (text.empty()) return kParamErr;
  // Only web addresses: the callers pass pages, some of them named by a
  // downloaded version list.
  if (text.compare(0, 8, "https://") != 0 && text.compare(0, 7, "http://") != 0) return kParamErr;
  return gLauncher ? gLauncher(text) : OSErr(-43);
}

OSErr DisplayBundleDocument(const std::string& fileName) {
  std::string path = bundle::ResourcePath(fileName);
  // Starts as the missing-file error, which therefore stands when the bundle has no such document.
  OSErr err = -43;
  if (!path.empty()) {
    std::string url = cf::FileURL(path);
    err = gLauncher ? gLauncher(url) : OSErr(cf::OpenURL(url));
  } else {
    const std::string folder = bundle::ResourcesFolder();
    // This path is only for the alert's text; nothing is opened from it.
    path = folder.empty() ? fileName : folder + "/" + fileName;  // where it belongs
  }
  if (err == kNoErr) return kNoErr;
  unsigned char name[256], reason[256];
  CopyCtoP(path.c_str(), name, sizeof name);
  // Chooses the alert's reason: -10814 gives message 124, -43 gives 125 and any other error 126.
  GetErrorString(err == kNoApplicationErr ? kNoViewerMessage : err == -43 ? kMissingDocumentMessage
                                                                            : kDesktopRefusedMessage,
                 reason);
  // The user has been told by the time the error is returned, so callers need no alert of their
  // own.
  OK3Alert(kDocumentNotShownMessage, name, reason, nullptr);
  return err;
}

OSErr DisplayReadMe() { return DisplayBundleDocument("QPReadme.pdf"); }
