// The data sheet's entries in the records of the layers below it: what the
// dialog kit's gather items and the formula dialog read of the sheet.
// Start-up calls each once.
#pragma once

// Gather items of dialogs pick the column selected in the current data sheet.
void InstallGatherServices();
// The formula dialog names the sheet's columns and their titles.
void InstallFormulaDialogLabels();
