// The start of every fuzz target, under libFuzzer and in the replay program
// alike: the tests' own program identity, so that no input read touches the
// folders, preference keys or file attributes of the program itself.
#include <cstdlib>

#include "platform/program/identity.h"

// A target that needs more than the identity before its first input (the
// program started, say) defines this; it runs once, outside every input, so
// that what it sets up is not taken for an input's own allocations.
extern "C" void QPFuzzSetUp() __attribute__((weak));

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  program::Identity fuzz = program::GetIdentity();
  fuzz.name = "quillplot-tests";
  fuzz.bundleIdentifier = "com.hollowmere.quillplot.tests";
  fuzz.folderName = "quillplot-tests";
  fuzz.attributePrefix = "user.quillplot-tests.";
  if (!program::SetIdentity(fuzz)) std::abort();
  setenv("NO_AT_BRIDGE", "1", 0);
  if (QPFuzzSetUp) QPFuzzSetUp();
  return 0;
}
