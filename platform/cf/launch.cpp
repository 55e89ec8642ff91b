/*
 * Hands addresses and applications to the desktop through GIO, and finds running programs by
 * scanning /proc. FindAppForType turns a MIME type into an entry id, which LaunchApp takes, and a
 * link-free program path, the form FindProcessRunning compares with the kernel's exe links. Two
 * plain global function pointers redirect the work: one replaces the desktop in OpenURL, the other
 * carries out SetFrontProcess.
 */
#include "platform/cf/launch.h"

#include <dirent.h>
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace cf {

namespace {

URLOpener gOpener = nullptr;

constexpr int32_t kParamErr = -50, kFileNotFoundErr = -43, kNoApplicationErr = -10814, kLaunchFailedErr = -10810;

// The absolute path of a program GIO names (a path, or a name on PATH), with
// links resolved; empty when it cannot be found.
std::string ProgramPath(const char* executable) {
  if (!executable || !*executable) return std::string();
  gchar* found = g_find_program_in_path(executable);
  if (!found) return std::string();
  char resolved[PATH_MAX];
  // Links are resolved because /proc/<pid>/exe names the real file; a path that cannot be resolved
  // is kept as found.
  std::string path = realpath(found, resolved) ? std::string(resolved) : std::string(found);
  g_free(found);
  return path;
}

void NoteLaunchedPid(GAppLaunchContext*, GAppInfo*, GVariant* platformData, gpointer out) {
  gint32 pid = 0;
  // Without a "pid" entry of type int32 nothing is written, so the caller's 0 stands.
  if (platformData && g_variant_lookup(platformData, "pid", "i", &pid)) *static_cast<int32_t*>(out) = pid;
}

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
    // An address that cannot be turned into a path gives null, which ends up as file not found.
    gchar* path = g_filename_from_uri(url.c_str(), nullptr, nullptr);
    struct stat info;
    bool exists = path && stat(path, &info) == 0;
    g_free(path);
    if (!exists) return kFileNotFoundErr;
  }
  // Scheme and file were checked first, so a test's opener receives only addresses that passed.
  if (gOpener) return gOpener(url);
  GError* error = nullptr;
  gboolean launched = g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error);
  if (error) g_error_free(error);
  return launched ? 0 : kNoApplicationErr;
}

bool FindAppForType(const std::string& mimeType, std::string* appId, std::string* program) {
  GAppInfo* app = g_app_info_get_default_for_type(mimeType.c_str(), FALSE);
  if (!app) {
    GList* all = g_app_info_get_all_for_type(mimeType.c_str());
    // The list's references are all dropped on the next line, so the chosen application needs one
    // of its own.
    if (all) app = G_APP_INFO(g_object_ref(all->data));
    g_list_free_full(all, g_object_unref);
  }
  if (!app) return false;
  const char* id = g_app_info_get_id(app);
  *appId = id ? id : "";
  *program = ProgramPath(g_app_info_get_executable(app));
  g_object_unref(app);
  return !appId->empty() && !program->empty();
}

int32_t FindProcessRunning(const std::string& program) {
  if (program.empty()) return 0;
  DIR* proc = opendir("/proc");
  if (!proc) return 0;
  int32_t found = 0;
  uid_t me = getuid();
  while (dirent* entry = found ? nullptr : readdir(proc)) {
    char* end = nullptr;
    long pid = std::strtol(entry->d_name, &end, 10);
    // Skips names that are not wholly a positive number, such as "self" or "meminfo".
    if (pid <= 0 || *end) continue;
    std::string dir = std::string("/proc/") + entry->d_name;
    struct stat info;
    if (stat(dir.c_str(), &info) != 0 || info.st_uid != me) continue;
    char target[PATH_MAX];
    // readlink writes no terminator; the byte held back leaves room for it.
    ssize_t n = readlink((dir + "/exe").c_str(), target, sizeof target - 1);
    if (n <= 0) continue;   // a zombie or another user's process
    target[n] = 0;
    if (program == target) found = int32_t(pid);
  }
  closedir(proc);
  return found;
}

namespace {
FrontProcessProc gFrontProcess = nullptr;
}

void SetFrontProcessBackend(FrontProcessProc proc) { gFrontProcess = proc; }

int32_t SetFrontProcess(int32_t pid) { return gFrontProcess ? gFrontProcess(pid) : 0; }

int32_t LaunchApp(const std::string& appId, int32_t* pid) {
  *pid = 0;
  GDesktopAppInfo* app = g_desktop_app_info_new(appId.c_str());
  if (!app) return kFileNotFoundErr;
  GAppLaunchContext* context = g_app_launch_context_new();
  // The handler writes through pid during the launch; pid was zeroed first.
  g_signal_connect(context, "launched", G_CALLBACK(NoteLaunchedPid), pid);
  GError* error = nullptr;
  gboolean launched = g_app_info_launch(G_APP_INFO(app), nullptr, context, &error);
  if (error) g_error_free(error);
  g_object_unref(context);
  g_object_unref(app);
  return launched ? 0 : kLaunchFailedErr;
}

void SetURLOpenerForTesting(URLOpener opener) { gOpener = opener; }

}  // namespace cf
