// What start-up learns and loads for the rest of the program to read: the
// configuration bytes, the localized resource file, the document types,
// whether movies play, and the shared fill-handle and selection records.
// They stand apart from the start-up's steps so that the code reading them
// need not see the sequence that sets them.
#pragma once

#include <cstdint>

#include "platform/graphics/region.h"
#include "platform/memory/memory.h"
#include "platform/resources/resources.h"
#include "foundation/fillhandle.h"

extern uint8_t config[8];          // 'CNFG' 128; byte 2 from the preferences flag 0x1000
extern ResFileRef stLocalizedResFileRefNum;  // 0 when the file did not open
extern Handle gQPDocTypesHandle;   // 'SRVC' 255, null when missing
extern int16_t QuickTimeAvail;
extern RgnHandle selectionRgn;        // the data sheet's; made here when it has none yet
extern tFillHandleControl PolyBlock;
