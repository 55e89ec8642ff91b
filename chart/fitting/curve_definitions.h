// The stored definitions of a user-formula curve as the fit, the define
// dialog and the curve files share them: the identifier table (item -211,
// numbers only; columns are never stored) and the fingerprint of the
// definitions (item -213) that tells whether they changed since the last
// fit.
#pragma once

#include <cstdint>
#include <string>

#include "platform/memory/memory.h"

// A working copy of item -211 with the constants executed, or null. A sheet
// of -1 is the chart's data sheet.
Handle GetIdentTable(int16_t series, int16_t sheet);
// Cleans the table and stores it as item -211; 0 or the store's error.
int16_t SetIdentTable(Handle table, int16_t series);
// Every record up to the end record that owns a column frees it and loses
// the column flags.
void CleanIdentTable(Handle table);
// Cleans the table and frees it: the disposer of a table a scope holds.
void DisposeIdentTable(Handle table);
// Frees clean's columns that keep does not own as well, then clears them.
void Clean2ndTable(Handle keep, Handle clean);
// The number of records of a table (its size over 92).
int16_t IdentTableCount(Handle table);
// The last record of a kind up to the end record, or -1.
int16_t LastIdentOfKind(Handle table, int16_t kind);

// The fingerprint of the series' definitions, or null.
Handle GetCurrentState(int16_t series);
Handle GetSavedState(int16_t series);
int16_t SaveState(int16_t series);  // 0 or 4034
int16_t HasStateChanged(int16_t series);
// The chart's data sheet for the definitions, or -1.
int16_t CurveDataSheet();

// The texts of a definition as the define dialog holds them (UTF-8).
struct CurveDefinitionTexts {
  std::string variable, constants, parameters, formula, report;
};
// Declares the independent variable, compiles the constants, parameters and
// formula into one identifier table and, unless tableOnly, stores the name,
// the code and a non-empty report (items -208, -210, -209, -206, -207);
// with tableOnly the table is stored as item -211. 0, 4026 for a text that
// gives no code, 4034 for a store, or the declaration's error (2835 a name
// declared already, 2836 a name too long, 2000 memory).
int16_t CompileCurveDefinitions(int16_t series, const CurveDefinitionTexts& texts, int16_t tableOnly);
// Sets the "definitions unchanged" flag of the series' curve settings when
// the fingerprint equals the one saved with the last fit, clears it
// otherwise; 1 when it is now clear.
int16_t UpdateCurveClean(int16_t series);
