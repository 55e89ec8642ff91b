// Screens' zoom rectangles, the application package and the folders beside
// it, and justified text.
#include "foundation/bundle_folders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/justified_text.h"
#include "foundation/screenutils.h"
#include "platform/graphics/port.h"
#include "platform/resources/resources.h"
#include "platform/windows/screens.h"

namespace {

// Checks three separate helpers against state the whole process shares: the list of screens, the
// folder holding the package and the current drawing port. Each test sets up what it needs and
// puts it back at its end, so that later tests start from the usual state. R takes top, left,
// bottom, right, in that order, and casts each to int16_t because braces refuse a narrowing int.
Rect R(int top, int left, int bottom, int right) {
  return Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
}

}  // namespace

TEST(ZoomRects, EachScreenZoomsToItsAvailableArea) {
  // The first screen loses 22 rows at the top and 40 at the bottom; the second, to its right from
  // 1440, is available whole.
  win::ScreenInfo screens[2] = {{R(0, 0, 900, 1440), R(22, 0, 860, 1440), 32},
                                {R(0, 1440, 1080, 3360), R(0, 1440, 1080, 3360), 32}};
  win::SetScreens(screens, 2);
  EXPECT_TRUE(gfx::EqualRect(GetMaxZoomRectForDevice(0), R(22, 0, 860, 1440)));
  EXPECT_TRUE(gfx::EqualRect(GetMaxZoomRectForRect(R(100, 2000, 200, 2100)), R(0, 1440, 1080, 3360)));
  // A rectangle touching neither screen gets an empty answer, not the nearest screen.
  EXPECT_TRUE(gfx::EmptyRect(GetMaxZoomRectForRect(R(-500, -500, -400, -400))));
  EXPECT_TRUE(gfx::EmptyRect(GetMaxZoomRectForWindow(0)));
  win::ResetScreens();
}

TEST(AppFolders, SubFoldersBesideThePackageAreFoundOrMade) {
  std::string bundle = res::BundleFolder();
  ASSERT_FALSE(bundle.empty());
  files::Spec spec;
  EXPECT_EQ(GetAppPackageFSSpec(&spec), 0);
  files::Ref parent;
  EXPECT_EQ(GetAppPackageParentDir(&parent), 0);
  std::string parentPath = files::RefPath(parent);
  EXPECT_EQ(parentPath + "/bundle", bundle);

  const std::string name = "qp-subfolder-test";
  std::string path = parentPath + "/" + name;
  // Clears what an interrupted run may have left; otherwise the lookup that must not find the
  // folder would find it.
  std::remove(path.c_str());
  int16_t volume = 0;
  int32_t id = 0;
  EXPECT_EQ(GetAppSubFolder(name, &volume, &id, false), files::kFileNotFoundErr);
  EXPECT_EQ(GetAppSubFolder(name, nullptr, &id, true), kParamErr);
  EXPECT_EQ(GetAppSubFolder(name, &volume, &id, true), 0);
  std::string made;
  ASSERT_EQ(files::FolderPath(id, &made), 0);
  EXPECT_EQ(made, path);
  int32_t again = 0;
  EXPECT_EQ(GetAppSubFolder(name, &volume, &again, false), 0);
  EXPECT_EQ(again, id);
  // remove also deletes an empty folder, which frees the path for the plain file created next.
  std::remove(path.c_str());

  // A file of that name is not taken for a folder, and nothing is made.
  ASSERT_EQ(files::Create(path, 0, 0), 0);
  EXPECT_EQ(GetAppSubFolder(name, &volume, &id, true), files::kDuplicateNameErr);
  files::CatalogInfo info;
  ASSERT_EQ(files::GetCatalogInfo(path, &info), 0);
  EXPECT_FALSE(info.isFolder);
  std::remove(path.c_str());
  // An empty name is refused even with leave to make the folder.
  EXPECT_EQ(GetSubFolder(files::kVolumeRef, files::kRootFolderId, "", &id, true), kParamErr);
}

TEST(JustifiedText, LinesWrapAndStopBelowTheBox) {
  gfx::Port port = gfx::NewPort(200, 100);
  // Text is measured and drawn in the current port, so the port is set before the size is chosen.
  gfx::SetPort(port);
  gfx::TextSize(12);
  const std::string text = "one two three four five six seven eight nine ten eleven twelve";
  // A box two lines high shows two lines of the many the text needs.
  int16_t tall = DrawWithJustification(text.data(), int32_t(text.size()), R(0, 0, 100, 60), kJustLeft, false);
  // The answer is the number of lines drawn; only the height differs from the call before, 30
  // instead of 100.
  int16_t two = DrawWithJustification(text.data(), int32_t(text.size()), R(0, 0, 30, 60), kJustLeft, false);
  EXPECT_GT(tall, 2);
  EXPECT_EQ(two, 2);
  EXPECT_EQ(DrawWithJustification(text.data(), 0, R(0, 0, 30, 60), kJustLeft, false), 0);
  EXPECT_EQ(GetActualJustification(kJustDefault), kJustDefault);
  EXPECT_EQ(GetActualJustification(kJustRight), kJustRight);
  EXPECT_TRUE(MenuManagerSendsBoundsToDefProc());
  // The port stops being current before it is disposed of, so no later drawing goes to a dead
  // port.
  gfx::SetPort(nullptr);
  gfx::DisposePort(port);
}
