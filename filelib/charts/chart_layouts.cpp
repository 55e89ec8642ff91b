// The catalogue of the chart records: the document records' table and every
// table of record_descriptions.h, with the document records nested through
// their own operators.
#include "filelib/charts/chart_layouts.h"

#include "filelib/charts/external_records.h"
#include "filelib/charts/record_descriptions.h"
#include "filelib/records/doc/document_layouts.h"
#include "filelib/streams/stream.h"

namespace QPIO {

namespace {

const RecordLayouts& ChartLayouts() {
  static const RecordLayouts layouts(
      {DocumentRecordSpecs(), SharedRecordSpecs(), AxisRecordSpecs(), GeneralRecordSpecs(), LabelRecordSpecs(),
       Kind2dRecordSpecs(), Records3dSpecs(), ContourRecordSpecs(), OrgRecordSpecs(), RoundRecordSpecs(),
       TableRecordSpecs(), CurveFitRecordSpecs()},
      ChartExternalRecords());
  return layouts;
}

}  // namespace

const RecordDesc& RecordLayout(const char* className) { return ChartLayouts().Find(className); }

void TranslateRecord(const char* className, QPStream& src, QPStream& dst, TranslationData& td) {
  TranslateRecord(RecordLayout(className), src, dst, td);
}

int32_t StoredRecordSize(const char* className, const QPStream& like) {
  return StoredRecordSize(RecordLayout(className), like.GetTranslationParams(), like.GetVPRInfo());
}

}  // namespace QPIO
