// The tests' private session bus; see private_bus.h.
#include "tests/platform/dbus/private_bus.h"

namespace dbustest {
namespace {

GTestDBus* gBus = nullptr;

// Takes the bus down when the program ends, after every test.
class BusEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    if (!gBus) return;
    g_test_dbus_down(gBus);
    g_object_unref(gBus);
    gBus = nullptr;
  }
};
::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new BusEnvironment);

}  // namespace

void PrivateBusTest::SetUp() {
  if (!gBus) {
    gchar* daemon = g_find_program_in_path("dbus-daemon");
    if (!daemon) GTEST_SKIP() << "dbus-daemon is not installed: no private session bus to test on";
    g_free(daemon);
    gBus = g_test_dbus_new(G_TEST_DBUS_NONE);
    g_test_dbus_up(gBus);
  }
  GError* error = nullptr;
  client_ = g_dbus_connection_new_for_address_sync(
      g_test_dbus_get_bus_address(gBus),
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

}  // namespace dbustest
