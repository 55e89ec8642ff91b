// The start-up and shut-down sequences (see startup.h).
//
// Each sequence is a table run in order. A step answers 0 to go on or the
// exit status to end the process with; a step without a procedure is
// recorded as not built (its owner named) or not needed (the reason given),
// and start-up goes on without it.
#include "app/symbol_menu.h"
#include "app/startup.h"
#include "app/scripting_suite.h"
#include "app/external_request_services.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <string>

#include "app/command_routing.h"
#include "app/chart_dialog_services.h"
#include "app/data_sheet_install.h"
#include "app/services_installers.h"
#include "app/drag_hooks.h"
#include "app/drop_imports.h"
#include "chart/engine/sheet_dirt_services.h"
#include "chart/objects/install_chart_element.h"
#include "ui/menus/custom_menus.h"
#include "app/edit_commands.h"
#include "app/export_commands.h"
#include "app/import_commands.h"
#include "app/file_commands.h"
#include "app/event_loop.h"
#include "app/features.h"
#include "ui/menus/graphics_menus.h"
#include "ui/menus/graphics_popups.h"
#include "app/drawing_object_commands.h"
#include "app/menu_bars.h"
#include "app/chart_menu.h"
#include "app/chart_pictographs.h"
#include "app/plot_commands.h"
#include "prefs/prefs_file.h"
#include "app/recent_items.h"
#include "app/quit_event.h"
#include "app/required_event_services.h"
#include "app/shell_installers.h"
#include "app/sheet_hooks.h"
#include "app/notebook_services_install.h"
#include "app/shell_kit_hooks.h"
#include "app/script_watcher.h"
#include "app/sheet_commands.h"
#include "app/suspend.h"
#include "app/text_commands.h"
#include "app/toolbars.h"
#include "app/preferences_dialog.h"
#include "app/update_check.h"
#include "app/update_download.h"
#include "app/view_commands.h"
#include "app/sorter_hookup.h"
#include "app/template_menu.h"
#include "chart/axes/install_steps.h"
#include "chart/dialogs/category_axis_3d_dialog.h"
#include "chart/dialogs/category_axis_dialog.h"
#include "chart/dialogs/chart_dialog_entries.h"
#include "chart/dialogs/depth_dialog.h"
#include "chart/dialogs/label_options_dialog.h"
#include "chart/dialogs/options_dispatch.h"
#include "chart/dialogs/overlay_dialog.h"
#include "chart/dialogs/polar_axis_dialog.h"
#include "chart/dialogs/spider_label_dialog.h"
#include "chart/dialogs/error_bars_dialog.h"
#include "chart/dialogs/legend_options_dialog.h"
#include "chart/dialogs/show_values_dialog.h"
#include "chart/dialogs/symbol_dialog.h"
#include "chart/dialogs/time_line_dialogs.h"
#include "chart/dialogs/ticks_grids_dialog.h"
#include "chart/dialogs/ticks_grids_3d_dialog.h"
#include "chart/dialogs/labels_3d_dialog.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/cube_diagrams.h"
#include "chart/dialogs/rotation_dialog.h"
#include "chart/kinds/3d/dialog_lines.h"
#include "chart/kinds/3d/tick_label_lines.h"
#include "chart/dialogs/value_axis_dialog.h"
#include "chart/fitting/curve_fit_dialog.h"
#include "chart/fitting/curve_templates.h"
#include "app/curve_files.h"
#include "chart/fitting/curve_pipeline.h"
#include "chart/fitting/script_builders.h"
#include "chart/kinds/2d/later_steps.h"
#include "chart/kinds/2d/install_kinds.h"
#include "chart/objects/click_history.h"
#include "chart/kinds/round/bubble_kind.h"
#include "chart/kinds/round/build_steps_install.h"
#include "chart/kinds/round/install_round_kinds.h"
#include "chart/kinds/round/multi_pie.h"
#include "chart/kinds/round/slice_drags.h"
#include "chart/kinds/round/spider_names.h"
#include "chart/kinds/round/ternary_chart.h"
#include "chart/axes/axis_lines.h"
#include "chart/kinds/3d/install_kinds.h"
#include "chart/kinds/contour/contour_kinds.h"
#include "chart/kinds/contour/surface_kinds.h"
#include "chart/kinds/special/install_special_kinds.h"
#include "chart/kinds/table-org/install_org_kind.h"
#include "chart/kinds/table-org/install_table_kinds.h"
#include "chart/kinds/table-org/org_tree.h"
#include "chart/axes/label_records.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_fonts.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_selection.h"
#include "chart/objects/chart_updating.h"
#include "chart/engine/format_revision.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/stored_ticks.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_dirt.h"
#include "chart/engine/default_formats.h"
#include "chart/objects/advisor_settings.h"
#include "chart/objects/plot_info_prefs.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/multi_chart.h"
#include "chart/objects/placeholder_element.h"
#include "drawkit/bezier.h"
#include "drawkit/colors.h"
#include "drawkit/dashes.h"
#include "drawkit/element_table.h"
#include "drawing/elements/movie_class.h"
#include "drawing/fonttable/font_table.h"
#include "drawing/elements/movie_files.h"
#include "drawing/elements/tool_to_class.h"
#include "drawkit/hit_test.h"
#include "drawkit/patterns.h"
#include "foundation/resource_flippers.h"
#include "docfiles/save_road.h"
#include "docfiles/convert_20.h"
#include "ui/windows/doc_list.h"
#include "docfiles/file_dialogs.h"
#include "docfiles/default_notebook.h"
#include "docfiles/notebook_read.h"
#include "docfiles/struct_swap.h"
#include "templates/item_conversion.h"
#include "templates/library_open.h"
#include "templates/library_window.h"
#include "templates/stored_table.h"
#include "templates/templates_install.h"
#include "docfiles/window_linking.h"
#include "outline/outline_data.h"
#include "outline/outline_families.h"
#include "outline/outline_install.h"
#include "presentation/presentation_install.h"
#include "templates/template_view.h"
#include "templates/template_pages_install.h"
#include "outline/outline_pages.h"
#include "document/notebook_colors.h"
#include "document/notebook_services.h"
#include "sheet/cell_entry.h"
#include "sheet/data_window.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_installers.h"
#include "sheet/sheet_services.h"
#include "sheet/sheet_geometry.h"
#include "ui/dialogs/formula_dialog.h"
#include "chart/engine/chart_selection.h"
#include "sheet/sheet_undo.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/arrangement.h"
#include "drawkit/table_edit.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/text_attributes.h"
#include "drawing/window/drop_receive.h"
#include "filelib/entry/document_io.h"
#include "foundation/memreserve.h"
#include "ui/dialogs/document_info.h"
#include "drawing/elements/movie_info.h"
#include "drawkit/offscreen.h"
#include "drawkit/small_icons.h"
#include "docfiles/template_preview.h"
#include "filelib/records/doc/bullet_records.h"
#include "text/bullet_text.h"
#include "text/format_runs.h"
#include "text/rtf/rtf_attributes.h"
#include "text/elements/font_info_window.h"
#include "text/elements/text_class.h"
#include "text/packed_text.h"
#include "text/rtf/rtf_editor.h"
#include "text/rtf/rtf_strings.h"
#include "text/styled_text.h"
#include "text/text_keyboard.h"
#include "foundation/messages.h"
#include "foundation/uitools.h"
#include "formula/column_formulas.h"
#include "formula/formatcodes.h"
#include "formula/recognition.h"
#include "platform/controls/control_layouts.h"
#include "platform/events/input.h"
#include "platform/print/print.h"
#include "platform/print/print_info.h"
#include "io/export_pages.h"
#include "io/output_devices.h"
#include "io/notebook_print_records.h"
#include "io/palette_optimize.h"
#include "io/print_header.h"
#include "platform/gtk/desktop.h"
#include "platform/menus/menu_events.h"
#include "platform/resources/flippers.h"
#include "platform/text/fonts.h"
#include "platform/text/font_panel.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/windows/window_services.h"
#include "ui/dialogs/help_menu.h"
#include "ui/dialogs/panels.h"
#include "ui/dialogs/item_drawing.h"
#include "ui/dialogs/popup_items.h"
#include "drawing/tools/pen_dash_dialogs.h"
#include "drawing/tools/arrow_heads_dialog.h"
#include "drawing/tools/attribute_dialog.h"
#include "drawing/tools/set_all_text_dialog.h"
#include "drawing/tools/fill_dialog.h"
#include "drawing/tools/shadow_dialog.h"
#include "drawing/tools/drawing_size_dialog.h"
#include "drawing/tools/pictograph_dialog.h"
#include "drawing/window/pictograph_commands.h"
#include "drawing/tools/tool_install.h"
#include "ui/dialogs/splash_about.h"
#include "ui/windows/clip_window.h"
#include "ui/windows/window_idle.h"
#include "ui/windows/quartz_glue.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_events.h"
#include "ui/windows/window_storage.h"

// The procedures start-up hands out (the movie filter comes with movies).
menus::MenuDefProc MenuMDEFUPP = nullptr;
menus::MenuDefProc GraphicsMDEFUPP = nullptr;
menus::MenuDefProc TMenuMDEFUPP = nullptr;
ev::EventHandlerProc handleWindowEventsUPP = nullptr;

namespace {

constexpr int16_t kFlipperFailedMessage = 3001;
constexpr int16_t kSystemTooOldMessage = 112;
constexpr uint32_t kEveryEventMask = 0xFFFF;
constexpr uint16_t kMouseAndKeyMask = 0x3E;
constexpr uint32_t kPrefsFlagChartSpecial = 0x1000;
constexpr uint32_t kPrefsFlagFullSizeScripts = 0x8;
constexpr int64_t kStaleSaveSeconds = 60;

struct Step {
  const char* name;
  int (*run)();
  StepState missing;  // kNotBuilt or kNotNeeded when run is null
  const char* note;
};

std::vector<TraceEntry>& Trace() {
  static std::vector<TraceEntry> trace;
  return trace;
}

void Record(const char* name, StepState state, const char* note, double seconds) {
  Trace().push_back(TraceEntry{name, state, note ? note : "", seconds});
}

// Runs the steps in order; the first that answers a status ends the run.
int RunSteps(const Step* steps, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const Step& s = steps[i];
    if (!s.run) {
      Record(s.name, s.missing, s.note, 0);
      continue;
    }
    auto start = std::chrono::steady_clock::now();
    int status = s.run();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status < 0) {  // a conditional step whose condition did not hold
      Record(s.name, StepState::kSkipped, s.note, seconds);
      continue;
    }
    Record(s.name, status ? StepState::kFailed : StepState::kDone, s.note, seconds);
    if (status) return status;
  }
  return 0;
}

template <size_t N>
int Run(const Step (&steps)[N]) {
  return RunSteps(steps, N);
}

constexpr int kSkip = -1;

// Ends start-up: the arrow cursor, and the status.
int EndProcess() {
  Stop_Watch(ev::kThemeArrowCursor);
  return kExitStartupFailed;
}

// --- the resource flippers --------------------------------------------------------------
struct FlipperEntry {
  const char type[5];
  res::FlipperProc proc;  // null: left unflipped (the readers of 'COLL' take its stored form)
};
const FlipperEntry kFlippers[] = {
    {"CLST", FlipCLST},      {"COLL", nullptr},       {"PNEL", FlipPNEL},      {"PSRC", FlipUnflipped},
    {"ASID", FlipUnflipped}, {"DLGI", FlipDLGI},      {"SRVC", FlipSRVC},      {"BTTM", FlipUnflipped},
    {"PCL#", FlipPCL},       {"CMAP", FlipCMAP},      {"CNFG", FlipCNFG},      {"DASH", FlipDASH},
    {"ppnl", FlipUnflipped}, {"OBJT", FlipUnflipped}, {"CHDA", FlipUnflipped}, {"CHRN", FlipUnflipped},
    {"CHRT", FlipUnflipped}, {"LFNT", FlipUnflipped}, {"LNDX", FlipLNDX},      {"DESC", FlipUnflipped},
    {"HEXA", FlipHEXA},      {"QPI4", FlipUnflipped},
};
FlipperInstaller gInstaller = nullptr;
ResType gFailedFlipper = 0;

// The text of a number, length-prefixed.
void NumberText(int32_t n, unsigned char out[16]) {
  int len = std::snprintf(reinterpret_cast<char*>(out + 1), 15, "%d", int(n));
  out[0] = uint8_t(len);
}

// --- the toolbox -------------------------------------------------------------------------
int FlushAllEvents() {
  ev::FlushEvents(kEveryEventMask);
  return 0;
}
int ArrowCursor() {
  ev::InitCursor();
  return 0;
}
// A flipper that cannot be installed leaves its resources unreadable: the
// user is told which type, and start-up ends.
int Flippers() {
  OSErr err = InitResourceFlippers();
  if (!err) return 0;
  if (!stLocalizedResFileRefNum) InitResourceFiles();  // the alert's template is there
  unsigned char type[6] = {4};
  for (int k = 0; k < 4; ++k) type[1 + k] = uint8_t(gFailedFlipper >> (24 - 8 * k));
  unsigned char number[16];
  NumberText(err, number);
  OK3Alert(kFlipperFailedMessage, type, number, nullptr);
  return EndProcess();
}
int ResourceFiles() {
  InitResourceFiles();
  return 0;
}

// --- InitSystem ---------------------------------------------------------------------------
// The handlers start-up installed, removed again at shut-down.
std::vector<EventHandlerRef>& Installed() {
  static std::vector<EventHandlerRef> handlers;
  return handlers;
}
void Install(ev::EventHandlerProc proc, uint32_t count, const ev::EventTypeSpec* types) {
  EventHandlerRef ref = 0;
  if (ev::InstallEventHandler(ev::GetApplicationTarget(), proc, count, types, nullptr, &ref) == ev::kNoErr)
    Installed().push_back(ref);
}
int MenuSelectionHandlers() {
  menus::InstallMenuEventHandlers();
  static const ev::EventTypeSpec kKeys[] = {{ev::kClassKeyboard, ev::kRawKeyDown}};
  Install(HandleRefusedCommandKey, 1, kKeys);
  InstallCommandChecks();
  return 0;
}
int MenuTargetHandler() {
  static const ev::EventTypeSpec kTypes[] = {{ev::kClassMenu, menus::kMenuTargetItem}};
  Install(HandleMenuTargetEvents, 1, kTypes);
  return 0;
}
int MenuUpdateHandler() {
  static const ev::EventTypeSpec kTypes[] = {{ev::kClassCommand, ev::kCommandUpdateStatus},
                                             {ev::kClassMenu, menus::kMenuOpening}};
  Install(HandleAppMenuUpdateEvents, 2, kTypes);
  return 0;
}
int CommandHandler() {
  static const ev::EventTypeSpec kTypes[] = {{ev::kClassCommand, ev::kCommandProcess}};
  Install(HandleAppMenusCommandEvent, 1, kTypes);
  return 0;
}
int SuspendResumeHandler() {
  static const ev::EventTypeSpec kTypes[] = {{ev::kClassApplication, kEventAppDeactivated},
                                             {ev::kClassApplication, kEventAppActivated}};
  Install(HandleSuspendResumeEvents, 2, kTypes);
  return 0;
}
int ProcedureGlobals() {
  handleWindowEventsUPP = HandleWindowEvents;
  MenuMDEFUPP = MenuMDEF;
  GraphicsMDEFUPP = GraphicsMDEF;
  TMenuMDEFUPP = TMenuMDEF;
  // The dialog kit's colour and pattern pop-ups use the shell's menus;
  // gather items of dialogs pick the column selected in the current data sheet.
  InstallGraphicPopupHooks();
  // Every menu's scroll arrows are the drawing kit's.
  InstallMenuArrows();
  InstallGatherServices();
  // Errors of a chart told from any road name the chart and what it needs.
  InstallChartErrorMessages();
  return 0;
}
int Beziers() {
  SetupBeziers();
  return 0;
}
int Features_() {
  InstallDesktopKeyboard();
  GetFeatures();
  return 0;
}
int SystemVersionCheck() {
  if (Features->systemVersion >= kMinimumSystemVersion) return 0;
  OKAlert(kSystemTooOldMessage);
  return EndProcess();
}
int Depth() {
  PixelDepth = GetPixelDepth(0);
  return 0;
}
// The window table, and the control layer as the maker of the controls in
// windows built from layouts: without it every dialog's layout is refused
// and the dialog falls back to a window with no items.
// The output devices of the drawing window's printing and the windows'
// optimised palettes; a cleared print record is opened once and closed
// again.
int Printer() {
  InstallOutputDevices();
  InstallPaletteOptimizer();
  QPPrintInfo info;
  if (OpenPrinter(&info) == 0) ClosePrinter(&info);
  return 0;
}
int WindowTable() {
  InitWindowStorage();
  // The notebook's services: its view states, current document, window
  // classes, new sheets' outlines and sorters, chart list, print records
  // and page set-up, fonts, drawings and display.
  InstallNotebookServices();
  ctl::InstallNibControlFactory();
  return 0;
}
// The open-document list, and the data window class that makes every
// notebook's window, with the document's changed mark for the Save check.
int DocHandles() {
  InitDocHandles();
  InstallNotebookColors();
  InstallDataWindow();
  InstallDrawingWindow();
  InstallRotateServices();
  InstallFontTableServices();
  InstallMovieServices();
  InstallElementDrawServices();
  // The shell's services: the Save check, the Text menu's colours and the
  // font panel's item, the chart menu's checks, Preferences, the View
  // menu's sorter reduction, the library entries and the rest.
  return 0;
}
// Reading and writing notebooks, and the required events.
// What saves killed in earlier runs left: in the private temporary folder,
// and beside the documents their notes name; and the temporary files of
// killed exports. A file changed in the last minute may be another running
// copy's, and is left.
int StaleSaveFiles() {
  const int64_t changedBefore = int64_t(time(nullptr)) - kStaleSaveSeconds;
  QPIO::RemoveStaleSaveFiles(changedBefore);
  RemoveStaleSaveTemps(changedBefore);
  RemoveStaleVectorDataFiles(changedBefore);  // and what killed exports left
  return 0;
}

int DocumentEvents() {
  InstallDocumentFiles();
  // The data sheet's services: every entry its subsystems give it; the
  // chart updates' (the cells as text, the append window, bullet pages),
  // the kind chooser's, the chart dialogs' (arrow heads, the axis and
  // option dialogs), and what page drops and the pictograph commands reach.
  InstallDataSheetServices();
  InstallChartUpdateServices();
  InstallKindChooserServices();
  InstallChartDialogServices();
  InstallPageDropServices();
  InstallPictoCommandServices();
  // Drawings stored by a host of the other byte order are read through the
  // legacy conversion, and their old element kinds renumbered.
  InstallStoredTableConversion();
  // New charts: their place, element, page, plot panel and outline title.
  InstallChartCreationServices();
  // Opened notebooks get their outline linked and repaired, with the pages
  // of version-2.0 notebooks converted into it; new pages and charts get
  // their title items and the page menus follow the outline order.
  InstallOutliner();
  // Switching documents makes the new one's outline and slide list current.
  InstallDocListServices();
  // The outline and the slide sorter become views of the notebook window;
  // new sorter sheets get their slide list, opened ones have it repaired.
  InstallPresentation();
  // Pages show their backgrounds and templates; masters and placeholders get
  // their classes, template and background views theirs.
  InstallTemplatePages();
  // Opened notebooks' version-2.0 pages are converted into their outline;
  // new pages take the layout of the page before them.
  InstallOutlineServices();
  InstallFileDialogs();
  // The layout file open shows the preview a template file keeps.
  InstallTemplateFilePreview();
  InstallShellRequiredEvents();
  // The scripting suite's methods, offered on the session bus once the
  // service starts.
  InstallHandlers();
  // Chart requests another program leaves on the clipboard.
  InstallExternalRequestServices();
  // A first start (no preferences file found) opens the welcome notebook.
  InstallWelcomeAndQuit();
  // Library windows, their items' content and the symbol sets they hold.
  InstallTemplates();
  // A document window's close box is the Close command.
  InstallCloseBoxCommand();
  // The data and drawing views bring their toolbars.
  InstallToolbarHooks();
  // The notebook window's button strip, new sheets and pages, and the
  // sheet pop-ups of the strip, the menus and the toolbar.
  InstallSheetHooks();
  // The status line, Undo and Data Series of the sheet, new sheets' fonts,
  // and the window kit's units, guides and panes.
  InstallShellKitHooks();
  InstallExportHooks();
  // Notebook windows take drags and drops; the selection of a page drags
  // within and between pages, and what is dragged to the trash is cut.
  InstallDragHooks();
  return 0;
}
int QuitEventHandler() {
  static const ev::EventTypeSpec kTypes[] = {{kEventClassRequired, kEventQuitApplication}};
  Install(HandleQuitEvent, 1, kTypes);
  return 0;
}
int WindowHooks() {
  TInitWindows();
  InitWatch();
  SetWatch();
  return 0;
}
int HitPort() {
  CreateHitPort();
  return 0;
}
int ElementClasses() {
  InstallElementClasses();
  InstallElementNumbering();
  return 0;
}
int TextEngine() {
  TXInit();
  InstallTextServices();
  return 0;
}
int ConfigResources() {
  if (Handle h = res::Get(FourCC("CNFG"), 128)) {
    std::memcpy(config, *h, std::min<size_t>(sizeof config, size_t(mem::GetSize(h))));
    res::Release(h);
  }
  LoadDashTable();
  return 0;
}
int PatternsAndColours() {
  InitPatterns();
  InitTheColors();
  return 0;
}
int DefaultFont() {
  if (Features->twoByteScript) {
    DefaultFontNumber = txt::kSystemFont;
  } else {
    int16_t helvetica = txt::FindFamilyByName("Helvetica");
    DefaultFontNumber = helvetica > 0 ? helvetica : int16_t(txt::kApplicationFont);
  }
  return 0;
}
int Preferences() {
  InstallChartPrefsServices();
  InstallPlotInfoPrefs();
  if (!OpenPrefs()) return kExitStartupFailed;  // OpenPrefs told the user why
  return 0;
}
// The advisor's option buttons start as the preferences left them.
int AdvisorSettings() {
  if (!currentPrefs) return 0;
  const PrefsRecord* p = *currentPrefs;
  const int16_t options[5] = {p->advisor[0], p->advisor[1], p->advisor[2], p->advisor[3], p->advisor5};
  InitChartAdvisorSettings(options);
  return 0;
}
int SymbolFont() {
  // The default symbol font was looked up as the preferences opened ('STR#'
  // 12345 item 1), from a file or as new defaults alike.
  DefaultSymbolList = 1002;
  return 0;
}
int ConfigFromPrefs() {
  uint32_t flags = currentPrefs ? uint32_t((*currentPrefs)->flags) : 0;
  config[2] = (flags & kPrefsFlagChartSpecial) ? 1 : 0;
  // Raised and lowered characters in chart labels: full size with the
  // preferences' flag, else the configured size.
  gConfigScriptSize = config[4];
  gFullSizeScripts = (flags & kPrefsFlagFullSizeScripts) != 0;
  return 0;
}
ResFileRef gNotedResFile = 0;
int MenuBars() {
  gNotedResFile = res::CurrentFile();
  InstallStandardMBar();
  return 0;
}
int ModuleTables() {
  InstallFormatStartup();
  InstallChartDirtStartup();
  // The sheet's dirt and recalculation reach the charts and the column
  // formulas; the formula dialog names the sheet's columns and titles.
  InstallSheetDirtServices();
  InstallFormulaDialogLabels();
  int16_t err = GutsInit();
  if (!err) return 0;
  OKAlert(err);
  return EndProcess();
}
int ChartGlobals() {
  InitChartGlobals();
  InstallAxisBuildSteps();
  InstallChartBuildSteps();
  InstallTwoDimensionalKinds();
  // Every builder the chart scripts call, before the kinds whose scripts
  // call them.
  InstallScriptBuilders();
  InstallRoundChartKinds();
  InstallThreeDimensionalKinds();
  InstallContourKinds();
  InstallSurfaceKinds();
  InstallSpecialChartKinds();
  InstallTableChartKinds();
  // The organization chart reads its tree from the outline, a layer above it.
  InstallOrgChartKind();
  InstallOrgChartOutline();
  InstallRecordExpanders();
  InstallChartElement();
  InstallPlotPanel();
  // Update Charts rebuilds the charts, an opened notebook's chart info list
  // is made from the charts of its drawings, and copied elements take their
  // charts along.
  InstallChartCopyServices();
  // The curve step of the builds, the curve files and the
  // symbol dialog's pictures.
  InstallCurveBuildSteps();
  InstallCurveFiles();
  InstallSymbolPictures();
  if (!selectionRgn) selectionRgn = gfx::NewRgn();
  if (!GetFillHandleHandle(&PolyBlock)) InitFillHandle(&PolyBlock, 256);
  return 0;
}
// The tool palette with the shell's pop-up menus, the drawing windows'
// tool hooks, the pictograph dialog and the drawing window's contextual
// menu.
int ToolPalette() {
  InstallDrawingTools(ToolPaletteMenus{&gToolRectMenu, &gToolEyeMenu, &gColorMenu, &gPatternMenu, &gLineWeightMenu});
  // Charts keep their pictographs in their own store and draw them.
  InstallChartPictographs();
  // The attribute dialog's change flag and the drawing window's contextual menus.
  InstallAttribPopups();
  return 0;
}
int RestoreResFile() {
  if (gNotedResFile) res::UseFile(gNotedResFile);
  return 0;
}
int ClipboardWindow() {
  ClipWindClass(kMsgNew, 0, 0);
  return 0;
}
int FlushInput() {
  ev::FlushEvents(kMouseAndKeyMask);
  Stop_Watch(ev::kThemeArrowCursor);
  return 0;
}
int DocTypes() {
  gQPDocTypesHandle = res::Get(FourCC("SRVC"), 255);
  if (gQPDocTypesHandle) res::Detach(gQPDocTypesHandle);
  return 0;
}
int QuartzRouting() {
  initQuartzCFMDrawing();
  return 0;
}

// --- InitThisApp ----------------------------------------------------------------------------
// A Help menu the bars lack leaves the program without its help items, not
// without its start.
int HelpItems() {
  // Help > Check for Updates checks the configured feed by hand.
InstallUpdateCheckCommand();
  InstallHelpProc();
  return 0;
}

// The quick-chart table starts empty.
int QuickCharts() {
  InitQuickChart();
  return 0;
}

// --- after InitThisApp --------------------------------------------------------------------
// Without a screen there is no one to see the splash: only the first-run
// welcome is noted.
int Splash() {
  if (!desk::Running()) {
    openWelcomeDB = gFirstTimeThrough;
    return kSkip;
  }
  PutUpSplash(gFirstTimeThrough);
  return 0;
}
int TextEdit() {
  InitTextEdit();
  return 0;
}
// Text elements: their classes by kind.
int TextElements() {
  InstallTextElementClasses();
  return 0;
}
int ScriptWatcher() {
  ScriptCodeWatcher_Initialize();
  return 0;
}
int MemoryWarnings() {
  MemWarnings_Initialize();
  return 0;
}
int RecentItemsMenu() {
  InitRecentItemsMenu();
  return 0;
}
int UpdateChecker() {
  AutoCheckForUpdates_Initialize();
  return 0;
}
int StopUpdateChecker() {
  AutoCheckForUpdates_Destroy();
  DisposeUpdateController();
  return 0;
}
int MovieIdler() {
  QuickTimeIdler_Initialize();
  return 0;
}
// The windows get their idle time: the carets of text fields blink,
// indeterminate progress bars move and interrupted redraws are finished.
int WindowIdler() {
  StartWindowIdle();
  return 0;
}
// Movies play when the system has a movie layer and its library starts:
// dropped movies and the document info's movie list come with them. The
// drops and the document info are installed here, once it is known.
int Movies() {
  QuickTimeAvail = Features && Features->quickTimeVersion && EnterMovies() ? 1 : 0;
  InstallDropServices();
  InstallDocumentInfoServices();
  return 0;
}

// --- shut-down ------------------------------------------------------------------------------
int StopMovieIdler() {
  QuickTimeIdler_Destroy();
  return 0;
}
int StopWindowIdler() {
  StopWindowIdle();
  return 0;
}
// What the closed notebooks left open of their movies is disposed of.
int StopMovies() {
  DeactivateAllMovies();
  ExitMovies();
  QuickTimeAvail = 0;
  return 0;
}
int StopMemoryWarnings() {
  MemWarnings_Destroy();
  return 0;
}
int StopScriptWatcher() {
  ScriptCodeWatcher_Destroy();
  return 0;
}
int RestoreKeyboard() {
  if (currentScript == kScriptUnset || startupScript == kScriptUnset || currentScript == startupScript)
    return kSkip;
  KeyScript(startupScript);
  return 0;
}
int ArrowAndCleanup() {
  Stop_Watch(ev::kThemeArrowCursor);
  Cleanup();
  return 0;
}
int ReleaseStartupObjects() {
  TakeDownSplash();
  for (EventHandlerRef h : Installed()) ev::RemoveEventHandler(h);
  Installed().clear();
  mem::DisposeHandle(gQPDocTypesHandle);
  gQPDocTypesHandle = nullptr;
  RemoveTextServices();
  TXShutdown();
  if (ClipWindow) DisposeOfAWindow(ClipWindow);
  ClipWindow = 0;
  DisposeTemplatePalettes();
  ResetShellToolbars();
  DestroyFillHandle(&PolyBlock);
  gfx::DisposeRgn(selectionRgn);
  selectionRgn = 0;
  if (gQPMenuBars) {
    for (auto& bar : *gQPMenuBars) mem::DisposeHandle(bar.second);
    delete gQPMenuBars;
    gQPMenuBars = nullptr;
  }
  menus::ResetMenus();
  gRecentItemsMenu = 0;
  RemoveQuitCommand();
  for (MenuRef* m : {&gChartMenu, &gChartOptionsSubMenu, &gChartShowValuesSubMenu, &gAxisSubMenu, &gLabelsSubMenu,
                     &gGridSubMenu, &gChartContextualMenu, &gObjectContextualMenu, &gTextColorMenu,
                     &gLineWeightMenu, &gColorMenu, &gPatternMenu, &gToolRectMenu, &gToolEyeMenu})
    *m = 0;
  ForgetPrefs();
  mem::DisposeHandle(dashData);
  dashData = nullptr;
  if (stLocalizedResFileRefNum) res::Close(stLocalizedResFileRefNum);
  stLocalizedResFileRefNum = 0;
  ForgetFeatures();
  return 0;
}

constexpr StepState kNN = StepState::kNotNeeded;

const Step kToolboxSteps[] = {
    {"MoreMasters", nullptr, kNN, "the handle table grows as it needs"},
    {"FlushEvents", FlushAllEvents, kNN, nullptr},
    {"InitCursor", ArrowCursor, kNN, nullptr},
    {"InitResourceFlippers", Flippers, kNN, nullptr},
    {"InitResourceFiles", ResourceFiles, kNN, nullptr},
    {"TXNInitTextension", nullptr, kNN, "the text layer needs no start"},
    {"QuickDraw random seed", nullptr, kNN, "nothing draws from it"},
    {"fractional font widths", nullptr, kNN, "text is always laid out at fractional widths"},
};

const Step kSystemSteps[] = {
    {"menu bar presses and command keys", MenuSelectionHandlers, kNN, nullptr},
    {"HandleMenuTargetEvents", MenuTargetHandler, kNN, nullptr},
    {"HandleAppMenuUpdateEvents", MenuUpdateHandler, kNN, nullptr},
    {"HandleAppMenusCommandEvent", CommandHandler, kNN, nullptr},
    {"HandleSuspendResumeEvents", SuspendResumeHandler, kNN, nullptr},
    {"procedure globals", ProcedureGlobals, kNN, nullptr},
    {"MyPlayerFilter", nullptr, kNN, "the controller takes its action filter as a plain function"},
    {"SetUpQDProcPtrs", nullptr, kNN, "each window's port gets its text procedures when it is made"},
    {"SetupBeziers", Beziers, kNN, nullptr},
    {"GetFeatures", Features_, kNN, nullptr},
    {"system version", SystemVersionCheck, kNN, nullptr},
    {"PixelDepth", Depth, kNN, nullptr},
    {"EnterMovies", Movies, kNN, nullptr},
    {"InitWindowStorage", WindowTable, kNN, nullptr},
    {"InitDocHandles", DocHandles, kNN, nullptr},
    {"remove the files of killed saves", StaleSaveFiles, kNN, nullptr},
    {"InitSystem7", DocumentEvents, kNN, nullptr},
    {"quit event handler", QuitEventHandler, kNN, nullptr},
    {"TInitWindows, InitWatch, SetWatch", WindowHooks, kNN, nullptr},
    {"CreateHitPort", HitPort, kNN, nullptr},
    {"InstallElementClasses", ElementClasses, kNN, nullptr},
    {"TXInit", TextEngine, kNN, nullptr},
    {"InstallTextElementClasses", TextElements, kNN, nullptr},
    {"'CNFG' 128 and 'DASH' 128", ConfigResources, kNN, nullptr},
    {"InitPatterns, InitTheColors", PatternsAndColours, kNN, nullptr},
    {"DefaultFontNumber", DefaultFont, kNN, nullptr},
    {"OpenPrefs", Preferences, kNN, nullptr},
    {"InitChartAdvisorSettings", AdvisorSettings, kNN, nullptr},
    {"InstallDrapUPPs", nullptr, kNN, "the drag handlers are plain functions, installed by each window as it is made"},
    {"DefaultSymbolFont, DefaultSymbolList", SymbolFont, kNN, nullptr},
    {"InitQuickChart", QuickCharts, kNN, nullptr},
    {"config byte 2", ConfigFromPrefs, kNN, nullptr},
    {"InstallStandardMBar", MenuBars, kNN, nullptr},
    {"GutsInit", ModuleTables, kNN, nullptr},
    {"InitChartGlobals, selectionRgn, PolyBlock", ChartGlobals, kNN, nullptr},
    {"restore the resource file", RestoreResFile, kNN, nullptr},
    {"CreateNewToolPalette", ToolPalette, kNN, nullptr},
    {"CompactMem", nullptr, kNN, "memory is never compacted here"},
    {"TemplateToolClass", MakeTemplateToolPalette, kNN, nullptr},
    {"ClipWindClass", ClipboardWindow, kNN, nullptr},
    {"MakeApplicator", MakeTemplateApplicator, kNN, nullptr},
    {"FlushEvents(mouse and keys)", FlushInput, kNN, nullptr},
    {"OpenPrinter, ClosePrinter", Printer, kNN, nullptr},
    {"LoadAnyLibraries", LoadAnyLibraries, kNN, nullptr},
    {"NavLoad", nullptr, kNN, "the desktop's file chooser needs no loading"},
    {"'SRVC' 255", DocTypes, kNN, nullptr},
    {"initQuartzCFMDrawing", QuartzRouting, kNN, nullptr},
};

const Step kAppSteps[] = {
    {"InstallHelpProc", HelpItems, kNN, nullptr},
};

const Step kIdleSteps[] = {
    {"NSApplicationLoad, FontPanelManager", nullptr, kNN, "the desktop's font chooser shows its face, size and family without a delegate"},
    {"autorelease pool", nullptr, kNN, "no Objective-C objects"},
    {"PutUpSplash", Splash, kNN, "only on a screen"},
    {"InitTextEdit", TextEdit, kNN, nullptr},
    {"InitQPLocaleStuff", nullptr, kNN, "the locale tables are made when a currency or a locale number first needs them"},
    {"AutoCheckForUpdates_Initialize", UpdateChecker, kNN, nullptr},
    {"ScriptCodeWatcher_Initialize", ScriptWatcher, kNN, nullptr},
    {"MemWarnings_Initialize", MemoryWarnings, kNN, nullptr},
    {"QuickTimeIdler_Initialize", MovieIdler, kNN, nullptr},
    {"windows' idle time", WindowIdler, kNN, nullptr},
    {"InitRecentItemsMenu", RecentItemsMenu, kNN, nullptr},
    {"FPShowHideFontPanel", nullptr, kNN, "the font chooser is made when it is first shown"},
};

const Step kShutdownSteps[] = {
    {"release the delegate and the pool", nullptr, kNN, "no delegate or pool was made"},
    {"windows' idle time ends", StopWindowIdler, kNN, nullptr},
    {"QuickTimeIdler_Destroy", StopMovieIdler, kNN, nullptr},
    {"ExitMovies", StopMovies, kNN, nullptr},
    {"MemWarnings_Destroy", StopMemoryWarnings, kNN, nullptr},
    {"ScriptCodeWatcher_Destroy", StopScriptWatcher, kNN, nullptr},
    {"AutoCheckForUpdates_Destroy", StopUpdateChecker, kNN, nullptr},
    {"TXNTerminateTextension", nullptr, kNN, "the text layer needs no end"},
    {"KeyScript(startupScript)", RestoreKeyboard, kNN, nullptr},
    {"Stop_Watch, Cleanup", ArrowAndCleanup, kNN, nullptr},
    {"release what start-up made", ReleaseStartupObjects, kNN, nullptr},
};

const char* StateText(StepState s) {
  switch (s) {
    case StepState::kDone: return "done";
    case StepState::kFailed: return "failed";
    case StepState::kSkipped: return "skipped";
    case StepState::kNotBuilt: return "not built";
    case StepState::kNotNeeded: return "not needed";
  }
  return "";
}

}  // namespace

const std::vector<TraceEntry>& StartupTrace() { return Trace(); }
void ClearStartupTrace() { Trace().clear(); }

std::string FormatTrace(const std::vector<TraceEntry>& trace) {
  std::string out;
  char time[32];
  for (const TraceEntry& e : trace) {
    out += e.name;
    out += ": ";
    out += StateText(e.state);
    if (!e.note.empty()) out += " (" + e.note + ")";
    if (e.state == StepState::kDone || e.state == StepState::kFailed) {
      std::snprintf(time, sizeof time, " %.3f ms", e.seconds * 1000.0);
      out += time;
    }
    out += "\n";
  }
  return out;
}

void SetFlipperInstaller(FlipperInstaller installer) { gInstaller = installer; }

OSErr InitResourceFlippers() {
  gFailedFlipper = 0;
  FlipperInstaller install = gInstaller ? gInstaller : res::InstallFlipper;
  for (const FlipperEntry& f : kFlippers) {
    if (!f.proc) continue;
    ResType type = FourCC(f.type);
    OSErr err = install(res::kResourceDomain, type, f.proc, nullptr);
    if (err) {
      gFailedFlipper = type;
      return err;
    }
  }
  return 0;
}

OSErr InitResourceFiles() {
  stLocalizedResFileRefNum = res::OpenApplicationResources();
  return stLocalizedResFileRefNum ? OSErr(0) : res::LastError();
}

void UseAppResFiles() {
  if (stLocalizedResFileRefNum) res::UseFile(stLocalizedResFileRefNum);
}

void Cleanup() {}

int InitToolbox() { return Run(kToolboxSteps); }

int InitSystem() {
  if (int status = InitToolbox()) return status;
  return Run(kSystemSteps);
}

int InitThisApp() {
  if (int status = InitSystem()) return status;
  return Run(kAppSteps);
}

int StartIdleServices() { return Run(kIdleSteps); }

void ShutDown() { Run(kShutdownSteps); }

void ShellSort2(int32_t count, void (*move)(int32_t from, int32_t to), int16_t (*greater)(int32_t k)) {
  int32_t h = 1;
  while (h <= count / 9) h = 3 * h + 1;
  for (; h > 0; h /= 3) {
    for (int32_t i = h + 1; i <= count; ++i) {
      move(i - 1, -1);
      int32_t j = i;
      while (j > h && greater(j - h - 1)) {
        move(j - h - 1, j - 1);
        j -= h;
      }
      move(-1, j - 1);
    }
  }
}
