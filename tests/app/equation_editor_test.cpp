// The Insert Equation command: disabled outside drawing windows; it starts
// the desktop's application for MathML, which the equation editors'
// creators stand for, and remembers the creator that worked; without one it
// shows its alert. The cases that start applications run in a fresh run of
// this program with a desktop of its own.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "app/equation_editor.h"
#include "file_commands_fixture.h"
#include "platform/alerts/alerts.h"
#include "platform/controls/controls.h"
#include "platform/events/timers.h"
#include "platform/memory/fourcc.h"
#include "tests/support/window_images.h"
#include "tests/support/fake_desktop.h"

namespace {

using filetest::Command;

class EquationEditor : public filetest::Files {};

TEST_F(EquationEditor, DisabledOnADataSheet) {
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  EXPECT_FALSE(Enabled(FourCC("INSE")));
}

std::string gAlert;
int16_t NoteAlert(const alerts::AlertInfo& alert, void*) {
  gAlert = alert.Message();
  return alert.defaultItem;
}
// The laid-out alert: its texts are noted, then its OK pressed.
void AnswerLaidOutAlert(EventLoopTimerRef, void*) {
  WindowRef modal = win::GetModalWindow();
  if (!modal || ev::EventQueueLength() > 0) return;
  for (ControlRef c : ctl::GetSubControls(ctl::GetRootControl(modal))) gAlert += ctl::GetControlTitle(c) + "\n";
  ControlRef ok = 0;
  if (ctl::GetControlByID(modal, {FourCC("ok  "), 0}, &ok) == 0) winimages::ClickControl(modal, ok);
}

struct Fresh {
  ResFileRef app = res::OpenApplicationResources();
  Fresh() { alerts::SetAlertAnswerer(NoteAlert, nullptr); }
  ~Fresh() {
    alerts::SetAlertAnswerer(nullptr, nullptr);
    res::Close(app);
  }
};

TEST(InsertEquation, StartsTheDesktopsEditorOrSaysThereIsNone) {
  EXPECT_TRUE(fakedesktop::RunInFreshProcess("InsertEquationInside.NoEditor", ""));
  std::string folder = fakedesktop::Make("application/mathml+xml");
  EXPECT_TRUE(fakedesktop::RunInFreshProcess("InsertEquationInside.AnEditor", folder));
  std::filesystem::remove_all(folder);
}

TEST(InsertEquationInside, NoEditor) {
  if (!fakedesktop::Folder()) GTEST_SKIP() << "run by InsertEquation.StartsTheDesktopsEditorOrSaysThereIsNone";
  Fresh fresh;
  EventLoopTimerRef timer = 0;
  ev::InstallEventLoopTimer(0, 0.01, AnswerLaidOutAlert, nullptr, &timer);
  EXPECT_EQ(InsertEquationDo(FourCC("INSE")), 1);
  ev::RemoveEventLoopTimer(timer);
  EXPECT_NE(gAlert.find("No equation editor"), std::string::npos) << gAlert;
  EXPECT_EQ(EquationEditorCreator, 0u);
}

TEST(InsertEquationInside, AnEditor) {
  if (!fakedesktop::Folder()) GTEST_SKIP() << "run by InsertEquation.StartsTheDesktopsEditorOrSaysThereIsNone";
  Fresh fresh;
  EXPECT_EQ(InsertEquationDo(FourCC("INSE")), 0);
  EXPECT_EQ(EquationEditorCreator, FourCC("MTHU")) << "the first creator worked and is remembered";
  int32_t editor = fakedesktop::WaitForProgram();
  ASSERT_GT(editor, 0);
  // Asked again, the running editor is found and not started a second time.
  EXPECT_EQ(InsertEquationDo(FourCC("INSE")), 0);
  EXPECT_EQ(fakedesktop::WaitForProgram(), editor);
  EXPECT_TRUE(gAlert.empty());
  kill(editor, SIGTERM);
}

}  // namespace
