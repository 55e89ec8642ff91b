// The entries the window kit installs in the layers below it: the window
// view the large-coordinate conversions read, the tool a window has chosen,
// where the tool palette is, and the notebook's access to view states.
#pragma once

void InstallWindowKitEntries();
