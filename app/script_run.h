// The scripted chart run: the settings record becomes a chart in a
// throw-away document (a new notebook, the data in a new data sheet, the
// named template plotted on a new page with the asked size, 3-D view,
// colours and fonts), exported to a file or into the answer, and the
// document closed again unsaved. The preferences, the configuration byte and
// File > New's default notebook are changed for the run only.
#pragma once

#include <cstdint>

#include "app/scripting_suite.h"
#include "chart/engine/template_desc.h"
#include "platform/memory/fourcc.h"
#include "platform/windows/windows.h"

// Runs over the settings: the document index it was given, or -2 after
// Command-period in a run with an index of 0 or more. Errors go into the
// kit's answer: 1101 import, 1102 no data, 1103 export, 1104 chart (also a
// template, page or chart that could not be made), 1106 a library named
// that could not be opened.
int16_t ExecuteScript(ScriptSettings* settings, int16_t docIndex);
// True when the settings' data handle holds cells afterwards.
bool GetInputData(ScriptSettings* settings, Handle block);
// The cells of the file as File > Import reads it for a run of the data
// type (1 tab, 2 comma, 3 space, 4 a workbook); null, with error 1101 and
// its reason in the reply, when it cannot be imported or holds no cells.
Handle ImportInputFile(const files::Spec& file, uint8_t dataType);
// 1 with the entry of that name (compared without regard to case) copied out.
int16_t ScanForChartNames(const TemplateDesc* catalogue, int16_t count, const uint8_t* name, TemplateDesc* out);
// True when the palette file was loaded into the current notebook's colours.
bool LoadScheme(const files::Spec& file);
// The outputs of step 21 from the current document window, each written
// whole or not at all: PostScript (EPS) to the output file, PostScript as
// a handle (null when nothing was made), and a PDF ('PDF ') or picture of
// the type to the output file. A failed export to a file answers 1103.
void ExportPostData(const ScriptSettings* settings);
Handle MakePostHandle(const ScriptSettings* settings);
void ExportPDFData(const ScriptSettings* settings, OSType type);
// Selects every element of the table; true when it holds one.
bool JustSelectAll(WindowRef window, Handle table);
