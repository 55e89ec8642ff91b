// The Insert Equation command: starts an outside equation editor, found by
// its creator through the desktop (SignatureToApp), and says so when there
// is none.
#pragma once

#include <cstdint>

#include "platform/menus/menus.h"

// The alert shown when no equation editor can be started.
constexpr int16_t kNoEquationEditorAlert = 1661;

// The creator of the equation editor that started last; 0 until one did.
extern uint32_t EquationEditorCreator;

// 'INSE': a drawing, background or template window and its answer.
int16_t InsertEquationItemCheck(MenuRef menu, MenuCommand command);
// Starts an equation editor: the one that started last, else 'MTHU', 'QPEE'
// and 'MSMT' in turn; the one that starts is remembered for the run. When
// none starts, the alert. 0 when an editor started, else 1.
int16_t InsertEquationDo(MenuCommand command);
