// Saving again: after Save As, each change saved with Control-S goes into
// the same file, save after save, and the program opens it again with the
// change; Save As with a name ending in .qp6 writes the older format under
// that name, from the sheet or a page; a quit asked for by SIGTERM while a
// modal dialog is up ends the dialog and the program with status 0.
#include <dirent.h>

#include <cstring>

#include "filelib/entry/file_identifier.h"
#include "platform/files/files.h"
#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;

// The alert that asks whether to save changes, and its Don't Save button.
const char* const kAlertTitle = "quillplot";
const journey::Point kDontSave{120, 106};

// The names in folder that a save's own files would have.
std::vector<std::string> SaveLeftovers(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir))
      if (std::strncmp(e->d_name, ".qp", 3) == 0) names.push_back(e->d_name);
    closedir(dir);
  }
  return names;
}

TEST_F(Journey, ControlSAfterSaveAsSavesEveryChangeIntoTheSameFile) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ClickCell(1, 1), 0);
  ASSERT_EQ(Type("1"), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_EQ(Key("ctrl+shift+s"), 0);
  const std::string path = home_ + "/again.qp7";
  ASSERT_TRUE(AnswerFileDialog("Save", path));
  ASSERT_FALSE(WaitForWindow("again.qp7:Data").empty());

  // Ten changes, each saved in place: the file holds each one as it is saved.
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE("save " + std::to_string(i));
    ASSERT_EQ(ClickCell(2, 1), 0);
    ASSERT_EQ(Type(std::to_string(i * 11)), 0);
    ASSERT_EQ(Key("Return"), 0);
    ASSERT_EQ(Key("ctrl+s"), 0);
    std::string b1;
    EXPECT_TRUE(xtest::WaitFor(
        [&] {
          journey::SavedSheet saved = journey::ReadSavedSheet(path, 1, 2);
          b1 = saved.read ? saved.cells[1][2] : "(unreadable)";
          return b1 == std::to_string(i * 11);
        },
        10))
        << "B1 in the file: " << b1;
  }
  EXPECT_EQ(SaveLeftovers(home_), std::vector<std::string>());
  ASSERT_EQ(Key("ctrl+q"), 0);
  ASSERT_EQ(WaitForEnd(), 0) << "nothing is left to save";

  // Opened again, the notebook is the last one saved.
  ASSERT_TRUE(Start({path}, "again.qp7:Data"));
  ASSERT_EQ(Key("ctrl+q"), 0);
  ASSERT_EQ(WaitForEnd(), 0);
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 1, 2);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][1], "1");
  EXPECT_EQ(saved.cells[1][2], "110");
}

// Save As with a name ending in .qp6 writes the older format under that
// name, whether the data sheet or a drawing page is in front: the window
// takes the name, no .qp7 file is made, and the file opens again with its
// cell.
TEST_F(Journey, SaveAsWithANameEndingInQp6WritesTheOlderFormatFromTheSheetAndAPage) {
  for (const bool fromPage : {false, true}) {
    SCOPED_TRACE(fromPage ? "from a drawing page" : "from the data sheet");
    const std::string stem = fromPage ? "/page" : "/sheet";
    ASSERT_TRUE(Start());
    TypeCell(1, 1, "Oak");
    if (fromPage) {
      ASSERT_FALSE(NewDrawingPage().empty());
      Focus(window_);
    }
    const std::string path = home_ + stem + ".qp6";
    ASSERT_TRUE(SaveAsAndQuit(path)) << "the window takes the name typed";
    files::Ref ref{};
    ASSERT_EQ(files::MakeRef(path, &ref), kNoErr) << "saved under the name typed";
    QPIO::FileIdentifier id(ref);
    ASSERT_EQ(id.IdentifyFile(), 0);
    EXPECT_EQ(id.GetVPRInfo().GetVersion(), QPIO::kVersion6);
    files::CatalogInfo info{};
    EXPECT_NE(files::GetCatalogInfo(home_ + stem + ".qp7", &info), kNoErr) << "no file of the other name";
    journey::SavedSheet saved = journey::ReadSavedSheet(path, 2, 2);
    ASSERT_TRUE(saved.read);
    EXPECT_EQ(saved.cells[1][1], "Oak");
  }
}

// Saved, closed and opened again, time after time, a notebook's window comes
// back at the place and size it had when it was saved. The window is made
// smaller than the screen first, as a user drags its edge, so that the
// screen's edge cannot hide a window that grows.
TEST_F(Journey, AReopenedNotebooksWindowHasThePlaceAndSizeItWasSavedWith) {
  ASSERT_TRUE(Start());
  const std::string path = home_ + "/placed.qp7";
  const std::string id = WaitForWindow("Notebook 1:Data");
  ASSERT_EQ(X({"xdotool", "windowsize", "--sync", id, "640", "420"}), 0);
  WaitUntilPlaced(id);
  journey::Point first;
  int width = 0, height = 0;
  ASSERT_TRUE(Placed(id, &first, &width, &height));
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 420);
  TypeCell(1, 1, "1");
  ASSERT_TRUE(SaveAsAndQuit(path));
  // The window manager's resize may leave the title bar a pixel or two under
  // the menu bar; the first opening puts it back below, and from then on the
  // window keeps its place.
  journey::Point previous = first;
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("opening " + std::to_string(round));
    ASSERT_TRUE(Start({path}, "placed.qp7:Data"));
    journey::Point at;
    int w = 0, h = 0;
    ASSERT_TRUE(Placed(WaitForWindow("placed.qp7:Data"), &at, &w, &h));
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    EXPECT_EQ(at.x, first.x);
    if (round == 1) EXPECT_NEAR(at.y, first.y, 2);
    else EXPECT_EQ(at.y, previous.y);
    previous = at;
    TypeCell(1, 2, std::to_string(round));
    ASSERT_EQ(Key("ctrl+s"), 0);
    ASSERT_FALSE(WaitForWindow("^placed.qp7:Data").empty());
    ASSERT_EQ(Key("ctrl+q"), 0);
    ASSERT_EQ(WaitForEnd(), 0) << "nothing is left to save";
  }
}

// SIGTERM while the New Chart dialog is up: the dialog ends as cancelled,
// the quit asks about the changed notebook as Quit does, and the program
// ends with status 0 once answered.
TEST_F(Journey, SigtermWhileTheNewChartDialogIsUpQuitsWithStatusZero) {
  ASSERT_TRUE(Start());
  for (int row = 1; row <= 3; ++row) {
    ASSERT_EQ(ClickCell(1, row), 0);
    ASSERT_EQ(Type(std::to_string(row * 2)), 0);
    ASSERT_EQ(Key("Return"), 0);
  }
  ASSERT_EQ(Key("ctrl+m"), 0);
  ASSERT_FALSE(WaitForWindow("New Chart").empty());
  // Other windows bear the program's name too: the question is the new one.
  const std::vector<std::string> before = VisibleAll(kAlertTitle);
  kill(program_.pid, SIGTERM);
  EXPECT_TRUE(WaitUntilGone("New Chart"));
  const std::string ask = WaitForNewWindow(kAlertTitle, before);
  ASSERT_FALSE(ask.empty()) << "the quit asks about the changed notebook";
  ASSERT_EQ(Click(ask, kDontSave), 0);
  EXPECT_EQ(WaitForEnd(), 0);
  EXPECT_EQ(SaveLeftovers(home_), std::vector<std::string>());
}

// A Save that fails: the notebook's folder made read-only under it (for
// root too, through the immutable attribute). Control-S shows why, and once
// the alert is answered the Save As dialog; the work saved there is kept.
class FailedSave : public Journey {
 protected:
  void TearDown() override {
    if (!shut_.empty()) {
      (void)std::system(("chattr -i '" + shut_ + "' 2>/dev/null; chmod 755 '" + shut_ + "'").c_str());
    }
    Journey::TearDown();
  }
  // Makes the folder read-only; false when it stays writable to us.
  bool ShutFolder(const std::string& folder) {
    shut_ = folder;
    (void)std::system(("chmod 555 '" + folder + "'").c_str());
    if (getuid() == 0 && std::system(("chattr +i '" + folder + "' 2>/dev/null").c_str()) != 0) return false;
    return access(folder.c_str(), W_OK) != 0 || getuid() == 0;
  }
  std::string shut_;
};

TEST_F(FailedSave, TheAlertIsFollowedBySaveAsAndTheWorkIsKeptThere) {
  ASSERT_TRUE(Start());
  const std::string folder = home_ + "/shut", path = folder + "/work.qp7", kept = home_ + "/Kept.qp7";
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  ASSERT_EQ(ClickCell(1, 1), 0);
  ASSERT_EQ(Type("7"), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_EQ(Key("ctrl+shift+s"), 0);
  ASSERT_TRUE(AnswerFileDialog("Save", path));
  ASSERT_FALSE(WaitForWindow("^work.qp7:Data").empty());
  if (!ShutFolder(folder)) GTEST_SKIP() << "the folder cannot be made read-only here";

  ASSERT_EQ(ClickCell(1, 1), 0);
  ASSERT_EQ(Type("8"), 0);
  ASSERT_EQ(Key("Return"), 0);
  const std::vector<std::string> before = VisibleAll(kAlertTitle);
  ASSERT_EQ(Key("ctrl+s"), 0);
  const std::string alert = WaitForNewWindow(kAlertTitle, before);
  ASSERT_FALSE(alert.empty()) << "the failure is told";
  Focus(alert);
  ASSERT_EQ(Key("Return"), 0);  // OK
  ASSERT_TRUE(AnswerFileDialog("Save", kept)) << "Save As follows the alert";
  ASSERT_FALSE(WaitForWindow("^Kept.qp7:Data").empty()) << "saved: no \"*\" in the title";
  ASSERT_EQ(Key("ctrl+q"), 0);
  ASSERT_EQ(WaitForEnd(), 0) << "nothing is left to save";
  journey::SavedSheet saved = journey::ReadSavedSheet(kept, 1, 1);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][1], "8");
}

}  // namespace
