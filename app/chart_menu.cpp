// The chart menu's selection state, dialog chain and checks (see chart_menu.h).
#include "app/chart_menu.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "app/axis_menus.h"
#include "app/chart_menu_tables.h"
#include "app/drawing_object_commands.h"
#include "app/menu_bars.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"
#include "chart/dialogs/category_axis_3d_dialog.h"
#include "chart/dialogs/category_axis_dialog.h"
#include "chart/dialogs/depth_dialog.h"
#include "chart/dialogs/error_bars_dialog.h"
#include "chart/dialogs/label_options_dialog.h"
#include "chart/dialogs/labels_3d_dialog.h"
#include "chart/dialogs/legend_options_dialog.h"
#include "chart/dialogs/options_dispatch.h"
#include "chart/dialogs/overlay_dialog.h"
#include "chart/dialogs/polar_axis_dialog.h"
#include "chart/dialogs/rotation_dialog.h"
#include "chart/dialogs/show_values_dialog.h"
#include "chart/dialogs/spider_label_dialog.h"
#include "chart/dialogs/symbol_dialog.h"
#include "chart/dialogs/ticks_grids_3d_dialog.h"
#include "chart/dialogs/ticks_grids_dialog.h"
#include "chart/dialogs/time_line_dialogs.h"
#include "chart/dialogs/value_axis_dialog.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/overlay.h"
#include "chart/fitting/curve_fit_dialog.h"
#include "chart/kinds/round/ternary_chart.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_updating.h"
#include "document/notebook_services.h"
#include "drawkit/element_table.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/split_window.h"
#include "foundation/unitext.h"
#include "platform/memory/fourcc.h"
#include "platform/memory/owned_handle.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_services.h"

// Holds the selected chart's state for the chart menu, decides which items apply to it and runs
// its dialogs. ChartMenuCheck fills these globals from the front document window, and the check
// procedures, the axis menus and the dispatch read them; ChartID 0 means no usable chart.
// ChartMenuShell turns a command into a code, and RunChartDialogLoop passes ChartMenuDispatch one
// code after another until a dialog returns less than 2.
int16_t ChartID = 0;
// A block allocated by ChartMenuCheck and released at its next call, so pointers from
// ChartStuffGeneral and ChartStuffAxis must not be kept across one. Null when no chart is
// selected.
uint8_t* ChartStuff = nullptr;
ChartKind OverlayType = kNoChartKind;
// Whether the chart has the axis that slot 3 (AddAxis1) or slot 4 (AddAxis2) of its kind's table
// names.
uint8_t AddAxis1 = 0, AddAxis2 = 0;
// The category last chosen in a spider chart's axis or grids menu, used as the axis number by the
// spider dialog codes.
int16_t SpiderAxis = 0;
// While nonzero, RunChartDialogLoop hands its code back instead of running it, for a caller with a
// dialog loop of its own.
int16_t DontRecalCharts = 0;

namespace {

constexpr int16_t kUndoChartFormat = 11;
constexpr int16_t kChartOptionsTitles = 1501;  // 1 and 2 Chart Options, 3 and 4 Show Values
constexpr int16_t kGeneralOffset = 0, kAxisBlockOffset = 58, kAxisRecordSize = 166;
// An axis with neither bit is a category axis, so 0 is a real value to search for and not a sign
// of "none".
constexpr uint32_t kAxisKindMask = kAxisValue | kAxisSeries;
constexpr MenuCommand kChartOptions = FourCC("COPT"), kShowValues = FourCC("SHWV");

bool OneOf(int16_t kind, std::initializer_list<int16_t> kinds) {
  for (int16_t k : kinds)
    if (k == kind) return true;
  return false;
}

void FreeChartStuff() {
  delete[] ChartStuff;
  ChartStuff = nullptr;
}

// False when no chart block is loaded.
bool ThreeD() {
  const General* g = ChartStuffGeneral();
  return g && (uint32_t(g->flags) & kGeneral3d);
}

// The item carrying the command in the menu (and its submenus).
bool FindItem(MenuRef menu, MenuCommand command, MenuRef* outMenu, MenuItemIndex* outItem) {
  return menu && menus::GetIndMenuItemWithCommandID(menu, command, 1, outMenu, outItem);
}

// Does nothing when the menu has no item with the command, as when a check is called with no menu.
void AttachSubmenu(MenuRef menu, MenuCommand command, MenuRef submenu) {
  MenuRef m = 0;
  MenuItemIndex item = 0;
  if (FindItem(menu, command, &m, &item)) menus::SetMenuItemHierarchicalMenu(m, item, submenu);
}

std::string ListString(int16_t list, int16_t index) {
  unsigned char text[256] = {0};
  QPGetIndString(text, list, index);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

bool HasItems(MenuRef menu) { return menu && menus::CountMenuItems(menu) > 0; }

// The chart dialogs by the codes' arguments.
int16_t ValueAxis(int16_t axis, int16_t firstSet, WindowRef window) {
  return ValueAxisDialog(axis, uint16_t(firstSet), window, 0);
}
int16_t CategoryAxis(int16_t axis, int16_t firstSet, WindowRef window) {
  return CategoryAxisDialog(axis, uint16_t(firstSet), window);
}
int16_t LabelOptions(int16_t axis, WindowRef window) { return LabelOptionsDialog(0, axis, window); }

// The axis of the selected ternary chart's side 1, 2 or 3; 0 without a block
// or when the chart's ternary options cannot be read (the lookup then answers
// the read's error, which names no axis).
int16_t TernarySideAxis(int16_t side) {
  if (!ChartStuff) return 0;
  General general;
  // The lookup gets a copy, so it does not work on the shared block itself.
  std::memcpy(&general, ChartStuff + kGeneralOffset, sizeof general);
  const int16_t axis = FindCorrectTernarySide(side, &general);
  return axis == 1 || axis == 3 || axis == 5 ? axis : int16_t(0);
}

}  // namespace


const General* ChartStuffGeneral() {
  return ChartStuff ? reinterpret_cast<const General*>(ChartStuff + kGeneralOffset) : nullptr;
}

const Axis* ChartStuffAxis(int16_t axis) {
  // Axis numbers start at 1: axis 1 is at 58 + 166 = 224 and axis 6 at 58 + 996 = 1054. Other
  // numbers give null, which callers treat as no axis.
  if (!ChartStuff || axis < 1 || axis > 6) return nullptr;
  return reinterpret_cast<const Axis*>(ChartStuff + kAxisBlockOffset + kAxisRecordSize * axis);
}

ChartKind SelectedChartKind() {
  const General* g = ChartStuffGeneral();
  return g ? ChartKindOrNone(g->kind) : kNoChartKind;
}

// --- the selection ------------------------------------------------------------------

int16_t ChartMenuCheck() {
  // Cleared before any test, so that every early return leaves "no chart" and not the previous
  // selection.
  ChartID = 0;
  FreeChartStuff();
  OverlayType = kNoChartKind;
  AddAxis1 = AddAxis2 = 0;
  WindowRef window = GetCurrentDocumentWindow();
  if (!window || !IsDrawWindow(window)) return 0;
  Handle infoHandle = WindowOtherInfo(window);
  // The size is tested before the block is read as an OtherDrawData, since a shorter one would be
  // read past its end.
  if (!infoHandle || mem::GetSize(infoHandle) < int32_t(sizeof(OtherDrawData))) return 0;
  const OtherDrawData* info = reinterpret_cast<const OtherDrawData*>(*infoHandle);
  int16_t id = info->selectedChartId, number = info->selectedChart;
  if (id == -1) return 0;
  // Placeholders and multi-charts have no chart records of their own.
  const ElementRec* element = ElementAt(WindowElementTable(window), number);
  // The recorded element must still be that chart: a stale number names another element.
  if (!element || !IsItAChart(element->kind) || element->seriesId != id) return 0;
  if (OneOf(element->kind, {kKindUnchart, kKindUnchart3D, kKindMultiChart})) return 0;
  // The parentheses zero the block, so fields that the load does not fill are 0.
  ChartStuff = new uint8_t[kChartStuffSize]();
  if (SetFormatGlobals(id) != 0 || !GetChartStuff(ChartStuff, id)) {
    FreeChartStuff();
    return 0;
  }
  // Set after both loads have succeeded, so a nonzero ChartID from here comes with a filled
  // ChartStuff.
  ChartID = id;
  OverlayType = ChartKindOrNone(IsThereAnOverlay());
  // Comes last because it reads the kind and the axes from the loaded block.
  AddAxisCheck();
  return 1;
}

// Gives 0 for no axis, 1 value, 2 category, 3 series, and 4 or 5 for the value axes of kinds with
// X values. These are the numbers used in the AxTypes slots, so AddAxisCheck can compare the two
// directly.
int16_t GetAxisKind(const Axis* axis, int16_t n, bool hasXValues) {
  if (!axis || axis->present == 0) return 0;
  switch (uint32_t(axis->options) & kAxisKindMask) {
    case 0: return 2;
    case kAxisSeries: return 3;
    case kAxisValue:
      if (!hasXValues) return 1;
      // On such kinds the axis that IsAddValueAxis(0) names is type 4 and any other value axis is
      // type 5.
      return n == IsAddValueAxis(0) ? 4 : 5;
    // Both bits set together name no kind of axis.
    default: return 0;
  }
}

void AddAxisCheck() {
  AddAxis1 = AddAxis2 = 0;
  const uint8_t* types = AxTypes(SelectedChartKind());
  // A 4 in the first slot marks a kind whose value axes are told apart as 4 and 5.
  bool hasX = types[0] == 4;
  int16_t k2 = GetAxisKind(ChartStuffAxis(2), 2, hasX);
  int16_t k4 = GetAxisKind(ChartStuffAxis(4), 4, hasX);
  // Either second axis may hold the wanted type, so both are compared. The test for 0 is needed
  // because a missing axis also has kind 0 and would match an empty slot.
  AddAxis1 = types[3] != 0 && (types[3] == k2 || types[3] == k4);
  AddAxis2 = types[4] != 0 && (types[4] == k2 || types[4] == k4);
}

// Searches axes 1, 3 and 5 for the first set, or 2 and 4 for the second, and gives the first whose
// value and series bits equal kindBits. FindAxis(0, 0) therefore finds the first category axis.
// The result is 0 when none matches or no chart is loaded.
int16_t FindAxis(int16_t kindBits, int16_t second) {
  static const int16_t kFirst[] = {1, 3, 5}, kSecond[] = {2, 4};
  const int16_t* axes = second ? kSecond : kFirst;
  int16_t count = second ? 2 : 3;
  for (int16_t i = 0; i < count; i++) {
    const Axis* a = ChartStuffAxis(axes[i]);
    if (a && int16_t(uint32_t(a->options) & kAxisKindMask) == kindBits) return axes[i];
  }
  return 0;
}

// Exchanges axes 1 and 3 for XY charts whose axes are switched, and returns the number unchanged
// otherwise. It takes first-set numbers; callers add 1 afterwards for the second set.
int16_t SwitchAxis(int16_t n) {
  const General* g = ChartStuffGeneral();
  if (!g || !(uint32_t(g->flags) & kGeneralAxesSwitched)) return n;
  if (!KindHas(ChartKindOrNone(g->kind), kXYFamily)) return n;
  return n == 1 ? 3 : n == 3 ? 1 : n;
}

// --- the dialogs ---------------------------------------------------------------------

int16_t ChartMenuDispatch(int16_t code) {
  gl_transferDestination = code;
  WindowRef win = GetCurrentDocumentWindow();
  // Read again on each call, because the previous dialog of a chain may have changed the kind or
  // the 3D setting.
  bool threeD = ThreeD();
  ChartKind kind = SelectedChartKind();
  switch (code) {
    case kValueAxisDialogCode: case kSecondValueAxisDialogCode: {
      const bool second = code == kSecondValueAxisDialogCode;
      int16_t axis = FindAxis(kAxisValue, second);
      // Without a matching axis no dialog opens, and the 0 ends the chain.
      return axis ? ValueAxis(axis, second ? 0 : 1, win) : 0;
    }
    case kCategoryAxisDialogCode: case kSecondCategoryAxisDialogCode:
    case kSeriesAxisDialogCode: case kSecondSeriesAxisDialogCode: {
      bool second = code == kSecondCategoryAxisDialogCode || code == kSecondSeriesAxisDialogCode;
      bool series = code == kSeriesAxisDialogCode || code == kSecondSeriesAxisDialogCode;
      int16_t axis = FindAxis(series ? int16_t(kAxisSeries) : int16_t(0), second);
      if (!axis) return 0;
      // The 3D dialog is told 3 for a series axis and 2 for a category axis, the same numbers
      // GetAxisKind uses.
      if (threeD) return int16_t(CategorySeriesAxis3DDialog(axis, series ? 3 : 2, win));
      return CategoryAxis(axis, second ? 0 : 1, win);
    }
    case kXValueAxisDialogCode: case kSecondXValueAxisDialogCode: case kRadiusAxisDialogCode: {
      const bool second = code == kSecondXValueAxisDialogCode;
      // X is axis 1 in 3D but axis 3 in 2D, where switching can turn it into 1. The second set's
      // axis is the next number: 3 gives 4, and a switched 1 gives 2.
      int16_t axis = threeD ? int16_t(1) : SwitchAxis(3);
      if (second) axis++;
      return ValueAxis(axis, second ? 0 : 1, win);
    }
    case kYValueAxisDialogCode: case kSecondYValueAxisDialogCode: case kAngleAxisDialogCode: {
      // The polar chart's angle axis has a dialog of its own, so the kind is tested before an axis
      // is looked up.
      if (kind == kPolarKind) return PolarAxisDialog(0, win);
      const bool second = code == kSecondYValueAxisDialogCode;
      // Y mirrors X: axis 3 in 3D, and in 2D axis 1, or 3 when switched.
      int16_t axis = threeD ? int16_t(3) : SwitchAxis(1);
      if (second) axis++;
      return ValueAxis(axis, second ? 0 : 1, win);
    }
    case kZValueAxisDialogCode: case kSecondZValueAxisDialogCode:
      // Both codes use axis 5 and differ just in the first-set argument.
      return ValueAxis(5, code == kSecondZValueAxisDialogCode ? 0 : 1, win);
    case kValueGridsDialogCode: case kSecondValueGridsDialogCode:
    case kCategoryGridsDialogCode: case kSecondCategoryGridsDialogCode:
    case kSeriesGridsDialogCode: case kSecondSeriesGridsDialogCode: {
      // A time line's category grids are handled by the event tick dialog, not by the general one.
      if ((code == kCategoryGridsDialogCode || code == kSecondCategoryGridsDialogCode) && kind == kTimeLineKind)
        return EventTickDialog(0, win);
      static const int16_t kBits[] = {kAxisValue, 0, kAxisSeries};
      // Relies on the six codes being consecutive: value, category and series of the first set,
      // then the same of the second. The second category code is 4 past the start, 4 % 3 is 1, and
      // kBits[1] is 0, the category bits.
      int16_t axis = FindAxis(kBits[(code - kValueGridsDialogCode) % 3], code >= kSecondValueGridsDialogCode);
      return threeD ? TicksGridsDialog3D(axis, 0, win) : ValueTicksGridsDialog(axis, 0, win);
    }
    case kXValueGridsDialogCode: case kSecondXValueGridsDialogCode: case kRadiusGridsDialogCode:
      if (threeD) return TicksGridsDialog3D(1, 0, win);
      // The comparison adds 1 for the second set, after the switch has been applied to the
      // first-set number.
      return ValueTicksGridsDialog(int16_t(SwitchAxis(3) + (code == kSecondXValueGridsDialogCode)), 0, win);
    case kYValueGridsDialogCode: case kSecondYValueGridsDialogCode: case kAngleGridsDialogCode:
      if (threeD) return TicksGridsDialog3D(3, 0, win);
      return ValueTicksGridsDialog(int16_t(SwitchAxis(1) + (code == kSecondYValueGridsDialogCode)), 0, win);
    case kZValueGridsDialogCode: case kSecondZValueGridsDialogCode:
      return threeD ? TicksGridsDialog3D(5, 0, win) : ValueTicksGridsDialog(5, 0, win);
    case kValueLabelsDialogCode: case kSecondValueLabelsDialogCode:
    case kCategoryLabelsDialogCode: case kSecondCategoryLabelsDialogCode:
    case kSeriesLabelsDialogCode: case kSecondSeriesLabelsDialogCode: {
      static const int16_t kBits[] = {kAxisValue, 0, kAxisSeries};
      // The label codes need the same run of six as the grid codes above, in the same order.
      int16_t axis = FindAxis(kBits[(code - kValueLabelsDialogCode) % 3], code >= kSecondValueLabelsDialogCode);
      return threeD ? Labels3DDialog(win, ChartID, axis) : LabelOptions(axis, win);
    }
    case kXValueLabelsDialogCode: case kSecondXValueLabelsDialogCode: case kRadiusLabelsDialogCode:
      if (threeD) return Labels3DDialog(win, ChartID, 1);
      return LabelOptions(int16_t(SwitchAxis(3) + (code == kSecondXValueLabelsDialogCode)), win);
    case kYValueLabelsDialogCode: case kSecondYValueLabelsDialogCode: case kAngleLabelsDialogCode:
      if (threeD) return Labels3DDialog(win, ChartID, 3);
      return LabelOptions(int16_t(SwitchAxis(1) + (code == kSecondYValueLabelsDialogCode)), win);
    case kZValueLabelsDialogCode: case kSecondZValueLabelsDialogCode:
      return threeD ? Labels3DDialog(win, ChartID, 5) : LabelOptions(5, win);
    case kOptionsDialogCode: case kOptionsBottomDialogCode: case kOptionsOverlayDialogCode:
      return DoOptionsDialogs(code, kind, OverlayType, win);
    case kShowValuesDialogCode: return ShowValuesDialog(0, win, 0);
    case kSymbolDialogCode: return SymbolDialog(win, 0, 0, 0);
    case kDepthDialogCode: return DepthDialog(0, win);
    case kErrorBarsDialogCode: return ErrorBarsDialog(0, win);
    case kCurveFitDialogCode: return CurveFitDialog(0, win);
    case kSideAGridsDialogCode: case kSideBGridsDialogCode: case kSideCGridsDialogCode: {
      // The three side codes must be consecutive, so that A, B and C become sides 1, 2 and 3.
      const int16_t axis = TernarySideAxis(int16_t(code - kSideAGridsDialogCode + 1));
      return axis ? ValueTicksGridsDialog(axis, 0, win) : 0;
    }
    case kSideALabelsDialogCode: case kSideBLabelsDialogCode: case kSideCLabelsDialogCode: {
      const int16_t axis = TernarySideAxis(int16_t(code - kSideALabelsDialogCode + 1));
      return axis ? LabelOptions(axis, win) : 0;
    }
    case kRotationDialogCode: return RotationDialog(0, win);
    case kOverlayDialogCode: return OverlayDialog(0, win);
    case kLegendDialogCode: return LegendOptionsDialog(0, win);
    case kSpiderLabelsDialogCode: return SpiderLabelOptions(0, win);
    // RunItem has put the chosen category in SpiderAxis before this code is dispatched.
    case kSpiderAxisDialogCode: return ValueAxis(SpiderAxis, 1, win);
    case kSpiderGridsDialogCode: return ValueTicksGridsDialog(SpiderAxis, 0, win);
    case kShowValuesBottomDialogCode: return ShowValuesDialog(0, win, 0);
    // The last argument picks the overlay; the bottom chart's code above passes 0, as the plain
    // Show Values code does.
    case kShowValuesOverlayDialogCode: return ShowValuesDialog(0, win, 1);
    // An unknown code gives 0, which stops the loops that call this.
    default: return 0;
  }
}

int16_t RunChartDialogLoop(int16_t code) {
  gl_thingsHaveChanged = 0;
  gl_transferDestination = code;
  // Returns before the undo is saved, so the caller has to save its own and run the code through
  // ChartMenuDispatch itself.
  if (DontRecalCharts) return code;
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return 0;
  // Saved once before the first dialog, so a whole chain of dialogs is one undo step.
  SaveDrawUndo(window, kUndoChartFormat);
  // Suppose a dialog returns another dialog's code: the loop runs that one next. A final 1 redraws
  // the chart, and any other value below 2 just commits the undo.
  while (code >= 2) {
    code = ChartMenuDispatch(code);
    // A dialog may have changed the axes or the kind for the next one.
    if (ChartStuff) GetChartStuff(ChartStuff, ChartID);
  }
  if (code == 1) UShowTheChart(window, ChartID, 1);
  else CommitUndo(window);
  GetSelectedInfo(window);
  return 0;
}

int16_t ChartMenuShell(MenuCommand command) {
  // The selection is looked up when none is recorded, as can happen when a command key is used
  // before the menu has been opened.
  if (!ChartID) ChartMenuCheck();
  if (!ChartID) return 0;
  // Code 0 means the command has no dialog here, and nothing is run or saved for undo.
  int16_t code = ChartCommandCode(command);
  return code ? RunChartDialogLoop(code) : 0;
}

int16_t GotoChartDataDo(MenuCommand command) {
  if (!ChartID) ChartMenuCheck();
  if (!GotoChartDataCheck(0, command)) return 0;
  const mem::OwnedHandle ranges(mem::NewHandle(0));
  AppendData(ChartID, GetCurrentDocumentWindow(), 0, ranges.Get(), 0);
  // GotoChartDataCheck refuses while AppendingData is set, so leaving it on would block the next
  // use of the command.
  AppendingData = 0;
  AppendingChartID = -1;
  return 1;
}

// --- check procedures ---------------------------------------------------------------

int16_t GotoChartDataCheck(MenuRef menu, MenuCommand command) {
  WindowRef window = GetCurrentDocumentWindow();
  return window && IsDrawingWindow(window) && !AppendingData && ChartItemCheck(menu, command);
}

int16_t ChartItemCheck(MenuRef, MenuCommand) {
  return ChartID && !KindInList(kNoChartItemKinds, SelectedChartKind());
}

int16_t SpecialGridCheck(MenuRef menu, MenuCommand command) {
  // Attached before the tests, so the item has its submenu even when it ends up disabled.
  AttachSubmenu(menu, command, gGridSubMenu);
  // The count is that of the last build, which AxisItemCheck makes; this check does not rebuild
  // the menu.
  return ChartID && HasItems(gGridSubMenu);
}

int16_t SpecialLabelCheck(MenuRef menu, MenuCommand command) {
  AttachSubmenu(menu, command, gLabelsSubMenu);
  if (!ChartID) return 0;
  ChartKind kind = SelectedChartKind();
  // A spider chart is accepted without looking at the item count.
  if (kind == kSpiderKind) return 1;
  return kind != kPolarKind && HasItems(gLabelsSubMenu);
}

int16_t AxisItemCheck(MenuRef menu, MenuCommand command) {
  // The build calls ChartMenuCheck, so this check also renews the selection that the other checks
  // read. It must run before those that count the submenus' items.
  int16_t made = BuildAxisOptionsMenus(gAxisSubMenu, gGridSubMenu, gLabelsSubMenu);
  AttachSubmenu(menu, command, gAxisSubMenu);
  return made;
}

int16_t SpecialHCheck(MenuRef, MenuCommand) { return ChartID && HasItems(gAxisSubMenu); }

int16_t SymbolCheck(MenuRef, MenuCommand) {
  if (!ChartID) return 0;
  // Either the chart itself or its overlay is enough to enable the item.
  return KindInList(kSymbolKinds, SelectedChartKind()) || KindInList(kSymbolOverlayKinds, OverlayType);
}

int16_t AlwaysDrawing(MenuRef, MenuCommand) { return DrawOrBackwindow(GetCurrentDocumentWindow()); }

int16_t View3DItemCheck(MenuRef, MenuCommand) { return ChartID && ThreeD(); }

int16_t ChartOptionsCheck(MenuRef menu, MenuCommand command) {
  // Control-Y asks before the Chart menu has ever opened: find the
  // selected chart first.
  if (!ChartID) ChartMenuCheck();
  auto has = [](ChartKind kind) {
    // A kind without an options dialog gives null, which disables its items.
    return OptionsDialogFor(kind) != nullptr;
  };
  bool dialog = has(SelectedChartKind());
  if (command == kChartOptions) {
    MenuRef m = 0;
    MenuItemIndex item = 0;
    if (FindItem(menu, command, &m, &item)) {
      // The item is reused from chart to chart, so a submenu left by one with an overlay is taken
      // off first and put back below if needed.
      menus::SetMenuItemHierarchicalMenu(m, item, 0);
      // String 2 is the title for a chart with an overlay, string 1 for one without.
      menus::SetMenuItemText(m, item, ListString(kChartOptionsTitles, OverlayType != kNoChartKind ? 2 : 1));
      if (OverlayType == kNoChartKind) {
        // The key works while the item is a plain command; with an overlay it opens a submenu and
        // loses the key.
        menus::SetItemCommandKey(m, item, 'Y');
      } else if (gChartOptionsSubMenu) {
        menus::SetMenuItemHierarchicalMenu(m, item, gChartOptionsSubMenu);
        menus::SetItemCommandKey(m, item, 0);
      }
    }
    // With an overlay the item opens a submenu, so one of the two charts having an options dialog
    // is enough.
    return ChartID && (dialog || (OverlayType != kNoChartKind && has(OverlayType)));
  }
  // The submenu's two items are judged apart: this one by the chart's own kind, the next by the
  // overlay's. Both need an overlay.
  if (command == FourCC("COPB")) return ChartID && OverlayType != kNoChartKind && dialog;
  if (command == FourCC("COPO")) return ChartID && OverlayType != kNoChartKind && has(OverlayType);
  return ChartID && dialog;
}

int16_t ShowValuesCheck(MenuRef menu, MenuCommand command) {
  bool shows = ChartID && KindInList(kShowValuesKinds, SelectedChartKind());
  if (command == kShowValues) {
    MenuRef m = 0;
    MenuItemIndex item = 0;
    if (FindItem(menu, command, &m, &item)) {
      // Clears a submenu left from an earlier chart before the overlay is considered.
      menus::SetMenuItemHierarchicalMenu(m, item, 0);
      bool overlayShows = OverlayType != kNoChartKind && KindInList(kShowValuesOverlayKinds, OverlayType);
      // The title follows whether the overlay can show values, whereas the submenu below is
      // attached for any overlay.
      menus::SetMenuItemText(m, item, ListString(kChartOptionsTitles, overlayShows ? 4 : 3));
      if (OverlayType != kNoChartKind && gChartShowValuesSubMenu)
        menus::SetMenuItemHierarchicalMenu(m, item, gChartShowValuesSubMenu);
    }
    // The chart's own kind alone decides; an overlay that shows values does not enable the item.
    return shows;
  }
  return shows && OverlayType != kNoChartKind;
}

int16_t DepthItemCheck(MenuRef, MenuCommand) {
  // An overlay rules depth out, whatever the chart's kind.
  return ChartID && OverlayType == kNoChartKind && KindInList(kDepthKinds, SelectedChartKind());
}

int16_t ErrorBarCheck(MenuRef, MenuCommand) {
  if (!ChartID) return 0;
  // As with symbols, the overlay is looked up in a list of its own, so a chart whose kind has no
  // error bars can still be accepted for its overlay.
  return KindInList(kErrorBarKinds, SelectedChartKind()) || KindInList(kErrorBarOverlayKinds, OverlayType);
}

int16_t CurveFitCheck(MenuRef, MenuCommand) {
  return ChartID && KindInList(kCurveFitKinds, SelectedChartKind());
}

int16_t OverlayCheck(MenuRef, MenuCommand) {
  return ChartID && KindInList(kOverlayKinds, SelectedChartKind());
}

int16_t LegendItemCheck(MenuRef, MenuCommand) {
  // The list names the exceptions, so a kind missing from it is accepted. That makes the ChartID
  // test necessary, to refuse the case of no chart at all.
  return ChartID && !KindInList(kNoLegendKinds, SelectedChartKind());
}
