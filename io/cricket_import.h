// The older chart program's data files (type 'CGDW'): big-endian column
// records read column by column into the request's grid, each column's
// title in row 0 and its values, numbers in the column's format or texts,
// from row 1.
#pragma once

#include <cstdint>
#include <string>

#include "io/import_reading.h"

// Reads the request's open file (refNum, at its start). 0, 2502 when the
// file's tables do not hold together, 2000, or a file error.
int16_t Cricket3Import(ImportInfo* info);
// Whether the open file's column table starts as such a file's does; the
// mark is left where it was.
bool IsCricketDataFile(int16_t refNum);
// The currency region of the monetary locale (LC_ALL, LC_MONETARY, LANG):
// 0 the United States, 1 France, 2 Britain, 3 Germany, 14 Japan; -1 other.
int16_t MonetaryRegion();
// A big-endian 80-bit extended number as a double.
double Extended80ToDouble(const uint8_t bytes[10]);
