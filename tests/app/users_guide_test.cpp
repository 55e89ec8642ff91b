// The user guide covers the menu bar: a section for every menu and every
// command of every menu named in it, as the menu resources and the Help
// menu's strings name them.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::string(QP_TEST_DATA) + "/../../" + relative);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "Save As\u{2026}" as the guide writes it: "Save As...".
std::string AsWritten(std::string text) {
  const std::string ellipsis = "\\u{2026}";
  for (size_t at; (at = text.find(ellipsis)) != std::string::npos;) text.replace(at, ellipsis.size(), "...");
  return text;
}

struct Menu {
  std::string name, title;
  std::vector<std::string> items;
};

// The menus of the menu bars' layouts, their titles and item texts.
std::vector<Menu> MenuBarMenus() {
  const std::string source = ReadSource("resources/menubars.qpr");
  static const std::regex kMenu("menu \"menubars\" \"([^\"]+)\" \\{\\s*id: \\d+\\s+title: \"([^\"]*)\"([^]*?)\\n\\}");
  static const std::regex kItem("text: \"((?:[^\"\\\\]|\\\\.)*)\"");
  std::vector<Menu> menus;
  for (std::sregex_iterator m(source.begin(), source.end(), kMenu), end; m != end; ++m) {
    Menu menu{(*m)[1], AsWritten((*m)[2]), {}};
    const std::string body = (*m)[3];
    for (std::sregex_iterator i(body.begin(), body.end(), kItem); i != end; ++i) menu.items.push_back(AsWritten((*i)[1]));
    menus.push_back(menu);
  }
  return menus;
}

TEST(UsersGuide, NamesEveryMenuAndEveryCommandOfTheMenuBar) {
  const std::string guide = ReadSource("resources/help/Quillplot Users Guide.txt");
  ASSERT_FALSE(guide.empty());
  const std::vector<Menu> menus = MenuBarMenus();
  ASSERT_GE(menus.size(), 12u);
  size_t commands = 0;
  for (const Menu& menu : menus) {
    SCOPED_TRACE(menu.name);
    if (menu.name.find("Submenu") == std::string::npos) {
      EXPECT_NE(guide.find("## " + menu.title + " menu\n"), std::string::npos) << "no section for " << menu.title;
    }
    for (const std::string& item : menu.items) {
      EXPECT_NE(guide.find(item), std::string::npos) << "the guide does not name " << item;
      ++commands;
    }
  }
  EXPECT_GT(commands, 150u);
  // The Help menu is made from the program's strings.
  EXPECT_NE(guide.find("## Help menu\n"), std::string::npos);
  const std::string strings = ReadSource("resources/en.strings");
  for (const char* key : {"Quillplot User Guide", "Open Read Me", "Check for Updates"}) {
    const std::regex entry(std::string("^") + key + " = (.*)$", std::regex::multiline);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(strings, m, entry)) << key;
    EXPECT_NE(guide.find(m[1].str()), std::string::npos) << "the guide does not name " << m[1];
  }
}

}  // namespace
