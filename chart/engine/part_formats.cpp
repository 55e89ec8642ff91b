// Attribute changes and label drags on chart parts, and the square-grid and
// fitted-curve questions of the part builders.
#include "chart/engine/part_formats.h"

#include <cstdlib>
#include <cstring>

#include "chart/engine/current_chart.h"
#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_item_ids.h"
#include "chart/engine/format_list.h"
#include "chart/engine/point_exceptions.h"
#include "drawkit/element_table.h"

namespace {

// The attribute block fills the first 30 bytes of a part's item; what follows it in a longer
// record belongs to that item alone.
constexpr int32_t kAttributeSize = 30;

// Clears the dirt switch on every way out of ModFormat.
struct DirtSwitch {
  // The switch holds for the whole of ModFormat, nested calls included. The destructor sets it to
  // 0 and does not restore an earlier value.
  explicit DirtSwitch(int16_t withDirt) { gSuppressDirty = withDirt == 0 ? 1 : 0; }
  ~DirtSwitch() { gSuppressDirty = 0; }
};

// The bytes are copied because a record offset need not be aligned, and the sum is unsigned so
// that an overflowing drag wraps instead of being undefined.
void AddLong(uint8_t* record, int at, int32_t value) {
  int32_t v;
  std::memcpy(&v, record + at, 4);
  v = int32_t(uint32_t(v) + uint32_t(value));
  std::memcpy(record + at, &v, 4);
}

// The record of a label item and where its offset lies: size, then the byte
// of the vertical and of the horizontal drag.
struct DragPlace {
  int16_t size, v, h;
};

// Takes the part id without its sign. Size 0 means the part has no offset to drag. Items 42, 120
// and 121 hold two offset pairs, and category 1 picks the second.
DragPlace DragPlaceOf(int16_t n, int16_t category) {
  switch (n) {
    case 43: case 44: case 69: case 130: return {40, 32, 36};
    case 42: case 120: case 121: return category == 1 ? DragPlace{182, 174, 178} : DragPlace{182, 166, 170};
    case 45: case 216: case 217: case 221: case 222: case 261: return {58, 48, 44};
    case 58: case 59: return {48, 40, 44};
    case 269: case 270: case 271: return {48, 34, 38};
    case 301: case 302: case 303: return {176, 34, 38};
    case 317: return {104, 32, 36};
    default: return {0, 0, 0};
  }
}

uint32_t Long(const uint8_t* p, int at) {
  uint32_t v;
  std::memcpy(&v, p + at, 4);
  return v;
}

}  // namespace

// The flag is cleared through the pointer, so it stays cleared for the caller's later passes. With
// series -1, category 3 and the flag set, pass 1 keeps it and pass 2 clears it, so the change then
// goes into the record itself.
void NotReallyX(int16_t* perPoint, int16_t, int16_t category, int16_t series, int16_t pass) {
  if (category == 0 || (series < 0 && pass >= 2)) *perPoint = 0;
}

int16_t ModFormat(int16_t chartId, const ElementRec* element, uint32_t mask, int16_t perPoint, int16_t withDirt) {
  DirtSwitch dirt(withDirt);
  // A positive result is an error and is passed on, -1 ends the call with success, and any other
  // value goes on to the plain attributes below.
  const int16_t ramp = ModRampFormat(chartId, element, mask, perPoint, withDirt);
  if (ramp > 0) return ramp;
  if (ramp == -1) return 0;
  const int16_t part = element->partId, series = element->seriesId, category = element->category;
  uint8_t attributes[kAttributeSize];
  std::memcpy(attributes, &element->attr, kAttributeSize);
  static uint8_t buffer[1000];
  SetFormatGlobals(chartId);
  // A negative series gets two passes, the first reading category 0 and the second the element's
  // own category. Other series need one.
  for (int16_t pass = 1; pass <= (series < 0 ? 2 : 1); pass++) {
    int32_t size = int32_t(FormatItemSize(part));
    if (size == 0) return kChartNoPartSize;
    int16_t err = GetFormat(part, series, pass == 1 ? 0 : category, buffer, size);
    if (err > 0) return err;
    bool defaulted = err == -1;
    // When GetFormat answers -1 the buffer holds defaults, so the whole record is written;
    // otherwise just the attribute block goes back.
    int32_t writeSize = defaulted ? size : kAttributeSize;
    NotReallyX(&perPoint, part, category, series, pass);
    // With an existing record a per-point change has nothing to write here. A defaulted one is
    // still stored, unchanged.
    if (perPoint && !defaulted) continue;
    if (!perPoint) {
      if (defaulted)
        std::memcpy(buffer, attributes, kAttributeSize);
      else
        CopyMaskedAttributes(buffer, attributes, mask);
    }
    err = SetFormat(part, series, category, buffer, writeSize);
    if (err > 0) return err;
  }
  // Comes after the loop, once the series record is in place, and runs whether or not the flag is
  // set.
  if (series >= 0 && category != 0) {
    int16_t err = SetXFormat(element, mask, perPoint);
    if (err > 0) return err;
  }
  return 0;
}

void FixLegendForCurve(int16_t series, uint8_t* text) {
  if (text[1] != 1) return;
  uint8_t curve[18];
  // Here -1 also stops the change, so a defaulted curve item leaves the legend entry as it was.
  if (GetFormat(-100, series, 0, curve, sizeof curve) != 0) return;
  int16_t first;
  std::memcpy(&first, curve, 2);
  if (first) GetFormat(-105, series, 0, text, 30);
}

// The 3-D flag is tested first, so a 3-D chart is answered from item 55 whatever its kind.
// Defaulted items count too, since only a positive result is an error.
int16_t IsSquareGrids() {
  const ChartKind kind = ChartKindOrNone(theGeneral.kind);
  if (theGeneral.flags & kGeneral3d) {
    uint8_t o[144];
    return GetFormat(55, 0, 0, o, sizeof o) <= 0 && (Long(o, 4) & 0x100) ? 1 : 0;
  }
  if (KindHas(kind, kContourFamily)) {
    uint8_t o[50];
    return GetFormat(127, 0, 0, o, sizeof o) <= 0 && (Long(o, 0) & 0x8) ? 1 : 0;
  }
  if (kind == kVectorKind || kind == kRTVectorKind) {
    uint8_t o[32];
    return GetFormat(280, 0, 0, o, sizeof o) <= 0 && (Long(o, 0) & 0x4) ? 1 : 0;
  }
  return 0;
}

void DragTextItem(const ElementRec* element, int32_t horizontal, int32_t vertical, int16_t perPoint) {
  const int16_t part = element->partId, series = element->seriesId;
  const int16_t n = int16_t(std::abs(part));
  if (perPoint) {
    // SetXOffset gets the vertical part first, the reverse of this function's parameter order.
    int32_t offset[2] = {vertical, horizontal};
    SetXOffset(element, offset, int16_t(1));
  } else {
    DragPlace p = DragPlaceOf(n, element->category);
    uint8_t record[182];
    if (p.size && GetFormat(part, series, 0, record, p.size) <= 0) {
      AddLong(record, p.v, vertical);
      AddLong(record, p.h, horizontal);
      SetFormat(part, series, 0, record, p.size);
    }
  }
  // Dragging item 130, per point or not, also clears bit 0x1 of item 149's flags and one more bit
  // chosen by the axes' orientation: flags 0xF become 0x6 normally and 0xA with the axes switched.
  if (n == 130) {
    uint8_t options[38];
    if (GetFormat(149, 0, 0, options, sizeof options) > 0) return;
    uint32_t flags = Long(options, 34);
    flags &= ~(0x1u | ((theGeneral.flags & kGeneralAxesSwitched) ? 0x4u : 0x8u));
    std::memcpy(options + 34, &flags, 4);
    SetFormat(149, 0, 0, options, sizeof options);
  }
}
