// Quality-control calculations: one statistic per subgroup (the chart's
// categories) with a centre line, control limits and warning limits, laid
// out as a derived slick whose first series is the statistic and whose
// further series are the lines shown.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "chart/engine/slick.h"

#pragma pack(push, 2)
struct QCControlOption {
  uint32_t flags;  // kQCLine*
  DoubleSlot k;    // multiplier, in standard deviations of the statistic
  DoubleSlot value;
};
struct QCOptions {
  uint32_t flags;  // kQC*
  int32_t reserved;
  QCControlOption line[5];  // upper control, upper warning, centre, lower warning, lower control
};
#pragma pack(pop)
static_assert(sizeof(QCControlOption) == 24, "QCControlOption is 24 bytes");
static_assert(sizeof(QCOptions) == 128, "the read part of QCOptions is 128 bytes");

constexpr int16_t kQCOptionsStoredSize = 144;  // as the item is created
constexpr int16_t kQCLineNames = 8007;         // 'STR#' of the line names, in line order

enum : uint32_t {
  kQCLineShown = 0x1,
  kQCLineComputed = 0x2,
  kQCLineAboveZero = 0x4,
  kQCLineValueInLabel = 0x8,
  kQCLineCentreComputed = 0x10,
};

enum : uint32_t {
  kQCFirstVariant = 0x80,    // range; number of defectives; number of defects
  kQCSecondVariant = 0x100,  // deviation; proportion; defects per unit
  kQCLabelLines = 0x400,
  kQCValuesInLabels = 0x2000,
  kQCRangePossible = 0x4000,
  kQCAllowZero = 0x8000,  // zero and negative limits and empty subgroups
};

enum : int16_t { kQCUpperControl, kQCUpperWarning, kQCCentre, kQCLowerWarning, kQCLowerControl };

// The factors of subgroup size n = 1 to 26 (row 26 is scratch for larger
// subgroups): A1, A2, A3, c4, B4, B5, B6, d2, d3.
enum : int { kA1, kA2, kA3, kC4, kB4, kB5, kB6, kD2, kD3 };
extern const double kXBarFactors[25][9];  // n = 1 to 25
double XBarFactor(int n, int column);   // n 1 to 25; 0 outside

// The calculation of the chart kind (57, 58 X-bar and range or deviation,
// 59 proportion, 60 defects) into a cleared pair of handles, item 316
// written back when it ran; 0 or an error, handles cleared on failure.
int16_t DoProcQC(SlickHandles* out);
// The defaults of item 316 into 128 bytes.
void GetDefaultQCOptions(QCOptions* options);
