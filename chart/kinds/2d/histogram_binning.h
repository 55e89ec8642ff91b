// Histogram binning: histograms, Pareto charts and ogives plot how many
// values fall into each bin. The binning scales a bin axis from the data,
// counts the values per bin through the formula engine's frequency
// functions and lays out counts, cumulative counts, percentages and bin
// labels as a derived slick that the column and line builders draw.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "chart/engine/slick.h"
#include "foundation/chart_kinds.h"

#pragma pack(push, 2)
struct BinInfoRec {
  int16_t method;     // 0 every distinct value a bin; else ranges of the bin axis
  int16_t binCount;   // kept with the record, not read by the binning
  DoubleSlot minimum;
  DoubleSlot maximum;
  DoubleSlot step;
  uint8_t flags;      // kBin*
  int8_t labelStyle;  // 0, 1 or 2
};
#pragma pack(pop)
static_assert(sizeof(BinInfoRec) == 36, "BinInfoRec is 36 bytes");

enum : uint8_t {
  kBinAutoMin = 0x80,
  kBinAutoMax = 0x40,
  kBinAutoStep = 0x20,
  kBinOpenEnds = 0x10,     // show the two open-ended outer bins
  kBinUpperEdge = 0x08,    // a value on an edge belongs to the bin below it
  kBinTextLabels = 0x04,
  kBinZeroNotForced = 0x02,
};

enum : int16_t { kBinInfoItem = 309, kOgiveOptionsItem = 310, kParetoOptionsItem = 311 };

// Ogive options (item 310).
enum : uint32_t { kOgiveFromOtherEnd = 0x1, kOgiveCumulativeLine = 0x2, kOgivePercent = 0x4 };
// Pareto options (item 311).
enum : uint32_t { kParetoAscending = 0x1 };

// The most bins a binning makes: a manual range and width that would give
// more are refused (the dialog says so; a stored record is not scaled).
constexpr double kMostBins = 32767;
// True when bins of the width from start to end would be more than
// kMostBins (or the width is not above 0).
bool TooManyBins(double start, double end, double width);

// The defaults of item 309 for a chart kind; answers 1.
int16_t GetDefaultBinningOptions(BinInfoRec* record, ChartKind chartKind);

// The whole binning into a cleared pair of handles; 0 or an error, both
// handles disposed and cleared on failure.
int16_t DoProcBinning(SlickHandles* out);

// Column operations of the binning on cell grids (rows from 1; row 0 is
// scratch). Each answers 0 or the cell store's error.
int16_t SumToOne(Handle source, Handle target, int16_t sourceColumn, int16_t targetColumn);
int16_t RunningSum(Handle source, Handle target, int16_t sourceColumn, int16_t targetColumn, uint32_t ogiveOptions);
// 1 ascending, 2 descending.
int16_t GetAscendDescend(uint32_t paretoOptions);
