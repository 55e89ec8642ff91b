// The converter's helper process: one Java virtual machine running the
// converter class, started with an argv (no shell), spoken to over a socket
// pair on its standard input and output, one request line and one answer
// line at a time (the protocol is described in java/SheetBridgeHelper.java).
//
// Every answer is read within a time limit; a helper that does not answer
// in time, answers what cannot be read, or dies is killed and reaped, and
// the request fails with a message saying why. The helper's standard error
// is kept (its last few kilobytes) to explain a helper that failed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// What a helper is started from.
struct tHelperCommand {
  std::string javaProgram;  // the Java runtime's launcher
  std::string jarPath;      // the converter's jar
  std::string poiClassPath; // POI's jars, separated by ':'
};

struct tHelper {
  pid_t pid = -1;           // -1: none running
  int channel = -1;         // our end of the socket pair
  int errors = -1;          // the read end of the helper's standard error
  std::string errorTail;    // the last of what it wrote there
  uint32_t generation = 0;  // counts the helpers started
  uint32_t requests = 0;    // requests sent, over all helpers
};

// An answer: kind "int", "object", "string", "null", "done" or "error";
// number for int and object, text for string and error.
struct tHelperAnswer {
  std::string kind;
  int32_t number = 0;
  std::string text;
};

// The command of this build for the Resources folder given: the Java
// launcher and POI's jars found when the bridge was built, the jar
// XLS2Txt.jar in that folder.
tHelperCommand BuiltHelperCommand(const std::string& resourcesFolder);

// False with *error set when what the command names is missing: the jar,
// or POI's jars.
bool HelperCommandComplete(const tHelperCommand& command, std::string* error);

// The argv of a helper for command: the launcher, the heap options, the
// class path of the jar and POI's jars, and the helper's main class.
std::vector<std::string> HelperArguments(const tHelperCommand& command);

// Starts a helper and waits up to limitMs for it to say it is ready. False
// (no helper left running) with *error set when it cannot be started or does
// not become ready.
bool HelperStart(tHelper* helper, const tHelperCommand& command, int limitMs, std::string* error);

// Sends one request (a complete line) and reads its answer within limitMs.
// False with *error set when the helper is gone, takes too long or answers
// what cannot be read; the helper has then been ended.
bool HelperRequest(tHelper* helper, const std::string& request, int limitMs, tHelperAnswer* answer,
                   std::string* error);

// Ends the helper: closes its input, waits a moment for it to finish, kills
// it when it does not, and reaps it.
void HelperStop(tHelper* helper);

// A text argument of a request: its byte count, a colon, the bytes.
std::string HelperText(const std::string& text);
