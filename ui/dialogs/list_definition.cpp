// The general list definition: centred cell texts and inverted selections,
// or the plugged-in procedures.
#include "ui/dialogs/list_definition.h"

#include <cstring>

#include "drawkit/colors.h"
#include "foundation/handles.h"
#include "foundation/unitext.h"
#include "platform/graphics/quickdraw.h"
#include "platform/resources/resources.h"
#include "platform/text/port_text.h"

namespace {

ProcRef generalLDEF = 0;
LDEFDrawProc ldefDrawProc = nullptr;
LDEFHiliteProc ldefHiliteProc = nullptr;
Handle ldefHdl;

void HiliteLDEF(const Rect* rect, uint8_t selFlags) {
  if (ldefHiliteProc) {
    ldefHiliteProc(rect, selFlags);
    return;
  }
  ColorInvertRect(*rect);
}

void DrawLDEF(bool selected, const Rect* rect, int16_t offset, int16_t length, ListRec* list) {
  if (ldefDrawProc) {
    ldefDrawProc(selected, rect, offset, length, list);
    return;
  }
  gfx::EraseRect(*rect);
  if (list && length > 0 && IsValidHdl(list->cells) && offset >= 0 &&
      int32_t(offset) + length <= mem::GetSize(list->cells)) {
    unsigned char text[256];
    int16_t n = length > 255 ? 255 : length;
    text[0] = uint8_t(n);
    std::memcpy(text + 1, *list->cells + offset, size_t(n));
    int16_t width = UTF8StringWidth(text);
    txt::QDFontInfo info{};
    txt::GetFontInfo(&info);
    int h = (rect->left + rect->right - width) >> 1;
    int baseline = (rect->top + rect->bottom + info.ascent - info.descent) >> 1;
    Rect box{int16_t(baseline - info.ascent), int16_t(h), int16_t(baseline + info.descent + info.leading),
             int16_t(h + width + 1)};
    txt::TextBoxOptions options = DefaultTextBoxOptions();
    txt::DrawTextBoxInPort(reinterpret_cast<const char*>(text + 1), size_t(n), box, &options, nullptr);
  }
  if (selected) HiliteLDEF(rect, list ? list->selFlags : 0);
}

}  // namespace

ProcRef GetGeneralLDEFUPP() {
  if (!generalLDEF) generalLDEF = procs::RefOf(GeneralLDEF);
  return generalLDEF;
}

void DisposeLDEFUPP() { generalLDEF = 0; }

void GeneralLDEF(int16_t message, bool selected, const Rect* rect, Point, int16_t offset, int16_t length,
                 ListRec* list) {
  switch (message) {
    case kLDrawMsg: DrawLDEF(selected, rect, offset, length, list); break;
    case kLHiliteMsg:
      if (length > 0) HiliteLDEF(rect, list ? list->selFlags : 0);
      break;
    case kLCloseMsg:
      ldefDrawProc = nullptr;
      ldefHiliteProc = nullptr;
      break;
    default: break;
  }
}

int16_t InitLDEF(int16_t number, LDEFDrawProc draw, LDEFHiliteProc hilite) {
  ldefHdl = res::Get(FourCC("LDEF"), number);
  if (!ldefHdl || mem::GetSize(ldefHdl) < 6) return 0;
  mem::SetPurgeable(ldefHdl, false);
  ProcRef proc = GetGeneralLDEFUPP();
  std::memcpy(*ldefHdl + 2, &proc, sizeof proc);
  SetLDEFDrawNHiliteProc(draw, hilite);
  return 1;
}

void SetLDEFDrawNHiliteProc(LDEFDrawProc draw, LDEFHiliteProc hilite) {
  ldefDrawProc = draw;
  ldefHiliteProc = hilite;
}
