// The procedures of the quality-control kinds and the labels of their
// limit lines.
#include "chart/kinds/2d/qc_kinds.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "chart/axes/axis_records.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/label_rotation.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_labels.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/line_kind.h"
#include "chart/kinds/2d/process_data.h"
#include "chart/kinds/2d/qc_attributes.h"
#include "chart/kinds/2d/qc_calc.h"
#include "drawkit/element_bounds.h"
#include "drawkit/large_coords.h"
#include "formula/formatcodes.h"
#include "foundation/chart_kinds.h"

namespace {

constexpr uint32_t kGeneralLabelLimits = 0x2000;
constexpr uint32_t kGeneralDataOnly = 0x4000;
constexpr uint32_t kGeneralVariable = 0x4000000;
// The tick rotation value with which BuildQCLabels leaves a label out.
constexpr int16_t kNoLabel = 6;
constexpr int16_t kSubChartKeysItem = 314;
constexpr int16_t kLinePart = 22, kSymbolPart = 21;

// Requests may carry an item number negated, as FormatQCVariableChart does for 314; both signs
// lead to the same defaults.
int16_t ItemOf(const FormatRequest* r) { return r->id < 0 ? int16_t(-r->id) : r->id; }

// Fields are reached by byte offset and copied, because they may lie unaligned, such as the 32-bit
// flags at offset 2 of item 1. A field that does not fit in the buffer reads as 0, and Write
// leaves it alone.
template <typename T>
T Read(const void* buffer, uint32_t size, int offset) {
  T v{};
  if (offset + sizeof v <= size) std::memcpy(&v, static_cast<const uint8_t*>(buffer) + offset, sizeof v);
  return v;
}

template <typename T>
void Write(void* buffer, uint32_t size, int offset, T v) {
  if (offset + sizeof v <= size) std::memcpy(static_cast<uint8_t*>(buffer) + offset, &v, sizeof v);
}

// Takes the shared defaults and then puts the kind into the first two bytes of item 1; this has to
// come second, as the shared defaults fill the whole record.
int16_t RetypedQC(FormatRequest* r, ChartKind kind) {
  int16_t err = DefaultQCAttributeParts(r);
  if (err == 0 && ItemOf(r) == 1) Write<int16_t>(r->buffer, r->size, 0, StoredChartKind(kind));
  return err;
}

// The base record's number format: decimals by the size of the axis's
// values.
void GiveBaseFormat(const Axis& axis, QCLimitLabel* base) {
  // About five significant digits: a maximum of 250 gives 4 - 2.4, cut to 1 decimal, and 0.02
  // gives 5. From 100000 on the result is negative and format kind 3 with 5 decimals is taken.
  // Zero and negative maxima skip the logarithm.
  const double m = std::fmax(axis.maximum.get(), axis.minimum.get());
  int16_t kind = 6, decimals = m < 1e-16 ? 16 : int16_t(std::trunc(4 - std::log10(m)));
  if (decimals < 0) kind = 3, decimals = 5;
  // Format kind in the high byte, decimals in the low one: kind 6 with 1 decimal is 1537.
  // BuildQCLabels reads the code back from the same offset, 6.
  int16_t code = int16_t(kind * 256 + decimals);
  std::memcpy(reinterpret_cast<uint8_t*>(base) + 6, &code, 2);
}

}  // namespace

int16_t SetQCCategoryLabelThinning(int16_t) { return 0; }

int16_t FormatQCAttributeChart() {
  if (int16_t err = FormatLineChart()) return err;
  // The item is created with 144 bytes although 128 are read; DefaultQCAttributeParts fills the
  // rest with zeros.
  return InitPartFormat(kQCOptionsItem, 0, 0, kQCOptionsStoredSize);
}

int16_t FormatQCVariableChart() {
  if (int16_t err = InitPartFormat(1, 0, 0, sizeof(General))) return err;
  if (int16_t err = InitPartFormat(-kSubChartKeysItem, 57, 0, 2)) return err;
  return InitPartFormat(-kSubChartKeysItem, 58, 0, 2);
}

int16_t BuildQCVariableChart() { return 0; }

int16_t BuildQCAttributeChart() {
  const int16_t switched = (theGeneral.flags & kGeneralAxesSwitched) ? 1 : 0;
  SetQCCategoryLabelThinning(switched);
  if (int16_t err = BuildLineChart(); err > 0) return err;
  if ((theGeneral.flags & kGeneralLabelLimits) && !(theGeneral.flags & kGeneralDataOnly)) {
    if (int16_t err = BuildQCLabels(switched)) return err;
    if (int16_t err = RotateLabels(5, 5)) return err;
  }
  // Series 1, the statistic, goes to the end of the element list, behind the limit lines and their
  // labels. Lines are moved before symbols, so the symbols come last of all.
  MoveSeriesToLast(kLinePart, 1);
  MoveSeriesToLast(kSymbolPart, 1);
  return 0;
}

// The relative order of the moved elements is kept: 1, S1, 2, S2 becomes 1, 2, S1, S2.
void MoveSeriesToLast(int16_t partId, int16_t series) {
  const ElementTableHeader* t = TableHeader(theEHH);
  int16_t steps = 0;
  // The length is taken beforehand to bound the walk. Moved elements turn up again at the end of
  // the list, and two matching ones would otherwise change places forever.
  for (int16_t n = t->first; n >= 0; n = ElementAt(theEHH, n)->next) steps++;
  int16_t n = TableHeader(theEHH)->first;
  for (int16_t i = 0; i < steps && n >= 0; i++) {
    ElementRec* e = ElementAt(theEHH, n);
    // Read before the element is removed, because the move changes its link.
    const int16_t next = e->next;
    if (std::abs(int(e->partId)) == partId && e->seriesId == series) {
      const int16_t last = TableHeader(theEHH)->last;
      if (last != n) {
        RemoveElement(theEHH, n);
        InsertAfter(&theEHH, n, TableHeader(theEHH)->last);
      }
    }
    n = next;
  }
}

// The right and bottom of the rectangle serve as its width and height, so it has to start at 0, 0
// when this is called. Without an axis of values nothing is moved.
void MoveTextRect(double value, const Axis* axis, const QCLimitLabel* label, int16_t switched, ElementRec* e) {
  if (!(axis->options & kAxisValue)) return;
  int32_t p = 0;
  UserToLarge(value, &p, axis);
  const LargeRect& frame = theChart.plotFrame;
  const int32_t R = e->defining.right, B = e->defining.bottom;
  int32_t h, v;
  if (!switched) {
    // Beside the frame, 1024 units to the right and centred on the line: a line at 5000 and a
    // height of 800 put the top at 4600. With switched axes the label stands above the frame and
    // is centred sideways instead. The record's own offsets are added last.
    h = frame.right + 1024 + label->horizontal;
    v = p - B / 2 + label->vertical;
  } else {
    h = p - R / 2 + label->horizontal;
    v = frame.top - 1024 - B + label->vertical;
  }
  OffsetLRect(&e->defining, h, v);
}

int16_t BuildQCLabels(int16_t switched) {
  QCOptions o{};
  if (int16_t err = GetFormat(kQCOptionsItem, 0, 0, &o, sizeof o); err > 0) return err;
  if (!(o.flags & kQCLabelLines)) return 0;
  const int16_t axisNumber = switched ? 3 : 1;
  Axis axis{};
  if (GetFormat(kAxisItem, axisNumber, 0, &axis, sizeof axis) != 0) return 0;
  QCLimitLabel base{};
  int16_t err = GetFormat(kQCLimitLabelItem, axisNumber, 0, &base, sizeof base);
  if (err > 0) return err;
  // No base record is stored yet: the number format is derived from the axis once and saved, so
  // later builds read it back.
  if (err == -1) {
    GiveBaseFormat(axis, &base);
    if ((err = SetFormat(kQCLimitLabelItem, axisNumber, 0, &base, sizeof base)) > 0) return err;
  }
  uint16_t code = 0;
  uint32_t extra = 0;
  // The number format comes from the base record for all five labels; the text attributes and
  // offsets come from each line's own record.
  std::memcpy(&code, reinterpret_cast<const uint8_t*>(&base) + 6, 2);
  std::memcpy(&extra, reinterpret_cast<const uint8_t*>(&base) + 20, 4);
  DataAccessRec names{};
  const bool haveNames = InitGetCategory(&names, 0x4000, 0) == 0;
  int16_t series = 1;
  for (int16_t i = 1; i <= 5; i++) {
    const QCControlOption& line = o.line[i - 1];
    if (!(line.flags & kQCLineShown)) continue;
    // Counted before the other tests, since a line without a label still has a series. With both
    // warning lines hidden, the centre is series 3 and the lower control line series 4.
    series++;
    if (!(line.flags & kQCLineAboveZero)) continue;
    QCLimitLabel record{};
    LabelInfo info{};
    if ((err = GetFormat(kQCLimitLabelItem, axisNumber, i, &record, sizeof record)) > 0) return err;
    if ((err = GetFormat(kLabelInfoItem, axisNumber, i, &info, sizeof info)) > 0) return err;
    if (info.tickRotation == kNoLabel) continue;
    std::string text;
    tCell name;
    if (haveNames && GetCategory(&names, series, &name) == 0 && (name.flags & kCellText))
      text.assign(name.text, strnlen(name.text, 127));
    const double value = line.value.get();
    // A limit the axis cannot reach (the spread of huge values overflows)
    // gets no label rather than one at the end of the coordinate range.
    if (!std::isfinite(value)) continue;
    if (axis.options & kAxisValue) {
      int32_t at = 0;
      UserToLarge(value, &at, &axis);
      if (at == std::numeric_limits<int32_t>::max() || at == std::numeric_limits<int32_t>::min()) continue;
    }
    if ((line.flags & kQCLineCentreComputed) || ((o.flags & kQCValuesInLabels) && (line.flags & kQCLineValueInLabel))) {
      char formatted[256] = {};
      NewFormatANumber(&value, formatted, code, extra, nullptr);
      text += "=";
      text += formatted;
    }
    int16_t n;
    if (NewPartElement(kKindLabel, &n)) return 4022;
    ElementRec* e = ElementAt(theEHH, n);
    e->flags |= kElemText;
    e->attr.text = record.text;
    WrapMaybe(&axis, axisNumber, info.tickRotation, e);
    if ((err = AddChartLabel(theEHH, text.c_str(), n, theFirstTime))) return err;
    theFirstTime = 0;
    // The element is looked up again by its index, not through e, as the pointer may not outlast a
    // call that changes the table.
    MoveTextRect(value, &axis, &record, switched, ElementAt(theEHH, n));
    SetRectBounds(theEHH, n);
    SetChartInfo(n, kQCLimitLabelPart, axisNumber, i);
    SetTickLabelTextInfo(ElementAt(theEHH, n), &record.text, record.text.alignment);
  }
  return 0;
}

int16_t DefaultQCAttributeParts(FormatRequest* r) {
  switch (ItemOf(r)) {
    case kQCOptionsItem: {
      uint8_t rec[kQCOptionsStoredSize] = {};
      QCOptions o;
      GetDefaultQCOptions(&o);
      std::memcpy(rec, &o, sizeof o);
      std::memcpy(r->buffer, rec, r->size < sizeof rec ? r->size : sizeof rec);
      return 0;
    }
    case kProcessDataItem: {
      ProcessDataFormat f{};
      // Kind 4 leads DoProcessData to DoProcQC. The flags stay 0, so the first build computes the
      // data instead of looking for stored ones.
      f.kind = 4;
      f.reserved = -1;
      std::memcpy(r->buffer, &f, r->size < sizeof f ? r->size : sizeof f);
      return 0;
    }
    case 1: {
      int16_t err = DefaultLineParts(r);
      // Added to the line chart's flags, not put in their place; BuildQCAttributeChart tests this
      // bit before it makes the limit labels.
      if (!err) Write<uint32_t>(r->buffer, r->size, 2, Read<uint32_t>(r->buffer, r->size, 2) | kGeneralLabelLimits);
      return err;
    }
    case 2: {
      int16_t err = DefaultLineParts(r);
      if (err) return err;
      uint32_t flags = Read<uint32_t>(r->buffer, r->size, 30) & ~uint32_t(0x40 | 0x100);
      if (r->series == 1 || r->series == 2) flags |= 0x1000000;
      Write<uint32_t>(r->buffer, r->size, 30, flags);
      return 0;
    }
    case 3: case 4: {
      int16_t err = DefaultLineParts(r);
      if (!err) Write<uint32_t>(r->buffer, r->size, 30, 0xFFFFFFF7u);
      return err;
    }
    case 21: {
      int16_t err = DefaultLineParts(r);
      // Series 2 and up are the limit lines; series 1, the statistic, keeps the line chart's
      // default.
      if (!err && r->series >= 2) Write<int16_t>(r->buffer, r->size, 8, -1);
      return err;
    }
    default: return DefaultLineParts(r);
  }
}

int16_t DefaultQCVariableParts(FormatRequest* r) {
  // Answered before the shared defaults, which have no case for this item and would pass it on to
  // the line chart.
  if (ItemOf(r) == kSubChartKeysItem) {
    Write<int16_t>(r->buffer, r->size, 0, 0);
    return 0;
  }
  int16_t err = RetypedQC(r, kQCVariableKind);
  if (!err && ItemOf(r) == 1)
    Write<uint32_t>(r->buffer, r->size, 2, Read<uint32_t>(r->buffer, r->size, 2) | kGeneralVariable);
  return err;
}

// These four differ just in the kind stored in item 1, and from that kind DoProcQC later chooses
// between the measured and the counted calculation.
int16_t DefaultQCXBarParts(FormatRequest* r) { return RetypedQC(r, kQCXBarKind); }
int16_t DefaultQCRSParts(FormatRequest* r) { return RetypedQC(r, kQCRSKind); }
int16_t DefaultQCPParts(FormatRequest* r) { return RetypedQC(r, kQCPKind); }
int16_t DefaultQCUCParts(FormatRequest* r) { return RetypedQC(r, kQCUCKind); }
