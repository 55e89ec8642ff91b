// The notebook's chart lists as the chart engine sees them.
#include "chart/engine/chart_list.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "foundation/liststore.h"
#include "platform/memory/owned_handle.h"

namespace {

// Reaches the chart lists through the current notebook's header, hands out ids and entries for new
// charts, and steps through the axis titles of the current chart. The list getters return the
// notebook's own handles, or null without a notebook, which the functions here turn into an error
// or 0. GetNextChartText works on theFormatList and theGeneral, so its chart must be made current
// first.
NoteBookRec* CurrentHeader() {
  Handle nb = GetCurrentNoteBook();
  return nb ? NoteBookPtr(nb) : nullptr;
}

// The frame of a new chart: (50, 50, 300, 300) points.
constexpr LargeRect kDefaultPlotFrame{50 * 256, 50 * 256, 300 * 256, 300 * 256};

}  // namespace

Handle GetChartList() {
  NoteBookRec* nb = CurrentHeader();
  return nb ? Handle(nb->chartList) : nullptr;
}

Handle GetGatherList() {
  NoteBookRec* nb = CurrentHeader();
  return nb ? Handle(nb->gatherList) : nullptr;
}

Handle GetCalcList() {
  NoteBookRec* nb = CurrentHeader();
  return nb ? Handle(nb->calcList) : nullptr;
}

Handle GetInfoList() {
  NoteBookRec* nb = CurrentHeader();
  return nb ? Handle(nb->chartInfoList) : nullptr;
}

Handle InitChList() { return NewListHandle(kListSorted); }

int16_t AddChartItem(int16_t, int16_t chartId) {
  Handle charts = GetChartList();
  if (!charts) return kChartNoChartList;
  ChartRec rec{nullptr, kDefaultPlotFrame, nullptr};
  return SetListItem(charts, 0, chartId, &rec, sizeof rec);
}

int16_t GetNewChart(int16_t* chartId) {
  NoteBookRec* nb = CurrentHeader();
  Handle charts = GetChartList();
  if (!nb || !charts) return 0;
  // Ids taken by charts that came in some other way are skipped.
  int16_t id = nb->lastChartId;
  do {
    // Tested before the increment, so the 16-bit id cannot overflow. With last id 7 and chart 8
    // present, the new chart gets 9.
    if (id == 32767) return 0;
    id++;
  } while (GetItemOffset(charts, 0, id));
  if (AddChartItem(0, id)) return 0;
  // Set only once the entry exists, so a failed attempt uses up no id. The header is fetched again
  // because adding the entry may have moved it in memory.
  CurrentHeader()->lastChartId = id;
  *chartId = id;
  return 1;
}

// Replaces theChart but not theChartID or theGeneral. The handle given back is the chart's own
// list, not a copy, and stays unset on an error.
int16_t GetChartFormat(int16_t chartId, Handle* formatList) {
  Handle charts = GetChartList();
  if (!charts) return kChartNoChartList;
  if (int16_t err = GetListItem(charts, 0, chartId, &theChart, sizeof theChart)) return err;
  *formatList = theChart.formatList;
  return 0;
}

namespace {

constexpr int16_t kAxisTitleContainer = -42;
// The title area is 128 bytes, 127 characters plus a length byte or closing zero, so a record
// needs at least 38 + 128 = 166 bytes.
constexpr int32_t kTitleAt = 38, kTitleMax = 127;
constexpr int16_t kTitleTooLong = 4100;

bool ThreeD() { return (uint32_t(theGeneral.flags) & kGeneral3d) != 0; }

// One axis's title record, whole, as the format list holds it.
bool ReadTitle(int32_t container, int16_t axis, std::vector<uint8_t>* record) {
  const int32_t size = GetItemSize(theFormatList, container, axis);
  if (size < kTitleAt + kTitleMax + 1) return false;
  record->assign(size_t(size), 0);
  return GetListItem(theFormatList, container, axis, record->data(), size) == 0;
}

}  // namespace

int16_t GetNextChartText(int16_t* itemId, int16_t* axis, int16_t, Handle* text, int16_t store) {
  if (!theFormatList) return -1;
  const int32_t container = GetItemOffset(theFormatList, 0, kAxisTitleContainer);
  if (text && *text && store) {
    const int32_t held = mem::GetSize(*text);
    const char* given = *text ? static_cast<const char*>(**text) : nullptr;
    // Bounded by the handle's size, so a text without a closing zero is not read past its end.
    const size_t length = given ? strnlen(given, size_t(held)) : 0;
    if (length > size_t(kTitleMax)) return kTitleTooLong;
    std::vector<uint8_t> record;
    if (!container || !ReadTitle(container, *axis, &record)) return ListError == kListNoItem ? -1 : ListError;
    // Clears the whole area so that a shorter title leaves no remains of the old one.
    std::memset(record.data() + kTitleAt, 0, size_t(kTitleMax + 1));
    if (ThreeD()) {
      // "Sales" is stored as the byte 5 and five letters here, but as five letters and a zero in
      // the other branch.
      record[kTitleAt] = uint8_t(length);
      std::memcpy(record.data() + kTitleAt + 1, given, length);
    } else {
      std::memcpy(record.data() + kTitleAt, given, length);
    }
    if (int16_t err = SetListItem(theFormatList, container, *axis, record.data(), int32_t(record.size()))) return err;
  }
  *itemId = kAxisTitleContainer;
  // The search goes on from the axis just stored. After a store to the last axis the result is
  // therefore -1, although the title was saved.
  int16_t next = *axis;
  std::vector<uint8_t> record;
  if (!container || !GetNextOffset(theFormatList, container, &next) || !ReadTitle(container, next, &record))
    return ListError == kListNoItem || ListError == 0 ? -1 : ListError;
  *axis = next;
  const uint8_t* title = record.data() + kTitleAt;
  // A length byte above 127 is cut to 127, which keeps the copy within the title area.
  const size_t length = ThreeD() ? std::min<size_t>(title[0], kTitleMax) : strnlen(reinterpret_cast<const char*>(title), kTitleMax);
  const uint8_t* from = ThreeD() ? title + 1 : title;
  // Without a text pointer the call still moves on to the next axis.
  if (!text) return 0;
  if (!*text) {
    *text = mem::NewHandle(int32_t(length + 1));
    if (!*text) return kMemFullErr;
  } else if (mem::SetSize(*text, int32_t(length + 1)) != 0) {
    return kMemFullErr;
  }
  // Overwrites the caller's handle, so a text passed in for storing is replaced by the next axis's
  // title.
  std::memcpy(**text, from, length);
  (**text)[length] = 0;
  return 0;
}
