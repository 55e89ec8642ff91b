// Alerts laid out as windows of their own: a window of the layouts, shown
// application-modal until its OK command. A control with the ID ('link', 0)
// is a link: clicking it flashes it and opens its text as an address in the
// desktop's application for it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/events/events.h"
#include "platform/windows/windows.h"

class CAlertDisplayer {
 public:
  // The window of that name from the layouts of that name; none when either
  // is missing (Display then shows nothing).
  explicit CAlertDisplayer(const std::string& name);
  virtual ~CAlertDisplayer();
  void Display();
  WindowRef Window() const { return window_; }

 protected:
  static OSStatus HandleDialogEvent(ev::EventHandlerCallRef call, ev::EventRef event, void* self);
  WindowRef window_ = 0;
  EventHandlerRef windowHandler_ = 0;
  EventHandlerRef linkHandler_ = 0;
};

// Shows the alert of that name and waits for its OK; 0.
int16_t DisplayAlert(const std::string& name);
