// A clean window kit for each test: fake clock, empty queue, the default
// screen, the application's resources, an empty window table and Quartz on;
// every window and service is gone again afterwards. TestClass logs the
// messages its windows receive and passes them on to a base class.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/notebook_services.h"
#include "foundation/screenutils.h"
#include "platform/clock/clock.h"
#include "platform/controls/control_layouts.h"
#include "platform/events/events.h"
#include "platform/events/input.h"
#include "platform/resources/resources.h"
#include "platform/scrap/scrap.h"
#include "platform/windows/help_tags.h"
#include "platform/windows/screens.h"
#include "ui/windows/clip_window.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/quartz_glue.h"
#include "ui/windows/root_window.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"
#include "ui/windows/window_storage.h"
#include "tests/ui/windows/window_kit_notebook.h"

namespace kit {

struct Received {
  WindowRef window;
  int16_t message;
  intptr_t parameter;
  WindowClickParams click;  // a copy, for the click messages
};
inline std::vector<Received> received;
inline ClassProc base = ScrollWindClass;
inline int16_t zoomAnswer = 0;

inline int32_t TestClass(int32_t message, intptr_t object, intptr_t parameter) {
  Received r{WindowRef(object), int16_t(message), parameter, {}};
  if ((message == kMsgClick || message == kMsgContentClick) && parameter)
    r.click = *reinterpret_cast<WindowClickParams*>(parameter);
  received.push_back(r);
  if (message == kMsgZoom) return zoomAnswer;
  int32_t result = base(message, object, parameter);
  if (message == kMsgNew && result) {
    auto* p = reinterpret_cast<NewWindowParams*>(parameter);
    SetWindowClassProc(p->window, TestClass);
  }
  return result;
}

// The messages a window received, in order, as numbers.
inline std::vector<int16_t> MessagesOf(WindowRef w) {
  std::vector<int16_t> out;
  for (const Received& r : received)
    if (r.window == w) out.push_back(r.message);
  return out;
}
inline bool Received_(WindowRef w, int16_t message) {
  for (const Received& r : received)
    if (r.window == w && r.message == message) return true;
  return false;
}

struct Fixture : ::testing::Test {
  ResFileRef resources = 0;

  void SetUp() override {
    clk::SetFakeTime(3000000000.0, 100);
    ev::FlushEventQueue();
    ev::ResetInputState();
    ev::ResetBeepCount();
    win::ResetScreens();
    win::HMHideTag();
    resources = res::OpenApplicationResources();
    ASSERT_NE(resources, 0);
    ctl::InstallNibControlFactory();
    SetNotebookServices(nullptr);
    SetWindowKitServices(nullptr);
    InitWindowStorage();
    NotebookServices entries{};
    AddWindowKitNotebookEntries(entries);
    SetNotebookServices(&entries);
    initQuartzCFMDrawing();
    received.clear();
    base = ScrollWindClass;
    zoomAnswer = 0;
    scrap::Clear();
    ourClipBoard = ClipRecord{};
    globalScrapRef = scrap::Current();
    ClipWindow = 0;
    LockOut = false;
  }
  void TearDown() override {
    ourClipBoard = ClipRecord{};
    while (WindowRef w = win::GetNextWindow(0)) {
      ctl::DisposeWindowControls(w);
      win::DisposeWindow(w);
    }
    ClipWindow = 0;
    SetWindowKitServices(nullptr);
    SetNotebookServices(nullptr);
    ev::FlushEventQueue();
    res::Close(resources);
  }

  // A program window of the test class: kind 6, drawing of the given size
  // in points, content bounds set afterwards.
  static WindowRef NewTestWindow(int16_t kind = kKindDocumentClass, int32_t heightPt = 2000,
                                 int32_t widthPt = 2000, uint32_t flags = kNewNoPageButtons) {
    NewWindowParams p{};
    p.kind = kind;
    p.flags = flags;
    p.drawingHeight = heightPt * 256;
    p.drawingWidth = widthPt * 256;
    if (!TestClass(kMsgNew, 0, reinterpret_cast<intptr_t>(&p))) return 0;
    return p.window;
  }
  static void Show(WindowRef w, Rect content) {
    win::SetWindowBounds(w, win::kContentRgn, content);
    SendWindowMessage(w, kMsgSizeStructure, 0);
    win::ShowWindow(w);
    win::SelectWindow(w);
  }
  static Rect R(int top, int left, int bottom, int right) {
    return Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
  }
  static void Click(int h, int v) {
    ev::PostMouseDown(Point{int16_t(v), int16_t(h)}, 0);
    ev::PostMouseUp(Point{int16_t(v), int16_t(h)}, 0);
    ev::RunUntilIdle();
  }
};

}  // namespace kit
