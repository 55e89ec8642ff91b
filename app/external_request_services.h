// What a chart request another program leaves on the clipboard needs of the
// program (chart/engine/external_requests.h): the notebook, the template
// catalogue, the drawing page and the clipboard, installed at start-up.
#pragma once

#include "sheet/sheet_services.h"

void InstallExternalRequestServices();

// Entries of the DataSheetServices this file defines.
namespace sheet_entry {
int16_t ProcessExternData(Handle cells, Handle request);

}  // namespace sheet_entry
