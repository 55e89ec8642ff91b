// The preferences file: defaults, the round trip, unusable files kept aside,
// values replaced, failures reported, and the atomic save.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "prefs/prefs_file.h"
#include "filelib/streams/pdfloat.h"
#include "platform/alerts/alerts.h"
#include "platform/cf/locale.h"
#include "platform/files/files.h"
#include "platform/resources/resources.h"
#include "tests/support/scoped_env.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::vector<std::string> FolderItems(const std::string& folder) {
  std::vector<std::string> names;
  std::string cmd = "ls -A '" + folder + "'";
  FILE* p = popen(cmd.c_str(), "r");
  char line[512];
  while (p && std::fgets(line, sizeof line, p)) {
    std::string n(line);
    if (!n.empty() && n.back() == '\n') n.pop_back();
    names.push_back(n);
  }
  if (p) pclose(p);
  return names;
}

double StoredGrid(const std::string& bytes, size_t offset) {
  QPIO::extended80 x;
  std::memcpy(x.bytes, bytes.data() + offset, 10);
  return QPIO::QPIO_x80tod(&x);
}

void PutStoredGrid(std::string* bytes, size_t offset, double d) {
  QPIO::extended80 x;
  QPIO::QPIO_dtox80(&x, &d);
  std::memcpy(&(*bytes)[offset], x.bytes, 10);
}

double MemoryGrid(const uint8_t (&slot)[10]) {
  double d;
  std::memcpy(&d, slot, sizeof d);
  return d;
}

int16_t Record(const alerts::AlertInfo& alert, void* refCon) {
  static_cast<std::vector<std::string>*>(refCon)->push_back(alert.Message());
  return 1;
}

class PrefsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = ::testing::TempDir() + "prefs_home_" + std::to_string(getpid());
    std::system(("rm -rf '" + home_ + "'").c_str());
    ::mkdir(home_.c_str(), 0700);
    env_.Set("XDG_CONFIG_HOME", home_);
    resources_ = res::OpenApplicationResources();
    ASSERT_NE(resources_, 0);
    alerts::SetAlertAnswerer(Record, &alerts_);
    cf::SetCurrentLocale("en_US");
    gFirstTimeThrough = false;
  }
  void TearDown() override {
    ForgetPrefs();
    alerts::SetAlertAnswerer(nullptr, nullptr);
    files::SetExchangeModeForTesting(0);
    files::FailExchangeStepForTesting(0);
    res::Close(resources_);
    std::system(("rm -rf '" + home_ + "'").c_str());
  }
  std::string Folder() const { return home_ + "/quillplot-tests"; }
  std::string Path() const { return Folder() + "/Quillplot Preferences"; }

  std::string home_;
  testenv::ScopedEnv env_;  // the preferences folder's variable, put back after
  ResFileRef resources_ = 0;
  std::vector<std::string> alerts_;
};

TEST_F(PrefsFile, NoFileGivesANewFileOfDefaultsThatRoundTripsByteForByte) {
  ASSERT_TRUE(OpenPrefs());
  EXPECT_TRUE(gFirstTimeThrough);
  EXPECT_TRUE(alerts_.empty());
  std::string first = ReadAll(Path());
  ASSERT_EQ(first.size(), 1966u);

  const PrefsRecord& p = **currentPrefs;
  EXPECT_EQ(p.version, 25);
  EXPECT_EQ(uint32_t(p.flags), 0x1u | 0x20 | 0x80 | 0x100 | 0x800 | 0x1000 | 0x1000000);
  EXPECT_EQ(uint32_t(p.printOptions), 12u);
  EXPECT_EQ(p.chartText.size, 12);
  EXPECT_EQ(p.chartText.font, DefaultFontNumber);
  EXPECT_EQ(uint8_t(first[19]), 1);
  EXPECT_EQ(uint8_t(first[30]), 1);
  EXPECT_EQ(uint8_t(first[49]), 1);
  EXPECT_EQ(uint8_t(first[60]), 1);
  EXPECT_EQ(p.pagesDown, 1);
  EXPECT_EQ(p.pagesAcross, 1);
  EXPECT_EQ(p.advisor[3], 1);
  EXPECT_EQ(p.advisor5, 2);
  EXPECT_EQ(p.applicHeight, 181);
  EXPECT_EQ(p.applicWidth, 175);
  EXPECT_EQ(p.toolLeft, 1);
  EXPECT_EQ(p.symbolFontCount, 21);
  EXPECT_EQ(p.symbolSizeCount, 21);
  EXPECT_EQ(p.symbolSizes[20], 12);
  EXPECT_EQ(p.importLocation, 1);
  EXPECT_EQ(p.chartFont, 1);
  // Flag 0x20 is set, so the rulers start without guides; inches.
  EXPECT_EQ(p.rulers.guideFlags, 0);
  EXPECT_EQ(p.rulers.units, 0);
  EXPECT_EQ(int32_t(p.rulers.gridH), 4608);
  EXPECT_EQ(MemoryGrid(p.rulers.gridVDouble), 4608.0);
  // The file holds the grid numbers as extended numbers.
  EXPECT_EQ(StoredGrid(first, 1794), 4608.0);
  EXPECT_EQ(StoredGrid(first, 1804), 4608.0);

  // The program's symbol font is looked up again when the file is read,
  // as a start with a preferences file on disk does.
  const int16_t symbolFont = DefaultSymbolFont;
  EXPECT_NE(symbolFont, 0);
  ForgetPrefs();
  DefaultSymbolFont = 0;
  gFirstTimeThrough = false;
  ASSERT_TRUE(OpenPrefs());
  EXPECT_FALSE(gFirstTimeThrough);
  EXPECT_EQ(DefaultSymbolFont, symbolFont);
  ASSERT_EQ(SavePrefsFile(), 1);
  EXPECT_EQ(ReadAll(Path()), first);
  // Nothing is left beside the file by the save.
  EXPECT_EQ(FolderItems(Folder()), std::vector<std::string>{"Quillplot Preferences"});
}

TEST_F(PrefsFile, MetricSystemsGetCentimetresAndHalfCentimetreGrid) {
  cf::SetCurrentLocale("de_DE");
  RulerRec r;
  EXPECT_EQ(GetDefaultGridSize(&r, true), 3628.5);
  EXPECT_EQ(r.units, 1);
  EXPECT_EQ(r.guideFlags, 24);
  EXPECT_EQ(int32_t(r.gridV), 3629);
  EXPECT_EQ(MemoryGrid(r.gridHDouble), 3628.5);
  EXPECT_EQ(GetDefaultGridSize(nullptr, false), 3628.5);
}

// A file that is not one current record is kept aside whole, a new file of
// defaults takes its place, and the user is told once.
TEST_F(PrefsFile, FilesOfAnotherVersionOrSizeAreKeptAsideAndReplaced) {
  ASSERT_TRUE(OpenPrefs());
  const std::string good = ReadAll(Path());
  ForgetPrefs();
  auto versioned = [&](int16_t v) {
    std::string b = good;
    std::memcpy(&b[0], &v, 2);
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"older version", versioned(24)},
      {"newer version", versioned(26)},
      {"larger", good + std::string(34, 'x')},
      {"smaller", good.substr(0, 100)},
      {"empty", std::string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::system(("rm -f '" + Folder() + "'/*").c_str());
    WriteAll(Path(), c.bytes);
    alerts_.clear();
    ASSERT_TRUE(OpenPrefs());
    EXPECT_EQ(LastPrefsBackup(), "Quillplot Preferences backup");
    EXPECT_EQ(ReadAll(Folder() + "/Quillplot Preferences backup"), c.bytes);
    EXPECT_EQ(ReadAll(Path()), good);
    EXPECT_EQ((*currentPrefs)->version, 25);
    ASSERT_EQ(alerts_.size(), 1u);
    EXPECT_NE(alerts_[0].find("Quillplot Preferences backup"), std::string::npos) << alerts_[0];
    ForgetPrefs();
  }
  // A second backup never replaces the first.
  WriteAll(Path(), versioned(3));
  ASSERT_TRUE(OpenPrefs());
  EXPECT_EQ(LastPrefsBackup(), "Quillplot Preferences backup 2");
  EXPECT_EQ(ReadAll(Folder() + "/Quillplot Preferences backup"), std::string());
}

TEST_F(PrefsFile, UnusableGridAndUnitValuesTakeTheDefaults) {
  ASSERT_TRUE(OpenPrefs());
  const std::string good = ReadAll(Path());
  ForgetPrefs();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double gridH;
    int32_t gridVWhole;
    uint8_t units;
    bool kept;
  } cases[] = {
      {"usable", 1234.5, 1235, 0, true},
      {"centimetres", 3628.5, 3629, 1, true},
      {"zero", 0.0, 4608, 0, false},
      {"tiny", 1e-9, 4608, 0, false},
      {"not a number", nan, 4608, 0, false},
      {"infinite", std::numeric_limits<double>::infinity(), 4608, 0, false},
      {"too large", 1e12, 4608, 0, false},
      {"negative whole spacing", 4608.0, -5, 0, false},
      {"unknown unit", 4608.0, 4608, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string b = good;
    PutStoredGrid(&b, 1794, c.gridH);
    std::memcpy(&b[1784 + 6], &c.gridVWhole, 4);
    b[1784] = char(c.units);
    WriteAll(Path(), b);
    ASSERT_TRUE(OpenPrefs());
    const RulerRec& r = (*currentPrefs)->rulers;
    if (c.kept) {
      EXPECT_EQ(MemoryGrid(r.gridHDouble), c.gridH);
      EXPECT_EQ(int32_t(r.gridV), c.gridVWhole);
      EXPECT_EQ(r.units, c.units);
    } else {
      EXPECT_EQ(MemoryGrid(r.gridHDouble), 4608.0);
      EXPECT_EQ(int32_t(r.gridV), 4608);
      EXPECT_EQ(r.units, 0);
    }
    EXPECT_TRUE(alerts_.empty());
    ForgetPrefs();
  }
}

// A save whose record the file holds already leaves the file untouched (no
// new file made and flushed); a changed record is written.
TEST_F(PrefsFile, ASaveOfTheRecordTheFileHoldsLeavesTheFileAlone) {
  ASSERT_TRUE(OpenPrefs());
  struct utimbuf old {1000000000, 1000000000};
  ASSERT_EQ(::utime(Path().c_str(), &old), 0);
  struct stat st {};
  const std::string before = ReadAll(Path());
  EXPECT_EQ(SavePrefsFile(), 1);
  ASSERT_EQ(::stat(Path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, old.modtime) << "the same bytes were written again";
  EXPECT_EQ(ReadAll(Path()), before);
  (*currentPrefs)->pagesDown = 4;
  EXPECT_EQ(SavePrefsFile(), 1);
  ASSERT_EQ(::stat(Path().c_str(), &st), 0);
  EXPECT_NE(st.st_mtime, old.modtime);
  EXPECT_EQ(int16_t(uint8_t(ReadAll(Path())[74])), 4);
}

TEST_F(PrefsFile, SaveAnswersZeroWhenNothingCouldBeWritten) {
  ASSERT_TRUE(OpenPrefs());
  const std::string before = ReadAll(Path());
  (*currentPrefs)->pagesDown = 4;

  // The exchange of the new file with the old fails half-way: the old file
  // stays whole and no temporary file is left.
  files::SetExchangeModeForTesting(2);
  files::FailExchangeStepForTesting(2);
  EXPECT_EQ(SavePrefsFile(), 0);
  EXPECT_EQ(ReadAll(Path()), before);
  EXPECT_EQ(FolderItems(Folder()), std::vector<std::string>{"Quillplot Preferences"});
  files::FailExchangeStepForTesting(0);
  files::SetExchangeModeForTesting(0);
  EXPECT_EQ(SavePrefsFile(), 1);
  EXPECT_EQ(int16_t(uint8_t(ReadAll(Path())[74])), 4);

  // A folder where the file should be is not written into.
  ASSERT_EQ(DeletePrefsFile(), kNoErr);
  EXPECT_EQ(SavePrefsFile(), 0);  // a missing file is not made by a save
  ::mkdir(Path().c_str(), 0700);
  EXPECT_EQ(SavePrefsFile(), 0);
}

TEST_F(PrefsFile, FailureToOpenOrCreateTellsTheUserWhy) {
  // A folder has the file's name.
  ::mkdir(Folder().c_str(), 0700);
  ::mkdir(Path().c_str(), 0700);
  EXPECT_FALSE(OpenPrefs());
  EXPECT_FALSE(currentPrefs);
  ASSERT_EQ(alerts_.size(), 1u);
  EXPECT_NE(alerts_[0].find("could not be opened or made"), std::string::npos) << alerts_[0];
  EXPECT_NE(alerts_[0].find("A folder has the name"), std::string::npos) << alerts_[0];

  // The preferences folder cannot be made: a file stands in its way.
  std::system(("rm -rf '" + Folder() + "'").c_str());
  WriteAll(Folder(), "not a folder");
  alerts_.clear();
  EXPECT_FALSE(OpenPrefs());
  ASSERT_EQ(alerts_.size(), 1u);
  EXPECT_NE(alerts_[0].find("Quillplot Preferences"), std::string::npos) << alerts_[0];
}

}  // namespace
