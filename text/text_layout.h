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
// Layout works in a working area (styled_text.h). It lays every line out
// again and draws nothing: drawing lines as they are laid out belongs to the
// drawing of styled text.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "text/styled_text.h"

// Lays out the record in the working area; 1, or 0 when the line records
// cannot be held.
int16_t TXRecalc(TXWork* work);
// Lays the whole TX out again. The area (may be null) is what a redraw would
// cover.
void TXRewrap(TxHandle tx, const LargeRect* area);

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
// The rectangle of a line: from the destination's top past the lines before.
void TXLineBound(const TxRecord& rec, int16_t line, LargeRect* rect);
