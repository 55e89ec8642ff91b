// Chart fonts, the widening of old attribute records, and the disposal of
// format lists.
#include "chart/engine/chart_fonts.h"

#include <cstring>
#include <vector>

#include "foundation/entry_fallback.h"
#include "chart/engine/current_chart.h"
#include "prefs/prefs_file.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_changes.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_item_ids.h"
#include "chart/engine/format_list.h"
#include "drawing/fonttable/font_table.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"

// Set by chart creation while the new-chart command or the chart tool
// generates a chart: chart text then takes the preferences' chart font
// unless the preferences keep the template's fonts.
extern uint8_t chartFromNewChart;

namespace {

// Walks chart format lists, whose items nest up to three levels deep, and treats the text records
// it finds there. One walk serves both saving and loading: FixRecord collects fonts when the table
// is null and remaps them when it is not. A second walk widens 16-byte records to 30 bytes through
// installed expanders, and the font walk passes over plain records shorter than that. The
// remaining functions dispose of charts together with the lists they own. Offsets count from the
// start of the list block, so they must be looked up again after anything resizes it.
constexpr int32_t kOldRecord = 16, kRecord = 30, kGrowth = kRecord - kOldRecord;
constexpr int16_t kRevisionFailed = 4014;

RecordExpanders gExpanders;
// Set only while the font_table_entry version of SaveChartFonts runs; at other times collected
// fonts go to AddAFont.
void (*gAdd)(int16_t family) = nullptr;

std::vector<int16_t> IdsOf(Handle list, int32_t container) { return ListIds(list, container); }

// Turns a container-relative offset into one from the start of the block. A missing item gives 0,
// which is also the top-level container, so callers pass ids they have just listed.
int32_t At(Handle list, int32_t container, int16_t id) {
  int32_t off = GetItemOffset(list, container, id);
  return off ? container + off : 0;
}

// The preferences' font wins over both remapping and collecting, but symbol text never takes it.
void FixRecord(Handle list, int32_t at, Handle table, int16_t symbol) {
  int16_t font;
  std::memcpy(&font, *list + at, 2);
  const PrefsRecord* prefs = currentPrefs ? *currentPrefs : nullptr;
  if (chartFromNewChart && prefs && prefs->chartFont == 0 && !symbol) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(prefs);
    // Replaces the first five bytes of the record: the font number, then the three bytes after it.
    std::memcpy(*list + at, p + 14, 2);
    std::memcpy(*list + at + 2, p + 16, 3);
  } else if (table) {
    font = FixAFont(font, table);
    std::memcpy(*list + at, &font, 2);
  } else if (gAdd) {
    gAdd(font);
  } else {
    AddAFont(font);
  }
}

}  // namespace

namespace font_table_entry {

void SaveChartFonts(void (*add)(int16_t family)) {
  gAdd = add;
  ::SaveChartFonts();
  gAdd = nullptr;
}

void SetChartFonts(Handle table) { ::SetChartFonts(table); }

}  // namespace font_table_entry

int16_t FixASeriesFont(Handle list, int32_t offset, Handle table, int16_t symbol) {
  FixRecord(list, offset, table, symbol);
  return 0;
}

// An exception item has four bytes ahead of its record.
int16_t FixAnExceptionFont(Handle list, int32_t offset, Handle table, int16_t symbol) {
  FixRecord(list, offset + 4, table, symbol);
  return 0;
}

int16_t FixAChartFormat(Handle list, Handle table) {
  General g{};
  // The kind in item 1 is needed below to recognise tree ids.
  if (!list || GetListItem(list, 0, 1, &g, sizeof g)) return 0;
  for (int16_t id : IdsOf(list, 0)) {
    if (!IsTextID(id)) continue;
    const int16_t symbol = IsSymbolID(id);
    const int32_t size = GetItemSize(list, 0, id);
    // By-value and tree items have their own fixers and must be sorted out first; otherwise the
    // sign of the id tells a plain record (0 and up) from a container (negative).
    if (id > 0 && IsByValueException(id)) {
      ByValueFontFixup(list, id, table);
    } else if (id < 0 && IsTreeID(id, ChartKindOrNone(g.kind))) {
      TreeIDFontFixup(list, id, table);
    } else if (id >= 0) {
      if (size >= kRecord) FixASeriesFont(list, At(list, 0, id), table, symbol);
    } else {
      const int32_t item = At(list, 0, id);
      for (int16_t s : IdsOf(list, item)) {
        if (s >= 0) {
          if (GetItemSize(list, item, s) >= kRecord) FixASeriesFont(list, At(list, item, s), table, symbol);
          continue;
        }
        const int32_t sub = At(list, item, s);
        const bool entries = IsLevel3Exception(id) != 0;
        for (int16_t c : IdsOf(list, sub)) {
          // Level 3 exception entries need 4 + 30 = 34 bytes, other records 30; shorter ones are
          // left alone.
          if (GetItemSize(list, sub, c) < (entries ? 4 + kRecord : kRecord)) continue;
          if (entries)
            FixAnExceptionFont(list, At(list, sub, c), table, symbol);
          else
            FixASeriesFont(list, At(list, sub, c), table, symbol);
        }
      }
    }
  }
  return 0;
}

int16_t FixChartFonts(Handle table) {
  Handle charts = GetChartList();
  if (!charts) return 0;
  for (int16_t id : IdsOf(charts, 0)) {
    ChartRec rec{};
    // A chart with an unreadable entry or an unsound format list is skipped, and the rest are
    // still treated.
    if (GetListItem(charts, 0, id, &rec, sizeof rec)) continue;
    Handle list = rec.formatList;
    if (!list || !IsValidHdl(list) || ListSanity(list, 0, true)) continue;
    FixAChartFormat(list, table);
  }
  return 0;
}

int16_t SaveChartFonts() { return FixChartFonts(nullptr); }
int16_t SetChartFonts(Handle table) { return FixChartFonts(table); }

void SetRecordExpanders(const RecordExpanders* e) { gExpanders = e ? *e : RecordExpanders{}; }

// Widens one record in place. With point set, a 20-byte item grows to 34: bytes 4 to 19 move to 18
// to 33, the old record is read from there, and the new one fills 4 to 33. Anything behind the old
// record stays behind the new one.
int16_t ExpandTheItem(Handle list, int32_t container, int16_t id, int16_t revision, int16_t point, int16_t text) {
  if (revision >= 3) return 0;
  // Tested before the resize, so a missing expander leaves the item untouched.
  if (!(text ? HasEntry(gExpanders, &RecordExpanders::text) : HasEntry(gExpanders, &RecordExpanders::graphic)))
    return kRevisionFailed;
  const int32_t start = point ? 4 : 0;
  const int32_t size = GetItemSize(list, container, id);
  if (size < start + kOldRecord) return 0;  // too short to hold an old record
  if (int16_t err = SetItemSize(list, container, id, size + kGrowth)) return err;
  // Looked up after SetItemSize, which can move both the item and the block.
  const int32_t at = At(list, container, id);
  Ptr p = *list + at;
  std::memmove(p + start + kGrowth, p + start, size_t(size - start));
  uint8_t old[kOldRecord], now[kRecord] = {};
  std::memcpy(old, p + start + kGrowth, kOldRecord);
  if (text)
    gExpanders.text(old, now);
  else
    gExpanders.graphic(old, now);
  std::memcpy(*list + at + start, now, kRecord);
  return 0;
}

// Stops at the first error. Items widened before it stay widened and nothing marks them, so the
// same list must not be run through again.
int16_t ExpandFormatItems(Handle list, int16_t revision) {
  if (revision >= 4) return 0;
  SetListBlockingFactor(list, 0, 1024);
  int16_t err = 0;
  for (int16_t id : IdsOf(list, 0)) {
    const int16_t text = IsTextID(id);
    if (!text && !IsGraphicID(id)) continue;
    if (id >= 0) {
      err = ExpandTheItem(list, 0, id, revision, 0, text);
    } else {
      for (int16_t s : IdsOf(list, At(list, 0, id))) {
        if (s >= 0) {
          err = ExpandTheItem(list, At(list, 0, id), s, revision, 0, text);
        } else {
          const int32_t item = At(list, 0, id);
          for (int16_t c : IdsOf(list, At(list, item, s))) {
            // Each offset is found afresh because widening the previous item shifts what follows
            // it.
            err = ExpandTheItem(list, At(list, At(list, 0, id), s), c, revision, 1, text);
            if (err) break;
          }
        }
        if (err) break;
      }
    }
    if (err) break;
  }
  // Reached after an error too, so the large blocking factor lasts only for the walk.
  SetListBlockingFactor(list, 0, 2);
  return err;
}

// A chart that is not in the list counts as deleted and returns 0. The entry goes last, after the
// handles it holds are released.
int16_t DeleteChartItem(int16_t chartId, Handle chartList) {
  Handle charts = chartList ? chartList : GetChartList();
  if (!charts) return kChartNoChartList;
  ChartRec rec{};
  if (GetListItem(charts, 0, chartId, &rec, sizeof rec)) return 0;
  // A chart that stays current would read a released list.
  if (theChartID == chartId && theFormatList == rec.formatList) ForgetCurrentChart();
  ForgetFormatList(rec.formatList);
  if (IsValidHdl(rec.formatList)) mem::DisposeHandle(rec.formatList);
  if (IsValidHdl(rec.dataTypeList)) mem::DisposeHandle(rec.dataTypeList);
  return ClearListItem(charts, 0, chartId);
}

// Turns the error code around: 1 means deleted or not there, 0 means failed.
int16_t DeleteChartFormat(Handle chartList, int16_t chartId) {
  return DeleteChartItem(chartId, chartList) == 0 ? 1 : 0;
}

int16_t DeleteFormatList(Handle chartList) {
  if (!chartList) return 1;
  // The ids are a copy taken beforehand, so removing entries does not disturb the loop.
  for (int16_t id : IdsOf(chartList, 0))
    if (id > 0) DeleteChartFormat(chartList, id);
  mem::DisposeHandle(chartList);
  return 1;
}
