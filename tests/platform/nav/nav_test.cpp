#include "platform/nav/nav.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

class NavTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nav::SetBackend(nullptr, nullptr);
    nav::ClearHeadlessReplies();
  }
};

TEST_F(NavTest, HeadlessAnswersInOrderThenCancels) {
  nav::PushHeadlessReply({true, {"/tmp/a.qp7", "/tmp/b.qp7"}, 1, -1, {}, {}});
  nav::PushHeadlessReply({false, {"/tmp/ignored"}, 0, -1, {}, {}});
  nav::OpenRequest open;
  open.prompt = "Open";
  open.types = {{"Notebook", {"qp7", "qp6"}}};
  nav::Reply first = nav::RunOpenDialog(open);
  EXPECT_TRUE(first.accepted);
  EXPECT_EQ(first.paths.size(), 2u);
  EXPECT_EQ(first.typeIndex, 1);
  EXPECT_EQ(nav::LastHeadlessOpenRequest().types[0].extensions[1], "qp6");

  nav::Reply cancelled = nav::RunOpenDialog(open);
  EXPECT_FALSE(cancelled.accepted);
  EXPECT_TRUE(cancelled.paths.empty());  // a cancel never carries a path
  EXPECT_FALSE(nav::RunOpenDialog(open).accepted);  // nothing queued
}

TEST_F(NavTest, SaveAnswersOnePathOrCancels) {
  nav::PushHeadlessReply({true, {"/tmp/x.qp7", "/tmp/y.qp7"}, 0, -1, {}, {}});
  nav::PushHeadlessReply({true, {}, 0, -1, {}, {}});
  nav::SaveRequest save;
  save.name = "Notebook 1";
  nav::Reply reply = nav::RunSaveDialog(save);
  ASSERT_TRUE(reply.accepted);
  ASSERT_EQ(reply.paths.size(), 1u);
  EXPECT_EQ(reply.paths[0], "/tmp/x.qp7");
  EXPECT_EQ(nav::LastHeadlessSaveRequest().name, "Notebook 1");
  EXPECT_FALSE(nav::RunSaveDialog(save).accepted);  // accepted without a path
}

bool ShowsText(const nav::FilterItem& item, void* data) {
  ++*static_cast<int*>(data);
  return item.path.size() > 4 && item.path.compare(item.path.size() - 4, 4, ".txt") == 0;
}

// A file the filter hides is refused as the dialog would not offer it; a
// folder is always offered.
TEST_F(NavTest, HeadlessOpenKeepsOnlyWhatTheFilterShows) {
  const std::string folder = ::testing::TempDir() + "nav-filter-" + std::to_string(getpid());
  ::mkdir(folder.c_str(), 0700);
  std::ofstream(folder + "/a.txt") << "a";
  std::ofstream(folder + "/b.qp7") << "b";
  int asked = 0;
  nav::OpenRequest open;
  open.allowMultiple = true;
  open.filter = ShowsText;
  open.filterData = &asked;
  nav::PushHeadlessReply({true, {folder + "/a.txt", folder + "/b.qp7"}, 0, -1, {}, {}});
  nav::PushHeadlessReply({true, {folder + "/b.qp7"}, 0, -1, {}, {}});
  nav::PushHeadlessReply({true, {folder}, 0, -1, {}, {}});
  EXPECT_EQ(nav::RunOpenDialog(open).paths, std::vector<std::string>{folder + "/a.txt"});
  nav::Reply hidden = nav::RunOpenDialog(open);
  EXPECT_FALSE(hidden.accepted);
  EXPECT_TRUE(hidden.paths.empty());
  EXPECT_TRUE(nav::RunOpenDialog(open).accepted);
  EXPECT_EQ(asked, 3);  // the folder was not asked about
  EXPECT_TRUE(nav::DescribeItem(folder).isFolder);
  std::system(("rm -rf '" + folder + "'").c_str());
}

// Each click changes the box, then the event procedure is told, and may
// change the name the dialog shows; the answer holds where the boxes ended.
void NameFollowsBox(const nav::Event& event, nav::Dialog& dialog, void* data) {
  ++*static_cast<int*>(data);
  dialog.SetSaveName(dialog.SaveName() + (dialog.CheckBoxValue(event.checkBox) ? "+" : "-"));
}
void KeepsSecondBoxOn(const nav::Event& event, nav::Dialog& dialog, void*) {
  if (event.checkBox == 1 && !dialog.CheckBoxValue(1)) dialog.SetCheckBoxValue(1, true);
}

TEST_F(NavTest, HeadlessClicksReachTheEventProcedure) {
  int told = 0;
  nav::SaveRequest save;
  save.name = "Report";
  save.checkBox = "Older format";
  save.eventProc = NameFollowsBox;
  save.eventData = &told;
  nav::Reply clicked{true, {"/tmp/"}, 0, -1, {}, {}};
  clicked.clicks = {0, 0, 0};
  nav::PushHeadlessReply(clicked);
  nav::Reply reply = nav::RunSaveDialog(save);
  EXPECT_EQ(told, 3);
  EXPECT_EQ(reply.checkBox, 1);
  EXPECT_EQ(nav::LastHeadlessSaveName(), "Report+-+");
  EXPECT_EQ(reply.paths, std::vector<std::string>{"/tmp/Report+-+"});  // the folder takes the name shown

  nav::OpenRequest open;
  open.checkBoxes = {{"first", false}, {"second", true}};
  open.eventProc = KeepsSecondBoxOn;
  nav::Reply boxes{true, {"/tmp/x"}, 0, -1, {}, {}};
  boxes.clicks = {1, 0, 7};  // a box that is not there is no click
  nav::PushHeadlessReply(boxes);
  EXPECT_EQ(nav::RunOpenDialog(open).checkBoxes, (std::vector<int>{1, 1}));

  // A procedure that cancels ends the dialog: no later click, no answer.
  open.eventProc = [](const nav::Event&, nav::Dialog& dialog, void* data) {
    ++*static_cast<int*>(data);
    dialog.Cancel();
  };
  told = 0;
  open.eventData = &told;
  boxes.clicks = {0, 1};
  nav::PushHeadlessReply(boxes);
  nav::Reply cancelled = nav::RunOpenDialog(open);
  EXPECT_FALSE(cancelled.accepted);
  EXPECT_TRUE(cancelled.paths.empty());
  EXPECT_EQ(told, 1);
}

// A folder answer is one folder that is there: a file, a missing or relative
// path is a cancel, and of several paths the first is kept.
TEST_F(NavTest, FolderAnswersOneFolderThatIsThere) {
  const std::string folder = ::testing::TempDir() + "nav-folder-" + std::to_string(getpid());
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  const std::string file = folder + "/data.txt";
  std::ofstream(file) << "1";
  nav::FolderRequest request;
  request.prompt = "Choose a folder";
  request.acceptLabel = "Choose";
  struct Case {
    nav::Reply reply;
    bool accepted;
  } cases[] = {
      {{true, {folder}, 0, -1, {}, {}}, true},
      {{true, {folder + "/", file}, 0, -1, {}, {}}, true},
      {{true, {file}, 0, -1, {}, {}}, false},
      {{true, {folder + "/missing"}, 0, -1, {}, {}}, false},
      {{true, {"relative"}, 0, -1, {}, {}}, false},
      {{true, {}, 0, -1, {}, {}}, false},
      {{false, {folder}, 0, -1, {}, {}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.paths.empty() ? "(none)" : c.reply.paths[0]);
    nav::PushHeadlessReply(c.reply);
    nav::Reply reply = nav::RunFolderDialog(request);
    EXPECT_EQ(reply.accepted, c.accepted);
    EXPECT_EQ(reply.paths.size(), c.accepted ? 1u : 0u);
    if (c.accepted) { EXPECT_EQ(reply.paths[0], c.reply.paths[0]); }
  }
  EXPECT_EQ(nav::LastHeadlessFolderRequest().prompt, "Choose a folder");
  EXPECT_EQ(nav::LastHeadlessFolderRequest().acceptLabel, "Choose");
  EXPECT_FALSE(nav::RunFolderDialog(request).accepted);  // nothing queued
  std::remove(file.c_str());
  ::rmdir(folder.c_str());
}

nav::Reply FakeFolder(const nav::FolderRequest&) { return {true, {"/no/such/folder"}, 0, -1, {}, {}}; }

nav::Reply FakeOpen(const nav::OpenRequest&) { return {true, {"/backend"}, 0, -1, {}, {}}; }

TEST_F(NavTest, InstalledBackendAnswers) {
  nav::SetBackend(FakeOpen, nullptr);
  EXPECT_EQ(nav::RunOpenDialog({}).paths[0], "/backend");
  nav::SetBackend(nullptr, nullptr);
  EXPECT_FALSE(nav::RunOpenDialog({}).accepted);
  // A backend's folder answer is checked as a headless one is.
  nav::SetBackend(nullptr, nullptr, FakeFolder);
  EXPECT_FALSE(nav::RunFolderDialog({}).accepted);
  nav::SetBackend(nullptr, nullptr);
}

}  // namespace
