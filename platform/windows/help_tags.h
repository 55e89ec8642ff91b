// Help tags: the small explanation shown beside a hot rectangle after the
// mouse has rested there for a moment.
//
// A program asks for a tag with HMDisplayTag; the tag shows once kHelpTagDelay
// seconds of the event clock have passed since it was asked for (asking again
// for the same tag keeps the wait already done). Any mouse move outside the
// hot rectangle takes the tag away, shown or pending, and so does any press
// or typed key; the window server tells this layer of every move, press and
// key. The display backend draws the tag that
// HMGetDisplayedTag answers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/events/events.h"
#include "platform/graphics/geometry.h"

namespace win {

enum : int16_t { kHMDefaultSide = 0 };

struct HelpTagContent {
  Rect hotRect;       // global
  int16_t side;       // kHMDefaultSide
  int16_t stringList; // where the text came from ('STR#' id and item), 0 when given directly
  int16_t index;
  std::string text;   // UTF-8
};

constexpr EventTime kHelpTagDelay = 0.5;

OSStatus HMDisplayTag(const HelpTagContent& tag);
void HMHideTag();
// The tag on screen now: false while none is asked for or its delay runs.
bool HMGetDisplayedTag(HelpTagContent* out);
// Whether a tag is asked for, shown or not.
bool HMTagPending();
// The mouse moved to a global point.
void HMMouseMoved(Point global);

}  // namespace win
