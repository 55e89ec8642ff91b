// The session service: a private bus connection whose calls are dispatched
// from an event-loop timer; see session_service.h.
#include "platform/dbus/session_service.h"

#include <algorithm>
#include <future>
#include <string>
#include <system_error>
#include <thread>

#include <gio/gio.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/dbus/request_checks.h"
#include "platform/dbus/script_calls_internal.h"
#include "platform/dbus/service_names.h"
#include "platform/events/termination.h"
#include "platform/events/timers.h"
#include "platform/program/identity.h"

namespace dbus {
namespace {

// How often the loop looks for calls, in seconds.
constexpr EventTime kPumpInterval = 0.1;
// At most this many dispatches a turn, so a flood of calls cannot starve
// the event loop.
constexpr int kDispatchesPerTurn = 32;
// RequestName: fail rather than queue behind another owner.
constexpr guint32 kDoNotQueue = 4;
constexpr guint32 kPrimaryOwner = 1;
constexpr guint32 kAlreadyOwner = 4;

struct Service {
  GMainContext* context = nullptr;
  GDBusConnection* bus = nullptr;
  GDBusNodeInfo* node = nullptr;
  guint object = 0;
  guint scripting = 0;       // the scripting interface's registration, if any
  std::string errorPrefix;   // "<service>.Error."
  EventLoopTimerRef timer = 0;
  SessionServices procs{};
  bool running = false;
  bool dispatching = false;  // inside the context's dispatch (and a procedure)
  bool stopWanted = false;   // StopSessionService came from inside a procedure
  std::string ownedName;     // the bus name this service holds, if any
  std::string caller;        // the sender of the call being handled, if any
  bool callerGone = false;   // that sender has left the bus
  gint64 lastCallerLook = 0; // when the bus was last asked for it (monotonic microseconds)
};
Service gService;

// How often a long call asks the bus whether its caller still waits, in
// microseconds, and how long an answer is waited for, in milliseconds.
constexpr gint64 kCallerLookInterval = 500000;
constexpr int kCallerLookTimeout = 1000;

// Names the sender of the call being handled while it lives.
struct HandlingCall {
  explicit HandlingCall(const gchar* sender) {
    gService.caller = sender ? sender : "";
    gService.callerGone = false;
    gService.lastCallerLook = g_get_monotonic_time();
  }
  ~HandlingCall() {
    gService.caller.clear();
    gService.callerGone = false;
  }
  HandlingCall(const HandlingCall&) = delete;
  HandlingCall& operator=(const HandlingCall&) = delete;
};

// Whether the sender of the call being handled has left the bus: a client
// whose call timed out goes away without a word, and the work done for it
// would be thrown away. The bus is asked at most twice a second; a bus that
// does not answer leaves the caller taken as waiting.
bool CallerGone() {
  Service& s = gService;
  if (s.caller.empty() || !s.bus) return false;
  if (s.callerGone) return true;
  const gint64 now = g_get_monotonic_time();
  if (now - s.lastCallerLook < kCallerLookInterval) return false;
  s.lastCallerLook = now;
  if (g_dbus_connection_is_closed(s.bus)) return s.callerGone = true;
  GVariant* reply = g_dbus_connection_call_sync(
      s.bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
      g_variant_new("(s)", s.caller.c_str()), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, kCallerLookTimeout,
      nullptr, nullptr);
  if (!reply) return false;
  gboolean owned = TRUE;
  g_variant_get(reply, "(b)", &owned);
  g_variant_unref(reply);
  s.callerGone = !owned;
  return s.callerGone;
}

// The session bus opened on a thread of its own while the program starts:
// the connection, or why there is none.
struct OpenedBus {
  GDBusConnection* bus = nullptr;
  std::string failure;  // what to complain of when bus is null
};
std::future<OpenedBus> gAhead;

OpenedBus OpenBus() {
  OpenedBus opened;
  GError* error = nullptr;
  gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!address) {
    opened.failure = std::string("no session bus") + (error ? std::string(": ") + error->message : "");
    if (error) g_error_free(error);
    return opened;
  }
  opened.bus = g_dbus_connection_new_for_address_sync(
      address,
      GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                           G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  g_free(address);
  if (!opened.bus) {
    opened.failure =
        std::string("cannot connect to the session bus") + (error ? std::string(": ") + error->message : "");
    if (error) g_error_free(error);
  }
  return opened;
}

// The connection opened ahead, waited for; invalid when none was begun.
OpenedBus TakeBusOpenedAhead() {
  OpenedBus opened = gAhead.get();
  gAhead = {};
  return opened;
}

void Complain(const char* what, const char* detail) {
  fprintf(stderr, "%s: session service: %s%s%s\n", program::GetIdentity().name.c_str(), what,
          detail ? ": " : "", detail ? detail : "");
}

void ComplainError(const char* what, GError* error) {
  Complain(what, error ? error->message : nullptr);
  if (error) g_error_free(error);
}

// Takes the call's paths; false (the call answered) when the list is too
// long or one path is refused, and then the program is handed none.
bool TakePaths(GVariant* parameters, GDBusMethodInvocation* invocation,
               std::vector<std::string>* paths) {
  GVariant* list = g_variant_get_child_value(parameters, 0);
  const size_t count = g_variant_n_children(list);
  bool ok = count <= kMostPathsPerCall;
  if (!ok)
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_LIMITS_EXCEEDED,
                                          "%u paths; at most %u may be named in one call",
                                          unsigned(count), unsigned(kMostPathsPerCall));
  for (size_t i = 0; ok && i < count; ++i) {
    const gchar* path = nullptr;
    g_variant_get_child(list, i, "&s", &path);
    GDBusError error = G_DBUS_ERROR_INVALID_ARGS;
    if (DocumentPathProblem(path, &error)) {
      g_dbus_method_invocation_return_error(
          invocation, G_DBUS_ERROR, error,
          error == G_DBUS_ERROR_FILE_NOT_FOUND ? "path %u names no file"
                                               : "path %u is not an absolute UTF-8 path of a file",
          unsigned(i));
      ok = false;
    } else {
      paths->push_back(path);
    }
  }
  g_variant_unref(list);
  if (!ok) paths->clear();
  return ok;
}

void OnMethodCall(GDBusConnection* bus, const gchar* sender, const gchar*, const gchar*,
                  const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                  gpointer) {
  if (!CallerIsUser(bus, sender, getuid())) {
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED,
                                          "only the session's own user may call this service");
    return;
  }
  const SessionServices& procs = gService.procs;
  const bool quit = std::strcmp(method, "Quit") == 0;
  const bool print = std::strcmp(method, "Print") == 0;
  auto docs = print ? procs.printDocuments : procs.openDocuments;
  if (quit ? !procs.quit : !docs) {
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_NOT_SUPPORTED,
                                          "%s is not available", method);
    return;
  }
  int16_t result = 0;
  HandlingCall handling(sender);
  if (quit) {
    result = procs.quit();
  } else {
    std::vector<std::string> paths;
    if (!TakePaths(parameters, invocation, &paths)) return;
    result = docs(paths);
  }
  if (result != 0)
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_FAILED,
                                          "%s answered error %d", method, int(result));
  else
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

const GDBusInterfaceVTable kVTable = {&OnMethodCall, nullptr, nullptr, {}};

// A scripting call: its dictionary checked and made plain values, the
// program's answer made the reply.
void OnScriptCall(GDBusConnection* bus, const gchar* sender, const gchar*, const gchar*, const gchar* method,
                  GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
  if (!CallerIsUser(bus, sender, getuid())) {
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED,
                                          "only the session's own user may call this service");
    return;
  }
  ScriptMethodProc proc = ScriptingProc();
  if (!proc) {
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_NOT_SUPPORTED,
                                          "%s is not available", method);
    return;
  }
  ScriptParams params;
  std::string problem;
  GVariant* dictionary = g_variant_get_child_value(parameters, 0);
  const bool read = ReadScriptParams(dictionary, &params, &problem);
  g_variant_unref(dictionary);
  if (!read) {
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS, "%s: %s", method,
                                          problem.c_str());
    return;
  }
  ScriptAnswer answer;
  {
    HandlingCall handling(sender);
    proc(method, params, &answer);
  }
  if (answer.error == ScriptAnswer::kInvalidArgs) {
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS, "%s",
                                          answer.message.c_str());
  } else if (answer.error == ScriptAnswer::kNamedError) {
    const std::string name = gService.errorPrefix + answer.errorName;
    g_dbus_method_invocation_return_dbus_error(invocation, name.c_str(), answer.message.c_str());
  } else if (answer.bytes.size() > kMostReplyBytes) {
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_LIMITS_EXCEEDED,
                                          "%s: the answer of %lu bytes is too large for the bus; name an output "
                                          "file (SetOutputTo with TFIL) instead",
                                          method, static_cast<unsigned long>(answer.bytes.size()));
  } else {
    g_dbus_method_invocation_return_value(invocation, ScriptReplyValue(answer));
  }
}

const GDBusInterfaceVTable kScriptVTable = {&OnScriptCall, nullptr, nullptr, {}};

// Dispatches what is ready in the service's context. Does nothing while a
// procedure runs a nested loop, so calls never nest.
void Pump(EventLoopTimerRef, void*) {
  if (gService.dispatching || !gService.context) return;
  gService.dispatching = true;
  for (int i = 0; i < kDispatchesPerTurn && g_main_context_iteration(gService.context, FALSE); ++i) {
  }
  gService.dispatching = false;
  if (gService.stopWanted) StopSessionService();
}

// The headless wait's look at the service's context: its descriptors, and
// how soon it wants a turn. Nothing while a call is being handled (its
// procedure runs loops of its own, and the context waits for it).
int QueryContext(pollfd* fds, int max, double* timeout) {
  *timeout = -1;
  if (gService.dispatching || !gService.context) return 0;
  gint priority = 0, wanted = -1;
  const bool ready = g_main_context_prepare(gService.context, &priority);
  GPollFD polled[16];
  gint n = g_main_context_query(gService.context, priority, &wanted, polled, 16);
  if (ready) return -1;
  n = std::min<gint>(n, std::min<gint>(max, 16));
  for (gint i = 0; i < n; ++i) fds[i] = pollfd{polled[i].fd, short(polled[i].events), 0};
  if (wanted >= 0) *timeout = wanted / 1000.0;
  return n;
}
void TurnContext() { Pump(0, nullptr); }
const ev::WaitWatch kContextWatch = [] {
  ev::WaitWatch r{};
  r.query = &QueryContext;
  r.ready = &TurnContext;
  r.abandoned = &CallerGone;
  return r;
}();

// Undoes whatever StartSessionService got done.
void Release() {
  if (gAhead.valid()) {
    OpenedBus unused = TakeBusOpenedAhead();
    if (unused.bus) {
      g_dbus_connection_close_sync(unused.bus, nullptr, nullptr);
      g_object_unref(unused.bus);
    }
    // Never taken by a start, so never held by this thread yet.
    if (gService.context) g_main_context_acquire(gService.context);
  }
  ev::SetWaitWatch(nullptr);
  if (gService.timer) ev::RemoveEventLoopTimer(gService.timer);
  gService.timer = 0;
  gService.procs = SessionServices{};
  if (gService.bus) {
    if (gService.object) g_dbus_connection_unregister_object(gService.bus, gService.object);
    if (gService.scripting) g_dbus_connection_unregister_object(gService.bus, gService.scripting);
    // Given back and answered before the connection closes, so that anyone who
    // asks the bus after the stop finds the name free.
    if (!gService.ownedName.empty()) {
      GVariant* reply = g_dbus_connection_call_sync(
          gService.bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
          "ReleaseName", g_variant_new("(s)", gService.ownedName.c_str()), G_VARIANT_TYPE("(u)"),
          G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
      if (reply) g_variant_unref(reply);
    }
    g_dbus_connection_flush_sync(gService.bus, nullptr, nullptr);
    g_dbus_connection_close_sync(gService.bus, nullptr, nullptr);
    g_object_unref(gService.bus);
  }
  gService.object = 0;
  gService.scripting = 0;
  gService.bus = nullptr;
  gService.ownedName.clear();
  if (gService.node) g_dbus_node_info_unref(gService.node);
  gService.node = nullptr;
  if (gService.context) {
    // Lets the connection's last notices run, so it is freed with them.
    gService.dispatching = true;
    while (g_main_context_iteration(gService.context, FALSE)) {
    }
    gService.dispatching = false;
    g_main_context_release(gService.context);
    g_main_context_unref(gService.context);
  }
  gService.context = nullptr;
  gService.running = false;
  gService.stopWanted = false;
}

// Asks the bus for the name; false when another connection has it.
bool TakeName(const std::string& name) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(
      gService.bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "RequestName", g_variant_new("(su)", name.c_str(), kDoNotQueue), G_VARIANT_TYPE("(u)"),
      G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
  if (!reply) {
    ComplainError("cannot take the bus name", error);
    return false;
  }
  guint32 answer = 0;
  g_variant_get(reply, "(u)", &answer);
  g_variant_unref(reply);
  if (answer == kPrimaryOwner || answer == kAlreadyOwner) {
    gService.ownedName = name;
    return true;
  }
  Complain("another process owns the bus name", name.c_str());
  return false;
}

// Connects and exports the object; everything it makes belongs to the
// service's context, which must be the thread's default meanwhile.
bool Connect(const ServiceNames& names) {
  GError* error = nullptr;
  OpenedBus opened = gAhead.valid() ? TakeBusOpenedAhead() : OpenBus();
  gService.bus = opened.bus;
  if (!gService.bus) {
    Complain(opened.failure.c_str(), nullptr);
    return false;
  }
  std::string xml = "<node><interface name='" + names.interface +
                    "'><method name='Open'><arg type='as' name='paths' direction='in'/></method>"
                    "<method name='Print'><arg type='as' name='paths' direction='in'/></method>"
                    "<method name='Quit'/></interface>";
  const std::vector<std::string>& methods = ScriptingMethods();
  if (!methods.empty()) {
    xml += "<interface name='" + names.interface + ".Scripting'>";
    for (const std::string& m : methods)
      xml += "<method name='" + m +
             "'><arg type='a{sv}' name='parameters' direction='in'/>"
             "<arg type='a{sv}' name='reply' direction='out'/></method>";
    xml += "</interface>";
  }
  xml += "</node>";
  gService.errorPrefix = names.interface + ".Error.";
  gService.node = g_dbus_node_info_new_for_xml(xml.c_str(), &error);
  if (!gService.node) {
    ComplainError("cannot describe the interface", error);
    return false;
  }
  gService.object = g_dbus_connection_register_object(gService.bus, names.objectPath.c_str(),
                                                      gService.node->interfaces[0], &kVTable,
                                                      nullptr, nullptr, &error);
  if (!gService.object) {
    ComplainError("cannot export the object", error);
    return false;
  }
  if (!methods.empty()) {
    gService.scripting = g_dbus_connection_register_object(gService.bus, names.objectPath.c_str(),
                                                           gService.node->interfaces[1], &kScriptVTable,
                                                           nullptr, nullptr, &error);
    if (!gService.scripting) {
      ComplainError("cannot export the scripting interface", error);
      return false;
    }
  }
  return TakeName(names.busName);
}

}  // namespace

void OpenSessionBusAhead() {
  if (gService.running || gAhead.valid()) return;
  GMainContext* context = g_main_context_new();
  std::packaged_task<OpenedBus()> work([context] {
    // Made with the service's context as the thread's default, as the
    // connection of a start without this is: its notices go there.
    g_main_context_push_thread_default(context);
    OpenedBus opened = OpenBus();
    g_main_context_pop_thread_default(context);
    return opened;
  });
  std::future<OpenedBus> opening = work.get_future();
  try {
    std::thread(std::move(work)).detach();
  } catch (const std::system_error&) {
    g_main_context_unref(context);
    return;  // no thread to be had: the start connects
  }
  gService.context = context;
  gAhead = std::move(opening);
}

bool StartSessionService(const SessionServices& services) {
  if (gService.running) {
    gService.procs = services;
    gService.stopWanted = false;
    return true;
  }
  ServiceNames names;
  const std::string& id = program::GetIdentity().bundleIdentifier;
  if (!ServiceNamesFor(id, &names)) {
    Complain("the bundle identifier cannot name a bus service", id.c_str());
    return false;
  }
  // The opening begun ahead holds the context until it is done.
  if (gAhead.valid()) gAhead.wait();
  if (!gService.context) gService.context = g_main_context_new();
  // Held by this thread for as long as the service runs: a call the bus's
  // own thread hands over then wakes the context's descriptor, which the
  // headless wait watches.
  g_main_context_acquire(gService.context);
  g_main_context_push_thread_default(gService.context);
  bool connected = Connect(names);
  g_main_context_pop_thread_default(gService.context);
  if (!connected ||
      ev::InstallEventLoopTimer(kPumpInterval, kPumpInterval, &Pump, nullptr, &gService.timer) !=
          ev::kNoErr) {
    Release();
    return false;
  }
  gService.procs = services;
  gService.running = true;
  // Headless, calls are answered as soon as they come; the timer is what
  // turns the context under a display.
  ev::SetWaitWatch(&kContextWatch);
  return true;
}

void StopSessionService() {
  if (gService.dispatching) {
    gService.stopWanted = true;
    return;
  }
  Release();
}

bool SessionServiceRunning() { return gService.running && !gService.stopWanted; }

}  // namespace dbus
