// The group element (kind 16): an element table of its own (the members,
// flag 0x10) to which it forwards drawing, clicks, attribute changes and
// every geometric change; its bounds are always the union of the members'
// bounds. Grouping a selection that holds a locked element warns and makes
// a locked group. Groups nest.
#pragma once

#include <cstdint>

constexpr int16_t kGroupLockedMessage = 6002;

int32_t GroupClass(int32_t message, intptr_t object, intptr_t parameter);
