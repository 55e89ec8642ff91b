// Curve-fit definition files (type 'QCRV', ending .qcf): the Open dialog
// with the four boxes that choose which texts to load, the whole file read
// into a handle; and the Save dialog proposing "Untitled Curve Fit #n.qcf",
// the handle written as the file's bytes.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

// The chosen file's bytes as a new handle, or null when cancelled or
// unreadable; bits (dialog bits 0 to 3: formula, variable, constants,
// parameters) start the boxes and take their final values.
Handle LoadCurve(uint32_t* bits);
void SaveCurve(Handle bytes);
