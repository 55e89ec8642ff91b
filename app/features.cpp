// The feature record and the start-up script (see features.h).
#include "app/features.h"

#include <cstring>

#include "app/suspend.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "foundation/unitext.h"
#include "platform/events/input.h"
#include "platform/program/gestalt.h"
#include "platform/text/fonts.h"

// Gathers what the system offers into one record and settles the scripts and the keyboard's
// default font along the way. The keyboard procedures in gKeyboard are consulted while GetFeatures
// runs, so they must be installed before it to influence the Japanese choice.
FeatureRec* Features = nullptr;

namespace {

FeatureRec gFeatureBlock;
KeyboardServices gKeyboard{};

// A failed query gives 0, so a missing feature and an answer of 0 look alike to the callers.
int32_t Ask(OSType selector) {
  int32_t value = 0;
  return program::Gestalt(selector, &value) == 0 ? value : 0;
}

}  // namespace

void InstallDesktopKeyboard() {
  static KeyboardServices services{};
  // The desktop's input source; the application script where none tells it.
  services.keyScript = [] {
    const int16_t script = ev::DesktopKeyboardScript();
    return script >= 0 ? script : StartupScript();
  };
  SetKeyboardServices(&services);
  SetKeyScriptProc([](int16_t script) { ev::SwitchDesktopKeyboard(script); });
}

void SetKeyboardServices(const KeyboardServices* services) {
  // The table is copied, so the caller's need not outlive the call.
  gKeyboard = services ? *services : KeyboardServices{};
}
const KeyboardServices& KeyboardServicesNow() { return gKeyboard; }

int16_t KeyboardScript() {
  if (!HasEntry(gKeyboard, &KeyboardServices::keyScript)) return StartupScript();
  return CallEntry(gKeyboard, &KeyboardServices::keyScript);
}

void GetFeatures() {
  FeatureRec local;
  std::memset(&local, 0, sizeof local);
  Features = &gFeatureBlock;

  local.qdVersion = Ask(program::kGestaltQuickDrawVersion);
  local.osAttributes = Ask(program::kGestaltOSAttributes);
  local.appleEventsAttributes = Ask(program::kGestaltAppleEventsAttributes);
  local.soundAttributes = Ask(program::kGestaltSoundAttributes);
  int32_t movies = Ask(program::kGestaltQuickTimeVersion);
  // The major version is the top byte: 0x02508000 gives 2 and is stored as 0, while 0x07000000
  // gives 7 and is kept.
  local.quickTimeVersion = (uint32_t(movies) >> 24) < 3 ? 0 : movies;
  int32_t ignored = 0;
  local.hasColorSync = program::Gestalt(program::kGestaltColorMatchingVersion, &ignored) == 0 ? 1 : 0;
  local.systemVersion = Ask(program::kGestaltSystemVersion);

  int16_t script = FindStartupScript();
  startupScript = currentScript = script;
  if (script == kJapaneseScript) local.twoByteScript = 1;

  int16_t font = txt::kApplicationFont;
  if (IsKanjiVersion() && CallEntry(gKeyboard, &KeyboardServices::japaneseInstalled)) {
    KeyScript(kJapaneseScript);
    local.twoByteScript = 1;
    font = CallEntryOr(gKeyboard, font, &KeyboardServices::japaneseSystemFont);
  }
  InitKeyboardDefaultFont(font);
  // Because the copy comes last, code called above sees the block's earlier contents through
  // Features, which is already non-null.
  gFeatureBlock = local;
}

void ForgetFeatures() {
  // gKeyboard is kept, so a later GetFeatures asks the same keyboard procedures.
  Features = nullptr;
  std::memset(&gFeatureBlock, 0, sizeof gFeatureBlock);
  startupScript = currentScript = kScriptUnset;
}
