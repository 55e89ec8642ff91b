// The New command: a new notebook in its data window, made current.
//
// A default notebook to open instead, the background-editing guard and the
// template file of the preferences come with their owners; until then New
// always makes an empty notebook.
#pragma once

#include <cstdint>

// 'new ' (and 0 from the open-application event): 1 when a document was
// made, 0 when its window could not be.
int16_t NewItemDo(uint32_t command);
// Nonzero: New makes an empty notebook, never the default one (a scripted
// chart run sets it for its own document and puts it back).
extern uint8_t NoLoadDefault;
