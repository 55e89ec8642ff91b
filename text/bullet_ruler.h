// The bullet ruler: the ruler of bullet text (a TX with kTxBullet set).
//
// It is the ordinary 22-byte ruler header (no tab stops), then the 360-byte
// bullet block: the paragraph count, five level records (indents, bullet
// symbol, default text attributes and spacing of levels 0 to 4), the size of
// the trailing block and spare bytes; then one 10-byte entry per paragraph in
// text order (its level and bullet symbol), then the trailing block (the level
// pictographs templates store), which moves along as entries come and go. It
// is stored byte for byte inside the packed text.
//
// InsertBulletRecs and DeleteBulletRecs keep one entry per paragraph as text
// is inserted and deleted at the selection.
#pragma once

#include <cstddef>
#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/memory/memory.h"
#include "text/styled_text.h"

#pragma pack(push, 2)

// A level's bullet symbol (8 bytes).
struct BulletStyle {
  uint16_t code;        // handed to the bullet symbol
  int16_t kind;         // -1 the code is drawn, -2 the level's pictograph, -3 the default symbol font's
  uint8_t attributes[2];
  uint16_t spare;
};
static_assert(sizeof(BulletStyle) == 8, "BulletStyle is 8 bytes");

// One level (58 bytes).
struct LevelInfo {
  int32_t bulletPosition;  // from the line's left, large units
  int32_t firstIndent;     // text indent of a paragraph's first line
  int32_t indent;          // text indent of the following lines
  BulletStyle style;
  TextElement text;        // default text attributes of the level
  int16_t lineSpacing;     // per cent of the line height; 0 is taken as 100
  int16_t spaceAfter;      // per cent
  int16_t spaceBefore;     // per cent
  int16_t spare;
};
static_assert(sizeof(LevelInfo) == 58, "LevelInfo is 58 bytes");
static_assert(offsetof(LevelInfo, style) == 12 && offsetof(LevelInfo, text) == 20 &&
                  offsetof(LevelInfo, lineSpacing) == 50,
              "LevelInfo field offsets");

// One paragraph (10 bytes).
struct ABullet {
  int16_t level;           // 0 to 4
  BulletStyle style;
};
static_assert(sizeof(ABullet) == 10, "ABullet is 10 bytes");

// The bullet block behind the ruler header (360 bytes).
struct ABulletData {
  uint8_t count;           // paragraph entries
  uint8_t mark;            // always 1
  LevelInfo levels[5];
  int32_t trailingSize;
  uint8_t spare[64];
};
static_assert(sizeof(ABulletData) == 360, "ABulletData is 360 bytes");
static_assert(offsetof(ABulletData, trailingSize) == 292, "ABulletData field offsets");

#pragma pack(pop)

constexpr int16_t kBulletLevels = 5;
constexpr int32_t kBulletDataOffset = kRuleHeaderSize;                       // 22
constexpr int32_t kBulletEntriesOffset = kRuleHeaderSize + sizeof(ABulletData);  // 382
constexpr int32_t kBulletDefaultsSize = sizeof(ABulletData) + sizeof(ABullet);   // 370
constexpr int32_t kNewBulletRulerSize = kRuleHeaderSize + kBulletDefaultsSize;   // 392
constexpr int32_t kMaxBulletParagraphs = 255;

// Fills a 370-byte default block: one paragraph at level 0 and the five
// levels' defaults (text attributes from the preferences).
void MakeBulletDefaults(void* block);
void SetDefaultBulletStyle(BulletStyle* style, int16_t level);

// Whether a ruler handle holds a whole bullet ruler: its entries and trailing
// block within the handle.
bool IsSoundBulletRuler(Handle ruler);
// Makes a TX bullet text with a new bullet ruler of the defaults (tab count 0,
// left indent the first-line indent of level 0). False when memory is short.
bool MakeBulletText(TxHandle tx);

// The bullet block and entries of a sound bullet ruler; null otherwise. Valid
// until the ruler is resized.
ABulletData* BulletData(const TxRecord& rec);
ABullet* BulletEntries(const TxRecord& rec);
// The level record of a paragraph (its level kept within 0 to 4); null when
// the TX holds no sound bullet ruler. A paragraph past the last entry takes
// the last entry's level.
LevelInfo* BulletLevelOf(const TxRecord& rec, int32_t paragraph);

// Entries for the returns of text about to be inserted at the selection
// start: copies of the paragraph that receives them. 1, or 0 (nothing
// changed) when the ruler cannot grow or would hold more than 255 entries.
int16_t InsertBulletRecs(TxHandle tx, const char* text, int32_t length);
// Removes the entries of the paragraphs whose returns the selection is about
// to delete (a backspace at a paragraph's start removes that paragraph's). 1.
int16_t DeleteBulletRecs(TxHandle tx);
// Every entry takes the symbol of its level's style (its spare word stays).
void FixupBulletStyles(TxHandle tx);

void CopyDefaultToFormat(const ABulletData* block, FmtRecord* run, int16_t level);
void CopyFormatToDefault(const FmtRecord* run, ABulletData* block, int16_t level);
