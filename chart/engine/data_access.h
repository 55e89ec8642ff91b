// Data access: the current chart's series and category counts, its data
// type list with the extents pass one finds, the order of X-sorted
// categories, and the readers every chart kind takes its values through.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "chart/engine/chart_records.h"
#include "chart/engine/slick.h"
#include "foundation/chart_kinds.h"
#include "foundation/cellpack.h"
#include "platform/memory/memory.h"

// The entry of a data type list: base minimum, maximum and smallest positive
// value, then the overlay's.
#pragma pack(push, 2)
struct DataTypeRec {
  DoubleSlot slot[6];
};
#pragma pack(pop)
static_assert(sizeof(DataTypeRec) == 60, "DataTypeRec is 60 bytes");

// The reader of one series' data.
struct DataAccessRec {
  FormEntry form;
  uint16_t flags;  // bit 0: categories follow the X sort
  int16_t series;
  DoubleSlot raw, plotted, previousRaw, previousPlotted;
  const Axis* axis;
};

constexpr int16_t kNoSuchCategory = -1;  // 65535: beyond the series' last category
constexpr int16_t kTooFewCategories = 4025;

extern int32_t theGatherOffset;

int16_t SetGatherOffset();
int16_t SetChart();
int16_t SetDataTypeList(ChartKind kind, int16_t unused);
int16_t SetNumSeries();
int16_t SetNumCategories();
int16_t SetNumCatFromSeries();
int16_t DoPass1();
int16_t InitGetCategory(DataAccessRec* reader, int16_t dataType, int16_t series);
int16_t GetCategory(DataAccessRec* reader, int16_t category, tCell* cell);
int16_t InitGetValue(DataAccessRec* reader, int16_t dataType, int16_t series, const Axis* axis);
// 0 a plottable value (the cell's double replaced by the plotted one), 1 no
// point, 65535 beyond the last category, or an error.
int16_t GetValue(DataAccessRec* reader, int16_t category, tCell* cell);
int16_t GetRawValue(DataAccessRec* reader, int16_t category, tCell* cell);
// GetValue of categories 1 to count in one pass over the series' cells:
// answer[c - 1] is what GetValue(reader, c, &cell) answers and value[c - 1]
// the number it leaves in the cell when it answers 0; the reader is left as
// the last of those calls leaves it. False (nothing read) where the series
// must be read a category at a time: take GetValue then.
struct SeriesValues {
  std::vector<int16_t> answer;
  std::vector<double> value;
};
bool GetSeriesValues(DataAccessRec* reader, int16_t count, SeriesValues* out);
int16_t isOKNumber(const tCell* cell);
int16_t SumSeries(int16_t dataType, int16_t series, double* sum);
// The first stack whose finite values pass one found adding up beyond the
// largest double: its series and category (from 1; 0 none) and their names
// as the chart shows them (empty when they have none). A chart whose axis
// must hold such a sum is refused with this place (kChartStackTooLarge).
struct StackOverflowPlace {
  int16_t series, category;
  std::string seriesName, categoryName;
};
extern StackOverflowPlace theStackOverflow;
// The first value of a series and category, of one of the data types, whose
// magnitude passes the limit: false when none does. A three-dimensional
// box refuses such a value with this place (kChartBeyondBox, limit in
// theBoxLimit).
bool FindValueBeyond(std::initializer_list<int16_t> dataTypes, double limit, StackOverflowPlace* at);
extern StackOverflowPlace theValueBeyondBox;
extern double theBoxLimit;
// The same sum as a long double: the magnitudes of finite values may add up
// beyond the largest double, and a share of such a sum is still a number.
int16_t WideSumSeries(int16_t dataType, int16_t series, long double* sum);
int16_t InitXSort();
void CleanXSort();
int16_t GetDataSheetID();
// The top row of the first range of the current chart's first series (sub-
// item 0x1000 of its gather); -1 when the gather, the item or its ranges
// are missing.
int16_t GetFirstRangeTop();
int16_t TestPercent(int16_t id);
// The extent of a data type for the pass (overlay 1: the overlay's).
int16_t GetDataExtent(int16_t dataType, int16_t overlay, double* minimum, double* maximum, double* smallestPositive);
