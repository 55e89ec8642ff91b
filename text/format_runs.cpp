// Format runs of styled text: changes by mask, splitting and merging runs,
// the text-info record, alignment, text with codes and tab stops.
#include "text/format_runs.h"

#include <cstring>
#include <vector>

#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "foundation/handles.h"
#include "platform/graphics/port.h"
#include "text/text_layout.h"

namespace {

// Empty until SetTextCodeServices is called; StripTextCodes then copies text unchanged.
TextCodeServices gCodes{};

constexpr int32_t kRunSize = int32_t(sizeof(FmtRecord));

// The runs a TX's format handle holds, within the handle.
int16_t HeldRuns(const TxRecord& rec) {
  // The record's count is limited to what the handle's size can hold, so loops over the runs stay
  // inside the block. A count of 5 with room for 3 runs gives 3; a negative count or an invalid
  // handle gives 0.
  int32_t size = 0;
  if (!ValidBlock(Handle(rec.formats), &size)) return 0;
  int32_t held = size / kRunSize;
  return int16_t(rec.formatCount < held ? (rec.formatCount < 0 ? 0 : rec.formatCount) : held);
}

// The alignment values of a TextElement: 1 left, 2 centre, 4 right, 128 full. TXSetAlign maps them
// back to flags.
uint8_t AlignmentByte(uint16_t flags) {
  switch (flags & kTxAlignMask) {
    case kTxAlignCentre: return 2;
    case kTxAlignRight: return 4;
    case kTxAlignFull: return 128;
    default: return 1;
  }
}

// One style bit copied or toggled.
void StyleBit(FmtRecord* d, const FmtRecord* s, uint32_t mask, uint32_t bit, uint8_t style) {
  if (!(mask & bit)) return;
  // With kFmtCopyStyle the bit takes the source's value; without it the bit is toggled and the
  // source isn't read.
  if (mask & kFmtCopyStyle) {
    d->style = uint8_t((d->style & ~style) | (s->style & style));
  } else {
    // Extend (64) and condense (32) exclude each other, so the opposite bit is cleared first.
    // Style 33 (bold and condensed) with kFmtExtend becomes 1, then 65.
    if (bit == kFmtExtend) d->style &= uint8_t(~32);
    if (bit == kFmtCondense) d->style &= uint8_t(~64);
    d->style ^= style;
  }
}

}  // namespace

// The services are copied, so the caller's struct need not outlive the call. Null goes back to
// none.
void SetTextCodeServices(const TextCodeServices* services) { gCodes = services ? *services : TextCodeServices{}; }
const TextCodeServices& TextCodes() { return gCodes; }

// Answers the length of the stripped text. The out buffer must hold length + 1 bytes, as a zero is
// stored after the text.
int32_t StripTextCodes(const char* text, int32_t length, char* out, uint8_t* shifts, int16_t* sizePercent,
                       bool returns) {
  *sizePercent = 100;
  // The entry takes a 16-bit length, so text over 32767 bytes goes to the plain copy below.
  if (HasEntry(gCodes, &TextCodeServices::stripCodes) && length <= 0x7FFF) {
    // The entry reports no length. The buffer is zeroed first so that the end of the stripped text
    // can be found by its first zero byte.
    std::memset(out, 0, size_t(length) + 1);
    CallEntry(gCodes, &TextCodeServices::stripCodes, text, int16_t(length), out, shifts, sizePercent, returns);
    return int32_t(strnlen(out, size_t(length)));
  }
  // The plain copy leaves shifts untouched, so the caller must have zeroed it for the text to
  // count as unshifted.
  std::memcpy(out, text, size_t(length));
  out[length] = 0;
  return length;
}

// Changes only the fields named in mask and never the run's start. The order matters: size is set
// before superscript and subscript, which derive the baseline from it, and an explicit baseline
// comes after them and so wins.
void TXModFmtRec(FmtRecord* d, const FmtRecord* s, uint32_t mask) {
  if (mask & kFmtFont) d->font = s->font;
  if (mask & kFmtSize) d->size = s->size;
  // Plain takes the source's whole style byte rather than zero, and removes any superscript or
  // subscript with its baseline. Style bits also in the mask are then applied on top.
  if (mask & kFmtPlain) {
    d->style = s->style;
    d->baseline = 0;
    d->script &= uint8_t(~3);
  }
  StyleBit(d, s, mask, kFmtBold, 1);
  StyleBit(d, s, mask, kFmtItalic, 2);
  StyleBit(d, s, mask, kFmtUnderline, 4);
  StyleBit(d, s, mask, kFmtOutline, 8);
  StyleBit(d, s, mask, kFmtShadowStyle, 16);
  StyleBit(d, s, mask, kFmtExtend, 64);
  StyleBit(d, s, mask, kFmtCondense, 32);
  if (mask & kFmtScript) d->script = s->script;
  if (mask & kFmtColor) d->color = s->color;
  if (mask & kFmtSuperscript) {
    // Superscript is a toggle that first drops subscript. At size 12 the first use sets bit 1 and
    // a baseline of 12 * 128 = 1536; a second use clears the bit and puts the baseline back to 0.
    // Subscript below mirrors it with bit 2 and a negative baseline.
    d->script = uint8_t((d->script & ~2) ^ 1);
    d->baseline = int16_t((d->script & 1) ? d->size * 128 : 0);
  }
  if (mask & kFmtSubscript) {
    d->script = uint8_t((d->script & ~1) ^ 2);
    d->baseline = int16_t((d->script & 2) ? d->size * -128 : 0);
  }
  if (mask & kFmtBaseline) d->baseline = s->baseline;
  if (mask & kFmtFurther) d->further = s->further;
  if (mask & kFmtTextShadow) d->shadow = s->shadow;
  // The source's size is a signed change here, and the result is held between 3 and 127: 12 with
  // -10 gives 3, not 2.
  if (mask & kFmtRelativeSize) {
    int32_t size = int32_t(d->size) + s->size;
    d->size = int16_t(size > 127 ? 127 : (size < 3 ? 3 : size));
  }
}

// Makes room by doubling the run at index: the runs from there on move up one and the old one
// stays, so both copies have the same start and format. The caller then moves a start or changes a
// format. The index must name an existing run, so nothing can be added past the last one. Answers
// 0 with the runs unchanged on failure.
int16_t TXInsFmtRec(TxHandle tx, int16_t index) {
  if (!IsValidHdl(tx)) return 0;
  TxRecord rec = **tx;
  int16_t count = HeldRuns(rec);
  if (index < 0 || index >= count) return 0;
  Handle formats(rec.formats);
  if (mem::SetSize(formats, (count + 1) * kRunSize) != kNoErr) return 0;
  // The address is taken after the resize, because growing a handle can move its block.
  FmtRecord* runs = reinterpret_cast<FmtRecord*>(*formats);
  std::memmove(runs + index + 1, runs + index, size_t(count - index) * kRunSize);
  (*tx)->formatCount = int16_t(count + 1);
  return 1;
}

int16_t TXDelFmtRec(TxHandle tx, int16_t index) {
  if (!IsValidHdl(tx)) return 0;
  TxRecord rec = **tx;
  int16_t count = HeldRuns(rec);
  if (index < 0 || index >= count) return 0;
  Handle formats(rec.formats);
  FmtRecord* runs = reinterpret_cast<FmtRecord*>(*formats);
  // The remaining runs are gathered in a copy and written only after the resize succeeded, so a
  // failure leaves the runs as they were.
  std::vector<FmtRecord> kept(runs, runs + count);
  kept.erase(kept.begin() + index);
  if (mem::SetSize(formats, (count - 1) * kRunSize) != kNoErr) return 0;
  if (!kept.empty()) std::memcpy(*formats, kept.data(), kept.size() * kRunSize);
  (*tx)->formatCount = int16_t(count - 1);
  return 1;
}

void TXIncFmt(TxHandle tx, int32_t offset, int32_t n) {
  if (!IsValidHdl(tx)) return;
  TxRecord rec = **tx;
  int16_t count = HeldRuns(rec);
  FmtRecord* runs = TXFormats(rec);
  // Run 0 stays at the start of the text. A run that starts right at offset moves too, so text
  // inserted at a boundary joins the run before it. With starts 0, 5, 12, an offset of 5 and n of
  // 3, the result is 0, 8, 15.
  for (int16_t i = 1; i < count; i++)
    if (runs[i].start >= offset) runs[i].start += n;
}

void ZapBumFormats(TXWork* work, TxHandle tx) {
  if (!IsValidHdl(tx)) return;
  TxRecord rec = **tx;
  int16_t count = HeldRuns(rec);
  if (count <= 2) return;
  const FmtRecord* runs = TXFormats(rec);
  std::vector<FmtRecord> kept;
  int removed = 0;
  for (int16_t i = 0; i < count; i++) {
    // A run that starts where the next one does covers no text, and the later of the two is kept.
    // Starts 0, 5, 5, 9 lose the first 5. At most 255 runs go in one call.
    if (i + 1 < count && runs[i].start == runs[i + 1].start && removed < 255) {
      removed++;
      continue;
    }
    kept.push_back(runs[i]);
  }
  if (!removed) return;
  Handle formats(rec.formats);
  std::memcpy(*formats, kept.data(), kept.size() * kRunSize);
  mem::SetSize(formats, int32_t(kept.size()) * kRunSize);
  (*tx)->formatCount = int16_t(kept.size());
  // The working copy's count is kept in step, so it still agrees with the handle.
  if (work) work->rec.formatCount = int16_t(kept.size());
}

// Gives the selected range the change, splitting runs at its ends where needed. The caller must
// pass a valid tx with a selection that isn't empty. Splits may leave runs without text, which
// ZapBumFormats removes at the end.
int16_t ModManyFmt(TXWork* work, TxHandle tx, const FmtRecord* source, uint32_t mask) {
  TxRecord rec = **tx;
  int32_t s = rec.selStart, e = rec.selEnd;
  int16_t count = HeldRuns(rec);
  if (count < 2) return 0;
  // The runs are looked up afresh at each use, since every insertion resizes the handle and can
  // move them.
  auto runs = [&]() { return TXFormats(**tx); };
  auto runCount = [&]() { return int16_t((*tx)->formatCount); };
  // r becomes the last run that starts before the selection, or 0.
  int16_t r = 0;
  while (r + 1 < count && runs()[r + 1].start < s) r++;

  // The selection is exactly run r + 1, so it is changed in place with no split.
  if (r + 2 < count && runs()[r + 1].start == s && runs()[r + 2].start == e) {
    TXModFmtRec(&runs()[r + 1], source, mask);
  } else if (s == 0 && e <= runs()[1].start) {
    // The selection lies at the start of the first run. With starts 0 and 11 and a selection of 0
    // to 4, the result is 0 (changed), 4, 11. If e is already the next run's start, the second
    // copy is empty and gets removed.
    if (!TXInsFmtRec(tx, 0)) return 0;
    TXModFmtRec(&runs()[0], source, mask);
    runs()[1].start = e;
  } else if (r + 1 < count && e > runs()[r + 1].start) {
    // The selection crosses a run boundary. With starts 0, 5, 12, 20 and a selection of 3 to 15,
    // the split at 3 is changed here, the loop changes 5 to 12, and the last step splits 12 to 20
    // at 15. The result is 0, 3, 5, 12, 15, 20, with the three runs from 3 to 15 changed.
    if (!TXInsFmtRec(tx, r)) return 0;
    runs()[r + 1].start = s;
    TXModFmtRec(&runs()[r + 1], source, mask);
    int16_t i = int16_t(r + 2);
    // The runs that end at or before e are changed.
    while (i + 1 < runCount() && runs()[i + 1].start <= e) {
      TXModFmtRec(&runs()[i], source, mask);
      i++;
    }
    if (i + 1 < runCount() && runs()[i].start < e) {
      if (!TXInsFmtRec(tx, i)) return 0;
      TXModFmtRec(&runs()[i], source, mask);
      runs()[i + 1].start = e;
    }
  } else {
    // The selection is inside one run, so two copies are needed: the middle one is changed and the
    // last keeps the old format. Starts 0 and 11 with a selection of 3 to 7 become 0, 3, 7, 11.
    if (!TXInsFmtRec(tx, r) || !TXInsFmtRec(tx, r)) return 0;
    runs()[r + 1].start = s;
    TXModFmtRec(&runs()[r + 1], source, mask);
    runs()[r + 2].start = e;
  }
  if (work) work->rec.formatCount = (*tx)->formatCount;
  ZapBumFormats(work, tx);
  return 1;
}

void TXModFormat(TxHandle tx, const FmtRecord* source, uint32_t mask) {
  if (!IsValidHdl(tx) || !source) return;
  TxRecord rec = **tx;
  int16_t count = HeldRuns(rec);
  if (count < 2) return;
  FmtRecord* runs = TXFormats(rec);
  if (rec.selStart != rec.selEnd) {
    // The text ends with an extra space that isn't part of the selection, hence length - 1. With
    // all text selected and one run, the closing run is changed as well and no split is needed.
    if (count == 2 && rec.selStart == 0 && rec.selEnd == rec.length - 1) {
      TXModFmtRec(&runs[0], source, mask);
      TXModFmtRec(&runs[1], source, mask);
    } else {
      TXWork* work = TXNewWork();
      if (!work) return;
      work->rec = **tx;
      ModManyFmt(work, tx, source, mask);
      TXDisposeWork(work);
    }
    TxRecord* r = *tx;
    r->flags = uint16_t(r->flags & ~kTxPendingFormat);
    r->caretPlaced = 0;
    r->caretShown = 1;
    TXRewrap(tx, nullptr);
  } else if (rec.length > 1) {
    // With only a caret there is no text to change, so the new format waits in the closing run. It
    // starts from the format of the character before the caret, then takes the change. The pending
    // flag tells GetSelAttrib to read it from there.
    int16_t before = TXWhichFmt(rec, rec.selStart > 0 ? rec.selStart - 1 : 0);
    FmtRecord& closing = runs[count - 1];
    TXModFmtRec(&closing, &runs[before], kFmtAllButShadow);
    TXModFmtRec(&closing, source, mask);
    (*tx)->flags |= kTxPendingFormat;
  } else {
    // Without text beyond the final space, the first run itself takes the change.
    TXModFmtRec(&runs[0], source, mask);
  }
}

// All the fields are copied whatever was asked for; only the mask says which of them count. The
// mask never holds kFmtCopyStyle, so style bits toggle in TXModFmtRec unless the caller adds it.
void ConvertAttribToTX(const TextElement* info, uint32_t a, FmtRecord* run, uint32_t* txMask) {
  run->font = info->font;
  // A relative size is a signed byte: 254 means -2 here, but 254 when absolute.
  run->size = (a & kAttrRelativeSize) ? int16_t(int8_t(info->size)) : int16_t(info->size);
  run->style = info->style;
  run->color = info->color;
  std::memcpy(&run->shadow, &info->shadow, sizeof run->shadow);
  uint32_t m = 0;
  if (a & kAttrFont) m |= kFmtFont;
  if (a & kAttrSize) m |= kFmtSize;
  if (a & kAttrColor) m |= kFmtColor;
  if (a & kAttrBold) m |= kFmtBold;
  if (a & kAttrItalic) m |= kFmtItalic;
  if (a & kAttrUnderline) m |= kFmtUnderline;
  if (a & kAttrOutline) m |= kFmtOutline;
  if (a & kAttrShadowStyle) m |= kFmtShadowStyle;
  // Condense wins over extend, and superscript over subscript below, when both are asked for.
  if (a & kAttrCondense) m |= kFmtCondense;
  else if (a & kAttrExtend) m |= kFmtExtend;
  if (a & kAttrPlain) m |= kFmtPlain;
  if (a & kAttrSuperscript) m |= kFmtSuperscript;
  else if (a & kAttrSubscript) m |= kFmtSubscript;
  if (a & kAttrTextShadow) m |= kFmtTextShadow;
  if (a & kAttrRelativeSize) m |= kFmtRelativeSize;
  *txMask = m;
}

namespace {
// Null until a reader is set; GetSelAttrib then answers a cleared info and a mask of 0 for rich
// text.
RichTextAttributesProc gRichAttributes = nullptr;
}  // namespace

void SetRichTextAttributesProc(RichTextAttributesProc proc) { gRichAttributes = proc; }
RichTextAttributesProc RichTextAttributesReader() { return gRichAttributes; }

void GetSelAttrib(TxHandle tx, TextElement* info, uint32_t* mask) {
  *info = {};
  if (mask) *mask = 0;
  if (!IsValidHdl(tx)) return;
  TxRecord rec = **tx;
  if (rec.flags & kTxRichText) {
    Handle rtf(rec.text);
    if (!gRichAttributes || !IsValidHdl(rtf)) return;
    gRichAttributes(rtf, info);
    // The reader answers the first character's font, size, style, colour
    // and alignment.
    if (mask) *mask = kAttrFont | kAttrSize | kAttrStyleByte | kAttrColor | kAttrAlignment;
    return;
  }
  int16_t count = HeldRuns(rec);
  if (count < 1) return;
  int16_t index;
  // A pending format comes first, as the next typed text would get it. A selection reads its first
  // character, and a caret reads the character before it. Position 0 is handled apart because
  // there is no character before it.
  if (rec.flags & kTxPendingFormat) index = int16_t(count - 1);
  else if (rec.selStart == 0) index = TXWhichFmt(rec, 0);
  else if (rec.selStart != rec.selEnd) index = TXWhichFmt(rec, rec.selStart);
  else index = TXWhichFmt(rec, rec.selStart - 1);
  if (index >= count) index = int16_t(count - 1);
  const FmtRecord& run = TXFormats(rec)[index];
  info->font = run.font;
  info->size = uint8_t(run.size);
  info->style = run.style;
  info->color = uint8_t(run.color);
  std::memcpy(&info->shadow, &run.shadow, sizeof info->shadow);
  info->alignment = AlignmentByte(rec.flags);
  // Superscript and subscript travel in labelTextId as 999 and -999, with 0 for neither.
  info->labelTextId = int16_t((run.script & 1) ? 999 : ((run.script & 2) ? -999 : 0));
}

void TXSetAlign(TxHandle tx, const TextElement* info) {
  if (!IsValidHdl(tx)) return;
  uint16_t bits = 0;
  // Only the alignment bits 1, 2, 4 and 128 are looked at. A value other than 2, 4 or 128,
  // including a mix of them, leaves the flag bits at 0, which reads back as 1.
  switch (info->alignment & 0x87) {
    case 2: bits = kTxAlignCentre; break;
    case 4: bits = kTxAlignRight; break;
    case 128: bits = kTxAlignFull; break;
    default: break;
  }
  (*tx)->flags = uint16_t(((*tx)->flags & ~kTxAlignMask) | bits);
}

void TXGetAlign(TxHandle tx, TextElement* info) {
  if (!IsValidHdl(tx)) return;
  info->alignment = uint8_t((info->alignment & ~0x87) | AlignmentByte((*tx)->flags));
}

// Replaces the text and its runs, turning the codes found by StripTextCodes into superscript and
// subscript runs based on the old first run's format. Answers 1 once the text is laid out again
// and 0 on failure.
int16_t TXSetWithCodes(TxHandle tx, const char* text, int32_t length) {
  if (!IsValidHdl(tx) || length < 0 || (length > 0 && !text)) return 0;
  TxRecord rec = **tx;
  if (HeldRuns(rec) < 1) return 0;
  // Buffers of 256 bytes, or of the text's length and one.
  size_t bytes = length < 255 ? 256 : size_t(length) + 1;
  std::vector<char> plain;
  std::vector<uint8_t> shifts;
  try {
    plain.assign(bytes, 0);
    shifts.assign(bytes, 0);
  } catch (const std::bad_alloc&) {
    return TXSet(tx, text, length);
  }
  FmtRecord first = TXFormats(rec)[0];
  gfx::TextFont(first.font);
  int16_t percent = 100;
  int32_t count = StripTextCodes(text, length, plain.data(), shifts.data(), &percent, true);
  // Leaves room for the space added after the text, so the length stays within kMaxTextLength.
  if (count >= kMaxTextLength) count = kMaxTextLength - 1;

  std::vector<FmtRecord> runs;
  first.start = 0;
  // The masked bits are 0 to 3, so this value never equals them and the first character always
  // opens a run.
  uint8_t state = 0xFF;
  // A new run opens only where the shift bits change, and at most 18 are made; text after that
  // stays in the last run.
  for (int32_t i = 0; i < count && runs.size() < 18; i++) {
    uint8_t bits = shifts[size_t(i)] & 3;
    if (bits == state) continue;
    state = bits;
    FmtRecord run = first;
    FmtRecord source = first;
    uint32_t mask = bits & 1 ? kFmtSuperscript : (bits & 2 ? kFmtSubscript : kFmtPlain);
    if (bits && percent != 100) {
      // Size 12 at 60 percent gives 7, and the result is never below 2. TXModFmtRec sets the size
      // first, so the superscript baseline comes from the reduced size: 7 * 128 = 896.
      int32_t size = first.size * percent / 100;
      source.size = int16_t(size < 2 ? 2 : size);
      mask |= kFmtSize;
    }
    // TXModFmtRec toggles superscript and subscript, so a base format that already had one would
    // lose it here instead of gaining it.
    run.script = uint8_t(run.script & ~3);
    TXModFmtRec(&run, &source, mask);
    run.start = i;
    runs.push_back(run);
  }
  // Empty text still needs one run before the closing one, since the editing methods expect at
  // least two.
  if (runs.empty()) runs.push_back(first);
  FmtRecord closing = first;
  // The closing run starts at the record's length, which counts the final space.
  closing.start = count + 1;
  runs.push_back(closing);

  Handle textH(rec.text), formats(rec.formats);
  if (mem::SetSize(textH, count + 1) != kNoErr) return 0;
  if (mem::SetSize(formats, int32_t(runs.size()) * kRunSize) != kNoErr) return 0;
  std::memcpy(*textH, plain.data(), size_t(count));
  (*textH)[count] = ' ';
  std::memcpy(*formats, runs.data(), runs.size() * kRunSize);
  TxRecord* r = *tx;
  r->length = count + 1;
  r->formatCount = int16_t(runs.size());
  r->lineCount = 0;
  r->firstRecalcLine = -1;
  // The old selection could lie beyond the end of the new text.
  r->selStart = r->selEnd = 0;
  r->caretShown = r->caretPlaced = 0;

  TXWork* work = TXNewWork();
  if (!work) return 0;
  // The record is copied into the work after its new values are in place, laid out there and then
  // copied back whole.
  work->rec = **tx;
  work->drawWhileLaying = 0;
  TXRecalc(work);
  **tx = work->rec;
  TXDisposeWork(work);
  return 1;
}

// Answers the number of stops after the call, which is the old number when the stop couldn't be
// added.
int16_t TXNewTab(TxHandle tx, uint8_t kind, int32_t position) {
  if (!IsValidHdl(tx)) return 0;
  TxRecord rec = **tx;
  Handle ruler(rec.ruler);
  int32_t size = 0;
  if (!ValidBlock(ruler, &size) || size < kRuleHeaderSize) return 0;
  RuleRecord* rule = reinterpret_cast<RuleRecord*>(*ruler);
  int16_t count = rule->tabCount;
  // A bullet ruler keeps its level records where the stops would go.
  if ((rec.flags & kTxBullet) || count < 0 || kRuleHeaderSize + 6 * count > size) return count < 0 ? 0 : count;
  if (mem::SetSize(ruler, kRuleHeaderSize + 6 * (count + 1)) != kNoErr) return count;
  TabRecord* stops = reinterpret_cast<TabRecord*>(*ruler + kRuleHeaderSize);
  // Stops stay in order of position, and a new one goes after those at the same position: adding
  // 72 to 72 and 144 puts it at index 1.
  int16_t at = 0;
  while (at < count && int32_t(stops[at].position) <= position) at++;
  std::memmove(stops + at + 1, stops + at, size_t(count - at) * sizeof(TabRecord));
  stops[at] = TabRecord{uint32_t(position), kind, 0};
  // The header is looked up again because the resize can have moved the ruler, which leaves the
  // earlier pointer stale.
  reinterpret_cast<RuleRecord*>(*ruler)->tabCount = int16_t(count + 1);
  return int16_t(count + 1);
}

// An index outside the stops, or a count that doesn't fit the block, changes nothing.
void TXRemoveTab(Handle ruler, int16_t index) {
  int32_t size = 0;
  if (!ValidBlock(ruler, &size) || size < kRuleHeaderSize) return;
  RuleRecord* rule = reinterpret_cast<RuleRecord*>(*ruler);
  int16_t count = rule->tabCount;
  if (index < 0 || index >= count || kRuleHeaderSize + 6 * count > size) return;
  TabRecord* stops = reinterpret_cast<TabRecord*>(*ruler + kRuleHeaderSize);
  std::memmove(stops + index, stops + index + 1, size_t(count - index - 1) * sizeof(TabRecord));
  rule->tabCount = int16_t(count - 1);
  // Removing the only stop just sets the count to 0 and keeps the block's size.
  if (count - 1 > 0) mem::SetSize(ruler, kRuleHeaderSize + 6 * (count - 1));
}
