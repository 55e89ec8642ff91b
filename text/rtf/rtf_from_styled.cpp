// Styled text to RTF. The document's colour table lists each document colour
// the runs use once, and each run selects its own entry; the font table has
// one entry per run that carries text, numbered by the run.
#include "text/rtf/rtf_from_styled.h"

#include "drawkit/colors.h"
#include "platform/cf/bundle.h"
#include "platform/encoding/encoding.h"
#include "platform/text/fonts.h"
#include "text/rtf/rtf_pdf.h"

#include <cstring>
#include <initializer_list>
#include <map>

namespace {

// Builds an RTF document from a styled-text record and writes it back over the record's own text.
// MakeRTFFromTXHandle takes the header with its font and colour tables from CreateStreamHeader,
// then adds each run's control words and characters, and last the closing text. Header and body
// must agree on numbering: both take colour numbers from ColorEntries, use the run index as font
// number and skip the same empty runs. InitStrings has to run before gFontInfo and gEnd are used.
const char kTable[] = "RTF";

std::string gFontInfo, gEnd;
bool gStringsLoaded = false;

// The text of a key with each %d or %s replaced by the next argument in turn
// ("%%" is a percent sign). The table's texts are never handed to printf.
std::string FormatKey(const char* key, std::initializer_list<std::string> args) {
  // Arguments are copied in as they are and not scanned again, so a percent sign inside one has no
  // effect. Placeholders beyond the last argument vanish, surplus arguments are dropped, and a
  // percent sign before other characters stays in the text.
  const std::string text = bundle::LocalizedString(key, kTable);
  std::string out;
  auto arg = args.begin();
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] == '%' && i + 1 < text.size()) {
      char k = text[i + 1];
      if (k == '%') {
        out += '%';
        i++;
        continue;
      }
      if (k == 'd' || k == 's') {
        if (arg != args.end()) out += *arg++;
        i++;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string Int(long n) { return std::to_string(n); }

// Run i covers [runs[i].start, runs[i + 1].start) of the text, cut to its length.
struct RunSpan {
  int32_t start, length;
};

// The entry of each used document colour, 1-based in order of first use.
std::map<int16_t, int> ColorEntries(const TxRecord& rec) {
  std::map<int16_t, int> entries;
  const FmtRecord* f = TXFormats(rec);
  for (int i = 0; f && i + 1 < rec.formatCount; i++) {
    // A run ends where the next one starts, so the last format record only marks an end. Runs that
    // cover no text are passed over and add no colour.
    if (f[i].start >= f[i + 1].start) continue;
    if (!entries.count(f[i].color)) {
      int next = int(entries.size()) + 1;
      entries[f[i].color] = next;
    }
  }
  return entries;
}

void AppendUnits(std::string* out, const std::u16string& units) {
  for (char16_t u : units) {
    if (u == 13) *out += "\\par\n";
    else if (u == 10) continue;
    else if (u == 9) *out += "\\tab ";
    else *out += "\\u" + Int(u > 32767 ? long(u) - 65536 : long(u));
  }
}

// Used when a run's bytes could not be converted. Each byte is written as two hex digits, so 0x8E
// becomes \'8e and its meaning is left to the reader's choice of encoding.
void AppendRawBytes(std::string* out, const char* bytes, int32_t n, bool dropClosingSpace) {
  static const char kHex[] = "0123456789abcdef";
  for (int32_t i = 0; i < n; i++) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == 13) *out += "\\par\n";
    else if (c == 10) continue;
    else if (c == 9) *out += "\\tab ";
    else if (c == ' ' && dropClosingSpace && i == n - 1) continue;
    else {
      *out += "\\'";
      *out += kHex[c >> 4];
      *out += kHex[c & 15];
    }
  }
}

}  // namespace

// The fraction is cut, not rounded: 5000 gives 127.5 and so 127, while 10000 gives 255.
int16_t Make8BitColor(int16_t word) {
  float f = float(word) / 10000.0f;
  f = f * 255.0f;
  return int16_t(f);
}

void InitStrings() {
  if (gStringsLoaded) return;
  gFontInfo = bundle::LocalizedString("IDS_RTF_FONT_INFO", kTable);
  gEnd = bundle::LocalizedString("IDS_RTF_END", kTable);
  gStringsLoaded = true;
}

std::string CreateStreamHeader(TxHandle tx, int16_t charset) {
  const TxRecord& rec = **tx;
  std::string fonts, colors;
  const FmtRecord* f = TXFormats(rec);
  std::map<int16_t, int> entries = ColorEntries(rec);
  // The map is sorted by colour index, so it is turned round into entry order. Runs coloured 7, 3,
  // 7 give 7 entry 1 and 3 entry 2, and the table must list 7 first.
  std::vector<int16_t> byEntry(entries.size());
  for (const auto& e : entries) byEntry[size_t(e.second - 1)] = e.first;
  for (int16_t index : byEntry) {
    AColor c{};
    GetAColor(index, &c);   // black outside the list
    colors += FormatKey("IDS_RTF_COLOR_SINGLE",
                        {Int(Make8BitColor(c.red)), Int(Make8BitColor(c.green)), Int(Make8BitColor(c.blue))});
  }
  for (int i = 0; f && i + 1 < rec.formatCount; i++) {
    if (f[i].start >= f[i + 1].start) continue;
    std::string family, name;
    if (txt::GetFamilyName(f[i].font, &family)) name = GetStandardFontName(family);
    // The entry is written even when no name was found, because the run refers to font number i
    // regardless. Skipped runs leave gaps in the numbers.
    fonts += FormatKey("IDS_RTF_FONT_SINGLE", {Int(i), "fnil", Int(0), Int(charset), name});
  }
  return FormatKey("IDS_RTF_STREAM_HEADER", {}) + FormatKey("IDS_RTF_FONT_TABLE", {fonts}) + "\n" +
         FormatKey("IDS_RTF_COLOR_TABLE", {colors}) + "\n" + FormatKey("IDS_RTF_VIEWKIND", {}) + "\n";
}

bool MakeRTFFromTXHandle(TxHandle tx) {
  if (!tx || !mem::IsHandle(tx)) return false;
  InitStrings();
  Handle text(( *tx)->text);
  const int32_t textLength = (*tx)->length;
  std::string out = CreateStreamHeader(tx, 0);
  std::map<int16_t, int> entries = ColorEntries(**tx);
  mem::Lock(text);
  const char* bytes = text ? reinterpret_cast<const char*>(*text) : nullptr;
  // The handle may hold fewer bytes than the record's length claims, so reads are bounded by the
  // smaller of the two.
  const int32_t available = text ? std::min(textLength, mem::GetSize(text)) : 0;
  const FmtRecord* f = TXFormats(**tx);
  const int count = (*tx)->formatCount;
  FmtRecord prev{};
  int32_t sum = 0;
  for (int i = 0; f && bytes && i + 1 < count; i++) {
    if (f[i].start >= f[i + 1].start) continue;
    int32_t start = f[i].start, length = f[i + 1].start - f[i].start;
    sum += length;
    // With a text length of 10 and runs of 6 and 8, sum reaches 14, so the second run is cut by 4
    // to 4. Later runs come out with length 0.
    if (sum > textLength) {
      length -= sum - textLength;
      sum = textLength;
    }
    if (start >= available) length = 0;
    length = std::max(0, std::min(length, available - start));
    std::string run = "\\cf" + Int(entries[f[i].color]);
    auto toggle = [&](uint8_t bit, const char* on, const char* off) {
      // Only changes against the previous run are written. prev starts zeroed, so the first run
      // writes just the styles it switches on.
      if ((f[i].style & bit) != (prev.style & bit)) run += (f[i].style & bit) ? on : off;
    };
    toggle(txt::kStyleBold, "\\b", "\\b0");
    toggle(txt::kStyleItalic, "\\i", "\\i0");
    toggle(txt::kStyleUnderline, "\\ul", "\\ulnone");
    bool wroteNoScript = false;
    for (uint8_t bit : {uint8_t(1), uint8_t(2)})
      if ((prev.script & bit) && !(f[i].script & bit)) {
        // \nosupersub ends both scripts at once, so a bit that stays set has to be written again
        // below. Going from script 3 to 2 gives \nosupersub\sub.
        run += "\\nosupersub";
        wroteNoScript = true;
      }
    if ((f[i].script & 1) && (!(prev.script & 1) || wroteNoScript)) run += "\\super";
    if ((f[i].script & 2) && (!(prev.script & 2) || wroteNoScript)) run += "\\sub";
    std::string info = gFontInfo;
    size_t at = info.find("%d");
    if (at != std::string::npos) info.replace(at, 2, Int(i));
    run += info;
    // \fs counts half points, so size 12 is written as \fs24.
    if (f[i].size != prev.size) run += "\\fs" + Int(2L * f[i].size);
    std::string utf16;
    enc::Encoding e = enc::MacRomanOrShiftJIS(bytes + start, size_t(length));
    if (enc::Convert(bytes + start, size_t(length), e, enc::Encoding::kUTF16LE, &utf16)) {
      std::u16string units;
      for (size_t k = 0; k + 1 < utf16.size(); k += 2)
        units += char16_t(uint8_t(utf16[k]) | (uint8_t(utf16[k + 1]) << 8));
      AppendUnits(&run, units);
    } else {
      AppendRawBytes(&run, bytes + start, length, i == count - 2);
    }
    out += run;
    prev = f[i];
  }
  mem::Unlock(text);
  out += gEnd;
  if (out.empty() || !text) return false;
  // The handle is resized before anything is copied or flagged, so a failed resize returns with
  // the old text bytes and flag unchanged.
  if (mem::SetSize(text, int32_t(out.size())) != 0 || mem::GetSize(text) < int32_t(out.size())) return false;
  std::memcpy(*text, out.data(), out.size());
  (*tx)->flags |= kTxRichText;
  return true;
}
