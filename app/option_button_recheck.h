#pragma once
// A request that the toolbar's axis, tick and label buttons be worked out
// again at their next look. Undo and redo may change the selected chart's
// kind while the selection stays the same, which the look alone cannot see.
// Kept apart from the toolbar so that the edit commands need not include it.

// Asks the next look to ask the builders again.
void RecheckOptionButtons();
// True once after a request: the look takes the request and clears it.
bool TakeOptionButtonRecheck();
