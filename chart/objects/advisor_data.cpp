// The chart advisor's description of the selected data: the selection's
// ranges, their counts, the label scans, the value scan and the group tests
// (see advisor_data.h).
#include "chart/objects/advisor_data.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "chart/engine/chart_creation.h"  // ChartProtoSheetID
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_list.h"      // GetGatherList
#include "chart/engine/gather.h"
#include "chart/objects/chart_general.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawkit/element_table.h"
#include "drawing/window/split_window.h"  // IsDrawWindow
#include "foundation/entry_call.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "platform/cf/locale.h"
#include "platform/memory/owned_handle.h"

namespace {

// Describes the selected cells or outline items in one DataCharacterization record.
// CharacterizeChartData drives the work: it fetches the selection as a list of rectangles,
// measures and trims them, then scans the labels and after them the values, with the series taken
// from columns or rows as the sheet flag says. Each scan refines the same record, so their order
// matters: a later one can override a class or date setting made earlier. The high-low, range and
// whisker flags start as candidates and are removed when the series count or the values contradict
// them. A lazily built list of date words is kept for the label scan until ForgetDateWords drops
// it.
constexpr uint32_t kSeriesInColumns = kSheetData;  // the sheet flag: each column a series
constexpr uint8_t kFilledMask = 240;               // text, value, date or format
constexpr int kDateWordCount = 25;
constexpr size_t kDateWordLength = 15;

AdvisorOutlineServices gOutline{};
std::vector<std::string> gDateWords;
bool gDateWordsBuilt = false;
bool gNoDateWords = false;  // the locale's abbreviation length is out of range

bool SeriesInColumns(const SheetRec* sheet) { return (sheet->flags & kSeriesInColumns) != 0; }

// A cell of the sheet; outside the grid, or on any error, an empty record.
tCell ReadCell(const SheetRec* sheet, int16_t row, int16_t column) {
  tCell c;
  if (CellGet(Handle(sheet->data), &c, row, column) != 0) std::memset(&c, 0, sizeof c);
  return c;
}

bool IsText(const tCell& c) { return (c.flags & kCellText) != 0; }
// A text flag takes precedence over the others, so the number fields are read only from cells that
// hold no text.
bool IsValue(const tCell& c) { return !IsText(c) && (c.flags & kCellValue) != 0; }
bool HasFormat(const tCell& c) { return !IsText(c) && (c.flags & kCellFormat) != 0; }
uint8_t FormatHigh(const tCell& c) { return HasFormat(c) ? uint8_t(uint16_t(c.number.formatCode) >> 8) : 0; }
// A cell is a date by its own flag or by the top bit of its format code's high byte: a code of
// 0x8300 has the high byte 0x83, whose top bit is set.
bool IsDate(const tCell& c) { return (c.flags & kCellDate) || (FormatHigh(c) & 0x80); }
double ValueOf(const tCell& c) { return IsValue(c) ? c.number.value : 0.0; }

// The format class a value cell's format kind gives, or the class unchanged.
int16_t ClassOfFormat(const tCell& c, int16_t current) {
  if (!HasFormat(c)) return current;
  // Only the low four bits select the class, so a high byte of 0x83 gives kind 3 and class 1 even
  // though its top bit marks a date.
  int kind = FormatHigh(c) & 0x0F;
  if (kind == 1 || (kind >= 7 && kind <= 11)) return 2;
  if (kind == 3 || kind == 4 || kind == 13 || kind == 14) return 1;
  return current;
}

bool RangeEmpty(const CellRect& r) { return r.bottom < r.top || r.right < r.left; }

// The cell of the label line at position i: down the left column (rows
// below the top) or along the top row (columns right of the left).
tCell LabelCell(const SheetRec* sheet, const CellRect& r, bool down, int16_t i) {
  return down ? ReadCell(sheet, int16_t(r.top + 1 + i), r.left) : ReadCell(sheet, r.top, int16_t(r.left + 1 + i));
}

// The last `length` characters at most of a length-prefixed name, as capitals.
std::string Word(const uint8_t* pascal, int length) {
  std::string s(reinterpret_cast<const char*>(pascal + 1), std::min<int>(pascal[0], 15));
  // Cutting the end keeps the leading characters: with a length of 3, Monday becomes MON. The
  // capitals match those IsTextADateStr gives the cell text.
  s.resize(std::min<size_t>(s.size(), size_t(length)));
  capstr(&s[0]);
  return s;
}

// The day-period strings are four characters, padded with blanks or zeros.
std::string Period(const uint8_t (&text)[4]) {
  std::string s(reinterpret_cast<const char*>(text), 4);
  // The four bytes carry no guaranteed terminator, so the string is built with its length first,
  // then cut at the first zero, and trailing blanks are dropped.
  s.resize(std::strlen(s.c_str()));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void BuildDateWords() {
  // Set before the locale is read, so a locale that fails is not asked again for each cell;
  // ForgetDateWords allows a new attempt.
  gDateWordsBuilt = true;
  gDateWords.clear();
  cf::Intl1Rec intl1{};
  cf::Intl0Rec intl0{};
  bool have1 = cf::GetIntl1(cf::CurrentLocale(), &intl1);
  bool have0 = cf::GetIntl0(cf::CurrentLocale(), &intl0);
  gNoDateWords = !have1 || intl1.abbrLen > 10;
  if (gNoDateWords) return;
  for (const auto& day : intl1.days) gDateWords.push_back(Word(day, intl1.abbrLen));
  for (const auto& month : intl1.months) gDateWords.push_back(Word(month, intl1.abbrLen));
  char buffer[32];
  for (int q = 1; q <= 4; ++q) {
    std::snprintf(buffer, sizeof buffer, "Q%d", q);
    gDateWords.push_back(buffer);
  }
  if (have0) {
    for (const std::string& period : {Period(intl0.mornStr), Period(intl0.eveStr)}) {
      std::snprintf(buffer, sizeof buffer, "%s ", period.c_str());
      std::string w = buffer;
      capstr(&w[0]);
      gDateWords.push_back(w);
    }
  }
  for (std::string& w : gDateWords) w.resize(std::min(w.size(), kDateWordLength));
  // Seven days, twelve months, four quarters and two day periods make exactly 25 words.
  if (gDateWords.size() > size_t(kDateWordCount)) gDateWords.resize(kDateWordCount);
}

// Row or column 0 of the sheet holds labels, so data taken from an edge at 0 begins at 1.
int16_t FirstData(int16_t edge) { return edge == 0 ? 1 : edge; }

// Walks every group of `size` consecutive series of the range, value
// position by value position, while test answers true; true when a text
// cell was met (which ends every group test).
bool TextInGroups(const SheetRec* sheet, const CellRect& r, bool columns, int16_t size,
                  const std::function<bool(const double*)>& test) {
  int16_t firstRow = FirstData(r.top), firstColumn = FirstData(r.left);
  int16_t series = int16_t(columns ? r.right - firstColumn + 1 : r.bottom - firstRow + 1);
  int16_t values = int16_t(columns ? r.bottom - firstRow + 1 : r.right - firstColumn + 1);
  // An incomplete last group is skipped.
  for (int16_t g = 0; g + size <= series; g = int16_t(g + size)) {
    for (int16_t v = 0; v < values; ++v) {
      // The buffer holds four values, which limits `size` to 4. A cell without a value contributes
      // 0.
      double a[4] = {};
      for (int16_t k = 0; k < size; ++k) {
        int16_t s = int16_t(g + k);
        tCell c = columns ? ReadCell(sheet, int16_t(firstRow + v), int16_t(firstColumn + s))
                          : ReadCell(sheet, int16_t(firstRow + s), int16_t(firstColumn + v));
        if (IsText(c)) return true;
        a[k] = ValueOf(c);
      }
      // A failed test ends the walk with false, the same answer as a full walk, so a caller learns
      // of the failure through what its test changed.
      if (!test(a)) return false;
    }
  }
  return false;
}

}  // namespace

void SetAdvisorOutlineServices(const AdvisorOutlineServices* services) {
  // The services are copied, so the caller's record need not outlive the call; a null pointer puts
  // the empty set back.
  gOutline = services ? *services : AdvisorOutlineServices{};
}
const AdvisorOutlineServices& AdvisorOutlineServicesNow() { return gOutline; }

// Changes the text in place and returns a pointer to its terminating zero, not to its start. Only
// a to z are converted, so accented letters stay as they are.
char* capstr(char* text) {
  char* p = text;
  for (; *p; ++p)
    if (*p >= 'a' && *p <= 'z') *p = char(*p - 'a' + 'A');
  return p;
}

void ForgetDateWords() {
  gDateWords.clear();
  gDateWordsBuilt = false;
  gNoDateWords = false;
}

// The cell's text is capitalized as a side effect, so callers that still need the original pass a
// copy. A date word counts wherever it stands in the text: "q1 sales" matches through Q1.
int16_t IsTextADateStr(tCell* cell) {
  if (!gDateWordsBuilt) BuildDateWords();
  if (gNoDateWords || !IsText(*cell)) return 0;
  // The scan below needs a terminated string, so the last byte is forced to zero.
  cell->text[sizeof cell->text - 1] = 0;
  capstr(cell->text);
  for (const std::string& w : gDateWords)
    if (!w.empty() && std::strstr(cell->text, w.c_str())) return 1;
  return 0;
}

void GetRowsAndCols(const SheetRec* sheet, DataCharacterization* record, CellRect* range, int16_t* rows,
                    int16_t* columns) {
  int32_t r = int32_t(range->bottom) - range->top + 1;
  int32_t c = int32_t(range->right) - range->left + 1;
  // A selection taller than kWholeColumnRows is cut back to its last filled row. The trimmed range
  // is written back, so the later scans walk only that part; if nothing is filled, the range
  // becomes one that RangeEmpty recognizes.
  if (r > kWholeColumnRows) {
    CellRect filled = *range;
    if (CellLastInRect(Handle(sheet->data), kFilledMask, &filled) != 0 || filled.bottom < range->top) {
      *rows = *columns = 0;
      *range = CellRect{0, 0, -1, -1};
      return;
    }
    range->bottom = filled.bottom;
    r = int32_t(range->bottom) - range->top + 1;
  }
  // Rows 0 to 4 and columns 0 to 2 count as 4 rows and 2 columns, because the label row and column
  // are left out. The label marks assume series in columns; CharacterizeChartData swaps them for
  // the other direction.
  if (range->left == 0) {
    record->catLabels = 1;
    --c;
  }
  if (range->top == 0) {
    record->serLabels = 1;
    --r;
  }
  *rows = int16_t(std::max<int32_t>(r, 0));
  *columns = int16_t(std::max<int32_t>(c, 0));
}

// Looks at the first range only and relies on record->categories already being in its final
// direction. When the labels are neither text nor dates but not all empty, the catLabels value set
// by GetRowsAndCols stands.
void GetCatLabelInfo(DataCharacterization* record, const SheetRec* sheet, int16_t count, const CellRect* ranges) {
  if (count < 1) return;
  const CellRect& r = ranges[0];
  bool down = SeriesInColumns(sheet);
  record->dateUse = 1;
  bool allEmpty = true, dates = false;
  int16_t labelClass = 8;
  int16_t n = record->categories, i = 0;
  tCell last{};
  for (; i < n; ++i) {
    last = LabelCell(sheet, r, down, i);
    if (last.flags) allEmpty = false;
    if (IsDate(last)) dates = true;
    // The scan stops at the first text, with `last` and i left on that cell for the tests below.
    if (IsText(last)) break;
    if (IsValue(last)) labelClass = ClassOfFormat(last, labelClass);
  }
  bool text = i < n && IsText(last);
  if (text || dates) {
    record->catLabels = 1;
    if (text) {
      // The date test capitalizes its argument, so it gets a copy.
      tCell probe = last;
      if (IsTextADateStr(&probe)) dates = true;
      else record->textCatLabels = 1;
      // The search for a colon starts at the first text label, as the scan above found no text
      // before it. One hit is enough to mark time labels.
      for (int16_t k = i; k < n; ++k) {
        tCell c = LabelCell(sheet, r, down, k);
        if (IsText(c) && std::strchr(c.text, ':')) {
          record->flags |= kDataTimeLabels;
          break;
        }
      }
    }
  } else if (allEmpty) {
    record->catLabels = 0;
  }
  record->formatClass = labelClass;
  // Labels with a colon count as times, so they keep the class found from the formats even if a
  // date was met as well.
  if (dates && !(record->flags & kDataTimeLabels)) {
    record->formatClass = 2;
    record->dateUse = 3;
  }
}

void GetSerLabelInfo(DataCharacterization* record, const SheetRec* sheet, int16_t count, const CellRect* ranges) {
  if (count < 1) return;
  const CellRect& r = ranges[0];
  // Series names lie along the edge opposite to the category labels: on the top row when each
  // column is a series, down the left column otherwise.
  bool down = !SeriesInColumns(sheet);
  bool allEmpty = true, dates = false, text = false;
  for (int16_t i = 0; i < record->series; ++i) {
    tCell c = LabelCell(sheet, r, down, i);
    if (c.flags) allEmpty = false;
    if (IsDate(c)) dates = true;
    if (IsText(c)) {
      text = true;
      break;
    }
  }
  if (text || dates) record->serLabels = 1;
  else if (allEmpty) record->serLabels = 0;
  // GetCatLabelInfo resets dateUse to 1, so this scan has to come after it for a date among the
  // series names to be kept.
  if (dates) record->dateUse = 3;
}

void GetRangeInfo(DataCharacterization* record, const SheetRec* sheet, const CellRect* range) {
  bool columns = SeriesInColumns(sheet);
  const CellRect& r = *range;
  int16_t series = int16_t(columns ? r.right - FirstData(r.left) + 1 : r.bottom - FirstData(r.top) + 1);
  int16_t& f = record->flags;
  const int16_t groups = kDataHighLow | kDataRange | kDataWhisker;
  // Whiskers need complete groups of four series, so 8 series keep the candidate and 6 lose it.
  if (series % 4 != 0) f &= ~kDataWhisker;
  if (f & kDataWhisker) {
    // Whiskers: the second of each four is never below the third.
    bool text = TextInGroups(sheet, r, columns, 4, [&](const double* a) {
      if (a[2] > a[1]) {
        f &= ~kDataWhisker;
        return false;
      }
      return true;
    });
    if (text) {
      f &= ~groups;
      return;
    }
  }
  // High-low is tried first, in pairs; triples are examined only when that flag is already gone.
  int16_t size = (f & kDataHighLow) ? 2 : (f & kDataRange) ? 3 : 0;
  if (size == 0) return;
  bool text = TextInGroups(sheet, r, columns, size, [&](const double* a) {
    if (f & kDataHighLow) {
      if (a[1] > a[0]) f &= ~kDataHighLow;
    } else if (f & kDataRange) {
      // The third value must lie between the second and the first, ends included: 10, 4, 7 passes,
      // while 10, 7, 4 fails because 7 is above 4.
      if (!(a[1] <= a[2] && a[2] <= a[0])) f &= ~kDataRange;
    }
    return (f & (kDataHighLow | kDataRange)) != 0;
  });
  // A single text cell among the groups rules out all three layouts, whichever one was being
  // tested.
  if (text) f &= ~groups;
}

void GetDataInfo(DataCharacterization* record, const SheetRec* sheet, int16_t, const CellRect* range,
                 uint8_t* hasData) {
  bool columns = SeriesInColumns(sheet);
  const CellRect& r = *range;
  int16_t firstRow = FirstData(r.top), firstColumn = FirstData(r.left);
  int16_t series = int16_t(columns ? r.right - firstColumn + 1 : r.bottom - firstRow + 1);
  int16_t values = int16_t(columns ? r.bottom - firstRow + 1 : r.right - firstColumn + 1);
  int16_t& f = record->flags;
  if (f & (kDataHighLow | kDataRange | kDataWhisker)) {
    // An even series count cannot stay a range candidate, and an odd multiple of three cannot stay
    // high-low or whisker: 6 series drop the range flag, 9 drop the other two. Flags removed for
    // one range stay removed for the next, as the record is shared.
    if (series % 2 == 0) f &= ~kDataRange;
    else if (series % 3 == 0) f &= ~(kDataHighLow | kDataWhisker);
  }
  int16_t formatClass = 8, largeTable = 1, tableSize = 3;
  if (record->cells > 100) {
    formatClass = 1;
    largeTable = record->series % 3 == 0 ? 2 : 1;
    tableSize = 2;
  }
  if (f & (kDataHighLow | kDataRange)) GetRangeInfo(record, sheet, range);
  bool dates = false;
  for (int16_t s = 0; s < series; ++s) {
    for (int16_t v = 0; v < values; ++v) {
      tCell c = columns ? ReadCell(sheet, int16_t(firstRow + v), int16_t(firstColumn + s))
                        : ReadCell(sheet, int16_t(firstRow + s), int16_t(firstColumn + v));
      if (c.flags == 0) continue;
      if (IsDate(c)) dates = true;
      if (!IsValue(c)) continue;
      // An unrecognized format leaves the class alone, so the last value cell with a recognized
      // one decides.
      formatClass = ClassOfFormat(c, formatClass);
      *hasData = 1;
      if (c.number.value < 0) f |= kDataNegative;
    }
  }
  // The starting value 8 means that no class was found, in which case the class from the label
  // scan is kept. With more than 100 cells the class starts at 1 and replaces it even without any
  // format.
  if (formatClass != 8) record->formatClass = formatClass;
  record->largeTable = largeTable;
  // 24 cells give 1, 25 to 99 give 2, and 100 or more give 3.
  record->sizeClass = record->cells < 25 ? 1 : record->cells < 100 ? 2 : 3;
  record->tableSize = tableSize;
  // Dates among the data override the classes just set, so this block must stay last.
  if (dates) {
    record->formatClass = 2;
    record->sizeClass = 2;
    record->dateUse = 3;
  }
}

// Counts the selected items from the first selected top-level item up to the next top-level one.
// With a selected top item, one selected and one unselected child, and then another top item, the
// count is 2.
void CharacterizeTextData(DataCharacterization* record, int16_t sheetIndex) {
  Handle notebook = GetCurrentNoteBook();
  int16_t count = 0;
  // Without the outline's entries no item is counted.
  const int16_t n = CallEntry(gOutline, &AdvisorOutlineServices::itemCount, notebook, sheetIndex);
  bool started = false;
  for (int16_t i = 0; i < n; ++i) {
    bool top = false, selected = false;
    CallEntry(gOutline, &AdvisorOutlineServices::item, notebook, sheetIndex, i, &top, &selected);
    if (started && top) break;
    if (!started && top && selected) started = true;
    if (started && selected) ++count;
  }
  record->categories = count;
  record->series = 1;
  record->cells = count;
  record->formatClass = 2;
  record->largeTable = record->sizeClass = record->tableSize = record->dateUse = 1;
}

// Returns a new handle of 8-byte rectangles that the caller must dispose of, or null. With a
// window the rectangles come from its selected chart's gather record, without one from the current
// sheet's selection.
Handle GetSelectionList(WindowRef window, int16_t* sheetIndex) {
  Handle notebook = GetCurrentNoteBook();
  if (!NoteBookPtr(notebook)) return nullptr;
  if (window) {
    Handle info = WindowOtherInfo(window);
    // The size is checked before the block is read as OtherDrawData, so a window with a smaller
    // block is refused.
    if (!info || mem::GetSize(info) < int32_t(sizeof(OtherDrawData))) return nullptr;
    int16_t chartId = reinterpret_cast<OtherDrawData*>(*info)->selectedChartId;
    if (chartId < 0) return nullptr;
    General general{};
    if (!ReadGeneral(chartId, &general) || ChartKindOrNone(general.kind) == kOrgKind || ChartKindOrNone(general.kind) == kBulletKind)
      return nullptr;
    Handle gathers = GetGatherList();
    int32_t offset = gathers ? GatherOffsetOf(gathers, chartId) : 0;
    int32_t size = offset ? GetItemSize(gathers, offset, kGatherHeader) : 0;
    if (size <= 4 || size < int32_t(sizeof(RangeHead))) return nullptr;
    std::vector<uint8_t> head(static_cast<size_t>(size));
    if (GetListItem(gathers, offset, kGatherHeader, head.data(), size) != 0) return nullptr;
    RangeHead fixed;
    std::memcpy(&fixed, head.data(), sizeof fixed);
    // The stored count is limited to the rectangles that fit in the item: with room for three
    // after the header, a count of 5 is cut to 3.
    int32_t count = std::min<int32_t>(fixed.rectCount, (size - int32_t(sizeof fixed)) / 8);
    int16_t index = SheetToIndex(notebook, fixed.sheet);
    const SheetRec* sheet = SheetAtIndex(notebook, index);
    if (!sheet || (sheet->flags & kSheetText) || count < 1) return nullptr;
    Handle list = mem::NewHandle(8 * count);
    if (!list) return nullptr;
    std::memcpy(*list, head.data() + sizeof fixed, size_t(8 * count));
    *sheetIndex = index;
    return list;
  }
  int16_t index = SheetToIndex(notebook, NoteBookPtr(notebook)->currentSheetId);
  const SheetRec* sheet = SheetAtIndex(notebook, index);
  if (!sheet) return nullptr;
  *sheetIndex = index;
  // The index is already set at this point, so the caller can recognize a text sheet although it
  // gets no list.
  if (sheet->flags & kSheetText) return nullptr;
  Handle extra = sheet->extra;
  // Rounding down to a multiple of 8 drops an incomplete rectangle at the end.
  int32_t extraBytes = extra && IsValidHdl(extra) ? (mem::GetSize(extra) / 8) * 8 : 0;
  Handle list = mem::NewHandle(8 + extraBytes);
  if (!list) return nullptr;
  // Allocating a handle can move other blocks, so the sheet pointer is fetched again before it is
  // used.
  sheet = SheetAtIndex(notebook, index);
  // The current selection goes first and the extra ranges follow. The order matters because the
  // label scans look at the first rectangle only.
  CellRect first{sheet->selTop, sheet->selLeft, sheet->selBottom, sheet->selRight};
  std::memcpy(*list, &first, 8);
  if (extraBytes) std::memcpy(*list + 8, *Handle(sheet->extra), size_t(extraBytes));
  *sheetIndex = index;
  return list;
}

void CharacterizeChartData(DataCharacterization* out, uint8_t* hasData) {
  DataCharacterization d{};
  d.flags = kDataStartFlags;
  *hasData = 0;
  // A non-negative ChartProtoSheetID bypasses the selection altogether and reports one category
  // and one series with data.
  if (ChartProtoSheetID >= 0) {
    d.categories = d.series = 1;
    *hasData = 1;
    *out = d;
    return;
  }
  Handle notebook = GetCurrentNoteBook();
  int8_t state = notebook ? mem::GetState(notebook) : 0;
  WindowRef window = GetCurrentDocumentWindow();
  int16_t index = -1;
  // The list is obtained before the notebook is locked, since building it allocates memory. The
  // owner object releases it when the function returns.
  const mem::OwnedHandle ownedList(GetSelectionList(IsDrawWindow(window) ? window : 0, &index));
  const Handle list = ownedList.Get();
  // Keeps the notebook in place while `sheet` points into it; the state saved above is put back
  // after the scans.
  if (notebook) mem::Lock(notebook);
  const SheetRec* sheet = index >= 0 ? SheetAtIndex(notebook, index) : nullptr;
  if (sheet && (sheet->flags & kSheetText)) {
    d.source = 2;
    CharacterizeTextData(&d, index);
    if (d.categories > 0) *hasData = 1;  // the outline's items are the data
  } else if (list && sheet) {
    // The ranges are counted in 16 bits, so the number of rectangles is capped at 32767.
    int16_t count = int16_t(std::min<int32_t>(mem::GetSize(list) / 8, 32767));
    std::vector<CellRect> ranges(static_cast<size_t>(count));
    std::memcpy(ranges.data(), *list, 8 * size_t(count));
    bool columns = SeriesInColumns(sheet);
    if (count > 0 && !RangeEmpty(ranges[0])) {
      int16_t rows = 0, cols = 0;
      GetRowsAndCols(sheet, &d, &ranges[0], &rows, &cols);
      d.categories = rows;
      d.series = cols;
      d.cells = int32_t(rows) * cols;
      for (int16_t i = 1; i < count; ++i) {
        if (RangeEmpty(ranges[i])) continue;
        GetRowsAndCols(sheet, &d, &ranges[i], &rows, &cols);
        // With series in columns, further ranges add series and the longest sets the categories:
        // 10 rows by 2 columns and 8 by 3 give 10 categories, 5 series and 44 cells. With series
        // in rows the roles are exchanged.
        if (columns) {
          d.categories = std::max(d.categories, rows);
          d.series = int16_t(d.series + cols);
        } else {
          d.series = std::max(d.series, cols);
          d.categories = int16_t(d.categories + rows);
        }
        d.cells += int32_t(rows) * cols;
      }
    }
    const CellRect& r0 = ranges.empty() ? CellRect{0, 0, -1, -1} : ranges[0];
    tCell topLeft = RangeEmpty(r0) ? tCell{} : ReadCell(sheet, r0.top, r0.left);
    tCell bottomRight = RangeEmpty(r0) ? tCell{} : ReadCell(sheet, r0.bottom, r0.right);
    // A selection inside row or column 0 measures as no data, yet a filled corner cell still makes
    // it count as one category and one series further down.
    bool corner = topLeft.flags || bottomRight.flags;
    if ((d.categories >= 1 && d.series >= 1) || corner) {
      // The counts so far are rows and columns. They are turned into categories and series before
      // the label scans, which use them as loop limits.
      if (!columns) {
        std::swap(d.categories, d.series);
        std::swap(d.catLabels, d.serLabels);
      }
      GetCatLabelInfo(&d, sheet, count, ranges.data());
      GetSerLabelInfo(&d, sheet, count, ranges.data());
      for (int16_t i = 0; i < count; ++i)
        if (!RangeEmpty(ranges[i])) GetDataInfo(&d, sheet, i, &ranges[i], hasData);
      if ((d.categories < 1 || d.series < 1 || !*hasData) && corner) {
        d.categories = d.series = 1;
        *hasData = 1;
      }
    }
  }
  if (notebook) mem::SetState(notebook, state);

  // With nothing usable selected, the record is reset to a one-cell description and still reported
  // as data. The -2 put into ChartProtoSheetID is negative, so the shortcut at the top is not
  // taken on its account.
  if (d.categories < 2 && d.series < 2 && !*hasData) {
    d.categories = d.series = 1;
    d.cells = 1;
    d.catLabels = d.textCatLabels = d.serLabels = 0;
    d.formatClass = 2;
    d.largeTable = 1;
    d.sizeClass = 3;
    d.tableSize = 1;
    d.flags = kDataStartFlags;
    *hasData = 1;
    ChartProtoSheetID = -2;
  }
  *out = d;
}
