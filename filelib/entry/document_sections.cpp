// The section operations of the sequencers.
#include "filelib/entry/document_sections.h"

#include "filelib/charts/chart_list.h"
#include "filelib/core/errors.h"
#include "filelib/charts/format_adapters.h"
#include "filelib/files/file_blocks.h"
#include "filelib/records/basic_values.h"
#include "filelib/records/doc/colour_font_tables.h"
#include "filelib/records/doc/extra_data.h"
#include "filelib/streams/stream.h"
#include "filelib/translate/handle_links.h"

namespace QPIO {

namespace {

template <class Adapter>
void TranslateListSection(HandleLink& link, QPStream& src, QPStream& dst, TranslationData& td, int16_t blockType) {
  TranslateLinkedList(link, src, dst, td, blockType, [](QPStream& s, QPStream& d, TranslationData& t) {
    ListClass<Adapter>().Translate(s, d, t);
  });
}

}  // namespace

void ReadNotebookSection(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td, QPFileInfo& info,
                         const QPTagItem& item) {
  const int32_t start = src.GetMarker();
  nb.Translate(src, dst, td);
  info.SetSheetDataMark(src.GetMarker());
  const int64_t end = int64_t(start) + item.size;
  if (end > src.GetLength()) LException::Throw(kErrBadStoredSize);
  src.SetMarker(int32_t(end), kFromStart);
  if (src.GetVPRInfo().IsCommonFile()) info.SetSheetDataMark(src.GetMarker());
}

void WriteNotebookSection(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td) {
  nb.Translate(src, dst, td);
}

void SerializeGatherList(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td, bool reading) {
  if (reading) FileBlockClass::ResetFirstBlockProcessed();
  TranslateListSection<GatherAdapter>(nb.record.gatherList, src, dst, td, 3);
}

void SerializeChartList(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td) {
  TranslateListSection<ChartClassAdapter>(nb.record.chartList, src, dst, td, 4);
}

void SerializePrintData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td) {
  FileBlockClass::ResetFirstBlockProcessed();
  V4DocumentExtraData::TranslatePrintDataHandles(nb.record.extra, src, dst, td);
}

void SerializeFonts(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td, int32_t size) {
  FileBlockClass::ResetFirstBlockProcessed();
  FontsSequencer::Translate(nb.record.fontTable, size, src, dst, td);
}

void SerializeColors(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td) {
  FileBlockClass::ResetFirstBlockProcessed();
  TranslateLinkedRecord(nb.record.colorList, src, dst, td, 16, [](QPStream& s, QPStream& d, TranslationData& t) {
    AColorListClass().Translate(s, d, t);
  });
}

void SerializeCalcList(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td) {
  TranslateListSection<FormulaTokensAdapter>(nb.record.calcList, src, dst, td, 13);
}

void SerializeMacCarbonPrintInfo(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td) {
  V4DocumentExtraData::TranslateCarbonPrintData(nb.record.extra, src, dst, td);
}

void SerializeExtendedColorData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                int32_t size) {
  POCEColorSequencer::Translate(nb.record.extra.extendedColors, size, src, dst, td);
}

void SerializePantoneColorData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td) {
  TranslateLinkedRecord(nb.record.extra.pantoneColors, src, dst, td, 31,
                        [](QPStream& s, QPStream& d, TranslationData& t) { PantoneDataClass().Translate(s, d, t); });
}

void SerializeLinkLocations(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td) {
  TranslateListSection<SimpleAdapter<LinkLocationClass, StandardTranslateAPI>>(nb.record.extra.linkLocations, src,
                                                                                 dst, td, 28);
}

void SerializeLinkData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td) {
  TranslateListSection<LinkClassAdapter>(nb.record.linkList, src, dst, td, 17);
}

int32_t LinkedHandleSize(const LinkValue<Handle>& value) {
  Handle h = value.GetValue();
  return h ? mem::GetSize(h) : 0;
}

}  // namespace QPIO
