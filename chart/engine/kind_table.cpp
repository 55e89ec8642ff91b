// The chart-kind table and the procedures the kinds install.
#include "chart/engine/kind_table.h"

#include <algorithm>

namespace {

// A row written by naming its columns: Row(kind, name) starts a row with
// every other column at its zero (null, kNoChartKind, 0 and the kinds of
// zero each column's names start with), and each setter sets the column it
// is named after.
class Row {
 public:
  // Rows are built at compile time: the constructor zeroes every column and sets the two required
  // ones, and each chained setter answers a changed copy. A column missing from a row is therefore
  // zero on purpose, as in the reserved rows that set little more than their axes. The finished
  // table is constant; the procedures that really run are installed separately, and the functions
  // at the end combine the two.
  constexpr Row(ChartKind kind, const char* chart) : row_{} {
    row_.kind = kind;
    row_.chart = chart;
  }
  // Holds a name only. No function in this table's lookups calls through it; what runs comes from
  // gInstalled or from a fallback chosen by the row's flags and buildVia. A name in a row
  // therefore does not mean that a procedure is available.
  constexpr Row build(const char* v) const { return With(&ChartKindRow::build, v); }
  // Also only a name, like build. A kind can name its own format procedure here and still run
  // another kind's through formatVia, as the candle row does with the whisker kind.
  constexpr Row format(const char* v) const { return With(&ChartKindRow::format, v); }
  // Unlike build and format, this column has no companion that borrows from another kind. A kind
  // with a name here but neither an installed procedure nor kEmptyDefaults gets null from
  // DefaultParts.
  constexpr Row defaultParts(const char* v) const { return With(&ChartKindRow::defaultParts, v); }
  // Several kinds may share one script name: column, cake and floating column all use
  // ColumnScript. The name therefore cannot be turned back into a single kind. Rows such as pie
  // leave it null.
  constexpr Row script(const char* v) const { return With(&ChartKindRow::script, v); }
  // The kind whose installed build procedure stands in when this kind has none of its own. Three
  // rows use it, the scatter variants that fall back on kScatterKind. BuildFunctions follows it
  // for one step only, so it has to name a kind that gets a procedure of its own installed.
  constexpr Row buildVia(ChartKind v) const { return With(&ChartKindRow::buildVia, v); }
  // The same fallback for formatting, used by more rows than buildVia: candle and box borrow from
  // whisker, histogram and Pareto from column, ogive from line. No target named in the table has a
  // formatVia itself, which fits the single step FormatCharts takes.
  constexpr Row formatVia(ChartKind v) const { return With(&ChartKindRow::formatVia, v); }
  // One word holds two sorts of bits: families, such as kBarFamily, that group kinds, and
  // behaviour, such as kEmptyBuild, that steers the lookups below. The setter replaces the whole
  // word, so all bits of a row go into one call; a second call would drop those of the first.
  // Adding a family bit to a row also changes the tests in kind_change.cpp that ask for that
  // family.
  constexpr Row flags(uint32_t v) const { return With(&ChartKindRow::flags, v); }
  // Related kinds share a value: 3-D column, 3-D line and 3-D ribbon all have 12. Rows that leave
  // it out, such as the reserved and the two matrix kinds, have 0.
  constexpr Row menuClass(uint8_t v) const { return With(&ChartKindRow::menuClass, v); }
  // Written in hexadecimal because a row may have several bits set. Bar has 0x0011 and 3-D column
  // 0x0021, which share bit 0x0001; bar and scatter, with 0x0012, share 0x0010. Some kinds, such
  // as waterfall and quality control X-bar, leave it at 0 and so share no bit with any other kind.
  constexpr Row changeGroup(uint16_t v) const { return With(&ChartKindRow::changeGroup, v); }
  // Not unique: the variable, X-bar and R and S quality control rows all have 53, so a tag cannot
  // be used to find the kind again.
  constexpr Row helpTag(int16_t v) const { return With(&ChartKindRow::helpTag, v); }
  // One value rather than a set of bits: each row names a single kNeed constant. Rows that leave
  // it out, such as bullet and the matrix and probability kinds, hold 0.
  constexpr Row need(uint8_t v) const { return With(&ChartKindRow::need, v); }
  // A set of kMenu bits in 16 bits. Chart and overlay variants of a command are separate bits, so
  // a row has to name both: column segmentation has kMenuErrorBars and kMenuErrorBarOverlay, while
  // floating column has only the first.
  constexpr Row chartMenu(uint16_t v) const { return With(&ChartKindRow::chartMenu, v); }
  // Names either kPiecesEachPoint or kPiecesEachCategory. Rows such as line, area and scatter
  // leave it at its zero, so a reader of the column has to handle that third case.
  constexpr Row pieces(uint8_t v) const { return With(&ChartKindRow::pieces, v); }
  // Written out even where a chart has no axes: pie says kAxesNone instead of leaving the column
  // out. The value need not follow the family; the X-Y column kind has kAxesScatter although its
  // menu class is that of the columns.
  constexpr Row axes(uint8_t v) const { return With(&ChartKindRow::axes, v); }
  // Rows that leave it out, such as the 3-D kinds, bubble and whisker, take the column's zero
  // value, which is a choice of its own beside wide, narrow, tall, long and small square.
  constexpr Row frame(uint8_t v) const { return With(&ChartKindRow::frame, v); }
  // Leads from a stacked kind to the unstacked one: stacked bar to bar, stacked column
  // segmentation to column segmentation. Not every stacked kind has one; stacked cake and the two
  // floating stacked kinds leave it at kNoChartKind, so test for that before using it as a kind.
  constexpr Row plainForm(ChartKind v) const { return With(&ChartKindRow::plainForm, v); }
  // Set only where kinds that share an options dialog need different titles. The four scatter
  // kinds all use kOptionsScatter but have 67, 23, 69 and 68 here. Other rows hold 0.
  constexpr Row optionsTitle(int16_t v) const { return With(&ChartKindRow::optionsTitle, v); }
  // The counterpart of optionsTitle for a chart used as an overlay. Only the four scatter rows set
  // it; scatter has 67 for the chart and 70 for the overlay. The intensity scatter rows have an
  // optionsTitle but leave this at 0.
  constexpr Row overlayOptionsTitle(int16_t v) const { return With(&ChartKindRow::overlayOptionsTitle, v); }
  // Set only in the four contour rows. FiddleGeneralBits does not read this column: a change of
  // kind works out the general flags from its own lists of kinds, so an edit here does not alter
  // what a kind change does.
  constexpr Row generalFlags(uint32_t v) const { return With(&ChartKindRow::generalFlags, v); }
  // The zero value covers most rows. The contour and surface kinds name kSeriesLegendNone, and the
  // two floating stacked kinds name kSeriesLegendAllButLast.
  constexpr Row seriesLegend(uint8_t v) const { return With(&ChartKindRow::seriesLegend, v); }
  // Goes with how a kind groups its data columns: kinds that need triples often use
  // kNameEveryThird, and those with one shared X use kNameAfterShared. A row whose need changes
  // should have this column looked at too.
  constexpr Row seriesName(uint8_t v) const { return With(&ChartKindRow::seriesName, v); }
  // One value, not bits. It can stand beside legendStyle in the same row: range has kMarksSymbols
  // together with style 0x2, so setting one does not replace the other.
  constexpr Row legendMarks(uint8_t v) const { return With(&ChartKindRow::legendMarks, v); }
  // A set of bits that needs the full 32-bit width, since X-Y vector uses 0x1000002. The pie kinds
  // combine three bits in 0xC1.
  constexpr Row legendStyle(uint32_t v) const { return With(&ChartKindRow::legendStyle, v); }
  // Many kinds share a dialog, and the choice does not always follow the family: the bars, columns
  // and cakes use kOptionsBarColumn, but X-Y column and waterfall use kOptionsLineStep.
  constexpr Row optionsDialog(uint8_t v) const { return With(&ChartKindRow::optionsDialog, v); }
  // Set in four quality control rows: measured for X-bar and for R and S, counted for p and for u
  // and c. The variable kind carries kQualityControl but leaves this at 0, so the flag alone does
  // not promise a statistic.
  constexpr Row qcStatistic(uint8_t v) const { return With(&ChartKindRow::qcStatistic, v); }
  // Implicit, so that each chain in kRows turns into a plain ChartKindRow when the array is
  // initialized; the table itself holds no Row objects.
  constexpr operator ChartKindRow() const { return row_; }

 private:
  // T is deduced from the column and from the value, and both must give the same type. That is why
  // each setter's parameter has exactly the type of its column: a setter taking int for the
  // uint8_t column menuClass would not compile.
  template <typename T>
  constexpr Row With(T ChartKindRow::*column, T value) const {
    // The change is made on a copy, which keeps the setters const and lets them be chained on
    // temporaries inside a constant expression. When a column is set twice in a chain, the later
    // value stays.
    Row next = *this;
    next.row_.*column = value;
    return next;
  }
  ChartKindRow row_;
};

// clang-format off
constexpr ChartKindRow kRows[] = {
    Row(kNoChartKind, "none"),
    Row(kBarKind, "bar").build("BuildBarChart").format("FormatBarChart").defaultParts("DefaultBarParts")
        .script("BarScript").flags(kTurnsLabels|kPictoTicks|kSeriesErrorBars|kLinkedTable|kBarFamily).menuClass(2)
        .changeGroup(0x0011).helpTag(4).need(kNeedColumnPerSeries)
        .chartMenu(kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuErrorBarOverlay|kMenuOverlay)
        .pieces(kPiecesEachPoint).axes(kAxesBar).frame(kFrameWide).legendStyle(0x1).optionsDialog(kOptionsBarColumn),
    Row(kColumnKind, "column").build("BuildColumnChart").format("FormatColumnChart")
        .defaultParts("DefaultColumnParts").script("ColumnScript")
        .flags(kTurnsLabels|kPictoTicks|kSeriesErrorBars|kLinkedTable|kColumnFamily).menuClass(1).changeGroup(0x0011)
        .helpTag(1).need(kNeedColumnPerSeries)
        .chartMenu(kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuErrorBarOverlay|kMenuOverlay)
        .pieces(kPiecesEachPoint).axes(kAxesColumn).frame(kFrameWide).legendStyle(0x1)
        .optionsDialog(kOptionsBarColumn),
    Row(kLineKind, "line").build("BuildLineChart").format("FormatLineChart").defaultParts("DefaultLineParts")
        .script("LineScript").flags(kTurnsLabels|kPictoTicks|kSeriesErrorBars|kLinkedTable|kLineFamily).menuClass(3)
        .changeGroup(0x0011).helpTag(7).need(kNeedColumnPerSeries)
        .chartMenu(kMenuSymbols|kMenuSymbolOverlay|kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuErrorBarOverlay|kMenuCurveFit|kMenuOverlay)
        .axes(kAxesColumn).frame(kFrameWide).legendMarks(kMarksCurve).optionsDialog(kOptionsLineStep),
    Row(kAreaKind, "area").build("BuildAreaChart").format("FormatAreaChart").defaultParts("DefaultAreaParts")
        .script("AreaScript").flags(kTurnsLabels|kPictoTicks|kLinkedTable).menuClass(5).changeGroup(0x0011)
        .helpTag(14).need(kNeedTwoRows).chartMenu(kMenuDepth|kMenuOverlay).axes(kAxesColumn).frame(kFrameWide)
        .legendStyle(0x21).optionsDialog(kOptionsArea),
    Row(k3DColumnKind, "3-D column").build("Build3DColumnChart").format("Format3DColumnChart")
        .defaultParts("Default3DColumnParts").menuClass(12).changeGroup(0x0021).helpTag(26).need(kNeedColumnPerSeries)
        .pieces(kPiecesEachPoint).axes(kAxes3D).legendStyle(0x1).optionsDialog(kOptions3DColumn),
    Row(k3DLineKind, "3-D line").build("Build3DLineChart").format("Format3DLineChart")
        .defaultParts("Default3DLineParts").menuClass(12).changeGroup(0x0021).helpTag(25).need(kNeedColumnPerSeries)
        .pieces(kPiecesEachCategory).axes(kAxes3D).legendStyle(0x21).optionsDialog(kOptions3DLine),
    Row(k3DRibbonKind, "3-D ribbon").build("Build3DRibbonChart").format("Format3DRibbonChart")
        .defaultParts("Default3DRibbonParts").menuClass(12).changeGroup(0x0021).helpTag(24).need(kNeedColumnPerSeries)
        .pieces(kPiecesEachCategory).axes(kAxes3D).legendStyle(0x21).optionsDialog(kOptions3DRibbon),
    Row(k3DWireFrameKind, "3-D wire frame").build("Build3DWireFrameChart").format("Format3DWireFrameChart")
        .defaultParts("Default3DWireFrameParts").menuClass(13).changeGroup(0x0021).helpTag(27).need(kNeedTwoSeries)
        .pieces(kPiecesEachCategory).axes(kAxes3D).seriesLegend(kSeriesLegendNone).optionsDialog(kOptions3DWireFrame),
    Row(kScatterKind, "scatter").build("BuildScatterChart").format("FormatScatterChart")
        .defaultParts("DefaultScatterParts").script("ScatterScript")
        .flags(kTurnsLabels|kPictoTicks|kSeriesErrorBars|kScatterFamily|kXYFamily).menuClass(4).changeGroup(0x0012)
        .helpTag(11).need(kNeedPairs)
        .chartMenu(kMenuSymbols|kMenuSymbolOverlay|kMenuShowValues|kMenuShowValuesOverlay|kMenuErrorBars|kMenuErrorBarOverlay|kMenuCurveFit|kMenuOverlay)
        .axes(kAxesScatter).frame(kFrameNarrow).optionsTitle(67).overlayOptionsTitle(70).seriesName(kNameScatterY)
        .legendMarks(kMarksConnected).optionsDialog(kOptionsScatter),
    Row(kHiLoKind, "high-low").build("BuildHiLoChart").format("FormatHiLoChart").defaultParts("DefaultHiLoParts")
        .script("HiLoScript").flags(kTurnsLabels|kPictoTicks).menuClass(3).changeGroup(0x0080).helpTag(5)
        .need(kNeedPairs).chartMenu(kMenuSymbols|kMenuSymbolOverlay|kMenuOverlay).pieces(kPiecesEachCategory)
        .axes(kAxesColumn).frame(kFrameWide).seriesName(kNamePairFirst).legendStyle(0x202).optionsDialog(kOptionsHiLo),
    Row(kPieKind, "pie").build("BuildPieChart").format("FormatPieChart").defaultParts("DefaultPieParts")
        .flags(kKeepsCrossings|kRoundFrame|kPieFamily).menuClass(6).changeGroup(0x0011).helpTag(15)
        .need(kNeedColumnPerSeries).chartMenu(kMenuShowValues|kMenuDepth).pieces(kPiecesEachPoint).axes(kAxesNone)
        .frame(kFrameNarrow).legendStyle(0xC1).optionsDialog(kOptionsPie),
    Row(kReservedKind12, "none").flags(kColourScale).axes(kAxes3D).seriesLegend(kSeriesLegendNone).legendStyle(0x8),
    Row(kReservedKind13, "none").flags(kTurnsLabels|kColourScale).axes(kAxesReserved13)
        .seriesLegend(kSeriesLegendNone).legendStyle(0x8),
    Row(kStepKind, "step").build("BuildStepChart").format("FormatStepChart").defaultParts("DefaultStepParts")
        .script("StepScript").flags(kTurnsLabels|kPictoTicks|kSeriesErrorBars|kLinkedTable|kLineFamily).menuClass(3)
        .changeGroup(0x0011).helpTag(8).need(kNeedColumnPerSeries)
        .chartMenu(kMenuSymbols|kMenuSymbolOverlay|kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuErrorBarOverlay|kMenuCurveFit|kMenuOverlay)
        .axes(kAxesColumn).frame(kFrameWide).legendMarks(kMarksCurve).optionsDialog(kOptionsLineStep),
    Row(kReservedKind15, "none").flags(kKeepsCrossings).axes(kAxesNone),
    Row(k3DScatterKind, "3-D scatter").flags(kXYZSpaceFamily).build("Build3DScatterChart")
        .format("Format3DScatterChart").defaultParts("Default3DScatterParts").menuClass(14).changeGroup(0x0023)
        .helpTag(30).need(kNeedTriples).chartMenu(kMenuSymbols).pieces(kPiecesEachCategory).axes(kAxesXYZ)
        .seriesName(kNameEveryThird).legendStyle(0x4).optionsDialog(kOptions3DScatter),
    Row(kStackedBarKind, "stacked bar").build("BuildStackedBarChart").format("FormatStackedBarChart")
        .defaultParts("DefaultStackedBarParts").script("StackedBarScript")
        .flags(kTurnsLabels|kPictoTicks|kLinkedTable|kStackedFamily|kBarFamily).menuClass(2).changeGroup(0x0011)
        .helpTag(3).need(kNeedColumnPerSeries)
        .chartMenu(kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuOverlay).pieces(kPiecesEachPoint)
        .axes(kAxesBar).frame(kFrameWide).plainForm(kBarKind).legendStyle(0x1).optionsDialog(kOptionsBarColumn),
    Row(kStackedColumnKind, "stacked column").build("BuildStackedColumnChart").format("FormatStackedColumnChart")
        .defaultParts("DefaultStackedColumnParts").script("StackedColumnScript")
        .flags(kTurnsLabels|kPictoTicks|kLinkedTable|kStackedFamily|kColumnFamily).menuClass(1).changeGroup(0x0011)
        .helpTag(2).need(kNeedColumnPerSeries)
        .chartMenu(kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuOverlay).pieces(kPiecesEachPoint)
        .axes(kAxesColumn).frame(kFrameWide).plainForm(kColumnKind).legendStyle(0x1).optionsDialog(kOptionsBarColumn),
    Row(kStackedPieKind, "stacked pie").build("BuildStackedPieChart").format("FormatStackedPieChart")
        .defaultParts("DefaultStackedPieParts").flags(kKeepsCrossings|kRoundFrame|kPieFamily).menuClass(6)
        .changeGroup(0x0011).helpTag(16).need(kNeedColumnPerSeries).chartMenu(kMenuShowValues)
        .pieces(kPiecesEachPoint).axes(kAxesNone).frame(kFrameNarrow).legendStyle(0xC1).optionsDialog(kOptionsPie),
    Row(kRangeKind, "range").build("BuildRangeChart").format("FormatRangeChart").defaultParts("DefaultRangeParts")
        .script("RangeScript").flags(kTurnsLabels|kPictoTicks).menuClass(3).changeGroup(0x0013).helpTag(6)
        .need(kNeedTriples).chartMenu(kMenuSymbols|kMenuSymbolOverlay|kMenuOverlay).pieces(kPiecesEachCategory)
        .axes(kAxesColumn).frame(kFrameWide).seriesName(kNameEveryThird).legendMarks(kMarksSymbols).legendStyle(0x2)
        .optionsDialog(kOptionsHiLo),
    Row(kTimeLineKind, "time line").build("BuildTimeLineChart").format("FormatTimeLineChart")
        .defaultParts("DefaultTimeLineParts").flags(kKeepsCrossings|kFixedAxes).menuClass(16).changeGroup(0x0080)
        .helpTag(34).need(kNeedPairs).pieces(kPiecesEachCategory).axes(kAxesTimeLine).frame(kFrameTall)
        .legendStyle(0x1002).optionsDialog(kOptionsTimeLine),
    Row(kPolarKind, "polar").build("BuildPolarChart").format("FormatPolarChart").defaultParts("DefaultPolarParts")
        .flags(kRoundFrame|kFixedAxes).menuClass(17).changeGroup(0x0080).helpTag(36).need(kNeedPairs)
        .chartMenu(kMenuSymbols|kMenuShowValues).axes(kAxesPolar).frame(kFrameNarrow).seriesName(kNamePairFirst)
        .legendMarks(kMarksConnected).optionsDialog(kOptionsPolar),
    Row(k3DScatterLineKind, "3-D scatter line").flags(kXYZSpaceFamily).build("Build3DScatterLineChart")
        .format("Format3DScatterLineChart").defaultParts("Default3DScatterLineParts").menuClass(14)
        .changeGroup(0x0023).helpTag(31).need(kNeedTriples).axes(kAxesXYZ).legendStyle(0x2002)
        .optionsDialog(kOptions3DScatterLine),
    Row(kXYZContourLineKind, "XYZ contour line").build("BuildXYZContourLineChart").format("FormatXYZContourLineChart")
        .defaultParts("DefaultXYZContourLineParts").flags(kTurnsLabels|kPictoTicks|kContourFamily).menuClass(9)
        .changeGroup(0x0200).helpTag(23).need(kNeedXYZPoints).chartMenu(kMenuSymbols|kMenuShowValues|kMenuNoLegend)
        .axes(kAxesXYZ).generalFlags(0x12198).seriesLegend(kSeriesLegendNone).optionsDialog(kOptionsFreeContour),
    Row(kXYZSurfaceLineKind, "XYZ surface line").flags(kXYZSpaceFamily).build("BuildXYZSurfaceLineChart")
        .format("FormatXYZSurfaceLineChart").defaultParts("DefaultXYZSurfaceLineParts").menuClass(14)
        .changeGroup(0x0023).helpTag(33).need(kNeedXYZPoints).chartMenu(kMenuNoLegend).axes(kAxesXYZ).optionsTitle(80)
        .seriesLegend(kSeriesLegendNone).optionsDialog(kOptionsSurface),
    Row(kScatter1XnYKind, "scatter, one X and n Y").build("BuildScatter1XnYChart").format("FormatScatter1XnYChart")
        .defaultParts("DefaultScatter1XnYChartParts").script("Scatter1XNYScript").buildVia(kScatterKind)
        .formatVia(kScatterKind).flags(kTurnsLabels|kPictoTicks|kSeriesErrorBars|kScatterFamily|kXYFamily)
        .menuClass(4).changeGroup(0x0014).helpTag(10).need(kNeedSharedX)
        .chartMenu(kMenuSymbols|kMenuSymbolOverlay|kMenuShowValues|kMenuShowValuesOverlay|kMenuErrorBars|kMenuErrorBarOverlay|kMenuCurveFit|kMenuOverlay)
        .axes(kAxesScatter).frame(kFrameNarrow).optionsTitle(23).overlayOptionsTitle(3).seriesName(kNameAfterShared)
        .legendMarks(kMarksConnected).optionsDialog(kOptionsScatter),
    Row(kScatterLineKind, "scatter line").build("BuildScatterLineChart").format("FormatScatterLineChart")
        .defaultParts("DefaultScatterLineChartParts").script("ScatterLineScript").buildVia(kScatterKind)
        .formatVia(kScatterKind).flags(kTurnsLabels|kPictoTicks|kSeriesErrorBars|kScatterFamily|kXYFamily)
        .menuClass(4).changeGroup(0x0012).helpTag(12).need(kNeedPairs)
        .chartMenu(kMenuSymbols|kMenuSymbolOverlay|kMenuShowValues|kMenuShowValuesOverlay|kMenuErrorBars|kMenuErrorBarOverlay|kMenuCurveFit|kMenuOverlay)
        .axes(kAxesScatter).frame(kFrameNarrow).optionsTitle(69).overlayOptionsTitle(72).seriesName(kNameScatterY)
        .legendMarks(kMarksConnected).optionsDialog(kOptionsScatter),
    Row(kScatterLine1XnYKind, "scatter line, one X and n Y").build("BuildScatterLine1XnYChart")
        .format("FormatScatterLine1XnYChart").defaultParts("DefaultScatterLine1XnYChartParts")
        .script("ScatterLine1XNYScript").buildVia(kScatterKind).formatVia(kScatterKind)
        .flags(kTurnsLabels|kPictoTicks|kSeriesErrorBars|kScatterFamily|kXYFamily).menuClass(4).changeGroup(0x0014)
        .helpTag(9).need(kNeedSharedX)
        .chartMenu(kMenuSymbols|kMenuSymbolOverlay|kMenuShowValues|kMenuShowValuesOverlay|kMenuErrorBars|kMenuErrorBarOverlay|kMenuCurveFit|kMenuOverlay)
        .axes(kAxesScatter).frame(kFrameNarrow).optionsTitle(68).overlayOptionsTitle(71).seriesName(kNameAfterShared)
        .legendMarks(kMarksConnected).optionsDialog(kOptionsScatter),
    Row(kXYZSurfaceFillKind, "XYZ surface fill").build("BuildXYZSurfaceFillChart").format("FormatXYZSurfaceFillChart")
        .defaultParts("DefaultXYZSurfaceFillParts").flags(kColourScale|kXYZSpaceFamily).menuClass(14)
        .changeGroup(0x0023).helpTag(32).need(kNeedXYZPoints).axes(kAxesXYZ).optionsTitle(81)
        .seriesLegend(kSeriesLegendNone).optionsDialog(kOptionsSurface),
    Row(kTernaryKind, "ternary").build("BuildTernaryChart").format("FormatTernaryChart")
        .defaultParts("DefaultTernaryParts").flags(kRoundFrame|kFixedAxes).menuClass(17).changeGroup(0x0080)
        .helpTag(37).need(kNeedTriples).chartMenu(kMenuSymbols|kMenuShowValues).pieces(kPiecesEachCategory)
        .axes(kAxesTernary).frame(kFrameNarrow).seriesName(kNameEveryThird).legendMarks(kMarksSymbols)
        .optionsDialog(kOptionsTernary),
    Row(kOrgKind, "organization").build("BuildOrgChart").format("FormatOrgChart").defaultParts("DefaultOrgParts")
        .flags(kKeepsCrossings).menuClass(7).changeGroup(0x0040).helpTag(18).need(kNeedOutline)
        .chartMenu(kMenuNoChartItems|kMenuNoLegend).axes(kAxesNone).frame(kFrameSmallSquare)
        .optionsDialog(kOptionsOrg),
    Row(kXYZContourFillKind, "XYZ contour fill").build("BuildXYZContourFillChart").format("FormatXYZContourFillChart")
        .defaultParts("DefaultXYZContourFillParts").flags(kTurnsLabels|kPictoTicks|kColourScale|kContourFamily)
        .menuClass(9).changeGroup(0x0200).helpTag(22).need(kNeedXYZPoints).axes(kAxesXYZ).generalFlags(0x10188)
        .seriesLegend(kSeriesLegendNone).optionsDialog(kOptionsContourFill),
    Row(kContourLineKind, "contour line").build("BuildContourLineChart").format("FormatContourLineChart")
        .defaultParts("DefaultContourLineParts").flags(kTurnsLabels|kPictoTicks|kContourFamily|kGridFamily)
        .menuClass(8).changeGroup(0x0100).helpTag(21).need(kNeedGrid).chartMenu(kMenuNoLegend).axes(kAxesContour)
        .frame(kFrameWide).generalFlags(0x2008).seriesLegend(kSeriesLegendNone).optionsDialog(kOptionsFreeContour),
    Row(kSurfaceLineKind, "surface line").flags(kGridFamily).build("BuildSurfaceLineChart")
        .format("FormatSurfaceLineChart").defaultParts("DefaultSurfaceLineParts").menuClass(13).changeGroup(0x0021)
        .helpTag(29).need(kNeedGrid).chartMenu(kMenuNoLegend).axes(kAxesSurface).optionsTitle(78)
        .seriesLegend(kSeriesLegendNone).optionsDialog(kOptionsSurface),
    Row(kSurfaceFillKind, "surface fill").build("BuildSurfaceFillChart").format("FormatSurfaceFillChart")
        .defaultParts("DefaultSurfaceFillParts").flags(kColourScale|kGridFamily).menuClass(13).changeGroup(0x0021)
        .helpTag(28).need(kNeedGrid).axes(kAxesSurface).optionsTitle(79).seriesLegend(kSeriesLegendNone)
        .optionsDialog(kOptionsSurface),
    Row(kContourFillKind, "contour fill").build("BuildContourFillChart").format("FormatContourFillChart")
        .defaultParts("DefaultContourFillParts")
        .flags(kTurnsLabels|kPictoTicks|kColourScale|kContourFamily|kGridFamily).menuClass(8).changeGroup(0x0100)
        .helpTag(20).need(kNeedGrid).axes(kAxesContour).frame(kFrameWide).generalFlags(0x8)
        .seriesLegend(kSeriesLegendNone).optionsDialog(kOptionsContourFill),
    Row(kBulletKind, "none").flags(kKeepsCrossings).menuClass(7).changeGroup(0x0040).helpTag(19)
        .chartMenu(kMenuSymbols|kMenuNoLegend).axes(kAxesNone).frame(kFrameTall),
    Row(kMultiPieKind, "multiple pie").build("BuildMultiPieChart").format("FormatMultiPieChart")
        .defaultParts("DefaultMultiPieParts").flags(kKeepsCrossings|kPieFamily).menuClass(6).changeGroup(0x0011)
        .helpTag(17).need(kNeedColumnPerSeries).chartMenu(kMenuShowValues|kMenuDepth).pieces(kPiecesEachPoint)
        .axes(kAxesNone).frame(kFrameSmallSquare).legendStyle(0xC1).optionsDialog(kOptionsMultiPie),
    Row(kBubbleKind, "bubble").build("BuildBubbleChart").format("FormatBubbleChart")
        .defaultParts("DefaultBubbleParts").script("BubbleScript").flags(kTurnsLabels|kPictoTicks|kSizeLegend)
        .menuClass(4).changeGroup(0x0080).helpTag(13).need(kNeedTriples).chartMenu(kMenuShowValues)
        .pieces(kPiecesEachCategory).axes(kAxesBubble).seriesName(kNameEveryThird).legendStyle(0x801)
        .optionsDialog(kOptionsBubble),
    Row(kTable2Kind, "table").build("BuildTable2Chart").format("FormatTable2Chart").defaultParts("DefaultTable2Parts")
        .flags(kKeepsCrossings).menuClass(16).changeGroup(0x000F).helpTag(35).need(kNeedColumnPerSeries)
        .chartMenu(kMenuNoLegend).pieces(kPiecesEachPoint).axes(kAxesNone).optionsDialog(kOptionsTable),
    Row(kSpiderKind, "spider").build("BuildSpiderChart").format("FormatSpiderChart")
        .defaultParts("DefaultSpiderParts").flags(kKeepsCrossings|kRoundFrame|kFixedAxes).menuClass(17)
        .changeGroup(0x0080).helpTag(38).need(kNeedColumnPerSeries).chartMenu(kMenuSymbols|kMenuShowValues)
        .pieces(kPiecesEachCategory).axes(kAxesNone).frame(kFrameNarrow).legendMarks(kMarksSpider)
        .optionsDialog(kOptionsSpider),
    Row(kTernary2Kind, "ternary, second form").build("BuildTernary2Chart").format("FormatTernary2Chart")
        .defaultParts("DefaultTernary2Parts").formatVia(kTernaryKind).flags(kBuildVariant|kRoundFrame|kFixedAxes)
        .menuClass(17).changeGroup(0x0080).helpTag(39).need(kNeedPairs).chartMenu(kMenuSymbols|kMenuShowValues)
        .axes(kAxesTernary).frame(kFrameNarrow).seriesName(kNamePairFirst).legendMarks(kMarksSymbols)
        .optionsDialog(kOptionsTernary),
    Row(kVectorKind, "vector").build("BuildVectorChart").format("FormatVectorChart")
        .defaultParts("DefaultVectorParts").flags(kTurnsLabels).menuClass(17).changeGroup(0x0080).helpTag(40)
        .need(kNeedColumnPerSeries).chartMenu(kMenuNoLegend).pieces(kPiecesEachCategory).axes(kAxesVector)
        .optionsDialog(kOptionsVector),
    Row(kXYVectorKind, "X-Y vector").build("BuildXYVectorChart").format("FormatXYVectorChart")
        .defaultParts("DefaultXYVectorParts").formatVia(kVectorKind).flags(kBuildVariant|kTurnsLabels|kSizeLegend)
        .menuClass(17).changeGroup(0x0080).helpTag(41).need(kNeedFourColumns).axes(kAxesXYVector)
        .legendStyle(0x1000002).optionsDialog(kOptionsVector),
    Row(kWhiskerKind, "whisker").build("BuildWhiskerChart").format("FormatWhiskerChart")
        .defaultParts("DefaultWhiskerParts").script("WhiskerScript").flags(kTurnsLabels).menuClass(3)
        .changeGroup(0x0400).helpTag(42).need(kNeedFourColumns).axes(kAxesColumn).legendStyle(0x8002)
        .optionsDialog(kOptionsWhisker),
    Row(kCandleKind, "candle").build("BuildCandleChart").format("FormatCandleChart")
        .defaultParts("DefaultCandleParts").script("CandleScript").formatVia(kWhiskerKind)
        .flags(kBuildVariant|kTurnsLabels).menuClass(3).changeGroup(0x0400).helpTag(43).need(kNeedFourColumns)
        .axes(kAxesColumn).legendStyle(0x8002).optionsDialog(kOptionsWhisker),
    Row(kMatrixSingleKind, "matrix, single").build("BuildMatrixSingleChart").format("FormatMatrixSingleChart")
        .defaultParts("DefaultMatrixSingleParts").formatVia(kTable2Kind).flags(kBuildFails|kTurnsLabels)
        .changeGroup(0x0080).helpTag(44).axes(kAxesNone),
    Row(kMatrixMultipleKind, "matrix, multiple").build("BuildMatrixMultipleChart").format("FormatMatrixMultipleChart")
        .defaultParts("DefaultMatrixMultipleParts").flags(kEmptyBuild|kEmptyFormat|kEmptyDefaults|kTurnsLabels)
        .changeGroup(0x0080).helpTag(45).axes(kAxesNone),
    Row(kHistogramKind, "histogram").build("BuildHistogramChart").format("FormatHistogramChart")
        .defaultParts("DefaultHistogramParts").script("HistogramScript").formatVia(kColumnKind)
        .flags(kTurnsLabels|kPictoTicks).menuClass(10).changeGroup(0x0410).helpTag(46).need(kNeedColumnPerSeries)
        .chartMenu(kMenuShowValues|kMenuDepth).axes(kAxesColumn).optionsDialog(kOptionsHistogram),
    Row(kRTVectorKind, "radius-angle vector").build("BuildRTVectorChart").format("FormatRTVectorChart")
        .defaultParts("DefaultRTVectorParts").formatVia(kVectorKind).flags(kBuildVariant|kTurnsLabels|kSizeLegend)
        .menuClass(17).changeGroup(0x0080).helpTag(47).need(kNeedPairs).chartMenu(kMenuNoLegend)
        .pieces(kPiecesEachCategory).axes(kAxesVector).optionsDialog(kOptionsVector),
    Row(kProbabilityKind, "probability").build("BuildProbabilityChart").format("FormatProbabilityChart")
        .defaultParts("DefaultProbabilityParts").flags(kEmptyBuild|kEmptyFormat|kEmptyDefaults|kTurnsLabels)
        .changeGroup(0x0080).helpTag(48).axes(kAxesColumn),
    Row(kXYProbabilityKind, "X-Y probability").build("BuildXYProbabilityChart").format("FormatXYProbabilityChart")
        .defaultParts("DefaultXYProbabilityParts").flags(kEmptyBuild|kEmptyFormat|kEmptyDefaults|kTurnsLabels)
        .changeGroup(0x0080).helpTag(49).axes(kAxesScatter).seriesName(kNamePairFirst),
    Row(kBoxKind, "box").build("BuildBoxChart").format("FormatBoxChart").defaultParts("DefaultBoxParts")
        .script("BoxScript").formatVia(kWhiskerKind).flags(kBuildVariant|kTurnsLabels|kPictoTicks).menuClass(10)
        .changeGroup(0x0080).helpTag(50).need(kNeedTwoSeries).chartMenu(kMenuSymbols|kMenuNoLegend)
        .pieces(kPiecesEachCategory).axes(kAxesColumn).optionsDialog(kOptionsWhisker),
    Row(kParetoKind, "Pareto").build("BuildParetoChart").format("FormatParetoChart")
        .defaultParts("DefaultParetoParts").script("ParetoScript").formatVia(kColumnKind)
        .flags(kTurnsLabels|kPictoTicks).menuClass(10).changeGroup(0x0410).helpTag(51).need(kNeedColumnPerSeries)
        .chartMenu(kMenuShowValues|kMenuDepth|kMenuNoLegend).axes(kAxesColumn).optionsDialog(kOptionsPareto),
    Row(kOgiveKind, "ogive").build("BuildOgiveChart").format("FormatOgiveChart").defaultParts("DefaultOgiveParts")
        .script("OgiveScript").formatVia(kLineKind).flags(kTurnsLabels|kPictoTicks|kLineFamily).menuClass(10)
        .changeGroup(0x0080).helpTag(52).need(kNeedColumnPerSeries).chartMenu(kMenuDepth).axes(kAxesColumn)
        .legendStyle(0x2).optionsDialog(kOptionsOgive),
    Row(kQCVariableKind, "quality control, variable").build("BuildQCVariableChart").format("FormatQCVariableChart")
        .defaultParts("DefaultQCVariableParts").flags(kEmptyBuild|kQualityControl|kTurnsLabels).menuClass(10)
        .changeGroup(0x0080).helpTag(53).need(kNeedTwoSeries).axes(kAxesColumn).frame(kFrameLong)
        .legendMarks(kMarksCurve),
    Row(kQCXBarKind, "quality control, X-bar").build("BuildQCXBarChart").format("FormatQCXBarChart")
        .defaultParts("DefaultQCXBarParts").flags(kQualityControl|kTurnsLabels|kPictoTicks|kLineFamily).menuClass(10)
        .helpTag(53).need(kNeedColumnPerSeries)
        .chartMenu(kMenuNoChartItems|kMenuSymbols|kMenuShowValues|kMenuDepth|kMenuErrorBars)
        .pieces(kPiecesEachCategory).axes(kAxesColumn).frame(kFrameWide).legendMarks(kMarksCurve)
        .optionsDialog(kOptionsQC).qcStatistic(kQCMeasured),
    Row(kQCRSKind, "quality control, R and S").build("BuildQCRSChart").format("FormatQCRSChart")
        .defaultParts("DefaultQCRSParts").flags(kQualityControl|kTurnsLabels|kPictoTicks|kLineFamily).menuClass(10)
        .helpTag(53).need(kNeedColumnPerSeries)
        .chartMenu(kMenuNoChartItems|kMenuSymbols|kMenuShowValues|kMenuDepth|kMenuErrorBars)
        .pieces(kPiecesEachCategory).axes(kAxesColumn).frame(kFrameWide).legendMarks(kMarksCurve)
        .optionsDialog(kOptionsQC).qcStatistic(kQCMeasured),
    Row(kQCPKind, "quality control, p").build("BuildQCPChart").format("FormatQCPChart")
        .defaultParts("DefaultQCPParts").flags(kQualityControl|kTurnsLabels|kPictoTicks|kLineFamily).menuClass(10)
        .changeGroup(0x0080).helpTag(54).need(kNeedTwoSeries)
        .chartMenu(kMenuSymbols|kMenuShowValues|kMenuDepth|kMenuErrorBars).pieces(kPiecesEachCategory)
        .axes(kAxesColumn).frame(kFrameWide).legendMarks(kMarksCurve).optionsDialog(kOptionsQC)
        .qcStatistic(kQCCounted),
    Row(kQCUCKind, "quality control, u and c").build("BuildQCUCChart").format("FormatQCUCChart")
        .defaultParts("DefaultQCUCParts").flags(kQualityControl|kTurnsLabels|kPictoTicks|kLineFamily).menuClass(10)
        .changeGroup(0x0080).helpTag(55).need(kNeedTwoSeries)
        .chartMenu(kMenuSymbols|kMenuShowValues|kMenuDepth|kMenuErrorBars).pieces(kPiecesEachCategory)
        .axes(kAxesColumn).frame(kFrameWide).legendMarks(kMarksCurve).optionsDialog(kOptionsQC)
        .qcStatistic(kQCCounted),
    Row(kSurvivalKind, "survival").build("BuildSurvivalChart").format("FormatSurvivalChart")
        .defaultParts("DefaultSurvivalParts").script("SurvivalScript")
        .flags(kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks|kXYFamily).menuClass(10).changeGroup(0x0012)
        .helpTag(56).need(kNeedPairs).chartMenu(kMenuSymbols|kMenuShowValues|kMenuOverlay).axes(kAxesScatter)
        .frame(kFrameNarrow).legendMarks(kMarksConnected).optionsDialog(kOptionsLineStep),
    Row(kXYColumnKind, "X-Y column").build("BuildXYColumnChart").format("FormatXYColumnChart")
        .defaultParts("DefaultXYColumnParts").script("XYColumnScript")
        .flags(kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks|kXYFamily).menuClass(1).changeGroup(0x0080)
        .helpTag(57).need(kNeedPairs)
        .chartMenu(kMenuSymbols|kMenuShowValues|kMenuShowValuesOverlay|kMenuErrorBars|kMenuErrorBarOverlay|kMenuOverlay)
        .axes(kAxesScatter).frame(kFrameNarrow).legendMarks(kMarksSymbolOrSwatch).optionsDialog(kOptionsLineStep),
    Row(kColumnSegmentationKind, "column segmentation").build("BuildColumnSegmentationChart")
        .format("FormatColumnSegmentationChart").defaultParts("DefaultColumnSegmentationParts")
        .script("ColumnSegmentationScript")
        .flags(kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks|kSizeLegend|kSeriesErrorBars|kColumnFamily|kSegmentationFamily)
        .menuClass(1).changeGroup(0x0800).helpTag(58).need(kNeedPairs)
        .chartMenu(kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuErrorBarOverlay)
        .pieces(kPiecesEachPoint).axes(kAxesColumnSegments).frame(kFrameWide).legendStyle(0x1)
        .optionsDialog(kOptionsBarColumn),
    Row(kBarSegmentationKind, "bar segmentation").build("BuildBarSegmentationChart")
        .format("FormatBarSegmentationChart").defaultParts("DefaultBarSegmentationParts")
        .script("BarSegmentationScript")
        .flags(kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks|kSizeLegend|kSeriesErrorBars|kBarFamily|kSegmentationFamily)
        .menuClass(2).changeGroup(0x0800).helpTag(59).need(kNeedPairs)
        .chartMenu(kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuErrorBarOverlay)
        .pieces(kPiecesEachPoint).axes(kAxesBarSegments).frame(kFrameWide).legendStyle(0x1)
        .optionsDialog(kOptionsBarColumn),
    Row(kStackedColumnSegmentationKind, "stacked column segmentation").build("BuildStackedColumnSegmentationChart")
        .format("FormatStackedColumnSegmentationChart").defaultParts("DefaultStackedColumnSegmentationParts")
        .script("StackedColumnSegmentationScript")
        .flags(kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks|kSizeLegend|kStackedFamily|kColumnFamily|kSegmentationFamily)
        .menuClass(1).changeGroup(0x0800).helpTag(61).need(kNeedPairs)
        .chartMenu(kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth).axes(kAxesColumnSegments).frame(kFrameWide)
        .plainForm(kColumnSegmentationKind).legendStyle(0x1).optionsDialog(kOptionsBarColumn),
    Row(kStackedBarSegmentationKind, "stacked bar segmentation").build("BuildStackedBarSegmentationChart")
        .format("FormatStackedBarSegmentationChart").defaultParts("DefaultStackedBarSegmentationParts")
        .script("StackedBarSegmentationScript")
        .flags(kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks|kSizeLegend|kStackedFamily|kBarFamily|kSegmentationFamily)
        .menuClass(2).changeGroup(0x0800).helpTag(60).need(kNeedPairs)
        .chartMenu(kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth).axes(kAxesBarSegments).frame(kFrameWide)
        .plainForm(kBarSegmentationKind).legendStyle(0x1).optionsDialog(kOptionsBarColumn),
    Row(kWaterfallKind, "waterfall").build("BuildWaterfallChart").format("FormatWaterfallChart")
        .defaultParts("DefaultWaterfallParts").flags(kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks).menuClass(5)
        .helpTag(62).need(kNeedColumnPerSeries).axes(kAxesScatter).frame(kFrameNarrow).optionsDialog(kOptionsLineStep),
    Row(kCakeKind, "cake").build("BuildCakeChart").format("FormatCakeChart").defaultParts("DefaultCakeParts")
        .script("ColumnScript").flags(kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks|kLinkedTable|kCakeFamily)
        .menuClass(1).changeGroup(0x0011).helpTag(63).need(kNeedColumnPerSeries)
        .chartMenu(kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuOverlay).pieces(kPiecesEachPoint)
        .axes(kAxesColumn).frame(kFrameWide).legendStyle(0x1).optionsDialog(kOptionsBarColumn),
    Row(kStackedCakeKind, "stacked cake").build("BuildStackedCakeChart").format("FormatStackedCakeChart")
        .defaultParts("DefaultStackedCakeParts").script("StackedColumnScript")
        .flags(kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks|kLinkedTable|kStackedFamily|kCakeFamily).menuClass(1)
        .changeGroup(0x0011).helpTag(64).need(kNeedColumnPerSeries)
        .chartMenu(kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth).axes(kAxesColumn).frame(kFrameWide)
        .legendStyle(0x1).optionsDialog(kOptionsBarColumn),
    Row(kFloatingColumnKind, "floating column").build("BuildFloatingColumnChart").format("FormatFloatingColumnChart")
        .defaultParts("DefaultFloatingColumnParts").script("ColumnScript")
        .flags(kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks|kSeriesErrorBars|kColumnFamily|kFloatingFamily)
        .menuClass(1).changeGroup(0x1000).helpTag(65).need(kNeedPairs)
        .chartMenu(kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuOverlay)
        .pieces(kPiecesEachPoint).axes(kAxesColumn).frame(kFrameWide).seriesName(kNamePairFirst).legendStyle(0x1)
        .optionsDialog(kOptionsBarColumn),
    Row(kFloatingBarKind, "floating bar").build("BuildFloatingBarChart").format("FormatFloatingBarChart")
        .defaultParts("DefaultFloatingBarParts").script("BarScript")
        .flags(kEmptyBuild|kEmptyFormat|kTurnsLabels|kPictoTicks|kSeriesErrorBars|kBarFamily|kFloatingFamily)
        .menuClass(2).changeGroup(0x1000).helpTag(66).need(kNeedPairs)
        .chartMenu(kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuErrorBars|kMenuOverlay)
        .pieces(kPiecesEachPoint).axes(kAxesBar).frame(kFrameWide).seriesName(kNamePairFirst).legendStyle(0x1)
        .optionsDialog(kOptionsBarColumn),
    Row(kFloatingStackedColumnKind, "floating stacked column").build("BuildFloatingStackedColumnChart")
        .format("FormatFloatingStackedColumnChart").defaultParts("DefaultFloatingStackedColumnParts")
        .script("StackedColumnScript")
        .flags(kTurnsLabels|kPictoTicks|kLinkedTable|kStackedFamily|kColumnFamily|kFloatingFamily).menuClass(1)
        .changeGroup(0x0080).helpTag(67).need(kNeedColumnPerSeries)
        .chartMenu(kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuOverlay).pieces(kPiecesEachCategory)
        .axes(kAxesColumn).frame(kFrameWide).seriesLegend(kSeriesLegendAllButLast).legendStyle(0x1)
        .optionsDialog(kOptionsBarColumn),
    Row(kFloatingStackedBarKind, "floating stacked bar").build("BuildFloatingStackedBarChart")
        .format("FormatFloatingStackedBarChart").defaultParts("DefaultFloatingStackedBarParts")
        .script("StackedBarScript")
        .flags(kTurnsLabels|kPictoTicks|kLinkedTable|kStackedFamily|kBarFamily|kFloatingFamily).menuClass(2)
        .changeGroup(0x0080).helpTag(68).need(kNeedColumnPerSeries)
        .chartMenu(kMenuShowValues|kMenuShowValuesOverlay|kMenuDepth|kMenuOverlay).pieces(kPiecesEachCategory)
        .axes(kAxesBar).frame(kFrameWide).seriesLegend(kSeriesLegendAllButLast).legendStyle(0x1)
        .optionsDialog(kOptionsBarColumn),
    Row(kVolumeWhiskerKind, "volume whisker").build("BuildVolumeWhiskerChart").format("FormatVolumeWhiskerChart")
        .defaultParts("DefaultVolumeWhiskerParts").script("VolumeWhiskerScript").flags(kTurnsLabels).menuClass(3)
        .changeGroup(0x2000).helpTag(69).need(kNeedFiveColumns).axes(kAxesColumn).legendStyle(0x8001)
        .optionsDialog(kOptionsWhisker),
    Row(kIntensityScatterKind, "intensity scatter").build("BuildIntensityScatterChart")
        .format("FormatIntensityScatterChart").defaultParts("DefaultIntensityScatterParts")
        .script("IntensityScatter1XNYScript").formatVia(kScatterKind)
        .flags(kTurnsLabels|kPictoTicks|kColourScale|kIntensityFamily|kXYFamily).menuClass(4).changeGroup(0x0080)
        .helpTag(70).need(kNeedSharedXWithZ).chartMenu(kMenuSymbols|kMenuShowValues|kMenuErrorBars)
        .axes(kAxesIntensity).frame(kFrameNarrow).optionsTitle(176).seriesName(kNameEverySecond)
        .legendMarks(kMarksConnected).legendStyle(0x8).optionsDialog(kOptionsScatter),
    Row(kPairedIntensityScatterKind, "paired intensity scatter").build("BuildPairedIntensityScatterChart")
        .format("FormatPairedIntensityScatterChart").defaultParts("DefaultPairedIntensityScatterParts")
        .script("IntensityScatterScript").formatVia(kScatterKind)
        .flags(kTurnsLabels|kPictoTicks|kColourScale|kIntensityFamily|kXYFamily).menuClass(4).changeGroup(0x0023)
        .helpTag(71).need(kNeedTriples).chartMenu(kMenuSymbols|kMenuShowValues|kMenuErrorBars).axes(kAxesIntensity)
        .frame(kFrameNarrow).optionsTitle(176).seriesName(kNameEveryThird).legendMarks(kMarksConnected)
        .legendStyle(0x8).optionsDialog(kOptionsScatter),
    Row(kReservedKind77, "none").axes(kAxesNone),
    Row(kReservedKind78, "none").axes(kAxesReserved78),
};
// clang-format on

// A kind without a row, or a row out of its place, fails the build here.
static_assert(sizeof kRows / sizeof kRows[0] == kChartKindCount, "the kind table has one row for each kind");
// Runs in the compiler for the assertion that follows. The count alone would not notice two
// exchanged rows: with bar and column swapped the table still has kChartKindCount rows, but the
// loop stops at the first place whose kind does not match. The lookups below depend on this order,
// since they index kRows directly and never search it.
constexpr bool EachRowHoldsItsKind() {
  for (int16_t i = 0; i < kChartKindCount; ++i)
    if (StoredChartKind(kRows[i].kind) != i) return false;
  return true;
}
static_assert(EachRowHoldsItsKind(), "row i of the kind table holds kind i");

// Runs parallel to kRows by the same index. Static storage starts it at zero, so every procedure
// pointer is null until SetChartKindEntry fills its entry. Lookups made before that see only the
// fallbacks of the table.
ChartKindEntry gInstalled[kChartKindCount];

// Stands for a build or format procedure that succeeds without doing anything. Its address matters
// as well as its result: BuildsNothing recognizes an empty build by comparing with this function,
// so another function that merely returns 0 would not be noticed.
int16_t AnswerNothing() { return 0; }
// Given to kinds with kBuildFails. The caller gets a real procedure and sees the error when
// running it, unlike the null answer for a kind that has no build at all.
int16_t AnswerBadKind() { return kChartBadKind; }
// Reports success and leaves the request as it came. It is separate from AnswerNothing because a
// default parts procedure takes an argument.
int16_t NoDefaults(FormatRequest*) { return 0; }

// Leaves out 0, the place of kNoChartKind, as well as negative and too large values. With
// kChartKindCount rows the last accepted value is one less than that count. Every lookup that
// indexes gInstalled passes through this test first.
bool InRange(ChartKind kind) { return StoredChartKind(kind) >= 1 && StoredChartKind(kind) < kChartKindCount; }

}  // namespace

// Accepts 0, unlike InRange, so kNoChartKind answers its own row, named "none", instead of null.
// Only values outside the table give null. The row belongs to the constant table and must not be
// freed.
const ChartKindRow* ChartKindRowOf(ChartKind kind) {
  return StoredChartKind(kind) >= 0 && StoredChartKind(kind) < kChartKindCount ? &kRows[KindIndex(kind)] : nullptr;
}

// Replaces the whole entry; nothing is merged, so a procedure left null in the new entry is gone
// even if one was installed before. The entry is copied, and the caller's struct need not outlive
// the call. A null entry uninstalls the kind, and a kind out of range, kNoChartKind included, is
// ignored without a report.
void SetChartKindEntry(ChartKind kind, const ChartKindEntry* entry) {
  if (InRange(kind)) gInstalled[KindIndex(kind)] = entry ? *entry : ChartKindEntry{};
}

// Looks in a fixed order: the kind's installed procedure, then the row's flags, then the installed
// procedure of the buildVia kind. A cake chart with nothing installed answers AnswerNothing
// because of kEmptyBuild; a scatter line chart answers whatever is installed for kScatterKind.
// Null means there is no build, so the result has to be tested before it is called.
BuildChartProc BuildFunctions(ChartKind kind) {
  if (!InRange(kind)) return nullptr;
  // Installed procedures come first, so installing one for a kind marked kEmptyBuild or
  // kBuildFails overrides the flag without any change to the table.
  if (BuildChartProc own = gInstalled[KindIndex(kind)].build) return own;
  const ChartKindRow& row = kRows[KindIndex(kind)];
  if (row.flags & kEmptyBuild) return AnswerNothing;
  if (row.flags & kBuildFails) return AnswerBadKind;
  // Only the other kind's installed entry is read, not its flags or its own buildVia. The chain is
  // thus one step long and cannot loop, and the answer is null when nothing is installed for that
  // kind.
  return row.buildVia != kNoChartKind ? gInstalled[KindIndex(row.buildVia)].build : nullptr;
}

// The same order as BuildFunctions, but without a failing variant. The two can differ for one
// kind: with nothing installed of its own, the single matrix kind has a build that answers
// kChartBadKind while its format comes from kTable2Kind. ApplyChange skips formatting when this
// answers null.
FormatChartProc FormatCharts(ChartKind kind) {
  if (!InRange(kind)) return nullptr;
  if (FormatChartProc own = gInstalled[KindIndex(kind)].formatChart) return own;
  const ChartKindRow& row = kRows[KindIndex(kind)];
  // The flag is tested before formatVia, so a row that had both would get the empty procedure.
  if (row.flags & kEmptyFormat) return AnswerNothing;
  return row.formatVia != kNoChartKind ? gInstalled[KindIndex(row.formatVia)].formatChart : nullptr;
}

// Nothing is borrowed from another kind here: a kind whose formatting comes through formatVia
// still needs default parts of its own, or kEmptyDefaults. The probability and multiple matrix
// kinds carry that flag and get NoDefaults when nothing is installed.
DefaultPartsProc DefaultParts(ChartKind kind) {
  if (!InRange(kind)) return nullptr;
  if (DefaultPartsProc own = gInstalled[KindIndex(kind)].defaultParts) return own;
  return (kRows[KindIndex(kind)].flags & kEmptyDefaults) ? NoDefaults : nullptr;
}

// The table has no fallback for resizing, so null is the ordinary answer for a kind that installed
// no such procedure, and also for one out of range.
ResizePartsProc ResizeParts(ChartKind kind) { return InRange(kind) ? gInstalled[KindIndex(kind)].resize : nullptr; }

// True for a kind with no build procedure, for one out of range, and for one that resolves to the
// empty build. A kind with kBuildFails answers false: it has a procedure, even though that
// procedure only reports an error.
bool BuildsNothing(ChartKind kind) {
  BuildChartProc build = BuildFunctions(kind);
  return !build || build == AnswerNothing;
}

// Goes by the flag, so it also holds for the variable kind, whose build is empty, and not just for
// the four kinds that have a statistic.
bool ItIsAQCChart(ChartKind kind) { return KindHas(kind, kQualityControl); }

// Every bit asked for must be present. Asking for kStackedFamily|kBarFamily is true for stacked
// bar and false for bar, which has only the second. A kind out of range is always false, so
// callers need no check of their own.
bool KindHas(ChartKind kind, uint32_t flags) {
  return InRange(kind) && (kRows[KindIndex(kind)].flags & flags) == flags;
}

// One common bit is enough. VerticalColumns in kind_change.cpp relies on this: cake has
// kCakeFamily but not kColumnFamily and still passes. With KindHas the same question would be
// false for every kind, since no row has both families.
bool KindHasAny(ChartKind kind, uint32_t flags) { return InRange(kind) && (kRows[KindIndex(kind)].flags & flags) != 0; }

// Compares kinds directly without the table, for groups that no flag describes, such as the lists
// in FiddleGeneralBits. There is no range check, so kNoChartKind is found if it is listed; an
// empty list answers false. A new kind has to be added to such lists by hand, since no assertion
// checks them.
bool KindOneOf(ChartKind kind, std::initializer_list<ChartKind> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}
