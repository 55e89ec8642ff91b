// Suspend and resume: floating windows, the clipboard, the keyboard script;
// the memory warnings under an injected memory budget.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/suspend.h"
#include "foundation/memreserve.h"
#include "platform/alerts/alerts.h"
#include "platform/clock/clock.h"
#include "platform/events/events.h"
#include "platform/memory/memory.h"
#include "platform/resources/resources.h"
#include "platform/scrap/scrap.h"
#include "platform/windows/windows.h"
#include "ui/windows/clipboard.h"

namespace {

std::vector<std::string> gAlerts;
std::vector<int16_t> gScripts;

int16_t Record(const alerts::AlertInfo& alert, void*) {
  gAlerts.push_back(alert.Message());
  return 1;
}

bool CellsAsText(Handle, std::u16string* out) {
  *out = u"1\t2";
  return true;
}

class SuspendResume : public ::testing::Test {
 protected:
  void SetUp() override {
    clk::SetFakeTime(3000000000.0, 100);
    ev::FlushEventQueue();
    resources_ = res::OpenApplicationResources();
    ASSERT_NE(resources_, 0);
    alerts::SetAlertAnswerer(Record, nullptr);
    gAlerts.clear();
    gScripts.clear();
    SetKeyScriptProc([](int16_t s) { gScripts.push_back(s); });
    startupScript = currentScript = kScriptUnset;
    scrap::Clear();
    ourClipBoard = ClipRecord{};
    globalScrapRef = scrap::Current();
    SetCellToTextProc(CellsAsText);
    MemWarnings_Reset();
  }
  void TearDown() override {
    MemWarnings_Reset();
    mem::SetBudget(SIZE_MAX);
    SetOurClip(kClipNone, nullptr, 0);
    SetCellToTextProc(nullptr);
    SetKeyScriptProc(nullptr);
    alerts::SetAlertAnswerer(nullptr, nullptr);
    while (WindowRef w = win::GetNextWindow(0)) win::DisposeWindow(w);
    res::Close(resources_);
  }
  static WindowRef Make(win::WindowClass cls, bool visible) {
    WindowRef w = 0;
    win::CreateNewWindow(cls, 0, Rect{50, 50, 150, 250}, &w);
    if (visible) win::ShowWindow(w);
    return w;
  }
  static OSStatus Send(uint32_t kind) {
    ev::EventRef e = nullptr;
    ev::CreateEvent(ev::kClassApplication, kind, 0, &e);
    OSStatus r = HandleSuspendResumeEvents(nullptr, e, nullptr);
    ev::ReleaseEvent(e);
    return r;
  }
  ResFileRef resources_ = 0;
};

TEST_F(SuspendResume, FloatingWindowsHideAndComeBackAndTheClipboardGoesOut) {
  WindowRef palette = Make(win::kFloatingWindowClass, true);
  WindowRef hiddenPalette = Make(win::kFloatingWindowClass, false);
  WindowRef document = Make(win::kDocumentWindowClass, true);
  SetOurClip(kClipCells, mem::NewClearHandle(8), 0);

  EXPECT_EQ(Send(kEventAppDeactivated), ev::kNoErr);
  EXPECT_EQ(gSuspendEvtReceived, 1);
  EXPECT_FALSE(win::IsWindowVisible(palette));
  EXPECT_TRUE(win::IsWindowVisible(document));
  std::string text;
  ASSERT_EQ(scrap::Get(scrap::kUnicodeTextFlavor, &text), kNoErr);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size() / 2), u"1\t2");
  EXPECT_EQ(ourClipBoard.kind, kClipCells);  // the program keeps its own form too

  // Nothing changed outside: the clip stays.
  EXPECT_EQ(Send(kEventAppActivated), ev::kNoErr);
  EXPECT_EQ(gSuspendEvtReceived, 0);
  EXPECT_TRUE(win::IsWindowVisible(palette));
  EXPECT_FALSE(win::IsWindowVisible(hiddenPalette));  // only what suspend hid comes back
  EXPECT_EQ(ourClipBoard.kind, kClipCells);

  // Another program wrote the clipboard while we were away: the private clip goes.
  Send(kEventAppDeactivated);
  scrap::TakeExternal({{scrap::kTextFlavor, "theirs"}});
  Send(kEventAppActivated);
  EXPECT_EQ(ourClipBoard.kind, kClipNone);
  EXPECT_EQ(globalScrapRef, scrap::Current());
  EXPECT_EQ(Send(99), ev::kEventNotHandledErr);
}

TEST_F(SuspendResume, TheKeyboardScriptIsSwitchedOnlyWhenTheProgramChangedIt) {
  startupScript = 0;
  currentScript = 0;
  Suspend();
  Resume();
  EXPECT_TRUE(gScripts.empty());
  currentScript = 1;
  Suspend();
  Resume();
  EXPECT_EQ(gScripts, (std::vector<int16_t>{0, 1}));
}

// The warning rises with the shortage, once per rise, and waits ten seconds.
TEST_F(SuspendResume, MemoryWarningsFollowTheReserveUnderABudget) {
  ASSERT_EQ(MemBoot(), 0);
  MemWarnings_Initialize();
  ev::RunUntilIdle();  // fires at once: all is well
  EXPECT_TRUE(gAlerts.empty());

  // The first reserve is given up and cannot be regrown: level 1.
  mem::Empty(ReserveOne);
  MemState = 1;
  mem::SetBudget(mem::BytesInUse() + 8192);  // room for the alert, not for a reserve
  MemWarnings();
  ASSERT_EQ(gAlerts.size(), 1u);
  EXPECT_NE(gAlerts[0].find("getting low"), std::string::npos) << gAlerts[0];
  MemWarnings();  // the same level warns once
  EXPECT_EQ(gAlerts.size(), 1u);

  // A rise to 2 within ten seconds: no second warning, level 2 remembered.
  mem::Empty(ReserveTwo);
  MemState = 2;
  clk::AdvanceFake(5);
  MemWarnings();
  EXPECT_EQ(gAlerts.size(), 1u);
  clk::AdvanceFake(20);
  MemWarnings();  // still 2: no rise, no warning
  EXPECT_EQ(gAlerts.size(), 1u);

  // All well again, then short once more after ten seconds: it warns again.
  mem::SetBudget(SIZE_MAX);
  MemWarnings();
  EXPECT_EQ(MemStatus(), 0);
  mem::Empty(ReserveOne);
  mem::Empty(ReserveTwo);
  mem::Empty(ReserveThree);
  MemState = 3;
  mem::SetBudget(mem::BytesInUse() + 8192);  // room for the alert, not for a reserve
  clk::AdvanceFake(11);
  MemWarnings();
  ASSERT_EQ(gAlerts.size(), 2u);
  EXPECT_NE(gAlerts[1].find("very low"), std::string::npos) << gAlerts[1];
  mem::SetBudget(SIZE_MAX);
  MemInit();
}

}  // namespace
