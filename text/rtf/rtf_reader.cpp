// The RTF reader: a tokenizer over the bytes, a stack of group states, and
// the text with its runs built as characters arrive.
#include "text/rtf/rtf.h"

#include "platform/encoding/encoding.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

using txt::RichAttrs;
using txt::RichColor;
using txt::RichText;

namespace {

// Parses RTF bytes into plain UTF-16 text plus attribute runs. Run walks the bytes and keeps a
// stack of group states; ControlWord and ControlSymbol change the top state, while characters go
// through Char to the body, the font table or the colour table. Body bytes outside ASCII gather in
// bytes_ and are decoded by FlushBytes with the current font's encoding, so they have to be
// flushed before that state changes. Emit appends to the text and opens a new run when the
// effective attributes differ.
enum Destination { kBody, kFontTable, kColorTable, kSkip };

// An opening brace copies the state and a closing brace drops the copy, so a change made inside a
// group ends with it. Font and colours stay table numbers here until Effective looks them up.
struct GroupState {
  Destination dest = kBody;
  RichAttrs attrs;          // font name left to the font number below
  int font = -1;            // -1: the default font
  int color = 0, underlineColor = 0;
  int uc = 1;
  std::vector<txt::RichTab> pendingTabs;
  // Set by \tqr and its kin for the next \tx only, which puts it back to left.
  uint8_t pendingTabKind = txt::kRichTabLeft;
};

struct FontEntry {
  std::string name;
  int charset = 0;
};

// Destinations whose text is not the document's.
const std::set<std::string> kSkippedDestinations = {
    "stylesheet", "info",   "pict",    "header",      "headerl",  "headerr",   "headerf",  "footer",
    "footerl",    "footerr", "footerf", "footnote",   "listtable", "listoverridetable", "rsidtbl",
    "generator",  "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore", "object",
    "fldinst",    "shp",     "nonshppict", "annotation", "comment", "bkmkstart", "bkmkend", "txe",
    "xe",         "tc",      "private", "revtbl", "filetbl", "pgdsctbl", "expandedcolortbl"};

class Reader {
 public:
  Reader(const char* p, size_t n) : p_(p), end_(p + n) {}

  bool Run(RichText* out) {
    if (end_ - p_ < 5 || std::strncmp(p_, "{\\rtf", 5) != 0) return false;
    out_ = out;
    out_->text.clear();
    out_->runs.clear();
    // This base state lies below the document's own group and is never popped, so S() has a state
    // to return throughout.
    stack_.push_back(GroupState());
    int depth = 0;
    while (p_ < end_ && *p_) {
      char c = *p_++;
      if (c == '{') {
        // The waiting bytes were read under the outer state and are decoded before a new one is
        // pushed.
        FlushBytes();
        // Groups deeper than any document needs share their parent's state,
        // so that a flood of braces cannot exhaust memory.
        if (stack_.size() < kMaxGroupDepth)
          stack_.push_back(stack_.back());
        else
          unpushed_++;
        depth++;
        skip_ = 0;
        dirty_ = true;
      } else if (c == '}') {
        FlushBytes();
        // Stores a name that ends with its group instead of a semicolon, as in {\f0 Times}.
        EndFontName(false);
        // Unpushed groups are the innermost, so they close first. Of 300 nested groups 255 are
        // pushed and 45 counted; the first 45 closing braces only lower the count.
        if (unpushed_ > 0)
          unpushed_--;
        else if (stack_.size() > 1)
          stack_.pop_back();
        skip_ = 0;
        dirty_ = true;
        // Anything after the document's closing brace is ignored.
        if (--depth <= 0) break;   // the document's closing brace
      } else if (c == '\\') {
        ControlWord();
      } else if (c == '\r' || c == '\n') {
        // line ends in the RTF are not text
      } else {
        Char(static_cast<unsigned char>(c));
      }
    }
    FlushBytes();
    // A document without text still gets one run at 0, carrying the state at the end of reading.
    if (out_->runs.empty()) out_->runs.push_back(txt::RichRun{0, Effective()});
    txt::NormalizeRich(out_);
    return true;
  }

 private:
  GroupState& S() { return stack_.back(); }

  // A literal byte of the body, the font table or the colour table.
  void Char(unsigned char c) {
    if (skip_ > 0) {
      skip_--;
      return;
    }
    switch (S().dest) {
      case kSkip: return;
      case kColorTable:
        // The components arrive as control words, so the semicolon is the one character that
        // matters here.
        if (c == ';') EndColor();
        return;
      case kFontTable:
        if (c == ';')
          EndFontName(true);
        else
          fontName_ += char(c);
        return;
      case kBody:
        if (c == '\t') {
          Emit(u'\t');
        } else if (c < 0x80) {
          FlushBytes();
          Emit(char16_t(c));
        } else {
          // Held back because a character may take two bytes: \'82\'a0 is a single Japanese
          // character and must be decoded as a pair.
          bytes_ += char(c);
        }
        return;
    }
  }

  // Stores the collected name without its outer spaces. A semicolon also closes the font number,
  // so stray text before the next \f is not taken for a name.
  void EndFontName(bool semicolon) {
    if (S().dest != kFontTable || fontNumber_ < 0) return;
    if (!semicolon && fontName_.empty()) return;
    size_t b = fontName_.find_first_not_of(' '), e = fontName_.find_last_not_of(' ');
    fonts_[fontNumber_].name = b == std::string::npos ? std::string() : fontName_.substr(b, e + 1 - b);
    fontName_.clear();
    if (semicolon) fontNumber_ = -1;
  }

  void EndColor() {
    if (colorAny_) {
      RichColor c;
      c.c[0] = red_ / 255.0f;
      c.c[1] = green_ / 255.0f;
      c.c[2] = blue_ / 255.0f;
      colors_.push_back(c);
    } else {
      // An entry with no component keeps its place but has no colour. The usual leading semicolon
      // thus fills entry 0, and the first real colour is entry 1.
      colors_.push_back(std::nullopt);
    }
    red_ = green_ = blue_ = 0;
    colorAny_ = false;
  }

  enc::Encoding ByteEncoding() {
    auto f = fonts_.find(S().font < 0 ? deff_ : S().font);
    int charset = f == fonts_.end() ? 0 : f->second.charset;
    // Japanese is tested first, so code page 932 wins even over a font with charset 77. Charsets
    // and code pages not named here fall back to Windows Latin.
    if (charset == 128 || codePage_ == 932) return enc::Encoding::kMacJapanese;
    if (charset == 77 || codePage_ == 10000) return enc::Encoding::kMacRoman;
    return enc::Encoding::kWindowsLatin1;
  }

  void FlushBytes() {
    if (bytes_.empty()) return;
    std::string utf8, utf16;
    // Bytes that do not fit the chosen encoding are tried again as Mac Roman.
    if (!enc::Convert(bytes_.data(), bytes_.size(), ByteEncoding(), enc::Encoding::kUTF16LE, &utf16))
      enc::Convert(bytes_.data(), bytes_.size(), enc::Encoding::kMacRoman, enc::Encoding::kUTF16LE, &utf16);
    bytes_.clear();
    for (size_t i = 0; i + 1 < utf16.size(); i += 2)
      Emit(char16_t(uint8_t(utf16[i]) | (uint8_t(utf16[i + 1]) << 8)));
  }

  // Turns the state's table numbers into a font name and colours. A font that is unknown or has no
  // name becomes Helvetica.
  RichAttrs Effective() {
    RichAttrs a = S().attrs;
    auto f = fonts_.find(S().font < 0 ? deff_ : S().font);
    a.fontName = f != fonts_.end() && !f->second.name.empty() ? f->second.name : std::string("Helvetica");
    auto color = [&](int index) -> std::optional<RichColor> {
      // Index 0 means no set colour whatever the table holds there, and so does an index past its
      // end.
      if (index <= 0 || index >= int(colors_.size())) return std::nullopt;
      return colors_[index];
    };
    a.color = color(S().color);
    a.underlineColor = color(S().underlineColor);
    return a;
  }

  void Emit(char16_t unit) {
    if (dirty_ || out_->runs.empty()) {
      RichAttrs a = Effective();
      // dirty_ only says that the state may have changed. Comparing with the last run keeps groups
      // that change nothing from splitting it.
      if (out_->runs.empty() || out_->runs.back().attrs != a)
        out_->runs.push_back(txt::RichRun{int32_t(out_->text.size()), std::move(a)});
      dirty_ = false;
    }
    out_->text += unit;
  }

  void ControlWord() {
    if (p_ >= end_) return;
    char c = *p_;
    if (!isalpha(static_cast<unsigned char>(c))) {
      p_++;
      ControlSymbol(c);
      return;
    }
    std::string word;
    while (p_ < end_ && isalpha(static_cast<unsigned char>(*p_)) && word.size() < 32) word += *p_++;
    bool hasParam = false;
    long param = 0;
    const char* numStart = p_;
    if (p_ < end_ && (*p_ == '-' || isdigit(static_cast<unsigned char>(*p_)))) {
      char* stop = nullptr;
      std::string digits;
      if (*p_ == '-') digits += *p_++;
      while (p_ < end_ && isdigit(static_cast<unsigned char>(*p_)) && digits.size() < 11) digits += *p_++;
      param = std::strtol(digits.c_str(), &stop, 10);
      hasParam = digits != "-";
      // A minus sign without digits is no parameter, so it is given back and read as text.
      if (!hasParam) p_ = numStart;
    }
    // One space belongs to the control word; a second one is text.
    if (p_ < end_ && *p_ == ' ') p_++;
    // Clamped so that the conversion to int cannot overflow: 99999999999 becomes 2147483647 where
    // long has 64 bits.
    Word(word, hasParam, int(std::max(-2147483647L, std::min(2147483647L, param))));
  }

  void ControlSymbol(char c) {
    switch (c) {
      case '\'': {
        if (end_ - p_ < 2) {
          p_ = end_;
          return;
        }
        char hex[3] = {p_[0], p_[1], 0};
        p_ += 2;
        if (skip_ > 0) {
          skip_--;
          return;
        }
        if (S().dest == kBody) bytes_ += char(std::strtol(hex, nullptr, 16));
        else if (S().dest == kFontTable) fontName_ += char(std::strtol(hex, nullptr, 16));
        return;
      }
      // The group is skipped whatever word follows, known or not, and ends with its closing brace
      // because the outer state keeps its own destination.
      case '*': FlushBytes(); S().dest = kSkip; return;
      case '~': Special(u'\u00A0'); return;
      case '_': Special(u'\u2011'); return;
      case '-': return;   // an optional hyphen
      case '\n': case '\r': Special(u'\n'); return;
      case '\\': case '{': case '}': Char(static_cast<unsigned char>(c)); return;
      default: return;
    }
  }

  void Special(char16_t unit) {
    skip_ = 0;
    if (S().dest != kBody) return;
    FlushBytes();
    Emit(unit);
  }

  // A change of the group's state: the next character starts a new run.
  GroupState& Change() {
    // The waiting bytes belong to the old state, so they are emitted before the caller alters it.
    FlushBytes();
    skip_ = 0;
    dirty_ = true;
    return S();
  }

  void Word(const std::string& w, bool hasParam, int n) {
    // A bare \b switches on, as does \b1; \b0 switches off.
    const bool on = !hasParam || n != 0;
    GroupState& s = S();
    if (s.dest == kSkip) {
      // Binary data may contain braces, so it is stepped over even in a skipped group, and never
      // beyond the end of the input.
      if (w == "bin" && n > 0) p_ += std::min<long>(n, end_ - p_);
      return;
    }
    if (kSkippedDestinations.count(w)) { FlushBytes(); s.dest = kSkip; return; }
    if (w == "fonttbl") { s.dest = kFontTable; return; }
    if (w == "colortbl") { s.dest = kColorTable; return; }
    if (w == "bin") { p_ += std::min<long>(std::max(0, n), end_ - p_); return; }
    if (s.dest == kFontTable) {
      // A previous name left without a semicolon is stored first. fonts_[n] then creates the
      // entry, so the font exists even if no name follows.
      if (w == "f") { EndFontName(false); fontNumber_ = n; fonts_[n]; fontName_.clear(); }
      else if (w == "fcharset" && fontNumber_ >= 0) fonts_[fontNumber_].charset = n;
      return;
    }
    if (s.dest == kColorTable) {
      if (w == "red") red_ = n, colorAny_ = true;
      else if (w == "green") green_ = n, colorAny_ = true;
      else if (w == "blue") blue_ = n, colorAny_ = true;
      return;
    }
    // Document-wide settings.
    if (w == "ansicpg") { codePage_ = n; return; }
    if (w == "mac") { codePage_ = 10000; return; }
    if (w == "deff") { deff_ = n; return; }
    if (w == "uc") { s.uc = std::max(0, n); return; }
    if (w == "u") {
      if (s.dest == kBody) {
        FlushBytes();
        Emit(char16_t(n < 0 ? n + 65536 : n));
      }
      // Set after the character is emitted, so that only the fallback following it is dropped.
      skip_ = s.uc;
      return;
    }
    // Characters.
    static const std::map<std::string, char16_t> kChars = {
        {"par", u'\n'},       {"sect", u'\n'},      {"line", u'\u2028'},  {"tab", u'\t'},
        {"emdash", u'\u2014'}, {"endash", u'\u2013'}, {"bullet", u'\u2022'}, {"lquote", u'\u2018'},
        {"rquote", u'\u2019'}, {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}, {"emspace", u'\u2003'},
        {"enspace", u'\u2002'}, {"cell", u'\t'},     {"row", u'\n'}};
    auto ch = kChars.find(w);
    if (ch != kChars.end()) { Special(ch->second); return; }
    // Character attributes.
    RichAttrs& a = s.attrs;
    if (w == "plain") {
      GroupState& c = Change();
      // \plain resets character attributes only, so the paragraph settings are carried over the
      // reset.
      txt::RichParagraph keep = c.attrs.paragraph;
      c.attrs = RichAttrs();
      c.attrs.paragraph = keep;
      c.font = -1;
      c.color = c.underlineColor = 0;
    } else if (w == "f") { Change().font = n; }
    else if (w == "fs") { Change(); a.size = hasParam && n > 0 ? n / 2.0 : 12; }
    else if (w == "b") { Change(); a.bold = on; if (!on) a.weightSteps = 0; }
    else if (w == "i") { Change(); a.italic = on; }
    else if (w == "ul" || w == "uld" || w == "uldash" || w == "uldashd" || w == "uldashdd" || w == "uldb" ||
             w == "ulth" || w == "ulw" || w == "ulwave" || w == "ulhwave" || w == "ululdbwave" ||
             w == "ulthd" || w == "ulthdash") { Change(); a.underline = on ? 1 : 0; }
    else if (w == "ulnone") { Change(); a.underline = 0; }
    else if (w == "ulc") { Change().underlineColor = n; }
    else if (w == "cf") { Change().color = n; }
    else if (w == "super") { Change(); a.superscript = 1; }
    else if (w == "sub") { Change(); a.superscript = -1; }
    else if (w == "nosupersub") { Change(); a.superscript = 0; }
    else if (w == "up" || w == "dn") {
      Change();
      // The offset is in half points and about 6 of them make one step: 9 gives 2, and 2 would
      // round to 0 but is raised to 1. The cap of 100 keeps the result within int8_t.
      int steps = n == 0 ? 0 : std::max(1, int(std::lround(std::abs(n) / 6.0)));
      a.superscript = int8_t(std::min(steps, 100) * (w == "up" ? 1 : -1));
    }
    else if (w == "charscalex") { Change(); a.expansion = n > 0 ? std::log(n / 100.0) : 0.0; }
    else if (w == "expnd" || w == "expndtw") {
      Change();
      // Only the sign of the spacing is kept; its amount is dropped.
      a.condensed = n < 0;
      a.expanded = n > 0;
    }
    else if (w == "obliqueness") { Change(); a.obliqueness = n / 1000.0; }
    else if (w == "qpweight") { Change(); a.weightSteps = int16_t(std::max(-8, std::min(8, n))); }
    // Paragraph attributes.
    else if (w == "pard") { Change(); a.paragraph = txt::RichParagraph(); s.pendingTabKind = txt::kRichTabLeft; }
    else if (w == "ql") { Change(); a.paragraph.alignment = txt::kRichLeft; }
    else if (w == "qr") { Change(); a.paragraph.alignment = txt::kRichRight; }
    else if (w == "qc") { Change(); a.paragraph.alignment = txt::kRichCenter; }
    else if (w == "qj") { Change(); a.paragraph.alignment = txt::kRichJustified; }
    else if (w == "li") { Change(); double d = a.paragraph.firstIndent - a.paragraph.leftIndent;
                          // The first line keeps its distance from the left indent, so \li and \fi
                          // may come in either order. With left 36 and first 18, \li1440 gives 72
                          // and 54.
                          a.paragraph.leftIndent = n / 20.0; a.paragraph.firstIndent = a.paragraph.leftIndent + d; }
    else if (w == "fi") { Change(); a.paragraph.firstIndent = a.paragraph.leftIndent + n / 20.0; }
    else if (w == "ri") { Change(); a.paragraph.rightIndent = n / 20.0; }
    else if (w == "tqc") { s.pendingTabKind = txt::kRichTabCenter; }
    else if (w == "tqr") { s.pendingTabKind = txt::kRichTabRight; }
    else if (w == "tqdec") { s.pendingTabKind = txt::kRichTabDecimal; }
    else if (w == "tx") {
      Change();
      a.paragraph.tabs.push_back(txt::RichTab{n / 20.0, s.pendingTabKind});
      s.pendingTabKind = txt::kRichTabLeft;
    }
  }

  const char* p_;
  const char* end_;
  RichText* out_ = nullptr;
  std::vector<GroupState> stack_;
  std::map<int, FontEntry> fonts_;
  std::vector<std::optional<RichColor>> colors_;
  // Negative while no font entry is open; names and charsets are then not stored.
  int fontNumber_ = -1;
  std::string fontName_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colorAny_ = false;
  int deff_ = 0, codePage_ = 1252;
  int skip_ = 0;        // characters still to skip after \u
  std::string bytes_;   // bytes of the body waiting to be decoded
  // Starts true so that the first character looks up its attributes.
  bool dirty_ = true;
  size_t unpushed_ = 0;   // groups opened past kMaxGroupDepth
  static constexpr size_t kMaxGroupDepth = 256;
};

}  // namespace

bool ReadRTF(const char* bytes, size_t length, RichText* out) {
  *out = RichText();
  if (!bytes) return false;
  RichText read;
  // Fails only when the bytes do not start with {\rtf, and *out is then left empty. Input that
  // breaks off early still returns true with the text read so far.
  if (!Reader(bytes, length).Run(&read)) return false;
  *out = std::move(read);
  return true;
}
