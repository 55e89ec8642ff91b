// Short movies made for the tests. See test_movie.h.
#include "test_movie.h"

#include <gst/gst.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace testmovie {

bool MakeTestMovie(const std::string& path, int width, int height, int frames) {
  // The checking form reports failure to the caller, where gst_init would end the process.
  if (!gst_init_check(nullptr, nullptr, nullptr)) return false;
  // With the default 10 frames, the rate of 10/1 makes a movie one second long.
  std::string description = "videotestsrc num-buffers=" + std::to_string(frames) +
                            " pattern=smpte ! video/x-raw,width=" + std::to_string(width) +
                            ",height=" + std::to_string(height) +
                            ",framerate=10/1 ! theoraenc ! oggmux ! filesink name=out";
  GError* error = nullptr;
  GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
  if (!pipeline) {
    std::fprintf(stderr, "no test movie: %s\n", error ? error->message : "?");
    if (error) g_error_free(error);
    return false;
  }
  // GStreamer can return a pipeline and still set an error for something it could recover from, so
  // the error is freed on this path too.
  if (error) g_error_free(error);
  GstElement* out = gst_bin_get_by_name(GST_BIN(pipeline), "out");
  // Set as a property, so spaces or quotes in the path do not pass through the pipeline parser.
  g_object_set(out, "location", path.c_str(), nullptr);
  gst_object_unref(out);
  gst_element_set_state(pipeline, GST_STATE_PLAYING);
  GstBus* bus = gst_element_get_bus(pipeline);
  // Waits up to 20 seconds; a timeout gives null, which counts as failure below.
  GstMessage* m = gst_bus_timed_pop_filtered(bus, 20 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  bool ok = m && GST_MESSAGE_TYPE(m) == GST_MESSAGE_EOS;
  if (m) gst_message_unref(m);
  gst_object_unref(bus);
  // An element has to be back in the null state before its last reference goes.
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
  return ok;
}

std::string ScratchPath(const std::string& name) {
  const char* dir = std::getenv("TEST_TMPDIR");
  // Null when no test is running; the name then falls back to "movie".
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string test = t ? std::string(t->test_suite_name()) + "." + t->name() : "movie";
  std::string folder = dir && *dir ? dir : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder + "/" + test + "-" + std::to_string(getpid()) + "-" + name;
}

}  // namespace testmovie
