// The current text attributes of a drawing window (see text_attributes.h).
#include "drawing/window/text_attributes.h"

#include <cstring>

#include "drawkit/attrib_change.h"
#include "drawkit/element_table.h"
#include "platform/graphics/port.h"
#include "platform/windows/windows.h"
#include "drawing/window/attribute_changes.h"
#include "drawing/window/selection_summary.h"
#include "document/notebook_services.h"

// Keeps one shared record of text attributes, textStuff, which CalcTextProc fills and
// GetAttribProc copies out. The values come from the lone selected element's own text, or else
// from the window's selection summary. The copy ignores its window argument and hands over
// whatever was worked out last, so the calculation has to run first for the window that is meant.
TextElement textStuff{};

namespace {

ElementTextAttributesProc gElementText = nullptr;
constexpr int16_t kLastTextMasterKind = 105;

// Text elements, bullet texts and the text masters hold a text of their own.
bool HoldsOwnText(const ElementRec* e) {
  return e->kind == kKindText || e->kind == kKindBulletText ||
         (e->kind >= kKindMaster && e->kind <= kLastTextMasterKind);
}

}  // namespace

void SetElementTextAttributesProc(ElementTextAttributesProc proc) { gElementText = proc; }
bool ElementTextAttributesProcInstalled() { return gElementText != nullptr; }

int32_t CalcTextProc(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  // Without a complete info block textStuff keeps its earlier values, and the answer is still 1.
  if (!h || mem::GetSize(h) < int32_t(sizeof(OtherDrawData))) return 1;
  const OtherDrawData info = *reinterpret_cast<const OtherDrawData*>(*h);
  const ElementRec* e =
      info.oneSelected && info.singleSelected >= 0 ? ElementAt(WindowElementTable(window), info.singleSelected) : nullptr;
  // Reading into a local record keeps a failed reading from leaving textStuff half filled.
  TextElement own{};
  if (e && HoldsOwnText(e) && gElementText && gElementText(window, e, &own)) {
    textStuff = own;
    return 1;
  }
  textStuff = info.selectionText;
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
