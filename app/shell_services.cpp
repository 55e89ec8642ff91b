// The shell's services (see shell_services.h).
#include "app/shell_services.h"

namespace {
ShellServices gShell{};
}

void SetShellServices(const ShellServices* services) { gShell = services ? *services : ShellServices{}; }
const ShellServices& Shell() { return gShell; }
