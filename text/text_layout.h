// Line layout of styled text: a TX broken into lines.
//
// Every character is measured in the font of its format run (in the current
// port, or a measuring port of the engine's own when there is none); lines
// break at spaces, hyphens and returns, or inside a word wider than the line;
// tabs expand to the ruler's stops (left, centre, right, decimal); each line's
// ascent and height come from its characters, the ruler's minimum line height
// and space after, and in bullet text from its level's spacing. The lines are
// kept as LnRecords, lines + 1 of them.
//
// Layout works in a working area (styled_text.h). It lays out the whole text
// or, after an edit, from the edited line on until the new lines meet the old
// ones again (TXPartialCalc), and it can draw each line it lays out
// (text_drawing.h), erasing or invalidating what the text leaves below.
// TXNoWrapCalc measures unwrapped text with codes for table chart cells.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "text/styled_text.h"

// Lays out the record in the working area; 1, or 0 when the line records
// cannot be held.
int16_t TXRecalc(TXWork* work);
// Lays the whole TX out again, drawing as it goes unless kTxNoDrawOnLayout.
// The area (may be null) is erased or invalidated first.
void TXRewrap(TxHandle tx, const LargeRect* area);
// Lays the TX out again after an edit: from line firstLine (-1: every line)
// with the text's length changed by change (negative when removed). A change
// other than 0 and 1 starts one line earlier.
void TXPartialCalc(TxHandle tx, int16_t firstLine, int32_t change);
// During a partial layout: the old line that, moved by the length change,
// starts at position; -1 when none does.
int16_t TXLineSync(TXWork* work, int32_t position);
// Appends the old line records from line on, moved by the length change;
// 0 when they cannot be held.
int16_t TXCopyLineArray(TXWork* work, int16_t line);

// One character of the line last measured: its width (a running total from
// the line's start once the line is made), ascent, height and extra height
// below, all large units.
struct TxCharMetrics {
  int32_t width;
  int32_t ascent;
  int32_t height;
  int32_t extra;
};
// The measured characters of the line last made, and their count.
TxCharMetrics* TXLineMetrics(TXWork* work, int32_t* count);
// Keeps only the first count measured characters.
void TXTrimLine(TXWork* work, int32_t count);

// Measuring an unwrapped text with codes (table and organization chart cells).
struct TXNoWrapParams {
  const char* text;
  int32_t length;
  int16_t stripSwitch;       // handed to the code stripper: line-break codes give returns
  const FmtRecord* runs;
  int16_t runCount;
  int32_t maxWidth;          // large units; below 1 means 23040 points
  int32_t height;            // out: the lines' heights added up
  int32_t width;             // out: the widest line plus one point
};
void TXNoWrapCalc(TXNoWrapParams* params);

// The steps of the layout, on the record in the working area.
int32_t TXMakeLine(TXWork* work, int32_t start, int16_t* formatIndex, int32_t maxWidth);
int32_t TXGetWidths(TXWork* work, int32_t start, int32_t maxWidth);
int32_t TXWrapLine(TXWork* work, int32_t start, int32_t end);
int32_t TXMakeTabs(TXWork* work, int32_t start, int32_t end, int32_t maxWidth);
void TXSumWidths(TXWork* work);
void TXCalcLineAscent(TXWork* work, int32_t start, int32_t end);
void TXCalcAlignWidth(TXWork* work, int32_t start);
void AdjustBulletSpacing(TXWork* work, bool paragraphStart, bool endsWithReturn);
int32_t TXGetCharWidth(TXWork* work, const char* text, int32_t offset);

// 1 for a space, hyphen or return, 2 for a tab, else 0.
int16_t IsBreakChar(char c);
// The length of the word at position, to last inclusive.
int32_t GrabAWord(const char* text, int32_t position, int32_t last);
// The sum of length character widths from metrics entry index.
int32_t WordWidth(TXWork* work, int32_t index, int32_t length);
// Where the first '.' of a word is; its length when none or when it leads.
int32_t SpyTheDecimal(const char* word, int32_t length);
// How often byte c occurs in count bytes of the locked text from position.
int32_t TXScan(TXWork* work, int32_t position, int32_t count, char c);

// Makes a run current: the port's font, size and style, and its metrics.
void TXSetFormat(TXWork* work, int16_t index);
void TXSetFormatByPtr(TXWork* work, const FmtRecord* run);
void TXGetMetrics(TXWork* work);
// The index of the run holding offset (the closing run at the text length).
int16_t TXWhichFmt(const TxRecord& rec, int32_t offset);
// The rectangle of a line: from the destination's top past the lines before,
// within the ruler's indents.
void TXLineBound(const TxRecord& rec, int16_t line, LargeRect* rect);

// Replaces the whole text by |length| bytes and lays it out again. A length of
// 0 or more collapses the runs to two; a negative one keeps the runs and moves
// only the closing run. Answers 1, or 0 when the text cannot be held.
int16_t TXSet(TxHandle tx, const char* bytes, int32_t length);
