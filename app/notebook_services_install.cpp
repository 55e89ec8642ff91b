// The NotebookServices record's one installer (see app/notebook_services_install.h).
#include "app/notebook_services_install.h"

#include "app/shell_kit_hooks.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/data_dirt.h"
#include "document/notebook_services.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/split_window.h"
#include "io/notebook_print_records.h"
#include "io/print_header.h"
#include "outline/outline_current.h"
#include "outline/outline_data.h"
#include "presentation/outliner_class.h"
#include "presentation/slide_class.h"
#include "presentation/slide_list.h"
#include "presentation/sorter_class.h"
#include "sheet/cell_entry.h"
#include "sheet/data_window.h"
#include "sheet/sheet_display.h"
#include "templates/applicator.h"
#include "templates/backgrounds.h"
#include "templates/template_view.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_kit_entries.h"

// The record is built as a local and handed over by address in one call at the end, so it is never
// installed half filled.
void InstallNotebookServices() {
  // The braces zero the whole record, so an entry that gets no assignment below is null rather
  // than a stray pointer.
  NotebookServices s{};
  s.readViewState = notebook_entry::ReadState;
  s.writeViewState = notebook_entry::WriteState;
  s.disposeViewState = notebook_entry::DisposeState;
  s.currentNotebook = notebook_entry::CurrentNotebook;
  s.currentDocumentWindow = notebook_entry::CurrentWindow;
  s.nextDocumentNumber = notebook_entry::NextDocumentNumber;
  // These class procedures also identify windows: the Preferences dialog compares a window's own
  // procedure with backgroundWindClass and templateWindClass to decide whether to redraw it. An
  // entry must therefore be the very function the windows of that class are created with, not a
  // wrapper around it.
  s.dataWindClass = DataWindClass;
  s.splitWindClass = SplitWindClass;
  s.textWindClass = TXWindowClass;
  s.outlinerClass = OutlinerClass;
  s.sorterClass = SorterClass;
  s.slideClass = SlideClass;
  s.drawWindClass = DrawWindClass;
  s.backgroundWindClass = BackgroundWindClass;
  s.templateWindClass = TemplateWindClass;
  s.tempApplicClass = TempApplicClass;
  s.isDataWindow = DataWindowThroughSplit;
  s.isDrawWindow = IsDrawWindow;
  s.getAnOutliner = notebook_entry::GetAnOutliner;
  s.initNewSorter = notebook_entry::InitNewSorter;
  s.initOutline = notebook_entry::InitOutlineOfNewSheet;
  s.initChList = InitChList;
  s.chartColumnCheck = ChartColumnCheck;
  s.defaultPrintSetup = notebook_entry::DefaultPrintSetup;
  s.initPrintRecords = notebook_entry::InitPrintRecords;
  s.pageRect = notebook_entry::PageRectOfFormat;
  s.preferredPageSize = PreferredPageSize;
  s.initDefaultPrintHeader = notebook_entry::InitDefaultPrintHeader;
  s.getLastSheetFontStuff = GetLastSheetFontStuff;
  s.smallFont = notebook_entry::SmallInterfaceFont;
  s.installNewDrawWindow = notebook_entry::InstallForNotebook;
  s.displaySheet = DisplaySheet;
  s.setDirty = SetDirty;
  // This must stay the last step. An entry assigned after it would go into the local record, and
  // nothing here would pass that change on.
  SetNotebookServices(&s);
}
