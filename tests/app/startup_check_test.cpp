// The start-up check: the program's own start-up, run headless as main runs
// it, leaves every hook and services record of the program filled, save the
// ones in kAwaited, each waiting for the issue that will fill it.
//
// What is read: every field of every services record a lower layer reads
// through (a record's getter, or the answer of its Installed query), and
// every single procedure installed by a Set...Proc or Set...Hook setter.
// What is not read: records made per window, control or list item (user
// panes, list callbacks, toolbar item classes, edit-line handlers), the
// session bus's record (handed to the bus at start-up, not kept here), the
// desktop's drop procedure (the desktop only), the first-idle procedure
// (the trace's, and this test's), and the seams for tests.
//
// When a hook gets filled its entry must leave kAwaited (the check fails on
// an awaited hook that is filled); a new hook the program does not fill
// fails the check until it is filled or awaited here.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "presentation/sorter_clicks.h"
#include "chart/fitting/curve_templates.h"
#include "app/chart_menu.h"
#include "app/event_loop.h"
#include "app/features.h"
#include "app/program_main.h"
#include "chart/engine/build_state.h"
#include "chart/engine/current_chart.h"
#include "chart/kinds/table-org/org_tree.h"
#include "chart/objects/chart_drag_services.h"
#include "chart/objects/chart_moves.h"
#include "app/quit_event.h"
#include "app/startup.h"
#include "foundation/messages.h"
#include "app/suspend.h"
#include "chart/axes/chart_back.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/legends.h"
#include "chart/axes/polar_points.h"
#include "chart/axes/symbol_values.h"
#include "chart/axes/tick_list.h"
#include "chart/axes/value_label_text.h"
#include "chart/engine/axis_scaling.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/external_requests.h"
#include "chart/engine/overlay.h"
#include "chart/engine/point_exceptions.h"
#include "chart/kinds/2d/qc_layout.h"
#include "chart/kinds/2d/pie_kinds.h"
#include "chart/objects/advisor_data.h"
#include "chart/objects/chart_clicks.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_updating.h"
#include "chart/objects/click_history.h"
#include "chart/objects/kind_chooser.h"
#include "chart/objects/new_chart_dialog.h"
#include "chart/objects/plot_panel.h"
#include "chart/engine/format_revision.h"
#include "chart/objects/table_controls.h"
#include "chart/objects/template_collection.h"
#include "docfiles/file_object.h"
#include "io/export_pages.h"
#include "text/bullet_text.h"
#include "text/elements/text_class.h"
#include "text/format_runs.h"
#include "text/text_drawing.h"
#include "text/text_keyboard.h"
#include "docfiles/required_events.h"
#include "document/notebook_services.h"
#include "drawing/elements/element_drawing.h"
#include "drawing/elements/movie_class.h"
#include "drawing/elements/pdf_class.h"
#include "drawing/elements/movie_files.h"
#include "drawing/elements/symbol_class.h"
#include "drawing/fonttable/font_table.h"
#include "drawing/tools/attribute_dialog.h"
#include "drawing/tools/tool_settings.h"
#include "drawing/window/drag_out.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/chart_window_services.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/text_attributes.h"
#include "drawing/window/drawing_clipboard.h"
#include "drawing/window/drop_receive.h"
#include "drawing/window/page_drops.h"
#include "presentation/slide_copy.h"
#include "drawing/window/pictograph_commands.h"
#include "drawing/window/pictographs_fill.h"
#include "drawing/window/print_drawing.h"
#include "drawing/window/rotation_commands.h"
#include "drawing/window/window_commands.h"
#include "drawkit/cg_poly_block.h"
#include "drawkit/colors.h"
#include "drawkit/dashes.h"
#include "drawkit/element_table.h"
#include "drawkit/hit_test.h"
#include "drawkit/large_coords.h"
#include "drawkit/object_image.h"
#include "drawkit/offscreen.h"
#include "drawkit/patterns.h"
#include "drawkit/poly_builder.h"
#include "drawkit/selection_edits.h"
#include "drawkit/table_edit.h"
#include "drawkit/table_update.h"
#include "drawkit/tracking.h"
#include "drawkit/update_area.h"
#include "filelib/records/doc/bullet_records.h"
#include "formula/column_formulas.h"
#include "foundation/uitools.h"
#include "platform/controls/controls.h"
#include "platform/graphics/picture.h"
#include "platform/menus/menu_tracking.h"
#include "platform/menus/menu_defs.h"
#include "docfiles/open_dialog_rows.h"
#include "platform/windows/windows.h"
#include "prefs/prefs_file.h"
#include "sheet/sheet_services.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "ui/dialogs/document_info.h"
#include "ui/dialogs/formula_dialog.h"
#include "ui/dialogs/help_menu.h"
#include "ui/dialogs/list_definition.h"
#include "drawing/window/tool_hooks.h"
#include "chart/engine/chart_scripts.h"
#include "chart/kinds/2d/later_steps.h"
#include "outline/outline_pages.h"
#include "ui/dialogs/popup_items.h"
#include "chart/dialogs/symbol_dialog.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/scroll_steps.h"
#include "ui/windows/window_services.h"
#include "app/sorter_services.h"
#include "templates/stored_table.h"

namespace {

// The awaited hooks: each one the program does not fill yet, with the issue
// (by its title) whose work fills it, grouped by issue. Names are
// "Record.field" for a services record's entry and the setter's name
// without "Set" for a single procedure. An issue that fills a hook takes it
// off this table in the same change.
struct Awaited {
  // The name is matched as plain text against the keys of gHooks, so it must be spelled just as
  // ReadEveryHook builds it: "KeyboardServices.japaneseInstalled" is the label passed to Add, a
  // dot, and the field's own name. A single procedure has no dot, as in "GridSnapProc".
  const char* hook;
  // Shown to nobody when the check passes; the test asks only that the text is not empty, so a
  // wrong title goes unnoticed.
  const char* issue;
};
constexpr char kDataSheetShell[] = "The data sheet and the shell in the running program";
constexpr char kCharts[] = "Charts in the running program";
constexpr char kDrawingWindow[] = "The drawing window in the running program";
// Both keyboard entries of kAwaited point at this one string, so the title is spelled once.
constexpr char kApplicationShell4[] = "Application shell, part 4";
constexpr char kDrawingToolsAttributes3[] = "Drawing tools and attributes, part 3";
constexpr char kImportExport1[] = "Import, export and printing, part 1";
constexpr char kImportExport2[] = "Import, export and printing, part 2";
constexpr char kOutlinerSlides1[] = "Outliner and slides, part 1";
constexpr char kOutlinerSlides2[] = "Outliner and slides, part 2";
constexpr char kRoundCharts2[] = "Round, polar and ternary charts, part 2";

// An entry here turns the demand round: the hook must still be read by ReadEveryHook, but must be
// found empty. Order does not matter, since the test copies the names into a set. Standard C++
// allows no array without elements, so when the last entry goes, this declaration and the loop
// over it have to change too, not just the row.
const Awaited kAwaited[] = {
    // The data sheet and the shell in the running program
    // Application shell, part 4
    {"KeyboardServices.japaneseInstalled", kApplicationShell4},
    {"KeyboardServices.japaneseSystemFont", kApplicationShell4},
    // Chart dialog framework and axis dialogs, part 2
    // Chart option dialogs, part 1
    // Drawing tools and attributes, part 2
    // Import, export and printing, part 2
    // Outliner and slides, part 1
    // Outliner and slides, part 2
    // Round, polar and ternary charts, part 1
    // Round, polar and ternary charts, part 2
    // Round, polar and ternary charts, part 3
};

// Hooks filled only when the system has a movie layer (QuickTimeAvail).
const char* const kWithMovies[] = {"DropServices.makeMovieElement",
                                   "DocumentInfoServices.showMovieList"};

// One reading on its way into gHooks. It lives only as long as the list it was written in; Add and
// the loop at the end of ReadEveryHook copy what they need out of it.
struct Field {
  // Not owned. It points at a string literal, made by the F macro or written out in the list of
  // single procedures, so it stays valid for the whole run.
  const char* name;
  // The state at the moment of reading, not a live view: a hook set or cleared later does not
  // change it.
  bool filled;
};

// Every hook read back, "Record.field" or the procedure's name, and whether
// it is filled.
std::map<std::string, bool> gHooks;

// Puts the record's label in front of the field names, which keeps equal field names of different
// records apart. The label is typed by hand at each call and is not checked against the record's
// type, so two records given the same label would share keys wherever their field names agree.
void Add(const char* record, std::initializer_list<Field> fields) {
  // Assignment through operator[] adds the key or overwrites it, so a name read twice keeps the
  // last answer without a complaint. For PieSteps, the label "PieBuildSteps" and the field
  // buildPieSlices give the key "PieBuildSteps.buildPieSlices".
  for (const Field& f : fields) gHooks[std::string(record) + "." + f.name] = f.filled;
}

// F(loadCurve) becomes Field{"loadCurve", bool(r.loadCurve)}, so the name reported and the field
// read cannot drift apart, and renaming a field in its record stops the compile here. The macro
// takes whatever is called r where it is used, which is why each block below names its record r.
// The explicit bool() accepts pointers as well as types that convert to bool only on request. A
// field added to a record is not noticed until it is listed.
#define F(field) Field{#field, bool(r.field)}

// Takes a snapshot of the hooks into gHooks. Each record gets a block of its own so that the name
// r can be used again. The fields are only tested for being set, never called, so reading has no
// effect on the running program. Adding a record means adding a block; one with no block here is
// not checked.
void ReadEveryHook() {
  {
    // A const reference serves whether the getter returns a reference or a value: the first is not
    // copied, and the second is kept alive to the end of the block.
    const auto& r = ErrorMessageServicesNow();
    Add("ErrorMessageServices", {F(tellChartError)});
  }
  {
    const auto& r = CurveFileServicesNow();
    Add("CurveFileServices", {F(loadCurve), F(saveCurve)});
  }
  {
    const auto& r = SorterTrackingNow();
    Add("SorterTracking", {F(stillDown), F(tickCount), F(waitATick)});
  }
  {
    // The label need not resemble the getter: LaterSteps() is filed under "KindLaterSteps", as
    // ScriptSteps() is under "ScriptBuilders" and BuildSteps() under "ChartBuildSteps". An entry
    // in kAwaited has to use the label, not the getter's name.
    const auto& r = LaterSteps();
    Add("KindLaterSteps", {F(buildCurve)});
  }
  {
    // This record has a buildCurve, and so does the one read just before it. They become
    // "ScriptBuilders.buildCurve" and "KindLaterSteps.buildCurve", and filling one does not
    // satisfy the check for the other.
    const auto& r = ScriptSteps();
    Add("ScriptBuilders", {
      F(buildCurve), F(buildWhiskers), F(adjustCurveEBForDepth), F(buildAreas), F(buildBackPlane2), F(buildBoxes),
      F(buildBubbles), F(buildChartBack), F(buildDropLines), F(buildErrorBars), F(buildFilledLines),
      F(buildHighLowLines), F(buildLines), F(buildOneAxis), F(buildOneAxisGridsTicks), F(buildOneAxisTickLabels),
      F(buildOneAxisTitle), F(buildSymbols), F(buildValues), F(buildXYBoxes), F(initBuildDepth),
      F(rearrangeLineChart), F(rotateLabels)});
  }
  {
    const auto& r = SlideExport();
    Add("SlideExportServices", {F(askSavePath), F(extensionFor), F(exportPS), F(exportPDF)});
  }
  {
    const auto& r = ExportDialog();
    Add("ExportDialogServices", {F(askImageFile)});
  }
  {
    const auto& r = PDFDataServicesNow();
    Add("PDFDataServices", {F(makePDFData)});
  }
  {
    // The one record with awaited fields, so its three fields are judged in two ways: keyScript
    // must be filled, while japaneseInstalled and japaneseSystemFont must be empty as long as they
    // stand in kAwaited.
    const auto& r = KeyboardServicesNow();
    Add("KeyboardServices", {
      F(keyScript), F(japaneseInstalled), F(japaneseSystemFont)});
  }
  {
    const auto& r = StoredTableServicesNow();
    Add("StoredTableServices", {F(swapIt), F(fixupTable)});
  }
  {
    const auto& r = ChartCreationServicesNow();
    Add("ChartCreationServices", {
      F(availableHeight), F(viewOrigin), F(scanForChartProto), F(libraryChart), F(makeChartElementTable),
      F(createMultiChart), F(installTheChart), F(newPlotFromCustom), F(resetLabelCounter),
      F(frontWindow), F(frontIsDrawing), F(chooseAppendData), F(makeChartPage), F(plotPanelDialog),
      F(dropPageOutline)});
  }
  {
    const auto& r = ChartShowServicesNow();
    Add("ChartShowServices", {
      F(updateOne), F(selectedChart), F(isSplitDataAndDrawing), F(walkCharts), F(frontSheetToken)});
  }
  {
    // Entries such as quit and beep are tested for presence only. The run is ended by
    // PostQuitEvent in ReadAndQuit, not through this record.
    const auto& r = ExternalRequestServicesNow();
    Add("ExternalRequestServices", {
      F(textToCells), F(unsavedDocuments), F(openLibrary), F(collectTemplates), F(tossTemplates),
      F(documentWindowOpen), F(newDocument), F(addDataSheet), F(pasteData), F(selectAll), F(newDrawingPage),
      F(displayChartPage), F(newChart), F(showDocument), F(putSelectionOnClipboard), F(beep),
      F(quit)});
  }
  {
    const auto& r = AttributeCopyProcsNow();
    Add("AttributeCopyProcs", {
      F(copyTextInfo), F(setGraphicInfo)});
  }
  {
    const auto& r = QCLayoutServicesNow();
    Add("QCLayoutServices", {
      F(resetPlotFrame), F(makeNewChartElementTable), F(chartClass), F(findChartElements)});
  }
  {
    const auto& r = AdvisorOutlineServicesNow();
    Add("AdvisorOutlineServices", {
      F(itemCount), F(item)});
  }
  {
    const auto& r = ChartDragServicesNow();
    Add("ChartDragServices", {
      F(clickOrg), F(reselectOrg)});
  }
  {
    const auto& r = PieSteps();
    Add("PieBuildSteps", {
      F(buildPieSlices), F(moveAllTopFaces), F(buildPieLabels), F(buildPieDepth), F(buildDonutHole),
      F(buildSumLabel), F(buildStackedSeriesLabels)});
  }
  {
    const auto& r = BuildSteps();
    Add("ChartBuildSteps", {
      F(makeSpiderAxisFormats), F(buildChartFromScript), F(buildLegend), F(buildLineSeries), F(cleanProcess),
      F(doProcessData), F(initChartFromScript), F(makeChartNeedsRefresh), F(moveToLast),
      F(processDataNeedsStart), F(processDataRequested), F(processDataStarted), F(setAxisTitles),
      F(setStandardThings), F(setTickList), F(startProcessData)});
  }
  {
    const auto& r = SizeLegendServicesNow();
    Add("SizeLegendServices", {F(buildSizeLegend), F(setBubbleLegendFrame)});
  }
  {
    const auto& r = WhiskerLegendServicesNow();
    Add("WhiskerLegendServices", {F(buildWhiskerLegend), F(setWhiskerLegendRect)});
  }
  {
    const auto& r = ChartUpdateServicesNow();
    Add("ChartUpdateServices", {
      F(cellsToText), F(buildBulletTextPage)});
  }
  {
    const auto& r = ChartDialogServicesNow();
    Add("ChartDialogServices", {
      F(open), F(editChartArrow)});
  }
  {
    const auto& r = SymbolPictureServicesNow();
    Add("SymbolPictureServices", {F(click), F(chosenTable), F(pictureTable)});
  }
  {
    const auto& r = KindChooserServicesNow();
    Add("KindChooserServices", {
      F(makePictureMenu), F(releasePictureMenu), F(runAdvisor), F(isUserLibraryWindow)});
  }
  {
    // openLibrary is also a field of ExternalRequestServices, and hideShowLibraries of
    // WindowKitServices. Each is a separate slot that start-up has to fill for itself.
    const auto& r = NewChartDialogServicesNow();
    Add("NewChartDialogServices", {
      F(openLibrary), F(hideShowLibraries)});
  }
  {
    const auto& r = OrgOutlineServicesNow();
    Add("OrgOutlineServices", {
      F(getFamilyRange), F(sheetIDToOutlineData)});
  }
  {
    const auto& r = OutlineServicesNow();
    Add("OutlineServices", {
      F(convertOldPage), F(copyTemplateTo)});
  }
  {
    const auto& r = PlotPanelServicesNow();
    Add("PlotPanelServices", {
      F(appendOutlineItem)});
  }
  {
    const auto& r = TemplateLibraryServicesNow();
    Add("TemplateLibraryServices", {
      F(standardLibrary), F(isLibraryWindow), F(libraryOf)});
  }
  {
    const auto& r = FileObjectServicesNow();
    Add("FileObjectServices", {
      F(naturalization), F(getFile), F(putFile)});
  }
  {
    const auto& r = RequiredEventServicesNow();
    Add("RequiredEventServices", {
      F(dialogRunning), F(newDocument), F(openDialog), F(commandKeyDown), F(quitCommand), F(endEventLoop),
      F(addRecentItem), F(printDocument)});
  }
  {
    const auto& r = NotebookServicesNow();
    Add("NotebookServices", {
      F(readViewState), F(writeViewState), F(disposeViewState), F(currentNotebook), F(currentDocumentWindow),
      F(nextDocumentNumber), F(dataWindClass), F(splitWindClass), F(textWindClass), F(outlinerClass), F(sorterClass),
      F(slideClass), F(drawWindClass), F(backgroundWindClass), F(templateWindClass), F(tempApplicClass),
      F(isDataWindow), F(isDrawWindow), F(getAnOutliner), F(initNewSorter), F(initOutline), F(initChList),
      F(chartColumnCheck), F(defaultPrintSetup), F(initPrintRecords), F(pageRect), F(preferredPageSize),
      F(initDefaultPrintHeader), F(getLastSheetFontStuff), F(smallFont), F(installNewDrawWindow),
      F(displaySheet), F(setDirty)});
  }
  {
    const auto& r = ElementServices();
    Add("ElementDrawServices", {
      F(drawPicto), F(plotFrame), F(showsBackgroundSheet), F(pageSize), F(joinPolyLines),
      F(setLastChart)});
  }
  {
    // Neither this record nor MovieFileServices is named in kWithMovies, so their fields must be
    // filled even when the system has no movie layer.
    const auto& r = MovieServicesNow();
    Add("MovieServices", {
      F(nextOpenNotebook), F(selectionChanged), F(unhiliteAll), F(placeholderToFill)});
  }
  {
    const auto& r = MovieFileServicesNow();
    Add("MovieFileServices", {
      F(documentPath), F(chooseMovieFile), F(chooseNewMovieFile), F(setDirty)});
  }
  {
    const auto& r = TextCodes();
    Add("TextCodeServices", {F(stripCodes)});
  }
  {
    const auto& r = TextElementServicesNow();
    Add("TextElementServices", {F(restoreProtoToMaster)});
  }
  {
    // Three separate hooks deal with a key script: keyScript here, keyScript in KeyboardServices,
    // and the single KeyScriptProc further down. Each has its own key and its own verdict.
    const auto& r = TextKeyboard();
    Add("TextKeyboardServices", {F(keyboardScript), F(keyScript)});
  }
  {
    const auto& r = RichTextCharsServicesNow();
    Add("RichTextCharsServices", {F(setRTFChars)});
  }
  {
    const auto& r = BulletPictures();
    Add("BulletPictureServices", {F(extractAPicto)});
  }
  {
    const auto& r = ChartSymbols();
    Add("ChartSymbolServices", {
      F(labelClass), F(chartKind), F(getFormat)});
  }
  {
    const auto& r = FontTableServicesNow();
    Add("FontTableServices", {
      F(saveChartFonts), F(collectDrawingFonts), F(setChartFonts)});
  }
  {
    const auto& r = DragOutServicesNow();
    Add("DragOutServices", {
      F(cutDrawing), F(columnsFeedChart), F(selectionPicture), F(textFlavours)});
  }
  {
    const auto& r = ChartWindowServicesNow();
    Add("ChartWindowServices", {
      F(selectChart), F(clearSelectedChart), F(clickChart), F(resizePlotFrame), F(viewIn), F(viewOut), F(showValueUnderMouse),
      F(saveChartsFormat), F(swapChartsFormats), F(getAPlotFrame), F(writeChartPlotFrame), F(forgetCurrentChart),
      F(verifyChartData), F(toggleBaseline), F(appendingChartId), F(awaitingChartFrame), F(makeChartInFrame),
      F(markSelectedCells)});
  }
  {
    const auto& r = DrawingClipServicesNow();
    Add("DrawingClipServices", {
      F(collectDrawingData), F(trashDrawingData), F(putIntoWindow), F(collectTable)});
  }
  {
    // makeMovieElement is read here whatever the system offers; the test drops its key afterwards
    // when there is no movie layer. The other six fields are demanded on every system.
    const auto& r = DropServicesNow();
    Add("DropServices", {
      F(doImports), F(libraryDrop), F(librarySlide), F(isFrontProcess), F(makeMovieElement), F(bringToFront),
      F(reselectStartItem)});
  }
  {
    const auto& r = PageDropServicesNow();
    Add("PageDropServices", {
      F(copyFromWindToWind), F(pasteTextIntoPage), F(dropLibraryItem), F(graphicTemplateSelected),
      F(updateMultiChartBounds)});
  }
  {
    // isLibraryWindow is asked for in three records: this one, TemplateLibraryServices and
    // TrackingServices. A failure message names the record, which tells which of the three is
    // empty.
    const auto& r = SlideLibraryServicesNow();
    Add("SlideLibraryServices", {F(isLibraryWindow), F(storePage)});
  }
  {
    const auto& r = PictoCommandServicesNow();
    Add("PictoCommandServices", {
      F(pictoDialog), F(chartSpansPlotArea), F(selectedPartKind), F(pictoToChart), F(chartPicto),
      F(copyPictoToBulletMaster)});
  }
  {
    const auto& r = DropperPictoServicesNow();
    Add("DropperPictoServices", {
      F(storeTable), F(tableFromStored), F(chartPicture), F(installInChart)});
  }
  {
    const auto& r = PrintServicesNow();
    Add("PrintServices", {
      F(device), F(base), F(showHeaderFooter), F(drawUserSignature)});
  }
  {
    const auto& r = PaletteServicesNow();
    Add("PaletteServices", {F(optimizeColors)});
  }
  {
    const auto& r = DrawWindowServicesNow();
    Add("DrawWindowServices", {
      F(otherInfo), F(setOtherInfo), F(elementTable), F(isTemplateEditor)});
  }
  {
    const auto& r = ElementCopyServicesNow();
    Add("ElementCopyServices", {
      F(unChartClass), F(protoClass), F(masterClass), F(movieAlert), F(duplicateChart)});
  }
  {
    const auto& r = HitTestServicesNow();
    Add("HitTestServices", {
      F(findChartElement)});
  }
  {
    const auto& r = ObjectImageServicesNow();
    Add("ObjectImageServices", {
      F(objectsBound), F(prepareForQuartzDrawing), F(doneWithQuartzDrawing)});
  }
  {
    const auto& r = OffscreenServicesNow();
    Add("OffscreenServices", {
      F(installTextProcs)});
  }
  {
    // Some of these fields have namesakes elsewhere: selectionChanged in MovieServices,
    // showToolPalette in DataSheetServices, hideToolPalette in WindowKitServices. Setting those
    // does not fill the ones here.
    const auto& r = DrawingTools();
    Add("DrawingToolHooks", {
      F(updatePaletteFor), F(selectionChanged), F(showToolPalette), F(setToolPalette), F(hideToolPalette),
      F(isToolLocked), F(doDropper), F(doBlend), F(doShadows), F(dropperGraphicSetup), F(dropperTextSetup),
      F(handleAttribPopup)});
  }
  {
    const auto& r = RotateServicesNow();
    Add("RotateServices", {
      F(askAngle), F(saveUndo), F(textAngle)});
  }
  {
    // This getter returns a pointer where the others are used as objects, hence the star. The
    // creation services must therefore have been installed before the first idle turn, or there is
    // no record to read.
    const auto& r = *GetCreationServices();
    Add("CreationServices", {
      F(lineClass), F(arrowLineClass), F(polyClass), F(bezierClass), F(createPoly), F(createBezier), F(isTextClass),
      F(numberElements)});
  }
  {
    const auto& r = GetTrackingServices();
    Add("TrackingServices", {
      F(activeRect), F(mouse), F(snapToGrid), F(clearGuides), F(drawGuides), F(forceUpdate), F(editArcClass),
      F(editBezierClass), F(editRRectClass), F(dragRgnClass), F(programWindowAt), F(isLibraryWindow),
      F(isDrawOrBackWindow), F(showSize)});
  }
  {
    const auto& r = WindowDrawingServicesNow();
    Add("WindowDrawingServices", {
      F(showsOtherSheet), F(quartzContext), F(standardGraphics)});
  }
  {
    // The namespace is left out of the label, here and for MenuHooks below, so the keys read
    // "PopupMenuProcs.popUp" and "MenuHooks.opening", with no "ctl::" or "menus::" in front.
    const auto& r = ctl::PopupMenuProcsNow();
    Add("PopupMenuProcs", {
      F(itemCount), F(itemText), F(popUp), F(menuOfID)});
  }
  {
    const auto& r = menus::MenuHooksNow();
    Add("MenuHooks", {
      F(opening), F(updateStatus), F(targeted)});
  }
  {
    const auto& r = PrefsChartServicesNow();
    Add("PrefsChartServices", {
      F(fillChartDefaults), F(takePlotInfo), F(givePlotInfo)});
  }
  {
    // Several of these fields repeat names from other records: chartColumnCheck is in
    // NotebookServices too, and showHeaderFooter and drawUserSignature are in PrintServices. A
    // lower layer reads through its own record, so both places have to be filled.
    const auto& r = DataSheet();
    Add("DataSheetServices", {
      F(doAutoChartRecalc), F(newDirt), F(chartColumnCheck), F(calcAutoUpdate), F(tossAppendWind),
      F(templateToolClass), F(tempApplicClass), F(applicatorHiddenByUser), F(showToolPalette), F(showLibraries),
      F(installToolbar), F(setupImportBits), F(drawMessageText),
      F(notebookToFile), F(fileToNotebook), F(loadedNoteBook), F(linkFile), F(convert20to30), F(fixupOpenedNotebook),
      F(checkAllLinks), F(updateAll), F(createChartData), F(installDragHandlers), F(makeNewDrawingWindow),
      F(externalToCell), F(processExternData), F(formulaItemDo), F(dragStuff),
      F(undoItemDo), F(undoItemCheck), F(shellCommandCheck), F(drawOrBackWindow), F(slideWindow), F(addSheetDo),
      F(appendNewOutlineItem), F(sortOutlines), F(outlineIsEmpty), F(newOutline), F(getASorter), F(viewMenuGoTo),
      F(viewMenuSorter), F(scaleItemCheck), F(scaleItemDo), F(viewSizeChk), F(changeViewSize), F(gotoDrawView),
      F(gotoDataView), F(gotoSorterView), F(seriesItemDo),
      F(importItemDo), F(showMessageText), F(deleteChartList), F(showHeaderFooter), F(headerFooterHeight),
      F(headerFooterLocation), F(drawUserSignature)});
  }
  {
    const auto& r = FormulaDialogLabelsNow();
    Add("FormulaDialogLabels", {F(columnLabel), F(titleLabel)});
  }
  {
    // showMovieList is the second of the two fields that depend on the movie layer; showFontList
    // beside it is required on every system.
    const auto& r = DocumentInfoServicesNow();
    Add("DocumentInfoServices", {
      F(showMovieList), F(showFontList)});
  }
  {
    const auto& r = GraphicPopupHooksNow();
    Add("GraphicPopupHooks", {
      F(prepare), F(graphicsMenu)});
  }
  {
    const auto& r = DocListServicesNow();
    Add("DocListServices", {
      F(outlineOf), F(sorterListOf)});
  }
  {
    // The lines are grouped loosely and the order of the fields means nothing, since gHooks sorts
    // its keys. installToolbar is asked for in DataSheetServices as well, and clearGuides and
    // isDrawOrBackWindow in TrackingServices.
    const auto& r = WindowKit();
    Add("WindowKitServices", {
      F(closeNotebook),
      F(noteFrontSheet), F(passPendingInvalid), F(templateFloater), F(appDataWindow), F(cancelAppendData),
      F(hideShowLibraries), F(templateToolPalette), F(templateToolBounds), F(hideToolPalette), F(toolPaletteTag), F(isLibraryPalette),
      F(setMenuBar), F(installToolbar), F(updateStatusBox), F(clearInterruptedUpdate), F(attribPopup),
      F(setCurrentChartID), F(scrollButtonsWidth), F(drawScrollButtons), F(clickScrollButtons), F(buttonStrip),
      F(sorterRows), F(slideRows), F(metricUnits), F(preferenceFlags), F(clearGuides), F(unpreparePane),
      F(isDrawOrBackWindow), F(editingBackground), F(checkBackgroundLink), F(setPickerToID), F(showNewLayout),
      F(updateOutliner)});
  }
  // The single procedures cannot be read through a record, so their own modules answer whether
  // they are set; RichTextAttributesReader instead hands out the procedure, which is compared with
  // null. A set installed together, such as CurveChainProcs, gives one answer for the whole set.
  // The type is written out because nested braces alone give the loop nothing to deduce Field
  // from. These keys contain no dot, so they cannot collide with the "Record.field" ones.
  for (const Field& f : std::initializer_list<Field>{
      {"UpdateCheckProc", UpdateCheckProcInstalled()},
      {"WindowDisposeProc", win::WindowDisposeProcInstalled()},
      {"SorterLayoutProc", SorterLayoutProcInstalled()},
      {"CellToTextProc", CellToTextProcInstalled()},
      {"ExternalRequestProc", ExternalRequestProcInstalled()},
      {"PictTextProc", gfx::PictTextProcInstalled()},
      {"MenuArrowProc", menus::MenuArrowProcInstalled()},
      {"LayoutPreviewProc", LayoutPreviewProcInstalled()},
      {"PicCommentProc", gfx::PicCommentProcInstalled()},
      {"KeyScriptProc", KeyScriptProcInstalled()},
      {"BulletWarningProc", QPIO::BulletWarningProcInstalled()},
      {"FormulaDirtProc", FormulaDirtProcInstalled()},
      {"AnyBackgroundProc", AnyBackgroundProcInstalled()},
      {"RotationAngleProc", RotationAngleProcInstalled()},
      {"ChartPictoProc", ChartPictoProcInstalled()},
      {"DragElementsProc", DragElementsProcInstalled()},
      {"PlaceholderFollowUpProc", PlaceholderFollowUpProcInstalled()},
      {"OrgChartUpdateProc", OrgChartUpdateProcInstalled()},
      {"PastePictoProc", PastePictoProcInstalled()},
      {"AlignDialogProc", AlignDialogProcInstalled()},
      {"AttribChangeFlagProc", AttribChangeFlagProcInstalled()},
      {"AttribPopupMenus", AttribPopupMenusInstalled()},
      {"CurveChainProcs", CurveChainProcsInstalled()},
      {"WindowViewProc", WindowViewProcInstalled()},
      {"GridSnapProc", GridSnapProcInstalled()},
      {"TableUpdateHooks", TableUpdateHooksInstalled()},
      {"JustMadePlotFrameProc", JustMadePlotFrameProcInstalled()},
      {"RotatedLabelCornersProc", RotatedLabelCornersProcInstalled()},
      {"WindowToolProc", WindowToolProcInstalled()},
      {"ValueLabelStringProc", ValueLabelStringProcInstalled()},
      {"TimeTicksProc", TimeTicksProcInstalled()},
      {"AdjustPolarGridsTicksProc", AdjustPolarGridsTicksProcInstalled()},
      {"SquareVectorGridsProc", SquareVectorGridsProcInstalled()},
      {"PolarPointServices", PolarPointServicesInstalled()},
      {"SpiderPointServices", SpiderPointServicesInstalled()},
      {"SeriesDepthProc", SeriesDepthProcInstalled()},
      {"SpiderCategoryProc", SpiderCategoryProcInstalled()},
      {"ChangeChartTableProc", ChangeChartTableProcInstalled()},
      {"ValueAxisIndexProc", ValueAxisIndexProcInstalled()},
      {"ScaleTimeProc", ScaleTimeProcInstalled()},
      {"Init3dGlobalsProc", Init3dGlobalsProcInstalled()},
      {"Square2DFrameProc", Square2DFrameProcInstalled()},
      {"TableFormatReviser", TableFormatReviserInstalled()},
      {"ElementTextAttributesProc", ElementTextAttributesProcInstalled()},
      {"RichTextAttributesProc", RichTextAttributesReader() != nullptr},
       })
    gHooks[f.name] = f.filled;
}

#undef F

// Carries the answer from ReadAndQuit to the test, as gHooks does, because the idle procedure
// takes no arguments and returns nothing. It means something only after ReadAndQuit has run.
bool gMovies = false;

// At the first idle turn, start-up is over: read the hooks and quit.
void ReadAndQuit() {
  // Read here, inside the running program, and not after RunQuillplot has returned, so that the
  // result does not depend on what shutting down does to the records. The quit event is posted
  // last for the same reason.
  ReadEveryHook();
  // Taken at the same moment as the hooks, so that the test judges the movie hooks by the state
  // the program had when they were read.
  gMovies = QuickTimeAvail != 0;
  PostQuitEvent();
}

// Runs the whole program once inside the test process. RunQuillplot blocks until the quit event
// that ReadAndQuit posts; by then gHooks and gMovies hold the snapshot, and the rest of the test
// compares it with kAwaited and kWithMovies.
TEST(StartupCheck, TheProgramsStartUpFillsEveryHookButTheAwaitedOnes) {
  // The process id keeps test processes running at the same time out of each other's directory.
  // TempDir() ends with a slash, so with "/tmp/" and process 4321 this gives
  // "/tmp/startup_check_4321".
  const std::string home = ::testing::TempDir() + "startup_check_" + std::to_string(getpid());
  // Process ids come round again, so a directory of this name may be left from an earlier run; it
  // has to go before mkdir, or the program would start with old settings. With -f, a missing
  // directory is no error.
  std::system(("rm -rf '" + home + "'").c_str());
  ::mkdir(home.c_str(), 0700);
  // Must come before RunQuillplot, which runs in this same process and sees this environment. The
  // last argument, 1, replaces a value that is already set, so the configuration and data
  // directories of whoever runs the test are not the ones named. Both variables stay set after the
  // test ends.
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", home.c_str(), 1);

  // The map is global and outlives a test run. Left-over entries would let the test for an empty
  // map pass even if the idle procedure was not called this time.
  gHooks.clear();
  // Has to be set before the program runs, since control does not come back here until the program
  // quits, and it is this procedure that makes it quit.
  SetFirstIdleProc(ReadAndQuit);
  ProgramOptions options;
  // Lets the check run on a machine with no display.
  options.headless = true;
  // An ASSERT leaves the test at once, so after a failed run nothing is compared and the directory
  // stays behind to be looked at.
  ASSERT_EQ(RunQuillplot(options), 0);
  // Without this stop, an unread map would give misleading results: the loop over gHooks would
  // pass with nothing to check, while the awaited names would be reported as hooks the check does
  // not read.
  ASSERT_FALSE(gHooks.empty()) << "the first idle turn never came";

  // Built for two uses: finding doubled entries while it fills, and looking names up in the
  // comparison below.
  std::set<std::string> awaited;
  for (const Awaited& a : kAwaited) {
    // insert() gives false in second when the name is already in the set, which is how a doubled
    // row shows.
    EXPECT_TRUE(awaited.insert(a.hook).second) << a.hook << " is awaited twice";
    // Catches a misspelt row, and one whose hook was renamed or removed; such a row would
    // otherwise excuse nothing and stay in the table for good. This has to run before the movie
    // hooks are erased below, or an awaited movie hook would look unknown on a system without
    // movies.
    EXPECT_TRUE(gHooks.count(a.hook)) << a.hook << " is awaited but is no hook the check reads";
    // Compares the characters, not the pointers, so an empty string from anywhere is caught.
    EXPECT_STRNE(a.issue, "") << a.hook;
  }
  // With the keys gone, the two hooks are not judged at all: they may be filled or empty. When
  // gMovies is true they stay in and are held to the same rule as the rest. Erasing a key that is
  // not there does nothing.
  if (!gMovies)
    for (const char* hook : kWithMovies) gHooks.erase(hook);
  // Four outcomes, two of them failures: an awaited hook that is filled, and an unawaited one that
  // is empty. So "KeyboardServices.japaneseInstalled" passes as false, and
  // "KeyboardServices.keyScript" passes as true. EXPECT is used rather than ASSERT so that one run
  // names all the wrong hooks, in the sorted order of the map.
  for (const auto& [hook, filled] : gHooks) {
    if (awaited.count(hook))
      EXPECT_FALSE(filled) << hook << " is filled now: take it off kAwaited";
    else
      EXPECT_TRUE(filled) << hook << " is not filled by start-up";
  }
  // Reached when both ASSERTs above have held, even if some of the EXPECTs failed.
  std::system(("rm -rf '" + home + "'").c_str());
}

}  // namespace
