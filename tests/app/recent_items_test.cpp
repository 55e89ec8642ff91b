// The Open Recent submenu: what the stored list keeps, what the submenu
// shows, opening a recent file and one that went away, clearing, and the
// submenu as it is drawn.
#include <gtest/gtest.h>

#include <cairo.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/recent_items.h"
#include "file_commands_fixture.h"
#include "menu_fixture.h"
#include "platform/cf/prefs.h"

namespace {

using filetest::Command;

// Drives the Open Recent list through its own calls and looks at it from two sides: the paths kept
// in the preferences and the rows shown in the submenu. The two can differ, since the store keeps
// more entries than the submenu shows and also keeps files that have gone from the disk. The tests
// put real files under home_, because a path with no file behind it is refused. Both views are
// read afresh at the moment of the check, so the order of adding, deleting and checking decides
// what is seen.
class RecentItems : public filetest::Files {
 protected:
  // The folder must be a single name, as mkdir makes one level; when it is there already the call
  // fails harmlessly and the file is still written. The content is no notebook, so these files
  // serve for listing, not for opening.
  std::string MakeFile(const std::string& folder, const std::string& name) {
    std::string dir = home_ + "/" + folder;
    ::mkdir(dir.c_str(), 0700);
    std::string path = dir + "/" + name;
    std::ofstream(path) << "x";
    return path;
  }
  // Menu items count from 1. A separator is given as "-", so one comparison checks names, order
  // and layout; an empty list reads as {"-", "Clear Menu"}.
  static std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (MenuItemIndex i = 1; i <= menus::CountMenuItems(gRecentItemsMenu); ++i)
      texts.push_back(menus::IsSeparator(gRecentItemsMenu, i) ? "-" : menus::GetMenuItemText(gRecentItemsMenu, i));
    return texts;
  }
  // Reads the preferences and not the menu, so hidden entries appear here too. A missing key gives
  // an empty vector, the same as an empty list.
  static std::vector<std::string> Stored() {
    std::vector<std::string> paths;
    prefs::Value list;
    if (prefs::Get(kRecentDocsKey, &list))
      for (const prefs::Value& e : list.items) paths.push_back(e.Find("Alias")->bytes);
    return paths;
  }
};

TEST_F(RecentItems, TwelveStoredShowEightAndTheStoredListIsCapped) {
  ASSERT_NE(gRecentItemsMenu, 0u);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"-", "Clear Menu"}));
  // Twelve is above the eight rows shown but below the stored cap: the store holds all of them
  // while the submenu stops at n5.
  for (int i = 1; i <= 12; ++i) ASSERT_EQ(AddRecentItem(MakeFile("many", "n" + std::to_string(i) + ".qp7")), 0);
  EXPECT_EQ(Stored().size(), 12u);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"n12.qp7", "n11.qp7", "n10.qp7", "n9.qp7", "n8.qp7", "n7.qp7",
                                               "n6.qp7", "n5.qp7", "-", "Clear Menu"}));
  // Forty different files have now been added. With n40 first and n9 last the store holds 40 - 9 +
  // 1 = 32 paths, and n1 to n8 have dropped off the end.
  for (int i = 13; i <= 40; ++i) AddRecentItem(MakeFile("many", "n" + std::to_string(i) + ".qp7"));
  std::vector<std::string> stored = Stored();
  ASSERT_EQ(stored.size(), kRecentItemsStored);
  EXPECT_EQ(stored.front(), home_ + "/many/n40.qp7");
  EXPECT_EQ(stored.back(), home_ + "/many/n9.qp7");
  // What is kept is written out for the next run.
  prefs::ForgetForTesting();
  EXPECT_EQ(Stored(), stored);
}

TEST_F(RecentItems, AFileIsOneEntryAndANamesakeInAnotherFolderStays) {
  const std::string a = MakeFile("a", "Report.qp7"), b = MakeFile("b", "Report.qp7"), c = MakeFile("a", "Other.qp7");
  AddRecentItem(a);
  AddRecentItem(b);
  AddRecentItem(c);
  EXPECT_EQ(Stored(), (std::vector<std::string>{c, b, a}));
  AddRecentItem(a);  // again: to the top, once
  EXPECT_EQ(Stored(), (std::vector<std::string>{a, c, b}));
  // The same file by another way to it is the same entry.
  ASSERT_EQ(::symlink(a.c_str(), (home_ + "/link.qp7").c_str()), 0);
  AddRecentItem(home_ + "/link.qp7");
  // The linked file was already on top, so nothing moves; an entry under the link's own path would
  // have been a fourth one at the front.
  EXPECT_EQ(Stored(), (std::vector<std::string>{a, c, b}));
  // Rows carry the file name without its folder, so the two namesakes look alike and are told
  // apart by position alone.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Report.qp7", "Other.qp7", "Report.qp7", "-", "Clear Menu"}));
  EXPECT_NE(AddRecentItem(home_ + "/missing.qp7"), 0);
  EXPECT_EQ(Stored().size(), 3u);
}

TEST_F(RecentItems, GoneFilesAreHiddenAWrongValueIsDroppedAndClearEmptiesTheList) {
  const std::string kept = MakeFile("g", "Kept.qp7"), gone = MakeFile("g", "Gone.qp7");
  AddRecentItem(kept);
  AddRecentItem(gone);
  ASSERT_EQ(::unlink(gone.c_str()), 0);
  // Adding again has the submenu built anew, which is when the deleted file loses its row; it also
  // moves kept above gone in the store.
  AddRecentItem(kept);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Kept.qp7", "-", "Clear Menu"}));
  EXPECT_EQ(Stored(), (std::vector<std::string>{kept, gone}));  // hidden, not forgotten

  // Clearing takes the hidden entry as well as the visible one.
  ASSERT_EQ(Command(FourCC("ORCM")), ev::kNoErr);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"-", "Clear Menu"}));
  EXPECT_TRUE(Stored().empty());

  AddRecentItem(kept);
  prefs::Set(kRecentDocsKey, prefs::Value::String("not a list"));
  EXPECT_EQ(RecentItems_PopulateMenu(gRecentItemsMenu, kRecentDocsKey, 0), 0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"-", "Clear Menu"}));
  prefs::Value value;
  // Asked for directly, because Stored() gives an empty vector for a missing key too: the wrong
  // value has to be removed, not just skipped.
  EXPECT_FALSE(prefs::Get(kRecentDocsKey, &value));
  EXPECT_EQ(RecentItems_PopulateMenu(0, kRecentDocsKey, 0), kRecentParamErr);
  EXPECT_EQ(RecentItems_Update(nullptr, kept, false), kRecentParamErr);
}

TEST_F(RecentItems, SavedAndOpenedNotebooksComeFirstAndOpenFromTheSubmenu) {
  const std::string first = home_ + "/First.qp7", second = home_ + "/Second.qp7";
  MakeSaved(first, {"one"});
  MakeSaved(second, {"two"});
  // AddRecentItem is not called in this test; saving the notebooks put them in the list, the
  // latest first.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Second.qp7", "First.qp7", "-", "Clear Menu"}));
  while (WindowRef w = GetCurrentDocumentWindow()) SendWindowMessage(w, kMsgClose, 0);

  // Item 2 is First: it opens and comes to the top.
  ASSERT_EQ(HandleCommandFromMenu(ev::Command{menus::kCommandFromMenu, 0, gRecentItemsMenu, 2, 0}), ev::kNoErr);
  ASSERT_NE(GetCurrentDocumentWindow(), 0u);
  // The cell's text tells the two notebooks apart: "one" was saved in First, "two" in Second.
  EXPECT_EQ(Text(0, 0), "one");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"First.qp7", "Second.qp7", "-", "Clear Menu"}));

  // A file that went away after the submenu was built: the user is told and
  // the submenu is built again without it.
  ASSERT_EQ(::unlink(second.c_str()), 0);
  // Opening First moved Second down to item 2. The result is 0 although nothing opens, since
  // telling the user counts as having dealt with it.
  EXPECT_EQ(OpenRecentFile(2), 0);
  ASSERT_EQ(filetest::asked.size(), 1u);
  EXPECT_EQ(filetest::asked[0], "\u201CSecond.qp7\u201D could not be found. It may have been moved, renamed or deleted.");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"First.qp7", "-", "Clear Menu"}));
}

TEST_F(RecentItems, TheSubmenuDrawnToPng) {
  for (const char* name : {"Sales 2026.qp7", "Experiment B.qp6", "Notes.qp7"}) AddRecentItem(MakeFile("png", name));
  menus::CalcMenuSize(gRecentItemsMenu);
  const int16_t width = int16_t(menus::GetMenuWidth(gRecentItemsMenu)), height = int16_t(menus::GetMenuHeight(gRecentItemsMenu));
  ASSERT_GT(width, 80);
  // A Rect is top, left, bottom, right, so the height comes before the width.
  Rect rect{0, 0, height, width};
  gfx::Port port = menutest::DrawMenu(gRecentItemsMenu, rect, 0);
  cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  menutest::Paste(shot, port, 0, 0);
  gfx::DisposePort(port);
  cairo_surface_flush(shot);
  // By hand: four rows of text and a separator, the newest first.
  EXPECT_EQ(menus::GetMenuItemText(gRecentItemsMenu, 1), "Notes.qp7");
  // The pixel near the top right corner stands for the background. Ink must span more than half
  // the height, which a single drawn row out of four would not reach.
  refimages::Box ink = refimages::InkBounds(shot, menutest::PixelAt(shot, width - 2, 2), {0, 0, width, height});
  EXPECT_GT(ink.bottom - ink.top, height / 2);
  menutest::ExpectLooksLikeReference(shot, "recent_items_menu");
  cairo_surface_destroy(shot);
}

}  // namespace
