// The checks calls pass before the program sees them, and the names the
// service goes by.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/dbus/request_checks.h"
#include "platform/dbus/service_names.h"
#include "tests/platform/dbus/private_bus.h"

namespace {

TEST(RequestChecks, OnlyAbsoluteUtf8PathsPass) {
  struct Case {
    const char* path;
    bool accepted;
  } cases[] = {
      {"/home/me/a b.qp7", true}, {"/tmp/\xc3\xbc.qp7", true}, {"/", true},
      {"a.qp7", false},           {"./a.qp7", false},          {"~/a.qp7", false},
      {"", false},                {"/tmp/\xff.qp7", false},    {nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dbus::AcceptablePath(c.path), c.accepted) << (c.path ? c.path : "(null)");
}

TEST(ServiceNames, ComeFromTheBundleIdentifier) {
  struct Case {
    const char* id;
    bool ok;
    const char* path;
    const char* interface;
  } cases[] = {
      {"com.hollowmere.quillplot", true, "/com/hollowmere/quillplot", "com.hollowmere.quillplot"},
      {"org.example.my-app", true, "/org/example/my_app", "org.example.my_app"},
      {"quillplot", false, "", ""},            // a bus name needs two elements
      {"org.example.2d", false, "", ""},       // an interface element cannot start with a digit
      {"org..example", false, "", ""},
      {":1.42", false, "", ""},                // a unique name is the bus's to give
  };
  for (const Case& c : cases) {
    dbus::ServiceNames names;
    ASSERT_EQ(dbus::ServiceNamesFor(c.id, &names), c.ok) << c.id;
    if (!c.ok) continue;
    EXPECT_EQ(names.busName, c.id);
    EXPECT_EQ(names.objectPath, c.path);
    EXPECT_EQ(names.interface, c.interface);
  }
}

// The caller's user comes from the bus; tests run as one user, so another
// user is the check's own uid argument.
class CallerCheck : public dbustest::PrivateBusTest {};

TEST_F(CallerCheck, AcceptsOnlyTheSessionUser) {
  GDBusConnection* client = Client();
  const char* me = g_dbus_connection_get_unique_name(client);
  EXPECT_TRUE(dbus::CallerIsUser(client, me, getuid()));
  EXPECT_FALSE(dbus::CallerIsUser(client, me, getuid() + 1));
  EXPECT_FALSE(dbus::CallerIsUser(client, me, 0 == getuid() ? 1000 : 0));
  EXPECT_FALSE(dbus::CallerIsUser(client, ":1.99999", getuid())) << "an unknown sender";
  EXPECT_TRUE(dbus::CallerIsUser(client, me, getuid())) << "the known one again";
  EXPECT_FALSE(dbus::CallerIsUser(client, me, getuid() + 1)) << "the known one as another user";
  EXPECT_FALSE(dbus::CallerIsUser(client, nullptr, getuid()));
  EXPECT_FALSE(dbus::CallerIsUser(nullptr, me, getuid()));
}

}  // namespace
