// The text element class: kind 34, a drawing element whose contents are one
// styled text kept packed in its data handle (text_element.h). TXClass
// handles the messages that concern the text -- creation, drawing, editing,
// attributes, moves, rotation and sizing, font renumbering -- and passes
// every other message to the base element class. The bullet text class
// (bullet_class.h) is its subclass.
//
// While an operation holds the text open it lives unpacked, in page
// coordinates, in the element's data2 field (the open text); the element's
// second handle caches the PDF of its rich text for drawing, valid while
// kElemPDFValid is set (drawkit/cached_pdf.h).
#pragma once

#include <cstdint>

#include "drawkit/cached_pdf.h"
#include "drawkit/element_table.h"
#include "platform/memory/procs.h"
#include "text/styled_text.h"

// Element flags of the text classes.
enum : uint32_t {
  kElemSilhouette = 0x00004000,
  kElemBeingEdited = 0x00010000,
  kElemOldText = 0x00020000,
};
// Flag set in the packed text's record when an edit changed it; the empty
// text check after editing reads and clears it.
constexpr uint16_t kTxEditedFlag = 0x2000;
// The open text's record is being edited in the rich-text editor.
constexpr uint16_t kTxInEditor = 0x8000;

int32_t TXClass(int32_t message, intptr_t object, intptr_t parameter);

// True for the text element class and the bullet text class.
bool IsClassTX(ProcRef classProc);
// The element's open text, null when none is held open.
TxHandle OpenTextOf(const ElementRec* element);
// Moves the TX's rectangles back to be relative to rect's top-left (and the
// origin's vertical part), clears its selection, packs and disposes of it;
// the packed handle, null when packing failed.
Handle StuffNDisposeTX(TxHandle tx, const LargeRect* rect, int32_t originV);
// Grows the element's box (and its open text) to the text plus two points;
// with always clear a box already taller than its text is left alone.
void EAdjustTXObjectHeight(WindowRef window, ElementRec* element, bool always);
// Replaces the element's packed text, freeing the old one, and drops the
// cached PDF.
void ReplacePackedText(ElementRec* element, Handle packed);
// Opens text element n in the editor as a text just made: all of it
// selected, so that what is typed replaces it; 1 when the editor ran.
int16_t EditTextAsNew(WindowRef window, Handle table, int16_t n);

// The text attributes at the selection of the element's text: its open
// text, or its packed text unpacked for the reading; false when it holds
// none. The drawing window's current text attributes come from here.
bool TXElementTextAttributes(WindowRef window, const ElementRec* element, TextElement* out);

// What the templates do for text elements that follow a placeholder.
struct TextElementServices {
  // Turns the emptied text element n, made from a placeholder, back into
  // that placeholder; 1 when it did. Null, or 0: the element is deleted.
  int16_t (*restoreProtoToMaster)(WindowRef window, Handle table, int16_t n);
};
void SetTextElementServices(const TextElementServices* services);
const TextElementServices& TextElementServicesNow();

// Start-up: kinds 34 and 49 get their classes (so elements read from files
// get them too), the creation drivers learn which classes are text, and
// the rotate command learns the text element's own angle.
void InstallTextElementClasses();
// The angle a freely rotated text element holds in its own record; 0 when
// it is not rotated so.
int16_t TextAngle(const ElementRec* element);

// The text's part of the drawing undo of a resize or rotation: a copy of
// the rotation record of its packed text (null when it is not turned), and
// the putting back of the saved box and rotation, which exchanges the
// saved copy and flags for the current ones.
Handle SaveTXRotation(const ElementRec* element);
void ResizeBackTXClass(WindowRef window, Handle table, int16_t number, const LargeRect* savedBounds, Handle* rotation,
                       uint32_t* flags);
