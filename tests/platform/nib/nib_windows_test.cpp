// Windows made from layouts: the window server's window with the layout's
// class, bounds and title, and the registered factory asked for each control.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/layouts/nib_format.h"
#include "platform/nib/nib_windows.h"
#include "platform/resources/resource_format.h"

namespace {

// One call of the factory; the order of the records is the order in which the controls were made.
struct Made {
  WindowRef window;
  int32_t id;
  uint32_t parent;
};
// The factory is a plain function without a data pointer, so it reports through these globals,
// which SetUp resets before each test.
std::vector<Made> gMade;
int32_t gFailAt = -1;  // the control id the factory refuses

// A refused control is not recorded. One that is made gets 100 plus the number of records
// including its own, so the first is 101 and the second 102, and a later call can be matched to
// its parent by that number.
OSStatus Factory(WindowRef window, const nib::ControlLayout& layout, uint32_t parent, uint32_t* out) {
  if (layout.controlID.id == gFailAt) return kParamErr;
  gMade.push_back({window, layout.controlID.id, parent});
  *out = 100 + uint32_t(gMade.size());
  return kNoErr;
}

// Asking for the window after 0 gives the first one, and 0 comes back after the last.
int WindowCount() {
  int n = 0;
  for (WindowRef w = win::GetNextWindow(0); w; w = win::GetNextWindow(w)) n++;
  return n;
}

class WindowFromLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    nib::SetLayoutFile("");
    ASSERT_EQ(nib::Open("sample", &ref), kNoErr);
    gMade.clear();
    gFailAt = -1;
    nib::SetControlFactory(Factory);
  }
  void TearDown() override {
    // The factory is registered for the whole process, so it is taken away again for the tests
    // that follow.
    nib::SetControlFactory(nullptr);
    nib::Close(ref);
  }
  nib::NibRef ref = 0;
};

TEST_F(WindowFromLayout, TheSampleDialogIsMadeHiddenWithEveryControl) {
  WindowRef w = 0;
  ASSERT_EQ(nib::CreateWindowFromLayout(ref, "Sample Dialog", &w), kNoErr);
  ASSERT_TRUE(win::IsValidWindow(w));
  EXPECT_FALSE(win::IsWindowVisible(w));
  EXPECT_EQ(win::GetWindowClass(w), win::kMovableModalWindowClass);
  EXPECT_EQ(win::GetWindowTitle(w), "Sample Dialog");
  Rect content;
  ASSERT_EQ(win::GetWindowBounds(w, win::kContentRgn, &content), kNoErr);
  EXPECT_EQ(content.top, 100);
  EXPECT_EQ(content.right, 420);

  ASSERT_EQ(gMade.size(), 4u);
  const int32_t order[] = {2, 3, 1003, 1};  // as the layout lists them
  for (size_t i = 0; i < 4; i++) {
    EXPECT_EQ(gMade[i].id, order[i]);
    EXPECT_EQ(gMade[i].window, w);
    // A parent of 0 means that the control sits directly in the window.
    EXPECT_EQ(gMade[i].parent, 0u);
  }
  // The caller owns the window made from a layout and must dispose of it; otherwise it would still
  // be counted by WindowCount.
  win::DisposeWindow(w);
}

TEST_F(WindowFromLayout, FailuresLeaveNoWindowBehind) {
  int before = WindowCount();
  WindowRef w = 99;
  // Control 1003 is third in the layout's order, so the window and two controls already exist when
  // the factory refuses. The window must be taken back, the reference cleared, and the factory's
  // own error passed on.
  gFailAt = 1003;
  EXPECT_EQ(nib::CreateWindowFromLayout(ref, "Sample Dialog", &w), kParamErr);
  EXPECT_EQ(w, 0u);
  EXPECT_EQ(WindowCount(), before);

  nib::SetControlFactory(nullptr);
  EXPECT_EQ(nib::CreateWindowFromLayout(ref, "Sample Dialog", &w), nib::kNibNoControlFactoryErr);
  // There is still no factory here, yet the missing layout is what gets reported, so the name is
  // looked up before the factory is needed.
  EXPECT_EQ(nib::CreateWindowFromLayout(ref, "No Such Window", &w), nib::kNibObjectNotFoundErr);
  EXPECT_EQ(WindowCount(), before);
}

TEST_F(WindowFromLayout, EmbeddedControlsAreMadeAfterTheirParentAndGetItsReference) {
  // Children are held by value, so the tree is filled from the inside out: a change to a child
  // after it was copied into its parent would be lost.
  nib::ControlLayout inner, pane, box;
  inner.kind = nib::kCheckBox;
  inner.controlID.id = 3;
  pane.kind = nib::kUserPane;
  pane.controlID.id = 2;
  pane.children = {inner};
  box.kind = nib::kGroupBox;
  box.controlID.id = 1;
  box.children = {pane};
  nib::NibContents c;
  // The check box with id 3 stands in the layout twice, once inside the pane and once directly in
  // the window, so it must be made twice with different parents.
  c.windows = {nib::WindowLayout{"W", win::kPlainWindowClass, 0, {10, 10, 50, 50}, "", {box, inner}}};
  std::string data, file, reason;
  ASSERT_TRUE(nib::BuildNib(c, &data, &reason)) << reason;
  ASSERT_TRUE(res::BuildResourceFile({{nib::kNibResourceType, 128, "nested", data}}, &file, &reason));
  std::string path = std::string(::testing::TempDir()) + "nib_windows_test.rsrc";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
  nib::SetLayoutFile(path);
  nib::NibRef nested = 0;
  ASSERT_EQ(nib::Open("nested", &nested), kNoErr);

  WindowRef w = 0;
  ASSERT_EQ(nib::CreateWindowFromLayout(nested, "W", &w), kNoErr);
  // Each control is followed by its children before its next sibling: box 1, pane 2, check box 3,
  // and then the second check box 3, whose parent is 0 again.
  ASSERT_EQ(gMade.size(), 4u);
  EXPECT_EQ(gMade[0].id, 1);
  EXPECT_EQ(gMade[0].parent, 0u);
  EXPECT_EQ(gMade[1].id, 2);
  EXPECT_EQ(gMade[1].parent, 101u);  // the group box
  EXPECT_EQ(gMade[2].id, 3);
  EXPECT_EQ(gMade[2].parent, 102u);  // the pane
  EXPECT_EQ(gMade[3].id, 3);
  EXPECT_EQ(gMade[3].parent, 0u);
  // The window and the nested nib are this test's own; TearDown closes only the sample nib.
  win::DisposeWindow(w);
  nib::Close(nested);
  std::remove(path.c_str());
  nib::SetLayoutFile("");
}

}  // namespace
