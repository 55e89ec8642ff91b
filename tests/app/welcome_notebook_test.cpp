// The first start with no preferences opens the welcome notebook; File New
// then opens the default notebook as a new document when there is one, and
// an empty notebook when there is none.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "docfiles/required_events.h"
#include "document/notebook.h"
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
    Files::SetUp();
    names_ = res::Open(QP_WELCOME_RSRC);  // the names, above the program's own
    ASSERT_NE(names_, 0);
    files::Ref folder{};
    ASSERT_EQ(GetAppPackageParentDir(&folder), kNoErr);
    welcome_ = files::RefPath(folder) + "/shell-welcome-test.qp7";
    default_ = files::RefPath(folder) + "/shell-default-test.qp7";
  }
  void TearDown() override {
    std::remove(welcome_.c_str());
    std::remove(default_.c_str());
    if (names_) res::Close(names_);
    Files::TearDown();
  }
  static std::string Title() {
    const uint8_t* t = NoteBookPtr(GetCurrentNoteBook())->title;
    return std::string(reinterpret_cast<const char*>(t + 1), t[0]);
  }
  ResFileRef names_ = 0;
  std::string welcome_, default_;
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
  EXPECT_EQ(WindowStatePtr(GetCurrentDocumentWindow())->fileSpec.name[0], 0);
}

}  // namespace
