// PostScript to PDF in a child process. See eps_converter.h.
#include "drawing/elements/eps_converter.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Tried in this order. The paths are absolute because execve searches no PATH.
constexpr const char* kConverters[] = {"/usr/bin/gs", "/usr/local/bin/gs"};
// Bounds both the child's processor time and the parent's wait on the clock.
constexpr int kSeconds = 20;
constexpr rlim_t kMemory = rlim_t(1) << 30;      // address space of the child
constexpr rlim_t kOutput = rlim_t(256) << 20;    // largest file it may write
constexpr size_t kMessageRoom = 2000;

const char* FindConverter() {
  for (const char* path : kConverters)
    if (access(path, X_OK) == 0) return path;
  return nullptr;
}

// O_EXCL makes an existing file a failure. A short write continues from where it stopped, and
// close is checked because a write error may surface only there.
bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  return close(fd) == 0 && done == bytes.size();
}

// The limit is tested between blocks, so the result can pass it by up to one buffer: with limit
// 2000, a long file gives 65536 bytes. A file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadAll(const std::string& path, size_t limit) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes;
  char buf[65536];
  while (in && bytes.size() <= limit) {
    in.read(buf, sizeof buf);
    bytes.insert(bytes.end(), buf, buf + in.gcount());
  }
  return bytes;
}

// The converter's report, trimmed to its error lines when it has any.
std::string Report(const std::string& path) {
  std::vector<uint8_t> log = ReadAll(path, kMessageRoom);
  std::string text(log.begin(), log.end());
  if (text.size() > kMessageRoom) text.resize(kMessageRoom);
  size_t at = text.find("Error");
  // Keeps one line: "x\nError: /undefined\nStack" gives "Error: /undefined". Without a newline,
  // npos - at exceeds what is left, so substr takes the rest.
  if (at != std::string::npos) text = text.substr(at, text.find('\n', at) - at);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// Runs the converter in the folder; the answer is its exit status, -1 when it
// could not be started or was stopped at the time limit.
int RunConverter(const char* converter, const std::string& folder, bool* timedOut) {
  *timedOut = false;
  // Everything the child needs is made before it is forked.
  std::string tmp = "TMPDIR=" + folder;
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // The child: its own folder, limits, no input, its report into a file.
    if (chdir(folder.c_str()) != 0) _exit(126);
    // Soft and hard limits are equal, so the converter cannot raise its own; they stay in force
    // across execve.
    rlimit mem = {kMemory, kMemory}, cpu = {kSeconds, kSeconds}, out = {kOutput, kOutput};
    setrlimit(RLIMIT_AS, &mem);
    setrlimit(RLIMIT_CPU, &cpu);
    setrlimit(RLIMIT_FSIZE, &out);
    int devnull = open("/dev/null", O_RDONLY);
    int log = open("report.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (devnull < 0 || log < 0) _exit(126);
    dup2(devnull, 0), dup2(log, 1), dup2(log, 2);
    // Also closes the first descriptors of devnull and log; their copies at 0 to 2 stay open.
    for (int fd = 3; fd < 1024; ++fd) close(fd);
    // The relative file names resolve in the private folder because of the chdir above.
    const char* argv[] = {converter, "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dQUIET", "-dEPSCrop",
                          "-sDEVICE=pdfwrite", "-sOutputFile=out.pdf", "in.eps", nullptr};
    const char* envp[] = {"PATH=/usr/bin:/bin", "LC_ALL=C", tmp.c_str(), nullptr};
    execve(converter, const_cast<char* const*>(argv), const_cast<char* const*>(envp));
    // Reached only when execve fails. _exit skips the exit handlers and stream buffers copied from
    // the parent; the 127 reaches the caller as a failed status.
    _exit(127);
  }
  int status = 0;
  // 400 polls 50 ms apart make about 20 seconds. This also stops a child that sleeps and so uses
  // no processor time.
  for (int tick = 0; tick < kSeconds * 20; ++tick) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    // A child ended by a signal, as at the processor limit, gives -1 with timedOut still false.
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0 && errno != EINTR) return -1;
    usleep(50000);
  }
  kill(pid, SIGKILL);
  // Waits for the killed child, so that no zombie remains and nothing still writes when the folder
  // is removed.
  waitpid(pid, &status, 0);
  *timedOut = true;
  return -1;
}

// The private folder and whatever the converter left in it (no sub-folders).
void RemoveFolder(const std::string& folder) {
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir))
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
        unlink((folder + "/" + entry->d_name).c_str());
    closedir(dir);
  }
  // rmdir succeeds only on an empty folder, hence the unlinking first.
  rmdir(folder.c_str());
}

}  // namespace

bool ConvertPostScriptToPDF(const std::vector<uint8_t>& postscript, std::vector<uint8_t>* pdf, std::string* message) {
  pdf->clear();
  const char* converter = FindConverter();
  if (!converter) {
    *message = "No PostScript converter (Ghostscript) is installed.";
    return false;
  }
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/quillplot-eps-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs a writable buffer ending in a zero
  // byte.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back(0);
  if (!mkdtemp(name.data())) {
    *message = "No temporary folder for the PostScript conversion.";
    return false;
  }
  std::string folder = name.data();
  bool ok = false;
  if (!WriteAll(folder + "/in.eps", postscript)) {
    *message = "The PostScript could not be handed to the converter.";
  } else {
    bool timedOut = false;
    int status = RunConverter(converter, folder, &timedOut);
    // The report and the PDF must be read before RemoveFolder deletes them.
    std::string report = Report(folder + "/report.txt");
    *pdf = ReadAll(folder + "/out.pdf", size_t(kOutput));
    if (timedOut) {
      *message = "The PostScript conversion took too long and was stopped.";
    } else if (status != 0) {
      *message = "The PostScript could not be converted" + (report.empty() ? std::string(".") : ": " + report);
    } else if (pdf->size() < 5 || std::memcmp(pdf->data(), "%PDF", 4) != 0) {
      *message = "The PostScript converter wrote no PDF.";
    } else {
      ok = true;
    }
  }
  RemoveFolder(folder);
  // A failed run may have left partial output, which the caller must not receive.
  if (!ok) pdf->clear();
  return ok;
}
