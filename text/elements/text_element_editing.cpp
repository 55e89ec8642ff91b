// Editing text elements: the element's text, turned into rich text when it
// is not yet, is handed to the rich-text editor laid over the element's
// unrotated box; the edited text and the editor's size come back and the
// box, the packed text and the turn are rebuilt. Changing the text
// attributes of a whole element goes the same way without a window. After
// an edit an element left empty is removed (TossEmptyTX).
#include <cstring>

#include "document/notebook_services.h"
#include "drawing/elements/element_class.h"
#include "drawing/tools/tool_palette.h"
#include "drawing/window/drawing_tools.h"
#include "drawing/window/draw_undo.h"
#include "drawkit/rotation.h"
#include "drawkit/element_loop.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/handles.h"
#include "platform/encoding/encoding.h"
#include "platform/memory/owned_handle.h"
#include "text/elements/text_class.h"
#include "text/elements/text_element_parts.h"
#include "text/packed_text.h"
#include "text/rtf/rtf_attributes.h"
#include "text/rtf/rtf_editor.h"
#include "text/rtf/rtf_from_styled.h"
#include "text/rtf/rtf_strings.h"
#include "text/text_element.h"
#include "text/text_rotation.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/undo.h"
#include "sheet/cell_entry.h"

namespace {

constexpr uint32_t kUTF8Encoding = 0x08000100;
constexpr int32_t kPackedRecordAt = 26;   // the TxRecord inside a packed text

OtherDrawData* InfoOf(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  return h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<OtherDrawData*>(*h) : nullptr;
}

void SetEditedElement(WindowRef window, int16_t n) {
  if (OtherDrawData* info = InfoOf(window)) info->selectedChart = n;
}

double ZoomOf(WindowRef window) {
  const LargeWindowView* v = GetWindowView(window);
  return v && v->zoomNumerator > 0 && v->zoomDenominator > 0 ? double(v->zoomNumerator) / v->zoomDenominator : 1.0;
}

// The flags word of the record inside a version-3 packed text.
bool PackedFlags(Handle packed, uint16_t* flags) {
  int32_t size = 0;
  const char* p = ValidBlock(packed, &size);
  if (!p || size < kPackedHeadSize || uint8_t(p[0]) != kPackedTextVersion) return false;
  std::memcpy(flags, p + kPackedRecordAt + 4, 2);
  return true;
}
void SetPackedFlags(Handle packed, uint16_t flags) {
  uint16_t old;
  if (PackedFlags(packed, &old)) std::memcpy(*packed + kPackedRecordAt + 4, &flags, 2);
}

// The element's box as it is now, in local pixels, and the large rectangle
// of a local top-left with a pixel size, its top-left kept exactly.
LargeRect NewBox(WindowRef window, const LargeRect& old, Point topLeft, Point size) {
  Rect local{topLeft.v, topLeft.h, int16_t(topLeft.v + size.v), int16_t(topLeft.h + size.h)};
  LargeRect r;
  RectToLargeRect(window, &local, &r);
  OffsetLRect(&r, old.left - r.left, old.top - r.top);
  return r;
}

void SetBoxOfText(TxHandle tx, const LargeRect& box) {
  LargeRect at0 = {0, 0, box.bottom - box.top, box.right - box.left};
  (*tx)->rects.view = at0;
  (*tx)->rects.dest = at0;
}

bool TextIsEmpty(TxHandle tx) {
  if (!((*tx)->flags & kTxRichText)) return (*tx)->length < 2;
  const std::optional<txt::RichText> rt = CreateRTFString(tx);
  return !rt || rt->text.empty();
}

}  // namespace

namespace {

// The editor works on the unrotated box; the turn is parked in a record: the
// packed text's own for a free turn, a new one (returned) for a quarter turn.
Handle ParkRotation(WindowRef window, ElementRec* e) {
  uint32_t parked = e->flags & kElemRotationBits;
  if (!parked) return nullptr;
  bool freeTurn = IsFreeRotated(e);
  Handle quarterRecord = nullptr;
  InvalXRect(window, &e->bounds);
  LargeRect r = e->bounds;
  UnrotateLR(e, &r);
  TxRotationInfo info;
  if (freeTurn && ReadPackedRotation(e->data, &info)) {
    info.flags = (info.flags & ~kElemRotationBits) | parked | kRotParked;
    WritePackedRotation(e->data, info);
  } else if (!freeTurn) {
    quarterRecord = mem::NewClearHandle(int32_t(sizeof(TxRotationInfo)));
    if (quarterRecord) {
      std::memset(&info, 0, sizeof info);
      info.flags = parked | kRotParked;
      std::memcpy(*quarterRecord, &info, sizeof info);
    }
  }
  e->bounds = e->defining = r;
  e->flags &= ~kElemRotationBits;
  return quarterRecord;
}

// The turn parked while editing, read back from the text's rotation record;
// a quarter turn's record has done its work and goes.
TxRotationInfo ParkedRotationOf(TxHandle tx, Handle* quarterRecord) {
  if (*quarterRecord) (*tx)->rotation = quarterRecord->ref;
  Handle record = Handle((*tx)->rotation);
  TxRotationInfo parkedInfo;
  std::memset(&parkedInfo, 0, sizeof parkedInfo);
  if (record && mem::GetSize(record) >= int32_t(sizeof parkedInfo)) std::memcpy(&parkedInfo, *record, sizeof parkedInfo);
  constexpr uint32_t kQuarterParked = kRotParked | kElemQuarterTurnOnly | kElemRotated;
  if ((parkedInfo.flags & kQuarterParked) == kQuarterParked && (parkedInfo.flags & kElemQuarterTurnMask)) {
    DeleteHandle(record);
    (*tx)->rotation = 0;
    *quarterRecord = Handle();
  }
  return parkedInfo;
}

// The parked turn given back to the edited element, its bounds turned again.
void RestoreRotation(WindowRef window, ElementRec* e, const TxRotationInfo& parkedInfo) {
  if (!(parkedInfo.flags & kRotParked)) return;
  InvalXRect(window, &e->bounds);
  e->flags = (e->flags & ~kElemRotationBits) | (parkedInfo.flags & kElemRotationBits);
  if (IsFreeRotated(e)) {
    LargeRect b = e->bounds;
    if (SetRotationInfo(window, e, &b, parkedInfo.angle)) {
      TxRotationInfo info;
      if (ReadPackedRotation(e->data, &info)) {
        info.flags &= ~uint32_t(0x000C0046);
        WritePackedRotation(e->data, info);
        e->bounds = info.bounds;
      }
    }
  } else {
    uint32_t turn = e->flags & kElemQuarterTurnMask;
    if (turn == kElemTurn90 || turn == kElemTurnMinus90) UnrotateLR(e, &e->bounds);
  }
  e->defining = e->bounds;
}

// The text of element n edited in the rich-text editor over its box; the
// edited text, its new box and its turn given back to the element.
void EditElementText(WindowRef window, Handle table, int16_t n, TxHandle tx, bool ownText, bool isNew, bool paste,
                     Handle quarterRecord) {
  ElementRec* e = ElementAt(table, n);
  bool wasRich = (*tx)->flags & kTxRichText;
  SetEditedElement(window, n);
  Rect local;
  LargeRectToRect(window, &e->bounds, &local);
  Point global = win::LocalToGlobal(window, Point{local.top, local.left});
  bool useFont = false;
  if (!wasRich) {
    useFont = isNew && !paste;
    MakeRTFFromTXHandle(tx);
  }
  bool plain = !((*tx)->flags & kTxRichText);
  Point size{int16_t(local.bottom - local.top), int16_t(local.right - local.left)};
  (*tx)->flags |= kTxInEditor;
  if (quarterRecord) (*tx)->rotation = quarterRecord.ref;
  e->flags |= kElemBeingEdited;
  FmtRecord fontRun;
  std::memset(&fontRun, 0, sizeof fontRun);
  if (useFont)
    if (const FmtRecord* runs = TXFormats(**tx)) fontRun = runs[0];
  Handle text = Handle((*tx)->text);
  bool confirmed = EditRTF(window, &text, global, &size, ZoomOf(window), plain, kUTF8Encoding, isNew, paste,
                           useFont, &fontRun);
  if (confirmed) {
    SetDirty(1);
  } else if (!isNew) {
    CommitUndo(window);
  }
  e = ElementAt(table, n);
  e->flags &= ~kElemBeingEdited;
  (*tx)->text = text.ref;
  DiscardCachedPDF(e);
  (*tx)->flags &= uint16_t(~kTxInEditor);
  (*tx)->length = mem::GetSize(text);

  InvalXRect(window, &e->bounds);
  LargeRect box = NewBox(window, e->bounds, Point{local.top, local.left}, size);
  e->defining = e->bounds = box;
  SetBoxOfText(tx, box);
  const TxRotationInfo parkedInfo = ParkedRotationOf(tx, &quarterRecord);
  InvalLRect(window, &box);
  (*tx)->flags |= kTxEditedFlag;
  mem::OwnedHandle packed(TXPack(tx), &DeleteHandle);
  if (ownText) TXDispose(tx);
  e = ElementAt(table, n);
  if (confirmed && packed) {
    ReplacePackedText(e, packed.Release());
  } else {
    uint16_t flags;
    if (PackedFlags(e->data, &flags)) SetPackedFlags(e->data, flags | kTxEditedFlag);
  }
  e->data2 = 0;
  RestoreRotation(window, e, parkedInfo);
  InvalXRect(window, &e->bounds);
  SetEditedElement(window, -1);
}

}  // namespace

int16_t TXEditProc(WindowRef window, Handle table, int16_t n, bool isNew, bool paste) {
  ElementRec* e = ElementAt(table, n);
  if (!e) return 0;
  SetToolPalette(window, kToolArrow);
  e->flags |= kElemSelected;
  if (!isNew) SaveDrawUndo(window, kUndoAttributes);
  gAllowInterrupt = 0;
  e = ElementAt(table, n);
  Handle quarterRecord = ParkRotation(window, e);

  int8_t state = mem::GetState(table);
  mem::Lock(table);
  TxHandle open = OpenTextOf(e);
  TxHandle tx = open ? open : ExtractTX(window, e, true);
  mem::SetState(table, state);
  if (tx) EditElementText(window, table, n, tx, !open, isNew, paste, quarterRecord);
  TossEmptyTX(window);
  return tx ? 1 : 0;
}

int16_t TXAttribProc(WindowRef window, AttributeMessageRecord* r) {
  ElementRec* e = r ? r->element : nullptr;
  if (!e) return 0;
  TxHandle open = OpenTextOf(e);
  TxHandle tx = open ? open : ExtractTX(window, e, true);
  if (!tx) return 1;
  bool wasRich = (*tx)->flags & kTxRichText;
  e->data2 = tx.ref;
  Rect local;
  LargeRectToRect(window, &e->bounds, &local);
  Point size{int16_t(local.bottom - local.top), int16_t(local.right - local.left)};
  if (!wasRich) MakeRTFFromTXHandle(tx);
  Handle text = Handle((*tx)->text);
  bool changed = ((*tx)->flags & kTxRichText) && SetRTFTextAttributes(&r->text, nullptr, long(r->mask), &text, &size);
  if (changed) {
    (*tx)->text = text.ref;
    (*tx)->length = mem::GetSize(text);
    InvalXRect(window, &e->bounds);
    LargeRect box = NewBox(window, e->bounds, Point{local.top, local.left}, size);
    e->defining = e->bounds = box;
    SetBoxOfText(tx, box);
    InvalLRect(window, &box);
    Handle packed = TXPack(tx);
    if (packed) ReplacePackedText(e, packed);
  }
  // A refused change leaves the packed text as it was and no text open.
  if (!open) TXDispose(tx);
  e->data2 = open ? open.ref : 0;
  return 1;
}

namespace {
TextElementServices gTextElementServices{};
}  // namespace

void SetTextElementServices(const TextElementServices* services) {
  gTextElementServices = services ? *services : TextElementServices{};
}
const TextElementServices& TextElementServicesNow() { return gTextElementServices; }

void TossEmptyTX(WindowRef window) {
  Handle table = WindowElementTable(window);
  const ElementTableHeader* h = TableHeader(table);
  int16_t n = h ? h->last : -1;
  for (int32_t steps = 0; n >= 0 && steps < kMaxElements; steps++) {
    const ElementRec* e = ElementAt(table, n);
    if (!e) return;
    if (IsClassTX(e->classProc)) break;
    n = e->previous;
  }
  ElementRec* e = ElementAt(table, n);
  if (!e) return;
  uint16_t flags;
  if (!PackedFlags(e->data, &flags) || !(flags & kTxEditedFlag)) return;
  SetPackedFlags(e->data, uint16_t(flags & ~kTxEditedFlag));
  TxHandle tx = TXUnpack(window, e->data);
  if (!tx) return;
  bool empty = TextIsEmpty(tx);
  TXDispose(tx);
  if (!empty) return;
  e = ElementAt(table, n);
  if (TxHandle open = OpenTextOf(e)) TXDispose(open);
  e->data2 = 0;
  const TextElementServices& services = TextElementServicesNow();
  if (CallEntry(services, &TextElementServices::restoreProtoToMaster, window, table, n)) return;
  ElementMessageBlock block{};
  block.window = window;
  block.table = table;
  block.element = e;
  block.elementNumber = n;
  TXClass(kMsgDelete, intptr_t(window), intptr_t(&block));
}
