// Box value labels and summation labels. See box_labels.h.
#include "chart/kinds/2d/box_labels.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "chart/axes/axis_titles.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_labels.h"
#include "chart/axes/value_label_placement.h"
#include "chart/axes/value_label_text.h"
#include "chart/engine/build_state.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/box_builder.h"
#include "chart/kinds/2d/kind_predicates.h"

namespace {

// Works out the numbers a box label shows, turns them into text and hangs the label on the box's
// value end. SetBoxLabelElement does this for an element that already exists in r->element, and it
// needs r->labelFormat loaded beforehand by GetBoxLabelFormat. SetSummationLabel reuses it by
// making its own element and putting the last box's saved coordinates back into the record. A
// suppressed label is no error: the result is 0 and r->element is -1, so callers have to check the
// element before touching it.
constexpr uint32_t kLabelResetOffsets = 0x4;
constexpr int8_t kPlaceFirstSegment = 2;
constexpr int32_t kLabelMargin = 1024;  // 4 points

// Gives a copy: changing it does not reach the record, while a change to r->labelOptions shows up
// at the next call.
ShowValues Options(const BoxBuildRec* r) {
  ShowValues v;
  std::memcpy(&v, r->labelOptions, sizeof v);
  return v;
}

// The user box's side by edge code (0 top, 1 left, 2 bottom, 3 right).
double Side(const double box[4], int16_t edge) { return box[edge & 3]; }

void GiveBack(BoxBuildRec* r) {
  DropPartElement(r->element);
  r->element = -1;
}

}  // namespace

// A reset clears the offsets both in the record and in the stored format, so later reads of that
// cell find them at zero too. Negative results of the format calls are not passed on.
int16_t GetBoxLabelFormat(BoxBuildRec* r, int16_t series) {
  int16_t err = GetFormat(kValueLabelPart, series, r->category, &r->labelFormat, sizeof r->labelFormat);
  if (err > 0) return err;
  if (Options(r).flags & kLabelResetOffsets) {
    r->labelFormat.hOffset = r->labelFormat.vOffset = 0;
    err = SetFormat(kValueLabelPart, series, r->category, &r->labelFormat, sizeof r->labelFormat);
    if (err > 0) return err;
  }
  return 0;
}

// Measures the first box of a slot running from 0 to 65536, which is 0 to 1 on the category axis.
// The absolute value covers axes that run the other way.
int32_t GetBoxWidth(const BoxBuildRec* r) {
  BoxSides sides{};
  sides.position = 1;
  sides.spacing = r->placement.spacing;
  sides.gap = r->placement.gap;
  sides.slotStart = 0;
  sides.slotEnd = kCategorySlot;
  GetBoxSides(&sides);
  int32_t left = 0, right = 0;
  UserToLarge(sides.left / 65536.0, &left, &r->second);
  UserToLarge(sides.right / 65536.0, &right, &r->second);
  return std::abs(right - left);
}

// Uses the clipped user box, so only the visible part counts. A length of 3000 gives 1976; 1024 or
// less gives 0, which SetWrapWidth's callers take as no wrapping.
int32_t GetBoxLength(const BoxBuildRec* r) {
  int32_t from = 0, to = 0;
  UserToLarge(r->horizontal ? r->left : r->top, &from, &r->first);
  UserToLarge(r->horizontal ? r->right : r->bottom, &to, &r->first);
  const int32_t length = std::abs(to - from);
  return length > kLabelMargin ? length - kLabelMargin : 0;
}

int32_t SetWrapWidth(const BoxBuildRec* r, const ShowValues& options) {
  // Only a label turned by rotation 1 or 3 on a top or bottom edge is limited by the box's width.
  const bool across = (r->edge == kEdgeTop || r->edge == kEdgeBottom) && (options.rotation == 1 || options.rotation == 3);
  int32_t width = 0;
  if (options.location == kPlaceOutside) {
    if (!across) return 0;
    // Outside the box the label may also use the spacing: width 6000 with spacing 50 gives 9000,
    // less the margin 7976. Spacing -100 gives 0 and so no wrapping.
    width = int32_t(std::trunc(double(GetBoxWidth(r) * (r->placement.spacing + 100)) / 100.0));
  } else {
    if (!across) return GetBoxLength(r);
    width = GetBoxWidth(r);
  }
  return width > kLabelMargin ? width - kLabelMargin : 0;
}

int16_t SetBoxLabelElement(BoxBuildRec* r, int16_t summation) {
  // Has to run first, as it sets r->box and the edge code that the value choice, the wrap width
  // and the placement below depend on.
  NormalUserBox(r);
  LargeRect box = r->box;
  NormalLRect(&box);
  ShowValues options = Options(r);
  const bool horizontal = r->horizontal != 0;
  const Axis& vertical = horizontal ? r->second : r->first;
  const Axis& across = horizontal ? r->first : r->second;
  double first = 0, second = 0;
  const bool stacked = (theGeneral.flags & kGeneralStacked) != 0;
  // For content below 9 the top of a stacked box would be the sum so far, so the raw value is
  // taken instead. This path does not go through the segment and clipping tests below; summation
  // labels always do.
  if (stacked && options.content < 9 && !summation) {
    // The series' own value, not the top of the stack.
    first = r->raw;
    Pow10ByAxis(&first, &r->first);
  } else {
    const int16_t edge = r->edge;
    const bool upright = edge == 0 || edge == 2;
    const Axis& axis = upright ? vertical : across;
    // Picks the segment of the axis the edge lies on: top or bottom of a column and left or right
    // of a bar belong to the first axis, the other edges to the second.
    const int16_t segment = upright == !horizontal ? r->firstSegment : r->secondSegment;
    const double clippedBox[4] = {r->top, r->left, r->bottom, r->right};
    // Side masks the code with 3, so edge + 2 is the opposite side: 3 (right) becomes 5, which is
    // read as 1 (left).
    double valueEnd = Side(r->unclipped, edge), baseEnd = Side(r->unclipped, int16_t(edge + 2));
    double clippedEnd = Side(clippedBox, edge);
    // On a log axis the box is held in exponents; they are turned back into plain values before
    // being compared and shown.
    if (axis.options & kAxisLog) {
      Pow10ByAxis(&valueEnd, &axis);
      Pow10ByAxis(&clippedEnd, &axis);
      if (r->floating) Pow10ByAxis(&baseEnd, &axis);
    }
    if (options.location == kPlaceFirstSegment && segment > 0) {
      GiveBack(r);
      return 0;
    }
    // A box cut short has no visible value end to hang the label on: with value 120 on an axis
    // ending at 100, clippedEnd is 100 and the label is given back.
    if ((options.location == kPlaceInsideEnd || options.location == kPlaceOutside) &&
        std::fabs(valueEnd) > std::fabs(clippedEnd)) {
      GiveBack(r);
      return 0;
    }
    first = valueEnd;
    // Segmentation boxes show their secondary value, or its sum in a summation label; floating
    // boxes show both ends, base first.
    if (r->segmentation) {
      second = summation ? r->runningSum : r->secondValue;
    } else if (r->floating) {
      first = baseEnd;
      second = valueEnd;
    } else if (r->cake && !summation) {
      const int8_t c = options.content;
      // These contents show the level reached, the others only the step: a box from 30 to 45 gives
      // 45 or 15. Content 1 gives the step for kCakeKind and the level for other build-up kinds.
      const bool keep = c == 2 || c == 4 || c == 5 || c == 8 || c == 10 || (c == 1 && theChartType != kCakeKind);
      if (!keep) first = valueEnd - baseEnd;
    }
  }
  const int16_t series = summation ? r->summationSeries : r->series;
  std::string text = MakeShowValueString(&first, &second, r->labelFormat.text, options, r->category, series, nullptr);
  ElementRec* e = ElementAt(theEHH, r->element);
  e->flags |= kElemText;
  const int32_t wrap = SetWrapWidth(r, options);
  e->defining.left = 0;
  e->defining.right = wrap;
  SetTickLabelTextInfo(e, &r->labelFormat.text, 0);
  if (int16_t err = AddChartLabel(theEHH, text.c_str(), r->element, theFirstTime)) return err;
  // Cleared only once a label has been added, so a failed first attempt leaves the flag set for
  // the next.
  theFirstTime = 0;
  if (int16_t err = SetShowValue(r->element, &box, r->edge, &options, wrap)) return err;
  // Looked up again because the calls in between work on the same element list; the earlier
  // pointer is not relied on after them.
  e = ElementAt(theEHH, r->element);
  if (options.location == kPlaceMouseOver) {
    e->kind = kKindValueLabel;
    e->classProc = ValueLabelClassRef();
  } else {
    e->kind = kKindLabel;
    e->classProc = LabelClassRef();
  }
  return 0;
}

// Relies on clippedCopy and computedCopy holding the category's last box. Only the location byte
// is put back on return; the record's user box, unclipped box, element and summationSeries stay
// changed.
int16_t SetSummationLabel(BoxBuildRec* r) {
  int16_t n = -1;
  if (NewPartElement(kKindLabel, &n)) return kChartCannotStore;
  r->element = n;
  // The number lies past the real series, so the label's format is kept apart from theirs: with 3
  // series, series 2 of kCakeKind gives 5, while other kinds give 4.
  r->summationSeries = int16_t(theChartType == kCakeKind ? r->series + theNumSeries : theNumSeries + 1);
  // Byte 36 is the location that Options reads. It is forced to outside for this label, and every
  // return after this point must go through restore or later box labels would inherit it.
  const int8_t keptLocation = int8_t(r->labelOptions[36]);
  r->labelOptions[36] = uint8_t(kPlaceOutside);
  auto restore = [&](int16_t err) {
    r->labelOptions[36] = uint8_t(keptLocation);
    return err;
  };
  // The label hangs off the last box as it was clipped and computed.
  r->top = r->clippedCopy[0];
  r->left = r->clippedCopy[1];
  r->bottom = r->clippedCopy[2];
  r->right = r->clippedCopy[3];
  std::memcpy(r->unclipped, r->computedCopy, sizeof r->computedCopy);
  if (int16_t err = GetBoxLabelFormat(r, r->summationSeries)) {
    GiveBack(r);
    return restore(err);
  }
  if (int16_t err = SetBoxLabelElement(r, 1)) return restore(err);
  // A suppressed label has left -1 here, which must not be used to look up an element.
  if (r->element >= 0) {
    r->runningSum = 0;
    MoveText(ElementAt(theEHH, r->element), LargePoint{r->labelFormat.vOffset, r->labelFormat.hOffset});
    SetChartInfo(r->element, kValueLabelPart, r->summationSeries, r->category);
  }
  return restore(0);
}
