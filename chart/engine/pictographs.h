// Pictographs: the pictures a chart uses as picture symbols and picture
// fills, kept in its format list (container -147) under the numbers 1 to 255.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

// Stores a copy under the lowest free number; 0 when all 255 are used or
// storing fails.
int16_t InstallPicto(Handle picture);
// A new handle with a copy of picture number n; 0 when there is none.
Handle GetPictoHandle(int16_t number);
