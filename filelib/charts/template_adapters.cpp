#include "filelib/charts/template_adapters.h"

#include "filelib/charts/format_adapters.h"
#include "filelib/records/cell_list.h"
#include "filelib/streams/stream.h"

namespace QPIO {

namespace {

void FormatList(QPStream& item, QPStream& dst, int32_t, int16_t, int16_t, int16_t, TranslationData& td) {
  ListClass<ChartFormatAdapter>().Translate(item, dst, td);
}

void CellList(QPStream& item, QPStream& dst, int32_t, int16_t, int16_t, int16_t, TranslationData& td) {
  CellListClass().Translate(item, dst, td);
}

void PlainBytes(QPStream& item, QPStream& dst, int32_t size, int16_t, int16_t, int16_t, TranslationData&) {
  for (int32_t i = 0; i < size; i++) {
    char c;
    item >> c;
    if (dst.DataOutput()) dst << c;
  }
}

}  // namespace

void ChartAdapter::Translate(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t owner, int16_t level,
                             TranslationData& td) {
  if (size == 0) return;
  TranslateWithinItem(src, dst, size, id, owner, level, td, &FormatList);
}

void CellListAdapter::Translate(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t owner,
                                int16_t level, TranslationData& td) {
  if (size == 0) return;
  TranslateWithinItem(src, dst, size, id, owner, level, td, id >= kTemplateTextItemBase ? &PlainBytes : &CellList);
}

}  // namespace QPIO
