// Pie labels, the donut hole and the sum label. See pie_labels.h.
#include "chart/kinds/round/pie_labels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "chart/axes/axis_titles.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_labels.h"
#include "chart/axes/value_label_text.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "drawkit/element_bounds.h"

namespace {

// Turns each category's share of its series into a label on the round charts, and adds the hole
// and the sum label. BuildPieLabels takes one PieLabelState through series and then categories:
// the angles give an anchor, the measured text gives offsets, and both feed the rectangle handed
// to SetShowValue. The start angle is carried from one category to the next, so categories must be
// taken in order, labelled or not. BuildDonutHole and BuildSumLabel stand apart and read the pie
// options for themselves.
constexpr int16_t kCategoryAccess = 4096;
constexpr int32_t kCentredWidening = 128000;

// Edge[orientation block][row: anchor left, level, right][column: above, level, below].
constexpr uint16_t kEdge[2][3][3] = {
    {{1, 1, 1}, {0, 0xFFFF, 2}, {3, 3, 3}},
    {{0, 1, 2}, {0, 0xFFFF, 2}, {0, 3, 2}},
};

bool SeriesInLabelInfo() { return theChartType == kStackedPieKind || theChartType == kMultiPieKind; }
// Only the multi-pie chart keys its formats by series; the other kinds use 0, so one category
// shares a label format across all rings.
int16_t LabelSeriesKey(const PieLabelState* l) { return theChartType == kMultiPieKind ? l->series : int16_t(0); }

int Side(int32_t a, int32_t centre) { return a < centre ? 0 : a == centre ? 1 : 2; }

void SetEndAngle(PieLabelState* l) {
  const double value = l->categoryValue.number.value;
  // The ratio is taken before narrowing to double, so a sum beyond a double's range can still give
  // a share. A zero sum gives no sweep. Value 25 of sum 100 from angle 0 ends at pi / 2.
  l->endAngle = l->seriesSum != 0 ? l->startAngle + 2 * M_PI * double(value / l->seriesSum) : l->startAngle;
}

}  // namespace

int16_t NewPieLabelElement(const TextElement& text, const char* labelText, bool valueLabel, int16_t* element,
                           int32_t* width, int32_t* height) {
  int16_t n;
  if (NewPartElement(valueLabel ? int16_t(kKindValueLabel) : int16_t(kKindLabel), &n)) return kChartCannotStore;
  *element = n;
  ElementRec* e = ElementAt(theEHH, n);
  e->flags |= kElemText;
  e->defining = LargeRect{0, 0, 0, 0};  // no wrap limit
  SetTickLabelTextInfo(e, &text, 0);
  if (int16_t err = AddChartLabel(theEHH, labelText, n, theFirstTime)) return err;
  theFirstTime = 0;
  // Looked up again because AddChartLabel works on the same table. The size is read from the
  // defining rectangle, which was empty before that call.
  e = ElementAt(theEHH, n);
  *width = e->defining.right - e->defining.left;
  *height = e->defining.bottom - e->defining.top;
  return 0;
}

void SetPieLabelFrame(PieLabelState* l) {
  const LargeRect& f = theChart.plotFrame;
  l->halfWidth = (f.right - f.left) / 2;
  l->halfHeight = (f.bottom - f.top) / 2;
  l->centreH = (f.right + f.left) / 2;
  l->centreV = (f.bottom + f.top) / 2;
}

int16_t InitPieLabels(PieLabelState* l, PieBuildState* s) {
  SetPieLabelFrame(l);
  int16_t err = GetFormat(kPieLabelSettingsItem, 0, 0, &l->settings, sizeof l->settings);
  if (err > 0) return err;
  AdjustShowValues(&l->settings);
  err = GetFormat(kPieOptionsItem, 0, 0, &l->options, sizeof l->options);
  if (err > 0) return err;
  l->ringCount = s->ringCount;
  return 0;
}

int16_t InitPieLabelSeries(PieLabelState* l) {
  // A series that cannot be opened is no error here: the flag is 0, the function returns 0 and
  // BuildPieLabels passes over the series.
  l->seriesHasData = InitGetCategory(&l->reader, kCategoryAccess, l->series) == 0;
  if (!l->seriesHasData) return 0;
  l->startAngle = l->options.referenceAngle.get() / kDegreesPerRadian;
  return WideSumSeries(kCategoryAccess, l->series, &l->seriesSum);
}

// Returns 0 when the category takes up an angle, -1 when it has no usable number, and a positive
// error otherwise. The text can still be empty on 0; the caller then moves the angle on without
// making a label.
int16_t InitPieLabelCat(PieLabelState* l) {
  l->labelThisCategory = 0;
  l->labelText[0] = 0;
  if (GetCategory(&l->reader, l->category, &l->categoryValue) || !isOKNumber(&l->categoryValue)) return -1;
  // Copied out and back: the cell's number lies unaligned in its packed record.
  const double value = std::fabs(l->categoryValue.number.value);
  l->categoryValue.number.value = value;
  int16_t err = GetFormat(-kPieLabelPart, l->category, LabelSeriesKey(l), &l->labelFormat, sizeof l->labelFormat);
  if (err > 0) return err;
  // Clears the offsets both in this record and in the stored format. The flag stays set because
  // later categories test it too; BuildPieLabels drops it at the end.
  if (l->settings.flags & kPieLabelResetOffsets) {
    l->labelFormat.hOffset = l->labelFormat.vOffset = 0;
    SetFormat(-kPieLabelPart, l->category, LabelSeriesKey(l), &l->labelFormat, sizeof l->labelFormat);
  }
  const double zero = 0;
  std::string text =
      MakeShowValueString(&value, &zero, l->labelFormat.text, l->settings, l->category, l->series, nullptr);
  text.resize(std::min<size_t>(text.size(), sizeof l->labelText - 1));
  std::memcpy(l->labelText, text.c_str(), text.size() + 1);
  l->labelThisCategory = !text.empty();
  return 0;
}

void DoOffCircle(PieLabelState* l) {
  SetEndAngle(l);
  l->middleAngle = (l->startAngle + l->endAngle) / 2;
  const double c = std::cos(l->middleAngle), s = std::sin(l->middleAngle);
  int32_t d = 0;
  GetSliceExplode(l->category, LabelSeriesKey(l), &d);
  double rh, rv;
  if (l->settings.location == kPieLabelOutside) {
    rh = l->halfWidth + l->settings.long32 + d;
    rv = l->halfHeight + l->settings.long32 + d;
  } else {
    const int16_t n = std::min(l->series, l->ringCount);
    // The radius is counted in ring widths and aims at the middle of the ring. A single pie gives
    // 0.5, half the radius; with a 50 percent hole it gives 0.75, midway between hole and rim.
    const double ring = (l->options.flags & kPieDonut) ? n - (1 - l->options.holeSize.get() / 100) / 2 : n - 0.5;
    rh = rv = int32_t(l->halfWidth * ring / l->ringCount + d);
  }
  // Angle 0 points up and grows clockwise, hence sine for h and minus cosine for v. A slice from 0
  // to pi, with radius 500 and centre 1000, 1000, is anchored at h 1500, v 1000.
  l->anchorH = int32_t(s * rh + l->centreH);
  l->anchorV = int32_t(-c * rv + l->centreV);
}

// Needs the measured size and the anchor. Away from the centre line the label extends outwards: an
// anchor on the left with width 200 gives offsetH -200, one on the right gives 0. The centred case
// leaves region as it was.
void DoRegionCase(PieLabelState* l) {
  const int32_t w = l->labelWidth, h = l->labelHeight;
  if (l->settings.location == kPieLabelCentred) {
    l->offsetH = -w / 2;
    l->offsetV = -h / 2;
    return;
  }
  // An anchor on the centre itself is treated as level with it both ways.
  const int across = Side(l->anchorH, l->centreH), down = Side(l->anchorV, l->centreV);
  l->offsetH = across == 2 ? 0 : across == 0 ? -w : -w / 2;
  l->region = int16_t(across == 2 ? 1 : across == 0 ? 4 : 2);
  l->offsetV = down == 2 ? 0 : down == 0 ? -h : -h / 2;
}

// Rotations 1 and 3 use the first block of the table, 2 and 4 the second. For an anchor right of
// and above the centre, rotation 1 gives edge 3 and rotation 2 gives edge 0.
void SetPieValueEdge(PieLabelState* l) {
  int16_t orientation = l->settings.rotation;
  if (orientation < 1 || orientation > 4) orientation = 1;  // 5, automatic, and the unknown codes as 1
  const int block = (orientation == 2 || orientation == 4) ? 1 : 0;
  l->valueEdge = kEdge[block][Side(l->anchorH, l->centreH)][Side(l->anchorV, l->centreV)];
}

// Only centred labels use the offsets here: a copy of the label's rectangle is shifted by offset
// and anchor, then widened on all four sides. Other locations pass an empty rectangle at the
// anchor, so placement starts from a point.
void MakePiePositionRect(PieLabelState* l, LargeRect* out) {
  if (l->settings.location == kPieLabelCentred) {
    LargeRect r = ElementAt(theEHH, l->labelElement)->defining;
    OffsetLRect(&r, l->offsetH + l->anchorH, l->offsetV + l->anchorV);
    *out = LargeRect{r.top - kCentredWidening, r.left - kCentredWidening, r.bottom + kCentredWidening,
                     r.right + kCentredWidening};
  } else {
    *out = LargeRect{l->anchorV, l->anchorH, l->anchorV, l->anchorH};
  }
}

uint8_t MakeLabelsOn(const PieLabelState* l) {
  return uint8_t(l->settings.location == kPieLabelCentred || l->settings.location == kPieValueLabels
                     ? kPlaceCentred
                     : kPlaceOutside);
}

int16_t DoPieLabel(PieLabelState* l) {
  const bool valueLabel = l->settings.location == kPieValueLabels;
  if (int16_t err = NewPieLabelElement(l->labelFormat.text, l->labelText, valueLabel, &l->labelElement,
                                       &l->labelWidth, &l->labelHeight))
    return err;
  if (valueLabel) ElementAt(theEHH, l->labelElement)->partId = int16_t(l->labelElement - theNumCategories);
  DoOffCircle(l);
  DoRegionCase(l);
  SetPieValueEdge(l);
  LargeRect position;
  MakePiePositionRect(l, &position);
  OffsetLRect(&position, l->labelFormat.hOffset, l->labelFormat.vOffset);
  // SetShowValue is given a placement code in the location field. The pie's own code goes back
  // before the error test, because the same settings record serves the next label.
  const int8_t kept = l->settings.location;
  l->settings.location = int8_t(MakeLabelsOn(l));
  int16_t err = SetShowValue(l->labelElement, &position, int16_t(l->valueEdge), &l->settings);
  l->settings.location = kept;
  if (err) return err;
  SetChartInfo(l->labelElement, -kPieLabelPart, l->category, SeriesInLabelInfo() ? l->series : int16_t(0));
  return 0;
}

int16_t BuildPieLabels(PieBuildState* s) {
  PieLabelState l{};
  if (int16_t err = InitPieLabels(&l, s)) return err;
  if (l.settings.location != kPieNoLabels) {
    int16_t from = std::min(s->firstSeries, s->lastSeries), to = std::max(s->firstSeries, s->lastSeries);
    if (theChartType == kStackedPieKind && l.settings.location == kPieLabelCentred) from = 1;
    for (l.series = from; l.series <= to; l.series++) {
      if (int16_t err = InitPieLabelSeries(&l)) return err;
      if (!l.seriesHasData) continue;
      for (l.category = 1; l.category <= theNumCategories; l.category++) {
        if (int16_t err = Stop()) return err;
        int16_t err = InitPieLabelCat(&l);
        if (err < 0) continue;  // no usable value: no label and no angle
        if (err) return err;
        if (l.labelThisCategory) {
          // DoPieLabel sets endAngle through DoOffCircle. The other branch has to do it itself, or
          // the next category would start from a stale angle.
          if (int16_t e = DoPieLabel(&l)) return e;
        } else {
          SetEndAngle(&l);
        }
        l.startAngle = l.endAngle;
      }
    }
  }
  // Read afresh so that the changes AdjustShowValues made to l.settings do not reach the stored
  // item. The flag is dropped only after the categories have tested it, and also when labels are
  // off. A failed read just skips this step.
  ShowValues settings{};
  if (GetFormat(kPieLabelSettingsItem, 0, 0, &settings, sizeof settings) <= 0 &&
      (settings.flags & kPieLabelResetOffsets)) {
    settings.flags &= ~kPieLabelResetOffsets;
    SetFormat(kPieLabelSettingsItem, 0, 0, &settings, sizeof settings);
  }
  return 0;
}

int16_t BuildDonutHole(PieBuildState* s) {
  PieOptions options{};
  if (int16_t err = GetFormat(kPieOptionsItem, 0, 0, &options, sizeof options); err > 0) return err;
  if (!(options.flags & kPieDonut)) return 0;
  GraphicElement g{};
  if (int16_t err = GetFormat(-kDonutHolePart, s->firstSeries, 0, &g, sizeof g); err > 0) return err;
  const LargeRect& f = theChart.plotFrame;
  const double share = options.holeSize.get() / 100;
  const int32_t width = int32_t((f.right - f.left) * share), height = int32_t((f.bottom - f.top) * share);
  const int32_t left = (f.left + f.right - width) / 2, top = (f.top + f.bottom - height) / 2;
  int16_t n;
  if (NewPartElement(kKindOval, &n)) return kChartCannotStore;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.graphic = g;
  e->defining = LargeRect{top, left, top + height, left + width};
  SetRectBounds(theEHH, n);
  SetChartInfo(n, -kDonutHolePart, 1, SeriesInLabelInfo() ? s->firstSeries : int16_t(0));
  return 0;
}

// Moves both rectangles together so they stay in step. It runs after SetShowValue has placed the
// sum label, whereas DoPieLabel adds its offsets to the position beforehand.
void ApplydHdV(PieLabelState* l) {
  ElementRec* e = ElementAt(theEHH, l->labelElement);
  OffsetLRect(&e->defining, l->labelFormat.hOffset, l->labelFormat.vOffset);
  OffsetLRect(&e->bounds, l->labelFormat.hOffset, l->labelFormat.vOffset);
}

int16_t BuildSumLabel(PieBuildState* s) {
  PieOptions options{};
  if (int16_t err = GetFormat(kPieOptionsItem, 0, 0, &options, sizeof options); err > 0) return err;
  if (!(options.flags & kPieSumLabel)) return 0;
  PieLabelState l{};
  if (int16_t err = GetFormat(-kSumLabelPart, s->firstSeries, 0, &l.labelFormat, sizeof l.labelFormat); err > 0)
    return err;
  double sum = 0;
  if (int16_t err = SumSeries(kCategoryAccess, s->firstSeries, &sum)) return err;
  std::memcpy(&l.settings, &l.labelFormat, sizeof l.settings);
  l.settings.location = kPieLabelOutside;
  l.settings.content = 1;
  l.settings.long32 = 0;
  l.settings.rotation = 1;
  const std::string text = MakeShowValueString(&sum, nullptr, l.labelFormat.text, l.settings, 0, 0, nullptr);
  if (text.empty()) return 0;
  if (int16_t err = NewPieLabelElement(l.labelFormat.text, text.c_str(), false, &l.labelElement, &l.labelWidth,
                                       &l.labelHeight))
    return err;
  if (int16_t err = SetShowValue(l.labelElement, &theChart.plotFrame, 0, &l.settings)) return err;
  ApplydHdV(&l);
  SetChartInfo(l.labelElement, -kSumLabelPart, 1, SeriesInLabelInfo() ? s->firstSeries : int16_t(0));
  return 0;
}
