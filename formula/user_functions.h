// User functions: a formula calling a name that no built-in function has
// calls the Lua 5.4 text file <name>.lua in the "User Functions" folder of the
// program's data folder ($XDG_DATA_HOME/quillplot/User Functions/), put there
// by the user. A document only names the function: the name can never lead
// out of that folder.
//
// The script runs in a state of its own with the base, string, table, math,
// utf8 and coroutine libraries and nothing that reaches files, processes or
// other code: no io, os, package, debug, require, dofile, loadfile or load,
// and only text chunks load. Its memory and the instructions it may run are
// bounded (the steps of the pattern functions find, match, gmatch and gsub
// count as instructions), so a runaway script ends with error 2870, and
// Command-period stops it as a user cancel (what it stored so far stays the
// result).
//
// Its only way to the program is the table qp, whose calls are answered by
// the handlers below from the running call:
//   qp.param(k [, row])  argument k (1 the last written, qp.count() the first):
//                        with row, that row's number, text or nil; without,
//                        a table of rows 1..n (field n: the last row holding
//                        data; empty rows nil). A single value answers itself
//                        for any row and as a one-row table.
//   qp.count()           the argument count
//   qp.rows()            the last row of the call
//   qp.set(row, value)   stores a number at the row of the result (0..32767)
// A call that fails raises an error whose number field is the handler's
// error (1 to 4 below) and whose text is the item of that number in 'STR#'
// 2200; the script may catch it with pcall.
//
// The script's return value is the function's value: a number or a text
// makes it a single value, a table fills rows 1..#t with its numbers and
// texts, anything else leaves the rows stored by qp.set.
#pragma once

#include <cstdint>
#include <string>

#include "formula/run_values.h"
#include "platform/memory/memory.h"

constexpr int16_t kUserFunctionStrings = 2200;

// Errors of the calls into the program ('STR#' 2200 items 1 to 4).
enum : int16_t {
  kUFNotRunning = 1,      // no user function is running
  kUFBadParameter = 2,    // the parameter number is below 1 or above the count
  kUFBadValue = 3,        // a required value is missing or cannot be stored
  kUFRowOutside = 4,      // the row is outside the parameter's rows
};
// Items of 'STR#' 2200 for the scripts that the program stops.
enum : int16_t { kUFTooLongItem = 5, kUFTooMuchMemoryItem = 6 };

// Errors of the functions.
enum : int16_t {
  kUFMissing = 2868,     // no such file, a folder, or a name that is refused
  kUFNoScript = 2869,    // the file holds no text script (bytecode, too large)
  kUFFailed = 2870,      // the script failed: userFunctionErrorText says why
  kUFNotLoaded = 2871,   // the script could not be run
  kUFBadResult = 2872,   // the result could not be read
};

// Whether a name may name a user function: not empty, no '/' or NUL, no
// leading '.'.
bool IsUserFunctionName(const std::string& name);
// The file a name stands for; empty when the program's data folder is unknown.
std::string UserFunctionPath(const std::string& name);

// A new handle holding the script's text; 0, kUFMissing, kUFNoScript or 2000.
int16_t GetUserFunctionScript(const std::string& name, Handle* script);
// Runs the script for the call under way (pFunctionSpecArray, sourceMax) and
// stores its value into result (pFunctionDest): 0, kUFFailed, kUFNotLoaded or
// kUFBadResult. The script stays the caller's.
int16_t ExecuteUserFunction(Handle script, tFValue* result);
// Runs a text (no terminator) as a script in the same sandbox, with no call
// under way; nothing is taken from it and every error is ignored. 0.
int16_t ScriptTest(Handle text);

// The bounds of a run: the Lua instructions a script may run and the bytes
// its state may hold (at least 512 KB). Zero for either restores its default.
void SetUserFunctionLimits(int64_t instructions, int64_t bytes);

// The calls into the program, answered from the running call; each answers 0
// or one of the errors 1 to 4.
struct UFValue {
  enum Kind : uint8_t { kNone, kNumber, kText } kind = kNone;
  double number = 0;
  std::string text;
};
int16_t HandleGetUFParam(int32_t parameter, int32_t row, UFValue* out);  // row 0 and up
int16_t HandleGetUFParamCount(int32_t* count);
int16_t HandleGetUFParamRows(int32_t* rows);
int16_t HandleUFReturnOne(int32_t row, double value);
// The text of an error of the calls ('STR#' 2200).
std::string UFErrorText(int16_t error);
