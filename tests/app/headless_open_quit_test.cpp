// A notebook only opened by the program without a screen is left as it was
// when a Quit comes over the bus: opening marks nothing changed, so nothing
// is saved on the user's behalf.
#include <gtest/gtest.h>

#include <gio/gio.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/file_commands_fixture.h"
#include "tests/app/program_process.h"
#include "tests/platform/dbus/private_bus.h"

namespace {

// The test program's private session bus, started when first asked for
// (DBUS_SESSION_BUS_ADDRESS then names it for the programs started).
class Bus : public dbustest::PrivateBusTest {
 public:
  bool Start() {
    SetUp();
    return Client() != nullptr;
  }
  void Stop() { TearDown(); }
  void TestBody() override {}
  using PrivateBusTest::Client;
};

class HeadlessOpenQuit : public filetest::Files {
 protected:
  // A new notebook, filled by fill, saved as path and closed.
  template <typename Fill>
  void SaveNotebook(const std::string& path, Fill fill) {
    ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
    fill();
    ChooseInDialog(path);
    ASSERT_EQ(filetest::Command(FourCC("svas")), ev::kNoErr);
    ASSERT_FALSE(Dirty());
    CloseEveryDocument();
  }
};

// Opens the notebook headless, quits over the bus once the program answers
// there, and gives what it said on standard error.
std::string OpenAndQuit(Bus& bus, const std::string& path, const std::string& home) {
  programtest::Process p;
  if (!p.Start({"--headless", path}, home)) return "not started";
  std::string said;
  for (int tries = 0; tries < 400; ++tries) {
    GError* error = nullptr;
    GVariant* r = g_dbus_connection_call_sync(bus.Client(), "com.hollowmere.quillplot", "/com/hollowmere/quillplot",
                                              "com.hollowmere.quillplot", "Quit", nullptr, nullptr,
                                              G_DBUS_CALL_FLAGS_NONE, 20000, nullptr, &error);
    if (r) {
      g_variant_unref(r);
      break;
    }
    g_error_free(error);
    usleep(50000);
  }
  if (!p.Wait(60)) return "did not quit: " + p.stderrText;
  return p.stderrText;
}

// Notebooks of typed cells and of linked imports, the link's source
// unchanged, newer (read again on opening), gone, or moved with its notebook.
TEST_F(HeadlessOpenQuit, AnOpenedNotebookIsLeftByteForByte) {
  Bus bus;
  if (!bus.Start()) GTEST_SKIP() << "no private session bus";
  const std::string source = home_ + "/data.txt", text = "1\t2.5\n3\t4.5\n5\t6.5\n";
  // After the save: the source changed, and the notebook to open.
  using After = std::function<std::string(const std::string& saved)>;
  const After asSaved = [](const std::string& saved) { return saved; };
  struct Case {
    const char* name;
    bool linked;
    After after;
  } cases[] = {
      {"typed.qp7", false, asSaved},
      {"linked.qp7", true, asSaved},
      {"newer.qp7", true,
       [&](const std::string& saved) {
         WriteDated(source, text + "7\t8.5\n", time(nullptr) + 100);
         return saved;
       }},
      {"gone.qp7", true,
       [&](const std::string& saved) {
         std::remove(source.c_str());
         return saved;
       }},
      {"moved.qp7", true,
       [&](const std::string& saved) {
         const std::string folder = home_ + "/moved";
         mkdir(folder.c_str(), 0755);
         std::rename(source.c_str(), (folder + "/data.txt").c_str());
         std::rename(saved.c_str(), (folder + "/moved.qp7").c_str());
         return folder + "/moved.qp7";
       }},
  };
  for (const Case& c : cases) {
    std::ofstream(source, std::ios::binary) << text;
    const std::string saved = home_ + "/" + c.name;
    SaveNotebook(saved, [&] {
      if (c.linked)
        ImportLinked(source);
      else
        Type(1, 1, "4");
    });
    const std::string path = c.after(saved);
    const std::string before = filetest::Contents(path);
    ASSERT_FALSE(before.empty()) << c.name;
    const std::string said = OpenAndQuit(bus, path, home_);
    EXPECT_EQ(said.find("Save changes"), std::string::npos) << c.name << ": " << said;
    EXPECT_NE(said.find("opened"), std::string::npos) << c.name << ": " << said;
    EXPECT_TRUE(filetest::Contents(path) == before) << c.name;
  }
  bus.Stop();
}

}  // namespace
