// The bits and format items the chart dialogs read and write: one enum of
// the Axis record's flags, the General record's flags they use and the
// format item ids, so that every dialog of this folder names a bit the same
// way.
#pragma once

#include <cstdint>

// Flags of an Axis record (byte 30).
enum AxisFlag : uint32_t {
  kAFLog = 0x1,
  kAFValue = 0x4,
  kAFSeries = 0x8,
  kAFAtValue = 0x40,          // crosses its partner at a value, with kAFAtValueToo
  kAFAtValueToo = 0x80,
  kAFAtMaximum = 0x100,       // crosses at the partner's maximum, with kAFAtMaximumToo
  kAFAtMaximumToo = 0x200,
  kAFAutoMin = 0x400,
  kAFAutoMax = 0x800,
  kAFAutoMajor = 0x1000,
  kAFAutoMinor = 0x2000,
  kAFTime = 0x10000,          // a date and time scale
  kAFDataOnAxis = 0x20000,
  kAFDataOnAxisFixed = 0x40000,  // the data-on-axis choice does not apply
  kAFReversed = 0x80000,
  kAFType4 = 0x100000,
  kAFType5 = 0x200000,
  kAFSecondStyle = 0x1000000,  // the second scaling style
  kAFOnAddPartner = 0x2000000, // crosses the additional partner
  kAFRangeScale = 0x8000000,
  kAFReversedManualEnd = 0x10000000,  // only while the scale is checked
  kAFCrossingBits = kAFAtValue | kAFAtValueToo | kAFAtMaximum | kAFAtMaximumToo,
  kAFAutoBits = kAFAutoMin | kAFAutoMax | kAFAutoMajor | kAFAutoMinor,
};

// Flags of the General record (byte 2; format item 1, or 117 for an
// overlay) the dialogs bind.
enum GeneralFlag : uint32_t {
  kGFStacked = 0x1,
  kGFThreeD = 0x4,
  kGFFrame = 0x8,
  kGFNoSymbols = 0x10,
  kGFSwitched = 0x20,
  kGFErrorBars = 0x40,
  kGFPercent = 0x400,
  kGFDepth = 0x800,
  kGFConnected = 0x1000,
  kGFNoLegend = 0x2000,
  kGFDataOnly = 0x4000,
  kGFXYData = 0x10000,
  kGFAcrossMissing = 0x80000,
  kGFClip = 0x100000,
  kGFNegativeApart = 0x200000,
  kGFReverseLegend = 0x400000,
  kGFStackFromZero = 0x2000000,
  kGFCakeOption = 0x20000000,
  kGFValueLabels = 0x40000000,
};

// Format items.
enum : int16_t {
  kFIGeneral = 1,
  kFIOptions3d = 55,
  kFIDepth = 71,
  kFIPlacement = 72,
  kFIOverlayPlacement = 119,
  kFIBubbleOptions = 150,
  kFILineOptions = 297,
  kFIOverlayLineOptions = 312,
  kFIOverlayAxes = 108,
  kFIOverlayGeneral = 117,
  kFIParetoSort = 311,
  kFIAxis = -2,
  kFIAxisLengthUnit = -188,
};

constexpr int32_t kAxisRecordBytes = 166;
