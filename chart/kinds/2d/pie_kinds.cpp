// The pie kinds make no frame of their own: they set the round charts' build
// record and run its slice, label, depth and hole builders in order. Their
// defaults are records of those builders' items, written by byte offset.
#include "chart/kinds/2d/pie_kinds.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "chart/axes/layering.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/2d/scatter_range_kinds.h"
#include "foundation/chart_kinds.h"
#include "foundation/entry_call.h"

namespace {

constexpr uint32_t kGeneralDataOnly = 0x4000;
constexpr int16_t kPieTextPart = 70;

// Shared by both pie kinds: gWords is set anew at the start of a build and reached through
// PieBuildRecord, and gPieSteps holds the steps installed through PieSteps.
PieBuildWords gWords{};
PieBuildSteps gPieSteps{};

const FormatEntry kPieFormats[] = {
    {1, 0, 0, 58}, {-2, 1, 0, 166}, {-44, 1, 0, 40}, {-43, 3, 0, 40},
};

// Runs a build step; one not installed builds nothing and answers 0.
int16_t Run(int16_t (*PieBuildSteps::*step)()) { return CallEntry(gPieSteps, step); }
bool AllParts() { return !(theGeneral.flags & kGeneralDataOnly); }

// With 3 series the words become -1, 3, 1, 3. BuildStackedPieChart raises word 2 later, so this
// must run at the start of each build.
void SetWords() {
  gWords.word[0] = -1;
  gWords.word[1] = theNumSeries;
  gWords.word[2] = 1;
  gWords.word[3] = theNumSeries;
}

// A default record built in a zeroed copy of the caller's size and written
// back whole; fields beyond the caller's record are left out.
class Record {
 public:
  // The copy has at least 64 bytes, so the fixed offsets used below, which end at byte 58, fit
  // even when the caller's record is shorter. A request of 10 bytes is still built in 64, and only
  // 10 are written back.
  explicit Record(FormatRequest* r) : r_(r), bytes_(std::max<size_t>(r->size, 64), 0) {}
  void Graphic(int16_t series) { GetDefaultGraphic(bytes_.data(), series); }
  void Text() { GetDefaultText(bytes_.data()); }
  void Byte(size_t at, uint8_t v) { bytes_[at] = v; }
  void I16(size_t at, int16_t v) { std::memcpy(&bytes_[at], &v, 2); }
  void U32(size_t at, uint32_t v) { std::memcpy(&bytes_[at], &v, 4); }
  // Copied bytewise, as offsets such as 14 are not aligned for a double.
  void Real(size_t at, double v) { std::memcpy(&bytes_[at], &v, 8); }
  // Nothing reaches the caller's buffer before this call, which overwrites all r->size bytes of
  // it.
  int16_t Answer() {
    std::memcpy(r_->buffer, bytes_.data(), r_->size);
    return 0;
  }

 private:
  FormatRequest* r_;
  std::vector<uint8_t> bytes_;
};

// Series 1 and 2 get a plain value axis; for other series the record is zero apart from the
// default graphic in its line.
int16_t ValueAxisOrGraphic(FormatRequest* r) {
  Axis a{};
  GetDefaultGraphic(a.line, 0);
  if (r->series == 1 || r->series == 2) PlainValueAxis(&a);
  AnswerRecord(r, &a, sizeof a);
  return 0;
}

// A slice outline of the requested series: pattern 3, colour 1, shown.
void SliceGraphic(Record& rec, int16_t series) {
  // The default graphic goes in first, because the bytes set after it replace some of its fields.
  rec.Graphic(series);
  rec.Byte(1, 3);
  rec.Byte(3, 1);
  rec.I16(30, 1);
}

void PieText(Record& rec) {
  rec.Text();
  rec.Byte(14, 0);
  rec.Byte(15, 1);
  rec.I16(30, 1);
  rec.U32(32, 2000);
  rec.U32(44, 0);
  rec.U32(48, 0);
}

// Starts from no default record, so each field not set here stays zero.
void PieLabels(Record& rec) {
  rec.U32(32, 2000);
  rec.Byte(36, 3);
  rec.Byte(37, 3);
  rec.Byte(38, 1);
  rec.U32(40, 0);
  rec.I16(56, 1);
}

}  // namespace

PieBuildWords& PieBuildRecord() { return gWords; }
PieBuildSteps& PieSteps() { return gPieSteps; }

int16_t BuildPieChart() {
  // Without a series or a category nothing is built, and that is no error.
  if (theNumSeries < 1 || theNumCategories < 1) return 0;
  SetWords();
  if (int16_t err = Run(&PieBuildSteps::buildPieSlices)) return err;
  if (int16_t err = Run(&PieBuildSteps::moveAllTopFaces)) return err;
  if (AllParts())
    if (int16_t err = Run(&PieBuildSteps::buildPieLabels)) return err;
  if (int16_t err = Run(&PieBuildSteps::buildPieDepth)) return err;
  if (int16_t err = Run(&PieBuildSteps::buildDonutHole)) return err;
  if (AllParts()) {
    // The labels were made before the depth and hole steps. Moving the text parts to the end keeps
    // them in front of what those steps added; the sum label is built after the move.
    MoveToLast(kPieTextPart);
    if (int16_t err = Run(&PieBuildSteps::buildSumLabel)) return err;
  }
  return 0;
}

int16_t FormatPieChart() { return InitFormatEntries(kPieFormats, int(sizeof kPieFormats / sizeof kPieFormats[0])); }

// The sign of the id is dropped. Items 35, 36, 37 and 320 share the stacked pie's defaults, which
// build a record of their own from the same request.
int16_t DefaultPieParts(FormatRequest* r) {
  Record rec(r);
  switch (r->id < 0 ? -r->id : r->id) {
    case 1: KindGeneralDefault(r, kPieKind, 0x8); return 0;
    case 2: return ValueAxisOrGraphic(r);
    case 33:
      SliceGraphic(rec, r->series);
      rec.U32(36, 0);
      return rec.Answer();
    case 35:
    case 36:
    case 37:
    case 320: return DefaultStackedPieParts(r);
    case 70:
      PieText(rec);
      // Applied after PieText, whose default text record would otherwise overwrite this byte.
      if (theGeneral.flags & kGeneralSpecialColors) rec.Byte(5, 110);
      return rec.Answer();
    case 77:
      PieLabels(rec);
      // The only difference from the stacked pie's item 77, which leaves this field at zero.
      rec.U32(52, 1);
      return rec.Answer();
    case 95:
      rec.Real(0, 0);
      // The double takes bytes 14 to 21; bytes 8 to 13 stay zero.
      rec.Real(14, 50);
      return rec.Answer();
    default: return DefaultPart(r);
  }
}

int16_t BuildStackedPieChart() {
  SetWords();
  if (int16_t err = Run(&PieBuildSteps::buildPieSlices)) return err;
  if (int16_t err = Run(&PieBuildSteps::moveAllTopFaces)) return err;
  if (AllParts()) {
    // Set after the slices and top faces, which start out with 1 in this word, and before the
    // label step. With 3 series it goes from 1 to 3. It is not set back here before the depth
    // step.
    gWords.word[2] = theNumSeries;
    if (int16_t err = Run(&PieBuildSteps::buildPieLabels)) return err;
  }
  if (int16_t err = Run(&PieBuildSteps::buildPieDepth)) return err;
  if (AllParts())
    if (int16_t err = Run(&PieBuildSteps::buildStackedSeriesLabels)) return err;
  // Unlike in BuildPieChart, the text parts are moved to the end for data-only charts too, and
  // only after the series labels.
  MoveToLast(kPieTextPart);
  return 0;
}

// A new stacked pie starts from the same format items as a pie; the two differ in the defaults
// they answer.
int16_t FormatStackedPieChart() { return FormatPieChart(); }

int16_t DefaultStackedPieParts(FormatRequest* r) {
  Record rec(r);
  switch (r->id < 0 ? -r->id : r->id) {
    case 1: KindGeneralDefault(r, kStackedPieKind, 0); return 0;
    case 2: return ValueAxisOrGraphic(r);
    case 22:
      rec.Graphic(0);
      rec.I16(30, 1);
      return rec.Answer();
    case 33:
      SliceGraphic(rec, r->series);
      rec.U32(36, 0);
      return rec.Answer();
    case 35:
    case 37:
    case 320:
      SliceGraphic(rec, r->series);
      return rec.Answer();
    case 36:
      SliceGraphic(rec, r->series);
      // Item 36 differs from 35, 37 and 320 only in this first byte, which is set after the
      // graphic that would overwrite it.
      rec.Byte(0, 1);
      return rec.Answer();
    case 70: PieText(rec); return rec.Answer();
    case 77: PieLabels(rec); return rec.Answer();
    case 95:
      rec.Real(0, 0);
      // Here the field is a 16-bit value at offset 10, where the pie's item 95 has a double at
      // offset 14.
      rec.I16(10, 2);
      return rec.Answer();
    default: return DefaultPart(r);
  }
}
