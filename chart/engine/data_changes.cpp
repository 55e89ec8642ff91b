// The charts' change records and the slick each keeps between builds.
#include "chart/engine/data_changes.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <vector>

#include "foundation/chart_kinds.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/gather.h"
#include "chart/engine/slick.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "foundation/cellgrid.h"
#include "foundation/liststore.h"

namespace {

constexpr int kColumns = 256;

// What a slick was made from.
struct SlickSource {
  std::vector<uint8_t> gather;  // the gather item, its changed bit cleared
  Handle formatList = nullptr;
  ChartKind kind = kNoChartKind;
  uint32_t flags = 0;
  Handle sheetCells = nullptr;
  int32_t sheetSize = 0;
  int16_t sheet = 0;
};

struct ChangeRecord {
  Handle gathers = nullptr;  // the notebook's gather list
  int16_t chart = 0;
  int16_t sheet = -1;        // the sheet of the recorded columns; -1 none yet
  std::bitset<kColumns> columns;
  bool everything = false;
  SlickHandles slick{};
  SlickSource source;
  std::vector<std::pair<int16_t, SeriesExtent>> extents;  // read from the slick
  // A digest of each run the kept slick reads in the sheet, as it read at the
  // build: what the copy of it would have been.
  std::vector<std::pair<int16_t, uint64_t>> sheetRuns;
};

std::vector<ChangeRecord> gRecords;
SlickTakeOver gLast;
// The gathered data types whose cells a take-over found changed.
std::vector<int16_t> gChangedTypes;
// The extents read from the slick of the build under way, and its cells.
std::vector<std::pair<int16_t, SeriesExtent>> gBuildExtents;
Handle gExtentCells = nullptr;
// What the slick of the build under way was made from, and that slick.
SlickSource gBuildSource;
bool gSlicksKept = true;
SlickHandles gBuildSlick{};

ChangeRecord* Find(Handle gathers, int16_t chart) {
  for (ChangeRecord& r : gRecords)
    if (r.gathers == gathers && r.chart == chart) return &r;
  return nullptr;
}

// The slick goes with the extents read from it.
void DropSlick(ChangeRecord* r) {
  for (Handle* h : {&r->slick.form, &r->slick.cells}) {
    if (*h && mem::IsHandle(*h)) mem::DisposeHandle(*h);
    *h = nullptr;
  }
  r->extents.clear();
  r->sheetRuns.clear();
}

// The cells of a run read in the sheet, digested as SameCell compares them
// (FNV-1a over each cell's flags, alignment, and number or text).
uint64_t RunDigest(Handle sheetCells, const FormEntry& e) {
  uint64_t digest = 1469598103934665603ull;
  const auto mix = [&digest](const void* bytes, size_t n) {
    for (size_t i = 0; i < n; i++) digest = (digest ^ static_cast<const uint8_t*>(bytes)[i]) * 1099511628211ull;
  };
  for (int32_t k = 0; k < e.count; k++) {
    const int16_t row = (e.flags & 1) ? e.row : int16_t(e.row + k);
    const int16_t column = (e.flags & 1) ? int16_t(e.column + k) : e.column;
    tCell cell{};
    if (CellGetAsCopied(sheetCells, &cell, row, column) != 0) cell = tCell{};
    mix(&cell.flags, 2);
    if (cell.flags & kCellValue) mix(&cell.number, sizeof cell.number);
    if (cell.flags & kCellText) mix(cell.text, strnlen(cell.text, sizeof cell.text));
  }
  return digest;
}

// The digests of the slick's runs read in the sheet.
std::vector<std::pair<int16_t, uint64_t>> SheetRunDigests(const SlickHandles& slick, Handle sheetCells) {
  std::vector<std::pair<int16_t, uint64_t>> runs;
  for (int16_t n = 1; sheetCells && n <= int16_t(GetListCount(slick.form, 0)); n++) {
    int16_t id;
    FormEntry e;
    if (!GetNthOffset(slick.form, 0, n, &id) || id == kGatherHeader || GetFormEntry(slick.form, id, &e) != 0) continue;
    if (e.flags & kFormInSheet) runs.emplace_back(id, RunDigest(sheetCells, e));
  }
  return runs;
}

// Records whose notebook or chart is gone go with their slicks.
void Sweep() {
  for (size_t i = gRecords.size(); i-- > 0;) {
    ChangeRecord& r = gRecords[i];
    if (mem::IsHandle(r.gathers) && (!r.source.formatList || mem::IsHandle(r.source.formatList))) continue;
    DropSlick(&r);
    gRecords.erase(gRecords.begin() + ptrdiff_t(i));
  }
}

std::vector<uint8_t> GatherImage(Handle list, int16_t chart) {
  std::vector<uint8_t> image;
  const int32_t off = GatherOffsetOf(list, chart);
  const int32_t size = off ? GetItemSize(list, 0, int16_t(-chart)) : 0;
  if (size <= 0) return image;
  image.assign(reinterpret_cast<const uint8_t*>(*list + off), reinterpret_cast<const uint8_t*>(*list + off + size));
  const int32_t head = GetItemOffset(list, off, kGatherHeader);
  if (head && head + int32_t(sizeof(RangeHead)) <= size) image[size_t(head) + 2] = image[size_t(head) + 3] = 0;
  return image;
}

// The source of a slick of the current chart gathered now.
SlickSource SourceNow(Handle list, int16_t chart) {
  SlickSource s;
  s.gather = GatherImage(list, chart);
  s.formatList = theFormatList;
  s.kind = theChartType;
  s.flags = theGeneral.flags;
  Range first{};
  const int32_t off = GatherOffsetOf(list, chart);
  if (off && GetFirstRange(list, &first, off) == 0) {
    s.sheet = first.sheet;
    s.sheetCells = SheetToData(GetCurrentNoteBook(), first.sheet);
    s.sheetSize = CellGetSize(s.sheetCells);
  }
  return s;
}

bool SameSource(const SlickSource& a, const SlickSource& b) {
  return a.gather == b.gather && a.formatList == b.formatList && a.kind == b.kind && a.flags == b.flags &&
         a.sheetCells == b.sheetCells && a.sheetSize == b.sheetSize && a.sheet == b.sheet;
}

// Whether two cells read the same: their flags and alignment, their number
// with its format, their text.
bool SameCell(const tCell& a, const tCell& b) {
  if (a.flags != b.flags || a.alignment != b.alignment) return false;
  if ((a.flags & kCellValue) && std::memcmp(&a.number, &b.number, sizeof a.number) != 0) return false;
  if ((a.flags & kCellText) && std::strncmp(a.text, b.text, sizeof a.text) != 0) return false;
  return true;
}

void NoteChangedType(int16_t type) {
  for (int16_t t : gChangedTypes)
    if (t == type) return;
  gChangedTypes.push_back(type);
}

bool Changed(const std::bitset<kColumns>& columns, int32_t column) {
  return column < 0 || column >= kColumns || columns[size_t(column)];
}

// Copies the changed columns' cells of one gathered data type into the
// slick again, where its form entry places them; false when it cannot.
bool RecopyType(const ChangeRecord& r, Handle cells, Handle sheetCells, int16_t type, const uint8_t* list,
                int32_t size) {
  int16_t n;
  std::memcpy(&n, list, 2);
  bool meets = false;
  for (int16_t i = 0; i < n && 2 + 12 * (i + 1) <= size && !meets; i++) {
    Range g;
    std::memcpy(&g, list + 2 + 12 * i, sizeof g);
    for (int32_t c = g.left; c <= g.right && !meets; c++) meets = Changed(r.columns, c);
  }
  if (!meets) return true;
  // The last data type is placed by the cells already copied: gathered afresh.
  if ((type & 0x7000) == 0x3000) return false;
  FormEntry e;
  if (GetFormEntry(r.slick.form, type, &e) != 0) return false;
  // A run read in the sheet in place is up to date; its digest tells whether
  // it changed.
  if (e.flags & kFormInSheet) {
    for (int32_t k = 0; k < e.count; k++)
      if (Changed(r.columns, (e.flags & 1) ? e.column + k : e.column)) gLast.cellsCopied++;
    const auto kept = std::find_if(r.sheetRuns.begin(), r.sheetRuns.end(),
                                   [type](const auto& run) { return run.first == type; });
    if (kept == r.sheetRuns.end() || kept->second != RunDigest(sheetCells, e)) NoteChangedType(type);
    return true;
  }
  const bool down = !(e.flags & 1);
  int32_t total = 0;
  for (int16_t i = 0; i < n && 2 + 12 * (i + 1) <= size; i++) {
    Range g;
    std::memcpy(&g, list + 2 + 12 * i, sizeof g);
    const bool alongRows = g.left == g.right;
    const int32_t count = alongRows ? g.bottom - g.top + 1 : g.right - g.left + 1;
    for (int32_t k = 0; k < count; k++) {
      const int16_t row = alongRows ? int16_t(g.top + k) : g.top;
      const int16_t column = alongRows ? g.left : int16_t(g.left + k);
      if (!Changed(r.columns, column)) continue;
      tCell cell{};
      const int16_t err = CellGet(sheetCells, &cell, row, column);
      if (err == kCellOutside) {
        cell = tCell{};
      } else if (err) {
        return false;
      }
      const int32_t at = total + k;
      const int16_t orow = down ? int16_t(e.row + at) : e.row, ocol = down ? e.column : int16_t(e.column + at);
      tCell before{};
      if (CellGet(cells, &before, orow, ocol) != 0) before = tCell{};
      gLast.cellsCopied++;
      if (SameCell(before, cell)) continue;
      NoteChangedType(type);
      if (cell.flags || cell.alignment) {
        if (CellSet(cells, &cell, orow, ocol)) return false;
      } else if (CellClearCells(cells, orow, orow, ocol, ocol)) {
        return false;
      }
    }
    total += count;
  }
  return true;
}

// Brings the kept slick up to date with the recorded columns; false when it
// cannot be taken over (it may be spoilt then).
bool TakeOver(const ChangeRecord& r, Handle list, int16_t chart, const SlickSource& now) {
  if (r.everything || !r.slick.form || !r.slick.cells || !mem::IsHandle(r.slick.form) ||
      !mem::IsHandle(r.slick.cells) || !now.sheetCells || !SameSource(r.source, now))
    return false;
  if (r.columns.none()) return true;
  if (r.sheet != now.sheet) return false;
  const int32_t off = GatherOffsetOf(list, chart);
  for (int16_t n = 1;; n++) {
    int16_t id;
    const int32_t at = GetNthOffset(list, off, n, &id);
    if (!at) break;
    if (id == kGatherHeader) continue;
    // The title cells stand over the corner's place: gathered afresh.
    if (id > kGatherCorner) return false;
    const int32_t size = GetItemSize(list, off, id);
    if (size < 2) continue;
    std::vector<uint8_t> item(reinterpret_cast<const uint8_t*>(*list + off + at),
                              reinterpret_cast<const uint8_t*>(*list + off + at + size));
    if (!RecopyType(r, r.slick.cells, now.sheetCells, id, item.data(), size)) return false;
  }
  return true;
}

void Reset(ChangeRecord* r) {
  r->sheet = -1;
  r->columns.reset();
  r->everything = false;
}

}  // namespace

void NoteChangedColumns(int16_t chartId, int16_t sheet, int16_t first, int16_t last) {
  ChangeRecord* r = Find(GetGatherList(), chartId);
  if (!r) return;
  if (r->sheet != -1 && r->sheet != sheet) {
    r->everything = true;
    return;
  }
  r->sheet = sheet;
  const int32_t from = first < 0 ? 0 : first, to = last >= kColumns ? kColumns - 1 : last;
  for (int32_t c = from; c <= to; c++) r->columns.set(size_t(c));
}

void NoteSheetCellsWritten(int16_t sheet, int16_t first, int16_t last) {
  Handle list = GetGatherList();
  for (const ChangeRecord& r : gRecords)
    if (r.gathers == list && r.source.sheet == sheet) NoteChangedColumns(r.chart, sheet, first, last);
}

void NoteEverythingChanged(int16_t chartId) {
  if (ChangeRecord* r = Find(GetGatherList(), chartId)) r->everything = true;
}

int16_t SetChartDirty(int16_t chartId) {
  NoteEverythingChanged(chartId);
  return SetChartDataDirty(chartId);
}

void NoteFormatRebuild(Handle formatList) {
  for (ChangeRecord& r : gRecords)
    if (r.source.formatList == formatList) r.everything = true;
}

bool SameGather(Handle before, Handle now, int16_t chartId) {
  const std::vector<uint8_t> image = GatherImage(now, chartId);
  return !image.empty() && image == GatherImage(before, chartId);
}

int16_t InitBuildSlick(int16_t chartId) {
  gLast = SlickTakeOver{};
  gChangedTypes.clear();
  Handle list = GetGatherList();
  gBuildSource = SourceNow(list, chartId);
  gBuildSlick = SlickHandles{};
  ChangeRecord* r = Find(list, chartId);
  if (r && theChartType != kOrgKind && theChartType != kBulletKind && TakeOver(*r, list, chartId, gBuildSource)) {
    DeleteSlick();
    s_slick = r->slick;
    SetSlickSheetCells(gBuildSource.sheetCells);
    r->slick = SlickHandles{};
    gLast.tookOver = true;
    gBuildExtents = std::move(r->extents);
    r->extents.clear();
    for (int16_t type : gChangedTypes)
      gBuildExtents.erase(std::remove_if(gBuildExtents.begin(), gBuildExtents.end(),
                                         [type](const auto& e) { return e.first == type; }),
                          gBuildExtents.end());
  } else {
    if (r) DropSlick(r);
    gBuildExtents.clear();
    gLast.cellsCopied = 0;
    if (int16_t err = InitSlick(chartId, kSlickValuesInSheet)) return err;
  }
  gBuildSlick = s_slick;
  gExtentCells = s_slick.cells;
  return 0;
}

void KeepBuildSlick(int16_t chartId, bool keep) {
  Sweep();
  Handle list = GetGatherList();
  ChangeRecord* r = Find(list, chartId);
  if (!r) {
    gRecords.push_back(ChangeRecord{});
    r = &gRecords.back();
    r->gathers = list;
    r->chart = chartId;
  }
  DropSlick(r);
  Reset(r);
  r->source = gBuildSource;
  const bool same = s_slick.form == gBuildSlick.form && s_slick.cells == gBuildSlick.cells;
  if (keep && gSlicksKept && same && s_slick.form && s_slick.cells) {
    r->slick = s_slick;
    r->sheetRuns = SheetRunDigests(r->slick, GetSlickSheetCells());
    s_slick = SlickHandles{};
    if (gExtentCells == r->slick.cells) r->extents = std::move(gBuildExtents);
  } else {
    r->everything = true;
    DeleteSlick();
  }
  gBuildSlick = SlickHandles{};
  ForgetBuildExtents();
}

void SetBuildSlicksKept(bool kept) { gSlicksKept = kept; }
bool BuildSlicksKept() { return gSlicksKept; }

void ForgetBuildExtents() {
  gBuildExtents.clear();
  gExtentCells = nullptr;
}

bool KeptSeriesExtent(int16_t type, SeriesExtent* extent) {
  if (!gExtentCells || s_slick.cells != gExtentCells) return false;
  for (const auto& e : gBuildExtents)
    if (e.first == type) return *extent = e.second, true;
  return false;
}

void KeepSeriesExtent(int16_t type, const SeriesExtent& extent) {
  if (!gExtentCells || s_slick.cells != gExtentCells) return;
  for (auto& e : gBuildExtents)
    if (e.first == type) return void(e.second = extent);
  gBuildExtents.emplace_back(type, extent);
}

void ForgetChartChanges(int16_t chartId) {
  Handle list = GetGatherList();
  for (size_t i = 0; i < gRecords.size(); i++) {
    if (gRecords[i].gathers != list || gRecords[i].chart != chartId) continue;
    DropSlick(&gRecords[i]);
    gRecords.erase(gRecords.begin() + ptrdiff_t(i));
    return;
  }
}

void ForgetFormatList(Handle formatList) {
  for (size_t i = gRecords.size(); formatList && i-- > 0;) {
    if (gRecords[i].source.formatList != formatList) continue;
    DropSlick(&gRecords[i]);
    gRecords.erase(gRecords.begin() + ptrdiff_t(i));
  }
}

const SlickTakeOver& LastSlickTakeOver() { return gLast; }
const std::vector<int16_t>& ChangedSlickTypes() { return gChangedTypes; }
