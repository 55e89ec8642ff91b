// The user guide covers the menu bar: a section for every menu and every
// command of every menu named in it, as the menu resources and the Help
// menu's strings name them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/toolbars.h"
#include "foundation/chart_kinds.h"
#include "platform/toolbar/toolbar.h"
#include "tests/support/command_output.h"

namespace {

std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::string(QP_TEST_DATA) + "/../../" + relative);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A list the build read from the program, or the block of it under "@key".
std::string MadeList(const std::string& file, const std::string& key = "") {
  std::ifstream in(std::string(QP_KIND_PICTURES) + "/" + file);
  std::string text, line;
  bool inside = key.empty();
  while (std::getline(in, line)) {
    if (!key.empty() && line.rfind("@", 0) == 0) {
      inside = line == "@" + key;
      continue;
    }
    if (inside) text += line + "\n";
  }
  return text;
}

// The guide as its PDF lays it out: every "[list FILE KEY]" line replaced
// by the list the build read from the program.
std::string LaidOutGuide() {
  std::istringstream in(ReadSource("resources/help/Quillplot Users Guide.txt"));
  std::string text;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("[list ", 0) == 0 && line.back() == ']') {
      const std::string words = line.substr(6, line.size() - 7);
      const size_t space = words.find(' ');
      text += MadeList(words.substr(0, space), space == std::string::npos ? "" : words.substr(space + 1));
    } else {
      text += line + "\n";
    }
  }
  return text;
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
  const std::string guide = LaidOutGuide();
  ASSERT_FALSE(guide.empty());
  const std::vector<Menu> menus = MenuBarMenus();
  ASSERT_GE(menus.size(), 12u);
  size_t commands = 0;
  for (const Menu& menu : menus) {
    SCOPED_TRACE(menu.name);
    if (menu.name.find("Submenu") == std::string::npos) {
      EXPECT_NE(guide.find("## " + menu.title + " menu\n"), std::string::npos) << "no section for " << menu.title;
    }
    // The Layouts submenu's one item stands only until the submenu opens
    // over a notebook, which is the only time it is seen.
    if (menu.name == "Layouts Submenu") continue;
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


// A menu as the build read it from the program: its commands, and for each
// the items of its submenu (none when the submenu is filled only as it
// opens, from the chart or notebook in front).
struct ShownMenu {
  std::vector<std::string> commands;
  std::map<std::string, std::vector<std::string>> submenus;
};

// "Export: Picture..., PDF..." without the shortcuts "(Control-N)".
std::string WithoutKey(std::string text) {
  const size_t key = text.find(" (Control-");
  if (key != std::string::npos) text.erase(key, text.find(')', key) + 1 - key);
  return text;
}

std::map<std::string, ShownMenu> ShownMenus() {
  std::map<std::string, ShownMenu> menus;
  std::istringstream in(MadeList("guide_menus.txt"));
  ShownMenu* menu = nullptr;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("@", 0) == 0) menu = &menus[line.substr(1)];
    if (!menu || line.rfind("- ", 0) != 0) continue;
    const std::string item = WithoutKey(line.substr(2));
    const size_t colon = item.find(": ");
    const std::string command = item.substr(0, colon);
    menu->commands.push_back(command);
    if (colon == std::string::npos) continue;
    std::istringstream subs(item.substr(colon + 2));
    for (std::string sub; std::getline(subs, sub, ',');) {
      sub.erase(0, sub.find_first_not_of(' '));
      if (sub.rfind("then ", 0) != 0) menu->submenus[command].push_back(sub);
    }
  }
  return menus;
}

// The longest of the items that the text starts with as a whole phrase
// (with or without its "..."); empty for none.
std::string ItemAtStart(const std::string& text, const std::vector<std::string>& items) {
  std::string found;
  for (std::string item : items)
    for (int dots = 0; dots < 2; ++dots) {
      if (dots) {
        if (item.size() < 3 || item.compare(item.size() - 3, 3, "...") != 0) break;
        item.erase(item.size() - 3);
      }
      const bool whole = text.size() == item.size() || !std::isalnum(static_cast<unsigned char>(text[item.size()]));
      if (text.compare(0, item.size(), item) == 0 && whole && item.size() > found.size()) found = item;
    }
  return found;
}

// The menus the build read from the program are the menu bars' menus of the
// resources, every command of each in its order; the guide has a section for
// each menu and no other, opening with that list; and every "Menu > Command"
// the guide or the README names is a command of that menu the program shows.
TEST(UsersGuide, ItsMenusAreTheProgramsAndItNamesOnlyTheirCommands) {
  const std::map<std::string, ShownMenu> shown = ShownMenus();
  ASSERT_GE(shown.size(), 12u) << "the build read no menus from the program";
  for (const Menu& menu : MenuBarMenus()) {
    if (menu.name.find("Submenu") != std::string::npos) continue;
    SCOPED_TRACE(menu.name);
    const auto it = shown.find(menu.title);
    ASSERT_NE(it, shown.end()) << "no view of the program shows the menu " << menu.title;
    std::vector<std::string> items;
    for (const std::string& item : menu.items) items.push_back(item);
    EXPECT_EQ(it->second.commands, items);
  }
  const std::string source = ReadSource("resources/help/Quillplot Users Guide.txt");
  static const std::regex kHeading("\n## (\\S+) menu\n\n\\[list guide_menus.txt (\\S+)\\]\n");
  std::vector<std::string> sections;
  for (std::sregex_iterator h(source.begin(), source.end(), kHeading), end; h != end; ++h) {
    EXPECT_EQ((*h)[1], (*h)[2]);
    sections.push_back((*h)[1]);
  }
  static const std::regex kAnyHeading("\n## (\\S+) menu\n");
  size_t headings = 0;
  for (std::sregex_iterator h(source.begin(), source.end(), kAnyHeading), end; h != end; ++h) {
    ++headings;
    EXPECT_TRUE(shown.count((*h)[1])) << "the guide has a section for a menu no view shows: " << (*h)[1];
  }
  EXPECT_EQ(headings, sections.size()) << "a menu's section does not open with the program's list of it";
  for (const auto& [title, menu] : shown)
    EXPECT_NE(std::find(sections.begin(), sections.end(), title), sections.end()) << "no section for " << title;

  // "File > Save As..." and "Page > Layouts > Templates" in the text.
  const std::string ellipsis = "\u2026";
  for (const char* file : {"resources/help/Quillplot Users Guide.txt", "README.md"}) {
    std::string text = ReadSource(file);
    for (size_t at; (at = text.find(ellipsis)) != std::string::npos;) text.replace(at, ellipsis.size(), "...");
    std::replace(text.begin(), text.end(), '\n', ' ');
    text = std::regex_replace(text, std::regex("  +"), " ");
    static const std::regex kPath("([A-Za-z]+) > ");
    size_t paths = 0, checked = 0;
    for (std::sregex_iterator m(text.begin(), text.end(), kPath), end; m != end; ++m) {
      // Only the first step of a path starts a check: a later step is within
      // the command already read.
      const size_t start = size_t(m->position(0));
      if (start < checked) continue;
      const std::string title = (*m)[1];
      const auto menu = shown.find(title);
      if (menu == shown.end()) {
        ADD_FAILURE() << file << " names a menu the program has not: " << text.substr(start, 40);
        continue;
      }
      const std::string rest = text.substr(start + size_t(m->length(0)), 80);
      const std::string command = ItemAtStart(rest, menu->second.commands);
      checked = start + size_t(m->length(0)) + command.size() + 1;
      EXPECT_FALSE(command.empty()) << file << " names a command the " << title << " menu has not: " << title
                                    << " > " << rest;
      ++paths;
      const std::string after = command.size() + 3 <= rest.size() ? rest.substr(command.size()) : "";
      const auto sub = menu->second.submenus.find(command);
      const std::string cut = after.rfind("... > ", 0) == 0 ? after.substr(6) : after.rfind(" > ", 0) == 0 ? after.substr(3) : "";
      if (!command.empty() && !cut.empty() && sub != menu->second.submenus.end())
        EXPECT_FALSE(ItemAtStart(cut, sub->second).empty())
            << file << " names an item that " << title << " > " << command << " has not: " << cut;
    }
    EXPECT_GE(paths, 30u) << file;
  }
}

// The guide's Preferences panels are the dialog's, in the order of its panel
// list, and a setting the guide or the README places "(Preferences, Panel)"
// is one that panel shows.
TEST(UsersGuide, ItsPreferencesAreTheDialogsPanels) {
  const std::string dialogs = ReadSource("resources/dialogs.qpr");
  const size_t table = dialogs.find("panels 1000 \"Preferences\"");
  ASSERT_NE(table, std::string::npos);
  const std::string list = dialogs.substr(table, dialogs.find("\n}", table) - table);
  static const std::regex kTitle("title: \"([^\"]+)\"");
  std::vector<std::string> titles;
  for (std::sregex_iterator t(list.begin(), list.end(), kTitle), end; t != end; ++t) titles.push_back((*t)[1]);
  ASSERT_GE(titles.size(), 5u);
  std::map<std::string, std::string> panels;
  std::vector<std::string> shown;
  std::istringstream made(MadeList("guide_preferences.txt"));
  for (std::string line; std::getline(made, line);) {
    const size_t colon = line.find(": ");
    if (line.rfind("- ", 0) != 0 || colon == std::string::npos) continue;
    shown.push_back(line.substr(2, colon - 2));
    panels[shown.back()] = line.substr(colon + 2);
  }
  EXPECT_EQ(shown, titles);
  // The setting is the last quoted text before the parenthesis.
  const std::string mark = "(Preferences, ";
  int placed = 0;
  for (const char* file : {"README.md", "resources/help/Quillplot Users Guide.txt"}) {
    std::string text = ReadSource(file);
    std::replace(text.begin(), text.end(), '\n', ' ');
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
      const size_t close = text.find(')', at);
      const std::string name = text.substr(at + mark.size(), close - at - mark.size());
      const size_t quoteEnd = text.rfind('"', at), quoteStart = quoteEnd ? text.rfind('"', quoteEnd - 1) : 0;
      ASSERT_NE(quoteStart, std::string::npos);
      const std::string setting = text.substr(quoteStart + 1, quoteEnd - quoteStart - 1);
      const auto panel = panels.find(name);
      ASSERT_NE(panel, panels.end()) << file << " names a Preferences panel the dialog has not: " << name;
      EXPECT_NE(panel->second.find(setting), std::string::npos)
          << file << ": the " << name << " panel has no setting \"" << setting << "\"";
      ++placed;
    }
  }
  EXPECT_GE(placed, 3);
}

// The pictures the guide places, by file name, in the order it places them.
std::vector<std::string> GuidePictures(const std::string& guide) {
  static const std::regex kPicture("^\\[picture ([^\\]]+)\\]", std::regex::multiline);
  std::vector<std::string> names;
  for (std::sregex_iterator m(guide.begin(), guide.end(), kPicture), end; m != end; ++m) names.push_back((*m)[1]);
  return names;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The guide shows the program in pictures kept beside it and in pictures
// the build draws (of the chart kinds and of the first steps), each a PNG,
// and its PDF holds every one.
TEST(UsersGuide, ItsPicturesAreBesideItAndInItsPdf) {
  const std::vector<std::string> pictures = GuidePictures(ReadSource("resources/help/Quillplot Users Guide.txt"));
  ASSERT_GE(pictures.size(), 3u);
  size_t made = 0;
  for (const std::string& name : pictures) {
    // These pictures are drawn by the program when it is built.
    const bool kind = name.rfind("kind_", 0) == 0 || name.rfind("guide_step_", 0) == 0;
    std::ifstream file(kind ? std::string(QP_KIND_PICTURES) + "/" + name : std::string(QP_TEST_DATA) + "/../../resources/help/" + name,
                       std::ios::binary);
    std::string png(8, '\0');
    file.read(&png[0], 8);
    EXPECT_EQ(png, "\x89PNG\r\n\x1a\n") << name << (kind ? " was not drawn by the build" : " is not a PNG beside the guide");
    made += kind;
  }
  EXPECT_GE(made, 40u) << "the program draws the chart kinds' pictures";
  std::ifstream in(QP_GUIDE_PDF, std::ios::binary);
  std::ostringstream pdf;
  pdf << in.rdbuf();
  EXPECT_EQ(Count(pdf.str(), "/Subtype /Image"), pictures.size());
}

// A help document naming a picture that is not there is not made: the
// maker says which picture and leaves no PDF, and the build stops.
TEST(UsersGuide, ADocumentWithAMissingPictureIsNotMade) {
  const std::string folder = ::testing::TempDir() + "helpdoc_" + std::to_string(getpid()) + "/";
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  const std::string source = folder + "guide.txt", pdf = folder + "guide.pdf", said = folder + "said.txt";
  std::ofstream(source) << "# A guide\n\n[picture not_here.png] A caption.\n";
  const int status = std::system(("'" + std::string(QP_HELPDOC) + "' '" + source + "' '" + pdf + "' 2>'" + said + "'").c_str());
  EXPECT_NE(status, 0);
  EXPECT_FALSE(std::ifstream(pdf).good()) << "no PDF is left";
  std::ifstream saidIn(said);
  std::string message((std::istreambuf_iterator<char>(saidIn)), std::istreambuf_iterator<char>());
  EXPECT_NE(message.find("not_here.png"), std::string::npos) << message;
  std::system(("rm -rf '" + folder + "'").c_str());
}


// The text of a sample ('WSTR') of the gallery's resources, its hex bytes
// decoded: rows end with CR, cells with tabs.
std::string SampleText(const std::string& source, int id) {
  const std::regex sample("resource 'WSTR' " + std::to_string(id) + " \"[^\"]*\" \\{[^\\n]*\\n\\s*text: \\$\"([^\"]*)\"");
  std::smatch m;
  if (!std::regex_search(source, m, sample)) return "";
  std::istringstream hex(m[1].str());
  std::string text;
  for (std::string byte; hex >> byte;) text += char(std::stoi(byte, nullptr, 16));
  return text;
}

// The rows of the first table after a heading, as the guide writes them.
std::string GuideTableAfter(const std::string& guide, size_t at) {
  std::istringstream in(guide.substr(at));
  std::string text, line;
  bool inTable = false;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0 && inTable) break;
    if (line.rfind("|", 0) != 0) {
      if (inTable) break;
      continue;
    }
    inTable = true;
    if (line.find_first_not_of("|-") == std::string::npos) continue;
    std::string row;
    for (size_t from = 1, bar; (bar = line.find('|', from)) != std::string::npos; from = bar + 1) {
      std::string cell = line.substr(from, bar - from);
      cell.erase(0, std::min(cell.size(), cell.find_first_not_of(' ')));
      cell.erase(cell.find_last_not_of(' ') + 1);
      row += (from == 1 ? "" : "\t") + cell;
    }
    text += (text.empty() ? "" : "\r") + row;
  }
  return text;
}

// The kinds the program never draws from a table: the text-built kinds
// come from text (the gallery leaves them out and a script cannot name them),
// the waterfall only from a chart script kept with a chart, and the matrix
// and probability kinds build nothing. Their sections say so in place of a
// picture; every other kind's section shows the picture the build draws.
bool DrawnFromNoTable(ChartKind kind) {
  for (ChartKind k : {kOrgKind, kBulletKind, kWaterfallKind, kMatrixSingleKind, kMatrixMultipleKind, kProbabilityKind,
                    kXYProbabilityKind})
    if (kind == k) return true;
  return false;
}

// Every chart kind has its section in the guide, with what it needs, the
// gallery's own example table of it, cell for cell, and the picture of it
// the build draws from that table (or why there is none).
TEST(UsersGuide, EveryChartKindHasItsSectionAndItsExampleTable) {
  const std::string guide = LaidOutGuide();
  const std::string gallery = ReadSource("resources/chart_gallery.qpr");
  static const std::regex kNames("resource 'STR#' 1600 \"Chart kinds\" \\{\\s*items: \\[([^\\]]*)\\]");
  std::smatch names;
  ASSERT_TRUE(std::regex_search(gallery, names, kNames));
  static const std::regex kName("\"([^\"]+)\"");
  const std::string list = names[1];
  int kind = 0, described = 0;
  for (std::sregex_iterator n(list.begin(), list.end(), kName), end; n != end; ++n) {
    ++kind;
    const std::string name = (*n)[1];
    if (name == "(retired)") continue;
    SCOPED_TRACE(name);
    const size_t at = guide.find("\n### " + name + "\n");
    if (at == std::string::npos) {
      ADD_FAILURE() << "the guide has no section for the chart kind " << name;
      continue;
    }
    const size_t next = guide.find("\n### ", at + 1);
    const std::string section = guide.substr(at, next - at);
    EXPECT_NE(section.find("\nNeeds: "), std::string::npos) << name << " says nothing of what it needs";
    EXPECT_NE(section.find("\nOptions ("), std::string::npos) << name << " names no options";
    EXPECT_NE(section.find("\nTakes: "), std::string::npos) << name << " says nothing of the columns it takes";
    EXPECT_NE(section.find("\nLeaves out: "), std::string::npos) << name << " says nothing of what it leaves out";
    const std::string sample = SampleText(gallery, 1000 + kind);
    ASSERT_FALSE(sample.empty());
    EXPECT_EQ(GuideTableAfter(guide, at + 1), sample) << name << "'s example is not the gallery's";
    const bool pictured = section.find("\n[picture kind_") != std::string::npos;
    if (DrawnFromNoTable(ChartKindOrNone(int16_t(kind)))) {
      EXPECT_FALSE(pictured) << name << " is never drawn from a table";
      EXPECT_NE(section.find("\nNo picture: "), std::string::npos) << name << " does not say why it has no picture";
    } else {
      EXPECT_TRUE(pictured) << name << " has no picture drawn from its example";
    }
    ++described;
  }
  EXPECT_GE(described, 70);
}


// The text of the guide's section under the heading, up to the next one.
std::string Section(const std::string& guide, const std::string& heading) {
  const size_t at = guide.find("\n## " + heading + "\n");
  if (at == std::string::npos) return "";
  const size_t next = guide.find("\n## ", at + 1);
  return guide.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

// Every button of the toolbar (by its label), every tool of the tool palette
// and every dialog of the layouts (by its title) has its entry in the guide.
// The label the strings give a toolbar item ("Data"); empty for none.
std::string ToolbarLabel(const std::string& strings, const std::string& identifier) {
  const size_t labels = strings.find("[toolbarlabels]\n");
  const size_t at = strings.find("\n" + identifier + " = ", labels);
  if (labels == std::string::npos || at == std::string::npos) return "";
  const size_t start = at + identifier.size() + 4;
  return strings.substr(start, strings.find('\n', start) - start);
}

TEST(UsersGuide, NamesEveryToolbarButtonPaletteToolAndDialog) {
  const std::string guide = LaidOutGuide();
  const std::string strings = ReadSource("resources/en.strings");
  // The buttons the views' toolbars show, from the toolbars' own lists and
  // the labels of the strings: each is described, and no other is.
  std::vector<std::string> shown;
  for (CCarbonToolbar* bar : {CCarbonToolbar::GetDataToolbar(), CCarbonToolbar::GetDrawToolbar(),
                              CCarbonToolbar::GetSorterToolbar()}) {
    std::vector<std::string> items;
    bar->GetToolbarDefaultItems(&items);
    for (const std::string& id : items) {
      const std::string label = ToolbarLabel(strings, id);
      if (!label.empty() && std::find(shown.begin(), shown.end(), label) == shown.end()) shown.push_back(label);
    }
  }
  ResetShellToolbars();
  EXPECT_GE(shown.size(), 15u);
  const std::string toolbar = Section(guide, "Toolbar");
  for (const std::string& label : shown)
    EXPECT_NE(toolbar.find("\n- " + label + ": "), std::string::npos) << "the guide does not name the button " << label;
  static const std::regex kEntry("\n- ([^:\n]+): ");
  int described = 0;
  for (std::sregex_iterator e(toolbar.begin(), toolbar.end(), kEntry), end; e != end; ++e) {
    const std::string label = (*e)[1];
    if (label.rfind("The ", 0) == 0 || label.rfind("A ", 0) == 0) continue;  // a view's line
    EXPECT_NE(std::find(shown.begin(), shown.end(), label), shown.end())
        << "the guide names a button the toolbars do not show: " << label;
    ++described;
  }
  EXPECT_EQ(described, int(shown.size()));
  // Wherever the guide or the README speaks of a toolbar button, it is one
  // the toolbars show.
  static const std::regex kSpoken("toolbar's ([A-Z][A-Za-z ]*?) button|the ([A-Z][A-Za-z ]*?) toolbar button");
  for (const std::string& text : {guide, ReadSource("README.md")})
    for (std::sregex_iterator m(text.begin(), text.end(), kSpoken), end; m != end; ++m) {
      const std::string label = (*m)[1].matched ? (*m)[1].str() : (*m)[2].str();
      EXPECT_NE(std::find(shown.begin(), shown.end(), label), shown.end()) << "no toolbar shows a button " << label;
    }

  // The palette's tools are named in the comments of its layout.
  const std::string windows = ReadSource("resources/windows.qpr");
  const std::string palette = Section(guide, "Tool palette");
  static const std::regex kTool("id: \\['tool' \\d+\\][^\\n]*# ([^\\n]+)");
  int tools = 0;
  for (std::sregex_iterator t(windows.begin(), windows.end(), kTool), end; t != end; ++t) {
    EXPECT_NE(palette.find("\n- " + (*t)[1].str() + ": "), std::string::npos) << "the guide does not name the tool " << (*t)[1];
    ++tools;
  }
  EXPECT_EQ(tools, 14);

  // The dialogs: every modal window of the resources with a title, but the
  // sample layouts the layout tests read (sample.qpr).
  const std::string dialogs = Section(guide, "Dialogs");
  static const std::regex kWindow("^window \"([^\"]+)\" \"[^\"]+\" \\{\\s*class: movableModal\\b[^]*?\\n  title: \"([^\"]+)\"",
                                  std::regex::multiline);
  int titled = 0;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(QP_TEST_DATA) + "/../../resources"))
    if (entry.path().extension() == ".qpr" && entry.path().stem() != "sample") files.push_back(entry.path().stem());
  ASSERT_GE(files.size(), 40u);
  for (const std::string& file : files) {
    const std::string source = ReadSource("resources/" + file + ".qpr");
    for (std::sregex_iterator w(source.begin(), source.end(), kWindow), end; w != end; ++w) {
      const std::string title = AsWritten((*w)[2]);
      const bool asKind = title.find("Options") != std::string::npos && title != "Curve Fit Options";
      const std::string& where = asKind ? guide : dialogs;
      EXPECT_NE(where.find(asKind ? "Options (" + title + "): " : "\n### " + title + "\n"), std::string::npos)
          << "the guide does not describe the dialog " << title << " (" << file << ")";
      ++titled;
    }
  }
  EXPECT_GE(titled, 80);
}

// Each of the first chapter's ten steps is shown in a picture: a caption
// "Step N:" or "Steps N and M:" (or "N to M") names it.
TEST(UsersGuide, EveryFirstStepHasItsPicture) {
  const std::string guide = ReadSource("resources/help/Quillplot Users Guide.txt");
  const std::string chapter = Section(guide, "First steps: from an empty notebook to a printed chart");
  ASSERT_FALSE(chapter.empty());
  static const std::regex kCaption("\\n\\[picture [^\\]]+\\] Steps? (\\d+)(?: (?:and|to) (\\d+))?:");
  std::vector<bool> shown(11, false);
  for (std::sregex_iterator m(chapter.begin(), chapter.end(), kCaption), end; m != end; ++m) {
    const int first = std::stoi((*m)[1]), last = (*m)[2].matched ? std::stoi((*m)[2]) : first;
    for (int step = first; step <= last && step <= 10; ++step) shown[size_t(step)] = true;
  }
  for (int step = 1; step <= 10; ++step) {
    EXPECT_NE(chapter.find("\n- Step " + std::to_string(step) + ". "), std::string::npos) << "no step " << step;
    EXPECT_TRUE(shown[size_t(step)]) << "step " << step << " has no picture";
  }
}

// The first steps' pictures are of the guide's own notebook: the page
// printed at step 10 is one page holding the trees' chart with its legend,
// made from the cells typed at steps 2 to 4 (not from the welcome notebook
// that a first start opens).
TEST(UsersGuide, TheFirstStepsPrintTheTreesChart) {
  const std::string pdf = std::string(QP_KIND_PICTURES) + "/guide_step_printed.pdf";
  EXPECT_EQ(commandoutput::Of("pdfinfo '" + pdf + "' 2>/dev/null | grep '^Pages:'"), "Pages:           1\n");
  const std::string text = commandoutput::Of("pdftotext '" + pdf + "' - 2>/dev/null");
  for (const char* word : {"North", "South", "Oak", "Elm", "Ash"})
    EXPECT_NE(text.find(word), std::string::npos) << "the printed page does not show " << word << ": " << text;
  EXPECT_EQ(text.find("Welcome"), std::string::npos) << text;
}

}  // namespace
