// The five menu bars, the chart submenus, the contextual menus and the
// graphics pop-ups (see menu_bars.h).
//
// Each bar is composed on the live menu bar: a fresh copy of the base bar is
// installed, the class menus are inserted before the Window menu, and the
// result is taken back with GetMenuBar and stored by name. A class menu is
// made from the nib once, the first time a bar asks for it, so every bar
// holds the same menu object.
#include "app/menu_bars.h"

#include "ui/menus/graphics_menus.h"
#include "ui/menus/graphics_popups.h"
#include "document/notebook_services.h"
#include "foundation/handles.h"
#include "platform/memory/owned_handle.h"
#include "platform/menus/menu_layouts.h"
#include "platform/nib/nib.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

MenuBarDictionary* gQPMenuBars = nullptr;

MenuRef gChartMenu = 0;
MenuRef gChartOptionsSubMenu = 0;
MenuRef gChartShowValuesSubMenu = 0;
MenuRef gAxisSubMenu = 0;
MenuRef gLabelsSubMenu = 0;
MenuRef gGridSubMenu = 0;
MenuRef gChartContextualMenu = 0;
MenuRef gObjectContextualMenu = 0;
MenuRef gTextColorMenu = 0;
MenuRef gLineWeightMenu = 0;
MenuRef gColorMenu = 0;
MenuRef gPatternMenu = 0;
MenuRef gToolRectMenu = 0;
MenuRef gToolEyeMenu = 0;

namespace {

constexpr MenuID kInsertBeforeMenuID = 800;  // the Window menu: class menus go before it
constexpr MenuCommand kTextColorCommand = FourCC("TEXC");
constexpr MenuCommand kPreferencesCommand = FourCC("pref");

// The bars and the menus each adds to the base bar, in order.
struct BarRecipe {
  const char* name;
  const char* menus[3];
};
constexpr BarRecipe kBars[] = {
    {"Chart MenuBar", {"Page Menu", "Chart Menu", "Draw Menu"}},
    {"Data MenuBar", {"Data Menu"}},
    {"Slide MenuBar", {"Page Menu", "Sorter Menu"}},
    {"Template MenuBar", {"Template Menu", "Draw Menu"}},
    {"Background MenuBar", {"Draw Menu"}},
};

// The graphics pop-ups in the order they are made, with their procedures.
struct GraphicsPopup {
  MenuRef* menu;
  MenuID id;
  GraphicsDrawProc draw;
  GraphicsSizeProc size;
  MenuEnableProc enable;
  GraphicsHiliteProc hilite;
  GraphicsItemRectProc itemRect;
};
const GraphicsPopup kGraphicsPopups[] = {
    {&gTextColorMenu, 55, ColorDraw, ColorCalc, ColorEnable, ColorHilite, ColorRect},
    {&gColorMenu, 57, ColorDraw, ColorCalc, ColorEnable, ColorHilite, ColorRect},
    {&gToolRectMenu, 105, ToolRectDraw, ToolRectCalc, ToolEnable, ToolRectHilite, ToolRect},
    {&gToolEyeMenu, 106, ToolEyeDraw, ToolEyeCalc, ToolEnable, ToolEyeHilite, ToolRect},
    {&gPatternMenu, 58, PatternDraw, PatternCalc, PatternEnable, PatternHilite, PatternRect},
    {&gLineWeightMenu, 56, LineDraw, LineCalc, LineEnable, LineHilite, LineRect},
};
// The order the definitions are given in: the colour menu first, then the
// text colour menu, then the rest as made.
constexpr int kInstallOrder[] = {1, 0, 2, 3, 4, 5};

// The chart submenus, made only while their global is still null.
struct ChartSubmenu {
  MenuRef* menu;
  const char* name;
};
const ChartSubmenu kChartSubmenus[] = {
    {&gChartOptionsSubMenu, "Overlay Options Submenu"},
    {&gChartShowValuesSubMenu, "Overlay Show Values Submenu"},
    {&gAxisSubMenu, "X-Y Axis Submenu"},
    {&gLabelsSubMenu, "X-Y Label Submenu"},
    {&gGridSubMenu, "X-Y Grid Submenu"},
};

MenuRef MenuFromNib(nib::NibRef nib, const char* name) {
  MenuRef menu = 0;
  if (nib && menus::CreateMenuFromNib(nib, name, &menu) != kNoErr) menu = 0;
  return menu;
}

// Installs a copy of the base bar; the copy is released at once.
void InstallFreshCopy(Handle base) {
  const mem::OwnedHandle copy(CloneHandle(base));
  if (!copy) return;
  menus::SetMenuBar(copy.Get());
}

// The class menus by name, each made once from the nib.
struct ClassMenus {
  nib::NibRef nib;
  std::map<std::string, MenuRef> made;

  MenuRef Get(const std::string& name) {
    auto it = made.find(name);
    if (it != made.end()) return it->second;
    MenuRef menu = MenuFromNib(nib, name.c_str());
    made[name] = menu;
    if (name == "Chart Menu") gChartMenu = menu;
    return menu;
  }
};

bool HasClass(WindowRef window, ClassProc proc) { return proc && GetWindowClassProc(window) == proc; }

}  // namespace

void InstallStandardMBar() {
  InstallMenuBars();
  WindowKitServices kit = WindowKit();
  kit.setMenuBar = QPSetMenuBar;
  SetWindowKitServices(&kit);
}

void InstallMenuBars() {
  if (!gQPMenuBars) gQPMenuBars = new MenuBarDictionary();
  nib::NibRef nib = 0;
  if (nib::Open("menubars", &nib) != kNoErr) nib = 0;
  Handle base = nullptr;
  if (nib && menus::CreateMenuBarFromNib(nib, "Base MenuBar", &base) != kNoErr) base = nullptr;

  CreateSpecialMenus();

  if (base) {
    InstallFreshCopy(base);
    MenuRef holder = 0;
    MenuItemIndex item = 0;
    if (gTextColorMenu && menus::GetIndMenuItemWithCommandID(0, kTextColorCommand, 1, &holder, &item))
      menus::SetMenuItemHierarchicalMenu(holder, item, gTextColorMenu);

    ClassMenus classMenus{nib, {}};
    classMenus.Get("Page Menu");
    for (const BarRecipe& bar : kBars) {
      InstallFreshCopy(base);
      for (const char* name : bar.menus)
        if (name)
          if (MenuRef menu = classMenus.Get(name)) menus::InsertMenu(menu, kInsertBeforeMenuID);
      (*gQPMenuBars)[bar.name] = menus::GetMenuBar();
    }
  }

  for (const ChartSubmenu& sub : kChartSubmenus)
    if (!menus::IsValidMenu(*sub.menu)) *sub.menu = MenuFromNib(nib, sub.name);
  if (nib) nib::Close(nib);
  // Every system this program runs on has the Preferences item.
  menus::EnableMenuCommand(0, kPreferencesCommand);
}

void CreateSpecialMenus() {
  nib::NibRef popups = 0;
  if (nib::Open("DrawWindowPopups", &popups) == kNoErr) {
    gChartContextualMenu = MenuFromNib(popups, "Chart Popup");
    gObjectContextualMenu = MenuFromNib(popups, "Object Popup");
    nib::Close(popups);
  }
  for (const GraphicsPopup& p : kGraphicsPopups) *p.menu = menus::NewMenu(p.id, "");
  InstallCustomMenus();
  for (MenuItemIndex i = 1; i <= menus::CountMenuItems(gTextColorMenu); ++i)
    menus::SetMenuItemCommandID(gTextColorMenu, i, TextColorItemCommand(int16_t(i)));
}

void InstallCustomMenus() {
  for (int index : kInstallOrder) {
    const GraphicsPopup& p = kGraphicsPopups[index];
    if (*p.menu) MakeGraphicsMenu(*p.menu, p.draw, p.size, p.enable, p.hilite, p.itemRect);
  }
}

void SetQPMenuBar(const std::string& name) {
  if (!gQPMenuBars) return;
  auto it = gQPMenuBars->find(name);
  if (it != gQPMenuBars->end() && it->second) menus::SetMenuBar(it->second);
}

void QPSetMenuBar(WindowRef window) {
  const NotebookServices& ns = NotebookServicesNow();
  // A background or a layout being edited is drawn by the drawing window's
  // code but has a bar of its own.
  const bool backOrLayout = HasClass(window, ns.backgroundWindClass) || HasClass(window, ns.templateWindClass);
  if (IsDataWindow(window) || IsTextWindow(window)) SetQPMenuBar("Data MenuBar");
  else if (IsDrawingWindow(window) && !backOrLayout) SetQPMenuBar("Chart MenuBar");
  else if (IsSorterWindow(window) || IsSlideWindow(window)) SetQPMenuBar("Slide MenuBar");
  else if (HasClass(window, ns.backgroundWindClass)) SetQPMenuBar("Background MenuBar");
  else if (HasClass(window, ns.templateWindClass)) SetQPMenuBar("Template MenuBar");
}
