// The program's command line and its run (see program_main.h).
#include "app/program_main.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/drag_hooks.h"
#include "app/event_loop.h"
#include "app/quit_event.h"
#include "app/startup.h"
#include "docfiles/required_events.h"
#include "platform/alerts/alerts.h"
#include "platform/cf/bundle.h"
#include "platform/cf/launch.h"
#include "platform/dbus/session_service.h"
#include "platform/events/termination.h"
#include "platform/gtk/desktop.h"
#include "platform/program/identity.h"
#include "platform/text/fonts.h"
#include "platform/text/fonts_ahead.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/float_window.h"

namespace {

std::chrono::steady_clock::time_point gStarted;

void Say(const std::string& text) { std::fprintf(stderr, "%s: %s\n", program::GetIdentity().name.c_str(), text.c_str()); }

// Headless alerts: the message on standard error, the default button.
int16_t AnswerOnStandardError(const alerts::AlertInfo& alert, void*) {
  std::string text;
  for (const alerts::AlertItem& item : alert.items)
    if (item.kind == alerts::kStaticTextItem && !item.text.empty()) text += (text.empty() ? "" : " ") + item.text;
  Say(text);
  return alert.defaultItem;
}

void PrintTraceAtFirstIdle() {
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - gStarted).count();
  std::fprintf(stderr, "%s", FormatTrace(StartupTrace()).c_str());
  std::fprintf(stderr, "first idle: %.3f ms\n", ms);
  std::fflush(stderr);
}

// Runs between events (never in the signal handler), also inside the loop
// of a system dialog, which then ends as cancelled.
void QuitForSignal() {
  if (QuitFromOutside(desk::Running())) desk::CancelSystemDialogs();
}

// Web pages and documents outside the program open on the desktop.
OSErr LaunchOnDesktop(const std::string& url) { return OSErr(cf::OpenURL(url)); }

// The windows of the open documents.
std::vector<uint32_t> DocumentWindows() {
  std::vector<uint32_t> windows;
  for (int16_t i = NextDocIndex(-1); i >= 0; i = NextDocIndex(i))
    if (const DocListEntry* e = DocEntryAt(i)) windows.push_back(e->window);
  return windows;
}

// Opens the documents without a screen. What opening itself changed (a
// linked sheet read again from its newer file) is not the user's change:
// with no one to ask at quit, a notebook only opened is left as its file
// holds it, and its links are read again at its next opening. A change a
// script makes afterwards marks it changed as ever, and the quit saves it.
int16_t OpenWithoutScreen(const std::vector<std::string>& paths) {
  const std::vector<uint32_t> before = DocumentWindows();
  const int16_t result = OpenDocuments(paths);
  for (int16_t i = NextDocIndex(-1); i >= 0; i = NextDocIndex(i)) {
    DocListEntry* e = DocEntryAt(i);
    if (e && std::find(before.begin(), before.end(), e->window) == before.end())
      e->flags &= uint16_t(~kDocChanged);
  }
  return result;
}

// The fonts a first chart of the default settings asks for: its labels at
// 12 points in Helvetica (family 21) and the interface family (also at 10),
// the marks in Symbol (family 23), and both label families' raised and
// lowered characters at the configured 70%, as the labels' fixed-point
// size gives it.
std::vector<txt::FontToRead> FirstChartFonts() {
  const double scripts = double((12 << 16) * 70 / 100) / 65536.0;
  return {{txt::kSystemFont, 10}, {txt::kSystemFont, 12}, {21, 12}, {23, 12}, {21, scripts}, {23, scripts}};
}

bool HaveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

ProgramOptions ParseArguments(int argc, const char* const* argv) {
  ProgramOptions o;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (options && a == "--") {
      options = false;
    } else if (options && (a == "--help" || a == "-h")) {
      o.help = true;
    } else if (options && (a == "--version" || a == "-V")) {
      o.version = true;
    } else if (options && a == "--headless") {
      o.headless = true;
    } else if (options && a == "--trace-startup") {
      o.traceStartup = true;
    } else if (options && a == "--print") {
      o.print = true;
    } else if (options && a.size() > 1 && a[0] == '-') {
      o.error = "unknown option '" + a + "'";
    } else {
      o.documents.push_back(a);
    }
  }
  return o;
}

std::string UsageText(const std::string& name) {
  return "Usage: " + name + " [OPTION]... [DOCUMENT]...\n"
         "Charts, data sheets and drawings, kept in notebook documents.\n"
         "\n"
         "  --headless        run without a screen (for scripts and batch work)\n"
         "  --print           print the documents named instead of opening them\n"
         "  --trace-startup   write each start-up step and its time to standard error\n"
         "  -h, --help        show this help and exit\n"
         "  -V, --version     show the version and exit\n"
         "\n"
         "The program quits on SIGTERM or SIGINT as on its Quit command.\n";
}

std::string VersionText(const std::string& name) { return name + " " + bundle::ShortVersion() + "\n"; }

int RunQuillplot(const ProgramOptions& options) {
  const std::string name = program::GetIdentity().name;
  if (!options.error.empty()) {
    Say(options.error);
    std::fprintf(stderr, "Try '%s --help' for more information.\n", name.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText(name).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(VersionText(name).c_str(), stdout);
    return 0;
  }
  gStarted = std::chrono::steady_clock::now();
  SetURLLauncher(LaunchOnDesktop);
  ev::WatchTerminationSignals(QuitForSignal);
  // A display gives the desktop; none, or --headless, the headless server.
  const bool desktop = !options.headless && HaveDisplay() && desk::Start();
  if (desktop)
    desk::SetDropProc(&DropFilesOnWindow);
  else
    alerts::SetAlertAnswerer(AnswerOnStandardError, nullptr);
  Say(desktop ? "running on the desktop"
              : options.headless ? "running headless" : HaveDisplay() ? "running headless: the display cannot be opened"
                                                                      : "running headless: no display");

  // Headless, nothing else reads the fonts before the start-up's first text.
  if (!desktop) txt::ReadInstalledFontsAhead(FirstChartFonts());
  // The bus's handshake goes on beside the start-up; the name is taken when
  // the program is ready for calls.
  if (!options.print) dbus::OpenSessionBusAhead();
  int status = InitThisApp();
  if (status == 0) status = StartIdleServices();
  if (status != 0) {
    dbus::StopSessionService();
    txt::FinishFontsAhead();
    desk::Stop();
    ev::StopWatchingTerminationSignals();
    return status;
  }
  // One event per document, so that each one opened can be named; one that
  // cannot be opened (or printed) was named with its reason.
  int exitStatus = 0;
  for (const std::string& doc : options.documents) {
    if (options.print) {
      // Headless, each document's pages are a PDF in the current folder.
      if (PrintDocuments({doc}) != 0)
        exitStatus = 1;
      else if (!desktop)
        Say("printed '" + doc + "'");
    }
    else if ((desktop ? OpenDocuments({doc}) : OpenWithoutScreen({doc})) == 0)
      Say("opened '" + doc + "'");
  }
  // A print run is batch work: it ends when its documents are printed, with
  // status 1 when one of them printed nothing.
  if (!options.print) {
    // On the desktop a start with no document is the open-application event.
    if (desktop && options.documents.empty()) HandleOpenApp();
    // Open, print and quit requests of the user's session; without a session
    // bus, or with another copy of the program owning the name, the program
    // goes on without them.
    static dbus::SessionServices kDesktopServices{};
    kDesktopServices.openDocuments = &OpenDocuments;
    kDesktopServices.printDocuments = &PrintDocuments;
    kDesktopServices.quit = &HandleQuit;
    static dbus::SessionServices kHeadlessServices{};
    kHeadlessServices.openDocuments = &OpenWithoutScreen;
    kHeadlessServices.printDocuments = &PrintDocuments;
    kHeadlessServices.quit = &HandleQuit;
    dbus::StartSessionService(desktop ? kDesktopServices : kHeadlessServices);
    if (options.traceStartup) SetFirstIdleProc(PrintTraceAtFirstIdle);
    RunApplicationEventLoopWithSpecialEventLoopSupport();
    dbus::StopSessionService();
  }
  ShutDown();
  txt::FinishFontsAhead();
  desk::Stop();
  ev::FlushEventQueue();   // what the desktop posted after the last loop turn
  ev::StopWatchingTerminationSignals();
  SetURLLauncher(nullptr);
  alerts::SetAlertAnswerer(nullptr, nullptr);
  return exitStatus;
}
