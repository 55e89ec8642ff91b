// A modal dialog answered through the event queue while it runs: a timer
// hands the dialog, once it is up, to the test's answer, which clicks and
// types as the user would.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/controls/controls.h"
#include "platform/events/events.h"
#include "platform/events/input.h"
#include "platform/events/timers.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_run.h"

namespace dialoganswer {

using Answer = std::function<void(WindowRef dialog, DialogItemListH items)>;

struct Answering {
  Answer answer;
  bool answered = false;

  static void RunAnswer(EventLoopTimerRef, void* data) {
    auto* self = static_cast<Answering*>(data);
    WindowRef dialog = win::GetModalWindow();
    if (!dialog || self->answered) return;
    self->answered = true;
    ev::RunUntilIdle();
    self->answer(dialog, DialogItemsOf(dialog));
  }
  // Runs the command with the answer standing by; its result.
  template <typename Command>
  auto With(Answer a, Command command) {
    answer = std::move(a);
    answered = false;
    EventLoopTimerRef timer = 0;
    ev::InstallEventLoopTimer(0, 0, RunAnswer, this, &timer);
    auto result = command();
    ev::RemoveEventLoopTimer(timer);
    EXPECT_TRUE(answered);
    return result;
  }
};

// Pop-up menus answered by the test: while installed, a click on a pop-up
// chooses Choice() (0: the menu is dismissed).
struct ScriptedPopUps {
  ctl::PopupMenuProcs saved{};
  static int32_t& Choice() {
    static int32_t choice = 0;
    return choice;
  }
  void Install() {
    saved = ctl::PopupMenuProcsNow();
    ctl::PopupMenuProcs scripted = saved;
    scripted.popUp = [](MenuRef, Point, int32_t) { return Choice(); };
    ctl::SetPopupMenuProcs(scripted);
  }
  void Remove() {
    ctl::SetPopupMenuProcs(saved);
    Choice() = 0;
  }
};

constexpr uint16_t kReturnKey = 36, kEscapeKey = 53;
inline void Key(uint16_t code, char c) {
  ev::PostKeyDown(code, c, 0);
  ev::PostKeyUp(code, c, 0);
}
inline void Ok() { Key(kReturnKey, '\r'); }
inline void Cancel() { Key(kEscapeKey, 27); }
inline void ClickAt(WindowRef dialog, Point local) {
  Point g = win::LocalToGlobal(dialog, local);
  ev::PostMouseDown(g, 0);
  ev::PostMouseUp(g, 0);
  ev::RunUntilIdle();
}

}  // namespace dialoganswer
