// Data dirt: the changed column ranges of data sheets, recorded by the sheet
// commands and matched later against the gathers of the current notebook,
// whose charts are then marked for a full rebuild; and the calls that load,
// read and clear a chart's dirty record around a build.
#pragma once

#include <cstdint>

#include "foundation/fillhandle.h"
#include "platform/memory/memory.h"

struct DirtRec {
  int16_t sheet;
  int16_t firstColumn;
  int16_t lastColumn;
};
static_assert(sizeof(DirtRec) == 6, "DirtRec is 6 bytes");

extern tFillHandleControl DirtControl;

int16_t InitDirt();
// Installs InitDirt as start-up step 6011.
void InstallChartDirtStartup();
// Records a change; 0, or 2000 when the store cannot grow, in which case
// every chart reading that sheet is marked for a rebuild at once.
int16_t NewDirt(int16_t sheet, int16_t firstColumn, int16_t lastColumn);
int16_t DirtRedundant(const DirtRec& dirt);
int16_t DirtUpdate(int16_t ignored);
// Whether a gather of the current notebook uses the range: 1 a whole-sheet
// gather, else the id of the sub-item that met it; 0 none.
int16_t ChartColumnCheck(int16_t sheet, int16_t firstColumn, int16_t lastColumn);
// Mode 1 marks the gathers and charts the pending changes meet (0); mode 0
// answers as ChartColumnCheck.
int16_t ChartDirt(int16_t mode);
int16_t ClearDirtItem(int16_t sheet);
int16_t GatherSheetCheck(const uint8_t* header);
int16_t GatherDirt(const uint8_t* rangeList);

// The dirty record around a build.
void SetDirtyItem(void* dirty, int16_t id);
int16_t GetDirt(int16_t id);
int16_t SetDirtyFlags(int16_t chartId, uint32_t value);
int16_t SetTheDirty(int16_t oldChart);
int16_t CleanDirtyItem();
