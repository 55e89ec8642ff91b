// BuildErrorBars and the passes it shares with the statistics: the settings
// of each series, where a bar stands across its direction, its ends, the
// logarithms of a logarithmic axis, the caps and the element.
#include "chart/kinds/2d/error_bars.h"

#include <cmath>
#include <cstring>

#include "chart/axes/axis_breaks.h"
#include "chart/axes/part_elements.h"
#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/2d/axis_segments.h"
#include "chart/kinds/2d/box_builder.h"
#include "chart/kinds/2d/error_bar_columns.h"
#include "chart/kinds/2d/error_bar_settings.h"
#include "drawkit/poly_builder.h"

namespace {

// Draws error bars as poly-line elements and, in a separate mode, computes the statistics they
// depend on. One shared state holds the axes and the axis-wide settings; a nested run over
// directions, halves and series fills a fresh working record per series, then either stores
// statistics or goes through the categories. For a drawn bar one coordinate comes from its place
// across the direction and the other from its amount, after which logarithms, conversion to chart
// coordinates and caps follow. Drawing repeats the run for each axis segment, with just the
// horizontal and vertical axis records replaced.
constexpr uint32_t kGeneralErrorBars = 0x40;
constexpr uint32_t kGeneralXYData = 0x10000;
constexpr uint32_t kAxisOnTicks = 0x20000;

// Arrays are indexed by data direction, while horizontal and vertical are the chart's two drawn
// axes. An axisId of 0 means the direction carries no values and is passed over.
struct ErrorBarState {
  uint8_t stuff[kChartStuffSize];
  int16_t axisId[2] = {0, 0};
  bool secondPresent = false;
  Axis axis[2]{};
  Axis horizontal{}, vertical{};
  ErrorBarInfo2 axisRecord[2]{};
  BarPlacement placement{0, 100};
};

// settings is a copy of one half of record, so a change made in record has to be copied again
// before the amounts are used, as CalcErrorValues does.
struct SeriesPass {
  int16_t direction, half, series;
  ErrorBarInfo2 record;  // the series' settings, or the axis's when shared
  ErrorBarInfo settings;
  int16_t mode;
  bool allSeries, skip;
  uint32_t capLength;
  DataAccessRec reader[2];
  bool readerReady[2];
  DataAccessRec custom;
  bool customReady;
};

bool Flag(uint32_t f) { return (theGeneral.flags & f) != 0; }

Axis StuffAxis(const uint8_t* stuff, int16_t id) {
  Axis a{};
  // An id outside 0 to 6 gives a zeroed record that still carries the id, instead of a read beyond
  // those axes.
  if (id >= 0 && id <= 6) std::memcpy(&a, stuff + 58 + 166 * id, sizeof a);
  a.axisId = id;
  return a;
}

int16_t InitErrorBars(ErrorBarState* s) {
  std::memset(s->stuff, 0, sizeof s->stuff);
  GetChartStuff(s->stuff, theChartID);
  for (int16_t d = 0; d < 2; d++) {
    const int16_t index = GetValueAxisIndex(s->stuff, d);
    s->axisId[d] = index ? AxisID(index) : 0;
  }
  s->secondPresent = s->axisId[1] != 0;
  s->horizontal = StuffAxis(s->stuff, AxisID(3));
  s->vertical = StuffAxis(s->stuff, AxisID(1));
  for (int16_t d = 0; d < 2; d++) {
    if (!s->axisId[d]) continue;
    int16_t err = GetFormat(kAxisErrorItem, s->axisId[d], 0, &s->axisRecord[d], sizeof s->axisRecord[d]);
    // Only a positive answer stops the set-up; a negative one leaves the pass to go on with what
    // the record holds.
    if (err > 0) return err;
    s->axis[d] = StuffAxis(s->stuff, s->axisId[d]);
  }
  int16_t err = GetFormat(kBarPlacementItem, 0, 0, &s->placement, sizeof s->placement);
  return err > 0 ? err : 0;
}

int16_t ValueType(int16_t direction) { return direction ? 4864 : 4096; }

// Each direction and half has its own block of 256 types, with the series in the low byte:
// direction 1, minus half, series 4 gives 0x300 + 0x3200 + 4 = 0x3504. A series above 255 would
// run into the next block. The pass that fills the amounts and the pass that reads them must build
// the same number.
int16_t CustomType(int16_t direction, int16_t half, int16_t series) {
  const int16_t base = direction ? 0x300 : 0;
  const int16_t byHalf = half == kHalfPlus ? 0x3100 : half == kHalfMinus ? 0x3200 : 0x3000;
  return int16_t(base + byHalf + series);
}

int16_t InitEBSeries(const ErrorBarState* s, SeriesPass* p) {
  const int16_t d = p->direction;
  int16_t err = GetFormat(kSeriesErrorItem, int16_t(-s->axisId[d]), p->series, &p->record, sizeof p->record);
  if (err > 0) return err;
  // Mode and skip are taken from the series' own record before the axis record may replace it
  // below; the amounts and the cap length are taken after that.
  p->mode = p->record.mode;
  p->skip = HalfIsSkipped(p->mode, p->half);
  for (int16_t k = 0; k < 2; k++) {
    p->readerReady[k] = false;
    if (!s->axisId[k]) continue;
    p->reader[k] = DataAccessRec{};
    if ((err = InitGetValue(&p->reader[k], ValueType(k), p->series, &s->axis[k])) != 0) return err;
    p->readerReady[k] = true;
  }
  p->allSeries = (HalfOf(p->record, p->half).flags & kErrorAllSeries) != 0;
  if (p->allSeries) p->record = s->axisRecord[d];
  p->settings = HalfOf(p->record, p->half);
  p->capLength = p->record.capLength;
  return 0;
}

int16_t CalcErrorValues(const ErrorBarState* s, SeriesPass* p) {
  const int16_t kind = p->settings.kind;
  if (kind == kErrorVariable) return InitFakeError(CustomType(p->direction, p->half, p->series), p->settings.column);
  if (kind != kErrorDeviation && kind != kErrorStandardError) return 0;
  const SeriesStatistics st =
      SeriesValuesStatistics(ValueType(p->direction), p->series, p->allSeries, &s->axis[p->direction]);
  // The results go into the half inside record, because the whole record is written back; settings
  // is then refreshed from it.
  ErrorBarInfo& half = HalfOf(p->record, p->half);
  half.mean.set(st.mean);
  if (kind == kErrorDeviation) half.deviation.set(st.deviation);
  if (kind == kErrorStandardError) half.error.set(st.error);
  p->settings = half;
  const int16_t id = s->axisId[p->direction];
  const int16_t stored = p->allSeries ? SetFormat(kAxisErrorItem, id, 0, &p->record, sizeof p->record)
                                      : SetFormat(kSeriesErrorItem, int16_t(-id), p->series, &p->record, sizeof p->record);
  return stored >= 1 ? stored : 0;
}

// Whether a value lies outside the segment of the axis record (inclusive).
bool Outside(double x, const Axis& a) {
  double lo = a.minimum.get(), hi = a.maximum.get();
  // An axis segment may hold its limits in descending order, so they are sorted before the test.
  if (lo > hi) std::swap(lo, hi);
  return x < lo || x > hi;
}

// The test looks at the data values and not at the bar ends, so a bar whose point lies inside the
// segment is kept even when its ends reach beyond it.
bool ClipErrorBar(const ErrorBarState* s, const double value[2]) {
  const bool switched = Flag(kGeneralAxesSwitched);
  if (s->secondPresent)
    return Outside(value[0], switched ? s->vertical : s->horizontal) ||
           Outside(value[1], switched ? s->horizontal : s->vertical);
  return Outside(value[0], ItIsABarTypeChart(theChartType) ? s->horizontal : s->vertical);
}

bool BoxKind(ChartKind kind) {
  return KindHasAny(kind, kBarFamily | kColumnFamily | kCakeFamily);
}

// The bar's place across its direction: (h, v) of both ends, the across one set.
void SetErrorNonValue(const ErrorBarState* s, const SeriesPass* p, int16_t category, const double value[2],
                      double ends[2][2]) {
  const int16_t axisId = s->axisId[p->direction];
  if (Flag(kGeneralXYData)) {
    // With XY data the place across the bar is simply the point's value in the other direction.
    const double other = value[1 - p->direction];
    const int slot = axisId == AxisID(3) ? 1 : 0;  // along the horizontal axis: across is vertical
    ends[0][slot] = ends[1][slot] = other;
    return;
  }
  const int slot = s->axisId[0] != AxisID(3) ? 0 : 1;
  double across;
  if (BoxKind(theChartType)) {
    int16_t position = p->series;
    // An overlay of another kind than its base counts its boxes from its own first series, so
    // first series 4 and series 5 give position 2.
    if (AmIAnOverlay() && sOv.overlayKind != sOv.baseKind) position = int16_t(p->series - GetFirstSeries() + 1);
    double left, right, width;
    // A category is 65536 units wide here, so category 3 spans 131072 to 196608; sides at 2.2 and
    // 2.6 categories put the bar at 2.4.
    BoxSidesInSlot(BoxSeriesCount(), position, s->placement.spacing, s->placement.gap, (category - 1) * 65536.0,
                   category * 65536.0, &left, &right, &width);
    across = (left / 65536 + right / 65536) / 2.0;
  } else {
    const Axis& categoryAxis = slot == 0 ? s->horizontal : s->vertical;
    // Category 3 stands at 2.0 when categories sit on the ticks and at 2.5 when they sit between
    // them.
    across = category - ((categoryAxis.options & kAxisOnTicks) ? 1.0 : 0.5);
  }
  ends[0][slot] = ends[1][slot] = across;
}

// The logarithm on a logarithmic axis of the direction; false for an end
// that is then not a finite number (log of zero or less).
bool CheckLog(double* x, bool onDirectionAxis, const Axis& axis) {
  // Only the axis that carries the bar's values is converted, but the finite test covers both
  // coordinates. 1000 becomes 3, while 0 and negative values fail the test.
  if (onDirectionAxis && (axis.options & kAxisLog)) *x = std::log10(*x);
  return std::isfinite(*x);
}

int16_t CreateErrorBar(const ErrorBarState* s, const SeriesPass* p, int16_t category, double ends[2][2],
                       const uint8_t* format, int16_t partId) {
  const bool vertical = s->axisId[p->direction] == AxisID(1);
  bool usable[2] = {true, true};
  for (int e = 0; e < 2; e++) {
    usable[e] = CheckLog(&ends[e][0], !vertical, s->horizontal) && usable[e];
    usable[e] = CheckLog(&ends[e][1], vertical, s->vertical) && usable[e];
  }
  // One bad end drops the whole element: value 10 with amount 15 has its minus end at -5, so on a
  // logarithmic axis no bar is drawn.
  if (!usable[0] || !usable[1]) return 0;
  LargePoint at[2];
  for (int e = 0; e < 2; e++) {
    UserToLarge(ends[e][0], &at[e].h, &s->horizontal);
    UserToLarge(ends[e][1], &at[e].v, &s->vertical);
  }
  const int32_t item = OpenPolyListItem();
  if (item < 0) return kChartNoMemory;
  auto add = [](LargePoint q) { return AddPolyListItem(q) != 0; };
  bool failed = add(at[0]) || add(at[1]);
  const int32_t length = int32_t(p->capLength);
  auto cap = [&](LargePoint q) {
    LargePoint a = q, b = q;
    if (vertical) {
      // The second point is measured from the first, so an odd length is kept exactly: 5 gives -2
      // and +3 around the bar.
      a.h -= length / 2;
      b.h = a.h + length;
    } else {
      a.v -= length / 2;
      b.v = a.v + length;
    }
    return add(a) || add(b);
  };
  // In a separate half the other end is the data value itself, and it gets no cap.
  if (!failed && p->half != kHalfMinus) failed = cap(at[0]);
  if (!failed && p->half != kHalfPlus) failed = cap(at[1]);
  // The item is closed even after a failed add, because the close call stands first in the
  // condition. An empty item without a failure counts as success.
  if (ClosePolyListItem() <= 0 || failed) return failed ? kChartNoMemory : 0;
  int16_t n = -1;
  if (NewPartElement(kKindChartPolyLine, &n)) return kChartCannotStore;
  GraphicElement graphic;
  std::memcpy(&graphic, format, sizeof graphic);
  FinishPolyPart(n, item, graphic, partId, p->series);
  SetChartInfo(n, partId, p->series, category);
  return 0;
}

int16_t DoErrorBars(const ErrorBarState* s, SeriesPass* p, int16_t category) {
  const int16_t partId = ErrorBarPart(p->direction, p->mode);
  uint8_t format[32] = {};
  int16_t err = GetFormat(partId, p->series, category, format, sizeof format);
  if (err > 0) return err;
  // This byte is set just for deviation bars that have no stored format, so a stored format is
  // left as it is.
  if (err < 0 && p->settings.kind == kErrorDeviation) format[3] = 1;
  double value[2] = {0, 0};
  for (int16_t k = 0; k < (s->secondPresent ? 2 : 1); k++) {
    tCell cell{};
    // A category needs a value in each direction present, so a gap gives no bar, even for
    // deviation bars that are centred on the mean.
    if (!p->readerReady[k] || GetValue(&p->reader[k], category, &cell) != 0) return 0;
    value[k] = cell.number.value;
  }
  if (Flag(kGeneralClipAtBreaks) && ClipErrorBar(s, value)) return 0;
  double ends[2][2] = {};  // plus, minus: (h, v)
  SetErrorNonValue(s, p, category, value, ends);
  double plus, minus;
  DataAccessRec* custom = p->customReady ? &p->custom : nullptr;
  // A missing raw value or variable amount leaves out this bar and lets the pass go on.
  if (CalcErrorPos(p->settings, &p->reader[p->direction], custom, category, &plus, &minus, p->half)) return 0;
  const int slot = s->axisId[p->direction] == AxisID(1) ? 1 : 0;
  ends[0][slot] = plus;
  ends[1][slot] = minus;
  return CreateErrorBar(s, p, category, ends, format, partId);
}

bool SharedXColumn() { return theChartType == kScatter1XnYKind || theChartType == kScatterLine1XnYKind; }

int16_t Passes(ErrorBarState* s, bool precalculate) {
  for (int16_t d = 0; d < (s->secondPresent ? 2 : 1); d++) {
    if (!s->axisId[d]) continue;
    for (int16_t half = kHalfBoth; half <= kHalfMinus; half++) {
      bool drawnOnce = false;
      for (int16_t series = GetFirstSeries(); series <= GetLastSeries(); series++) {
        // The parentheses zero the whole record, so customReady stays false for kinds without
        // variable amounts.
        SeriesPass* p = new SeriesPass();
        p->direction = d;
        p->half = half;
        p->series = series;
        int16_t err = InitEBSeries(s, p);
        if (!err && !p->skip && p->settings.kind != kErrorNone) {
          // With one X column for all series, a shared deviation bar in that direction would come
          // out the same for each series, so one series draws it for this half.
          const bool once = SharedXColumn() && d == 1 && p->settings.kind == kErrorDeviation && p->allSeries;
          if (!(once && drawnOnce)) {
            if (precalculate) {
              err = CalcErrorValues(s, p);
              // The shared record is carried on to the next series and halves. Without this the
              // minus half would start from the old axis record and its store would wipe out the
              // plus half's new statistics.
              if (!err && p->allSeries) s->axisRecord[d] = p->record;
            } else {
              p->customReady = p->settings.kind == kErrorVariable &&
                               InitGetValue(&p->custom, CustomType(d, half, series), 0, &s->axis[d]) == 0;
              for (int16_t c = 1; c <= theNumCategories && !err; c++) err = DoErrorBars(s, p, c);
              if (once) drawnOnce = true;
            }
          }
        }
        delete p;
        if (err) return err;
      }
    }
  }
  return 0;
}

int16_t ErrorBarSegment(const Axis& vertical, const Axis& horizontal, void* context) {
  ErrorBarState* s = static_cast<ErrorBarState*>(context);
  s->vertical = vertical;
  s->horizontal = horizontal;
  // An overlay computes its statistics right here, ahead of drawing each segment.
  if (AmIAnOverlay())
    if (int16_t err = Passes(s, true)) return err;
  return Passes(s, false);
}

}  // namespace

int16_t ErrorBarPart(int16_t direction, int16_t mode) {
  static const int16_t parts[3][2] = {{-103, -104}, {-111, -112}, {-113, -114}};
  // Any mode other than 1 or 2 uses the symmetric row; direction 1 under mode 2 gives -114.
  const int16_t m = mode == 1 || mode == 2 ? mode : 0;
  return parts[m][direction ? 1 : 0];
}

int16_t ErrorBarPasses(bool precalculate) {
  ErrorBarState* s = new ErrorBarState();
  int16_t err = InitErrorBars(s);
  if (!err) err = Passes(s, precalculate);
  delete s;
  return err;
}

int16_t BuildErrorBars() {
  if (!Flag(kGeneralErrorBars)) return 0;
  ErrorBarState* s = new ErrorBarState();
  int16_t err = InitErrorBars(s);
  if (err) {
    delete s;
    return err;
  }
  err = ForEachAxisSegment(s->vertical, s->horizontal, ErrorBarSegment, s);
  delete s;
  return err > 0 ? err : 0;
}
