// The text attributes new text takes.
#pragma once

#include "drawkit/element_table.h"  // TextElement

// The text attributes new text takes: the preferences' (their object text),
// or the program's own when there are no preferences.
TextElement DefaultTextAttributes();
