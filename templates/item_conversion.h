// The parts of a library item between the native form the program works on
// and the library form the files keep: the drawing (a stored element table),
// the chart formats list, the data list, the gather list and the font table.
//
// The item version says how the part was written: 38 for resource-file
// libraries, 70 for version-7 library files, 36, 38 or 70 in template files;
// foreign when a host of the other byte order wrote it. The routines that
// write library form take 38 or 70.
//
// Every routine takes its input handle over and frees it exactly once,
// whether it succeeds or fails, except the library-form data and gather
// conversions of version 38, which hand their input back as it is. The
// answer is a new handle the caller owns, or 0 when the part could not be
// converted (LastItemConversionError says why).
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

Handle MakeANativeObjectHandle(Handle part, uint8_t version, bool foreign, bool templateMemory);
Handle MakeANativeChartHandle(Handle part, uint8_t version, bool foreign);
Handle MakeANativeDataHandle(Handle part, uint8_t version, bool foreign);
Handle MakeANativeGatherHandle(Handle part, uint8_t version, bool foreign);
Handle MakeANativeFontHandle(Handle part, uint8_t version, bool foreign);

Handle MakeALibraryObjectHandle(Handle part, uint8_t version);
Handle MakeALibraryChartHandle(Handle part, uint8_t version);
Handle MakeALibraryDataHandle(Handle part, uint8_t version);
Handle MakeALibraryGatherHandle(Handle part, uint8_t version);
Handle MakeALibraryFontHandle(Handle part, uint8_t version);

// The file library's code of the last conversion that failed (0 after one
// that succeeded): -31117 for a font table that is no whole number of
// entries, other codes for damaged parts.
int32_t LastItemConversionError();
