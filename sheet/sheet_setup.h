// The set-up steps the data window runs when it makes a notebook's window:
// the notebook's colour list and colour table, the master template, the
// links of drawings to the default background, the last column's edge, the
// serial number and the last page shown; and whether the selection is empty.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

constexpr int16_t kMasterTemplateNameList = 1300;
constexpr int16_t kMasterTemplateNameItem = 8;
constexpr int32_t kLastColumnEdge = 0x7FFFFFF0;

// 1 when no cell of the current sheet's selection rectangle holds anything.
int16_t isRangeEmpty();
void SetupColorTable();
void MakeMasterTemplate();
void FixupBackgroundLinks();
void FixAColumnWidthBug();
void MakeNewSerialNumber(uint32_t serial[2]);
int16_t SetLastSelectedPageID(Handle notebook);
