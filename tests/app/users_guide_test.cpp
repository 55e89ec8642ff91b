// The user guide covers the menu bar: a section for every menu and every
// command of every menu named in it, as the menu resources and the Help
// menu's strings name them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/chart_kinds.h"
#include "tests/support/command_output.h"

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
  const std::string guide = ReadSource("resources/help/Quillplot Users Guide.txt");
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
TEST(UsersGuide, NamesEveryToolbarButtonPaletteToolAndDialog) {
  const std::string guide = ReadSource("resources/help/Quillplot Users Guide.txt");
  const std::string strings = ReadSource("resources/en.strings");
  const size_t labels = strings.find("[toolbarlabels]\n");
  ASSERT_NE(labels, std::string::npos);
  std::istringstream labelLines(strings.substr(labels + 16, strings.find("\n[", labels + 1) - labels - 16));
  const std::string toolbar = Section(guide, "Toolbar");
  int buttons = 0;
  for (std::string line; std::getline(labelLines, line);) {
    const size_t equals = line.find(" = ");
    if (equals == std::string::npos) continue;
    const std::string label = line.substr(equals + 3);
    EXPECT_NE(toolbar.find("\n- " + label + ": "), std::string::npos) << "the guide does not name the button " << label;
    ++buttons;
  }
  EXPECT_GE(buttons, 20);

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
