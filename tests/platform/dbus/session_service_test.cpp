// The session service on a private bus: calls from another connection reach
// the program's procedures through the event loop, and bad calls do not.
#include "platform/dbus/session_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/dbus/service_names.h"
#include "platform/events/events.h"
#include "platform/program/identity.h"
#include "tests/platform/dbus/private_bus.h"

namespace {

using Paths = std::vector<std::string>;

std::vector<Paths> gOpened, gPrinted;
int gQuits = 0;
int16_t gAnswer = 0;
bool gStopInsideQuit = false;

int16_t RecordOpen(const Paths& paths) {
  gOpened.push_back(paths);
  return gAnswer;
}
int16_t RecordPrint(const Paths& paths) {
  gPrinted.push_back(paths);
  return gAnswer;
}
int16_t RecordQuit() {
  ++gQuits;
  if (gStopInsideQuit) dbus::StopSessionService();
  return gAnswer;
}

const dbus::SessionServices kRecorders = {&RecordOpen, &RecordPrint, &RecordQuit};

struct Reply {
  bool ok = false;
  std::string error;  // the D-Bus error name
  std::string message;
};

class SessionService : public dbustest::PrivateBusTest {
 protected:
  void SetUp() override {
    PrivateBusTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    gOpened.clear();
    gPrinted.clear();
    gQuits = 0;
    gAnswer = 0;
    gStopInsideQuit = false;
    ASSERT_TRUE(dbus::ServiceNamesFor(program::GetIdentity().bundleIdentifier, &names_));
    ASSERT_TRUE(dbus::StartSessionService(kRecorders));
  }
  void TearDown() override {
    dbus::StopSessionService();
    PrivateBusTest::TearDown();
  }

  // Calls a method from another thread, as another program would, while this
  // thread runs the event loop that serves it.
  Reply Call(const char* method, GVariant* parameters) {
    Reply reply;
    std::atomic<bool> done{false};
    GVariant* args = parameters ? g_variant_ref_sink(parameters) : nullptr;
    std::thread caller([&] {
      GError* error = nullptr;
      GVariant* result = g_dbus_connection_call_sync(
          Client(), names_.busName.c_str(), names_.objectPath.c_str(), names_.interface.c_str(),
          method, args, nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
      if (result) {
        reply.ok = true;
        g_variant_unref(result);
      } else {
        gchar* name = g_dbus_error_get_remote_error(error);
        reply.error = name ? name : "";
        reply.message = error->message;
        g_free(name);
        g_error_free(error);
      }
      done = true;
    });
    const EventTime deadline = ev::GetCurrentEventTime() + 10;
    while (!done && ev::GetCurrentEventTime() < deadline) {
      ev::EventRef event = nullptr;
      if (ev::ReceiveNextEvent(0, nullptr, 0.02, true, &event) == ev::kNoErr) {
        ev::DispatchEvent(event);
        ev::ReleaseEvent(event);
      }
    }
    caller.join();
    if (args) g_variant_unref(args);
    return reply;
  }

  static GVariant* PathsArgument(const Paths& paths) {
    GVariantBuilder list;
    g_variant_builder_init(&list, G_VARIANT_TYPE("as"));
    for (const std::string& p : paths) g_variant_builder_add(&list, "s", p.c_str());
    return g_variant_new("(as)", &list);
  }

  bool NameHasOwner() {
    GVariant* r = g_dbus_connection_call_sync(
        Client(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", g_variant_new("(s)", names_.busName.c_str()), G_VARIANT_TYPE("(b)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    gboolean owned = FALSE;
    if (r) g_variant_get(r, "(b)", &owned);
    if (r) g_variant_unref(r);
    return owned;
  }

  dbus::ServiceNames names_;
};

TEST_F(SessionService, EachMethodHandsItsPathsToItsOwnProcedure) {
  const Paths two = {"/home/me/first sheet.qp7", "/tmp/\xc3\xbc" "ber.qp7"};
  Reply open = Call("Open", PathsArgument(two));
  ASSERT_TRUE(open.ok) << open.message;
  ASSERT_EQ(gOpened.size(), 1u);
  EXPECT_EQ(gOpened[0], two);

  Reply print = Call("Print", PathsArgument({"/tmp/b.qp7"}));
  ASSERT_TRUE(print.ok) << print.message;
  ASSERT_EQ(gPrinted.size(), 1u);
  EXPECT_EQ(gPrinted[0], Paths{"/tmp/b.qp7"});
  EXPECT_EQ(gOpened.size(), 1u) << "printing is not opening";

  Reply quit = Call("Quit", nullptr);
  ASSERT_TRUE(quit.ok) << quit.message;
  EXPECT_EQ(gQuits, 1);
}

TEST_F(SessionService, APathThatIsNotAbsoluteRefusesTheWholeCall) {
  const Paths cases[] = {{"b.qp7"}, {"/tmp/a.qp7", "./b.qp7"}, {"/tmp/a.qp7", ""}, {"~/a.qp7"}};
  for (const Paths& paths : cases) {
    for (const char* method : {"Open", "Print"}) {
      Reply r = Call(method, PathsArgument(paths));
      EXPECT_FALSE(r.ok) << method << " " << paths.back();
      EXPECT_EQ(r.error, "org.freedesktop.DBus.Error.InvalidArgs") << r.message;
    }
  }
  EXPECT_TRUE(gOpened.empty());
  EXPECT_TRUE(gPrinted.empty());
}

TEST_F(SessionService, WrongArgumentsNeverReachAProcedure) {
  Reply r = Call("Open", g_variant_new("(s)", "/tmp/a.qp7"));
  EXPECT_EQ(r.error, "org.freedesktop.DBus.Error.InvalidArgs") << r.message;
  r = Call("Delete", PathsArgument({"/tmp/a.qp7"}));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(gOpened.empty());
}

TEST_F(SessionService, ProcedureErrorsAndMissingProceduresReachTheCaller) {
  gAnswer = -43;
  Reply r = Call("Open", PathsArgument({"/tmp/missing.qp7"}));
  EXPECT_EQ(r.error, "org.freedesktop.DBus.Error.Failed");
  EXPECT_NE(r.message.find("-43"), std::string::npos) << r.message;

  gAnswer = 0;
  ASSERT_TRUE(dbus::StartSessionService({&RecordOpen, nullptr, nullptr}));
  EXPECT_EQ(Call("Print", PathsArgument({"/tmp/a.qp7"})).error,
            "org.freedesktop.DBus.Error.NotSupported");
  EXPECT_EQ(Call("Quit", nullptr).error, "org.freedesktop.DBus.Error.NotSupported");
  EXPECT_TRUE(gPrinted.empty());
  EXPECT_EQ(gQuits, 0);
}

TEST_F(SessionService, OwnsTheNameWhileRunningAndGivesItUpOnStop) {
  EXPECT_TRUE(NameHasOwner());
  dbus::StopSessionService();
  EXPECT_FALSE(dbus::SessionServiceRunning());
  EXPECT_FALSE(NameHasOwner());
  ASSERT_TRUE(dbus::StartSessionService(kRecorders));
  EXPECT_TRUE(Call("Open", PathsArgument({"/tmp/a.qp7"})).ok);
}

TEST_F(SessionService, DoesNotStartWhenAnotherProcessOwnsTheName) {
  dbus::StopSessionService();
  GVariant* r = g_dbus_connection_call_sync(
      Client(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "RequestName", g_variant_new("(su)", names_.busName.c_str(), 4u), G_VARIANT_TYPE("(u)"),
      G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  ASSERT_NE(r, nullptr);
  g_variant_unref(r);
  EXPECT_FALSE(dbus::StartSessionService(kRecorders));
  EXPECT_FALSE(dbus::SessionServiceRunning());
}

TEST_F(SessionService, StoppingFromInsideAProcedureStillAnswersTheCall) {
  gStopInsideQuit = true;
  Reply quit = Call("Quit", nullptr);
  EXPECT_TRUE(quit.ok) << quit.message;
  EXPECT_EQ(gQuits, 1);
  EXPECT_FALSE(dbus::SessionServiceRunning());
  EXPECT_FALSE(NameHasOwner());
}

}  // namespace
