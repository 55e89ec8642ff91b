// The application command table (see command_table.h).
#include "app/command_table.h"

#include "app/axis_settings_dialog.h"
#include "app/chart_menu.h"
#include "app/drawing_object_commands.h"
#include "app/edit_commands.h"
#include "app/equation_editor.h"
#include "app/file_commands.h"
#include "app/export_commands.h"
#include "app/import_commands.h"
#include "app/new_document.h"
#include "app/linked_table.h"
#include "app/plot_commands.h"
#include "app/print_commands.h"
#include "app/recent_items.h"
#include "app/sheet_commands.h"
#include "app/slide_commands.h"
#include "app/sorter_hookup.h"
#include "app/text_commands.h"
#include "app/view_commands.h"
#include "drawing/window/rulers_dialog.h"
#include "sheet/sheet_popups.h"
#include "docfiles/save_road.h"
#include "io/header_footer_dialog.h"
#include "drawing/tools/colour_editor.h"
#include "drawing/tools/tool_palette.h"
#include "drawing/window/rulers.h"
#include "drawing/window/window_commands.h"
#include "templates/applicator.h"
#include "templates/backgrounds.h"
#include "templates/template_view.h"
#include "ui/dialogs/document_info.h"
#include "templates/library_open.h"

// clang-format off
const AppCommandEntry appCommandTable[] = {
    {FourCC("abou"), AlwaysTrue, AboutItemDo, "AlwaysTrue", "AboutItemDo", "common checks", "file commands"},
    {FourCC("new "), AlwaysTrue, NewItemDo, "AlwaysTrue", "NewItemDo", "common checks", "application shell"},
    {FourCC("open"), AlwaysTrue, OpenItemDo, "AlwaysTrue", "OpenItemDo", "common checks", "file commands"},
    {FourCC("ORCM"), AlwaysTrue, ClearRecentItems, "AlwaysTrue", "ClearRecentItems", "common checks", "recent items"},
    {FourCC("clos"), LoadedDocCheck, CloseItemDo, "LoadedDocCheck", "CloseItemDo", "common checks", "file commands"},
    {FourCC("save"), SaveItemCheck, SaveCommandDo, "SaveItemCheck", "SaveCommandDo", "common checks", "file commands"},
    {FourCC("svas"), LoadedDocCheck, SaveAsCommandDo, "LoadedDocCheck", "SaveAsCommandDo", "common checks", "file commands"},
    {FourCC("rvrt"), RevertItemCheck, RevertItemDo, "RevertItemCheck", "RevertItemDo", "file commands", "file commands"},
    {FourCC("OPLB"), OpenLibraryCheck, OpenLibraryDo, "OpenLibraryCheck", "OpenLibraryDo", "file commands", "file commands"},
    {FourCC("NWLB"), OpenLibraryCheck, OpenLibraryDo, "OpenLibraryCheck", "OpenLibraryDo", "file commands", "file commands"},
    {FourCC("IMPT"), ImportItemCheck, NSImportItemDo, "ImportItemCheck", "NSImportItemDo", "file commands", "file commands"},
    {FourCC("EPCT"), ExportItemCheck, NSExportItemDo, "ExportItemCheck", "NSExportItemDo", "file commands", "file commands"},
    {FourCC("EPDF"), ExportItemCheck, NSExportItemDo, "ExportItemCheck", "NSExportItemDo", "file commands", "file commands"},
    {FourCC("EEPS"), ExportItemCheck, NSExportItemDo, "ExportItemCheck", "NSExportItemDo", "file commands", "file commands"},
    {FourCC("EOTR"), ExportItemCheck, NSExportItemDo, "ExportItemCheck", "NSExportItemDo", "file commands", "file commands"},
    {FourCC("ETXT"), ExportItemCheck, NSExportItemDo, "ExportItemCheck", "NSExportItemDo", "file commands", "file commands"},
    {FourCC("HDRF"), LoadedDocCheck, UserSignatureItemDo, "LoadedDocCheck", "UserSignatureItemDo", "common checks", "file commands"},
    {FourCC("page"), PageSetupItemCheck, PageSetupItemDo, "PageSetupItemCheck", "PageSetupItemDo", "common checks", "file commands"},
    {FourCC("prnt"), PrintItemCheck, PrintItemDo, "PrintItemCheck", "PrintItemDo", "common checks", "file commands"},
    {FourCC("undo"), UndoItemCheck, UndoItemDo, "UndoItemCheck", "UndoItemDo", "edit and text commands", "edit and text commands"},
    {FourCC("cut "), CutItemCheck, CutItemDo, "CutItemCheck", "CutItemDo", "edit and text commands", "edit and text commands"},
    {FourCC("copy"), CopyItemCheck, CopyItemDo, "CopyItemCheck", "CopyItemDo", "edit and text commands", "edit and text commands"},
    {FourCC("past"), PasteItemCheck, PasteItemDo, "PasteItemCheck", "PasteItemDo", "edit and text commands", "edit and text commands"},
    {FourCC("PSTD"), PasteDelimitedItemCheck, PasteDelimitedItemDo, "PasteDelimitedItemCheck", "PasteDelimitedItemDo", "edit and text commands", "edit and text commands"},
    {FourCC("PSTP"), PastePictoCheck, PastePictoDo, "PastePictoCheck", "PastePictoDo", "drawing window", "drawing window"},
    {FourCC("clea"), ClearItemCheck, ClearItemDo, "ClearItemCheck", "ClearItemDo", "edit and text commands", "edit and text commands"},
    {FourCC("sall"), SelectAllItemCheck, SelectAllItemDo, "SelectAllItemCheck", "SelectAllItemDo", "edit and text commands", "edit and text commands"},
    {FourCC("DUPL"), DuplicateCheck, DuplicateDo, "DuplicateCheck", "DuplicateDo", "edit and text commands", "edit and text commands"},
    {FourCC("INSE"), InsertEquationItemCheck, InsertEquationDo, "InsertEquationItemCheck", "InsertEquationDo", "edit and text commands", "edit and text commands"},
    {FourCC("ECOL"), ColorItemCheck, ColorEditor, "ColorItemCheck", "ColorEditor", "edit and text commands", "drawing tools"},
    {FourCC("LYOM"), SetupSheetSubMenu, DoNothing, "SetupSheetSubMenu", "DoNothing", "edit and text commands", "common checks"},
    {FourCC("ALYO"), ApplyTemplateCheck, LayoutDo, "ApplyTemplateCheck", "LayoutDo", "drawing-object commands", "edit and text commands"},
    {FourCC("DLYT"), AlwaysTrue, TemplateMenuDo, "AlwaysTrue", "TemplateMenuDo", "common checks", "templates and libraries"},
    {FourCC("SHLI"), HideTemplateCheck, HideTemplateDo, "HideTemplateCheck", "HideTemplateDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("HSBG"), HideBackgroundCheck, HideBackgroundDo, "HideBackgroundCheck", "HideBackgroundDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("EDTB"), EditBackgroundCheck, EditBackgroundDo, "EditBackgroundCheck", "EditBackgroundDo", "templates and libraries", "templates and libraries"},
    {FourCC("SHLT"), TemplateMenuCheck, TemplateMenuDo, "TemplateMenuCheck", "TemplateMenuDo", "templates and libraries", "templates and libraries"},
    {FourCC("SCLP"), ClipboardItemCheck, ClipboardItemDo, "ClipboardItemCheck", "ClipboardItemDo", "edit and text commands", "edit and text commands"},
    {FourCC("CHTN"), PlotItemCheck, PlotItemFromMenu, "PlotItemCheck", "PlotItemFromMenu", "plotting", "plotting"},
    {FourCC("CHTG"), PlotItemCheck, PlotItemFromMenu, "PlotItemCheck", "PlotItemFromMenu", "plotting", "plotting"},
    {FourCC("CHTA"), PlotItemCheck, PlotItemFromMenu, "PlotItemCheck", "PlotItemFromMenu", "plotting", "plotting"},
    {FourCC("UPDT"), UpdateCheck, UpdateDo, "UpdateCheck", "UpdateDo", "plotting", "plotting"},
    {FourCC("RCLC"), RecalcCheck, RecalcDo, "RecalcCheck", "RecalcDo", "data-sheet commands", "data-sheet commands"},
    {FourCC("INSI"), InsertItemCheck, InsertItemDo, "InsertItemCheck", "InsertItemDo", "data-sheet commands", "data-sheet commands"},
    {FourCC("DELI"), DeleteItemCheck, DeleteItemDo, "DeleteItemCheck", "DeleteItemDo", "data-sheet commands", "data-sheet commands"},
    {FourCC("LBLV"), ShowSheetLabelsCheck, ToggleShowSheetLabels, "ShowSheetLabelsCheck", "ToggleShowSheetLabels", "data sheet", "data sheet"},
    {FourCC("FRMT"), FormatItemCheck, CellFormatItemDo, "FormatItemCheck", "CellFormatItemDo", "data-sheet commands", "data-sheet commands"},
    {FourCC("SORT"), AlwaysNotebook, SortItemDo, "AlwaysNotebook", "SortItemDo", "data-sheet commands", "data-sheet commands"},
    {FourCC("TRNS"), TransposeItemCheck, TransposeItemDo, "TransposeItemCheck", "TransposeItemDo", "data-sheet commands", "data-sheet commands"},
    {FourCC("DSSB"), SeriesItemCheck, DoNothing, "SeriesItemCheck", "DoNothing", "data-sheet commands", "common checks"},
    {FourCC("SINC"), SeriesItemCheck, SeriesItemDo, "SeriesItemCheck", "SeriesItemDo", "data-sheet commands", "data-sheet commands"},
    {FourCC("SINR"), SeriesItemCheck, SeriesItemDo, "SeriesItemCheck", "SeriesItemDo", "data-sheet commands", "data-sheet commands"},
    {FourCC("FRMB"), ColumnSelected, FormulaItemDo, "ColumnSelected", "FormulaItemDo", "data-sheet commands", "data-sheet commands"},
    {FourCC("LINK"), LinkItemCheck, LinkItemDo, "LinkItemCheck", "LinkItemDo", "data-sheet commands", "data-sheet commands"},
    {FourCC("RVSD"), AppendDataItemCheck, AppendDataItemDo, "AppendDataItemCheck", "AppendDataItemDo", "data-sheet commands", "data-sheet commands"},
    {FourCC("CHTP"), ChartItemCheck, ChangeChartDo, "ChartItemCheck", "ChangeChartDo", "chart menu", "plotting"},
    {FourCC("CRTO"), OverlayCheck, ChartMenuShell, "OverlayCheck", "ChartMenuShell", "chart menu", "chart menu"},
    {FourCC("CAXS"), AxisItemCheck, ChartMenuShell, "AxisItemCheck", "ChartMenuShell", "chart menu", "chart menu"},
    {FourCC("CLBL"), SpecialLabelCheck, ChartMenuShell, "SpecialLabelCheck", "ChartMenuShell", "chart menu", "chart menu"},
    {FourCC("CTGD"), SpecialGridCheck, ChartMenuShell, "SpecialGridCheck", "ChartMenuShell", "chart menu", "chart menu"},
    {FourCC("CSTA"), SpecialHCheck, MultiMenuDo, "SpecialHCheck", "MultiMenuDo", "chart menu", "drawing tools"},
    {FourCC("COPT"), ChartOptionsCheck, ChartMenuShell, "ChartOptionsCheck", "ChartMenuShell", "chart menu", "chart menu"},
    {FourCC("COPB"), ChartOptionsCheck, ChartMenuShell, "ChartOptionsCheck", "ChartMenuShell", "chart menu", "chart menu"},
    {FourCC("COPO"), ChartOptionsCheck, ChartMenuShell, "ChartOptionsCheck", "ChartMenuShell", "chart menu", "chart menu"},
    {FourCC("CDPT"), DepthItemCheck, ChartMenuShell, "DepthItemCheck", "ChartMenuShell", "chart menu", "chart menu"},
    {FourCC("LGND"), LegendItemCheck, ChartMenuShell, "LegendItemCheck", "ChartMenuShell", "chart menu", "chart menu"},
    {FourCC("SHWV"), ShowValuesCheck, ChartMenuShell, "ShowValuesCheck", "ChartMenuShell", "chart menu", "chart menu"},
    {FourCC("SHWB"), ShowValuesCheck, ChartMenuShell, "ShowValuesCheck", "ChartMenuShell", "chart menu", "chart menu"},
    {FourCC("SHWO"), ShowValuesCheck, ChartMenuShell, "ShowValuesCheck", "ChartMenuShell", "chart menu", "chart menu"},
    {FourCC("SYMB"), SymbolCheck, ChartMenuShell, "SymbolCheck", "ChartMenuShell", "chart menu", "chart menu"},
    {FourCC("CFMT"), FormatItemCheck, CellFormatItemDo, "FormatItemCheck", "CellFormatItemDo", "data-sheet commands", "data-sheet commands"},
    {FourCC("CRVF"), CurveFitCheck, ChartMenuShell, "CurveFitCheck", "ChartMenuShell", "chart menu", "chart menu"},
    {FourCC("ERRB"), ErrorBarCheck, ChartMenuShell, "ErrorBarCheck", "ChartMenuShell", "chart menu", "chart menu"},
    {FourCC("3DVW"), View3DItemCheck, ChartMenuShell, "View3DItemCheck", "ChartMenuShell", "chart menu", "chart menu"},
    {FourCC("CRTT"), LinkTableCheck, LinkTableDo, "LinkTableCheck", "LinkTableDo", "plotting", "plotting"},
    {FourCC("shfp"), FontItemCheck, FontItemDo, "FontItemCheck", "FontItemDo", "common checks", "edit and text commands"},
    {FourCC("TS09"), SizeItemCheck, SizeItemDo, "SizeItemCheck", "SizeItemDo", "common checks", "edit and text commands"},
    {FourCC("TS10"), SizeItemCheck, SizeItemDo, "SizeItemCheck", "SizeItemDo", "common checks", "edit and text commands"},
    {FourCC("TS12"), SizeItemCheck, SizeItemDo, "SizeItemCheck", "SizeItemDo", "common checks", "edit and text commands"},
    {FourCC("TS14"), SizeItemCheck, SizeItemDo, "SizeItemCheck", "SizeItemDo", "common checks", "edit and text commands"},
    {FourCC("TS18"), SizeItemCheck, SizeItemDo, "SizeItemCheck", "SizeItemDo", "common checks", "edit and text commands"},
    {FourCC("TS24"), SizeItemCheck, SizeItemDo, "SizeItemCheck", "SizeItemDo", "common checks", "edit and text commands"},
    {FourCC("TS28"), SizeItemCheck, SizeItemDo, "SizeItemCheck", "SizeItemDo", "common checks", "edit and text commands"},
    {FourCC("TS36"), SizeItemCheck, SizeItemDo, "SizeItemCheck", "SizeItemDo", "common checks", "edit and text commands"},
    {FourCC("TS48"), SizeItemCheck, SizeItemDo, "SizeItemCheck", "SizeItemDo", "common checks", "edit and text commands"},
    {FourCC("TS72"), SizeItemCheck, SizeItemDo, "SizeItemCheck", "SizeItemDo", "common checks", "edit and text commands"},
    {FourCC("TPLN"), StyleItemCheck, StyleItemDo, "StyleItemCheck", "StyleItemDo", "common checks", "edit and text commands"},
    {FourCC("TBLD"), StyleItemCheck, StyleItemDo, "StyleItemCheck", "StyleItemDo", "common checks", "edit and text commands"},
    {FourCC("TITC"), StyleItemCheck, StyleItemDo, "StyleItemCheck", "StyleItemDo", "common checks", "edit and text commands"},
    {FourCC("TUNR"), StyleItemCheck, StyleItemDo, "StyleItemCheck", "StyleItemDo", "common checks", "edit and text commands"},
    {FourCC("TCDN"), StyleItemCheck, StyleItemDo, "StyleItemCheck", "StyleItemDo", "common checks", "edit and text commands"},
    {FourCC("TEXD"), StyleItemCheck, StyleItemDo, "StyleItemCheck", "StyleItemDo", "common checks", "edit and text commands"},
    {FourCC("TSUP"), StyleItemCheck, StyleItemDo, "StyleItemCheck", "StyleItemDo", "common checks", "edit and text commands"},
    {FourCC("TSUB"), StyleItemCheck, StyleItemDo, "StyleItemCheck", "StyleItemDo", "common checks", "edit and text commands"},
    {FourCC("TALD"), AlignmentItemCheck, AlignmentItemDo, "AlignmentItemCheck", "AlignmentItemDo", "edit and text commands", "edit and text commands"},
    {FourCC("TALL"), AlignmentItemCheck, AlignmentItemDo, "AlignmentItemCheck", "AlignmentItemDo", "edit and text commands", "edit and text commands"},
    {FourCC("TALC"), AlignmentItemCheck, AlignmentItemDo, "AlignmentItemCheck", "AlignmentItemDo", "edit and text commands", "edit and text commands"},
    {FourCC("TALR"), AlignmentItemCheck, AlignmentItemDo, "AlignmentItemCheck", "AlignmentItemDo", "edit and text commands", "edit and text commands"},
    {FourCC("TALJ"), AlignmentItemCheck, AlignmentItemDo, "AlignmentItemCheck", "AlignmentItemDo", "edit and text commands", "edit and text commands"},
    {FourCC("TALT"), AlignmentItemCheck, AlignmentItemDo, "AlignmentItemCheck", "AlignmentItemDo", "edit and text commands", "edit and text commands"},
    {FourCC("TALM"), AlignmentItemCheck, AlignmentItemDo, "AlignmentItemCheck", "AlignmentItemDo", "edit and text commands", "edit and text commands"},
    {FourCC("TALU"), AlignmentItemCheck, AlignmentItemDo, "AlignmentItemCheck", "AlignmentItemDo", "edit and text commands", "edit and text commands"},
    {FourCC("TALB"), AlignmentItemCheck, AlignmentItemDo, "AlignmentItemCheck", "AlignmentItemDo", "edit and text commands", "edit and text commands"},
    {FourCC("TEXC"), TextColorItemCheck, DoNothing, "TextColorItemCheck", "DoNothing", "common checks", "common checks"},
    {FourCC("TEXV"), HideTextCheck, HideTextDo, "HideTextCheck", "HideTextDo", "edit and text commands", "edit and text commands"},
    {FourCC("TEXA"), SetAllItemCheck, SetAllStylesDo, "SetAllItemCheck", "SetAllStylesDo", "common checks", "edit and text commands"},
    {FourCC("TISP"), SpecialCharsCheck, SpecialCharsDo, "SpecialCharsCheck", "SpecialCharsDo", "edit and text commands", "edit and text commands"},
    {FourCC("TISB"), SpecialCharsCheck, SpecialCharsDo, "SpecialCharsCheck", "SpecialCharsDo", "edit and text commands", "edit and text commands"},
    {FourCC("TINL"), SpecialCharsCheck, SpecialCharsDo, "SpecialCharsCheck", "SpecialCharsDo", "edit and text commands", "edit and text commands"},
    {FourCC("TILB"), SpecialCharsCheck, SpecialCharsDo, "SpecialCharsCheck", "SpecialCharsDo", "edit and text commands", "edit and text commands"},
    {FourCC("TEBL"), SpecialCharsCheck, SpecialCharsDo, "SpecialCharsCheck", "SpecialCharsDo", "edit and text commands", "edit and text commands"},
    {FourCC("VNPG"), TitleSheetCheck, TitleSheetDo, "TitleSheetCheck", "TitleSheetDo", "data-sheet commands", "data-sheet commands"},
    {FourCC("VDPG"), DeleteSheetItemCheck, DeleteSheetItemDo, "DeleteSheetItemCheck", "DeleteSheetItemDo", "data-sheet commands", "data-sheet commands"},
    {FourCC("DVNS"), LoadedDocCheck, NewDataSheetDo, "LoadedDocCheck", "NewDataSheetDo", "common checks", "slide and view commands"},
    {FourCC("CVNS"), LoadedDocCheck, NewChartSheetDo, "LoadedDocCheck", "NewChartSheetDo", "common checks", "slide and view commands"},
    {FourCC("DSHS"), SetupSheetSubMenu, NewDataSheetDo, "SetupSheetSubMenu", "NewDataSheetDo", "edit and text commands", "slide and view commands"},
    {FourCC("CSHS"), SetupSheetSubMenu, NewChartSheetDo, "SetupSheetSubMenu", "NewChartSheetDo", "edit and text commands", "slide and view commands"},
    {FourCC("GOTH"), ViewMenuSorterCheck, ViewMenuSorter, "ViewMenuSorterCheck", "ViewMenuSorter", "slide and view commands", "slide and view commands"},
    {FourCC("GOLS"), ViewMenuSorterCheck, ViewMenuSorter, "ViewMenuSorterCheck", "ViewMenuSorter", "slide and view commands", "slide and view commands"},
    {FourCC("SCAL"), ScaleViewCommandCheck, DoNothing, "ScaleViewCommandCheck", "DoNothing", "common checks", "common checks"},
    {FourCC("SCL1"), ScaleViewCommandCheck, DoScaleView, "ScaleViewCommandCheck", "DoScaleView", "common checks", "slide and view commands"},
    {FourCC("SC15"), ScaleViewCommandCheck, DoScaleView, "ScaleViewCommandCheck", "DoScaleView", "common checks", "slide and view commands"},
    {FourCC("SCL4"), ScaleViewCommandCheck, DoScaleView, "ScaleViewCommandCheck", "DoScaleView", "common checks", "slide and view commands"},
    {FourCC("SCL2"), ScaleViewCommandCheck, DoScaleView, "ScaleViewCommandCheck", "DoScaleView", "common checks", "slide and view commands"},
    {FourCC("SCL7"), ScaleViewCommandCheck, DoScaleView, "ScaleViewCommandCheck", "DoScaleView", "common checks", "slide and view commands"},
    {FourCC("SCL6"), ScaleViewCommandCheck, DoScaleView, "ScaleViewCommandCheck", "DoScaleView", "common checks", "slide and view commands"},
    {FourCC("SCL5"), ScaleViewCommandCheck, DoScaleView, "ScaleViewCommandCheck", "DoScaleView", "common checks", "slide and view commands"},
    {FourCC("SC25"), ScaleViewCommandCheck, DoScaleView, "ScaleViewCommandCheck", "DoScaleView", "common checks", "slide and view commands"},
    {FourCC("SCLF"), ScaleViewCommandCheck, DoScaleView, "ScaleViewCommandCheck", "DoScaleView", "common checks", "slide and view commands"},
    {FourCC("GOPG"), ViewMenuGoToCheck, ViewMenuGoTo, "ViewMenuGoToCheck", "ViewMenuGoTo", "slide and view commands", "slide and view commands"},
    {FourCC("PGRP"), ViewMenuChangeGroupCheck, ViewMenuChangeGroup, "ViewMenuChangeGroupCheck", "ViewMenuChangeGroup", "slide and view commands", "slide and view commands"},
    {FourCC("NGRP"), ViewMenuChangeGroupCheck, ViewMenuChangeGroup, "ViewMenuChangeGroupCheck", "ViewMenuChangeGroup", "slide and view commands", "slide and view commands"},
    {FourCC("PSHT"), ViewMenuChangeSheetCheck, ViewMenuChangeSheet, "ViewMenuChangeSheetCheck", "ViewMenuChangeSheet", "slide and view commands", "slide and view commands"},
    {FourCC("NSHT"), ViewMenuChangeSheetCheck, ViewMenuChangeSheet, "ViewMenuChangeSheetCheck", "ViewMenuChangeSheet", "slide and view commands", "slide and view commands"},
    {FourCC("EXCP"), IncludeInShowCheck, IncludeInShowDo, "IncludeInShowCheck", "IncludeInShowDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("INCP"), IncludeInShowCheck, IncludeInShowDo, "IncludeInShowCheck", "IncludeInShowDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("HSLY"), HideTemplateCheck, HideTemplateDo, "HideTemplateCheck", "HideTemplateDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("HSBG"), HideBackgroundCheck, HideBackgroundDo, "HideBackgroundCheck", "HideBackgroundDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("EDTB"), EditBackgroundCheck, EditBackgroundDo, "EditBackgroundCheck", "EditBackgroundDo", "templates and libraries", "templates and libraries"},
    {FourCC("CNPG"), DrawingSizeCheck, DrawingSizeDo, "DrawingSizeCheck", "DrawingSizeDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("SHWP"), ShowPaperBoundsCheck, ToggleShowPaperBounds, "ShowPaperBoundsCheck", "ToggleShowPaperBounds", "drawing-object commands", "drawing-object commands"},
    {FourCC("SNPO"), DrawingSizeCheck, DrawingSizeToOneDo, "DrawingSizeCheck", "DrawingSizeToOneDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("OBJA"), OneItemSelected, ObjectAttributesDo, "OneItemSelected", "ObjectAttributesDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("BLND"), GradFillItemCheck, GradFillItemDo, "GradFillItemCheck", "GradFillItemDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("DASH"), SpecialPenItemCheck, SpecialPenItemDo, "SpecialPenItemCheck", "SpecialPenItemDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("SHDW"), OneItemSelected, ObjectShadowDo, "OneItemSelected", "ObjectShadowDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("PCTO"), PictoCommandCheck, PictoCommandDo, "PictoCommandCheck", "PictoCommandDo", "drawing window", "drawing window"},
    {FourCC("ALGN"), AlignItemCheck, AlignItemDo, "AlignItemCheck", "AlignItemDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("ROTR"), RotateItemCheck, RotateItemDo, "RotateItemCheck", "RotateItemDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("ROTL"), RotateItemCheck, RotateItemDo, "RotateItemCheck", "RotateItemDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("FLPV"), RotateItemCheck, RotateItemDo, "RotateItemCheck", "RotateItemDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("FLPH"), RotateItemCheck, RotateItemDo, "RotateItemCheck", "RotateItemDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("ROTO"), RotateItemCheck, RotateItemDo, "RotateItemCheck", "RotateItemDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("MVBK"), SendItemCheck, SendItemDo, "SendItemCheck", "SendItemDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("MVFT"), SendItemCheck, SendItemDo, "SendItemCheck", "SendItemDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("MVDN"), SendItemCheck, SendItemDo, "SendItemCheck", "SendItemDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("MVUP"), SendItemCheck, SendItemDo, "SendItemCheck", "SendItemDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("GRUP"), TwoItemSelected, GroupItemDo, "TwoItemSelected", "GroupItemDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("UNGP"), UngroupItemCheck, UngroupItemDo, "UngroupItemCheck", "UngroupItemDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("LOCK"), LockItemCheck, LockItemDo, "LockItemCheck", "LockItemDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("UNLK"), UnlockItemCheck, UnlockItemDo, "UnlockItemCheck", "UnlockItemDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("EDTP"), EditObjectCheck, EditObjectDo, "EditObjectCheck", "EditObjectDo", "drawing-object commands", "drawing-object commands"},
    {FourCC("RNGS"), AlwaysDrawing, RulerDo, "AlwaysDrawing", "RulerDo", "chart menu", "drawing window"},
    {FourCC("TOOL"), ToolItemCheck, ToolItemDo, "ToolItemCheck", "ToolItemDo", "edit and text commands", "edit and text commands"},
    {FourCC("DOCI"), LoadedDocCheck, DocumentInfoDo, "LoadedDocCheck", "DocumentInfoDo", "common checks", "dialog kit"},
    {FourCC("GTCD"), GotoChartDataCheck, GotoChartDataDo, "GotoChartDataCheck", "GotoChartDataDo", "chart menu", "chart menu"},
    {FourCC("EDPG"), SlideInSelected, EditSlideDo, "SlideInSelected", "EditSlideDo", "slide and view commands", "slide and view commands"},
    {FourCC("RBPG"), RebuildChk, RebuildSlideDo, "RebuildChk", "RebuildSlideDo", "slide and view commands", "slide and view commands"},
    {FourCC("RBAL"), RebuildChk, RebuildSlideDo, "RebuildChk", "RebuildSlideDo", "slide and view commands", "slide and view commands"},
    {FourCC("DONE"), AlwaysFalse, DoNothing, "AlwaysFalse", "DoNothing", "common checks", "common checks"},
};
// clang-format on

namespace {
// The table that FindCommandRow searches. It is never null: it starts as the built-in table, and
// UseCommandTable, the one place that changes it, puts the built-in table in place of null. The
// search relies on this and does not test for it.
const AppCommandEntry* gTable = appCommandTable;
}

// Replaces the whole table rather than adding to it: commands missing from the given table are
// then in no row, even if appCommandTable has them. Null brings the built-in table back. Only the
// pointer is kept, so the caller's array must stay alive and in place until another table is set,
// and it must end with a kCommandTableEnd row. Rows handed out earlier still point into the former
// table. The change holds for running commands, for their checks and for disabling items alike,
// because all of these find their rows through FindCommandRow.
void UseCommandTable(const AppCommandEntry* table) { gTable = table ? table : appCommandTable; }

// Gives the row itself, not a copy, so it is good for as long as its table. Identifiers must match
// in all four characters, case and trailing spaces included: 'new ' and 'cut ' are found only with
// their space. Several rows may share procedures, as 'TS09' to 'TS72' share SizeItemCheck and
// SizeItemDo. Such procedures are passed the identifier and must tell the commands apart by it, so
// a new row for a shared procedure needs that procedure to know its identifier too.
const AppCommandEntry* FindCommandRow(MenuCommand command) {
  // No length is kept, so the end row is all that stops the search; in appCommandTable that is the
  // 'DONE' row, which must stay last, as rows placed after it would never be reached. The end is
  // tested before the comparison, so asking for the end identifier itself finds nothing. The first
  // match wins: 'HSBG' and 'EDTB' each stand in the built-in table twice with the same procedures,
  // and the later row of each pair is never returned. A change to one of these commands therefore
  // has to be made in the earlier row to take effect.
  for (const AppCommandEntry* row = gTable; row->command != kCommandTableEnd; ++row)
    if (row->command == command) return row;
  // Null is an ordinary answer that callers must test for, and it differs from finding a row that
  // is not built. HandleCommandFromMenu leaves such a command unhandled without a beep, whereas an
  // unbuilt row is refused with one. CheckOfCommand likewise gives no check procedure for null,
  // but NotBuilt for an unbuilt row.
  return nullptr;
}
