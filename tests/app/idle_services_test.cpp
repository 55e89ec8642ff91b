// The script-code watcher and the movie idler on their timers.
#include <gtest/gtest.h>

#include <vector>

#include "app/features.h"
#include "app/script_watcher.h"
#include "app/suspend.h"
#include "foundation/unitext.h"
#include "platform/cf/locale.h"
#include "platform/events/input.h"
#include "platform/events/timers.h"
#include "tests/ui/windows/window_kit_fixture.h"

namespace {

// The desktop's input source, as the display backend tells it.
int16_t gKeyboard = kRomanScript;
int16_t Keyboard() { return gKeyboard; }
std::vector<int16_t> gSwitches;
bool SwitchKeyboard(int16_t script) {
  gSwitches.push_back(script);
  return true;
}
int gMovieTasks = 0;
void Movies(int16_t) { ++gMovieTasks; }

class IdleServices : public kit::Fixture {
 protected:
  void SetUp() override {
    kit::Fixture::SetUp();
    // The program's own wiring, over a desktop whose input source we set.
    InstallDesktopKeyboard();
    static const ev::KeyboardSource kSource{Keyboard, SwitchKeyboard};
    ev::SetKeyboardSource(&kSource);
    gKeyboard = kRomanScript;
    gSwitches.clear();
    cf::SetCurrentLocale("en_US");
    GetFeatures();
  }
  void TearDown() override {
    ScriptCodeWatcher_Destroy();
    QuickTimeIdler_Destroy();
    ev::SetKeyboardSource(nullptr);
    SetKeyboardServices(nullptr);
    SetKeyScriptProc(nullptr);
    SetMovieIdleTask(nullptr);
    ForgetFeatures();
    kit::Fixture::TearDown();
  }
  // Lets the loops run for a while of fake time.
  static void Wait(double seconds) {
    ev::EventRef e = nullptr;
    ev::ReceiveNextEvent(0, nullptr, seconds, false, &e);
  }
};

TEST_F(IdleServices, ASwitchOfTheKeyboardScriptRedrawsEveryWindowWithinASecond) {
  WindowRef w = NewTestWindow();
  Show(w, R(40, 40, 200, 300));
  ev::RunUntilIdle();  // the first update is drawn
  ASSERT_FALSE(win::IsWindowUpdatePending(w));
  ScriptCodeWatcher_Initialize();
  Wait(1.5);
  EXPECT_FALSE(win::IsWindowUpdatePending(w));  // nothing changed: nothing redrawn

  gKeyboard = kJapaneseScript;
  Wait(1.0);
  EXPECT_TRUE(win::IsWindowUpdatePending(w));
  EXPECT_EQ(int16_t(Features->twoByteScript), 1);
  EXPECT_EQ(currentScript, kJapaneseScript);
  ev::RunUntilIdle();

  gKeyboard = kRomanScript;
  Wait(1.0);
  EXPECT_TRUE(win::IsWindowUpdatePending(w));
  EXPECT_EQ(int16_t(Features->twoByteScript), 0);

  // Stopped, it watches no more.
  ev::RunUntilIdle();
  EventLoopTimerRef timer = gScriptCodeWatcher->Timer();
  ScriptCodeWatcher_Destroy();
  EXPECT_FALSE(ev::IsValidTimer(timer));
  gKeyboard = kJapaneseScript;
  Wait(2.0);
  EXPECT_FALSE(win::IsWindowUpdatePending(w));
}

// Without a desktop that tells its input source the keyboard types in the
// application script; KeyScript switches the desktop's source.
TEST_F(IdleServices, TheKeyboardScriptIsTheDesktopsInputSource) {
  gKeyboard = kJapaneseScript;
  EXPECT_EQ(KeyboardScript(), kJapaneseScript);
  ev::SetKeyboardSource(nullptr);
  EXPECT_EQ(KeyboardScript(), StartupScript());
  static const ev::KeyboardSource kSource{Keyboard, SwitchKeyboard};
  ev::SetKeyboardSource(&kSource);
  KeyScript(kJapaneseScript);
  EXPECT_EQ(gSwitches, std::vector<int16_t>{kJapaneseScript});
}

TEST_F(IdleServices, TheMovieIdlerGivesMoviesTimeOnceASecond) {
  gMovieTasks = 0;
  QuickTimeIdler_Initialize();
  Wait(0.5);  // the first firing comes at once
  SetMovieIdleTask(Movies);
  Wait(3.0);
  EXPECT_EQ(gMovieTasks, 3);
}

}  // namespace
