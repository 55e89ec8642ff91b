// The values start-up sets (see startup_globals.h).
#include "app/startup_globals.h"

uint8_t config[8] = {0};
ResFileRef stLocalizedResFileRefNum = 0;
Handle gQPDocTypesHandle = nullptr;
int16_t QuickTimeAvail = 0;
tFillHandleControl PolyBlock{};
