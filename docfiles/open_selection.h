// After a document is opened: obsolete chart kinds turned into their current
// kinds, and whether a file is open in a document window already.
#pragma once

#include <cstdint>

#include "platform/files/file_records.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

// Converts the charts of kinds 12, 13 and 15 in every drawing of the
// current notebook to 35, 36 and 40, marked for rebuilding; 1.
int16_t ConvertOldChartTypes();
// 1 when the table (groups included) held a chart of an old kind.
int16_t SeekOldCharts(WindowRef window, Handle table);
// The window of the first open document whose file is spec; none for none
// or an empty name.
WindowRef FileIsOwned(const files::Spec* spec);
// 1 when both name the same file: volume, folder and name alike.
int16_t MatchFSSpecs(const files::Spec* a, const files::Spec* b);
