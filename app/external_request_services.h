// What a chart request another program leaves on the clipboard needs of the
// program (chart/engine/external_requests.h): the notebook, the template
// catalogue, the drawing page and the clipboard, installed at start-up.
#pragma once

void InstallExternalRequestServices();
