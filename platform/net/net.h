// Fetching a file:// or https:// address: the bytes arrive in pieces on the
// main thread, from the program's event loop (a timer pumps the transfers'
// own GLib context), so a progress window can show them and a Cancel stop
// them. https goes through libsoup with the system's certificate checks
// (glib-networking): a certificate that does not check out fails the
// transfer. Any other scheme, plain http:// among them, is refused.
#pragma once

#include <cstdint>
#include <string>

namespace net {

struct Transfer;  // opaque

struct Callbacks {
  // The length the server announced, -1 when it announced none.
  void (*response)(void* user, int64_t expectedLength);
  void (*data)(void* user, const char* bytes, size_t count);
  void (*finished)(void* user);
  void (*failed)(void* user, const std::string& message);
};

// Starts a transfer; null (and *error set) when the address is refused.
// Exactly one of finished and failed ends a transfer that is not cancelled;
// the transfer is freed after it.
Transfer* Start(const std::string& url, const Callbacks& callbacks, void* user, double timeoutSeconds,
                std::string* error);
// Stops a running transfer: no callback follows, and it is freed.
void Cancel(Transfer* transfer);
// Whether an address has a scheme Start accepts.
bool IsFetchable(const std::string& url);
bool IsHttps(const std::string& url);
// Whether an interface other than loopback is up.
bool HaveActiveInterface();
// Runs the transfers' context until none is running or the time passes
// (tests and headless runs that have no event loop turning).
void RunUntilIdle(double seconds);

}  // namespace net

namespace net {

// The user's download folder (the desktop's, else the home folder).
std::string DownloadFolder();

// A file a download is saved into: made new in the folder under the name
// (" 2", " 3" ... put before the extension while the name is taken), never
// over an existing file; the SHA-256 of what was written is kept. Unless
// Finish succeeded, the file is deleted when the object goes.
class SaveFile {
 public:
  SaveFile() = default;
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;
  bool Create(const std::string& folder, const std::string& name);
  bool Write(const char* bytes, size_t count);
  bool Finish();   // flushed and closed; the file stays
  void Discard();  // closed and deleted
  const std::string& Path() const { return path_; }
  std::string Sha256() const;  // lower-case hex of the bytes written

 private:
  int fd_ = -1;
  bool kept_ = false;
  std::string path_;
  void* checksum_ = nullptr;
};

// The last part of an address's path, made safe as a file name ("" when
// none is left): no folders, no leading dot, no control characters.
std::string FileNameOf(const std::string& url);

}  // namespace net
