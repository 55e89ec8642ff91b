// The splash and about window.
#include "ui/dialogs/splash_about.h"

#include <map>

#include "foundation/resstrings.h"
#include "foundation/uitools.h"
#include "foundation/unitext.h"
#include "platform/controls/controls.h"
#include "platform/text/port_text.h"
#include "ui/dialogs/window_definition.h"

// Builds one picture window with up to five text lines and shows it as a splash or as an about
// panel. The splash lives on the heap: ShowSplash hands it to a timer, and SplashTimerProc deletes
// it, whether the timer fires or TakeDownSplash calls it early. The about panel lives on the stack
// of TheAboutBox and goes when its modal loop ends. The draw procedure gets no object, so the line
// texts are shared through a map keyed by control.
bool openWelcomeDB = false;
EventLoopTimerRef splashTimerRef = 0;

namespace {

constexpr double kSplashSeconds = 2.0;
CQPCustomWindow* splash = nullptr;

// The texts of the line panes, by control.
std::map<ControlRef, std::string>& LineTexts() {
  static std::map<ControlRef, std::string> texts;
  return texts;
}

void DrawMyStaticText(ControlRef control, int16_t) {
  auto found = LineTexts().find(control);
  // A control without an entry draws nothing; the destructor removes the entries before the
  // controls go.
  if (found == LineTexts().end()) return;
  gfx::SetPort(win::GetWindowPort(ctl::GetControlOwner(control)));
  gfx::RGBForeColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  gfx::TextSize(10);
  txt::TextBoxOptions options = DefaultTextBoxOptions();
  // With this bit cleared, a text wider than its pane may wrap.
  options.bits &= ~uint32_t(txt::kBoxDoNotWrap);
  options.flush = 1;
  txt::DrawTextBoxInPort(found->second.data(), found->second.size(), ctl::GetControlBounds(control), &options,
                         nullptr);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  gfx::TextSize(12);
}

OSStatus DismissOnClick(ev::EventHandlerCallRef, ev::EventRef, void* data) {
  win::QuitAppModalLoopForWindow(WindowRef(uintptr_t(data)));
  return ev::kNoErr;
}

// Deletes its object, so ShowSplash must not be called on a window that lives on the stack.
void SplashTimerProc(EventLoopTimerRef timer, void* object) {
  auto* window = static_cast<CQPCustomWindow*>(object);
  // Cleared so that PutUpSplash and TakeDownSplash don't use the deleted window.
  if (window == splash) splash = nullptr;
  delete window;
  ev::RemoveEventLoopTimer(timer);
  splashTimerRef = 0;
}

}  // namespace

CQPCustomWindow::CQPCustomWindow(const std::vector<std::u16string>& texts) : texts_(texts) {
  SetPictureID(450);
  SetMaskPictureID(451);
  Rect r{100, 100, 524, 767};
  CenterOnMainScreen(&r, true);
  // When creation fails the constructor stops here, and no text panes are made.
  if (win::CreateCustomWindow(myWindowDef, win::kDocumentWindowClass,
                              win::kAttrCloseBox | win::kAttrFullZoom | win::kAttrCollapseBox | win::kAttrResizable |
                                  win::kAttrStandardHandler,
                              r, &window_) != 0)
    return;
  ControlRef root = 0;
  ctl::CreateRootControl(window_, 0, &root);
  Rect line{114, 300, 130, 638};
  for (size_t i = 0; i < 5; ++i) {
    std::u16string text = i < texts_.size() ? texts_[i] : std::u16string();
    // The first line drops by 40 and the others by 16, so the tops are 154, 170, 186, 202 and 218.
    line.top = int16_t(line.top + (i == 0 ? 40 : 16));
    line.bottom = int16_t(line.bottom + (i == 0 ? 40 : 16));
    // The first four panes are made even when empty, the fifth just when it has text.
    if (i == 4 && text.empty()) break;
    ctl::ControlLayout layout;
    layout.kind = ctl::kUserPane;
    layout.bounds = line;
    ControlRef pane = 0;
    if (ctl::CreateControl(window_, layout, &pane) != ctl::kNoErr) continue;
    ctl::UserPaneProcs procsOfLine{};
    procsOfLine.draw = procs::RefOf(DrawMyStaticText);
    ctl::SetUserPaneProcs(pane, procsOfLine);
    LineTexts()[pane] = UnicodeToUTF8(text);
    lines_.push_back(pane);
  }
}

CQPCustomWindow::~CQPCustomWindow() {
  for (ControlRef c : lines_) LineTexts().erase(c);
  if (window_ && win::IsValidWindow(window_)) {
    win::HideWindow(window_);
    ctl::DisposeWindowControls(window_);
    win::DisposeWindow(window_);
  }
}

void CQPCustomWindow::ShowSplash() {
  if (!window_) return;
  win::ShowWindow(window_);
  ev::InstallEventLoopTimer(kSplashSeconds, 0, SplashTimerProc, this, &splashTimerRef);
}

void CQPCustomWindow::ShowAbout() {
  if (!window_) return;
  static const ev::EventTypeSpec kClick[] = {{ev::kClassControl, ev::kControlClick}};
  void* data = reinterpret_cast<void*>(uintptr_t(window_));
  ev::InstallEventHandler(win::GetWindowContentTarget(window_), DismissOnClick, 1, kClick, data, &handler_);
  win::ShowWindow(window_);
  win::SelectWindow(window_);
  // Blocks until DismissOnClick ends the loop; the handler is then removed.
  win::RunAppModalLoopForWindow(window_);
  ev::RemoveEventHandler(handler_);
  handler_ = 0;
}

std::u16string VersionLine() {
  unsigned char version[256];
  CopyVersion(version);
  // The version is a Pascal string: byte 0 is its length and the text starts at byte 1.
  return UTF8ToUnicode(std::string(reinterpret_cast<const char*>(version + 1), version[0]));
}

int16_t PutUpSplash(bool firstRun) {
  openWelcomeDB = firstRun;
  // A second call still records firstRun but keeps the splash that is showing.
  if (splash) return 1;
  splash = new CQPCustomWindow({VersionLine()});
  splash->ShowSplash();
  return 1;
}

void TheAboutBox() {
  CQPCustomWindow about({VersionLine()});
  about.ShowAbout();
}

void TakeDownSplash() {
  if (splash) SplashTimerProc(splashTimerRef, splash);
}
