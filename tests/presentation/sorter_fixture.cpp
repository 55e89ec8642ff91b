// The started program over a notebook in the sorter's list view (see
// sorter_fixture.h).
#include "sorter_fixture.h"

#include <gtest/gtest.h>

#include "app/command_routing.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "foundation/dispatch.h"
#include "outline/outline_data.h"
#include "outline/outline_pages.h"
#include "outline/outline_texts.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/menus/menu_events.h"
#include "presentation/slide_list.h"
#include "presentation/sorter_drawing.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_state.h"

namespace sortertest {

// Input is reset first so that no button state left by a test is still set while the windows
// close, and the windows go before the base class tears down the program they run in.
void SorterView::TearDown() {
  ev::ResetInputState();
  // A bound of its own: a window that refuses to close fails the test
  // instead of keeping it here.
  for (int tries = 0; tries < 16; ++tries) {
    WindowRef w = GetCurrentDocumentWindow();
    if (!w) break;
    SendWindowMessage(w, kMsgClose, 0);
  }
  // An expectation rather than an assertion, since an assertion would return here and skip the
  // base teardown.
  EXPECT_FALSE(GetCurrentDocumentWindow()) << "a document window did not close";
  Shell::TearDown();
}

// The array of five takes a literal of exactly four characters and its terminator, so a code of
// another length does not compile.
OSStatus SorterView::Command(const char (&command)[5]) {
  return HandleCommandFromMenu(ev::Command{menus::kCommandFromMenu, FourCC(command), 0, 1, 0});
}

// A failed assertion returns from here only, and the calling test goes on unless it checks for the
// failure itself.
void SorterView::Open(int pages) {
  ASSERT_EQ(StartUp(), 0);
  ASSERT_EQ(Command("new "), ev::kNoErr);
  for (int i = 0; i < pages; ++i) ASSERT_EQ(Command("CVNS"), ev::kNoErr) << i;
  ASSERT_EQ(Command("GOLS"), ev::kNoErr);
  ASSERT_EQ(Count(), pages);
}

WindowRef SorterView::Window() const { return GetCurrentDocumentWindow(); }
int16_t SorterView::Count() const { return SlideListCount(gSorterList); }

std::string SorterView::Name(int16_t index) const {
  const SlideDataRec* s = SlideAt(gSorterList, index);
  // Names carry their length in the first byte; an index without a slide gives "?".
  return s ? std::string(reinterpret_cast<const char*>(s->name + 1), s->name[0]) : "?";
}

std::vector<std::string> SorterView::PageOrder() const {
  std::vector<std::string> out;
  Handle notebook = GetCurrentNoteBook();
  for (int16_t i = 0; i < NoteBookPtr(notebook)->drawingCount; ++i) {
    const DrawingRec* d = DrawingAtIndex(notebook, i);
    if (d && !(d->kind & kDrawingFamilyMask)) out.emplace_back(reinterpret_cast<const char*>(d->name + 1), d->name[0]);
  }
  return out;
}

std::vector<std::string> SorterView::Titles() const {
  std::vector<std::string> out;
  for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) {
    const OutlineItemRec* item = OutlineItemAt(gOut, i);
    if (!(item->flags & kOutlineTitle)) continue;
    // Room for the length byte and 64 characters, zeroed so that a title left unwritten reads as
    // empty.
    uint8_t title[65] = {0};
    GetOutlinerPTitle(title, 64, int16_t(item->pageID));
    out.emplace_back(reinterpret_cast<const char*>(title + 1), title[0]);
  }
  return out;
}

Point SorterView::RowPoint(int16_t index) const {
  Rect r = SorterRowRect(Window(), index);
  // A row from 20 to 36 with its left edge at 0 gives v 28, h 40.
  return Point{int16_t((r.top + r.bottom) / 2), int16_t(r.left + 40)};
}

void SorterView::ClickAt(Point local, uint32_t modifiers, int clicks) {
  WindowRef w = Window();
  Point global = win::LocalToGlobal(w, local);
  // The presses and releases are queued before the message is sent, because the handler runs
  // inside that call and nothing could post a release meanwhile. One message goes out however many
  // clicks are asked for; clickCount carries the number.
  for (int i = 0; i < clicks; ++i) {
    ev::PostMouseDown(global, modifiers);
    ev::PostMouseUp(global, modifiers);
  }
  ev::SetMouseState(global, true);
  WindowClickParams click{};
  click.where = local;
  click.modifiers = uint16_t(modifiers);
  click.clickCount = clicks;
  click.window = w;
  SendWindowMessage(w, kMsgContentClick, reinterpret_cast<intptr_t>(&click));
  // Events the handler did not take are dropped, or the next click or drag would find them.
  ev::FlushEvents(ev::kEveryEvent);
  ev::ResetInputState();
}

void SorterView::DragFrom(Point from, Point to, uint32_t modifiers) {
  WindowRef w = Window();
  Point a = win::LocalToGlobal(w, from), b = win::LocalToGlobal(w, to);
  ev::SetMouseState(a, true);
  for (int step = 1; step <= 6; ++step) {
    // Multiplying before dividing keeps short drags moving: over a distance of 4 the steps are 0,
    // 1, 2, 2, 3, 4, and the sixth lands exactly on the end point.
    Point p{int16_t(a.v + (b.v - a.v) * step / 6), int16_t(a.h + (b.h - a.h) * step / 6)};
    ev::PostMouseMoved(p, 0);
  }
  ev::PostMouseUp(b, 0);
  WindowClickParams click{};
  // The message takes the press in window coordinates, while the queued moves and release are
  // global.
  click.where = from;
  click.modifiers = uint16_t(modifiers);
  click.clickCount = 1;
  click.window = w;
  SendWindowMessage(w, kMsgContentClick, reinterpret_cast<intptr_t>(&click));
  ev::FlushEvents(ev::kEveryEvent);
  ev::ResetInputState();
}

cairo_surface_t* SorterView::Render() const {
  WindowRef w = Window();
  gfx::Port port = win::GetWindowPort(w);
  gfx::SetPort(port);
  SendWindowMessage(w, kMsgDraw, 0);
  cairo_surface_t* s = gfx::GetPortSurface(port);
  cairo_surface_flush(s);
  int width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
  // The port's surface changes with later drawing, so the caller gets pixels of its own, without
  // alpha.
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(copy);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return copy;
}

}  // namespace sortertest
