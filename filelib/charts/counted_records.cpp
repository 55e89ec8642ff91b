// Chart records that are more than one fixed layout: value labels, tick
// lists, rectangle lists, default colours and patterns, chart scripts,
// images, per-point exceptions, label records and the item runs.
#include "filelib/charts/counted_records.h"

#include <cstring>
#include <string>

#include "filelib/charts/chart_layouts.h"
#include "filelib/charts/element_translator.h"
#include "filelib/core/errors.h"
#include "filelib/records/doc/bullet_records.h"
#include "filelib/records/doc/element_records.h"
#include "filelib/records/formula_tokens.h"
#include "filelib/translate/stored_size.h"
#include "filelib/streams/stream.h"
#include "filelib/text/string_fields.h"

namespace QPIO {

namespace {

bool TakesData(const QPStream& dst) { return dst.DataOutput(); }

void BeginBoth(QPStream& src, QPStream& dst, uint32_t align, bool array) {
  if (array) src.BeginArrayIO(align); else src.BeginStructIO(align);
  if (TakesData(dst)) { if (array) dst.BeginArrayIO(align); else dst.BeginStructIO(align); }
}

void EndBoth(QPStream& src, QPStream& dst, bool array) {
  if (array) src.EndArrayIO(); else src.EndStructIO();
  if (TakesData(dst)) { if (array) dst.EndArrayIO(); else dst.EndStructIO(); }
}

template <class T>
T Carry(QPStream& src, QPStream& dst) {
  T v;
  src >> v;
  if (TakesData(dst)) dst << v;
  return v;
}

// Record classes of the document records: the packed drawing element of
// item 147 and the bullet level of item 300.
void PackedElementProc(QPStream& s, QPStream& d, int32_t, int16_t, TranslationData& td) {
  PackedElementHeadClass().Translate(s, d, td);
}
void LevelInfoProc(QPStream& s, QPStream& d, int32_t, int16_t, TranslationData& td) {
  LevelInfoClass().Translate(s, d, td);
}
int32_t LevelInfoSize(const QPStream& like) {
  return StreamUtils::GetSizeForAlignment(LevelInfoClass::data(), like.GetTranslationParams(), like.GetVPRInfo());
}

// Formula tokens: one token stream; the size-passed items (212) are walked
// within their stored size, the rest copied as they stand.
void FormulaTokensProc(QPStream& s, QPStream& d, int32_t size, int16_t id, TranslationData& td) {
  const ChartElementEntry* e = FindChartElement(id);
  if (e && e->test == kTestSizePassed) FormulaTokensClass().Translate(s, d, size, td);
  else FormulaTokensClass().Translate(s, d, td);
}

void ShowValuesProc(QPStream& s, QPStream& d, int32_t size, int16_t id, TranslationData& td) {
  TranslateShowValues(s, d, size, id, td);
}
void TickListProc(QPStream& s, QPStream& d, int32_t, int16_t, TranslationData& td) { TranslateTickListItem(s, d, td); }
void LCSTickListProc(QPStream& s, QPStream& d, int32_t size, int16_t, TranslationData& td) {
  TranslateLCSTickList(s, d, size, td);
}
void MultiChartRectsProc(QPStream& s, QPStream& d, int32_t, int16_t, TranslationData& td) {
  TranslateMultiChartRects(s, d, td);
}
void DefaultColorsProc(QPStream& s, QPStream& d, int32_t size, int16_t, TranslationData& td) {
  TranslateDefaultList(s, d, size, true, td);
}
void DefaultPatternsProc(QPStream& s, QPStream& d, int32_t size, int16_t, TranslationData& td) {
  TranslateDefaultList(s, d, size, false, td);
}
void ChartScriptProc(QPStream& s, QPStream& d, int32_t, int16_t, TranslationData& td) { TranslateChartScript(s, d, td); }
void LevelInfoTypeProc(QPStream& s, QPStream& d, int32_t, int16_t, TranslationData& td) {
  TranslateLevelInfoType(s, d, td);
}

}  // namespace

ChartRecordProc ChartRecordProcOf(const char* cls) {
  static const struct { const char* name; ChartRecordProc proc; } kProcs[] = {
      {"ShowValuesClass", &ShowValuesProc},
      {"TickListItemClass", &TickListProc},
      {"LCSTickListClass", &LCSTickListProc},
      {"MultiChartRectsClass", &MultiChartRectsProc},
      {"DefaultColorsClass", &DefaultColorsProc},
      {"DefaultPatternsClass", &DefaultPatternsProc},
      {"ChartScriptClass", &ChartScriptProc},
      {"LevelInfoTypeClass", &LevelInfoTypeProc},
      {"FormulaTokensClass", &FormulaTokensProc},
      {"PackedElementHeadClass", &PackedElementProc},
      {"LevelInfoClass", &LevelInfoProc},
  };
  for (const auto& p : kProcs)
    if (std::strcmp(p.name, cls) == 0) return p.proc;
  return nullptr;
}

ChartRecordMeasure ChartRecordMeasureOf(const char* cls) {
  if (std::strcmp(cls, "LevelInfoClass") == 0) return &LevelInfoSize;
  return nullptr;
}

// --- value labels -----------------------------------------------------------

void TranslateShowValues(QPStream& src, QPStream& dst, int32_t size, int16_t id, TranslationData&) {
  const RecordDesc& current = RecordLayout("ShowValuesClass");
  RecordImage v;
  if (StoredRecordSize(current, src.GetTranslationParams(), src.GetVPRInfo()) == size) {
    ReadRecord(src, current, v);
  } else if (StoredRecordSize("ShowValuesClassV3", src) == size) {
    RecordImage old;
    ReadRecord(src, RecordLayout("ShowValuesClassV3"), old);
    v.rows = old.rows;
    v.rows.resize(12);
    SetRowValue(v, 10, RowValue(old, 10) | 0x1);
    SetRowValue(v, 11, RowValue(old, 6));
  } else {
    LException::Throw(kErrBadStoredSize);
  }
  int64_t flags = RowValue(v, 10);
  if (flags > 3 || flags < 0) {
    SetRowValue(v, 10, 1);
    SetRowValue(v, 8, 0);
    SetRowValue(v, 9, 0);
  }
  if (id == 77) {
    int64_t where = RowValue(v, 4), text = RowValue(v, 5), oldRot = RowValue(v, 6), rot = RowValue(v, 11);
    if (where != 2 && where != 3) SetRowValue(v, 4, 3);
    if (text < 1 || text > 11) SetRowValue(v, 5, 3);
    if (oldRot < 1 || oldRot > 4) SetRowValue(v, 6, 1);
    if (rot < 1 || rot > 4) SetRowValue(v, 11, 1);
  }
  WriteRecord(dst, current, v);
}

// --- counted runs ------------------------------------------------------------

void TranslateTickListItem(QPStream& src, QPStream& dst, TranslationData& td) {
  BeginBoth(src, dst, 8, false);
  uint16_t count = Carry<uint16_t>(src, dst);
  BeginBoth(src, dst, 8, true);
  const RecordDesc& entry = RecordLayout("TickListEntryClass");
  for (uint16_t i = 0; i < count; i++) TranslateRecord(entry, src, dst, td);
  EndBoth(src, dst, true);
  EndBoth(src, dst, false);
}

void TranslateLCSTickList(QPStream& src, QPStream& dst, int32_t size, TranslationData&) {
  TranslateLongRun(src, dst, size);
}

void TranslateMultiChartRects(QPStream& src, QPStream& dst, TranslationData& td) {
  int16_t count = Carry<int16_t>(src, dst);
  for (int16_t i = 0; i < count; i++) TranslateRecord("LargeRectClass", src, dst, td);
}

void TranslateDefaultList(QPStream& src, QPStream& dst, int32_t size, bool, TranslationData&) {
  int32_t start = src.GetMarker();
  int16_t count;
  src >> count;
  if (count == 0 || uint32_t(int32_t(count) * 2) > uint32_t(size)) {
    src.SetMarker(start, kFromStart);
    return;
  }
  if (TakesData(dst)) dst << count;
  if (count > 0) TranslateShortRun(src, dst, 2 * int32_t(count));
}

void TranslateChartScript(QPStream& src, QPStream& dst, TranslationData& td) {
  BeginBoth(src, dst, 4, false);
  int32_t count = Carry<int32_t>(src, dst);
  BeginBoth(src, dst, 4, true);
  const RecordDesc& entry = RecordLayout("ScriptEntryClass");
  for (int32_t i = 0; i < count; i++) TranslateRecord(entry, src, dst, td);
  EndBoth(src, dst, true);
  EndBoth(src, dst, false);
}

void TranslateImage(QPStream& src, QPStream& dst, TranslationData&) {
  const RecordDesc& head = RecordLayout("ImageHeadClass");
  RecordImage h;
  ReadRecord(src, head, h);
  WriteRecord(dst, head, h);
  const RecordCell& bounds = h.rows[0][0];
  int64_t count = (bounds.i[2] - bounds.i[0]) * RowValue(h, 3);
  for (int64_t i = 0; i < count; i++) Carry<unsigned char>(src, dst);
}

// One level's item count: a bare int16, no struct around it.
void TranslateLevelInfoType(QPStream& src, QPStream& dst, TranslationData&) {
  int16_t count;
  src >> count;
  dst << count;
}

void TranslateByteRun(QPStream& src, QPStream& dst, int32_t size) {
  for (int32_t i = 0; i < size; i++) Carry<signed char>(src, dst);
}

void TranslateLongRun(QPStream& src, QPStream& dst, int32_t size) {
  for (uint32_t i = 0; i < uint32_t(size) / 4; i++) Carry<int32_t>(src, dst);
}

void TranslateShortRun(QPStream& src, QPStream& dst, int32_t size) {
  for (uint32_t i = 0; i < uint32_t(size) / 2; i++) Carry<int16_t>(src, dst);
}

// --- text --------------------------------------------------------------------

void TranslateChartText(QPStream& src, QPStream& dst, TranslationData&) {
  StringArrayClass s;
  const VPRInfo& in = src.GetVPRInfo();
  const VPRInfo& out = dst.GetVPRInfo();
  if (in.IsCommonFile()) s.SetInputParamsForCommonFile();
  else if (in.IsWin6MemDump()) s.SetInputParams(512, 2, kStringNulTerminated);
  else s.SetInputParams(256, 1, kStringNulTerminated);
  src >> s;
  if (out.IsCommonFile()) s.SetOutputParamsForCommonFile();
  else if (out.IsWinMem()) s.SetOutputParams(true, 512, 2, kStringNulTerminated);
  else s.SetOutputParams(true, 256, 1, kStringNulTerminated);
  dst << s;
}

}  // namespace QPIO
