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

// --- label records -------------------------------------------------------------

// The text of a label is kept without a terminator in the internal form; Mac
// memory stores it with one zero byte behind the counted characters, and the
// common file counts its terminator in the text length. Trailing zero bytes
// read from any form are not part of the text, so a label keeps its length
// through any number of saves and reopenings.
void TranslateAnyListLabelRec(QPStream& src, QPStream& dst, int32_t size, TranslationData&) {
  const VPRInfo& in = src.GetVPRInfo();
  const VPRInfo& out = dst.GetVPRInfo();
  int32_t srcStart = src.GetMarker();
  int32_t dstStart = dst.GetMarker();
  const RecordDesc& head = RecordLayout("AnyListLabelRecHead");
  RecordImage h;
  ReadRecord(src, head, h);
  if (in.IsVersionOlderThan(6) && out.IsMacMem()) SetRowValue(h, 1, RowValue(h, 1) + 256);
  int16_t length = int16_t(RowValue(h, 5));
  int16_t lines = int16_t(RowValue(h, 6));
  int32_t lengthMark = -1;
  if (TakesData(dst)) {
    // Field 5 lies after four int32 in every form: its place is known.
    WriteRecord(dst, head, h);
    lengthMark = dstStart + 16;
  }
  int16_t newLength = 0;
  if (lines >= 1) {
    if (lines > 1 && in.IsVersionOlderThan(6)) {
      for (int16_t i = 0; i < lines; i++) { int16_t skip; src >> skip; }
    } else if (in.IsVersionOlderThan(6) || in.IsWinMem()) {
      int16_t skip;
      src >> skip;
      if (in.IsWinMem()) src.SetMarker(skip, kFromMark);
    }
    if (out.IsWinMem() && TakesData(dst)) dst << int16_t(0);
    if (length < 0) LException::Throw(kErrBadStoredSize);
    // The characters: 1-byte forms carry the library's text bytes as they
    // are; Windows memory holds 16-bit units, of which only the 7-bit range
    // maps one to one, so other units are refused rather than altered.
    std::string text;
    bool wideIn = in.IsWinMem(), wideOut = out.IsWinMem();
    for (int16_t i = 0; i < length; i++) {
      uint16_t unit;
      if (wideIn) {
        src >> unit;
      } else {
        unsigned char c;
        src >> c;
        unit = c;
      }
      if (wideIn && unit >= 0x80) LException::Throw(kErrBadStoredSize, "label text outside the 7-bit range");
      text += char(unit);
    }
    while (!text.empty() && text.back() == 0) text.pop_back();
    if (wideOut)
      for (char c : text)
        if ((unsigned char)c >= 0x80) LException::Throw(kErrBadStoredSize, "label text outside the 7-bit range");
    if (TakesData(dst)) {
      for (char c : text) {
        if (wideOut) dst << uint16_t((unsigned char)c); else dst << c;
      }
      if (out.IsCommonFile() || out.IsMacMem()) dst << char(0);
    }
    // The common file counts its terminator; Mac memory keeps one uncounted.
    newLength = int16_t(text.size() + (out.IsCommonFile() ? 1 : 0));
  }
  if (lengthMark >= 0) {
    int32_t here = dst.GetMarker();
    dst.SetMarker(lengthMark, kFromStart);
    int16_t v = newLength;
    if (dst.ShouldSwap()) v = int16_t(uint16_t(v) << 8 | uint16_t(v) >> 8);
    int32_t two = 2;
    dst.PutBytesNoAlignment(&v, two);
    dst.SetMarker(here, kFromStart);
  }
  while (src.GetMarker() - srcStart < size) { char c; src >> c; }
  if (TakesData(dst) && ((dst.GetMarker() - dstStart) & 1)) dst << char(0);
}

}  // namespace QPIO
