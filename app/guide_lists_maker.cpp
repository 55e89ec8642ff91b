// quillplot-guide-lists FOLDER: writes the user guide's lists of what the
// program shows, read from the program itself, headless, so that the guide
// cannot name a menu, command or button the program has not, nor leave one
// out. Into FOLDER go
//   guide_menus.txt        a block "@Title" for every menu a view's menu bar
//                          shows: the views that show it and its commands,
//                          with their shortcuts and submenus;
//   guide_toolbar.txt      the toolbar of each view, and every button's label
//                          and help text;
//   guide_shortcuts.txt    the menus' keyboard shortcuts, one a line;
//   guide_kinds.txt        a block "@Name" for every chart kind of the
//                          gallery: what it takes of the cells, what it leaves
//                          out and which column names a series (the kind
//                          table's facts), and a block "@table" of them all;
//   guide_preferences.txt  the panels of Preferences and their settings.
// The views are reached as a user reaches them, by the menus' commands, in a
// new notebook of their own each; the lists are what each view's menu bar and
// toolbar hold once the view is in front.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_maker.h"
#include "app/new_document.h"
#include "app/sheet_commands.h"
#include "chart/engine/kind_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "foundation/chart_kinds.h"
#include "platform/layouts/layouts.h"
#include "platform/memory/fourcc.h"
#include "platform/menus/menus.h"
#include "platform/nib/nib.h"
#include "platform/resources/resources.h"
#include "platform/toolbar/toolbar.h"
#include "sheet/sheet_selection.h"
#include "ui/windows/window_services.h"

namespace {

constexpr int16_t kKindNames = 1600, kKindNeeds = 1601, kKindLeftOut = 1602, kKindSeriesNames = 1603;
constexpr int16_t kLastKind = 76;
// The leftovers' item of the kinds that need nothing of the cells.
constexpr int16_t kNothingDrawn = 13;

struct View {
  std::string name;                      // as the guide names it: "the data sheet"
  std::vector<MenuRef> menus;     // its menu bar, left to right
  std::vector<std::pair<std::string, std::string>> buttons;  // label, help
};

// "Save As…" as the guide writes it: "Save As...".
std::string AsWritten(std::string text) {
  const std::string ellipsis = "\xE2\x80\xA6";
  for (size_t at; (at = text.find(ellipsis)) != std::string::npos;) text.replace(at, ellipsis.size(), "...");
  return text;
}

// The shortcut of an item as the desktop types it ("Control-Shift-S"); empty
// for none.
std::string Shortcut(MenuRef menu, MenuItemIndex item) {
  const char key = menus::GetItemCommandKey(menu, item);
  if (!key) return "";
  const uint8_t modifiers = menus::GetMenuItemModifiers(menu, item);
  std::string text = (modifiers & nib::kMenuNoCommandModifier) ? "" : "Control-";
  if (modifiers & nib::kMenuShiftModifier) text += "Shift-";
  if (modifiers & nib::kMenuOptionModifier) text += "Alt-";
  if (key == ',') return text + "comma";
  return text + key;
}

// The view in front and its bars, under the name the guide gives it.
View TakeView(const std::string& name) {
  View view{name, {}, {}};
  for (uint16_t i = 1; i <= menus::CountMenuBarMenus(); ++i)
    if (MenuRef m = menus::GetMenuBarMenu(i)) {
      // The sheet and layout submenus are filled from the notebook as they
      // open.
      for (MenuCommand code : {FourCC("DSHS"), FourCC("CSHS"), FourCC("LYOM")}) SetupSheetSubMenu(m, code);
      view.menus.push_back(m);
    }
  if (WindowRef window = GetCurrentDocumentWindow())
    if (ToolbarRef toolbar = tb::GetWindowToolbar(window))
      for (ToolbarItemRef item : tb::GetToolbarItems(toolbar)) {
        const std::string label = tb::GetItemLabel(item);
        if (!label.empty()) view.buttons.emplace_back(label, tb::GetItemHelpText(item));
      }
  return view;
}

int16_t FrontKind() {
  ASheetToken token{-1, -1};
  GetFrontSheet(GetCurrentDocumentWindow(), &token);
  return token.kind;
}

// The views of a notebook, each reached in a new notebook of its own by the
// commands a user chooses; a view that cannot be reached is named on
// standard error and fails the run.
bool TakeViews(std::vector<View>* views) {
  struct Road {
    const char* name;
    std::vector<const char*> commands;  // after File > New
    bool layout;                        // then Page > Layouts > the new layout
    int16_t kind;                       // the front sheet's kind once there
  };
  const Road roads[] = {
      {"the data sheet", {}, false, kTokenDataSheet},
      {"a drawing page", {"CVNS"}, false, kTokenDrawing},
      {"the slide sorter", {"CVNS", "GOLS"}, false, kTokenSorter},
      {"the slide view", {"CVNS", "GOTH"}, false, kTokenSorter},
      {"a page's background", {"CVNS", "EDTB"}, false, kTokenBackground},
      {"a layout", {"CVNS"}, true, kTokenTemplate},
  };
  bool ok = true;
  for (const Road& road : roads) {
    bool reached = ChooseMenuCommand("new ") == ev::kNoErr;
    for (const char* command : road.commands) {
      char code[5] = {command[0], command[1], command[2], command[3], 0};
      reached = reached && ChooseMenuCommand(code) == ev::kNoErr;
    }
    // Page > Layouts lists the new layout first, then the notebook's layouts.
    if (reached && road.layout) LayoutsMenuGoTo(kMenuKindTemplate, 1, 1);
    if (!reached || FrontKind() != road.kind) {
      std::fprintf(stderr, "quillplot-guide-lists: %s could not be reached\n", road.name);
      ok = false;
      continue;
    }
    views->push_back(TakeView(road.name));
  }
  return ok;
}

std::string Views(const std::vector<std::string>& names, size_t of) {
  if (names.size() == of) return "every view";
  std::string text;
  for (size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

// The menus' block: one "@Title" a menu, the views that show it, then its
// commands one a line (submenus after a colon).
void WriteMenus(const std::vector<View>& views, std::ostream& out, std::ostream& keys) {
  std::vector<std::string> order;
  std::map<std::string, std::vector<std::string>> shownIn;
  std::map<std::string, MenuRef> first;
  for (const View& view : views)
    for (MenuRef menu : view.menus) {
      const std::string title = menus::GetMenuTitle(menu);
      if (!first.count(title)) {
        first[title] = menu;
        order.push_back(title);
      }
      shownIn[title].push_back(view.name);
    }
  for (const std::string& title : order) {
    MenuRef menu = first[title];
    out << "@" << title << "\n";
    out << "Shown in " << Views(shownIn[title], views.size()) << ". Its commands:\n\n";
    for (MenuItemIndex i = 1; i <= menus::CountMenuItems(menu); ++i) {
      if (menus::IsSeparator(menu, i)) continue;
      const std::string text = AsWritten(menus::GetMenuItemText(menu, i));
      const std::string key = Shortcut(menu, i);
      std::string line = "- " + text + (key.empty() ? "" : " (" + key + ")");
      if (!key.empty()) keys << "- " << key << ": " << title << " > " << text << "\n";
      if (MenuRef sub = menus::GetMenuItemHierarchicalMenu(menu, i)) {
        std::string items;
        const MenuCommand command = menus::GetMenuItemCommandID(menu, i);
        const char* filled = command == FourCC("DSHS")   ? "then the notebook's data sheets"
                             : command == FourCC("CSHS") ? "then the notebook's pages"
                             : command == FourCC("LYOM") ? "then the notebook's layouts"
                                                         : nullptr;
        for (MenuItemIndex j = 1; j <= menus::CountMenuItems(sub); ++j) {
          if (menus::IsSeparator(sub, j) && filled) {
            items += std::string(", ") + filled;
            break;
          }
          if (menus::IsSeparator(sub, j)) continue;
          const std::string subText = AsWritten(menus::GetMenuItemText(sub, j));
          const std::string subKey = Shortcut(sub, j);
          items += (items.empty() ? "" : ", ") + subText + (subKey.empty() ? "" : " (" + subKey + ")");
          if (!subKey.empty()) keys << "- " << subKey << ": " << title << " > " << text << " > " << subText << "\n";
        }
        if (!items.empty()) line += ": " + items;
      }
      out << line << "\n";
    }
    out << "\n";
  }
}

void WriteToolbar(const std::vector<View>& views, std::ostream& out) {
  out << "@views\n";
  std::vector<std::pair<std::string, std::string>> all;
  for (const View& view : views) {
    std::string labels;
    for (const auto& [label, help] : view.buttons) {
      labels += (labels.empty() ? "" : ", ") + label;
      bool known = false;
      for (const auto& b : all) known = known || b.first == label;
      if (!known) all.emplace_back(label, help);
    }
    out << "- " << char(std::toupper(static_cast<unsigned char>(view.name[0]))) << view.name.substr(1) << ": "
        << (labels.empty() ? "no toolbar" : labels) << ".\n";
  }
  out << "\n@buttons\n";
  for (const auto& [label, help] : all) out << "- " << label << ": " << help << "\n";
  out << "\n";
}

// The kinds' blocks, from the kind table and the gallery's names, and a
// block "@table" of the kinds grouped by what they take.
void WriteKinds(std::ostream& out) {
  std::vector<int16_t> needs;
  std::map<int16_t, std::string> kindsOf;
  for (int16_t k = 1; k <= kLastKind; ++k) {
    const std::string name = res::GetIndexedString(kKindNames, k);
    const ChartKindRow* row = ChartKindRowOf(ChartKindOrNone(k));
    if (name.empty() || name == "(retired)" || !row) continue;
    // A kind that needs nothing of the cells is never drawn from them.
    const int16_t need = row->need == kNeedNone ? kNothingDrawn : int16_t(row->need);
    const std::string takes = need == kNothingDrawn ? "no cells" : res::GetIndexedString(kKindNeeds, need);
    out << "@" << name << "\n";
    out << "Takes: " << takes << ".\n\n";
    out << "Leaves out: " << res::GetIndexedString(kKindLeftOut, need) << ".\n\n";
    if (row->seriesLegend != kSeriesLegendNone && row->need != kNeedNone && row->need != kNeedGrid &&
        row->need != kNeedXYZPoints)
      out << "Series names: " << res::GetIndexedString(kKindSeriesNames, int16_t(row->seriesName + 1)) << ".\n\n";
    if (!kindsOf.count(need)) needs.push_back(need);
    // Some names hold commas: the kinds stand apart by semicolons.
    kindsOf[need] += (kindsOf[need].empty() ? "" : "; ") + name;
  }
  out << "@table\n";
  for (int16_t need : needs) {
    std::string takes = need == kNothingDrawn ? "no cells" : res::GetIndexedString(kKindNeeds, need);
    if (!takes.empty()) takes[0] = char(std::toupper(static_cast<unsigned char>(takes[0])));
    out << "- " << takes << ": " << kindsOf[need] << ". Left out: " << res::GetIndexedString(kKindLeftOut, need)
        << ".\n";
  }
  out << "\n";
}

void WriteControls(const std::vector<nib::ControlLayout>& controls, std::string* text) {
  for (const nib::ControlLayout& c : controls) {
    if (c.flags & nib::kControlHidden) continue;
    if (!c.title.empty()) {
      std::string title = AsWritten(c.title);
      // A label's colon goes; a button keeps its "...".
      while (!title.empty() && (title.back() == ' ' || title.back() == ':')) title.pop_back();
      if (c.kind == nib::kPushButton) title += " (button)";
      *text += (text->empty() ? "" : ", ") + title;
    }
    WriteControls(c.children, text);
  }
}

// The panels of Preferences: the panel table's order and titles, each
// panel's settings as its pane in the dialog's layout shows them.
bool WritePreferences(std::ostream& out) {
  nib::NibRef nib = 0;
  if (nib::Open("dialogs", &nib) != 0) return false;
  nib::WindowLayout window;
  const bool read = nib::GetWindowLayout(nib, "1595", &window) == 0;
  nib::Close(nib);
  if (!read) return false;
  int panels = 0;
  for (const nib::ControlLayout& c : window.controls) {
    if (c.kind != nib::kTabs) continue;
    for (size_t t = 0; t < c.tabs.size(); ++t) {
      const int32_t pane = t + 1 < c.tabs.size() ? int32_t(1100 + t) : 1106;
      for (const nib::ControlLayout& p : window.controls) {
        if (p.kind != nib::kUserPane || p.controlID.id != pane) continue;
        std::string settings;
        WriteControls(p.children, &settings);
        out << "- " << AsWritten(c.tabs[t]) << ": " << settings << ".\n";
        ++panels;
      }
    }
  }
  return panels > 0;
}

bool Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  if (!FolderArgument(argc, argv, &folder)) return 2;
  std::string home;
  if (!StartHeadlessMaker("quillplot-guide-lists", &home)) {
    std::fprintf(stderr, "quillplot-guide-lists: the program did not start\n");
    EndHeadlessMaker(home);
    return 1;
  }
  NoLoadDefault = 1;
  std::vector<View> views;
  bool ok = TakeViews(&views);
  std::ostringstream menusText, keysText, toolbarText, kindsText, prefsText;
  WriteMenus(views, menusText, keysText);
  WriteToolbar(views, toolbarText);
  WriteKinds(kindsText);
  if (!WritePreferences(prefsText)) {
    std::fprintf(stderr, "quillplot-guide-lists: the Preferences dialog's layout could not be read\n");
    ok = false;
  }
  ok = Write(folder + "guide_menus.txt", menusText.str()) && ok;
  ok = Write(folder + "guide_shortcuts.txt", keysText.str()) && ok;
  ok = Write(folder + "guide_toolbar.txt", toolbarText.str()) && ok;
  ok = Write(folder + "guide_kinds.txt", kindsText.str()) && ok;
  ok = Write(folder + "guide_preferences.txt", prefsText.str()) && ok;
  EndHeadlessMaker(home);
  return ok ? 0 : 1;
}
