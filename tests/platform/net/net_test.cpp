// Transfers: a file arrives whole with its length; plain http and other
// schemes are refused; an https server on the loopback whose certificate
// nobody vouches for is refused; Cancel ends a transfer without a word;
// saved downloads never replace a file; property lists are read or
// refused whole.
#include <gtest/gtest.h>

#include <gio/gio.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/net/net.h"
#include "platform/net/property_list.h"

namespace {

namespace fs = std::filesystem;

// What one transfer told its callbacks. The length starts at -2, so the 10 expected later can only
// have come from the length callback, and finished and failed are kept apart so that a cancelled
// transfer can be shown to have set neither.
struct Outcome {
  int64_t length = -2;
  std::string bytes, error;
  bool finished = false, failed = false;
};
// The lambdas capture nothing and find their Outcome through the user pointer given to net::Start,
// so one table serves each transfer here. The Outcome must therefore outlive its transfer. Bytes
// are appended, not assigned, so a body that comes in several pieces is still joined in order.
const net::Callbacks kRecord = {
    [](void* u, int64_t n) { static_cast<Outcome*>(u)->length = n; },
    [](void* u, const char* b, size_t n) { static_cast<Outcome*>(u)->bytes.append(b, n); },
    [](void* u) { static_cast<Outcome*>(u)->finished = true; },
    [](void* u, const std::string& e) {
      static_cast<Outcome*>(u)->failed = true;
      static_cast<Outcome*>(u)->error = e;
    },
};

class Net : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder; the
    // removal that follows clears what an earlier process with the same id may have left.
    dir_ = ::testing::TempDir() + "net_test_" + std::to_string(getpid());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

TEST_F(Net, AFileArrivesWholeWithItsLengthAndOtherSchemesAreRefused) {
  std::ofstream(dir_ + "/feed") << "0123456789";
  Outcome o;
  char* uri = g_filename_to_uri((dir_ + "/feed").c_str(), nullptr, nullptr);
  ASSERT_NE(net::Start(uri, kRecord, &o, 60, nullptr), nullptr);
  g_free(uri);
  // Start only begins the transfer; the callbacks are judged after this run has let it end.
  net::RunUntilIdle(5);
  EXPECT_TRUE(o.finished);
  EXPECT_EQ(o.length, 10);
  EXPECT_EQ(o.bytes, "0123456789");
  // In turn: plain http, another scheme, a file address without an absolute path, and a path
  // without a scheme. These are refused by Start itself, with a null transfer and a reason.
  for (const char* refused : {"http://127.0.0.1/feed", "ftp://x/y", "file:relative", "/plain/path"}) {
    std::string error;
    EXPECT_EQ(net::Start(refused, kRecord, &o, 60, &error), nullptr) << refused;
    EXPECT_FALSE(error.empty()) << refused;
  }
  // A file that is not there fails, and a cancelled transfer says nothing.
  Outcome missing;
  // A missing file is not refused by Start: the address is well formed, so the failure comes
  // later, through the error callback.
  ASSERT_NE(net::Start("file:///nonexistent/feed", kRecord, &missing, 60, nullptr), nullptr);
  net::RunUntilIdle(5);
  EXPECT_TRUE(missing.failed);
  Outcome cancelled;
  // Left alone, this address would fail as the one above did, so two unset flags show that Cancel
  // silenced the report.
  net::Transfer* t = net::Start("file:///nonexistent/feed", kRecord, &cancelled, 60, nullptr);
  net::Cancel(t);
  net::RunUntilIdle(5);
  EXPECT_FALSE(cancelled.failed || cancelled.finished);
}

// An https server on 127.0.0.1 with a certificate of its own making: the
// system's checks refuse it, so nothing is read from it.
TEST_F(Net, AnHttpsServerWhoseCertificateNobodyVouchesForIsRefused) {
  const std::string key = dir_ + "/key.pem", cert = dir_ + "/cert.pem";
  // With -nodes the key is written without a passphrase, so the server can start without asking
  // for one.
  std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -keyout '" + key + "' -out '" + cert +
                     "' -days 1 -subj /CN=127.0.0.1 >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a certificate";
  // The server: openssl's own TLS test server, in a child.
  const int port = 20000 + int(getpid() % 20000);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // execlp returns only when it fails. The child must then leave by _exit, or it would go on
    // running this test as a second copy of the parent.
    execlp("openssl", "openssl", "s_server", "-quiet", "-accept", ("127.0.0.1:" + std::to_string(port)).c_str(),
           "-key", key.c_str(), "-cert", cert.c_str(), "-www", static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::string address = "https://127.0.0.1:" + std::to_string(port) + "/";
  Outcome o;
  // An attempt made too early fails with an error that does not speak of a certificate, so it is
  // tried again after 100 ms, up to 20 times. The Outcome is made new each time so that an old
  // error cannot end the loop. A finished transfer ends it too, and then fails the checks below.
  for (int attempt = 0; attempt < 20; ++attempt) {  // until the server listens
    o = Outcome();
    ASSERT_NE(net::Start(address, kRecord, &o, 10, nullptr), nullptr);
    net::RunUntilIdle(15);
    if (o.error.find("certificate") != std::string::npos || o.finished) break;
    g_usleep(100000);
  }
  kill(child, SIGTERM);
  // Waiting after the signal reaps the child, so no zombie is left.
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(o.failed);
  EXPECT_FALSE(o.finished);
  EXPECT_TRUE(o.bytes.empty());
  EXPECT_NE(o.error.find("certificate"), std::string::npos) << o.error;
}

TEST_F(Net, ASavedDownloadNeverReplacesAFileAndUnfinishedOnesGo) {
  std::ofstream(dir_ + "/update.deb") << "mine";
  {
    // The inner scope ends without Finish, so the destructor is what deletes the file.
    net::SaveFile f;
    ASSERT_TRUE(f.Create(dir_, "update.deb"));
    EXPECT_EQ(f.Path(), dir_ + "/update 2.deb");
    f.Write("abc", 3);
    // The digest covers what has been written so far and can be asked for before Finish; this is
    // the well-known SHA-256 of "abc".
    EXPECT_EQ(f.Sha256(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  }
  EXPECT_FALSE(fs::exists(dir_ + "/update 2.deb")) << "an unfinished download is deleted";
  net::SaveFile kept;
  // The same name, "update 2.deb", is free again because the unfinished file went. This time
  // Finish makes it stay.
  ASSERT_TRUE(kept.Create(dir_, "update.deb"));
  kept.Write("abc", 3);
  ASSERT_TRUE(kept.Finish());
  EXPECT_TRUE(fs::exists(dir_ + "/update 2.deb"));
  std::ifstream mine(dir_ + "/update.deb");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(mine), {}), "mine");
  // The query is dropped and escapes are decoded before the last part is taken: "..%2F..%2Fetc"
  // becomes "../../etc" and yields "etc", so a name cannot climb out of the folder. A leading dot
  // is removed, and an address that ends in a slash gives no name.
  struct { const char* url; const char* name; } names[] = {
      {"https://h/a/b/quillplot%205.3.deb?x=1", "quillplot 5.3.deb"}, {"https://h/a/..%2F..%2Fetc", "etc"},
      {"https://h/.hidden", "hidden"}, {"https://h/", ""}};
  for (auto n : names) EXPECT_EQ(net::FileNameOf(n.url), n.name) << n.url;
}

TEST(PropertyList, AListIsReadWholeOrNotAtAll) {
  prefs::Value v;
  ASSERT_TRUE(net::ReadPropertyList(
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>530</key><dict><key>versionString</key>"
      "<string>5.3</string><key>newFeatures</key><array><string>Faster</string></array></dict></dict></plist>",
      &v));
  ASSERT_EQ(v.type, prefs::Type::kDictionary);
  const prefs::Value* entry = v.Find("530");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->Find("versionString")->bytes, "5.3");
  EXPECT_EQ(entry->Find("newFeatures")->items.at(0).bytes, "Faster");
  // The value still holds the dictionary read above, so kNone shows that a failed read clears it
  // and leaves no old or partial list behind.
  for (const char* bad : {"", "not a list", "<plist><dict><key>1</key>", "bplist00\x01"}) {
    EXPECT_FALSE(net::ReadPropertyList(bad, &v)) << bad;
    EXPECT_EQ(v.type, prefs::Type::kNone);
  }
}

}  // namespace
