#include "platform/nav/nav.h"

#include <gtest/gtest.h>

namespace {

class NavTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nav::SetBackend(nullptr, nullptr);
    nav::ClearHeadlessReplies();
  }
};

TEST_F(NavTest, HeadlessAnswersInOrderThenCancels) {
  nav::PushHeadlessReply({true, {"/tmp/a.qp7", "/tmp/b.qp7"}, 1});
  nav::PushHeadlessReply({false, {"/tmp/ignored"}, 0});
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
  nav::PushHeadlessReply({true, {"/tmp/x.qp7", "/tmp/y.qp7"}, 0});
  nav::PushHeadlessReply({true, {}, 0});
  nav::SaveRequest save;
  save.name = "Notebook 1";
  nav::Reply reply = nav::RunSaveDialog(save);
  ASSERT_TRUE(reply.accepted);
  ASSERT_EQ(reply.paths.size(), 1u);
  EXPECT_EQ(reply.paths[0], "/tmp/x.qp7");
  EXPECT_EQ(nav::LastHeadlessSaveRequest().name, "Notebook 1");
  EXPECT_FALSE(nav::RunSaveDialog(save).accepted);  // accepted without a path
}

nav::Reply FakeOpen(const nav::OpenRequest&) { return {true, {"/backend"}, 0}; }

TEST_F(NavTest, InstalledBackendAnswers) {
  nav::SetBackend(FakeOpen, nullptr);
  EXPECT_EQ(nav::RunOpenDialog({}).paths[0], "/backend");
  nav::SetBackend(nullptr, nullptr);
  EXPECT_FALSE(nav::RunOpenDialog({}).accepted);
}

}  // namespace
