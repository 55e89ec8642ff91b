// Live data: the cells of a sheet replaced by freshly imported cells when a
// live import link is read again, and the worksheet name of the last
// spreadsheet import.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

// The live-data link item, keyed by the sheet ID in the notebook's list.
#pragma pack(push, 2)
struct LiveDataLink {
  int16_t mode;      // placement: 1 and 4 at (0, 0), 2 at the selection, else (1, 1)
  int16_t row;
  int16_t column;
  int16_t zero;
  uint8_t spare[30];
};
#pragma pack(pop)
static_assert(sizeof(LiveDataLink) == 38, "a live-data link item is 38 bytes");

enum : int16_t { kLiveNoCopy = 1002, kLiveNoCells = 1003 };

extern int16_t gNewXL5;
extern char gWorksheet[32];

// Places the cells into the sheet; 0, or an error.
int16_t ReplaceCellData(int16_t sheetId, Handle cells, int16_t newLink);
// Records that the sheet's linked cells lie whole at (row, column), for
// later replacements.
void RecordLivePlacement(int16_t sheetId, int16_t row, int16_t column);
void SetXL5Info(int16_t flag, const unsigned char* name);
void GetXL5Info(int16_t* flag, char* name);
