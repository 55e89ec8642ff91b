// Table chart format items, their defaults and the build's read cache. See
// table_formats.h.
//
// The cache keeps, per slot, the first read's copy and result for the rest
// of one build, so a build reads each value text format and each row and
// column size from the format list once however often it needs them.
#include "chart/kinds/table-org/table_formats.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "foundation/liststore.h"

// Reads and stores both test this flag, so a store made while it is 0 does not refresh a slot that
// is already filled.
int16_t doCaching = 1;

namespace {

// The result is kept beside the bytes because callers tell a stored item (0) from a default one
// (-1). filled marks that a read took place, whatever it answered.
struct PatchSlot {
  bool filled = false;
  int16_t result = 0;
  std::vector<uint8_t> copy;
};

// The cache of one build: the value text grid (category line, then the
// other line), one slot per row and column for the current and the old
// size items, and one for the options.
struct TablePatch {
  bool allocated = false;
  int16_t categoryLines = 0, otherLines = 0;
  std::vector<PatchSlot> grid;
  std::vector<PatchSlot> newRows, newColumns, oldRows, oldColumns;
  PatchSlot options;
};
// There is one cache for the whole program, so only one table build can use it at a time.
TablePatch patch;

bool Special() { return (theGeneral.flags & kGeneralSpecialColors) != 0; }

// Finds the cache slot of an item, or null when the item is not cached and has to come from the
// format list. The id must match with its sign, while series and category count by magnitude.
PatchSlot* SlotOf(int16_t id, int16_t series, int16_t category) {
  if (!patch.allocated) return nullptr;
  const int s = std::abs(int(series)), c = std::abs(int(category));
  // Size items are kept per series from 1 and have no category; other keys get no slot.
  auto one = [&](std::vector<PatchSlot>& slots) -> PatchSlot* {
    return s >= 1 && s <= int(slots.size()) && category == 0 ? &slots[size_t(s - 1)] : nullptr;
  };
  switch (id) {
    case kTableValueText:
      if (c < 1 || c > patch.categoryLines || s < 1 || s > patch.otherLines) return nullptr;
      // With 3 category lines and 4 other lines, category 2 and series 3 land at (2 - 1) * 4 + (3
      // - 1) = 6.
      return &patch.grid[size_t(c - 1) * size_t(patch.otherLines) + size_t(s - 1)];
    case kTableRow: return one(patch.newRows);
    case kTableColumn: return one(patch.newColumns);
    case kTableOldRow: return one(patch.oldRows);
    case kTableOldColumn: return one(patch.oldColumns);
    case kTableOptions: return series == 0 && category == 0 ? &patch.options : nullptr;
    default: return nullptr;
  }
}

// Builds a default graphic record from the chart's general one. A pattern of 0 or a negative
// colour leaves the general value in place. Items that carry an extra word answer 32 bytes with
// the word at offset 30, the others 30 bytes.
void Graphic(FormatRequest* r, int16_t series, uint8_t fill, uint8_t line, int fillColour, int lineColour,
             bool wordAfter, int16_t word) {
  uint8_t record[32] = {};
  GetDefaultGraphic(record, series);
  GraphicElement g;
  std::memcpy(&g, record, sizeof g);
  if (fill) g.fillPattern = fill;
  if (line) g.linePattern = line;
  if (fillColour >= 0) g.fillForeColor = uint8_t(fillColour);
  if (lineColour >= 0) g.lineForeColor = uint8_t(lineColour);
  std::memcpy(record, &g, sizeof g);
  if (wordAfter) std::memcpy(record + 30, &word, 2);
  AnswerRecord(r, record, wordAfter ? 32 : 30);
}

void Text(FormatRequest* r, uint8_t specialColour) {
  uint8_t record[30] = {};
  GetDefaultText(record);
  if (Special()) record[5] = specialColour;
  AnswerRecord(r, record, sizeof record);
}

void AxisDefault(FormatRequest* r) {
  Axis a{};
  // Series 2 and 4 get one more option bit, which makes their options 0x3D04. The scale runs from
  // 0 to 10 in steps of 2.
  a.options = 0x3C04;
  if (r->series == 2 || r->series == 4) a.options |= 0x100;
  a.maximum.set(10.0);
  a.minimum.set(0);
  a.majorStep.set(2.0);
  a.minorDivisions = 4;
  a.crossing.set(0);
  a.majorUnit = 0;
  a.minorUnit = 0;
  a.present = 1;
  GetDefaultGraphic(a.line, 0);
  if (Special()) a.line[3] = 112;
  AnswerRecord(r, &a, sizeof a);
}

// Reads an old size item and stores it as a current one; the upgrade's step.
int16_t MoveSize(int16_t oldId, int16_t i, int16_t newId, int16_t series) {
  Table2Size s{};
  int16_t err = GetFormat(oldId, i, 0, &s, sizeof s);
  // An old item that was never stored reads as a default (-1) and is written out like a stored
  // one, so each line in the range ends up with a current item. The old item is left in place.
  if (err > 0) return err;
  err = SetFormat(newId, series, 0, &s, sizeof s);
  return err > 0 ? err : int16_t(0);
}

}  // namespace

// On a slot's first read the format list is asked and both bytes and answer are kept, errors
// included, so a failed read is not tried again during the build. A later read gets no more bytes
// than the first one asked for.
int16_t GetTableFormat(int16_t id, int16_t series, int16_t category, void* buffer, int32_t size) {
  PatchSlot* slot = doCaching ? SlotOf(id, series, category) : nullptr;
  if (!slot) return GetFormat(id, series, category, buffer, size);
  if (!slot->filled) {
    slot->copy.assign(size_t(size), 0);
    slot->result = GetFormat(id, series, category, slot->copy.data(), size);
    slot->filled = true;
  }
  std::memcpy(buffer, slot->copy.data(), std::min<size_t>(size_t(size), slot->copy.size()));
  return slot->result;
}

int16_t SetTableFormat(int16_t id, int16_t series, int16_t category, const void* buffer, int32_t size) {
  const int16_t err = SetFormat(id, series, category, buffer, size);
  if ((err == 0 || err == -1) && doCaching) {
    PatchSlot* slot = SlotOf(id, series, category);
    // Only a slot that was already read needs refreshing; an empty one will read the new value
    // from the list. The result becomes 0 because the item is now stored, even if it was a default
    // before.
    if (slot && slot->filled) {
      slot->copy.assign(static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + size);
      slot->result = 0;
    }
  }
  return err;
}

int16_t AllocateTablePatch(int16_t rows, int16_t columns, bool categoriesAcross) {
  DisposeTablePatch();
  try {
    // The value text grid is addressed by category first, so its lines are the rows, or the
    // columns when categories run across. A table of 3 rows and 5 columns has 3 category lines of
    // 5, or 5 of 3 when across.
    patch.categoryLines = categoriesAcross ? columns : rows;
    patch.otherLines = categoriesAcross ? rows : columns;
    patch.grid.resize(size_t(std::max<int16_t>(patch.categoryLines, 0)) *
                      size_t(std::max<int16_t>(patch.otherLines, 0)));
    patch.newRows.resize(size_t(rows) + 1);
    patch.oldRows.resize(size_t(rows) + 1);
    patch.newColumns.resize(size_t(columns) + 1);
    patch.oldColumns.resize(size_t(columns) + 1);
  } catch (const std::bad_alloc&) {
    DisposeTablePatch();
    return kChartCannotStore;
  }
  // Set last, after all the slots exist: until then SlotOf answers null and reads go to the format
  // list.
  patch.allocated = true;
  return 0;
}

int16_t DisposeTablePatch() {
  // Assigning an empty cache frees the slots and clears allocated, so calling this without a
  // cache, or twice, does nothing more.
  patch = TablePatch{};
  return 0;
}

int16_t GetChartStructure(int16_t chartId, ChartRec* record) {
  return GetListItem(GetChartList(), 0, chartId, record, sizeof *record);
}

// Writes the whole entry, so a caller that changes one field has to read the entry with
// GetChartStructure first.
int16_t SetChartStructure(int16_t chartId, const ChartRec* record) {
  return SetListItem(GetChartList(), 0, chartId, record, sizeof *record);
}

int16_t ReadTableOptions(Table2Options* options) {
  *options = Table2Options{};
  return GetTableFormat(kTableOptions, 0, 0, options, sizeof *options);
}

int16_t StoreTableOptions(const Table2Options& options) {
  // Stored only when its bytes change, so that a rebuild of an unchanged
  // table leaves the format list clean.
  Table2Options old{};
  const int16_t read = ReadTableOptions(&old);
  // Options that are still defaults answer -1 and are therefore stored even when the bytes agree,
  // which turns them into a stored item.
  if (read == 0 && std::memcmp(&old, &options, sizeof old) == 0) return 0;
  const int16_t err = SetTableFormat(kTableOptions, 0, 0, &options, sizeof options);
  return err > 0 ? err : int16_t(0);
}

int16_t FormatTable2Chart() { return InitPartFormat(1, 0, 0, 58); }
int16_t FormatMatrixSingleChart() { return FormatTable2Chart(); }
int16_t BuildMatrixSingleChart() { return kTableNeverBuilt; }

// Answers the default record for an item by the magnitude of its id, so -304 and 304 share one
// case. Items that are not special to tables go to DefaultPart.
int16_t DefaultTable2Parts(FormatRequest* r) {
  const bool special = Special();
  switch (std::abs(int(r->id))) {
    case 1: KindGeneralDefault(r, kTable2Kind, 0x2008); return 0;
    case 2: AxisDefault(r); return 0;
    case 11: Graphic(r, r->series, 1, 3, -1, 1, false, 0); return 0;
    case 78: case 79: Graphic(r, r->series, 0, 0, -1, special ? 112 : 1, true, 1); return 0;
    case 80: {
      Table2Options o{};
      // 0x40E7 holds kTableNew, both line flags, autosize and both label flags, plus bit 0x0004.
      // The row and column counts stay 0, so no line counts as formatted yet.
      o.flags = 0x40E7;
      o.flags2 = kTable2OrientationSet;
      AnswerRecord(r, &o, sizeof o);
      return 0;
    }
    case 81:
      if (special)
        Graphic(r, r->series, 3, 3, 106, -1, false, 0);
      else
        Graphic(r, r->series, 2, 3, 1, -1, false, 0);
      return 0;
    case 158: case 159: case 304: case 305: case 306: case 307: {
      // Size 0 with two gutters of 1536: a text 2560 wide makes such a column 2560 + 3072 = 5632.
      const Table2Size s{0, kTableDefaultGutter, kTableDefaultGutter, 0};
      AnswerRecord(r, &s, sizeof s);
      return 0;
    }
    case 163: case 166: case 169: Text(r, 110); return 0;
    case 233: Text(r, 109); return 0;
    case 164: case 167: case 170: case 234: Graphic(r, r->series, 1, 1, 1, 1, true, 0); return 0;
    case 165: case 168: case 171: case 235: Graphic(r, r->series, 1, 1, -1, -1, true, 0); return 0;
    default: return DefaultPart(r);
  }
}

// Differs from the table defaults only in the general record, which has to name its own kind.
int16_t DefaultMatrixSingleParts(FormatRequest* r) {
  if (std::abs(int(r->id)) == 1) {
    KindGeneralDefault(r, kMatrixSingleKind, 0x2008);
    return 0;
  }
  return DefaultTable2Parts(r);
}

int16_t UpdateOldTableFormats() {
  if (ChartKindOrNone(theGeneral.kind) != kTable2Kind) return 0;
  Table2Options o{};
  if (int16_t err = GetFormat(kTableOptions, 0, 0, &o, sizeof o); err > 0) return err;
  // The table may have had more lines formatted than were built last, or fewer, so the larger
  // count is used and no old item in either range is missed.
  const int16_t columns = std::max(o.columns, o.formattedColumns);
  for (int16_t i = 1; i <= columns; i++) {
    int16_t err;
    if (o.flags2 & kTable2NoLabelRow)
      err = MoveSize(kTableOldColumn, i, kTableColumn, i);
    else if (i == 1)
      err = MoveSize(kTableOldColumn, i, kTableLabelColumn, 0);
    else
      err = MoveSize(kTableOldColumn, i, kTableColumn, int16_t(i - 1));
    if (err) return err;
  }
  const int16_t rows = std::max(o.rows, o.formattedRows);
  for (int16_t i = 1; i <= rows; i++) {
    int16_t err;
    if (o.flags2 & kTable2NoLabelColumn)
      err = MoveSize(kTableOldRow, i, kTableRow, i);
    else if (i == 1)
      err = MoveSize(kTableOldRow, i, kTableLabelRow, 0);
    else
      err = MoveSize(kTableOldRow, i, kTableRow, int16_t(i - 1));
    // Stops at the first failure; the items moved so far stay moved, and a second run would write
    // them again from the old ones.
    if (err) return err;
  }
  return 0;
}
