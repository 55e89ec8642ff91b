// Preference keys: every type through the file and back, merging with what
// another copy of the program wrote, damaged files, refused values, failed
// writes, and the date of now.
#include "platform/cf/prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/clock/clock.h"
#include "platform/program/identity.h"
#include "tests/support/scoped_env.h"

namespace {

using prefs::Value;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qp-prefs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
    env_.Set("XDG_CONFIG_HOME", home_);
    prefs::ForgetForTesting();
  }
  void TearDown() override {
    prefs::ForgetForTesting();
    std::string command = "rm -rf '" + home_ + "'";
    ASSERT_EQ(system(command.c_str()), 0);
  }
  // The program's own folder and its preference keys file (its identity's).
  std::string Folder() const { return home_ + "/" + program::GetIdentity().folderName; }
  std::string FilePath() const { return Folder() + "/" + program::GetIdentity().bundleIdentifier + ".keys"; }
  void WriteFile(const std::string& text) {
    mkdir(Folder().c_str(), 0700);
    std::ofstream(FilePath(), std::ios::binary) << text;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string home_;
  testenv::ScopedEnv env_;  // the preferences folder's variable, put back after
};

// A value of every kind, nested the way the recent documents list is.
Value Everything() {
  Value recent = Value::Array();
  Value doc = Value::Dictionary();
  doc.Set("Name", Value::String("Résumé 'Q3' \"draft\"\n\u65e5\u672c"));
  doc.Set("Alias", Value::Data(std::string("\0\x01\xff'\\", 5)));
  recent.Append(doc);
  recent.Append(Value::Dictionary());
  recent.Append(Value::Array());

  Value all = Value::Dictionary();
  all.Set("true", Value::Boolean(true));
  all.Set("false", Value::Boolean(false));
  all.Set("int max", Value::Integer(std::numeric_limits<int64_t>::max()));
  all.Set("int min", Value::Integer(std::numeric_limits<int64_t>::min()));
  all.Set("real", Value::Real(0.1));
  all.Set("smallest", Value::Real(std::numeric_limits<double>::min()));
  all.Set("largest", Value::Real(-std::numeric_limits<double>::max()));
  all.Set("whole real", Value::Real(3.0));  // must not come back as an integer
  all.Set("date", Value::Date(712345678.25));
  all.Set("empty string", Value::String(""));
  all.Set("empty data", Value::Data(""));
  all.Set("recent", recent);
  return all;
}

TEST_F(PrefsTest, EveryTypeSurvivesTheFile) {
  Value all = Everything();
  for (size_t i = 0; i < all.keys.size(); i++) ASSERT_TRUE(prefs::Set(all.keys[i], all.items[i]));
  ASSERT_TRUE(prefs::Set("Recent Docs", all.Find("recent") ? *all.Find("recent") : Value()));
  ASSERT_TRUE(prefs::Synchronize());

  prefs::ForgetForTesting();  // as at the next start of the program
  for (size_t i = 0; i < all.keys.size(); i++) {
    Value back;
    ASSERT_TRUE(prefs::Get(all.keys[i], &back)) << all.keys[i];
    EXPECT_TRUE(back == all.items[i]) << all.keys[i];
  }
  Value recent;
  ASSERT_TRUE(prefs::Get("Recent Docs", &recent));
  ASSERT_EQ(recent.type, prefs::Type::kArray);
  ASSERT_EQ(recent.items.size(), 3u);
  ASSERT_NE(recent.items[0].Find("Alias"), nullptr);
  EXPECT_EQ(recent.items[0].Find("Alias")->bytes, std::string("\0\x01\xff'\\", 5));
  EXPECT_EQ(prefs::LastLoadProblem(), "");

  struct stat st;
  ASSERT_EQ(stat(FilePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_NE(Read(FilePath()).find("'Recent Docs'"), std::string::npos) << "a readable text file";
}

TEST_F(PrefsTest, TypedReadsTellWhetherTheKeyHeldThatType) {
  prefs::Set("AutoUpdating", Value::Boolean(false));
  prefs::Set("UPCKRIgnoreVersion", Value::Integer(530));
  prefs::Set("UPCKRIgnoreVersionString", Value::String("5.3"));
  prefs::Set("LastCheck", Value::Date(100.5));

  bool valid = false;
  EXPECT_FALSE(prefs::GetBoolean("AutoUpdating", &valid));
  EXPECT_TRUE(valid);
  EXPECT_EQ(prefs::GetInteger("UPCKRIgnoreVersion", &valid), 530);
  EXPECT_TRUE(valid);
  EXPECT_EQ(prefs::GetString("UPCKRIgnoreVersionString", &valid), "5.3");
  EXPECT_TRUE(valid);
  EXPECT_EQ(prefs::GetDate("LastCheck", &valid), 100.5);
  EXPECT_TRUE(valid);

  // Absent keys and keys of another type.
  EXPECT_FALSE(prefs::GetBoolean("missing", &valid));
  EXPECT_FALSE(valid);
  EXPECT_EQ(prefs::GetInteger("UPCKRIgnoreVersionString", &valid), 0);
  EXPECT_FALSE(valid);
  EXPECT_EQ(prefs::GetDate("UPCKRIgnoreVersion", &valid), 0.0);
  EXPECT_FALSE(valid);
  EXPECT_FALSE(prefs::GetBoolean("UPCKRIgnoreVersion", &valid)) << "no conversion from integers";
  EXPECT_FALSE(valid);
}

TEST_F(PrefsTest, ValuesTheFileCannotHoldAreRefused) {
  prefs::Set("kept", Value::Integer(1));
  Value nested = Value::Array();
  nested.Append(Value::Date(std::nan("")));
  Value badKey = Value::Dictionary();
  badKey.Set("\xff", Value::Boolean(true));
  struct {
    const char* what;
    std::string key;
    Value value;
  } cases[] = {
      {"infinite real", "kept", Value::Real(INFINITY)},
      {"subnormal real", "kept", Value::Real(5e-324)},
      {"string not UTF-8", "kept", Value::String("\xc3(")},
      {"NaN date inside an array", "kept", nested},
      {"dictionary key not UTF-8", "kept", badKey},
      {"empty key", "", Value::Integer(2)},
      {"key not UTF-8", "\xfe", Value::Integer(2)},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(prefs::Set(c.key, c.value)) << c.what;
    EXPECT_EQ(prefs::GetInteger("kept"), 1) << c.what;
  }
  ASSERT_TRUE(prefs::Synchronize());
  prefs::ForgetForTesting();
  EXPECT_EQ(prefs::GetInteger("kept"), 1) << "the file is still readable";
}

TEST_F(PrefsTest, SynchronizeMergesWithWhatAnotherCopyWrote) {
  WriteFile("{'Other': <int64 7>, 'Removed': <true>, 'Mine': <'old'>}");
  EXPECT_EQ(prefs::GetString("Mine"), "old");
  // Meanwhile another copy of the program rewrites the file.
  WriteFile("{'Other': <int64 8>, 'Removed': <true>, 'Mine': <'old'>, 'New': <1.5>}");
  prefs::Set("Mine", Value::String("mine"));
  prefs::Remove("Removed");
  ASSERT_TRUE(prefs::Synchronize());

  EXPECT_EQ(prefs::GetInteger("Other"), 8) << "their change is picked up";
  Value v;
  EXPECT_TRUE(prefs::Get("New", &v));
  EXPECT_FALSE(prefs::Get("Removed", &v));
  EXPECT_EQ(prefs::GetString("Mine"), "mine");
  prefs::ForgetForTesting();
  EXPECT_EQ(prefs::GetInteger("Other"), 8);
  EXPECT_EQ(prefs::GetString("Mine"), "mine");
  EXPECT_FALSE(prefs::Get("Removed", &v));
}

TEST_F(PrefsTest, ADamagedFileReadsAsEmptyAndIsKeptAside) {
  const std::string damaged[] = {
      "not a dictionary at all",
      "{'AutoUpdating': <true>",  // cut short
      "[1, 2, 3]",                // another type
      std::string("{'a': <true>}\0junk", 18),
      "",
  };
  for (const std::string& text : damaged) {
    prefs::ForgetForTesting();
    WriteFile(text);
    Value v;
    EXPECT_FALSE(prefs::Get("AutoUpdating", &v));
    EXPECT_NE(prefs::LastLoadProblem(), "") << text;

    ASSERT_TRUE(prefs::Set("LastCheck", Value::Date(5.0)));
    ASSERT_TRUE(prefs::Synchronize());
    EXPECT_EQ(Read(FilePath() + ".damaged"), text) << "the unreadable file is kept";
    prefs::ForgetForTesting();
    EXPECT_EQ(prefs::GetDate("LastCheck"), 5.0);
    EXPECT_EQ(prefs::LastLoadProblem(), "");
  }
}

TEST_F(PrefsTest, AKeyOfAnUnknownTypeIsSkippedAndTheRestRead) {
  WriteFile("{'Odd': <uint32 5>, 'Tuple': <('time', 1.0)>, 'AutoUpdating': <false>}");
  bool valid = false;
  EXPECT_FALSE(prefs::GetBoolean("AutoUpdating", &valid));
  EXPECT_TRUE(valid);
  Value v;
  EXPECT_FALSE(prefs::Get("Odd", &v));
  EXPECT_FALSE(prefs::Get("Tuple", &v));
  EXPECT_NE(prefs::LastLoadProblem(), "");
}

TEST_F(PrefsTest, AFailedWriteKeepsTheChangesPending) {
  std::string blocker = home_ + "/file";
  std::ofstream(blocker) << "x";
  env_.Set("XDG_CONFIG_HOME", blocker);  // the folder cannot be made under a file
  ASSERT_TRUE(prefs::Set("AutoUpdating", Value::Boolean(false)));
  EXPECT_FALSE(prefs::Synchronize());
  bool valid = false;
  prefs::GetBoolean("AutoUpdating", &valid);
  EXPECT_TRUE(valid) << "the value stays in memory";

  env_.Set("XDG_CONFIG_HOME", home_);
  EXPECT_TRUE(prefs::Synchronize());
  prefs::ForgetForTesting();
  prefs::GetBoolean("AutoUpdating", &valid);
  EXPECT_TRUE(valid) << "and is written by the next synchronisation";
}

TEST_F(PrefsTest, AFileThatCannotBeReadIsNotOverwritten) {
  if (geteuid() == 0) {
    // Permissions do not stop the superuser; a folder in the file's place does.
    mkdir(Folder().c_str(), 0700);
    mkdir(FilePath().c_str(), 0700);
  } else {
    WriteFile("{'Keep': <true>}");
    chmod(FilePath().c_str(), 0);
  }
  prefs::Set("AutoUpdating", Value::Boolean(false));
  EXPECT_FALSE(prefs::Synchronize());
  EXPECT_NE(prefs::LastLoadProblem(), "");
}

TEST(PrefsDate, NowIsUniversalTimeSince2001) {
  const char* oldTz = getenv("TZ");
  std::string saved = oldTz ? oldTz : "";
  setenv("TZ", "JST-9", 1);  // nine hours east of Greenwich, no summer time
  tzset();
  double expected = double(time(nullptr)) - 978307200.0;
  EXPECT_NEAR(prefs::DateNow(), expected, 2.0);

  // It follows the program's clock: local 1 January 2001 09:00 in Tokyo is the
  // reference date itself.
  clk::SetFakeTime(double(clk::kSeconds1904To1970) + 978307200.0 + 9 * 3600.0);
  EXPECT_DOUBLE_EQ(prefs::DateNow(), 0.0);
  clk::UseRealTime();

  if (oldTz)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace
