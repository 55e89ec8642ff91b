// The bubble chart kind. See bubble_kind.h.
//
// Item 150 is stored only when its bytes change, so that a plain rebuild
// leaves the chart clean.
#include "chart/kinds/round/bubble_kind.h"

#include <cstring>

#include "chart/axes/axis_lines.h"
#include "chart/axes/axis_titles.h"
#include "chart/axes/chart_back.h"
#include "chart/axes/data_symbols.h"
#include "chart/axes/grids_ticks.h"
#include "chart/axes/label_rotation.h"
#include "chart/axes/layering.h"
#include "chart/axes/symbol_values.h"
#include "chart/axes/tick_labels.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/2d/error_bars.h"
#include "chart/kinds/2d/line_builder.h"
#include "chart/kinds/round/bubbles.h"

namespace {

// When this bit is set in the general flags, BuildBubbleChart leaves out the back, grids, axes,
// tick labels and titles and starts with the error bars.
constexpr uint32_t kGeneralDataOnly = 0x4000;
// At 256 units to the point, 5120 is the gap between the right edge of the plot frame and the
// start of the legend axis line.
constexpr int32_t kLegendDistance = 5120;  // 20 points
constexpr uint8_t kSpecialLine = 112, kSpecialFill = 106;

bool Special() { return (theGeneral.flags & kGeneralSpecialColors) != 0; }

// The request's series number is the axis id, and it is copied into the record. The default range
// runs from 0 to 10 in major steps of 2, which gives five intervals.
void AxisDefault(FormatRequest* r) {
  Axis a{};
  GetDefaultGraphic(a.line, 0);
  if (Special()) a.line[3] = kSpecialLine;
  a.options = 0x3C04;
  // Axes 2 and 4 carry one more option bit than the others, so their options come to 0x3D04.
  if (r->series == 2 || r->series == 4) a.options |= 0x100;
  a.maximum.set(10);
  a.minimum.set(0);
  a.majorStep.set(2);
  a.minorDivisions = 4;
  a.crossing.set(0);
  a.present = 1;
  a.axisId = r->series;
  AnswerRecord(r, &a, sizeof a);
}

// The record is laid out by byte offset in a zeroed buffer. The wider fields go in through memcpy,
// which avoids writing through a cast pointer.
void ShowValuesDefault(FormatRequest* r) {
  uint8_t v[64] = {};
  v[36] = v[37] = v[38] = 1;
  const int32_t one = 1;
  const int16_t word = 1;
  std::memcpy(v + 52, &one, 4);
  std::memcpy(v + 56, &word, 2);
  AnswerRecord(r, v, sizeof v);
}

void LabelInfoDefault(FormatRequest* r) {
  uint8_t v[24] = {};
  const int32_t twelve = 12;
  const int16_t five = 5;
  std::memcpy(v, &twelve, 4);
  std::memcpy(v + 4, &five, 2);
  std::memcpy(v + 6, &five, 2);
  AnswerRecord(r, v, sizeof v);
}

void GraphicDefault(FormatRequest* r, int16_t series) {
  uint8_t g[30] = {};
  GetDefaultGraphic(g, series);
  AnswerRecord(r, g, sizeof g);
}

// The frame starts from the default graphic of series 0. With special colours on, both the fill
// and line colours are replaced; otherwise the fill pattern and fill colour are set and the line
// colour stays as it came.
void FrameDefault(FormatRequest* r) {
  GraphicElement g{};
  GetDefaultGraphic(reinterpret_cast<uint8_t*>(&g), 0);
  if (Special()) {
    g.fillForeColor = kSpecialFill;
    g.lineForeColor = kSpecialLine;
  } else {
    g.fillPattern = 2;
    g.fillForeColor = 0;
  }
  AnswerRecord(r, &g, sizeof g);
}

void OptionsDefault(FormatRequest* r) {
  const BubbleOptions o = DefaultBubbleOptions();
  AnswerRecord(r, &o, sizeof o);
}

// Reads item 150 for an edit: a default serves; false when it cannot be read.
bool ReadForEdit(BubbleOptions* o) { return ReadBubbleOptions(o) <= 0; }

}  // namespace

// The record is zeroed before the read, so a caller that goes on regardless of the result, as
// InitBubbles does, never meets leftover bytes of its own.
int16_t ReadBubbleOptions(BubbleOptions* o) {
  *o = BubbleOptions{};
  return GetFormat(kBubbleOptionsItem, 0, 0, o, sizeof *o);
}

int16_t StoreBubbleOptions(const BubbleOptions& o) { return StoreChangedFormat(kBubbleOptionsItem, &o, sizeof o); }

// The length has to be set first, because the axis line is then laid out from it.
BubbleOptions DefaultBubbleOptions() {
  BubbleOptions o{};
  o.largestSize = GetDefaultLegendAxisLength();
  GetDefaultLegendAxisPosition(&o.axisLine, o.largestSize);
  o.sizeMode = 2;
  o.flags = kBubbleFrameAutoSize | kBubbleFrameAutoPlace | kBubbleLegendHorizontal;
  o.gap = 2048;
  return o;
}

// A quarter of the shorter side of the plot frame: a frame 40000 high and 60000 wide gives 10000.
int32_t GetDefaultLegendAxisLength() {
  const LargeRect& f = theChart.plotFrame;
  const int32_t height = f.bottom - f.top, width = f.right - f.left;
  return (height < width ? height : width) / 4;
}

// Top and bottom are equal, which is how the resize functions recognise a horizontal line. With
// the frame's right edge at 60000 and a length of 10000, the line runs from 65120 to 75120 at the
// height of the frame's bottom.
void GetDefaultLegendAxisPosition(LargeRect* line, int32_t length) {
  const LargeRect& f = theChart.plotFrame;
  line->top = line->bottom = f.bottom;
  line->left = f.right + kLegendDistance;
  line->right = line->left + length;
}

// The sign of the id is dropped, so -2 and 2 get the same default. Items the bubble kind has no
// default of its own for go on to DefaultPart.
int16_t DefaultBubbleParts(FormatRequest* r) {
  switch (r->id < 0 ? -r->id : r->id) {
    case 1: KindGeneralDefault(r, kBubbleKind, 0x10198); return 0;
    case 2: AxisDefault(r); return 0;
    case 76: case 243: ShowValuesDefault(r); return 0;
    case 98: LabelInfoDefault(r); return 0;
    case kBubbleOptionsItem: OptionsDefault(r); return 0;
    case kBubblePart: GraphicDefault(r, r->series); return 0;
    case kSampleBubblePart: GraphicDefault(r, 1); return 0;
    case kSizeLegendAxisFrame: case kSizeLegendSampleFrame: FrameDefault(r); return 0;
    default: return DefaultPart(r);
  }
}

// Each row is an item id, a series and a record size. A negative result from InitPartFormat does
// not count as a failure; the first positive one ends the loop and is returned.
int16_t FormatBubbleChart() {
  struct Item {
    int16_t id, series;
    int32_t size;
  };
  static const Item kItems[] = {{1, 0, 58},    {-2, 3, 166}, {-2, 1, 166}, {-2, 5, 166}, {-3, 3, 36}, {-4, 1, 36},
                                {-3, 1, 36},   {-4, 3, 36},  {-5, 3, 36},  {-5, 1, 36},  {-6, 1, 36}, {-6, 3, 36}};
  for (const Item& i : kItems)
    if (int16_t err = InitPartFormat(i.id, i.series, 0, i.size); err > 0) return err;
  return 0;
}

// The steps run in a fixed order, and a nonzero result from nearly all of them ends the build at
// once. The script's curve builder comes after the lines and before the bubbles, while symbols and
// values follow the bubbles.
int16_t BuildBubbleChart() {
  const int16_t switched = (theGeneral.flags & kGeneralAxesSwitched) ? 1 : 0;
  int16_t err = 0;
  if (!(theGeneral.flags & kGeneralDataOnly)) {
    if ((err = BuildBack())) return err;
    if ((err = BuildGridsTicks(0))) return err;
    if ((err = BuildGridsTicks(1))) return err;
    if ((err = BuildAxes())) return err;
    if ((err = BuildTickLabels(switched))) return err;
    if ((err = RotateLabels(0, 4))) return err;
    if ((err = BuildTitles())) return err;
  }
  if ((err = BuildErrorBars())) return err;
  if ((err = BuildLines(switched))) return err;
  if ((err = CallScriptBuilder(&ScriptBuilders::buildCurve))) return err;
  err = BuildBubbles();
  // A result of 1 from the bubbles is let through, so symbols and values are still built.
  if (err && err != 1) return err;
  if ((err = BuildSymbols(switched))) return err;
  if ((err = BuildValues(switched))) return err;
  // This comes after every builder, so that the elements of part 45 already exist when they are
  // moved.
  MoveToLast(45);
  return 0;
}

// It goes on only when the item is really stored (result 0). A default is left alone, so this call
// does not turn it into a stored item.
void UpdateBubbleOptions() {
  BubbleOptions o{};
  if (ReadBubbleOptions(&o) != 0) return;
  // LargePoint takes the vertical value first, so height comes before width.
  o.frameSize = LargePoint{o.frame.bottom - o.frame.top, o.frame.right - o.frame.left};
  o.flags |= kBubbleFrameAutoPlace;
  StoreBubbleOptions(o);
}

// Here a default counts as no frame: the result is -1 and the caller's rectangle is left
// untouched.
int16_t GetBubbleLegendFrame(LargeRect* frame) {
  BubbleOptions o{};
  int16_t err = ReadBubbleOptions(&o);
  if (err) return err > 0 ? err : int16_t(-1);
  *frame = o.frame;
  return 0;
}

// The automatic flags change only when the user made the change. The axis line moves with the
// frame's top-left corner and keeps its length: from top 100, left 200 to top 130, left 190 it
// shifts 30 down and 10 to the left.
void SetBubbleLegendFrame(const LargeRect* oldFrame, const LargeRect* newFrame, uint16_t byUser) {
  BubbleOptions o{};
  if (ReadBubbleOptions(&o) != 0) return;
  if (byUser) {
    // Dragging the top or left edge changes both the corner and the size, so it clears both
    // automatic flags. Dragging the bottom or right edge clears the size flag alone.
    if (newFrame->top != oldFrame->top || newFrame->left != oldFrame->left) o.flags &= ~kBubbleFrameAutoPlace;
    if (newFrame->bottom - newFrame->top != oldFrame->bottom - oldFrame->top ||
        newFrame->right - newFrame->left != oldFrame->right - oldFrame->left)
      o.flags &= ~kBubbleFrameAutoSize;
  }
  o.frameSize = LargePoint{newFrame->bottom - newFrame->top, newFrame->right - newFrame->left};
  o.frame = *newFrame;
  // The offset is kept relative to the plot frame's corner, as a distance rather than a place in
  // the chart.
  o.frameOffset = LargePoint{newFrame->top - theChart.plotFrame.top, newFrame->left - theChart.plotFrame.left};
  const int32_t dv = newFrame->top - oldFrame->top, dh = newFrame->left - oldFrame->left;
  o.axisLine.top += dv;
  o.axisLine.bottom += dv;
  o.axisLine.left += dh;
  o.axisLine.right += dh;
  StoreBubbleOptions(o);
}

// A frame of unchanged size counts as a move and gives up automatic placing; any other frame gives
// up automatic sizing. The axis line is then centred in the new frame.
void ResizeBSFrame(const LargeRect* r) {
  BubbleOptions o{};
  if (!ReadForEdit(&o)) return;
  if (r->right - r->left == o.frame.right - o.frame.left && r->bottom - r->top == o.frame.bottom - o.frame.top)
    o.flags &= ~kBubbleFrameAutoPlace;
  else
    o.flags &= ~kBubbleFrameAutoSize;
  o.frame = *r;
  // The far end is computed as the near end plus L, so an odd length survives the halving: with L
  // at 5 and the centre at 100, the line runs from 98 to 103.
  const int32_t L = o.largestSize, cv = (r->top + r->bottom) / 2, ch = (r->left + r->right) / 2;
  if (o.flags & kBubbleLegendHorizontal)
    o.axisLine = LargeRect{cv, ch - L / 2, cv, ch - L / 2 + L};
  else
    o.axisLine = LargeRect{cv - L / 2, ch, cv - L / 2 + L, ch};
  StoreBubbleOptions(o);
}

// The largest bubble's diameter always equals the length of the line, so both are stored together.
void ResizeBSAxis(const LargeRect* line) {
  BubbleOptions o{};
  if (!ReadForEdit(&o)) return;
  o.axisLine = *line;
  o.largestSize = line->top == line->bottom ? line->right - line->left : line->bottom - line->top;
  StoreBubbleOptions(o);
}

// The shorter side decides, so a drag to 900 by 700 gives a diameter of 700. A horizontal axis
// line keeps its left end and a vertical one its bottom end.
void ResizeBSBubble(const LargeRect* r) {
  const int32_t w = r->right - r->left, h = r->bottom - r->top, s = w < h ? w : h;
  BubbleOptions o{};
  if (!ReadForEdit(&o)) return;
  o.largestSize = s;
  // The direction is read from the line itself, not from the horizontal flag.
  if (o.axisLine.top == o.axisLine.bottom)
    o.axisLine.right = o.axisLine.left + s;
  else
    o.axisLine.top = o.axisLine.bottom - s;
  StoreBubbleOptions(o);
}

// The hidden flag is tested first, so a hidden legend gives 0 even when it has samples. An error,
// or a legend without samples, gives -1.
int16_t GetBigBubSeries() {
  BubbleOptions o{};
  if (ReadBubbleOptions(&o) > 0) return -1;
  if (o.flags & kBubbleLegendHidden) return 0;
  return (o.flags & kBubbleLegendSamples) ? o.largestSample : int16_t(-1);
}
