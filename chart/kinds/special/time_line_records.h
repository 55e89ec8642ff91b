// The time-line chart's records: its options (format item 149), the
// placement entries of the automatic placement (item 155), the working
// record one build hands to every step, and the small helpers every step
// shares (which axis carries the dates, which side the labels stand on,
// the position matrix of label elements).
//
// The date axis is axis 3 (horizontal) unless the chart's axes are switched
// (general flag 0x20), when it is axis 1 (vertical). Its centre line runs
// through the middle of the plot frame, which the build squashes to a line
// one large unit thick.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/axes/axis_records.h"
#include "chart/axes/label_records.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/data_access.h"
#include "foundation/cellpack.h"
#include "platform/memory/memory.h"


// Format items of the kind.
enum : int16_t {
  kTimeLineOptionsItem = 149,
  kAutoMoveInfoItem = 155,
  kEventTickPart = -129,
  kEventLabelPart = -130,
  kTimeLineLabelInfoItem = -98,
  kTimeLineTickLengthItem = -62,
};

// TimeLineOptions flags.
enum : uint32_t {
  kTLAutoPlacement = 0x1,
  kTLInside = 0x2,
  kTLAutoWhenVertical = 0x4,
  kTLAutoWhenHorizontal = 0x8,
};

// General flags the kind reads.
constexpr uint32_t kGeneralDataPartsOnly = 0x4000;

#pragma pack(push, 2)
// Format item 149, one per chart; lengths in large units (256 = 1 point).
struct TimeLineOptions {
  int32_t nearLength;     // 0: the segment that leaves the axis at right angles
  int32_t midLength;      // 4: the distance away from the axis the slant covers
  int32_t farLength;      // 8: the segment that reaches the label
  int32_t oldNear;        // 12: the lengths at the last automatic placement
  int32_t oldMid;         // 16
  int32_t oldFar;         // 20
  int32_t labelSpacing;   // 24: the smallest gap between two labels of one row
  int32_t innerMargin;    // 28: room on each side of an inner-row label
  int16_t unused;         // 32: kept, read by nothing
  uint32_t flags;         // 34
};
static_assert(sizeof(TimeLineOptions) == 38, "TimeLineOptions is 38 bytes");

// One entry of format item 155 per position-matrix index.
struct AutoMoveInfo {
  LargeRect box;          // 0: the label's place
  LabelRecord label;      // 16
  int32_t width;          // 36: the measured text width
  int32_t shift;          // 40: the last move made by centring on the event
  uint32_t flags;         // 44: kAutoInnerRow
};
static_assert(sizeof(AutoMoveInfo) == 48, "AutoMoveInfo is 48 bytes");
#pragma pack(pop)

constexpr uint32_t kAutoInnerRow = 0x1;
constexpr int32_t kMissingPosition = 0x7FFFFFFF;
constexpr int32_t kRowGap = 0x600;      // 6 points between the two rows
constexpr int32_t kTickGap = 512;       // a tick stops 2 points short of its label

void DefaultTimeLineOptions(TimeLineOptions* options);

// The working record of one build.
struct TimeLineBuildState {
  int32_t dh0 = 0, dv0 = 0, dh1 = 0, dv1 = 0;  // tick offsets across the centre line
  int16_t item = 0;                            // 5, 6 or 129
  DataAccessRec values{}, categories{};
  int16_t series = 0, category = 0;
  tCell value{}, text{};
  // The positions along the date axis of every matrix index (kMissingPosition
  // for an event without a date), and the matrix indexes in sorted order.
  std::vector<int32_t> positions;
  std::vector<int32_t> sorted;
};

// The position matrix: one element number per (series, category), -1 for an
// event without a label. Indexes are 32-bit so that any number of events fits.
int32_t Hai(int16_t series, int16_t category);
int16_t StoreF(int16_t series, int16_t category, int16_t value, Handle matrix);
int16_t ReadF(int16_t series, int16_t category, Handle matrix);
int16_t ReadFAt(int32_t index, Handle matrix);

extern int16_t oneLabelExists;

int16_t DateAxis();                 // 3 or 1
bool DateAxisVertical();
int16_t OppositeAxis(int16_t axis);  // 1 gives 3, any other 1
bool IsTickInside(const TimeLineOptions& options);
int32_t CentreLine();               // of the plot frame, across the date axis
// The turn angle of the event labels from the label info of the opposite
// axis: (orientation - 1) x 90, 5 counting as 1. 0 or a read error.
int16_t EventLabelAngle(int16_t* angle);
// The events in walking order: a horizontal axis from the first sorted
// position upwards, a vertical one from the last downwards.
std::vector<int32_t> WalkOrder(const TimeLineBuildState& state);
// The series and category of a matrix index.
void SeriesAndCategory(int32_t index, int16_t* series, int16_t* category);
