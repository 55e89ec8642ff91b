// Awkward numbers from a user's seat: a cell typed as 1e400 (an infinity)
// charted with New Chart leaves a chart, and the program answers the next
// command; a script's chart of a million points is under way when SIGTERM
// comes, and the program quits at once, as a user asking it to would see:
// whether the build, the page's drawing (behind an alert the build shows) or
// the export of the PDF was at work, it stops.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

constexpr Point kPlotButton{313, 62};
// The Column kind's icon in the New Chart dialog's gallery.
constexpr Point kColumnIcon{32 + 85 * 1 + 42, 56 + 61 * 2 + 30};

// The processor time a process has used, in clock ticks (-1 when gone).
long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return -1;
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::vector<std::string> fields;
  size_t at = close + 2;
  while (at < line.size()) {
    const size_t space = line.find(' ', at);
    fields.push_back(line.substr(at, space == std::string::npos ? std::string::npos : space - at));
    if (space == std::string::npos) break;
    at = space + 1;
  }
  // After the name: state is field 3; user and system time are 14 and 15.
  if (fields.size() < 13) return -1;
  return std::stol(fields[11]) + std::stol(fields[12]);
}

using AwkwardNumbersJourney = Journey;

TEST_F(AwkwardNumbersJourney, AnInfinityTypedInACellIsChartedAndTheProgramGoesOn) {
  ASSERT_TRUE(Start());
  const char* const values[] = {"4", "1e400", "6", "5"};
  for (int row = 1; row <= 4; ++row) {
    ASSERT_EQ(ClickCell(1, row), 0);
    ASSERT_EQ(Type(values[row - 1]), 0);
    ASSERT_EQ(Key("Return"), 0);
  }
  ASSERT_EQ(SelectCells(1, 1, 1, 4), 0);
  ASSERT_EQ(Click(window_, kPlotButton), 0);
  const std::string dialog = WaitForWindow("New Chart");
  ASSERT_FALSE(dialog.empty());
  Focus(dialog);
  ASSERT_EQ(Click(dialog, kColumnIcon, 2), 0);
  ASSERT_TRUE(WaitUntilGone("New Chart"));
  // The chart's page comes to the front (an alert would stand in its way).
  EXPECT_FALSE(WaitForWindow("\\*?Notebook 1:Drawing.*", 20).empty());
  // The next command is answered: a new notebook opens.
  Focus(window_);
  ASSERT_EQ(Key("ctrl+n"), 0);
  EXPECT_FALSE(WaitForWindow("Notebook 2:Data", 20).empty());
}

TEST_F(AwkwardNumbersJourney, SigtermDuringTheBuildOfAMillionPointsQuitsAtOnce) {
  ASSERT_TRUE(Start());

  // 32 series of 31,250 rows: a million values.
  const std::string data = home_ + "/million.txt";
  {
    std::ofstream out(data);
    for (int s = 1; s <= 32; ++s) out << "\tS" << s;
    out << "\n";
    for (int r = 1; r <= 31250; ++r) {
      out << r;
      for (int s = 1; s <= 32; ++s) out << "\t" << (r * 7 + s * 13) % 101;
      out << "\n";
    }
  }
  const std::string client = std::string(QP_BUILD_DIR) + "/app/quillplot-script";
  std::string said;
  auto Send = [&](const std::vector<std::string>& args) {
    std::vector<std::string> argv = {client};
    argv.insert(argv.end(), args.begin(), args.end());
    return display_->Run(argv, &said, 60);
  };
  ASSERT_TRUE(xtest::WaitFor([&] { return Send({"ReturnNames"}) == 0; }, 20)) << said;
  ASSERT_EQ(Send({"GetDataFrom", "IDTY=TABD", "IFYL=" + data}), 0) << said;
  ASSERT_EQ(Send({"SetOutputTo", "PDF ", "TFIL=" + home_ + "/million.pdf"}), 0) << said;

  // The chart is asked for from a client of its own, which waits for it.
  xtest::Child plot;
  ASSERT_TRUE(plot.Start({client, "PlotChart", "Line"}, display_->Environment()));
  // The program is at work on it, reading the numbers or building the
  // chart, once it has used half a second of processor time beyond what it
  // had (writing the PDF of a million segments comes later and takes longer).
  const long before = CpuTicks(program_.pid);
  const long half = sysconf(_SC_CLK_TCK) / 2;
  ASSERT_TRUE(xtest::WaitFor([&] { return CpuTicks(program_.pid) - before >= half; }, 30));
  EXPECT_FALSE(program_.Ended()) << "the build ended before it could be interrupted";

  EXPECT_EQ(Signal(SIGTERM, 2), 0) << "the program did not quit within 2 s";
  EXPECT_TRUE(xtest::WaitFor([&] { return plot.Ended(); }, 20));
  // The run stopped wherever it was: no chart was exported.
  EXPECT_FALSE(std::ifstream(home_ + "/million.pdf").good());
}

}  // namespace
