// Movies over GStreamer. See movie.h.
//
// Each movie is a playbin whose video sink asks for 32-bit BGRx frames (the
// byte order of a Cairo RGB24 image on this little-endian machine) and keeps
// the last one; that sample is the frame showing now. Audio goes to the
// desktop's automatic sink where that plug-in is installed, else to a fake
// sink that keeps the clock. Frames are copied into an image port of their
// size and from there into the current port with CopyBits, so drawing and
// picture recording take the usual path.
//
// The library is opened when the first movie is: starting the program
// neither loads it nor binds its functions.
#include "platform/media/movie.h"

#include <gst/gst.h>

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/graphics/gworld.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/memory/owned_handle.h"
#include "platform/program/lazy_library.h"

namespace media {
namespace {

// The movie library's calls, the library opened with the first movie.
struct GstCalls {
  // decltype takes only the type from the header and makes no reference to the function, so the
  // program does not bind to the library. The table in Gst() is filled by position, so the order
  // of these fields must match it. The duration and position queries even share one type, and
  // swapping them would compile.
  decltype(&gst_init_check) init_check;
  decltype(&gst_element_get_bus) element_get_bus;
  decltype(&gst_bus_pop_filtered) bus_pop_filtered;
  decltype(&gst_message_parse_error) message_parse_error;
  decltype(&gst_mini_object_unref) mini_object_unref;
  decltype(&gst_object_unref) object_unref;
  decltype(&gst_sample_get_caps) sample_get_caps;
  decltype(&gst_sample_get_buffer) sample_get_buffer;
  decltype(&gst_caps_get_size) caps_get_size;
  decltype(&gst_caps_get_structure) caps_get_structure;
  decltype(&gst_structure_get_int) structure_get_int;
  decltype(&gst_buffer_map) buffer_map;
  decltype(&gst_buffer_unmap) buffer_unmap;
  decltype(&gst_element_set_state) element_set_state;
  decltype(&gst_element_seek) element_seek;
  decltype(&gst_element_query_duration) element_query_duration;
  decltype(&gst_element_query_position) element_query_position;
  decltype(&gst_element_factory_make) element_factory_make;
  decltype(&gst_parse_bin_from_description) parse_bin_from_description;
  decltype(&gst_bin_get_by_name) bin_get_by_name;
  decltype(&gst_filename_to_uri) filename_to_uri;
  decltype(&gst_object_ref_sink) object_ref_sink;
  decltype(&gst_element_get_state) element_get_state;
};

// Every call, or null when the library or one of its calls is missing.
const GstCalls* Gst() {
  // Has to stand before calls, since each lookup in that initialiser is given its address. Both
  // are set up once, so the outcome holds for the rest of the run.
  static bool all = true;
  static const GstCalls calls = {
      lazylib::Get<decltype(gst_init_check)>(QP_GSTREAMER_SONAME, "gst_init_check", &all),
      lazylib::Get<decltype(gst_element_get_bus)>(QP_GSTREAMER_SONAME, "gst_element_get_bus", &all),
      lazylib::Get<decltype(gst_bus_pop_filtered)>(QP_GSTREAMER_SONAME, "gst_bus_pop_filtered", &all),
      lazylib::Get<decltype(gst_message_parse_error)>(QP_GSTREAMER_SONAME, "gst_message_parse_error", &all),
      lazylib::Get<decltype(gst_mini_object_unref)>(QP_GSTREAMER_SONAME, "gst_mini_object_unref", &all),
      lazylib::Get<decltype(gst_object_unref)>(QP_GSTREAMER_SONAME, "gst_object_unref", &all),
      lazylib::Get<decltype(gst_sample_get_caps)>(QP_GSTREAMER_SONAME, "gst_sample_get_caps", &all),
      lazylib::Get<decltype(gst_sample_get_buffer)>(QP_GSTREAMER_SONAME, "gst_sample_get_buffer", &all),
      lazylib::Get<decltype(gst_caps_get_size)>(QP_GSTREAMER_SONAME, "gst_caps_get_size", &all),
      lazylib::Get<decltype(gst_caps_get_structure)>(QP_GSTREAMER_SONAME, "gst_caps_get_structure", &all),
      lazylib::Get<decltype(gst_structure_get_int)>(QP_GSTREAMER_SONAME, "gst_structure_get_int", &all),
      lazylib::Get<decltype(gst_buffer_map)>(QP_GSTREAMER_SONAME, "gst_buffer_map", &all),
      lazylib::Get<decltype(gst_buffer_unmap)>(QP_GSTREAMER_SONAME, "gst_buffer_unmap", &all),
      lazylib::Get<decltype(gst_element_set_state)>(QP_GSTREAMER_SONAME, "gst_element_set_state", &all),
      lazylib::Get<decltype(gst_element_seek)>(QP_GSTREAMER_SONAME, "gst_element_seek", &all),
      lazylib::Get<decltype(gst_element_query_duration)>(QP_GSTREAMER_SONAME, "gst_element_query_duration", &all),
      lazylib::Get<decltype(gst_element_query_position)>(QP_GSTREAMER_SONAME, "gst_element_query_position", &all),
      lazylib::Get<decltype(gst_element_factory_make)>(QP_GSTREAMER_SONAME, "gst_element_factory_make", &all),
      lazylib::Get<decltype(gst_parse_bin_from_description)>(QP_GSTREAMER_SONAME, "gst_parse_bin_from_description",
                                                             &all),
      lazylib::Get<decltype(gst_bin_get_by_name)>(QP_GSTREAMER_SONAME, "gst_bin_get_by_name", &all),
      lazylib::Get<decltype(gst_filename_to_uri)>(QP_GSTREAMER_SONAME, "gst_filename_to_uri", &all),
      lazylib::Get<decltype(gst_object_ref_sink)>(QP_GSTREAMER_SONAME, "gst_object_ref_sink", &all),
      lazylib::Get<decltype(gst_element_get_state)>(QP_GSTREAMER_SONAME, "gst_element_get_state", &all),
  };
  return all ? &calls : nullptr;
}


// Owns one reference to each of playbin, sink and shown, and owns both ports. Destroy gives them
// all back, also for a movie that OpenMovie had to give up halfway.
struct MovieObj {
  GstElement* playbin = nullptr;
  GstElement* sink = nullptr;
  // Natural size, taken from the first frame when the movie is opened.
  int width = 0, height = 0;
  Rect box = {0, 0, 0, 0};
  bool active = false;
  bool playing = false;
  bool loop = false, backAndForth = false, backwards = false;
  // From 0 for silent to 256 for full volume.
  int16_t volume = 256;
  gfx::Port frame = nullptr;     // the newest frame, at its natural size
  // The reference is held on purpose: while it lives, no new sample can get the same address, so
  // UpdateFrame can tell an unchanged frame by comparing pointers.
  GstSample* shown = nullptr;    // the sample the frame port holds
  gfx::Port poster = nullptr;    // the first frame
};

std::map<Movie, MovieObj*>& Movies() {
  static std::map<Movie, MovieObj*> movies;
  return movies;
}
// Raised before use, so the first movie is 0x4D560001. Numbers of disposed movies are not handed
// out again as the counter goes up, and 0 is left to mean no movie.
Movie gNextMovie = 0x4D560000;

// A Movie is a key and not a pointer, so a disposed or unknown one gives null here instead of
// reaching freed memory.
MovieObj* Find(Movie movie) {
  auto it = Movies().find(movie);
  return it == Movies().end() ? nullptr : it->second;
}

// Both are false until the first movie is opened. After that one of them is set for good, so a
// failed start is not tried again.
bool gStarted = false, gFailed = false;
std::string gStartFailure;

bool Start() {
  if (gStarted || gFailed) return gStarted;
  // Must be the first use of the table: everything after a successful Start relies on Gst() not
  // being null.
  if (!Gst()) {
    gFailed = true;
    gStartFailure = "The movie library could not start: " QP_GSTREAMER_SONAME " is not installed";
    return false;
  }
  GError* error = nullptr;
  if (Gst()->init_check(nullptr, nullptr, &error)) {
    gStarted = true;
  } else {
    gFailed = true;
    gStartFailure = std::string("The movie library could not start: ") + (error ? error->message : "no reason given");
  }
  // GLib's own functions are called directly; only the gst_ calls go through the table.
  if (error) g_error_free(error);
  return gStarted;
}

// The error message on the bus, if any, as one sentence.
std::string BusError(GstElement* pipeline) {
  std::string text;
  GstBus* bus = Gst()->element_get_bus(pipeline);
  // Empties the bus of errors but keeps the text of the first. Each popped message and each parsed
  // error belongs to the caller and has to be released.
  while (GstMessage* m = Gst()->bus_pop_filtered(bus, GST_MESSAGE_ERROR)) {
    GError* error = nullptr;
    Gst()->message_parse_error(m, &error, nullptr);
    if (text.empty() && error) text = error->message;
    if (error) g_error_free(error);
    // gst_message_unref would call the library directly, so the message is released through the
    // table as a mini object. Samples are handled the same way.
    Gst()->mini_object_unref(GST_MINI_OBJECT_CAST(m));
  }
  Gst()->object_unref(bus);
  return text;
}

// The property getter hands out a new reference, so each caller must release the sample or keep
// it. Null when the sink has no sample yet.
GstSample* LastSample(MovieObj* m) {
  GstSample* sample = nullptr;
  g_object_get(m->sink, "last-sample", &sample, nullptr);
  return sample;
}

// Copies the sample's pixels into port (made at the sample's size when
// null). False when the sample is not a frame of the size asked for.
bool SampleToPort(GstSample* sample, gfx::Port* port, int* width, int* height) {
  // Caps and buffer are borrowed from the sample: they are not released here and last only as long
  // as the sample does.
  GstCaps* caps = Gst()->sample_get_caps(sample);
  GstBuffer* buffer = Gst()->sample_get_buffer(sample);
  if (!caps || !buffer || Gst()->caps_get_size(caps) < 1) return false;
  const GstStructure* s = Gst()->caps_get_structure(caps, 0);
  int w = 0, h = 0;
  if (!Gst()->structure_get_int(s, "width", &w) || !Gst()->structure_get_int(s, "height", &h)) return false;
  // The limit keeps width and height within the int16_t edges of a Rect and the pixel data of one
  // frame within 256 MB.
  if (w < 1 || h < 1 || w > 8192 || h > 8192) return false;
  if (*port && (w != *width || h != *height)) {
    gfx::DisposePort(*port);
    *port = nullptr;
  }
  if (!*port) *port = gfx::NewPort(w, h, 32);
  if (!*port) return false;
  *width = w, *height = h;
  // From a successful map on there is no early return, since the buffer must be unmapped on every
  // path.
  GstMapInfo map;
  if (!Gst()->buffer_map(buffer, &map, GST_MAP_READ)) return false;
  const size_t rowBytes = size_t(w) * 4;
  // A 640 by 480 frame needs 2560 * 480 = 1228800 bytes. A shorter buffer is not copied at all,
  // which keeps the row loop inside the mapped data.
  bool whole = map.size >= rowBytes * size_t(h);
  cairo_surface_t* surface = gfx::GetPortSurface(*port);
  if (whole && surface) {
    // Cairo must finish its pending drawing before the pixels are touched directly, and must be
    // told afterwards that they changed; otherwise it may work from stale contents.
    cairo_surface_flush(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < h; ++row) {
      uint8_t* out = pixels + size_t(row) * size_t(stride);
      // Copied row by row because the surface's stride may be wider than the frame's w * 4 bytes.
      std::memcpy(out, map.data + size_t(row) * rowBytes, rowBytes);
      for (int x = 0; x < w; ++x) out[x * 4 + 3] = 0xFF;   // BGRx carries no alpha
    }
    cairo_surface_mark_dirty(surface);
  }
  Gst()->buffer_unmap(buffer, &map);
  return whole && surface;
}

// Brings the frame port up to the sink's newest sample.
bool UpdateFrame(MovieObj* m) {
  GstSample* sample = LastSample(m);
  // With no sample at hand, the last frame copied, if there is one, remains good to draw.
  if (!sample) return m->frame != nullptr;
  if (sample == m->shown && m->frame) {
    // The frame port already holds this sample, so only the extra reference from LastSample is
    // given back.
    Gst()->mini_object_unref(GST_MINI_OBJECT_CAST(sample));
    return true;
  }
  int w = m->width, h = m->height;
  bool ok = SampleToPort(sample, &m->frame, &w, &h);
  if (m->shown) Gst()->mini_object_unref(GST_MINI_OBJECT_CAST(m->shown));
  m->shown = sample;
  return ok;
}

void DrawPort(gfx::Port from, int width, int height, const Rect& box) {
  gfx::Port to = gfx::GetPort();
  if (!from || !to) return;
  // A Rect runs top, left, bottom, right, so the height comes before the width.
  gfx::CopyBits(from, to, Rect{0, 0, int16_t(height), int16_t(width)}, box, gfx::srcCopy);
}

// Each member is tested because OpenMovie also comes here with a movie that has no poster or frame
// yet.
void Destroy(MovieObj* m) {
  if (m->playbin) {
    // GStreamer requires an element to be in the NULL state before its last reference goes; this
    // also ends its streaming threads.
    Gst()->element_set_state(m->playbin, GST_STATE_NULL);
    Gst()->object_unref(m->playbin);
  }
  if (m->sink) Gst()->object_unref(m->sink);
  if (m->shown) Gst()->mini_object_unref(GST_MINI_OBJECT_CAST(m->shown));
  if (m->frame) gfx::DisposePort(m->frame);
  if (m->poster) gfx::DisposePort(m->poster);
  delete m;
}

// Milliseconds become nanoseconds, so 1500 gives 1500000000, and negative times count as 0.
// Flushing throws away what is queued, so that the seek takes effect at once.
bool SeekTo(MovieObj* m, int64_t ms, double rate) {
  int64_t at = std::max<int64_t>(0, ms) * GST_MSECOND;
  auto flags = GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
  if (rate >= 0) return Gst()->element_seek(m->playbin, rate, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, at,
                                         GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE);
  // Backwards, a segment is played from its stop to its start. From 10000 ms at rate -1.0, the
  // segment runs from 0 to 10 s and playing begins at 10 s.
  return Gst()->element_seek(m->playbin, rate, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, 0, GST_SEEK_TYPE_SET, at);
}

// The end of the movie: start again, turn round, or stop on the last frame.
void AtEnd(MovieObj* m) {
  // Tested before loop, so it wins when both are set. The first end turns the movie to play
  // backwards from its duration; the next end, reached at the beginning, clears backwards and
  // starts forwards from 0.
  if (m->backAndForth) {
    m->backwards = !m->backwards;
    if (m->backwards) {
      gint64 end = 0;
      if (Gst()->element_query_duration(m->playbin, GST_FORMAT_TIME, &end) && end > 0 &&
          SeekTo(m, end / GST_MSECOND, -1.0))
        return;
      m->backwards = false;   // this movie cannot play backwards: loop forwards
    }
    SeekTo(m, 0, 1.0);
    return;
  }
  if (m->loop) {
    SeekTo(m, 0, 1.0);
    return;
  }
  // Pausing, unlike stopping the pipeline, keeps the last frame in the sink for drawing.
  Gst()->element_set_state(m->playbin, GST_STATE_PAUSED);
  m->playing = false;
}

}  // namespace

// Answers true until a start has failed, without trying one itself. The reason is handed out once
// per run; later calls answer false and leave *why alone.
bool MoviesAvailable(std::string* why) {
  static bool told = false;
  bool ok = !gFailed;
  if (!ok && why && !told) {
    *why = gStartFailure;
    told = true;
  }
  return ok;
}

// Builds the pipeline, brings it to PAUSED to get the first frame as the poster, and only then
// enters the movie in the table. On any failure *out stays 0 and the error code is returned with a
// text.
int16_t OpenMovie(const std::string& path, Movie* out, std::string* why) {
  *out = 0;
  auto fail = [&](int16_t err, const std::string& text) {
    if (why) *why = text;
    return err;
  };
  if (!Start()) return fail(kCantReadMovieErr, gStartFailure);
  // Checked apart from the pipeline, so that a missing file gets its own error code.
  if (!g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR)) return fail(kMovieFileMissingErr, "The file is not there.");
  GstElement* playbin = Gst()->element_factory_make("playbin", nullptr);
  // The caps filter makes the pipeline deliver four bytes a pixel, as SampleToPort expects. With
  // sync=true the frames keep to the clock instead of running through at full speed. TRUE gives
  // the bin an outer pad, so playbin can link to it as one sink.
  GstElement* video = Gst()->parse_bin_from_description(
      "capsfilter caps=video/x-raw,format=BGRx ! fakesink name=frames sync=true enable-last-sample=true", TRUE,
      nullptr);
  if (!playbin || !video) {
    if (playbin) Gst()->object_unref(playbin);
    if (video) Gst()->object_unref(video);
    return fail(kCantReadMovieErr, "The movie plug-ins of the base set are not installed.");
  }
  // This is a reference of the movie's own, beside the one the bin holds; Destroy releases it
  // separately. The _CAST macros are plain casts, whereas the checked ones would call the library
  // directly for the type.
  GstElement* sink = Gst()->bin_get_by_name(GST_BIN_CAST(video), "frames");
  GstElement* audio = Gst()->element_factory_make("autoaudiosink", nullptr);
  if (!audio) {
    audio = Gst()->element_factory_make("fakesink", nullptr);
    // A fake sink does not wait for the clock unless told to.
    if (audio) g_object_set(audio, "sync", TRUE, nullptr);
  }
  gchar* uri = Gst()->filename_to_uri(path.c_str(), nullptr);
  g_object_set(playbin, "uri", uri, "video-sink", video, nullptr);
  if (audio) g_object_set(playbin, "audio-sink", audio, nullptr);
  g_free(uri);
  // Subtitles and visualisations are not wanted: video and audio only.
  g_object_set(playbin, "flags", 0x3, nullptr);

  auto* m = new MovieObj;
  // A new element's reference is floating; sinking it makes it the movie's own, which Destroy
  // later releases.
  m->playbin = GST_ELEMENT_CAST(Gst()->object_ref_sink(playbin));
  m->sink = sink;
  // Going to PAUSED decodes up to the first frame without playing. The change usually finishes in
  // the background, so the next call waits up to five seconds for it.
  GstStateChangeReturn r = Gst()->element_set_state(playbin, GST_STATE_PAUSED);
  if (r != GST_STATE_CHANGE_FAILURE) r = Gst()->element_get_state(playbin, nullptr, nullptr, 5 * GST_SECOND);
  if (r != GST_STATE_CHANGE_SUCCESS && r != GST_STATE_CHANGE_NO_PREROLL) {
    // The bus has to be read before Destroy, which releases the pipeline it belongs to. ASYNC here
    // means that the five seconds ran out.
    std::string text = BusError(playbin);
    if (text.empty()) text = r == GST_STATE_CHANGE_ASYNC ? "The movie took too long to open." : "No plug-in reads it.";
    Destroy(m);
    return fail(kCantReadMovieErr, text);
  }
  GstSample* first = LastSample(m);
  // Also sets the movie's natural width and height. A file with sound only leaves no sample in the
  // video sink and is refused below.
  bool framed = first && SampleToPort(first, &m->poster, &m->width, &m->height);
  if (first) Gst()->mini_object_unref(GST_MINI_OBJECT_CAST(first));
  if (!framed) {
    Destroy(m);
    return fail(kCantReadMovieErr, "It holds no pictures.");
  }
  m->box = Rect{0, 0, int16_t(m->height), int16_t(m->width)};
  Movie ref = ++gNextMovie;
  Movies()[ref] = m;
  *out = ref;
  return 0;
}

void DisposeMovie(Movie movie) {
  // An unknown or already disposed movie is passed over, so disposing twice does nothing.
  auto it = Movies().find(movie);
  if (it == Movies().end()) return;
  Destroy(it->second);
  Movies().erase(it);
}

bool IsMovie(Movie movie) { return Find(movie) != nullptr; }

int64_t GetDuration(Movie movie) {
  MovieObj* m = Find(movie);
  gint64 d = 0;
  // Finding the movie comes first: one that is in the table proves that the library was loaded, so
  // Gst() is not null. -1 means the duration is not known.
  if (!m || !Gst()->element_query_duration(m->playbin, GST_FORMAT_TIME, &d) || d < 0) return -1;
  return d / GST_MSECOND;
}

int64_t GetPosition(Movie movie) {
  MovieObj* m = Find(movie);
  gint64 p = 0;
  if (!m || !Gst()->element_query_position(m->playbin, GST_FORMAT_TIME, &p) || p < 0) return 0;
  return p / GST_MSECOND;
}

void SetMovieBox(Movie movie, const Rect& box) {
  if (MovieObj* m = Find(movie)) m->box = box;
}
Rect GetMovieBox(Movie movie) {
  MovieObj* m = Find(movie);
  return m ? m->box : Rect{0, 0, 0, 0};
}

void SetMovieActive(Movie movie, bool active) {
  MovieObj* m = Find(movie);
  if (!m) return;
  m->active = active;
  // An inactive movie does not play, and StartMovie ignores it until it is made active again.
  if (!active) StopMovie(movie);
}
bool GetMovieActive(Movie movie) {
  MovieObj* m = Find(movie);
  return m && m->active;
}

void StartMovie(Movie movie) {
  MovieObj* m = Find(movie);
  if (!m || !m->active) return;
  // From the end a start begins again at the beginning.
  gint64 at = 0, end = 0;
  // Within the last 50 ms counts as the end: of 10000 ms, 9960 starts over and 9940 goes on from
  // where it is. If either query fails, playing goes on from the present position.
  if (Gst()->element_query_position(m->playbin, GST_FORMAT_TIME, &at) &&
      Gst()->element_query_duration(m->playbin, GST_FORMAT_TIME, &end) && end > 0 && at >= end - 50 * GST_MSECOND)
    SeekTo(m, 0, 1.0);
  m->backwards = false;
  Gst()->element_set_state(m->playbin, GST_STATE_PLAYING);
  m->playing = true;
}

void StopMovie(Movie movie) {
  MovieObj* m = Find(movie);
  if (!m || !m->playing) return;
  Gst()->element_set_state(m->playbin, GST_STATE_PAUSED);
  m->playing = false;
}

bool IsPlaying(Movie movie) {
  MovieObj* m = Find(movie);
  return m && m->playing;
}

void SeekMovie(Movie movie, int64_t milliseconds) {
  MovieObj* m = Find(movie);
  if (!m) return;
  int64_t end = GetDuration(movie);
  // SeekTo holds the lower bound, this line the upper: 12000 in a movie of 10000 ms goes to 10000.
  // An unknown duration of -1 sets no upper bound.
  if (end >= 0) milliseconds = std::min(milliseconds, end);
  SeekTo(m, milliseconds, 1.0);
}

bool PrerollMovie(Movie movie, int32_t waitMilliseconds) {
  MovieObj* m = Find(movie);
  if (!m) return false;
  // Waits for a state change still under way, such as the one a seek causes. Negative waits become
  // 0, which only asks; cast to the unsigned GstClockTime they would be enormous.
  GstStateChangeReturn r =
      Gst()->element_get_state(m->playbin, nullptr, nullptr, GstClockTime(std::max(0, waitMilliseconds)) * GST_MSECOND);
  return r == GST_STATE_CHANGE_SUCCESS || r == GST_STATE_CHANGE_NO_PREROLL;
}

void SetMovieVolume(Movie movie, int16_t volume) {
  MovieObj* m = Find(movie);
  if (!m) return;
  // Clamped before narrowing, so 300 becomes 256 and -5 becomes 0.
  m->volume = int16_t(std::clamp<int>(volume, 0, 256));
  // The property is a double and the call takes variable arguments, so the value must be passed as
  // a double: 128 gives 0.5.
  g_object_set(m->playbin, "volume", m->volume / 256.0, nullptr);
}
int16_t GetMovieVolume(Movie movie) {
  MovieObj* m = Find(movie);
  return m ? m->volume : 0;
}

void SetLooping(Movie movie, bool loop, bool backAndForth) {
  // Takes effect when the movie next reaches an end, as only AtEnd reads these two.
  if (MovieObj* m = Find(movie)) m->loop = loop, m->backAndForth = backAndForth;
}

// Has to be called regularly while a movie plays: the end of the movie is noticed only here, so
// without it nothing loops, turns round or is marked as stopped.
int16_t MovieIdle(Movie movie, std::string* why) {
  MovieObj* m = Find(movie);
  if (!m) return kBadMovieErr;
  int16_t result = 0;
  GstBus* bus = Gst()->element_get_bus(m->playbin);
  while (GstMessage* msg = Gst()->bus_pop_filtered(bus, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR))) {
    if (GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS) {
      AtEnd(m);
    } else {
      GError* error = nullptr;
      Gst()->message_parse_error(msg, &error, nullptr);
      // Several errors may be waiting; the first one's text is kept, while result is set by each.
      if (why && !result) *why = error ? error->message : "The movie stopped.";
      if (error) g_error_free(error);
      result = kCantReadMovieErr;
      Gst()->element_set_state(m->playbin, GST_STATE_PAUSED);
      m->playing = false;
    }
    Gst()->mini_object_unref(GST_MINI_OBJECT_CAST(msg));
  }
  Gst()->object_unref(bus);
  return result;
}

// Draws the newest frame into the current port at the movie's box. False when no frame could be
// had, and then nothing is drawn.
bool DrawMovieFrame(Movie movie) {
  MovieObj* m = Find(movie);
  if (!m || !UpdateFrame(m)) return false;
  DrawPort(m->frame, m->width, m->height, m->box);
  return true;
}

// Records the poster into a picture, the same one wherever the movie stands, since the poster was
// copied at opening. Null when the canvas or the picture cannot be made.
Handle GetMoviePosterPict(Movie movie) {
  MovieObj* m = Find(movie);
  if (!m || !m->poster) return nullptr;
  const Rect frame{0, 0, int16_t(m->height), int16_t(m->width)};
  gfx::Port keep = gfx::GetPort();
  // The canvas disposes of itself on return, so the caller's port must be current again before
  // that.
  const mem::Owned<gfx::Port> canvas(gfx::NewPort(m->width, m->height, 32), &gfx::DisposePort);
  if (!canvas) return nullptr;
  gfx::SetPort(canvas.Get());
  gfx::PicHandle pict = gfx::OpenPicture(frame);
  if (pict) {
    // DrawPort draws into the current port, which is the canvas here, so its CopyBits goes into
    // the open picture.
    DrawPort(m->poster, m->width, m->height, frame);
    gfx::ClosePicture();
  }
  gfx::SetPort(keep);
  return pict;
}

}  // namespace media
