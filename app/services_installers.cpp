// The services records' one installers (see app/services_installers.h).
#include "app/services_installers.h"

#include "app/axis_menus.h"
#include "app/chart_menu.h"
#include "app/chart_pictographs.h"
#include "app/drag_hooks.h"
#include "app/drawing_object_commands.h"
#include "app/import_commands.h"
#include "app/plot_commands.h"
#include "app/preferences_dialog.h"
#include "app/recent_items.h"
#include "app/sheet_commands.h"
#include "app/shell_installers.h"
#include "app/shell_kit_hooks.h"
#include "app/text_commands.h"
#include "app/view_commands.h"
#include "chart/dialogs/chart_dialog_entries.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_fonts.h"
#include "chart/kinds/2d/slick_ranges.h"
#include "chart/objects/advisor_scoring.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/append_window.h"
#include "chart/objects/chart_placement.h"
#include "chart/objects/chart_updating.h"
#include "chart/objects/click_history.h"
#include "chart/objects/install_chart_element.h"
#include "chart/objects/kind_chooser.h"
#include "chart/objects/multi_chart.h"
#include "docfiles/convert_20.h"
#include "docfiles/window_linking.h"
#include "drawing/elements/element_drawing.h"
#include "drawing/elements/movie_class.h"
#include "drawing/elements/movie_files.h"
#include "drawkit/selection_edits.h"
#include "drawing/fonttable/font_table.h"
#include "drawing/tools/pictograph_dialog.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/page_drops.h"
#include "drawing/window/pictographs_fill.h"
#include "drawing/window/pictograph_commands.h"
#include "drawing/window/rotation_commands.h"
#include "outline/bullet_pages.h"
#include "outline/outline_install.h"
#include "outline/outline_pages.h"
#include "presentation/slide_list.h"
#include "platform/text/font_panel.h"
#include "sheet/sheet_popups.h"
#include "templates/library_items.h"
#include "ui/windows/doc_list.h"
#include "templates/library_window.h"
#include "templates/masters.h"
#include "templates/stored_table.h"
#include "templates/template_pages_install.h"
#include "templates/templates_install.h"
#include "text/elements/text_class.h"

// Fills one record per function with entry points and passes the record's address to the matching
// Set function, so that code in the lower folders can reach functions of the application through
// the record. Each record starts as s{}, so an entry that is not assigned keeps its default. Some
// records are locals, whose address is good only while the Set call runs; the others are static
// and keep their address for the rest of the program. No installer reads what another one wrote,
// so their bodies set no order among themselves.
void InstallKindChooserServices() {
  KindChooserServices s{};
  s.makePictureMenu = kind_chooser_entry::MakePictureMenu;
  s.releasePictureMenu = kind_chooser_entry::ReleasePictureMenu;
  s.runAdvisor = kind_chooser_entry::RunAdvisor;
  s.isUserLibraryWindow = kind_chooser_entry::IsUserLibraryWindow;
  SetKindChooserServices(&s);
}

// Both entries are plain functions assigned without a wrapper, so a change to the parameters of
// OpenChartDialog or EditChartArrow has to be made in the record's field as well.
void InstallChartDialogServices() {
  ChartDialogServices s{};
  s.open = OpenChartDialog;
  s.editChartArrow = EditChartArrow;
  SetChartDialogServices(&s);
}

// The field for a dropped library item is bound to DropTemplate, so a change in how DropTemplate
// works reaches page drops through this record too.
void InstallPageDropServices() {
  PageDropServices s{};
  s.copyFromWindToWind = page_drop_entry::CopyFromWindToWind;
  s.pasteTextIntoPage = page_drop_entry::PasteTextIntoPage;
  s.dropLibraryItem = DropTemplate;
  s.graphicTemplateSelected = page_drop_entry::TemplateGraphicSelected;
  s.updateMultiChartBounds = UpdateMultiChartBounds;
  SetPageDropServices(&s);
}

// Pictograph entries come from two places: those qualified with picto_command_entry belong to that
// namespace, while PictoDialogFor, PictoToChart and ChartPicto are bound directly.
void InstallPictoCommandServices() {
  PictoCommandServices s{};
  s.pictoDialog = PictoDialogFor;
  s.chartSpansPlotArea = picto_command_entry::ChartSpansPlotArea;
  s.selectedPartKind = picto_command_entry::SelectedPartKind;
  s.pictoToChart = PictoToChart;
  s.chartPicto = ChartPicto;
  s.copyPictoToBulletMaster = picto_command_entry::CopyPictoToBulletMaster;
  SetPictoCommandServices(&s);
}

// The record is a local and ends with this function, so nothing may go on using the address handed
// to SetChartUpdateServices after the return.
void InstallChartUpdateServices() {
  ChartUpdateServices s{};
  s.cellsToText = CurrentSheetToText;
  s.buildBulletTextPage = BuildBulletTextPage;
  SetChartUpdateServices(&s);
}

// The static record outlives the call, so its address stays good afterwards. A second call would
// write the same three entries into the same record.
void InstallRotateServices() {
  static RotateServices s{};
  s.askAngle = rotate_entry::AskAngle;
  s.saveUndo = rotate_entry::SaveRotateUndo;
  s.textAngle = TextAngle;
  SetRotateServices(&s);
}

// Saving puts the fonts of the charts and of the drawings' elements into the
// font table; reading renumbers the charts' fonts.
void InstallFontTableServices() {
  // Saving and reading need different entries: the two that gather fonts serve the first,
  // setChartFonts the second. Leaving one out would break only its own direction.
  static FontTableServices s{};
  s.saveChartFonts = font_table_entry::SaveChartFonts;
  s.collectDrawingFonts = CollectDrawingFonts;
  s.setChartFonts = font_table_entry::SetChartFonts;
  SetFontTableServices(&s);
}

// Only unhiliteAll goes straight to a global function; the other entries are functions of
// movie_entry.
void InstallMovieServices() {
  static MovieServices s{};
  s.nextOpenNotebook = movie_entry::NextOpenNotebook;
  s.selectionChanged = movie_entry::SelectionChanged;
  s.unhiliteAll = UnHiliteAll;
  s.placeholderToFill = movie_entry::PlaceholderToFill;
  SetMovieServices(&s);
}

// The record links document lists to outlines and to the sorter's list; it is static, so it can be
// read after this function has returned.
void InstallDocListServices() {
  static DocListServices s{};
  s.outlineOf = doc_list_entry::OutlineOf;
  s.sorterListOf = SorterListOf;
  SetDocListServices(&s);
}

// The field names differ from the functions behind them: convertOldPage runs Process20Page, and
// copyTemplateTo runs CopyLayoutToNewPage.
void InstallOutlineServices() {
  static OutlineServices s{};
  s.convertOldPage = Process20Page;
  s.copyTemplateTo = outline_entry::CopyLayoutToNewPage;
  SetOutlineServices(&s);
}

// Drawing an element reaches charts, pictographs and page data through these entries. DrawPicto is
// bound directly, the rest through element_draw_entry.
void InstallElementDrawServices() {
  static ElementDrawServices s{};
  s.drawPicto = DrawPicto;
  s.plotFrame = element_draw_entry::PlotFrame;
  s.showsBackgroundSheet = element_draw_entry::ShowsBackgroundSheet;
  s.pageSize = element_draw_entry::PageSize;
  s.joinPolyLines = element_draw_entry::JoinPolyLines;
  s.setLastChart = element_draw_entry::SetLastChart;
  SetElementDrawServices(&s);
}

// Several fields are bound to functions of another name, for example frontWindow to
// DocumentWindowOf, dropPageOutline to DropTitleOf and resetLabelCounter to ResetLabels. To find
// the callers that go through the record, search for the field and not for the function.
void InstallChartCreationServices() {
  ChartCreationServices s{};
  s.availableHeight = ChartAvailableHeight;
  s.viewOrigin = chart_creation_entry::ViewOrigin;
  s.scanForChartProto = ScanForChartProto;
  s.libraryChart = LibraryChartFormats;
  s.makeChartElementTable = chart_creation_entry::MakeTableForEngine;
  s.createMultiChart = chart_creation_entry::CreateWrapper;
  s.installTheChart = InstallTheChart;
  s.newPlotFromCustom = NewPlotFromCustom;
  s.resetLabelCounter = chart_creation_entry::ResetLabels;
  s.frontWindow = chart_creation_entry::DocumentWindowOf;
  s.frontIsDrawing = chart_creation_entry::FrontIsDrawing;
  s.chooseAppendData = chart_creation_entry::ChooseAppendData;
  s.makeChartPage = chart_creation_entry::MakeChartPage;
  s.plotPanelDialog = chart_creation_entry::RunPlotPanel;
  s.dropPageOutline = chart_creation_entry::DropTitleOf;
  SetChartCreationServices(&s);
}
