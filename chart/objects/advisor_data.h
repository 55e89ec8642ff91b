// The chart advisor's description of the selected data: how many categories,
// series and cells, whether the category and series labels are text or
// dates, what number formats the values carry, whether the series look like
// high-low, range or whisker groups, and whether any value is negative.
//
// The selection is a list of cell ranges of one sheet: the front data
// sheet's selection, or the ranges behind the chart selected in a drawing
// page. A data sheet holds its series in columns when it carries the data
// flag (each column a series, each row a category), else in rows. Row 0 and
// column 0 are the label row and label column and never count as data.
#pragma once

#include <cstdint>

#include "document/notebook_records.h"
#include "foundation/cellgrid.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

#pragma pack(push, 2)
struct DataCharacterization {
  int16_t source;         // 2 a text (outline) sheet, else 0
  int16_t categories;     // label line excluded
  int16_t series;
  int32_t cells;          // rows times columns over the ranges, labels excluded
  int16_t catLabels;      // 1 the selection has category labels
  int16_t textCatLabels;  // 1 they are text that is not a date
  int16_t serLabels;      // 1 the selection has series labels
  int16_t formatClass;    // 8 none found, 1 or 2 from the number formats, 2 dates
  int16_t largeTable;     // 1, or 2: over 100 cells and series a multiple of 3
  int16_t sizeClass;      // 1 below 25 cells, 2 to 99, 3 from 100; 2 with dates
  int16_t tableSize;      // 3, or 2 over 100 cells
  int16_t dateUse;        // 3 labels or values are dates, else 1
  int16_t flags;          // kData...
};
#pragma pack(pop)
static_assert(sizeof(DataCharacterization) == 28, "DataCharacterization is 28 bytes");

enum : int16_t {
  kDataNegative = 4,     // some value is negative
  kDataHighLow = 8,      // high-low groups possible
  kDataRange = 16,       // high, low, middle groups possible
  kDataTimeLabels = 32,  // a category label holds a colon
  kDataWhisker = 64,     // whisker groups possible
  kDataStartFlags = kDataHighLow | kDataRange | kDataWhisker,
};

constexpr int16_t kWholeColumnRows = 31990;  // more rows than this: a whole column

// Fills *out and *hasData (1 when usable numeric data was found). A
// selection with nothing usable gives one category of one series and sets
// ChartProtoSheetID to -2, so that the data are picked after OK.
void CharacterizeChartData(DataCharacterization* out, uint8_t* hasData);

// The selection's ranges (CellRect, 8 bytes each; the handle's size gives
// their count) and the index of their sheet in the notebook, or null: from
// the chart selected in window when one is given, else from the current
// sheet's selection. Text sheets give no list. The caller frees it.
Handle GetSelectionList(WindowRef window, int16_t* sheetIndex);

// A text sheet: the selected items of its outline from the first selected
// top-level item to the next top-level item are the categories of one series.
void CharacterizeTextData(DataCharacterization* record, int16_t sheetIndex);

// The rows and columns of a range without its label line; a whole column
// is narrowed to the last filled row, a range with no cell becomes empty.
void GetRowsAndCols(const SheetRec* sheet, DataCharacterization* record, CellRect* range, int16_t* rows,
                    int16_t* columns);
void GetCatLabelInfo(DataCharacterization* record, const SheetRec* sheet, int16_t count, const CellRect* ranges);
void GetSerLabelInfo(DataCharacterization* record, const SheetRec* sheet, int16_t count, const CellRect* ranges);
void GetDataInfo(DataCharacterization* record, const SheetRec* sheet, int16_t rangeIndex, const CellRect* range,
                 uint8_t* hasData);
void GetRangeInfo(DataCharacterization* record, const SheetRec* sheet, const CellRect* range);

// 1 when the cell's text, made capitals in place, holds a day or month name
// of the locale (cut to its abbreviation length), Q1 to Q4, or the morning
// or evening string followed by a blank.
int16_t IsTextADateStr(tCell* cell);
// Makes the letters a to z capitals in place; the end of the text.
char* capstr(char* text);
// Forgets the date word table (a locale change; tests).
void ForgetDateWords();

// The outline of a text sheet belongs to the outliner; what the advisor
// reads of it comes through these services. Null: no item is selected.
struct AdvisorOutlineServices {
  // The number of outline items of the text sheet at the index.
  int16_t (*itemCount)(Handle notebook, int16_t sheetIndex);
  // Item n (from 0): whether it is a top-level item and whether it is selected.
  void (*item)(Handle notebook, int16_t sheetIndex, int16_t n, bool* topLevel, bool* selected);
};
void SetAdvisorOutlineServices(const AdvisorOutlineServices* services);  // null removes them
const AdvisorOutlineServices& AdvisorOutlineServicesNow();
