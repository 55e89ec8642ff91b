// Tick labels. See tick_labels.h.
#include "chart/axes/tick_labels.h"

#include <cmath>
#include <cstring>

#include "chart/axes/axis_breaks.h"
#include "chart/axes/axis_lines.h"
#include "chart/axes/date_axes.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/axes/label_rotation.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_list.h"
#include "chart/engine/axis_crossing.h"
#include "chart/engine/axis_scaling.h"
#include "chart/engine/build_state.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/overlay.h"
#include "drawkit/element_bounds.h"
#include "formula/format_value.h"
#include "formula/formatcodes.h"
#include "formula/formatengine.h"
#include "foundation/liststore.h"
#include "foundation/maths.h"
#include "foundation/unitext.h"

namespace {

// These three are tested in Axis::options and decide how category numbers relate to tick values;
// GetInPhase, StartCounter and MoveTextRect must read them alike.
constexpr uint32_t kAxisCountFromOne = 0x10;
constexpr uint32_t kAxisOnTicks = 0x20000;
constexpr uint32_t kAxisHalfMore = 0x4000000;
// A bit of theGeneral.flags, not of an axis's options.
constexpr uint32_t kGeneralXValues = 0x80;
// Passed to InitGetCategory in place of a data type, to read names.
constexpr int16_t kCategoryNames = 0x2000, kSeriesNames = 0x4000;

// The value bit wins over the series bit, and an axis with neither is a category axis. The item is
// both the key of the label records in the format list and the tag SetChartInfo puts on each
// label.
int16_t ItemOf(const Axis& a) {
  if (a.options & kAxisValue) return kValueLabelItem;
  if (a.options & kAxisSeries) return kSeriesLabelItem;
  return kCategoryLabelItem;
}

bool Reversed(const Axis& a) { return (a.options & kAxisReversed) != 0; }

// The room kept for the shown tick marks between the frame and the labels.
int32_t TickGap(int16_t axis) {
  // The result is the longer of the shown marks, not their sum: major 300 and minor 150 give 300.
  // Hidden marks and those with placement 4 take no room, and an unreadable length record gives 0.
  TickLength length{};
  if (GetFormat(kTickLengthItem, axis, 0, &length, sizeof length) > 0) return 0;
  int32_t gap = 0;
  for (int16_t kind : {kMajorTickMarks, kMinorTickMarks}) {
    GridTick gt{};
    if (GetFormat(int16_t(-kind), axis, 0, &gt, sizeof gt) > 0 || !gt.shown || gt.placement == 4) continue;
    gap = std::max(gap, kind == kMajorTickMarks ? length.major : length.minor);
  }
  return gap;
}

// The category (or series) whose label is due next on a category or series axis.
struct Counter {
  // at is the 1-based number handed to GetCategory, step is signed, direction is its sign alone,
  // and limit is the highest number that may get a label. active stays false for value axes, whose
  // labels come from the tick values.
  bool active = false;
  int32_t at = 0, step = 1, direction = 1, limit = 0;
  DataAccessRec reader{};
};

// 0 ready; 1 no labels for the axis; above 1 an error.
int16_t StartCounter(const Axis& a, Counter* c, bool onePass) {
  if (a.options & kAxisValue) return 0;
  c->active = true;
  // A label step of 0 (never scaled) counts as 1.
  c->step = std::max<int32_t>(a.labelStep, 1) * (a.thinning + 1);
  c->direction = 1;
  // A reversed axis runs through its names backwards, so step and direction turn negative
  // together. With labelStep 2 and thinning 1 the step is 2 * (1 + 1) = 4, and -4 when reversed.
  if (Reversed(a)) {
    c->step = -c->step;
    c->direction = -1;
  }
  bool series = (a.options & kAxisSeries) != 0;
  // This kind counts two numbers per series. The doubled step goes with the doubled limit below:
  // three series use numbers 1, 3 and 5 with a limit of 6.
  if (series && theChartType == kRTVectorKind) c->step *= 2;
  int16_t err = InitGetCategory(&c->reader, series ? kSeriesNames : kCategoryNames, 0);
  // Data selected without a column (or row) of names have none to show: the
  // axis goes without labels, and the chart is built all the same.
  if (err) return series || onePass || err == kListNoItem ? 1 : err;
  // A reversed axis starts from its minimum. With labels on the ticks and counting from zero, a
  // minimum of 4 belongs to category 5, hence the extra 1; GetInPhase takes it off again.
  if (Reversed(a)) {
    c->at = int32_t(std::trunc(a.minimum.get()));
    if ((a.options & kAxisOnTicks) && !(a.options & kAxisCountFromOne)) c->at += 1;
  } else {
    c->at = 1;
  }
  // The skip counts single categories, not label steps: a skip of 2 starts a forward axis at 3,
  // and a reversed one that would start at 5 also at 3.
  c->at += a.firstTickSkip * c->direction;
  c->limit = series ? (theChartType == kRTVectorKind ? 2 * theNumSeries : theNumSeries) : theNumCategories;
  return 0;
}

// The entry that belongs to the counter's category, from the current one on.
const TickListEntry* GetInPhase(const Counter& c, const TickListEntry* from, const TickListEntry* last,
                                const Axis& a) {
  // Turns the 1-based number into the value of its tick. Forward, category 5 belongs to tick 4;
  // reversed with labels between ticks, to tick 5. MoveTextRect then adds 0.5 or -0.5, so both end
  // at 4.5, the middle of the category.
  double target = c.at - 1;
  if (c.direction < 0 && !(a.options & kAxisOnTicks)) target = c.at;
  if (a.options & kAxisCountFromOne) target += 1;
  for (const TickListEntry* e = from; e <= last; ++e)
    if (IsClose(e->value.get(), target)) return e;
  // Without a match the label takes the place of the last tick.
  return last;
}

// The text of the label of entry; false for no label.
bool LabelText(const TickListEntry* entry, const Axis& a, const TickLabel& record, Counter* c, std::string* text) {
  if (!c->active) {
    // The scaling works on a copy: the entry keeps its unscaled value, from which MoveTextRect
    // finds the position.
    double v = entry->value.get();
    Pow10ByAxis(&v, &a);
    char out[256] = "";
    std::string whole;
    NewFormatANumber(&v, out, uint16_t(record.text.further), record.text.shadow.further, &whole);
    *text = whole.empty() ? out : whole;
    return true;
  }
  tCell cell{};
  int16_t err = GetCategory(&c->reader, int16_t(c->at), &cell);
  // The counter moves on before the error is looked at, so a category without a readable name uses
  // up its turn and the later names stay at their own ticks.
  c->at += c->step;
  if (err) return false;
  // A number used as a name is formatted into the cell's text first. A cell that is neither number
  // nor text gives no label.
  if (isOKNumber(&cell)) FormatNumber(&cell);
  else if (!(cell.flags & kCellText)) return false;
  *text = std::string(cell.text, strnlen(cell.text, sizeof cell.text));
  return !text->empty();
}

// Walks the tick list and builds one text element per labelled tick. onePass marks the call from
// BuildTickLabels, which handles the axis whole; otherwise seg is one segment of a possibly broken
// axis.
int16_t LabelSegment(Axis* seg, const Axis& partner, const TickLabel& axisRecord, const LabelInfo& info,
                     const Depth& depth, int16_t horizontalValues, int16_t axis, int16_t item, double crossing,
                     bool onePass) {
  int16_t count = 0;
  const TickListEntry* entries = TickEntriesOf(axis, &count);
  if (!entries) return onePass ? int16_t(kListNoItem) : ListError;
  Counter counter;
  int16_t start = StartCounter(*seg, &counter, onePass);
  // 1 means the axis has no names to show, which is no error for the caller.
  if (start == 1) return 0;
  if (start) return start;
  int32_t hShift = 0, vShift = 0;
  GetAxisOffset(seg, &partner, crossing, &hShift, &vShift);
  const TickListEntry* last = entries + count - 1;
  for (int16_t i = 1; i <= count; ++i) {
    if (Stop()) break;
    const TickListEntry* entry = entries + (i - 1);
    // One pass leaves out only entries that are exactly minor; the segment pass wants the major
    // bit, whatever other bits are set.
    if (onePass ? entry->kind == kTickMinor : !(entry->kind & kTickMajor)) continue;
    if (!onePass && seg->broken > 0 && ExcludeValueFromBreak(entry->value.get(), seg)) continue;
    TickLabel record = axisRecord;
    // Tick i may have a label record of its own under index i, while index 0 holds the axis's. An
    // error puts the axis's record back.
    if (GetFormat(item, axis, i, &record, sizeof record) > 0) record = axisRecord;
    if (counter.active) {
      // The counter moves in one direction only, so once outside 1 to limit no later tick could
      // bring it back and the walk ends.
      if (counter.at < 1 || counter.at > counter.limit) return 0;
      // When every category is labelled, ticks and counter advance together. Otherwise the tick is
      // looked up: with labelStep 3 the second label is category 4, which a forward axis counting
      // from zero has at tick value 3. Only the position follows that entry; i still numbers the
      // label.
      if (seg->labelStep >= 2 || seg->thinning > 0 || seg->firstTickSkip > 0)
        entry = GetInPhase(counter, entry, last, *seg);
    }
    std::string text;
    if (!LabelText(entry, *seg, record, &counter, &text)) continue;
    int16_t n;
    if (NewPartElement(kKindLabel, &n)) return kChartCannotStore;
    ElementRec* e = ElementAt(theEHH, n);
    e->flags |= kElemText;
    e->attr.text = record.text;
    WrapMaybe(seg, axis, info.tickRotation, e);
    if (int16_t err = AddChartLabel(theEHH, text.c_str(), n, theFirstTime)) return err;
    // Cleared after the first label that was added without error; being global, it stays 0 for the
    // following labels and axes.
    theFirstTime = 0;
    // The width and height come from the element's rectangle, so whatever sizes the text must run
    // before this. SetRectBounds follows so that it sees the moved rectangle.
    MoveTextRect(entry, seg, &partner, &record, n, axis, horizontalValues, &depth, &info, crossing);
    SetRectBounds(theEHH, n);
    AddAxisOffsetToLabel(seg, ElementAt(theEHH, n), hShift, vShift);
    SetChartInfo(n, item, axis, i);
    uint8_t justification = record.text.alignment;
    // On axes 1 and 2 an alignment of 0 leaves the choice to the side the labels stand on; an
    // alignment that was set is kept.
    if ((axis == 1 || axis == 2) && justification == 0)
      justification = IsLabelOmega(seg, &info, &partner, axis, crossing) ? 1 : 4;
    SetTickLabelTextInfo(ElementAt(theEHH, n), &record.text, justification);
  }
  return 0;
}

// What the labels of one axis are built from.
struct AxisLabels {
  // ReadAxisLabels fills this and stops at the first reason for having no labels, so it is
  // complete only after a result of 0.
  Axis record{}, partner{};
  double crossing = 0;
  TickLabel label{};
  LabelInfo info{};
  Depth depth{};
};

// Reads what one axis's labels need; 1 when the axis gets none.
int16_t ReadAxisLabels(int16_t axis, AxisLabels* setup) {
  Axis* record = &setup->record;
  Axis* partner = &setup->partner;
  double* crossing = &setup->crossing;
  TickLabel* label = &setup->label;
  LabelInfo* info = &setup->info;
  Depth* depth = &setup->depth;
  if (axis == 5 || axis == 6) return 1;
  // Of its first four axes, the time-line kind labels just one: axis 1 when the axes are switched,
  // axis 3 when not.
  bool switched = (theGeneral.flags & kGeneralAxesSwitched) != 0;
  if (theChartType == kTimeLineKind &&
      (axis == 2 || axis == 4 || (axis == 3 && switched) || (axis == 1 && !switched)))
    return 1;
  int16_t err = GetFormat(kAxisItem, axis, 0, record, sizeof *record);
  if (err > 0) return err;
  if (err == -1) return 1;
  record->axisId = axis;
  // The time-line kind skips the test for presence and keeps a crossing of 0 with a default
  // partner.
  if (theChartType != kTimeLineKind) {
    if (record->present == 0) return 1;
    *crossing = GetIntersectEverything(axis, 0, nullptr, nullptr, nullptr, partner);
  }
  int16_t item = ItemOf(*record);
  err = GetFormat(item, axis, 0, label, sizeof *label);
  if (err > 0) return err;
  // No label record yet: the number format is taken from the data, and the record is stored so
  // that later reads find it. The value axis of a quality-control chart gets format 0 instead.
  if (err == -1) {
    uint16_t format = label->text.further;
    if (ItIsAQCChart(theChartType) && (record->options & kAxisValue)) format = 0;
    else FormatAlaData(&format, record, axis);
    label->text.further = int16_t(format);
    err = SetFormat(item, axis, 0, label, sizeof *label);
    if (err > 0) return err;
  }
  if ((err = ReadLabelInfo(axis, info))) return err;
  if (info->tickRotation == kNoTickLabels) return 1;
  *depth = Depth{};
  if (theGeneral.flags & kGeneralDepth) {
    err = GetFormat(kDepthItem, 0, 0, depth, sizeof *depth);
    if (err > 0) return err;
  }
  return 0;
}

}  // namespace

int16_t BuildOneAxisTickLabels(int16_t horizontalValues, int16_t axis) {
  AxisLabels a;
  int16_t err = ReadAxisLabels(axis, &a);
  if (err) return err == 1 ? 0 : err;
  int16_t item = ItemOf(a.record);
  // A broken count of 2 means segments 0, 1 and 2; an unbroken axis runs once with 0. Each round
  // starts from a fresh copy of the record because GetBrokenAxisRecord changes it, and each walks
  // the whole tick list, dropping the ticks ExcludeValueFromBreak rejects.
  for (int16_t s = 0; s <= (a.record.broken > 0 ? a.record.broken : 0); s++) {
    Axis segment = a.record;
    if (int16_t e = GetBrokenAxisRecord(&segment, s); e > 0) return e;
    if (int16_t e = LabelSegment(&segment, a.partner, a.label, a.info, a.depth, horizontalValues, axis, item,
                                 a.crossing, false);
        e > 0)
      return e;
  }
  return 0;
}

int16_t BuildTickLabels(int16_t horizontalValues) {
  // Each axis is labelled whole, without segments; one that gets no labels does not keep the next
  // from being built.
  for (int16_t axis = 1; axis <= 4; axis++) {
    AxisLabels a;
    int16_t err = ReadAxisLabels(axis, &a);
    if (err == 1) continue;
    if (err) return err;
    if ((err = LabelSegment(&a.record, a.partner, a.label, a.info, a.depth, horizontalValues, axis,
                            ItemOf(a.record), a.crossing, true)) > 0)
      return err;
  }
  return 0;
}

bool IsLabelOmega(const Axis* axis, const LabelInfo* info, const Axis*, int16_t axisNumber, double) {
  if (theChartType == kTimeLineKind) return false;
  // Bit 0x08 decides before 0x02: the labels then follow the axis's own side, and those of an
  // additional axis count as omega. Without it, 0x02 alone picks the side.
  if (info->sides & 0x08) return (axis->options & kAxisOmega) || IsAddAxis(axisNumber);
  return (info->sides & 0x02) != 0;
}

bool isHorizontalValue(int16_t horizontalValues, int16_t axis) {
  // With this flag the horizontalValues argument is ignored and the axis number alone decides.
  if (theGeneral.flags & kGeneralXValues) return axis != 1 && axis != 2;
  return horizontalValues != 0;
}

void LRectLabelDepth(LargePoint* offset, const Axis* axis, int16_t n, const Axis* partner, const Depth* depth,
                     const LabelInfo* info, double crossing) {
  bool omega = IsLabelOmega(axis, info, partner, n, crossing);
  bool add = false;
  // Axes 3 and 4 take the depth when exactly one of omega and a positive v holds, axes 1 and 2
  // when both or neither of omega and a positive h hold. Axis 3, not omega, with v 500 is moved;
  // the same axis with omega is not. A moved label takes both parts of the depth.
  if (n == 3 || n == 4) add = omega != (depth->v > 0);
  else if (n == 1 || n == 2) add = omega == (depth->h > 0);
  if (add) {
    offset->v += depth->v;
    offset->h += depth->h;
  }
}

void MoveTextRect(const TickListEntry* entry, const Axis* axis, const Axis* partner, const TickLabel* record,
                  int16_t n, int16_t axisNumber, int16_t horizontalValues, const Depth* depth,
                  const LabelInfo* info, double crossing) {
  ElementRec* e = ElementAt(theEHH, n);
  int32_t h = e->defining.bottom - e->defining.top, w = e->defining.right - e->defining.left;
  int32_t g = TickGap(axisNumber);
  double value = entry->value.get();
  bool valueAxis = (axis->options & kAxisValue) != 0;
  if (!valueAxis) {
    // Moves from the tick to the middle of the category, backwards on a reversed axis. The second
    // flag adds another half in the same direction.
    double half = Reversed(*axis) ? -0.5 : 0.5;
    if (!(axis->options & kAxisOnTicks)) value += half;
    if (axis->options & kAxisHalfMore) value += half;
  }
  int32_t p = 0;
  UserToLarge(value, &p, axis);
  bool seriesAxis = (axis->options & kAxisSeries) != 0;
  // A category axis lies horizontally when the values do not, a series axis when they do.
  bool horizontal = valueAxis ? isHorizontalValue(horizontalValues, axisNumber)
                              : ((horizontalValues != 0) == seriesAxis);
  bool omega = IsLabelOmega(axis, info, partner, axisNumber, crossing);
  const LargeRect& frame = theChart.plotFrame;
  LargePoint shift;
  if (horizontal) {
    // Centres the label on the tick: p 1000 and a width of 400 give 800. The other coordinate sets
    // it off the plot frame by the tick room plus 512. These are used as offsets, so the label
    // lands there only if its rectangle starts at 0, 0.
    shift.h = p - w / 2;
    shift.v = omega ? frame.top - g - 512 - h : frame.bottom + g + 512;
  } else {
    shift.v = p - h / 2;
    shift.h = omega ? frame.right + g + 512 : frame.left - g - 512 - w;
  }
  if (theGeneral.flags & kGeneralDepth) LRectLabelDepth(&shift, axis, axisNumber, partner, depth, info, crossing);
  OffsetLRect(&e->defining, shift.h, shift.v);
  // The record's own offset comes on top of the computed place.
  OffsetLRect(&e->defining, record->offset.h, record->offset.v);
}

void AddAxisOffsetToLabel(const Axis* axis, ElementRec* e, int32_t hShift, int32_t vShift) {
  if (axis->axisOffset == 0) return;
  OffsetLabel(e, hShift, vShift);
}

void SetTickLabelTextInfo(ElementRec* e, const TextElement* text, uint8_t justification) {
  // The assignment below overwrites the whole text record, so the element's own text id is saved
  // and put back; otherwise it would carry the id in the axis's record. The alignment is set last
  // for the same reason.
  int16_t id = e->attr.text.labelTextId;
  e->attr.text = *text;
  e->attr.text.labelTextId = id;
  e->flags |= kElemText;
  SetLabelOwnerTable(e, theEHH);
  e->attr.text.alignment = justification;
}

void FormatAlaData(uint16_t* format, const Axis* axis, int16_t axisNumber) {
  bool dates = (axis->options & kAxisDateTime) != 0;
  *format = dates ? 0x8000 : 0;
  DataAccessRec reader{};
  tCell cell{};
  // The default is already in format, so each early return leaves a usable code: the bare date bit
  // for a date axis, otherwise 0.
  if (InitGetCategory(&reader, int16_t(GetAxisDataType(axisNumber)), GetFirstSeries()) != 0) return;
  if (GetCategory(&reader, 1, &cell) != 0 || !(cell.flags & kCellValue)) return;
  uint16_t code = uint16_t(cell.number.formatCode);
  if (dates && !(code & 0x8000)) code = 0x8000;
  // The bare date bit formats as a time and a date; an axis stepping in days
  // or longer labels its ticks with the date alone.
  if (dates && (code & 0xFF00) == 0x8000 && axis->majorUnit >= kUnitDay) code = uint16_t(0x8100 | (code & 0xFF));
  *format = code;
}

void BuildSeriesString(int16_t series, std::string* text) {
  // The word arrives as a Pascal string, its length in the first byte and its characters after it.
  unsigned char word[256] = {0};
  QPGetIndString(word, kSeriesWordList, 3);
  char number[256] = "";
  double v = series;
  GetGeneralString(number, &v);
  *text = std::string(reinterpret_cast<const char*>(word + 1), word[0]) + " " + number;
}

int16_t GetDataLabel(int16_t s, std::string* text) {
  int16_t n = s;
  // Turns the series number into the number of the column that holds its name. For series 3 that
  // is 7 with every third, 6 with every second, 4 after a shared column and 5 as the first of a
  // pair; a kind outside these cases keeps 3.
  switch (KindFact(theChartType, &ChartKindRow::seriesName)) {
    case kNameOwnColumn: break;
    case kNameEveryThird: n = int16_t(3 * s - 2); break;
    case kNameEverySecond: n = int16_t(2 * s); break;
    case kNameAfterShared: n = int16_t(s + 1); break;
    // A scatter series is named by its Y column, as its legend names it;
    // its X column comes first (or is the one shared by every series).
    case kNameScatterY: n = int16_t(theGeneral.flags & 0x20000 ? s + 1 : 2 * s); break;
    case kNamePairFirst: n = int16_t(2 * s - 1); break;
  }
  DataAccessRec reader{};
  tCell cell{};
  text->clear();
  if (InitGetCategory(&reader, kSeriesNames, 0) == 0 && GetCategory(&reader, n, &cell) == 0) {
    if (isOKNumber(&cell)) FormatNumber(&cell);
    if (cell.flags & (kCellText | kCellValue)) *text = std::string(cell.text, strnlen(cell.text, sizeof cell.text));
  }
  // A failed read, an empty cell and an empty name all end here. The made-up name uses s, the
  // series number, not the column n.
  if (text->empty()) BuildSeriesString(s, text);
  return 1;
}
