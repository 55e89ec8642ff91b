// Preferences as a user meets them: Control-comma opens the dialog, a
// choice on the General panel is made and kept with OK, and after Quit and
// a new start the dialog shows it again and the preferences file holds it.
// The Chart panel's Symbols button opens the series symbols on twenty-one
// numbered series; every one given 24 points and OK twice, the file holds
// 24 points as the default size of series 1 to 20.
#include <filesystem>
#include <fstream>

#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;
using journey::Point;

// Places in the Preferences dialog's client area.
constexpr Point kGeneralTab{366, 24};
constexpr Point kCopyLayoutRadio{70, 219};
constexpr Point kOK{478, 304};
constexpr int kDialogWidth = 540, kDialogHeight = 330;
constexpr Point kChartTab{305, 24};
constexpr Point kUpdatesTab{428, 24};
constexpr Point kSymbolsButton{408, 216};
// The series symbol dialog: Select All, the size pop-up (on 12), OK.
constexpr Point kSelectAll{62, 272};
constexpr Point kSizePopup{275, 122};
constexpr Point kSymbolsOK{413, 306};
constexpr int kSymbolsWidth = 460, kSymbolsHeight = 330;
constexpr Point kTicksGridsButton{267, 216};
// The ticks and grids dialog: its Minor grid lines box and OK.
constexpr Point kMinorGridBox{60, 193};
constexpr Point kTicksGridsOK{413, 276};
constexpr int kTicksGridsWidth = 460, kTicksGridsHeight = 300;

// The preferences file, empty when there is none.
std::string PrefsFileOf(const std::string& home) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(home + "/.config", ec))
    if (e.is_regular_file() && e.path().extension() != ".keys" && e.file_size() >= 1966) return e.path().string();
  return std::string();
}

// The preferences file's record, empty when there is none.
std::string PrefsRecordOf(const std::string& home) {
  std::ifstream in(PrefsFileOf(home), std::ios::binary);
  std::string record(1966, '\0');
  if (in && in.read(record.data(), std::streamsize(record.size()))) return record;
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

// A preferences file that asks for its default page (bit 0x10 of flags word
// B and the 20-byte page record at 1020, in the program's own byte order):
// the notebook a new start makes has pages of that size, as its saved file
// shows.
TEST_F(Journey, ANewNotebookTakesThePreferencesDefaultPage) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Key("ctrl+q"), 0);
  ASSERT_EQ(WaitForEnd(), 0);
  const std::string file = PrefsFileOf(home_);
  ASSERT_FALSE(file.empty()) << "the first run wrote its preferences";
  {
    std::fstream prefs(file, std::ios::binary | std::ios::in | std::ios::out);
    auto put32 = [&](long at, uint32_t v) {
      char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
      prefs.seekp(at);
      prefs.write(b, 4);
    };
    put32(10, uint32_t(FlagsB(home_)) | 0x10);
    put32(1020 + 8, 400 * 256);    // page height
    put32(1020 + 12, 300 * 256);   // page width
    ASSERT_TRUE(prefs.good());
  }
  ASSERT_TRUE(Start());
  TypeCell(1, 1, "Pages");
  const std::string path = home_ + "/Pages.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  int height = 0, width = 0;
  ASSERT_TRUE(journey::ReadSavedPageSize(path, &height, &width));
  EXPECT_EQ(height, 400);
  EXPECT_EQ(width, 300);
}

// The Ticks and Grids button opens the value axis's ticks and grids
// dialog on the defaults; minor grid lines turned on there and kept with OK
// in both dialogs are in the preferences the program keeps, as new charts'
// default: the minor grid's record (at 1554) has the grid flag word (at
// 30) of the major grid's (at 1518), which is on.
TEST_F(Journey, TheTicksAndGridsButtonMakesTheGridsOfNewCharts) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Key("ctrl+comma"), 0);
  const std::string dialog = WaitForWindow("Preferences");
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(Click(dialog, kChartTab), 0);
  ASSERT_EQ(Click(dialog, kTicksGridsButton), 0);
  const std::string ticks = WaitForWindow("Ticks and Grids");
  ASSERT_FALSE(ticks.empty()) << "the button opens the dialog";
  ASSERT_EQ(Click(ticks, kMinorGridBox), 0);
  EXPECT_TRUE(LooksLike("preferences_ticks_grids.png", ticks, Point{0, 0}, kTicksGridsWidth, kTicksGridsHeight));
  ASSERT_EQ(Click(ticks, kTicksGridsOK), 0);
  ASSERT_TRUE(WaitUntilGone("Ticks and Grids"));
  ASSERT_EQ(Click(dialog, kOK), 0);
  ASSERT_TRUE(WaitUntilGone("Preferences"));
  ASSERT_EQ(Key("ctrl+q"), 0);
  ASSERT_EQ(WaitForEnd(), 0);
  const std::string record = PrefsRecordOf(home_);
  ASSERT_GE(record.size(), 1600u);
  EXPECT_EQ(record.substr(1554 + 30, 4), record.substr(1518 + 30, 4));
  EXPECT_NE(record.substr(1518 + 30, 4), std::string(4, '\0'));
}

// Automatic update checks are on until the user turns them off: on a first
// start the Updates panel shows its box ticked (greyed, as no update feed is
// set up here).
TEST_F(Journey, AutomaticUpdateChecksAreOnUntilTurnedOff) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Key("ctrl+comma"), 0);
  const std::string dialog = WaitForWindow("Preferences");
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(Click(dialog, kUpdatesTab), 0);
  EXPECT_TRUE(LooksLike("preferences_updates_on.png", dialog, Point{0, 0}, kDialogWidth, kDialogHeight))
      << "the box ticked";
  ASSERT_EQ(Click(dialog, kOK), 0);
  ASSERT_TRUE(WaitUntilGone("Preferences"));
}

}  // namespace
