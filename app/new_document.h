// The New command: a new notebook in its data window, made current.
//
// The default notebook opens instead when there is one (Shift held: an
// empty one). With the preference "Load templates after New" on, the new
// notebook is then offered a layout file to load.
#pragma once

#include <cstdint>

// 'new ' (and 0 from the open-application event): 1 when a document was
// made, 0 when its window could not be; with the layout file offered, what
// loading it answered (0 when cancelled or refused).
int16_t NewItemDo(uint32_t command);
// Nonzero: New makes an empty notebook, never the default one (a scripted
// chart run sets it for its own document and puts it back).
extern uint8_t NoLoadDefault;
