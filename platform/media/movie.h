// Movies: a movie file opened for playing, its natural size, duration and
// poster frame, play, stop, seek, volume and looping, and the frame showing
// now drawn into a rectangle of the current port.
//
// A movie is a 32-bit reference (0 none), so that records of a fixed size can
// hold it. Behind it stands a GStreamer playbin whose video goes to a sink
// this layer reads frames from; nothing of GStreamer shows through this
// interface. A movie plays on its own threads; Idle, called from the event
// loop's timer, takes its bus messages (the end of the movie: loop or stop;
// an error: stop and remember why).
//
// Times are milliseconds. A file that no installed plug-in reads fails to
// open with kCantReadMovieErr and a sentence saying why.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"

namespace media {

typedef uint32_t Movie;

enum : int16_t {
  kCantReadMovieErr = -2048,   // no plug-in reads the file, or it holds no picture
  kMovieFileMissingErr = -43,  // no file at the path
  kBadMovieErr = -2010,        // not an open movie
};

// Whether movies can be played at all: false once the media library failed
// to start, and then answers why, once per run, in *why when given. The
// library starts with the first movie opened, not here: its start reads the
// registry of its plug-ins (and on a first run scans them all to make it),
// which would hold up the program's first window.
bool MoviesAvailable(std::string* why = nullptr);

// Opens the movie file at path, paused on its first frame. Answers 0 and the
// movie, or an error above with a sentence in *why (when given).
int16_t OpenMovie(const std::string& path, Movie* out, std::string* why);
void DisposeMovie(Movie movie);
bool IsMovie(Movie movie);

int64_t GetDuration(Movie movie);   // -1 when unknown
int64_t GetPosition(Movie movie);   // 0 when unknown

// The rectangle of the current port the movie draws into; a new movie's box
// is its natural size at (0, 0).
void SetMovieBox(Movie movie, const Rect& box);
Rect GetMovieBox(Movie movie);
// An inactive movie draws nothing and does not play.
void SetMovieActive(Movie movie, bool active);
bool GetMovieActive(Movie movie);

void StartMovie(Movie movie);
void StopMovie(Movie movie);
bool IsPlaying(Movie movie);
// Goes to the time (clamped to the movie) and shows its frame.
void SeekMovie(Movie movie, int64_t milliseconds);
// Waits until the movie shows the frame at its position (at most the given
// time): after opening, a seek or a start.
bool PrerollMovie(Movie movie, int32_t waitMilliseconds = 2000);

// Volume 0 (silent) to 256 (full), as the movie record keeps it.
void SetMovieVolume(Movie movie, int16_t volume);
int16_t GetMovieVolume(Movie movie);

// At its end a looping movie starts again from the beginning; one looping
// back and forth plays backwards to the beginning and forwards again.
void SetLooping(Movie movie, bool loop, bool backAndForth);

// Takes the movie's messages; answers the error that stopped it, if any,
// with its sentence in *why (each error is answered once).
int16_t MovieIdle(Movie movie, std::string* why = nullptr);

// Draws the frame showing now, scaled into the movie box on the current
// port; false when there is no frame.
bool DrawMovieFrame(Movie movie);

// The poster: the movie's first frame as a picture of its natural size
// (a pixel image), or null.
Handle GetMoviePosterPict(Movie movie);

}  // namespace media
