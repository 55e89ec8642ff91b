// Default formats: the record a missing format item reads as, the series
// graphic, text and symbol sequences, and the per-chart default pattern
// (item 293) and colour (item 294) tables.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "platform/memory/memory.h"

// The program-wide default sequences ('CLST' 1000, 1001, 1002), each an i16
// count then the entries; loaded once.
extern Handle g_hColors;
extern Handle g_hPatterns;
extern Handle g_hSymbols;
extern int16_t DefaultSymbolList;
// Byte 2 of the configuration record: 1 every default fill pattern 3, 2
// every default colour 1.
extern uint8_t gConfigSeriesFill;

// The missing-item hook of the format list walk.
int16_t FormatItem(FormatRequest* request);
// The generic default of an item id: 0, 4009 (none) or 4101 (legend).
int16_t DefaultPart(FormatRequest* request);
void GetDefaultGraphic(uint8_t* graphic, int16_t series);  // 30 bytes
void GetDefaultText(uint8_t* text);                        // 30 bytes
int16_t SetDefaultText();
void GetDefaultSymbol(uint8_t* symbol, int16_t series);    // 38 bytes
// While one series' points are read one after another, the default symbol
// they fall back to is the same for each: while kept, the first answer for
// a series is given again, until the scope ends or anything is stored in the
// format list (ForgetKeptDefaultSymbol). Only the generic default of the
// symbol items reads it; it keeps nothing between builds.
struct KeptDefaultSymbolScope {
  KeptDefaultSymbolScope();
  ~KeptDefaultSymbolScope();
  KeptDefaultSymbolScope(const KeptDefaultSymbolScope&) = delete;
  KeptDefaultSymbolScope& operator=(const KeptDefaultSymbolScope&) = delete;
};
void ForgetKeptDefaultSymbol();
void GetDefaultGridTick(int16_t kind, int16_t axis, uint8_t* gridTick);  // 36 bytes
void GetDefaultTickLength(int16_t id, int16_t axis, int32_t* lengths);  // 3 longs
void GetDefaultDepth(int32_t* vh);                                       // v, h

void InitColorTable();
void InitPatternTable();
void InitSymbolTable();
// Frees the three tables (tests).
void ForgetDefaultTables();
// Loads the engine's tables at start-up: the format item sizes, the three
// default sequences, and whether symbols are drawn as pictographs (the
// symbol font is missing).
void InitChartGlobals();
int16_t InitDefaultTables(int16_t id, Handle table);
int16_t InitDefaultPatterns();
int16_t InitDefaultColors();
int16_t InitNewDefColors();
int16_t InitNewDefPatColors();
int16_t InitOldDefPatColors();

// The preferences' option that new charts take the special colours.
bool PrefsChartGeneralFlag();
// Installs the chart defaults into the preferences set-up.
void InstallChartPrefsServices();
// The gallery's settings record as the preferences take it in and give
// defaults of it; installed beside the chart defaults (null: none).
void SetPlotInfoPrefs(void (*take)(const uint8_t (&)[314]), void (*give)(uint8_t (&)[314]));
