// Makes the outliner and the slide sorter reachable from the rest of the
// program: the notebook's window classes for the outline and the sorter
// sheet, the initialisation of new sorter sheets, the slide list made on
// first use, and the repair of an opened notebook's slide list.
#pragma once

void InstallPresentation();
