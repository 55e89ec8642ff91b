// A private session bus for the tests of one program, and a client
// connection to it. The bus starts with the first test that needs it and
// stays until the program ends; DBUS_SESSION_BUS_ADDRESS names it meanwhile.
// Without dbus-daemon the tests are skipped.
#pragma once

#include <gio/gio.h>
#include <gtest/gtest.h>

namespace dbustest {

class PrivateBusTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A connection of the test's own, as another program of the user would have.
  GDBusConnection* Client() { return client_; }

 private:
  GDBusConnection* client_ = nullptr;
};

}  // namespace dbustest
