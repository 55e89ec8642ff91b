#include "platform/cf/launch.h"

#include <gio/gio.h>
#include <sys/stat.h>

namespace cf {

namespace {

URLOpener gOpener = nullptr;

constexpr int32_t kParamErr = -50, kFileNotFoundErr = -43, kNoApplicationErr = -10814;

bool HasPrefix(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::string FileURL(const std::string& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (!uri) return std::string();
  std::string result(uri);
  g_free(uri);
  return result;
}

int32_t OpenURL(const std::string& url) {
  bool file = HasPrefix(url, "file://");
  if (!file && !HasPrefix(url, "https://") && !HasPrefix(url, "http://")) return kParamErr;
  if (file) {
    gchar* path = g_filename_from_uri(url.c_str(), nullptr, nullptr);
    struct stat info;
    bool exists = path && stat(path, &info) == 0;
    g_free(path);
    if (!exists) return kFileNotFoundErr;
  }
  if (gOpener) return gOpener(url);
  GError* error = nullptr;
  gboolean launched = g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error);
  if (error) g_error_free(error);
  return launched ? 0 : kNoApplicationErr;
}

void SetURLOpenerForTesting(URLOpener opener) { gOpener = opener; }

}  // namespace cf
