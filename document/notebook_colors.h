// The current notebook's colour data for the drawing layer's colour setters:
// its colour list, colour table, extended colour values and spot colour
// records, read from the notebook header in place.
#pragma once

// Installs the notebook as the colour source of the drawing layer.
void InstallNotebookColors();
