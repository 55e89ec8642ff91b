// The question asked before an import: where in the sheet the imported
// cells start. The choice is kept in the preferences.
#pragma once

#include <cstdint>

#include "io/import.h"
#include "platform/events/events.h"

// Runs the dialog for the request: 0 when the user chose Import (the
// request's newWorksheet set from the sheet pop-up), -128 when cancelled
// (also kept in linkAnswer). Without windows it answers 0 and changes
// nothing.
int32_t GetAdditionalImportInfo(ImportInfo* info);
OSStatus linkDialogEventHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* data);
