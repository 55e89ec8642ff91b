// The overlay of a chart: a second chart kind drawn over the base chart from
// the last series, with its own General record (item 117), perhaps its own
// value axes 2 and 4 and its own legend. Keeps the overlay state of the chart
// being built, the series range and part identifiers of the current pass,
// the additional axes and the stacked sums of both passes.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "foundation/chart_kinds.h"
#include "platform/memory/memory.h"

constexpr int16_t kOverlayInfoItem = 108;
constexpr int16_t kOverlayGeneralItem = 117;

// Format item 108.
#pragma pack(push, 2)
struct OverlayInfo {
  uint32_t flags;
  int16_t kind;         // 0: no overlay
  int16_t firstSeries;  // this series to the last belong to the overlay
};
#pragma pack(pop)
static_assert(sizeof(OverlayInfo) == 8, "OverlayInfo is 8 bytes");

enum : uint32_t {
  kOverlayAxis2 = 0x1,
  kOverlayAxis4 = 0x2,
  kOverlayAutoSplit = 0x4,
  kOverlayLegend = 0x8,
  kOverlaySwitchedIn = 0x10000,
  kOverlayStacked = 0x20000,
  kOverlayNoPass = 0x40000,
};

// The overlay state of the chart being built.
struct OverlayState {
  uint32_t flags;
  int16_t baseCount, overlayCount;
  int16_t baseFirst, overlayFirst;
  ChartKind baseKind, overlayKind;
  int16_t baseLast, overlayLast;
  General savedBase;
  Handle overlayStacked, baseStacked;
};
extern OverlayState sOv;

void InitOverlayTemp();
int16_t InitGeneralOverlay(ChartKind baseKind, ChartKind overlayKind);
void ForceOverlayMatch();
void CheckAtLeastOneStacked();
void SwitchInOverlay();
void SwitchOutOverlay();
void SetOverlayFlag();
void ClearOverlayFlag();
bool AmIAnOverlay();
int16_t IsThereAnOverlay();
int16_t GetFirstSeries();
int16_t GetLastSeries();
int16_t GetNumSeries();
int16_t GetPass1FirstSeries(int16_t dataType);
int16_t GetPass1LastSeries(int16_t dataType);
int16_t IsAddValueAxis(int16_t dataType);
int16_t GetBoxSeries();
bool IsSeparateOverlayLegend();
bool IsAddAxis(int16_t axis);

// Stacked sums: 2 x (the larger of the series and category counts + 2) doubles.
int16_t GetStackedMax(Handle* out);
// The overlay's array (flag set) or the base's; runs pass one when it is
// missing, and answers 4022 when pass one still made none.
int16_t GetStackedMax2(Handle* out, int16_t overlay);
int16_t InitStackedMax(Handle* out);
void SetStackedMax(Handle array);
void CleanStackedMax();
// Replaces the pass one that GetStackedMax2 runs (null: DoPass1).
void SetPassOneProc(int16_t (*pass)());

int16_t GetBarLabelsID();
int16_t GetSymbolLabelsID();
int16_t GetDropLinesInfoID();
int16_t GetLineOptionsID();
int16_t GetGeneralID(int16_t overlay);
int16_t AxisID(int16_t axis);

void PrepareAddAxes();
int16_t TurnOnGratMultiple(int16_t axis);
int16_t TurnOffGratMultiple(int16_t axis);
int16_t TurnOnGrat(int16_t item, int16_t axis);
int16_t TurnOffGrat(int16_t item, int16_t axis);
int16_t TurnOnAxis(int16_t axis);
int16_t TurnOffAxis(int16_t axis);
int16_t TurnOnGridTick(int16_t item, int16_t axis);
int16_t TurnOffGridTick(int16_t item, int16_t axis);
int16_t TurnOffTitle(int16_t axis);
int16_t FixOverlayBits();
uint32_t SwapAxisBits(bool bit1, bool bit2, uint32_t flags);

bool IsXUp(ChartKind kind);
bool OrientationsAreOpposite(ChartKind a, ChartKind b);
bool ItIsABarTypeChart(ChartKind kind);

// The axis (1, 3 or 5) that carries values of a direction (0 plain, 1
// sub-typed, 2 range data) in a chart-stuff record; 0 none. Until the chart
// kinds install theirs, the first of axes 1, 3 and 5 with the value option.
typedef int16_t (*ValueAxisIndexProc)(const uint8_t* chartStuff, int16_t direction);
void SetValueAxisIndexProc(ValueAxisIndexProc proc);
bool ValueAxisIndexProcInstalled();
int16_t GetValueAxisIndex(const uint8_t* chartStuff, int16_t direction);
