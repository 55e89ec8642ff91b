// Alerts: modal messages built from an 'ALRT' template and its 'DITL' item
// list in the application's resources, with up to three buttons.
//
// The template names the default button (answered by Return) and the cancel
// button (answered by Escape). Texts of the items may hold ^0 to ^3, replaced
// by the four parameters given with ParamText. RunAlert answers the number of
// the item hit (1 for the first item of the list).
//
// A shown alert is a movable modal window centred on the main screen, its
// buttons push buttons and its texts static texts (control IDs
// (kAlertControlSignature, item number)), run in an application-modal loop:
// Return and Enter press the default button, Escape and Command-period the
// cancel button. A headless loop with nothing more to give answers the
// default button.
//
// Tests and batch runs may instead answer alerts through an answerer
// procedure: it sees the alert as it would be shown (texts substituted,
// buttons, default and cancel) and answers an item; no window is made. The
// run-without-windows switch suppresses every alert: nothing is shown, the
// answerer is not asked, and the default button is answered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/encoding/encoding.h"
#include "platform/graphics/geometry.h"
#include "platform/resources/resources.h"

namespace alerts {

constexpr ResType kAlertType = res::FourCC("ALRT");
constexpr ResType kItemListType = res::FourCC("DITL");

// Kinds of items in an item list.
enum : uint8_t { kButtonItem = 4, kStaticTextItem = 8 };

// The icon an alert shows beside its message.
enum AlertKind : int16_t { kNoteAlert = 1, kCautionAlert = 2, kStopAlert = 3 };

// The signature of the control IDs of a shown alert's items.
constexpr ResType kAlertControlSignature = res::FourCC("ALRT");

// RunAlert's answer when the template or its item list is missing or damaged.
constexpr int16_t kAlertMissing = -1;

struct AlertItem {
  uint8_t kind;
  bool enabled;
  Rect bounds;       // in the alert's coordinates
  std::string text;  // UTF-8, parameters substituted
};

struct AlertInfo {
  int16_t alertId;
  AlertKind kind;
  Rect bounds;  // the alert on the screen
  int16_t defaultItem;
  int16_t cancelItem;  // 0 for none
  std::vector<AlertItem> items;

  // The number of the button with this title, 0 when there is none.
  int16_t ButtonNamed(const std::string& titleUtf8) const;
  // The text of the first static text item.
  std::string Message() const;
};

// Sets the parameters ^0 to ^3 of the alerts to come: length-prefixed strings
// in the parameter encoding; a null pointer stands for the empty string.
void ParamText(const unsigned char* p0, const unsigned char* p1, const unsigned char* p2,
               const unsigned char* p3);
// The encoding of the parameters (MacRoman unless told; Mac Japanese on a
// Japanese system). Template texts are always MacRoman.
void SetParamEncoding(enc::Encoding encoding);

// Reads the template and its items with the parameters substituted. False
// when the template or its item list is missing or damaged.
bool LoadAlert(int16_t alertId, AlertInfo* out);
// Replaces ^0 to ^3 in utf8 by the current parameters (as UTF-8).
std::string SubstituteParams(const std::string& utf8);

// Shows the alert and answers the item hit, kAlertMissing without a
// template. An answer that is not an enabled button of the alert is taken
// as the default button.
int16_t RunAlert(int16_t alertId, AlertKind kind = kNoteAlert);

// The run-without-windows switch.
void SetRunWithoutWindows(bool on);

// The answerer of alerts (tests; null removes it).
typedef int16_t (*AlertAnswerer)(const AlertInfo& alert, void* refCon);
void SetAlertAnswerer(AlertAnswerer proc, void* refCon);

// How many alerts were shown (put before an answerer or the user) since start.
uint32_t AlertsShown();

// Byte-order flippers of 'ALRT' and 'DITL'; RunAlert and LoadAlert register
// them on first use.
int32_t FlipALRT(ResType domain, ResType type, int16_t id, void* data, int32_t size,
                 bool currentlyNative, void* refCon);
int32_t FlipDITL(ResType domain, ResType type, int16_t id, void* data, int32_t size,
                 bool currentlyNative, void* refCon);
void InstallAlertFlippers();

}  // namespace alerts
