// A private session bus of a journey's own, for the journeys that drive the
// program's scripting service from outside.
#pragma once

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace journey {

// The bus is named in this process's environment for the program and the
// client command it starts.
class SessionBus {
 public:
  SessionBus() {
    FILE* p = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
    if (!p) return;
    char line[512];
    if (std::fgets(line, sizeof line, p)) address_ = line;
    if (std::fgets(line, sizeof line, p)) pid_ = std::atoi(line);
    pclose(p);
    while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r')) address_.pop_back();
    if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) old_ = old, hadOld_ = true;
    if (!address_.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
  }
  ~SessionBus() {
    if (pid_ > 0) kill(pid_, SIGTERM);
    if (hadOld_) setenv("DBUS_SESSION_BUS_ADDRESS", old_.c_str(), 1);
    else unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  bool Running() const { return !address_.empty() && pid_ > 0; }

 private:
  std::string address_, old_;
  bool hadOld_ = false;
  int pid_ = -1;
};

}  // namespace journey
