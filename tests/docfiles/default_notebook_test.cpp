// The default and welcome notebooks open as new, untitled documents: the
// default from the user's data folder, else from beside the application
// package; without the file nothing opens.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "ui/windows/notebook_file.h"
#include "docfiles/default_notebook.h"
#include "docfiles/save_road.h"
#include "document_files_fixture.h"
#include "foundation/bundle_folders.h"
#include "platform/files/files.h"
#include "platform/resources/resources.h"

namespace {

using namespace filesfixture;

struct DefaultNotebook : DocumentFiles {
  ResFileRef names = 0;
  std::string path;      // beside the package
  std::string data;      // the user's data folder (XDG_DATA_HOME), private to the test
  std::string userPath;  // the default notebook in the program's folder there
  std::string savedData;
  bool hadData = false;
  int lock = -1;
  void SetUp() override {
    DocumentFiles::SetUp();
    names = res::Open(QP_TEST_RSRC);  // the names, above the program's own
    ASSERT_NE(names, 0);
    files::Ref folder{};
    ASSERT_EQ(GetAppPackageParentDir(&folder), kNoErr);
    path = files::RefPath(folder) + "/default-notebook-test.qp7";
    // The file beside the package has the one name the test's resources
    // give it, and CTest runs these cases side by side: each holds the
    // folder's lock while it uses the file.
    lock = open((files::RefPath(folder) + "/default-notebook-test.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    if (const char* old = std::getenv("XDG_DATA_HOME")) savedData = old, hadData = true;
    data = ::testing::TempDir() + "default_notebook_data_" + std::to_string(getpid());
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    std::string ours;
    ASSERT_EQ(files::FindFolder(files::Folder::kApplicationSupport, true, &ours), kNoErr);
    userPath = ours + "/default-notebook-test.qp7";
  }
  void TearDown() override {
    SetWelcomeDocumentFlag(nullptr);
    std::remove(path.c_str());
    std::system(("rm -rf '" + data + "'").c_str());
    if (hadData) setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    res::Close(names);
    if (lock >= 0) close(lock);  // and with it the lock
    DocumentFiles::TearDown();
  }
  // Saves the notebook with A1 holding the text.
  void SaveNotebook(const std::string& at, const char* a1) {
    ASSERT_EQ(Enter(1, 1, a1), 0);
    ASSERT_EQ(SaveAs(at), 1);
  }
  std::string Title() const {
    const uint8_t* t = NoteBookPtr(notebook())->title;
    return std::string(reinterpret_cast<const char*>(t + 1), t[0]);
  }
};

TEST_F(DefaultNotebook, OpensAsANewUntitledDocumentAndTheWelcomeOnlyOnce) {
  EXPECT_EQ(OpenDefault(), 0);  // no file yet: nothing opens
  SaveNotebook(path, "42");
  CloseCurrent();

  ASSERT_EQ(OpenDefault(), 1);
  EXPECT_EQ(double(Cell(1, 1).number.value), 42.0);
  const std::string first = Title();
  EXPECT_EQ(first.rfind("Notebook ", 0), 0u) << first;
  EXPECT_EQ(NotebookFilePath(GetNoteBookForQPWindow(Front())), "");  // no file of its own
  EXPECT_EQ(IsNotebookNew(Front()), 1);
  EXPECT_FALSE(Dirty());

  bool welcome = true;
  SetWelcomeDocumentFlag(&welcome);
  ASSERT_EQ(OpenDefault(), 1);
  EXPECT_EQ(Title(), "Welcome");
  EXPECT_FALSE(welcome);
  EXPECT_EQ(IsNotebookNew(Front()), 1);
  // The welcome took no number: the next default notebook gets the one
  // after the first's.
  ASSERT_EQ(OpenDefault(), 1);
  const int n = std::stoi(first.substr(9));
  EXPECT_EQ(Title(), "Notebook " + std::to_string(n + 1));
}

// The user's own default notebook (where an installed program's user can
// save one) comes before the one beside the package; the welcome notebook is
// never taken from the user's folder.
TEST_F(DefaultNotebook, TheUsersOwnDefaultComesFirstAndNeverStandsInForTheWelcome) {
  SaveNotebook(path, "42");
  SaveNotebook(userPath, "7");
  CloseCurrent();

  ASSERT_EQ(OpenDefault(), 1);
  EXPECT_EQ(double(Cell(1, 1).number.value), 7.0);
  EXPECT_EQ(NotebookFilePath(GetNoteBookForQPWindow(Front())), "");  // a copy: the user's file is not the document's
  CloseCurrent();

  std::remove(path.c_str());
  bool welcome = true;
  SetWelcomeDocumentFlag(&welcome);
  EXPECT_EQ(OpenDefault(), 0);  // the test's welcome bears the same name, but only beside the package
  SetWelcomeDocumentFlag(nullptr);

  std::remove(userPath.c_str());
  EXPECT_EQ(OpenDefault(), 0);  // both gone: nothing opens
}

}  // namespace
