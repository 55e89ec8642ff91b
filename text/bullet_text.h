// Bullet text set from tab-indented text, and its format runs rebuilt from
// the level defaults.
//
// SetBulletContents takes lines of text, each with as many leading tabs as its
// level: the tabs are stripped, every line becomes a paragraph at its level,
// and each paragraph's run takes its level's default text attributes. A TX
// that is not yet bullet text is made one first, with a new bullet ruler.
#pragma once

#include <cstdint>

#include "text/bullet_ruler.h"
#include "text/styled_text.h"

constexpr int32_t kMaxIndentCounts = 256;

// Replaces the whole bullet text by the tab-indented lines of text (a final
// return is dropped). Answers 1, or 0 when memory is short or the text does
// not fit a styled text; the TX is then left empty.
int16_t SetBulletContents(TxHandle tx, const char* text, int32_t length);
// One format run per paragraph, from its level's defaults, and each entry's
// symbol from its level's style. 1, or 0 when the runs cannot be held.
int16_t ResetBulletFormats(TxHandle tx);
// Replaces the whole text of a TX by a C string and lays it out; 1, or 0 on
// failure. A rich-text TX keeps the formatting of its first character, set
// through the rich-text layer's service (0 without it).
int16_t SetTextContents(TxHandle tx, const char* text);
// What the rich-text layer above provides: the characters of a record that
// holds RTF replaced (true when replaced; the record as it was otherwise).
struct RichTextCharsServices {
  bool (*setRTFChars)(TxHandle tx, const char* utf8);
};
void SetRichTextCharsServices(const RichTextCharsServices* services);   // copied; null removes
const RichTextCharsServices& RichTextCharsServicesNow();

// Whether the tab-indented new text says what the old text and its entries
// already hold (the new text's last character, its final return, aside).
bool TextEqual(const char* oldText, const char* newText, int32_t oldLength, int32_t newLength,
               const ABullet* entries, int32_t entryCount);
// Removes the leading tabs of every line, counting them per line (the first
// 256 lines) into counts; a final return is dropped. Answers the new length.
int32_t StripTabsAndMakeIndents(char* text, int32_t length, int16_t counts[kMaxIndentCounts]);
// Each paragraph entry's level becomes its count, at most the deepest level.
void FixupIndents(TxHandle tx, const int16_t counts[kMaxIndentCounts]);
