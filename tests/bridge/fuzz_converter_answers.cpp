// Fuzz target: the converter helper's answer to one request, arbitrary
// bytes on the channel. The helper is a child that only waits, so that a
// refused answer ends a real process as it would end the helper.
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "bridge/helper_process.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 60000) return 0;  // within what one socket buffer holds unread
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return 0;
  size_t sent = 0;
  while (sent < size) {
    const ssize_t n = send(pair[1], data + sent, size - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += size_t(n);
  }
  shutdown(pair[1], SHUT_WR);  // the answer ends where the input does
  tHelper helper;
  helper.pid = fork();
  if (helper.pid == 0) {
    pause();
    _exit(0);
  }
  helper.channel = pair[0];
  tHelperAnswer answer;
  std::string error;
  if (helper.pid > 0) HelperRequest(&helper, "numWorksheetsInFile 1\n", 2000, &answer, &error);
  if (helper.pid > 0) {
    kill(helper.pid, SIGKILL);
    waitpid(helper.pid, nullptr, 0);
  }
  if (helper.channel >= 0) close(helper.channel);
  close(pair[1]);
  return 0;
}
