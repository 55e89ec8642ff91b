// Another process brought to the front through the window manager: this
// process's window, behind the window of another program, comes forward
// when this process is asked for by its number. A program of its own, as
// the window manager runs for the whole display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/cf/launch.h"
#include "platform/controls/controls.h"
#include "platform/events/events.h"
#include "platform/gtk/desktop.h"
#include "platform/windows/windows.h"
#include "tests/support/x_display.h"

namespace {

void Turn() {
  ev::EventRef e = nullptr;
  if (ev::ReceiveNextEvent(0, nullptr, 0.02, true, &e) == ev::kNoErr) {
    ev::DispatchEvent(e);
    ev::ReleaseEvent(e);
  }
}

TEST(FrontProcess, AProcessAskedForComesToTheFront) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"})
    if (!xtest::OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
  xtest::Display& display = xtest::Display::Shared();
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  ASSERT_TRUE(display.StartWindowManager());
  setenv("DISPLAY", display.Name().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  ASSERT_TRUE(desk::Start());
  WindowRef w = 0;
  ASSERT_EQ(win::CreateNewWindow(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{100, 40, 300, 400}, &w),
            ev::kNoErr);
  win::SetWindowTitle(w, "Asked For");
  win::ShowWindow(w);
  win::SelectWindow(w);
  // The process of the window in front, as the window manager says.
  auto frontProcess = [&] {
    std::string out;
    display.Run({"xdotool", "getactivewindow", "getwindowpid"}, &out, 5, Turn);
    return std::atoi(out.c_str());
  };
  ASSERT_TRUE(xtest::WaitFor([&] { return frontProcess() == getpid(); }, 20, Turn)) << "shown in front first";

  xtest::Child other;
  const std::string peer = std::string(QP_BUILD_DIR) + "/tests/journeys/journey_dnd_peer";
  ASSERT_TRUE(other.Start({peer, "text", "words", "300", "100"}, display.Environment({"GSETTINGS_BACKEND=memory"})));
  ASSERT_TRUE(xtest::WaitFor([&] { return frontProcess() == other.pid; }, 20, Turn)) << "the other program in front";

  EXPECT_EQ(cf::SetFrontProcess(getpid()), 0);
  EXPECT_TRUE(xtest::WaitFor([&] { return frontProcess() == getpid(); }, 20, Turn)) << "brought forward";
  EXPECT_EQ(cf::SetFrontProcess(999999), 0) << "a process with no window: nothing to ask";

  other.Stop();
  ctl::DisposeWindowControls(w);
  win::DisposeWindow(w);
  desk::Stop();
  ev::FlushEventQueue();
}

}  // namespace
