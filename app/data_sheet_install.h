// The data sheet's services record filled at start-up, every entry by
// name, from the subsystems built around the sheet.
#pragma once

void InstallDataSheetServices();
