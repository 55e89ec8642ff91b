// The tests' private session bus; see private_bus.h.
#include "tests/platform/dbus/private_bus.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace dbustest {
namespace {

// The bus takes connections from every user, so that a test can call the
// service from another user's process and see it refused by the service
// itself; the socket is made under /tmp, which every user can reach.
const char kConfig[] =
    "<busconfig>\n"
    "  <type>session</type>\n"
    "  <listen>unix:tmpdir=/tmp</listen>\n"
    "  <auth>EXTERNAL</auth>\n"
    "  <policy context=\"default\">\n"
    "    <allow user=\"*\"/>\n"
    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
    "    <allow eavesdrop=\"true\"/>\n"
    "    <allow own=\"*\"/>\n"
    "  </policy>\n"
    "</busconfig>\n";

struct Bus {
  GPid pid = 0;
  std::string address;
  std::string folder;  // holds the configuration
};
Bus* gBus = nullptr;

void StopBus() {
  if (!gBus) return;
  if (gBus->pid > 0) {
    kill(gBus->pid, SIGTERM);
    waitpid(gBus->pid, nullptr, 0);
  }
  if (!gBus->folder.empty()) {
    std::remove((gBus->folder + "/bus.conf").c_str());
    rmdir(gBus->folder.c_str());
  }
  g_unsetenv("DBUS_SESSION_BUS_ADDRESS");
  delete gBus;
  gBus = nullptr;
}

// Starts dbus-daemon on the configuration above and reads the address it
// prints; false (and no bus) when it does not start.
bool StartBus(const gchar* daemon, std::string* why) {
  gBus = new Bus;
  gchar* folder = g_dir_make_tmp("qp-test-bus-XXXXXX", nullptr);
  if (!folder) {
    *why = "no folder for the bus configuration";
    StopBus();
    return false;
  }
  gBus->folder = folder;
  g_free(folder);
  const std::string config = gBus->folder + "/bus.conf";
  if (!g_file_set_contents(config.c_str(), kConfig, -1, nullptr)) {
    *why = "cannot write the bus configuration";
    StopBus();
    return false;
  }
  const std::string configArg = "--config-file=" + config;
  gchar* argv[] = {const_cast<gchar*>(daemon), const_cast<gchar*>(configArg.c_str()),
                   const_cast<gchar*>("--nofork"), const_cast<gchar*>("--print-address=1"), nullptr};
  gint out = -1;
  GError* error = nullptr;
  if (!g_spawn_async_with_pipes(nullptr, argv, nullptr,
                                GSpawnFlags(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDERR_TO_DEV_NULL), nullptr,
                                nullptr, &gBus->pid, nullptr, &out, nullptr, &error)) {
    *why = error ? error->message : "dbus-daemon did not start";
    if (error) g_error_free(error);
    gBus->pid = 0;
    StopBus();
    return false;
  }
  char c = 0;
  while (read(out, &c, 1) == 1 && c != '\n') gBus->address += c;
  close(out);
  if (gBus->address.empty()) {
    *why = "dbus-daemon printed no address";
    StopBus();
    return false;
  }
  g_setenv("DBUS_SESSION_BUS_ADDRESS", gBus->address.c_str(), TRUE);
  return true;
}

// Takes the bus down when the program ends, after every test.
class BusEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { StopBus(); }
};
::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new BusEnvironment);

}  // namespace

void PrivateBusTest::SetUp() {
  if (!gBus) {
    gchar* daemon = g_find_program_in_path("dbus-daemon");
    if (!daemon) GTEST_SKIP() << "dbus-daemon is not installed: no private session bus to test on";
    std::string why;
    const bool started = StartBus(daemon, &why);
    g_free(daemon);
    ASSERT_TRUE(started) << why;
  }
  GError* error = nullptr;
  client_ = g_dbus_connection_new_for_address_sync(
      gBus->address.c_str(),
      GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                           G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  ASSERT_NE(client_, nullptr) << (error ? error->message : "");
}

void PrivateBusTest::TearDown() {
  if (!client_) return;
  g_dbus_connection_close_sync(client_, nullptr, nullptr);
  g_object_unref(client_);
  client_ = nullptr;
}

const std::string& PrivateBusTest::Address() {
  static const std::string none;
  return gBus ? gBus->address : none;
}

}  // namespace dbustest
