// The first start with no preferences opens the welcome notebook; File New
// then opens the default notebook as a new document when there is one, and
// an empty notebook when there is none.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ui/windows/notebook_file.h"
#include "docfiles/required_events.h"
#include "document/notebook.h"
#include "document/sheet_tokens.h"
#include "drawkit/element_table.h"
#include "sheet/sheet_popups.h"
#include "sheet/sheet_selection.h"
#include "file_commands_fixture.h"
#include "foundation/bundle_folders.h"
#include "platform/files/files.h"
#include "platform/resources/resources.h"
#include "prefs/prefs_file.h"

namespace {

using filetest::Command;

class WelcomeNotebook : public filetest::Files {
 protected:
  void SetUp() override {
    firstStart_ = true;
    Files::SetUp();
    names_ = res::Open(QP_WELCOME_RSRC);  // the names, above the program's own
    ASSERT_NE(names_, 0);
    files::Ref folder{};
    ASSERT_EQ(GetAppPackageParentDir(&folder), kNoErr);
    // Both cases put their notebooks where the program looks for them, in
    // folders every test process shares: one case at a time holds them.
    folderLock_ = open(files::RefPath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folderLock_, 0);
    ASSERT_EQ(flock(folderLock_, LOCK_EX), 0);
    welcome_ = files::RefPath(folder) + "/shell-welcome-test.qp7";
    default_ = files::RefPath(folder) + "/shell-default-test.qp7";
  }
  void TearDown() override {
    std::remove(welcome_.c_str());
    std::remove(default_.c_str());
    std::remove(shipped_.c_str());
    if (names_) res::Close(names_);
    if (folderLock_ >= 0) close(folderLock_);  // lets the other case go on
    Files::TearDown();
  }
  static std::string Title() {
    const uint8_t* t = NoteBookPtr(GetCurrentNoteBook())->title;
    return std::string(reinterpret_cast<const char*>(t + 1), t[0]);
  }
  ResFileRef names_ = 0;
  int folderLock_ = -1;
  std::string welcome_, default_;
  // The welcome notebook as an installed program has it, in its package.
  std::string shipped_ = res::BundleFolder() + "/Resources/shell-welcome-test.qp7";
};

TEST_F(WelcomeNotebook, AFirstStartOpensItAndNewOpensTheDefaultNotebook) {
  ASSERT_TRUE(gFirstTimeThrough);  // no preferences file was found
  const bool first = gFirstTimeThrough;
  gFirstTimeThrough = false;
  MakeSaved(welcome_, {"Hello"});
  CloseEveryDocument();
  gFirstTimeThrough = first;

  // The desktop's start with no document.
  ASSERT_EQ(HandleOpenApp(), 0);
  EXPECT_EQ(Title(), "Welcome");
  EXPECT_EQ(Text(0, 0), "Hello");
  EXPECT_FALSE(gFirstTimeThrough);
  EXPECT_FALSE(Dirty());

  // No default notebook: New makes an empty one.
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  EXPECT_EQ(Title().rfind("Notebook ", 0), 0u) << Title();
  EXPECT_EQ(Text(0, 0), "");

  // With one, New opens a copy of it, untitled.
  ASSERT_EQ(std::rename(welcome_.c_str(), default_.c_str()), 0);
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  EXPECT_EQ(Title().rfind("Notebook ", 0), 0u) << Title();
  EXPECT_EQ(Text(0, 0), "Hello");
  EXPECT_EQ(NotebookFilePath(GetCurrentNoteBook()), "");
}

// The welcome notebook the program ships stands in its package: a first
// start opens it on its drawing page, with its table on the data sheet.
TEST_F(WelcomeNotebook, TheShippedOneOpensFromThePackageOnItsPage) {
  ASSERT_TRUE(gFirstTimeThrough);
  {
    std::ifstream in(QP_WELCOME_NOTEBOOK, std::ios::binary);
    std::ofstream out(shipped_, std::ios::binary);
    ASSERT_TRUE(in && out);
    out << in.rdbuf();
  }
  CloseEveryDocument();
  ASSERT_EQ(HandleOpenApp(), 0);
  EXPECT_EQ(Title(), "Welcome");
  ASheetToken front;
  GetFrontSheet(GetCurrentDocumentWindow(), &front);
  EXPECT_EQ(front.kind, kTokenDrawing);
  const ElementTableHeader* head = TableHeader(WindowElementTable(GetCurrentDocumentWindow()));
  ASSERT_NE(head, nullptr);
  EXPECT_GE(head->first, 0) << "the page holds its texts";
  PickSheet(kMenuKindData, 1);
  EXPECT_EQ(Text(0, 1), "Rainfall (mm)");
  EXPECT_EQ(Text(1, 0), "Aberdeen");
}

}  // namespace
