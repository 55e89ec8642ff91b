// The one help tag of the program, pending or shown.
#include "platform/windows/help_tags.h"

namespace win {

namespace {

bool gPending = false;
EventTime gAskedAt = 0;
HelpTagContent gTag;

// The side is left out of the comparison, so a request that differs only in side counts as the
// same tag and gTag keeps the earlier side.
bool SameTag(const HelpTagContent& a, const HelpTagContent& b) {
  return gfx::EqualRect(a.hotRect, b.hotRect) && a.text == b.text && a.stringList == b.stringList &&
         a.index == b.index;
}

}  // namespace

OSStatus HMDisplayTag(const HelpTagContent& tag) {
  if (gPending && SameTag(tag, gTag)) return ev::kNoErr;
  gTag = tag;
  gPending = true;
  gAskedAt = ev::GetCurrentEventTime();
  return ev::kNoErr;
}

void HMHideTag() { gPending = false; }

bool HMGetDisplayedTag(HelpTagContent* out) {
  // No timer marks the tag as shown; each call works it out from the clock. Asked for at 10.0, it
  // answers false at 10.4 and true from 10.5.
  if (!gPending || ev::GetCurrentEventTime() - gAskedAt < kHelpTagDelay) return false;
  if (out) *out = gTag;
  return true;
}

bool HMTagPending() { return gPending; }

void HMMouseMoved(Point global) {
  if (gPending && !gfx::PtInRect(global, gTag.hotRect)) gPending = false;
}

}  // namespace win
