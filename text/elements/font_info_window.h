// The fonts of the current document, listed in a small application-modal
// window (layout "7000") that Document Info opens: one PostScript name per
// font and style used anywhere in the document, in a read-only text pane
// from which the list can be copied.
#pragma once

#include <string>

#include "platform/controls/controls.h"
#include "platform/events/events.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

class CFontInfoShower {
 public:
  // Builds the window and fills its list; throws the error of a missing
  // layout or window.
  CFontInfoShower();
  virtual ~CFontInfoShower();
  CFontInfoShower(const CFontInfoShower&) = delete;
  CFontInfoShower& operator=(const CFontInfoShower&) = delete;
  // Shows the window and runs its modal loop until OK.
  void ShowFontInfo();

  static OSStatus HandleKeys(ev::EventHandlerCallRef call, ev::EventRef event, void* shower);
  static OSStatus DialogWindowEventHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* shower);
  OSStatus HandleKeyEvent(ev::EventRef event);
  OSStatus HandleDialogEvent(ev::EventRef event);

  WindowRef window = 0;
  ControlRef list = 0;
  EventHandlerRef windowHandler = 0;
  EventHandlerRef keyHandler = 0;
};

// The entry point: shows the window; a failure to build it shows nothing.
void ShowFontInfo();
// The list text: the PostScript names of the font-scan entries of the
// current document, joined by carriage returns (none after the last entry).
std::string CollectFontNames();
// The same over a font-scan handle (8-byte entries: family, style).
std::string FontNamesOf(Handle scan);
