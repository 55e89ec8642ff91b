// The shell's services records, each filled at start-up by its one
// installer, every entry by name, from the functions of app/ and the
// folders below that the entries name.
#pragma once

void InstallChartUpdateServices();
void InstallKindChooserServices();
void InstallChartDialogServices();
void InstallPageDropServices();
void InstallPictoCommandServices();
void InstallRotateServices();
void InstallFontTableServices();
void InstallMovieServices();
void InstallDocListServices();
void InstallOutlineServices();
void InstallElementDrawServices();
void InstallChartCreationServices();
