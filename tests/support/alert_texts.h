// Alerts answered in a test with their default button, the texts of each
// alert's items kept in the order the alerts came.
#pragma once

#include <string>
#include <vector>

#include "platform/alerts/alerts.h"

namespace alerttexts {

inline std::vector<std::string> shown;

inline int16_t Answer(const alerts::AlertInfo& alert, void*) {
  std::string text;
  for (const alerts::AlertItem& item : alert.items) text += item.text;
  shown.push_back(text);
  return alert.defaultItem;
}

// From now on alerts are answered here; Stop gives them back to the alert code.
inline void Start() {
  shown.clear();
  alerts::SetAlertAnswerer(Answer, nullptr);
}
inline void Stop() { alerts::SetAlertAnswerer(nullptr, nullptr); }

}  // namespace alerttexts
