// The chart-kind tables: for each chart kind from 0 to the last, the procedure that
// builds its parts, the one that makes a new chart's initial format items,
// the one that answers its defaults and the one that resizes its parts,
// with the names of the procedures and of the built-in chart script each
// kind has, the kind's template class, change group and help tag, and the
// other facts that differ by kind (its plot frame, legend, options dialog
// and the rest), each a column read by name through KindFact. The
// chart kinds install their procedures at start-up; until a kind's are
// installed it builds nothing and cannot be made.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "foundation/chart_kinds.h"
#include "chart/engine/chart_records.h"

typedef int16_t (*BuildChartProc)();
typedef int16_t (*FormatChartProc)();
typedef int16_t (*DefaultPartsProc)(FormatRequest* request);
typedef int16_t (*ResizePartsProc)(int16_t which);

// What a chart kind installs (any entry may be null).
struct ChartKindEntry {
  FormatChartProc formatChart;
  DefaultPartsProc defaultParts;
  BuildChartProc build;
  ResizePartsProc resize;
};

constexpr int16_t kChartKindCount = StoredChartKind(kLastChartKind) + 1;  // a row for each kind from 0

// Row flags: procedures the table itself defines, the kind's families, and
// what its parts are like.
enum : uint32_t {
  kEmptyBuild = 0x1,     // builds nothing and answers 0
  kEmptyFormat = 0x2,    // makes no items and answers 0
  kEmptyDefaults = 0x4,  // leaves the zeroed buffer and answers 0
  kBuildFails = 0x8,     // builds nothing and answers 4000
  kBuildVariant = 0x10,  // sets a variant flag of a shared builder: the kind's own
  kQualityControl = 0x20,  // one of the quality-control kinds
  kKeepsCrossings = 0x40,   // the build leaves crossing labels alone (FixIntersect)
  kTurnsLabels = 0x80,      // its tick labels may turn to fit the plot frame
  kRoundFrame = 0x100,      // its plot frame is kept square
  kPictoTicks = 0x200,      // its axes keep a stored tick list (pictograph ticks)
  kSizeLegend = 0x400,      // its legend shows sizes (bubbles, vectors, segments)
  kSeriesErrorBars = 0x800, // a series pop-up offers error bars (as do the quality-control kinds)
  kColourScale = 0x1000,    // it draws a colour-scale legend (the 3-D wire frame when its options ask)
  kLinkedTable = 0x2000,    // a linked table chart can be made of it
  kFixedAxes = 0x4000,      // its axes stay where the build puts them (no dragging)
  // The families: a kind may be of several (the floating stacked column is
  // stacked, a column and floating).
  kStackedFamily = 0x8000,         // its series stack: stacked bars, columns, segmentations, cake, floating
  kBarFamily = 0x10000,            // horizontal bars: bar, stacked, segmentation, floating
  kColumnFamily = 0x20000,         // upright columns: column, stacked, segmentation, floating (not cake)
  kCakeFamily = 0x40000,           // cake and stacked cake
  kSegmentationFamily = 0x80000,   // the column and bar segmentations, stacked or not
  kFloatingFamily = 0x100000,      // the floating columns and bars, stacked or not
  kPieFamily = 0x200000,           // pie, stacked pie and multiple pie
  kIntensityFamily = 0x400000,     // the intensity scatters, single and paired
  kContourFamily = 0x800000,       // the contour lines and fills, of a grid or of X, Y and Z points
  kGridFamily = 0x1000000,         // drawn from a grid of numbers: the contours and surfaces of a grid
  kXYZSpaceFamily = 0x2000000,     // X, Y and Z points in 3-D space: the 3-D scatters, the X-Y-Z surfaces
  kScatterFamily = 0x4000000,      // the scatters and scatter lines, with an X for each series or one X
  kXYFamily = 0x8000000,           // X against Y on two value axes: the scatters, survival, X-Y column, intensity
  kLineFamily = 0x10000000,        // a line through the categories: line, step, ogive, the charted QC kinds
};

// The plot frame a new chart of the kind starts with (MakeDefPlotFrame).
enum : uint8_t {
  kFrameSquare = 0,   // the default plot frame's size, square
  kFrameWide,         // 72 to 288 points down, 72 to 360 across
  kFrameNarrow,       // 72 to 288 points down, 108 to 324 across
  kFrameTall,         // 72 to 360 points down, 72 to 360 across
  kFrameSmallSquare,  // 36 to 288 points each way
  kFrameLong,         // 72 to 576 points down, 72 to 360 across
};

// What a kind needs of the selected cells: the item of the need texts
// ('STR#' 1601) that a refused New Chart names.
enum : uint8_t {
  kNeedNone = 0,             // the kind is never made from cells
  kNeedColumnPerSeries = 1,  // a column of numbers for each series
  kNeedTwoSeries = 2,        // a column for each series, two series or more
  kNeedPairs = 3,            // two columns for each series
  kNeedSharedX = 4,          // one X column and a Y column for each series
  kNeedTriples = 5,          // three columns for each series
  kNeedXYZPoints = 6,        // X, Y and Z columns, three points or more
  kNeedFourColumns = 7,      // four columns for each series
  kNeedFiveColumns = 8,      // five columns for each series
  kNeedSharedXWithZ = 9,     // one X column and a Y and a Z column for each series
  kNeedGrid = 10,            // a grid of numbers two columns wide and two rows deep
  kNeedOutline = 11,         // an outline family of a text sheet
  kNeedTwoRows = 12,         // a column for each series, two rows or more
};

// The Chart menu's commands that a kind offers (or, for the two marked so,
// refuses): one bit each.
enum : uint16_t {
  kMenuNoChartItems = 0x1,       // Change Chart Type and Gather Chart Data refused
  kMenuSymbols = 0x2,
  kMenuSymbolOverlay = 0x4,      // symbols, as an overlay's kind
  kMenuShowValues = 0x8,
  kMenuShowValuesOverlay = 0x10,
  kMenuDepth = 0x20,
  kMenuErrorBars = 0x40,
  kMenuErrorBarOverlay = 0x80,
  kMenuCurveFit = 0x100,
  kMenuOverlay = 0x200,
  kMenuNoLegend = 0x400,         // no legend options
};

// The pieces a kind's data take at least, counted before it builds: one
// for each point (a bar, a slice, a cell), or one for each category (a
// box, a spoke, a subgroup); none counted for the others.
enum : uint8_t { kPiecesUncounted = 0, kPiecesEachPoint = 1, kPiecesEachCategory = 2 };

// The axes a kind's chart has: its row of the chart menu's axis table, which
// gives the axis types and direction words of its five axis slots. Kinds
// that share axes share a row; kAxesNone is the row of kinds without axes.
enum : uint8_t {
  kAxesUnlisted = 0,  // no row (kind 0)
  kAxesBar,
  kAxesColumn,
  kAxes3D,
  kAxesScatter,
  kAxesNone,
  kAxesReserved13,
  kAxesXYZ,
  kAxesTimeLine,
  kAxesPolar,
  kAxesTernary,
  kAxesContour,
  kAxesSurface,
  kAxesBubble,
  kAxesVector,
  kAxesXYVector,
  kAxesColumnSegments,
  kAxesBarSegments,
  kAxesIntensity,
  kAxesReserved78,  // kind 78's, which builds nothing
};

// Which series a kind's legend shows.
enum : uint8_t {
  kSeriesLegendAll = 0,
  kSeriesLegendAllButLast,  // the last series is the floating base, not shown
  kSeriesLegendNone,        // colour-scale legends and kinds without a series legend
};

// The column of the series names that names series s (1 on) of a kind.
enum : uint8_t {
  kNameOwnColumn = 0,  // s
  kNameEveryThird,     // 3s - 2: three columns for each series
  kNameEverySecond,    // 2s: the Y of an X and Y pair
  kNameAfterShared,    // s + 1: after the shared X column
  kNamePairFirst,      // 2s - 1: the first of two columns
  kNameScatterY,       // its Y column: s + 1 with a shared X, else 2s
};

// What a kind's legend adds to its fixed style bits (legendStyle).
enum : uint8_t {
  kMarksFixed = 0,       // the style alone
  kMarksSymbols,         // and the symbols, unless they are off
  kMarksConnected,       // and the symbols, and a line when the points are connected
  kMarksCurve,           // a curve or a line with symbols, as the curve options say
  kMarksSpider,          // as the spider options say
  kMarksSymbolOrSwatch,  // symbols, or a swatch when the symbols are off
};

// The options dialog of a kind (the options dispatcher's row).
enum : uint8_t {
  kOptionsNone = 0,
  kOptionsBarColumn,
  kOptionsLineStep,
  kOptionsArea,
  kOptionsHiLo,
  kOptionsTimeLine,
  kOptionsVector,
  kOptionsWhisker,
  kOptionsQC,
  kOptionsTable,
  kOptionsOrg,
  kOptionsHistogram,
  kOptionsPareto,
  kOptionsOgive,
  kOptionsPie,
  kOptionsScatter,
  kOptionsPolar,
  kOptionsSpider,
  kOptionsBubble,
  kOptionsMultiPie,
  kOptionsTernary,
  kOptionsFreeContour,
  kOptions3DColumn,
  kOptions3DLine,
  kOptions3DRibbon,
  kOptions3DScatter,
  kOptions3DScatterLine,
  kOptions3DWireFrame,
  kOptionsSurface,
  kOptionsContourFill,
  kOptionsDialogCount,
};

// The control statistics a quality-control kind computes.
enum : uint8_t {
  kQCNone = 0,
  kQCMeasured,  // means and ranges or deviations of measured subgroups
  kQCCounted,   // proportions or rates of counted defects
};

// One row of the table, as data.
struct ChartKindRow {
  ChartKind kind;
  const char* chart;
  const char* build;         // null: none
  const char* format;
  const char* defaultParts;
  const char* script;        // the built-in chart script; null none
  ChartKind buildVia;        // the build passes on to this kind's; kNoChartKind its own
  ChartKind formatVia;       // the format passes on to this kind's; kNoChartKind its own
  uint32_t flags;
  uint8_t menuClass;         // the template menu's class (TheClasses): 0 the retired kinds; 11 and 15 hold none
  uint16_t changeGroup;      // the chart-kind chooser's change group (Switchit)
  int16_t helpTag;           // the help-tag item (HelpID)
  uint8_t need;              // what it needs of the cells (kNeed...)
  uint16_t chartMenu;        // the Chart menu's commands it offers (kMenu...)
  uint8_t pieces;            // the pieces its data alone take at least (kPieces...)
  uint8_t axes;              // its row of the chart menu's axis table (kAxes...)
  uint8_t frame;             // a new chart's plot frame (kFrame...)
  ChartKind plainForm;       // the kind a stacked kind stacks; kNoChartKind for others
  int16_t optionsTitle;      // the title item of its options dialog; 0 the dialog's own
  int16_t overlayOptionsTitle;  // the same, when the kind is an overlay's
  uint32_t generalFlags;     // the General item's default flags; 0 the shared default part
  uint8_t seriesLegend;      // which series its legend shows (kSeriesLegend...)
  uint8_t seriesName;        // the column that names a series (kName...)
  uint8_t legendMarks;       // what its legend adds to the style bits (kMarks...)
  uint32_t legendStyle;      // its legend's fixed style bits
  uint8_t optionsDialog;     // its options dialog (kOptions...)
  uint8_t qcStatistic;       // the control statistics it computes (kQC...)
};
// Null for a number that names no kind.
const ChartKindRow* ChartKindRowOf(ChartKind kind);
// One column of the kind's row, read by name; a kind without a row answers
// the column's zero (kNoChartKind, kFrameSquare, 0).
template <typename T>
T KindFact(ChartKind kind, T ChartKindRow::*column) {
  const ChartKindRow* row = ChartKindRowOf(kind);
  return row ? row->*column : T{};
}

// Installs the entry of a kind from 1 (null clears it).
void SetChartKindEntry(ChartKind kind, const ChartKindEntry* entry);
// The procedures a kind answers with, its own or the ones the table passes
// on to or defines; null when it has none.
BuildChartProc BuildFunctions(ChartKind kind);
FormatChartProc FormatCharts(ChartKind kind);
DefaultPartsProc DefaultParts(ChartKind kind);
ResizePartsProc ResizeParts(ChartKind kind);
// Whether the kind's build procedure is one that builds nothing (none at all,
// or an empty one): a failed script then stays failed.
bool BuildsNothing(ChartKind kind);
// Whether the kind's row marks it a quality-control kind (56 to 60).
bool ItIsAQCChart(ChartKind kind);
// Whether the kind's row has all of the flags (kind 0 and kinds past the
// table have none).
bool KindHas(ChartKind kind, uint32_t flags);
// Whether the kind's row has any of the flags (a kind of any of several
// families).
bool KindHasAny(ChartKind kind, uint32_t flags);
// Whether the kind is one of a list of kinds.
bool KindOneOf(ChartKind kind, std::initializer_list<ChartKind> kinds);
