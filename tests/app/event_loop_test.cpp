// The main loop and nested loops, and the quit event: from a script, from
// SIGTERM and SIGINT, refused while a program dialog runs.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

#include "app/event_loop.h"
#include "app/quit_event.h"
#include "app/required_event_services.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/display_scaling.h"
#include "docfiles/required_events.h"
#include "platform/events/input.h"
#include "platform/events/termination.h"
#include "platform/events/timers.h"
#include "platform/windows/modal_loops.h"
#include "shell_fixture.h"
#include "ui/dialogs/dialog_run.h"

namespace {

constexpr OSType kTestClass = FourCC("test");
constexpr uint32_t kInner = FourCC("innr"), kMark = FourCC("mark");

std::vector<std::string> gLog;
bool gQuitOnMark = false;  // a mark ends the innermost nested loop

void Post(uint32_t kind) {
  ev::EventRef e = nullptr;
  ev::CreateEvent(kTestClass, kind, 0, &e);
  ev::PostEvent(e, ev::kPriorityStandard);
  ev::ReleaseEvent(e);
}

// 'innr' runs a nested loop inside its handler; 'mark' notes that it came.
OSStatus TestEvents(ev::EventHandlerCallRef, ev::EventRef event, void*) {
  if (ev::GetEventKind(event) == kInner) {
    gLog.push_back("inner starts");
    QuitSpecialEventLoop();
    RunSpecialEventLoopForApplication();
    gLog.push_back("inner ended");
    Post(kMark);  // the outer loop still runs and takes it
  } else {
    gLog.push_back("mark");
    if (gQuitOnMark) QuitSpecialEventLoop();
  }
  return ev::kNoErr;
}

class Loops : public shelltest::Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    gLog.clear();
    gQuitOnMark = false;
    static const ev::EventTypeSpec kTypes[] = {{kTestClass, kInner}, {kTestClass, kMark}};
    ev::InstallEventHandler(ev::GetApplicationTarget(), TestEvents, 2, kTypes, nullptr, &handler_);
    static const ev::EventTypeSpec kQuit[] = {{kEventClassRequired, kEventQuitApplication}};
    ev::InstallEventHandler(ev::GetApplicationTarget(), HandleQuitEvent, 1, kQuit, nullptr, &quit_);
    InstallShellRequiredEvents();
    // A timer keeps the loops from running dry, as the idle timers do.
    ev::InstallEventLoopTimer(1.0, 1.0, [](EventLoopTimerRef, void*) {}, nullptr, &timer_);
  }
  void TearDown() override {
    ev::RemoveEventHandler(handler_);
    ev::RemoveEventHandler(quit_);
    InstallRequiredEvents(nullptr);
    ev::RemoveEventLoopTimer(timer_);
    inOurDialog = false;
    Shell::TearDown();
  }
  EventHandlerRef handler_ = 0, quit_ = 0;
  EventLoopTimerRef timer_ = 0;
};

TEST_F(Loops, OneQuitEndsOnlyTheInnermostNestedLoop) {
  // The main loop must have run once before nested loops work.
  PostQuitEvent();
  RunApplicationEventLoopWithSpecialEventLoopSupport();

  gQuitOnMark = true;
  Post(kInner);
  RunSpecialEventLoopForApplication();  // the outer nested loop
  EXPECT_EQ(gLog, (std::vector<std::string>{"inner starts", "inner ended", "mark"}));
}

TEST_F(Loops, TheQuitEventEndsTheMainLoopButIsRefusedWhileADialogRuns) {
  ev::EventRef quit = nullptr;
  ev::CreateEvent(kEventClassRequired, kEventQuitApplication, 0, &quit);
  inOurDialog = true;
  EXPECT_EQ(ev::SendEventToTarget(quit, ev::GetApplicationTarget()), kErrEventNotHandled);
  EXPECT_EQ(ev::BeepCount(), 1u);
  inOurDialog = false;
  ev::ReleaseEvent(quit);

  // A posted quit ends the running main loop; the mark posted before it came.
  Post(kMark);
  PostQuitEvent();
  RunApplicationEventLoopWithSpecialEventLoopSupport();
  EXPECT_EQ(gLog, (std::vector<std::string>{"mark"}));
  EXPECT_FALSE(ev::ApplicationLoopRunning());
}

int16_t CancelQuit(uint32_t) { return 0; }

TEST_F(Loops, ACancelledQuitAnswersUserCancelledAndTheProgramGoesOn) {
  SetQuitCommand(CancelQuit);
  ev::EventRef quit = nullptr;
  ev::CreateEvent(kEventClassRequired, kEventQuitApplication, 0, &quit);
  EXPECT_EQ(ev::SendEventToTarget(quit, ev::GetApplicationTarget()), kErrUserCanceled);
  ev::ReleaseEvent(quit);
  SetQuitCommand(nullptr);
}

TEST_F(Loops, SigtermAndSigintPostTheQuitEvent) {
  for (int signal : {SIGTERM, SIGINT}) {
    ASSERT_TRUE(ev::WatchTerminationSignals([] { PostQuitEvent(); }));
    Post(kMark);
    raise(signal);  // caught: the loop sees it when it would wait
    gLog.clear();
    RunApplicationEventLoopWithSpecialEventLoopSupport();
    EXPECT_EQ(gLog, (std::vector<std::string>{"mark"})) << signal;
    ev::StopWatchingTerminationSignals();
  }
}

// A long command sees the request between its steps (the chart engine's
// Stop), also once a loop delivered it, until the quit begins; a second
// signal does not wait.
TEST_F(Loops, ARequestToQuitIsSeenByALongCommandAndASecondEndsTheProcess) {
  static int delivered;
  delivered = 0;
  ASSERT_TRUE(ev::WatchTerminationSignals([] { ++delivered; }));
  EXPECT_FALSE(ev::TerminationRequested());
  raise(SIGTERM);
  EXPECT_TRUE(ev::TerminationRequested());
  EXPECT_EQ(Stop(), kChartStopped);
  EXPECT_EQ(ev::DeliverTerminationSignals(), 1);
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(Stop(), kChartStopped) << "delivered, the request holds";
  ev::EndTerminationRequest();
  EXPECT_FALSE(ev::TerminationRequested());
  EXPECT_EQ(Stop(), 0);
  EXPECT_EXIT(raise(SIGTERM), testing::KilledBySignal(SIGTERM), "");
  // After a quit the user cancelled, the next signal is a first one again.
  ev::ForgetTerminationSignals();
  raise(SIGINT);
  EXPECT_EQ(ev::DeliverTerminationSignals(), 1);
  ev::StopWatchingTerminationSignals();
}

std::vector<std::string>* gQuitLog = nullptr;
int16_t AskedQuit(uint32_t) {
  gQuitLog->push_back("documents asked");
  return 1;
}

// 'dlog' runs a modal loop as a program dialog does, and notes how it ended.
OSStatus RunsADialog(ev::EventHandlerCallRef, ev::EventRef, void*) {
  WindowRef dialog = 0;
  win::CreateNewWindow(win::kMovableModalWindowClass, 0, Rect{100, 100, 200, 300}, &dialog);
  win::ShowWindow(dialog);
  inOurDialog = true;
  OSStatus ended = win::RunAppModalLoopForWindow(dialog);
  inOurDialog = false;
  win::DisposeWindow(dialog);
  gQuitLog->push_back(ended == win::kModalLoopCancelledErr ? "dialog cancelled" : "dialog ended otherwise");
  return ev::kNoErr;
}

// SIGTERM while a dialog runs: the dialog ends as cancelled, then the quit
// asks the documents as Quit does, or, where no one can answer, quits
// without asking them.
TEST_F(Loops, ASignalWhileADialogRunsCancelsItAndQuits) {
  gQuitLog = &gLog;
  SetQuitCommand(AskedQuit);
  static const ev::EventTypeSpec kDialog[] = {{kTestClass, FourCC("dlog")}};
  EventHandlerRef dialogHandler = 0;
  ev::InstallEventHandler(ev::GetApplicationTarget(), RunsADialog, 1, kDialog, nullptr, &dialogHandler);
  for (bool canAsk : {true, false}) {
    SCOPED_TRACE(canAsk ? "on the desktop" : "headless");
    static bool sCanAsk;
    sCanAsk = canAsk;
    ASSERT_TRUE(ev::WatchTerminationSignals([] { QuitFromOutside(sCanAsk); }));
    gLog.clear();
    Post(FourCC("dlog"));
    raise(SIGTERM);  // seen when the dialog's loop would wait
    RunApplicationEventLoopWithSpecialEventLoopSupport();
    ev::StopWatchingTerminationSignals();
    std::vector<std::string> expected = {"dialog cancelled"};
    if (canAsk) expected.push_back("documents asked");
    EXPECT_EQ(gLog, expected);
    EXPECT_FALSE(ev::ApplicationLoopRunning());
    EXPECT_EQ(ev::BeepCount(), 0u) << "not refused as a script's quit is";
  }
  ev::RemoveEventHandler(dialogHandler);
  SetQuitCommand(nullptr);
}

// 'long' is a long command that shows a dialog on its way (an alert: a
// modal loop, which delivers a signal that came) and then asks Stop before
// its next step.
OSStatus RunsALongCommand(ev::EventHandlerCallRef call, ev::EventRef event, void* data) {
  RunsADialog(call, event, data);
  gQuitLog->push_back(Stop() == kChartStopped ? "command stopped" : "command went on");
  return ev::kNoErr;
}
bool gAskedWhileRequested = false;
int16_t AskedQuitNotingTheRequest(uint32_t command) {
  gAskedWhileRequested = ev::TerminationRequested();
  return AskedQuit(command);
}

// SIGTERM delivered inside a long command (by its alert's loop): the alert
// ends as cancelled, the command still stops at its next step, and the quit
// that follows asks the documents with the request over, so that saving
// one runs whole.
TEST_F(Loops, ASignalDeliveredInsideALongCommandStillStopsIt) {
  gQuitLog = &gLog;
  gAskedWhileRequested = true;
  SetQuitCommand(AskedQuitNotingTheRequest);
  static const ev::EventTypeSpec kLong[] = {{kTestClass, FourCC("long")}};
  EventHandlerRef longHandler = 0;
  ev::InstallEventHandler(ev::GetApplicationTarget(), RunsALongCommand, 1, kLong, nullptr, &longHandler);
  ASSERT_TRUE(ev::WatchTerminationSignals([] { QuitFromOutside(true); }));
  Post(FourCC("long"));
  raise(SIGTERM);  // seen when the alert's loop would wait
  RunApplicationEventLoopWithSpecialEventLoopSupport();
  EXPECT_EQ(gLog, (std::vector<std::string>{"dialog cancelled", "command stopped", "documents asked"}));
  EXPECT_FALSE(gAskedWhileRequested);
  EXPECT_FALSE(ev::TerminationRequested());
  EXPECT_FALSE(ev::ApplicationLoopRunning());
  ev::StopWatchingTerminationSignals();
  ev::RemoveEventHandler(longHandler);
  SetQuitCommand(nullptr);
}

TEST_F(Loops, TheFirstIdleTurnComesAfterTheEventsWaitingAtTheStart) {
  static std::vector<std::string>* log = &gLog;
  SetFirstIdleProc([] {
    log->push_back("idle");
    PostQuitEvent();
  });
  Post(kMark);
  Post(kMark);
  RunApplicationEventLoopWithSpecialEventLoopSupport();
  EXPECT_EQ(gLog, (std::vector<std::string>{"mark", "mark", "idle"}));
}

}  // namespace
