// Transfers over GIO (files) and libsoup (https), see net.h.
#include "platform/net/net.h"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <fcntl.h>
#include <ifaddrs.h>
#include <unistd.h>
#include <net/if.h>

#include <cerrno>
#include <chrono>
#include <set>

#include "platform/events/timers.h"
#include "platform/program/lazy_library.h"

namespace net {

// One fetch, owned by this layer from Start until Free deletes it. A file goes through FileOpened,
// Respond, then ReadNext and ReadDone in turn until the stream ends; for https, Sent takes the
// place of FileOpened and message is set. One asynchronous call is pending at a time, and its
// callback either starts the next one or frees the transfer, so the pointer is dead once finished
// or failed has returned.
struct Transfer {
  Callbacks callbacks{};
  void* user = nullptr;
  GCancellable* cancellable = nullptr;
  SoupMessage* message = nullptr;
  GInputStream* stream = nullptr;
  bool cancelled = false;
};

namespace {

// The HTTP library's calls, the library opened at the first https fetch;
// null when it cannot be opened.
struct SoupCalls {
  decltype(&soup_session_new_with_options) newSession;
  decltype(&soup_session_send_async) sendAsync;
  decltype(&soup_session_send_finish) sendFinish;
  decltype(&soup_message_new_from_uri) newMessage;
  decltype(&soup_message_add_flags) addFlags;
  decltype(&soup_message_get_status) status;
  decltype(&soup_message_get_response_headers) responseHeaders;
  decltype(&soup_message_headers_get_encoding) encoding;
  decltype(&soup_message_headers_get_content_length) contentLength;
};
// Looked up once, on the first call; a failure is remembered too, so later calls answer null
// without trying again. One missing function counts as no library, which lets callers use the
// pointers unchecked.
const SoupCalls* Soup() {
  static const SoupCalls calls = {
      lazylib::Get<decltype(soup_session_new_with_options)>(QP_SOUP_SONAME, "soup_session_new_with_options"),
      lazylib::Get<decltype(soup_session_send_async)>(QP_SOUP_SONAME, "soup_session_send_async"),
      lazylib::Get<decltype(soup_session_send_finish)>(QP_SOUP_SONAME, "soup_session_send_finish"),
      lazylib::Get<decltype(soup_message_new_from_uri)>(QP_SOUP_SONAME, "soup_message_new_from_uri"),
      lazylib::Get<decltype(soup_message_add_flags)>(QP_SOUP_SONAME, "soup_message_add_flags"),
      lazylib::Get<decltype(soup_message_get_status)>(QP_SOUP_SONAME, "soup_message_get_status"),
      lazylib::Get<decltype(soup_message_get_response_headers)>(QP_SOUP_SONAME, "soup_message_get_response_headers"),
      lazylib::Get<decltype(soup_message_headers_get_encoding)>(QP_SOUP_SONAME, "soup_message_headers_get_encoding"),
      lazylib::Get<decltype(soup_message_headers_get_content_length)>(QP_SOUP_SONAME, "soup_message_headers_get_content_length")};
  static const bool all = calls.newSession && calls.sendAsync && calls.sendFinish && calls.newMessage &&
                          calls.addFlags && calls.status && calls.responseHeaders && calls.encoding &&
                          calls.contentLength;
  return all ? &calls : nullptr;
}

constexpr double kPumpInterval = 0.02;
constexpr gsize kChunk = 16384;

struct State {
  GMainContext* context = nullptr;
  SoupSession* session = nullptr;
  EventLoopTimerRef timer = 0;
  // The transfers started and not yet freed: Cancel checks a pointer against this set, and the
  // pump's timer is removed when it becomes empty.
  std::set<Transfer*> running;
};
State& S() {
  static State s;
  return s;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Work that callbacks start (a TLS handshake, the next read) attaches to
// the thread's default context, so the transfers' context is made the
// default while it runs.
void Pump(EventLoopTimerRef, void*) {
  g_main_context_push_thread_default(S().context);
  // Each turn is non-blocking, and the cap of 64 per tick hands control back to the event loop
  // even while a fast transfer has more ready.
  for (int i = 0; i < 64 && g_main_context_iteration(S().context, FALSE); ++i) {
  }
  g_main_context_pop_thread_default(S().context);
}

void EnsureContext() {
  State& s = S();
  if (!s.context) s.context = g_main_context_new();
  if (!s.timer) ev::InstallEventLoopTimer(kPumpInterval, kPumpInterval, &Pump, nullptr, &s.timer);
}

void StopPumpWhenIdle() {
  State& s = S();
  if (s.running.empty() && s.timer) {
    ev::RemoveEventLoopTimer(s.timer);
    s.timer = 0;
  }
}

// The last step of a transfer; nothing may touch t afterwards. It also serves a transfer that
// Start has not yet put into running, where the erase does nothing, and it stops the timer if no
// other transfer is left.
void Free(Transfer* t) {
  S().running.erase(t);
  if (t->stream) g_object_unref(t->stream);
  if (t->message) g_object_unref(t->message);
  if (t->cancellable) g_object_unref(t->cancellable);
  delete t;
  StopPumpWhenIdle();
}

void Fail(Transfer* t, const std::string& message) {
  // Reported before the free, so the pointer the caller holds is still valid in its callback. A
  // cancelled transfer ends silently.
  if (!t->cancelled && t->callbacks.failed) t->callbacks.failed(t->user, message);
  Free(t);
}

void ReadNext(Transfer* t);

void ReadDone(GObject* source, GAsyncResult* result, gpointer data) {
  auto* t = static_cast<Transfer*>(data);
  GError* error = nullptr;
  GBytes* bytes = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &error);
  if (t->cancelled) {
    if (bytes) g_bytes_unref(bytes);
    if (error) g_error_free(error);
    Free(t);
    return;
  }
  if (!bytes) {
    std::string message = error ? error->message : "read failed";
    if (error) g_error_free(error);
    Fail(t, message);
    return;
  }
  gsize size = 0;
  const char* p = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  if (size == 0) {
    g_bytes_unref(bytes);
    if (t->callbacks.finished) t->callbacks.finished(t->user);
    Free(t);
    return;
  }
  // The bytes are released right after the callback, which must copy what it wants to keep. If it
  // calls Cancel, the next read is still started, and its ReadDone frees the transfer.
  if (t->callbacks.data) t->callbacks.data(t->user, p, size);
  g_bytes_unref(bytes);
  ReadNext(t);
}

void ReadNext(Transfer* t) {
  g_input_stream_read_bytes_async(t->stream, kChunk, G_PRIORITY_DEFAULT, t->cancellable, ReadDone, t);
}

void Respond(Transfer* t, int64_t length) {
  if (t->callbacks.response) t->callbacks.response(t->user, length);
  // The response callback may have called Cancel. No read is pending at this point, so the
  // transfer must be freed here rather than by a later callback.
  if (t->cancelled) {
    Free(t);
    return;
  }
  ReadNext(t);
}

void FileOpened(GObject* source, GAsyncResult* result, gpointer data) {
  auto* t = static_cast<Transfer*>(data);
  GError* error = nullptr;
  GFileInputStream* in = g_file_read_finish(G_FILE(source), result, &error);
  // A cancel can arrive after the open succeeded: then there is a stream and no error, and the
  // stream must be released here because t->stream does not hold it yet.
  if (!in || t->cancelled) {
    std::string message = error ? error->message : "cannot open";
    if (error) g_error_free(error);
    if (in) g_object_unref(in);
    Fail(t, message);
    return;
  }
  t->stream = G_INPUT_STREAM(in);
  int64_t length = -1;
  if (GFileInfo* info = g_file_input_stream_query_info(in, G_FILE_ATTRIBUTE_STANDARD_SIZE, nullptr, nullptr)) {
    length = g_file_info_get_size(info);
    g_object_unref(info);
  }
  Respond(t, length);
}

void Sent(GObject* source, GAsyncResult* result, gpointer data) {
  auto* t = static_cast<Transfer*>(data);
  GError* error = nullptr;
  GInputStream* in = Soup()->sendFinish(reinterpret_cast<SoupSession*>(source), result, &error);
  if (!in || t->cancelled) {
    std::string message = error ? error->message : "cannot connect";
    if (error) g_error_free(error);
    if (in) g_object_unref(in);
    Fail(t, message);
    return;
  }
  t->stream = in;
  guint status = Soup()->status(t->message);
  // An error status still comes with a body stream, so it has to be turned into a failure here: a
  // 404 reports "the server answered 404" and its page does not reach the data callback.
  if (status < 200 || status >= 300) {
    Fail(t, "the server answered " + std::to_string(status));
    return;
  }
  SoupMessageHeaders* headers = Soup()->responseHeaders(t->message);
  int64_t length = -1;
  if (headers && Soup()->encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH)
    length = Soup()->contentLength(headers);
  Respond(t, length);
}

}  // namespace

bool IsHttps(const std::string& url) { return StartsWith(url, "https://"); }
bool IsFetchable(const std::string& url) { return IsHttps(url) || StartsWith(url, "file:///"); }

Transfer* Start(const std::string& url, const Callbacks& callbacks, void* user, double timeoutSeconds,
                std::string* error) {
  if (!IsFetchable(url)) {
    if (error) *error = "only file:// and https:// addresses are fetched";
    return nullptr;
  }
  if (IsHttps(url) && !Soup()) {
    if (error) *error = "the HTTP library cannot be opened";
    return nullptr;
  }
  EnsureContext();
  State& s = S();
  auto* t = new Transfer;
  t->callbacks = callbacks;
  t->user = user;
  t->cancellable = g_cancellable_new();
  // An asynchronous call delivers its result to the context that is the thread's default when it
  // starts; without this the callbacks would not come through Pump. Each way out below must pop it
  // again.
  g_main_context_push_thread_default(s.context);
  if (IsHttps(url)) {
    if (!s.session) s.session = Soup()->newSession("timeout", guint(timeoutSeconds), nullptr);
    GError* uriError = nullptr;
    GUri* uri = g_uri_parse(url.c_str(), GUriFlags(SOUP_HTTP_URI_FLAGS), &uriError);
    t->message = uri ? Soup()->newMessage("GET", uri) : nullptr;
    if (uri) g_uri_unref(uri);
    if (uriError) g_error_free(uriError);
    if (!t->message) {
      g_main_context_pop_thread_default(s.context);
      if (error) *error = "not a valid address";
      Free(t);
      return nullptr;
    }
    // Nothing is taken from a cache.
    Soup()->addFlags(t->message, SOUP_MESSAGE_NEW_CONNECTION);
    Soup()->sendAsync(s.session, t->message, G_PRIORITY_DEFAULT, t->cancellable, Sent, t);
  } else {
    GFile* file = g_file_new_for_uri(url.c_str());
    g_file_read_async(file, G_PRIORITY_DEFAULT, t->cancellable, FileOpened, t);
    g_object_unref(file);
  }
  g_main_context_pop_thread_default(s.context);
  s.running.insert(t);
  return t;
}

void Cancel(Transfer* transfer) {
  // A pointer to a transfer already freed is not in the set and is ignored without being read.
  if (!transfer || !S().running.count(transfer)) return;
  // The pending callback sees the mark, frees the transfer and reports nothing.
  transfer->cancelled = true;
  g_cancellable_cancel(transfer->cancellable);
}

bool HaveActiveInterface() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  // Some entries have no address, so that is tested before the family is read.
  for (ifaddrs* a = list; a && !up; a = a->ifa_next)
    up = a->ifa_addr && (a->ifa_flags & IFF_UP) && !(a->ifa_flags & IFF_LOOPBACK) &&
         (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
  freeifaddrs(list);
  return up;
}

void RunUntilIdle(double seconds) {
  State& s = S();
  if (!s.context) return;
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  g_main_context_push_thread_default(s.context);
  while (!s.running.empty() && std::chrono::steady_clock::now() < end)
    if (!g_main_context_iteration(s.context, FALSE)) g_usleep(1000);
  g_main_context_pop_thread_default(s.context);
}

}  // namespace net

// --- saving downloads ---------------------------------------------------------------------------

namespace net {

// The environment variable wins, but only as the absolute path of an existing folder; the home
// folder is the last resort.
std::string DownloadFolder() {
  const char* set = g_getenv("XDG_DOWNLOAD_DIR");
  if (set && *set == '/' && g_file_test(set, G_FILE_TEST_IS_DIR)) return set;
  const char* d = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  if (d && *d && g_file_test(d, G_FILE_TEST_IS_DIR)) return d;
  return g_get_home_dir();
}

// A path "/get/My%20File.zip?x=1" gives "My File.zip". Unescaping comes after the cut at the last
// slash, so an escaped slash is dropped with the other unwanted characters: "..%2Fx" becomes
// "../x", then "..x" and finally "x". The answer is empty for a path ending in a slash or a
// malformed escape, and Create refuses an empty name.
std::string FileNameOf(const std::string& url) {
  std::string path = url;
  size_t cut = path.find_first_of("?#");
  if (cut != std::string::npos) path.resize(cut);
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  char* unescaped = g_uri_unescape_string(name.c_str(), nullptr);
  std::string plain = unescaped ? unescaped : "";
  g_free(unescaped);
  std::string safe;
  for (unsigned char c : plain)
    if (c >= 0x20 && c != 0x7F && c != '/' && c != '\\') safe += char(c);
  while (!safe.empty() && safe[0] == '.') safe.erase(0, 1);
  return safe;
}

SaveFile::~SaveFile() {
  if (!kept_) Discard();
  if (checksum_) g_checksum_free(static_cast<GChecksum*>(checksum_));
}

bool SaveFile::Create(const std::string& folder, const std::string& name) {
  if (fd_ >= 0 || name.empty()) return false;
  // A taken name gets a number before its extension: "a.txt" is followed by "a 2.txt", up to 999.
  // A leading dot does not start an extension, so ".rc" is followed by ".rc 2".
  size_t dot = name.rfind('.');
  std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  std::string ext = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
  for (int n = 1; n < 1000; ++n) {
    std::string candidate = folder + "/" + (n == 1 ? name : stem + " " + std::to_string(n) + ext);
    // O_EXCL makes the test and the creation one step, so a file that appears in the meantime is
    // not overwritten.
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      fd_ = fd;
      path_ = candidate;
      checksum_ = g_checksum_new(G_CHECKSUM_SHA256);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool SaveFile::Write(const char* bytes, size_t count) {
  if (fd_ < 0) return false;
  g_checksum_update(static_cast<GChecksum*>(checksum_), reinterpret_cast<const guchar*>(bytes), gssize(count));
  while (count > 0) {
    ssize_t n = ::write(fd_, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    count -= size_t(n);
  }
  return true;
}

bool SaveFile::Finish() {
  if (fd_ < 0) return false;
  bool ok = ::fsync(fd_) == 0;
  // The close stands before ok in the expression so that it runs even when fsync failed.
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  kept_ = ok;
  if (!ok) ::unlink(path_.c_str());
  return ok;
}

// Removes a finished file as well as an unfinished one. Clearing the path makes a second call do
// nothing.
void SaveFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!path_.empty() && !kept_) ::unlink(path_.c_str());
  if (kept_ && !path_.empty()) ::unlink(path_.c_str());
  kept_ = false;
  path_.clear();
}

std::string SaveFile::Sha256() const {
  if (!checksum_) return std::string();
  // Reading the digest closes a checksum to further updates, so a copy is read and Write can go
  // on.
  GChecksum* copy = g_checksum_copy(static_cast<GChecksum*>(checksum_));
  std::string hex = g_checksum_get_string(copy);
  g_checksum_free(copy);
  return hex;
}

}  // namespace net
