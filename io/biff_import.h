// The binary spreadsheet reader: a worksheet file of the binary interchange
// format of versions 2, 3 and 4 read record by record into the request's
// grid. Numbers keep the file's formats as the program's format codes,
// dates become the program's dates, texts are read as Windows Latin-1 (or
// MacRoman when the file says so), and an import rectangle or a named range
// limits what is read. Formulas give their stored results.
#pragma once

#include <cstdint>

#include "io/import_reading.h"

// Reads the request's open file (refNum, at its start). 0 when the records
// up to the end of the first sheet were read.
int16_t BiffImport(ImportInfo* info);
