// Slide show records: the fixed records' operators, the slide list with its
// size checks, and the transition list with its renumbering.
#include "filelib/records/doc/slide_records.h"

#include "filelib/core/errors.h"
#include "filelib/core/finish_guard.h"
#include "filelib/streams/measuring_streams.h"
#include "filelib/streams/stream.h"
#include "filelib/translate/stored_size.h"

namespace QPIO {

namespace {

// The length N is deduced from the field itself, so a field whose size changes in its declaration
// is read in full with no count to update here. BeginArrayIO is given the size of one element: 1
// for bytes, 2 in the word versions below.
template <size_t N>
void ReadBytes(QPStream& s, uint8_t (&bytes)[N]) {
  s.BeginArrayIO(1);
  for (uint8_t& b : bytes) s >> b;
  s.EndArrayIO();
}

template <size_t N>
void WriteBytes(QPStream& s, const uint8_t (&bytes)[N]) {
  s.BeginArrayIO(1);
  for (uint8_t b : bytes) s << b;
  s.EndArrayIO();
}

// Words pass through the stream one at a time as int16_t, so that it can apply its own byte order.
// Reading a word field with ReadBytes would lose that.
template <size_t N>
void ReadWords(QPStream& s, int16_t (&words)[N]) {
  s.BeginArrayIO(2);
  for (int16_t& w : words) s >> w;
  s.EndArrayIO();
}

template <size_t N>
void WriteWords(QPStream& s, const int16_t (&words)[N]) {
  s.BeginArrayIO(2);
  for (int16_t w : words) s << w;
  s.EndArrayIO();
}

int32_t Remaining(const QPStream& s) { return s.GetLength() - s.GetMarker(); }

// The stored size of one default record in the stream's form.
template <class T>
int32_t StoredSize(const QPStream& s) {
  // The record is measured by writing it, so the source's parameters are copied with only the
  // usage changed to output. Alignment has to stay the source's own, or the result would not match
  // the bytes that are really stored there.
  const TranslationParams& p = s.GetTranslationParams();
  return StreamUtils::GetSizeForAlignment(T(), TranslationParams(p.GetEndian(), p.GetFloatFormat(),
                                                                 p.GetAlignment(), kOutputStream),
                                          s.GetVPRInfo());
}

}  // namespace

// --- handout settings ---------------------------------------------------------

QPStream& operator>>(QPStream& s, HOTxInfoClass::data& d) {
  s.BeginStructIO(2);
  s >> d.font >> d.size >> d.style >> d.bytes4[0] >> d.bytes4[1];
  s.EndStructIO();
  return s;
}

// A stream that takes no data gets neither fields nor struct calls; the other writers below begin
// with the same test. Fields must go out in the order the reader takes them, under the same
// BeginStructIO value, since nothing in the stored bytes identifies a field.
QPStream& operator<<(QPStream& s, const HOTxInfoClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(2);
  s << d.font << d.size << d.style << d.bytes4[0] << d.bytes4[1];
  s.EndStructIO();
  return s;
}

QPStream& operator>>(QPStream& s, HandoutDataClass::data& d) {
  s.BeginStructIO(2);
  s >> d.bytes0[0] >> d.bytes0[1];
  ReadBytes(s, d.settings);
  // Each style opens a struct of its own inside this one, through the operator above. No array is
  // begun around them, and the writer has to match that.
  for (HOTxInfoClass::data& style : d.styles) s >> style;
  s.EndStructIO();
  return s;
}

QPStream& operator<<(QPStream& s, const HandoutDataClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(2);
  s << d.bytes0[0] << d.bytes0[1];
  WriteBytes(s, d.settings);
  for (const HOTxInfoClass::data& style : d.styles) s << style;
  s.EndStructIO();
  return s;
}

// --- list view and location -------------------------------------------------------

QPStream& operator>>(QPStream& s, ListViewDataClass::data& d) {
  s.BeginStructIO(4);
  s >> d.font >> d.size >> d.style >> d.byte4 >> d.ascent >> d.descent >> d.widest >> d.leading >> d.word14 >>
      d.rowHeight;
  s.EndStructIO();
  return s;
}

QPStream& operator<<(QPStream& s, const ListViewDataClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  s << d.font << d.size << d.style << d.byte4 << d.ascent << d.descent << d.widest << d.leading << d.word14
    << d.rowHeight;
  s.EndStructIO();
  return s;
}

QPStream& operator>>(QPStream& s, LocationDataClass::data& d) {
  s.BeginStructIO(4);
  s >> d.sheetId >> d.long2 >> d.point;
  s.EndStructIO();
  return s;
}

QPStream& operator<<(QPStream& s, const LocationDataClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  s << d.sheetId << d.long2 << d.point;
  s.EndStructIO();
  return s;
}

// --- slides ------------------------------------------------------------------------

QPStream& operator>>(QPStream& s, SlideDataClass::data& d) {
  s.BeginStructIO(4);
  s >> d.flags;
  ReadBytes(s, d.name);
  // The location is a nested record with its own struct calls, so a field added to
  // LocationDataClass also changes the stored size of every slide, and with it the limit
  // SorterDataClass::Translate puts on the slide count.
  s >> d.location >> d.word46 >> d.selectionOrder >> d.frame >> d.rect >> d.thumbnail >> d.showPicture >>
      d.slideId >> d.level >> d.byte85;
  ReadWords(s, d.words86);
  s.EndStructIO();
  return s;
}

QPStream& operator<<(QPStream& s, const SlideDataClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  s << d.flags;
  WriteBytes(s, d.name);
  s << d.location << d.word46 << d.selectionOrder << d.frame << d.rect << d.thumbnail << d.showPicture
    << d.slideId << d.level << d.byte85;
  WriteWords(s, d.words86);
  s.EndStructIO();
  return s;
}

// The cast is unchecked: base must really be a SorterBaseData. The slide count is taken as stored,
// negative or too large included; Translate tests it before using it.
void SorterDataClass::ReadBaseData(BaseData& base, QPStream& source, TranslationData&) {
  SorterBaseData& b = static_cast<SorterBaseData&>(base);
  source.BeginStructIO(4);
  source >> b.word0;
  ReadBytes(source, b.bytes2);
  source >> b.slideCount >> b.view >> b.currentSlide >> b.listView >> b.handout >> b.rect >> b.words356[0] >>
      b.words356[1] >> b.nextSlideId >> b.word362;
  ReadWords(source, b.words364);
  source.EndStructIO();
}

void SorterDataClass::WriteBaseData(BaseData& base, QPStream& destination, TranslationData&) {
  if (!destination.DataOutput()) return;
  const SorterBaseData& b = static_cast<const SorterBaseData&>(base);
  destination.BeginStructIO(4);
  destination << b.word0;
  WriteBytes(destination, b.bytes2);
  destination << b.slideCount << b.view << b.currentSlide << b.listView << b.handout << b.rect << b.words356[0]
              << b.words356[1] << b.nextSlideId << b.word362;
  WriteWords(destination, b.words364);
  destination.EndStructIO();
}

// The stored size of the slide list header in the stream's form.
int32_t SorterDataClass::HeaderSize(const QPStream& like) {
  // Runs the header writer on a measuring stream and takes the marker as the size. A field added
  // to WriteBaseData is therefore counted at once, but ReadBaseData must take the same field for
  // the size check to hold.
  const TranslationParams& p = like.GetTranslationParams();
  QPDummyStream measure(TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kOutputStream),
                        like.GetVPRInfo());
  SorterBaseData base;
  TranslationData td;
  SorterDataClass().WriteBaseData(base, measure, td);
  return measure.GetMarker();
}

// A slide list can end before its stream does, and this form has no size to check against, so it
// always throws.
void SorterDataClass::Translate(QPStream&, QPStream&, TranslationData&) {
  LException::Throw(kErrNeverCalled, "a slide list is translated only with its stored size");
}

void SorterDataClass::Translate(QPStream& source, QPStream& destination, int32_t size, TranslationData& context) {
  const int32_t start = source.GetMarker();
  // Whatever happens, the source is left at the end of the stored list.
  FinishGuard toEnd([&] { source.SetMarker(start + size, kFromStart); });
  SorterBaseData base;
  // This comes before the header is read, so the header cannot run past the stored list or the
  // stream. A size of 0 is refused too, because even a list without slides has a header.
  if (size < HeaderSize(source) || size > Remaining(source))
    LException::Throw(kErrBadStoredSize, "Bad slide list size");
  ReadBaseData(base, source, context);
  const int32_t slideBytes = StoredSize<SlideDataClass::data>(source);
  // Only the bytes after the header count, in the source's form. If 100 were left and a slide took
  // 40, a count of 2 would pass (80) and 3 would be refused (120). The product is made in 64 bits
  // so that a large count cannot wrap past the test.
  if (base.slideCount < 0 || int64_t(base.slideCount) * slideBytes > size - (source.GetMarker() - start))
    LException::Throw(kErrBadStoredSize, "Bad slide count");
  // Written only after both checks, so a refused size or count leaves the destination untouched.
  WriteBaseData(base, destination, context);

  BeginArrayIO(source, destination, 4);
  // One object serves all slides, because its Translate keeps nothing from one record to the next.
  SlideDataClass slide;
  for (int16_t i = 0; i < base.slideCount; i++) slide.Translate(source, destination, context);
  EndArrayIO(source, destination);
  // The count check used the size of a single measured record; this one tests where the marker
  // really ended. By now the slides have been written, so on this error the destination already
  // holds data.
  if (source.GetMarker() - start > size) LException::Throw(kErrBadStoredSize, "Slide list reads beyond its size");
  // The guard acts on success as well: bytes left over after the last slide are skipped.
  toEnd.Done();
}

// --- sounds and transitions --------------------------------------------------------------

QPStream& operator>>(QPStream& s, SoundListItemClass::data& d) {
  s.BeginStructIO(4);
  s >> d.word0 >> d.sound;
  ReadBytes(s, d.name);
  s.EndStructIO();
  return s;
}

QPStream& operator<<(QPStream& s, const SoundListItemClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  s << d.word0 << d.sound;
  WriteBytes(s, d.name);
  s.EndStructIO();
  return s;
}

QPStream& operator>>(QPStream& s, TransitionDataClass::data& d) {
  s.BeginStructIO(4);
  ReadBytes(s, d.name);
  // These words are read straight into the struct with no array begun around them, unlike words86
  // below. The writer does the same, so the two have to change together.
  for (int16_t& w : d.words34) s >> w;
  s >> d.sound >> d.number >> d.word84;
  ReadWords(s, d.words86);
  s.EndStructIO();
  return s;
}

QPStream& operator<<(QPStream& s, const TransitionDataClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  WriteBytes(s, d.name);
  for (int16_t w : d.words34) s << w;
  s << d.sound << d.number << d.word84;
  WriteWords(s, d.words86);
  s.EndStructIO();
  return s;
}

// Keeps the first number 1 of a list and gives each later 1 the next free-running number; other
// numbers pass unchanged. With nextNumber starting at 2, the stored numbers 1, 1, 5, 1 come out as
// 1, 2, 5, 3. The state lives in the object, so one object must serve a whole list, in order.
void TransitionDataClass::Translate(QPStream& source, QPStream& destination, TranslationData&) {
  data d;
  ReadData(d, source);
  if (d.number == 1) {
    if (!sawFirstOne) {
      sawFirstOne = true;
    } else {
      d.number = nextNumber;
      nextNumber = int16_t(nextNumber + 1);
    }
  }
  WriteData(d, destination);
}

void TransitionInfoClass::ReadBaseData(BaseData& base, QPStream& source, TranslationData&) {
  TransitionBaseData& b = static_cast<TransitionBaseData&>(base);
  source >> b.word0 >> b.count;
}

void TransitionInfoClass::WriteBaseData(BaseData& base, QPStream& destination, TranslationData&) {
  if (!destination.DataOutput()) return;
  const TransitionBaseData& b = static_cast<const TransitionBaseData&>(base);
  destination << b.word0 << b.count;
}

void TransitionInfoClass::Translate(QPStream& source, QPStream& destination, TranslationData& context) {
  BeginIO(source, destination, 4);
  TransitionBaseData base;
  ReadBaseData(base, source, context);
  const int32_t transitionBytes = StoredSize<TransitionDataClass::data>(source);
  // No stored size reaches this method, so the count is held against what is left of the stream. A
  // count of 0 passes and gives a header alone.
  if (base.count < 0 || int64_t(base.count) * transitionBytes > Remaining(source))
    LException::Throw(kErrBadStoredSize, "Bad transition count");
  WriteBaseData(base, destination, context);

  TransitionDataClass transition;
  // Both must be set before the first record. The object is local, so numbering starts afresh with
  // each list.
  transition.sawFirstOne = false;
  transition.nextNumber = 2;
  BeginArrayIO(source, destination, 4);
  for (int16_t i = 0; i < base.count; i++) transition.Translate(source, destination, context);
  EndArrayIO(source, destination);
  EndIO(source, destination);
}

// --- the fixed records' Translate, ReadData and WriteData ----------------------------------

#define QP_FIXED_RECORD(Class)                                                                  \
  void Class::ReadData(data& d, QPStream& source) { source >> d; }                              \
  void Class::WriteData(const data& d, QPStream& destination) { destination << d; }             \
  void Class::Translate(QPStream& source, QPStream& destination, TranslationData&) {            \
    data d;                                                                                     \
    ReadData(d, source);                                                                        \
    WriteData(d, destination);                                                                  \
  }

// These records are copied field by field through their operators. The source is read even when
// the destination takes no data, so its marker still moves past the record. TransitionDataClass is
// left out because the macro would define a second Translate beside its renumbering one.
QP_FIXED_RECORD(HOTxInfoClass)
QP_FIXED_RECORD(HandoutDataClass)
QP_FIXED_RECORD(ListViewDataClass)
QP_FIXED_RECORD(LocationDataClass)
QP_FIXED_RECORD(SlideDataClass)
QP_FIXED_RECORD(SoundListItemClass)
#undef QP_FIXED_RECORD

void TransitionDataClass::ReadData(data& d, QPStream& source) { source >> d; }
// Stores the number as given; renumbering happens only in Translate, before this call.
void TransitionDataClass::WriteData(const data& d, QPStream& destination) { destination << d; }

}  // namespace QPIO
