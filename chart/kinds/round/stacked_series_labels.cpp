// Stacked-pie series labels. See stacked_series_labels.h.
#include "chart/kinds/round/stacked_series_labels.h"

#include <cstring>

#include "chart/axes/axis_titles.h"
#include "chart/axes/part_elements.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/pie_labels.h"
#include "drawkit/element_bounds.h"
#include "formula/format_value.h"

// The routines share the pie labels' names; they live in a namespace of
// their own so that the two sets stay apart.
namespace stacked {
namespace {

constexpr int16_t kSeriesNameAccess = 16384;
constexpr int32_t kLabelGap = 512;  // 2 points

// Sets the frame values and options that hold for the whole chart, so it runs once, before the
// series loop. A negative GetFormat result is no error here and becomes 0.
int16_t InitPieLabels(PieLabelState* l) {
  SetPieLabelFrame(l);
  int16_t err = GetFormat(kPieOptionsItem, 0, 0, &l->options, sizeof l->options);
  return err > 0 ? err : 0;
}

// The series' formats and name; 0, an error, or -1 when the series has no
// name reader.
int16_t InitPieLabelSeries(PieLabelState* l) {
  if (InitGetCategory(&l->reader, kSeriesNameAccess, 0)) return -1;
  int16_t err = GetFormat(-kPieSeriesLabelPart, l->series, 0, l->seriesLabelFormat, sizeof l->seriesLabelFormat);
  if (err > 0) return err;
  err = GetFormat(-kPieLeaderPart, l->series, 0, l->leaderFormat, sizeof l->leaderFormat);
  if (err > 0) return err;
  // Emptied first, so that a series whose name cannot be read gets an empty label and still its
  // leader line, not the previous series' name.
  l->labelText[0] = 0;
  if (GetCategory(&l->reader, l->series, &l->categoryValue)) return 0;
  if (isOKNumber(&l->categoryValue)) FormatNumber(&l->categoryValue);
  // The search stops one short of the field's size, so a text without a terminating zero is cut
  // there and the zero is added below.
  const size_t length = strnlen(l->categoryValue.text, sizeof l->categoryValue.text - 1);
  std::memcpy(l->labelText, l->categoryValue.text, length);
  l->labelText[length] = 0;
  return 0;
}

// Stores the element's number and its measured width and height in the state; MakePiePositionRect
// needs all three.
int16_t InitPieLabelElement(PieLabelState* l) {
  TextElement text;
  std::memcpy(&text, l->seriesLabelFormat, sizeof text);
  return NewPieLabelElement(text, l->labelText, false, &l->labelElement, &l->labelWidth, &l->labelHeight);
}

int16_t InitPieLineElement(PieLabelState* l) {
  int16_t n;
  if (NewPartElement(kKindLine, &n)) return kChartCannotStore;
  l->lineElement = n;
  std::memcpy(&ElementAt(theEHH, n)->attr.graphic, l->leaderFormat, sizeof(GraphicElement));
  return 0;
}

void MakePiePositionRect(PieLabelState* l) {
  const int16_t direction = l->options.seriesLabelsDirection;
  const double sign = direction == 2 || direction == 3 ? 1 : -1;
  // With equal rings this is two thirds of the way through ring number series. For centreV 10000,
  // halfHeight 3000 and three series, series 1 on the lower side lies at 10000 + 3000 x 0.667 / 3,
  // truncated to 10666.
  const int32_t y = int32_t(l->centreV + sign * l->halfHeight * (l->series - 0.3333333333333333) / theNumSeries);
  const bool right = direction == 1 || direction == 2;
  const LargeRect& f = theChart.plotFrame;
  ElementRec* label = ElementAt(theEHH, l->labelElement);
  LargeRect r;
  r.left = right ? f.right + kLabelGap : f.left - kLabelGap - l->labelWidth;
  r.right = r.left + l->labelWidth;
  // The line meets the label at two fifths of its height from the top, not at its middle.
  r.top = int32_t(y - 0.4 * l->labelHeight);
  r.bottom = r.top + l->labelHeight;
  l->region = int16_t(right ? 1 : 4);
  label->attr.text.alignment = uint8_t(l->region);
  // The label is made at (0, 0): moving it by its new top-left corner and
  // its stored offset moves its origin and bounds with it.
  LargePoint offset;
  std::memcpy(&offset, l->seriesLabelFormat + 32, sizeof offset);
  MoveText(label, LargePoint{r.top - label->defining.top + offset.v, r.left - label->defining.left + offset.h});
  label = ElementAt(theEHH, l->labelElement);
  GraphicElement line;
  std::memcpy(&line, l->leaderFormat, sizeof line);
  // Half the pen's width plus the gap: a pen of 256 ends 640 short of the label.
  const int32_t clearance = line.penWidth / 2 + kLabelGap;
  ElementRec* e = ElementAt(theEHH, l->lineElement);
  e->defining.top = e->defining.bottom = y;
  e->defining.left = l->centreH;
  // Read after the move, so the line reaches to where the stored offset put the label. The offset
  // changes only this outer end; the line's height stays y.
  e->defining.right = right ? label->defining.left - clearance : label->defining.right + clearance;
}

// The order matters: both elements must exist before they are placed, and the bounds are set last,
// from the final coordinates.
int16_t DoPieLabel(PieLabelState* l) {
  if (int16_t err = InitPieLabelElement(l)) return err;
  if (int16_t err = InitPieLineElement(l)) return err;
  MakePiePositionRect(l);
  SetChartInfo(l->labelElement, -kPieSeriesLabelPart, l->series, 0);
  SetChartInfo(l->lineElement, -kPieLeaderPart, l->series, 0);
  SetLineBounds(theEHH, l->lineElement);
  SetRectBounds(theEHH, l->labelElement);
  return 0;
}

}  // namespace
}  // namespace stacked

int16_t BuildStackedSeriesLabels() {
  PieLabelState l{};
  if (int16_t err = stacked::InitPieLabels(&l)) return err;
  // Direction 0 turns the series labels off.
  if (l.options.seriesLabelsDirection == 0) return 0;
  for (l.series = 1; l.series <= theNumSeries; l.series++) {
    int16_t err = stacked::InitPieLabelSeries(&l);
    // A series without a name reader is passed over and the loop goes on; a positive error ends
    // the build.
    if (err < 0) continue;
    if (err) return err;
    if ((err = stacked::DoPieLabel(&l))) return err;
  }
  return 0;
}
