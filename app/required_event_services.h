// The shell's side of the required events (open the application, open and
// print documents, quit): the program's dialogs, the New command, the
// modifier keys, the quit command and the end of the main loop, handed to
// the document files at start-up.
//
// There is no printing yet: its entry stays empty, so a print request
// answers that printing is not available.
#pragma once

void InstallShellRequiredEvents();
