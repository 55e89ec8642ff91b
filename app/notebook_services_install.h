// The notebook's services record filled at start-up, every entry by name,
// from the window kit, the sheet, the drawing window, the outline, the
// presentation views, the templates, the charts and printing.
#pragma once

void InstallNotebookServices();
