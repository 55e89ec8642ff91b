// Axis titles. See axis_titles.h.
#include "chart/axes/axis_titles.h"

#include <cstring>

#include "chart/axes/label_elements.h"
#include "chart/axes/label_rotation.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_labels.h"
#include "chart/engine/axis_crossing.h"
#include "chart/engine/build_state.h"
#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_changes.h"
#include "chart/engine/gather.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "foundation/cellgrid.h"
#include "foundation/liststore.h"
#include "chart/engine/format_list.h"
#include "drawkit/element_bounds.h"
#include "drawing/window/split_panes.h"
#include "platform/windows/windows.h"
#include "sheet/sheet_geometry.h"
#include "formula/format_value.h"

namespace {

constexpr int16_t kNoTitle = 6;

// Read as three words by Get2DAxisIndex, which uses only the first, to choose a row of its table.
constexpr int16_t kTernaryItem = 132;

// At most 127 bytes of UTF-8, cut before a character that would not fit whole.
std::string TitleText(const char* text, size_t length) {
  size_t n = length;
  if (n > 127) {
    // Byte 127 is the first one dropped. If it continues a UTF-8 character, the cut moves back to
    // that character's lead byte: a two-byte character at 126 and 127 leaves 126 bytes.
    n = 127;
    while (n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80) --n;
  }
  return std::string(text, n);
}

// A category axis has no flag of its own; it is one with neither the value nor the series flag.
bool IsCategoryAxis(const Axis& a) { return !(a.options & (kAxisValue | kAxisSeries)); }

int16_t TickLabelPartOf(const Axis& a) {
  if (a.options & kAxisValue) return kValueLabelItem;
  if (a.options & kAxisSeries) return kSeriesLabelItem;
  return kCategoryLabelItem;
}

// Reads the title's label info and axis record; 1 when the axis gets no title.
int16_t ReadTitleAxis(int16_t axis, LabelInfo* info, Axis* record) {
  // The result 1 is used for "no title" and is not an error to the caller: BuildOneAxisTitle turns
  // it into 0. It covers both the no-title rotation and an axis without a stored record.
  if (int16_t err = ReadLabelInfo(axis, info)) return err;
  if (info->titleRotation == kNoTitle) return 1;
  int16_t err = GetFormat(kAxisItem, axis, 0, record, sizeof *record);
  if (err > 0) return err;
  if (err == -1) return 1;
  record->axisId = axis;
  return 0;
}

// A split document window with its page in front shows a sheet beside it:
// a cell just written is drawn again in the sheet's pane, so that the sheet
// shows the new text. The window need not be the front one: a title is
// mostly written back from an axis dialog standing in front of it.
void RedrawCellInDataPane(SheetCell cell) {
  WindowRef doc = GetCurrentDocumentWindow();
  ClassProc active = nullptr;
  // Nothing is done when there is no document window, when it is not split, or when the data pane
  // is itself the active one.
  if (!doc || !CheckForSplitProc(doc, &active) || active == DataPaneClass()) return;
  Rect pane;
  if (GetSplitPaneRect(doc, false, &pane) != 1) return;
  // CellToRect is called between PreparePane and UnpreparePane, which must stay paired; the
  // rectangle is used only after the pane has been released.
  Handle split = PreparePane(DataPaneClass(), doc);
  Rect r{};
  CellToRect(doc, cell, &r);
  UnpreparePane(DataPaneClass(), doc, split);
  // The cell is cut to the pane, so one scrolled out of view invalidates nothing.
  if (gfx::SectRect(r, pane, &r)) win::InvalWindowRect(doc, r);
}

}  // namespace

// Bit 0x04 makes the side follow the axis and overrides bit 0x01, which counts only when 0x04 is
// clear.
bool IsTitleOmega(const Axis* axis, const LabelInfo* info) {
  if (info->sides & 0x04) return (axis->options & kAxisOmega) != 0;
  return (info->sides & 0x01) != 0;
}

void SetTitleValueEdge(int16_t* edge, const Axis* axis, int16_t n, const LabelInfo* info) {
  bool far = IsTitleOmega(axis, info);
  if (n == 3 || n == 4) *edge = far ? kEdgeTop : kEdgeBottom;
  else *edge = far ? kEdgeRight : kEdgeLeft;
}

// The rectangle starts as the plot frame and grows by the axis's tick elements, then by its
// elements of the given part, so that a title set outside it clears them all. Those elements must
// already be in the table; ones built later are not allowed for.
void SetTitleRefRect(int16_t part, int16_t axis, LargeRect* out) {
  *out = theChart.plotFrame;
  const ElementTableHeader* t = TableHeader(theEHH);
  for (int16_t pass = 0; pass < 2; ++pass)
    for (int16_t n = t ? t->first : -1; n >= 0; n = ElementAt(theEHH, n)->next) {
      const ElementRec* e = ElementAt(theEHH, n);
      if (e->seriesId != axis) continue;
      bool tick = e->partId == -5 || e->partId == -6;
      if (pass == 0 ? tick : e->partId == part) UnionLRect(&e->bounds, out);
    }
}

void SetTitleBarLabels(const ElementRec* e, ShowValues* out, const LabelInfo* info, int16_t axis) {
  *out = ShowValues{};
  out->location = kPlaceOutside;
  out->text = e->attr.text;
  out->rotation = info->titleRotation;
  // Automatic rotation is settled here: axes 1 and 2 get 4, reading up, and the others get 1,
  // horizontal.
  if (out->rotation == 5) out->rotation = axis == 1 || axis == 2 ? 4 : 1;
}

// Origin, defining rectangle and bounds must move by the same amount, or the text and its
// rectangles would part. OffsetLRect takes h before v.
void MoveText(ElementRec* e, LargePoint offset) {
  e->origin.v += offset.v;
  e->origin.h += offset.h;
  OffsetLRect(&e->defining, offset.h, offset.v);
  OffsetLRect(&e->bounds, offset.h, offset.v);
}

int16_t CreateTitleElement(int16_t axis, const AxisTitles* title, int16_t* element) {
  int16_t n;
  // Whatever code NewPartElement returns, the caller sees kChartCannotStore.
  if (NewPartElement(kKindLabel, &n)) return kChartCannotStore;
  ElementRec* e = ElementAt(theEHH, n);
  e->flags |= kElemText;
  e->attr.text = title->text;
  // The length is limited to the field, since a title that fills it need not end in a zero byte.
  std::string text(title->title, strnlen(title->title, sizeof title->title));
  // The first-time flag is what is passed and cleared; clearing the label
  // counter would hand the next label this label's id.
  if (int16_t err = AddChartLabel(theEHH, text.c_str(), n, theFirstTime)) return err;
  theFirstTime = 0;
  SetRectBounds(theEHH, n);
  SetChartInfo(n, kAxisTitleItem, axis, 0);
  SetTickLabelTextInfo(ElementAt(theEHH, n), &title->text, title->text.alignment);
  *element = n;
  return 0;
}

int16_t CreateTitleOnAxis(int16_t part, const Axis* record, int16_t axis, const LabelInfo* info) {
  AxisTitles title{};
  int16_t err = GetFormat(kAxisTitleItem, axis, 0, &title, sizeof title);
  if (err > 0) return err;
  // An empty title ends here with success, before an element is made, so no blank label enters the
  // table.
  if (title.title[0] == 0) return 0;
  int16_t edge;
  SetTitleValueEdge(&edge, record, axis, info);
  LargeRect R;
  SetTitleRefRect(part, axis, &R);
  int16_t n;
  if ((err = CreateTitleElement(axis, &title, &n))) return err;
  ShowValues show;
  SetTitleBarLabels(ElementAt(theEHH, n), &show, info, axis);
  if ((err = SetShowValue(n, &R, edge, &show))) return err;
  // The element is looked up again by number because SetShowValue has worked on it since; no
  // pointer from before that call is reused.
  ElementRec* e = ElementAt(theEHH, n);
  // An alignment of 0 from the placement means no change and keeps the one taken from the title
  // record.
  if (show.text.alignment != 0) e->attr.text.alignment = show.text.alignment;
  // The stored offset is applied last, so it counts from the place SetShowValue gave the title.
  MoveText(e, title.offset);
  return 0;
}

int16_t BuildOneAxisTitle(int16_t axis, int16_t) {
  if (axis == 5 || axis == 6) return 0;
  LabelInfo info{};
  Axis record{};
  int16_t err = ReadTitleAxis(axis, &info, &record);
  if (err) return err == 1 ? 0 : err;
  return CreateTitleOnAxis(TickLabelPartOf(record), &record, axis, &info);
}

// Runs after the ticks and tick labels are in the element table, since SetTitleRefRect measures
// them. The first error stops the loop, leaving the titles already made in place.
int16_t BuildTitles() {
  for (int16_t axis = 1; axis <= 4; ++axis)
    if (int16_t err = BuildOneAxisTitle(axis, 0)) return err;
  return 0;
}

// Maps a title number to an axis: 0 asks for the category axis, 1 for the first present axis of
// another type, and 2 gives axis 5. Ternary kinds use the table instead.
int16_t Get2DAxisIndex(int16_t number) {
  if (theChartType == kTernaryKind || theChartType == kTernary2Kind) {
    static const int16_t table[6][3] = {{1, 3, 5}, {3, 5, 1}, {5, 1, 3}, {5, 3, 1}, {3, 1, 5}, {1, 5, 3}};
    int16_t arrangement[3] = {0, 0, 0};
    GetFormat(kTernaryItem, 0, 0, arrangement, sizeof arrangement);
    // The array starts as zeros, so a missing arrangement falls out of range and gives 5, as a
    // number outside 0 to 2 does. Arrangement 4 with number 1 reads table[3][1], which is axis 3.
    if (arrangement[0] < 1 || arrangement[0] > 6 || number < 0 || number > 2) return 5;
    return table[arrangement[0] - 1][number];
  }
  // These kinds swap numbers 0 and 1, so title 0 looks for an axis that is not a category axis and
  // title 1 for one that is.
  if (theChartType == kContourLineKind || theChartType == kContourFillKind || theChartType == kVectorKind ||
      theChartType == kRTVectorKind)
    number = number == 0 ? 1 : number == 1 ? 0 : number;
  if (number == 2) return 5;
  for (int16_t axis : {1, 3, 5}) {
    // Axes the chart does not have are not asked.
    Axis a{};
    if (GetFormat(kAxisItem, axis, 0, &a, sizeof a) != 0 || a.present == 0) continue;
    // With a category axis 1 and a value axis 3, number 0 returns 1 and number 1 returns 3.
    if ((number == 0) == IsCategoryAxis(a)) return axis;
  }
  // Reached when no present axis fits; SeriesIDToIndex is the inverse of this fixed pairing.
  return number == 0 ? 3 : 1;
}

int16_t Get2DLabel(int16_t number, std::string* text) {
  AxisTitles title{};
  text->clear();
  // Only a positive code is a failure here; with nothing stored the title stays zeroed and the
  // empty text gives 0 below.
  if (GetFormat(kAxisTitleItem, Get2DAxisIndex(number), 0, &title, sizeof title) > 0) return 0;
  *text = std::string(title.title, strnlen(title.title, sizeof title.title));
  return text->empty() ? 0 : 1;
}

// Axis 3 gives 0, axis 1 gives 1 and axis 5 gives 2; other ids also give 0. The index added to
// kGatherCorner + 1 is the id of the title's gather item, so axis 1 uses kGatherCorner + 2.
int16_t SeriesIDToIndex(int16_t axis) { return axis == 1 ? 1 : axis == 5 ? 2 : 0; }

int16_t AreChartLabelsSet() {
  Handle gathers = GetGatherList();
  int32_t at = gathers ? GatherOffsetOf(gathers, theChartID) : 0;
  // An offset of 0 means the chart has no entry in the gather list, here and in the functions
  // below.
  if (!at) return 0;
  TitleCell rec{};
  // Any result but kListNoItem counts as set, so an item that is there but cannot be read still
  // gives 1.
  for (int16_t n = 1; n <= 3; ++n)
    if (GetListItem(gathers, at, int16_t(kGatherCorner + n), &rec, sizeof rec) != kListNoItem) return 1;
  return 0;
}

void ClearTitleInfo() {
  Handle gathers = GetGatherList();
  int32_t at = gathers ? GatherOffsetOf(gathers, theChartID) : 0;
  if (!at) return;
  // The cell references go as well as the titles: if they stayed, SetAxisTitles would copy the old
  // text back into the format. A chart without a gather entry has returned by now with its titles
  // kept.
  for (int16_t n = 1; n <= 3; ++n) ClearListItem(gathers, at, int16_t(kGatherCorner + n));
  if (theGeneral.flags & kGeneral3d) Clear3DTitleInfo();
  else Clear2DTitleInfo();
}

void Clear2DTitleInfo() {
  for (int16_t axis = 1; axis <= 6; ++axis) ClearFormatItem(kAxisTitleItem, axis, 0);
}

int16_t SetCellAxisTitles(int16_t axis, const char* text) {
  Handle gathers = GetGatherList();
  int32_t at = gathers ? GatherOffsetOf(gathers, theChartID) : 0;
  int16_t id = int16_t(kGatherCorner + 1 + SeriesIDToIndex(axis));
  TitleCell rec{};
  // An axis whose title is not linked to a cell gives 0 and nothing is written.
  if (!at || GetListItem(gathers, at, id, &rec, sizeof rec) != 0) return 0;
  return SetAxisLabel(&rec, text, at, int16_t(id - kGatherCorner - 1));
}

// Carries titles from the format back to their cells, the opposite way to SetAxisTitles, and
// returns how many were written. SetFormatGlobals comes first because the chart id, type and
// general flags read below belong to the current chart.
int16_t UpdateAxisLabels(int16_t chartId) {
  if (SetFormatGlobals(chartId) != 0 || theChartType == kOrgKind) return 0;
  Handle gathers = GetGatherList();
  const int32_t at = gathers ? GatherOffsetOf(gathers, theChartID) : 0;
  if (!at) return 0;
  int16_t written = 0;
  for (int16_t number = 0; number < 3; ++number) {
    TitleCell rec{};
    if (GetListItem(gathers, at, int16_t(kGatherCorner + 1 + number), &rec, sizeof rec) != 0) continue;
    std::string text;
    // The two differ on empty titles: Get2DLabel gives 0 and the cell keeps its text, while
    // Get3DLabel can give 1 with empty text, which blanks the cell.
    const int16_t found = (theGeneral.flags & kGeneral3d) ? Get3DLabel(number, &text) : Get2DLabel(number, &text);
    if (found && SetAxisLabel(&rec, text.c_str(), at, number)) ++written;
  }
  return written;
}

int16_t SetAxisLabel(TitleCell* rec, const char* text, int32_t gatherOffset, int16_t titleNumber) {
  Handle gathers = GetGatherList();
  if (!gathers || !rec) return 0;
  const int16_t id = int16_t(kGatherCorner + 1 + titleNumber);
  std::string t = text ? TitleText(text, std::strlen(text)) : std::string();
  // From kind 5 up the text lives in the gather record itself; lower kinds name a sheet cell.
  if (rec->titleKind >= 5) {
    // Clearing the whole field first keeps the tail of a longer old title from showing behind a
    // shorter new one.
    std::memset(rec->carried, 0, sizeof rec->carried);
    std::memcpy(rec->carried, t.data(), t.size());
    return SetListItem(gathers, gatherOffset, id, rec, sizeof *rec) == 0 ? 1 : 0;
  }
  SheetRec* sheet = SheetToPtr(GetCurrentNoteBook(), rec->sheet);
  // When the sheet no longer exists the reference is dropped, and a successful removal returns 1,
  // just as a write does.
  if (!sheet) return ClearListItem(gathers, gatherOffset, id) == 0 ? 1 : 0;
  tCell cell{};
  Handle cells = sheet->data;
  // The present cell is read first so that its other fields survive the write; only the text and
  // the upper four flag bits are replaced.
  CellGet(cells, &cell, rec->top, rec->left);
  cell.flags = uint8_t((cell.flags & 0x0F) | kCellText);
  std::memset(cell.text, 0, sizeof cell.text);
  std::memcpy(cell.text, t.data(), t.size());
  if (CellSet(cells, &cell, rec->top, rec->left) != 0) return 0;
  NoteSheetCellsWritten(rec->sheet, rec->left, rec->left);
  // Comes after CellSet has succeeded, so the repaint finds the new text.
  RedrawCellInDataPane(SheetCell{rec->top, rec->left});
  return 1;
}

// Returns 1 whenever the source can be read, even if its text is empty. A cell's text field is
// taken as it stands, without the number formatting SetFormatTextOn2DAxis does.
int16_t GetCellAxisTitle(int16_t axis, std::string* text) {
  text->clear();
  Handle gathers = GetGatherList();
  int32_t at = gathers ? GatherOffsetOf(gathers, theChartID) : 0;
  TitleCell rec{};
  if (!at || GetListItem(gathers, at, int16_t(kGatherCorner + 1 + SeriesIDToIndex(axis)), &rec, sizeof rec) != 0)
    return 0;
  if (rec.titleKind >= 5) {
    *text = std::string(reinterpret_cast<const char*>(rec.carried), strnlen(reinterpret_cast<const char*>(rec.carried), sizeof rec.carried));
    return 1;
  }
  SheetRec* sheet = SheetToPtr(GetCurrentNoteBook(), rec.sheet);
  tCell cell{};
  if (!sheet || CellGet(sheet->data, &cell, rec.top, rec.left) != 0) return 0;
  *text = std::string(reinterpret_cast<const char*>(cell.text), strnlen(reinterpret_cast<const char*>(cell.text), sizeof cell.text));
  return 1;
}

int16_t SetAxisTitles() {
  General g{};
  if (int16_t err = GetFormat(1, 0, 0, &g, sizeof g); err > 0) return err;
  // Refreshes the shared general record from the format, so that this function and later readers
  // of theGeneral see the same flags.
  theGeneral = g;
  Handle gathers = GetGatherList();
  int32_t at = gathers ? GatherOffsetOf(gathers, theChartID) : 0;
  if (!at) return 0;
  for (int16_t number = 0; number < 3; ++number) {
    TitleCell rec{};
    int16_t id = int16_t(kGatherCorner + 1 + number);
    int16_t err = GetListItem(gathers, at, id, &rec, sizeof rec);
    if (err == kListNoItem) continue;
    if (err) return err;
    tCell cell{};
    cell.flags = kCellText;
    if (rec.titleKind >= 1 && rec.titleKind <= 4) {
      const SheetRec* sheet = SheetToPtr(GetCurrentNoteBook(), rec.sheet);
      if (!sheet) {
        // A reference to a sheet that is gone is removed, and the remaining titles are still
        // handled.
        ClearListItem(gathers, at, id);
        continue;
      }
      Handle cells = sheet->data;
      if (CellGet(cells, &cell, rec.top, rec.left) != 0) continue;
    } else if (rec.titleKind >= 5) {
      std::memcpy(cell.text, rec.carried, sizeof rec.carried);
      // The carried bytes may fill the field, so the last one is forced to zero before the text is
      // measured.
      cell.text[sizeof rec.carried - 1] = 0;
    } else {
      continue;
    }
    // An empty text returns 0 from either function, so the loop goes on and the stored title
    // remains; only a result of 1, a format error, stops it.
    if (g.flags & kGeneral3d) {
      if (SetFormatTextOn3DAxis(number, &cell) == 1) return 1;
    } else if (SetFormatTextOn2DAxis(kAxisTitleItem, Get2DAxisIndex(number), &cell) == 1) {
      return 1;
    }
  }
  return 0;
}

int16_t SetFormatTextOn2DAxis(int16_t item, int16_t axis, const tCell* cell) {
  // Works on a copy because FormatNumber writes the text of a value or date into the cell it is
  // given.
  tCell c = *cell;
  if (c.flags & (kCellValue | kCellDate)) FormatNumber(&c);
  if (c.text[0] == 0) return 0;
  AxisTitles title{};
  // The record is read before it is changed, so the title's text attributes and offset survive;
  // only the string is replaced.
  if (GetFormat(item, axis, 0, &title, sizeof title) > 0) return 1;
  std::string t = TitleText(c.text, strnlen(c.text, sizeof c.text));
  std::memset(title.title, 0, sizeof title.title);
  std::memcpy(title.title, t.data(), t.size());
  return SetFormat(item, axis, 0, &title, sizeof title) > 0 ? 1 : 0;
}

// --- three-dimensional titles: one title record per face of an axis -------

namespace {
// A title record holds a length byte at 48 and up to 127 bytes of text from 49, which ends exactly
// at 176.
constexpr int32_t k3dTitleSize = 176, k3dLabelSize = 48;
constexpr uint32_t k3dShown = 0x1;
uint32_t FlagsAt30(const uint8_t* record) {
  uint32_t flags;
  // The flags start at byte 30, which is not a multiple of four, so they are copied out instead of
  // being read through a pointer.
  std::memcpy(&flags, record + 30, 4);
  return flags;
}
}  // namespace

void Set3DIndexes(int16_t axis, int16_t* titleItem, int16_t* labelItem, int16_t faces[5]) {
  static const int16_t kFaces[3][4] = {{6, 8, 5, 7}, {10, 12, 9, 11}, {3, 4, 1, 2}};
  // Any axis other than 1 and 3 takes the last row. Axis 3 gives title item -301, label item -269
  // and faces 10, 12, 9, 11 in slots 1 to 4; slot 0 is filled with 0 and the loops start at 1.
  const int k = axis == 1 ? 0 : axis == 3 ? 1 : 2;
  *titleItem = k == 0 ? -302 : k == 1 ? -301 : -303;
  *labelItem = k == 0 ? -270 : k == 1 ? -269 : -271;
  faces[0] = 0;
  for (int f = 0; f < 4; f++) faces[f + 1] = kFaces[k][f];
}

int16_t Get3DAxisIndex(int16_t number) {
  static const ChartKind kFound[] = {k3DWireFrameKind, k3DScatterKind, k3DScatterLineKind, kXYZContourLineKind, kXYZSurfaceLineKind, kScatterLineKind, kXYZSurfaceFillKind, kXYZContourFillKind, kContourLineKind, kSurfaceLineKind, kSurfaceFillKind, kContourFillKind};
  bool byKind = false;
  for (ChartKind kind : kFound) byKind = byKind || kind == theChartType;
  // Kinds outside the list have fixed axes: 0, 1 and 2 give 1, 3 and 5. Listed kinds are searched
  // by axis type instead, where 0 is category, 1 series and 2 value.
  if (!byKind) return number == 0 ? 1 : number == 1 ? 3 : 5;
  for (int16_t axis : {1, 3, 5}) {
    Axis a{};
    if (GetFormat(kAxisItem, axis, 0, &a, sizeof a) != 0 || a.present == 0) continue;
    const bool matches = number == 0   ? IsCategoryAxis(a)
                         : number == 1 ? (a.options & kAxisSeries) != 0
                                       : (a.options & kAxisValue) != 0;
    if (matches) return axis;
  }
  // Gives the same fixed axes, 1, 3 and 5, when no present axis has the type asked for.
  return int16_t(2 * number + 1);
}

int16_t SetFormatTextOn3DAxis(int16_t number, const tCell* cell) {
  tCell c = *cell;
  if (c.flags & (kCellValue | kCellDate)) FormatNumber(&c);
  if (c.text[0] == 0) return 0;
  int16_t titleItem, labelItem, faces[5];
  Set3DIndexes(Get3DAxisIndex(number), &titleItem, &labelItem, faces);
  const std::string t = TitleText(c.text, strnlen(c.text, sizeof c.text));
  // All four faces get the same text, so the title reads the same whichever face shows it.
  for (int f = 1; f <= 4; f++) {
    uint8_t record[k3dTitleSize] = {};
    const int16_t err = GetFormat(titleItem, faces[f], 0, record, sizeof record);
    if (err > 0) return 1;
    // A face with no stored record gets a new one. For titles 0 and 1 the last two faces start
    // with the shown flag cleared, so the new records do not turn on the title there; records
    // already stored keep their flag.
    if (err == -1 && number <= 1 && f >= 3) {
      const uint32_t flags = FlagsAt30(record) & ~k3dShown;
      std::memcpy(record + 30, &flags, 4);
    }
    std::memset(record + 48, 0, 128);
    record[48] = uint8_t(t.size());
    std::memcpy(record + 49, t.data(), t.size());
    if (SetFormat(titleItem, faces[f], 0, record, sizeof record) > 0) return 1;
  }
  return 0;
}

// Takes the text from the first face, in Set3DIndexes order, whose label record is shown and whose
// title is not empty. The shown flag tested is the label's, not the title's.
int16_t Get3DLabel(int16_t number, std::string* text) {
  text->clear();
  int16_t titleItem, labelItem, faces[5];
  Set3DIndexes(Get3DAxisIndex(number), &titleItem, &labelItem, faces);
  bool any = false;
  for (int f = 1; f <= 4; f++) {
    uint8_t label[k3dLabelSize] = {}, title[k3dTitleSize] = {};
    if (GetFormat(labelItem, faces[f], 0, label, sizeof label) >= 1 || !(FlagsAt30(label) & k3dShown)) continue;
    if (GetFormat(titleItem, faces[f], 0, title, sizeof title) != 0) continue;
    any = true;
    // The length byte is held to what the record carries.
    const size_t length = std::min<size_t>(title[48], 127);
    if (length == 0) continue;
    *text = std::string(reinterpret_cast<const char*>(title + 49), length);
    return 1;
  }
  // Gives 1 with empty text when a shown face has a title record but none holds any text, which
  // tells the caller that the title is blank and not absent.
  return any ? 1 : 0;
}

// Clears the titles of all four faces of each axis, twelve records in all, because
// SetFormatTextOn3DAxis writes the text to every face. The label records stay.
void Clear3DTitleInfo() {
  for (int16_t axis : {1, 3, 5}) {
    int16_t titleItem, labelItem, faces[5];
    Set3DIndexes(axis, &titleItem, &labelItem, faces);
    for (int f = 1; f <= 4; f++) ClearFormatItem(titleItem, faces[f], 0);
  }
}
