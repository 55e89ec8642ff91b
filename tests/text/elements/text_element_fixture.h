// The set-up of the text element tests: the drawing window of the element
// tests (300 x 200 pixels at 1:1, so pixels are points) with a state record
// and an other-info record, the text engine, Quartz drawing on, the text
// element classes installed, and helpers to make text elements and to post
// the rich-text editor's commands and typing.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "drawing/elements/tool_to_class.h"
#include "drawing/window/quartz_bracket.h"
#include "drawkit/rotation.h"
#include "drawkit/selection_edits.h"
#include "foundation/handles.h"
#include "platform/events/events.h"
#include "platform/events/input.h"
#include "platform/scrap/scrap.h"
#include "tests/support/posted_command.h"
#include "platform/text/rich_text.h"
#include "platform/windows/screens.h"
#include "tests/drawing/elements/element_fixture.h"
#include "text/elements/text_class.h"
#include "text/packed_text.h"
#include "text/rtf/rtf_attributes.h"
#include "text/rtf/rtf_editor.h"
#include "text/text_element.h"
#include "text/text_rotation.h"
#include "ui/windows/quartz_glue.h"
#include "ui/windows/window_state.h"
#include "text/text_defaults.h"

namespace textelfix {

constexpr int32_t kPt = 256;

struct TextElementTest : elemfix::ElementTest {
  Handle state, info;
  static inline Handle otherInfo;

  static Handle InfoOf(WindowRef) { return otherInfo; }

  void SetUp() override {
    ElementTest::SetUp();
    TXInit();
    MakeUtilityTX();
    state = mem::NewClearHandle(int32_t(sizeof(WStateData)));
    win::SetWRefCon(window, state.ref);
    info = otherInfo = mem::NewClearHandle(int32_t(sizeof(OtherDrawData)));
    reinterpret_cast<OtherDrawData*>(*info)->selectedChart = -1;
    static const DrawWindowServices services = {InfoOf, nullptr, TableOf, nullptr};
    SetDrawWindowServices(&services);
    initQuartzCFMDrawing();
    SetQuartzAvailable(true);
    InstallTextElementClasses();
    SetLRect(&LUpdateRect, 0, 0, 200 * kPt, 300 * kPt);
    ev::ResetBeepCount();
    win::ResetScreens();
  }
  void TearDown() override {
    ev::FlushEventQueue();
    ev::ResetInputState();
    CRTFTextEditor::DoneWithRTFEditor();
    SetKindClass(kKindText, 0);
    SetKindClass(uint16_t(kKindBulletText), 0);
    SetRotateServices(nullptr);
    win::SetWRefCon(window, 0);
    mem::DisposeHandle(state);
    mem::DisposeHandle(info);
    otherInfo = Handle();
    TXShutdown();
    LUpdateRect = LargeEmptyRect;
    ElementTest::TearDown();
  }

  // A text element of the text in a box of points, as a new element gets it.
  int16_t AddText(const char* text, int top, int left, int bottom, int right) {
    int16_t n = MakeNewElement(window, &table, kKindText, procs::RefOf(TXClass));
    ElementRec* e = Element(n);
    SetLRect(&e->bounds, top * kPt, left * kPt, bottom * kPt, right * kPt);
    e->defining = e->bounds;
    std::memset(&e->attr.graphic, 0, sizeof e->attr.graphic);
    e->attr.graphic.fillPattern = 1;
    e->attr.graphic.linePattern = 1;
    EXPECT_TRUE(InitATXClassObject(window, table, n, text));
    return n;
  }
  TxRotationInfo Rotation(int16_t n) {
    TxRotationInfo r;
    std::memset(&r, 0, sizeof r);
    EXPECT_TRUE(ReadPackedRotation(Element(n)->data, &r));
    return r;
  }
  // The element's text as a reader sees it: RTF read, or the plain bytes.
  std::string TextOf(int16_t n) {
    TxHandle tx = TXUnpack(window, Element(n)->data);
    if (!tx) return "<none>";
    std::string out;
    if ((*tx)->flags & kTxRichText) {
      txt::RichText rt;
      if (ReadRTFHandle(Handle((*tx)->text), &rt)) for (char16_t c : rt.text) out += char(c);
    } else {
      out.assign(*Handle((*tx)->text), size_t((*tx)->length));
    }
    TXDispose(tx);
    return out;
  }
  static void PostCommand(uint32_t id) { posted::PostCommand(id); }
  // Sends the attribute change of every text attribute, the defaults at the
  // size given.
  int16_t SetTextSize(int16_t n, uint8_t size) {
    AttributeMessageRecord r{};
    r.window = window;
    r.element = Element(n);
    r.mask = kAttrEverything;
    r.text = DefaultTextAttributes();
    r.text.size = size;
    return Send(n, kMsgSetAttrib, intptr_t(&r));
  }
  // The text's attributes as the rich-text reader finds them at its start.
  TextElement AttributesOf(int16_t n) {
    TextElement got{};
    RTFFontDescriptor descriptor{};
    TxHandle tx = TXUnpack(window, Element(n)->data);
    if (!tx) return got;
    GetRTFTextAttributes(&got, &descriptor, Handle((*tx)->text));
    TXDispose(tx);
    return got;
  }

  int16_t Send(int16_t n, int16_t message, intptr_t parameter) {
    return SendElementMessage(Element(n), message, window, parameter);
  }
  int16_t Rotate(int16_t n, int16_t code) {
    ElementMessageBlock b{};
    b.window = window;
    b.table = table;
    b.element = Element(n);
    b.elementNumber = n;
    b.messageWord = code;
    return Send(n, kMsgRotate, intptr_t(&b));
  }
  int16_t Edit(int16_t n) {
    ElementMessageBlock b{};
    b.window = window;
    b.table = table;
    b.element = Element(n);
    b.elementNumber = n;
    return Send(n, kMsgSelect, intptr_t(&b));
  }
  // Creates a text element as the text tool does, from a tracked rectangle
  // of points (top-left equal to bottom-right: a click).
  int16_t Create(int top, int left, int bottom, int right, bool startEditing, bool paste = false) {
    TrackerRec t;
    NewTrackerObject(&t);
    SetLRect(&t.rect, top * kPt, left * kPt, top * kPt, left * kPt);
    t.previousRect = t.rect;
    t.feedback.classProc = procs::RefOf(TXClass);
    SendClassMessage(procs::RefOf(TXClass), kMsgSetup, window, intptr_t(&t));
    SetLRect(&t.feedback.defining, top * kPt, left * kPt, bottom * kPt, right * kPt);
    t.creating = startEditing ? 1 : 0;
    int16_t answer = SendClassMessage(procs::RefOf(TXClass), paste ? kMsgCreateAndPaste : kMsgElementCreate,
                                      window, intptr_t(&t));
    DeleteHandle(t.feedback.data);
    return int16_t(answer - 1);
  }
  // Puts the text on the clipboard and creates an element by paste at a
  // click of the point, the editor confirmed; -1 when the clipboard refuses.
  int16_t CreateByPaste(const std::u16string& text, int top, int left) {
    if (scrap::Clear() != 0 ||
        scrap::Put(scrap::Current(), scrap::kUnicodeTextFlavor, text.data(), int32_t(text.size() * 2)) != 0)
      return -1;
    PostCommand(ev::Code("ok  "));
    int16_t n = Create(top, left, top, left, true, true);
    scrap::Clear();
    return n;
  }
};

}  // namespace textelfix
