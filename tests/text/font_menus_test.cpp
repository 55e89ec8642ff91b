// The font menu of every installed face, the font and instance of its
// items, and the font instance of a text style.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/menus/menus.h"
#include "platform/text/fonts.h"
#include "platform/text/text_layout.h"
#include "text/font_menus.h"

namespace {

// Each test gets menu 300 filled by one atsuAppendFontMenu call, which numbers the submenus it
// makes from 400 up. The submenu count and the lookup cookie it hands back are kept, because
// TearDown needs both to release what was made and the lookups need the cookie.
struct FontMenus : ::testing::Test {
  MenuRef menu = 0;
  Handle cookie = nullptr;
  uint16_t submenus = 0;

  void SetUp() override {
    menu = menus::NewMenu(300, "Font");
    // A fatal failure here skips the test body but not TearDown, which then runs on whatever the
    // call left in the count and the cookie; both start as zero and null.
    ASSERT_EQ(atsuAppendFontMenu(menu, 400, &submenus, &cookie), 0);
  }
  void TearDown() override {
    for (uint16_t i = 0; i < submenus; i++) {
      // The handle is looked up by ID while the menu is still listed under it. DisposeMenu takes
      // the handle, so after DeleteMenu there would be no ID left to find it by.
      MenuRef sub = menus::GetMenuHandle(MenuID(400 + i));
      menus::DeleteMenu(MenuID(400 + i));
      menus::DisposeMenu(sub);
    }
    menus::DisposeMenu(menu);
    EXPECT_EQ(atsuDisposeFontMenuLookupCookie(cookie), 0);
  }
  // The item of a family name, or 0.
  uint16_t ItemOf(const std::string& name) const {
    // Items count from 1, which leaves 0 free for "not found". With duplicate names the first item
    // wins.
    for (uint16_t i = 1; i <= menus::CountMenuItems(menu); i++)
      if (menus::GetMenuItemText(menu, i) == name) return i;
    return 0;
  }
};

TEST_F(FontMenus, AFamilyOfSeveralFacesGetsASubmenuOfItsStyles) {
  int16_t helvetica = txt::FindFamilyByName("Helvetica");
  ASSERT_NE(helvetica, txt::kInvalidFamily);
  // The expected length of the submenu comes from the installed faces themselves, so the test
  // holds for any number of them from three up.
  size_t faces = txt::ListFamilyFonts(helvetica).size();
  ASSERT_GE(faces, 3u);
  uint16_t item = ItemOf("Helvetica");
  ASSERT_NE(item, 0);
  MenuRef sub = menus::GetMenuItemHierarchicalMenu(menu, item);
  ASSERT_NE(sub, 0u);
  EXPECT_EQ(menus::CountMenuItems(sub), faces);
  EXPECT_EQ(menus::GetMenuTitle(sub), "Helvetica");
  EXPECT_EQ(atsuGetFontForFontMenuItem(300, item, cookie, nullptr), 0u) << "an item with a submenu selects no font";
  // The submenu's items select the faces.
  uint16_t instance = 0;
  // A lookup goes by menu ID and item number, so the submenu's own ID is passed here and not 300.
  // Only the family of the face is checked below, not which face comes first.
  txt::FontRef first = atsuGetFontForFontMenuItem(uint16_t(menus::GetMenuID(sub)), 1, cookie, &instance);
  int16_t family = 0;
  ASSERT_TRUE(txt::FontFamilyAndStyle(first, &family, nullptr));
  EXPECT_EQ(family, helvetica);
  EXPECT_EQ(instance, kDefaultFontInstance);
  EXPECT_GE(submenus, 1);
}

TEST_F(FontMenus, AFamilyOfOneFaceIsOneItemAndHiddenFamiliesAreLeftOut) {
  int16_t single = txt::kInvalidFamily;
  std::string name;
  // The conditions run in this order so that name[0] is read only after GetFamilyName has
  // succeeded. A rejected family may leave its name behind, so it is single that tells whether one
  // was found.
  for (int16_t f : txt::ListFamilies())
    if (txt::ListFamilyFonts(f).size() == 1 && txt::GetFamilyName(f, &name) && name[0] != '.') {
      single = f;
      break;
    }
  if (single == txt::kInvalidFamily) GTEST_SKIP() << "every installed family has several faces";
  uint16_t item = ItemOf(name);
  ASSERT_NE(item, 0) << name;
  EXPECT_EQ(menus::GetMenuItemHierarchicalMenu(menu, item), 0u);
  uint16_t instance = 0;
  txt::FontRef font = atsuGetFontForFontMenuItem(300, item, cookie, &instance);
  EXPECT_EQ(font, txt::ListFamilyFonts(single)[0]);
  for (uint16_t i = 1; i <= menus::CountMenuItems(menu); i++) {
    std::string text = menus::GetMenuItemText(menu, i);
    // An empty std::string gives a null character at index 0, so an item without text passes here
    // without a read out of bounds.
    EXPECT_TRUE(text[0] != '.' && text[0] != '%') << text;
  }
  // No entry for an item that is not there.
  uint16_t untouched = 7;
  // The 7 shows that a failed lookup leaves the instance output unwritten as well as returning
  // font 0.
  EXPECT_EQ(atsuGetFontForFontMenuItem(300, 9999, cookie, &untouched), 0u);
  EXPECT_EQ(untouched, 7);
}

TEST(FontInstances, TheDefaultInstanceReadsBackAsTheDefault) {
  txt::FontRef font = 0;
  // The second argument is a QuickDraw style, where 1 asks for bold.
  ASSERT_EQ(atsuFONDtoFontID(txt::FindFamilyByName("Helvetica"), 1, &font, nullptr), 0);
  txt::StyleRef style = txt::NewStyle();
  // The style calls take the instance as int16_t while the menu lookup gives a uint16_t, so the
  // constant is cast wherever it is used here.
  EXPECT_EQ(atsuSetStyleFontInstance(style, font, int16_t(kDefaultFontInstance)), 0);
  txt::FontRef back = 0;
  int16_t instance = 0;
  EXPECT_EQ(atsuGetStyleFontInstance(style, &back, &instance), 0);
  EXPECT_EQ(back, font);
  EXPECT_EQ(instance, int16_t(kDefaultFontInstance));
  EXPECT_EQ(InstanceMatchingDefaultVariations(font), int16_t(kDefaultFontInstance));
  txt::DisposeStyle(style);
}

TEST(FontNames, TheBestNameIsTheMacintoshOneWhenNothingIsAsked) {
  txt::FontRef font = 0;
  ASSERT_EQ(atsuFONDtoFontID(txt::FindFamilyByName("Helvetica"), 0, &font, nullptr), 0);
  std::vector<txt::FontNameEntry> names;
  ASSERT_TRUE(txt::GetFontNameTable(font, &names));
  // The flags come from the font's own name table, so what is expected below follows the font
  // installed. Name code 1 is the family name; platform 1 is Macintosh and 3 is Windows.
  bool hasMac = false, hasWindows = false;
  for (const auto& n : names) {
    hasMac = hasMac || (n.nameCode == 1 && n.platform == 1);
    hasWindows = hasWindows || (n.nameCode == 1 && n.platform == 3);
  }
  // A -1 leaves platform, script or language open. All three are also outputs: the call puts there
  // what it found.
  int32_t platform = -1, script = -1, language = -1, length = 0, index = -1;
  char buffer[64] = {};
  ASSERT_EQ(atsuFindBestFontName(font, 1, &platform, &script, &language, sizeof buffer, buffer, &length, &index), 0);
  if (hasMac) { EXPECT_EQ(platform, 1); }
  // The length is capped at 63 so that a name longer than the buffer cannot make the string read
  // past it. A find result of 0 means the name begins with that word.
  EXPECT_EQ(std::string(buffer, size_t(std::min<int32_t>(length, 63))).find("Liberation"), 0u);
  EXPECT_GE(index, 0);
  // Asking for the Windows platform gets it when the font has one.
  if (hasWindows) {
    // The earlier call wrote its findings into these variables, so they are all set again before
    // the next question. No buffer is passed, since only the platform matters.
    platform = 3;
    script = language = -1;
    ASSERT_EQ(atsuFindBestFontName(font, 1, &platform, &script, &language, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(platform, 3);
  }
  // A script named while the platform is left open is refused with -50, the parameter error.
  platform = -1;
  script = 0;
  EXPECT_EQ(atsuFindBestFontName(font, 1, &platform, &script, &language, 0, nullptr, nullptr, nullptr), -50);
  // Everything is opened again, so that the unknown name code alone causes the error.
  platform = script = language = -1;
  EXPECT_EQ(atsuFindBestFontName(font, 9999, &platform, &script, &language, 0, nullptr, nullptr, nullptr),
            kFontNameNotFoundErr);
}

TEST(FontInstances, LongNamesAreCutAtACharacter) {
  MenuRef m = menus::NewMenu(301, "Names");
  std::string name(254, 'a');
  name += "\xC3\xA9\xC3\xA9";   // two two-byte characters across byte 255
  uint16_t item = AppendMenuName(m, name, 0);
  // 254 + 2 = 256 bytes would be needed for the first accented character. A cut at 255 would keep
  // half of it, so the cut moves back to 254 and both characters go.
  EXPECT_EQ(menus::GetMenuItemText(m, item).size(), 254u);
  menus::DisposeMenu(m);
}

}  // namespace
