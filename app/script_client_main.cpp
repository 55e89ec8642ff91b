// quillplot-script: sends one call of the scripting suite to the program
// running in the user's session and shows its answer.
//
//   quillplot-script METHOD [DIRECT] [KEY=TEXT | KEY:=INTEGER[,INTEGER...]]... [-o FILE] [-t SECONDS]
//
// DIRECT is the direct parameter ("----"); KEY a four-character keyword.
// Names (ReturnNames) are printed one a line; a chart in the answer is
// written to the file -o names. The answer is waited for 300 seconds, or
// as many as -t names (1 to 86400); a call that is not answered by then is
// given up, and the program stops the work it began for it. Exit status 0
// done, 1 refused, failed or given up (the reason on standard error), 2 a
// wrong command line.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/dbus/script_client.h"
#include "platform/program/identity.h"

namespace {

constexpr int kTimeoutSeconds = 300;
constexpr long kMostTimeoutSeconds = 86400;

int Usage(const char* why) {
  std::fprintf(stderr,
               "quillplot-script: %s\n"
               "usage: quillplot-script METHOD [DIRECT] [KEY=TEXT | KEY:=INTEGER[,INTEGER...]]... [-o FILE] [-t SECONDS]\n"
               "for example: quillplot-script SetOutputTo 'PDF ' TFIL=\"$PWD/chart.pdf\"\n",
               why);
  return 2;
}

// "12" or "1,2,3" as integers; false for anything else.
bool Integers(const std::string& text, dbus::ScriptValue* value) {
  size_t at = 0;
  do {
    const size_t comma = text.find(',', at);
    const std::string item = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(item.c_str(), &end, 10);
    if (item.empty() || *end || errno) return false;
    value->integers.push_back(n);
    at = comma == std::string::npos ? std::string::npos : comma + 1;
  } while (at != std::string::npos);
  if (value->integers.size() == 1) {
    value->kind = dbus::ScriptValue::kInteger;
    value->integer = value->integers[0];
    value->integers.clear();
  } else {
    value->kind = dbus::ScriptValue::kIntegers;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !std::strcmp(argv[1], "--help")) return Usage("name a method of the scripting suite");
  const std::string method = argv[1];
  dbus::ScriptParams params;
  std::string output;
  int timeout = kTimeoutSeconds;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-o") {
      if (++i == argc) return Usage("-o needs a file");
      output = argv[i];
      continue;
    }
    if (a == "-t") {
      if (++i == argc) return Usage("-t needs a number of seconds");
      char* end = nullptr;
      errno = 0;
      const long seconds = std::strtol(argv[i], &end, 10);
      if (!*argv[i] || *end || errno || seconds < 1 || seconds > kMostTimeoutSeconds)
        return Usage("-t needs a number of seconds from 1 to 86400");
      timeout = int(seconds);
      continue;
    }
    const size_t eq = a.find('=');
    std::string key = "----";
    dbus::ScriptValue value;
    if (eq == 4 || (eq == 5 && a[4] == ':')) {
      key = a.substr(0, 4);
      const std::string text = a.substr(eq + 1);
      if (eq == 5) {
        if (!Integers(text, &value)) return Usage(("not integers: " + a).c_str());
      } else {
        value.kind = dbus::ScriptValue::kText;
        value.text = text;
      }
    } else {
      value.kind = dbus::ScriptValue::kText;
      value.text = a;
    }
    if (params.count(key)) return Usage(("given twice: " + key).c_str());
    params[key] = value;
  }
  dbus::ScriptAnswer answer;
  std::string failure;
  if (!dbus::CallScriptMethod(program::GetIdentity().bundleIdentifier, method, params, timeout, &answer,
                              &failure)) {
    std::fprintf(stderr, "quillplot-script: %s\n", failure.c_str());
    return 1;
  }
  if (answer.error != dbus::ScriptAnswer::kNoError) {
    std::fprintf(stderr, "quillplot-script: %s\n", answer.message.c_str());
    return 1;
  }
  if (!answer.note.empty()) std::fprintf(stderr, "quillplot-script: note: %s\n", answer.note.c_str());
  for (const std::string& n : answer.names) std::printf("%s\n", n.c_str());
  if (!answer.bytesKind.empty()) {
    if (output.empty()) {
      std::fprintf(stderr, "quillplot-script: the answer is a chart (%s) of %zu bytes; name a file with -o\n",
                   answer.bytesKind.c_str(), answer.bytes.size());
      return 1;
    }
    FILE* f = std::fopen(output.c_str(), "wb");
    const bool written = f && std::fwrite(answer.bytes.data(), 1, answer.bytes.size(), f) == answer.bytes.size();
    if (f && std::fclose(f) != 0) return std::fprintf(stderr, "quillplot-script: %s cannot be written\n", output.c_str()), 1;
    if (!written) return std::fprintf(stderr, "quillplot-script: %s cannot be written\n", output.c_str()), 1;
  }
  return 0;
}
