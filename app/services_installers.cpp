// The services records' one installers (see app/services_installers.h).
#include "app/services_installers.h"

#include "app/axis_menus.h"
#include "app/chart_menu.h"
#include "app/preferences_dialog.h"
#include "app/recent_items.h"
#include "app/sheet_commands.h"
#include "app/shell_installers.h"
#include "app/shell_kit_hooks.h"
#include "app/shell_services.h"
#include "app/text_commands.h"
#include "app/view_commands.h"
#include "chart/engine/chart_creation.h"
#include "drawing/elements/movie_files.h"
#include "drawing/fonttable/font_table.h"
#include "platform/text/font_panel.h"
#include "sheet/sheet_popups.h"
#include "templates/library_window.h"
#include "templates/stored_table.h"

void InstallShellServices() {
  ShellServices s{};
  s.chartMenuCheck = shell_entry::ChartMenuCheck;
  s.prefDialog = shell_entry::PrefDialog;
  s.textColorItemDo = TextColorItemDo;
  s.templateMenuGoTo = LayoutsMenuGoTo;
  s.chooseNewSheet = ChooseNewSheet;
  s.pickSheet = PickSheet;
  s.handleQuickPlot = HandleQuickPlot;
  s.openRecentFile = OpenRecentFile;
  s.handleAxisSubMenu = HandleAxisSubMenu;
  s.handleGridSubMenu = HandleGridSubMenu;
  s.handleLabelSubMenu = HandleLabelSubMenu;
  s.drawMessageText = shell_entry::DrawMessageText;
  s.checkIfDirty = shell_entry::CheckIfDirty;
  s.isFontPanelVisible = txt::FontPanelShowing;
  s.sorterReductionCommand = shell_entry::SorterReductionCommand;
  s.moviesTask = MyMoviesTask;
  s.getLibHandle = GetLibHandle;
  s.isLibraryWindow = IsLibraryWindow;
  s.isStandardLibrary = shell_entry::IsStandardLibrary;
  s.libraryRecord = LibraryOfWindow;
  s.nativeFontHandle = shell_entry::NativeFontHandle;
  s.resolveFonts = ResolveItemFonts;
  s.nativeObjectHandle = shell_entry::NativeObjectHandle;
  s.tableFromHandle = MakeTableFromHandle;
  s.matchFonts = shell_entry::MatchFonts;
  s.saveTableToHandle = shell_entry::SaveTableToHandle;
  s.runningPlatform = shell_entry::RunningPlatform;
  SetShellServices(&s);
}
