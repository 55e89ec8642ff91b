// The procedures of the histogram, Pareto and ogive kinds.
#include "chart/kinds/2d/histogram_kinds.h"

#include <cstring>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/box_builder.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/2d/histogram_binning.h"
#include "chart/kinds/2d/line_builder.h"
#include "chart/kinds/2d/line_kind.h"
#include "chart/kinds/2d/process_data.h"
#include "foundation/chart_kinds.h"

namespace {

// Lends the three binned kinds most of their behaviour from the column, bar and line kinds. The
// default-parts procedures answer a few item numbers themselves and pass the rest to the column or
// line defaults. The histogram and Pareto builds draw boxes and then lines, in one orientation
// taken from the general flags. The ogive build first carries the text-label flag of the binning
// record over to a stored axis record and then builds as a line chart.
constexpr uint32_t kAxisTextLabels = 0x4000000;

bool Switched() { return (theGeneral.flags & kGeneralAxesSwitched) != 0; }

int16_t ItemOf(const FormatRequest* r) { return r->id < 0 ? int16_t(-r->id) : r->id; }

void BinningProcess(FormatRequest* r) {
  ProcessDataFormat f{};
  f.kind = 2;
  f.reserved = -1;
  AnswerRecord(r, &f, sizeof f);
}

// The defaults start from what the request's buffer already holds. At most sizeof bins bytes are
// taken, and a shorter buffer leaves the tail zero, so GetDefaultBinningOptions never reads unset
// fields.
void BinningOptions(FormatRequest* r, ChartKind kind) {
  BinInfoRec bins;
  std::memset(&bins, 0, sizeof bins);
  std::memcpy(&bins, r->buffer, r->size < sizeof bins ? r->size : sizeof bins);
  GetDefaultBinningOptions(&bins, kind);
  AnswerRecord(r, &bins, sizeof bins);
}

// The column kind's defaults with the items of a binned column chart.
int16_t BinnedColumnParts(FormatRequest* r, ChartKind kind) {
  switch (ItemOf(r)) {
    case 1: KindGeneralDefault(r, kind, 0x3008); return 0;
    case 72: case 119: {
      BarPlacement p{};
      GetBarPlacementDefaults(&p, 0);
      // Has to follow GetBarPlacementDefaults, which fills the same record, so that the zero is
      // the value answered.
      p.spacing = 0;
      AnswerRecord(r, &p, sizeof p);
      return 0;
    }
    case kProcessDataItem: BinningProcess(r); return 0;
    case kBinInfoItem: BinningOptions(r, kind); return 0;
    default: return DefaultColumnParts(r);
  }
}

// The ogive's axes: a value axis and category axes of their own style.
const AxisDefaultStyle kOgiveAxes{false, 0x4060040, false, false, true, false};

int16_t BuildBinnedColumns() {
  const int16_t switched = Switched() ? 1 : 0;
  // Any nonzero code from the boxes ends the build before the lines. The same switched value goes
  // to BuildLines, which keeps the lines in step with bars or columns.
  if (int16_t err = switched ? BuildBarChart() : BuildColumnChart()) return err;
  return BuildLines(switched);
}

}  // namespace

int16_t BuildHistogramChart() { return BuildBinnedColumns(); }
int16_t BuildParetoChart() { return BuildBinnedColumns(); }

int16_t BuildOgiveChart() {
  const int16_t id = Switched() ? 1 : 3;
  Axis a{};
  BinInfoRec bins{};
  // Only codes above 0 stop the build. At 0 or below it goes on with whatever the record holds,
  // which starts zeroed.
  if (int16_t err = GetFormat(kAxisItem, id, 0, &a, sizeof a); err > 0) return err;
  if (int16_t err = GetFormat(kBinInfoItem, 0, 0, &bins, sizeof bins); err > 0) return err;
  // The bit is set or cleared on every build, so turning the option off also reaches the axis; the
  // other option bits stay as read.
  if (bins.flags & kBinTextLabels) a.options |= kAxisTextLabels;
  else a.options &= ~kAxisTextLabels;
  // BuildLineChart takes no arguments, so the changed axis must be stored before it runs.
  if (int16_t err = SetFormat(kAxisItem, id, 0, &a, sizeof a); err > 0) return err;
  return BuildLineChart();
}

int16_t FormatHistogramChart() { return FormatColumnChart(); }
int16_t FormatParetoChart() { return FormatColumnChart(); }
int16_t FormatOgiveChart() { return FormatLineChart(); }

// The engine has no default of its own for the binning record: the
// histogram answers it as the other two kinds do.
int16_t DefaultHistogramParts(FormatRequest* r) { return BinnedColumnParts(r, kHistogramKind); }
int16_t DefaultParetoParts(FormatRequest* r) { return BinnedColumnParts(r, kParetoKind); }

int16_t DefaultOgiveParts(FormatRequest* r) {
  switch (ItemOf(r)) {
    case 1: KindGeneralDefault(r, kOgiveKind, 0x1018); return 0;
    case 2: KindAxisDefault(r, kOgiveAxes); return 0;
    case kProcessDataItem: BinningProcess(r); return 0;
    case kBinInfoItem: BinningOptions(r, kOgiveKind); return 0;
    default: return DefaultLineParts(r);
  }
}
