// The DataSheetServices record's one installer (see app/data_sheet_install.h).
#include "app/data_sheet_install.h"

#include "app/drag_hooks.h"
#include "app/external_request_services.h"
#include "app/import_commands.h"
#include "app/sheet_commands.h"
#include "app/sheet_hooks.h"
#include "app/shell_kit_hooks.h"
#include "app/sorter_hookup.h"
#include "app/toolbars.h"
#include "app/view_commands.h"
#include "chart/engine/chart_fonts.h"
#include "chart/engine/data_dirt.h"
#include "chart/engine/external_requests.h"
#include "chart/engine/sheet_dirt_services.h"
#include "chart/objects/append_window.h"
#include "chart/objects/chart_updating.h"
#include "docfiles/convert_20.h"
#include "docfiles/window_linking.h"
#include "drawing/tools/tool_install.h"
#include "io/print_header.h"
#include "outline/outline_families.h"
#include "outline/outline_install.h"
#include "presentation/presentation_install.h"
#include "sheet/sheet_services.h"
#include "templates/applicator.h"
#include "templates/template_pages_install.h"
#include "templates/template_tools.h"
#include "templates/templates_install.h"

// Gathers procedures from the chart, drawing, outline, presentation and file code into one record,
// then hands it to the sheet in a single call. The sheet can thus call on these subsystems through
// the record's entries. Nothing is called while the record is being filled, so the assignments may
// stand in any order, but the handover must come after them.
void InstallDataSheetServices() {
  // The braces start the record from its defaults, so an entry not assigned below holds no random
  // pointer.
  DataSheetServices s{};
  s.doAutoChartRecalc = RecalcAfterSheetChange;
  s.newDirt = NewDirt;
  // The drag code calls this same procedure directly in ColumnsFeedChart, where a result above
  // zero means that the columns feed a chart; a change to its answer affects both users.
  s.chartColumnCheck = ChartColumnCheck;
  s.calcAutoUpdate = sheet_entry::CalcAutoUpdate;
  s.tossAppendWind = sheet_entry::TossAppendWind;
  s.templateToolClass = TemplateToolClass;
  s.tempApplicClass = TempApplicClass;
  s.applicatorHiddenByUser = sheet_entry::ApplicatorHiddenByUser;
  s.showToolPalette = sheet_entry::ShowToolPalette;
  s.showLibraries = sheet_entry::ShowLibraries;
  s.installToolbar = sheet_entry::InstallToolbar;
  s.setupImportBits = sheet_entry::SetupImportBits;
  s.drawMessageText = sheet_entry::DrawMessageText;
  s.notebookToFile = sheet_entry::NotebookToFile;
  s.fileToNotebook = sheet_entry::FileToNotebook;
  s.loadedNoteBook = sheet_entry::LoadedNoteBook;
  s.linkFile = sheet_entry::LinkFile;
  s.convert20to30 = sheet_entry::Convert20to30;
  s.fixupOpenedNotebook = sheet_entry::FixupOpenedNotebook;
  s.checkAllLinks = sheet_entry::CheckAllLinks;
  s.updateAll = sheet_entry::UpdateAll;
  s.createChartData = sheet_entry::CreateChartData;
  // The names differ here: the chart list entry is served by DeleteFormatList, so a search for the
  // field's name will not find the procedure.
  s.deleteChartList = DeleteFormatList;
  // One entry serves both directions: AttachDragHandlers installs the window's drag handlers when
  // its flag is true and removes them when it is false.
  s.installDragHandlers = sheet_entry::AttachDragHandlers;
  s.makeNewDrawingWindow = sheet_entry::MakeNewDrawingWindow;
  s.externalToCell = ExtenalToCell;
  s.processExternData = sheet_entry::ProcessExternData;
  s.formulaItemDo = sheet_entry::FormulaItemDo;
  s.dragStuff = sheet_entry::DragStuff;
  s.undoItemDo = sheet_entry::UndoItemDo;
  s.undoItemCheck = sheet_entry::UndoItemCheck;
  s.shellCommandCheck = ShellButtonCheck;
  s.drawOrBackWindow = sheet_entry::DrawOrBackWindow;
  s.slideWindow = sheet_entry::SlideWindow;
  s.addSheetDo = AddSheetDo;
  s.appendNewOutlineItem = sheet_entry::AppendNewOutlineItem;
  s.sortOutlines = SortOutlines;
  s.outlineIsEmpty = sheet_entry::OutlineIsEmpty;
  s.newOutline = sheet_entry::NewOutline;
  s.getASorter = sheet_entry::GetASorter;
  s.viewMenuGoTo = sheet_entry::ViewMenuGoTo;
  s.viewMenuSorter = sheet_entry::ViewMenuSorter;
  s.scaleItemCheck = sheet_entry::ScaleItemCheck;
  s.scaleItemDo = ScaleItemDo;
  s.viewSizeChk = sheet_entry::ViewSizeChk;
  s.changeViewSize = ChangeViewSize;
  // The compiler checks an entry's signature, not its meaning. Procedures with the same signature
  // could be exchanged without an error, so match each one to its field by hand when editing.
  s.gotoDrawView = GotoDrawView;
  s.gotoDataView = GotoDataView;
  s.gotoSorterView = GotoSorterView;
  s.seriesItemDo = sheet_entry::SeriesItemDo;
  s.importItemDo = sheet_entry::ImportItemDo;
  s.showMessageText = sheet_entry::ShowMessageText;
  s.showHeaderFooter = ShouldShowHeaderFooter;
  s.headerFooterHeight = GetHeaderFooterHeight;
  s.headerFooterLocation = GetHeaderFooterLocation;
  s.drawUserSignature = sheet_entry::DrawUserSignature;
  // This stays last, so that the record is complete when it is handed over; an entry assigned
  // after this call could not be relied on to reach the sheet.
  SetDataSheetServices(&s);
}
