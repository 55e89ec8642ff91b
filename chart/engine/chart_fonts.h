// Whole format lists: their chart fonts added to a document's font table on
// save and renumbered after a read, the widening of the attribute records of
// old lists, and the disposal of a chart's lists with its chart-list entry.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

int16_t SaveChartFonts();
int16_t SetChartFonts(Handle fontTable);
int16_t FixChartFonts(Handle fontTable);
int16_t FixAChartFormat(Handle formatList, Handle fontTable);
// One 30-byte text record at an absolute offset of the list; an exception
// entry's record lies 4 bytes into it.
int16_t FixASeriesFont(Handle formatList, int32_t offset, Handle fontTable, int16_t symbol);
int16_t FixAnExceptionFont(Handle formatList, int32_t offset, Handle fontTable, int16_t symbol);

// The conversions of one old 16-byte attribute record to the 30-byte form,
// installed by the document reader that owns them.
struct RecordExpanders {
  int16_t (*text)(const void* oldRecord, void* newRecord);
  void (*graphic)(const void* oldRecord, void* newRecord);
};
void SetRecordExpanders(const RecordExpanders* expanders);
// Widens the text and graphic records of a list of revision 0 to 2; 0 or
// the first resize error (4014 without the expanders).
int16_t ExpandFormatItems(Handle formatList, int16_t revision);
int16_t ExpandTheItem(Handle formatList, int32_t container, int16_t id, int16_t revision, int16_t point,
                      int16_t text);

int16_t DeleteChartItem(int16_t chartId, Handle chartList);
int16_t DeleteChartFormat(Handle chartList, int16_t chartId);
int16_t DeleteFormatList(Handle chartList);

// Entries of the FontTableServices this file defines: saving and reading
// documents fix the chart fonts.
namespace font_table_entry {
// Adds the chart fonts of the current notebook with add.
void SaveChartFonts(void (*add)(int16_t family));
// Renumbers the chart fonts of the notebook being loaded.
void SetChartFonts(Handle table);
}  // namespace font_table_entry
