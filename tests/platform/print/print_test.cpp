// The print session: its brackets, its page format and the pages it writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/graphics/quickdraw.h"
#include "platform/print/print.h"

namespace {

TEST(PrintSession, BracketsMustNestAndEachPageHasAPort) {
  std::string path = std::string(QP_BUILD_DIR) + "/print_session_" + std::to_string(getpid()) + ".pdf";
  prt::Session* s = prt::OpenSession(path, prt::DefaultPageFormat());
  ASSERT_TRUE(s);
  EXPECT_EQ(prt::OpenPage(s), prt::kPrintError);  // no document yet
  ASSERT_EQ(prt::OpenDocument(s), prt::kNoErr);
  EXPECT_EQ(prt::PagePort(s), nullptr);
  for (int page = 0; page < 2; ++page) {
    ASSERT_EQ(prt::OpenPage(s), prt::kNoErr);
    EXPECT_EQ(prt::OpenPage(s), prt::kPrintError);
    gfx::Port port = prt::PagePort(s);
    ASSERT_TRUE(port);
    gfx::SetPort(port);
    gfx::FrameRect(Rect{10, 10, 50, 50});
    EXPECT_EQ(prt::ClosePage(s), prt::kNoErr);
  }
  EXPECT_EQ(prt::CloseDocument(s), prt::kNoErr);
  EXPECT_EQ(prt::PagesPrinted(s), 2);
  prt::CloseSession(s);
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_TRUE(f);
  char head[5] = {0};
  EXPECT_EQ(std::fread(head, 1, 4, f), 4u);
  std::fclose(f);
  EXPECT_STREQ(head, "%PDF");
  std::remove(path.c_str());
}

TEST(PrintSession, TheAdjustedRectangleIsThePrintableAreaTruncated) {
  prt::PageFormat f;
  f.left = 18.5, f.top = 18.2, f.right = 594.9, f.bottom = 774.9;
  Rect r = prt::AdjustedPageRect(f);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 576);
  EXPECT_EQ(r.bottom, 756);
  EXPECT_EQ(prt::OpenSession("", f), nullptr);
}

}  // namespace
