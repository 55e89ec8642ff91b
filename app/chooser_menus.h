// The chart-kind chooser's class submenus are the shell's picture menus:
// grids of template pictures drawn by the template menu definition.
#pragma once

// Gives the chooser its picture menus.
void InstallChooserMenus();
