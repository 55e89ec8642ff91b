// Drags: promised flavours made on first request, sender-only flavours kept
// inside the program, and posted paths carried over windows with their
// tracking and receive handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/drag/drag.h"
#include "platform/graphics/quickdraw.h"
#include "tests/support/reference_images.h"
#include "tests/platform/windows/window_fixture.h"


namespace {

constexpr drag::FlavorType kText = 0x54455854, kPDF = 0x50444620, kOwn = 0x51505248;

struct Drags : WindowFixture {
  static std::string trace;
  static int sends;
  drag::DragRef d = 0;
  void SetUp() override {
    WindowFixture::SetUp();
    trace.clear();
    sends = 0;
    drag::ClearPostedPaths();
    d = drag::NewDrag();
  }
  void TearDown() override {
    drag::DisposeDrag(d);
    WindowFixture::TearDown();
  }
  static OSErr Send(drag::FlavorType type, void*, drag::ItemRef item, drag::DragRef drag) {
    ++sends;
    return type == kPDF ? drag::SetItemFlavorData(drag, item, type, "%PDF", 4) : OSErr(0);
  }
  static OSErr Tracking(int16_t message, WindowRef, void* name, drag::DragRef drag) {
    uint32_t attributes = 0;
    drag::GetDragAttributes(drag, &attributes);
    trace += static_cast<const char*>(name) + std::to_string(message) + "/" + std::to_string(attributes) + " ";
    if (message == drag::kInWindow) {   // pins the mouse to a 10-pixel grid
      Point m;
      drag::GetDragMouse(drag, &m, nullptr);
      drag::SetDragMouse(drag, Point{int16_t(m.v / 10 * 10), int16_t(m.h / 10 * 10)});
    }
    return 0;
  }
  static OSErr Receive(WindowRef, void* name, drag::DragRef drag) {
    Point m;
    drag::GetDragMouse(drag, &m, nullptr);
    trace += std::string("drop:") + static_cast<const char*>(name) + "@" + std::to_string(m.h) + " ";
    return 0;
  }
  void Handle(WindowRef w, const char* name) {
    ASSERT_EQ(drag::InstallTrackingHandler(Tracking, w, const_cast<char*>(name)), 0);
    ASSERT_EQ(drag::InstallReceiveHandler(Receive, w, const_cast<char*>(name)), 0);
  }
};
std::string Drags::trace;
int Drags::sends;

TEST_F(Drags, APromisedFlavourIsMadeWhenAskedAndOneThatCannotBeMadeIsMissing) {
  ASSERT_EQ(drag::AddDragItemFlavor(d, 1, kPDF, nullptr, 0, 0), 0);
  ASSERT_EQ(drag::AddDragItemFlavor(d, 1, 0x50494354, nullptr, 0, 0), 0);
  drag::SetDragSendProc(d, Send, nullptr);
  std::string data;
  EXPECT_EQ(drag::GetFlavorData(d, 1, kPDF, &data), 0);
  EXPECT_EQ(data, "%PDF");
  EXPECT_EQ(drag::GetFlavorData(d, 1, kPDF, &data), 0);
  EXPECT_EQ(sends, 1);   // made once
  EXPECT_EQ(drag::GetFlavorData(d, 1, 0x50494354, &data), drag::kFlavorNotFoundErr);
  uint32_t flags;
  EXPECT_EQ(drag::GetFlavorFlags(d, 2, kPDF, &flags), drag::kBadItemRefErr);
  EXPECT_EQ(drag::GetFlavorFlags(d, 1, kText, &flags), drag::kFlavorNotFoundErr);
}

TEST_F(Drags, APathEntersMovesInAndLeavesWindowsAndDropsOnTheLastWithItsPinnedMouse) {
  WindowRef a = Document("a", Rect{100, 100, 300, 300});
  WindowRef b = Document("b", Rect{100, 400, 300, 600});
  Handle(a, "a");
  Handle(b, "b");
  drag::AddDragItemFlavor(d, 1, kText, "x", 1, 0);
  drag::PostDragPath({{Point{150, 150}, Point{150, 207}, Point{150, 455}}, 0, 0, ""});
  EXPECT_EQ(drag::TrackDrag(d, a), 0);
  // In its sender window the drag is inside it (4) and the program (2); in
  // the other window it has left the sender window (1).
  EXPECT_EQ(trace, "a1/6 a2/6 a3/6 a3/6 a4/6 a5/6 b1/3 b2/3 b3/3 drop:b@450 b4/3 b5/3 ");
}

TEST_F(Drags, SenderOnlyFlavoursStayInsideTheProgram) {
  WindowRef a = Document("a", Rect{100, 100, 300, 300});
  Handle(a, "a");
  drag::AddDragItemFlavor(d, 1, kOwn, "me", 2, drag::kFlavorSenderOnly);
  uint32_t flags = 0;
  drag::PostDragPath({{Point{150, 150}}, 0, 0, ""});
  drag::TrackDrag(d, a);
  EXPECT_EQ(drag::GetFlavorFlags(d, 1, kOwn, &flags), 0);   // dropped in the program
  drag::PostDragPath({{Point{150, 150}}, 0, 0, ""});
  drag::DeliverDrag(d);                                      // as from another program
  EXPECT_EQ(drag::GetFlavorFlags(d, 1, kOwn, &flags), drag::kFlavorNotFoundErr);
}

TEST_F(Drags, WithoutAPathTheUserCancelledAndADropOutsideNamesItsLocation) {
  EXPECT_EQ(drag::TrackDrag(d, 0), drag::kUserCanceledErr);
  drag::PostDragPath({{Point{5, 5}, Point{700, 900}}, 0, 0x800, "/home/u/Desktop"});
  EXPECT_EQ(drag::TrackDrag(d, 0), drag::kCantAcceptDragErr);
  std::string where;
  drag::GetDropLocation(d, &where);
  EXPECT_EQ(where, "/home/u/Desktop");
  uint16_t down = 1, up = 0;
  drag::GetDragModifiers(d, nullptr, &down, &up);
  EXPECT_EQ(down, 0);
  EXPECT_EQ(up, 0x800);
}

TEST_F(Drags, AHandlerInstalledTwiceIsRefusedUntilRemoved) {
  WindowRef a = Document("a", Rect{100, 100, 300, 300});
  Handle(a, "a");
  EXPECT_EQ(drag::InstallTrackingHandler(Tracking, a, nullptr), drag::kDuplicateHandlerErr);
  EXPECT_EQ(drag::RemoveTrackingHandler(Tracking, a), 0);
  EXPECT_EQ(drag::InstallTrackingHandler(Tracking, a, nullptr), 0);
}

bool SameRect(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// A handler that shows the hilite of its window's content (local 10,10 to
// 110,90) while the drag is in the window, as a drop target does.
OSErr HiliteTracking(int16_t message, WindowRef, void*, drag::DragRef drag) {
  if (message != drag::kInWindow) return 0;
  gfx::OwnedRgn frame = gfx::NewOwnedRgn();
  gfx::RectRgn(frame.Get(), Rect{10, 10, 90, 110});
  return drag::ShowDragHilite(drag, frame.Get(), true);
}

// The hilite is a frame two pixels wide just inside the region, or just
// outside it, over the window and never in its port: hidden, the window
// shows what it holds now, also what was drawn while the hilite showed.
TEST_F(Drags, TheHiliteIsATwoPixelFrameOverTheWindowAndHidingItLeavesTheContents) {
  WindowRef w = Document("w", Rect{100, 100, 300, 300});
  gfx::SetPort(win::GetWindowPort(w));
  gfx::OwnedRgn frame = gfx::NewOwnedRgn(), shown = gfx::NewOwnedRgn(), expected = gfx::NewOwnedRgn();
  gfx::RectRgn(frame.Get(), Rect{20, 30, 60, 80});   // top, left, bottom, right
  struct Case {
    bool inside;
    Rect outer, inner;
  };
  for (const Case& c : {Case{true, Rect{20, 30, 60, 80}, Rect{22, 32, 58, 78}},
                        Case{false, Rect{18, 28, 62, 82}, Rect{20, 30, 60, 80}}}) {
    ASSERT_EQ(drag::ShowDragHilite(d, frame.Get(), c.inside), 0);
    gfx::OwnedRgn inner = gfx::NewOwnedRgn();
    gfx::RectRgn(expected.Get(), c.outer);
    gfx::RectRgn(inner.Get(), c.inner);
    gfx::DiffRgn(expected.Get(), inner.Get(), expected.Get());
    ASSERT_TRUE(drag::GetShownDragHilite(w, shown.Get()));
    EXPECT_TRUE(gfx::EqualRgn(shown.Get(), expected.Get())) << (c.inside ? "inside" : "outside");
  }
  // Drawn on meanwhile, the port keeps what was drawn and no trace of the frame.
  gfx::PaintRect(Rect{0, 0, 100, 100});
  cairo_surface_t* image = gfx::GetPortSurface(win::GetWindowPort(w));
  ASSERT_EQ(drag::HideDragHilite(d), 0);
  EXPECT_FALSE(drag::GetShownDragHilite(w, shown.Get()));
  EXPECT_TRUE(gfx::EmptyRgn(shown.Get()));
  EXPECT_EQ(refimages::PixelAt(image, 30, 20) & 0xFFFFFF, 0u);
  EXPECT_EQ(refimages::PixelAt(image, 150, 150) & 0xFFFFFF, 0xFFFFFFu);
  // Local coordinates follow the port's origin; nothing outside the port shows.
  gfx::SetOrigin(5, 5);
  gfx::RectRgn(frame.Get(), Rect{5, 5, 105, 105});
  ASSERT_EQ(drag::ShowDragHilite(d, frame.Get(), true), 0);
  drag::GetShownDragHilite(w, shown.Get());
  EXPECT_TRUE(SameRect(gfx::GetRegionBounds(shown.Get()), Rect{0, 0, 100, 100}));
  gfx::SetOrigin(0, 0);
  gfx::RectRgn(frame.Get(), Rect{0, 0, 400, 400});
  ASSERT_EQ(drag::ShowDragHilite(d, frame.Get(), true), 0);
  drag::GetShownDragHilite(w, shown.Get());
  EXPECT_TRUE(SameRect(gfx::GetRegionBounds(shown.Get()), Rect{0, 0, 200, 200}));
  EXPECT_TRUE(gfx::PtInRgn(Point{100, 1}, shown.Get()));
  EXPECT_FALSE(gfx::PtInRgn(Point{100, 199}, shown.Get())) << "the right edge lies beyond the port";
  gfx::SetOrigin(0, 0);
  gfx::SetPort(nullptr);
}

// A drag shows one hilite, in the window it is over; it goes as the drag
// leaves that window, and with the drag.
TEST_F(Drags, TheHiliteFollowsTheDragFromWindowToWindowAndGoesWithIt) {
  WindowRef a = Document("a", Rect{100, 100, 300, 300});
  WindowRef b = Document("b", Rect{100, 400, 300, 600});
  for (WindowRef w : {a, b}) ASSERT_EQ(drag::InstallTrackingHandler(HiliteTracking, w, nullptr), 0);
  drag::AddDragItemFlavor(d, 1, kText, "x", 1, 0);
  gfx::OwnedRgn shown = gfx::NewOwnedRgn();
  ASSERT_EQ(drag::BeginDragSteps(d, false, Point{150, 150}, 0), 0);
  ASSERT_EQ(drag::TrackDragStep(d, Point{150, 150}, 0), 0);
  EXPECT_TRUE(drag::GetShownDragHilite(a, shown.Get()));
  EXPECT_TRUE(SameRect(gfx::GetRegionBounds(shown.Get()), Rect{10, 10, 90, 110}));
  drag::TrackDragStep(d, Point{150, 450}, 0);
  EXPECT_FALSE(drag::GetShownDragHilite(a, shown.Get()));
  EXPECT_TRUE(drag::GetShownDragHilite(b, shown.Get()));
  drag::TrackDragStep(d, Point{700, 700}, 0);   // over no window
  EXPECT_FALSE(drag::GetShownDragHilite(b, shown.Get()));
  drag::TrackDragStep(d, Point{150, 450}, 0);
  EXPECT_TRUE(drag::GetShownDragHilite(b, shown.Get()));
  drag::DisposeDrag(d);
  d = 0;
  EXPECT_FALSE(drag::GetShownDragHilite(b, shown.Get()));
}

// A drop ends the steps the desktop carried: the path is followed from its
// start and the window the steps were over is left first.
TEST_F(Drags, APathFollowedAfterStepsLeavesTheWindowTheStepsWereOver) {
  WindowRef a = Document("a", Rect{100, 100, 300, 300});
  WindowRef b = Document("b", Rect{100, 400, 300, 600});
  Handle(a, "a");
  Handle(b, "b");
  drag::AddDragItemFlavor(d, 1, kText, "x", 1, 0);
  ASSERT_EQ(drag::BeginDragSteps(d, false, Point{150, 150}, 0), 0);
  drag::TrackDragStep(d, Point{150, 450}, 0);
  EXPECT_EQ(trace, "b1/1 b2/1 b3/1 ");
  trace.clear();
  drag::PostDragPath({{Point{150, 450}}, 0, 0, ""});
  EXPECT_EQ(drag::DeliverDrag(d), 0);
  EXPECT_EQ(trace, "b4/1 b5/1 b1/1 b2/1 b3/1 drop:b@450 b4/1 b5/1 ");
}

}  // namespace

// With no path posted, the desktop carries the drag: it sees the flavours
// to offer, posts the path it saw and tracks again, which follows that path.
TEST_F(Drags, WithoutAPathTheDesktopCarriesTheDragAndItsPathIsFollowed) {
  WindowRef w = Document("w", Rect{100, 100, 300, 300});
  Handle(w, "w");
  drag::AddDragItemFlavor(d, 1, kText, "a\tb", 3, 0);
  drag::AddDragItemFlavor(d, 1, kOwn, "x", 1, drag::kFlavorSenderOnly);
  static std::vector<drag::FlavorType> offered;
  offered.clear();
  drag::SetDesktopDragProc([](drag::DragRef drag, WindowRef sender) -> OSErr {
    drag::ItemRef item = 0;
    drag::GetDragItemReferenceNumber(drag, 1, &item);
    for (drag::FlavorType t : drag::ItemFlavors(drag, item)) {
      uint32_t flags = 0;
      if (drag::GetFlavorFlags(drag, item, t, &flags) == 0) offered.push_back(t);
    }
    drag::PostDragPath({{Point{150, 150}, Point{150, 207}}, 0, 0, ""});
    return drag::TrackDrag(drag, sender);
  });
  EXPECT_EQ(drag::TrackDrag(d, w), 0);
  drag::SetDesktopDragProc(nullptr);
  EXPECT_EQ(offered, std::vector<drag::FlavorType>{kText}) << "the sender's own flavour is not offered outside";
  EXPECT_NE(trace.find("drop:w@200"), std::string::npos) << trace;
  EXPECT_EQ(drag::TrackDrag(d, w), drag::kUserCanceledErr) << "without the desktop, no path is no drag";
}
