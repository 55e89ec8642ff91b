// The file dialogs' side of the program: what the Open and Save dialogs are
// asked and what of their replies is taken into the file record, and the
// answers of the save and revert questions.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "docfiles/file_dialogs.h"
#include "docfiles/file_object.h"
#include "docfiles/open_dialog_rows.h"
#include "docfiles/open_filters.h"
#include "foundation/fileclass.h"
#include "foundation/dispatch.h"
#include "foundation/messages.h"
#include "platform/alerts/alerts.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "platform/nav/nav.h"
#include "platform/resources/resources.h"

namespace {

std::vector<std::string> gMessages;
int16_t gAnswer = 0;
int16_t Answer(const alerts::AlertInfo& alert, void*) {
  gMessages.push_back(alert.Message());
  return gAnswer ? gAnswer : alert.defaultItem;
}

struct FileDialogs : ::testing::Test {
  ResFileRef resources = 0;
  std::string folder;
  void SetUp() override {
    resources = res::OpenApplicationResources();
    const char* dir = getenv("TEST_TMPDIR");
    folder = std::string(dir && *dir ? dir : "/tmp/") + "dialogs-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(getpid());
    std::system(("rm -rf '" + folder + "'").c_str());
    ::mkdir(folder.c_str(), 0700);
    gMessages.clear();
    gAnswer = 0;
    alerts::SetAlertAnswerer(Answer, nullptr);
    nav::ClearHeadlessReplies();
  }
  void TearDown() override {
    alerts::SetAlertAnswerer(nullptr, nullptr);
    nav::ClearHeadlessReplies();
    std::system(("rm -rf '" + folder + "'").c_str());
    res::Close(resources);
  }
  std::string File(const std::string& name) {
    std::string path = folder + "/" + name;
    std::ofstream(path) << "x";
    return path;
  }
  static std::string LongName(const FileRec& f) { return std::string(reinterpret_cast<const char*>(f.longName + 1), f.longName[0]); }
  static void Choose(const std::string& path) { nav::PushHeadlessReply({true, {path}, 0, -1, {}, {}}); }
};

TEST_F(FileDialogs, OpenTakesOnlyAFileThatIsThere) {
  const std::string notebook = File("Sales.qp7");
  FileRec file{};
  file.typeCount = 2;
  file.typeList[0] = FourCC("QPU7");
  file.typeList[1] = FourCC("TEXT");
  file.prompt[0] = 4;
  std::memcpy(file.prompt + 1, "Open", 4);
  Choose(notebook);
  ASSERT_EQ(NSGetFile(&file), 1);
  EXPECT_EQ(nav::LastHeadlessOpenRequest().prompt, "Open");
  EXPECT_TRUE(nav::LastHeadlessOpenRequest().types.empty());  // the platform's type pop-up is hidden
  EXPECT_EQ(nav::LastHeadlessOpenRequest().filter, &NSSimpleFileFilter);
  EXPECT_EQ(file.fileChosen, 1);
  EXPECT_EQ(file.replacing, 0);
  EXPECT_EQ(files::SpecPath(file.spec), notebook);
  EXPECT_EQ(LongName(file), "Sales.qp7");
  EXPECT_EQ(FileRecPath(&file), notebook);

  // Cancelled, a folder, a file that is not there, a relative path: nothing
  // is chosen and the record stays as it was.
  const FileRec before = file;
  for (const char* reply : {"", "/", "missing.qp7", "relative.qp7"}) {
    SCOPED_TRACE(reply);
    std::string path = *reply == '/' ? folder : (*reply == 'm' ? folder + "/" + reply : std::string(reply));
    if (*reply) Choose(path);
    FileRec again = before;
    EXPECT_EQ(NSGetFile(&again), 0);
    EXPECT_EQ(std::memcmp(&again.spec, &before.spec, sizeof before.spec), 0);
    EXPECT_EQ(LongName(again), "Sales.qp7");
  }
  // No types and no filter: every file is offered.
  FileRec any{};
  Choose(File("notes.anything"));
  EXPECT_EQ(NSGetFile(&any), 1);
  EXPECT_EQ(nav::LastHeadlessOpenRequest().filter, nullptr);
}

// The choose-folder dialog asks with the record's prompt and the label given,
// and takes only a folder into the record's file location (`spec`); otherwise
// the record is left exactly as it was.
TEST_F(FileDialogs, FolderDialogTakesOnlyAFolder) {
  const std::string inner = folder + "/Data files";
  ::mkdir(inner.c_str(), 0700);
  const std::string text = File("notes.txt");
  FileRec file{};
  file.prompt[0] = 13;
  std::memcpy(file.prompt + 1, "Choose folder", 13);
  SetLongName(&file, "kept.txt");
  const unsigned char label[] = "\x06Import";
  for (const std::string& reply : {std::string(), text, folder + "/missing", std::string("relative")}) {
    SCOPED_TRACE(reply);
    if (!reply.empty()) Choose(reply);
    FileRec again = file;
    EXPECT_EQ(NSGetFolder(&again, label), 0);
    EXPECT_EQ(std::memcmp(&again, &file, sizeof file), 0);
  }
  EXPECT_EQ(nav::LastHeadlessFolderRequest().prompt, "Choose folder");
  EXPECT_EQ(nav::LastHeadlessFolderRequest().acceptLabel, "Import");

  Choose(inner);
  ASSERT_EQ(NSGetFolder(&file), 1);
  EXPECT_EQ(nav::LastHeadlessFolderRequest().acceptLabel, "");  // no label: the chooser's own
  EXPECT_EQ(file.fileChosen, 1);
  EXPECT_EQ(file.replacing, 0);
  EXPECT_EQ(files::SpecPath(file.spec), inner);
  EXPECT_EQ(LongName(file), "kept.txt");  // the folder's name is not taken as a display name
}

// The file object's Open filters by the kind of file asked for: a file the
// filter hides is not taken.
TEST_F(FileDialogs, OpenMessageFiltersByTheRecordsFileType) {
  InstallFileDialogs();
  struct Case {
    OSType recordType;
    std::string name;
    int16_t chosen;
  } cases[] = {
      {FourCC("QPCP"), "Warm.QPL", 1}, {FourCC("QPCP"), "notes.txt", 0}, {FourCC("QTP7"), "Plain.qlo", 1},
      {FourCC("QCRV"), "Fit.qcf", 1},  {FourCC("LBR7"), "Shapes.lb2", 1}, {FourCC("LBR7"), "Shapes.qp7", 0},
      {FourCC("TEXT"), "data.bin", 1},  // no filter and no types: every file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileRec file{};
    file.fileType = c.recordType;
    Choose(File(c.name));
    EXPECT_EQ(File7Class(kMsgGetFile, 0, reinterpret_cast<intptr_t>(&file)), c.chosen);
    EXPECT_EQ(file.fileChosen, c.chosen);
  }
  SetFileObjectServices(nullptr);
}

TEST_F(FileDialogs, SaveNamesANewOrExistingFileAndTheFormatByItsExtension) {
  struct Case {
    std::string name;
    bool exists;
    int16_t replacing;
    OSType type;
    bool version6;
  } cases[] = {
      {"New.qp7", false, 0, FourCC("QPU7"), false},
      {"Older.QP6", false, 0, FourCC("QPU6"), true},
      {"There.qp7", true, 1, FourCC("QPU7"), false},
      {"No extension", false, 0, FourCC("QPU7"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + "/" + c.name;
    if (c.exists) File(c.name);
    FileRec file{};
    file.fileType = FourCC("QPU6");
    file.formatFlags = kFileVersion6Document;
    SetLongName(&file, "Report");
    Choose(path);
    ASSERT_EQ(NSPutFile(&file), 1);
    EXPECT_EQ(nav::LastHeadlessSaveRequest().name, "Report.qp6");  // the ending of the format the box starts at
    EXPECT_EQ(file.fileChosen, 1);
    EXPECT_EQ(file.replacing, c.replacing);
    EXPECT_EQ(files::SpecPath(file.spec), path);
    EXPECT_EQ(FileRecPath(&file), path);
    EXPECT_EQ(LongName(file), c.name);
    EXPECT_EQ(uint32_t(file.fileType), c.type);
    EXPECT_EQ((file.formatFlags & kFileVersion6Document) != 0, c.version6);
    files::CatalogInfo info{};
    EXPECT_EQ(files::GetCatalogInfo(path, &info) == kNoErr, c.exists);  // nothing made yet
  }
}

// The Save dialog opens in the folder of the document's file; a document
// with no file, or one in a folder the user may not write to, is offered the
// folder last saved to, and the home folder once that is gone.
TEST_F(FileDialogs, SaveOpensWhereTheUserCanWriteTheDocument) {
  const std::string own = folder + "/own", shut = folder + "/shut", last = folder + "/last";
  for (const std::string& f : {own, shut, last}) ASSERT_EQ(::mkdir(f.c_str(), 0700), 0);
  auto proposed = [&](const std::string& path) {
    FileRec file{};
    file.fileType = FourCC("QPU7");
    SetLongName(&file, "Report.qp7");
    if (!path.empty()) EXPECT_EQ(files::SpecFromPath(path, &file.spec), kNoErr);
    Choose(last + "/Report.qp7");
    EXPECT_EQ(NSPutFile(&file), 1);
    return nav::LastHeadlessSaveRequest().folder;
  };
  std::ofstream(own + "/Mine.qp7") << "x";
  std::ofstream(shut + "/Theirs.qp7") << "x";
  proposed("");  // answered in last: the folder last saved to
  EXPECT_EQ(proposed(own + "/Mine.qp7"), own);
  EXPECT_EQ(proposed(""), last) << "an untitled notebook";
  EXPECT_EQ(proposed("/"), last) << "a record naming a folder, not a file";
  ::chmod(shut.c_str(), 0500);
  if (access(shut.c_str(), W_OK) != 0) EXPECT_EQ(proposed(shut + "/Theirs.qp7"), last) << "a read-only folder";
  ::chmod(shut.c_str(), 0700);
  std::system(("rm -rf '" + last + "'").c_str());
  std::string home;
  ASSERT_EQ(files::FindFolder(files::Folder::kDocuments, false, &home), kNoErr);
  FileRec untitled{};
  untitled.fileType = FourCC("QPU7");
  SetLongName(&untitled, "Report.qp7");
  Choose(own + "/Report.qp7");
  ASSERT_EQ(NSPutFile(&untitled), 1);
  EXPECT_EQ(nav::LastHeadlessSaveRequest().folder, home) << "no folder saved to is left";
}

// A name typed with either ending is saved in that ending's format, whatever
// the box says (the dialog switches the ending when the box is clicked, so
// an ending typed after it is the user's last word); a name with neither
// ending takes the box's format and ending. The box starts at the record's
// value.
TEST_F(FileDialogs, SaveVersionCheckBoxSetsFormatAndExtension) {
  struct Case {
    std::string typed;
    int box;
    std::string saved;
    bool version6;
  } cases[] = {
      {"Report.QP7", 1, "Report.QP7", false},
      {"Report.qp6", 0, "Report.qp6", true},
      {"Report", 1, "Report.qp6", true},
      {"Report", 0, "Report.qp7", false},
      {"Report.qp6", 1, "Report.qp6", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    FileRec file{};
    file.fileType = FourCC("QPU7");
    SetLongName(&file, "Report.qp7");
    nav::Reply reply{true, {folder + "/" + c.typed}, 0, -1, {}, {}};
    reply.checkBox = c.box;
    nav::PushHeadlessReply(reply);
    ASSERT_EQ(NSPutFile(&file), 1);
    EXPECT_FALSE(nav::LastHeadlessSaveRequest().checkBox.empty());
    EXPECT_FALSE(nav::LastHeadlessSaveRequest().checkBoxValue);
    EXPECT_EQ(LongName(file), c.saved);
    EXPECT_EQ(FileRecPath(&file), folder + "/" + c.saved);
    EXPECT_EQ(uint32_t(file.fileType), c.version6 ? FourCC("QPU6") : FourCC("QPU7"));
    EXPECT_EQ((file.formatFlags & kFileVersion6Document) != 0, c.version6);
  }
  // Other files get no check box.
  FileRec text{};
  text.fileType = FourCC("TEXT");
  SetLongName(&text, "Notes");
  Choose(folder + "/Notes");
  ASSERT_EQ(NSPutFile(&text), 1);
  EXPECT_TRUE(nav::LastHeadlessSaveRequest().checkBox.empty());
}

// A dialog that stands in for the platform's, for the event procedures.
struct FakeDialog : nav::Dialog {
  bool box = false;
  std::string name;
  bool CheckBoxValue(int) const override { return box; }
  void SetCheckBoxValue(int, bool on) override { box = on; }
  std::string SaveName() const override { return name; }
  void SetSaveName(const std::string& n) override { name = n; }
  void Cancel() override { cancelled = true; }
  bool cancelled = false;
};

// The break-link row's box cancels the dialog it is clicked in.
TEST_F(FileDialogs, BreakLinkBoxCancelsTheDialog) {
  FakeDialog dialog;
  NSBreakLinkItemProc(nav::Event{nav::Event::kCheckBoxClick, 0}, dialog, nullptr);
  EXPECT_TRUE(dialog.cancelled);
}

// The name in the dialog follows the box's value at once; only its ending
// changes, and the appended ending is lower case.
TEST_F(FileDialogs, VersionBoxClickSwitchesTheNameShown) {
  struct Case {
    nav::EventProc proc;
    std::string name;
    bool box;
    std::string shown;
  } cases[] = {
      {DocumentSaveCallbackProc, "Report.qp7", true, "Report.qp6"},
      {DocumentSaveCallbackProc, "Report.QP6", false, "Report.qp7"},
      {DocumentSaveCallbackProc, "Plan.qp7.txt", true, "Plan.qp7.txt.qp6"},
      {DocumentSaveCallbackProc, "", true, ""},  // no name: left alone
      {LibrarySaveCallbackProc, "Shapes.lb7", true, "Shapes.lb6"},
      {LibrarySaveCallbackProc, "Shapes.LB6", false, "Shapes.lb7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDialog dialog;
    dialog.box = c.box;
    dialog.name = c.name;
    SaveDialogData data{};
    data.documentV6 = data.libraryV6 = c.box ? 0 : 1;
    c.proc(nav::Event{nav::Event::kCheckBoxClick, 0}, dialog, &data);
    EXPECT_EQ(dialog.name, c.shown);
    EXPECT_EQ(c.proc == DocumentSaveCallbackProc ? data.documentV6 : data.libraryV6, c.box ? 1 : 0);
  }
}

// Ticking the box while the dialog is open changes the name it shows to
// Report.qp6, un-ticking back to Report.qp7; the name shown is saved.
TEST_F(FileDialogs, SaveDialogRenamesAsTheBoxIsClicked) {
  struct Case {
    std::vector<int> clicks;
    std::string saved;
    OSType type;
  } cases[] = {{{0}, "Report.qp6", FourCC("QPU6")}, {{0, 0}, "Report.qp7", FourCC("QPU7")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    FileRec file{};
    file.fileType = FourCC("QPU7");
    SetLongName(&file, "Report");
    nav::Reply reply{true, {folder + "/"}, 0, -1, {}, {}};
    reply.clicks = c.clicks;
    nav::PushHeadlessReply(reply);
    ASSERT_EQ(NSPutFile(&file), 1);
    EXPECT_EQ(nav::LastHeadlessSaveRequest().name, "Report.qp7");
    EXPECT_EQ(nav::LastHeadlessSaveName(), c.saved);
    EXPECT_EQ(LongName(file), c.saved);
    EXPECT_EQ(uint32_t(file.fileType), c.type);
  }
}

// A template library's Save dialog carries the same box, for its own
// extensions and option.
TEST_F(FileDialogs, LibrarySaveCheckBoxSetsFormatAndExtension) {
  for (int box : {1, 0}) {
    FileRec file{};
    file.fileType = FourCC("LBR7");
    file.formatFlags = kFileVersion6Library;
    SetLongName(&file, "Shapes.lb6");
    nav::Reply reply{true, {folder + "/Shapes"}, 0, -1, {}, {}};  // no ending: the box decides
    reply.checkBox = box;
    nav::PushHeadlessReply(reply);
    ASSERT_EQ(NSPutFile(&file), 1);
    EXPECT_TRUE(nav::LastHeadlessSaveRequest().checkBoxValue);
    EXPECT_EQ(LongName(file), box ? "Shapes.lb6" : "Shapes.lb7");
    EXPECT_EQ(uint32_t(file.fileType), box ? FourCC("LBR6") : FourCC("LBR7"));
    EXPECT_EQ((file.formatFlags & kFileVersion6Library) != 0, box == 1);
  }
}

// The chooser asked about the name typed; a file that the corrected name
// lands on is asked about before it is replaced.
TEST_F(FileDialogs, ACorrectedNameThatLandsOnAFileAsksBeforeReplacingIt) {
  File("Report.qp6");
  auto save = [&](const std::string& typed, int16_t answer) {
    gAnswer = answer;
    gMessages.clear();
    FileRec file{};
    file.fileType = FourCC("QPU7");
    SetLongName(&file, "Report.qp7");
    nav::Reply reply{true, {folder + "/" + typed}, 0, -1, {}, {}};
    reply.checkBox = 1;
    nav::PushHeadlessReply(reply);
    int16_t chosen = NSPutFile(&file);
    return std::make_pair(chosen, file);
  };
  auto cancelled = save("Report", 2);
  EXPECT_EQ(cancelled.first, 0);
  ASSERT_EQ(gMessages.size(), 1u);
  EXPECT_NE(gMessages[0].find("Report.qp6"), std::string::npos) << gMessages[0];
  EXPECT_EQ(LongName(cancelled.second), "Report.qp7");  // the record is left as it was

  auto replaced = save("Report", 1);
  EXPECT_EQ(replaced.first, 1);
  EXPECT_EQ(replaced.second.replacing, 1);

  auto typed = save("Report.qp6", 2);  // the name the chooser already asked about
  EXPECT_EQ(typed.first, 1);
  EXPECT_TRUE(gMessages.empty());
}

TEST_F(FileDialogs, SaveRefusesALockedFileAFolderAndAMissingFolder) {
  const std::string locked = File("Locked.qp7");
  ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
  ::mkdir((folder + "/Folder.qp7").c_str(), 0700);
  struct Case {
    std::string path;
    size_t told;
  } cases[] = {{locked, 1}, {folder + "/Folder.qp7", 1}, {folder + "/nowhere/New.qp7", 0}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    gMessages.clear();
    if (!c.path.empty()) Choose(c.path);
    FileRec file{};
    file.fileChosen = 1;
    SetLongName(&file, "Kept");
    EXPECT_EQ(NSPutFile(&file), 0);
    EXPECT_EQ(file.fileChosen, 0);
    EXPECT_EQ(LongName(file), "Kept");
    EXPECT_EQ(gMessages.size(), c.told);
  }
  ::chmod(locked.c_str(), 0644);
}

TEST_F(FileDialogs, TheQuestionsAnswerAsTheirButtons) {
  // Save, Don't Save, Cancel.
  for (int16_t button : {1, 2, 3}) {
    gAnswer = button;
    EXPECT_EQ(NSAskSave("Sales.qp7", false), button == 1 ? 1 : (button == 2 ? -1 : 0)) << button;
    EXPECT_EQ(NSAskSave("Sales.qp7", true), button == 1 ? 1 : (button == 2 ? -1 : 0)) << button;
  }
  // Revert, Cancel.
  const unsigned char name[] = "\x09Sales.qp7";
  for (int16_t button : {1, 2}) {
    gAnswer = button;
    EXPECT_EQ(NSDoRevert(name), button == 1) << button;
  }
  ASSERT_EQ(gMessages.size(), 8u);
  EXPECT_EQ(gMessages[0], "Do you want to save the changes you made to \u201CSales.qp7\u201D?");
  EXPECT_EQ(gMessages[1], "Save changes to \u201CSales.qp7\u201D before quitting?");
  EXPECT_EQ(gMessages[6], "Do you want to discard your changes to \u201CSales.qp7\u201D and go back to the saved version?");
}

}  // namespace
