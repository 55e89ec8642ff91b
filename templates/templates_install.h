// Puts the template libraries in place for the layers below: the window
// kit, the data sheet and the New Chart panel show, hide and open library
// windows through it. Called from the program's start-up.
#pragma once

void InstallTemplates();
