// The default and welcome notebooks open from beside the application
// package as new, untitled documents; without the file nothing opens.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
  std::string path;
  void SetUp() override {
    DocumentFiles::SetUp();
    names = res::Open(QP_TEST_RSRC);  // the names, above the program's own
    ASSERT_NE(names, 0);
    files::Ref folder{};
    ASSERT_EQ(GetAppPackageParentDir(&folder), kNoErr);
    path = files::RefPath(folder) + "/default-notebook-test.qp7";
  }
  void TearDown() override {
    SetWelcomeDocumentFlag(nullptr);
    std::remove(path.c_str());
    res::Close(names);
    DocumentFiles::TearDown();
  }
  std::string Title() const {
    const uint8_t* t = NoteBookPtr(notebook())->title;
    return std::string(reinterpret_cast<const char*>(t + 1), t[0]);
  }
};

TEST_F(DefaultNotebook, OpensAsANewUntitledDocumentAndTheWelcomeOnlyOnce) {
  EXPECT_EQ(OpenDefault(), 0);  // no file yet: nothing opens
  ASSERT_EQ(Enter(1, 1, "42"), 0);
  ASSERT_EQ(SaveAs(path), 1);
  CloseCurrent();

  ASSERT_EQ(OpenDefault(), 1);
  EXPECT_EQ(double(Cell(1, 1).number.value), 42.0);
  const std::string first = Title();
  EXPECT_EQ(first.rfind("Notebook ", 0), 0u) << first;
  EXPECT_EQ(WindowStatePtr(Front())->fileSpec.name[0], 0);  // no file of its own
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

}  // namespace
