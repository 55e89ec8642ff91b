// Backgrounds behind pages and background editing (see backgrounds.h).
#include "templates/backgrounds.h"
#include "platform/memory/owned_handle.h"
#include "templates/template_apply.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/draw_update.h"
#include "drawing/elements/rect_class.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/drawing_class.h"
#include "drawing/window/quartz_bracket.h"
#include "drawing/window/split_window.h"
#include "drawing/window/status_box.h"
#include "drawkit/colors.h"
#include "drawkit/element_table.h"
#include "drawkit/handles.h"
#include "drawkit/table_update.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/messages.h"
#include "platform/resources/resources.h"
#include "sheet/button_strip.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_popups.h"
#include "sheet/sheet_setup.h"
#include "ui/windows/window_state.h"

namespace {

// Draws the layers behind a page by running another drawing's element table once per page
// rectangle, and rewires background links when a background is copied or replaced.
// UpdateAnyBackground picks the layer, fits it to the page and hands the rectangles to
// DrawTheBackground. Editing spans separate events: EditBackgroundDo leaves the page, background
// and mode in globals, and the leave message in BackgroundWindClass brings CheckBackgroundLink to
// settle the links. A link is a pair, the background's id and its drawing's state handle, and both
// halves are written together.
constexpr int16_t kSheetNames = 1299, kBackgroundNameItem = 18;
// Values of EditingBackground, where 0 means that no editing is under way. The mode decides which
// question CheckBackgroundLink may ask.
constexpr int16_t kModePage = 1, kModeShared = 2, kModeDefault = 3;

// A block too short for the record counts as no info, so callers need only test for null. The
// result points into the handle's block and must be fetched again after anything that may move it.
OtherDrawData* InfoOf(Handle info) {
  return info && mem::GetSize(info) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<OtherDrawData*>(*info)
                                                                        : nullptr;
}

// The element table of the drawing, null when there is none.
Handle TableOfDrawing(Handle nb, int16_t id) {
  DrawingRec d;
  if (id < 1 || !IDtoDrawHandle(nb, id, &d)) return Handle();
  return Handle(d.table);
}

// Writes through the result change the notebook's own info, which is how the links are re-pointed.
// It is null for ids below 1, an unknown drawing or a missing info block.
OtherDrawData* DrawingInfo(Handle nb, int16_t id) {
  DrawingRec* d = nullptr;
  if (id < 1 || !IDtoPDrawHandle(nb, id, &d) || !d) return nullptr;
  return InfoOf(Handle(d->otherInfo));
}

bool IsBackgroundDrawing(Handle nb, int16_t id) {
  DrawingRec d;
  return id >= 1 && IDtoDrawHandle(nb, id, &d) && (d.kind & kDrawingBackground);
}

// The class is passed through ChangeClassIfSplit before the comparison, so that a split window is
// judged by its mapped class. With no background class set in the services, no window counts as a
// background view.
bool IsBackgroundView(WindowRef window) {
  ClassProc proc = NotebookServicesNow().backgroundWindClass;
  return proc && ChangeClassIfSplit(window, GetWindowClassProc(window)) == proc;
}

void Show(WindowRef window, int16_t id) { DisplaySheet(window, id, -1); }

// The size of the layer drawing's own page: its window state's, or the
// notebook's when it has none.
void LayerPageSize(Handle nb, int16_t id, int32_t* height, int32_t* width) {
  // The notebook's size goes in first and is overwritten only when the drawing has a complete
  // window state. Without a notebook or a state the result is 0 by 0.
  const NoteBookRec* book = NoteBookPtr(nb);
  *height = book ? book->pageSize.pageHeight : 0;
  *width = book ? book->pageSize.pageWidth : 0;
  DrawingRec d;
  if (!IDtoDrawHandle(nb, id, &d) || !HasWindowState(&d) || mem::GetSize(d.state) < int32_t(sizeof(WStateData)))
    return;
  const WStateData* s = reinterpret_cast<const WStateData*>(*Handle(d.state));
  *height = s->pageHeight;
  *width = s->pageWidth;
}

bool SameRect(LargeRect a, LargeRect b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// While a layer is drawn behind a page, the rectangle a background starts
// with (flagged as the page's background, and still covering the layer's
// own page) covers the page it is drawn behind at that page's own size, so
// a page turned on its side, or of a size of its own, gets its whole
// ground. The elements are put back as they were when the drawing ends.
class PageGroundFitted {
 public:
  PageGroundFitted(Handle table, int32_t layerHeight, int32_t layerWidth, int32_t height, int32_t width)
      : table_(table) {
    // With equal sizes nothing is collected, so the destructor has nothing to put back.
    if (layerHeight == height && layerWidth == width) return;
    const LargeRect layerPage{0, 0, layerHeight, layerWidth}, page{0, 0, height, width};
    const ElementTableHeader* head = TableHeader(table);
    // Elements are chained by number through next, and a negative number ends the chain.
    for (int16_t n = head ? head->first : -1; n >= 0;) {
      ElementRec* e = ElementAt(table, n);
      if (!e) break;
      // Both tests are needed: a flagged rectangle that no longer matches the layer's page exactly
      // keeps its size. For a layer 792 high and 612 wide behind a page 612 high and 792 wide, {0,
      // 0, 792, 612} becomes {0, 0, 612, 792}.
      if ((e->flags & kElemPageBackground) && SameRect(e->defining, layerPage)) {
        kept_.push_back({n, e->bounds, e->defining});
        e->bounds = e->defining = page;
      }
      n = e->next;
    }
  }
  // Each element is looked up again by number instead of through a kept pointer, which the drawing
  // in between could have made stale.
  ~PageGroundFitted() {
    for (const Kept& k : kept_)
      if (ElementRec* e = ElementAt(table_, k.element)) e->bounds = k.bounds, e->defining = k.defining;
  }
  // A copy would restore the same elements a second time, possibly after they had been changed
  // again.
  PageGroundFitted(const PageGroundFitted&) = delete;
  PageGroundFitted& operator=(const PageGroundFitted&) = delete;

 private:
  struct Kept {
    int16_t element;
    LargeRect bounds, defining;
  };
  Handle table_;
  std::vector<Kept> kept_;
};

}  // namespace

std::vector<LargeRect> LayerPages(int16_t across, int16_t down, int32_t height, int32_t width,
                                  const LargeRect& update) {
  across = std::clamp<int16_t>(across, 1, kMaxLayerPages);
  down = std::clamp<int16_t>(down, 1, kMaxLayerPages);
  std::vector<LargeRect> out;
  for (int16_t row = 0; row < down; ++row)
    for (int16_t column = 0; column < across; ++column) {
      // Pages lie edge to edge from the origin. With a height of 700 and a width of 500, row 1,
      // column 1 gives top 700, left 500, bottom 1400, right 1000.
      LargeRect page{row * height, column * width, row * height + height, column * width + width};
      if (Lintersect(&page, &update)) out.push_back(page);
    }
  return out;
}

// Works by changing the globals LUpdateRect and BackgroundOrigin around UpdateATable. The origin
// goes back to zero and not to an earlier value, so calls must not be nested.
bool DrawTheBackground(Handle layerTable, WindowRef window, const LargeRect& pageRect) {
  const QuartzDrawingRec* q = WindowQuartzRecord(window);
  // The clip keeps elements that reach past the layer's page from spilling onto the neighbouring
  // page. It is set only when there is a context, and the restore below tests the same condition.
  if (q && q->context) {
    Point a, b;
    LargeToLocal(window, LargePoint{pageRect.top, pageRect.left}, &a);
    LargeToLocal(window, LargePoint{pageRect.bottom, pageRect.right}, &b);
    gfx::CGContextSaveGState(q->context);
    gfx::CGContextClipToRect(q->context, MacRectToCGRect(Rect{a.v, a.h, b.v, b.h}, q->port));
  }
  LargeRect savedUpdate = LUpdateRect;
  // The table's elements are in single-page coordinates, so the update area is moved into them.
  // For a page whose top is 700, an update from 650 to 900 becomes -50 to 200.
  LUpdateRect.top -= pageRect.top, LUpdateRect.bottom -= pageRect.top;
  LUpdateRect.left -= pageRect.left, LUpdateRect.right -= pageRect.left;
  BackgroundOrigin = LargePoint{pageRect.top, pageRect.left};
  bool interrupted = UpdateATable(window, layerTable) == 0;
  // Both globals are put back before the return, also after an interruption, since later drawing
  // in the window reads them too.
  BackgroundOrigin = LargePoint{0, 0};
  LUpdateRect = savedUpdate;
  if (q && q->context) gfx::CGContextRestoreGState(q->context);
  return interrupted;
}

int16_t UpdateAnyBackground(WindowRef window, bool background) {
  // In a background view the background is the drawing itself, so nothing goes behind it. This and
  // the other early exits return 1, because having nothing to draw is not an interruption.
  if (IsBackgroundView(window)) return 1;
  Handle nbHandle = GetCurrentNoteBook();
  const NoteBookRec* nb = NoteBookPtr(nbHandle);
  const OtherDrawData* info = InfoOf(WindowOtherInfo(window));
  const WStateData* s = WindowStatePtr(window);
  if (!nb || !info || !s) return 1;
  bool backgroundsHidden = nb->flags & kNotebookBackgroundsHidden;
  int16_t layer = background ? info->backgroundId : info->templateId;
  if (layer < 1) return 1;
  if (background ? backgroundsHidden : (nb->flags & kNotebookTemplatesHidden)) return 1;
  if (!background && info->backgroundId < 1 && !backgroundsHidden) {
    const OtherDrawData* templateInfo = DrawingInfo(nbHandle, layer);
    layer = templateInfo ? templateInfo->backgroundId : -1;
    if (layer < 1) return 1;
  }
  Handle table = TableOfDrawing(nbHandle, layer);
  if (!TableHeader(table)) return 1;
  // Only a background is repeated over the page grid; a template layer gets the single page at the
  // origin.
  int16_t across = background ? s->pagesAcross : 1, down = background ? s->pagesDown : 1;
  // A picture made offscreen (a slide's thumbnail) draws into the port set
  // for it, as the page's own elements do; a context on the window's port
  // would put the layer on the screen instead of in the picture.
  bool prepared = MakingImage ? false : PrepareForQuartzDrawing(window);
  int16_t result = 1;
  {
    int32_t layerHeight = 0, layerWidth = 0;
    LayerPageSize(nbHandle, layer, &layerHeight, &layerWidth);
    // Lives to the end of this block, so the layer's elements have their own rectangles back
    // before the function returns, whether or not the drawing was interrupted.
    const PageGroundFitted fitted(table, layerHeight, layerWidth, s->pageHeight, s->pageWidth);
    for (const LargeRect& page : LayerPages(across, down, s->pageHeight, s->pageWidth, LUpdateRect))
      if (DrawTheBackground(table, window, page)) {
        result = 0;
        break;
      }
  }
  // Reached after an interruption as well, so the preparation above is matched on both ways out of
  // the loop.
  DoneWithQuartzDrawing(window, prepared);
  return result;
}

// Only drawings with none of the family or needs-window bits are touched, and only where they
// still use the old background. With old 3 and new 9, pages of the template on backgrounds 3, 3
// and 8 end on 9, 9 and 8.
void UpdateBackLinks(int16_t templateID, int16_t oldID, int16_t newID, Handle record) {
  Handle nb = GetCurrentNoteBook();
  for (int16_t i = 0; NoteBookPtr(nb) && i < NoteBookPtr(nb)->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(nb, i);
    if (!d || (d->kind & (kDrawingFamilyMask | kDrawingNeedsWindow))) continue;
    OtherDrawData* info = InfoOf(Handle(d->otherInfo));
    if (!info || info->templateId != templateID || info->backgroundId != oldID) continue;
    info->backgroundId = newID;
    info->backgroundWindow = record;
  }
}

int16_t EditBackgroundCheck(MenuRef, uint32_t) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return 0;
  ClassProc proc = ChangeClassIfSplit(window, GetWindowClassProc(window));
  // The test for a null class keeps a window without one from matching a template class that is
  // not set.
  return proc == DrawWindClassProc() || (proc && proc == NotebookServicesNow().templateWindClass);
}

int16_t EditBackgroundDo(uint32_t command) {
  WindowRef window = GetCurrentDocumentWindow();
  Handle nbHandle = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(nbHandle);
  if (!window || !nb) return 0;
  // The sheet is noted before another drawing is shown; CheckBackgroundLink goes back to it when
  // asked to.
  GetFrontSheet(window, &fromSheet);
  int16_t drawing = ShownDrawingID(window);
  DrawingRec d;
  if (drawing < 1 || !IDtoDrawHandle(nbHandle, drawing, &d)) return 0;
  OtherDrawData* info = InfoOf(Handle(d.otherInfo));
  int16_t b = info ? info->backgroundId : -1;
  int16_t mode = (d.kind & kDrawingTemplate) ? kModeShared : kModePage;
  bool shared = false;
  int16_t question = 0;
  // The notebook's default background comes first, whatever the command value. The comparison with
  // the template's background below is made only for a nonzero command.
  if (b >= 1 && b == nb->defaultBackgroundId) {
    shared = true;
    PageID = drawing;
    BackgroundID = b;
    question = kMakePrivateDefaultAlert;
  } else if (command != 0) {
    PageID = drawing;
    const OtherDrawData* templateInfo = info ? DrawingInfo(nbHandle, info->templateId) : nullptr;
    if (b >= 1 && templateInfo && templateInfo->backgroundId == b) {
      shared = true;
      mode = kModeShared;
      question = kMakePrivateSharedAlert;
    }
  }
  if (shared) {
    // A shared background is not opened for editing here: the user either accepts a private copy
    // or the command ends with the mode unchanged.
    if (!YesNoAlert(question, nullptr)) return 1;
    Handle copy;
    if (!CloneTable(window, TableOfDrawing(nbHandle, b), &copy, false, kCopyKeepMasters)) {
      OKAlert(kNoMemoryMessage);
      return 0;
    }
    // Owns the copy until Release hands it to the new drawing, so the failure returns in between
    // dispose of it.
    mem::Owned<Handle> owned(copy, &DisposeElemTable);
    if (!MakeNewDrawingWindow(nbHandle, false, 1)) {
      OKAlert(kNoMemoryMessage);
      return 0;
    }
    // Adding a drawing can move the notebook's block, so the pointer is fetched again before the
    // new id is read.
    nb = NoteBookPtr(nbHandle);
    int16_t made = int16_t(nb->lastDrawingId);
    DrawingRec* fresh = nullptr;
    if (!IDtoPDrawHandle(nbHandle, made, &fresh) || !fresh) return 0;
    // The new drawing arrives with a table of its own, which is disposed of before the copy takes
    // its place. The window state names the table as well and must be changed with it, or it would
    // still refer to the disposed one.
    DisposeElemTable(Handle(fresh->table));
    fresh->table = owned.Release();
    if (WStateData* fs = fresh->state.ref() ? reinterpret_cast<WStateData*>(*Handle(fresh->state)) : nullptr)
      fs->elementTable = copy.ref;
    Handle record = Handle(fresh->state);
    // The info is looked up afresh because the pointer from before the new drawing was made may be
    // stale.
    if ((info = DrawingInfo(nbHandle, drawing))) info->backgroundId = made, info->backgroundWindow = record;
    BackgroundID = made;
    if (mode == kModeShared) UpdateBackLinks(drawing, b, made, record);
    Show(window, made);
  } else if (b >= 1) {
    PageID = drawing;
    BackgroundID = b;
    Show(window, b);
  } else {
    return 1;
  }
  // Set last, so each early return above leaves the mode as it was.
  EditingBackground = mode;
  return 1;
}

// Settles the edit when the user leaves. If page 4 was being edited with background 12 and
// background 15 is now shown, the page question is asked, and yes links page 4 to 15. If 12 is
// still shown, nothing is asked.
int16_t CheckBackgroundLink(int16_t targetID, int16_t targetKind, bool returnToStart) {
  Handle nbHandle = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(nbHandle);
  WindowRef window = GetCurrentDocumentWindow();
  if (!nb || !window) return 0;
  // Going from one background to another does not end the editing, so the state is kept and no
  // question is asked.
  if (targetKind < 0 && IsBackgroundDrawing(nbHandle, targetID)) return 0;
  int16_t shown = ShownDrawingID(window);
  int16_t question = 0;
  if (EditingBackground == kModeDefault && shown != nb->defaultBackgroundId) question = kNewDefaultAlert;
  else if (EditingBackground == kModeShared && shown != BackgroundID) question = kTemplateBackgroundAlert;
  else if (EditingBackground == kModePage && shown != BackgroundID) question = kPageBackgroundAlert;
  // The question makes sense only while a background is shown; from another kind of drawing the
  // editing simply ends.
  if (question && !IsBackgroundDrawing(nbHandle, shown)) question = 0;
  if (question) {
    if (!YesNoAlert(question, nullptr)) {
      ResetPageScrollButton(window);
      return 1;
    }
    DrawingRec s;
    IDtoDrawHandle(nbHandle, shown, &s);
    // The state handle is taken before the records are swapped. It travels with the shown
    // background and so stays the right half of the link.
    Handle record = Handle(s.state);
    if (question == kNewDefaultAlert) {
      int16_t oldDefault = nb->defaultBackgroundId;
      DrawingRec *a = nullptr, *b = nullptr;
      IDtoPDrawHandle(nbHandle, shown, &a);
      IDtoPDrawHandle(nbHandle, oldDefault, &b);
      if (a && b) {
        // Each table position keeps its name: the shown background takes the
        // default's place and name, the old default a new name.
        uint8_t nameA[64], nameB[64];
        std::memcpy(nameA, a->name, 64);
        std::memcpy(nameB, b->name, 64);
        // The records change places whole, then each position gets its name back. After this, a is
        // the position holding the old default and b the one holding the new.
        std::swap(*a, *b);
        std::memcpy(a->name, nameA, 64);
        std::memcpy(b->name, nameB, 64);
        int16_t backgrounds = 0;
        for (int16_t i = 0; i < nb->drawingCount; ++i)
          if (DrawingRec* d = DrawingAtIndex(nbHandle, i)) backgrounds += (d->kind & kDrawingBackground) ? 1 : 0;
        char text[80];
        std::string format = res::GetIndexedString(kSheetNames, kBackgroundNameItem);
        // The number is one more than the count of backgrounds: with three of them and the plain
        // fallback format, the old default is named "4".
        std::snprintf(text, sizeof text, format.empty() ? "%d" : format.c_str(), int(backgrounds + 1));
        // Names start with a length byte, so a 64-byte field holds at most 63 characters.
        size_t n = std::min<size_t>(std::strlen(text), 63);
        a->name[0] = uint8_t(n);
        std::memcpy(a->name + 1, text, n);
        // The records have changed places, so the index is set again before drawings are next
        // looked up by id.
        SetIndexTable(nbHandle);
        for (int16_t i = 0; i < nb->drawingCount; ++i) {
          DrawingRec* d = DrawingAtIndex(nbHandle, i);
          if (!d || (d->kind & (kDrawingBackground | kDrawingNeedsWindow))) continue;
          // Only drawings still linked to the old default follow the change; those with another
          // background keep it.
          if (OtherDrawData* info = InfoOf(Handle(d->otherInfo)); info && info->backgroundId == oldDefault)
            info->backgroundId = shown, info->backgroundWindow = record;
        }
        nb->defaultBackgroundId = shown;
      }
    } else if (OtherDrawData* info = DrawingInfo(nbHandle, PageID)) {
      info->backgroundId = shown;
      info->backgroundWindow = record;
      if (question == kTemplateBackgroundAlert) UpdateBackLinks(PageID, BackgroundID, shown, record);
    }
  }
  // Cleared before DisplayToken, so that a leave message sent while the sheet changes passes
  // through kMsgOut without asking again.
  EditingBackground = 0;
  if (returnToStart) DisplayToken(fromSheet);
  BackgroundID = PageID = 0;
  return 0;
}

int32_t BackgroundWindClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  ClassProc base = ChangeClassIfSplit(window, DrawWindClassProc());
  switch (message) {
    case kMsgNew: QPSendMessage(base, message, object, parameter); return 1;
    case kMsgIn: {
      ClearScrollBarButtons(window);
      int16_t result = QPSendMessage(base, message, object, parameter);
      DrawMessageText(nullptr, 0, 1);
      return result;
    }
    case kMsgOut: {
      const ViewOutParams* next = reinterpret_cast<const ViewOutParams*>(parameter);
      // Returning 0 without passing the message on keeps the user in the background view after a
      // no. Without a parameter or an edit under way there is no check.
      if (EditingBackground && next && CheckBackgroundLink(int16_t(next->id), int16_t(next->sign), false) == 1)
        return 0;
      FixupBackgroundLinks();
      int16_t result = QPSendMessage(base, message, object, parameter);
      DrawMessageText(nullptr, 0, 1);
      return result;
    }
    default: return QPSendMessage(base, message, object, parameter);
  }
}
