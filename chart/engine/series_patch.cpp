// Rebuilding only the series whose values changed. See series_patch.h.
#include "chart/engine/series_patch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "chart/engine/build_state.h"
#include "chart/engine/chart_copy.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/data_changes.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/gather.h"
#include "chart/engine/overlay.h"
#include "drawkit/element_table.h"
#include "drawkit/poly_builder.h"
#include "foundation/entry_fallback.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"

namespace {

constexpr int16_t kWhole = -1;
constexpr int16_t kSymbolPart = 21, kLinePart = 22;

// General flags under which one series' parts depend on the others' values
// or on their order: stacked, 3-D, percent, depth, sorted by X, summed over
// the series, a multi-chart.
constexpr uint32_t kOtherSeriesMatter =
    0x1 | 0x4 | 0x400 | 0x800 | 0x40000 | 0x10000000 | 0x4000000;

// The parts a line chart is made of that read no series' values but through
// the axes' scaling, the series' names and the categories: the axes, grids
// and ticks, the back plane, axis titles, tick labels and the legend; and
// the series' lines and symbols, which are made again.
bool PartOfPatchableChart(int16_t partId) {
  switch (std::abs(int(partId))) {
    case 2: case 3: case 4: case 5: case 6: case 73:
    case 42: case 43: case 44:
    case 38: case 39: case 40: case 41: case 46:
    case kSymbolPart: case kLinePart:
      return true;
    default:
      return false;
  }
}

// What a build left: the part table as the rebuild handed it to the chart,
// the format list then (its dirty record left out), and the tick lists,
// counts and frame the build ended with.
struct BuiltImage {
  Handle gathers = nullptr;
  int16_t chart = 0;
  Handle table = nullptr;
  WindowRef window = 0;
  std::vector<uint8_t> records, labels, polys, formats, ticks;
  int16_t series = 0, categories = 0;
  LargeRect plotFrame{};
};

std::vector<BuiltImage> gImages;
// The end of the last successful build, until its table is noted.
BuiltImage gEnd;
bool gEndNoted = false;
// The tick lists as the data pass of the build under way made them (the
// parts add to them).
std::vector<uint8_t> gDataPassTicks;

std::vector<uint8_t> Bytes(Handle h) {
  if (!h || !mem::IsHandle(h)) return {};
  const uint8_t* p = reinterpret_cast<const uint8_t*>(*h);
  return std::vector<uint8_t>(p, p + mem::GetSize(h));
}

bool SameBytes(Handle h, const std::vector<uint8_t>& image) {
  if (!h || !mem::IsHandle(h)) return image.empty();
  const size_t size = size_t(mem::GetSize(h));
  return size == image.size() && (size == 0 || std::memcmp(*h, image.data(), size) == 0);
}

// The format list's bytes with its dirty record cleared: a rebuild's start
// marks it, its end clears it.
std::vector<uint8_t> FormatImage(Handle list) {
  std::vector<uint8_t> image = Bytes(list);
  const int32_t at = image.empty() ? 0 : GetItemOffset(list, 0, kDirtyItem);
  const int32_t size = at > 0 ? GetItemSize(list, 0, kDirtyItem) : 0;
  if (at > 0 && size > 0 && size_t(at) + size_t(size) <= image.size())
    std::fill(image.begin() + at, image.begin() + at + size, uint8_t(0));
  return image;
}

BuiltImage* FindImage(Handle gathers, int16_t chart) {
  for (BuiltImage& i : gImages)
    if (i.gathers == gathers && i.chart == chart) return &i;
  return nullptr;
}

// Images of notebooks or tables that are gone go.
void Sweep() {
  gImages.erase(std::remove_if(gImages.begin(), gImages.end(),
                               [](const BuiltImage& i) { return !mem::IsHandle(i.gathers) || !mem::IsHandle(i.table); }),
                gImages.end());
}

void DropImage(Handle gathers, int16_t chart) {
  gImages.erase(std::remove_if(gImages.begin(), gImages.end(),
                               [&](const BuiltImage& i) { return i.gathers == gathers && i.chart == chart; }),
                gImages.end());
}

// The records of a table, addressed by element number; valid until the
// table is resized.
ElementRec* Records(Handle table) { return reinterpret_cast<ElementRec*>(*table + kTableHeaderSize); }

// Which records of a table are in use: those on its free list and those
// marked free are not (records a table grew by are on the list unmarked).
std::vector<bool> InUse(Handle table) {
  const ElementTableHeader* t = TableHeader(table);
  std::vector<bool> used(t ? size_t(t->allocated) : 0, true);
  if (!t) return used;
  const ElementRec* r = Records(table);
  for (size_t n = 0; n < used.size(); n++)
    if (r[n].kind == kFreeKind) used[n] = false;
  int16_t n = t->freeHead;
  for (size_t steps = 0; n >= 0 && size_t(n) < used.size() && steps < used.size(); steps++) {
    used[size_t(n)] = false;
    n = r[n].next;
  }
  return used;
}

bool IsChartPolygon(int16_t kind) {
  return kind == kKindChartPolyLine || kind == kKindChartPolygon || kind == kKindChartBezier ||
         kind == kKindChartMultiPoly;
}

// The byte size of the poly-list item at offset of the bytes; -1 when it does
// not lie wholly inside them.
int32_t PolyItemSize(const uint8_t* list, int32_t listSize, int16_t kind, int32_t offset) {
  if (offset < 0) return -1;
  int64_t size;
  if (kind == kKindChartMultiPoly) {
    if (int64_t(offset) + 8 > listSize) return -1;
    uint32_t bytes;
    std::memcpy(&bytes, list + offset, 4);
    size = bytes;
    if (size < 8) return -1;
  } else {
    if (int64_t(offset) + 2 > listSize) return -1;
    uint16_t count;
    std::memcpy(&count, list + offset, 2);
    size = 8 * int64_t(count) + 2;
  }
  return int64_t(offset) + size <= listSize ? int32_t(size) : -1;
}

// The kind, flags and overlay under which a series' parts are its own.
bool Patchable() {
  if (theChartType != kLineKind || IsThereAnOverlay() || (theGeneral.flags & kOtherSeriesMatter)) return false;
  for (int16_t id : {77, 76, 75, 243, 244, 222})
    if (TestPercent(id)) return false;
  return true;
}

// The series whose values the take-over of the slick found changed, first
// to last (none: last below first); false when anything but series values
// changed, or the slick was gathered afresh.
bool ChangedSeries(int16_t* first, int16_t* last) {
  if (!LastSlickTakeOver().tookOver) return false;
  *first = 1;
  *last = 0;
  for (int16_t type : ChangedSlickTypes()) {
    if (type < kGatherX || type >= kGatherZ + 0x300) return false;
    const int16_t s = int16_t((type - kGatherX) % 0x300);
    if (s < 1 || s > theNumSeries) return false;
    if (*last < *first) {
      *first = *last = s;
    } else {
      *first = std::min(*first, s);
      *last = std::max(*last, s);
    }
  }
  return true;
}

// Whether what the parts are made from reads as it did when the last build
// ended, and the table is as that build left it.
bool ReadsAsBuilt(const BuiltImage& image, Handle oldTable) {
  if (image.window != theChartWindow || image.series != theNumSeries || image.categories != theNumCategories ||
      std::memcmp(&image.plotFrame, &theChart.plotFrame, sizeof image.plotFrame) != 0)
    return false;
  if (gDataPassTicks != image.ticks || FormatImage(theFormatList) != image.formats) return false;
  const ElementTableHeader* t = TableHeader(oldTable);
  return t && SameBytes(oldTable, image.records) && SameBytes(t->labelTextList, image.labels) &&
         SameBytes(t->polyList, image.polys);
}

// The data parts of series first to last in a part table: each series'
// lines in the order of their points in the poly list, then its symbols in
// element order.
struct SeriesParts {
  std::vector<int16_t> lines, symbols;
};

void SortLines(Handle table, std::vector<int16_t>* lines) {
  std::sort(lines->begin(), lines->end(),
            [table](int16_t a, int16_t b) { return Records(table)[a].data2 < Records(table)[b].data2; });
}

// Collects the parts of series first to last of a table whose every
// element may be patched; false when one may not.
bool CollectParts(Handle table, int16_t first, int16_t last, bool onlySeries, std::vector<SeriesParts>* parts) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return false;
  parts->assign(size_t(last >= first ? last - first + 1 : 0), SeriesParts{});
  const std::vector<bool> used = InUse(table);
  const ElementRec* records = Records(table);
  for (int16_t n = 0; n < t->allocated; n++) {
    const ElementRec* e = records + n;
    if (!used[size_t(n)]) continue;
    if (e->flags & (kElemDataIsTable | kElemSecondIsTable)) return false;
    const int16_t part = int16_t(std::abs(int(e->partId))), s = int16_t(std::abs(int(e->seriesId)));
    const bool data = part == kSymbolPart || part == kLinePart;
    if (!PartOfPatchableChart(e->partId) || (onlySeries && !data)) return false;
    if (!data || s < first || s > last) {
      if (onlySeries) return false;
      continue;
    }
    if (part == kLinePart && !IsChartPolygon(e->kind)) return false;
    SeriesParts& p = (*parts)[size_t(s - first)];
    (part == kLinePart ? p.lines : p.symbols).push_back(n);
  }
  for (SeriesParts& p : *parts) SortLines(table, &p.lines);
  return true;
}

// Whether the old table's poly list holds its polygons' points end to end in
// the order a build adds them, and nothing else.
bool PolyListIsTight(Handle table) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t || !t->polyList) return false;
  std::vector<std::pair<uint32_t, int16_t>> items;
  const std::vector<bool> used = InUse(table);
  const ElementRec* records = Records(table);
  for (int16_t n = 0; n < t->allocated; n++) {
    const ElementRec* e = records + n;
    if (used[size_t(n)] && IsChartPolygon(e->kind)) items.emplace_back(e->data2, e->kind);
  }
  std::sort(items.begin(), items.end());
  const int32_t size = mem::GetSize(t->polyList);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*t->polyList);
  int64_t expected = 0;
  for (const auto& item : items) {
    if (int64_t(item.first) != expected) return false;
    const int32_t bytesOf = PolyItemSize(bytes, size, item.second, int32_t(item.first));
    if (bytesOf < 0) return false;
    expected += bytesOf;
  }
  return expected == size;
}

// The series' parts built again into a table of their own, with their
// points in the open poly list.
struct Scratch {
  Handle table = nullptr;
  std::vector<SeriesParts> parts;
  std::vector<uint8_t> points;  // the points they added, taken out of the open list
};

void DropScratch(Scratch* s) {
  if (s->table) DisposeElemTable(s->table);
  s->table = nullptr;
}

bool BuildScratch(int16_t first, int16_t last, const std::vector<SeriesParts>& old, Scratch* s) {
  if (PolyListEnd() != 0 || MakeNewElemTable(&s->table) != 1) return false;
  Handle labels = NewListHandle(kListSorted);
  if (!labels) return false;
  ElementTableHeader* t = TableHeader(s->table);
  t->chartPartTable = 1;
  t->labelTextList = labels;
  const Handle keptTable = theEHH;
  const OverlayState keptOverlay = sOv;
  const int16_t keptCounter = rowCounter;
  theEHH = s->table;
  sOv.baseFirst = first;
  sOv.baseLast = last;
  const int16_t err = BuildSteps().buildLineSeries((theGeneral.flags & kGeneralAxesSwitched) ? 1 : 0);
  s->table = theEHH;
  theEHH = keptTable;
  sOv = keptOverlay;
  rowCounter = keptCounter;
  // Only the series' lines and symbols, as many as they had, and no labels.
  FlushListAppends();
  const ElementTableHeader* built = TableHeader(s->table);
  bool same = !err && built && GetListCount(built->labelTextList, 0) == 0 &&
              CollectParts(s->table, first, last, true, &s->parts) && s->parts.size() == old.size();
  for (size_t i = 0; same && i < old.size(); i++)
    same = s->parts[i].lines.size() == old[i].lines.size() && s->parts[i].symbols.size() == old[i].symbols.size();
  if (same) {
    const int32_t end = PolyListEnd();
    if (end > 0) {
      const uint8_t* p = reinterpret_cast<const uint8_t*>(*CurrentPolyList());
      s->points.assign(p, p + end);
    }
  }
  CutPolyList(0);
  return same;
}

// Copies of the kept elements' data, by element.
using DataCopies = std::vector<std::pair<int16_t, Handle>>;

void DropCopies(DataCopies* copies) {
  for (auto& c : *copies) DeleteHandle(c.second);
  copies->clear();
}

// Which old element takes which new one: the scratch element of each of the
// changed series' lines and symbols, -1 for an element kept.
std::vector<int16_t> Replacements(const ElementTableHeader* from, const std::vector<SeriesParts>& old,
                                  const Scratch* scratch) {
  std::vector<int16_t> replacement(size_t(from->allocated), -1);
  for (size_t i = 0; i < old.size(); i++) {
    for (size_t k = 0; k < old[i].lines.size(); k++) replacement[size_t(old[i].lines[k])] = scratch->parts[i].lines[k];
    for (size_t k = 0; k < old[i].symbols.size(); k++)
      replacement[size_t(old[i].symbols[k])] = scratch->parts[i].symbols[k];
  }
  return replacement;
}

// The data of the kept elements, copied first so that nothing is changed
// when memory is short; false (nothing copied) when it is.
bool CopyKeptData(Handle oldTable, const std::vector<bool>& used, const std::vector<int16_t>& replacement,
                  DataCopies* copies) {
  const int16_t allocated = TableHeader(oldTable)->allocated;
  for (int16_t n = 0; n < allocated; n++) {
    const ElementRec* e = ElementAt(oldTable, n);
    if (!used[size_t(n)] || replacement[size_t(n)] >= 0 || !e->data) continue;
    Handle copy = CloneHandle(e->data);
    if (!copy) {
      DropCopies(copies);
      return false;
    }
    copies->emplace_back(n, copy);
  }
  return true;
}

// Every element of the new table takes its data, its owner and its points'
// list; the changed series' elements come from the scratch table (their
// data handles, taken, in moved). The polygons, by their old offset, in
// polygons.
void TakeElements(Handle table, Scratch* scratch, const std::vector<bool>& used,
                  const std::vector<int16_t>& replacement, const DataCopies& copies, Handle polys,
                  std::vector<Handle>* moved, std::vector<std::pair<uint32_t, int16_t>>* polygons) {
  for (const auto& c : copies) ElementAt(table, c.first)->data = c.second;
  ElementRec* records = Records(table);
  const int16_t allocated = TableHeader(table)->allocated;
  for (int16_t n = 0; n < allocated; n++) {
    ElementRec* e = records + n;
    if (!used[size_t(n)]) continue;
    const uint32_t oldOffset = e->data2;
    if (const int16_t m = replacement[size_t(n)]; m >= 0) {
      ElementRec* fresh = Records(scratch->table) + m;
      const int16_t next = e->next, previous = e->previous;
      *e = *fresh;
      e->next = next;
      e->previous = previous;
      if (fresh->data) moved->push_back(fresh->data);
      fresh->data = nullptr;
    }
    if (e->kind == kKindLabel) e->attr.text.ownerTable = table;
    if (IsChartPolygon(e->kind)) {
      e->second = polys;
      polygons->emplace_back(oldOffset, n);
    }
  }
}

// The points go into the new list in the order of the old one's, which is
// the order a build adds them; false when an item cannot be read or added.
bool GatherPoints(Handle oldTable, Handle table, const Scratch* scratch, const std::vector<int16_t>& replacement,
                  std::vector<std::pair<uint32_t, int16_t>>* polygons) {
  std::sort(polygons->begin(), polygons->end());
  const ElementTableHeader* source = TableHeader(oldTable);
  const uint8_t* oldPoints = reinterpret_cast<const uint8_t*>(*source->polyList);
  const int32_t oldSize = mem::GetSize(source->polyList);
  std::vector<uint8_t> items;
  items.reserve(size_t(oldSize) + scratch->points.size());
  for (const auto& p : *polygons) {
    ElementRec* e = Records(table) + p.second;
    const bool fresh = replacement[size_t(p.second)] >= 0;
    const uint8_t* list = fresh ? scratch->points.data() : oldPoints;
    const int32_t at = fresh ? int32_t(e->data2) : int32_t(p.first);
    const int32_t size = PolyItemSize(list, fresh ? int32_t(scratch->points.size()) : oldSize, e->kind, at);
    if (size < 0) return false;
    e->data2 = uint32_t(items.size());
    items.insert(items.end(), list + at, list + at + size);
  }
  return AddPolyListItems(items.data(), int32_t(items.size())) == 0;
}

// The new table made from the old one with the series' parts put in the
// old ones' places.
bool Assemble(Handle oldTable, Handle* table, const std::vector<SeriesParts>& old, Scratch* scratch) {
  const ElementTableHeader* from = TableHeader(oldTable);
  ElementTableHeader* to = TableHeader(*table);
  if (!from || !to || !to->labelTextList || !to->polyList || to->polyList != CurrentPolyList()) return false;
  const ElementTableHeader empty = *to;
  const Handle labels = to->labelTextList, polys = to->polyList;
  const std::vector<uint8_t> emptyLabels = Bytes(labels);

  const std::vector<int16_t> replacement = Replacements(from, old, scratch);
  const std::vector<bool> used = InUse(oldTable);
  DataCopies copies;
  if (!CopyKeptData(oldTable, used, replacement, &copies)) return false;
  from = TableHeader(oldTable);
  const int32_t tableSize = mem::GetSize(oldTable), labelSize = mem::GetSize(from->labelTextList);
  if (mem::SetSize(*table, tableSize) != 0 || mem::SetSize(labels, labelSize) != 0) {
    DropCopies(&copies);
    mem::SetSize(*table, kTableHeaderSize);
    *TableHeader(*table) = empty;
    return false;
  }
  from = TableHeader(oldTable);
  std::memcpy(*labels, *from->labelTextList, size_t(labelSize));
  std::memcpy(**table, *oldTable, size_t(tableSize));
  to = TableHeader(*table);
  to->labelTextList = labels;
  to->polyList = polys;

  std::vector<Handle> moved;
  std::vector<std::pair<uint32_t, int16_t>> polygons;
  TakeElements(*table, scratch, used, replacement, copies, polys, &moved, &polygons);
  if (!GatherPoints(oldTable, *table, scratch, replacement, &polygons)) {
    CutPolyList(0);
    for (Handle h : moved) DeleteHandle(h);
    DropCopies(&copies);
    mem::SetSize(labels, int32_t(emptyLabels.size()));
    if (!emptyLabels.empty()) std::memcpy(*labels, emptyLabels.data(), emptyLabels.size());
    mem::SetSize(*table, kTableHeaderSize);
    *TableHeader(*table) = empty;
    return false;
  }
  return true;
}

}  // namespace

int16_t PatchChangedSeries(Handle oldTable, Handle* table) {
  gDataPassTicks.clear();
  if (theChartType != kLineKind) return kWhole;
  gDataPassTicks = Bytes(theTickList);
  if (!HasEntry(BuildSteps(), &ChartBuildSteps::buildLineSeries) || !oldTable || !table || !TableHeader(*table) ||
      !Patchable())
    return kWhole;
  const BuiltImage* image = FindImage(GetGatherList(), theChartID);
  if (!image || image->table != oldTable) return kWhole;
  int16_t first = 1, last = 0;
  if (!ChangedSeries(&first, &last) || !ReadsAsBuilt(*image, oldTable)) return kWhole;
  std::vector<SeriesParts> old;
  if (!CollectParts(oldTable, first, last, false, &old) || !PolyListIsTight(oldTable)) return kWhole;
  Scratch scratch;
  if (!BuildScratch(first, last, old, &scratch) || !Assemble(oldTable, table, old, &scratch)) {
    DropScratch(&scratch);
    return kWhole;
  }
  DropScratch(&scratch);
  theEHH = *table;
  rowCounter = GetLastID(TableHeader(*table)->labelTextList, 0);
  return 0;
}

void NoteBuildStart() {
  gEndNoted = false;
  gDataPassTicks.clear();
}

void NoteBuildEnd(int16_t chartId) {
  // Only line charts are taken over.
  gEndNoted = false;
  if (theChartType != kLineKind) return;
  gEnd = BuiltImage{};
  gEnd.gathers = GetGatherList();
  gEnd.chart = chartId;
  gEnd.window = theChartWindow;
  gEnd.ticks = std::move(gDataPassTicks);
  gDataPassTicks.clear();
  gEnd.series = theNumSeries;
  gEnd.categories = theNumCategories;
  gEnd.plotFrame = theChart.plotFrame;
  gEndNoted = true;
}

void NoteChartTableBuilt(int16_t chartId, Handle table) {
  Handle gathers = GetGatherList();
  Sweep();
  const ElementTableHeader* t = TableHeader(table);
  ChartRec rec{};
  Handle charts = GetChartList();
  if (!gEndNoted || gEnd.gathers != gathers || gEnd.chart != chartId || !t || !charts ||
      GetListItem(charts, 0, chartId, &rec, sizeof rec) != 0) {
    gEndNoted = false;
    DropImage(gathers, chartId);
    return;
  }
  BuiltImage image = std::move(gEnd);
  gEndNoted = false;
  image.table = table;
  image.records = Bytes(table);
  image.labels = Bytes(t->labelTextList);
  image.polys = Bytes(t->polyList);
  image.formats = FormatImage(rec.formatList);
  if (BuiltImage* kept = FindImage(gathers, chartId))
    *kept = std::move(image);
  else
    gImages.push_back(std::move(image));
}
