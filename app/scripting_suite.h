// The scripting suite: calls of other programs of the user (the session
// service's scripting interface) that make charts without a user. Most
// methods only record settings in one settings record, which stays in force
// for later calls; PlotChart then runs the scripted chart run over them
// (script_run.h). The suite also closes documents, returns the chart
// template names, selects cells, sets the script default objects and runs
// Copy and Paste on the front window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dbus/script_calls.h"
#include "platform/files/file_records.h"
#include "platform/memory/memory.h"

// The script settings record.
enum : uint32_t {
  kScriptColourStyle = 0x3,  // 3 colours and patterns, 2 patterns, 0 or 1 colours only
  kScript3DSet = 0x4,
  kScriptSpecialColours = 0x8,
  kScriptFontSet = 0x10,
  kScriptSizeSet = 0x20,
  kScriptTextColourSet = 0x40,
};
enum : uint8_t { kToReply = 0, kToFile = 3 };
// The output kinds (ScriptSettings::outputKind); the script's four-character
// code of each is in the suite's table of outputs.
enum : uint8_t {
  kOutputPICT = 0,
  kOutputEPSPreview = 1,
  kOutputEPS = 2,
  kOutputEGO1 = 4,
  kOutputJPEG = 5,
  kOutputPhotoshop = 6,
  kOutputBMP = 7,
  kOutputClipboard = 8,
  kOutputPDF = 9,
  kOutputJPEG2000 = 10,
  kOutputTIFF = 11,
  kOutputPNG = 12,
};
struct ScriptSettings {
  uint32_t flags;
  uint8_t libraryPath[256];  // length-prefixed, at most 253
  files::Spec schemeFile;    // volume and folder 0: none
  uint8_t templateName[32];  // at most 31
  int32_t xLength, yLength, zLength;  // points; 0 keeps the default
  int32_t rotation, elevation, perspective;
  uint8_t outputKind;        // the output table's kinds
  uint8_t destination;       // kToReply or kToFile
  files::Spec outputFile;
  Handle data;               // script text first, then the cells made of it
  uint8_t dataType;          // 1 tab, 2 comma, 3 space, 4 workbook
  files::Spec inputFile;     // empty name: none
  int16_t font;
  int16_t size;              // 3 to 127
  uint16_t textColour[3];
};
extern ScriptSettings* ScriptData;
extern int32_t gInAEHandler;  // 1 while a run or a selection is in progress

// The output kind of an output enumeration ('PDF ' 9), or -1 outside the table.
int16_t OutputKindOf(uint32_t enumeration);

// Makes the settings record and the data stack, and names the methods to
// the session service: 0, or 254 when the stack cannot be made.
uint8_t InstallHandlers();
int32_t InAEHandler();
// One call of the suite, as the session service hands it over.
void HandleScriptCall(const std::string& method, const dbus::ScriptParams& params, dbus::ScriptAnswer* answer);
// Empties the settings record (seam for tests: a fresh process's record).
void ResetScriptSettings();

// The handlers, after the kit is pointed at the call; each answers its result.
int16_t HandlePlotChart();
int16_t HandleOpenLibrary();
int16_t HandleSetAxisLengths();
int16_t HandleSetOutputTo();
int16_t HandleGetDataFrom();
int16_t HandleSetInfo3D();
int16_t HandleCloseLibrary();
int16_t HandleSetOptions();
int16_t HandleReturnNames();
int16_t HandleOpenScheme();
int16_t HandleCloseFile();
int16_t HandleSelectData();
int16_t HandleSetDefault();
int16_t HandleSetNoDefault();
int16_t HandlePaste();
int16_t HandleCopy();

// The chart template names (kinds not built from text), in the locale's
// collation order.
std::vector<std::string> ChartTemplateNames();
