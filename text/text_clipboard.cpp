// Cut, copy, paste and clear of styled text, and the spelling replacement
// (see text_clipboard.h).
#include "text/text_clipboard.h"
#include "platform/memory/owned_handle.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "drawkit/colors.h"
#include "foundation/handles.h"
#include "foundation/uitools.h"
#include "platform/encoding/encoding.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/scrap/scrap.h"
#include "platform/text/pen_text.h"
#include "platform/text/port_text.h"
#include "text/text_insert.h"
#include "text/text_keyboard.h"
#include "text/text_layout.h"
#include "text/text_selection.h"
#include "text/text_typing.h"
#include "ui/windows/clipboard.h"

namespace {

#pragma pack(push, 2)
// One element of a TextEdit style scrap (20 bytes).
struct ScrpStElement {
  // Counted from the start of the copied text, not of the text it came from.
  int32_t start;
  int16_t lineHeight;
  int16_t ascent;
  int16_t font;
  uint8_t face;
  uint8_t filler;
  int16_t size;
  // The colour itself, where an FmtRecord holds an index into the document's colour list; the two
  // converters translate between them.
  uint16_t red, green, blue;
};
static_assert(sizeof(ScrpStElement) == 20, "a style scrap element is 20 bytes");
#pragma pack(pop)

// An 'FRMT' block is a zero word, a count word and then the runs: two runs take 4 + 2 * 24 = 52
// bytes.
constexpr int32_t kFrmtHeader = 4;
// A style scrap has only the count word before its elements: two take 2 + 2 * 20 = 42 bytes.
constexpr int32_t kStylHeader = 2;

// A port to measure and look colours up in when none is current.
class AnyPort {
 public:
  AnyPort() {
    if (gfx::GetPort().ref != 0) return;
    own_ = gfx::NewPort(8, 8);
    gfx::SetPort(own_);
  }
  ~AnyPort() {
    // A port that was already current is left alone; only the one made by the constructor is
    // disposed of.
    if (own_.ref != 0) gfx::DisposePort(own_);
  }

 private:
  gfx::Port own_{};
};

enc::Encoding TextEncodingOf(const TxRecord& rec, int32_t offset) {
  return TXScriptBefore(rec, offset) == kTxJapaneseScript ? enc::Encoding::kMacJapanese : enc::Encoding::kMacRoman;
}


// The selection within the text, start first.
void Selection(const TxRecord& rec, int32_t* s, int32_t* e) {
  // The closing space is left out, so an edit can't remove it. With length 6, selStart 9 and
  // selEnd 2, last is 5 and the result is 2 to 5.
  int32_t last = rec.length > 0 ? rec.length - 1 : 0;
  *s = std::max(0, std::min(std::min(int32_t(rec.selStart), int32_t(rec.selEnd)), last));
  *e = std::max(*s, std::min(std::max(int32_t(rec.selStart), int32_t(rec.selEnd)), last));
}

// The runs of a sound 'FRMT' block, or false.
bool ReadFrmt(const std::string& block, int32_t pastedLength, std::vector<FmtRecord>* runs) {
  if (block.size() < size_t(kFrmtHeader)) return false;
  int16_t zero, n;
  std::memcpy(&zero, block.data(), 2);
  std::memcpy(&n, block.data() + 2, 2);
  // The count is checked against the block's size before any run is read. A block longer than
  // needed passes.
  if (zero != 0 || n < 1 || block.size() < size_t(kFrmtHeader) + size_t(n) * sizeof(FmtRecord)) return false;
  runs->resize(size_t(n));
  std::memcpy(runs->data(), block.data() + kFrmtHeader, size_t(n) * sizeof(FmtRecord));
  int32_t previous = 0;
  for (const FmtRecord& run : *runs) {
    // Starts may repeat but not fall, and each must lie inside the pasted text: for 5 characters,
    // starts 0 and 3 pass, 0 and 5 don't.
    if (run.start < previous || run.start >= pastedLength) return false;
    previous = run.start;
  }
  return true;
}

// A sound style scrap's elements, or false.
bool ReadStyl(const char* p, int32_t size, std::vector<ScrpStElement>* elements) {
  // Checks only the count and the size. The element starts are checked later, when TXPasteFmts
  // puts the converted block through ReadFrmt.
  if (!p || size < kStylHeader) return false;
  int16_t n;
  std::memcpy(&n, p, 2);
  if (n < 1 || size < kStylHeader + int32_t(n) * int32_t(sizeof(ScrpStElement))) return false;
  elements->resize(size_t(n));
  std::memcpy(elements->data(), p + kStylHeader, size_t(n) * sizeof(ScrpStElement));
  return true;
}

std::string ScrapBytes(scrap::FlavorType flavor) {
  std::string bytes;
  // A flavour that can't be fetched reads as empty, which callers treat as absent.
  if (scrap::Get(flavor, &bytes) != kNoErr) bytes.clear();
  return bytes;
}

// The text on the clipboard in the encoding of the text at offset.
std::string ScrapText(const TxRecord& rec, int32_t offset) {
  const mem::OwnedHandle h(mem::NewHandle(0), &DeleteHandle);
  if (!h) return std::string();
  int32_t n = QPGetScrap(h.Get(), scrap::kTextFlavor);
  std::string bytes = n > 0 ? std::string(*h.Get(), size_t(n)) : std::string();
  if (bytes.empty()) return bytes;
  // QPGetScrap hands Unicode text out as UTF-8; our own 'TEXT' is already
  // in the text's encoding.
  if (scrap::Has(scrap::kUnicodeTextFlavor)) return FromUTF8Lenient(bytes, TextEncodingOf(rec, offset));
  return bytes;
}

// An 'FRMT' block of these runs into the handle; false when it cannot grow.
bool WriteFrmt(Handle frmt, const std::vector<FmtRecord>& runs) {
  int32_t bytes = kFrmtHeader + int32_t(runs.size() * sizeof(FmtRecord));
  // The count is stored in a 16-bit word, so more than 32767 runs are refused.
  if (runs.size() > 32767 || mem::SetSize(frmt, bytes) != kNoErr) return false;
  Ptr block = *frmt;
  if (!block) return false;
  int16_t header[2] = {0, int16_t(runs.size())};
  std::memcpy(block, header, sizeof header);
  if (!runs.empty()) std::memcpy(block + kFrmtHeader, runs.data(), runs.size() * sizeof(FmtRecord));
  return true;
}

// The pending format and the caret rectangle belong to the place edited, so neither may survive a
// change to the text there.
void ClearEditState(TxHandle tx) {
  (*tx)->flags = uint16_t((*tx)->flags & ~kTxPendingFormat);
  (*tx)->caretPlaced = 0;
  (*tx)->caretShown = 1;
}

}  // namespace

// Converts as much as possible in one go and restarts after each character that fails, writing '?'
// for it. An "a", a three-byte character the encoding lacks and a "b" give "a?b": bad is 1, skip
// grows from 2 to 4, and the next round starts at "b".
std::string FromUTF8Lenient(const std::string& utf8, enc::Encoding to) {
  std::string out, piece;
  size_t at = 0;
  while (at < utf8.size()) {
    size_t bad = 0;
    std::string rest = utf8.substr(at);
    if (enc::FromUTF8(rest, to, &piece, &bad)) {
      out += piece;
      break;
    }
    if (bad > 0 && enc::FromUTF8(rest.substr(0, bad), to, &piece)) out += piece;
    out += '?';
    // Passes the failing byte and then its continuation bytes. It is at least 1, so the loop
    // always advances.
    size_t skip = bad + 1;
    while (at + skip < utf8.size() && (uint8_t(utf8[at + skip]) & 0xC0) == 0x80) skip++;
    at += skip;
  }
  return out;
}

void TXCopyText(TxHandle tx, Handle handle) {
  if (!IsValidHdl(tx)) return;
  TxRecord rec = **tx;
  int32_t s, e;
  Selection(rec, &s, &e);
  int32_t size = 0;
  const char* text = ValidBlock(Handle(rec.text), &size);
  // The record's length may not exceed the real block, so the end of the selection is checked
  // against the block's size before the copy.
  if (!text || e > size) return;
  std::string bytes(text + s, size_t(e - s));
  // With a handle given, the text goes there alone and the clipboard stays untouched.
  if (handle) {
    if (mem::SetSize(handle, int32_t(bytes.size())) == kNoErr && !bytes.empty())
      std::memcpy(*handle, bytes.data(), bytes.size());
    return;
  }
  QPPutScrap(int32_t(bytes.size()), scrap::kTextFlavor, bytes.data());
  // Other programs read Unicode text.
  std::string utf16;
  if (enc::Convert(bytes.data(), bytes.size(), TextEncodingOf(rec, s), enc::Encoding::kUTF16LE, &utf16))
    QPPutScrap(int32_t(utf16.size()), scrap::kUnicodeTextFlavor, utf16.data());
}

void TXCopyFormats(TxHandle tx, Handle handle) {
  if (!IsValidHdl(tx)) return;
  TxRecord rec = **tx;
  int32_t s, e;
  Selection(rec, &s, &e);
  const FmtRecord* runs = TXFormats(rec);
  if (!runs) return;
  std::vector<FmtRecord> copied;
  for (int16_t i = 0; i < rec.formatCount; i++) {
    // The last run has no successor and is taken to reach past any selection.
    int32_t next = i + 1 < rec.formatCount ? runs[i + 1].start : INT32_MAX;
    if (runs[i].start < e && next > s) {
      FmtRecord run = runs[i];
      // Starts become relative to the selection, and the first run is cut to begin at 0. With runs
      // at 0, 4 and 9 and a selection of 2 to 6, the first two are copied with starts 0 and 2.
      run.start = copied.empty() ? 0 : run.start - s;
      copied.push_back(run);
    }
  }
  if (copied.empty()) return;
  const mem::OwnedHandle owned(mem::NewHandle(0), &DeleteHandle);
  const Handle frmt = owned.Get();
  if (!frmt || !WriteFrmt(frmt, copied)) return;
  // A caller's handle receives only the style scrap form; the 'FRMT' block is then just a step on
  // the way.
  if (!handle) QPPutScrap(mem::GetSize(frmt), kFrmtFlavor, *frmt);
  // The caller's handle stays the caller's; one made here goes with the scope.
  const mem::OwnedHandle ownStyl(handle ? Handle() : mem::NewHandle(0), &DeleteHandle);
  Handle styl = handle ? handle : ownStyl.Get();
  if (styl && ConvertQPStylToTEStyl(frmt, styl) == 0 && !handle)
    QPPutScrap(mem::GetSize(styl), kStylFlavor, *styl);
}

// Font measures and colours come from the current port: each run's format is set there and the
// results are read back.
int16_t ConvertQPStylToTEStyl(Handle frmt, Handle styl) {
  int32_t size = 0;
  const char* p = ValidBlock(frmt, &size);
  if (!p || !IsValidHdl(styl) || size < kFrmtHeader) return -1;
  int16_t n;
  std::memcpy(&n, p + 2, 2);
  if (n < 0 || size < kFrmtHeader + int32_t(n) * int32_t(sizeof(FmtRecord))) return -1;
  // The runs are copied out first, so p isn't needed once the port and memory calls begin.
  std::vector<FmtRecord> runs(static_cast<size_t>(n));
  if (n > 0) std::memcpy(runs.data(), p + kFrmtHeader, size_t(n) * sizeof(FmtRecord));
  std::vector<ScrpStElement> out;
  // Must come before the colour is saved, since that already needs a current port.
  AnyPort port;
  RGBColor saved;
  gfx::GetForeColor(&saved);
  for (const FmtRecord& run : runs) {
    ScrpStElement el{};
    el.start = run.start;
    el.font = run.font;
    el.face = run.style;
    el.size = run.size;
    SetForeColor(run.color, 1, 1, nullptr);
    RGBColor rgb;
    gfx::GetForeColor(&rgb);
    el.red = rgb.red;
    el.green = rgb.green;
    el.blue = rgb.blue;
    gfx::TextFont(run.font);
    gfx::TextSize(run.size);
    gfx::TextFace(run.style);
    txt::QDFontInfo info{};
    txt::GetFontInfo(&info);
    el.ascent = info.ascent;
    el.lineHeight = int16_t(info.ascent + info.descent + info.leading);
    out.push_back(el);
  }
  gfx::RGBForeColor(saved);
  // The colour is put back as it was, but font, size and face are set to 0 whatever they were
  // before.
  gfx::TextFont(0);
  gfx::TextSize(0);
  gfx::TextFace(0);
  int32_t bytes = kStylHeader + int32_t(out.size() * sizeof(ScrpStElement));
  if (mem::SetSize(styl, bytes) != kNoErr) return -1;
  std::memcpy(*styl, &n, 2);
  if (!out.empty()) std::memcpy(*styl + kStylHeader, out.data(), out.size() * sizeof(ScrpStElement));
  return 0;
}

int16_t ConvertTEStylToQPStyl(Handle styl, Handle frmt) {
  int32_t size = 0;
  const char* p = ValidBlock(styl, &size);
  std::vector<ScrpStElement> elements;
  if (!IsValidHdl(frmt) || !ReadStyl(p, size, &elements)) return -1;
  std::vector<FmtRecord> runs;
  for (const ScrpStElement& el : elements) {
    FmtRecord run{};
    run.start = el.start;
    run.font = el.font;
    run.size = el.size;
    run.style = el.face;
    // Finds the colour list index for the element's RGB. The element's lineHeight and ascent are
    // dropped, as an FmtRecord has no field for them.
    run.color = MatchRGB(RGBColor{el.red, el.green, el.blue});
    runs.push_back(run);   // script, baseline, further word and shadow all 0: no shadow
  }
  return WriteFrmt(frmt, runs) ? 0 : -1;
}

// Expects the pasted characters to be in the text already, at offset, and leaves the new layout to
// the caller. 'FRMT' is preferred because it keeps script, baseline and shadow; the style scrap is
// read only when there is no 'FRMT', not when that block is unsound.
void TXPasteFmts(TxHandle tx, int32_t offset, int32_t length) {
  if (!IsValidHdl(tx) || length <= 0) return;
  std::vector<FmtRecord> pasted;
  std::string frmt = ScrapBytes(kFrmtFlavor);
  if (!frmt.empty()) {
    if (!ReadFrmt(frmt, length, &pasted)) return;
  } else {
    std::string styl = ScrapBytes(kStylFlavor);
    if (styl.empty()) return;
    const mem::OwnedHandle in(mem::NewHandle(int32_t(styl.size())), &DeleteHandle);
    const mem::OwnedHandle out(mem::NewHandle(0), &DeleteHandle);
    bool ok = in && out;
    if (ok) {
      std::memcpy(*in.Get(), styl.data(), styl.size());
      ok = ConvertTEStylToQPStyl(in.Get(), out.Get()) == 0;
    }
    std::string block = ok ? std::string(*out.Get(), size_t(mem::GetSize(out.Get()))) : std::string();
    if (!ok || !ReadFrmt(block, length, &pasted)) return;
  }
  TxRecord rec = **tx;
  std::vector<FmtRecord> runs(TXFormats(rec), TXFormats(rec) + rec.formatCount);
  // Clipboard starts count from the paste, record starts from the text: pasted at 4, starts 0 and
  // 2 become 4 and 6.
  for (FmtRecord& run : pasted) run.start += offset;
  size_t at = 0;
  while (at < runs.size() && runs[at].start <= offset) at++;
  // The pasted runs go behind every run starting at or before offset. With runs at 0, 4 and 10 and
  // a paste at 4, the order is 0, 4, 4, 6, 10.
  runs.insert(runs.begin() + long(at), pasted.begin(), pasted.end());
  Handle formats(rec.formats);
  int32_t bytes = int32_t(runs.size() * sizeof(FmtRecord));
  // The resize comes before any write and formatCount is set last, so a failure leaves the old
  // runs and count matching.
  if (runs.size() > 32767 || mem::SetSize(formats, bytes) != kNoErr) return;
  std::memcpy(*formats, runs.data(), size_t(bytes));
  (*tx)->formatCount = int16_t(runs.size());
}

void TXPaste(TxHandle tx, bool withFormats) {
  if (!IsValidHdl(tx)) return;
  SetWatch();
  TxRecord rec = **tx;
  int32_t s, e;
  Selection(rec, &s, &e);
  std::string text = ScrapText(rec, s);
  // A paste the text cannot hold changes nothing.
  if (int64_t(rec.length) - (e - s) + int64_t(text.size()) > kMaxTextLength) {
    // The deleted selection counts as room: length 32760 with 10 selected and 20 to paste makes
    // 32770, over 32767, so it is refused.
    ev::SysBeep(1);
    return;
  }
  int32_t deleted = e - s;
  // The line is looked up while the line records still match the text, before the deletion shifts
  // the offsets.
  int16_t line = TXWhichLine(rec, s);
  (*tx)->selStart = s;
  (*tx)->selEnd = e;
  // Deletes what the record has selected, which is why the ordered and clipped selection was
  // stored just before.
  if (deleted > 0) TXDeleteText(tx);
  ClearEditState(tx);
  int32_t n = int32_t(text.size());
  if (n > 0 && TXInsert(tx, text.data(), n)) {
    // Formats go in before the layout, which has to measure the new characters in them.
    if (withFormats) TXPasteFmts(tx, s, n);
    // The net change in length: 8 characters pasted over 5 give 3.
    TXPartialCalc(tx, line, n - deleted);
    TXSetSelect(tx, s + n, s + n);
  } else if (deleted > 0) {
    // Nothing was inserted, but the selection is already gone, so the lines must still be brought
    // up to date.
    TXPartialCalc(tx, line, -deleted);
  }
}

void TXClear(TxHandle tx) {
  if (!IsValidHdl(tx)) return;
  TxRecord rec = **tx;
  int32_t s, e;
  Selection(rec, &s, &e);
  // A caret selects nothing, so the text and its pending format stay as they are.
  if (e <= s) return;
  int16_t line = TXWhichLine(rec, s);
  (*tx)->selStart = s;
  (*tx)->selEnd = e;
  TXDeleteText(tx);
  ClearEditState(tx);
  TXPartialCalc(tx, line, -(e - s));
}

void TXEdit(TxHandle tx, int16_t command) {
  switch (command) {
    case kTxCut:
      // The copy has to come first, while the selected text still exists.
      TXEdit(tx, kTxCopy);
      TXClear(tx);
      break;
    case kTxCopy:
      // Empties the clipboard before the new flavours are added. Otherwise an older 'FRMT' could
      // remain beside the new text when no formats are copied.
      KillScraps();
      TXCopyText(tx, nullptr);
      TXCopyFormats(tx, nullptr);
      break;
    case kTxPaste: TXPaste(tx, false); break;
    case kTxClear: TXClear(tx); break;
    case kTxPasteWithFormats: TXPaste(tx, true); break;
    default: break;
  }
}

// Replaces start to end with length bytes, where difference is the new length less the old. A
// 3-letter word at 10 to 13 replaced by 5 letters has difference 2; a call whose numbers disagree
// is ignored.
void TXSpellPaste(TxHandle tx, const char* text, int32_t length, int32_t start, int32_t end, int32_t difference) {
  if (!IsValidHdl(tx) || !text || length < 0) return;
  TxRecord rec = **tx;
  Handle textH(rec.text);
  int32_t size = 0;
  if (!ValidBlock(textH, &size)) return;
  int32_t textLength = std::min(int32_t(rec.length), size);
  // The old word must lie within the user's text and match the lengths given.
  if (start < 0 || end < start || end > textLength - 1 || end - start != length - difference) return;
  if (difference > 0 && int64_t(textLength) + difference > kMaxTextLength) {
    ev::SysBeep(1);
    return;
  }
  // Kept whole, so that the editing and pending-format flags cleared for the silent layout come
  // back at the end.
  uint16_t flags = rec.flags;
  (*tx)->flags = uint16_t((flags | kTxDrawingSetUp | kTxNoDrawOnLayout) & ~(kTxPendingFormat | kTxEditing));
  (*tx)->caretShown = 0;
  (*tx)->caretPlaced = 0;
  if (difference > 0) {
    if (mem::SetSize(textH, textLength + difference) != kNoErr) {
      (*tx)->flags = flags;
      return;
    }
    char* t = *textH;
    // Opens the gap by moving the tail, closing space included. With textLength 20, end 13 and
    // difference 2, the 7 bytes from 13 move to 15.
    std::memmove(t + end + difference, t + end, size_t(textLength - end));
    (*tx)->length = textLength + difference;
    FmtRecord* runs = TXFormats(**tx);
    // A run that starts exactly at the word stays put and so covers the new one; later runs move
    // with the text, the closing run among them.
    for (int16_t i = 1; i < (*tx)->formatCount; i++)
      if (runs[i].start > start) runs[i].start += difference;
    (*tx)->selStart = (*tx)->selEnd = rec.selEnd + difference;
  } else if (difference < 0) {
    (*tx)->selStart = start + length;
    (*tx)->selEnd = end;
    // Shortens by selecting the surplus: 3 letters over 10 to 15 select 13 to 15. The old
    // selection is then put back.
    TXDeleteText(tx);
    (*tx)->selStart = rec.selStart;
    (*tx)->selEnd = rec.selEnd;
  }
  // The handle is read again from the record, since resizing or deleting may have moved the block.
  // A word of equal length comes straight here.
  std::memcpy(*Handle((*tx)->text) + start, text, size_t(length));
  TXPartialCalc(tx, TXWhichLine(**tx, start), difference);
  (*tx)->flags = flags;
}
