// The chart engine's stored records that nearly every part of a chart build
// reads: the chart-list entry (ChartRec), the general options (General,
// format item 1) and one axis (Axis, format item -2 by axis number), and the
// request record that travels through the format list and its defaults.
//
// Records keep their stored sizes and field order: handles are 32-bit and a
// double sits in a 10-byte slot (the IEEE double first, two filler bytes).
#pragma once

#include <cstdint>
#include <cstring>

#include "drawkit/large_coords.h"
#include "platform/memory/memory.h"

#pragma pack(push, 2)
// A double in its 10-byte slot.
struct DoubleSlot {
  uint8_t bytes[10];
  double get() const {
    double d;
    std::memcpy(&d, bytes, 8);
    return d;
  }
  void set(double d) {
    std::memcpy(bytes, &d, 8);
    bytes[8] = bytes[9] = 0;
  }
};
static_assert(sizeof(DoubleSlot) == 10, "a double slot is 10 bytes");

// The chart list's entry of one chart.
struct ChartRec {
  Handle formatList;    // 0: 0 until the chart's format is made
  LargeRect plotFrame;  // 4
  Handle dataTypeList;  // 20: 0 until the first build
};
static_assert(sizeof(ChartRec) == 24, "ChartRec is 24 bytes");

// General options, format item 1 (the overlay's: item 117).
struct General {
  int16_t kind;           // 0: chart kind 1 to 76
  uint32_t flags;         // 2
  DoubleSlot legendH;     // 6: legend left as a fraction of the plot width
  DoubleSlot legendV;     // 16: legend top as a fraction of the plot height
  int32_t legendWidth;    // 26: large units
  int32_t legendHeight;   // 30
  LargeRect legendFrame;  // 34
  int32_t plotHeight;     // 50
  int32_t plotWidth;      // 54
};
static_assert(sizeof(General) == 58, "General is 58 bytes");

// One axis, format item -2 keyed by the axis number 1 to 6.
struct Axis {
  uint8_t line[30];        // 0: GraphicElement of the axis line
  uint32_t options;        // 30
  uint32_t options2;       // 34
  DoubleSlot maximum;      // 38
  DoubleSlot minimum;      // 48
  DoubleSlot majorStep;    // 58
  int16_t minorDivisions;  // 68
  DoubleSlot crossing;     // 70
  int16_t minorTickCount;  // 80
  uint8_t kept82[8];       // 82
  int16_t majorUnit;       // 90
  int16_t minorUnit;       // 92
  int16_t present;         // 94
  DoubleSlot displayScale;   // 96
  DoubleSlot displayOffset;  // 106
  int16_t labelStep;       // 116
  int16_t valueFormat;     // 118
  DoubleSlot crossing2;    // 120
  int16_t thinning;        // 130
  int16_t firstTickSkip;   // 132
  int16_t offsetUnits;     // 134
  int32_t axisOffset;      // 136
  int16_t broken;          // 140
  int16_t axisId;          // 142
  int16_t word144;         // 144
  DoubleSlot unreversedMin;  // 146
  DoubleSlot unreversedMax;  // 156
};
static_assert(sizeof(Axis) == 166, "Axis is 166 bytes");
#pragma pack(pop)
static_assert(offsetof(Axis, crossing) == 70 && offsetof(Axis, present) == 94 &&
                  offsetof(Axis, crossing2) == 120 && offsetof(Axis, unreversedMax) == 156,
              "Axis field offsets");
static_assert(offsetof(General, legendFrame) == 34 && offsetof(General, plotWidth) == 54,
              "General field offsets");

// The grid and tick kinds of an axis: format items -3 to -8 by axis are
// their settings (the item id is the kind negated).
enum : int16_t {
  kMajorGridLines = 3,
  kMinorGridLines = 4,
  kMajorTickMarks = 5,
  kMinorTickMarks = 6,
  kEveryEntryGridLines = 7,
  kEveryEntryTickMarks = 8,
};

// The kind bits of a tick-list entry; an entry with none is a minor one.
enum : int16_t { kTickMinor = 0, kTickMajor = 0x1, kTickRangeEnd = 0x2 };

// General flags read by the engine.
enum : uint32_t {
  kGeneralStacked = 0x1,
  kGeneral3d = 0x4,
  kGeneralAxesSwitched = 0x20,
  kGeneralStackedMayBeNegative = 0x200000,
  kGeneralSpecialColors = 0x1000000,
  kGeneralMultiChart = 0x4000000,
  kGeneralSeriesSummation = 0x10000000,
};

// Axis options read by the engine.
enum : uint32_t {
  kAxisLog = 0x1,
  kAxisValue = 0x4,
  kAxisSeries = 0x8,
  kAxisAutoMin = 0x400,
  kAxisAutoMax = 0x800,
  kAxisAutoMajor = 0x1000,
  kAxisAutoMinor = 0x2000,
  kAxisReversed = 0x80000,
  kAxisAngle = 0x100000,
  kAxisFiveIntervals = 0x200000,
  kAxisZeroNotForced = 0x1000000,
};

// The request that a read or store of a format item builds and that travels
// through the walk and the default procedures.
struct FormatRequest {
  int16_t id;
  int16_t series;
  int16_t category;
  void* buffer;
  uint32_t size;
  uint32_t container;  // offset of the sub-list being searched; 0 the top
  int16_t level;       // 1, 2 or 3
  int16_t flags;       // kFormatStore for a store
};
enum : int16_t { kFormatStore = 0x1 };

// Error numbers of the chart engine.
enum : int16_t {
  kChartStopped = -128,  // a build ended early by a request to quit
  kChartUserStopped = 1234,  // a build the user stopped (Control-period, Stop): said by nothing
  kChartNoMemory = 2000,
  kChartBadKind = 4000,
  kQCNoFirstSize = 4019,  // a quality-control chart whose first subgroup has no size
  kChartNoChartList = 4001,
  kChartNoGatherList = 4003,
  kChartNoDefault = 4009,
  kChartNotScalable = 4013,
  kChartNoPartSize = 4018,
  kChartReadTooBig = 4021,
  kChartCannotStore = 4022,
  kChartNeedsScript = 4030,  // a kind built only by a chart script, and none is there
  kChartStackTooLarge = 4031,  // a stack of finite values adds up beyond the largest double
  kChartBeyondBox = 4032,      // a value too large for a three-dimensional box (theValueBeyondBox)
  kChartNoLegendElement = 4015,
  kChartTooManyParts = 4050,  // the part table's record numbers ran out
  kChartLegendDefault = 4101,
};
