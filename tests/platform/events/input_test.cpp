// Mouse and keyboard polling, classic event records, beeps and cursors.
#include <gtest/gtest.h>

#include <string>

#include "platform/clock/clock.h"
#include "platform/events/events.h"
#include "platform/events/input.h"

using namespace ev;

namespace {
struct InputFixture : ::testing::Test {
  void SetUp() override {
    clk::SetFakeTime(3000000000.0, 200);
    FlushEventQueue();
    ResetInputState();
    ResetBeepCount();
  }
  void TearDown() override { FlushEventQueue(); }
};

EventRef Pull() {
  EventRef e = nullptr;
  EXPECT_EQ(ReceiveNextEvent(0, nullptr, kEventDurationNoWait, true, &e), kNoErr);
  return e;
}
}  // namespace

namespace {
// Posts a press at h 10, drags through h 15 and 20 (Shift held at 20), releases, and takes the press.
void PressAndDrag() {
  PostMouseDown({10, 10}, 0);
  PostMouseMoved({12, 15}, 0);
  PostMouseMoved({14, 20}, kShiftKey);
  PostMouseUp({14, 20}, kShiftKey);
  EventRef down = Pull();
  EXPECT_EQ(GetEventKind(down), kMouseDown);
  ReleaseEvent(down);
}
int MouseH() {
  Point p;
  GetGlobalMouse(&p);
  return p.h;
}
bool KeyDown(uint16_t code) {
  KeyMap keys;
  GetKeys(keys);
  return (keys[code >> 3] >> (code & 7)) & 1;
}
}  // namespace

TEST_F(InputFixture, TrackingLoopsReplayAPostedDragPointByPoint) {
  // Test the button, then read the mouse.
  PressAndDrag();
  EXPECT_TRUE(Button());
  std::vector<int> seen;
  while (StillDown()) seen.push_back(MouseH());
  EXPECT_EQ(seen, (std::vector<int>{10, 15, 20})) << "every point, the last one included";
  EXPECT_EQ(GetCurrentKeyModifiers(), kShiftKey);
  EXPECT_EQ(EventQueueLength(), 1u) << "StillDown leaves the mouse-up queued";
  EXPECT_FALSE(WaitMouseUp());
  EXPECT_EQ(EventQueueLength(), 0u) << "WaitMouseUp takes it";
  EXPECT_FALSE(Button());

  // Read the mouse until a mouse-up is available.
  PressAndDrag();
  seen.clear();
  EventRecord r;
  while (!EventAvail(kMouseUpMask, &r)) seen.push_back(MouseH());
  EXPECT_EQ(seen, (std::vector<int>{10, 15, 20}));

  // Poll the button alone: the loop still ends, at the last point.
  FlushEventQueue();
  ResetInputState();
  PressAndDrag();
  int polls = 0;
  while (WaitMouseUp()) ++polls;
  EXPECT_EQ(MouseH(), 20);
  EXPECT_FALSE(Button());
  EXPECT_GE(polls, 2);
}

TEST_F(InputFixture, HeadlessButtonWithNothingQueuedIsReleased) {
  PostMouseDown({1, 1}, 0);
  ReleaseEvent(Pull());
  EXPECT_TRUE(StillDown()) << "the press itself is seen";
  EXPECT_FALSE(StillDown()) << "no event will ever release it: the loop must not hang";
  EXPECT_FALSE(Button());
}

TEST_F(InputFixture, ModifiersComeFromTheKeyMap) {
  struct Case {
    uint32_t modifiers;
    uint16_t keyCode;
  } cases[] = {{kCmdKey, 55}, {kShiftKey, 56}, {kAlphaLock, 57}, {kOptionKey, 58}, {kControlKey, 59}};
  for (const Case& c : cases) {
    ResetInputState();
    PostKeyDown(0, 'a', c.modifiers);
    ReleaseEvent(Pull());
    KeyMap keys;
    GetKeys(keys);
    EXPECT_TRUE((keys[c.keyCode >> 3] >> (c.keyCode & 7)) & 1) << c.keyCode;
    EXPECT_EQ(GetCurrentKeyModifiers(), c.modifiers);
  }
  ResetInputState();
  SetKeyState(kKeyCodeControl, true);
  SetKeyState(kKeyCodeShift, true);
  EXPECT_EQ(GetCurrentKeyModifiers(), kShiftKey | kControlKey);

  // The key itself is down until its key-up.
  PostKeyDown(kKeyCodePeriod, '.', kCmdKey);
  ReleaseEvent(Pull());
  EXPECT_TRUE(KeyDown(kKeyCodePeriod));
  EXPECT_TRUE(KeyDown(kKeyCodeCommand));
  PostKeyUp(kKeyCodePeriod, '.', 0);
  ReleaseEvent(Pull());
  EXPECT_FALSE(KeyDown(kKeyCodePeriod));
  EXPECT_FALSE(KeyDown(kKeyCodeCommand));
}

TEST_F(InputFixture, ClickCountGrowsOnlyForCloseQuickPresses) {
  uint32_t counts[4];
  Point where[4] = {{50, 50}, {51, 52}, {51, 52}, {80, 80}};
  EventTime gaps[4] = {0, 0.2, 1.0, 0.1};  // seconds since the previous press
  for (int i = 0; i < 4; ++i) {
    clk::AdvanceFake(gaps[i]);
    PostMouseDown(where[i], 0);
    EventRef e = Pull();
    GetParamUInt32(e, kParamClickCount, kTypeUInt32, &counts[i]);
    ReleaseEvent(e);
  }
  EXPECT_EQ(counts[0], 1u);
  EXPECT_EQ(counts[1], 2u);
  EXPECT_EQ(counts[2], 1u) << "too slow";
  EXPECT_EQ(counts[3], 1u) << "too far";
}

// Presses stamped by the desktop count by their stamps, not by when the
// program took them in: a busy program that takes two slow clicks in at once
// still sees two single clicks.
TEST_F(InputFixture, DesktopStampsDecideTheClickCount) {
  struct Case {
    double pressedAt;  // the desktop's stamp; negative: none
    uint32_t count;
  };
  const Case cases[] = {{100.0, 1}, {101.0, 1}, {101.2, 2}, {101.3, 3},
                        {50.0, 1},   // an earlier stamp (the clock wrapped)
                        {-1, 1},     // an unstamped press after a stamped one
                        {50.1, 1}};  // and a stamped one after it
  for (const Case& c : cases) {
    PostMouseDown({50, 50}, 0, 1, c.pressedAt);  // no time passes between them
    EventRef e = Pull();
    uint32_t count = 0;
    GetParamUInt32(e, kParamClickCount, kTypeUInt32, &count);
    ReleaseEvent(e);
    EXPECT_EQ(count, c.count) << "pressed at " << c.pressedAt;
  }
}

// Keys stamped by the desktop keep the gaps they were typed with, however
// late the program takes them in; unstamped keys are timed as they come.
TEST_F(InputFixture, DesktopStampsTimeTheKeys) {
  auto timeOf = [&](double stamp) {
    PostKeyDown(0, 'a', 0, stamp);
    EventRef e = Pull();
    EventTime t = GetEventTime(e);
    ReleaseEvent(e);
    return t;
  };
  const EventTime first = timeOf(500.0);
  clk::AdvanceFake(2.0);  // the program was busy
  const EventTime second = timeOf(500.06);
  EXPECT_NEAR(second - first, 0.06, 1e-9);
  EXPECT_LE(second, GetCurrentEventTime());
  clk::AdvanceFake(0.5);
  EXPECT_NEAR(timeOf(500.1) - second, 0.04, 1e-9) << "a later key keeps its gap too";
  // A stamp from a clock that wrapped starts the mapping again, at now.
  clk::AdvanceFake(1.0);
  EXPECT_NEAR(timeOf(3.0), GetCurrentEventTime(), 1e-9);
  PostKeyDown(0, 'a', 0);
  EventRef e = Pull();
  EXPECT_NEAR(GetEventTime(e), GetCurrentEventTime(), 1e-9);
  ReleaseEvent(e);
}

TEST_F(InputFixture, ClassicRecordsPeekTakeAndFlushByMask) {
  PostMouseUp({3, 4}, 0);
  PostKeyDown(12, 'q', kCmdKey);
  PostMouseDown({5, 6}, kOptionKey);
  PostKeyRepeat(12, 'q', 0);
  const uint16_t mask42 = kMouseDownMask | kKeyDownMask | kAutoKeyMask;

  EventRecord r;
  ASSERT_TRUE(EventAvail(mask42, &r));
  EXPECT_EQ(r.what, kKeyDownEvt);
  EXPECT_EQ(r.message, uint32_t('q' | 12 << 8));
  EXPECT_EQ(r.modifiers & kCmdKey, kCmdKey);
  EXPECT_EQ(EventQueueLength(), 4u) << "EventAvail leaves the event queued";

  FlushEvents(kKeyDownMask);
  ASSERT_TRUE(GetNextEvent(mask42, &r));
  EXPECT_EQ(r.what, kMouseDownEvt);
  EXPECT_EQ(r.where.v, 5);
  EXPECT_EQ(r.modifiers, kOptionKey) << "button down: no button-state bit";
  ASSERT_TRUE(GetNextEvent(mask42, &r));
  EXPECT_EQ(r.what, kAutoKeyEvt);
  EXPECT_FALSE(GetNextEvent(mask42, &r));
  EXPECT_EQ(r.what, kNullEvent);
  EXPECT_EQ(EventQueueLength(), 1u);
}

// Text committed by an input method travels whole, in its own event, which
// has no classic form; key events carry no text of that kind.
TEST_F(InputFixture, PostedTextArrivesWholeInATextInputEvent) {
  const std::string text = "\xE6\x97\xA5\xE6\x9C\xAC x";  // two CJK characters, a space and x
  EXPECT_EQ(PostUnicodeText("", 0), kParamErr);
  EXPECT_EQ(EventQueueLength(), 0u);
  ASSERT_EQ(PostUnicodeText(text, kShiftKey), kNoErr);
  PostKeyDown(0, 'a', 0);
  EventRecord r;
  ASSERT_TRUE(EventAvail(kEveryEvent, &r));
  EXPECT_EQ(r.what, kKeyDownEvt) << "the text event is passed over";

  EventRef e = Pull();
  EXPECT_EQ(GetEventClass(e), kClassTextInput);
  EXPECT_EQ(GetEventKind(e), kTextInputUnicodeText);
  std::string got;
  ASSERT_TRUE(GetUnicodeText(e, &got));
  EXPECT_EQ(got, text);
  uint32_t modifiers = 0;
  GetParamUInt32(e, kParamKeyModifiers, kTypeUInt32, &modifiers);
  EXPECT_EQ(modifiers, kShiftKey);
  ReleaseEvent(e);
  EventRef key = Pull();
  EXPECT_FALSE(GetUnicodeText(key, &got));
  ReleaseEvent(key);
}

TEST_F(InputFixture, BeepsAreCountedAndTheCursorRemembered) {
  SysBeep(1);
  SysBeep(30);
  EXPECT_EQ(BeepCount(), 2u);
  SetCursorResource(1001);
  EXPECT_TRUE(GetCursorState().fromResource);
  EXPECT_EQ(GetCursorState().number, 1001);
  SetThemeCursor(kThemeIBeamCursor);
  EXPECT_FALSE(GetCursorState().fromResource);
  EXPECT_EQ(GetCursorState().number, kThemeIBeamCursor);
  InitCursor();
  EXPECT_EQ(GetCursorState().number, kThemeArrowCursor);
}

namespace {

// A keyboard layout's name, as XKB gives its groups, tells its script.
TEST(KeyboardLayouts, ALayoutsNameTellsItsScript) {
  const struct {
    const char* name;
    int16_t script;
  } cases[] = {{"English (US)", 0}, {"German", 0}, {"Japanese", 1}, {"jp", 1}, {"Korean", 3},
               {"Arabic", 4},       {"Hebrew", 5}, {"il", 5},      {"Chinese", 25}, {"us", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(ev::ScriptOfKeyboardLayout(c.name), c.script) << c.name;
  EXPECT_EQ(ev::DesktopKeyboardScript(), -1) << "no desktop tells its input source";
  EXPECT_FALSE(ev::SwitchDesktopKeyboard(1));
}

}  // namespace
