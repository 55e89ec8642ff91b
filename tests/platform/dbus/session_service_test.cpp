// The session service on a private bus: calls from another connection reach
// the program's procedures through the event loop, and bad calls, and calls
// from another user's process, do not.
#include "platform/dbus/session_service.h"

#include <fcntl.h>
#include <signal.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dbus/request_checks.h"
#include "platform/dbus/script_calls.h"
#include "platform/dbus/service_names.h"
#include "platform/events/events.h"
#include "platform/program/identity.h"
#include "tests/platform/dbus/private_bus.h"

namespace {

using Paths = std::vector<std::string>;

// What the recording procedures below were handed, one entry for each call, so the size counts
// calls and an entry can be compared with the paths sent. They are globals because the service
// takes plain function pointers. SetUp empties them, since they outlive a single test.
std::vector<Paths> gOpened, gPrinted;
int gQuits = 0;
// The result code all three recorders give back. Zero counts as success; with -43 the caller gets
// a D-Bus error whose message holds that number.
int16_t gAnswer = 0;
// Makes RecordQuit stop the service while the Quit call that reached it is still waiting for its
// answer.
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

// The order is open, print, quit. An entry may be null, and its method is then answered with
// NotSupported.
const dbus::SessionServices kRecorders = {&RecordOpen, &RecordPrint, &RecordQuit};

// The scripting interface's one method here: the values it was handed, and
// the answer it gives.
std::vector<dbus::ScriptParams> gScripted;
// Copied whole into the answer of each scripting call. A test sets it before calling and starts
// from a fresh ScriptAnswer for its next case, as fields left from the last one would go out
// again.
dbus::ScriptAnswer gScriptAnswer;
void RecordScript(const std::string&, const dbus::ScriptParams& params, dbus::ScriptAnswer* answer) {
  gScripted.push_back(params);
  *answer = gScriptAnswer;
}

// What a caller saw of one call. In a Reply from Call, the error name and message are filled only
// on failure; in one from CallAs, message holds what the client program printed, also on success.
struct Reply {
  bool ok = false;
  std::string error;  // the D-Bus error name
  std::string message;
  GVariant* value = nullptr;  // Script's reply, owned by the test
};

// Gives each test a running service and a folder of real documents. Service and client live in one
// process but hold separate connections to the bus, so a call travels through dbus-daemon and
// back. A blocking call to the service therefore needs this thread free to run the event loop,
// which is what Call and CallAs arrange.
class SessionService : public dbustest::PrivateBusTest {
 protected:
  void SetUp() override {
    PrivateBusTest::SetUp();
    // A skip or a failed assertion in the base SetUp only returns from that function, so it has to
    // be asked about here; going on would start the service without a bus or a client.
    if (IsSkipped() || HasFatalFailure()) return;
    gOpened.clear();
    gPrinted.clear();
    gQuits = 0;
    gAnswer = 0;
    gStopInsideQuit = false;
    // Calls are addressed by names worked out from the program's own identifier, as
    // org.example.my-app gives the path /org/example/my_app.
    ASSERT_TRUE(dbus::ServiceNamesFor(program::GetIdentity().bundleIdentifier, &names_));
    // Documents the calls may name, and a folder.
    gchar* folder = g_dir_make_tmp("qp-dbus-XXXXXX", nullptr);
    ASSERT_NE(folder, nullptr);
    folder_ = folder;
    g_free(folder);
    // The name is written as two literals because a hex escape takes in every hex digit that
    // follows: joined, \xbc would swallow the b and e of "ber".
    for (const char* name : {"first sheet.qp7", "\xc3\xbc" "ber.qp7", "b.qp7"})
      ASSERT_TRUE(g_file_set_contents((folder_ + "/" + name).c_str(), "notebook", -1, nullptr));
    // A path that exists and is absolute yet is no document, for the calls that must be refused
    // because of it.
    ASSERT_EQ(mkdir((folder_ + "/sub").c_str(), 0755), 0);
    gScripted.clear();
    gScriptAnswer = dbus::ScriptAnswer{};
    dbus::SetScriptingMethods({"Echo"}, &RecordScript);
    ASSERT_TRUE(dbus::StartSessionService(kRecorders));
  }
  // Runs after a skipped or failed SetUp too, so folder_ may still be empty, and after tests that
  // have stopped the service themselves. The files and the inner folder go before the outer one,
  // as rmdir removes only an empty folder. The base comes last because it closes the client
  // connection.
  void TearDown() override {
    dbus::StopSessionService();
    dbus::SetScriptingMethods({}, nullptr);
    if (!folder_.empty()) {
      for (const char* name : {"first sheet.qp7", "\xc3\xbc" "ber.qp7", "b.qp7"})
        std::remove((folder_ + "/" + name).c_str());
      rmdir((folder_ + "/sub").c_str());
      rmdir(folder_.c_str());
    }
    PrivateBusTest::TearDown();
  }

  // Only joins the names and does not look at the disk, so it also serves for paths that are meant
  // not to exist.
  std::string Doc(const char* name) const { return folder_ + "/" + name; }

  // Runs the event loop, which serves the calls, until done says so or ten
  // seconds have passed.
  static void ServeUntil(const std::function<bool()>& done) {
    // Running out of time is not reported: the function just returns, and the caller has to find
    // out whether its work was done.
    const EventTime deadline = ev::GetCurrentEventTime() + 10;
    while (!done() && ev::GetCurrentEventTime() < deadline) {
      ev::EventRef event = nullptr;
      // The wait is short because done can turn true without any event arriving, when the calling
      // thread finishes or a child exits. It is asked again after each wait of at most 0.02
      // seconds.
      if (ev::ReceiveNextEvent(0, nullptr, 0.02, true, &event) == ev::kNoErr) {
        ev::DispatchEvent(event);
        ev::ReleaseEvent(event);
      }
    }
  }

  // Calls a method from another thread, as another program would, while this
  // thread runs the event loop that serves it.
  Reply Call(const char* method, GVariant* parameters, bool scripting = false) {
    Reply reply;
    std::atomic<bool> done{false};
    // The parameters come in floating, and the call would consume such a reference. Sinking it
    // here keeps the arguments alive until the unref after the join. Null stays null and means a
    // call without arguments.
    GVariant* args = parameters ? g_variant_ref_sink(parameters) : nullptr;
    // The lambda works on this function's locals by reference, so the thread must be joined before
    // they go. Only that thread writes reply, and it is read after the join.
    std::thread caller([&] {
      GError* error = nullptr;
      // The call gives up after 5000 milliseconds, well within the ten seconds ServeUntil allows,
      // so a call that gets no answer fails by itself and the join does not hang.
      GVariant* result = g_dbus_connection_call_sync(
          Client(), names_.busName.c_str(), names_.objectPath.c_str(),
          (scripting ? names_.interface + ".Scripting" : names_.interface).c_str(), method, args, nullptr,
          G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
      if (result) {
        reply.ok = true;
        // A second reference, since the one from the call is dropped on the next line. A test that
        // makes a successful scripting call must unref the value.
        if (scripting) reply.value = g_variant_ref(result);
        g_variant_unref(result);
      } else {
        // Null when the failure carries no D-Bus error name, such as a timeout on this side; error
        // is then left empty and only message tells what happened.
        gchar* name = g_dbus_error_get_remote_error(error);
        reply.error = name ? name : "";
        reply.message = error->message;
        g_free(name);
        g_error_free(error);
      }
      // Set last, once reply is complete, because it ends the event loop on the other thread.
      done = true;
    });
    ServeUntil([&] { return done.load(); });
    caller.join();
    if (args) g_variant_unref(args);
    return reply;
  }

  // Naming the array type at the start lets an empty list still be an array of strings. The result
  // is floating, and Call takes it over.
  static GVariant* PathsArgument(const Paths& paths) {
    GVariantBuilder list;
    g_variant_builder_init(&list, G_VARIANT_TYPE("as"));
    for (const std::string& p : paths) g_variant_builder_add(&list, "s", p.c_str());
    return g_variant_new("(as)", &list);
  }

  // Asks the bus itself, not the service, so it may block this thread without the event loop
  // running. A failed call also gives false.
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

  // Calls a method from a process of the user uid, as dbus-send run by
  // that user would: a child that takes on the user before it starts
  // dbus-send. The reply's error name comes from what dbus-send prints.
  // A scripting method goes with gdbus (dbus-send cannot send variants),
  // with an empty dictionary.
  Reply CallAs(uid_t uid, const char* method, const Paths& paths, bool scripting = false) {
    Reply reply;
    gchar* send = g_find_program_in_path(scripting ? "gdbus" : "dbus-send");
    if (!send) {
      reply.message = "dbus-send or gdbus is not installed";
      return reply;
    }
    std::vector<std::string> args = {send, "--bus=" + Address(), "--print-reply", "--reply-timeout=5000",
                                     "--dest=" + names_.busName, names_.objectPath,
                                     names_.interface + "." + method};
    if (scripting)
      args = {send, "call", "--address", Address(), "--dest", names_.busName, "--object-path", names_.objectPath,
              "--method", names_.interface + ".Scripting." + method, "{}"};
    g_free(send);
    // Two paths /a and /b become array:string:/a,/b. The comma separates elements, so no path
    // given here may contain one. With no paths the argument is left out, as Quit needs.
    if (!paths.empty()) {
      std::string list = "array:string:";
      for (size_t i = 0; i < paths.size(); i++) list += (i ? "," : "") + paths[i];
      args.push_back(list);
    }
    // Built only when args is complete, since the pointers lead into its strings and a later
    // push_back could move them. It is also built before the fork, so that the child need not
    // allocate memory, which can hang when other threads existed at the fork.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return reply;
    const pid_t child = fork();
    if (child == 0) {
      dup2(out[1], 1);
      dup2(out[1], 2);
      close(out[0]);
      // The groups and the group id must change first: once setuid has given up root, the system
      // would refuse both. For the present user all three are skipped, as they need root.
      if (uid != getuid() && (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0)) _exit(120);
      execv(argv[0], argv.data());
      // Reached only when execv fails. _exit leaves out the exit handlers and buffered output
      // copied from the test program.
      _exit(121);
    }
    close(out[1]);
    int status = -1;
    // A failed fork counts as ended from the start, so waitpid is never given -1, which would mean
    // any child, the bus daemon included. The initial status does not read as a normal exit, so ok
    // stays false.
    bool ended = child < 0;
    // The child waits for an answer that this thread has to serve, so its end is polled for with
    // WNOHANG between events.
    ServeUntil([&] { return ended || (ended = waitpid(child, &status, WNOHANG) == child); });
    if (!ended) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
    }
    std::string printed;
    char buffer[512];
    ssize_t n;
    // The output is read after the child has ended, so it has to fit in the pipe. Without
    // blocking, the loop ends when the pipe is empty even if some process still holds the writing
    // end.
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) printed.append(buffer, size_t(n));
    close(out[0]);
    reply.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    reply.message = printed;
    const size_t at = printed.find("org.freedesktop.DBus.Error.");
    // From "Error org.freedesktop.DBus.Error.AccessDenied: text" this takes the part up to the
    // colon. Without a colon the length runs past the end and substr takes the rest.
    if (at != std::string::npos) reply.error = printed.substr(at, printed.find(':', at) - at);
    if (WIFEXITED(status) && WEXITSTATUS(status) >= 120) reply.message = "the child could not become the user";
    return reply;
  }

  dbus::ServiceNames names_;
  std::string folder_;
};

TEST_F(SessionService, EachMethodHandsItsPathsToItsOwnProcedure) {
  // A space and a letter outside ASCII show that the paths arrive unchanged and in order.
  const Paths two = {Doc("first sheet.qp7"), Doc("\xc3\xbc" "ber.qp7")};
  Reply open = Call("Open", PathsArgument(two));
  ASSERT_TRUE(open.ok) << open.message;
  ASSERT_EQ(gOpened.size(), 1u);
  EXPECT_EQ(gOpened[0], two);

  Reply print = Call("Print", PathsArgument({Doc("b.qp7")}));
  ASSERT_TRUE(print.ok) << print.message;
  ASSERT_EQ(gPrinted.size(), 1u);
  EXPECT_EQ(gPrinted[0], Paths{Doc("b.qp7")});
  EXPECT_EQ(gOpened.size(), 1u) << "printing is not opening";

  Reply quit = Call("Quit", nullptr);
  ASSERT_TRUE(quit.ok) << quit.message;
  EXPECT_EQ(gQuits, 1);

  // As many paths as a call may name still pass.
  const Paths most(dbus::kMostPathsPerCall, Doc("b.qp7"));
  ASSERT_TRUE(Call("Open", PathsArgument(most)).ok);
  ASSERT_EQ(gOpened.size(), 2u);
  EXPECT_EQ(gOpened[1].size(), dbus::kMostPathsPerCall);
}

TEST_F(SessionService, ABadPathOrTooManyRefuseTheWholeCall) {
  const std::string good = Doc("b.qp7");
  const char* invalid = "org.freedesktop.DBus.Error.InvalidArgs";
  struct Case {
    const char* what;
    Paths paths;
    const char* error;
  } cases[] = {
      {"relative", {"b.qp7"}, invalid},
      {"relative after a good one", {good, "./b.qp7"}, invalid},
      {"empty", {good, ""}, invalid},
      {"home-relative", {"~/b.qp7"}, invalid},
      {"missing", {good, Doc("missing.qp7")}, "org.freedesktop.DBus.Error.FileNotFound"},
      {"inside a file", {Doc("b.qp7/c.qp7")}, "org.freedesktop.DBus.Error.FileNotFound"},
      {"a folder", {Doc("sub")}, invalid},
      {"a folder after a good one", {good, folder_}, invalid},
      {"a device", {good, "/dev/null"}, invalid},
      {"one too many", Paths(dbus::kMostPathsPerCall + 1, good), "org.freedesktop.DBus.Error.LimitsExceeded"},
      {"a very long list", Paths(50000, good), "org.freedesktop.DBus.Error.LimitsExceeded"},
  };
  // Eleven cases by two methods make 22 calls. The records are checked after the loop, so a good
  // path ahead of a bad one must not have been handed over either.
  for (const Case& c : cases) {
    for (const char* method : {"Open", "Print"}) {
      Reply r = Call(method, PathsArgument(c.paths));
      EXPECT_FALSE(r.ok) << method << " " << c.what;
      EXPECT_EQ(r.error, c.error) << method << " " << c.what << ": " << r.message;
    }
  }
  EXPECT_TRUE(gOpened.empty());
  EXPECT_TRUE(gPrinted.empty());
  gchar* kept = nullptr;
  ASSERT_TRUE(g_file_get_contents(good.c_str(), &kept, nullptr, nullptr));
  EXPECT_STREQ(kept, "notebook") << "the documents named are left as they were";
  g_free(kept);
  EXPECT_TRUE(g_file_test(Doc("sub").c_str(), G_FILE_TEST_IS_DIR));
}

// The bus itself lets every user in (private_bus.h), so the refusal is the
// service's. Running a client as another user takes root; without it the
// check is shown by its uid argument (request_checks_test.cpp).
TEST_F(SessionService, AnotherUsersCallsAreRefused) {
  if (getuid() != 0) GTEST_SKIP() << "only root can run a client as another user";
  gchar* send = g_find_program_in_path("dbus-send");
  if (!send) GTEST_SKIP() << "dbus-send is not installed";
  g_free(send);
  const uid_t kNobody = 65534;
  // The same client run as this user is served, so the path to the service
  // is open and only the user differs.
  Reply mine = CallAs(getuid(), "Open", {Doc("b.qp7")});
  ASSERT_TRUE(mine.ok) << mine.message;
  ASSERT_EQ(gOpened.size(), 1u);
  gOpened.clear();

  // The last case has a bad path and must still give AccessDenied, not InvalidArgs: the user is
  // checked before the arguments.
  struct Case {
    const char* method;
    Paths paths;
  } cases[] = {{"Open", {Doc("b.qp7")}}, {"Print", {Doc("b.qp7")}}, {"Quit", {}}, {"Open", {"relative"}}};
  for (const Case& c : cases) {
    Reply r = CallAs(kNobody, c.method, c.paths);
    EXPECT_FALSE(r.ok) << c.method;
    EXPECT_EQ(r.error, "org.freedesktop.DBus.Error.AccessDenied") << c.method << ": " << r.message;
  }
  Reply script = CallAs(kNobody, "Echo", {}, true);
  EXPECT_EQ(script.error, "org.freedesktop.DBus.Error.AccessDenied") << script.message;
  EXPECT_TRUE(gScripted.empty());
  EXPECT_TRUE(gOpened.empty());
  EXPECT_TRUE(gPrinted.empty());
  EXPECT_EQ(gQuits, 0);
  EXPECT_TRUE(dbus::SessionServiceRunning());
}

TEST_F(SessionService, WrongArgumentsNeverReachAProcedure) {
  // A single string where an array of strings is due.
  Reply r = Call("Open", g_variant_new("(s)", "/tmp/a.qp7"));
  EXPECT_EQ(r.error, "org.freedesktop.DBus.Error.InvalidArgs") << r.message;
  r = Call("Delete", PathsArgument({"/tmp/a.qp7"}));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(gOpened.empty());
}

TEST_F(SessionService, ProcedureErrorsAndMissingProceduresReachTheCaller) {
  gAnswer = -43;
  Reply r = Call("Open", PathsArgument({Doc("b.qp7")}));
  EXPECT_EQ(r.error, "org.freedesktop.DBus.Error.Failed");
  EXPECT_NE(r.message.find("-43"), std::string::npos) << r.message;

  gAnswer = 0;
  // Started again without a stop: the new set of procedures replaces the old one.
  ASSERT_TRUE(dbus::StartSessionService({&RecordOpen, nullptr, nullptr}));
  // The fixture does not make this file, and the answer expected is still NotSupported, not
  // FileNotFound: a missing procedure is answered before the paths are looked at.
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
  // No event loop runs between the stop and this question, so the name must be free by the time
  // StopSessionService returns.
  EXPECT_FALSE(NameHasOwner());
  ASSERT_TRUE(dbus::StartSessionService(kRecorders));
  EXPECT_TRUE(Call("Open", PathsArgument({Doc("b.qp7")})).ok);
}

// Opened ahead, the connection takes no name until the start, which then
// serves calls through it; one opened and never started is closed by the
// stop, and the next start connects on its own.
TEST_F(SessionService, ABusOpenedAheadServesTheStartAndAStopClosesAnUnusedOne) {
  dbus::StopSessionService();
  dbus::OpenSessionBusAhead();
  EXPECT_FALSE(NameHasOwner());
  ASSERT_TRUE(dbus::StartSessionService(kRecorders));
  EXPECT_TRUE(NameHasOwner());
  EXPECT_TRUE(Call("Open", PathsArgument({Doc("b.qp7")})).ok);
  EXPECT_EQ(gOpened.size(), 1u);
  dbus::StopSessionService();
  EXPECT_FALSE(NameHasOwner());

  dbus::OpenSessionBusAhead();
  dbus::StopSessionService();
  EXPECT_FALSE(NameHasOwner());
  ASSERT_TRUE(dbus::StartSessionService(kRecorders));
  EXPECT_TRUE(Call("Quit", nullptr).ok);
  EXPECT_EQ(gQuits, 1);
}

TEST_F(SessionService, DoesNotStartWhenAnotherProcessOwnsTheName) {
  dbus::StopSessionService();
  // To the bus, the client's connection is a stranger to the service's, so it can play the other
  // process. The name goes back when TearDown closes that connection.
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

namespace {

// A scripting call of one dictionary, written in GVariant text.
GVariant* Dictionary(const char* text) {
  // The type is given because "{}" alone does not tell what the dictionary holds. The text must be
  // valid, as a failed parse gives null. The method's arguments travel as a tuple, here of one
  // element.
  GVariant* d = g_variant_parse(G_VARIANT_TYPE("a{sv}"), text, nullptr, nullptr, nullptr);
  return g_variant_new_tuple(&d, 1);
}

TEST_F(SessionService, ScriptingCallsArriveAsPlainValuesOfEveryIntegerWidth) {
  Reply r = Call("Echo", Dictionary("{'SIZE': <int16 12>, 'XAXS': <uint32 300>, 'BIG ': <int64 -5000000000>,"
                                    " '----': <'Column'>, 'TCOL': <[1, 2, 65535]>, 'DOCU': <objectpath '/x'>,"
                                    " 'Ybyt': <byte 7>, 'Tmax': <uint64 9223372036854775807>}"),
                 true);
  ASSERT_TRUE(r.ok) << r.error << ": " << r.message;
  g_variant_unref(r.value);
  ASSERT_EQ(gScripted.size(), 1u);
  const dbus::ScriptParams& p = gScripted[0];
  using K = dbus::ScriptValue;
  EXPECT_EQ(p.at("SIZE").kind, K::kInteger);
  EXPECT_EQ(p.at("SIZE").integer, 12);
  EXPECT_EQ(p.at("XAXS").integer, 300);
  EXPECT_EQ(p.at("BIG ").integer, -5000000000LL);
  EXPECT_EQ(p.at("Ybyt").integer, 7);
  // The largest unsigned value that still fits the signed 64-bit integer; the next test sends one
  // more and is refused.
  EXPECT_EQ(p.at("Tmax").integer, INT64_MAX);
  EXPECT_EQ(p.at("----").kind, K::kText);
  EXPECT_EQ(p.at("----").text, "Column");
  EXPECT_EQ(p.at("TCOL").kind, K::kIntegers);
  EXPECT_EQ(p.at("TCOL").integers, (std::vector<int64_t>{1, 2, 65535}));
  EXPECT_EQ(p.at("DOCU").kind, K::kOther);  // present, of no usable kind
}

TEST_F(SessionService, ScriptingCallsWithBadDictionariesReachNoProcedure) {
  std::string many = "{";
  // The keys run from K100 to K132, all different and four characters long, so the number of
  // entries is all that is wrong.
  for (int i = 0; i < 33; ++i) many += std::string(i ? ", " : "") + "'K" + std::to_string(100 + i) + "': <1>";
  many += "}";
  const std::string longText = "{'----': <'" + std::string(dbus::kMostScriptTextBytes + 1, 'a') + "'>}";
  const std::string longList = "{'TCOL': <[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17]>}";
  const std::string cases[] = {
      "{'SIZ': <1>}",                      // three characters
      "{'SIZES': <1>}",                    // five
      "{'SI\\tE': <1>}",                   // a control character
      "{'T': <uint64 9223372036854775808>}",  // beyond the signed range, and a short keyword
      "{'Tbig': <uint64 9223372036854775808>}",
      "{'TCOL': <[uint64 9223372036854775808]>}",
      many, longText, longList,
  };
  for (const std::string& c : cases) {
    Reply r = Call("Echo", Dictionary(c.c_str()), true);
    EXPECT_FALSE(r.ok) << c.substr(0, 60);
    EXPECT_EQ(r.error, "org.freedesktop.DBus.Error.InvalidArgs") << c.substr(0, 60);
  }
  EXPECT_TRUE(gScripted.empty());
}

TEST_F(SessionService, ScriptingAnswersCarryNamesBytesAndNamedErrors) {
  gScriptAnswer.hasNames = true;
  gScriptAnswer.names = {"Area", "Bar"};
  Reply r = Call("Echo", Dictionary("{}"), true);
  ASSERT_TRUE(r.ok);
  gchar* printed = g_variant_print(r.value, FALSE);
  // The comma before the closing parenthesis is how GVariant text writes a tuple of one element.
  EXPECT_STREQ(printed, "({'----': <['Area', 'Bar']>},)");
  g_free(printed);
  g_variant_unref(r.value);

  gScriptAnswer = dbus::ScriptAnswer{};
  gScriptAnswer.bytesKind = "application/pdf";
  gScriptAnswer.bytes = {'%', 'P', 'D', 'F'};
  gScriptAnswer.note = "rows left out";
  r = Call("Echo", Dictionary("{}"), true);
  ASSERT_TRUE(r.ok);
  printed = g_variant_print(r.value, FALSE);
  // The four characters of %PDF come back as the bytes 0x25, 0x50, 0x44 and 0x46.
  EXPECT_STREQ(printed, "({'----': <[byte 0x25, 0x50, 0x44, 0x46]>, 'kind': <'application/pdf'>, "
                        "'note': <'rows left out'>},)");
  g_free(printed);
  g_variant_unref(r.value);

  gScriptAnswer = dbus::ScriptAnswer{};
  gScriptAnswer.error = dbus::ScriptAnswer::kNamedError;
  gScriptAnswer.errorName = "Busy";
  gScriptAnswer.message = "-1708: busy";
  r = Call("Echo", Dictionary("{}"), true);
  EXPECT_EQ(r.error, names_.interface + ".Error.Busy");
  // Searched for and not compared whole, because GLib puts the error's name in front of the
  // message.
  EXPECT_NE(r.message.find("-1708: busy"), std::string::npos);

  gScriptAnswer = dbus::ScriptAnswer{};
  gScriptAnswer.bytesKind = "application/pdf";
  // One byte more than a reply may carry; the refusal has to point the caller to an output file.
  gScriptAnswer.bytes.assign(dbus::kMostReplyBytes + 1, 0);
  r = Call("Echo", Dictionary("{}"), true);
  EXPECT_EQ(r.error, "org.freedesktop.DBus.Error.LimitsExceeded");
  EXPECT_NE(r.message.find("output file"), std::string::npos);
}

}  // namespace
