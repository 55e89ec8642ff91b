// What the session service takes from script_calls.cpp. Internal to platform/dbus.
#pragma once

#include <gio/gio.h>

#include <string>
#include <vector>

#include "platform/dbus/script_calls.h"

namespace dbus {

const std::vector<std::string>& ScriptingMethods();
ScriptMethodProc ScriptingProc();
// The call's dictionary as plain values; false with the reason when refused.
bool ReadScriptParams(GVariant* dictionary, ScriptParams* out, std::string* problem);
// The reply tuple "(a{sv})" of an answer without error.
GVariant* ScriptReplyValue(const ScriptAnswer& answer);

}  // namespace dbus
