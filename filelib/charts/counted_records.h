// Chart records that are more than one fixed layout: value labels with
// their two layouts, the counted runs and head-plus-array records, the
// per-point exception records and the label records of label lists.
#pragma once

#include <cstdint>

namespace QPIO {

class QPStream;
class TranslationData;

// A record translation that takes the item's stored size and format item id.
typedef void (*ChartRecordProc)(QPStream& src, QPStream& dst, int32_t size, int16_t id, TranslationData& td);

// The procedure of a class that is not a plain layout, or null.
ChartRecordProc ChartRecordProcOf(const char* className);

// The stored size of a default record of a class that no layout describes
// (the document records' classes), measured under the stream's parameters.
typedef int32_t (*ChartRecordMeasure)(const QPStream& like);
// Its measure, or null for the classes the layouts describe.
ChartRecordMeasure ChartRecordMeasureOf(const char* className);

void TranslateShowValues(QPStream& src, QPStream& dst, int32_t size, int16_t id, TranslationData& td);
void TranslateTickListItem(QPStream& src, QPStream& dst, TranslationData& td);
void TranslateLCSTickList(QPStream& src, QPStream& dst, int32_t size, TranslationData& td);
void TranslateMultiChartRects(QPStream& src, QPStream& dst, TranslationData& td);
// Default colours (patterns: the same with colours false).
void TranslateDefaultList(QPStream& src, QPStream& dst, int32_t size, bool colours, TranslationData& td);
void TranslateChartScript(QPStream& src, QPStream& dst, TranslationData& td);
void TranslateImage(QPStream& src, QPStream& dst, TranslationData& td);
// One per-point exception element; moves text attributes between the shapes
// the Windows forms and the others keep them in.
void TranslateXFormat(QPStream& src, QPStream& dst, TranslationData& td);
// Item 215: one level's item count, a bare int16.
void TranslateLevelInfoType(QPStream& src, QPStream& dst, TranslationData& td);
// Item 99: one text.
void TranslateChartText(QPStream& src, QPStream& dst, TranslationData& td);
// Runs of the item's bytes and of its whole 32-bit or 16-bit values.
void TranslateByteRun(QPStream& src, QPStream& dst, int32_t size);
void TranslateLongRun(QPStream& src, QPStream& dst, int32_t size);
void TranslateShortRun(QPStream& src, QPStream& dst, int32_t size);

}  // namespace QPIO
