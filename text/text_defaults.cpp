// The text attributes new text takes (see text_defaults.h).
#include "text/text_defaults.h"

#include "prefs/prefs_file.h"

TextElement DefaultTextAttributes() {
  if (currentPrefs && mem::GetSize(currentPrefs) == kPrefsSize) return (*currentPrefs)->objectText;
  TextElement text{};
  text.font = DefaultFontNumber;
  text.size = 12;
  text.alignment = 1;
  text.color = 1;
  text.shadow.color = 1;
  return text;
}
