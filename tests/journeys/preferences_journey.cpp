// Preferences as a user meets them: Control-comma opens the dialog, a
// choice on the General panel is made and kept with OK, and after Quit and
// a new start the dialog shows it again and the preferences file holds it.
#include <filesystem>
#include <fstream>

#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

// Places in the Preferences dialog's client area.
constexpr Point kGeneralTab{366, 24};
constexpr Point kCopyLayoutRadio{70, 219};
constexpr Point kOK{478, 304};
constexpr int kDialogWidth = 540, kDialogHeight = 330;

// Flags word B of the preferences file (offset 10), -1 when there is none.
long FlagsB(const std::string& home) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(home + "/.config", ec)) {
    if (!e.is_regular_file() || e.path().extension() == ".keys" || e.file_size() < 1966) continue;
    std::ifstream in(e.path(), std::ios::binary);
    unsigned char b[14] = {0};
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) continue;
    return long(b[10]) | long(b[11]) << 8 | long(b[12]) << 16 | long(b[13]) << 24;
  }
  return -1;
}

TEST_F(Journey, APreferenceChosenAndKeptWithOKIsThereAfterARestart) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Key("ctrl+comma"), 0);
  std::string dialog = WaitForWindow("Preferences");
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(Click(dialog, kGeneralTab), 0);
  ASSERT_EQ(Click(dialog, kCopyLayoutRadio), 0);
  EXPECT_TRUE(LooksLike("preferences_general_chosen.png", dialog, {0, 0}, kDialogWidth, kDialogHeight));
  ASSERT_EQ(Click(dialog, kOK), 0);
  ASSERT_TRUE(WaitUntilGone("Preferences"));
  ASSERT_EQ(Key("ctrl+q"), 0);
  ASSERT_EQ(WaitForEnd(), 0);
  EXPECT_EQ(FlagsB(home_) & 192, 64) << "the file holds the new pages' choice";

  ASSERT_TRUE(Start());
  ASSERT_EQ(Key("ctrl+comma"), 0);
  dialog = WaitForWindow("Preferences");
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(Click(dialog, kGeneralTab), 0);
  EXPECT_TRUE(LooksLike("preferences_general_chosen.png", dialog, {0, 0}, kDialogWidth, kDialogHeight));
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("Preferences"));
  ASSERT_EQ(Key("ctrl+q"), 0);
  EXPECT_EQ(WaitForEnd(), 0);
}

}  // namespace
