// Preferences as a user meets them: Control-comma opens the dialog, a
// choice on the General panel is made and kept with OK, and after Quit and
// a new start the dialog shows it again and the preferences file holds it.
// The Chart panel's Symbols button opens the series symbols on twenty-one
// numbered series; every one given 24 points and OK twice, the file holds
// 24 points as the default size of series 1 to 20.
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
constexpr Point kChartTab{305, 24};
constexpr Point kSymbolsButton{408, 216};
// The series symbol dialog: Select All, the size pop-up (on 12), OK.
constexpr Point kSelectAll{62, 272};
constexpr Point kSizePopup{275, 122};
constexpr Point kSymbolsOK{413, 306};
constexpr int kSymbolsWidth = 460, kSymbolsHeight = 330;

// The preferences file's record, empty when there is none.
std::string PrefsRecordOf(const std::string& home) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(home + "/.config", ec)) {
    if (!e.is_regular_file() || e.path().extension() == ".keys" || e.file_size() < 1966) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::string record(1966, '\0');
    if (in.read(record.data(), std::streamsize(record.size()))) return record;
  }
  return std::string();
}

// Flags word B of the preferences file (offset 10), -1 when there is none.
long FlagsB(const std::string& home) {
  const std::string r = PrefsRecordOf(home);
  if (r.empty()) return -1;
  auto b = [&](int i) { return long(uint8_t(r[size_t(i)])); };
  return b(10) | b(11) << 8 | b(12) << 16 | b(13) << 24;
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

TEST_F(Journey, TheSymbolsButtonMakesTheSymbolsOfNewChartsSeries) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Key("ctrl+comma"), 0);
  const std::string dialog = WaitForWindow("Preferences");
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(Click(dialog, kChartTab), 0);
  ASSERT_EQ(Click(dialog, kSymbolsButton), 0);
  const std::string symbols = WaitForWindow("Symbols");
  ASSERT_FALSE(symbols.empty());
  ASSERT_EQ(Click(symbols, kSelectAll), 0);
  // Every row selected before the size pop-up is pressed.
  ASSERT_EQ(X({"xdotool", "sleep", "0.5"}), 0);
  const Point o = Origin(symbols);
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kSizePopup.x), std::to_string(o.y + kSizePopup.y),
               "mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(o.x + kSizePopup.x + 4),
               std::to_string(o.y + kSizePopup.y + 3 * journey::kMenuItemHeight), "sleep", "0.3", "mouseup", "1"}),
            0);
  EXPECT_TRUE(LooksLike("preferences_symbols.png", symbols, Point{0, 0}, kSymbolsWidth, kSymbolsHeight));
  ASSERT_EQ(Click(symbols, kSymbolsOK), 0);
  ASSERT_TRUE(WaitUntilGone("Symbols"));
  ASSERT_EQ(Click(dialog, kOK), 0);
  ASSERT_TRUE(WaitUntilGone("Preferences"));
  ASSERT_EQ(Key("ctrl+q"), 0);
  ASSERT_EQ(WaitForEnd(), 0);
  const std::string record = PrefsRecordOf(home_);
  ASSERT_FALSE(record.empty());
  for (int series = 1; series <= 20; ++series) EXPECT_EQ(int(uint8_t(record[size_t(1762 + series)])), 24) << series;
}

}  // namespace
