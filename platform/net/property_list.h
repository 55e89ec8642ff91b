// Property lists (XML or binary) read into preference values: dictionaries,
// arrays, strings, integers, reals, booleans, dates and data. What cannot be
// read as a property list answers false and leaves *value kNone.
#pragma once

#include <string>

#include "platform/cf/prefs.h"

namespace net {

bool ReadPropertyList(const std::string& bytes, prefs::Value* value);

}  // namespace net
