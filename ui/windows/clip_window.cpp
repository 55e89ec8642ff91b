// The clipboard window class.
#include "ui/windows/clip_window.h"
#include "platform/memory/owned_handle.h"

#include <cmath>
#include <cstring>
#include <string>

#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "foundation/screenutils.h"
#include "foundation/unitext.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/quartz_documents.h"
#include "platform/graphics/quickdraw.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/quartz_glue.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"
#include "ui/windows/window_storage.h"

// Builds and draws the clipboard window. ClipWindClass is the window's message handler: it adds
// its own creation, closing, drawing and activation to ScrollWindClass and passes other messages
// straight on. A draw message lets the scrolling class draw first, then DrawClipboard picks one
// thing to show from the private clip or the scrap and draws it at the scrolled origin.
// MakeClipWindow must have run before there is a window to refresh; RefreshClipWindow does nothing
// until then.
WindowRef ClipWindow = 0;

namespace {

constexpr int16_t kSmallFontSize = 10, kTwoByteFontSize = 12;
constexpr float kLargestSide = 32767;
constexpr int16_t kTextBottom = 15000;

// Sets the font of whichever port is current, so the caller must set the port first.
void UseSmallFont(bool bold) {
  gfx::TextFont(0);
  gfx::TextSize(IsKanjiVersion() ? kTwoByteFontSize : kSmallFontSize);
  gfx::TextFace(bold ? gfx::bold : gfx::normal);
}

int32_t NewClipWindow() {
  Rect area;
  QPGetAvailableWindowPositioningBounds(win::GetMainScreen(), 0, &area);
  NewWindowParams p{};
  p.flags = kNewNoPageButtons;
  p.drawingHeight = p.drawingWidth = kClipDrawingSize;
  QPGetIndString(p.title, kClipTitleList, kClipTitleItem);
  // The scrolling class creates the window and hands it back in p.window; a zero answer leaves
  // ClipWindow untouched.
  p.kind = kKindDocumentClass;
  if (!ScrollWindClass(kMsgNew, 0, reinterpret_cast<intptr_t>(&p))) return 0;
  ClipWindow = p.window;
  gfx::SetPort(win::GetWindowPort(ClipWindow));
  // The place follows from the main screen's free area: with a bottom of 800 and a right of 1200,
  // the values passed are 680 and 600.
  SetWindowRect(ClipWindow, int16_t(area.bottom - 120), 10, 10, int16_t(area.right / 2));
  // Replaces the class procedure only after creation, so that messages from here on, the size
  // message below included, go through ClipWindClass.
  SetWindowClassProc(ClipWindow, ClipWindClass);
  SendWindowMessage(ClipWindow, kMsgSizeStructure, 0);
  return 1;
}

// The finite tests come first because sizes read from a PDF may be NaN or infinite. A 612 by 792
// page passes; a width of 0 or of 40000 fails.
bool SaneBox(CGRect box) {
  return std::isfinite(box.origin.x) && std::isfinite(box.origin.y) && std::isfinite(box.size.width) &&
         std::isfinite(box.size.height) && box.size.width > 0 && box.size.height > 0 &&
         box.size.width <= kLargestSide && box.size.height <= kLargestSide &&
         std::fabs(box.origin.x) <= kLargestSide && std::fabs(box.origin.y) <= kLargestSide;
}

// Release callback that frees nothing: the PDF bytes belong to the caller's string, which must
// outlive the provider and the document.
void KeepBlock(void*, const void*, size_t) {}

// Page 1 of the PDF bytes into the window at the drawing's origin; false,
// drawing nothing, when they are not a readable PDF with a sane page.
bool DrawScrapPDF(WindowRef w, const std::string& bytes, Point origin) {
  gfx::Port port = win::GetWindowPort(w);
  gfx::CGDataProviderRef provider = gfx::CGDataProviderCreateWithData(nullptr, bytes.data(), bytes.size(), KeepBlock);
  gfx::CGPDFDocumentRef doc = provider ? gfx::CGPDFDocumentCreateWithProvider(provider) : nullptr;
  // The document holds its own reference to the provider, so this one can go as soon as the
  // document has been made.
  gfx::CGDataProviderRelease(provider);
  CGRect box = doc && gfx::CGPDFDocumentGetNumberOfPages(doc) >= 1 ? gfx::CGPDFDocumentGetMediaBox(doc, 1)
                                                                    : CGRect{{0, 0}, {0, 0}};
  bool ok = doc && SaneBox(box);
  gfx::CGContextRef ctx = nullptr;
  if (ok && gQDBeginCGContext && gQDBeginCGContext(port, &ctx) == 0) {
    gCGContextSaveGState(ctx);
    Rect bounds = gfx::GetPortBounds(port);
    float height = float(bounds.bottom - bounds.top);
    // Quartz measures y upwards from the bottom, the port downwards from the top. In a port 400
    // high, a 300 high page with origin.v 0 gets y = 400 - 300 - 0 = 100, which puts its top edge
    // at the port's top; origin.v -50 gives 150 and moves the page up.
    CGRect at = gfx::CGRectMake(box.origin.x + origin.h, height - box.size.height - origin.v, box.size.width,
                                box.size.height);
    gfx::CGContextDrawPDFDocument(ctx, at, doc, 1);
    gCGContextRestoreGState(ctx);
    gQDEndCGContext(port, &ctx);
  } else {
    ok = false;
  }
  if (doc) gfx::CGPDFDocumentRelease(doc);
  return ok;
}

int16_t BigEndian16(const uint8_t* p) { return int16_t((p[0] << 8) | p[1]); }

// The picture's frame moved to the drawing's origin; false when the picture
// is too short or its frame is empty or larger than a port can show.
bool DrawScrapPicture(Handle pict, Point origin) {
  int32_t size = mem::GetSize(pict);
  // The frame occupies bytes 2 to 9, so ten bytes are the least that can be read below.
  if (size < 10) return false;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(*pict);
  Rect frame{BigEndian16(p + 2), BigEndian16(p + 4), BigEndian16(p + 6), BigEndian16(p + 8)};
  // Widened to 32 bits because the difference of two 16-bit edges can reach 65535.
  int32_t height = int32_t(frame.bottom) - frame.top, width = int32_t(frame.right) - frame.left;
  // Leaves room for the origin so that the sums below fit 16 bits: with origin.v at -40, heights
  // up to 32727 are accepted.
  if (height <= 0 || width <= 0 || height > 32767 - std::abs(origin.v) || width > 32767 - std::abs(origin.h))
    return false;
  Rect at{origin.v, origin.h, int16_t(origin.v + height), int16_t(origin.h + width)};
  return gfx::DrawPicture(pict, at) == 0;
}

void DrawClipboard(WindowRef w) {
  WStateData* s = WindowStatePtr(w);
  if (!s) return;
  Rect active = s->activeRect;
  gfx::SetPort(win::GetWindowPort(w));
  // Keeps the contents inside the active area; the clip is opened wide again at the end, so that
  // later drawing in this port is not cut off.
  gfx::ClipRect(active);
  Point origin{0, 0};
  LargeToLocal(w, LargePoint{0, 0}, &origin);
  Rect drawing = active;
  // Moves the rectangle's top left corner to where the drawing's point 0,0 now lies, so the cell
  // summary and the text scroll with the window.
  gfx::OffsetRect(&drawing, origin.h - active.left, origin.v - active.top);
  // Only cells are shown from the private clip. With any other kind in it, the window shows the
  // scrap.
  if (ourClipBoard.kind == kClipCells) {
    int32_t size = CellGetSize(ourClipBoard.data);
    int16_t rows = CellSizeRows(size), columns = CellSizeColumns(size);
    if (ourClipBoard.data && rows >= 0 && columns >= 0) {
      // The size holds the last row and column counted from zero, hence the added ones: rows 4 and
      // columns 2 are reported as 3 columns and 5 rows.
      std::string text = CellClipSummary(columns + 1, rows + 1);
      unsigned char line[256];
      // A Pascal string: the length byte holds at most 255, which also keeps the copy within the
      // 256-byte buffer.
      line[0] = uint8_t(text.size() > 255 ? 255 : text.size());
      std::memcpy(line + 1, text.data(), line[0]);
      UseSmallFont(true);
      DrawStringWithTNXDrawString(drawing, line, 0.0, 0.0, 0.0, false, nullptr);
    }
  } else {
    const mem::OwnedHandle ownedTemp(NewZeroHandle(0), &DeleteHandle);
    const Handle temp = ownedTemp.Get();
    std::string pdf;
    // PDF is preferred to text, and text to a picture. If the PDF cannot be fetched the next
    // flavour is tried, but once fetched it is final, even when it cannot be drawn.
    if (QPHasScrapFlavor(scrap::kPDFFlavor) && scrap::Get(scrap::kPDFFlavor, &pdf) == kNoErr) {
      DrawScrapPDF(w, pdf, origin);  // damaged data shows nothing
    } else if (QPHasScrapFlavor(scrap::kTextFlavor)) {
      int32_t count = QPGetScrap(temp, scrap::kTextFlavor);
      // Text gets a tall rectangle instead of the window's height, so that lines below the visible
      // part are still laid out and can be scrolled to.
      drawing.bottom = kTextBottom;
      UseSmallFont(false);
      if (count > 0) DrawUTF8TextInQDRect(*temp, size_t(count), drawing, -2, true, nullptr);
    } else if (QPHasScrapFlavor(scrap::kPictureFlavor) && QPGetScrap(temp, scrap::kPictureFlavor) > 0) {
      DrawScrapPicture(temp, origin);  // damaged data shows nothing
    }
  }
  gfx::ClipRect(wideOpen);
}

}  // namespace

std::string CellClipSummary(int32_t columns, int32_t rows) {
  unsigned char format[256];
  QPGetIndString(format, kClipSummaryList, kClipSummaryItem);
  std::string text(reinterpret_cast<const char*>(format + 1), format[0]), out;
  // The list's text is not used as a printf format: only %d is filled in.
  int32_t values[2] = {columns, rows};
  int used = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Values are used up in order, so a format of "%d by %d" with 3 and 5 gives "3 by 5". A third
    // %d, or a percent sign before any other character, is copied as it stands.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd' && used < 2) {
      out += std::to_string(values[used++]);
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool MakeClipWindow() { return ClipWindClass(kMsgNew, 0, 0) != 0; }

void RefreshClipWindow() {
  if (ClipWindow && win::IsValidWindow(ClipWindow))
    win::InvalWindowRect(ClipWindow, Rect{-32000, -32000, 32000, 32000});
}

int32_t ClipWindClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef w = WindowRef(object);
  switch (message) {
    case kMsgNew: return NewClipWindow();
    // Closing only hides the window, so ClipWindow stays valid and the window can be shown again.
    case kMsgClose: win::HideWindow(w); return 1;
    case kMsgDraw:
      ScrollWindClass(kMsgDraw, object, parameter);
      DrawClipboard(w);
      return 1;
    case kMsgActivate:
      ScrollWindClass(kMsgActivate, object, parameter);
      CallWindowKit(&WindowKitServices::hideToolPalette);
      return 1;
    default: return ScrollWindClass(message, object, parameter);
  }
}
