// Format revision: a chart's format list records the revision of its layout
// in item 109; lists of older revisions are brought up to the current one in
// fixed steps before every build, and new lists are stamped with it.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

constexpr int16_t kRevisionItem = 109;
constexpr int16_t kCurrentRevision = 33;
constexpr int16_t kRevisionFailed = 4014;

// 0 when the list is up to date or was revised (or is of a kind that is not
// revised, or has no General record); 4014 when a step failed.
int16_t ReviseChart(Handle formatList, int16_t mode);
int16_t InitRevisionNewFormat();

// The steps, on the current list and theGeneral.
int16_t FixIsScatterFlag();
int16_t UpdateFrameSize();
int16_t FixReverseLegend();
int16_t FixConnectPoints();
int16_t FixConnectPoints2();
int16_t FixShowValuesDrag();
int16_t FixStackedNegatives();
int16_t FixHasNoSymbols();
int16_t FixHoleSize();
int16_t UpdateOldColorsNPatterns();
int16_t ReviseOldContourFill();
// A mask of the series 1 to 31 that have a curve fit.
uint32_t ReviseOldCurveFitting();
// The flags with 0x1 when an error-bar record was revised, 0x4 a point's.
uint32_t ReviseOldErrorbars(int16_t itemId, uint32_t flags);
int16_t UpdateErrorBarFormat(int16_t itemId, int16_t series, int16_t category, uint32_t* flags);
int16_t ReviseOldWhiskerOptions();
int16_t ReviseOldAxisRecords();
int16_t ReviseChartScript(uint32_t curveMask, uint32_t errorBarFlags);

// The table charts' own revision, installed by them; none: nothing to do.
void SetTableFormatReviser(int16_t (*reviser)());
bool TableFormatReviserInstalled();
