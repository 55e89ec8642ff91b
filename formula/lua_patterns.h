// Lua's pattern functions (string.find, match, gmatch and gsub) with every
// step of the matcher counted, for the user functions' sandbox.
//
// The string library's own matcher runs in C outside Lua's instruction count:
// a pattern such as ".-.-.-.-b" against a long text backtracks for hours and
// nothing can stop it. These functions give the same answers by the same
// rules, and hand the steps they take to the sandbox in small parts, which
// raises its error (too long, cancelled) from within the match.
#pragma once

#include <cstdint>

struct lua_State;

// Called with the work done since the last call, in Lua instructions' worth;
// it may raise a Lua error.
using PatternStepCharge = void (*)(lua_State* L, int64_t steps);

// Work between two charges.
constexpr int64_t kPatternStepsPerCharge = 1024;

// Replaces find, match, gmatch and gsub in the global string table (which
// the strings' methods share) by the counted ones.
void InstallCountedPatterns(lua_State* L, PatternStepCharge charge);
