#include "chart/engine/stored_ticks.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "foundation/chart_kinds.h"
#include "foundation/liststore.h"

namespace {
constexpr int16_t kStoredTicks = -262;
constexpr int32_t kTickRecord = 12;
}  // namespace

bool IsPictoChartType(ChartKind k) {
  switch (k) {
    case kBarKind: case kColumnKind: case kLineKind: case kAreaKind: case kScatterKind: case kHiLoKind: case kStepKind: case kStackedBarKind: case kStackedColumnKind: case kRangeKind: case kXYZContourLineKind: case kScatter1XnYKind:
    case kScatterLineKind: case kScatterLine1XnYKind: case kXYZContourFillKind: case kContourLineKind: case kContourFillKind: case kBubbleKind: case kHistogramKind: case kBoxKind: case kParetoKind: case kOgiveKind: case kIntensityScatterKind: case kPairedIntensityScatterKind:
      return true;
    case kNoChartKind: case k3DColumnKind: case k3DLineKind: case k3DRibbonKind: case k3DWireFrameKind: case kPieKind:
    case kReservedKind12: case kReservedKind13: case kReservedKind15: case k3DScatterKind: case kStackedPieKind:
    case kTimeLineKind: case kPolarKind: case k3DScatterLineKind: case kXYZSurfaceLineKind: case kXYZSurfaceFillKind:
    case kTernaryKind: case kOrgKind: case kSurfaceLineKind: case kSurfaceFillKind: case kBulletKind:
    case kMultiPieKind: case kTable2Kind: case kSpiderKind: case kTernary2Kind: case kVectorKind: case kXYVectorKind:
    case kWhiskerKind: case kCandleKind: case kMatrixSingleKind: case kMatrixMultipleKind: case kRTVectorKind:
    case kProbabilityKind: case kXYProbabilityKind: case kQCVariableKind: case kQCXBarKind: case kQCRSKind:
    case kQCPKind: case kQCUCKind: case kSurvivalKind: case kXYColumnKind: case kColumnSegmentationKind:
    case kBarSegmentationKind: case kStackedColumnSegmentationKind: case kStackedBarSegmentationKind:
    case kWaterfallKind: case kCakeKind: case kStackedCakeKind: case kFloatingColumnKind: case kFloatingBarKind:
    case kFloatingStackedColumnKind: case kFloatingStackedBarKind: case kVolumeWhiskerKind: case kReservedKind77:
    case kReservedKind78:
      return k >= 57 && k <= 73;
  }
  return false;  // a number that names no kind
}

int16_t SetLCSTickList() {
  if (!IsPictoChartType(theChartType) || !theTickList) return 0;
  for (int16_t axis = 1; axis <= 4; axis++) {
    Axis a{};
    if (GetFormat(-2, axis, 0, &a, sizeof a) != 0 || a.present == 0) continue;
    int32_t at = GetItemOffset(theTickList, 0, axis);
    if (at <= 0) continue;
    const int32_t size = GetItemSize(theTickList, 0, axis);
    uint16_t n = 0;
    if (size < 2) continue;
    std::memcpy(&n, *theTickList + at, sizeof n);
    const int32_t count = std::min<int32_t>(n, (size - 2) / kTickRecord);
    const int32_t origin = axis <= 2 ? theChart.plotFrame.top : theChart.plotFrame.left;
    std::vector<int32_t> positions;
    for (int32_t i = 0; i < count; i++) {
      const Ptr tick = *theTickList + at + 2 + i * kTickRecord;
      int16_t kind;
      std::memcpy(&kind, tick + 10, sizeof kind);
      if (kind == kTickMinor) continue;
      double value;
      std::memcpy(&value, tick, sizeof value);
      int32_t large = 0;
      UserToLarge(value, &large, &a);
      positions.push_back(large - origin);
    }
    Handle h = mem::NewHandle(int32_t(positions.size() * sizeof(int32_t)));
    if (!h) return kChartCannotStore;
    if (!positions.empty()) std::memcpy(*h, positions.data(), positions.size() * sizeof(int32_t));
    int16_t err = SetFormatHandle(h, kStoredTicks, axis, 0, 0);
    mem::DisposeHandle(h);
    if (err) return kChartCannotStore;
  }
  return 0;
}

Handle GetLCSTickList(int16_t axis) {
  if (!IsPictoChartType(theChartType)) return nullptr;
  return GetFormatHandle(kStoredTicks, axis, 0, 0, 0);
}

void InstallStoredTicks() { BuildSteps().setLCSTickList = SetLCSTickList; }
