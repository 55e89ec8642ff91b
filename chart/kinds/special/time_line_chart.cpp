// The time-line chart's build, format and defaults (see time_line_chart.h).
#include "chart/kinds/special/time_line_chart.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "chart/axes/axis_titles.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/label_rotation.h"
#include "chart/axes/layering.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_labels.h"
#include "chart/axes/tick_list.h"
#include "chart/axes/label_drawing.h"
#include "chart/axes/value_label_placement.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/special/auto_placement.h"
#include "chart/kinds/special/event_ticks.h"
#include "chart/kinds/special/manual_placement.h"
#include "drawkit/element_bounds.h"
#include "drawkit/poly_builder.h"
#include "formula/format_value.h"
#include "foundation/liststore.h"
#include "foundation/sorting.h"
#include "platform/memory/owned_handle.h"

namespace {

// Builds the time-line chart around a plot frame squashed to a line one unit thick, and supplies
// its default records. BuildTimeLineChart squashes the frame first, then makes the date axis with
// its ticks, the event labels, their placement and finally the event ticks. A matrix of element
// numbers, with -1 for no label, is filled while labels are built and read by the later steps, so
// that order matters. TimeLineBuildState carries the data readers, tick offsets and sorted
// positions from step to step.
constexpr int16_t kDateValues = 0x1300, kEventTexts = 0x1000;

// The default records are laid out by byte offset, and copying bytes avoids any need for the
// offset to be aligned.
void Put16(uint8_t* p, int at, int16_t v) { std::memcpy(p + at, &v, 2); }
void Put32(uint8_t* p, int at, uint32_t v) { std::memcpy(p + at, &v, 4); }
// A stored number takes ten bytes, so those at 38, 48 and 58 lie back to back.
void PutDouble(uint8_t* p, int at, double v) {
  DoubleSlot s;
  s.set(v);
  std::memcpy(p + at, s.bytes, 10);
}

// Whether category c of the series has a date, and (text set) the text of
// its label; false for an event without one.
bool EventText(TimeLineBuildState* s, int16_t c, std::string* text) {
  // The date is checked first, so a text without a date never becomes a label.
  if (GetValue(&s->values, c, &s->value) != 0) return false;
  if (GetCategory(&s->categories, c, &s->text) != 0) return false;
  // A number used as the event's text is formatted in place; any other cell that is not text is
  // refused.
  if (isOKNumber(&s->text)) FormatNumber(&s->text);
  else if (!(s->text.flags & kCellText)) return false;
  // Ends the text at index 255 at the latest, so that the copy into the string stops there.
  s->text.text[255] = 0;
  *text = s->text.text;
  return !text->empty();
}

// The sort's view of the build being sorted.
const TimeLineBuildState* gSorting = nullptr;

// The arguments are places in the sorted list, each of which holds an index into positions. A tie
// gives -1, the same answer as a pair already in order.
int32_t EventXSortComp(int32_t a, int32_t b) {
  // A missing date (the largest position) comes last in either walk.
  const int32_t pa = gSorting->positions[size_t(gSorting->sorted[size_t(a)])];
  const int32_t pb = gSorting->positions[size_t(gSorting->sorted[size_t(b)])];
  return (DateAxisVertical() ? pa < pb : pa > pb) ? 1 : -1;
}

// Just the index list is rearranged; positions stay addressed by matrix index throughout the sort.
void EventXSortSwap(int32_t a, int32_t b) {
  std::swap(const_cast<TimeLineBuildState*>(gSorting)->sorted[size_t(a)],
            const_cast<TimeLineBuildState*>(gSorting)->sorted[size_t(b)]);
}

}  // namespace

// True only when no event in any series has a date and at least one event text is a number. One
// real date settles the answer as false at once, and so does a reader that cannot be set up.
bool TimeLineDatesInRowTitles() {
  bool numberedTitle = false;
  for (int16_t series = 1; series <= theNumSeries; series++) {
    DataAccessRec dates{}, names{};
    if (InitGetValue(&dates, kDateValues, series, nullptr) || InitGetCategory(&names, kEventTexts, series)) return false;
    for (int16_t c = 1; c <= theNumCategories; c++) {
      tCell cell;
      if (GetValue(&dates, c, &cell) == 0) return false;
      // Once a number is found the texts are no longer read, but the scan goes on because a later
      // date would still make the answer false.
      if (!numberedTitle && GetCategory(&names, c, &cell) == 0 && isOKNumber(&cell)) numberedTitle = true;
    }
  }
  return numberedTitle;
}

int16_t BuildTimeLineChart() {
  // Dates typed as row titles would leave an empty axis: say where they go.
  if (TimeLineDatesInRowTitles()) return kTimeLineDatesInRowTitles;
  TimeLineBuildState state;
  // This flag is shared, so it is cleared for each build; BuildEventLabels sets it when it meets
  // the first event with a date and a text.
  oneLabelExists = 0;
  TimeLineOptions options{};
  int16_t err = GetFormat(kTimeLineOptionsItem, 0, 0, &options, sizeof options);
  if (err > 0) return err;
  if (SquashThePlotFrame()) return kChartCannotStore;
  // With this flag the axis, its ticks, the tick labels and the titles are left out, while event
  // labels and event ticks are still built.
  const bool dataOnly = (theGeneral.flags & kGeneralDataPartsOnly) != 0;
  mem::OwnedHandle ownedMatrix(nullptr);
  Handle matrix = nullptr;
  err = 0;
  if (!dataOnly) {
    err = BuildTimeLineGridsTicks(&state);
    if (!err) err = BuildTimeLineAxes(&state);
  }
  if (!err) {
    const int64_t n = int64_t(theNumSeries) * int64_t(theNumCategories);
    // Two bytes per cell: 3 series of 4 categories take 24 bytes. The product is formed in 64 bits
    // so that it cannot wrap before the limit is tested, and an empty chart gets no matrix and
    // ends with kChartCannotStore.
    ownedMatrix.Reset(matrix = n > 0 && n * 2 < INT32_MAX ? mem::NewHandle(int32_t(n * 2)) : nullptr);
    if (!matrix) err = kChartCannotStore;
    else std::fill_n(reinterpret_cast<int16_t*>(*matrix), size_t(n), int16_t(-1));
  }
  if (!err && !dataOnly) {
    err = BuildTickLabels(DateAxisVertical() ? 0 : 1);
    if (!err) err = RotateLabels(0, 3);
  }
  if (!err) err = BuildEventLabels(matrix, &state);
  // A chart without a single label skips placement and event ticks. The ticks follow the placement
  // because they read the labels' final bounds.
  if (!err && oneLabelExists == 1) {
    err = (options.flags & kTLAutoPlacement) ? AutoMovement2(matrix, &state) : ManualMovement(matrix, &state);
    if (!err) err = BuildEventTicks(matrix, &state);
  }
  if (!err && !dataOnly) err = BuildTitles();
  if (oneLabelExists == 1) MoveToLast(-kEventLabelPart);
  return err;

}

// Reduces the frame to thickness 1 across the date axis, keeping its centre. Doing it again
// changes nothing: a frame from 300 to 301 has its centre at 300 and stays as it is.
int16_t SquashThePlotFrame() {
  ChartRec rec{};
  if (int16_t err = GetListItem(theChartList, 0, theChartID, &rec, sizeof rec)) return err;
  LargeRect& f = theChart.plotFrame;
  if (DateAxisVertical()) {
    // A height of 1 is left from a horizontal date axis, so the length is rebuilt from the width.
    // A frame 400 wide from 300 to 301 becomes 100 to 500; without this step the next lines would
    // shrink it to a single point.
    if (f.bottom - f.top == 1) {
      const int32_t w = f.right - f.left;
      f.top -= w / 2;
      f.bottom += w / 2 - 1;
    }
    const int32_t c = (f.left + f.right) / 2;
    f.left = c;
    f.right = c + 1;
  } else {
    if (f.right - f.left == 1) {
      const int32_t h = f.bottom - f.top;
      f.left -= h / 2;
      f.right += h / 2 - 1;
    }
    const int32_t c = (f.top + f.bottom) / 2;
    f.top = c;
    f.bottom = c + 1;
  }
  // The new frame goes into the stored chart record as well as theChart, and the display scaling
  // is set up only after both agree.
  rec.plotFrame = f;
  if (int16_t err = SetListItem(theChartList, 0, theChartID, &rec, sizeof rec)) return err;
  return SetDisplayScaling();
}

int16_t BuildTimeLineGridsTicks(TimeLineBuildState* state) {
  const int16_t axis = DateAxis();
  // Minor ticks (6) come before major ones (5), each set in one poly element of its own.
  for (int16_t item : {int16_t(6), int16_t(5)}) {
    GridTick gt{};
    int16_t err = GetFormat(int16_t(-item), axis, 0, &gt, sizeof gt);
    if (err > 0) return err;
    // With neither side chosen no element is made at all.
    if (!(gt.placement & 0x3)) continue;
    int16_t n;
    if (NewPartElement(kKindChartPolyLine, &n)) return kChartCannotStore;
    Axis record{};
    if ((err = GetFormat(kAxisItem, axis, 0, &record, sizeof record)) > 0) {
      // From here on every failure has to drop the element made above, or an element without
      // points would remain.
      DropPartElement(n);
      return err;
    }
    const int32_t offset = OpenPolyListItem();
    err = offset < 0 ? int16_t(kChartCannotStore) : 0;
    if (!err) {
      const int32_t length = InitUserTickLength(item, axis);
      err = InitGridTickLoop(axis, item, state, &record, &gt, length);
      if (!err) err = DoGridTickLoop(state, &record, axis);
    }
    ClosePolyListItem();
    if (err) {
      DropPartElement(n);
      return err;
    }
    FinishPolyPart(n, offset, gt.graphic, int16_t(-item), axis);
  }
  return 0;
}

// The sign of the item is ignored. Items 5 and 129 use the major length, 6 the minor one, and
// other items get 0.
int32_t InitUserTickLength(int16_t item, int16_t axis) {
  TickLength lengths{};
  GetFormat(kTimeLineTickLengthItem, axis, 0, &lengths, sizeof lengths);
  const int16_t which = item < 0 ? int16_t(-item) : item;
  return which == 5 || which == 129 ? lengths.major : which == 6 ? lengths.minor : 0;
}

int16_t InitGridTickLoop(int16_t axis, int16_t item, TimeLineBuildState* s, const Axis*, const GridTick* gt,
                         int32_t length) {
  TimeLineOptions o{};
  int16_t err = GetFormat(kTimeLineOptionsItem, 0, 0, &o, sizeof o);
  if (err > 0) return err;
  s->item = item;
  // Cleared first, so that a side that is not chosen keeps offset 0 and the tick starts on the
  // centre line.
  s->dh0 = s->dh1 = s->dv0 = s->dv1 = 0;
  if (item == 5 || item == 6) {
    // Bit 1 reaches left of a vertical axis or below a horizontal one, bit 2 the other way. With
    // both bits, length 5 and a vertical axis at 500, the tick runs from 495 to 505.
    if (gt->placement & 0x1) (axis == 1 ? s->dh0 : s->dv0) = axis == 1 ? -length : length;
    if (gt->placement & 0x2) (axis == 1 ? s->dh1 : s->dv1) = axis == 1 ? length : -length;
    return 0;
  }
  // Event ticks take their reach from the options' near length and not from the length passed in,
  // and they leave the axis on one side only.
  const bool inside = IsTickInside(o);
  if (axis == 1) (inside ? s->dh1 : s->dh0) = inside ? o.nearLength : -o.nearLength;
  else (inside ? s->dv1 : s->dv0) = inside ? -o.nearLength : o.nearLength;
  return 0;
}

int16_t DoGridTickLoop(TimeLineBuildState* s, const Axis* record, int16_t axis) {
  int16_t count = 0;
  const TickListEntry* entries = TickEntriesOf(axis, &count);
  if (!entries) return ListError ? ListError : int16_t(kListNoItem);
  const std::vector<TickListEntry> ticks(entries, entries + count);  // appends may move handles
  for (const TickListEntry& t : ticks) {
    // Major ticks skip the minor entries, while the minor set draws at every entry, major ones
    // included.
    if (s->item == 5 && !(t.kind & kTickMajor)) continue;
    const double value = t.value.get();
    TickPoints(s, record, axis, &value);
  }
  return 0;
}

// Adds exactly two points per tick, both at the value's place along the axis; the state's offsets
// set how far they reach across it.
int16_t TickPoints(TimeLineBuildState* s, const Axis* record, int16_t axis, const double* value) {
  int32_t p = 0;
  UserToLarge(*value, &p, record);
  const int32_t c = CentreLine();
  if (axis == 1) {
    if (AddPolyListItem(LargePoint{p, c + s->dh0})) return -1;
    return AddPolyListItem(LargePoint{p, c + s->dh1});
  }
  if (AddPolyListItem(LargePoint{c + s->dv0, p})) return -1;
  return AddPolyListItem(LargePoint{c + s->dv1, p});
}

int16_t BuildTimeLineAxes(TimeLineBuildState*) {
  const int16_t axis = DateAxis();
  Axis record{};
  int16_t err = GetFormat(kAxisItem, axis, 0, &record, sizeof record);
  if (err > 0) return err;
  int16_t n;
  if (NewPartElement(kKindLine, &n)) return kChartCannotStore;
  // These are the places of the axis minimum and maximum, so lo need not be the smaller
  // coordinate.
  int32_t lo = 0, hi = 0;
  UserToLarge(record.minimum.get(), &lo, &record);
  UserToLarge(record.maximum.get(), &hi, &record);
  const LargeRect& f = theChart.plotFrame;
  ElementRec* e = ElementAt(theEHH, n);
  e->defining = DateAxisVertical() ? LargeRect{lo, f.left, hi, f.right} : LargeRect{f.top, lo, f.bottom, hi};
  SetLineBounds(theEHH, n);
  e = ElementAt(theEHH, n);
  // The line attributes come from the axis record and not from a default graphic.
  std::memcpy(&e->attr.graphic, record.line, sizeof e->attr.graphic);
  SetChartInfo(n, kAxisItem, axis, 0);
  return 0;
}

// Makes one label element per event that has a date and a text and notes its number in the matrix.
// Final positions are not set here; the placement step does that.
int16_t BuildEventLabels(Handle matrix, TimeLineBuildState* s) {
  TimeLineOptions o{};
  int16_t err = GetFormat(kTimeLineOptionsItem, 0, 0, &o, sizeof o);
  if (err > 0) return err;
  Axis record{};
  if ((err = GetFormat(kAxisItem, DateAxis(), 0, &record, sizeof record)) > 0) return err;
  for (int16_t series = GetFirstSeries(); series <= GetLastSeries(); series++) {
    if ((err = InitGetValue(&s->values, kDateValues, series, &record))) return err;
    if ((err = InitGetCategory(&s->categories, kEventTexts, series))) return err;
    s->series = series;
    for (int16_t c = 1; c <= theNumCategories; c++) {
      std::string text;
      if (!EventText(s, c, &text)) continue;
      s->category = c;
      oneLabelExists = 1;
      GridTick tick{};
      TickLabel label{};
      LabelInfo info{};
      if ((err = GetFormat(kEventTickPart, series, c, &tick, sizeof tick)) > 0) return err;
      if ((err = GetFormat(kEventLabelPart, series, c, &label, sizeof label)) > 0) return err;
      if ((err = GetFormat(kTimeLineLabelInfoItem, OppositeAxis(DateAxis()), 0, &info, sizeof info)) > 0)
        return err;
      int16_t n;
      if (NewPartElement(kKindLabel, &n)) return kChartCannotStore;
      StoreF(series, c, n, matrix);
      ElementRec* e = ElementAt(theEHH, n);
      e->attr.text = label.text;
      // The text attributes were copied from the format record, so the owner has to be set to this
      // chart's element table.
      e->attr.text.ownerTable = theEHH;
      e->flags |= kElemLabelSetUp | kElemLabelRotated | kElemText | kElemQuarterTurn;
      if (info.tickRotation == 1 || info.tickRotation == 5) e->flags &= ~(kElemLabelRotated | kElemQuarterTurn);
      e->defining = LargeRect{0, 0, 0, 0};
      // The first-time flag is passed with the first label and then cleared, so later labels are
      // added with 0.
      if ((err = AddChartLabel(theEHH, text.c_str(), n, theFirstTime))) return err;
      theFirstTime = 0;
      SetRectBounds(theEHH, n);
      SetChartInfo(n, kEventLabelPart, series, c);
    }
  }
  return 0;
}

// Leaves positions indexed by matrix cell and sorted as a list of those cells in walking order.
// The count takes in every cell, even those without a date, so callers must skip kMissingPosition.
int16_t LoadIndexHandlesAndSort(int32_t* count, TimeLineBuildState* s) {
  Axis record{};
  if (int16_t err = GetFormat(kAxisItem, DateAxis(), 0, &record, sizeof record); err > 0) return err;
  const int32_t n = int32_t(theNumSeries) * int32_t(theNumCategories);
  s->sorted.resize(size_t(std::max(n, 0)));
  for (int32_t i = 0; i < n; i++) s->sorted[size_t(i)] = i;
  s->positions.assign(size_t(std::max(n, 0)), kMissingPosition);
  for (int16_t series = GetFirstSeries(); series <= GetLastSeries(); series++) {
    DataAccessRec reader{};
    if (int16_t err = InitGetValue(&reader, kDateValues, series, &record)) return err;
    for (int16_t c = 1; c <= theNumCategories; c++) {
      tCell cell{};
      const int32_t k = Hai(series, c);
      if (k < 0 || k >= n || GetValue(&reader, c, &cell) != 0) continue;
      UserToLarge(cell.number.value, &s->positions[size_t(k)], &record);
    }
  }
  *count = n;
  // The sort's callbacks receive just two indices, so the state reaches them through this global,
  // which is set for the length of the sort alone.
  gSorting = s;
  DoLongShellSort(n, EventXSortComp, EventXSortSwap);
  gSorting = nullptr;
  return 0;
}

int16_t FormatTimeLineChart() {
  struct Item {
    int16_t id, series;
    int32_t size;
  };
  // Each row gives an item id, a series or axis index and the record size; the first item that
  // fails ends the setup.
  static const Item kItems[] = {{1, 0, 58},   {-2, 3, 166}, {-2, 1, 166}, {-3, 3, 36},  {-3, 1, 36},
                                {-5, 3, 36},  {-5, 1, 36},  {-6, 1, 36},  {-43, 3, 40}};
  for (const Item& item : kItems)
    if (int16_t err = InitPartFormat(item.id, item.series, 0, item.size)) return err;
  return 0;
}

int16_t DefaultTimeLineParts(FormatRequest* r) {
  // Each record is made whole, then as much of it as the reader asked for
  // is handed over (some read only the graphic attributes at the front).
  uint8_t b[166] = {};
  const int16_t id = r->id < 0 ? int16_t(-r->id) : r->id;
  const bool special = (theGeneral.flags & kGeneralSpecialColors) != 0;
  switch (id) {
    case 1:
      Put16(b, 0, StoredChartKind(kTimeLineKind));
      Put32(b, 2, 0x80);
      PutDouble(b, 6, 1.25);
      PutDouble(b, 16, 0.25);
      Put32(b, 26, 256);
      Put32(b, 30, 256);
      break;
    case 2: {
      // For this item the series field holds an axis number, so the date axis can get values of
      // its own.
      const bool dateAxis = r->series == DateAxis();
      GetDefaultGraphic(b, 0);
      if (special) b[3] = 112;
      Put32(b, 30, dateAxis ? 0x3C04 : 0x3C00);
      PutDouble(b, 38, 10.0);
      PutDouble(b, 48, 0.0);
      PutDouble(b, 58, 2.0);
      Put16(b, 68, 4);
      PutDouble(b, 70, 0.0);
      Put16(b, 90, 0);
      Put16(b, 92, 0);
      Put16(b, 94, dateAxis ? 1 : 0);
      break;
    }
    case 5: case 6:
      GetDefaultGraphic(b, 0);
      Put16(b, 6, id == 5 ? 0x80 : 0x40);
      if (special) b[3] = 112;
      Put32(b, 30, 1);
      Put16(b, 34, 1);
      break;
    case 98:
      Put32(b, 0, 12);
      Put16(b, 4, 1);
      Put16(b, 6, 1);
      break;
    case 129:
      // The graphic is chosen by series here, whereas the axis and its ticks use index 0.
      GetDefaultGraphic(b, r->series);
      Put32(b, 30, 2);
      Put16(b, 34, 1);
      break;
    case kTimeLineOptionsItem: {
      TimeLineOptions o;
      DefaultTimeLineOptions(&o);
      std::memcpy(b, &o, sizeof o);
      break;
    }
    default:
      // Other items are answered elsewhere, and the local buffer is not used for them.
      return DefaultPart(r);
  }
  // At most 166 bytes are copied: a request for 30 gets the first 30, and a larger one leaves the
  // rest of its buffer untouched. A request without a buffer still succeeds.
  if (r->buffer) std::memcpy(r->buffer, b, std::min<size_t>(r->size, sizeof b));
  return 0;
}
