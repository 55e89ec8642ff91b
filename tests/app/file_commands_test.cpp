// The File menu's document commands through the command table: the road of
// a save from typed cells to the file and back, what a save keeps of the
// file it replaces, Save As to a new name, a save that fails, Open, Close
// and Revert, the commands that stay disabled until their owners come, and
// the escapes of a typed delimiter.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <cstring>
#include <string>

#include "ui/windows/notebook_file.h"
#include "app/command_table.h"
#include "app/file_commands.h"
#include "app/quit_event.h"
#include "docfiles/open_filters.h"
#include "docfiles/required_events.h"
#include "filelib/entry/file_identifier.h"
#include "document/notebook.h"
#include "file_commands_fixture.h"
#include "program_process.h"
#include "platform/files/files.h"
#include "platform/nav/nav.h"

namespace {

using filetest::Command;
using filetest::Contents;

struct stat Stat(const std::string& path) {
  struct stat st{};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

class FileCommands : public filetest::Files {};

TEST_F(FileCommands, TypedCellsAreSavedAndComeBackWhenTheProgramStartsWithTheFile) {
  const std::string path = home_ + "/Sales.qp7";
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  Type(0, 0, "Region");
  Type(1, 0, "North");
  Type(1, 1, "1250");
  EXPECT_TRUE(Dirty());
  // Save on a notebook never saved asks where, through the Save dialog.
  ChooseInDialog(path);
  ASSERT_EQ(Command(FourCC("save")), ev::kNoErr);
  EXPECT_EQ(nav::LastHeadlessSaveRequest().name, "Notebook 1.qp7");
  EXPECT_FALSE(Dirty());
  files::FinderInfo info{};
  ASSERT_EQ(files::GetInfo(path, &info), kNoErr);
  EXPECT_EQ(info.type, FourCC("QPU7"));
  EXPECT_EQ(info.creator, FourCC("QPM7"));

  // Quit: nothing is changed, so nothing is asked.
  EXPECT_EQ(HandleQuit(), 0);
  EXPECT_TRUE(filetest::asked.empty());
  while (WindowRef w = GetCurrentDocumentWindow()) SendWindowMessage(w, kMsgClose, 0);
  ShutDown();
  started_ = false;

  // The program itself starts with the file.
  {
    programtest::Process p;
    ASSERT_TRUE(p.Start({"--headless", "--trace-startup", path}, home_));
    ASSERT_TRUE(p.WaitForError("first idle", 30)) << p.stderrText;
    kill(p.pid, SIGTERM);
    ASSERT_TRUE(p.Wait(30));
    EXPECT_EQ(p.status, 0) << p.stderrText;
    EXPECT_NE(p.stderrText.find("opened '" + path + "'"), std::string::npos) << p.stderrText;
  }

  // And so does a new start here, with the file named as on the command line.
  ASSERT_EQ(StartUp(), 0);
  alerts::SetAlertAnswerer(filetest::ScriptedAlert, nullptr);
  ASSERT_EQ(OpenDocuments({path}), 0);
  ASSERT_NE(GetCurrentDocumentWindow(), 0u);
  EXPECT_EQ(Text(0, 0), "Region");
  EXPECT_EQ(Text(1, 0), "North");
  tCell value{};
  CellGet(Sheet()->data, &value, 1, 1);
  EXPECT_TRUE(value.flags & kCellValue);
  EXPECT_EQ(double(value.number.value), 1250.0);
  EXPECT_FALSE(Dirty());
  EXPECT_TRUE(filetest::asked.empty()) << filetest::asked[0];
}

TEST_F(FileCommands, SaveKeepsTheFilesNamePermissionsTypeAndCreator) {
  // The kernel's exchange, the exchange through hard links, and neither
  // (the new file is renamed over the old one): the document's file keeps
  // what the user gave it. The data moves to a new inode in each case: no
  // filesystem can put new contents in the old inode in one step.
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    const std::string path = home_ + "/Old" + std::to_string(mode) + ".qp6";
    MakeSaved(path, {"first"});
    SendWindowMessage(GetCurrentDocumentWindow(), kMsgClose, 0);
    // An older document type, and permissions of the user's choosing.
    files::FinderInfo info{};
    ASSERT_EQ(files::GetInfo(path, &info), kNoErr);
    info.type = FourCC("QPP3");
    ASSERT_EQ(files::SetInfo(path, info), kNoErr);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    ASSERT_EQ(OpenDocuments({path}), 0);
    Type(0, 0, "second");
    files::SetExchangeModeForTesting(mode);
    EXPECT_EQ(Command(FourCC("save")), ev::kNoErr);
    files::SetExchangeModeForTesting(0);
    EXPECT_FALSE(Dirty());
    EXPECT_EQ(Stat(path).st_mode & 07777, 0640u);
    ASSERT_EQ(files::GetInfo(path, &info), kNoErr);
    EXPECT_EQ(info.type, FourCC("QPU6"));
    EXPECT_EQ(info.creator, FourCC("QPM7"));
    SendWindowMessage(GetCurrentDocumentWindow(), kMsgClose, 0);
    ASSERT_EQ(OpenDocuments({path}), 0);
    EXPECT_EQ(Text(0, 0), "second");
    SendWindowMessage(GetCurrentDocumentWindow(), kMsgClose, 0);
  }
  EXPECT_TRUE(filetest::asked.empty()) << filetest::asked[0];
}

// Save As offers the version box and writes the format the name's ending,
// or the box for a name without one, gives: from the data sheet, a drawing
// page and the slides alike. Each file is read back as its format and as
// the notebook it holds.
TEST_F(FileCommands, SaveAsWritesTheFormatOfTheNameOrTheBoxFromEveryView) {
  struct Case {
    const char* typed;
    int box;
    const char* saved;
    bool version6;
  } cases[] = {
      {"five.qp6", 1, "five.qp6", true},
      {"five.qp6", 0, "five.qp6", true},
      {"seven.qp7", 1, "seven.qp7", false},
      {"plain", 1, "plain.qp6", true},
      {"plain", 0, "plain.qp7", false},
  };
  const struct {
    const char* name;
    uint32_t command;  // what brings the view to the front; 0 the sheet
  } views[] = {{"sheet", 0}, {"page", FourCC("CVNS")}, {"slides", FourCC("GOLS")}};
  // File > Close, which closes the notebook whichever view is in front.
  const auto closeAll = [] {
    for (int i = 0; i < 8 && NextDocIndex(-1) >= 0; ++i) EXPECT_EQ(Command(FourCC("clos")), ev::kNoErr);
    EXPECT_LT(NextDocIndex(-1), 0) << "a document would not close";
  };
  for (const auto& view : views) {
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
    Type(0, 0, "kept");
    if (view.command) ASSERT_EQ(Command(view.command), ev::kNoErr);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(view.name) + ": " + c.typed + (c.box ? ", box on" : ", box off"));
      const std::string folder = home_ + "/" + view.name;
      ::mkdir(folder.c_str(), 0700);
      nav::Reply reply{true, {folder + "/" + c.typed}, 0, -1, {}, {}};
      reply.checkBox = c.box;
      nav::PushHeadlessReply(reply);
      ASSERT_EQ(Command(FourCC("svas")), ev::kNoErr);
      EXPECT_FALSE(nav::LastHeadlessSaveRequest().checkBox.empty()) << "the dialog offers the version box";
      const std::string path = folder + "/" + c.saved;
      files::FinderInfo info{};
      ASSERT_EQ(files::GetInfo(path, &info), kNoErr) << path;
      EXPECT_EQ(info.type, c.version6 ? FourCC("QPU6") : FourCC("QPU7"));
      files::Ref ref{};
      ASSERT_EQ(files::MakeRef(path, &ref), kNoErr);
      QPIO::FileIdentifier id(ref);
      ASSERT_EQ(id.IdentifyFile(), 0);
      EXPECT_EQ(id.GetVPRInfo().GetVersion(), c.version6 ? QPIO::kVersion6 : QPIO::kVersion7);
    }
    closeAll();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(view.name) + ": " + c.saved);
      ASSERT_EQ(OpenDocuments({home_ + "/" + view.name + "/" + c.saved}), 0);
      EXPECT_EQ(Text(0, 0), "kept");
      closeAll();
    }
  }
  EXPECT_TRUE(filetest::asked.empty()) << filetest::asked[0];
}

TEST_F(FileCommands, SaveAsANewNameLeavesTheOldFileAsItWas) {
  const std::string old = home_ + "/Draft.qp7", renamed = home_ + "/Final.qp7";
  MakeSaved(old, {"draft"});
  const std::string before = Contents(old);
  Type(0, 0, "final");
  ChooseInDialog(renamed);
  ASSERT_EQ(Command(FourCC("svas")), ev::kNoErr);
  EXPECT_EQ(Contents(old), before);
  EXPECT_EQ(NotebookFilePath(GetCurrentNoteBook()), renamed);
  // The next Save goes to the new name, without a dialog.
  Type(0, 1, "more");
  ASSERT_EQ(Command(FourCC("save")), ev::kNoErr);
  EXPECT_EQ(Contents(old), before);
  SendWindowMessage(GetCurrentDocumentWindow(), kMsgClose, 0);
  ASSERT_EQ(OpenDocuments({renamed}), 0);
  EXPECT_EQ(Text(0, 0), "final");
  EXPECT_EQ(Text(0, 1), "more");
}

TEST_F(FileCommands, ASaveThatFailsSaysSoKeepsTheDocumentChangedAndTheOldFileWhole) {
  const std::string folder = home_ + "/docs", path = folder + "/Kept.qp7";
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  MakeSaved(path, {"kept"});
  const std::string before = Contents(path);
  Type(0, 0, "lost?");
  // A file-size limit far below the document: the write fails.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit tight = saved;
  tight.rlim_cur = 512;
  setrlimit(RLIMIT_FSIZE, &tight);
  filetest::asked.clear();
  EXPECT_EQ(Command(FourCC("save")), ev::kEventNotHandledErr);
  setrlimit(RLIMIT_FSIZE, &saved);
  ASSERT_EQ(filetest::asked.size(), 1u);
  EXPECT_NE(filetest::asked[0].find("\u201CKept.qp7\u201D could not be saved: the disk is full."), std::string::npos)
      << filetest::asked[0];
  EXPECT_TRUE(Dirty());
  EXPECT_EQ(Contents(path), before);
  // Nothing of the attempt is left in the folder.
  EXPECT_EQ(filetest::Listing(folder), (std::vector<std::string>{"Kept.qp7"}));
}

TEST_F(FileCommands, OpenTakesTheChosenNotebookAndCancelOpensNothing) {
  const std::string path = home_ + "/Chosen.qp7";
  MakeSaved(path, {"chosen"});
  SendWindowMessage(GetCurrentDocumentWindow(), kMsgClose, 0);
  // Cancelled: nothing opens.
  EXPECT_EQ(Command(FourCC("open")), ev::kEventNotHandledErr);
  EXPECT_EQ(GetCurrentDocumentWindow(), 0u);
  EXPECT_EQ(nav::LastHeadlessOpenRequest().prompt, "Open a notebook");
  EXPECT_EQ(nav::LastHeadlessOpenRequest().filter, &NSSimpleFileFilter);
  ChooseInDialog(path);
  EXPECT_EQ(Command(FourCC("open")), ev::kNoErr);
  ASSERT_NE(GetCurrentDocumentWindow(), 0u);
  EXPECT_EQ(Text(0, 0), "chosen");
  // Opening it again brings the same window to the front.
  WindowRef window = GetCurrentDocumentWindow();
  ChooseInDialog(path);
  EXPECT_EQ(Command(FourCC("open")), ev::kNoErr);
  EXPECT_EQ(GetCurrentDocumentWindow(), window);
  EXPECT_EQ(NextDocIndex(GetDocumentIndexForQPDocWindow(window)), -1);
}

TEST_F(FileCommands, CloseAsksAboutChangesAndCancelKeepsTheDocument) {
  const std::string path = home_ + "/Closing.qp7";
  MakeSaved(path, {"saved"});
  const std::string before = Contents(path);
  Type(0, 0, "changed");
  struct Case {
    int16_t answer;  // 1 Save, 2 Don't Save, 3 Cancel
    bool closed;
    bool written;
  } cases[] = {{3, false, false}, {2, true, false}, {1, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    if (!GetCurrentDocumentWindow()) {
      ASSERT_EQ(OpenDocuments({path}), 0);
      Type(0, 0, "changed");
    }
    filetest::asked.clear();
    filetest::answers = {c.answer};
    EXPECT_EQ(Command(FourCC("clos")), c.closed ? ev::kNoErr : ev::kEventNotHandledErr);
    ASSERT_EQ(filetest::asked.size(), 1u);
    EXPECT_EQ(filetest::asked[0], "Do you want to save the changes you made to \u201CClosing.qp7\u201D?");
    EXPECT_EQ(GetCurrentDocumentWindow() == 0, c.closed);
    EXPECT_EQ(Contents(path) != before, c.written);
  }
  // An unchanged document closes without a question.
  ASSERT_EQ(OpenDocuments({path}), 0);
  filetest::asked.clear();
  EXPECT_EQ(Command(FourCC("clos")), ev::kNoErr);
  EXPECT_TRUE(filetest::asked.empty());

  // The window's close box asks the same question.
  ASSERT_EQ(OpenDocuments({path}), 0);
  Type(0, 0, "again");
  WindowRef window = GetCurrentDocumentWindow();
  filetest::answers = {3, 2};  // Cancel, then Don't Save
  for (bool closed : {false, true}) {
    ev::EventRef e = nullptr;
    ev::CreateEvent(ev::kClassWindow, ev::kWindowClose, 0, &e);
    ev::SetParamUInt32(e, ev::kParamDirectObject, ev::kTypeWindowRef, window);
    EXPECT_EQ(ev::SendEventToTarget(e, win::GetWindowEventTarget(window)), ev::kNoErr);
    ev::ReleaseEvent(e);
    EXPECT_EQ(win::IsValidWindow(window), !closed);
  }
  EXPECT_EQ(filetest::asked.size(), 2u);
}

TEST_F(FileCommands, RevertGoesBackToTheSavedCellsOnlyWhenTheUserAgrees) {
  // A new notebook, or one without changes, has nothing to revert to.
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  Type(0, 0, "unsaved");
  EXPECT_EQ(RevertItemCheck(0, FourCC("rvrt")), 0);
  SendWindowMessage(GetCurrentDocumentWindow(), kMsgClose, 0);
  const std::string path = home_ + "/Revert.qp7";
  MakeSaved(path, {"saved"});
  EXPECT_EQ(RevertItemCheck(0, FourCC("rvrt")), 0);
  Type(0, 0, "changed");
  EXPECT_EQ(RevertItemCheck(0, FourCC("rvrt")), 1);

  filetest::answers = {2};  // Cancel
  EXPECT_EQ(Command(FourCC("rvrt")), ev::kEventNotHandledErr);
  EXPECT_EQ(Text(0, 0), "changed");
  ASSERT_EQ(filetest::asked.size(), 1u);
  EXPECT_NE(filetest::asked[0].find("\u201CRevert.qp7\u201D"), std::string::npos) << filetest::asked[0];

  // The file went away: the changes stay, and the user is told.
  ASSERT_EQ(::rename(path.c_str(), (path + ".away").c_str()), 0);
  filetest::answers = {1};
  EXPECT_EQ(Command(FourCC("rvrt")), ev::kEventNotHandledErr);
  EXPECT_EQ(Text(0, 0), "changed");
  EXPECT_TRUE(Dirty());
  ASSERT_EQ(::rename((path + ".away").c_str(), path.c_str()), 0);

  filetest::asked.clear();
  filetest::answers = {1};  // Revert
  EXPECT_EQ(Command(FourCC("rvrt")), ev::kNoErr);
  EXPECT_EQ(filetest::asked.size(), 1u);  // asked once; closing asked nothing more
  ASSERT_NE(GetCurrentDocumentWindow(), 0u);
  EXPECT_EQ(Text(0, 0), "saved");
  EXPECT_FALSE(Dirty());
}

TEST(FileCommandTable, TheFileEditAndLinkCommandsAreBuilt) {
  const char kBuilt[][5] = {"abou", "open", "OPLB", "NWLB", "ORCM", "clos", "save", "svas", "rvrt", "undo",
                            "cut ", "copy", "past", "PSTD", "clea", "sall", "DUPL", "SCLP", "INSE", "ECOL",
                            "IMPT", "EPCT", "EPDF", "EEPS", "EOTR", "ETXT", "TOOL", "page", "prnt", "TPLN", "TALL",
                            "TEXV", "HDRF", "TISP", "LINK"};
  for (const auto& command : kBuilt) {
    const AppCommandEntry* row = FindCommandRow(FourCC(command));
    ASSERT_NE(row, nullptr) << command;
    EXPECT_TRUE(IsRowBuilt(*row)) << command;
  }
}

TEST(SpecialConvert, EscapesAreOneByteAndNeverANulOrAnOverflow) {
  struct Case {
    const char* typed;
    std::string wanted;
  } cases[] = {
      {"\\009", "\t"},           // a tab
      {"a\\044b", "a,b"},
      {"\\013", "\\013"},        // a carriage return stays as typed
      {"\\000", "\\000"},        // never a NUL
      {"\\999", "\\999"},        // beyond a byte: as typed
      {"\\256x", "\\256x"},
      {"\\255", "\xFF"},
      {"\\12", "\\12"},          // two digits are no escape
      {"\\\\009", "\\\t"},
      {"", ""},
  };
  for (const Case& c : cases) {
    char out[12];
    SpecialConvert(c.typed, out, sizeof out);
    EXPECT_EQ(std::string(out), c.wanted) << c.typed;
  }
  // The output is cut to its room and still terminated.
  char small[4];
  SpecialConvert("\\009\\009\\009\\009\\009", small, sizeof small);
  EXPECT_EQ(std::string(small), "\t\t\t");
}

}  // namespace
