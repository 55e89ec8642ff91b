// The other side of the scripting interface: a call of one of its methods
// from another program of the user, over the session bus, with plain
// values in and out (script_calls.h).
#pragma once

#include <string>

#include "platform/dbus/script_calls.h"

namespace dbus {

// Calls the method of the program whose bundle identifier is given, waiting
// at most timeoutSeconds. True with the answer when the call came back
// (answer->error tells a named error or bad arguments, with the bus's error
// name in answer->errorName); false with failure set when it did not reach
// the program (no session bus, the program not running).
bool CallScriptMethod(const std::string& bundleIdentifier, const std::string& method, const ScriptParams& params,
                      int timeoutSeconds, ScriptAnswer* answer, std::string* failure);

}  // namespace dbus
