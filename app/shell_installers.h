// The shell's installers: the services records and hooks whose entries are
// the shell's own commands, menus and globals, or that join procedures of
// several layers below it. Start-up calls each once, in its own order.
#pragma once

// The dialog kit's colour and pattern pop-ups use the shell's graphics menus.
void InstallGraphicPopupHooks();
// The first-run welcome flag and the Quit command; RemoveQuitCommand puts
// the stand-in back at shut-down.
void InstallWelcomeAndQuit();
void RemoveQuitCommand();
// A document window's close box is the Close command.
void InstallCloseBoxCommand();
// The text engine's services to the layers below it; RemoveTextServices
// empties them again at shut-down.
void InstallTextServices();
void RemoveTextServices();
// The attribute dialog's change flag, the drawing window's contextual menus
// and the window kit's attribute pop-up and outline update.
void InstallAttribPopups();
// Help > Check for Updates.
void InstallUpdateCheckCommand();

