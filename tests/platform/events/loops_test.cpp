// The application loop, loops with their own quit flag and nested loops that
// end on their own quit event.
#include <gtest/gtest.h>

#include <string>

#include "platform/clock/clock.h"
#include "platform/events/events.h"
#include "platform/events/timers.h"

using namespace ev;

namespace {

const OSType kTest = Code("test");
const EventTypeSpec kQuitNested{kClassApplication, Code("SQUT")};
std::string gLog;
int gDepth = 0;

void Post(OSType cls, uint32_t kind, EventPriority priority = kPriorityStandard) {
  EventRef e = nullptr;
  CreateEvent(cls, kind, 0, &e);
  PostEvent(e, priority);
  ReleaseEvent(e);
}

OSStatus SetFlag(EventHandlerCallRef, EventRef e, void* flag) {
  if (flag && GetEventClass(e) == kQuitNested.eventClass && GetEventKind(e) == kQuitNested.eventKind)
    *static_cast<bool*>(flag) = true;
  return kNoErr;
}

// A nested loop in the program's manner: its own handler for the quit event,
// receiving and dispatching until its flag is set.
void NestedLoop() {
  bool quit = false;
  EventHandlerRef h = 0;
  ASSERT_EQ(InstallEventHandler(GetApplicationTarget(), SetFlag, 1, &kQuitNested, &quit, &h), kNoErr);
  ++gDepth;
  while (!quit) {
    EventRef e = nullptr;
    if (ReceiveNextEvent(0, nullptr, kEventDurationForever, true, &e) != kNoErr) break;
    SendEventToTarget(e, GetDispatcherTarget());
    ReleaseEvent(e);
  }
  --gDepth;
  RemoveEventHandler(h);
  gLog += quit ? "]" : "!dry";
}

// Test events: kind 1 logs the depth, kind 2 opens a nested loop, kind 3 ends
// the innermost nested loop, kind 9 quits the application loop.
OSStatus TestHandler(EventHandlerCallRef, EventRef e, void*) {
  switch (GetEventKind(e)) {
    case 1:
      gLog += char('0' + gDepth);
      return kNoErr;
    case 2:
      gLog += "[";
      NestedLoop();
      return kNoErr;
    case 3:  // asks the innermost nested loop to end, posting at high priority
      Post(kQuitNested.eventClass, kQuitNested.eventKind, kPriorityHigh);
      return kNoErr;
    case 9:
      QuitApplicationEventLoop();
      return kNoErr;
  }
  return kEventNotHandledErr;
}

struct LoopFixture : ::testing::Test {
  EventHandlerRef handler = 0;
  void SetUp() override {
    clk::SetFakeTime(3000000000.0, 500);
    FlushEventQueue();
    gLog.clear();
    gDepth = 0;
    EventTypeSpec types[] = {{kTest, 1}, {kTest, 2}, {kTest, 3}, {kTest, 9}};
    InstallEventHandler(GetApplicationTarget(), TestHandler, 4, types, nullptr, &handler);
  }
  void TearDown() override {
    RemoveEventHandler(handler);
    FlushEventQueue();
  }
};

}  // namespace

TEST_F(LoopFixture, NestedLoopEndsOnlyOnItsOwnQuitEventAndTheOuterLoopGoesOn) {
  Post(kTest, 1);
  Post(kTest, 2);  // opens a nested loop
  Post(kTest, 1);  // handled inside it
  Post(kTest, 3);  // ends the nested loop
  Post(kTest, 1);  // back in the outer loop
  Post(kTest, 9);
  Post(kTest, 1);  // never reached: the application loop has ended
  RunApplicationEventLoop();
  EXPECT_EQ(gLog, "0[1]0");
  EXPECT_EQ(EventQueueLength(), 1u);
  EXPECT_FALSE(ApplicationLoopRunning());
}

TEST_F(LoopFixture, OneQuitEventEndsOnlyTheInnermostOfTwoNestedLoops) {
  Post(kTest, 2);
  Post(kTest, 2);
  Post(kTest, 1);
  Post(kTest, 3);
  Post(kTest, 1);
  Post(kTest, 3);
  Post(kTest, 1);
  Post(kTest, 9);
  RunApplicationEventLoop();
  EXPECT_EQ(gLog, "[[2]1]0");
}

TEST_F(LoopFixture, QuitOutsideAnyLoopIsIgnoredAndADryLoopReturns) {
  QuitApplicationEventLoop();  // no loop runs: nothing to end later
  Post(kTest, 1);
  Post(kTest, 1);
  RunApplicationEventLoop();  // both events, then nothing will come: it returns
  EXPECT_EQ(gLog, "00");
}

TEST_F(LoopFixture, RunLoopUntilEndsWhenAHandlerSetsItsFlag) {
  static bool done;
  done = false;
  EventTypeSpec stop{kTest, 5};
  EventHandlerRef h = 0;
  InstallEventHandler(
      GetApplicationTarget(), [](EventHandlerCallRef, EventRef, void*) -> OSStatus {
        done = true;
        return kNoErr;
      },
      1, &stop, nullptr, &h);
  Post(kTest, 1);
  Post(kTest, 5);
  Post(kTest, 1);
  EXPECT_EQ(RunLoopUntil(&done), kNoErr);
  EXPECT_EQ(gLog, "0");
  EXPECT_EQ(EventQueueLength(), 1u);
  RunUntilIdle();
  EXPECT_EQ(gLog, "00");
  RemoveEventHandler(h);
}

// A call the outside source turns (the bus's Quit, say) may end the loop: it
// ends then, not when a timer next fires.
TEST_F(LoopFixture, ALoopEndedWhileTheSourceTurnedEndsWithoutWaitingForATimer) {
  static int turns;
  turns = 0;
  EventLoopTimerRef timer = 0;
  ASSERT_EQ(InstallEventLoopTimer(0.1, 0.1, [](EventLoopTimerRef, void*) { gLog += "t"; }, nullptr, &timer), kNoErr);
  SetEventSource([](EventTime) {
    if (++turns > 1) return false;  // nothing more will come
    QuitApplicationEventLoop();
    return true;
  });
  RunApplicationEventLoop();
  SetEventSource(nullptr);
  RemoveEventLoopTimer(timer);
  EXPECT_EQ(turns, 1);
  EXPECT_EQ(gLog, "");
  EXPECT_FALSE(ApplicationLoopRunning());
}
