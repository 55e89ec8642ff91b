// The formula entry dialog (1222): the formula of one column of the front
// data sheet, typed in a text pane, with column references inserted from a
// list of any data sheet's columns, functions from a list with a one-line
// description, operators from buttons, stepping to the previous or next
// column, and calculating: the text is compiled, run on the column and kept
// as its formula. The dialog stays open until a calculation succeeds or the
// user cancels. One dialog at a time; its state is the globals below.
//
// The column labels and titles of the data sheet come from the sheet code
// above this kit, which installs them with SetFormulaDialogLabels.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/dialogs/lister.h"
#include "ui/dialogs/text_pane.h"

constexpr int16_t kFormulaDialog = 1222;
constexpr int16_t kSheetMenuID = 63;
constexpr int16_t kFunctionListStrings = 2092;
constexpr int16_t kFormulaDialogStrings = 2102;

// Items of dialog 1222.
enum : int16_t {
  kFDOK = 1, kFDCancel = 2, kFDDescription = 3, kFDText = 4, kFDColumns = 5, kFDSheets = 6,
  kFDFunctions = 9, kFDCalculate = 10, kFDPrevious = 11, kFDNext = 12, kFDCaption = 17,
  kFDFirstOperator = 21,
};

// targetSheetID and targetColumn live with the compiler (formula/compiler.h).
extern int16_t targetSheetIndex;
extern int16_t editIsDirty;
extern WindowRef theWindow;
extern DialogItemListH dialogHandle;
extern int16_t g_commit;

struct FormulaDialogLabels {
  // The label of a column (0 the title column), UTF-8 in text (256 bytes).
  int16_t (*columnLabel)(int16_t column, char* text);
  // The text of a title cell of the sheet at 1-based position sheetNumber
  // (row 0 of column index - 1); 1 when not empty.
  int16_t (*titleLabel)(int16_t sheetNumber, bool byRows, int16_t index, char* text);
};
void SetFormulaDialogLabels(const FormulaDialogLabels* labels);  // null removes them
const FormulaDialogLabels& FormulaDialogLabelsNow();

// 1 when the user ended the dialog with a successful OK, else 0. The target
// is always the notebook's front sheet; sheetID is not used.
int16_t FuncDialog(int16_t sheetID, int16_t column);
// FuncDialog's steps around the modal loop: the dialog made and filled for
// the column, hidden (false when it cannot be made); and its closing.
bool OpenFuncDialog(int16_t column);
void CloseFuncDialog();

// Menu 63 of the notebook's data sheets as item 6's pop-up; the position of
// the sheet with the ID (1 when absent).
int16_t BuildSheetMenu(DialogItemListH list, int16_t sheetID);
void DisposeSheetMenu();
// Items 5 and 9: 0, or 2000 when 'STR#' 2092 is missing.
int16_t InitListers(DialogItemListH list);
// Loads code (null: the target column's stored formula) into item 4 as text. 0.
int16_t SetUpEditText(Handle code);
// The notebook index of the n-th data sheet (from 1); -1 when there are fewer.
int16_t NthDataPageIndex(int16_t n);
// Converts a length-prefixed UTF-8 string in place to the encoding, at most
// bufferSize - 1 bytes; unchanged when it cannot be converted.
void ConvertFromUTF8ToOldStyleString(unsigned char* text, TextEncoding encoding, int16_t bufferSize);

// Compiles, runs and (store set) keeps the dialog's text as the target
// column's formula: 0, 1 when it did not compile, or the run's error. Does
// nothing while the text is unchanged; with Shift held runs it as a script.
int16_t CalcFormulaText(int16_t store);

// Item procedures.
int16_t OKClickHandler(DialogItemListH list, int16_t item, WindowClickParams* click);
int16_t CancelClickHandler(DialogItemListH list, int16_t item, WindowClickParams* click);
int16_t SheetPopupProc(DialogItemListH list, int16_t item, WindowClickParams* click);
int16_t CalcNowProc(DialogItemListH list, int16_t item, WindowClickParams* click);
int16_t DestLeftProc(DialogItemListH list, int16_t item, WindowClickParams* click);
int16_t DestRightProc(DialogItemListH list, int16_t item, WindowClickParams* click);
int16_t InsertButtonProc(DialogItemListH list, int16_t item, WindowClickParams* click);
void DrawColumnN(ListerHandle lister, int16_t row);
void QColClick(ListerHandle lister, int16_t row);
void DrawFunctionN(ListerHandle lister, int16_t row);
void QFunctionClick(ListerHandle lister, int16_t row);
// A character typed into item 4: 1 accepts it, 0 refuses it.
int16_t EditFilterProc(char character);
// After any other change of item 4's text (paste, cut, drop).
void EditAfterProc();
