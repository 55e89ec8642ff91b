// Gathers of contiguous and discontiguous sheet selections, and copies of them.
#include "chart/engine/gather.h"

#include "foundation/chart_kinds.h"

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "document/drawing_table.h"
#include "document/sheet_tokens.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_table.h"
#include "foundation/cellgrid.h"
#include "foundation/liststore.h"
#include "platform/memory/owned_handle.h"

namespace {

// What is added to kGatherX + s to give the item id of each range of series s. The index is the
// range's place within its series, so the five entries are the limit for RangesPerSeries.
constexpr int16_t subs[] = {0, 0x300, 0x600, 0x100, 0x200};
// With this flag the first data range serves as the X of every series and is stored again under
// each one.
constexpr uint32_t kSharedX = 0x20000;
constexpr uint32_t kPairedValues = 0x80;

// The work record shared by the builders of one gather.
struct GatherBuildState {
  // The lists are reached through handles held here but not owned. temp belongs to SelectToGather
  // and is null for a contiguous selection.
  Handle gatherList;
  Handle cells;
  Handle temp;
  // Inclusive bounds. CreateLabelRanges moves top and left past the labels, so afterwards they
  // enclose data only.
  int16_t top, left, bottom, right;
  int16_t sheet;
  // Bit 1 says the left column holds labels, bit 2 says the top row does.
  int16_t labelFlags;
  int16_t seriesCount;
  int16_t rangesPerSeries;
  int16_t key;
  int16_t firstDataSeries;
  uint32_t generalFlags;
  ChartKind kind;
  uint32_t sheetFlags;
  // Tells a selection with too many series from a store that failed, since both make the builders
  // return 0.
  bool tooMany;
  bool text;          // a text gather: one text range, the header's first rectangle only
  bool noRectangle;   // the header holds one zero rectangle
  int16_t textSheet;  // the drawing whose organization chart a text range names
};

// True when each series runs down a column, false when it runs along a row. This also decides
// which label edge holds the names and which the categories.
bool Columns(const GatherBuildState& st) { return (st.sheetFlags & kSheetData) != 0; }

// Looked up again for each store instead of being kept, because the stores change the list that
// the offset points into.
int32_t ItemOffset(const GatherBuildState& st) { return GetItemOffset(st.gatherList, 0, st.key); }

bool AddItemToList(GatherBuildState& st, const void* bytes, int32_t length, int16_t id) {
  int32_t off = ItemOffset(st);
  return off && SetListItem(st.gatherList, off, id, bytes, length) == 0;
}

// The stored form of a range list is a 2-byte count followed by that many Range records; here the
// count is 1.
std::vector<uint8_t> OneRangeList(int16_t sheet, int16_t top, int16_t left, int16_t bottom, int16_t right) {
  std::vector<uint8_t> b(2 + sizeof(Range));
  int16_t count = 1;
  Range r{sheet, 0, top, left, bottom, right};
  std::memcpy(b.data(), &count, 2);
  std::memcpy(b.data() + 2, &r, sizeof r);
  return b;
}

bool StoreRange(GatherBuildState& st, int16_t id, int16_t top, int16_t left, int16_t bottom, int16_t right) {
  std::vector<uint8_t> b = OneRangeList(st.sheet, top, left, bottom, right);
  return AddItemToList(st, b.data(), int32_t(b.size()), id);
}

// Whether a probe cell names a label: text, or a date shown as nothing but
// a month or day name ("Dec", "Monday"), which the user typed as a word.
bool IsText(Handle cells, int16_t row, int16_t column) {
  tCell c;
  if (CellGet(cells, &c, row, column) != 0) return false;
  if (c.flags & kCellText) return true;
  // The date style is in bits 8 to 11 and the time style in bits 12 to 14. For example 0x8A00 has
  // date style 10 and time style 0 and counts as text, while 0x9A00 has time style 1 and does not.
  const uint16_t code = uint16_t(c.number.formatCode);
  const int dateStyle = (code >> 8) & 0x0F, timeStyle = (code >> 12) & 0x07;
  return (c.flags & kCellDate) && (code & 0x8000) && timeStyle == 0 && dateStyle >= 10 && dateStyle <= 13;
}

// Cuts the rectangle to the grid and narrows it to its last used row and
// column; false when no used cell remains.
bool ClipCellRect(Handle cells, CellRect* r) {
  int32_t size = CellGetSize(cells);
  if (!cells || size == 0) return false;
  if (r->bottom > CellSizeRows(size)) r->bottom = CellSizeRows(size);
  if (r->right > CellSizeColumns(size)) r->right = CellSizeColumns(size);
  // A rectangle that starts beyond the last row or column is inverted by the cuts above, and is
  // refused here.
  if (r->top > r->bottom || r->left > r->right) return false;
  return CellLastInRect(cells, 0xE0, r) == 0 && r->bottom >= r->top;
}

// Stores the label edges and takes them off the rectangle, so it must run before
// CreateSeriesRanges. With flags 3, columns as series, and rows 1 to 5 by columns 1 to 4, the
// corner is cell (1,1), the names are row 1 columns 2 to 4, the categories are column 1 rows 2 to
// 5, and rows 2 to 5 by columns 2 to 4 remain as data.
int16_t CreateLabelRanges(GatherBuildState& st) {
  bool cols = Columns(st);
  // Drops the flag of the category edge, which is the left column when series are columns and the
  // top row otherwise. That edge then stays in the rectangle as data.
  if (st.kind == kTimeLineKind) st.labelFlags &= cols ? ~1 : ~2;
  // Taking labels from the only column would leave no data columns.
  if (st.kind == kTable2Kind && st.left == st.right) st.labelFlags &= ~1;
  bool ok = true;
  int16_t topId = cols ? kGatherNames : kGatherCategories;
  int16_t leftId = cols ? kGatherCategories : kGatherNames;
  if (st.labelFlags == 3) {
    ok &= StoreRange(st, kGatherCorner, st.top, st.left, st.top, st.left);
    ok &= StoreRange(st, topId, st.top, int16_t(st.left + 1), st.top, st.right);
    ok &= StoreRange(st, leftId, int16_t(st.top + 1), st.left, st.bottom, st.left);
    st.top++;
    st.left++;
  } else if (st.labelFlags == 1) {
    ok &= StoreRange(st, leftId, st.top, st.left, st.bottom, st.left);
    st.left++;
  } else if (st.labelFlags == 2) {
    ok &= StoreRange(st, topId, st.top, st.left, st.top, st.right);
    st.top++;
  }
  return ok ? 1 : 0;
}

// Walks the rectangle one column or row at a time, giving n successive ranges to each series.
// Lines left over from the division are ignored: five columns at two per series make two series,
// and the fifth is not stored.
int16_t CreateSeriesRanges(GatherBuildState& st, int16_t n, int16_t ordinal) {
  if (st.text) {
    // A text range has no cells. Its sheet field holds the drawing's id and its top field the
    // ordinal of the chart.
    std::vector<uint8_t> b = OneRangeList(st.textSheet, ordinal, 0, 0, 0);
    uint16_t textFlag = kRangeText;
    std::memcpy(b.data() + 2 + offsetof(Range, flags), &textFlag, 2);
    return AddItemToList(st, b.data(), int32_t(b.size()), kGatherX) ? 1 : 0;
  }
  bool cols = Columns(st);
  int16_t span = int16_t(cols ? st.right - st.left : st.bottom - st.top);
  int16_t count = int16_t((span + 1) / n);
  if (st.kind == kIntensityScatterKind) count = st.right - st.left > 0 ? int16_t(span / n) : 0;
  bool shared = (st.generalFlags & kSharedX) != 0;
  // The shared X uses up one of the counted lines: five columns give count 5 but four series.
  int16_t series = int16_t(shared && st.kind != kIntensityScatterKind ? count - 1 : count);
  // Tested before the first range is stored.
  if (series > kGatherMaxSeries) {
    st.tooMany = true;
    return 0;
  }
  std::vector<uint8_t> sharedX;
  int16_t s = 1, j = 0, made = 0;
  for (int16_t at = cols ? st.left : st.top; made < count; at++) {
    int16_t t = cols ? st.top : at, l = cols ? at : st.left;
    int16_t b = cols ? st.bottom : at, r = cols ? at : st.right;
    if (shared && sharedX.empty()) {
      sharedX = OneRangeList(st.sheet, t, l, b, r);
      // Outside the intensity scatter kind the X line was included in count, so it is counted as
      // made, and s moves to 2. The intensity kind left it out of count, so s stays at 1.
      if (st.kind != kIntensityScatterKind) {
        if (++j == n) {
          j = 0;
          s++;
          made++;
        }
      }
      continue;
    }
    if (shared) {
      // Since s has already passed the X line, the second line has s = 2 and is stored as series
      // 1. The intensity kind needs no such shift, but takes its offsets from subs[1] on because
      // the shared X fills the first place.
      int16_t sp = st.kind == kIntensityScatterKind ? s : int16_t(s - 1);
      int16_t own = st.kind == kIntensityScatterKind ? int16_t(kGatherX + s + subs[j + 1]) : int16_t(kGatherY + sp);
      if (!AddItemToList(st, sharedX.data(), int32_t(sharedX.size()), int16_t(kGatherX + sp)) ||
          !StoreRange(st, own, t, l, b, r))
        return 0;
    } else if (!StoreRange(st, int16_t(kGatherX + s + subs[j]), t, l, b, r)) {
      return 0;
    }
    if (++j == n) {
      j = 0;
      s++;
      made++;
    }
  }
  st.seriesCount = series;
  return 1;
}

// Written after the ranges, because it records the final series count. The item is a RangeHead
// followed by rectCount rectangles of 8 bytes each.
int16_t CreateHeader(GatherBuildState& st, int16_t whole) {
  Handle notebook = GetCurrentNoteBook();
  std::vector<CellRect> rects;
  if (st.text) {
    SheetRec* sheet = SheetToPtr(notebook, st.sheet);
    // This case is tested first, so a text gather takes its sheet's first rectangle even when
    // noRectangle is set.
    rects.push_back(sheet ? SelectionRects(sheet).front() : CellRect{});
  } else if (st.noRectangle) {
    rects.push_back(CellRect{});
  } else {
    // These are the sheet's selection rectangles, not the bounds narrowed by ClipCellRect, so the
    // sheet being gathered must still be the current one.
    rects = SelectionRects(CurrentSheet(notebook));
  }
  RangeHead head{};
  head.seriesCount = uint16_t(st.seriesCount);
  head.gatherFlags = uint16_t(kGatherMade | (Columns(st) ? kGatherColumns : kGatherRows) | (whole ? kGatherWhole : 0) |
                              (st.text ? kGatherText : 0));
  head.sheet = st.sheet;
  head.rectCount = uint16_t(rects.size());
  std::vector<uint8_t> b(sizeof head + 8 * rects.size());
  std::memcpy(b.data(), &head, sizeof head);
  std::memcpy(b.data() + sizeof head, rects.data(), 8 * rects.size());
  return AddItemToList(st, b.data(), int32_t(b.size()), kGatherHeader) ? 1 : 0;
}

// The first cell of series t of the temporary list (mode 1) or its second (mode 0).
uint32_t TempCell(Handle temp, int16_t t, int16_t mode) {
  int32_t size = GetItemSize(temp, 0, t);
  // A series that is absent gives row -1 and column -1 when split, so it cannot pass for row or
  // column 0 in AnalyzeSelection.
  if (!size) return 0xFFFFFFFFu;
  std::vector<uint8_t> b(size_t(size), 0);
  GetListItem(temp, 0, t, b.data(), size);
  return GetCellN(b.data(), mode);
}

Handle TempSeries(Handle temp, int16_t t) { return GetListItemHandle(temp, 0, t); }

bool StoreHandle(GatherBuildState& st, Handle h, int16_t id) {
  return AddItemToList(st, *h, mem::GetSize(h), id);
}

// With a category edge, the first temporary series becomes the categories and the data starts at
// series 2. The name edge is left to DisconData, which takes one cell from each series.
int16_t DisconLabels(GatherBuildState& st) {
  bool cols = Columns(st);
  if (st.kind == kTimeLineKind) st.labelFlags &= cols ? ~1 : ~2;
  int16_t categoryFlag = cols ? 1 : 2;
  if (!(st.labelFlags & categoryFlag)) return 1;
  const mem::OwnedHandle s1(TempSeries(st.temp, 1));
  if (!s1) return 0;
  // With labels on both edges, the first cell of this series is the corner, which is not a
  // category.
  if (st.labelFlags == 3) StripCell(s1.Get());
  bool ok = StoreHandle(st, s1.Get(), kGatherCategories);
  st.firstDataSeries = 2;
  return ok ? 1 : 0;
}

// Turns the temporary series from firstDataSeries on into stored ranges, splitting off the name
// cells on the way.
int16_t DisconData(GatherBuildState& st, int16_t n) {
  bool cols = Columns(st);
  bool names = (st.labelFlags & (cols ? 2 : 1)) != 0;
  bool shared = (st.generalFlags & kSharedX) != 0;
  int16_t last = GetLastID(st.temp, 0);
  // With last = 7 and firstDataSeries = 2 there are six ranges: three series at two ranges each,
  // or five series when the first range is a shared X.
  int16_t series = int16_t((last - st.firstDataSeries + 1 - (shared ? 1 : 0)) / (shared ? 1 : n));
  if (series > kGatherMaxSeries) {
    st.tooMany = true;
    return 0;
  }
  mem::OwnedHandle ownedNames(nullptr), ownedSharedX(nullptr);
  Handle nameList = nullptr;
  Handle sharedX = nullptr;
  int16_t s = 1, j = 0;
  for (int16_t t = st.firstDataSeries; t <= last; t++) {
    mem::OwnedHandle ownedH(TempSeries(st.temp, t));
    const Handle h = ownedH.Get();
    if (!h) return 0;
    if (names) {
      // StripCell yields the cell it takes off, with the row in the high 16 bits and the column in
      // the low 16. It runs for the shared X as well, so that range's heading does not end up
      // among its values.
      uint32_t cell = StripCell(h);
      int16_t row = int16_t(cell >> 16), column = int16_t(cell & 0xFFFF);
      if (!nameList) {
        // Two zero bytes are a range list with a count of 0, ready for FillRange to add to.
        ownedNames.Reset(nameList = mem::NewClearHandle(2));
        if (!nameList) return 0;
      }
      if (!FillRange(&nameList, row, column, row, column)) return 0;
    }
    if (shared && !sharedX) {
      sharedX = h;
      // Ownership moves out of the loop body, as the X is stored again with each later series.
      ownedSharedX = std::move(ownedH);
      continue;
    }
    if (shared) {
      if (!StoreHandle(st, sharedX, int16_t(kGatherX + s)) || !StoreHandle(st, h, int16_t(kGatherY + s))) return 0;
      s++;
    } else {
      if (!StoreHandle(st, h, int16_t(kGatherX + s + subs[j]))) return 0;
      if (++j == n) {
        j = 0;
        s++;
      }
    }
  }
  // Counts filled groups only, as s advances when a group is complete.
  st.seriesCount = int16_t(s - 1);
  bool ok = true;
  if (nameList) ok = StoreHandle(st, nameList, kGatherNames);
  return ok ? 1 : 0;

}

int16_t DisconToGather(GatherBuildState& st, int16_t whole) {
  bool cols = Columns(st);
  // The second cell of the first series and the first cell of the second. They are the two cells
  // next to the corner, the same ones SelectToGather probes in a contiguous selection.
  uint32_t a = TempCell(st.temp, 1, 0), b = TempCell(st.temp, 2, 1);
  auto row = [](uint32_t c) { return int16_t(c >> 16); };
  auto col = [](uint32_t c) { return int16_t(c & 0xFFFF); };
  if (ChartKindOrNone(theGeneral.kind) == kReservedKind15) {
    st.labelFlags = 0;
  } else if (cols) {
    st.labelFlags = AnalyzeSelection(st.cells, row(b), col(b), row(a), col(a));
  } else {
    st.labelFlags = AnalyzeSelection(st.cells, row(a), col(a), row(b), col(b));
  }
  // Provisional: it only tells whether there is anything to store, and DisconData sets the real
  // count.
  st.seriesCount = GetLastID(st.temp, 0);
  st.firstDataSeries = 1;
  int16_t result = 1;
  if (st.labelFlags) result = DisconLabels(st);
  if (result && st.seriesCount) result = DisconData(st, st.rangesPerSeries);
  if (st.tooMany || !result) return 0;
  return CreateHeader(st, whole);
}

// Each further flag counts only when the one before it is set: 0x80 with 0x100 gives 3, but 0x80
// with 0x800000 alone gives 2. With a shared X the answer is 1, or 2 for the intensity scatter
// kind.
int16_t RangesPerSeries(uint32_t flags, ChartKind kind) {
  if ((flags & kPairedValues) && !(flags & kSharedX)) {
    int16_t n = 2;
    if (flags & 0x100) {
      n++;
      if (flags & 0x800000) {
        n++;
        if (flags & 0x80000000u) n++;
      }
    }
    return n;
  }
  return kind == kIntensityScatterKind ? 2 : 1;
}

// True for a selection of one cell that cannot be read or has neither flags nor alignment.
bool CheckForNoRange(const SheetRec* sheet) {
  if (sheet->selTop != sheet->selBottom || sheet->selLeft != sheet->selRight) return false;
  tCell c;
  int16_t err = CellGet(Handle(sheet->data), &c, sheet->selTop, sheet->selLeft);
  return err != 0 || (c.flags == 0 && c.alignment == 0);
}

bool HasExtra(const SheetRec* sheet) {
  Handle extra = sheet->extra;
  return extra && mem::GetSize(extra) >= 8;
}


// The sheet's pending title cells: a 6-byte header, then three entries of a
// title kind (0 none), the cell rectangle and 128 carried bytes.
constexpr int32_t kPendingHeader = 6;
// 2 bytes of title kind, 8 of rectangle and 128 carried, in the same order as the tail of
// TitleCellRec.
constexpr int32_t kPendingEntry = 138;

#pragma pack(push, 2)
struct TitleCellRec {
  uint16_t reserved;
  int16_t sheet;
  uint16_t count;
  int16_t titleKind;
  int16_t top, left, bottom, right;
  uint8_t carried[128];
};
#pragma pack(pop)
static_assert(sizeof(TitleCellRec) == 144, "TitleCellRec is 144 bytes");

// Moves the pending title cells into the gather; false when a store failed
// (the pending titles are kept then).
bool MovePendingTitles(GatherBuildState& st, SheetRec* sheet) {
  Handle pending = sheet ? Handle(sheet->optional) : Handle(nullptr);
  if (!pending) return true;
  int32_t size = mem::GetSize(pending);
  for (int16_t n = 1; n <= 3; n++) {
    int32_t at = kPendingHeader + (n - 1) * kPendingEntry;
    if (at + kPendingEntry > size) break;
    TitleCellRec rec{};
    std::memcpy(&rec.titleKind, *pending + at, 2);
    // An empty entry is skipped but keeps its place, so the third title gets the third id even
    // when the first two are missing.
    if (rec.titleKind <= 0) continue;
    rec.sheet = st.sheet;
    rec.count = 1;
    std::memcpy(&rec.top, *pending + at + 2, 8);
    std::memcpy(rec.carried, *pending + at + 10, sizeof rec.carried);
    if (!AddItemToList(st, &rec, sizeof rec, int16_t(kGatherCorner + n))) return false;
  }
  // Reached only when each title has been stored. The sheet is looked up again to clear its field,
  // so the sheet passed in must be the current one.
  mem::DisposeHandle(pending);
  CurrentSheet(GetCurrentNoteBook())->optional = nullptr;
  return true;
}

// Organization charts of the front drawing are numbered from 1 in drawing
// order, leaving the number of the one being made free.
int16_t OrgCount, OrgCurrent;

int16_t CountOrgs(WindowRef, LoopRec* loop) {
  ElementRec* e = loop->block.element;
  if (!IsChartKind(e->kind) || ChartKindOrNone(e->category) != kOrgKind) return 1;
  // Steps over the reserved number: with OrgCurrent 2, three charts become 1, 3 and 4. With
  // OrgCurrent 0 nothing is skipped.
  if (++OrgCount == OrgCurrent) OrgCount++;
  // Charts numbered below the reserved one are left untouched.
  if (OrgCount > OrgCurrent) {
    Handle list = GetGatherList();
    int32_t gather = GatherOffsetOf(list, e->seriesId);
    int32_t at = gather ? GetItemOffset(list, gather, kGatherX) : 0;
    if (at && GetItemSize(list, gather, kGatherX) >= int32_t(2 + sizeof(Range))) {
      Range r;
      std::memcpy(&r, *list + gather + at + 2, sizeof r);
      r.flags = kRangeText;
      r.top = OrgCount;
      std::memcpy(*list + gather + at + 2, &r, sizeof r);
    }
  }
  return 1;
}

// Makes the sheet of the token the front sheet and the notebook's current one.
void MakeFront(Handle notebook, ASheetToken token) {
  WindowRef window = GetCurrentDocumentWindow();
  if (window) SetFrontSheet(window, notebook, token);
  SetCurrentSheet(window, notebook, token.id);
}

}  // namespace

// Gathers are kept under the negated chart id. The result is 0 for a null list or a chart without
// a gather.
int32_t GatherOffsetOf(Handle list, int16_t chartId) { return list ? GetItemOffset(list, 0, int16_t(-chartId)) : 0; }

// Any gather already under the key is dropped first, so a build that fails later does not bring
// the old one back.
int16_t NewGatherItem(Handle list, int16_t key) {
  if (!list) return 0;
  ClearListItem(list, 0, key);
  return NewListItem(list, 0, kListSorted, key) ? 1 : 0;
}

int16_t CheckData(ChartKind kind, int16_t count) {
  if (count == 0) return 0;
  if (kind == k3DWireFrameKind || kind == kBoxKind || kind == kQCVariableKind || kind == kQCPKind || kind == kQCUCKind)
    return count >= 2 ? 1 : 0;
  return 1;
}

int16_t CheckOutRange(int16_t top, int16_t left, int16_t bottom, int16_t right) {
  // Row 0 and column 0 count as labels in AnalyzeSelection, so a selection wholly inside either
  // one has no data.
  if ((left == 0 && right == 0) || (top == 0 && bottom == 0)) return 0;
  return 1;
}

// Returns the labelFlags bits from two probe cells, one in the top row and one in the left column.
// Row 0 and column 0 are labels whatever they hold: probes (0,1) and (1,0) give 3 even if both
// cells are numbers.
int16_t AnalyzeSelection(Handle cells, int16_t topRow, int16_t topColumn, int16_t leftRow, int16_t leftColumn) {
  int16_t flags = 0;
  if (topRow == 0) flags |= 2;
  if (leftColumn == 0) flags |= 1;
  if (IsText(cells, topRow, topColumn)) flags |= 2;
  if (IsText(cells, leftRow, leftColumn)) flags |= 1;
  return flags;
}

// Builds the chart's gather from the current sheet, reading the chart's options from theGeneral,
// which must already be that chart's. Labels come first, then series, then the header, and pending
// titles last.
int16_t SelectToGather(int16_t chartId, ChartKind kind, int16_t whole) {
  Handle notebook = GetCurrentNoteBook();
  SheetRec* sheet = CurrentSheet(notebook);
  if (!sheet) return kGatherNoCells;
  if (sheet->flags & kSheetText) return MakeTextGather(chartId, kind, 0);
  bool extra = !whole && HasExtra(sheet);
  if (!whole && !extra && CheckForNoRange(sheet)) return kGatherEmptyCell;
  GatherBuildState st{};
  st.kind = kind;
  st.sheetFlags = sheet->flags;
  st.generalFlags = theGeneral.flags;
  st.rangesPerSeries = RangesPerSeries(st.generalFlags, kind);
  st.cells = sheet->data;
  st.key = int16_t(-chartId);
  st.gatherList = GetGatherList();
  // The whole sheet is asked for with oversized bounds, which ClipCellRect cuts to the used cells.
  CellRect r = whole ? CellRect{0, 0, 10000, 256} : CellRect{sheet->selTop, sheet->selLeft, sheet->selBottom, sheet->selRight};
  bool clipped = ClipCellRect(st.cells, &r);
  // The extra ranges' series, while the gather is made.
  const mem::OwnedHandle temp(extra ? MakeTempRanges(st.cells) : Handle());
  st.temp = temp.Get();
  if (extra) {
    // Short of memory: refused as a store that failed.
    if (!st.temp) return kGatherNoCells;
    sheet = CurrentSheet(notebook);
  }
  // An unusable main rectangle is accepted when the extra ranges supply the series.
  if (!clipped && !st.temp) return kGatherNoCells;
  st.top = r.top;
  st.left = r.left;
  st.bottom = r.bottom;
  st.right = r.right;
  if (!NewGatherItem(st.gatherList, st.key)) return kGatherNoItem;
  st.sheet = NoteBookPtr(notebook)->currentSheetId;
  int16_t header;
  if (st.temp) {
    header = DisconToGather(st, whole);
    // Anything but too many series is a store that ran short of memory.
    if (!header && !st.tooMany) return kGatherNoCells;
  } else {
    // A single cell has no neighbours to probe, so it keeps labelFlags 0 and is gathered as data.
    if (st.top != st.bottom || st.left != st.right) {
      if (ChartKindOrNone(theGeneral.kind) != kReservedKind15) {
        st.labelFlags = AnalyzeSelection(st.cells, st.top, int16_t(st.left + 1), int16_t(st.top + 1), st.left);
        if (!CheckOutRange(st.top, st.left, st.bottom, st.right)) return kGatherBadSelection;
      }
    }
    int16_t provisional = int16_t((Columns(st) ? st.right - st.left : st.bottom - st.top) + 1);
    int16_t stored = 1;
    if (st.labelFlags) stored = CreateLabelRanges(st);
    if (stored && provisional) stored = CreateSeriesRanges(st, st.rangesPerSeries, 0);
    // A store that ran short of memory, not too many series.
    if (!stored && !st.tooMany) return kGatherNoCells;
    header = st.tooMany ? 0 : CreateHeader(st, whole);
  }
  if (st.tooMany) return kGatherBadSelection;
  if (!CheckData(kind, st.seriesCount)) return kGatherBadSelection;
  // Done only after the selection has been accepted, since it takes the titles away from the
  // sheet.
  if (!MovePendingTitles(st, CurrentSheet(notebook))) return kGatherNoCells;
  return header ? kGatherBuilt : kGatherNoCells;
}

int16_t SetChartDataDirty(int16_t chartId) {
  Handle list = GetGatherList();
  int32_t off = GatherOffsetOf(list, chartId);
  if (!off) return 0;
  int32_t head = GetItemOffset(list, off, kGatherHeader);
  if (!head) return 0;
  RangeHead h;
  std::memcpy(&h, *list + off + head, sizeof h);
  // The header is copied out, marked and copied back in place, so the list keeps its size. The
  // head offset is relative to the gather, not to the list.
  h.state |= 1;
  std::memcpy(*list + off + head, &h, sizeof h);
  return 1;
}

namespace {

// Copies item by item into a gather that must already exist. A failure part way leaves the items
// copied so far.
int16_t CopyGatherItems(int16_t from, int16_t to, bool titles) {
  Handle list = GetGatherList();
  if (!list) return 0;
  // Tries whether a block as large as the whole list can be had, then gives it back; nothing is
  // reserved.
  Handle probe = mem::NewHandle(mem::GetSize(list));
  if (!probe) return 0;
  mem::DisposeHandle(probe);
  int32_t src = GatherOffsetOf(list, from);
  if (!src) return 0;
  // The ids are collected first, because storing into the same list while counting through it
  // would shift the positions.
  std::vector<int16_t> ids;
  for (int16_t n = 1; n <= int16_t(GetListCount(list, src)); n++) {
    int16_t id;
    if (GetNthOffset(list, src, n, &id)) ids.push_back(id);
  }
  for (int16_t id : ids) {
    if (!titles && id >= 0x6001 && id <= 0x6003) continue;
    const mem::OwnedHandle h(GetListItemHandle(list, GatherOffsetOf(list, from), id));
    if (!h) return 0;
    if (SetListItemHandle(list, GatherOffsetOf(list, to), id, h.Get())) return 0;
  }
  return 1;
}

}  // namespace

// Replaces the target's gather, which must exist. The memory trial comes before the clearing, so a
// shortage found there leaves the target as it was. The two charts must differ, since the target
// is emptied before the source is read.
int16_t CopyGather(int16_t from, int16_t to) {
  Handle list = GetGatherList();
  if (!list || !GatherOffsetOf(list, to)) return 0;
  Handle probe = mem::NewHandle(mem::GetSize(list));
  if (!probe) return 0;
  mem::DisposeHandle(probe);
  if (ClearListItem(list, 0, int16_t(-to))) return 0;
  if (!NewListItem(list, 0, kListSorted, int16_t(-to))) return 0;
  return CopyGatherItems(from, to, true);
}

// Unlike CopyGather, this keeps what the target already holds, replacing only items with the same
// id, and leaves out 0x6001 to 0x6003.
int16_t CopyMultiGather(int16_t from, int16_t to) { return CopyGatherItems(from, to, false); }

// Makes a gather that names a chart by its number in the drawing. The header refers to the
// outliner sheet and the range to the drawing's window, and the series count stays 0.
int16_t MakeTextGather(int16_t chartId, ChartKind kind, int16_t ordinal) {
  Handle notebook = GetCurrentNoteBook();
  if (!notebook) return kGatherNoItem;
  GatherBuildState st{};
  st.kind = kind;
  st.text = true;
  st.rangesPerSeries = 1;
  st.sheet = NoteBookPtr(notebook)->outlinerId;
  if (SheetRec* outline = SheetToPtr(notebook, st.sheet)) st.sheetFlags = outline->flags;
  WindowRef window = GetCurrentDocumentWindow();
  st.textSheet = window ? WindowToWindowID(window) : int16_t(-1);
  st.key = int16_t(-chartId);
  st.gatherList = GetGatherList();
  if (!NewGatherItem(st.gatherList, st.key)) return kGatherNoItem;
  // The other charts are renumbered around ordinal before this one's range is stored with it.
  OrgCount = 0;
  OrgCurrent = ordinal;
  if (window) ProcessLoop(window, CountOrgs, nullptr);
  if (!CreateSeriesRanges(st, 1, ordinal)) return kGatherNoCells;
  return CreateHeader(st, 0) ? kGatherBuilt : kGatherNoCells;
}

// Brings the first data sheet or outliner to the front, or adds a sheet when there is none. Text
// sheets are passed over in the search, though a text sheet is what gets added when no outliner
// exists.
int16_t SetStubSheet(int16_t wantData) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return 0;
  for (int16_t i = 0; i < nb->sheetCount; i++) {
    SheetRec* sheet = SheetAtIndex(notebook, i);
    if (!sheet || (sheet->flags & kSheetText)) continue;
    bool outliner = (sheet->flags & kSheetOutliner) != 0;
    if (wantData && !outliner) {
      MakeFront(notebook, ASheetToken{sheet->id, kTokenDataSheet});
      return 1;
    }
    if (!wantData && outliner) {
      MakeFront(notebook, ASheetToken{NoteBookPtr(notebook)->outlinerId, kTokenOutliner});
      return 1;
    }
  }
  int16_t id = AddSheet(GetCurrentDocumentWindow(), notebook, wantData ? kAddDataSheet : kAddTextSheet);
  if (id < 0) return 0;
  MakeFront(notebook, ASheetToken{id, int16_t(wantData ? kTokenDataSheet : kTokenTextSheet)});
  return 1;
}

// Makes a gather with a header but no ranges. SetStubSheet changes the current sheet, so the front
// sheet, current id and index are noted first and put back after the header is written, whether or
// not that succeeded.
int16_t MakeGatherStub(int16_t chartId, ChartKind kind) {
  Handle notebook = GetCurrentNoteBook();
  if (!NoteBookPtr(notebook)) return 0;
  const int16_t frontId = NoteBookPtr(notebook)->currentSheetId;
  const int16_t frontIndex = NoteBookPtr(notebook)->currentSheetIndex;
  WindowRef window = GetCurrentDocumentWindow();
  ASheetToken front{-1, -1};
  GetFrontSheet(window, &front);
  const bool wantData = kind != kOrgKind && kind != kBulletKind;
  int16_t made = 0;
  if (SetStubSheet(wantData)) {
    GatherBuildState st{};
    SheetRec* sheet = CurrentSheet(notebook);
    st.cells = sheet ? Handle(sheet->data) : Handle(nullptr);
    st.sheetFlags = sheet ? sheet->flags : 0;
    st.sheet = NoteBookPtr(notebook)->currentSheetId;
    st.text = !wantData;
    st.noRectangle = true;
    st.rangesPerSeries = 1;
    st.kind = kind;
    st.key = int16_t(-chartId);
    st.gatherList = GetGatherList();
    if (NewGatherItem(st.gatherList, st.key)) made = CreateHeader(st, 0);
  } else {
    return 0;
  }
  if (window && front.kind >= 0) SetFrontSheet(window, notebook, front);
  NoteBookPtr(notebook)->currentSheetId = frontId;
  NoteBookPtr(notebook)->currentSheetIndex = frontIndex;
  return made;
}
