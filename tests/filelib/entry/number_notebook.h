// A notebook of one data sheet filled with plain doubles, of any size up to
// the largest sheet: what the speed benchmarks open and save and what the
// test of their saved bytes pins. Stands without GoogleTest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

namespace fixtures {

// The value the sheet holds at row and column: every digit of a double
// matters, so neither the file nor a text form can shorten it.
inline double NumberAt(int32_t row, int32_t column) { return double(row) + double(column) / 7.0; }

// The notebook in Mac memory: its head and one sheet record in one handle,
// the grid (rows x columns of NumberAt, unformatted values) and the font
// and colour tables in handles of their own, kept in owned for the caller
// to free with DisposeAll.
Handle NumberNotebook(int32_t rows, int32_t columns, std::vector<Handle>& owned);

// Builds that notebook, saves it at path as a version-7 file with window as
// its document window, frees it and answers WriteFile's code.
int32_t SaveNumberNotebook(int32_t rows, int32_t columns, WindowRef window, const std::string& path);

// 64-bit FNV-1a of a file's bytes; 0 when it cannot be read.
uint64_t HashOfFile(const std::string& path);

}  // namespace fixtures
