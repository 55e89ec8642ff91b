// The page renderer and slide thumbnails (see slide_pictures.h).
#include "presentation/slide_pictures.h"
#include "platform/memory/owned_handle.h"

#include <algorithm>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/elements/eps_class.h"
#include "drawing/window/draw_update.h"
#include "drawkit/color_records.h"
#include "drawkit/colors.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_table.h"
#include "drawkit/handles.h"
#include "drawkit/offscreen.h"
#include "drawkit/small_icons.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "foundation/memreserve.h"
#include "foundation/messages.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quartz.h"
#include "platform/graphics/quickdraw.h"
#include "presentation/slide_list.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/root_window.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/window_state.h"

namespace {

constexpr uint32_t kHidesBackground = kNotebookHidesBackground, kHidesLayout = kNotebookHidesTemplate;
constexpr int32_t kThumbnailInset = 25 * 256;
constexpr int16_t kShowTableEntries = 256;
constexpr int16_t kFewestShownColours = 17;
constexpr int16_t kShowTableFlag = 0x4000;

uint32_t DisplayFlags() {
  const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  return nb ? nb->flags : 0;
}

// The page's own elements, every one that meets the area, bottom first.
int16_t DrawElements(WindowRef window, Handle table, const LargeRect& area) {
  const ElementTableHeader* head = TableHeader(table);
  if (!head) return 1;
  int16_t result = 1;
  for (int16_t n = head->first; n >= 0;) {
    ElementRec* e = ElementAt(table, n);
    if (!e) break;
    if (e->classProc && Lintersect(&e->bounds, &area)) {
      ElementRec copy = *e;
      copy.flags &= ~kElemSelected;
      SendElementMessage(&copy, kMsgElementDraw, window, intptr_t(&copy));
      // An EPS picture converted while its copy drew keeps the conversion,
      // which its notebook's cache now holds: otherwise every rendering
      // would convert it again and add another PDF to the cache.
      ElementRec* drawn = ElementAt(table, n);
      if (drawn && drawn->kind == kKindEPS && (copy.flags & kElemPDFIndex) && EPSIndex(&copy) != EPSIndex(drawn)) {
        drawn->flags |= kElemPDFIndex;
        SetEPSIndex(drawn, EPSIndex(&copy));
      }
    }
    n = ElementAt(table, n) ? ElementAt(table, n)->next : -1;
  }
  return result;
}

}  // namespace

int16_t MakeSorterPict(WindowRef window, Handle* picture, const SorterPictMode& mode, OffWorldRec* world,
                       const LargeRect& source, const LargeRect& destination) {
  if (mode.makePicture && picture && *picture) {
    DeleteHandle(*picture);
    *picture = Handle();
  }
  OffWorldRec own{};
  OffWorldRec* w = world ? world : &own;
  if (w->world) FreeOffWorld(w, 0);   // a world kept from an earlier rendering
  int32_t width = (destination.right - destination.left + 255) / 256;
  int32_t height = (destination.bottom - destination.top + 255) / 256;
  if (width < 1 || height < 1 || width > 32767 || height > 32767) return -1;
  const Rect frame{0, 0, int16_t(height), int16_t(width)};
  if (!CreateOffWorld(w, &frame, 0, Handle(), 0) || MemState != 0) {
    FreeOffWorld(w, 0);
    OKAlert(kNoMemoryAlert);
    return -2;
  }
  WindowRef savedWhat = whatWindow, savedDrawn = CurrentWindowDrawn;
  int16_t savedInterrupt = gAllowInterrupt;
  uint16_t savedImage = MakingImage;
  LargeRect savedUpdate = LUpdateRect;
  gfx::Port keep = gfx::GetPort();
  // The page's own view for this one rendering: the source mapped onto the
  // destination, which sits at the world's top-left.
  LargeWindowView* view = HoldWindowView(window);
  if (view) {
    view->scrollOrigin = LargePoint{destination.top, destination.left};
    view->zoomNumerator = view->zoomDenominator = 1;
    view->firstOffset = view->secondOffset = Point{0, 0};
    view->drawingArea = frame;
    view->printMap = 0;
    view->pictoMode = kPictoPageCopy;
    view->pictoSource = source;
    view->pictoDestination = destination;
  }
  // While it is drawn for the picture the page shows none of its screen
  // frames (those of edition elements).
  OtherDrawData* info = nullptr;
  if (Handle h = WindowOtherInfo(window); IsValidHdl(h) && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)))
    info = reinterpret_cast<OtherDrawData*>(*h);
  const int8_t decorated = info ? info->screenUndecorated : 0;
  if (info) info->screenUndecorated = 1;
  whatWindow = CurrentWindowDrawn = window;
  gAllowInterrupt = 0;
  MakingImage = 1;
  LUpdateRect = source;
  const uint32_t flags = DisplayFlags();
  // The background, the layout and the page's elements on the current port.
  auto drawPage = [&]() -> int16_t {
    gfx::ClipRect(frame);
    // The target is no window: each element would begin a Quartz context of
    // its own on it. One is kept for them all while the clip stays.
    gfx::BeginKeepingCGContexts();
    int16_t result = 1;
    if (!(flags & kHidesBackground)) result = DrawAnyBackground(window, true);
    if (result && !(flags & kHidesLayout)) result = DrawAnyBackground(window, false);
    if (result) result = DrawElements(window, WindowElementTable(window), source);
    gfx::EndKeepingCGContexts();
    return result;
  };
  int16_t result = 1;
  gfx::SetPort(w->world);
  gfx::EraseRect(frame);
  if (!mode.makePicture || mode.copyFromOffscreen) result = drawPage();
  if (mode.makePicture && picture) {
    // The picture holds the world's pixels, or the page drawn again into it.
    if (const mem::Owned<gfx::Port> recorder{gfx::NewPort(int(width), int(height)), &gfx::DisposePort}) {
      gfx::SetPort(recorder.Get());
      if (Handle pict = gfx::OpenPicture(frame)) {
        if (mode.copyFromOffscreen) {
          gfx::CopyBits(GetBitMap(w), recorder.Get(), frame, frame, gfx::srcCopy);
        } else {
          const int16_t drawn = drawPage();
          if (result) result = drawn;
        }
        gfx::ClosePicture();
        *picture = pict;
      }
    }
  } else if (!mode.makePicture && picture && *picture) {
    gfx::SetPort(w->world);
    gfx::DrawPicture(gfx::PicHandle(*picture), frame);
  }
  if (view) ReleaseWindowView();
  if (Handle h = WindowOtherInfo(window); info && IsValidHdl(h) && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)))
    reinterpret_cast<OtherDrawData*>(*h)->screenUndecorated = decorated;
  if (!mode.keepWorld) FreeOffWorld(w, 0);
  gfx::SetPort(keep);
  LUpdateRect = savedUpdate;
  MakingImage = savedImage;
  gAllowInterrupt = savedInterrupt;
  whatWindow = savedWhat;
  CurrentWindowDrawn = savedDrawn;
  return result ? 1 : -1;
}

int16_t MakeThumbNailPict(const SlideDataRec* slide, Handle* picture) {
  if (!slide || slide->pageState == 0 || slide->pageState == kNoWindowState) return 0;
  Handle state(slide->pageState);
  if (!IsValidHdl(state) || mem::GetSize(state) < int32_t(sizeof(WStateData))) return 0;
  const WStateData* s = reinterpret_cast<const WStateData*>(*state);
  LargeRect source{0, 0, s->pageHeight, s->pageWidth};
  const SorterDataRec* h = SorterHeader(gSorterList);
  if (!h) return 0;
  LargeRect area = h->cell;
  area = LargeRect{0, 0, area.bottom - area.top - 2 * kThumbnailInset, area.right - area.left - 2 * kThumbnailInset};
  Handle notebook = GetCurrentNoteBook();
  WindowRef window = GetCurrentDocumentWindow();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb || !window) return 0;
  // Thumbnails always show the page's background.
  uint32_t hidden = nb->flags & kHidesBackground;
  nb->flags &= ~kHidesBackground;
  Handle savedState = WindowState(window);
  SetFrontSheet(window, notebook, ASheetToken{int16_t(slide->pageID), kTokenDrawing});
  int16_t result = MakeSorterPict(window, picture, SorterPictMode{true, true, false}, nullptr, source, area);
  // The window's own state record, and so its front sheet, comes back.
  win::SetWRefCon(window, savedState.ref);
  if ((nb = NoteBookPtr(notebook))) nb->flags |= hidden;
  return result;
}

Handle CreateShowColorTable(WindowRef window) {
  Handle table = nullptr;
  RebuildWindowPalette(window, 0, &table);
  if (!IsValidHdl(table)) return nullptr;
  mem::OwnedHandle owned(table);
  const int32_t size = mem::GetSize(table);
  if (size < kColorTableHeaderSize + kShowTableEntries * int32_t(sizeof(ColorSpec))) return nullptr;
  ColorTable* ct = reinterpret_cast<ColorTable*>(*table);
  if (ct->ctSize + 1 > kFewestShownColours) ct->ctSize = kShowTableEntries - 1;
  for (int16_t i = 0; i < kShowTableEntries; ++i) ct->ctTable[i].value = i;
  ct->ctFlags = int16_t(ct->ctFlags | kShowTableFlag);
  return owned.Release();
}
