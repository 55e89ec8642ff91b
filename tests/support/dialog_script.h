// Answering a running program dialog as a user does, headless: a script of
// steps run one by one from the innermost modal dialog's own event loop
// (typing into a text item, which its key filter hears; clicking an item's
// control; Return or Escape).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/events/events.h"
#include "platform/events/input.h"
#include "platform/events/timers.h"
#include "platform/memory/procs.h"
#include "platform/windows/windows.h"
#include "tests/support/window_images.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/text_items.h"

namespace dialogscript {

using Step = std::function<void(DialogItemListH items)>;

struct Script {
  std::vector<Step> steps;
  size_t next = 0;
};

inline void RunStep(EventLoopTimerRef, void* data) {
  auto* script = static_cast<Script*>(data);
  if (clk::IsFake()) clk::AdvanceFake(0.01);  // the next step falls due
  WindowRef modal = win::GetModalWindow();
  if (!modal || script->next >= script->steps.size()) return;
  // A step waits until what the last one posted has been handled.
  if (ev::EventQueueLength() > 0) return;
  DialogItemListH items = DialogItemsOf(modal);
  if (!items || !(*items)->running) return;
  script->steps[script->next++](items);
}

// Runs `run` with the steps answering the dialogs it opens.
inline void Answer(const std::vector<Step>& steps, const std::function<void()>& run) {
  Script script{steps};
  EventLoopTimerRef timer = 0;
  ev::InstallEventLoopTimer(0, 0.001, RunStep, &script, &timer);
  run();
  ev::RemoveEventLoopTimer(timer);
  ev::FlushEventQueue();
  EXPECT_EQ(script.next, steps.size()) << "the dialog ended before its script";
}

inline Step Type(int16_t item, const std::string& text) {
  return [item, text](DialogItemListH items) {
    unsigned char p[128];
    p[0] = uint8_t(text.size());
    std::memcpy(p + 1, text.data(), text.size());
    SelectTextItem(items, item, true);
    // The item's key filter hears the typing, as the kit lets it.
    if (DialogItem* it = ItemOf(items, item); it && it->keyDownProc && !text.empty())
      if (auto filter = reinterpret_cast<ItemKeyFilterProc>(procs::Lookup(it->keyDownProc)))
        filter(items, item, text[0]);
    SetNewText(items, item, p);
    SaveTextItem(items, item);
    (*items)->changed = 1;
  };
}

inline Step Click(int16_t item) {
  return [item](DialogItemListH items) {
    DialogItem* it = ItemOf(items, item);
    ASSERT_TRUE(it && it->control);
    winimages::ClickControl((*items)->window, it->control);
  };
}

inline Step PressReturn() {
  return [](DialogItemListH) {
    ev::PostKeyDown(36, '\r', 0);
    ev::PostKeyUp(36, '\r', 0);
  };
}

inline Step PressEscape() {
  return [](DialogItemListH) {
    ev::PostKeyDown(53, 27, 0);
    ev::PostKeyUp(53, 27, 0);
  };
}

}  // namespace dialogscript
