// TranslateChartElement: one format item from the source to the
// destination, by the id table of chart_item_ids.cpp.
#include "filelib/charts/element_translator.h"

#include "filelib/charts/chart_layouts.h"
#include "filelib/charts/counted_records.h"
#include "filelib/core/errors.h"
#include "filelib/streams/stream.h"

namespace QPIO {

extern const ChartElementEntry kChartElementTable[];
extern const int kChartElementTableSize;

const ChartElementEntry* FindChartElement(int16_t id) {
  static const ChartElementEntry** index = [] {
    static const ChartElementEntry* byId[kLastChartElementId + 1] = {};
    for (int i = 0; i < kChartElementTableSize; i++)
      for (int id = kChartElementTable[i].first; id <= kChartElementTable[i].last; id++)
        byId[id] = &kChartElementTable[i];
    return byId;
  }();
  if (id < 1 || id > kLastChartElementId) return nullptr;
  return index[id];
}

namespace {

// The measured size as the size test takes it: a signed 16-bit value.
int16_t Measured(const char* cls, const QPStream& src) {
  if (ChartRecordMeasure measure = ChartRecordMeasureOf(cls)) return int16_t(measure(src));
  return int16_t(StoredRecordSize(cls, src));
}

void OneRecord(const char* cls, QPStream& src, QPStream& dst, int32_t size, int16_t id, TranslationData& td) {
  if (ChartRecordProc proc = ChartRecordProcOf(cls)) {
    proc(src, dst, size, id, td);
  } else {
    TranslateRecord(cls, src, dst, td);
  }
}

void WithMinimumSize(const char* cls, QPStream& src, QPStream& dst, int32_t size, int16_t id, TranslationData& td) {
  if (Measured(cls, src) > size) {
    src.SetMarker(size, kFromMark);
    return;
  }
  OneRecord(cls, src, dst, size, id, td);
}

}  // namespace

void TranslateTable2GenericCell(int32_t size, QPStream& src, QPStream& dst, TranslationData& td) {
  if (size == StoredRecordSize("Table2GenericCellClass", src)) {
    TranslateRecord("Table2GenericCellClass", src, dst, td);
  } else {
    TranslateRecord("GraphicElementClass", src, dst, td);
  }
}

void TranslateChartElement(int16_t id, int32_t size, QPStream& src, QPStream& dst, TranslationData& td) {
  const ChartElementEntry* e = FindChartElement(id);
  if (!e) return;
  switch (e->test) {
    case kTestNoClass:
      return;
    case kTestMinimum:
      WithMinimumSize(e->recordClass, src, dst, size, id, td);
      return;
    case kTestExact:
      if (size == StoredRecordSize(e->recordClass, src)) {
        TranslateRecord(e->recordClass, src, dst, td);
      } else {
        WithMinimumSize("GraphicElementClass", src, dst, size, id, td);
      }
      return;
    case kTestShowValues:
      if (Measured("ShowValuesClassV3", src) > size) {
        src.SetMarker(size, kFromMark);
        return;
      }
      TranslateShowValues(src, dst, size, id, td);
      return;
    case kTestTableCell:
      TranslateTable2GenericCell(size, src, dst, td);
      return;
    case kTestByteRun:
      TranslateByteRun(src, dst, size);
      return;
    case kTestLongRun:
      TranslateLongRun(src, dst, size);
      return;
    case kTestText:
      TranslateChartText(src, dst, td);
      return;
    case kTestTickList: {
      int32_t start = src.GetMarker();
      TranslateTickListItem(src, dst, td);
      int32_t used = src.GetMarker() - start;
      if (used < size) src.SetMarker(size - used, kFromMark);
      return;
    }
    case kTestNone:
    case kTestSizePassed:
      OneRecord(e->recordClass, src, dst, size, id, td);
      return;
  }
}

}  // namespace QPIO
