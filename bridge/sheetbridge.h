// The interface of the sheetbridge plug-in, the loadable module that turns
// the sheets of spreadsheet workbooks into tab-delimited text. A program
// opens libsheetbridge.so (in the bundle folder "sheetbridge.bundle" among
// its resources) with dlopen, looks up the one factory JXL2TextWrapper and
// reaches the converter through the class record it answers.
//
// A converter is made for one workbook and a file type (1 a binary
// workbook, 2 an XML workbook, 3 another kind); a converter that cannot read
// the workbook as that type still exists and answers 0 sheets, no names
// and no saves. Texts answered are UTF-8, made with malloc and freed
// with the record's freeString; a null text is "nil". Only the program's
// main thread may call the plug-in; a call from another thread answers 0
// or nil.
//
// The text a save writes: UTF-8, one row per line ending in a line feed,
// tabs between cells, a cell holding a tab, a line break or a double quote
// in double quotes with its quotes doubled (the text import reads it back
// as one field), numbers in full precision with a dot (integers without
// one, magnitudes beyond 1e21 or below 1e-7 with an exponent: "1.0E-12"),
// values in a date format as ISO 8601 ("2024-02-29",
// "2001-12-31T13:45:30", "18:00:00" below one day), booleans TRUE and
// FALSE, errors as their code ("#DIV/0!"), formulas as their last computed
// value (a formula the writing program never computed as an empty cell),
// an empty row as an empty line.
//
// This header is the plug-in's whole contract and includes nothing of the
// program.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SheetConverter SheetConverter;

// The converter class: the four operations of a workbook converter, its
// release, and the release of the texts it answers.
typedef struct XL2TextWrapperClass {
  uint32_t version;  // kXL2TextWrapperVersion
  // A new converter of the workbook at path read as fileType; null only
  // when no memory could be had or when called off the main thread.
  SheetConverter* (*initWithPathAndFileType)(const char* path, int32_t fileType);
  // The number of sheets; 0 when the workbook could not be read as its type.
  int32_t (*numWorksheetsInFile)(SheetConverter* converter);
  // The name of the sheet at index (from 0); nil outside the sheets.
  char* (*getWorksheetName)(SheetConverter* converter, int32_t index);
  // Writes the sheet at index as text to path and answers the file URL of
  // exactly that path; nil when nothing was written.
  char* (*saveWorksheetAsTabbedText)(SheetConverter* converter, int32_t index, const char* path);
  // Ends the converter (null is allowed).
  void (*release)(SheetConverter* converter);
  void (*freeString)(char* text);
  // Why the converter's last call failed ("SAXException: cell B4 holds a
  // number that is not one"), nil when it did not; freed with freeString.
  char* (*lastReport)(SheetConverter* converter);
} XL2TextWrapperClass;

enum { kXL2TextWrapperVersion = 2 };

// The factory: the converter class of the plug-in.
const XL2TextWrapperClass* JXL2TextWrapper(void);
typedef const XL2TextWrapperClass* (*JXL2TextWrapperProc)(void);

// Seams for tests: the pid of the running helper (-1 for none), the
// number of requests sent to helpers so far, the Java launcher to start
// (null: the one found when the plug-in was built), and the time limits of
// a start and of one request in milliseconds (0: the usual ones).
int32_t SheetBridgeHelperPid(void);
uint32_t SheetBridgeRequestsSent(void);
void SheetBridgeSetJavaProgram(const char* path);
void SheetBridgeSetTimeLimits(int32_t startMs, int32_t requestMs);

#ifdef __cplusplus
}
#endif
