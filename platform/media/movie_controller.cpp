// The movie controller bar. See movie_controller.h.
//
// The bar, left to right: a square play and stop button, the time slider
// (a groove with a thumb at the movie's position) and a volume slider (a
// wedge filled up to the volume) of up to 40 pixels. It is drawn with QuickDraw on
// the current port, pixel-exact.
#include "platform/media/movie_controller.h"

#include <algorithm>
#include <map>

#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"

namespace media {
namespace {

constexpr int kVolumeWidth = 40;
constexpr int kBadgeSize = 10;

struct ControllerObj {
  Movie movie = 0;
  int32_t flags = 0;
  bool visible = true, attached = true, active = true;
  bool loop = false, backAndForth = false;
  Rect bar = {0, 0, 0, 0};
  RgnHandle clip = nullptr;
  ActionFilter filter = nullptr;
};

std::map<MovieController, ControllerObj*>& Controllers() {
  static std::map<MovieController, ControllerObj*> controllers;
  return controllers;
}
MovieController gNextController = 0x4D430000;

ControllerObj* Find(MovieController controller) {
  auto it = Controllers().find(controller);
  return it == Controllers().end() ? nullptr : it->second;
}

Rect BarUnder(const Rect& box) {
  return Rect{box.bottom, box.left, int16_t(box.bottom + kControllerBarHeight), box.right};
}

// The bar where it is drawn: under the movie while attached.
Rect BarOf(ControllerObj* c) { return c->attached ? BarUnder(GetMovieBox(c->movie)) : c->bar; }

Rect PlayButton(const Rect& bar) {
  return Rect{bar.top, bar.left, bar.bottom, int16_t(std::min<int>(bar.right, bar.left + kControllerBarHeight))};
}
// At most 40 pixels, and a third of what the button leaves on a narrow bar.
Rect VolumeSlider(const Rect& bar) {
  int room = std::max(0, bar.right - PlayButton(bar).right);
  int left = bar.right - std::min(kVolumeWidth, room / 3);
  return Rect{bar.top, int16_t(left), bar.bottom, bar.right};
}
Rect TimeSlider(const Rect& bar) {
  return Rect{bar.top, PlayButton(bar).right, bar.bottom, VolumeSlider(bar).left};
}

const RGBColor kBlack{0, 0, 0}, kGrey{0x8000, 0x8000, 0x8000}, kFace{0xDDDD, 0xDDDD, 0xDDDD},
    kWhite{0xFFFF, 0xFFFF, 0xFFFF};

// A triangle pointing right, drawn as vertical lines shrinking to the tip.
void PaintPlayTriangle(const Rect& r) {
  int height = r.bottom - r.top, width = r.right - r.left;
  int side = std::min(height, width) - 8;
  if (side < 3) return;
  int left = r.left + (width - side / 2) / 2, top = r.top + (height - side) / 2;
  for (int x = 0; x <= side / 2; ++x) {
    gfx::MoveTo(left + x, top + x);
    gfx::LineTo(left + x, top + side - 1 - x);
  }
}

void PaintPauseBars(const Rect& r) {
  int mid = (r.left + r.right) / 2;
  gfx::PaintRect(Rect{int16_t(r.top + 4), int16_t(mid - 4), int16_t(r.bottom - 4), int16_t(mid - 1)});
  gfx::PaintRect(Rect{int16_t(r.top + 4), int16_t(mid + 1), int16_t(r.bottom - 4), int16_t(mid + 4)});
}

int64_t Fraction(int64_t part, int64_t whole, int span) { return whole > 0 ? part * span / whole : 0; }

void DrawBar(ControllerObj* c) {
  Rect bar = BarOf(c);
  if (bar.right - bar.left < kControllerBarHeight) return;
  gfx::PenNormal();
  gfx::RGBForeColor(kFace);
  gfx::PaintRect(bar);
  gfx::RGBForeColor(kBlack);
  gfx::FrameRect(bar);
  const RGBColor& ink = c->active ? kBlack : kGrey;
  Rect play = PlayButton(bar);
  gfx::FrameRect(play);
  gfx::RGBForeColor(ink);
  if (IsPlaying(c->movie)) PaintPauseBars(play);
  else PaintPlayTriangle(play);

  Rect time = TimeSlider(bar);
  Rect groove{int16_t((time.top + time.bottom) / 2 - 2), int16_t(time.left + 6), int16_t((time.top + time.bottom) / 2 + 2),
              int16_t(time.right - 6)};
  if (groove.right > groove.left + 6) {
    gfx::RGBForeColor(kWhite);
    gfx::PaintRect(groove);
    gfx::RGBForeColor(ink);
    gfx::FrameRect(groove);
    int span = groove.right - groove.left - 6;
    int at = groove.left + int(Fraction(GetPosition(c->movie), GetDuration(c->movie), span));
    gfx::PaintRect(Rect{int16_t(time.top + 3), int16_t(at), int16_t(time.bottom - 3), int16_t(at + 6)});
  }
  gfx::RGBForeColor(kBlack);
  Rect volume = VolumeSlider(bar);
  gfx::FrameRect(volume);
  // A wedge growing to the right, filled up to the volume.
  int width = volume.right - volume.left - 8, filled = int(Fraction(GetMovieVolume(c->movie), 256, width));
  for (int x = 0; x < width; ++x) {
    int rise = (x * (kControllerBarHeight - 8)) / std::max(1, width);
    gfx::RGBForeColor(x < filled ? ink : kGrey);
    gfx::MoveTo(volume.left + 4 + x, volume.bottom - 4);
    gfx::LineTo(volume.left + 4 + x, volume.bottom - 4 - rise);
  }
  gfx::RGBForeColor(kBlack);
}

void DrawBadge(ControllerObj* c) {
  Rect box = GetMovieBox(c->movie);
  if (box.right - box.left < 2 * kBadgeSize || box.bottom - box.top < 2 * kBadgeSize) return;
  Rect badge{int16_t(box.bottom - kBadgeSize - 2), int16_t(box.left + 2), int16_t(box.bottom - 2),
             int16_t(box.left + 2 + kBadgeSize)};
  gfx::RGBForeColor(kWhite);
  gfx::PaintRect(badge);
  gfx::RGBForeColor(kBlack);
  gfx::FrameRect(badge);
  PaintPlayTriangle(Rect{badge.top, int16_t(badge.left - 1), int16_t(badge.bottom + 4), int16_t(badge.right + 3)});
}

// Runs f with the controller's clip laid over the port's.
template <class F>
void Clipped(ControllerObj* c, F f) {
  const gfx::OwnedRgn keep = gfx::NewOwnedRgn();
  gfx::GetClip(keep.Get());
  if (gfx::IsRgn(c->clip)) {
    const gfx::OwnedRgn both = gfx::NewOwnedRgn();
    gfx::SectRgn(keep.Get(), c->clip, both.Get());
    gfx::SetClip(both.Get());
  }
  f();
  gfx::SetClip(keep.Get());
}

void Draw(ControllerObj* c) {
  Clipped(c, [c] {
    DrawMovieFrame(c->movie);
    if (c->visible) DrawBar(c);
    else if (c->flags & kBadgeWhenHidden) DrawBadge(c);
  });
}

}  // namespace

MovieController NewMovieController(Movie movie, const Rect& box, int32_t flags) {
  if (!IsMovie(movie)) return 0;
  auto* c = new ControllerObj;
  c->movie = movie;
  c->flags = flags;
  SetMovieBox(movie, box);
  c->bar = BarUnder(box);
  MovieController ref = ++gNextController;
  Controllers()[ref] = c;
  return ref;
}

void DisposeMovieController(MovieController controller) {
  auto it = Controllers().find(controller);
  if (it == Controllers().end()) return;
  gfx::DisposeRgn(it->second->clip);
  delete it->second;
  Controllers().erase(it);
}

bool IsController(MovieController controller) { return Find(controller) != nullptr; }

Movie ControllerMovie(MovieController controller) {
  ControllerObj* c = Find(controller);
  return c ? c->movie : 0;
}

void SetActionFilter(MovieController controller, ActionFilter filter) {
  if (ControllerObj* c = Find(controller)) c->filter = filter;
}

int16_t ControllerDoAction(MovieController controller, int16_t action, intptr_t parameter) {
  ControllerObj* c = Find(controller);
  if (!c || !IsMovie(c->movie)) return kBadMovieErr;
  if (c->filter && c->filter(controller, action, parameter)) return 0;
  switch (action) {
    case kActionDraw: Draw(c); break;
    case kActionPlay:
      if (parameter) StartMovie(c->movie);
      else StopMovie(c->movie);
      break;
    case kActionSetLooping:
      c->loop = parameter != 0;
      SetLooping(c->movie, c->loop, c->loop && c->backAndForth);
      break;
    case kActionSetLoopIsPalindrome:
      c->backAndForth = parameter != 0;
      SetLooping(c->movie, c->loop, c->loop && c->backAndForth);
      break;
    default: break;   // dragging out of the box is never offered
  }
  return 0;
}

void SetControllerVisible(MovieController controller, bool visible) {
  if (ControllerObj* c = Find(controller)) c->visible = visible;
}
bool GetControllerVisible(MovieController controller) {
  ControllerObj* c = Find(controller);
  return c && c->visible;
}

void SetControllerAttached(MovieController controller, bool attached) {
  ControllerObj* c = Find(controller);
  if (!c) return;
  if (!attached && c->attached) c->bar = BarOf(c);
  c->attached = attached;
}

Rect GetControllerBoundsRect(MovieController controller) {
  ControllerObj* c = Find(controller);
  if (!c) return Rect{0, 0, 0, 0};
  Rect box = GetMovieBox(c->movie);
  if (!c->visible) return box;
  Rect both;
  gfx::UnionRect(box, BarOf(c), &both);
  return both;
}

void SetControllerBoundsRect(MovieController controller, const Rect& r) {
  ControllerObj* c = Find(controller);
  if (!c) return;
  int bar = c->visible ? kControllerBarHeight : 0;
  Rect box{r.top, r.left, int16_t(std::max<int>(r.top, r.bottom - bar)), r.right};
  SetMovieBox(c->movie, box);
  c->bar = BarUnder(box);
}

void SetControllerClip(MovieController controller, RgnHandle clip) {
  ControllerObj* c = Find(controller);
  if (!c) return;
  gfx::DisposeRgn(c->clip);
  c->clip = nullptr;
  if (gfx::IsRgn(clip)) {
    c->clip = gfx::NewRgn();
    gfx::CopyRgn(clip, c->clip);
  }
}

void SetControllerActive(MovieController controller, bool active) {
  if (ControllerObj* c = Find(controller)) c->active = active;
}

bool PtInController(MovieController controller, Point where) {
  ControllerObj* c = Find(controller);
  return c && c->visible && gfx::PtInRect(where, BarOf(c));
}

bool PtInMovie(Movie movie, Point where) { return IsMovie(movie) && gfx::PtInRect(where, GetMovieBox(movie)); }

bool ControllerClick(MovieController controller, Point where) {
  ControllerObj* c = Find(controller);
  if (!PtInController(controller, where)) return false;
  Rect bar = BarOf(c);
  if (gfx::PtInRect(where, PlayButton(bar))) {
    ControllerDoAction(controller, kActionPlay, IsPlaying(c->movie) ? 0 : 1);
  } else if (gfx::PtInRect(where, VolumeSlider(bar))) {
    Rect v = VolumeSlider(bar);
    int width = std::max(1, v.right - v.left - 8);
    SetMovieVolume(c->movie, int16_t(std::clamp(where.h - v.left - 4, 0, width) * 256 / width));
  } else {
    Rect t = TimeSlider(bar);
    int span = std::max(1, t.right - t.left - 12);
    int64_t duration = GetDuration(c->movie);
    if (duration > 0) {
      SeekMovie(c->movie, std::clamp(where.h - t.left - 6, 0, span) * duration / span);
      PrerollMovie(c->movie, 500);
    }
  }
  Draw(c);
  return true;
}

int16_t ControllerIdle(MovieController controller, std::string* why) {
  ControllerObj* c = Find(controller);
  if (!c) return kBadMovieErr;
  bool wasPlaying = IsPlaying(c->movie);
  int16_t err = MovieIdle(c->movie, why);
  if (wasPlaying && GetMovieActive(c->movie)) Draw(c);
  return err;
}

Rect ControllerPlayButton(MovieController controller) {
  ControllerObj* c = Find(controller);
  return c ? PlayButton(BarOf(c)) : Rect{0, 0, 0, 0};
}
Rect ControllerTimeSlider(MovieController controller) {
  ControllerObj* c = Find(controller);
  return c ? TimeSlider(BarOf(c)) : Rect{0, 0, 0, 0};
}
Rect ControllerVolumeSlider(MovieController controller) {
  ControllerObj* c = Find(controller);
  return c ? VolumeSlider(BarOf(c)) : Rect{0, 0, 0, 0};
}

}  // namespace media
