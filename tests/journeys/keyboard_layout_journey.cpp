// The keyboard layout follows the program: on a desktop with a US English
// and a Japanese layout, the user picks Japanese while the program is in
// front, and the program notices within a second. When another program
// comes to the front the layout the program started with is put back for
// it; back in the program, Japanese again; and when the program quits, the
// starting layout stays behind it.
#include "tests/journeys/journey.h"

namespace {

using namespace journey;

class KeyboardLayout : public Journey {
 protected:
  void TearDown() override {
    peer_.Stop();
    Journey::TearDown();
  }
  // The name of the desktop's layout in use.
  std::string Layout() {
    std::string out;
    display_->Run({Tool()}, &out, 10);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }
  bool LayoutBecomes(const std::string& name) { return xtest::WaitFor([&] { return Layout() == name; }, 10); }
  static std::string Tool() { return std::string(QP_BUILD_DIR) + "/tests/journeys/journey_keyboard_group"; }
  xtest::Child peer_;
};

TEST_F(KeyboardLayout, TheLayoutPickedStaysWithTheProgramAndTheStartingOneIsPutBack) {
  const std::string us = "English (US)", japanese = "Japanese";
  ASSERT_EQ(X({"setxkbmap", "-layout", "us,jp"}), 0);  // this display's layouts only
  ASSERT_TRUE(Start());
  ASSERT_EQ(Layout(), us);
  Focus(window_);
  ASSERT_EQ(X({Tool(), "lock", "1"}), 0);
  ASSERT_EQ(Layout(), japanese);
  // The program looks at the layout once a second.
  ASSERT_EQ(X({"xdotool", "sleep", "2"}), 0);

  const std::string peer = std::string(QP_BUILD_DIR) + "/tests/journeys/journey_dnd_peer";
  ASSERT_TRUE(peer_.Start({peer, "text", "words", "600", "500"},
                          display_->Environment({"HOME=" + home_, "GSETTINGS_BACKEND=memory", "NO_AT_BRIDGE=1"})));
  const std::string other = WaitForWindow("Drag Source");
  ASSERT_FALSE(other.empty());
  Focus(other);
  EXPECT_TRUE(LayoutBecomes(us)) << "another program in front types with the starting layout: " << Layout();

  Focus(window_);
  EXPECT_TRUE(LayoutBecomes(japanese)) << "back in the program, the layout picked there: " << Layout();

  ASSERT_EQ(Key("ctrl+q"), 0);
  ASSERT_EQ(WaitForEnd(), 0);
  EXPECT_TRUE(LayoutBecomes(us)) << "the program leaves the starting layout behind: " << Layout();
}

}  // namespace
