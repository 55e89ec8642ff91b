// The dialog window's class, as the item lists compare a window's class
// with it without including the running of dialogs (dialog_run.h).
#pragma once

#include <cstdint>

int32_t DialogWindClass(int32_t message, intptr_t window, intptr_t parameter);
