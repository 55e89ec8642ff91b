// The New Chart and Change Chart Type commands (see plot_commands.h).
#include "app/plot_commands.h"

#include <cstring>

#include "foundation/chart_kinds.h"
#include "platform/memory/owned_handle.h"
#include "prefs/prefs_file.h"
#include "app/template_menu.h"
#include "chart/axes/axis_records.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_dirt.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_change.h"
#include "chart/objects/advisor_dialog.h"
#include "chart/objects/advisor_scoring.h"
#include "chart/objects/append_window.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_general.h"
#include "chart/objects/chart_updating.h"
#include "chart/objects/kind_chooser.h"
#include "chart/objects/plot_panel.h"
#include "drawkit/element_table.h"
#include "drawing/window/status_box.h"
#include "drawing/window/draw_undo.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "platform/menus/menus.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "ui/windows/window_services.h"

namespace {

constexpr MenuCommand kPlotNew = FourCC("CHTN");
constexpr MenuCommand kPlotGallery = FourCC("CHTG");
constexpr MenuCommand kPlotAdvisor = FourCC("CHTA");
constexpr int16_t kNoPageWaiting = -1;  // ChartProtoSheetID 65535

bool DrawingPageInFront(WindowRef window, ASheetToken* front) {
  GetFrontSheet(window, front);
  return front->kind == kTokenDrawing && front->id > 0;
}


constexpr uint32_t kDateAxis = 0x10000;
constexpr int16_t kDirtyFormatAndData = 3;

int16_t SelectedChartId(WindowRef window) {
  Handle info = window ? WindowOtherInfo(window) : Handle();
  if (!info || mem::GetSize(info) < int32_t(sizeof(OtherDrawData))) return -1;
  return reinterpret_cast<const OtherDrawData*>(*info)->selectedChartId;
}

// Reads or stores a format item of a list that need not be the chart's current one.
int16_t FormatOfList(Handle list, int16_t id, int16_t series, void* buffer, int32_t size, bool store) {
  Handle saved = theFormatList;
  theFormatList = list;
  int16_t result = store ? SetFormat(id, series, 0, buffer, size) : GetFormat(id, series, 0, buffer, size);
  theFormatList = saved;
  return result;
}

// The chooser's choice in place of the chart's format (the library or
// predefined templates, and a basic template of the chart's own kind).
int16_t ReplaceFormat(WindowRef window, int16_t chartId, const General& general, const TemplateDesc& choice,
                      int16_t keep) {
  ChartRec fresh{};
  if (int16_t err = SetupChartRec(&choice, &fresh)) return err;
  mem::OwnedHandle ownedFormats(fresh.formatList, &DeleteHandle);
  const mem::OwnedHandle ownedTypes(fresh.dataTypeList, &DeleteHandle);
  Handle charts = GetChartList();
  ChartRec current{};
  int16_t err = charts ? GetListItem(charts, 0, chartId, &current, sizeof current) : int16_t(kNoChartList);
  if (!err && (general.flags & kGeneralThreeD)) {
    uint8_t oldOptions[k3dOptionsSize], newOptions[k3dOptionsSize];
    FormatOfList(current.formatList, k3dOptionsItem, 0, oldOptions, sizeof oldOptions, false);
    FormatOfList(fresh.formatList, k3dOptionsItem, 0, newOptions, sizeof newOptions, false);
    Copy3dOptions(oldOptions, newOptions, keep ? 0 : 1);
    if (FormatOfList(fresh.formatList, k3dOptionsItem, 0, newOptions, sizeof newOptions, true) > 0) err = 1;
  }
  if (err) return err;
  FixTimeLineAxisFormat(ChartKindOrNone(general.kind), current.formatList, fresh.formatList);
  Handle old = current.formatList;
  current.formatList = fresh.formatList;
  if ((err = SetListItem(charts, 0, chartId, &current, sizeof current)) != 0) return err;
  ownedFormats.Release();  // the chart's record holds it now
  if (theFormatList == old) theFormatList = Handle();

  DeleteHandle(old);
  theChartID = -1;
  MakeChartFormatDirty(chartId);
  SetDirtyFlags(chartId, kDirtyFormatAndData);
  return UShowTheChart(window, chartId, 0) ? 0 : 1;
}

// The chart-kind chooser's class submenus are picture menus drawn by the
// template menu definition.
void MakeChooserMenu(MenuRef menu, int16_t rows, int16_t columns, int16_t count) {
  MakePlottingMenu(menu, rows, columns, count, ReturnInfo);
}

void ReleaseChooserMenu(MenuRef menu) {
  if (MenuTypeHandle record = Find_MyMenu(menu)) {
    Remove_MyMenu(record);
    DeleteHandle(record);
  }
}

}  // namespace

namespace chart_creation_entry {

int16_t RunPlotPanel(TemplateDesc* request, int16_t* count, uint16_t* options) {
  return PlotPanelDialog(kNewChartCommand, request, 0, *count, options);
}

}  // namespace chart_creation_entry

void BuildChartPopupMenu(MenuRef menu) {
  constexpr uint16_t kFirstQuickItem = 4;
  while (menus::CountMenuItems(menu) >= kFirstQuickItem) menus::DeleteMenuItem(menu, kFirstQuickItem);
  for (const TemplateDesc& chart : QuickPlot) {
    const uint8_t* name = chart.name();
    if (name[0] == 0) break;
    menus::AppendMenuItem(menu, std::string(reinterpret_cast<const char*>(name + 1), name[0]));
  }
}

void InstallPlotPanel() {
  // The New Chart button's menu of the last charts made.
  InstallAppendWindow();
}

int16_t ChangeChartDo(MenuCommand) {
  WindowRef window = GetCurrentDocumentWindow();
  const int16_t chartId = SelectedChartId(window);
  General general{};
  if (chartId <= 0 || !ReadGeneral(chartId, &general)) return 1;
  TemplateDesc choice{};
  int16_t keep = 0;
  if (!ChangeChartTypeDialog(general.kind, &choice, &keep)) return 1;
  theChartID = -1;
  SaveDrawUndo(window, kUndoChart);
  int16_t err = 0;
  if (TemplateOrigin(choice) == kOriginBasic && choice.kind() != general.kind) {
    err = ChangeChartType(chartId, ChartKindOrNone(choice.kind()));
    if (!err) {
      theChartID = -1;
      MakeChartFormatDirty(chartId);
      SetDirtyFlags(chartId, kDirtyFormatAndData);
      // A rebuild refused or stopped keeps the parts of the old kind, and
      // the format goes back to that kind with them.
      if (!UShowTheChart(window, chartId, 0)) err = -1;
    }
    if (!err) {
      UpdateStatusBox(window, kStatusObject);  // the selected chart's new kind
      return 1;
    }
  } else {
    err = ReplaceFormat(window, chartId, general, choice, keep);
  }
  if (err) {
    // The format as it was, from the step just recorded.
    if (WStateData* s = WindowStatePtr(window); s && s->undoRecord) DoDrawUndo(s->undoRecord);
    CommitUndo(window);
  }
  UpdateStatusBox(window, kStatusObject);
  return 1;
}

void Copy3dOptions(const uint8_t* oldOptions, uint8_t* newOptions, int16_t keepNew) {
  if (!keepNew) {
    uint8_t kept[12];
    std::memcpy(kept, newOptions + 120, sizeof kept);
    std::memcpy(newOptions, oldOptions, k3dOptionsSize);
    std::memcpy(newOptions + 120, kept, sizeof kept);
  }
  std::memcpy(newOptions + 20, oldOptions + 20, 8);
}

void FixTimeLineAxisFormat(ChartKind oldKind, Handle oldList, Handle newList) {
  if (oldKind != kTimeLineKind) return;
  Axis axis{};
  if (FormatOfList(oldList, kAxisItem, 3, &axis, sizeof axis, false) >= 1 || !(axis.options & kDateAxis)) return;
  Axis fresh{};
  if (FormatOfList(newList, kAxisItem, 3, &fresh, sizeof fresh, false) >= 1) return;
  fresh.options |= kDateAxis;
  FormatOfList(newList, kAxisItem, 3, &fresh, sizeof fresh, true);
}

int16_t PlotItemCheck(MenuRef, MenuCommand command) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return 0;
  if (!IsDataWindow(window) && !IsDrawingWindow(window) && !IsTextWindow(window)) return 0;
  if (AppendingData || ChartProtoSheetID != kNoPageWaiting) return 0;
  ASheetToken front;
  if (command == kPlotAdvisor && DrawingPageInFront(window, &front)) return 0;
  return 1;
}

int16_t UpdateCheck(MenuRef, MenuCommand) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window || (!IsDataWindow(window) && !IsTextWindow(window)) || AppendingData) return 0;
  const mem::OwnedHandle charts(FindCharts(0));
  return charts && mem::GetSize(charts.Get()) > 0 ? 1 : 0;
}

int16_t UpdateDo(MenuCommand) {
  UpdateAll(1, 0);
  return 1;
}

int16_t PlotItemFromMenu(MenuCommand command) {
  // The preferences record is packed: its flags are read and written in place,
  // never through a pointer to them.
  bool changed = false;
  if (currentPrefs && command == kPlotAdvisor && !((*currentPrefs)->flags & kAdvisorFirstPref)) {
    (*currentPrefs)->flags |= kAdvisorFirstPref;
    changed = true;
  } else if (currentPrefs && command == kPlotGallery && ((*currentPrefs)->flags & kAdvisorFirstPref)) {
    (*currentPrefs)->flags &= ~kAdvisorFirstPref;
    changed = true;
  }
  PlotItemDo(kPlotNew);
  // The record may have moved while the dialog ran.
  if (changed && currentPrefs) (*currentPrefs)->flags ^= kAdvisorFirstPref;
  return 1;
}

int16_t PlotItemDo(MenuCommand) {
  // A text sheet's outline item being edited is stored first once the
  // outliner keeps one; no outliner is built yet.
  WindowRef window = GetCurrentDocumentWindow();
  ASheetToken front;
  if (window && DrawingPageInFront(window, &front)) ChartProtoSheetID = front.id;
  NewChart(kNewChartCommand);
  ChartProtoSheetID = kNoPageWaiting;
  return 1;
}

namespace kind_chooser_entry {

void MakePictureMenu(MenuRef menu, int16_t rows, int16_t columns, int16_t count) { MakeChooserMenu(menu, rows, columns, count); }
void ReleasePictureMenu(MenuRef menu) { ReleaseChooserMenu(menu); }
int16_t RunAdvisor(int16_t textData) { return RunChartAdvisorDialog(textData, &CurrentItem); }

}  // namespace kind_chooser_entry
