// The text element class. See text_class.h.
#include "text/elements/text_class.h"

#include <algorithm>
#include <cstring>

#include "document/notebook_services.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/rect_class.h"
#include "drawing/elements/tool_to_class.h"
#include "drawing/fonttable/font_table.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "drawkit/fonts.h"
#include "drawkit/selection_edits.h"
#include "drawkit/table_edit.h"
#include "drawkit/tracking.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "platform/graphics/port.h"
#include "platform/text/port_text.h"
#include "text/elements/bullet_class.h"
#include "text/rtf/rtf_attributes.h"
#include "text/elements/text_element_parts.h"
#include "text/format_runs.h"
#include "text/packed_text.h"
#include "text/text_element.h"
#include "text/text_layout.h"
#include "text/text_rotation.h"
#include "text/text_selection.h"
#include "text/text_defaults.h"

namespace {

// Carries out the messages sent to text elements: TXClass picks the handler by message and hands
// what it does not know to ElementClass. An element keeps its text packed in data, while an open,
// unpacked text is referred to by data2, and OpenTextOf is how the handlers here look for it.
// Handlers that unpack a temporary copy dispose of it themselves but leave an open text alone.
// Whoever replaces the packed text or the box must also drop the cached PDF, as ReplacePackedText
// and EAdjustTXObjectHeight do.
constexpr int32_t kPt = 256;
constexpr int32_t kClickBoxHeight = 60 * kPt, kClickBoxWidth = 375 * kPt;
constexpr int32_t kNarrow = 10 * kPt, kNarrowWidth = 300 * kPt;
constexpr int16_t kMinLineHeight = 18;

// Both ends count: 100 and 125 are master kinds, 99 and 126 are not.
bool IsMasterKind(int16_t kind) { return kind >= 100 && kind <= 125; }

// One line of the default text font: ascent + descent + leading + 2, at
// least 18 points.
int32_t DefaultLineHeight() {
  TextElement attributes = DefaultTextAttributes();
  gfx::TextFont(attributes.font);
  gfx::TextSize(attributes.size);
  txt::QDFontInfo info{};
  txt::GetFontInfo(&info);
  gfx::TextFont(0);
  gfx::TextSize(0);
  int32_t height = info.ascent + info.descent + info.leading + 2;
  return height < kMinLineHeight ? kMinLineHeight : height;
}

// Creates the element in the dragged rectangle, or in a default one after a plain click. Returns
// the new element's number plus one, as the base class does, and 0 on failure.
int16_t CreateProc(WindowRef window, TrackerRec* t, bool paste) {
  LargeRect r = t->feedback.defining;
  // Only a rectangle empty in both directions is a click and gets the box of 375 by 60 points. A
  // drag that is flat in one direction goes on to the minimum tests below.
  if (r.top == r.bottom && r.left == r.right) {
    r = {r.top, r.left, r.top + kClickBoxHeight, r.left + kClickBoxWidth};
  }
  // A drag up or to the left gives swapped edges, which must be put in order before width and
  // height are measured.
  NormalLRect(&r);
  // A width under 10 points is taken as not meant: a drag 5 points wide gives a box of 300. A
  // height under 10 points becomes one line of the default font.
  if (r.right - r.left < kNarrow) r.right = r.left + kNarrowWidth;
  if (r.bottom - r.top < kNarrow) r.bottom = r.top + DefaultLineHeight() * kPt;
  t->feedback.defining = t->feedback.bounds = r;
  // The base class makes a general element first; the lines after it turn that element into a text
  // one. The tracker must already hold the corrected rectangle.
  int16_t answer = int16_t(ElementClass(kMsgElementCreate, intptr_t(window), intptr_t(t)));
  if (answer <= 0) return 0;
  int16_t n = int16_t(answer - 1);
  Handle table = WindowElementTable(window);
  Handle packed = NewPackTXHandle(window, &r, nullptr);
  // The record is looked up only after the new text has been packed, so the pointer is not held
  // across that work.
  ElementRec* e = ElementAt(table, n);
  if (!e) return 0;
  e->attr.graphic.fillPattern = 1;
  e->attr.graphic.linePattern = 1;
  e->kind = kKindText;
  e->classProc = procs::RefOf(TXClass);
  e->origin.v = 0;
  e->defining = e->bounds = r;
  DeleteHandle(e->data);
  e->data = packed;
  e->data2 = 0;
  e->second = Handle();
  e->flags &= ~(kElemPDFValid | kElemSecondIsTable | kElemDataIsTable);
  // The element is complete by now, which the editor needs as it opens it by number.
  if (t->creating) TXEditProc(window, table, n, true, paste);
  return answer;
}

// Moves by the step from the tracker's previous point to its current one: 1000 to 1512 moves the
// box 512 units, or 2 points. Master elements stay put outside the template editor.
int16_t OffsetProc(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!e) return 0;
  if (IsMasterKind(e->kind) && !WindowIsTemplateEditor(window)) return 0;
  const TrackerRec* t = r->tracker;
  int32_t dh = t->currentPoint.h - t->previousPoint.h, dv = t->currentPoint.v - t->previousPoint.v;
  OffsetLRect(&e->bounds, dh, dv);
  OffsetLRect(&e->defining, dh, dv);
  // A freely rotated text also has bounds in its packed rotation record. They are renewed for the
  // new place with the angle kept, then read back so that the element and the record agree.
  if (IsFreeRotated(e) && SetRotationInfo(window, e, nullptr, kKeepAngle)) {
    TxRotationInfo info;
    if (ReadPackedRotation(e->data, &info)) e->defining = e->bounds = info.bounds;
  }
  return 1;
}

// Works on an unpacked copy and swaps the repacked text in at the end; if packing fails, the old
// text stays. Rich text is left as it is and answers 0.
int16_t SetFontProc(WindowRef window, ElementRec* e) {
  if (!e || !IsValidPackedTXHandle(e->data)) return 0;
  TxHandle tx = TXUnpack(window, e->data);
  if (!tx) return 0;
  if ((*tx)->flags & kTxRichText) {
    TXDispose(tx);
    return 0;
  }
  FmtRecord* runs = TXFormats(**tx);
  for (int16_t i = 0; runs && i < (*tx)->formatCount; i++) {
    // A run whose font has no entry in the table keeps its number.
    if (const FontTableEntry* entry = MatchFont(runs[i].font, textFontHandle)) runs[i].font = entry->local;
  }
  Handle packed = TXPack(tx);
  TXDispose(tx);
  if (packed) ReplacePackedText(e, packed);
  return 1;
}

int16_t GetAttribProc(AttributeMessageRecord* r) {
  // Cleared first, so an element whose text is not open reports zero attributes.
  r->text = {};
  if (r->element) {
    if (TxHandle open = OpenTextOf(r->element)) TXGetAlign(open, &r->text);
  }
  return 1;
}

// The parameter is the address of a Point in local window coordinates, and the element is the one
// whose number is in selectedChart. A click on an element with no open text does nothing but still
// returns 1.
int16_t ClickProc(WindowRef window, intptr_t parameter) {
  Handle info = WindowOtherInfo(window);
  if (!info || mem::GetSize(info) < int32_t(sizeof(OtherDrawData))) return 0;
  int16_t n = reinterpret_cast<const OtherDrawData*>(*info)->selectedChart;
  SetupDrawing(window, false);
  const ElementRec* e = ElementAt(WindowElementTable(window), n);
  TxHandle open = e ? OpenTextOf(e) : TxHandle();
  if (open) {
    Point local;
    std::memcpy(&local, reinterpret_cast<const void*>(parameter), sizeof local);
    LargePoint at;
    LocalToLarge(window, local, &at);
    TxClickInfo click{0, window, 1};
    TXClick(open, at.v, at.h, &click);
  }
  // Pairs with SetupDrawing and so runs whether or not a text was open.
  CleanupDrawing();
  return 1;
}

int16_t DeleteProc(WindowRef window, ElementMessageBlock* b) {
  if (ElementRec* e = b->element ? b->element : ElementAt(b->table, b->elementNumber)) {
    DiscardCachedPDF(e);
    // The open text must go before the base class deletes the element, since data2 is its only
    // link here. Clearing data2 keeps OpenTextOf from following a reference to a disposed text.
    if (TxHandle open = OpenTextOf(e)) TXDispose(open);
    e->data2 = 0;
  }
  return int16_t(ElementClass(kMsgDelete, intptr_t(window), intptr_t(b)));
}


// The fonts of the text into the font scan under way: every run of a plain
// text, every run of a rich one (its font found by name).
void CollectProc(WindowRef window, const ElementRec* e) {
  TxHandle tx = OpenTextOf(e);
  // An open text is preferred, as it may hold edits not yet packed. Only a copy unpacked here is
  // disposed of at the end.
  bool own = !tx;
  if (own) tx = TXUnpack(window, e->data);
  if (!tx) return;
  if ((*tx)->flags & kTxRichText) {
    txt::RichText rt;
    if (ReadRTFHandle(Handle((*tx)->text), &rt)) {
      Handle names = nullptr;
      for (const txt::RichRun& run : rt.runs) {
        uint8_t name[256] = {};
        // Builds a Pascal string, whose length byte limits the name to 255 characters.
        size_t n = std::min<size_t>(run.attrs.fontName.size(), 255);
        name[0] = uint8_t(n);
        std::memcpy(name + 1, run.attrs.fontName.data(), n);
        int16_t family = 0;
        uint8_t style = uint8_t((run.attrs.bold ? 1 : 0) | (run.attrs.italic ? 2 : 0));
        if (!GetFontNumber(name, &family)) {
          // The list of PostScript names is fetched only when a family lookup first fails, then
          // reused for the remaining runs and freed after the loop.
          if (!names) names = GetAllPSNames();
          uint8_t psStyle = 0;
          if (!names || !MatchPSFont(name, names, &family, &psStyle)) continue;
          // The style found through the PostScript name is added to the run's own: a bold run (1)
          // whose font matches as italic (2) is recorded as 3. A run that matches neither way is
          // skipped.
          style |= psStyle;
        }
        AddFontStyle(family, style, int16_t(run.attrs.size));
      }
      DeleteHandle(names);
    }
  } else if (const FmtRecord* runs = TXFormats(**tx)) {
    // Stops before the last format record: with a count of 3, records 0 and 1 are reported.
    for (int16_t i = 0; i + 1 < (*tx)->formatCount; i++) AddFontStyle(runs[i].font, runs[i].style, runs[i].size);
  }
  if (own) TXDispose(tx);
}

bool IsTextClassProc(ProcRef classProc) { return IsClassTX(classProc); }

}  // namespace

// Also gives 0 when the rotation record cannot be read.
int16_t TextAngle(const ElementRec* e) {
  TxRotationInfo info;
  return IsFreeRotated(e) && ReadPackedRotation(e->data, &info) ? info.angle : 0;
}

// A null class is refused before the comparisons, so it never counts as text.
bool IsClassTX(ProcRef classProc) {
  return classProc && (classProc == procs::RefOf(TXClass) || classProc == procs::RefOf(TXBulletClass));
}

// A nonzero data2 is not enough: the reference must also pass the handle check, otherwise the
// element counts as closed.
TxHandle OpenTextOf(const ElementRec* element) {
  if (!element || !element->data2) return TxHandle();
  TxHandle tx;
  tx.ref = element->data2;
  return IsValidHdl(tx) ? tx : TxHandle();
}

// Takes over the new handle. Passing the handle the element already holds is allowed: it is not
// freed, but the cached PDF is still dropped.
void ReplacePackedText(ElementRec* element, Handle packed) {
  Handle old = element->data;
  element->data = packed;
  if (old != packed) DeleteHandle(old);
  DiscardCachedPDF(element);
}

bool TXElementTextAttributes(WindowRef window, const ElementRec* element, TextElement* out) {
  if (!element) return false;
  TxHandle open = OpenTextOf(element);
  TxHandle tx = open ? open : ExtractTX(window, element, false);
  if (!tx) return false;
  GetSelAttrib(tx, out, nullptr);
  // An open text still belongs to the element, so only the extracted copy is disposed of.
  if (!open) TXDispose(tx);
  return true;
}

int16_t EditTextAsNew(WindowRef window, Handle table, int16_t n) {
  return TXEditProc(window, table, n, true, false);
}

// The TX is disposed of even when packing fails, so the caller must not use it again and must
// clear any data2 that refers to it. With a box top of 2560 and no origin, a view top of 2560
// becomes 0.
Handle StuffNDisposeTX(TxHandle tx, const LargeRect* rect, int32_t originV) {
  if (!tx) return Handle();
  TxRecord& rec = **tx;
  OffsetLRect(&rec.rects.view, -rect->left, -rect->top - originV);
  OffsetLRect(&rec.rects.dest, -rect->left, -rect->top - originV);
  rec.selStart = rec.selEnd = 0;
  rec.caretShown = rec.caretPlaced = 0;
  Handle packed = TXPack(tx);
  TXDispose(tx);
  return packed;
}

// Does nothing unless the text is open, because the height is measured from the open text.
void EAdjustTXObjectHeight(WindowRef window, ElementRec* e, bool always) {
  TxHandle open = OpenTextOf(e);
  if (!open) return;
  int32_t need = CalcTotalHeight(open) + e->origin.v;
  int32_t have = e->bounds.bottom - e->bounds.top;
  if (need < have && !always) return;
  LargeRect old = e->bounds;
  // Brings the box to the needed height plus 512 units. A need of 5120 in a box of 4096 grows it
  // by 1536 to 5632; with always set, a need of 3000 in a box of 5000 gives -1488, a shrink to
  // 3512. The element's two rectangles and the open text's two must all move by the same amount.
  int32_t grow = need - have + 2 * kPt;
  e->bounds.bottom += grow;
  e->defining.bottom += grow;
  (*open)->rects.view.bottom += grow;
  (*open)->rects.dest.bottom += grow;
  DiscardCachedPDF(e);
  InvalXRect(window, &e->bounds);
  // A text shorter than its box may shrink it, so the old area is redrawn too, to clear the strip
  // no longer covered.
  if (always && need < have) InvalXRect(window, &old);
}

// The meaning of the parameter depends on the message, so each case casts it to the record its
// sender passes. Creation and create-and-paste share CreateProc and differ only in the paste flag,
// just as the two resize messages differ in the group flag.
int32_t TXClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgSetAttrib: return TXAttribProc(window, reinterpret_cast<AttributeMessageRecord*>(parameter));
    case kMsgGetAttrib: return GetAttribProc(reinterpret_cast<AttributeMessageRecord*>(parameter));
    case kMsgElementDraw: return TXDrawElement(window, reinterpret_cast<ElementRec*>(parameter));
    case kMsgElementCreate: return CreateProc(window, reinterpret_cast<TrackerRec*>(parameter), false);
    case kMsgCreateAndPaste: return CreateProc(window, reinterpret_cast<TrackerRec*>(parameter), true);
    case kMsgDelete: return DeleteProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgHilite: return TXHiliteProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgSize: return TXSizeProc(window, reinterpret_cast<TrackerRec*>(parameter));
    case kMsgCollect: {
      const ElementMessageBlock* b = reinterpret_cast<const ElementMessageBlock*>(parameter);
      if (b && b->element) CollectProc(window, b->element);
      return 1;
    }
    case kMsgSelect: {
      const ElementMessageBlock* b = reinterpret_cast<const ElementMessageBlock*>(parameter);
      return TXEditProc(window, b->table, b->elementNumber, false, false);
    }
    case kMsgOffset: return OffsetProc(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgSetup: {
      TrackerRec* t = reinterpret_cast<TrackerRec*>(parameter);
      t->feedback.defining = t->previousRect;
      // While the mouse is tracked, the feedback is handled by the rectangle class instead of this
      // one.
      t->feedback.classProc = procs::RefOf(RectClass);
      return 1;
    }
    case kMsgSizeSetup: return TXSizeSetupProc(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgResize: return TXResizeProc(window, reinterpret_cast<TrackerMessageRecord*>(parameter), false);
    case kMsgGroupResize: return TXResizeProc(window, reinterpret_cast<TrackerMessageRecord*>(parameter), true);
    case kMsgRotate: return TXRotateProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgSetFont: {
      const ElementMessageBlock* b = reinterpret_cast<const ElementMessageBlock*>(parameter);
      return SetFontProc(window, b ? b->element : nullptr);
    }
    case kMsgMasterTextClick: return ClickProc(window, parameter);
    // Answered here so that the question does not reach the base class: text elements refuse to be
    // flipped.
    case kMsgCanFlip: return 0;
    default: return ElementClass(message, object, parameter);
  }
}

void InstallTextElementClasses() {
  SetKindClass(kKindText, procs::RefOf(TXClass));
  SetKindClass(uint16_t(kKindBulletText), procs::RefOf(TXBulletClass));
  // The current services are copied and one member is replaced, so the other creation hooks
  // installed earlier survive.
  CreationServices creation = *GetCreationServices();
  creation.isTextClass = IsTextClassProc;
  SetCreationServices(&creation);
}
