// The update check against a feed in a temporary folder: which versions the
// history shows, when the up-to-date alert comes, ignoring a version, the
// history text, "LastCheck" and the timing of checks, the download saved
// under a new name and handed to the opener, and the laid-out alerts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/alert_displayer.h"
#include "app/equation_editor.h"
#include "app/update_check.h"
#include "app/update_download.h"
#include "file_commands_fixture.h"
#include "platform/cf/launch.h"
#include "platform/cf/prefs.h"
#include "platform/controls/controls.h"
#include "platform/events/timers.h"
#include "platform/memory/fourcc.h"
#include "platform/net/net.h"
#include "tests/support/reference_images.h"
#include "tests/support/window_images.h"
#include "ui/dialogs/text_pane.h"
#include "ui/windows/float_window.h"

namespace {

namespace fs = std::filesystem;

// Answers the modal windows the check opens: each step sees the innermost
// modal window once the queue is empty.
struct Answers {
  std::vector<std::function<void(WindowRef)>> steps;
  size_t next = 0;
};
void AnswerStep(EventLoopTimerRef, void* data) {
  auto* a = static_cast<Answers*>(data);
  WindowRef modal = win::GetModalWindow();
  if (!modal || a->next >= a->steps.size() || ev::EventQueueLength() > 0) return;
  a->steps[a->next++](modal);
}
void WithAnswers(Answers* answers, const std::function<void()>& run) {
  EventLoopTimerRef timer = 0;
  ev::InstallEventLoopTimer(0, 0.001, AnswerStep, answers, &timer);
  run();
  ev::RemoveEventLoopTimer(timer);
  ev::FlushEventQueue();
}
std::function<void(WindowRef)> Press(const char (&name)[5], int32_t number = 1) {
  const OSType signature = FourCC(name);
  return [=](WindowRef w) {
    ControlRef c = 0;
    ASSERT_EQ(ctl::GetControlByID(w, {signature, number}, &c), 0) << signature;
    winimages::ClickControl(w, c);
  };
}

// The window as a user sees it, against its reference beside the test.
void ExpectLooksLike(WindowRef w, const std::string& name) {
  cairo_surface_t* s = winimages::SnapshotControls(w);
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/" + name,
                                                            std::string(QP_BUILD_DIR) + "/" + name, 64);
  cairo_surface_destroy(s);
  EXPECT_LT(d.farFraction, 0.02) << name;
}
std::function<void(WindowRef)> Look(const std::string& name) {
  return [name](WindowRef w) { ExpectLooksLike(w, name); };
}

std::vector<std::string> gOpened;
int32_t gOpenerAnswer = 0;
int32_t RecordOpen(const std::string& url) {
  gOpened.push_back(url);
  return gOpenerAnswer;
}

struct Seen {
  bool history = false, download = false, moreInfo = false;
  std::u16string text;
};

class UpdateCheck : public filetest::Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    folder_ = ::testing::TempDir() + "update_feed_" + std::to_string(getpid());
    fs::remove_all(folder_);
    fs::create_directories(folder_ + "/downloads");
    env_.Set("XDG_DOWNLOAD_DIR", folder_ + "/downloads");
    gOpened.clear();
    gOpenerAnswer = 0;
    cf::SetURLOpenerForTesting(RecordOpen);
    SetOwnVersionForTesting(520, "5.2");
    prefs::Set("Update URL", prefs::Value::String(cf::FileURL(folder_ + "/feed.plist")));
    // The idle timer's own check stays out of the checks a test runs.
    prefs::Set("AutoUpdating", prefs::Value::Boolean(false));
  }
  void TearDown() override {
    DisposeUpdateController();
    // A feed left configured would run an automatic check in a later
    // test's start-up, its dialogs among that test's own.
    for (const char* key : {"Update URL", "AutoUpdating", "LastCheck", "UPCKRIgnoreVersion", "UPCKRIgnoreVersionString"})
      prefs::Remove(key);
    SetOwnVersionForTesting(0, "");
    cf::SetURLOpenerForTesting(nullptr);
    fs::remove_all(folder_);
    Files::TearDown();
  }
  void Feed(const std::string& body) {
    std::ofstream(folder_ + "/feed.plist") << body;
  }
  static std::string Version(const std::string& key, const std::string& text, const std::string& extra = "") {
    return "<key>" + key + "</key><dict><key>versionString</key><string>" + text +
           "</string><key>newFeatures</key><array><string>Faster</string></array>" + extra + "</dict>";
  }
  static std::string Plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
  }
  std::string Update(const std::string& body) {
    std::ofstream(folder_ + "/quillplot-5.3.deb") << body;
    return folder_ + "/quillplot-5.3.deb";
  }
  // A check run to its end, answering the history dialog with the button.
  Seen Check(bool automatic) { return Check(automatic, "latr"); }
  Seen Check(bool automatic, const char (&button)[5], const std::string& look = "") {
    const auto press = Press(button);
    Seen seen;
    Answers answers;
    answers.steps.push_back([&seen, press, look](WindowRef w) {
      ControlRef pane = 0, dnld = 0, info = 0;
      seen.history = ctl::GetControlByID(w, {FourCC("tmup"), 1}, &pane) == 0;
      if (pane) mUPGetCFStringText(pane, &seen.text);
      if (ctl::GetControlByID(w, {FourCC("dnld"), 1}, &dnld) == 0) seen.download = ctl::IsControlVisible(dnld);
      if (ctl::GetControlByID(w, {FourCC("info"), 1}, &info) == 0) seen.moreInfo = ctl::IsControlVisible(info);
      if (!look.empty()) ExpectLooksLike(w, look);
      press(w);
    });
    WithAnswers(&answers, [&] {
      CheckForApplicationUpdates(automatic);
      net::RunUntilIdle(5);
    });
    return seen;
  }
  std::string folder_;
};

TEST_F(UpdateCheck, TheHistoryShowsTheNewerVersionsAndTheUpToDateAlertOnlyWhenAsked) {
  Feed(Plist(Version("512", "5.1.2") + Version("530", "5.3")));
  Seen seen = Check(false, "latr", "update_history.png");
  ASSERT_TRUE(seen.history);
  EXPECT_EQ(seen.text, u"\u2022 5.3:\r - Faster\r");
  EXPECT_FALSE(seen.download) << "no download link";
  EXPECT_FALSE(seen.moreInfo) << "no product page: More Info would open nothing";
  // Own version 530: a manual check says up to date, an automatic one nothing.
  SetOwnVersionForTesting(530, "5.3");
  Answers ok{{Look("update_up_to_date.png"), Press("ok  ", 0)}};
  WithAnswers(&ok, [] {
    CheckForApplicationUpdates(false);
    net::RunUntilIdle(5);
  });
  EXPECT_EQ(ok.next, 2u) << "the up-to-date alert";
  Answers none{{Press("ok  ", 0)}};
  WithAnswers(&none, [] {
    CheckForApplicationUpdates(true);
    net::RunUntilIdle(5);
  });
  EXPECT_EQ(none.next, 0u);
}

// More Info opens the product page in the browser, through the launcher the
// start-up installs; a page that is not a web address opens nothing.
TEST_F(UpdateCheck, MoreInfoOpensOnlyAWebProductPage) {
  prefs::Value list;
  ASSERT_TRUE(ParseVersionList(Plist(Version("530", "5.3")), &list));
  SetURLLauncher([](const std::string& url) { return OSErr(cf::OpenURL(url)); });
  const std::string local = cf::FileURL(Update("x"));
  for (const std::string& page : {std::string("https://example.org/quillplot"), local}) {
    bool shown = false;
    Answers answers{{[&shown](WindowRef w) {
                       ControlRef info = 0;
                       shown = ctl::GetControlByID(w, {FourCC("info"), 1}, &info) == 0 && ctl::IsControlVisible(info);
                     },
                     Press("info")}};
    WithAnswers(&answers, [&] { DisplayVersionHistory(list, {530}, "5.2", page, false); });
    EXPECT_EQ(answers.next, 2u) << page;
    EXPECT_TRUE(shown) << "a product page shows More Info: " << page;
  }
  SetURLLauncher(nullptr);
  EXPECT_EQ(gOpened, std::vector<std::string>{"https://example.org/quillplot"});
}

TEST_F(UpdateCheck, AnIgnoredVersionStaysSilentUntilANewerOneAndAManualCheckOffersNoDownload) {
  Feed(Plist(Version("530", "5.3", "<key>downloadLink</key><string>" + cf::FileURL(Update("x")) +
                                       "</string><key>downloadSHA256</key><string>" + std::string(64, '0') +
                                       "</string>")));
  Seen first = Check(false, "ignr");
  ASSERT_TRUE(first.history);
  EXPECT_TRUE(first.download);
  EXPECT_EQ(prefs::GetInteger("UPCKRIgnoreVersion"), 530);
  EXPECT_EQ(prefs::GetString("UPCKRIgnoreVersionString"), "5.3");
  EXPECT_FALSE(Check(true).history);
  Seen manual = Check(false);
  EXPECT_TRUE(manual.history);
  EXPECT_FALSE(manual.download);
  Feed(Plist(Version("530", "5.3") + Version("531", "5.3.1")));
  EXPECT_TRUE(Check(true).history);
}

TEST_F(UpdateCheck, AKeyWithLeadingZerosIsFoundAndWhatIsNoVersionListStoresNothing) {
  Feed(Plist(Version("0530", "5.3")));
  EXPECT_EQ(Check(false).text, u"\u2022 5.3:\r - Faster\r");
  // Not a property list, and keys that are no numbers: no dialog, no "LastCheck".
  prefs::Remove("LastCheck");
  for (const std::string& body : {std::string("not a list"), Plist(Version("abc", "x"))}) {
    Feed(body);
    EXPECT_FALSE(Check(true).history) << body;
    bool stored = false;
    prefs::GetDate("LastCheck", &stored);
    EXPECT_EQ(stored, body != "not a list") << body;  // a list was examined
    prefs::Remove("LastCheck");
  }
  // A manual check whose answer is unreadable says it could not connect.
  Feed("not a list");
  shelltest::alertsShown.clear();
  alerts::SetAlertAnswerer(shelltest::RecordAlert, nullptr);
  Check(false);
  ASSERT_EQ(shelltest::alertsShown.size(), 1u);
  EXPECT_NE(shelltest::alertsShown[0].find("Unable to Connect"), std::string::npos);
}

TEST_F(UpdateCheck, AChecksDueSevenDaysAfterTheLastAndALastCheckInTheFutureCountsAsDue) {
  double now = prefs::DateNow();
  prefs::Remove("LastCheck");
  EXPECT_DOUBLE_EQ(GetNextTimeToAutoCheck(), now);
  prefs::Set("LastCheck", prefs::Value::Date(now - 100));
  EXPECT_DOUBLE_EQ(GetNextTimeToAutoCheck(), now - 100 + 604800);
  EXPECT_FALSE(IsTimeToCheck());
  prefs::Set("LastCheck", prefs::Value::Date(now + 1e6));
  EXPECT_TRUE(IsTimeToCheck());
  // Absent "AutoUpdating" is on, until the user turns it off; a feed of
  // another scheme is none.
  prefs::Remove("AutoUpdating");
  EXPECT_TRUE(AmAutoUpdating());
  SaveAutoCheckingState(false);
  EXPECT_FALSE(AmAutoUpdating());
  prefs::Remove("AutoUpdating");
  prefs::Set("Update URL", prefs::Value::String("http://example.invalid/feed.plist"));
  EXPECT_FALSE(UpdateFeedConfigured());
}

TEST_F(UpdateCheck, TheDownloadIsCheckedSavedUnderANewNameAndItsFolderShown) {
  const std::string body = "update bytes";
  const std::string sha = "f7f4b2a67b2e8f3a2b2f0bb77d4fa1cc0f0b0de1a7b1b4d7b0e0b2a0c0d0e0f0";  // wrong on purpose
  auto feedFor = [&](const std::string& checksum) {
    Feed(Plist(Version("530", "5.3", "<key>downloadLink</key><string>" + cf::FileURL(Update(body)) +
                                         "</string><key>downloadSHA256</key><string>" + checksum + "</string>")));
  };
  std::ofstream(folder_ + "/downloads/quillplot-5.3.deb") << "someone else's";
  // The real checksum of the body.
  net::SaveFile probe;
  ASSERT_TRUE(probe.Create(folder_, "probe"));
  probe.Write(body.data(), body.size());
  const std::string good = probe.Sha256();
  probe.Discard();
  shelltest::alertsShown.clear();
  alerts::SetAlertAnswerer(shelltest::RecordAlert, nullptr);
  feedFor(good);
  EXPECT_TRUE(Check(false, "dnld").download);
  // The downloaded file itself is never opened: its folder is shown.
  ASSERT_EQ(gOpened.size(), 1u);
  EXPECT_EQ(gOpened[0], cf::FileURL(net::DownloadFolder()));
  EXPECT_TRUE(fs::exists(folder_ + "/downloads/quillplot-5.3 2.deb"));
  ASSERT_FALSE(shelltest::alertsShown.empty());
  // The name stands in the alert as the user reads it, its quotes and all.
  EXPECT_NE(shelltest::alertsShown.back().find("\u201cquillplot-5.3 2.deb\u201d"), std::string::npos)
      << shelltest::alertsShown.back();
  std::ifstream kept(folder_ + "/downloads/quillplot-5.3.deb");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone else's");
  // A checksum that differs: nothing is kept and nothing shown. A folder
  // that cannot be shown keeps the checked file.
  for (int run = 0; run < 2; ++run) {
    gOpened.clear();
    gOpenerAnswer = run == 1 ? -10814 : 0;
    feedFor(run == 0 ? sha : good);
    Check(false, "dnld");
    EXPECT_EQ(gOpened.size(), size_t(run)) << run;
    EXPECT_EQ(fs::exists(folder_ + "/downloads/quillplot-5.3 3.deb"), run == 1) << run;
    ASSERT_FALSE(shelltest::alertsShown.empty());
    EXPECT_NE(shelltest::alertsShown.back().find(run == 0 ? "Unable to Download" : "Update Downloaded"),
              std::string::npos)
        << run;
  }
}

TEST_F(UpdateCheck, CancelEndsAManualCheckWithoutAnAlertAndLeavesLastCheck) {
  Feed(Plist(Version("530", "5.3")));
  prefs::Remove("LastCheck");
  shelltest::alertsShown.clear();
  alerts::SetAlertAnswerer(shelltest::RecordAlert, nullptr);
  CheckForApplicationUpdates(false);
  // The progress window stands in front while the feed is fetched.
  const WindowRef progress = win::FrontWindow();
  ASSERT_TRUE(progress);
  EXPECT_EQ(win::GetWindowTitle(progress), "Software Update");
  CancelUpdate();
  net::RunUntilIdle(2);
  EXPECT_FALSE(win::IsValidWindow(progress) && win::IsWindowVisible(progress));
  EXPECT_TRUE(shelltest::alertsShown.empty());
  prefs::Value v;
  EXPECT_FALSE(prefs::Get("LastCheck", &v));
  // An automatic check that cannot read its feed says so on standard error only.
  prefs::Set("Update URL", prefs::Value::String(cf::FileURL(folder_ + "/missing.plist")));
  ::testing::internal::CaptureStderr();
  CheckForApplicationUpdates(true);
  net::RunUntilIdle(5);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("update check"), std::string::npos) << err;
  EXPECT_TRUE(shelltest::alertsShown.empty());
}

TEST_F(UpdateCheck, LaidOutAlertsWaitForOKAndTheirLinkReachesTheOpener) {
  Answers answers;
  answers.steps.push_back(Look("alert_no_equation_editor.png"));
  answers.steps.push_back(Press("link", 0));
  answers.steps.push_back(Press("ok  ", 0));
  WithAnswers(&answers, [] { EXPECT_EQ(DisplayAlert("NoEquationEditor"), 0); });
  EXPECT_EQ(answers.next, 3u) << "the alert stayed until OK";
  ASSERT_EQ(gOpened.size(), 1u);
  EXPECT_EQ(gOpened[0].rfind("https://", 0), 0u);
  // A missing layout shows nothing.
  Answers none{{Press("ok  ", 0)}};
  WithAnswers(&none, [] { EXPECT_EQ(DisplayAlert("NoSuchAlert"), 0); });
  EXPECT_EQ(none.next, 0u);
}

}  // namespace
