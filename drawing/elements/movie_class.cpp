// The movie element. See movie_class.h.
#include "drawing/elements/movie_class.h"

#include <cstddef>
#include <cstring>

#include "document/notebook.h"
#include "drawkit/element_loop.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/element_drawing.h"
#include "drawing/elements/image_elements.h"
#include "drawing/elements/pict_class.h"
#include "drawing/elements/rect_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/offscreen.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "platform/memory/owned_handle.h"
#include "ui/windows/doc_list.h"
#include "foundation/handles.h"
#include "platform/events/input.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/memory/procs.h"

namespace {

// Draws, clicks, resizes and deletes a movie element, keeping the element's rectangle, the movie's
// box and the controller bar in step. MoovClass hands a message to its handler here or passes it
// on to ElementClass. The movie is reached from the element's data handle through Rec, MovieOf and
// ControllerOf, which answer null or 0 when their test fails. MakeMoovObject gives a record its
// controller and element and enters it in the notebook's movie table. Activation and deactivation
// then switch the element between the movie's box with the bar and without it.
bool gEntered = false;
MovieServices gServices = {};

constexpr uint32_t kLoopModifiers = ev::kShiftKey | ev::kControlKey;   // 0x1200

// The click record's fields that the class reads (the drawing window's
// WindowClickParams, copied into the message block).
constexpr size_t kClickModifiers = offsetof(WindowClickParams, modifiers);
constexpr size_t kClickCount = offsetof(WindowClickParams, clickCount);
static_assert(kClickCount + 4 <= sizeof(ElementMessageBlock::clickBlock), "the click count lies in the click block");

// A handle smaller than the record counts as no record, which keeps field reads inside the block.
// The pointer is good only while the block stays in place, so it is fetched again after calls that
// can allocate, unless the handle is locked.
MovieRecord* Rec(Handle record) {
  return IsValidHdl(record) && mem::GetSize(record) >= int32_t(sizeof(MovieRecord))
             ? reinterpret_cast<MovieRecord*>(*record)
             : nullptr;
}
// Answers 0 for a missing record and for a number that is no open movie, so callers need only one
// test.
media::Movie MovieOf(Handle record) {
  MovieRecord* r = Rec(record);
  return r && media::IsMovie(r->movie) ? r->movie : 0;
}
media::MovieController ControllerOf(Handle record) {
  MovieRecord* r = Rec(record);
  return r && media::IsController(r->controller) ? r->controller : 0;
}

Handle NotebookOf(WindowRef window) {
  return GetNoteBookForQPWindow(window);
}

Rect LocalRect(WindowRef window, const LargeRect& large) {
  LargeRect n = large;
  NormalLRect(&n);
  Rect r;
  LargeRectToRect(window, &n, &r);
  return r;
}

// Fits the movie and its bar to the element's rectangle (the drawing
// set-up's third step), with the controller clipped to the port's clip.
void FitMovie(WindowRef window, Handle record, const ElementRec* e) {
  media::Movie movie = MovieOf(record);
  media::MovieController controller = ControllerOf(record);
  if (!movie) return;
  Rect r = LocalRect(window, e->defining);
  if (controller) {
    const gfx::OwnedRgn clip = gfx::NewOwnedRgn();
    gfx::GetClip(clip.Get());
    media::SetControllerClip(controller, clip.Get());
  }
  // An inactive movie's element is the movie's box alone, so the box is set directly, with the
  // controller detached meanwhile. An active movie's element includes the bar, so the rectangle
  // goes to the controller as the bounds of both. An active movie whose bar is hidden gets the
  // whole rectangle.
  if (!media::GetMovieActive(movie)) {
    media::SetControllerAttached(controller, false);
    media::SetMovieBox(movie, r);
    media::SetControllerAttached(controller, true);
  } else if (media::GetControllerVisible(controller)) {
    media::SetControllerBoundsRect(controller, r);
  } else {
    media::SetMovieBox(movie, r);
  }
}

// The poster picture fitted into the element's box, or a grey box with a
// cross where there is none.
void DrawPoster(WindowRef window, const ElementRec* e) {
  MovieRecord* rec = Rec(e->data);
  Handle poster = rec ? Handle(rec->poster) : Handle();
  ElementQuartz q;
  if (!BeginElementQuartz(window, e, &q)) return;
  LargeRect d = e->bounds;
  NormalLRect(&d);
  CGRect box = LargeRectToCGRect(window, &d, &q.portRect);
  // A picture whose frame has no width counts as no poster and gets the grey box.
  if (IsValidHdl(poster) && gfx::GetPictureFrame(poster).right > gfx::GetPictureFrame(poster).left) {
    DrawPictureData(q.context, box, poster);
  } else {
    gfx::CGContextSetRGBStrokeColor(q.context, 0.5, 0.5, 0.5, 1);
    gfx::CGContextSetLineWidth(q.context, 1);
    gfx::CGContextStrokeRect(q.context, box);
    gfx::CGContextMoveToPoint(q.context, box.origin.x, box.origin.y);
    gfx::CGContextAddLineToPoint(q.context, box.origin.x + box.size.width, box.origin.y + box.size.height);
    gfx::CGContextMoveToPoint(q.context, box.origin.x + box.size.width, box.origin.y);
    gfx::CGContextAddLineToPoint(q.context, box.origin.x, box.origin.y + box.size.height);
    gfx::CGContextStrokePath(q.context);
  }
  EndElementQuartz(&q);
}

int16_t DrawProc(WindowRef window, intptr_t parameter) {
  ElementRec* e = reinterpret_cast<ElementRec*>(parameter);
  // The rectangle class draws first, so the movie or the poster lands on top of it.
  RectClass(kMsgElementDraw, intptr_t(window), parameter);
  Rect r = LocalRect(window, e->bounds);
  if (IsPlain(e)) {
    // The hit-test drawing: the whole box is the element.
    gfx::RGBForeColor(RGBColor{0, 0, 0});
    gfx::PaintRect(r);
    return 1;
  }
  Handle record = e->data;
  media::Movie movie = MovieOf(record);
  // The live movie is drawn only when it is active and none of the off-screen, printing and
  // picture-making globals is set. In the other cases the poster stands in for it.
  if (MoviesPlay() && !GetOffWorldGlobal() && !IAmPrinting && !MakingPicture && movie &&
      media::GetMovieActive(movie)) {
    DoMovieUpdate(window, record);
    return 1;
  }
  DrawPoster(window, e);
  return 1;
}

int16_t ClickProc(WindowRef window, ElementMessageBlock* b) {
  ElementRec* e = b->element;
  Handle record = e ? e->data : Handle();
  media::MovieController controller = ControllerOf(record);
  Point local;
  // The click's local point is the first thing in the click block.
  std::memcpy(&local, b->clickBlock, sizeof local);
  // The controller is asked before the element class, so a click on the bar or the playing movie
  // works the movie and does not select or drag the element.
  if (MoviesPlay() && controller && media::PtInController(controller, local)) {
    media::ControllerClick(controller, local);
    // The modifiers went with the controller's click; they are cleared so that whoever reads the
    // block next does not act on them again.
    std::memset(b->clickBlock + kClickModifiers, 0, 2);
    return 1;
  }
  int16_t hit = int16_t(ElementClass(kMsgClick, intptr_t(window), intptr_t(b)));
  if (!hit || !MoviesPlay()) return hit;
  e = b->element;
  media::Movie movie = MovieOf(record);
  // The flag is tested after ElementClass has treated the click. An element not marked selected is
  // activated; one marked selected takes the click as a command: a click count of 2 starts the
  // movie, any other count stops it.
  if (!(e->flags & kElemSelected)) {
    if (movie) DoMovieActivate(window, e);
  } else if (movie) {
    int32_t clicks;
    std::memcpy(&clicks, b->clickBlock + kClickCount, sizeof clicks);
    if (clicks == 2) media::StartMovie(movie);
    else media::StopMovie(movie);
  }
  return hit;
}

void DisposeMovieOf(MovieRecord* r) {
  media::DisposeMovieController(r->controller);
  media::DisposeMovie(r->movie);
  // Zeroed so that no later look-up through the record finds the disposed movie or controller.
  r->controller = 0;
  r->movie = 0;
}

int16_t DeleteProc(WindowRef window, ElementMessageBlock* b) {
  ElementRec* e = ElementAt(b->table, b->elementNumber);
  if (e && e->data) {
    Handle record = e->data;
    // The table entry goes first, while the record is still whole, so that the idle task and the
    // other table walks cannot reach a freed record. When the window leads to no notebook, the
    // tables of the open notebooks are searched instead.
    if (Handle notebook = NotebookOf(window)) {
      RemoveMovieEntry(notebook, record);
    } else {
      int16_t cursor = -1;
      while (Handle nb = CallEntry(gServices, &MovieServices::nextOpenNotebook, &cursor)) RemoveMovieEntry(nb, record);
    }
    if (MovieRecord* r = Rec(record)) {
      DisposeMovieOf(r);
      // The alias goes with the poster: the record is their only owner.
      Handle poster = r->poster, alias = r->alias;
      // The record lets go of both handles before they are freed, so it never holds a freed one.
      r->poster = nullptr;
      r->alias = nullptr;
      DeleteHandle(poster);
      DeleteHandle(alias);
    }
    // The element is looked up again by number after the calls above, and its data is cleared
    // before the record is freed, so ElementClass finds no data handle left when it deletes the
    // element.
    e = ElementAt(b->table, b->elementNumber);
    e->data = Handle();
    DeleteHandle(record);
  }
  return int16_t(ElementClass(kMsgDelete, intptr_t(window), intptr_t(b)));
}

int16_t ResizeProc(WindowRef window, TrackerMessageRecord* t) {
  // ElementClass goes first because it settles the element's new bounds, which the movie's box
  // takes over below.
  int16_t result = int16_t(ElementClass(kMsgResize, intptr_t(window), intptr_t(t)));
  ElementRec* e = ElementAt(t->table, t->elementNumber);
  if (!result || !e) return result;
  media::Movie movie = MovieOf(e->data);
  if (!movie) return result;
  media::MovieController controller = ControllerOf(e->data);
  bool shown = media::GetControllerVisible(controller);
  // The bar is hidden while the box changes and then put back as it was, shown or not.
  media::SetControllerVisible(controller, false);
  media::SetMovieBox(movie, LocalRect(window, e->bounds));
  media::SetControllerVisible(controller, shown);
  return result;
}

LargeRect LargeOf(WindowRef window, const Rect& r) {
  LargeRect out;
  RectToLargeRect(window, &r, &out);
  return out;
}

// The element's record, movie and controller with the drawing set up for
// them; false (nothing set up) without movies, a movie or a controller.
bool BeginMovieChange(WindowRef window, const ElementRec* element, Handle* record, media::Movie* movie,
                      media::MovieController* controller) {
  if (!MoviesPlay() || !element) return false;
  *record = element->data;
  *movie = MovieOf(*record);
  *controller = ControllerOf(*record);
  // The three outputs are already written when this answers false, so they must not be used then.
  // After true the drawing set-up stands open, and the caller owes a CleanupDrawing.
  if (!*movie || !*controller) return false;
  SetUpMovieDraw(window, *record, false, nullptr, nullptr);
  return true;
}

}  // namespace

bool EnterMovies() {
  gEntered = media::MoviesAvailable();
  return gEntered;
}
void ExitMovies() { gEntered = false; }
bool MoviesPlay() { return gEntered; }

void SetMovieServices(const MovieServices* services) { gServices = services ? *services : MovieServices{}; }
const MovieServices& MovieServicesNow() { return gServices; }

Handle MovieTableOf(Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return nullptr;
  Handle table = nb->kept202;   // the movie table
  return IsValidHdl(table) ? table : Handle();
}

int32_t MovieTableCount(Handle notebook) {
  Handle table = MovieTableOf(notebook);
  // Each entry takes 4 bytes; a missing table counts as empty, which lets callers loop without a
  // test of their own.
  return table ? mem::GetSize(table) / 4 : 0;
}

Handle MovieTableEntry(Handle notebook, int32_t index) {
  Handle table = MovieTableOf(notebook);
  if (!table || index < 0 || index >= MovieTableCount(notebook)) return nullptr;
  uint32_t ref;
  // An entry is the record handle's 32-bit reference, not a pointer; the Handle is built again
  // from it.
  std::memcpy(&ref, *table + 4 * index, 4);
  return Handle(ref);
}

void RemoveMovieEntry(Handle notebook, Handle record) {
  Handle table = MovieTableOf(notebook);
  int32_t count = MovieTableCount(notebook);
  for (int32_t i = 0; i < count; ++i) {
    if (MovieTableEntry(notebook, i) != record) continue;
    // With 5 entries and a match at index 1, the 12 bytes of entries 2 to 4 move from offset 8 to
    // offset 4, and the table shrinks to 16 bytes. For the last entry nothing moves. Only the
    // first match is removed.
    std::memmove(*table + 4 * i, *table + 4 * (i + 1), size_t(4 * (count - i - 1)));
    mem::SetSize(table, 4 * (count - 1));
    return;
  }
}

// The record's pointer is used across the media calls, so the block must not move meanwhile;
// MakeMoovObject keeps it locked. A failure leaves the controller field as it was.
int16_t MakeMovieControls(Handle record, const Rect& box, Rect* controllerRect) {
  MovieRecord* r = Rec(record);
  if (!r) return kParamErr;
  media::MovieController c = media::NewMovieController(r->movie, box, media::kBadgeWhenHidden);
  if (!c) return kMemFullErr;
  r->controller = c;
  media::SetActionFilter(c, MyPlayerFilter);
  media::ControllerDoAction(c, media::kActionSetDragEnabled, 0);
  *controllerRect = media::GetControllerBoundsRect(c);
  // The movie is given the box itself once more, after the bounds with the bar have been read.
  media::SetMovieBox(r->movie, box);
  return 0;
}

bool MyPlayerFilter(media::MovieController controller, int16_t action, intptr_t) {
  if (action != media::kActionPlay) return false;
  uint32_t modifiers = ev::GetCurrentKeyModifiers();
  // Both settings are written at every play. Shift alone gives looping 1 and palindrome 0, Control
  // gives 1 and 1, and neither key gives 0 and 0, which undoes an earlier looping play.
  media::ControllerDoAction(controller, media::kActionSetLooping, (modifiers & kLoopModifiers) ? 1 : 0);
  media::ControllerDoAction(controller, media::kActionSetLoopIsPalindrome, (modifiers & ev::kControlKey) ? 1 : 0);
  return false;
}

// Makes the controller first and the element after it, each step running only while result is
// still 0. For an existing element it makes the controller, hides its bar and enters the record in
// the table, leaving poster, bounds and selection alone.
int16_t MakeMoovObject(WindowRef window, ElementRec* element, Handle record, bool isNew, const Point* offset) {
  Handle notebook = NotebookOf(window);
  NoteBookRec* nb = NoteBookPtr(notebook);
  // The table is made with the notebook's first movie. The notebook pointer is taken afresh for
  // the store, since the allocation may have moved its block. With no notebook, the record is
  // entered in no table.
  if (nb && !MovieTableOf(notebook)) {
    Handle table = mem::NewHandle(0);
    if (!table) return kMemFullErr;
    NoteBookPtr(notebook)->kept202 = table;
  }
  MovieRecord* r = Rec(record);
  if (!r || !media::IsMovie(r->movie)) return kParamErr;
  // Locked because r is used across many calls below. No return lies between here and the unlock.
  mem::Lock(record);
  media::Movie movie = r->movie;
  if (isNew) {
    r->volume = uint16_t(media::GetMovieVolume(movie));
    r->reserved = 0;
  }
  // Renewed for reopened movies too: the idle task, activation and the hit test go by this field
  // to find the movie's window.
  r->window = uint32_t(window);
  const LargeWindowView* view = GetWindowView(window);
  LargePoint origin = view ? view->scrollOrigin : LargeZero;

  Handle table = WindowElementTable(window);
  // Only a new movie may fill a placeholder; without the service the answer is -1, none.
  int16_t proto = isNew ? CallEntryOr(gServices, -1, &MovieServices::placeholderToFill) : int16_t(-1);
  ElementRec* placeholder = proto >= 0 ? ElementAt(table, proto) : nullptr;
  // The number outlives the placeholder it named: once filled (by this movie
  // or a chart) the element is no placeholder and is never taken over again.
  if (!placeholder || placeholder->kind < kFirstPlaceholderKind) {
    placeholder = nullptr;
    proto = -1;
  }
  Rect box;
  // A new movie with no placeholder keeps its natural box. Otherwise the movie is fitted to the
  // rectangle of the placeholder or of the existing element, so element is needed when isNew is
  // false.
  if (isNew && proto < 0) {
    box = media::GetMovieBox(movie);
  } else {
    box = LocalRect(window, placeholder ? placeholder->bounds : element->bounds);
    media::SetMovieBox(movie, box);
  }
  int16_t result = 0;
  if (isNew) {
    media::SeekMovie(movie, 0);
    // A failed preroll sets result, which skips both the controller and the element.
    if (!media::PrerollMovie(movie)) result = media::kCantReadMovieErr;
    if (proto < 0) {
      // The movie's box starts at the window's scroll origin, moved by the drop point.
      Point at;
      LargeToLocal(window, origin, &at);
      // A box at left 10, top 5 with the origin at 0, 0 is moved by -10, -5; a drop offset of 100,
      // 40 then puts its corner at 100, 40.
      gfx::OffsetRect(&box, at.h - box.left, at.v - box.top);
      if (offset) gfx::OffsetRect(&box, offset->h, offset->v);
    }
  }
  Rect bar = box;
  if (!result) result = MakeMovieControls(record, box, &bar);
  r = Rec(record);
  // A movie starts inactive, its element the movie's box: the bar shows
  // when a click activates it.
  if (!result) {
    media::SetControllerVisible(r->controller, false);
    // With the bar hidden, the union below is just the movie's box.
    bar = box;
  }
  if (!result && isNew) {
    Rect whole;
    gfx::UnionRect(box, bar, &whole);
    // Without a poster no element is made and the result is the memory error. The owner frees the
    // poster if no element comes of it; Release passes it to the record only once the element
    // exists.
    mem::OwnedHandle poster(media::GetMoviePosterPict(movie), &DeleteHandle);
    // A placeholder being filled gives up its prompt and takes the movie.
    ElementRec* e = nullptr;
    if (poster && proto >= 0)
      e = FillPlaceholder(table, proto, kKindMoov, procs::RefOf(MoovClass));
    else if (poster)
      e = ElementAt(table, MakeNewElement(window, &table, kKindMoov, procs::RefOf(MoovClass)));
    if (!e) {
      result = kMemFullErr;
    } else {
      e->classProc = procs::RefOf(MoovClass);
      e->kind = kKindMoov;
      e->data = record;
      r->poster = poster.Release();
      // A filled placeholder keeps its own rectangle, to which the movie was fitted above.
      if (proto < 0) e->bounds = e->defining = LargeOf(window, whole);
      e->attr.graphic.fillPattern = 1;
      e->attr.graphic.linePattern = 1;
      e->flags |= kElemSelected;
      InvalLRect(window, &e->bounds);
      CallEntry(gServices, &MovieServices::selectionChanged, window);
    }
  }
  mem::Unlock(record);
  if (result) return result;
  if (Handle movies = MovieTableOf(notebook)) {
    // Reopened movies are entered too, because the table read from a document is dropped before
    // they are opened.
    uint32_t ref = record.ref;
    OSErr err = mem::AppendBytes(movies, &ref, 4);
    if (err) return err;
  }
  return 0;
}

void GetMovieElement(WindowRef window, Handle record, ElementRec** out) {
  Handle table = WindowElementTable(window);
  if (!TableHeader(table) || !record) return;
  // Follows the table's links from the first element and stops at the first match. As nothing is
  // written without a match, callers set their pointer to null beforehand.
  for (int16_t n = TableHeader(table)->first; n >= 0;) {
    ElementRec* e = ElementAt(table, n);
    if (!e) return;
    if (e->kind == kKindMoov && e->data == record) {
      *out = e;
      return;
    }
    n = e->next;
  }
}

int16_t SetUpMovieDraw(WindowRef window, Handle record, bool clean, bool* selected, bool* active) {
  SetupDrawing(window, false);
  ElementRec* e = nullptr;
  GetMovieElement(window, record, &e);
  int16_t result = 0;
  if (e) {
    if (active) *active = media::GetMovieActive(MovieOf(record));
    if (selected) *selected = (e->flags & kElemSelected) != 0;
    // An element out of the drawing still reports its selection and activity, but its movie is not
    // fitted and the answer stays 0.
    if (!(e->flags & kElemUnlinked)) {
      FitMovie(window, record, e);
      result = 1;
    }
  }
  if (clean) CleanupDrawing();
  return result;
}

void DoMovieActivate(WindowRef window, ElementRec* element) {
  Handle record;
  media::Movie movie;
  media::MovieController controller;
  if (!BeginMovieChange(window, element, &record, &movie, &controller)) return;
  media::SetMovieActive(movie, true);
  media::PrerollMovie(movie);
  media::SetControllerVisible(controller, true);
  // The bar must be visible before the bounds are read, for the element grows to take it in: a box
  // 120 high with a bar of 16 makes an element 136 high.
  element->bounds = element->defining = LargeOf(window, media::GetControllerBoundsRect(controller));
  InvalLRect(window, &element->bounds);
  CleanupDrawing();
}

void DoMovieDeactivate(WindowRef window, ElementRec* element) {
  Handle record;
  media::Movie movie;
  media::MovieController controller;
  if (!BeginMovieChange(window, element, &record, &movie, &controller)) return;
  // The volume is saved while the movie is still active.
  if (MovieRecord* r = Rec(record)) r->volume = uint16_t(media::GetMovieVolume(movie));
  // The bar's place is redrawn too, not only the movie's box.
  LargeRect old = element->bounds;
  media::SetControllerVisible(controller, false);
  // The element shrinks back to the movie's box, undoing what activation added.
  element->bounds = element->defining = LargeOf(window, media::GetMovieBox(movie));
  media::SetMovieActive(movie, false);
  InvalLRect(window, &old);
  CleanupDrawing();
}

void DoMovieUpdate(WindowRef window, Handle record) {
  if (!MoviesPlay() || !MovieOf(record)) return;
  ElementRec* e = nullptr;
  GetMovieElement(window, record, &e);
  if (!e || (e->flags & kElemUnlinked)) return;
  // Called while the window draws: its drawing set-up stands already.
  mem::Lock(record);
  FitMovie(window, record, e);
  if (media::MovieController controller = ControllerOf(record)) {
    media::ControllerDoAction(controller, media::kActionDraw, intptr_t(window));
    // The idle call follows the draw, when the movie already has its place and clip.
    media::MovieIdle(media::ControllerMovie(controller));
  }
  mem::Unlock(record);
}

std::string MovieFilePath(Handle record) {
  MovieRecord* r = Rec(record);
  // The name starts with its length byte, so 0 there means that no file was stored.
  if (!r || !r->file.name[0]) return std::string();
  files::Spec spec = r->file;
  return files::SpecPath(spec);
}

int32_t MoovClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgClick: return ClickProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgElementDraw: return DrawProc(window, parameter);
    case kMsgDelete: return DeleteProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgUnHilite: {
      auto* b = reinterpret_cast<ElementMessageBlock*>(parameter);
      // ElementClass runs while the element's rectangle still includes the bar; deactivation
      // shrinks it afterwards.
      ElementClass(message, object, parameter);
      if (b->element && MovieOf(b->element->data)) DoMovieDeactivate(window, b->element);
      return 1;
    }
    case kMsgSize: return 0;
    case kMsgSizeSetup:
      ImageSizeSetup(window, parameter, false);
      return 1;
    case kMsgResize: return ResizeProc(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    default: return ElementClass(message, object, parameter);
  }
}
