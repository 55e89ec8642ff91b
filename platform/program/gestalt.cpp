// The system's answers by selector (see gestalt.h).
#include "platform/program/gestalt.h"

#include <map>

namespace program {
namespace {

struct Answer {
  int32_t value;
  bool defined;
};

// What this platform offers. Movies play through the movie layer
// (platform/media), which answers as version 7; whether its library starts
// is asked when movies are entered.
const std::map<OSType, Answer>& Platform() {
  static const std::map<OSType, Answer> answers = {
      {kGestaltQuickDrawVersion, {0x0230, true}},
      {kGestaltOSAttributes, {0, true}},
      {kGestaltSystemVersion, {0x1050, true}},
      {kGestaltAppleEventsAttributes, {1, true}},
      {kGestaltSoundAttributes, {0, true}},
      {kGestaltQuickTimeVersion, {0x07000000, true}},
      {kGestaltColorMatchingVersion, {0x0200, true}},
  };
  return answers;
}

std::map<OSType, Answer>& Replaced() {
  static std::map<OSType, Answer> replaced;
  return replaced;
}

}  // namespace

int16_t Gestalt(OSType selector, int32_t* response) {
  const Answer* a = nullptr;
  auto r = Replaced().find(selector);
  if (r != Replaced().end()) {
    a = &r->second;
  } else {
    auto p = Platform().find(selector);
    if (p != Platform().end()) a = &p->second;
  }
  if (!a || !a->defined) return kGestaltUndefinedSelector;
  if (response) *response = a->value;
  return 0;
}

void SetGestaltValue(OSType selector, int32_t value, bool defined) { Replaced()[selector] = {value, defined}; }

void ResetGestalt() { Replaced().clear(); }

}  // namespace program
