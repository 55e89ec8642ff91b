// The helper process: starting, speaking to and ending the Java helper.

#include "bridge/helper_process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

#ifndef QP_JAVA_PROGRAM
#define QP_JAVA_PROGRAM "/usr/bin/java"
#endif
#ifndef QP_POI_CLASSPATH
#define QP_POI_CLASSPATH ""
#endif

extern char** environ;

namespace {

constexpr size_t kMaxAnswerText = 1 << 16;  // bytes of a text in an answer
constexpr size_t kMaxAnswerHead = 64;       // bytes of an answer before its text
constexpr size_t kErrorTailSize = 4096;

int64_t NowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void Close(int* fd) {
  if (*fd >= 0) close(*fd);
  *fd = -1;
}

// Keeps what the helper wrote to its standard error, without waiting.
void DrainErrors(tHelper* helper) {
  char buffer[1024];
  while (helper->errors >= 0) {
    ssize_t n = read(helper->errors, buffer, sizeof buffer);
    if (n > 0) {
      helper->errorTail.append(buffer, size_t(n));
      if (helper->errorTail.size() > kErrorTailSize)
        helper->errorTail.erase(0, helper->errorTail.size() - kErrorTailSize);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      if (n == 0) Close(&helper->errors);
      return;
    }
  }
}

// The last non-empty line the helper wrote to its standard error.
std::string LastErrorLine(tHelper* helper) {
  DrainErrors(helper);
  std::string tail = helper->errorTail;
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r')) tail.pop_back();
  size_t start = tail.rfind('\n');
  std::string line = start == std::string::npos ? tail : tail.substr(start + 1);
  // Java's own message on a class it cannot find is two lines; the first
  // names the class.
  if (line.rfind("Caused by:", 0) == 0 && start != std::string::npos) {
    size_t before = tail.rfind('\n', start - 1);
    line = tail.substr(before == std::string::npos ? 0 : before + 1, start - (before == std::string::npos ? 0 : before + 1));
  }
  return line;
}

// Kills the helper at once and reaps it.
void Kill(tHelper* helper) {
  if (helper->pid > 0) {
    kill(helper->pid, SIGKILL);
    int status;
    while (waitpid(helper->pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  helper->pid = -1;
  Close(&helper->channel);
  Close(&helper->errors);
}

// Fails the request: the helper is ended and *error says why.
bool Fail(tHelper* helper, std::string* error, const std::string& why) {
  std::string detail = LastErrorLine(helper);
  Kill(helper);
  *error = why;
  if (!detail.empty()) *error += " (" + detail + ")";
  return false;
}

// Reads up to size bytes before the deadline, keeping the helper's standard
// error drained meanwhile: the count read, 0 when the helper closed its
// output, -1 when the time ran out, -2 on a failure of the channel.
int ReadSome(tHelper* helper, int64_t deadline, char* buffer, size_t size) {
  for (;;) {
    pollfd fds[2] = {{helper->channel, POLLIN, 0}, {helper->errors, POLLIN, 0}};
    int64_t left = deadline - NowMs();
    if (left <= 0) return -1;
    int ready = poll(fds, helper->errors >= 0 ? 2 : 1, int(left > 1000000 ? 1000000 : left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return -2;
    if (helper->errors >= 0 && (fds[1].revents & (POLLIN | POLLHUP))) DrainErrors(helper);
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    ssize_t n = recv(helper->channel, buffer, size, 0);
    if (n < 0 && errno == EINTR) continue;
    return n < 0 ? 0 : int(n);
  }
}

// Reads one answer line, its text included, before the deadline, keeping
// the line feed that follows a text. 1 read, 0 the helper closed its
// output, -1 the time ran out, -2 an answer that cannot be read.
int ReadAnswer(tHelper* helper, int64_t deadline, std::string* line) {
  line->clear();
  // The head, a byte at a time, so that nothing past this answer is read.
  for (;;) {
    char c;
    int got = ReadSome(helper, deadline, &c, 1);
    if (got <= 0) return got;
    if (c == '\n') return 1;
    line->push_back(c);
    if (line->size() > kMaxAnswerHead) return -2;
    if (c == ':') break;
  }
  // "<kind> <count>:" then exactly count bytes and a line feed.
  size_t space = line->find(' ');
  if (space == std::string::npos) return -2;
  std::string count = line->substr(space + 1, line->size() - space - 2);
  if (count.empty() || count.size() > 6 || count.find_first_not_of("0123456789") != std::string::npos)
    return -2;
  size_t length = size_t(std::strtoul(count.c_str(), nullptr, 10));
  if (length > kMaxAnswerText) return -2;
  std::string text(length + 1, '\0');
  for (size_t have = 0; have < text.size();) {
    int got = ReadSome(helper, deadline, &text[have], text.size() - have);
    if (got <= 0) return got;
    have += size_t(got);
  }
  line->append(text);
  return 1;
}

// Parses "<kind>[ <number>|<count>:<bytes>]" (without its line feed).
bool ParseAnswer(const std::string& line, tHelperAnswer* answer) {
  size_t space = line.find(' ');
  answer->kind = line.substr(0, space);
  answer->number = 0;
  answer->text.clear();
  if (answer->kind == "null" || answer->kind == "done") return space == std::string::npos;
  if (space == std::string::npos) return false;
  std::string rest = line.substr(space + 1);
  if (answer->kind == "int" || answer->kind == "object" || answer->kind == "ready") {
    if (rest.empty() || rest.size() > 11) return false;
    size_t digits = rest[0] == '-' ? 1 : 0;
    if (rest.size() == digits || rest.find_first_not_of("0123456789", digits) != std::string::npos) return false;
    long long value = std::strtoll(rest.c_str(), nullptr, 10);
    if (value < INT32_MIN || value > INT32_MAX) return false;
    answer->number = int32_t(value);
    return true;
  }
  if (answer->kind == "string" || answer->kind == "error") {
    size_t colon = rest.find(':');
    if (colon == std::string::npos) return false;
    size_t count = size_t(std::strtoul(rest.substr(0, colon).c_str(), nullptr, 10));
    if (rest.size() - colon - 1 != count + 1 || rest.back() != '\n') return false;
    answer->text = rest.substr(colon + 1, count);
    return true;
  }
  return false;
}

}  // namespace

tHelperCommand BuiltHelperCommand(const std::string& resourcesFolder) {
  tHelperCommand command;
  command.javaProgram = QP_JAVA_PROGRAM;
  command.jarPath = resourcesFolder + "/XLS2Txt.jar";
  command.poiClassPath = QP_POI_CLASSPATH;
  return command;
}

bool HelperCommandComplete(const tHelperCommand& command, std::string* error) {
  if (access(command.jarPath.c_str(), R_OK) != 0) {
    *error = "the converter " + command.jarPath + " is missing";
    return false;
  }
  if (command.poiClassPath.empty()) {
    *error = "Apache POI was not found when the converter was built";
    return false;
  }
  return true;
}

std::vector<std::string> HelperArguments(const tHelperCommand& command) {
  std::string classPath = command.jarPath;
  if (!command.poiClassPath.empty()) classPath += ":" + command.poiClassPath;
  return {command.javaProgram, "-Xms64m", "-Xmx640M", "-XX:ErrorFile=/dev/null", "-XX:-UsePerfData",
          "-cp", classPath, "SheetBridgeHelper"};
}

bool HelperStart(tHelper* helper, const tHelperCommand& command, int limitMs, std::string* error) {
  HelperStop(helper);
  helper->errorTail.clear();
  int channel[2];
  int errors[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0) {
    *error = std::string("cannot make the helper's channel: ") + strerror(errno);
    return false;
  }
  if (pipe2(errors, O_CLOEXEC) != 0) {
    *error = std::string("cannot make the helper's channel: ") + strerror(errno);
    close(channel[0]);
    close(channel[1]);
    return false;
  }
  std::vector<std::string> args = HelperArguments(command);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], 0);
  posix_spawn_file_actions_adddup2(&actions, channel[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  // The helper takes the default handling of every signal, and is not
  // stopped with the program's terminal group by a keyboard interrupt.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(channel[1]);
  close(errors[1]);
  if (spawned != 0) {
    close(channel[0]);
    close(errors[0]);
    *error = "cannot start the Java runtime " + command.javaProgram + ": " + strerror(spawned);
    return false;
  }
  fcntl(errors[0], F_SETFL, fcntl(errors[0], F_GETFL) | O_NONBLOCK);
  helper->pid = pid;
  helper->channel = channel[0];
  helper->errors = errors[0];
  helper->generation++;

  std::string line;
  tHelperAnswer answer;
  int got = ReadAnswer(helper, NowMs() + limitMs, &line);
  if (got == 1 && ParseAnswer(line, &answer) && answer.kind == "ready" && answer.number == 1) return true;
  if (got == -1) return Fail(helper, error, "the converter did not start within " + std::to_string(limitMs / 1000.0).substr(0, 5) + " s");
  if (got == 0) return Fail(helper, error, "the converter could not be started");
  return Fail(helper, error, "the converter started but does not speak the bridge's protocol");
}

bool HelperRequest(tHelper* helper, const std::string& request, int limitMs, tHelperAnswer* answer,
                   std::string* error) {
  if (helper->pid <= 0) {
    *error = "the converter is not running";
    return false;
  }
  int64_t deadline = NowMs() + limitMs;
  helper->requests++;
  size_t sent = 0;
  while (sent < request.size()) {
    ssize_t n = send(helper->channel, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail(helper, error, "the converter has stopped");
    sent += size_t(n);
  }
  std::string line;
  int got = ReadAnswer(helper, deadline, &line);
  if (got == -1) {
    std::string seconds = std::to_string(limitMs / 1000.0);
    seconds.erase(seconds.find_last_not_of('0') + 1);
    if (!seconds.empty() && seconds.back() == '.') seconds.pop_back();
    return Fail(helper, error, "the converter took longer than " + seconds + " s and was stopped");
  }
  if (got == 0) return Fail(helper, error, "the converter has stopped");
  if (got < 0 || !ParseAnswer(line, answer) || answer->kind == "ready")
    return Fail(helper, error, "the converter gave an answer that cannot be read");
  return true;
}

void HelperStop(tHelper* helper) {
  if (helper->pid <= 0) {
    Kill(helper);
    return;
  }
  // The end of its input ends the helper; give it a moment.
  shutdown(helper->channel, SHUT_WR);
  for (int i = 0; i < 200; i++) {
    int status;
    pid_t done = waitpid(helper->pid, &status, WNOHANG);
    if (done == helper->pid || (done < 0 && errno == ECHILD)) {
      helper->pid = -1;
      break;
    }
    usleep(10000);
  }
  Kill(helper);
}

std::string HelperText(const std::string& text) {
  return std::to_string(text.size()) + ":" + text;
}
