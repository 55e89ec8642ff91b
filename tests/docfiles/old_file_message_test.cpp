// The message window shown when a notebook of an older format is opened:
// how it looks, and that its check box stops it for the rest of the run.
#include <gtest/gtest.h>

#include <string>

#include "docfiles/notebook_read.h"
#include "document_files_fixture.h"
#include "platform/controls/controls.h"
#include "platform/windows/windows.h"
#include "tests/support/reference_images.h"
#include "tests/support/window_images.h"

namespace {

using namespace filesfixture;

void ClickControl(WindowRef w, int32_t id) {
  ControlRef c = 0;
  ASSERT_EQ(ctl::GetControlByID(w, ctl::ControlID{FourCC("flms"), id}, &c), 0);
  winimages::ClickControl(w, c);
}

TEST_F(DocumentFiles, TheOldFileMessageLooksAsItsReferenceAndItsBoxStopsIt) {
  WindowRef w = MakeOldFileMessage();
  ASSERT_TRUE(w);
  win::ShowWindow(w);
  cairo_surface_t* s = winimages::RenderControls(w);
  // By hand: the message's lines run across the top of the window.
  refimages::Box ink = refimages::InkBounds(s, 0xFFFFFF, {0, 0, 400, 110});
  EXPECT_GT(ink.right - ink.left, 200);
  const std::string name = "old_file_message.png";
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/" + name,
                                                            std::string(QP_BUILD_DIR) + "/" + name, 64);
  EXPECT_LT(d.farFraction, 0.01);

  ASSERT_EQ(showFileLibMsg, 1);
  ClickControl(w, 2);  // do not show again
  ClickControl(w, 1);  // OK
  RunOldFileMessage(w);
  EXPECT_EQ(showFileLibMsg, 0);
  EXPECT_FALSE(win::IsValidWindow(w));
  // Unticked again in the next one, it shows again.
  w = MakeOldFileMessage();
  ASSERT_TRUE(w);
  ClickControl(w, 2);
  ClickControl(w, 2);
  ClickControl(w, 1);
  RunOldFileMessage(w);
  EXPECT_EQ(showFileLibMsg, 1);
}

}  // namespace
