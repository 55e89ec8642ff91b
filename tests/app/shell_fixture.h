// What the shell tests share: a preferences folder of their own (the
// variable naming it put back afterwards), the fake
// clock, an empty queue, the application's resources, alerts recorded
// instead of shown, and the start-up undone again after each test.
#pragma once

#include "drawing/tools/tool_palette.h"
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/features.h"
#include "app/startup.h"
#include "platform/alerts/alerts.h"
#include "platform/cf/locale.h"
#include "platform/events/events.h"
#include "platform/events/input.h"
#include "platform/program/gestalt.h"
#include "prefs/prefs_file.h"
#include "tests/support/fake_clock.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"

namespace shelltest {

inline std::vector<std::string> alertsShown;
inline int16_t RecordAlert(const alerts::AlertInfo& alert, void*) {
  alertsShown.push_back(alert.Message());
  return alert.defaultItem;
}

// The names of the trace's steps, in order.
inline std::vector<std::string> TraceNames() {
  std::vector<std::string> names;
  for (const TraceEntry& e : StartupTrace()) names.push_back(e.name);
  return names;
}
inline const TraceEntry* TraceStep(const std::string& name) {
  for (const TraceEntry& e : StartupTrace())
    if (e.name == name) return &e;
  return nullptr;
}

class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    homeFolder_ = std::make_unique<testscratch::Folder>(
        std::string("shell_home_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    home_ = homeFolder_->Path();
    ASSERT_FALSE(home_.empty());
    env_.Set("XDG_CONFIG_HOME", home_);
    fixtures::StartFakeClockAfterEarlierTests();
    ev::FlushEventQueue();
    ev::ResetBeepCount();
    ev::ResetInputState();
    cf::SetCurrentLocale("en_US");
    program::ResetGestalt();
    alertsShown.clear();
    alerts::SetAlertAnswerer(RecordAlert, nullptr);
    ClearStartupTrace();
  }
  void TearDown() override {
    if (started_) ShutDown();
    DisposeToolPaletteForTests();  // the one palette the start-up made
    alerts::SetAlertAnswerer(nullptr, nullptr);
    program::ResetGestalt();
    ev::FlushEventQueue();
    homeFolder_.reset();
    env_.Restore();
  }
  // Runs the start-up up to the event loop; the status it answered.
  // Each test's preferences folder starts empty, which is a first start; it
  // counts as one only where a test sets firstStart_, so that the welcome
  // notebook the build ships opens only there.
  int StartUp() {
    started_ = true;
    int status = InitThisApp();
    if (status == 0) status = StartIdleServices();
    if (!firstStart_) gFirstTimeThrough = false;
    return status;
  }

  std::unique_ptr<testscratch::Folder> homeFolder_;
  std::string home_;  // homeFolder_'s path
  testenv::ScopedEnv env_;  // the preferences folder's variable, put back after
  bool started_ = false;
  bool firstStart_ = false;
};

}  // namespace shelltest
