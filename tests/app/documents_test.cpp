// Documents through the shell: New and Save As from the command table make
// and write a notebook, and the program opens the notebooks named on its
// command line, names a file that is not one with the reason and goes on,
// and still quits on SIGTERM.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_routing.h"
#include "docfiles/file_object.h"
#include "document/notebook_services.h"
#include "foundation/dispatch.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "platform/menus/menu_events.h"
#include "platform/nav/nav.h"
#include "program_process.h"
#include "shell_fixture.h"
#include "ui/windows/window_state.h"

namespace {

OSStatus Command(MenuCommand c) { return HandleCommandFromMenu(ev::Command{menus::kCommandFromMenu, c, 0, 1, 0}); }

class Documents : public shelltest::Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    nav::ClearHeadlessReplies();
  }
  void TearDown() override {
    while (WindowRef w = GetCurrentDocumentWindow()) SendWindowMessage(w, kMsgClose, 0);
    nav::ClearHeadlessReplies();
    Shell::TearDown();
  }

  // A new notebook saved as path through the commands, then closed.
  void SaveNewNotebook(const std::string& path) {
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
    ASSERT_NE(GetCurrentNoteBook(), nullptr);
    nav::PushHeadlessReply({true, {path}, 0, -1, {}, {}});
    ASSERT_EQ(Command(FourCC("svas")), ev::kNoErr);
    SendWindowMessage(GetCurrentDocumentWindow(), kMsgClose, 0);
  }
};

TEST_F(Documents, NewMakesACurrentNotebookAndSaveAsWritesItSaveOnlyWhenChanged) {
  ASSERT_EQ(StartUp(), 0);
  EXPECT_EQ(GetCurrentDocumentWindow(), 0u);
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  WindowRef window = GetCurrentDocumentWindow();
  ASSERT_NE(window, 0u);
  ASSERT_NE(GetCurrentNoteBook(), nullptr);

  // An unchanged document has nothing to save; Save As asks for a name.
  ev::ResetBeepCount();
  EXPECT_EQ(Command(FourCC("save")), ev::kEventNotHandledErr);
  EXPECT_EQ(ev::BeepCount(), 1u);
  EXPECT_EQ(Command(FourCC("svas")), ev::kEventNotHandledErr);  // no name chosen: nothing saved
  const std::string path = home_ + "/First.qp7";
  nav::PushHeadlessReply({true, {path}, 0, -1, {}, {}});
  EXPECT_EQ(Command(FourCC("svas")), ev::kNoErr);
  files::FinderInfo info{};
  ASSERT_EQ(files::GetInfo(path, &info), kNoErr);
  EXPECT_EQ(info.type, FourCC("QPU7"));
  EXPECT_EQ(GetCurrentDocumentWindow(), window);
  EXPECT_TRUE(shelltest::alertsShown.empty()) << shelltest::alertsShown[0];
}

TEST_F(Documents, TheProgramOpensTheNotebooksNamedAndGoesOnPastAFileThatIsNotOne) {
  ASSERT_EQ(StartUp(), 0);
  const std::string notebook = home_ + "/Saved.qp7", text = home_ + "/notes.txt", junk = home_ + "/junk.qp7";
  SaveNewNotebook(notebook);
  ShutDown();
  started_ = false;
  std::ofstream(text) << "plain words\n";
  std::ofstream(junk) << "not a notebook at all";

  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> told;  // on standard error, in this order
  };
  const Case cases[] = {
      {{text, junk, notebook},
       {"\u201Cnotes.txt\u201D could not be opened: it is not a document this program can open.",
        "\u201Cjunk.qp7\u201D could not be opened: it is not a document this program can open.",
        "opened '" + notebook + "'"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--trace-startup"};
    args.insert(args.end(), c.arguments.begin(), c.arguments.end());
    programtest::Process p;
    ASSERT_TRUE(p.Start(args, home_, home_));
    ASSERT_TRUE(p.WaitForError("first idle", 30)) << p.stderrText;
    kill(p.pid, SIGTERM);
    ASSERT_TRUE(p.Wait(30));
    EXPECT_EQ(p.status, 0) << p.stderrText;
    size_t at = 0;
    for (const std::string& line : c.told) {
      size_t found = p.stderrText.find(line, at);
      EXPECT_NE(found, std::string::npos) << line << "\n" << p.stderrText;
      if (found != std::string::npos) at = found;
    }
  }
}

}  // namespace
