// A private session bus for the tests of one program, and a client
// connection to it. The bus starts with the first test that needs it and
// stays until the program ends; DBUS_SESSION_BUS_ADDRESS names it meanwhile.
// It takes connections from every user, so that only the service's own
// check stands between another user and the service. Without dbus-daemon
// the tests are skipped.
#pragma once

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <string>

namespace dbustest {

class PrivateBusTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A connection of the test's own, as another program of the user would have.
  GDBusConnection* Client() { return client_; }
  // The bus's address, for a client in another process.
  static const std::string& Address();

 private:
  GDBusConnection* client_ = nullptr;
};

}  // namespace dbustest
