// Alerts and error reporting: every message to the user that is not part of
// a dialog.
//
// A message is a number: 0 is the empty message, 1 to 999 is item n of
// 'STR#' 1200, and n of 1000 and above is item n mod 1000 of 'STR#'
// (n div 1000) * 1000 + 999. Alerts show the message as parameter ^0 and up
// to three parameter strings (UTF-8, length-prefixed) as ^1 to ^3; a
// message's own ^1 to ^3 are replaced by them too.
//
// Error numbers from anywhere in the system reach the user through
// ShowError(context, error): one fixed table maps errors to messages; an
// unmapped error shows the context message (what was being done) with the
// number; 1234 (the user's cancel) and 32765 show nothing.
#pragma once

#include <cstdint>

#include "foundation/strings.h"

// Alert templates.
enum : int16_t {
  kOKAlertId = 1000,        // one button
  kYesNoAlertId = 1001,
  kThreeAlertId = 1002,     // three buttons
  kSaveAlertId = 1003,      // three buttons, for message 1
  kYesNoLongAlertId = 1006, // Yes / No, for message 1008
  kFeatureAlertId = 1008,   // one button, the missing-feature warning
};

// When set, every alert answers 1 at once and shows nothing.
extern bool ShowNoWindows;
// The nesting count of open program dialogs; one higher while an alert is up.
extern int16_t gSavedDataCnt;

// The three parameter strings of the next alert (null: empty), and the empty
// string used for absent parameters.
extern ConstStringPtr ParamPtrs[3];
extern const unsigned char Zero[1];

// The text of a message by the numbering rule (empty for 0 and for a missing
// item), as a UTF-8 length-prefixed string in the caller's 256-byte buffer.
void GetErrorString(int16_t message, StringPtr outString);

// Shows an alert with the message as ^0 and ParamPtrs as ^1 to ^3; answers the
// item hit (1 for the first button), or 1 at once under ShowNoWindows.
int16_t DoAlert(int16_t alertId, int16_t message);

int16_t OKAlert(int16_t message);                       // no parameters; answers 1
int16_t OK3Alert(int16_t message, ConstStringPtr p1, ConstStringPtr p2, ConstStringPtr p3);
// The context message with the error number in decimal as ^1.
int16_t ErrorNumAlert(int16_t context, int16_t error);
// The zero-terminated-string alerts take text as ^1 (null is empty) and
// clear ^2 and ^3.
bool YesNoAlert(int16_t message, const char* text);     // true for the first button
int16_t ThreeAlert(int16_t message, const char* text);  // 1 first, -1 second, 0 other
bool ContinueAlert(const char* text);                   // message 6; true for the first button
int16_t GestaltAlert(const char* text);                 // alert 1008, message 6

// Whether an error is to be reported, and with which message: false for the
// silent errors; otherwise true with the mapped message, or 0 when the error
// has none (the context message then shows the number).
bool GetErrorMsg(int16_t context, int16_t error, int16_t* outMessage);
// Reports an error: nothing for the silent ones (answer 0), the mapped
// message in the OK alert, or the context message with the number. The
// messages that say why a chart was not made name the chart and what it
// needs (^1, ^2) or begin with "Its": they are told by the chart engine,
// which fills them from the current chart.
int16_t ShowError(int16_t context, int16_t error);

// What ShowError reaches of the chart engine.
struct ErrorMessageServices {
  // Tells a chart's error in full (the message mapped for it given); false
  // when there is no chart to tell it of.
  bool (*tellChartError)(int16_t message, int16_t error);
};
void SetErrorMessageServices(const ErrorMessageServices* services);  // null removes them
const ErrorMessageServices& ErrorMessageServicesNow();
// Whether the message is one of those that tell why a chart was not made.
bool IsChartRefusalMessage(int16_t message);
