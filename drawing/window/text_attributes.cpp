// The current text attributes of a drawing window (see text_attributes.h).
#include "drawing/window/text_attributes.h"

#include <cstring>

#include "drawkit/attrib_change.h"
#include "platform/graphics/port.h"
#include "platform/windows/windows.h"
#include "drawing/window/attribute_changes.h"
#include "drawing/window/selection_summary.h"
#include "document/notebook_services.h"

TextElement textStuff{};

int32_t CalcTextProc(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  if (h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)))
    textStuff = reinterpret_cast<const OtherDrawData*>(*h)->selectionText;
  return 1;
}

int32_t GetAttribProc(WindowRef, AttribChangeRec* record) {
  if (!record) return 0;
  std::memcpy(&record->text, &textStuff, sizeof textStuff);
  return 1;
}

int32_t SetTextAttribProc(WindowRef window, AttribChangeRec* record) {
  if (!record) return 0;
  SetAllText(window, record);
  GetSelectedInfo(window);
  gfx::SetPort(win::GetWindowPort(window));
  return 1;
}
