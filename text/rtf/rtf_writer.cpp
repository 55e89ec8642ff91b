// The RTF writer: a font table and a colour table of what the text uses,
// then each paragraph's settings and each run's attributes where they change.
#include "text/rtf/rtf.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>

using txt::RichAttrs;
using txt::RichColor;
using txt::RichText;

namespace {

// Hands out font and colour numbers in the order of first use while the body is written. The lists
// keep that order for the header, and the maps find a number again.
struct Tables {
  std::map<std::string, int> fonts;
  std::vector<std::string> fontNames;
  std::map<std::array<int, 3>, int> colors;   // 1-based entries of the colour table
  std::vector<std::array<int, 3>> colorList;

  // Numbers start at 0, so the first font used is the one that \deff0 names.
  int Font(const std::string& name) {
    auto it = fonts.find(name);
    if (it != fonts.end()) return it->second;
    fontNames.push_back(name);
    return fonts[name] = int(fontNames.size()) - 1;
  }
  // 0 stands for no colour and makes the caller write no word; the table's entries count from 1
  // because \colortbl opens with an empty entry. Components are clamped and rounded to bytes, so
  // 0.5 becomes 128, and colours that round alike share one entry.
  int Color(const std::optional<RichColor>& c) {
    if (!c) return 0;
    float rgb[3];
    c->ToRGB(rgb);
    std::array<int, 3> key;
    for (int i = 0; i < 3; i++) key[i] = int(std::lround(std::max(0.0f, std::min(1.0f, rgb[i])) * 255));
    auto it = colors.find(key);
    if (it != colors.end()) return it->second;
    colorList.push_back(key);
    return colors[key] = int(colorList.size());
  }
};

void Word(std::string* out, const char* word, long n, bool withNumber = true) {
  char buf[48];
  if (withNumber)
    std::snprintf(buf, sizeof buf, "\\%s%ld", word, n);
  else
    std::snprintf(buf, sizeof buf, "\\%s", word);
  *out += buf;
}

// \pard resets the paragraph, so settings left at zero need no word.
void ParagraphWords(std::string* out, const txt::RichParagraph& p) {
  *out += "\\pard";
  static const char* kAlign[] = {"ql", "qr", "qc", "qj"};
  if (p.alignment < 4) Word(out, kAlign[p.alignment], 0, false);
  // RTF measures in twentieths of a point: an indent of 36 is written as 720.
  if (p.leftIndent) Word(out, "li", std::lround(p.leftIndent * 20));
  // \fi counts from the left indent, while firstIndent counts from the same edge as leftIndent:
  // first 0 and left 36 give \fi-720.
  if (p.firstIndent != p.leftIndent) Word(out, "fi", std::lround((p.firstIndent - p.leftIndent) * 20));
  if (p.rightIndent) Word(out, "ri", std::lround(p.rightIndent * 20));
  static const char* kTab[] = {nullptr, "tqc", "tqr", "tqdec"};
  for (const txt::RichTab& t : p.tabs) {
    // The kind must come before its \tx; kind 0 has no word of its own.
    if (t.kind > 0 && t.kind < 4) Word(out, kTab[t.kind], 0, false);
    Word(out, "tx", std::lround(t.position * 20));
  }
}

// \plain clears the character attributes, so each call writes the full set and not the difference
// from the run before.
void CharacterWords(std::string* out, const RichAttrs& a, Tables* tables) {
  *out += "\\plain";
  Word(out, "f", tables->Font(a.fontName));
  // Font sizes are in half points: 12.5 is written as 25.
  Word(out, "fs", std::lround(a.size * 2));
  if (a.bold) *out += "\\b";
  if (a.weightSteps) Word(out, "qpweight", a.weightSteps);
  if (a.italic) *out += "\\i";
  if (a.underline) *out += "\\ul";
  if (int c = tables->Color(a.underlineColor)) Word(out, "ulc", c);
  if (int c = tables->Color(a.color)) Word(out, "cf", c);
  if (a.superscript == 1) *out += "\\super";
  else if (a.superscript == -1) *out += "\\sub";
  else if (a.superscript > 1) Word(out, "up", 6L * a.superscript);
  else if (a.superscript < -1) Word(out, "dn", -6L * a.superscript);
  if (a.condensed) Word(out, "expnd", -4);
  else if (a.expanded) Word(out, "expnd", 4);
  // The expansion is a natural logarithm: 0 gives 100 percent, and about 0.18 gives 120.
  if (a.expansion) Word(out, "charscalex", std::lround(std::exp(*a.expansion) * 100));
  if (a.obliqueness) Word(out, "obliqueness", std::lround(*a.obliqueness * 1000));
}

// The paragraph is made equal first, so that a change of paragraph settings alone does not repeat
// the character words.
bool SameCharacter(const RichAttrs& a, const RichAttrs& b) {
  RichAttrs x = a;
  x.paragraph = b.paragraph;
  return x == b;
}

}  // namespace

// The runs must not be empty, as the first one is read even for an empty text. The body is built
// first, because doing so fills the tables that the header lists.
std::string WriteRTF(const RichText& rt) {
  Tables tables;
  std::string body;
  const int32_t n = int32_t(rt.text.size());
  const RichAttrs* lastChar = nullptr;
  const txt::RichParagraph* lastPara = nullptr;
  bool delimit = false;   // a control word was written last
  size_t run = 0;
  for (int32_t i = 0; i <= n; i++) {
    while (run + 1 < rt.runs.size() && rt.runs[run + 1].start <= i) run++;
    const RichAttrs& a = rt.runs[run].attrs;
    // An empty text goes on from here and writes its paragraph and character words once, so its
    // formatting survives; a text with characters has no use for the extra pass.
    if (i == n && n > 0) break;
    // Paragraph settings are taken from the first character of a paragraph; a run that begins
    // inside it cannot change them.
    if (i == 0 || rt.text[i - 1] == u'\n') {
      if (!lastPara || *lastPara != a.paragraph) {
        ParagraphWords(&body, a.paragraph);
        lastPara = &a.paragraph;
        delimit = true;
      }
    }
    if (!lastChar || !SameCharacter(*lastChar, a)) {
      CharacterWords(&body, a, &tables);
      lastChar = &a;
      delimit = true;
    }
    if (i == n) break;
    char16_t u = rt.text[i];
    if (u == u'\n') {
      body += "\\par\n";
      delimit = false;
      continue;
    }
    // These words carry their own closing space, so the next character needs none.
    if (u == u'\t' || u == u'\u2028') {
      body += u == u'\t' ? "\\tab " : "\\line ";
      delimit = false;
      continue;
    }
    if (u >= 0x20 && u < 0x7F) {
      // The space ends the control word and is swallowed by the reader. Without it, \fs24 before
      // the digit 5 would read as \fs245, and a real space after \b would be lost.
      if (delimit) body += ' ';
      delimit = false;
      if (u == '\\' || u == '{' || u == '}') body += '\\';
      body += char(u);
      continue;
    }
    Word(&body, "u", u > 32767 ? long(u) - 65536 : long(u));
    delimit = true;
  }
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\uc0\\deff0{\\fonttbl";
  for (size_t f = 0; f < tables.fontNames.size(); f++) {
    out += "{\\f" + std::to_string(f) + "\\fnil\\fcharset0 ";
    // The name's bytes as they are, those that are not printable ASCII or
    // that RTF reads as its own escaped \'hh, so that the file stays 7-bit and
    // a NUL in a name (read from \'00) never ends the document.
    for (char c : tables.fontNames[f]) {
      // A plain char may be signed; the byte 0xC3 would then print as ffffffc3 instead of c3.
      const auto b = static_cast<unsigned char>(c);
      if (b < 0x20 || b >= 0x7F || b == ';' || b == '{' || b == '}' || b == '\\') {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\'%02x", b);
        out += hex;
      } else {
        out += c;
      }
    }
    out += ";}";
  }
  out += "}\n{\\colortbl;";
  for (const auto& c : tables.colorList) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "\\red%d\\green%d\\blue%d;", c[0], c[1], c[2]);
    out += buf;
  }
  out += "}\n";
  out += body;
  out += "}";
  return out;
}
