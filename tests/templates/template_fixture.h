// The set-up of the template tests: the program started headless with a new
// notebook and a drawing page in front, and helpers that put text, chart and
// picture items on a table and masters on a template table.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "app/command_routing.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawing/elements/rect_class.h"
#include "drawkit/element_table.h"
#include "foundation/dispatch.h"
#include "sheet/cell_entry.h"
#include "platform/graphics/port.h"
#include "platform/menus/menu_events.h"
#include "shell_fixture.h"
#include "templates/masters.h"
#include "templates/template_apply.h"
#include "text/elements/text_class.h"
#include "text/packed_text.h"
#include "text/rtf/rtf_attributes.h"
#include "text/styled_text.h"
#include "text/text_element.h"
#include "tests/support/reference_images.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_state.h"

namespace templatetest {

constexpr int32_t kPt = 256;
constexpr int32_t kPageHeight = 720 * kPt;

class Notebook : public shelltest::Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    ASSERT_EQ(StartUp(), 0);
    ASSERT_EQ(Command("new "), ev::kNoErr);
    ASSERT_EQ(Command("CVNS"), ev::kNoErr);  // a drawing page in front
    window = GetCurrentDocumentWindow();
    ASSERT_TRUE(window);
  }
  void TearDown() override {
    if (templ) DisposeElemTable(templ);
    if (page && page != WindowElementTable(window)) DisposeElemTable(page);
    ev::ResetInputState();
    // Closed without the question whether to save it.
    for (int tries = 0; tries < 4 && GetCurrentDocumentWindow(); ++tries) {
      SetDirty(0);
      Command("clos");
    }
    EXPECT_FALSE(GetCurrentDocumentWindow());
    Shell::TearDown();
  }
  static OSStatus Command(const char (&command)[5]) {
    return HandleCommandFromMenu(ev::Command{menus::kCommandFromMenu, FourCC(command), 0, 1, 0});
  }
  // Fresh tables for the page (or the page shown) and the template.
  void MakeTables(bool shownPage = false) {
    if (shownPage) page = WindowElementTable(window);
    else ASSERT_TRUE(MakeNewElemTable(&page));
    ASSERT_TRUE(MakeNewElemTable(&templ));
  }
  int16_t AddText(Handle* table, const char* text, int top, int left, int bottom, int right,
                  int16_t kind = kKindText, ProcRef cls = procs::RefOf(TXClass)) {
    int16_t n = MakeNewElement(window, table, kind, cls);
    ElementRec* e = ElementAt(*table, n);
    SetLRect(&e->bounds, top * kPt, left * kPt, bottom * kPt, right * kPt);
    e->defining = e->bounds;
    e->flags |= kElemText;
    e->flags &= ~kElemSelected;
    EXPECT_TRUE(InitATXClassObject(window, *table, n, text));
    return n;
  }
  int16_t AddMaster(int16_t kind, int top, int left, int bottom, int right) {
    return AddText(&templ, "Master", top, left, bottom, right, kind, procs::RefOf(MasterClass));
  }
  // A three-dimensional chart stand-in: moved, never rebuilt.
  int16_t AddChart(Handle* table, int top, int left, int bottom, int right) {
    int16_t n = MakeNewElement(window, table, kKindChart3D, procs::RefOf(RectClass));
    ElementRec* e = ElementAt(*table, n);
    SetLRect(&e->bounds, top * kPt, left * kPt, bottom * kPt, right * kPt);
    e->defining = e->bounds;
    e->flags &= ~kElemSelected;
    return n;
  }
  ElementRec* At(int16_t n) const { return ElementAt(page, n); }
  // The element numbers of the page table of a kind, in drawing order.
  std::vector<int16_t> OfKind(int16_t kind) const {
    std::vector<int16_t> out;
    const ElementTableHeader* h = TableHeader(page);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(page, n)->next)
      if (ElementAt(page, n)->kind == kind) out.push_back(n);
    return out;
  }
  std::string TextOf(int16_t n) const {
    TxHandle tx = TXUnpack(window, At(n)->data);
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
  bool Apply(bool isNew) {
    return CopyTemplateTo(window, &page, kPageHeight, ShownDrawingID(window), templ, isNew);
  }

  // The window drawn whole into its port: the port's surface.
  static cairo_surface_t* Drawn(WindowRef w) {
    gfx::Port port = win::GetWindowPort(w);
    gfx::SetPort(port);
    win::InvalWindowRect(w, win::GetWindowPortBounds(w));
    SendWindowMessage(w, kMsgDraw, 0);
    cairo_surface_t* s = gfx::GetPortSurface(port);
    cairo_surface_flush(s);
    return s;
  }
  // The window drawn into its port, compared loosely with a reference of
  // this folder; the picture is written beside the build for a look.
  static void LookAt(WindowRef w, const std::string& name) {
    cairo_surface_t* s = Drawn(w);
    int width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
    cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(shot);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    EXPECT_LT(refimages::CompareWithReference(shot, std::string(QP_TEST_DATA) + "/" + name,
                                              std::string(QP_BUILD_DIR) + "/" + name, 64)
                  .farFraction,
              0.02)
        << name;
    cairo_surface_destroy(shot);
  }

  WindowRef window = 0;
  Handle page, templ;
};

}  // namespace templatetest
