// Hands the same bytes to every converter of the legacy stored forms, as
// sections, records, list items, library items and template parts, in every
// variant a caller can choose. For damaged-input tests and the fuzz target:
// whatever the bytes, each converter must answer, never crash or reach
// outside the bytes. A swap pass and naturalization must be under way.
#pragma once

#include <cstddef>
#include <cstdint>

void ConvertEveryWay(const uint8_t* data, size_t size);
