// Movies: a short test movie opens at its natural size with its duration and
// a poster of its first frame, plays to its end (or loops), and its
// controller bar plays, stops, seeks and sets the volume; a file no plug-in
// reads fails with a reason.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/graphics/gworld.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/media/movie.h"
#include "platform/media/movie_controller.h"
#include "test_movie.h"

namespace {

struct Movies : ::testing::Test {
  std::string path;
  // Google Test runs TearDown even when SetUp stops at a fatal check, so these need defined values
  // from the start.
  media::Movie movie = 0;
  gfx::Port port = nullptr;

  void SetUp() override {
    path = testmovie::ScratchPath("bars.ogv");
    ASSERT_TRUE(testmovie::MakeTestMovie(path));
    std::string why;
    ASSERT_EQ(media::OpenMovie(path, &movie, &why), 0) << why;
    port = gfx::NewPort(120, 100, 32);
    // Pixel and the drawing calls name no port; they work on the current one, which has to be set
    // before a test draws.
    gfx::SetPort(port);
  }
  void TearDown() override {
    media::DisposeMovie(movie);
    gfx::DisposePort(port);
    std::remove(path.c_str());
  }
  // Reads from the current port. Colour components are 16 bits wide, so the tests shift them right
  // by 8 to compare on a scale of 0 to 255.
  static RGBColor Pixel(int h, int v) {
    RGBColor c{};
    gfx::GetCPixel(h, v, &c);
    return c;
  }
  // Idles the movie until it stops or the time runs out.
  void IdleUntilStopped(int milliseconds) {
    // Counts the time slept, not the clock, so 5000 means at most 250 rounds and can last somewhat
    // longer. It returns in either case; the caller has to ask IsPlaying which one it was.
    for (int waited = 0; waited < milliseconds && media::IsPlaying(movie); waited += 20) {
      media::MovieIdle(movie);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
};

TEST_F(Movies, OpenAtNaturalSizeWithDurationAndFirstFrameAsPoster) {
  // The test movie has 10 frames at 10 a second, so 1000 milliseconds; the tolerance is one and a
  // half frames.
  EXPECT_NEAR(double(media::GetDuration(movie)), 1000, 150);
  Rect box = media::GetMovieBox(movie);
  EXPECT_EQ(box.right - box.left, 64);
  EXPECT_EQ(box.bottom - box.top, 48);

  Handle poster = media::GetMoviePosterPict(movie);
  ASSERT_TRUE(poster);
  Rect frame = gfx::GetPictureFrame(poster);
  EXPECT_EQ(frame.right - frame.left, 64);
  EXPECT_EQ(frame.bottom - frame.top, 48);
  // Drawn at twice the size: the colour bars, grey, then yellow, then cyan.
  ASSERT_EQ(gfx::DrawPicture(poster, Rect{0, 0, 96, 128}), 0);
  // Seven bars over 128 pixels are about 18 wide each, so 8, 27 and 45 fall near the middle of the
  // first three, away from edges blurred by scaling and compression.
  RGBColor grey = Pixel(8, 20), yellow = Pixel(27, 20), cyan = Pixel(45, 20);
  EXPECT_GT(grey.red >> 8, 0xA0);
  // Grey means red and blue nearly equal; Theora is lossy, so an exact match cannot be asked for.
  EXPECT_NEAR(grey.red >> 8, grey.blue >> 8, 24);
  EXPECT_GT(yellow.red >> 8, 0xA0);
  EXPECT_LT(yellow.blue >> 8, 0x40);
  EXPECT_LT(cyan.red >> 8, 0x40);
  EXPECT_GT(cyan.blue >> 8, 0xA0);
  gfx::KillPicture(poster);
}

TEST_F(Movies, PlaysToItsEndOnlyWhileActiveAndLoopsWhenAsked) {
  media::StartMovie(movie);
  EXPECT_FALSE(media::IsPlaying(movie)) << "an inactive movie does not play";
  media::SetMovieActive(movie, true);
  media::StartMovie(movie);
  EXPECT_TRUE(media::IsPlaying(movie));
  IdleUntilStopped(5000);
  EXPECT_FALSE(media::IsPlaying(movie));
  // At its end the movie keeps its position instead of going back to 0. The bound lies well below
  // 1000 because the last frame begins at 900.
  EXPECT_GT(media::GetPosition(movie), 700);

  media::SetLooping(movie, true, false);
  media::StartMovie(movie);   // from the end: again from the beginning
  // Longer than the movie's one second, so a movie still playing afterwards must have passed its
  // end and begun again.
  IdleUntilStopped(1800);
  EXPECT_TRUE(media::IsPlaying(movie)) << "a looping movie plays past its end";
  media::StopMovie(movie);
  EXPECT_FALSE(media::IsPlaying(movie));
}

TEST_F(Movies, DrawsTheFrameAtTheSeekedTimeIntoItsBox) {
  // The box has the movie's natural size, 64 by 48, moved to 20 across and 10 down, so the picture
  // is not scaled.
  media::SetMovieBox(movie, Rect{10, 20, 58, 84});
  media::SeekMovie(movie, 500);
  ASSERT_TRUE(media::PrerollMovie(movie));
  // Allows slightly more than one frame, which lasts 100 milliseconds.
  EXPECT_NEAR(double(media::GetPosition(movie)), 500, 120);
  ASSERT_TRUE(media::DrawMovieFrame(movie));
  EXPECT_EQ(Pixel(5, 5).red, 0xFFFF) << "outside the box stays white";
  // Four pixels inside the box's corner. Bars are about 9 wide at this size, so the first spans 20
  // to 29 across, and the check 9 further on, at 33, lands in the second.
  RGBColor inside = Pixel(24, 14);
  EXPECT_GT(inside.red >> 8, 0xA0);
  EXPECT_GT(inside.blue >> 8, 0xA0);
  EXPECT_EQ(Pixel(24 + 9, 14).blue >> 8 < 0x40, true) << "yellow beside the first bar";
}

TEST(MovieFiles, AFileNoPlugInReadsFailsWithAReason) {
  // The stream on the next line is a temporary that closes at the end of its statement, so the
  // text is on disk before OpenMovie looks at it.
  const std::string path = testmovie::ScratchPath("not-a-movie.ogv");
  { std::ofstream(path) << "plain text, no movie in here\n"; }
  media::Movie m = 0;
  std::string why;
  EXPECT_EQ(media::OpenMovie(path, &m, &why), media::kCantReadMovieErr);
  EXPECT_EQ(m, 0u);
  EXPECT_FALSE(why.empty());
  // Emptied so that the second failure has to supply its own reason; the first one's text would
  // otherwise satisfy the check.
  why.clear();
  EXPECT_EQ(media::OpenMovie(path + ".gone", &m, &why), media::kMovieFileMissingErr);
  EXPECT_FALSE(why.empty());
  std::remove(path.c_str());
}

// A global, because the filter is a plain function with no test object to count in.
int gPlayActions = 0;
bool CountPlays(media::MovieController, int16_t action, intptr_t) {
  if (action == media::kActionPlay) ++gPlayActions;
  // With false returned, the bar still carries out the action: the test below expects the click to
  // start the movie.
  return false;
}

TEST_F(Movies, ControllerBarPlaysSeeksAndSetsTheVolume) {
  media::MovieController c = media::NewMovieController(movie, Rect{0, 0, 48, 160}, media::kBadgeWhenHidden);
  ASSERT_TRUE(c);
  media::SetActionFilter(c, CountPlays);
  gPlayActions = 0;
  Rect all = media::GetControllerBoundsRect(c);
  // The bar sits below the 48-pixel-high movie and adds its own height to the bounds; hidden, it
  // adds nothing, and a point 56 down is outside.
  EXPECT_EQ(all.bottom, 48 + media::kControllerBarHeight);
  media::SetControllerVisible(c, false);
  EXPECT_EQ(media::GetControllerBoundsRect(c).bottom, 48);
  EXPECT_FALSE(media::PtInController(c, Point{56, 8}));
  media::SetControllerVisible(c, true);

  // An inactive movie does not play, so without this the click on the play button could not start
  // it.
  media::SetMovieActive(movie, true);
  Rect play = media::ControllerPlayButton(c);
  // Point takes the vertical coordinate first. The casts are needed because adding to an int16_t
  // gives an int, which braces refuse to narrow.
  ASSERT_TRUE(media::ControllerClick(c, Point{int16_t(play.top + 4), int16_t(play.left + 4)}));
  EXPECT_TRUE(media::IsPlaying(movie));
  EXPECT_EQ(gPlayActions, 1);
  media::ControllerClick(c, Point{int16_t(play.top + 4), int16_t(play.left + 4)});
  EXPECT_FALSE(media::IsPlaying(movie));

  Rect volume = media::ControllerVolumeSlider(c);
  // Four pixels in from the left already gives exactly 0, and the last pixel on the right gives
  // the full 256, so both ends can be reached with a click.
  media::ControllerClick(c, Point{int16_t(volume.top + 8), int16_t(volume.left + 4)});
  EXPECT_EQ(media::GetMovieVolume(movie), 0);
  media::ControllerClick(c, Point{int16_t(volume.top + 8), int16_t(volume.right - 1)});
  EXPECT_EQ(media::GetMovieVolume(movie), 256);

  Rect time = media::ControllerTimeSlider(c);
  // Halfway along the slider is half of about 1000 milliseconds.
  media::ControllerClick(c, Point{int16_t(time.top + 8), int16_t((time.left + time.right) / 2)});
  EXPECT_NEAR(double(media::GetPosition(movie)), 500, 200);
  EXPECT_FALSE(media::ControllerClick(c, Point{10, 10})) << "a click in the movie is not the bar's";
  // The controller goes first; the movie it was made for is disposed of later, in TearDown.
  media::DisposeMovieController(c);
  EXPECT_FALSE(media::IsController(c));
}

}  // namespace
