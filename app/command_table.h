// The application command table: every command of the menus, with the check
// procedure that decides whether it may run (and how its item looks) and the
// do procedure that runs it.
//
// The rows are in the table's order, ended by 'DONE'; a lookup takes the
// first row that fits, so a command listed twice uses its first row. The
// procedures belong to the code that owns each feature; a procedure whose
// owner is not part of the program yet is null, and its command is refused:
// the menu item shows disabled and choosing it beeps. Each row names its
// procedures and their owners, so what is missing can be read off the table.
#pragma once

#include <cstdint>

#include "app/common_checks.h"

struct AppCommandEntry {
  MenuCommand command;
  CommandCheckProc check;  // null: not built yet
  CommandDoProc doProc;    // null: not built yet
  const char* checkName;
  const char* doName;
  const char* checkOwner;
  const char* doOwner;
};

extern const AppCommandEntry appCommandTable[];
constexpr MenuCommand kCommandTableEnd = FourCC("DONE");

// The first row of the command, or null when no row has it (the closing row
// is no command's).
const AppCommandEntry* FindCommandRow(MenuCommand command);
// Whether both procedures of the row are present.
inline bool IsRowBuilt(const AppCommandEntry& row) { return row.check && row.doProc; }

// Points lookups at another table ended by 'DONE' (tests); null: the table above.
void UseCommandTable(const AppCommandEntry* table);
