// Error-bar settings: the stored records of an axis (item -115) and of a
// series' exception (item -110), the amount of each kind of error bar, the
// series statistics stored back into the settings before a build, and the
// axis that carries the values of each data direction.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/engine/chart_records.h"
#include "chart/engine/data_access.h"

enum : int16_t {
  kErrorNone = 0,
  kErrorPercent = 1,
  kErrorStandardError = 2,
  kErrorDeviation = 3,
  kErrorConstant = 4,
  kErrorVariable = 5,
};
enum : int16_t { kHalfBoth = 0, kHalfPlus = 1, kHalfMinus = 2 };
enum : int16_t { kAxisErrorItem = -115, kSeriesErrorItem = -110 };
constexpr uint16_t kErrorAllSeries = 0x2;

#pragma pack(push, 2)
struct ErrorBarInfo {
  int16_t kind;
  DoubleSlot percent;     // a fraction
  DoubleSlot deviations;  // how many standard deviations
  DoubleSlot constant;
  int16_t column;         // the data column of variable amounts, from 0
  DoubleSlot mean;        // computed
  DoubleSlot deviation;   // computed
  DoubleSlot error;       // computed
  uint16_t flags;
};
struct ErrorBarInfo2 {
  ErrorBarInfo plus;
  ErrorBarInfo minus;
  ErrorBarInfo both;
  int16_t mode;          // 0 symmetric; 1 or 2 separate halves
  uint32_t capLength;    // large units
  int16_t capUnit;
};
#pragma pack(pop)
static_assert(sizeof(ErrorBarInfo) == 66, "ErrorBarInfo is 66 bytes");
static_assert(sizeof(ErrorBarInfo2) == 206, "ErrorBarInfo2 is 206 bytes");

ErrorBarInfo& HalfOf(ErrorBarInfo2& record, int16_t half);
// Whether a half is left out under the record's mode.
bool HalfIsSkipped(int16_t mode, int16_t half);

// The axis (0, 1, 3 or 5) carrying the values of direction 0 (first data),
// 1 (second data) or 2 (range data) of a chart stuff record.
int16_t ErrorBarValueAxisIndex(const uint8_t* chartStuff, int16_t direction);

// The bar ends around value v with amount e for the half.
void ErrorEnds(double v, double e, int16_t half, double* plus, double* minus);
// The ends at a category: the raw value (the mean for deviations) and the
// amount of the settings' kind; the custom reader gives variable amounts.
// 0, or the reader's answer when a value is missing.
int16_t CalcErrorPos(const ErrorBarInfo& settings, DataAccessRec* value, DataAccessRec* custom, int16_t category,
                     double* plus, double* minus, int16_t half);

// Mean, sample standard deviation and standard error; zeros when too few.
struct SeriesStatistics {
  double mean, deviation, error;
};
SeriesStatistics CalcStandardThings(const std::vector<double>& values);
// The statistics over the raw values of a data type: all series or one.
SeriesStatistics SeriesValuesStatistics(int16_t dataType, int16_t series, bool allSeries, const Axis* axis);

// Before a build: the statistics of every error-bar kind that needs them,
// stored back into the settings; kinds without error bars answer 0.
int16_t SetStandardThings();
// 1 when a series of axis 1, 3, 2 or 4 has its own settings.
int16_t IsThereASeriesException();
// Removes per-series records of item -id under axis: one series, or all when 0.
void ClearType2Exceptions(int16_t id, int16_t axis, int16_t series);
