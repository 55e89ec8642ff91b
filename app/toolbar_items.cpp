// The custom items of the window toolbars (see toolbar_items.h).
#include "app/toolbar_items.h"

#include <map>

#include "app/axis_menus.h"
#include "app/option_button_recheck.h"
#include "app/plot_commands.h"
#include "app/toolbars.h"
#include "chart/engine/chart_creation.h"
#include "chart/objects/chart_element.h"
#include "document/notebook_services.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_popups.h"
#include "sheet/sheet_services.h"
#include "platform/cf/bundle.h"
#include "platform/events/input.h"
#include "platform/events/timers.h"
#include "platform/menus/menu_events.h"
#include "platform/menus/menu_layouts.h"
#include "platform/nib/nib.h"
#include "platform/windows/windows.h"
#include "presentation/presentation_install.h"

// Backs the custom toolbar buttons with objects that make their views and answer their control
// events. Registration has to come first: it makes the item classes known and loads the pop-up
// menus, and the backing objects copy their menu reference when they are constructed. An item is
// then made through the procedures in kItemManager, which lead to CreateWith and on to the
// object's virtual methods. In the buttons with menus, a click event refills the menu before it
// opens, and a hit sends the chosen item on as a menu command or does the plain action.
// Separately, a repeating timer enables or disables the option buttons to suit the selected chart.
MenuRef gSorterSheetButtonMenu = 0;

namespace {

constexpr uint32_t kItemAttributes = tb::kItemCantBeRemoved | tb::kItemAnchoredLeft;  // 6
constexpr uint32_t kMenuDelay = 30;
// These numbers are also the kind arguments of BuildASheetMenu and DoPickSheetMenus, so they
// cannot be renumbered here alone.
constexpr int16_t kDataKind = 1, kChartKind = 3, kSorterKind = 6;

// One row per plain command button. Register and CreateWith both walk the table, so a new row is
// enough to register the class and give it a backing object; its label, help text and icon come
// from the bundle.
struct CommandItem {
  const char* identifier;
  OSType command;
  // The resource name without its extension, since IconFile asks for the type "png" itself.
  const char* icon;
};
// The command buttons, in the order they are registered.
const CommandItem kCommandItems[] = {
    {kImportDataItem, 0x494D5054, "iconimport"},          // IMPT
    {kUpdateChartsItem, 0x55504454, "iconupdateallcharts"},  // UPDT
    {kRecalcFormulasItem, 0x52434C43, "iconrecalc"},      // RCLC
    {kFormulaBuilderItem, 0x46524D42, "iconformbuilder"},  // FRMB
    {kFormatItem, 0x46524D54, "iconformat"},              // FRMT
    {kSortItem, 0x534F5254, "iconsort"},                  // SORT
    {kTransposeItem, 0x54524E53, "icontranspose"},        // TRNS
    {kLibraryItem, 0x4F504C42, "iconlibrary"},            // OPLB
    {kReviseDataItem, 0x52565344, "iconrevisedata"},      // RVSD
    {kGoToDataItem, 0x47544344, "icongochartdata"},       // GTCD
    {kChartOptionsItem, 0x434F5054, "iconchartoptions"},  // COPT
    {kCurveFitItem, 0x43525646, "iconcurvefit"},          // CRVF
    {kErrorBarsItem, 0x45525242, "iconerrorbars"},        // ERRB
};

// Whether each family has finished registering. A flag stays false after a failed attempt, so the
// next RegisterAll tries that family again.
struct Registered {
  bool viewSwitcher = false, command = false, newChart = false, options = false;
};
Registered& Flags() {
  static Registered flags;
  return flags;
}

// The file of an icon of the bundle's resources by name ("iconsort" is
// iconsort.png); empty when missing. A button reads it when first drawn.
std::string IconFile(const std::string& name) { return bundle::ResourcePath(name, "png"); }

// The item class procedures: every class routes to its backing object.
void* ConstructCustomToolbarItem(ToolbarItemRef item) { return CustomToolbarItem::CreateWith(item); }
// Deletes through the base class, whose destructor is virtual, so the derived object's own members
// are destroyed too. The object was made with new in CreateWith and belongs to the item from then
// on.
void DestructCustomToolbarItem(void* object) { delete static_cast<CustomToolbarItem*>(object); }
// The void pointer started as the CustomToolbarItem pointer returned by CreateWith, and this cast
// and those below go back to exactly that type. A construct procedure that handed out another type
// would break them.
void InitializeItem(void* object, const std::string& data) {
  static_cast<CustomToolbarItem*>(object)->InitializeWith(data);
}
bool PersistentData(void* object, std::string* out) {
  return static_cast<CustomToolbarItem*>(object)->CreateCustomToolbarItemPersistentData(out);
}
void PerformAction(void* object) { static_cast<CustomToolbarItem*>(object)->PerformCustomToolbarItemAction(); }
ControlRef CreateView(void* object, WindowRef band, const Rect& bounds) {
  return static_cast<CustomToolbarItem*>(object)->CreateCustomToolbarItemView(band, bounds);
}
void Constraints(void* object, Point* minimum, Point* maximum) {
  static_cast<CustomToolbarItem*>(object)->ToolbarItemConstraints(minimum, maximum);
}
// The one procedure table shared by the registered classes; CreateWith tells the classes apart by
// the item's identifier. The braces clear the record first, so a procedure not set here stays
// zero.
const tb::ItemClassProcs kItemManager = [] {
  tb::ItemClassProcs r{};
  r.construct = ConstructCustomToolbarItem;
  r.initialize = InitializeItem;
  r.destruct = DestructCustomToolbarItem;
  r.persistentData = PersistentData;
  r.performAction = PerformAction;
  r.createView = CreateView;
  r.constraints = Constraints;
  return r;
}();

// A class that is already registered counts as success, so a Register that is run again after a
// partial failure passes over the classes it has done.
bool RegisterClass(const char* identifier) {
  return tb::IsItemClassRegistered(identifier) || tb::RegisterItemClass(identifier, kItemManager) == ev::kNoErr;
}

// Makes the named menus of the nib "menubars"; false when the nib cannot be opened.
bool MenusFromNib(std::initializer_list<std::pair<const char*, MenuRef*>> menus) {
  nib::NibRef nib = 0;
  // False is returned before any menu is made, so the caller's flag stays unset and a later retry
  // overwrites no live menu.
  if (nib::Open("menubars", &nib) != 0) return false;
  // A menu that cannot be made is left at 0 and the result is still true. The buttons therefore
  // test their menu for 0 before they attach or fill it.
  for (const auto& [name, out] : menus)
    if (menus::CreateMenuFromNib(nib, name, out) != 0) *out = 0;
  nib::Close(nib);
  return true;
}

// The control events the buttons with menus handle.
const ev::EventTypeSpec kClickAndHit[] = {{ev::kClassControl, ev::kControlClick},
                                          {ev::kClassControl, ev::kControlHit}};

// Stays 0 when the event carries no part, since the result of reading the parameter is not looked
// at.
int16_t PartOf(ev::EventRef event) {
  int16_t part = 0;
  ev::GetEventParameter(event, ctl::kParamControlPart, ev::kTypeSInt16, nullptr, sizeof part, nullptr, &part);
  return part;
}

// The button that sent the event, needed to read its menu choice; 0 when the event has no direct
// object.
ControlRef ControlOf(ev::EventRef event) {
  uint32_t control = 0;
  ev::GetParamUInt32(event, ev::kParamDirectObject, ev::kTypeControlRef, &control);
  return control;
}

// Sends the item chosen from a button's menu as a menu command, as the menu
// bar would: its command through the command table, or without one routed
// by its menu.
void SendChosenCommand(ControlRef control, MenuRef menu) {
  int32_t item = ctl::GetBevelMenuChoice(control);
  // Menu items count from 1, so 0 or less means nothing was chosen and no command is sent.
  if (item <= 0 || !menu) return;
  MenuCommand command = menus::GetMenuItemCommandID(menu, MenuItemIndex(item));
  ev::EventRef cmd = nullptr;
  if (ev::CreateEvent(ev::kClassCommand, ev::kCommandProcess, 0, &cmd) != ev::kNoErr) return;
  // The menu and item travel with the command, so that an item whose command is 0 can still be
  // routed by where it sits.
  ev::Command record{menus::kCommandFromMenu, command, menu, uint16_t(item), 0};
  ev::SetEventParameter(cmd, ev::kParamDirectObject, ev::kTypeCommand, sizeof record, &record);
  ev::SendEventToTarget(cmd, ev::GetApplicationTarget());
  // CreateEvent gave this function a reference of its own. It is given up only after the send,
  // which needs the event.
  ev::ReleaseEvent(cmd);
}

}  // namespace

// --- the option buttons' state ------------------------------------------------------------

namespace {

// In seconds: about five looks each second, which is why CheckOptionButtons keeps its last answer
// and does not rebuild the menus every time.
constexpr EventTime kOptionCheckInterval = 0.2;

// What the option buttons' state was worked out from.
struct OptionButtonState {
  EventLoopTimerRef timer = 0;
  WindowRef window = 0;
  // -1 stands for no selected chart.
  int16_t chart = -1;
  bool modal = false;
  bool known = false;  // enabled holds an answer for window and chart
  bool enabled = false;
};
OptionButtonState& OptionState() {
  static OptionButtonState state;
  return state;
}

// Picks out the three buttons whose state depends on the chart; the other items of the toolbar are
// left as they are.
bool IsOptionButton(ToolbarItemRef item) {
  const std::string id = tb::GetItemIdentifier(item);
  return id == kAxisOptionsItem || id == kTickOptionsItem || id == kLabelOptionsItem;
}

void OptionTimer(EventLoopTimerRef, void*) { CheckOptionButtons(); }

}  // namespace

// Keeps the last answer in OptionState and works it out again only when its grounds have changed.
// The views are set on each full look, even from the kept answer, so a button added to the toolbar
// in between takes the right state as well.
void CheckOptionButtons() {
  OptionButtonState& state = OptionState();
  // A dialog in front works on the chart's globals: nothing is asked meanwhile,
  // and its end (a kind changed, a chart removed) asks again.
  const bool modal = win::GetModalWindow() != 0;
  // True only on the look that first finds the dialog gone, because the stored value is updated
  // straight after. It must be worked out before that update.
  const bool ended = state.modal && !modal;
  state.modal = modal;
  if (modal) return;
  WindowRef window = GetCurrentDocumentWindow();
  ToolbarRef toolbar = window ? tb::GetWindowToolbar(window) : 0;
  if (!toolbar || !tb::IsWindowToolbarVisible(window)) return;
  const int16_t chart = GetSelectedChart(window);
  // Asked for only after the early returns, so a request for a recheck is not taken up while a
  // dialog is in front or the toolbar is hidden.
  const bool asked = TakeOptionButtonRecheck();
  if (!state.known || asked || ended || window != state.window || chart != state.chart) {
    state.window = window;
    state.chart = chart;
    state.known = true;
    // With no chart the test stops at -1 and the menus are not built. Otherwise the builder fills
    // all three menus and its result decides for the three buttons together: a result of 0
    // disables them all.
    state.enabled = chart != -1 &&
                    BuildAxisOptionsMenus(gAxisOptionsButtonMenu, gTicksOptionsButtonMenu, gLabelOptionsButtonMenu) > 0;
  }
  for (ToolbarItemRef item : tb::GetToolbarItems(toolbar))
    if (IsOptionButton(item)) tb::SetItemViewEnabled(window, item, state.enabled);
}

void StartOptionButtonChecks() {
  OptionButtonState& state = OptionState();
  // A second start leaves the running timer and its kept answer alone, so there is never more than
  // one timer. Past this point the state is cleared, and the first look is bound to ask the
  // builders.
  if (state.timer && ev::IsValidTimer(state.timer)) return;
  state = OptionButtonState{};
  ev::InstallEventLoopTimer(kOptionCheckInterval, kOptionCheckInterval, OptionTimer, nullptr, &state.timer);
}

void StopOptionButtonChecks() {
  OptionButtonState& state = OptionState();
  // The timer has to go before the state is cleared, as the state holds the only reference to it.
  if (state.timer && ev::IsValidTimer(state.timer)) ev::RemoveEventLoopTimer(state.timer);
  state = OptionButtonState{};
}

// --- the base class ------------------------------------------------------------------------

CustomToolbarItem::CustomToolbarItem(ToolbarItemRef item, const std::string& identifier)
    : fItem(item), fIdentifier(identifier) {}

CustomToolbarItem::~CustomToolbarItem() = default;

// The base methods are the defaults for a button that keeps no configuration, has no action of its
// own and handles no further events. A derived class overrides only what it needs.
void CustomToolbarItem::InitializeWith(const std::string&) {}

bool CustomToolbarItem::CreateCustomToolbarItemPersistentData(std::string*) { return false; }

void CustomToolbarItem::PerformCustomToolbarItemAction() {}

ControlRef CustomToolbarItem::CreateCustomToolbarItemView(WindowRef, const Rect&) { return 0; }

// Minimum and maximum are the same, so the item has one fixed size. Either pointer may be null.
void CustomToolbarItem::ToolbarItemConstraints(Point* minimum, Point* maximum) {
  if (minimum) *minimum = Point{tb::kItemSize, tb::kItemSize};
  if (maximum) *maximum = Point{tb::kItemSize, tb::kItemSize};
}

// A count of 0 makes HandleViewEvents install no handler.
void CustomToolbarItem::OtherEventsWillHandle(const ev::EventTypeSpec** list, uint16_t* count) {
  if (list) *list = nullptr;
  if (count) *count = 0;
}

OSStatus CustomToolbarItem::HandleOtherEvents(ev::EventHandlerCallRef, ev::EventRef) {
  return ev::kEventNotHandledErr;
}

// Makes the view for the buttons with menus. A missing icon file still gives a working button
// without a picture, while a failed control gives 0. The handler is installed last, on the
// finished control.
ControlRef CustomToolbarItem::MakeButton(WindowRef band, const Rect& bounds, const std::string& iconName,
                                         MenuRef menu, uint32_t menuDelay) {
  ctl::ControlLayout layout;
  layout.kind = ctl::kBevelButton;
  layout.bounds = bounds;
  ControlRef button = 0;
  if (ctl::CreateControl(band, layout, &button) != ctl::kNoErr) return 0;
  const std::string icon = IconFile(iconName);
  if (!icon.empty()) ctl::SetControlImageFile(button, icon);
  if (menu) {
    ctl::SetControlMenu(button, menu);
    ctl::SetBevelMenuDelay(button, menuDelay);
  }
  HandleViewEvents(button);
  return button;
}

// The object itself says which events it wants, through the virtual OtherEventsWillHandle. The
// handler keeps a bare pointer to the object, so the object must live as long as the view can send
// events.
void CustomToolbarItem::HandleViewEvents(ControlRef view) {
  const ev::EventTypeSpec* list = nullptr;
  uint16_t count = 0;
  OtherEventsWillHandle(&list, &count);
  if (count && list)
    ev::InstallEventHandler(ctl::GetControlEventTarget(view), ToolbarViewHandler, count, list, this, nullptr);
}

OSStatus CustomToolbarItem::ToolbarViewHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* object) {
  CustomToolbarItem* item = static_cast<CustomToolbarItem*>(object);
  return item ? item->HandleOtherEvents(call, event) : ev::kEventNotHandledErr;
}

void CustomToolbarItem::RegisterAll() {
  CViewSwitcherButton::Register();
  CCommandToolbarItem::Register();
  CNewChartToolbarItem::Register();
  CATLOptionsToolbarItem::Register();
}

ToolbarItemRef CustomToolbarItem::CreateCustomToolbarItem(const std::string& identifier, const std::string* data) {
  // Checked first, so that an identifier without a registered class ends here with 0 and the
  // caller can leave the request unhandled.
  if (!tb::IsItemClassRegistered(identifier)) return 0;
  ToolbarItemRef item = 0;
  if (tb::CreateItemOfClass(identifier, kItemAttributes, data ? *data : std::string(), &item) != ev::kNoErr)
    return 0;
  // The identifier is also the key in both string tables, so a new item needs an entry under that
  // name in each.
  tb::SetItemLabel(item, bundle::LocalizedString(identifier, "toolbarlabels"));
  tb::SetItemHelpText(item, bundle::LocalizedString(identifier, "toolbarhelp"));
  return item;
}

// The comparisons are by text, not by pointer. An identifier that is registered must have a branch
// here too, or its item gets no backing object. The menus are passed or copied at this moment, so
// they must already be loaded.
CustomToolbarItem* CustomToolbarItem::CreateWith(ToolbarItemRef item) {
  std::string id = tb::GetItemIdentifier(item);
  if (id == kDataViewItem) return new CViewSwitcherButton(item, id, kDataKind);
  if (id == kChartViewItem) return new CViewSwitcherButton(item, id, kChartKind);
  if (id == kSorterViewItem) return new CViewSwitcherButton(item, id, kSorterKind);
  for (const CommandItem& c : kCommandItems)
    if (id == c.identifier) return new CCommandToolbarItem(item, id, c.command, c.icon);
  if (id == kPlotChartItem) return new CNewChartToolbarItem(item, id);
  if (id == kAxisOptionsItem) return new CATLOptionsToolbarItem(item, id, gAxisOptionsButtonMenu, 10260);
  if (id == kTickOptionsItem) return new CATLOptionsToolbarItem(item, id, gTicksOptionsButtonMenu, 10261);
  if (id == kLabelOptionsItem) return new CATLOptionsToolbarItem(item, id, gLabelOptionsButtonMenu, 10262);
  return nullptr;
}

void CustomToolbarItem::ResetForTesting() {
  // Clearing the flags makes the next RegisterAll load the menus again; the classes themselves
  // stay registered, which RegisterClass accepts.
  Flags() = Registered{};
  for (MenuRef* m : {&gDataSheetButtonMenu, &gChartSheetButtonMenu, &gSorterSheetButtonMenu, &gNewChartButtonMenu,
                     &gAxisOptionsButtonMenu, &gTicksOptionsButtonMenu, &gLabelOptionsButtonMenu}) {
    // The globals are set to 0 whether or not the menu was still valid, so no stale reference is
    // left for a later item to copy.
    if (*m && menus::IsValidMenu(*m)) menus::DisposeMenu(*m);
    *m = 0;
  }
}

// --- view buttons -----------------------------------------------------------------------------

CViewSwitcherButton::CViewSwitcherButton(ToolbarItemRef item, const std::string& identifier, int16_t kind)
    : CustomToolbarItem(item, identifier),
      fKind(kind),
      fMenu(kind == kDataKind    ? gDataSheetButtonMenu
            : kind == kChartKind ? gChartSheetButtonMenu
                                 : gSorterSheetButtonMenu) {}

// The flag depends on the nib alone. While the nib cannot be opened, each call tries again.
void CViewSwitcherButton::Register() {
  if (Flags().viewSwitcher) return;
  for (const char* id : {kDataViewItem, kChartViewItem, kSorterViewItem}) RegisterClass(id);
  Flags().viewSwitcher = MenusFromNib({{"Chart Sheet Menu", &gChartSheetButtonMenu},
                                       {"Data Sheet Menu", &gDataSheetButtonMenu},
                                       {"Organizer Sheet Menu", &gSorterSheetButtonMenu}});
}

ControlRef CViewSwitcherButton::CreateCustomToolbarItemView(WindowRef band, const Rect& bounds) {
  // Any kind other than data or chart gets the sorter's icon, just as the constructor gives it the
  // sorter's menu.
  const char* icon = fKind == kDataKind ? "icondatasheet" : fKind == kChartKind ? "iconslides" : "iconsorter";
  return MakeButton(band, bounds, icon, fMenu, kMenuDelay);
}

void CViewSwitcherButton::OtherEventsWillHandle(const ev::EventTypeSpec** list, uint16_t* count) {
  *list = kClickAndHit;
  *count = 2;
}

// A click only prepares the menu, and the hit that follows does the work. With a sheet chosen from
// the menu, its command is sent; with a plain press, the data and drawing buttons go to
// DoPickSheetMenus and the sorter button shows a sorter sheet directly.
OSStatus CViewSwitcherButton::HandleOtherEvents(ev::EventHandlerCallRef, ev::EventRef event) {
  bool sheets = fKind == kDataKind || fKind == kChartKind;
  if (ev::GetEventKind(event) == ev::kControlClick) {
    // The list is built afresh at each click, so that it shows the sheets as they are when the
    // menu opens.
    if (sheets && fMenu) BuildASheetMenu(fKind, fMenu, 1);
    return ev::kEventNotHandledErr;  // tracking goes on
  }
  if (ev::GetEventKind(event) != ev::kControlHit) return ev::kEventNotHandledErr;
  if (PartOf(event) == ctl::kMenuPart) {
    if (!sheets) return ev::kEventNotHandledErr;
    SendChosenCommand(ControlOf(event), fMenu);
    return ev::kNoErr;
  }
  if (sheets) {
    DoPickSheetMenus(fKind);
  } else {
    const int16_t sorter = sheet_entry::GetASorter();
    // A negative number means there is no sorter to show; the press still counts as handled.
    if (sorter >= 0) DisplaySheet(GetCurrentDocumentWindow(), sorter, 0);
  }
  return ev::kNoErr;
}

// --- command buttons ----------------------------------------------------------------------------

CCommandToolbarItem::CCommandToolbarItem(ToolbarItemRef item, const std::string& identifier, OSType command,
                                         const char* iconName)
    : CustomToolbarItem(item, identifier), fCommand(command), fIconFile(IconFile(iconName)) {}

// Stops at the first class that fails and leaves the flag unset, so the next call goes through the
// whole table again.
void CCommandToolbarItem::Register() {
  if (Flags().command) return;
  for (const CommandItem& c : kCommandItems)
    if (!RegisterClass(c.identifier)) return;
  Flags().command = true;
}

// Does not use MakeButton, because the command has to be in the layout when the control is
// created. No handler is installed either: the command does the work, so HandleOtherEvents plays
// no part for these buttons.
ControlRef CCommandToolbarItem::CreateCustomToolbarItemView(WindowRef band, const Rect& bounds) {
  ctl::ControlLayout layout;
  layout.kind = ctl::kBevelButton;
  layout.bounds = bounds;
  layout.command = fCommand;  // a press sends it to the command table
  ControlRef button = 0;
  if (ctl::CreateControl(band, layout, &button) != ctl::kNoErr) return 0;
  if (!fIconFile.empty()) ctl::SetControlImageFile(button, fIconFile);
  return button;
}

// --- the plot-chart button ---------------------------------------------------------------------

CNewChartToolbarItem::CNewChartToolbarItem(ToolbarItemRef item, const std::string& identifier)
    : CustomToolbarItem(item, identifier), fMenu(gNewChartButtonMenu) {}

void CNewChartToolbarItem::Register() {
  if (Flags().newChart) return;
  RegisterClass(kPlotChartItem);
  Flags().newChart = MenusFromNib({{"New Chart", &gNewChartButtonMenu}});
}

ControlRef CNewChartToolbarItem::CreateCustomToolbarItemView(WindowRef band, const Rect& bounds) {
  return MakeButton(band, bounds, "iconplotchart", fMenu, kMenuDelay);
}

void CNewChartToolbarItem::OtherEventsWillHandle(const ev::EventTypeSpec** list, uint16_t* count) {
  *list = kClickAndHit;
  *count = 2;
}

// Held down, the button offers the menu filled at the click. A plain press plots a new chart, but
// only after PlotItemCheck allows it, the same check and command as the menu item; otherwise it
// beeps.
OSStatus CNewChartToolbarItem::HandleOtherEvents(ev::EventHandlerCallRef, ev::EventRef event) {
  if (ev::GetEventKind(event) == ev::kControlClick) {
    if (fMenu) BuildChartPopupMenu(fMenu);
    return ev::kEventNotHandledErr;
  }
  if (ev::GetEventKind(event) != ev::kControlHit) return ev::kEventNotHandledErr;
  if (PartOf(event) == ctl::kMenuPart) {
    SendChosenCommand(ControlOf(event), fMenu);
    return ev::kNoErr;
  }
  if (PlotItemCheck(0, kNewChartCommand)) {
    PlotItemFromMenu(kNewChartCommand);
    return ev::kNoErr;
  }
  ev::SysBeep(1);
  return ev::kEventNotHandledErr;
}

// --- axis, tick and label option buttons ------------------------------------------------------

CATLOptionsToolbarItem::CATLOptionsToolbarItem(ToolbarItemRef item, const std::string& identifier, MenuRef menu,
                                               int16_t button)
    : CustomToolbarItem(item, identifier), fMenu(menu), fButton(button) {}

// The three classes share one flag, since their menus come from the nib in a single call.
void CATLOptionsToolbarItem::Register() {
  if (Flags().options) return;
  for (const char* id : {kAxisOptionsItem, kTickOptionsItem, kLabelOptionsItem}) RegisterClass(id);
  Flags().options = MenusFromNib({{"Axis Options Menu", &gAxisOptionsButtonMenu},
                                  {"Ticks Options Menu", &gTicksOptionsButtonMenu},
                                  {"Labels Options Menu", &gLabelOptionsButtonMenu}});
}

ControlRef CATLOptionsToolbarItem::CreateCustomToolbarItemView(WindowRef band, const Rect& bounds) {
  const char* icon = fButton == 10260 ? "iconaxis" : fButton == 10261 ? "iconticks" : "iconlabels";
  // The delay is 0, unlike the other menu buttons, because these have no plain action: a hit
  // outside the menu part is passed on unhandled.
  return MakeButton(band, bounds, icon, fMenu, 0);
}

void CATLOptionsToolbarItem::OtherEventsWillHandle(const ev::EventTypeSpec** list, uint16_t* count) {
  *list = kClickAndHit;
  *count = 2;
}

OSStatus CATLOptionsToolbarItem::HandleOtherEvents(ev::EventHandlerCallRef, ev::EventRef event) {
  if (ev::GetEventKind(event) == ev::kControlClick) {
    // One call fills the menus of all three buttons, whichever was clicked, because the builder
    // works on them together. It runs again here even though the timer has asked before, as the
    // chart may have changed since the last look.
    int16_t made = BuildAxisOptionsMenus(gAxisOptionsButtonMenu, gTicksOptionsButtonMenu, gLabelOptionsButtonMenu);
    if (made <= 0) {
      ev::SysBeep(1);
      return ev::kNoErr;  // handled: no menu pops up
    }
    return ev::kEventNotHandledErr;
  }
  if (ev::GetEventKind(event) == ev::kControlHit && PartOf(event) == ctl::kMenuPart) {
    SendChosenCommand(ControlOf(event), fMenu);
    return ev::kNoErr;
  }
  return ev::kEventNotHandledErr;
}
