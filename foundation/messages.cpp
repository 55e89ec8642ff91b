// Message texts, the alert routines and the error-to-message table.
#include "foundation/messages.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/uitools.h"
#include "foundation/unitext.h"
#include "platform/alerts/alerts.h"
#include "platform/encoding/encoding.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/resources/resources.h"

bool ShowNoWindows = false;
int16_t gSavedDataCnt = 0;
ConstStringPtr ParamPtrs[3] = {nullptr, nullptr, nullptr};
const unsigned char Zero[1] = {0};

namespace {

constexpr int16_t kMessageList = 1200;
constexpr int16_t kSaveChangesMessage = 1;
constexpr int16_t kReplaceMessage = 1008;
constexpr int16_t kTextMessage = 6;  // "^1": the text of the caller
constexpr int16_t kUserCancel = 1234;
// The messages of a chart that was not made: the one with its name and
// need, and the reasons that follow its name ("Its values ...").
constexpr int16_t kChartNeedsMessage = 143;
constexpr int16_t kChartReasonFirst = 146, kChartReasonLast = 154;

ErrorMessageServices gErrorMessageServices{};

// Errors and the messages that report them. An entry with a context only
// applies in that context.
struct ErrorMessage {
  int16_t error;
  int16_t message;
  int16_t context;  // 0: any
};
constexpr ErrorMessage kErrorMessages[] = {
    // A new chart whose cells hold too few numbers for its kind says so; a
    // table chart beyond its pages names its limit.
    {900, 143, 11}, {2201, 143, 11}, {4002, 143, 11}, {4025, 143, 11}, {110, 111, 11},
    // An organization chart from cells (it is made from an outline), and a
    // kind that is never built.
    {4004, 143, 11}, {4000, 153, 11},
    // One whose three-dimensional box cannot be set up from its values, and
    // one whose scattered points stand on one line.
    {2701, 149, 11}, {2203, 154, 11},
    // Columns inserted that would push a formula past the last column.
    {2804, 43, 15},
    {-4101, 25, 0}, {-108, 7, 0},   {-34, 1009, 0}, {-1, 7, 0},     {1, 17, 0},
    {34, 1009, 0},  {110, 110, 0},  {900, 17, 0},   {1002, 7, 0},   {2000, 7, 0},
    {2003, 54, 0},  {2100, 17, 11}, {2248, 84, 0},  {2511, 53, 0},  {2804, 40, 0},
    {4002, 17, 0},  {4006, 42, 0},  {4013, 147, 0},  {4015, 7, 0},   {4016, 7, 0},
    {4022, 7, 0},   {4024, 41, 0},  {4030, 146, 0},  {4031, 148, 0},  {4032, 152, 0},  {4025, 52, 0},  {4050, 151, 11}, {4051, 150, 0}, {4104, 116, 0}, {6001, 6001, 0},
};
constexpr int16_t kSilentErrors[] = {kUserCancel, 32765};

const unsigned char* OrZero(ConstStringPtr p) { return p ? p : Zero; }

std::string PText(ConstStringPtr p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

// Converts UTF-8 texts to one alert encoding as length-prefixed strings of
// at most 255 bytes; false when one of them has no form in it.
bool ConvertAll(const std::string* texts, int count, enc::Encoding to, unsigned char (*out)[256]) {
  for (int i = 0; i < count; i++) {
    std::string bytes;
    if (!texts[i].empty() && !enc::FromUTF8(texts[i], to, &bytes)) return false;
    size_t n = bytes.size() < 255 ? bytes.size() : 255;
    if (to == enc::Encoding::kMacJapanese && n < bytes.size()) {
      // keep two-byte characters whole
      size_t at = 0;
      while (at < bytes.size()) {
        uint8_t b = uint8_t(bytes[at]);
        size_t w = ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
        if (at + w > 255) break;
        at += w;
      }
      n = at;
    }
    std::memcpy(out[i] + 1, bytes.data(), n);
    out[i][0] = uint8_t(n);
  }
  return true;
}

// The message with ^1 to ^3 replaced by the parameters, so that templates
// showing only ^0 show them too.
std::string Substituted(const std::string& message, const std::string* params) {
  std::string out;
  for (size_t i = 0; i < message.size(); i++) {
    if (message[i] == '^' && i + 1 < message.size() && message[i + 1] >= '1' && message[i + 1] <= '3') {
      out += params[message[i + 1] - '1'];
      i++;
    } else {
      out += message[i];
    }
  }
  return out;
}

// Sets the alert parameters: the message and the three ParamPtrs strings, in
// the encoding the message reads in, or in Mac Japanese when a text has no
// form there. A text that fits neither is shown empty.
void SetAlertParameters(ConstStringPtr message) {
  std::string texts[4] = {"", PText(OrZero(ParamPtrs[0])), PText(OrZero(ParamPtrs[1])),
                          PText(OrZero(ParamPtrs[2]))};
  texts[0] = Substituted(PText(message), texts + 1);
  enc::Encoding chosen = enc::MacRomanOrShiftJIS(texts[0].data(), texts[0].size());
  unsigned char params[4][256];
  if (!ConvertAll(texts, 4, chosen, params)) {
    chosen = enc::Encoding::kMacJapanese;
    for (int i = 0; i < 4; i++)
      if (!ConvertAll(&texts[i], 1, chosen, &params[i])) params[i][0] = 0;
  }
  alerts::SetParamEncoding(chosen);
  alerts::ParamText(params[0], params[1], params[2], params[3]);
}

// Centres the template's rectangle on the main screen, in the loaded template.
void CenterTemplate(int16_t alertId) {
  alerts::InstallAlertFlippers();
  Handle alrt = res::Get(alerts::kAlertType, alertId);
  if (!alrt || mem::GetSize(alrt) < int32_t(sizeof(Rect))) return;
  Rect bounds;
  std::memcpy(&bounds, *alrt, sizeof bounds);
  CenterOnMainScreen(&bounds, true);
  std::memcpy(*alrt, &bounds, sizeof bounds);
}

void CToP(const char* text, unsigned char* out) {
  CopyCtoP(text ? text : "", out, 256);
}

// The zero-terminated-string alerts: text as ^1, ^2 and ^3 cleared.
int16_t TextAlert(int16_t alertId, int16_t message, const char* text) {
  unsigned char p1[256];
  CToP(text, p1);
  ParamPtrs[0] = p1;
  ParamPtrs[1] = ParamPtrs[2] = nullptr;
  int16_t hit = DoAlert(alertId, message);
  ParamPtrs[0] = nullptr;
  return hit;
}

}  // namespace

void GetErrorString(int16_t message, StringPtr outString) {
  outString[0] = 0;
  if (message <= 0) return;
  if (message < 1000)
    QPGetIndString(outString, kMessageList, message);
  else if (message % 1000 != 0)
    QPGetIndString(outString, int16_t(message / 1000 * 1000 + 999), int16_t(message % 1000));
}

int16_t DoAlert(int16_t alertId, int16_t message) {
  if (ShowNoWindows) return 1;
  if (alertId == kThreeAlertId && message == kSaveChangesMessage) alertId = kSaveAlertId;
  InitWatch();
  gfx::Port savedPort = gfx::GetPort();
  if (message != 0) {
    unsigned char text[256];
    GetErrorString(message, text);
    SetAlertParameters(text);
  } else {
    alerts::ParamText(nullptr, nullptr, nullptr, nullptr);
  }
  CenterTemplate(alertId);
  gSavedDataCnt++;
  int16_t hit = alerts::RunAlert(alertId, alerts::kNoteAlert);
  gSavedDataCnt--;
  gfx::SetPort(savedPort);
  return hit;
}

int16_t OKAlert(int16_t message) {
  ParamPtrs[0] = ParamPtrs[1] = ParamPtrs[2] = nullptr;
  DoAlert(kOKAlertId, message);
  return 1;
}

int16_t OK3Alert(int16_t message, ConstStringPtr p1, ConstStringPtr p2, ConstStringPtr p3) {
  ParamPtrs[0] = p1;
  ParamPtrs[1] = p2;
  ParamPtrs[2] = p3;
  int16_t hit = DoAlert(kOKAlertId, message);
  ParamPtrs[0] = ParamPtrs[1] = ParamPtrs[2] = nullptr;
  return hit;
}

int16_t ErrorNumAlert(int16_t context, int16_t error) {
  char number[16];
  std::snprintf(number, sizeof number, "%d", error);
  unsigned char p1[16];
  CopyCtoP(number, p1, sizeof p1);
  return OK3Alert(context, p1, nullptr, nullptr);
}

bool YesNoAlert(int16_t message, const char* text) {
  return TextAlert(message == kReplaceMessage ? kYesNoLongAlertId : kYesNoAlertId, message, text) == 1;
}

int16_t ThreeAlert(int16_t message, const char* text) {
  int16_t hit = TextAlert(kThreeAlertId, message, text);
  return hit == 1 ? 1 : hit == 2 ? -1 : 0;
}

bool ContinueAlert(const char* text) { return TextAlert(kOKAlertId, kTextMessage, text) == 1; }

int16_t GestaltAlert(const char* text) { return TextAlert(kFeatureAlertId, kTextMessage, text); }

bool GetErrorMsg(int16_t context, int16_t error, int16_t* outMessage) {
  *outMessage = 0;
  for (int16_t silent : kSilentErrors)
    if (error == silent) return false;
  for (const ErrorMessage& e : kErrorMessages)
    if (e.error == error && (e.context == 0 || e.context == context)) {
      *outMessage = e.message;
      break;
    }
  return true;
}

void SetErrorMessageServices(const ErrorMessageServices* services) {
  gErrorMessageServices = services ? *services : ErrorMessageServices{};
}
const ErrorMessageServices& ErrorMessageServicesNow() { return gErrorMessageServices; }

bool IsChartRefusalMessage(int16_t message) {
  return message == kChartNeedsMessage || (message >= kChartReasonFirst && message <= kChartReasonLast);
}

int16_t ShowError(int16_t context, int16_t error) {
  int16_t message = 0;
  if (!GetErrorMsg(context, error, &message)) return 0;
  if (IsChartRefusalMessage(message) && gErrorMessageServices.tellChartError &&
      gErrorMessageServices.tellChartError(message, error))
    return 1;
  return message != 0 ? OKAlert(message) : ErrorNumAlert(context, error);
}
