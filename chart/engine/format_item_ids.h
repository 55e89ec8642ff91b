// What the engine knows of each format item id: the size of the record that
// takes text and graphic attribute changes, and the classes of ids. Every
// test takes the absolute value, so a container answers like its item.
#pragma once

#include <cstdint>

constexpr int16_t kLastFormatItem = 321;
extern uint32_t theFormatSizeTable[kLastFormatItem + 1];

uint32_t FormatItemSize(int16_t id);  // 0 for an id without an attribute record
void InitFormatSizeTable();
int16_t IsSymbolID(int16_t id);
int16_t IsTextID(int16_t id);
int16_t IsGraphicID(int16_t id);
int16_t IsFlipID(int16_t id);
int16_t IsLevel3Exception(int16_t id);
