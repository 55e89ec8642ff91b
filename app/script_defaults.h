// The script default objects: the document, data sheet, drawing page, chart
// and workbook sheet that later script calls act on, set by SetDefault and
// cleared by SetNoDefault; the selection routines that resolve them into an
// open document and a sheet; and whether the program is in front.
#pragma once

#include <cstdint>

#include "platform/files/file_records.h"
#include "platform/windows/windows.h"
#include "platform/memory/memory.h"

struct Defaults {
  files::Spec document{};  // volume and folder 0: none
  uint8_t sheet[256]{};    // length-prefixed names; empty: none
  uint8_t page[256]{};
  uint8_t chart[256]{};
  uint8_t excelSheet[256]{};
};
// Made by the first Default* call, never freed; the Clear* calls never make it.
extern Defaults* appleScriptPrefs;

// Copy the current default out (when out is given), then store the new one
// (when given): 0 when either was done, -50 when both are null. DefaultSheet
// copies out only a stored name: with none it leaves the buffer as it was
// and, without a new name, answers -50; the other three copy an empty name.
int16_t DefaultDocument(const files::Spec* newSpec, files::Spec* out);
int16_t DefaultSheet(const uint8_t* name, uint8_t* out, int16_t outSize);
int16_t DefaultPage(const uint8_t* name, uint8_t* out, int16_t outSize);
int16_t DefaultChart(const uint8_t* name, uint8_t* out, int16_t outSize);
int16_t DefaultExcelSheet(const uint8_t* name, uint8_t* out, int16_t outSize);
// Copy out (an empty name included), then clear.
void ClearDocument(files::Spec* out);
void ClearSheet(uint8_t* out, int16_t outSize);
void ClearPage(uint8_t* out, int16_t outSize);
void ClearChart(uint8_t* out, int16_t outSize);
void ClearExcelSheet(uint8_t* out, int16_t outSize);
// Forgets every default (seam for tests: a fresh process has none).
void ForgetScriptDefaults();

// True when one of the program's windows has the desktop's focus: the name
// reads backwards, but every caller asks "is the program in front?" (and
// BringAppToForeGround answers 1717 on true); false headless.
bool IsBackgroundApp();
// 1717 when the program is in front already; otherwise presents the front
// document window: 0, or -600 when there is none to present (headless).
int16_t BringAppToForeGround();

// The default document made current: the window of the open document whose
// file is the default (none when that file is not open), or, with no
// default, a new document. The notebook goes to *notebook.
WindowRef SelectDefaultDocument(Handle* notebook);
// The default data sheet (or drawing page) made current in the default
// document: its id, -1 when there is none or the default name names none.
int16_t SelectDefaultDataSheet(WindowRef* window, Handle* notebook);
int16_t SelectDefaultChartPage(WindowRef* window, Handle* notebook);
// The default drawing page's window, notebook and ID stored where asked
// (each address may be null); always 0.
int16_t SelectDefaultChart(WindowRef* window, Handle* notebook, int16_t* id);
// Selects the cells in the default data sheet; 1105 when there is none.
int16_t SelectDefaultCells(int16_t top, int16_t left, int16_t bottom, int16_t right);
