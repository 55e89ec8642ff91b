// The movie controller: the bar drawn under a movie (a play and stop button,
// a time slider, a volume slider) that plays it in the page, and the
// controller's part in drawing the movie itself.
//
// A controller is a 32-bit reference (0 none) bound to one movie. Attached,
// its bar lies right under the movie box, and its bounds are the movie box
// with the bar; detached, the bar keeps its place. Hidden, no bar is drawn
// and the bounds are the movie box alone (with kBadgeWhenHidden a small badge
// in the movie's corner says a movie lies there). Drawing goes to the current
// port in local coordinates, clipped to the controller's clip region when
// one was given.
//
// Actions pass through the action filter (when one is set) before the
// controller carries them out; the filter answers true to keep the
// controller from carrying an action out.
#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"
#include "platform/graphics/region.h"
#include "platform/media/movie.h"

namespace media {

typedef uint32_t MovieController;

constexpr int kControllerBarHeight = 16;

enum : int32_t { kBadgeWhenHidden = 4 };

// Controller actions (their numbers are the ones the program's filters know).
enum : int16_t {
  kActionDraw = 2,               // draw the movie and the bar
  kActionPlay = 8,               // parameter: the rate, 0 stops, else plays
  kActionSetLooping = 21,        // parameter: 0 or 1
  kActionSetLoopIsPalindrome = 23,
  kActionSetDragEnabled = 52,    // dragging the movie out of its box (never offered here)
};

typedef bool (*ActionFilter)(MovieController controller, int16_t action, intptr_t parameter);

// A controller for the movie, visible and attached, its movie box set to box.
// 0 for no movie.
MovieController NewMovieController(Movie movie, const Rect& box, int32_t flags);
void DisposeMovieController(MovieController controller);
bool IsController(MovieController controller);
Movie ControllerMovie(MovieController controller);

void SetActionFilter(MovieController controller, ActionFilter filter);
// Carries out an action, after the filter. Answers 0, or kBadMovieErr.
int16_t ControllerDoAction(MovieController controller, int16_t action, intptr_t parameter);

void SetControllerVisible(MovieController controller, bool visible);
bool GetControllerVisible(MovieController controller);
void SetControllerAttached(MovieController controller, bool attached);
// The movie box with the bar when visible; the movie box alone when hidden.
Rect GetControllerBoundsRect(MovieController controller);
// Fits movie and bar into r: the movie box becomes r less the bar.
void SetControllerBoundsRect(MovieController controller, const Rect& r);
// The clip region to draw within (copied; null: the port's clip alone).
void SetControllerClip(MovieController controller, RgnHandle clip);
// An active controller draws its buttons in black; an inactive one in grey.
void SetControllerActive(MovieController controller, bool active);

// Whether the local point lies in the visible bar.
bool PtInController(MovieController controller, Point where);
// Whether the local point lies in the movie's box.
bool PtInMovie(Movie movie, Point where);
// A click in the bar: the button plays or stops, the time slider goes to the
// time under the point, the volume slider sets the volume. Answers true
// when the click was in the bar.
bool ControllerClick(MovieController controller, Point where);
// Takes the movie's messages and, while it plays, draws its new frame and
// the bar. Answers the movie's error, if any (see MovieIdle).
int16_t ControllerIdle(MovieController controller, std::string* why = nullptr);

// The parts of the bar, for drawing and hit testing.
Rect ControllerPlayButton(MovieController controller);
Rect ControllerTimeSlider(MovieController controller);
Rect ControllerVolumeSlider(MovieController controller);

}  // namespace media
